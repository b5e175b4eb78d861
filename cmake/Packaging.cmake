# Installing: the program lives in a directory of its own, beside (a link to) its jokes file,
# with a `kavex` command on the PATH, a desktop entry, AppStream metainfo, icons and a manual
# page. The Debian package is built from these rules by debhelper (debian/, docs/packaging.md).

include(GNUInstallDirs)

# The desktop entry's id and the AppStream component id.
set(KAVEX_APP_ID ru.kavex.kavex)
set(KAVEX_PROGRAM_DIR "lib/kavex" CACHE STRING
    "Directory, relative to the install prefix, of the program and its TIPOFDAY.TXT")
set(KAVEX_HOMEPAGE "" CACHE STRING
    "The program's home page, if it has a real one; empty leaves it out of the metainfo")
set(KAVEX_SCREENSHOTS "" CACHE STRING
    "Where the screenshots of docs/ are published; empty: <home page>docs, if there is a home page")
set(KAVEX_ICON_SIZES 16 32 48 64 128 256)

# The jokes viewer looks for TIPOFDAY.TXT in the directory of the running executable;
# Qt takes that from /proc/self/exe, so the command on the PATH can be a symbolic link.
install(TARGETS kavex RUNTIME DESTINATION ${KAVEX_PROGRAM_DIR})
file(RELATIVE_PATH kavex_link_target "/${CMAKE_INSTALL_BINDIR}" "/${KAVEX_PROGRAM_DIR}/kavex")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging/bin)
file(CREATE_LINK ${kavex_link_target} ${CMAKE_BINARY_DIR}/packaging/bin/kavex SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/bin/kavex DESTINATION ${CMAKE_INSTALL_BINDIR})

# The jokes file is configuration the administrator owns (/etc/kavex/TIPOFDAY.TXT in the
# package, a conffile there); the program directory holds an absolute link to it, so the
# file beside the program is still the one the viewer reads. Every other language's sample
# the same way, in a folder of its language in both places (/etc/kavex/en/TIPOFDAY.TXT, also
# a conffile, and its link /usr/lib/kavex/en/TIPOFDAY.TXT), where the viewer of a run in
# that language looks for it. folder: "" for the design's language, else the language's.
function(kavex_install_jokes source folder)
    set(etc ${CMAKE_INSTALL_FULL_SYSCONFDIR}/kavex)
    set(lib ${CMAKE_BINARY_DIR}/packaging/lib)
    set(program ${KAVEX_PROGRAM_DIR})
    if(folder)
        string(APPEND etc /${folder})
        string(APPEND lib /${folder})
        string(APPEND program /${folder})
    endif()
    install(FILES ${source} DESTINATION ${etc})
    file(MAKE_DIRECTORY ${lib})
    file(CREATE_LINK ${etc}/TIPOFDAY.TXT ${lib}/TIPOFDAY.TXT SYMBOLIC)
    install(FILES ${lib}/TIPOFDAY.TXT DESTINATION ${program})
endfunction()
kavex_install_jokes(${CMAKE_SOURCE_DIR}/content/TIPOFDAY.TXT "")
file(GLOB kavex_language_jokes ${CMAKE_SOURCE_DIR}/content/*/TIPOFDAY.TXT)
foreach(jokes IN LISTS kavex_language_jokes)
    get_filename_component(folder ${jokes} DIRECTORY)
    get_filename_component(language ${folder} NAME)
    kavex_install_jokes(${jokes} ${language})
endforeach()

# The manual page, in English and in Russian.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kavex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kavex.ru.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1 RENAME kavex.1)

# Desktop integration.
set(KAVEX_METAINFO_IN ${CMAKE_SOURCE_DIR}/packaging/${KAVEX_APP_ID}.metainfo.xml.in)
set(KAVEX_METAINFO_OUT ${CMAKE_BINARY_DIR}/packaging/${KAVEX_APP_ID}.metainfo.xml)
set(KAVEX_VERSION ${PROJECT_VERSION})
include(${CMAKE_SOURCE_DIR}/packaging/metainfo.cmake)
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

# The desktop entry and the metainfo pass their validators. (The end-to-end test of the
# package itself is in e2e/, with those of the program.)
if(BUILD_TESTING)
    find_program(KAVEX_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(KAVEX_APPSTREAMCLI appstreamcli)
    if(KAVEX_DESKTOP_FILE_VALIDATE AND KAVEX_APPSTREAMCLI)
        add_test(NAME package_desktop_entry COMMAND ${KAVEX_DESKTOP_FILE_VALIDATE}
                 ${CMAKE_SOURCE_DIR}/packaging/${KAVEX_APP_ID}.desktop)
        # Pedantic and offline, and any remark fails the test (appstreamcli itself fails only
        # on warnings and errors) but the two that packaging/metainfo.cmake explains: both
        # without a home page (as configured here) and with one.
        add_test(NAME package_metainfo
                 COMMAND ${CMAKE_COMMAND} -DKAVEX_METAINFO_OUT=${KAVEX_METAINFO_OUT}
                         -DKAVEX_HOMEPAGE=${KAVEX_HOMEPAGE}
                         -DKAVEX_APPSTREAMCLI=${KAVEX_APPSTREAMCLI}
                         -P ${CMAKE_SOURCE_DIR}/packaging/metainfo.cmake)
        add_test(NAME package_metainfo_homepage
                 COMMAND ${CMAKE_COMMAND} -DKAVEX_METAINFO_IN=${KAVEX_METAINFO_IN}
                         -DKAVEX_METAINFO_OUT=${CMAKE_BINARY_DIR}/packaging/homepage.metainfo.xml
                         -DKAVEX_HOMEPAGE=https://kavex.invalid/ -DKAVEX_VERSION=${PROJECT_VERSION}
                         -DKAVEX_APPSTREAMCLI=${KAVEX_APPSTREAMCLI}
                         -P ${CMAKE_SOURCE_DIR}/packaging/metainfo.cmake)
        set_tests_properties(package_desktop_entry package_metainfo package_metainfo_homepage
                             PROPERTIES LABELS package)
        set_tests_properties(package_desktop_entry PROPERTIES
                             FAIL_REGULAR_EXPRESSION "[Ww]arning;(^|\n)[EWIP]: ")
        # Both speak English by default and have their Russian, as software centres read them.
        find_program(KAVEX_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
        if(KAVEX_PYTHON)
            add_test(NAME package_languages
                     COMMAND ${KAVEX_PYTHON} ${CMAKE_SOURCE_DIR}/packaging/check-languages.py
                             ${KAVEX_APPSTREAMCLI} ${KAVEX_METAINFO_OUT}
                             ${CMAKE_SOURCE_DIR}/packaging/${KAVEX_APP_ID}.desktop)
            set_tests_properties(package_languages PROPERTIES LABELS package)
        endif()
    else()
        message(STATUS "desktop-file-utils or appstream missing: packaging files not validated")
    endif()
endif()
