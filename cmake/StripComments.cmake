# SPDX-FileCopyrightText: 2026 the Orbin32 contributors
#
# SPDX-License-Identifier: MIT

# Run by CPack on the staged tree before it makes the Debian package (CPACK_PRE_BUILD_SCRIPTS):
# removes the .comment section, the compiler's version string, from every ELF file, as Debian's
# own packaging does. CPack then strips the files and moves their symbols to the dbgsym package.
find_program(ORBIN_OBJCOPY objcopy REQUIRED)
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        continue()
    endif()
    execute_process(COMMAND "${ORBIN_OBJCOPY}" --remove-section=.comment "${file}"
        RESULT_VARIABLE result ERROR_VARIABLE error)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "objcopy --remove-section=.comment ${file}: ${error}")
    endif()
endforeach()
