# SPDX-License-Identifier: MIT
# changelog.cmake -- reads CHANGELOG.md (keep-a-changelog: "## [VERSION] - YYYY-MM-DD" headings,
# "### Section" headings, "- " items that may go on over indented lines) and writes what the
# package and the AppStream metainfo need from it: the metainfo's <release> list and the Debian
# changelog, newest release first.

# skarvion_read_changelog(FILE PREFIX): sets PREFIX_VERSIONS (the releases, newest first) and, for
# each VERSION, PREFIX_<VERSION>_DATE and PREFIX_<VERSION>_ITEMS (its items, one text each, with
# the Markdown's backticks taken out), in the caller's scope.
function(skarvion_read_changelog file prefix)
    file(STRINGS "${file}" lines ENCODING UTF-8)
    set(versions "")
    set(version "")
    set(item "")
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
        elseif(line MATCHES "^## ")
            set(version "")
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
# skarvion_read_changelog, indented for the metainfo's <releases>.
function(skarvion_metainfo_releases var prefix)
    set(xml "")
    foreach(version IN LISTS ${prefix}_VERSIONS)
        string(APPEND xml "    <release version=\"${version}\" date=\"${${prefix}_${version}_DATE}\">\n"
            "      <description>\n        <ul>\n")
        foreach(item IN LISTS ${prefix}_${version}_ITEMS)
            skarvion_xml_text(item "${item}")
            string(APPEND xml "          <li>${item}</li>\n")
        endforeach()
        string(APPEND xml "        </ul>\n      </description>\n    </release>\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" xml "${xml}")
    set(${var} "${xml}" PARENT_SCOPE)
endfunction()

# skarvion_rfc2822_date(VAR YYYY-MM-DD): "Mon, 21 Dec 2026 00:00:00 +0000", the date a Debian
# changelog's trailer line takes.
function(skarvion_rfc2822_date var date)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${date}")
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR day "${CMAKE_MATCH_3}")
    # Zeller's congruence, January and February counted as months 13 and 14 of the year before.
    set(m ${month})
    set(y ${year})
    if(m LESS 3)
        math(EXPR m "${m} + 12")
        math(EXPR y "${y} - 1")
    endif()
    math(EXPR weekday "(${day} + (13 * (${m} + 1)) / 5 + ${y} + ${y} / 4 - ${y} / 100 + ${y} / 400) % 7")
    set(days Sat Sun Mon Tue Wed Thu Fri)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET days ${weekday} dayName)
    math(EXPR monthIndex "${month} - 1")
    list(GET months ${monthIndex} monthName)
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(${var} "${dayName}, ${day} ${monthName} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# skarvion_wrap(VAR TEXT WIDTH FIRST REST): TEXT's words in lines of at most WIDTH characters, the
# first line starting with FIRST, the others with REST.
function(skarvion_wrap var text width first rest)
    string(REGEX REPLACE "  +" " " text "${text}")
    string(REPLACE " " ";" words "${text}")
    set(out "")
    set(line "${first}")
    set(fresh TRUE)
    foreach(word IN LISTS words)
        string(LENGTH "${line} ${word}" length)
        if(NOT fresh AND length GREATER width)
            string(APPEND out "${line}\n")
            set(line "${rest}${word}")
        elseif(fresh)
            set(line "${line}${word}")
        else()
            set(line "${line} ${word}")
        endif()
        set(fresh FALSE)
    endforeach()
    set(${var} "${out}${line}" PARENT_SCOPE)
endfunction()

# skarvion_debian_changelog(OUTPUT PREFIX PACKAGE MAINTAINER): the Debian changelog of a native
# package, one entry a release, written to OUTPUT.
function(skarvion_debian_changelog output prefix package maintainer)
    set(text "")
    foreach(version IN LISTS ${prefix}_VERSIONS)
        string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
        foreach(item IN LISTS ${prefix}_${version}_ITEMS)
            skarvion_wrap(wrapped "${item}" 79 "  * " "    ")
            string(APPEND text "${wrapped}\n")
        endforeach()
        skarvion_rfc2822_date(date "${${prefix}_${version}_DATE}")
        string(APPEND text "\n -- ${maintainer}  ${date}\n\n")
    endforeach()
    string(REGEX REPLACE "\n\n$" "\n" text "${text}")
    file(WRITE "${output}" "${text}")
endfunction()
