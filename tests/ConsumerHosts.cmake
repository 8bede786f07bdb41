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
    execute_process(COMMAND "${PKG_CONFIG}" --modversion ${module}
        OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config does not know ${module}")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # Qt wants position-independent code from its hosts.
    run("build the pkg-config host of ${module}" "${CXX}" -fPIC ${SANITIZE_FLAGS} "-DQM_DIR=\"${qm_dir}\""
        "-DPACKAGE_VERSION=\"${version}\""
        "${CONSUMER_DIR}/main.cpp" ${flags} -o "${work_dir}/pkgconfig-host")
    set(ENV{LD_LIBRARY_PATH} "${libdir}")
    run("run the pkg-config host of ${module}" "${work_dir}/pkgconfig-host")
    unset(ENV{LD_LIBRARY_PATH})
endfunction()

# Configures the host in MISMATCH_DIR, of Qt `host_qt` (or none), finding
# `packages` in `prefix` in turn: it must fail, saying `expected`.
function(expect_refused prefix host_qt packages expected work_dir)
    execute_process(COMMAND "${CMAKE_COMMAND}" -S "${MISMATCH_DIR}" -B "${work_dir}"
        -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX} -DHOST_QT=${host_qt} "-DPACKAGES=${packages}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")
    if(result EQUAL 0 OR NOT output MATCHES "${expected}")
        message(FATAL_ERROR "a ${host_qt} host finding ${packages} was not told \"${expected}\": ${output}")
    endif()
endfunction()
