# Writes the package's machine-readable copyright file from LICENSE, so that the licence has one
# text. Run at build time:
#
#   cmake -DLICENSE=LICENSE -DOUTPUT=copyright -DSOURCE=<homepage> -P DebianCopyright.cmake
#
# LICENSE holds the MIT licence, which Debian calls Expat: a title line, one copyright line and the
# terms. The metainfo's own licence, CC0-1.0 as AppStream asks, has a paragraph of its own.
cmake_minimum_required(VERSION 3.25)

foreach(argument LICENSE OUTPUT SOURCE)
    if(NOT DEFINED ${argument})
        message(FATAL_ERROR "DebianCopyright.cmake needs -D${argument}=...")
    endif()
endforeach()

file(READ "${LICENSE}" license)
if(NOT license MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "${LICENSE} is not the MIT licence with one copyright line")
endif()
set(copyright "${CMAKE_MATCH_1}")
set(terms "${CMAKE_MATCH_2}")
# A field's text continues on lines that begin with a space, and " ." stands for an empty line.
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")

file(WRITE "${OUTPUT}" "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Dovrik
Source: ${SOURCE}

Files: *
Copyright: ${copyright}
License: Expat
 ${terms}

Files: data/dovrik.metainfo.xml.in
Copyright: ${copyright}
License: CC0-1.0
 On Debian systems, the complete text of the CC0 1.0 Universal licence can be
 found in /usr/share/common-licenses/CC0-1.0.
")
