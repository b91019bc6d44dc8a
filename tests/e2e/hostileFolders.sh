# SPDX-License-Identifier: MIT
# hostileFolders.sh -- game folders with one hostile file each, made from the generated data: every
# file a link into build/game, then one path replaced by what a hostile user (or a bad disk, a
# wrong download) puts there. Sourced by hostile_test.sh; needs perl for the binary models.

# hostile_folder CASE DEST: makes DEST a game folder for CASE (see hostile_cases in the test).
hostile_folder() {
    local case=$1 dest=$2 base=$SKARVION_BUILD/game
    rm -rf "$dest"
    mkdir -p "$dest"
    cp -rs "$base/." "$dest/" # links, not copies: nothing big is written
    local catalogue=$dest/Data/craft_info.dat
    case $case in
    catalogue-missing) rm "$catalogue" ;;
    catalogue-device) ln -sfn /dev/zero "$catalogue" ;;
    catalogue-fifo) rm "$catalogue" && mkfifo "$catalogue" ;;
    catalogue-folder) rm "$catalogue" && mkdir "$catalogue" ;;
    catalogue-link-loop) rm "$catalogue" && ln -s craft_info.dat "$catalogue" ;;
    catalogue-no-ship) rm "$catalogue" && printf '# no ships here\n\n' >"$catalogue" ;;
    catalogue-junk)
        rm "$catalogue"
        { cat "$base/Data/craft_info.dat"; awk 'BEGIN { for (i = 0; i < 200000; i++) print "junk line" }'; } >"$catalogue" ;;
    catalogue-sparse)
        rm "$catalogue"
        cp "$base/Data/craft_info.dat" "$catalogue"
        truncate -s 400M "$catalogue" ;; # zeros that take no disk
    catalogue-bom-and-nan)
        rm "$catalogue"
        { printf '\357\273\277'; head -n 3 "$base/Data/craft_info.dat"
          echo 'Models/Fighter.3ds nan 0 0 0 0 0 0'; } >"$catalogue" ;;
    shield-fifo) rm "$dest/shield.cg" && mkfifo "$dest/shield.cg" ;;
    shield-nul)
        rm "$dest/shield.cg"
        { head -c 200 "$base/shield.cg"; printf '\0'; tail -c +201 "$base/shield.cg"; } \
            >"$dest/shield.cg" ;;
    asteroids-fifo) rm "$dest/Data/asteroids.dat" && mkfifo "$dest/Data/asteroids.dat" ;;
    model-fifo) rm "$dest/Models/Fighter.3ds" && mkfifo "$dest/Models/Fighter.3ds" ;;
    texture-fifo) rm "$dest/Images/ast01.tga" && mkfifo "$dest/Images/ast01.tga" ;;
    model-cut-short)
        rm "$dest/Models/X-Wing.3ds"
        head -c -1 "$base/Models/X-Wing.3ds" >"$dest/Models/X-Wing.3ds" ;;
    rock-too-heavy)
        rm "$dest/Models/Asteroid_1.3ds"
        rock_model 65535 >"$dest/Models/Asteroid_1.3ds" ;;
    rock-at-the-cap)
        rm "$dest/Models/Asteroid_1.3ds"
        rock_model 2377 >"$dest/Models/Asteroid_1.3ds" ;;
    plain) ;;
    *) echo "hostile_folder: no case $case" >&2; return 1 ;;
    esac
}

# rock_model FACES: a .3ds model of one mesh, a small triangle fan of FACES faces around the
# origin (each face its own three vertices would exceed the u16 vertex count).
rock_model() {
    perl -e '
        my $faces = shift;
        my $n = 64; # vertices on a ring, and the centre
        my $vertices = pack("v", $n + 1) . pack("f<3", 0, 0, 0);
        for my $i (0 .. $n - 1) {
            my $a = 6.2831853 * $i / $n;
            $vertices .= pack("f<3", cos($a), sin($a), 0.3 * sin(3 * $a));
        }
        my $list = pack("v", $faces);
        for my $f (0 .. $faces - 1) {
            my $i = $f % $n;
            $list .= pack("v4", 0, 1 + $i, 1 + ($i + 1) % $n, 0);
        }
        sub chunk { my ($id, $body) = @_; return pack("vV", $id, 6 + length $body) . $body; }
        my $mesh = chunk(0x4100, chunk(0x4110, $vertices) . chunk(0x4120, $list));
        my $object = chunk(0x4000, "Rock\0" . $mesh);
        print chunk(0x4D4D, chunk(0x3D3D, chunk(0x3D3E, pack("V", 3)) . $object));
    ' "$1"
}
