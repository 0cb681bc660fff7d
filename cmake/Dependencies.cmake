# The installed libraries. scripts/setup installs the packages that hold them.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Makes the target dep::<name> from pkg-config modules.
function(zumbo_dependency name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    # A definition that only some targets get would keep them from sharing the precompiled header.
    get_target_property(options PkgConfig::${name} INTERFACE_COMPILE_OPTIONS)
    if(options)
        list(FILTER options EXCLUDE REGEX "^-pthread|^-D_")
        set_target_properties(PkgConfig::${name} PROPERTIES INTERFACE_COMPILE_OPTIONS "${options}")
    endif()
    add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

zumbo_dependency(sdl sdl2 SDL2_image)
zumbo_dependency(x11 x11)
zumbo_dependency(gles glesv2)
zumbo_dependency(freetype freetype2)
zumbo_dependency(utf8proc libutf8proc)
zumbo_dependency(pugixml pugixml)
zumbo_dependency(zip minizip zlib)
zumbo_dependency(curl libcurl)
zumbo_dependency(httplib cpp-httplib)
zumbo_dependency(sodium libsodium)
zumbo_dependency(fmt fmt)
zumbo_dependency(rsvg librsvg-2.0 cairo)
zumbo_dependency(mpg123 libmpg123)
zumbo_dependency(png libpng)
zumbo_dependency(zxing zxing)
zumbo_dependency(v4l2 libv4l2)

add_library(dep::sqlite INTERFACE IMPORTED)
target_link_libraries(dep::sqlite INTERFACE SQLiteCpp sqlite3)
add_library(dep::lame INTERFACE IMPORTED)
target_link_libraries(dep::lame INTERFACE mp3lame)
# Debian's package has no pkg-config module.
find_library(PHONENUMBER_LIBRARY phonenumber REQUIRED)
add_library(dep::phonenumber INTERFACE IMPORTED)
target_link_libraries(dep::phonenumber INTERFACE ${PHONENUMBER_LIBRARY})
