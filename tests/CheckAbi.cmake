# cmake -DABIDIFF=<abidiff> -DBASELINE=<baseline.abi> -DSUPPRESSIONS=<file>
#       -DLIBRARY=<libpropertytreeview.so> -P CheckAbi.cmake
#
# The built library's binary interface against the baseline of its major
# version: a change to an exported class (its size, its members, its
# virtual functions) or a removed exported symbol fails; added symbols pass.
execute_process(
    COMMAND ${ABIDIFF} --suppressions ${SUPPRESSIONS} --no-added-syms ${BASELINE} ${LIBRARY}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE report
    ERROR_VARIABLE report)
if(NOT status EQUAL 0)
    message(FATAL_ERROR
        "The binary interface differs from ${BASELINE} (abidiff status ${status}):\n${report}\n"
        "Move new state behind the class's private implementation. A change meant for the next major "
        "version refreshes the baseline: cmake --build <build> --target abi_baseline")
endif()
message(STATUS "The binary interface matches ${BASELINE}")
