# `cmake --install build` puts the app where the XDG conventions look for it: the program with its pictures and its
# course in lib/zumbo-math/, a command in bin/, an entry in the desktop's menu with its icon, and a handler for the
# "zumbo-math:" links through which a worksheet link opens the app.

include(GNUInstallDirs)

set(ZUMBO_INSTALL_HOME ${CMAKE_INSTALL_LIBDIR}/zumbo-math)

install(TARGETS zumbo-math RUNTIME DESTINATION ${ZUMBO_INSTALL_HOME})
# The app finds both beside its program, which the command in bin/ leads to.
install(DIRECTORY ${PROJECT_BINARY_DIR}/data ${PROJECT_BINARY_DIR}/content DESTINATION ${ZUMBO_INSTALL_HOME})
install(CODE "
    set(home \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    file(MAKE_DIRECTORY \"\${home}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK \"../${ZUMBO_INSTALL_HOME}/zumbo-math\" \"\${home}/${CMAKE_INSTALL_BINDIR}/zumbo-math\" SYMBOLIC)
")

install(FILES cmake/desktop/zumbo-math.desktop cmake/desktop/zumbo-math-link.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/data/hd/icons/zumbo-math.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
