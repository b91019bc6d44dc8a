# SPDX-License-Identifier: MIT
# changelog.cmake -- reads CHANGELOG.md (keep-a-changelog: "## [VERSION] - YYYY-MM-DD" headings,
# then a paragraph for players, "### Section" headings, "- " items that may go on over indented
# lines) and writes what the AppStream metainfo needs from it: its <release> list, newest release
# first, with the players' paragraph as each release's notes.

# skarvion_read_changelog(FILE PREFIX): sets PREFIX_VERSIONS (the releases, newest first) and, for
# each VERSION, PREFIX_<VERSION>_DATE, PREFIX_<VERSION>_NOTES (the paragraph between the heading and
# its first section, as one line; "" when there is none) and PREFIX_<VERSION>_ITEMS (its items, one
# text each), with the Markdown's backticks taken out, in the caller's scope.
function(skarvion_read_changelog file prefix)
    file(STRINGS "${file}" lines ENCODING UTF-8)
    set(versions "")
    set(version "")
    set(item "")
    set(inNotes FALSE)
    foreach(line IN LISTS lines ITEMS "## [end]")
        # An item ends where a line does not go on with it.
        if(NOT item STREQUAL "" AND NOT line MATCHES "^  +[^ -]")
            string(REPLACE "`" "" item "${item}")
            string(REPLACE ";" "," item "${item}") # a CMake list cannot hold a ';'
            list(APPEND items_${version} "${item}")
            set(item "")
        endif()
        if(line MATCHES "^## \\[([0-9][^]]*)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])")
            set(version "${CMAKE_MATCH_1}")
            list(APPEND versions "${version}")
            set(${prefix}_${version}_DATE "${CMAKE_MATCH_2}" PARENT_SCOPE)
            set(items_${version} "")
            set(notes_${version} "")
            set(inNotes TRUE)
        elseif(line MATCHES "^## ")
            set(version "")
            set(inNotes FALSE)
        elseif(line MATCHES "^### ")
            set(inNotes FALSE)
        elseif(inNotes AND NOT version STREQUAL "" AND line MATCHES "[^ ]")
            string(STRIP "${line}" line)
            string(REPLACE "`" "" line "${line}")
            string(REPLACE ";" "," line "${line}")
            string(APPEND notes_${version} " ${line}")
        elseif(NOT version STREQUAL "" AND line MATCHES "^- (.*)")
            set(item "${CMAKE_MATCH_1}")
        elseif(NOT item STREQUAL "" AND line MATCHES "^  +(.*)")
            string(APPEND item " ${CMAKE_MATCH_1}")
        endif()
    endforeach()
    if(versions STREQUAL "")
        message(FATAL_ERROR "${file}: no release heading \"## [VERSION] - YYYY-MM-DD\"")
    endif()
    foreach(version IN LISTS versions)
        set(${prefix}_${version}_ITEMS "${items_${version}}" PARENT_SCOPE)
        string(STRIP "${notes_${version}}" notes)
        set(${prefix}_${version}_NOTES "${notes}" PARENT_SCOPE)
    endforeach()
    set(${prefix}_VERSIONS "${versions}" PARENT_SCOPE)
endfunction()

# skarvion_xml_text(VAR TEXT): TEXT with &, < and > escaped for XML.
function(skarvion_xml_text var text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    set(${var} "${text}" PARENT_SCOPE)
endfunction()

# skarvion_metainfo_releases(VAR PREFIX): the <release> elements of the releases read by
# skarvion_read_changelog, indented for the metainfo's <releases>: the players' paragraph as the
# notes, or the items where a release has none.
function(skarvion_metainfo_releases var prefix)
    set(xml "")
    foreach(version IN LISTS ${prefix}_VERSIONS)
        string(APPEND xml "    <release version=\"${version}\" date=\"${${prefix}_${version}_DATE}\">\n"
            "      <description>\n")
        if(NOT ${prefix}_${version}_NOTES STREQUAL "")
            skarvion_xml_text(notes "${${prefix}_${version}_NOTES}")
            string(APPEND xml "        <p>${notes}</p>\n")
        else()
            string(APPEND xml "        <ul>\n")
            foreach(item IN LISTS ${prefix}_${version}_ITEMS)
                skarvion_xml_text(item "${item}")
                string(APPEND xml "          <li>${item}</li>\n")
            endforeach()
            string(APPEND xml "        </ul>\n")
        endif()
        string(APPEND xml "      </description>\n    </release>\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" xml "${xml}")
    set(${var} "${xml}" PARENT_SCOPE)
endfunction()
