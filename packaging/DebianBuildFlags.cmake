# SPDX-License-Identifier: MIT
# Debian's build flags for every target of the project: what dpkg-buildflags
# gives with all hardening features on (fortified functions, stack
# protector, format-string checks, read-only relocations bound at start-up)
# and the reproducible-build flags. Optimisation and debug information stay
# the build type's, so -g and -O2 are left out.
#
# On by default where dpkg-buildflags is there, for a native optimised build
# without sanitizers, so that the default build is the one the Debian package
# is made from. Off for Debug builds (fortified functions need optimisation)
# and sanitizer builds (they check memory themselves, and fortified calls
# would hide accesses from them).
find_program(VX_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(VX_DPKG_BUILDFLAGS)

set(vx_debian_flags_default OFF)
if(VX_DPKG_BUILDFLAGS AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING
        AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    set(vx_debian_flags_default ON)
endif()
option(VX_DEBIAN_BUILD_FLAGS "Build with Debian's hardening flags from dpkg-buildflags" ${vx_debian_flags_default})

if(VX_DEBIAN_BUILD_FLAGS)
    if(NOT VX_DPKG_BUILDFLAGS)
        message(FATAL_ERROR "VX_DEBIAN_BUILD_FLAGS needs dpkg-buildflags (package dpkg-dev)")
    endif()
    # dpkg-buildflags -ffile-prefix-map's the folder it runs in, so it runs in
    # the source folder.
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all "DEB_${kind}_MAINT_STRIP=-g -O2"
                ${VX_DPKG_BUILDFLAGS} --get ${kind}
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            OUTPUT_VARIABLE vx_flags
            OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(vx_flags_${kind} UNIX_COMMAND "${vx_flags}")
    endforeach()
    add_compile_options(${vx_flags_CPPFLAGS} ${vx_flags_CXXFLAGS})
    add_link_options(${vx_flags_LDFLAGS})
    message(STATUS "Debian build flags: ${vx_flags_CPPFLAGS};${vx_flags_CXXFLAGS} | ${vx_flags_LDFLAGS}")
endif()
