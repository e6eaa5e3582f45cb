# vantreel_add_test(NAME SOURCES ... LIBS ... [QT])
# One GoogleTest executable, its cases registered with CTest one by one.
# QT: the test needs a QApplication; it gets the shared Qt test main, which
# picks the offscreen platform unless the environment names another.
find_package(GTest REQUIRED)
include(GoogleTest)

function(vantreel_add_test name)
    cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
    if(T_QT)
        target_link_libraries(${name} PRIVATE vantreel_testsupport)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    target_compile_definitions(${name} PRIVATE
        VANTREEL_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
