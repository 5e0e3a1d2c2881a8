# What `cmake --install` puts under a prefix: the command, the program with windows that it
# runs (among the programs that other programs run, not on the user's path), the three native
# libraries, the transfer module of scripts' web requests and the command's session bus client
# in a folder of their own, the read-only "Libraries" folder that the build assembles beside the
# programs, the desktop entry and the application icon. Nothing else (no tests, benchmarks or headers).
include(GNUInstallDirs)

set(VORLANE_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/vorlane)
# Both programs look for "Libraries" in ../share/vorlane beside their own folder.
set(VORLANE_INSTALL_DATADIR share/vorlane)

foreach(program IN ITEMS vorlane vorlane-gui)
    set(folder ${CMAKE_INSTALL_BINDIR})
    if(program STREQUAL "vorlane-gui")
        set(folder ${CMAKE_INSTALL_LIBEXECDIR})
    endif()
    file(RELATIVE_PATH to_data ${CMAKE_INSTALL_PREFIX}/${folder}
         ${CMAKE_INSTALL_PREFIX}/${VORLANE_INSTALL_DATADIR})
    if(NOT to_data STREQUAL "../${VORLANE_INSTALL_DATADIR}")
        message(FATAL_ERROR "${program} would be installed in ${folder}, from where it does not "
                            "find ${VORLANE_INSTALL_DATADIR} at ../${VORLANE_INSTALL_DATADIR}")
    endif()
    file(RELATIVE_PATH to_lib ${CMAKE_INSTALL_PREFIX}/${folder}
         ${CMAKE_INSTALL_PREFIX}/${VORLANE_INSTALL_LIBDIR})
    # The native libraries' folder once installed, and the program's own folder, where they lie
    # beside it in the build tree.
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/${to_lib}:$ORIGIN")
    install(TARGETS ${program} RUNTIME DESTINATION ${folder})
endforeach()
file(RELATIVE_PATH vorlane_bin_to_libexec ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR})
target_compile_definitions(vorlane PRIVATE
    VORLANE_WINDOWED_INSTALLED="${vorlane_bin_to_libexec}/$<TARGET_FILE_NAME:vorlane-gui>")
install(TARGETS Runemill Linefold Hatchway VorlaneHttp VorlaneBusClient LIBRARY DESTINATION ${VORLANE_INSTALL_LIBDIR}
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
                     ${VORLANE_INSTALL_LIBDIR} ${CMAKE_INSTALL_LIBEXECDIR})
    set_tests_properties(install PROPERTIES LABELS install TIMEOUT 300)
endif()
