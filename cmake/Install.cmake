# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Installation and the Debian package.
#
# Layout under the prefix:
#   bin/Settings, bin/Orbin32Samp, bin/ozmiusb-sim, bin/orbin32-dio
#   lib/<multiarch>/orbin32/libOZMIUSB.so*, libOZMIWDM.so*   the stand-in device libraries, kept
#       in a folder of their own so they never shadow a maker's library installed system-wide;
#       the programs find them through their RUNPATH ($ORIGIN/../lib/<multiarch>/orbin32), and a
#       real library of the same interface takes their place through LD_LIBRARY_PATH. Being
#       private, the folder is not one the dynamic linker's cache knows, so the package runs no
#       ldconfig.
#   lib/<multiarch>/orbin32/orbin32-formreader.so   the form reader Settings loads for --guide
#   lib/<multiarch>/qt6/plugins/designer/libsetupctrls_designer.so   the setup controls in Qt Designer
#   share/man/man1/*.1.gz, share/doc/orbin32/{copyright,changelog.gz}
#   share/applications/*.desktop, share/icons/hicolor/{32x32,scalable}/apps/*
#   share/metainfo/*.metainfo.xml   what software centres show; each named by the id of its
#       program's desktop entry (org.orbin32.settings, org.orbin32.sample)

# One RUNPATH that serves both trees ($ORIGIN/../lib is the build tree's library folder), so
# binaries are never rewritten at install time. Rewriting would make CMake pad the build-tree
# RUNPATH with empty entries, and an empty entry means the current directory.
set(ORBIN_PROGRAM_RPATH "$ORIGIN/../${ORBIN_INSTALL_LIBDIR}:$ORIGIN/../lib")

foreach(program Settings Orbin32Samp ozmiusb-sim orbin32-dio)
    if(TARGET ${program})
        set_target_properties(${program} PROPERTIES
            INSTALL_RPATH "${ORBIN_PROGRAM_RPATH}"
            BUILD_WITH_INSTALL_RPATH ON)
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

foreach(library OZMIUSB OZMIWDM settings_formreader)
    if(TARGET ${library})
        install(TARGETS ${library}
            LIBRARY DESTINATION ${ORBIN_INSTALL_LIBDIR}
            RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(FILES packaging/org.orbin32.settings.desktop packaging/org.orbin32.sample.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES share/metainfo/org.orbin32.settings.metainfo.xml share/metainfo/org.orbin32.sample.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES settings/resources/icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME orbin32-settings.png)
install(FILES sample/resources/icon.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME orbin32-sample.png OPTIONAL)
install(FILES settings/resources/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orbin32-settings.svg OPTIONAL)
install(FILES sample/resources/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME orbin32-sample.svg OPTIONAL)

# Manual pages, and the package's copyright and changelog, compressed as Debian keeps them
# (gzip -n: no name or time stamp, so the same text always makes the same file).
set(ORBIN_MAN_PAGES Settings Orbin32Samp ozmiusb-sim orbin32-dio)
set(ORBIN_COMPRESSED_DOCS)
foreach(page IN LISTS ORBIN_MAN_PAGES)
    set(source ${PROJECT_SOURCE_DIR}/man/${page}.1)
    set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND gzip -9n -c ${source} > ${compressed}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND ORBIN_COMPRESSED_DOCS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(ORBIN_CHANGELOG ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${ORBIN_CHANGELOG}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${ORBIN_CHANGELOG}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(orbin_docs ALL DEPENDS ${ORBIN_COMPRESSED_DOCS} ${ORBIN_CHANGELOG})
install(FILES ${ORBIN_CHANGELOG} packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orbin32)

# Debian package: cpack -G DEB in the build folder; `./build.sh package` also checks it with
# lintian. The binaries in the package are stripped; their symbols go to a separate package,
# orbin32-dbgsym (a .ddeb beside the .deb), found by build id under /usr/lib/debug.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "orbin32")
set(CPACK_PACKAGE_VENDOR "Orbin32 project")
set(CPACK_PACKAGE_CONTACT "Orbin32 project <orbin32@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The summary above comes first; an empty line here is a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The USB-Orbin-32 is a 32-channel digital input/output board on USB.

Settings is an interactive setup guide: a photograph of the board with tinted
rings over the spots that matter, each telling what the spot is and how to set
its jumper. Orbin32Samp drives one board: 32 channels as four ports of eight,
each set to drive high, drive low or read, with all levels read back every
100 ms. orbin32-dio does the same from a shell: it lists, reads, configures,
writes and watches the board and tests a loopback cable.

Stand-in device libraries simulate the board and the PCI driver, so the
programs run without the hardware; ozmiusb-sim changes the simulated board.
The maker's libraries take their place through LD_LIBRARY_PATH.

The Python package orbin32 drives the board from Python, and its pytest
fixture orbin32_sim gives every test a fresh simulated board.")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "electronics")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/StripComments.cmake")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/lib")
# Plug-ins, fonts and libjpeg (Settings loads it while it decodes its photograph) are loaded at
# run time, so the library scan cannot see them.
# python3 for the Python package orbin32 (pure Python, in lib/python3/dist-packages).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libjpeg62-turbo (>= 1:1.3.1), fonts-dejavu-core | fonts-liberation, python3")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-pytest")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
include(CPack)
