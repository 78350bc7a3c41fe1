# SPDX-License-Identifier: MIT
# Installing the Windows program and its installer (included from the
# packaging folder on a Windows build).
#
# Windows programs carry what they need beside them: the install folder holds
# the program, the Qt libraries, the platform and style plugins in the
# sub-folders where Qt looks for them, and the compiler's run-time libraries.
# `cpack -G NSIS` packs that folder into a 64-bit installer with a Start-menu
# shortcut and an entry in the list of installed programs, whose uninstaller
# removes every file the installer wrote. The user's setting, in the
# registry under the program's own name, is left in place, as uninstallers
# there do.

# The program's icon and version information, built into the executable.
configure_file(${CMAKE_CURRENT_LIST_DIR}/ZIVavaZozorizoz.rc.in ZIVavaZozorizoz.rc @ONLY)
target_sources(ZIVavaZozorizoz PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/ZIVavaZozorizoz.rc)

install(TARGETS ZIVavaZozorizoz RUNTIME DESTINATION .)

# Qt: the three libraries the program links, the Windows platform plugin
# (without it the program cannot open a window) and the native style.
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The compiler's run-time libraries, wherever this compiler keeps them.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
        OUTPUT_VARIABLE vx_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${vx_dll}" OR NOT EXISTS "${vx_dll}")
        message(FATAL_ERROR "${dll} not found beside ${CMAKE_CXX_COMPILER}")
    endif()
    install(FILES ${vx_dll} DESTINATION .)
    list(APPEND VX_RUNTIME_DLLS ${vx_dll})
endforeach()
set(VX_RUNTIME_DLLS "${VX_RUNTIME_DLLS}" PARENT_SCOPE)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_FILE_NAME ${VX_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
# Where `cpack -G NSIS` puts the installer, for its test.
set(VX_INSTALLER ${CMAKE_BINARY_DIR}/${CPACK_PACKAGE_FILE_NAME}.exe PARENT_SCOPE)
# The folder name, and by CPack's defaults the registry key, the name the
# installer shows and its entry in the list of installed programs.
set(CPACK_PACKAGE_INSTALL_DIRECTORY "VX Tessarion")
set(CPACK_PACKAGE_EXECUTABLES ZIVavaZozorizoz "VX Tessarion")
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/makensis-amd64.sh)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALLED_ICON_NAME ZIVavaZozorizoz.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/assets/icon.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${VX_WEB_BASE_URL}/zi-vava-zozorizoz/)
set(CPACK_NSIS_CONTACT "${VX_PACKAGE_MAINTAINER}")
set(CPACK_NSIS_MODIFY_PATH OFF)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
