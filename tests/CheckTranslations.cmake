# Fails when a source text of the library has no finished translation in TS.
# lupdate merges the current sources into a copy of TS, so the check sees the
# texts as the sources have them now, and the source tree stays untouched.
# SOURCES is a comma-separated list of files and folders for lupdate.
string(REPLACE "," ";" SOURCES "${SOURCES}")
get_filename_component(ts_name "${TS}" NAME)
set(merged "${WORK_DIR}/${ts_name}")
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
configure_file("${TS}" "${merged}" COPYONLY)

execute_process(COMMAND "${LUPDATE}" -silent -locations none -no-obsolete ${SOURCES} -ts "${merged}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${result})")
endif()

# Plain and numerus messages alike. No tag inside a message closes with
# "</m", nor inside a translation with "</t". Semicolons would split the list of messages: a control character
# stands in for them.
file(READ "${merged}" ts)
string(ASCII 30 semicolon)
string(REPLACE ";" "${semicolon}" ts "${ts}")
string(REGEX MATCHALL "<message( numerus=\"yes\")?>([^<]|<[^/]|</[^m])*</message>" messages "${ts}")
if(NOT messages)
    message(FATAL_ERROR "lupdate found no source texts in ${SOURCES}")
endif()
set(missing "")
foreach(message IN LISTS messages)
    string(REGEX MATCH "<source>([^<]*)</source>" source "${message}")
    set(source "${CMAKE_MATCH_1}")
    string(REGEX MATCH "<translation( type=\"unfinished\")?[^>]*>(([^<]|<[^/]|</[^t])*)</translation>"
        translation "${message}")
    if(NOT translation OR CMAKE_MATCH_1 OR CMAKE_MATCH_2 STREQUAL "")
        string(APPEND missing "\n  ${source}")
    endif()
endforeach()
if(missing)
    string(REPLACE "${semicolon}" ";" missing "${missing}")
    message(FATAL_ERROR "${ts_name}: no translation for these source texts:${missing}\n"
        "Run lupdate on the library's sources and translate them in Qt Linguist.")
endif()
