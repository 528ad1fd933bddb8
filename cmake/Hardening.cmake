# Optimised builds, the package's among them, get the hardening Debian gives its own packages
# (dpkg-buildflags): checked buffer functions, a protected stack, full RELRO with immediate binding
# and format strings that cannot come from data; also the stack clash protection that newer Debian
# releases add. Dovrik reads files and arguments from anyone. Debug builds leave them out, since
# fortify needs the optimiser, and so do the sanitizer and fuzzing builds, with which fortify does
# not mix. Control-flow protection (-fcf-protection) is left out: Debian 12's C start-up files lack
# its mark, without which no program is marked.
#
# Qt makes every target that links it position independent; with the linker's support checked, the
# programs are then linked as position-independent executables. The plain C++ libraries, which go
# only into programs, keep the compiler's own code model (position-independent executable code on
# Debian) rather than the shared-library code a global CMAKE_POSITION_INDEPENDENT_CODE would give.
include(CheckPIESupported)
check_pie_supported()
if(NOT DOVRIK_SANITIZE AND NOT DOVRIK_FUZZ)
    set(_dovrik_optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    target_compile_options(dovrik_build_options INTERFACE
        "$<${_dovrik_optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2;-fstack-protector-strong>"
        "$<${_dovrik_optimised}:-fstack-clash-protection;-Wformat;-Werror=format-security>")
    target_link_options(dovrik_build_options INTERFACE "$<${_dovrik_optimised}:LINKER:-z,relro,-z,now>")
endif()
