# cmake -DABIDIFF=<abidiff> -DABIDW=<abidw> -DBASELINE=<baseline.abi>
#       -DSUPPRESSIONS=<file> -DLIBRARY=<libpropertytreeview.so> -P CheckAbi.cmake
#
# The built library's binary interface against the baseline of its major
# version: a change to an exported class (its size, its members, its
# virtual functions) or a removed exported symbol fails; added symbols pass.
#
# A class that reimplements a virtual function of its Qt base keeps its
# virtual table: abidiff still lists the reimplementation as an inserted
# member function, and data members that point to the class as changed.
# Such a report passes when inserted virtual functions are all it finds and
# every exported class's virtual table has kept its size; a new virtual
# function would have grown it.
cmake_policy(VERSION 3.16)
execute_process(
    COMMAND ${ABIDIFF} --suppressions ${SUPPRESSIONS} --no-added-syms ${BASELINE} ${LIBRARY}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report
    ERROR_VARIABLE report)

function(fail why)
    message(FATAL_ERROR
        "The binary interface differs from ${BASELINE} (${why}):\n${report}\n"
        "Move new state behind the class's private implementation. A change meant for the next major "
        "version refreshes the baseline: cmake --build <build> --target abi_baseline")
endfunction()

# The sizes of the virtual tables named in an abidw corpus, as "symbol=size".
function(virtual_table_sizes corpus out)
    string(REGEX MATCHALL "<elf-symbol name='_ZTV[^']*' size='[0-9]+'" symbols "${corpus}")
    set(sizes)
    foreach(symbol IN LISTS symbols)
        string(REGEX REPLACE "<elf-symbol name='([^']*)' size='([0-9]+)'" "\\1=\\2" size "${symbol}")
        list(APPEND sizes "${size}")
    endforeach()
    list(SORT sizes)
    set(${out} "${sizes}" PARENT_SCOPE)
endfunction()

if(status EQUAL 0)
    message(STATUS "The binary interface matches ${BASELINE}")
    return()
endif()
string(REGEX MATCHALL "\n +'method [^\n]*" inserted "${report}")
foreach(line IN LISTS inserted)
    if(NOT line MATCHES "virtual at voffset")
        fail("a member function that is not virtual was inserted")
    endif()
endforeach()
if(NOT inserted OR report MATCHES "[0-9]+ data member (insertion|deletion)|[0-9]+ member function (deletion|change)"
   OR report MATCHES "type size changed|[1-9][0-9]* Removed")
    fail("abidiff status ${status}")
endif()
# A data member that points to such a class is listed as changed with it.
string(REGEX MATCHALL "type of '[^']*' changed" retyped "${report}")
foreach(line IN LISTS retyped)
    if(NOT line MATCHES "\\* [^']*' changed")
        fail("a data member changed its type")
    endif()
endforeach()
file(READ "${BASELINE}" baseline)
execute_process(COMMAND ${ABIDW} --no-show-locs --no-corpus-path ${LIBRARY}
    RESULT_VARIABLE dumped OUTPUT_VARIABLE built ERROR_QUIET)
if(NOT dumped EQUAL 0)
    fail("abidw could not read the library")
endif()
virtual_table_sizes("${baseline}" before)
virtual_table_sizes("${built}" after)
foreach(size IN LISTS before)
    if(NOT size IN_LIST after)
        fail("the virtual table ${size} (symbol=bytes) changed size")
    endif()
endforeach()
message(STATUS "The binary interface matches ${BASELINE}; the inserted functions reimplement inherited "
               "virtual functions")
