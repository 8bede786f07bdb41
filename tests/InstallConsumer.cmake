# Installs the build tree into a fresh prefix and builds and runs a host
# against what was installed: once through the CMake package, once through
# propertytreeview.pc (PACKAGE and propertytreeview${SUFFIX}.pc, for the
# build's own Qt); with PLUGIN_TEST, it also loads the installed
# Designer plugin (PLUGIN, relative to the prefix). DOCS lists the files of
# the API reference that must be installed. SANITIZE_FLAGS build the
# hosts like sanitized libraries want them.
set(prefix "${WORK_DIR}/prefix")
set(libdir "${prefix}/${LIBDIR}")
file(REMOVE_RECURSE "${WORK_DIR}")

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${step} failed (${result})")
    endif()
endfunction()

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

set(host "${WORK_DIR}/cmake-host")
run("configure the CMake host" "${CMAKE_COMMAND}" -S "${CONSUMER_DIR}" -B "${host}"
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DPACKAGE=${PACKAGE}
    "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
run("build the CMake host" "${CMAKE_COMMAND}" --build "${host}")
run("run the CMake host" "${host}/consumer")

if(PLUGIN_TEST)
    set(ENV{PROPERTYTREEVIEW_DESIGNER_PLUGIN} "${prefix}/${PLUGIN}")
    run("load the installed Designer plugin" "${PLUGIN_TEST}")
endif()

set(ENV{PKG_CONFIG_PATH} "${libdir}/pkgconfig")
execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs propertytreeview${SUFFIX}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
execute_process(COMMAND "${PKG_CONFIG}" --variable=translationsdir propertytreeview${SUFFIX}
    OUTPUT_VARIABLE qm_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "pkg-config does not know propertytreeview${SUFFIX}")
endif()
separate_arguments(flags UNIX_COMMAND "${flags}")
# Qt wants position-independent code from its hosts.
run("build the pkg-config host" "${CXX}" -fPIC ${SANITIZE_FLAGS} "-DQM_DIR=\"${qm_dir}\"" "${CONSUMER_DIR}/main.cpp"
    ${flags} -o "${WORK_DIR}/pkgconfig-host")
set(ENV{LD_LIBRARY_PATH} "${libdir}")
run("run the pkg-config host" "${WORK_DIR}/pkgconfig-host")
