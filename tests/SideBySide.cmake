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
set(MISMATCH_DIR "${CMAKE_CURRENT_LIST_DIR}/consumer-mismatch")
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

# A host of one Qt that finds the other's package is told which to find.
expect_refused("${prefix}" Qt6 PropertyTreeView
    "PropertyTreeView is built with Qt 5, and this project uses Qt6: find_package.PropertyTreeView-qt6. instead"
    "${WORK_DIR}/qt6-host-qt5-package")
expect_refused("${prefix}" Qt5 PropertyTreeView-qt6
    "PropertyTreeView-qt6 is built with Qt 6, and this project uses Qt5: find_package.PropertyTreeView. instead"
    "${WORK_DIR}/qt5-host-qt6-package")
expect_refused("${prefix}" "" "PropertyTreeView;PropertyTreeView-qt6"
    "PropertyTreeView-qt6 is built with Qt 6, and this project uses Qt5" "${WORK_DIR}/both-packages")
