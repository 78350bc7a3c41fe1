# SPDX-License-Identifier: MIT
# Checks how the application id is made from the vendor web site's address:
#   cmake -DSOURCE_DIR=<source folder> -P app_id.cmake
include(${SOURCE_DIR}/packaging/AppId.cmake)

set(failures 0)
# Each row: base address | expected id
foreach(row
        "http://www.zentharboard.example|example.zentharboard.ZIVavaZozorizoz"
        "https://zentharboard.example|example.zentharboard.ZIVavaZozorizoz"
        "http://WWW.ZentharBoard.Example|example.zentharboard.ZIVavaZozorizoz"
        "http://help.zentharboard.example|example.zentharboard.help.ZIVavaZozorizoz"
        "http://www2.zentharboard.example|example.zentharboard.www2.ZIVavaZozorizoz"
        "http://wwwzenthar.example|example.wwwzenthar.ZIVavaZozorizoz"
        "http://www.zenthar-board.example.org:8080|org.example.zenthar_board.ZIVavaZozorizoz"
        "http://www.4dominoes.example|example._4dominoes.ZIVavaZozorizoz")
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 url)
    list(GET row 1 expected)
    vx_app_id(id "${url}" ZIVavaZozorizoz)
    if(NOT id STREQUAL expected)
        message(SEND_ERROR "${url}: id is \"${id}\", expected \"${expected}\"")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} application ids are wrong")
endif()
