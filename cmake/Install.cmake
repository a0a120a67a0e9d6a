# Installation and the Debian package.
#
# Layout under the prefix:
#   bin/Settings, bin/Orbin32Samp, bin/ozmiusb-sim
#   lib/orbin32/libOZMIUSB.so*, lib/orbin32/libOZMIWDM.so*   the stand-in device libraries, kept
#       in a folder of their own so they never shadow a maker's library installed system-wide;
#       the programs find them through their RUNPATH ($ORIGIN/../lib/orbin32), and a real
#       library of the same interface takes their place through LD_LIBRARY_PATH.
#   share/applications/*.desktop, share/icons/hicolor/{32x32,scalable}/apps/*

set(ORBIN_INSTALL_LIBDIR "lib/orbin32")
# One RUNPATH that serves both trees ($ORIGIN/../lib is the build tree's library folder), so
# binaries are never rewritten at install time. Rewriting would make CMake pad the build-tree
# RUNPATH with empty entries, and an empty entry means the current directory.
set(ORBIN_PROGRAM_RPATH "$ORIGIN/../${ORBIN_INSTALL_LIBDIR}:$ORIGIN/../lib")

foreach(program Settings Orbin32Samp ozmiusb-sim)
    if(TARGET ${program})
        set_target_properties(${program} PROPERTIES
            INSTALL_RPATH "${ORBIN_PROGRAM_RPATH}"
            BUILD_WITH_INSTALL_RPATH ON)
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

foreach(library OZMIUSB OZMIWDM)
    if(TARGET ${library})
        install(TARGETS ${library}
            LIBRARY DESTINATION ${ORBIN_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(FILES packaging/orbin32-settings.desktop packaging/orbin32-sample.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES settings/resources/icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME orbin32-settings.png)
install(FILES sample/resources/icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME orbin32-sample.png OPTIONAL)
install(FILES settings/resources/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orbin32-settings.svg OPTIONAL)
install(FILES sample/resources/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orbin32-sample.svg OPTIONAL)

# Debian package: cpack -G DEB in the build folder.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "orbin32")
set(CPACK_PACKAGE_VENDOR "Orbin32 project")
set(CPACK_PACKAGE_CONTACT "Orbin32 project <orbin32@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/lib")
# Plug-ins and fonts are loaded at run time, so the library scan cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
