# Installing as a Linux desktop expects: the program in bin/ (games/ in the Debian package), its data in
# share/brevalo/ (found from the program's own folder, so the installed tree can live anywhere), a desktop entry,
# icons in the hicolor theme (SVG and the usual PNG sizes, drawn by tools/icons), AppStream metadata, a man page
# made from --help, and in share/doc/brevalo/ the copyright file and the changelog made from NEWS.
# The homepage stands in, as the application ID (CMakeLists.txt) does, until the project has a domain of its own.
set(BREVALO_HOMEPAGE "https://brevalo.example.org/")   # the metainfo's screenshots are published under it
set(BREVALO_MAINTAINER "The Brevalo developers <brevalo@example.org>")   # where bugs are reported, too
set(BREVALO_LICENSE "GPL-3.0-or-later")
set(BREVALO_DIST ${CMAKE_BINARY_DIR}/dist)
include(cmake/news.cmake)

install(TARGETS brevalo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(BREVALO_DEBIAN_FLAGS)
  # As Debian's own packages are stripped: no compiler version notes either.
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/brevalo\" COMMAND_ERROR_IS_FATAL ANY)
  endif()")
  # What lintian says that does not apply, with the reason (dist/debian/lintian-overrides).
  install(FILES dist/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME brevalo)
endif()
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/brevalo)

configure_file(dist/linux/brevalo.desktop.in ${BREVALO_DIST}/${BREVALO_APP_ID}.desktop @ONLY)
configure_file(dist/linux/brevalo.metainfo.xml.in ${BREVALO_DIST}/${BREVALO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${BREVALO_DIST}/${BREVALO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BREVALO_DIST}/${BREVALO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Icons: one list of shapes drawn as SVG and as PNG at each size.
add_executable(brevalo_draw_icons tools/icons/draw_icons.cpp)
set(BREVALO_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(BREVALO_ICONS ${BREVALO_DIST}/icons/hicolor/scalable/apps/${BREVALO_APP_ID}.svg)
foreach(s ${BREVALO_ICON_SIZES})
  list(APPEND BREVALO_ICONS ${BREVALO_DIST}/icons/hicolor/${s}x${s}/apps/${BREVALO_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${BREVALO_ICONS}
  COMMAND brevalo_draw_icons ${BREVALO_DIST}/icons ${BREVALO_APP_ID}
  DEPENDS brevalo_draw_icons COMMENT "Drawing the icons" VERBATIM)
add_custom_target(brevalo_icons ALL DEPENDS ${BREVALO_ICONS})
foreach(icon ${BREVALO_ICONS})
  file(RELATIVE_PATH where ${BREVALO_DIST}/icons ${icon})
  get_filename_component(where ${where} DIRECTORY)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/${where})
endforeach()

# The man page: help2man runs the built program's --help and --version, with the sections of brevalo.h2m.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(BREVALO_MAN ${BREVALO_DIST}/brevalo.6)
  add_custom_command(OUTPUT ${BREVALO_MAN}.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${BREVALO_RELEASE_EPOCH} ${HELP2MAN} --no-info --section=6 --name=${PROJECT_DESCRIPTION_SHORT}
      --include=${CMAKE_SOURCE_DIR}/dist/linux/brevalo.h2m --output=${BREVALO_MAN} $<TARGET_FILE:brevalo>
    COMMAND gzip -9nf ${BREVALO_MAN}
    DEPENDS brevalo dist/linux/brevalo.h2m COMMENT "Making the man page from --help" VERBATIM)
  add_custom_target(brevalo_man ALL DEPENDS ${BREVALO_MAN}.gz)
  install(FILES ${BREVALO_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no man page (scripts/install-deps package installs it)")
endif()

# The copyright file (machine-readable, naming the licences of the code compiled in) and the changelog.
add_custom_command(OUTPUT ${BREVALO_DIST}/changelog.gz
  COMMAND gzip -9nkf ${BREVALO_DIST}/changelog
  DEPENDS ${BREVALO_DIST}/changelog COMMENT "Compressing the changelog" VERBATIM)
add_custom_target(brevalo_changelog ALL DEPENDS ${BREVALO_DIST}/changelog.gz)
install(FILES dist/debian/copyright ${BREVALO_DIST}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package (scripts/package): its dependencies are read from the shared libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brevalo)
set(CPACK_PACKAGE_VENDOR "The Brevalo developers")
set(CPACK_PACKAGE_CONTACT "${BREVALO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION_SHORT}")
set(CPACK_PACKAGE_DESCRIPTION "Two to four seats, human or computer, race their tokens around a 68-square
track with safe squares, barriers and captures, throwing physics dice in a 3D
scene or a 2D view.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${BREVALO_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What dpkg-shlibdeps cannot see: the interface font is a file, not a library, and libepoxy opens libGL at run
# time. A window also needs a driver; Mesa's is recommended rather than required (headless runs need none).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

if(BREVALO_TESTS)
  # The install and the package as a user meets them (tests/package/). The bare-machine install takes minutes and
  # runs only when asked (BREVALO_FRESH_MACHINE=1, or scripts/package --fresh); otherwise it reports skipped.
  add_test(NAME install_layout
    COMMAND ${CMAKE_SOURCE_DIR}/tests/package/install_test.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  # The package is made by scripts/package from clean copies of the source, twice, to show it is reproducible.
  add_test(NAME package_deb COMMAND ${CMAKE_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
  add_test(NAME package_fresh_machine COMMAND ${CMAKE_SOURCE_DIR}/tests/package/fresh_install_test.sh ${CMAKE_BINARY_DIR})
  add_test(NAME window_identity
    COMMAND ${CMAKE_SOURCE_DIR}/tests/package/window_identity_test.sh $<TARGET_FILE:brevalo> ${BREVALO_APP_ID})
  set_tests_properties(window_identity PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
  set_tests_properties(install_layout PROPERTIES TIMEOUT 300)
  set_tests_properties(package_deb PROPERTIES TIMEOUT 1200)
  set_tests_properties(package_fresh_machine PROPERTIES TIMEOUT 1800 SKIP_RETURN_CODE 77)
endif()
