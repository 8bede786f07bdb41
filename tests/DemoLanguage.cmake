# Follows the README's demo command: a fresh build tree in which only the
# demo is built, then the demo with --lang en. It must find the English
# translation, which it says it did not otherwise. The tree leaves out the
# tests, as BUILD_TESTING=OFF asks.
file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -DCMAKE_BUILD_TYPE=Debug
        -DPROPERTYTREEVIEW_QT_MAJOR=${QT_MAJOR} -DBUILD_TESTING=OFF
        -DPROPERTYTREEVIEW_BUILD_BENCHMARKS=OFF -DPROPERTYTREEVIEW_BUILD_DOCS=OFF
        -DPROPERTYTREEVIEW_BUILD_DESIGNER_PLUGIN=OFF
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring the demo failed (${result})")
endif()
if(EXISTS "${BINARY_DIR}/tests")
    message(FATAL_ERROR "BUILD_TESTING=OFF configured the tests")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY_DIR}" --parallel 4 --target blockeditor
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "building the demo failed (${result})")
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
        "${BINARY_DIR}/examples/blockeditor/blockeditor" --lang en --screenshot "${BINARY_DIR}/english.png"
    RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors MATCHES "no translation")
    message(FATAL_ERROR "the demo did not load its English translation (${result}): ${errors}")
endif()
