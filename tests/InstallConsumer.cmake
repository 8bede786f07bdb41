# Installs the build tree into a fresh prefix and builds and runs a host
# against what was installed, through the CMake package PACKAGE and through
# propertytreeview${SUFFIX}.pc, the names of the build's own Qt; with
# PLUGIN_TEST, it also loads the installed Designer plugin (PLUGIN, relative
# to the prefix). DOCS lists the files of the API reference that must be
# installed. SANITIZE_FLAGS build the hosts like sanitized libraries want
# them.
set(prefix "${WORK_DIR}/prefix")
set(libdir "${prefix}/${LIBDIR}")
file(REMOVE_RECURSE "${WORK_DIR}")

include(${CMAKE_CURRENT_LIST_DIR}/ConsumerHosts.cmake)

run("install" "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}")
foreach(library IN ITEMS propertytreeview tarnhold)
    set(name lib${library}${SUFFIX}.so)
    foreach(file IN ITEMS ${name} ${name}.${SOVERSION} ${name}.${VERSION})
        if(NOT EXISTS "${libdir}/${file}")
            message(FATAL_ERROR "${file} was not installed to ${libdir}")
        endif()
    endforeach()
endforeach()
foreach(file IN LISTS DOCS)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "${file} was not installed")
    endif()
endforeach()

build_and_run_hosts("${prefix}" "${libdir}" ${PACKAGE} "${SUFFIX}" "${WORK_DIR}")

if(PLUGIN_TEST)
    set(ENV{PROPERTYTREEVIEW_DESIGNER_PLUGIN} "${prefix}/${PLUGIN}")
    run("load the installed Designer plugin" "${PLUGIN_TEST}")
endif()
