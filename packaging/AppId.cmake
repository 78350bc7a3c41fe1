# SPDX-License-Identifier: MIT
# vx_app_id(<out> <base url> <executable>)
#
# The application id names the desktop entry, the AppStream metainfo and the
# theme icon, and tells the window system which entry a window belongs to:
# the host of the vendor web site's base address reversed, without a leading
# "www.", followed by the executable name. Only lower-case letters, digits and
# "_" are kept in each part of the host (a "-" becomes "_", a part that starts
# with a digit gets a "_" before it), so the id is always a valid desktop
# file name and D-Bus name.
function(vx_app_id out base_url executable)
    if(NOT base_url MATCHES "^[A-Za-z][A-Za-z0-9+.-]*://([A-Za-z0-9.-]+)(:[0-9]+)?$")
        message(FATAL_ERROR "\"${base_url}\" is no base address: give a scheme and a host name, such as http://www.example.org")
    endif()
    string(TOLOWER "${CMAKE_MATCH_1}" host)
    string(REGEX REPLACE "^www\\." "" host "${host}")
    string(REPLACE "-" "_" host "${host}")
    string(REPLACE "." ";" parts "${host}")
    list(REMOVE_ITEM parts "")
    list(REVERSE parts)
    set(id "")
    foreach(part IN LISTS parts)
        if(part MATCHES "^[0-9]")
            string(PREPEND part "_")
        endif()
        string(APPEND id "${part}.")
    endforeach()
    set(${out} "${id}${executable}" PARENT_SCOPE)
endfunction()
