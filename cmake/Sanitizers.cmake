if(DOVRIK_SANITIZE)
    set(_dovrik_sanitize_flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_compile_options(dovrik_build_options INTERFACE ${_dovrik_sanitize_flags})
    target_link_options(dovrik_build_options INTERFACE ${_dovrik_sanitize_flags})
endif()
# ThreadSanitizer, for the tests of what runs on several threads (labelled "threads"); it cannot be
# mixed with AddressSanitizer, so it is a build of its own.
option(DOVRIK_SANITIZE_THREADS "Build with ThreadSanitizer" OFF)
if(DOVRIK_SANITIZE_THREADS)
    set(_dovrik_thread_flags -fsanitize=thread -fno-omit-frame-pointer)
    # The signal handler's table orders its names with fences, which the sanitizer does not model;
    # the compiler says so at each one. Its tests run under the sanitizer all the same.
    target_compile_options(dovrik_build_options INTERFACE ${_dovrik_thread_flags} -Wno-tsan)
    target_link_options(dovrik_build_options INTERFACE ${_dovrik_thread_flags})
endif()
