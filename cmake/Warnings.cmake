# Warnings for our own code only; third-party headers come in as system includes.
target_compile_options(dovrik_build_options INTERFACE -Wall -Wextra -Wpedantic
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast)
