# Run by `cmake --install`, where the prefix is the one given then: makes the command in bin/ and the desktop entries
# in the staging folder, for the install rules that follow to install, and so to list in the manifest. The entries
# start the command by its full path, which a desktop may not find on its own search path.
# Given: staging, home (the app's folder, relative to the prefix), bindir, sources (where the entries' templates are).

file(MAKE_DIRECTORY "${staging}")
file(REMOVE "${staging}/zumbo-math")
file(CREATE_LINK "../${home}/zumbo-math" "${staging}/zumbo-math" SYMBOLIC)

set(command "${CMAKE_INSTALL_PREFIX}/${bindir}/zumbo-math")
if(NOT IS_ABSOLUTE "${command}")
    get_filename_component(command "${command}" ABSOLUTE)
endif()
# A path with a reserved character is quoted, and within the quotes `"`, `` ` ``, `$` and `\` are escaped; a `%` is
# doubled, and the file's own escaping doubles every `\` again.
if(command MATCHES "[^A-Za-z0-9/._+-]")
    string(REPLACE "%" "%%" command "${command}")
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" command "${command}")
    string(REPLACE "\\" "\\\\" command "${command}")
    set(command "\"${command}\"")
endif()
foreach(entry zumbo-math zumbo-math-link)
    configure_file("${sources}/${entry}.desktop.in" "${staging}/${entry}.desktop" @ONLY)
endforeach()
