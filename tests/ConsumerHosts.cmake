# Helpers of the scripts that build hosts against an installed package.

function(run step)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${step} failed (${result})")
    endif()
endfunction()

# Builds the host in CONSUMER_DIR against the package installed in `prefix`
# and runs it: once through the CMake package `package`, once through
# propertytreeview`suffix`.pc. Uses CXX, PKG_CONFIG and SANITIZE_FLAGS.
function(build_and_run_hosts prefix libdir package suffix work_dir)
    set(host "${work_dir}/cmake-host")
    run("configure the CMake host of ${package}" "${CMAKE_COMMAND}" -S "${CONSUMER_DIR}" -B "${host}"
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DPACKAGE=${package}
        "-DCMAKE_CXX_FLAGS=${SANITIZE_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${SANITIZE_FLAGS}")
    run("build the CMake host of ${package}" "${CMAKE_COMMAND}" --build "${host}")
    run("run the CMake host of ${package}" "${host}/consumer")

    set(module propertytreeview${suffix})
    set(ENV{PKG_CONFIG_PATH} "${libdir}/pkgconfig")
    execute_process(COMMAND "${PKG_CONFIG}" --cflags --libs ${module}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
    execute_process(COMMAND "${PKG_CONFIG}" --variable=translationsdir ${module}
        OUTPUT_VARIABLE qm_dir OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config does not know ${module}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Qt wants position-independent code from its hosts.
    run("build the pkg-config host of ${module}" "${CXX}" -fPIC ${SANITIZE_FLAGS} "-DQM_DIR=\"${qm_dir}\""
        "${CONSUMER_DIR}/main.cpp" ${flags} -o "${work_dir}/pkgconfig-host")
    set(ENV{LD_LIBRARY_PATH} "${libdir}")
    run("run the pkg-config host of ${module}" "${work_dir}/pkgconfig-host")
    unset(ENV{LD_LIBRARY_PATH})
endfunction()
