# cmake -DDOC=<docs/building.md> -DSOURCE_DIR=<project> [-DPLANT=<file>:<header>]
#       -P CheckLayers.cmake
#
# Every file of src/ and include/ belongs to one layer of the table in DOC
# (a row "| <number> | <what> | `Name`, ... |"; a name stands for its .h and
# .cpp), and includes only headers of its own layer or a lower one. PLANT
# adds an include to a file, to show that the check catches it.
cmake_policy(VERSION 3.16)

file(STRINGS "${DOC}" rows REGEX "^ *\\| [0-9]+ \\|")
if(NOT rows)
    message(FATAL_ERROR "${DOC} has no table of layers")
endif()
foreach(row IN LISTS rows)
    string(STRIP "${row}" row)
    string(REGEX MATCH "^\\| ([0-9]+) \\|" _ "${row}")
    set(level ${CMAKE_MATCH_1})
    string(REGEX REPLACE "^\\|[^|]*\\|[^|]*\\|(.*)\\|$" "\\1" names "${row}")
    string(REGEX MATCHALL "`[A-Za-z_]+`" names "${names}")
    foreach(name IN LISTS names)
        string(REPLACE "`" "" name "${name}")
        if(DEFINED layer_${name})
            message(FATAL_ERROR "${name} is in two layers of ${DOC}")
        endif()
        set(layer_${name} ${level})
    endforeach()
endforeach()

set(planted_file)
set(planted_header)
if(PLANT)
    string(REPLACE ":" ";" plant "${PLANT}")
    list(GET plant 0 planted_file)
    list(GET plant 1 planted_header)
endif()

file(GLOB files "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/include/*.h")
set(faults)
foreach(file IN LISTS files)
    get_filename_component(file_name "${file}" NAME)
    get_filename_component(base "${file}" NAME_WE)
    if(NOT DEFINED layer_${base})
        list(APPEND faults "${file_name} is in no layer")
        continue()
    endif()
    file(STRINGS "${file}" includes REGEX "^#include \"")
    if(file_name STREQUAL planted_file)
        list(APPEND includes "#include \"${planted_header}\"")
    endif()
    foreach(include IN LISTS includes)
        string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${include}")
        get_filename_component(header_base "${header}" NAME_WE)
        if(NOT DEFINED layer_${header_base})
            list(APPEND faults "${file_name} includes ${header}, which is in no layer")
        elseif(layer_${header_base} GREATER layer_${base})
            list(APPEND faults "${file_name} (layer ${layer_${base}}) includes ${header} (layer ${layer_${header_base}})")
        endif()
    endforeach()
endforeach()

if(faults)
    string(REPLACE ";" "\n  " faults "${faults}")
    message(FATAL_ERROR "Includes against the layers of ${DOC}:\n  ${faults}\n"
                        "A lower layer reaches a higher one through an interface the higher one implements, "
                        "or a signal.")
endif()
message(STATUS "Every include looks down the layers of ${DOC}")
