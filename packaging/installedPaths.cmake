# SPDX-License-Identifier: MIT
# installedPaths.cmake -- at install time, writes the files that name installed paths: the desktop
# entry (the launcher) and the manual page (the game folder and program). Included by the install
# script, where CMAKE_INSTALL_PREFIX is the prefix being installed to.

# skarvion_write_desktop_entry(TEMPLATE OUTPUT LAUNCHER): TEMPLATE with the launcher put in: by its
# name when its folder is one every session's PATH holds, else by its full path, escaped for a
# desktop entry: Exec takes it as one quoted argument, TryExec as a plain string.
function(skarvion_write_desktop_entry template output launcher)
    get_filename_component(folder "${launcher}" DIRECTORY)
    if(folder MATCHES "^/usr(/local)?/(bin|games)$|^/app/bin$")
        get_filename_component(name "${launcher}" NAME)
        set(SKARVION_DESKTOP_EXEC "${name}")
        set(SKARVION_DESKTOP_TRYEXEC "${name}")
        configure_file("${template}" "${output}" @ONLY)
        return()
    endif()
    # In a string value a backslash is written as two.
    string(REPLACE "\\" "\\\\" tryexec "${launcher}")
    # A quoted Exec argument escapes ", `, $ and \ with a backslash, then the string rule doubles
    # every backslash again; % is the field-code sign and is written as two.
    set(exec "${launcher}")
    string(REPLACE "\\" "\\\\\\\\" exec "${exec}")
    string(REPLACE "\"" "\\\\\"" exec "${exec}")
    string(REPLACE "`" "\\\\`" exec "${exec}")
    string(REPLACE "$" "\\\\$" exec "${exec}")
    string(REPLACE "%" "%%" exec "${exec}")
    set(SKARVION_DESKTOP_EXEC "\"${exec}\"")
    set(SKARVION_DESKTOP_TRYEXEC "${tryexec}")
    configure_file("${template}" "${output}" @ONLY)
endfunction()

# skarvion_write_manual(TEMPLATE OUTPUT DATA GAME VERSION DATE): the manual page with the game
# folder DATA, the program GAME, the version and its release date put in; the page sets paths on
# text lines of their own, where only a backslash needs escaping.
function(skarvion_write_manual template output data game version date)
    string(REPLACE "\\" "\\e" SKARVION_MAN_DATA "${data}")
    string(REPLACE "\\" "\\e" SKARVION_MAN_GAME "${game}")
    set(SKARVION_VERSION "${version}")
    set(SKARVION_RELEASE_DATE "${date}")
    configure_file("${template}" "${output}" @ONLY)
endfunction()
