# The three kinds of target. Each takes its sources from a folder, so a new file needs no line in any list.

add_compile_definitions(RAPIDJSON_HAS_STDSTRING=1)
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
link_libraries(dep::fmt Threads::Threads)

# A precompiled header serves one optimisation level only, so there is one for each kind of code; the tests' adds
# their framework, which most of their files include.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch.cpp CONTENT "")
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/pch.h headers REGEX "^#include")
list(TRANSFORM headers REPLACE "#include " "")
foreach(kind APP HOT TEST)
    add_library(pch_${kind} OBJECT ${PROJECT_BINARY_DIR}/pch.cpp)
    target_compile_options(pch_${kind} PRIVATE ${ZUMBO_${kind}_FLAGS})
    target_precompile_headers(pch_${kind} PRIVATE ${headers})
endforeach()
target_link_libraries(pch_TEST PRIVATE GTest::gmock)
target_precompile_headers(pch_TEST PRIVATE <gmock/gmock.h> <gtest/gtest.h>)

# zumbo_compile(target APP|HOT|TEST)
function(zumbo_compile target kind)
    target_compile_options(${target} PRIVATE ${ZUMBO_${kind}_FLAGS})
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
endfunction()

function(zumbo_sources out folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# zumbo_units(target sources...): the files of a folder are compiled together, at most eight to a unit. Most of a
# file's time goes to the headers that it shares with its neighbours, and a unit keeps one copy of every inline
# function that they use, where each file would keep its own.
function(zumbo_units target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A file of a unit reads as a header to the compiler, which would then warn of every type that it keeps in an
    # unnamed namespace and uses in a class of its header.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    set(count 0)
    set(last "")
    foreach(source ${ARGN})
        get_filename_component(folder ${source} DIRECTORY)
        if(NOT folder STREQUAL last)
            set(count 0)
            set(last ${folder})
        endif()
        math(EXPR unit "${count} / 8")
        math(EXPR count "${count} + 1")
        file(RELATIVE_PATH group ${PROJECT_SOURCE_DIR} ${folder}/${unit})
        string(MAKE_C_IDENTIFIER ${group} group)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP ${group})
    endforeach()
endfunction()

# zumbo_library(name folder [HOT] [USES layers that its headers include] [PRIVATE what only its sources use])
function(zumbo_library name folder)
    cmake_parse_arguments(arg "HOT" "" "USES;PRIVATE" ${ARGN})
    zumbo_sources(sources ${folder})
    add_library(${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/pch.cpp)
    zumbo_units(${name} ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    if(arg_HOT)
        zumbo_compile(${name} HOT)
    else()
        zumbo_compile(${name} APP)
    endif()
endfunction()

add_custom_target(programs)
# What the tests run: every test program and the programs and files that tests start or read. A sanitiser's build needs
# no more.
add_custom_target(test-programs)
add_dependencies(test-programs zumbo-math zumbo-play assets)

# zumbo_program(name folder libraries...): the folder's main.cpp.
function(zumbo_program name folder)
    file(GLOB main CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/main.cpp)
    if(main)
        add_executable(${name} ${main})
        target_link_libraries(${name} PRIVATE ${ARGN})
        target_compile_definitions(${name} PRIVATE ZUMBO_VERSION="${PROJECT_VERSION}")
        zumbo_compile(${name} APP)
        add_dependencies(programs ${name})
    endif()
endfunction()

# The longest that one test may take, well above the slowest's time even in a sanitizer's build, so that a test
# that loops fails instead of holding the run.
set(ZUMBO_TEST_SECONDS 300)

# Most tests read the whole course first, which asks the app's server for every lesson. The first to read it in a run
# of the tests keeps what the lessons stored in this folder, and the others store it from there; each run starts with
# the folder empty, so that no rows of an older build are read.
set(ZUMBO_KEPT_COURSE ${CMAKE_BINARY_DIR}/kept-course)
add_test(NAME KeptCourse.EmptiedBeforeTheTests COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZUMBO_KEPT_COURSE})
set_tests_properties(KeptCourse.EmptiedBeforeTheTests PROPERTIES FIXTURES_SETUP keptCourse)

# zumbo_layers(out libraries...): the app's own libraries that these take in, each before those that it uses.
function(zumbo_layers out)
    set(zumbo_found "")
    foreach(library ${ARGN})
        zumbo_layers_below(zumbo_found ${library})
    endforeach()
    list(REVERSE zumbo_found)
    set(${out} ${zumbo_found} PARENT_SCOPE)
endfunction()

# zumbo_layers_below(list library): adds to the list the library and what it uses, each after what it uses.
function(zumbo_layers_below list library)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
    set(found ${${list}})
    if(TARGET ${library} AND NOT library IN_LIST found)
        get_target_property(imported ${library} IMPORTED)
        if(NOT imported)
            get_target_property(uses ${library} LINK_LIBRARIES)
            get_target_property(offers ${library} INTERFACE_LINK_LIBRARIES)
            foreach(used ${uses} ${offers})
                if(used)
                    zumbo_layers_below(found ${used})
                endif()
            endforeach()
            list(APPEND found ${library})
        endif()
    endif()
    set(${list} ${found} PARENT_SCOPE)
endfunction()

# zumbo_tests(folder libraries...): the program test-<folder>, each of whose tests is a test of ctest.
include(GoogleTest)
function(zumbo_tests folder)
    zumbo_sources(sources ${folder})
    if(sources)
        string(REPLACE "/" "-" name test-${folder})
        # The tests are an archive that their program takes whole after the app's libraries: where a test file and
        # the app both keep a copy of an inline function, mold keeps the copy of the file that comes first on its
        # command line, so the tests run the app's, compiled at the app's level, whatever level they are compiled at.
        add_library(${name}-cases STATIC ${sources})
        target_link_libraries(${name}-cases PRIVATE ${ARGN} GTest::gmock)
        zumbo_compile(${name}-cases TEST)
        # Test files are compiled eight to a unit: most of a test file's time goes to what it shares with the others.
        # A file of the batch reads as a header to the compiler, which would then warn of every fixture kept in an
        # unnamed namespace.
        set_target_properties(${name}-cases PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        target_compile_options(${name}-cases PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        zumbo_layers(layers ${ARGN})
        add_executable(${name} ${PROJECT_BINARY_DIR}/pch.cpp)
        target_link_libraries(${name} PRIVATE ${layers} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}-cases>" GTest::gmock
                                              GTest::gtest_main)
        add_dependencies(test-programs ${name})
        gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                             PROPERTIES TIMEOUT ${ZUMBO_TEST_SECONDS} ENVIRONMENT ZUMBO_KEPT_COURSE=${ZUMBO_KEPT_COURSE}
                                        FIXTURES_REQUIRED keptCourse)
    endif()
endfunction()
