# What `cmake --install` puts under a prefix: the program, its three native libraries in a
# folder of their own, the read-only "Libraries" folder that the build assembles beside the
# program, the desktop entry and the application icon. Nothing else (no tests, benchmarks or
# headers).
include(GNUInstallDirs)

set(VORLANE_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/vorlane)
# The program looks for "Libraries" in ../share/vorlane beside its own folder.
set(VORLANE_INSTALL_DATADIR share/vorlane)

file(RELATIVE_PATH vorlane_bin_to_lib ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VORLANE_INSTALL_LIBDIR})
set_target_properties(vorlane PROPERTIES INSTALL_RPATH "$ORIGIN/${vorlane_bin_to_lib}")

install(TARGETS vorlane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Runemill Linefold Hatchway LIBRARY DESTINATION ${VORLANE_INSTALL_LIBDIR}
        NAMELINK_SKIP)
install(DIRECTORY $<TARGET_FILE_DIR:vorlane>/Libraries DESTINATION ${VORLANE_INSTALL_DATADIR}
        FILE_PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/vorlane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

if(VORLANE_TESTS)
    add_test(NAME install
             COMMAND ${CMAKE_SOURCE_DIR}/tools/install_check.sh ${CMAKE_BINARY_DIR}
                     ${VORLANE_INSTALL_LIBDIR})
    set_tests_properties(install PROPERTIES LABELS install TIMEOUT 300 ENVIRONMENT
        "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp;ASAN_OPTIONS=detect_leaks=1")
endif()
