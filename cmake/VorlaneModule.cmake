# Links the headers matching the globs (relative to the calling CMakeLists) into <folder>, which
# then holds those headers alone.
function(vorlane_export_headers folder)
    file(REMOVE_RECURSE ${folder})
    file(MAKE_DIRECTORY ${folder})
    foreach(pattern IN LISTS ARGN)
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
        foreach(header IN LISTS headers)
            get_filename_component(name ${header} NAME)
            file(CREATE_LINK ${header} ${folder}/${name} SYMBOLIC)
        endforeach()
    endforeach()
endfunction()

# vorlane_module(<target> <SHARED|STATIC> [DIRS dir...] [LIBS lib...] [TEST_LIBS lib...]
#                [QT_TESTS | CORE_TESTS] [EXPORTS header...] [TEST_EXPORTS header...])
#
# Builds the .cpp files of the listed folders (relative to the calling CMakeLists, default ".")
# into one library; every *_test.cpp of those folders goes into one test executable
# <target>_tests registered with CTest. QT_TESTS links the tests with the Qt test main (a
# QApplication on the offscreen platform) instead of GoogleTest's plain main; CORE_TESTS with a
# main that runs a QCoreApplication, for code that runs without windows. EXPORTS names the
# only headers (globs) that other targets see: the folder stays private to the library and its
# tests, and the exported headers are linked into a folder of the build tree of their own.
# TEST_EXPORTS names headers that only other modules' tests see, through the interface target
# <target>_test_support, so that no test helper ships among the library's headers.
function(vorlane_module target kind)
    cmake_parse_arguments(ARG "QT_TESTS;CORE_TESTS" "" "DIRS;LIBS;TEST_LIBS;EXPORTS;TEST_EXPORTS" ${ARGN})
    if(NOT ARG_DIRS)
        set(ARG_DIRS ".")
    endif()
    set(sources "")
    set(tests "")
    set(x11tests "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
                                          ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
        foreach(file IN LISTS found)
            if(file MATCHES "_test\\.cpp$")
                list(APPEND tests ${file})
            elseif(file MATCHES "_x11test\\.cpp$")
                list(APPEND x11tests ${file})
            else()
                list(APPEND sources ${file})
            endif()
        endforeach()
    endforeach()
    add_library(${target} ${kind} ${sources})
    if(ARG_EXPORTS)
        vorlane_export_headers(${CMAKE_CURRENT_BINARY_DIR}/exported ${ARG_EXPORTS})
        target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}
                                   INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/exported)
        if(ARG_TEST_EXPORTS)
            vorlane_export_headers(${CMAKE_CURRENT_BINARY_DIR}/test-exported ${ARG_TEST_EXPORTS})
            add_library(${target}_test_support INTERFACE)
            target_include_directories(${target}_test_support
                                       INTERFACE ${CMAKE_CURRENT_BINARY_DIR}/test-exported)
            target_link_libraries(${target}_test_support INTERFACE ${target})
        endif()
    else()
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    if(VORLANE_TESTS AND tests)
        add_executable(${target}_tests ${tests})
        target_include_directories(${target}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
        if(ARG_QT_TESTS)
            target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} vorlane_qt_test_main)
        elseif(ARG_CORE_TESTS)
            target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS}
                                  vorlane_core_test_main)
        else()
            target_link_libraries(${target}_tests PRIVATE ${target} ${ARG_TEST_LIBS} GTest::gmock GTest::gtest_main)
        endif()
        target_compile_definitions(${target}_tests PRIVATE
            VORLANE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}")
        # A hung test fails in minutes instead of holding CI for CTest's default 25.
        set(environment
            "QT_QPA_PLATFORM=offscreen")
        gtest_discover_tests(${target}_tests DISCOVERY_MODE PRE_TEST
            PROPERTIES TIMEOUT 300 ENVIRONMENT "${environment}")
        # The whole binary once more in one process: what one test leaves behind (a fiber's
        # stack, a slot, a file) is met by the next, as in a program that runs for hours.
        if(VORLANE_SANITIZE)
            add_test(NAME ${target}_tests.whole COMMAND ${target}_tests)
            set_tests_properties(${target}_tests.whole PROPERTIES TIMEOUT 1200 LABELS whole
                ENVIRONMENT "${environment}")
        endif()
    endif()
    if(VORLANE_TESTS AND x11tests)
        add_executable(${target}_x11tests ${x11tests})
        target_include_directories(${target}_x11tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
        target_link_libraries(${target}_x11tests PRIVATE ${target} ${ARG_TEST_LIBS}
                              vorlane_x11_test_main)
        target_compile_definitions(${target}_x11tests PRIVATE
            VORLANE_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}")
        add_dependencies(${target}_x11tests vorlane_x11_peer)
        # Each runs alone: window activation under a window manager is a race that a machine
        # busy with other tests can lose.
        # A test that hangs is stopped before the time limit with its stack printed (X11TestMain).
        gtest_discover_tests(${target}_x11tests DISCOVERY_MODE PRE_TEST
            PROPERTIES TIMEOUT 300 LABELS x11 RUN_SERIAL TRUE)
    endif()
endfunction()

# vorlane_loaded_module(<target> FOR <user> DEFINE <macro> SOURCES file... LIBS lib...)
#
# A module that <user> loads with dlopen the first time it needs it, so that no start loads the
# libraries it links. It links Qt alone: the program's state stays in the program. <macro>
# tells <user> the module's file name, which it looks for in the program's library folders.
function(vorlane_loaded_module target)
    cmake_parse_arguments(ARG "" "FOR;DEFINE" "SOURCES;LIBS" ${ARGN})
    add_library(${target} MODULE ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden AUTOMOC OFF)
    target_compile_definitions(${ARG_FOR} PRIVATE ${ARG_DEFINE}="$<TARGET_FILE_NAME:${target}>")
    add_dependencies(${ARG_FOR} ${target})
endfunction()
