# -DKAVEX_SANITIZE=ON builds everything, tests included, with AddressSanitizer (leak checks
# included) and UndefinedBehaviorSanitizer; any finding ends the test that made it. Run its
# tests with the options that ./build.sh test sets (they name tools/lsan.supp).
#
# The sanitizer build also builds the jokes file fuzzer (fuzz/, a project of its own since
# libFuzzer needs clang) and runs it as its test fuzz_tips; -DKAVEX_FUZZ=OFF leaves it out.
# Every build runs the real program to its exit (tools/run-to-exit.sh).
option(KAVEX_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KAVEX_FUZZ "With KAVEX_SANITIZE: build and run the jokes file fuzzer (needs clang)" ON)
set(KAVEX_FUZZ_SECONDS 60 CACHE STRING "How long the fuzz test runs, in seconds")

if(KAVEX_SANITIZE)
    set(KAVEX_SANITIZER_FLAGS
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_compile_options(${KAVEX_SANITIZER_FLAGS})
    add_link_options(${KAVEX_SANITIZER_FLAGS})

    # Every executable of this build keeps the libraries it loads until it ends
    # (tools/keeploaded.cpp), so that LeakSanitizer's verdict does not depend on what this
    # machine's graphics stack loads and unloads. An executable with the target property
    # KAVEX_UNLOADS_LIBRARIES set is built without (the leak check's own control case).
    add_library(kavex_keep_loaded OBJECT ${CMAKE_CURRENT_LIST_DIR}/../tools/keeploaded.cpp)
    kavex_warnings(kavex_keep_loaded)
    # Exported even where no library linked at build time calls dlclose: the ones loaded
    # later must find it too.
    target_link_options(kavex_keep_loaded INTERFACE -Wl,--export-dynamic-symbol=dlclose)
    link_libraries("$<$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,$<NOT:$<BOOL:$<TARGET_PROPERTY:KAVEX_UNLOADS_LIBRARIES>>>>:kavex_keep_loaded>")
endif()

function(kavex_add_robustness_tests)
    if(NOT BUILD_TESTING)
        return()
    endif()
    # The real program, from main() to its exit, ended both ways a user can; in this build
    # its exit status carries LeakSanitizer's verdict on the whole run. Once with a session
    # bus of its own, once with none at all: the program must not need one.
    find_program(KAVEX_XVFB Xvfb)
    find_program(KAVEX_XDOTOOL xdotool)
    find_program(KAVEX_DBUS_DAEMON dbus-daemon)
    if(KAVEX_XVFB AND KAVEX_XDOTOOL AND KAVEX_DBUS_DAEMON)
        add_test(NAME program_runs_to_exit
                 COMMAND ${CMAKE_SOURCE_DIR}/tools/run-to-exit.sh $<TARGET_FILE:kavex>)
        add_test(NAME program_runs_to_exit_without_bus
                 COMMAND ${CMAKE_SOURCE_DIR}/tools/run-to-exit.sh --no-bus $<TARGET_FILE:kavex>)
        set_tests_properties(program_runs_to_exit program_runs_to_exit_without_bus
                             PROPERTIES TIMEOUT 120 SKIP_RETURN_CODE 77)
    else()
        message(STATUS "Xvfb, xdotool or dbus-daemon missing: the program is not run to its exit")
    endif()

    if(NOT (KAVEX_SANITIZE AND KAVEX_FUZZ))
        return()
    endif()
    find_program(KAVEX_CLANGXX NAMES clang++ clang++-14 REQUIRED)
    include(ExternalProject)
    ExternalProject_Add(fuzzer
        SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
        BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
        CMAKE_ARGS -DCMAKE_CXX_COMPILER=${KAVEX_CLANGXX}
                   -DKAVEX_FUZZ_SECONDS=${KAVEX_FUZZ_SECONDS}
        BUILD_ALWAYS ON # its sources are ours; let its own build decide what is stale
        INSTALL_COMMAND "")
    add_test(NAME fuzz_tips COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${CMAKE_BINARY_DIR}/fuzz
                                    --output-on-failure)
    # The longest test: start it first, so the others run beside it.
    set_tests_properties(fuzz_tips PROPERTIES TIMEOUT 600 COST 10000)
endfunction()
# Once the whole project is read, when BUILD_TESTING is known.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kavex_add_robustness_tests)
