# How everything is compiled and linked.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

set(ZUMBO_HOT_FLAGS -O2 CACHE STRING "Optimisation of the code that runs every frame or in bulk")
set(ZUMBO_APP_FLAGS -O1 CACHE STRING "Optimisation of screens and activities")
# The tests' own code is not optimised, since they run the app's copies of what they share with it (zumbo_tests). A
# sanitiser's build compiles them at its app's level: unoptimised, each load and store is checked, and the tests would
# run slower by more than they compile quicker.
set(ZUMBO_TEST_FLAGS -O0 CACHE STRING "Optimisation of the tests' own code")
set(ZUMBO_SANITIZERS "" CACHE STRING "What to pass to -fsanitize=")

# Debug sections are compressed: each program carries the whole app's, and a build has a dozen programs.
add_compile_options(-g1 -gz -pipe -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these inside its own std::string and std::optional.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
    # The compiler collects its garbage once it holds 512 MB, and then at three times what it kept, in place of 128 MB
    # and twice: most of a test file's time goes to the tests' own code, and the build takes a twentieth less time
    # for a fifth more memory in each job.
    add_compile_options(--param=ggc-min-expand=200 --param=ggc-min-heapsize=524288)
    if(NOT ZUMBO_APP_FLAGS STREQUAL "-O0")
        list(APPEND ZUMBO_APP_FLAGS -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    endif()
endif()

if(ZUMBO_SANITIZERS)
    add_compile_options(-fsanitize=${ZUMBO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ZUMBO_SANITIZERS})
    if(ZUMBO_SANITIZERS MATCHES "address")
        # Placed where it was linked, a program needs none of the millions of relocations that make a third of its size.
        add_link_options(-no-pie)
    endif()
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let several checkouts share one cache; the rest is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed -Wl,--compress-debug-sections=zlib)

# Thin archives only list their objects, so one changed file does not copy a whole layer.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <OBJECTS>")
