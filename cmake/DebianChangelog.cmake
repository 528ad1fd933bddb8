# Writes the package's Debian changelog from CHANGELOG.md, so that the history has one text. Run at
# build time:
#
#   cmake -DINPUT=CHANGELOG.md -DOUTPUT=changelog -DPACKAGE=dovrik -DVERSION=0.1
#         -DMAINTAINER="Name <address>" -P DebianChangelog.cmake
#
# A release in CHANGELOG.md is a heading "## VERSION (YYYY-MM-DD)" followed by list items: "- " and
# lines indented by two spaces. Text before the first release is the file's own introduction. The
# items are rewrapped to Debian's width and lose their backticks; any other line stops the build, so
# that nothing written there is left out of the package.
cmake_minimum_required(VERSION 3.25)

foreach(argument INPUT OUTPUT PACKAGE VERSION MAINTAINER)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "DebianChangelog.cmake needs -D${argument}=...")
    endif()
endforeach()

# Moves the text of <textVar> up to the first <separator> into <headVar> and leaves the rest after
# it; an unseparated text moves whole. Strings rather than lists, which would split at semicolons.
function(take_until textVar separator headVar)
    string(FIND "${${textVar}}" "${separator}" end)
    if(end EQUAL -1)
        set(${headVar} "${${textVar}}" PARENT_SCOPE)
        set(${textVar} "" PARENT_SCOPE)
    else()
        string(SUBSTRING "${${textVar}}" 0 ${end} head)
        math(EXPR rest "${end} + 1")
        string(SUBSTRING "${${textVar}}" ${rest} -1 tail)
        set(${headVar} "${head}" PARENT_SCOPE)
        set(${textVar} "${tail}" PARENT_SCOPE)
    endif()
endfunction()

# "Www, DD Mmm YYYY" of an ISO date, the form of a changelog's trailer line; the weekday by
# Sakamoto's method.
function(debian_date iso outVar)
    if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "${INPUT}: '${iso}' is no date of the form YYYY-MM-DD")
    endif()
    set(year ${CMAKE_MATCH_1})
    math(EXPR month "${CMAKE_MATCH_2}")
    set(day ${CMAKE_MATCH_3})
    math(EXPR index "${month} - 1")
    set(monthOffsets 0 3 2 5 0 3 5 1 4 6 2 4)
    list(GET monthOffsets ${index} offset)
    # January and February count as months of the year before.
    set(y ${year})
    if(month LESS 3)
        math(EXPR y "${year} - 1")
    endif()
    math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
    set(weekdayNames Sun Mon Tue Wed Thu Fri Sat)
    set(monthNames Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET weekdayNames ${weekday} weekdayName)
    list(GET monthNames ${index} monthName)
    set(${outVar} "${weekdayName}, ${day} ${monthName} ${year}" PARENT_SCOPE)
endfunction()

# Appends one list item to <outVar>, as "  * " and lines indented by four spaces, each line at most
# 78 columns unless one word is longer.
function(append_item text outVar)
    string(REPLACE "`" "" text "${text}")
    set(result "${${outVar}}")
    set(line "  *")
    while(NOT text STREQUAL "")
        take_until(text " " word)
        if(word STREQUAL "")
            continue()
        endif()
        string(LENGTH "${line} ${word}" length)
        if(length GREATER 78 AND NOT line MATCHES "^ +\\*?$")
            string(APPEND result "${line}\n")
            set(line "   ")
        endif()
        string(APPEND line " ${word}")
    endwhile()
    set(${outVar} "${result}${line}\n" PARENT_SCOPE)
endfunction()

file(READ "${INPUT}" markdown)
set(changelog "")
set(release "")
set(item "")
set(lineNumber 0)
# A trailing line break closes the last release like any other.
string(APPEND markdown "\n## ")
while(NOT markdown STREQUAL "")
    take_until(markdown "\n" line)
    math(EXPR lineNumber "${lineNumber} + 1")
    if(line MATCHES "^  +(.*)$" AND NOT item STREQUAL "")
        string(APPEND item " ${CMAKE_MATCH_1}")
        continue()
    endif()
    if(NOT item STREQUAL "")
        append_item("${item}" changelog)
        set(item "")
    endif()
    if(line MATCHES "^- (.*)$" AND NOT release STREQUAL "")
        set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^## ")
        if(NOT release STREQUAL "")
            string(APPEND changelog "\n -- ${MAINTAINER}  ${release} 00:00:00 +0000\n")
        endif()
        if(line STREQUAL "## ")
            break()
        endif()
        if(NOT line MATCHES "^## ([^ ]+) \\(([^)]*)\\)$")
            message(FATAL_ERROR
                "${INPUT}:${lineNumber}: a release heading is '## VERSION (YYYY-MM-DD)'")
        endif()
        set(version ${CMAKE_MATCH_1})
        debian_date("${CMAKE_MATCH_2}" release)
        if(changelog STREQUAL "")
            if(NOT "${version}" STREQUAL "${VERSION}")
                message(FATAL_ERROR
                    "${INPUT}: the newest release is ${version}, the package's version ${VERSION}")
            endif()
        else()
            string(APPEND changelog "\n")
        endif()
        string(APPEND changelog "${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    elseif(NOT line STREQUAL "" AND NOT release STREQUAL "")
        message(FATAL_ERROR
            "${INPUT}:${lineNumber}: within a release only list items are kept: ${line}")
    endif()
endwhile()
if(changelog STREQUAL "")
    message(FATAL_ERROR "${INPUT} has no release")
endif()
file(WRITE "${OUTPUT}" "${changelog}")
