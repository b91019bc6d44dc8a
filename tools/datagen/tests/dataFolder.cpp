// SPDX-License-Identifier: MIT
// dataFolder.cpp -- paths, file reading, temporary folders and running the generator
#include "dataFolder.h"

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

// Runs the generator as a child process and reads back what it wrote. A TempFolder gives the run a
// place to write, runGenerator fills it, and readBytes, on which readLines and readTga are built,
// loads the results. Failures come back as values to be checked: empty bytes, an empty folder
// path, -1 or false. The list below is compared with the generator's output as an exact set, so a
// file added to or dropped from the output must change here too.
const std::vector<std::string> kGeneratedFiles = {"Data/craft_info.dat",
                                                  "Data/asteroids.dat",
                                                  "Models/Attack_Ship.3ds",
                                                  "Models/Fighter.3ds",
                                                  "Models/X-Wing.3ds",
                                                  "Models/Asteroid_1.3ds",
                                                  "Images/titanium.tga",
                                                  "Images/ast01.tga",
                                                  "Images/ast02.tga",
                                                  "Images/ast03.tga",
                                                  "Images/hud1.tga",
                                                  "Images/sky_ft.tga",
                                                  "Images/sky_bk.tga",
                                                  "Images/sky_lf.tga",
                                                  "Images/sky_rt.tga",
                                                  "Images/sky_up.tga",
                                                  "Images/sky_dn.tga",
                                                  "Images/plasma_ball.tga",
                                                  "Images/energy_ball.tga",
                                                  "Images/blue_ball.tga",
                                                  "Images/lightning_ball.tga",
                                                  "Images/cool_ball.tga",
                                                  "Images/skarvion_icon.tga",
                                                  "Sounds/plasma_fire.wav",
                                                  "Sounds/energy_fire.wav",
                                                  "Sounds/blue_fire.wav",
                                                  "Sounds/lightning_fire.wav",
                                                  "Sounds/cool_fire.wav",
                                                  "Sounds/rock_hit.wav",
                                                  "Sounds/shield_hit.wav",
                                                  "Sounds/bounce.wav",
                                                  "Sounds/engine.wav",
                                                  "Sounds/ambient.wav",
                                                  "Sounds/menu_click.wav",
                                                  "Sounds/ok.wav",
                                                  "Sounds/death.wav",
                                                  "Sounds/hit_warning.wav",
                                                  "Sounds/kill_confirm.wav"};

// The folder is fixed at compile time by the macro; relative has no leading slash, as in
// kGeneratedFiles.
std::string gameFile(const std::string& relative) {
    return std::string(SKARVION_GAME_DIR) + "/" + relative;
}

std::vector<uint8_t> readBytes(const std::string& path) {
    // Binary mode and stream buffer iterators keep every byte, white space included. A file that
    // does not open ends at once, so it looks the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Splits at '\n' alone, so a '\r' stays in its line. "a\nb" gives a and b with *complete false;
// "a\n" gives just a with *complete true, as does no text at all with no lines.
std::vector<std::string> readLines(const std::string& path, bool* complete) {
    std::vector<uint8_t> bytes = readBytes(path);
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t b : bytes) {
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += char(b);
        }
    }
    if (complete)
        *complete = line.empty();
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skarvion-data.XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer ending in a zero
    // byte. When it fails, path_ stays empty.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()))
        path_ = buffer.data();
}

TempFolder::~TempFolder() {
    if (!path_.empty()) {
        // The error_code overload reports file system errors without throwing, which would end the
        // program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

int runGenerator(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {SKARVION_DATAGEN};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers reach into the strings of all, which must not change or go away before execv.
    // The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0)
        return -1;
    // Only standard output is redirected, so the generator's error messages still reach the test
    // log. _exit leaves without running the exit handlers the child copied from the test program.
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout))
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A generator killed by a signal has no exit status, so a crash gives -1 and cannot pass for
    // success.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void TgaFile::rgba(int x, int row, float out[4]) const {
    // x and row must lie inside the image. With width 128 and 4 bytes a pixel, texel (2, 1) starts
    // at byte (128 + 2) * 4 = 520.
    const uint8_t* p = &pixels[(size_t(row) * width + x) * bytesPerPixel];
    out[0] = p[2] / 255.0f;
    out[1] = p[1] / 255.0f;
    out[2] = p[0] / 255.0f;
    out[3] = bytesPerPixel == 4 ? p[3] / 255.0f : 1.0f;
}

// Takes the pixels from byte 18 on, which holds for files without an ID field or a colour map.
// When the second check fails, header and sizes are already overwritten but pixels is not.
bool readTga(const std::string& path, TgaFile& tga) {
    std::vector<uint8_t> bytes = readBytes(path);
    if (bytes.size() < 18 || bytes[2] != 2)
        return false;
    tga.header.assign(bytes.begin(), bytes.begin() + 18);
    // Little-endian: bytes 0 and 4 give 0 | 4 << 8 = 1024.
    tga.width = bytes[12] | bytes[13] << 8;
    tga.height = bytes[14] | bytes[15] << 8;
    tga.bytesPerPixel = bytes[16] / 8;
    size_t size = size_t(tga.width) * tga.height * tga.bytesPerPixel;
    // Checked before the copy so that it stays within bytes: 64 x 64 at 4 bytes needs 18 + 16384 =
    // 16402. Extra bytes at the end are accepted.
    if ((tga.bytesPerPixel != 3 && tga.bytesPerPixel != 4) || bytes.size() < 18 + size)
        return false;
    tga.pixels.assign(bytes.begin() + 18, bytes.begin() + 18 + long(size));
    return true;
}
