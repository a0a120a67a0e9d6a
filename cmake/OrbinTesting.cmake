# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Helpers that register the project's tests with CTest.

# orbin_add_qtest(<name> SOURCES <files...> [LIBRARIES <targets...>] [LABELS <labels...>])
# A QtTest executable run on the offscreen platform, so no display is needed.
function(orbin_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test Qt6::Widgets orbin_testsupport ${ARG_LIBRARIES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0"
        LABELS "${ARG_LABELS}"
        TIMEOUT 300)
endfunction()

# orbin_add_e2e_test(<name> SCRIPT <script> [ARGS ...])
# A script run in a real X session (Xvfb + openbox) started for it by tests/e2e/run-in-x.sh.
# Exit code 77 means no X server could be started: the test is reported as skipped.
function(orbin_add_e2e_test name)
    cmake_parse_arguments(ARG "" "SCRIPT" "ARGS" ${ARGN})
    add_test(NAME ${name}
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/e2e/run-in-x.sh ${ARG_SCRIPT} ${ARG_ARGS})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "ORBIN_BIN=${CMAKE_BINARY_DIR}/bin;ORBIN_LIB=${CMAKE_BINARY_DIR}/lib;ORBIN_SRC=${PROJECT_SOURCE_DIR};ASAN_OPTIONS=detect_leaks=0"
        LABELS "e2e"
        SKIP_RETURN_CODE 77
        RUN_SERIAL TRUE
        TIMEOUT 300)
endfunction()
