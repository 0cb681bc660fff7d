# cmake -D build=FOLDER -D prefix=FOLDER -P CheckLaunchers.cmake: installs the command and the desktop entries under the
# prefix, and fails unless the manifest lists every file put there, the entries start the command by its full path,
# and removing what the manifest lists leaves no file behind.

file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}" --component launchers
                RESULT_VARIABLE status OUTPUT_QUIET)
if(status)
    message(FATAL_ERROR "the install failed: ${status}")
endif()

file(STRINGS "${build}/install_manifest_launchers.txt" listed)
file(GLOB_RECURSE installed LIST_DIRECTORIES false "${prefix}/*")
list(SORT listed)
list(SORT installed)
if(NOT listed STREQUAL installed)
    message(FATAL_ERROR "installed:\n${installed}\nbut the manifest lists:\n${listed}")
endif()

file(READ_SYMLINK "${prefix}/bin/zumbo-math" target)
if(NOT target STREQUAL "../lib/zumbo-math/zumbo-math")
    message(FATAL_ERROR "bin/zumbo-math leads to ${target}")
endif()
foreach(entry zumbo-math zumbo-math-link)
    file(STRINGS "${prefix}/share/applications/${entry}.desktop" exec REGEX "^Exec=")
    if(NOT exec MATCHES "^Exec=\"?${prefix}/bin/zumbo-math\"?( --link %u)?$")
        message(FATAL_ERROR "${entry}.desktop: ${exec}")
    endif()
endforeach()

file(REMOVE ${listed})
file(GLOB_RECURSE left LIST_DIRECTORIES false "${prefix}/*")
if(left)
    message(FATAL_ERROR "an uninstall leaves ${left}")
endif()
file(REMOVE_RECURSE "${prefix}")
