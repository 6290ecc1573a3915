# Helpers shared by every module's CMakeLists.

# Compile through ccache when it is installed. Paths are hashed relative to the checkout,
# so clones in other folders share cached objects.
option(SUITE_CCACHE "Compile through ccache when it is installed" ON)
if(SUITE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(SUITE_CCACHE_PROGRAM ccache)
    if(SUITE_CCACHE_PROGRAM)
        # The sloppiness lets ccache cache files compiled with a precompiled header.
        set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
            CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${SUITE_CCACHE_PROGRAM})
    endif()
endif()

# suite_test(NAME SOURCES... LIBS ...): one QtTest executable registered with CTest.
# Every test runs against a private home made by tests/run_isolated.sh.
function(suite_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    # A deferred call reads its arguments when it runs: the name goes in as text now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL suite_sanitized_label [[${name}]])")
    cmake_language(EVAL CODE "cmake_language(DEFER CALL suite_test_headers [[${name}]])")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    suite_test_flags(${name})
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/run_isolated.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()

# What every test's own files are compiled with. The test code is not optimised: it runs for
# moments, and optimising its files (test templates, lambdas) cost more than running them; the
# code under test keeps the build's optimisation in its libraries. Every test gets the same
# definitions, so that the one precompiled header made for the tests fits each of them (the
# compiler refuses one made under other definitions): all the Qt modules' markers, and no
# per-folder test paths (nothing here uses QFINDTESTDATA).
set(SUITE_TEST_QT_DEFS QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_TESTLIB_LIB QT_PRINTSUPPORT_LIB QT_NETWORK_LIB
    QT_CHARTS_LIB QT_OPENGL_LIB QT_OPENGLWIDGETS_LIB QT_MULTIMEDIA_LIB QT_POSITIONING_LIB QT_QML_LIB
    QT_QMLMODELS_LIB QT_QMLINTEGRATION_LIB QT_QUICK_LIB QT_WEBCHANNEL_LIB QT_WEBENGINECORE_LIB
    QT_WEBENGINEWIDGETS_LIB QT_DBUS_LIB)
get_target_property(suite_test_interface Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER suite_test_interface EXCLUDE REGEX "^QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${suite_test_interface}")
function(suite_test_flags target)
    target_link_libraries(${target} PRIVATE Qt6::Test Qt6::Widgets)
    suite_warnings(${target})
    target_compile_options(${target} PRIVATE -O0)
    target_compile_definitions(${target} PRIVATE ${SUITE_TEST_QT_DEFS}
        STAGE_DIR="${STAGE_DIR}" SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()

# The tests' precompiled header: made once (target suite_test_headers, tests/CMakeLists.txt)
# and used by every test compiled with exactly the common definitions. A test with its own
# definitions (fixture paths) compiles its headers itself. Called at the end of the test's
# folder, when its definitions are known.
function(suite_test_headers name)
    if(NOT SUITE_PCH OR NOT TARGET suite_test_headers)
        return()
    endif()
    get_target_property(defs ${name} COMPILE_DEFINITIONS)
    get_target_property(common suite_test_headers COMPILE_DEFINITIONS)
    if("${defs}" STREQUAL "${common}")
        target_precompile_headers(${name} REUSE_FROM suite_test_headers)
    endif()
endfunction()

# The sanitizer build (./dev test-asan) builds and runs the tests labelled "sanitized": every test
# but those of the host's windows and of the staged host program. Those wrap the embedded browser
# (Chromium inside, which is not instrumented, so the sanitizers find nothing of ours there that
# the window tests of the other programs do not reach too), and they alone took about half of
# that build's time. Called at the end of the test's folder, when its dependencies are known.
function(suite_sanitized_label name)
    get_target_property(libs ${name} LINK_LIBRARIES)
    get_target_property(deps ${name} MANUALLY_ADDED_DEPENDENCIES)
    if(NOT "host_ui" IN_LIST libs AND NOT "tidewell" IN_LIST deps)
        set_property(TEST ${name} APPEND PROPERTY LABELS sanitized)
        add_dependencies(sanitized_tests ${name})
    endif()
endfunction()

# suite_program(TARGET): a program of the suite; it learns the suite's version as SUITE_VERSION.
function(suite_program target)
    target_compile_definitions(${target} PRIVATE SUITE_VERSION="${PROJECT_VERSION}")
    suite_warnings(${target})
endfunction()

function(suite_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# suite_precompile(TARGET CORE|WIDGETS): the Qt headers nearly every file of a larger library
# includes are parsed once for the library instead of once per file (most of a file's compile
# time is reading them). CORE for libraries without widgets, WIDGETS for those with.
option(SUITE_PCH "Precompile the common Qt headers of the larger libraries" ON)
set(SUITE_PCH_CORE <QString> <QStringList> <QList> <QHash> <QDir> <QFile> <QFileInfo> <QDate> <QDateTime>
    <QObject> <QRegularExpression>)
set(SUITE_PCH_TESTS ${SUITE_PCH_CORE} <QTest> <QSignalSpy> <QTemporaryDir> <QApplication> <QLabel> <QPushButton>
    <QLineEdit> <QStandardPaths> <QProcess>)
set(SUITE_PCH_WIDGETS ${SUITE_PCH_CORE} <QWidget> <QLabel> <QPushButton> <QLineEdit> <QBoxLayout> <QDialog>
    <QAction> <QTimer> <QPainter> <QApplication>)
function(suite_precompile target set)
    if(SUITE_PCH)
        target_precompile_headers(${target} PRIVATE ${SUITE_PCH_${set}})
    endif()
endfunction()
