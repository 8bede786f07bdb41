# Installs a Qt 5 build (QT5_BUILD) and a Qt 6 build (QT6_BUILD) into one
# fresh prefix, fails when a file of one would overwrite a file of the
# other, and builds and runs a host against each package there. Run by CI
# once both builds have passed their tests:
#
#   cmake -DQT5_BUILD=build -DQT6_BUILD=build-qt6 -DWORK_DIR=side-by-side \
#         -P tests/SideBySide.cmake
cmake_policy(VERSION 3.16)
include(${CMAKE_CURRENT_LIST_DIR}/ConsumerHosts.cmake)
load_cache("${QT5_BUILD}" READ_WITH_PREFIX QT5_ CMAKE_INSTALL_LIBDIR)

set(prefix "${WORK_DIR}/prefix")
file(REMOVE_RECURSE "${WORK_DIR}")
set(CONSUMER_DIR "${CMAKE_CURRENT_LIST_DIR}/consumer")
find_program(CXX NAMES c++ g++ REQUIRED)
find_program(PKG_CONFIG pkg-config REQUIRED)
set(SANITIZE_FLAGS "")
set(ENV{QT_QPA_PLATFORM} offscreen)

set(installed "")
foreach(build IN ITEMS "${QT5_BUILD}" "${QT6_BUILD}")
    run("install ${build}" "${CMAKE_COMMAND}" --install "${build}" --prefix "${prefix}")
    file(STRINGS "${build}/install_manifest.txt" files)
    foreach(file IN LISTS files)
        if(file IN_LIST installed)
            message(FATAL_ERROR "${build} overwrites ${file}")
        endif()
    endforeach()
    list(APPEND installed ${files})
endforeach()

set(libdir "${prefix}/${QT5_CMAKE_INSTALL_LIBDIR}")
build_and_run_hosts("${prefix}" "${libdir}" PropertyTreeView "" "${WORK_DIR}/qt5")
build_and_run_hosts("${prefix}" "${libdir}" PropertyTreeView-qt6 "-qt6" "${WORK_DIR}/qt6")
