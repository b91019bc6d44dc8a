# SPDX-License-Identifier: MIT
# installedPaths.cmake -- at install time, writes the files that name installed paths: the desktop
# entry (the launcher) and the manual page (the game folder and program). Included by the install
# script, where CMAKE_INSTALL_PREFIX is the prefix being installed to.

# skarvion_write_desktop_entry(TEMPLATE OUTPUT LAUNCHER): TEMPLATE with the launcher's path put in,
# escaped for a desktop entry: Exec takes it as one quoted argument, TryExec as a plain string.
function(skarvion_write_desktop_entry template output launcher)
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

# skarvion_write_manual(TEMPLATE OUTPUT DATA GAME VERSION): the manual page with the game folder
# DATA, the program GAME and the version put in; the page sets paths on text lines of their own,
# where only a backslash needs escaping.
function(skarvion_write_manual template output data game version)
    string(REPLACE "\\" "\\e" SKARVION_MAN_DATA "${data}")
    string(REPLACE "\\" "\\e" SKARVION_MAN_GAME "${game}")
    set(SKARVION_VERSION "${version}")
    configure_file("${template}" "${output}" @ONLY)
endfunction()

# skarvion_compress(FILE): FILE.gz beside FILE, as Debian ships manual pages and changelogs:
# gzip -9 with no name or time stamp inside, so the same file always gives the same bytes.
function(skarvion_compress file)
    execute_process(COMMAND gzip -9 -n -c "${file}" OUTPUT_FILE "${file}.gz"
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
endfunction()
