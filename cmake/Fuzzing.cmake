# libFuzzer targets under tests/fuzz. Everything of ours is built with coverage feedback for the
# fuzzer and with AddressSanitizer and UndefinedBehaviorSanitizer, so a fuzz build is a build
# directory of its own; only the fuzz programs link libFuzzer itself.
if(DOVRIK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "DOVRIK_FUZZ needs clang++: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    if(NOT BUILD_TESTING)
        message(FATAL_ERROR "DOVRIK_FUZZ needs BUILD_TESTING, whose fake surface the render targets use")
    endif()
    set(_dovrik_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined)
    target_compile_options(dovrik_build_options INTERFACE ${_dovrik_fuzz_flags})
    target_link_options(dovrik_build_options INTERFACE -fsanitize=address,undefined)
endif()
