# Fails when the shared library misses a public class or exports one that
# hosts must not see. REQUIRED and HIDDEN are comma-separated class names.
string(REPLACE "," ";" REQUIRED "${REQUIRED}")
string(REPLACE "," ";" HIDDEN "${HIDDEN}")
execute_process(COMMAND nm -DC --defined-only "${LIBRARY}"
    OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
foreach(required IN LISTS REQUIRED)
    if(NOT symbols MATCHES "${required}::")
        message(FATAL_ERROR "${LIBRARY} does not export ${required}")
    endif()
endforeach()
foreach(hidden IN LISTS HIDDEN)
    if(symbols MATCHES "${hidden}::")
        message(FATAL_ERROR "${LIBRARY} exports ${hidden}")
    endif()
endforeach()
