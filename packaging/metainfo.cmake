# Writes the AppStream metainfo, KAVEX_METAINFO_OUT, from its template KAVEX_METAINFO_IN.
# KAVEX_HOMEPAGE, when not empty, adds the home page and the screenshots (published under
# KAVEX_SCREENSHOTS, by default <home page>docs); without a real home page both stay out, so
# a software centre shows no dead link. KAVEX_VERSION is the release.
#
# Included by cmake/Packaging.cmake; also a script (cmake -D... -P metainfo.cmake) that, given
# KAVEX_APPSTREAMCLI, validates what it wrote (or, without KAVEX_METAINFO_IN, the metainfo
# already in KAVEX_METAINFO_OUT) and fails on any remark of the validator but two that are
# true of the program's metainfo on one AppStream release or the other (below).

set(KAVEX_METAINFO_LINKS "")
if(KAVEX_HOMEPAGE)
    set(shots "${KAVEX_SCREENSHOTS}")
    if(NOT shots)
        set(shots "${KAVEX_HOMEPAGE}docs")
    endif()
    string(CONCAT KAVEX_METAINFO_LINKS
        "  <url type=\"homepage\">${KAVEX_HOMEPAGE}</url>\n"
        "  <screenshots>\n"
        "    <screenshot type=\"default\">\n"
        "      <caption>The main menu</caption>\n"
        "      <caption xml:lang=\"ru\">Главное меню</caption>\n"
        "      <image>${shots}/menu.png</image>\n"
        "    </screenshot>\n"
        "    <screenshot>\n"
        "      <caption>The verdict of the happiness test</caption>\n"
        "      <caption xml:lang=\"ru\">Результат теста на счастье</caption>\n"
        "      <image>${shots}/result.png</image>\n"
        "    </screenshot>\n"
        "  </screenshots>\n")
endif()
if(KAVEX_METAINFO_IN)
    configure_file(${KAVEX_METAINFO_IN} ${KAVEX_METAINFO_OUT} @ONLY)
endif()

if(CMAKE_SCRIPT_MODE_FILE AND KAVEX_APPSTREAMCLI)
    execute_process(COMMAND ${KAVEX_APPSTREAMCLI} validate --pedantic --no-net
                            ${KAVEX_METAINFO_OUT}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
    message("${said}")
    # The two remarks that are no fault, each only where it holds:
    # - AppStream before 1.0 (Debian 12 has 0.16) does not know <developer>, which 1.0 asks
    #   for; older readers pass over it.
    # - AppStream 1.0 asks for a home page (a warning). Kavex has none, and the metainfo names
    #   none unless one is given (KAVEX_HOMEPAGE): an invented address would lead nowhere.
    set(allowed "unknown-tag developer")
    if(NOT KAVEX_HOMEPAGE)
        list(APPEND allowed "url-homepage-missing")
    endif()
    list(JOIN allowed "|" allowed)
    string(REGEX MATCHALL "(^|\n)[EWIP]: [^\n]*" remarks "${said}")
    set(faults "")
    foreach(remark IN LISTS remarks)
        string(STRIP "${remark}" remark)
        if(NOT remark MATCHES "^[EWIP]: [^ ]+ (${allowed})$")
            string(APPEND faults "\n  ${remark}")
        endif()
    endforeach()
    if(faults OR (failed AND NOT remarks))
        message(FATAL_ERROR "appstreamcli has remarks on ${KAVEX_METAINFO_OUT}:${faults}")
    endif()
endif()
