# orvo_add_test(NAME name SOURCES ... LIBS ... [GUI])
# Pure tests use GoogleTest's own main; GUI tests use ours, which creates the
# one QApplication, and run on the offscreen platform.
function(orvo_add_test)
    cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} orvo_testsupport)
    if(T_GUI)
        target_link_libraries(${T_NAME} PRIVATE orvo_guitestmain Qt6::Widgets Qt6::Test GTest::gtest)
        set(env "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime")
    else()
        target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main)
        set(env "")
    endif()
    gtest_discover_tests(${T_NAME}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "${env}"
        DISCOVERY_TIMEOUT 60)
endfunction()
