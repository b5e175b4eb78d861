# Installing and packaging: the program lives in a directory of its own, beside its jokes
# file, with a `kavex` command on the PATH, a desktop entry, AppStream metainfo and icons.
# `cpack -G DEB` in the build directory makes the Debian package.

include(GNUInstallDirs)

set(KAVEX_APP_ID ru.kavex.Kavex)
set(KAVEX_PROGRAM_DIR "lib/kavex" CACHE STRING
    "Directory, relative to the install prefix, of the program and its TIPOFDAY.TXT")
set(KAVEX_HOMEPAGE "https://kavex.example.org/" CACHE STRING "The program's home page")
set(KAVEX_SCREENSHOTS "${KAVEX_HOMEPAGE}docs" CACHE STRING
    "Where the screenshots of docs/ are published, for the AppStream metainfo")
set(KAVEX_ICON_SIZES 16 32 48 64 128 256)

# The jokes viewer looks for TIPOFDAY.TXT in the directory of the running executable;
# Qt takes that from /proc/self/exe, so the command on the PATH can be a symbolic link.
install(TARGETS kavex RUNTIME DESTINATION ${KAVEX_PROGRAM_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/content/TIPOFDAY.TXT DESTINATION ${KAVEX_PROGRAM_DIR})
file(RELATIVE_PATH kavex_link_target "/${CMAKE_INSTALL_BINDIR}" "/${KAVEX_PROGRAM_DIR}/kavex")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/bin)
file(CREATE_LINK ${kavex_link_target} ${CMAKE_BINARY_DIR}/packaging/bin/kavex SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/bin/kavex DESTINATION ${CMAKE_INSTALL_BINDIR})

# Desktop integration.
configure_file(${CMAKE_SOURCE_DIR}/packaging/${KAVEX_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${KAVEX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KAVEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${KAVEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/content/pictures/kavex.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${KAVEX_APP_ID}.svg)

# The PNG icons are drawn from the SVG at build time.
add_executable(kavex_iconrender ${CMAKE_SOURCE_DIR}/packaging/iconrender.cpp)
target_link_libraries(kavex_iconrender PRIVATE Qt6::Gui Qt6::Svg)
kavex_warnings(kavex_iconrender)
set(kavex_icon_dir ${CMAKE_BINARY_DIR}/packaging/icons)
set(kavex_icon_files)
foreach(size IN LISTS KAVEX_ICON_SIZES)
    list(APPEND kavex_icon_files ${kavex_icon_dir}/${size}x${size}/apps/${KAVEX_APP_ID}.png)
endforeach()
add_custom_command(
    OUTPUT ${kavex_icon_files}
    COMMAND kavex_iconrender ${CMAKE_SOURCE_DIR}/content/pictures/kavex.svg ${kavex_icon_dir}
            ${KAVEX_APP_ID} ${KAVEX_ICON_SIZES}
    DEPENDS kavex_iconrender ${CMAKE_SOURCE_DIR}/content/pictures/kavex.svg
            ${CMAKE_SOURCE_DIR}/content/pictures/16/kavex.svg
    COMMENT "Drawing the program's PNG icons")
add_custom_target(kavex_icons ALL DEPENDS ${kavex_icon_files})
foreach(size IN LISTS KAVEX_ICON_SIZES)
    install(FILES ${kavex_icon_dir}/${size}x${size}/apps/${KAVEX_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The Debian package. dpkg-shlibdeps finds the libraries it links (Qt, libqt6svg6 among
# them); what it loads at run time (the platform plugins) or only names (the fonts) is
# listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kavex)
set(CPACK_PACKAGE_VENDOR "Kavex")
set(CPACK_PACKAGE_CONTACT "Kavex maintainers <maintainers@users.noreply.c-seed-be2e5227.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "light-hearted psychological self-tests in Russian")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Kavex offers Russian-language psychological self-tests under the heading\nYour psychological portrait: six yes/no questionnaires with verdicts, a\nreading of sitting postures and a viewer of jokes.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KAVEX_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation2, fonts-ebgaramond, fonts-leckerli-one")
# Only the program: the test programs and the static library stay out of the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};kavex;ALL;/")
include(CPack)

# The desktop entry and the metainfo pass their validators; the end-to-end tests of the
# real program and of this package (e2e/).
if(BUILD_TESTING)
    find_program(KAVEX_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(KAVEX_APPSTREAMCLI appstreamcli)
    if(KAVEX_DESKTOP_FILE_VALIDATE AND KAVEX_APPSTREAMCLI)
        add_test(NAME package_desktop_entry COMMAND ${KAVEX_DESKTOP_FILE_VALIDATE}
                 ${CMAKE_SOURCE_DIR}/packaging/${KAVEX_APP_ID}.desktop)
        add_test(NAME package_metainfo COMMAND ${KAVEX_APPSTREAMCLI} validate --no-net
                 ${CMAKE_BINARY_DIR}/packaging/${KAVEX_APP_ID}.metainfo.xml)
        set_tests_properties(package_desktop_entry package_metainfo PROPERTIES LABELS package)
    else()
        message(STATUS "desktop-file-utils or appstream missing: packaging files not validated")
    endif()
    add_subdirectory(${CMAKE_SOURCE_DIR}/e2e ${CMAKE_BINARY_DIR}/e2e)
endif()
