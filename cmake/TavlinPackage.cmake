# The game as a desktop program: `cmake --install` lays out the binary, its assets under the data
# prefix, a menu entry, the icon theme's icons and AppStream metadata; CPack packs the same as a .deb.
include(GNUInstallDirs)

set(TAVLIN_APP_ID "org.tavlin.Tavlin")
set(TAVLIN_ICON_SIZES 16 24 32 48 64 128 256 512)
set(tavlin_icon_root "${PROJECT_BINARY_DIR}/icons/hicolor")
set(tavlin_icon_files)
foreach(size ${TAVLIN_ICON_SIZES})
  list(APPEND tavlin_icon_files "${tavlin_icon_root}/${size}x${size}/apps/${TAVLIN_APP_ID}.png")
endforeach()
set(tavlin_icon_svg "${TAVLIN_ASSETS_DIR}/SpriteAtlases/MainSpriteAtlas/dog_01DogIcon.svg")
add_custom_command(OUTPUT ${tavlin_icon_files}
                   COMMAND tavlin-icons ${TAVLIN_APP_ID} ${tavlin_icon_root} ${TAVLIN_ICON_SIZES}
                   DEPENDS tavlin-icons ${tavlin_icon_svg}
                   COMMENT "Drawing the desktop icons")
add_custom_target(tavlin_desktop_icons ALL DEPENDS ${tavlin_icon_files})

configure_file(${PROJECT_SOURCE_DIR}/packaging/tavlin.desktop.in
               ${PROJECT_BINARY_DIR}/packaging/${TAVLIN_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tavlin.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${TAVLIN_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tavlin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TAVLIN_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tavlin)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TAVLIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${TAVLIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${tavlin_icon_root} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${tavlin_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TAVLIN_APP_ID}.svg)

set(CPACK_PACKAGE_NAME "tavlin")
set(CPACK_PACKAGE_VENDOR "Tavlin")
set(CPACK_PACKAGE_CONTACT "Tavlin maintainers <maintainers@tavlin.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle management game: the dogs left in the laboratory build a rocket")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
# A package ships the program without its line tables (a build keeps them for traces).
set(CPACK_STRIP_FILES ON)
# The libraries the binary links are found by dpkg-shlibdeps; those it opens on first use (SDL_mixer,
# libcurl, OpenSSL, D-Bus) and the font it draws with are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4 | libcurl4t64, fonts-dejavu-core")
include(CPack)
