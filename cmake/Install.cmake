# `cmake --install build` puts the app where the XDG conventions look for it: the program with its pictures and its
# course in lib/zumbo-math/, a command in bin/, an entry in the desktop's menu with its icon, and a handler for the
# "zumbo-math:" links through which a worksheet link opens the app. Every file that it puts anywhere is listed in
# install_manifest.txt, through which it is uninstalled.

include(GNUInstallDirs)

set(ZUMBO_INSTALL_HOME ${CMAKE_INSTALL_LIBDIR}/zumbo-math)
set(staging ${PROJECT_BINARY_DIR}/install-staging)

install(TARGETS zumbo-math RUNTIME DESTINATION ${ZUMBO_INSTALL_HOME})
# The app finds both beside its program, which the command in bin/ leads to.
install(DIRECTORY ${PROJECT_BINARY_DIR}/data ${PROJECT_BINARY_DIR}/content DESTINATION ${ZUMBO_INSTALL_HOME})

install(CODE "
    set(staging \"${staging}\")
    set(home \"${ZUMBO_INSTALL_HOME}\")
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    set(sources \"${PROJECT_SOURCE_DIR}/cmake/desktop\")
" COMPONENT launchers)
install(SCRIPT cmake/InstallLaunchers.cmake COMPONENT launchers)
install(FILES ${staging}/zumbo-math DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT launchers)
install(FILES ${staging}/zumbo-math.desktop ${staging}/zumbo-math-link.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT launchers)
install(FILES ${PROJECT_BINARY_DIR}/data/hd/icons/zumbo-math.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps COMPONENT launchers)
