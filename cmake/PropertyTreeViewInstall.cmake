# Install rules of the libraries and their public headers, and the two ways a
# host finds them: the CMake package PropertyTreeView and propertytreeview.pc,
# PropertyTreeView-qt6 and propertytreeview-qt6.pc for a Qt 6 build. Both
# packages define the same imported targets.
include(CMakePackageConfigHelpers)

install(TARGETS propertytreeview tarnhold
    EXPORT PropertyTreeViewTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    PUBLIC_HEADER DESTINATION ${PROPERTYTREEVIEW_INSTALL_INCLUDEDIR}
    INCLUDES DESTINATION ${PROPERTYTREEVIEW_INSTALL_INCLUDEDIR})
install(EXPORT PropertyTreeViewTargets
    NAMESPACE PropertyTreeView::
    DESTINATION ${PROPERTYTREEVIEW_INSTALL_CMAKEDIR})

# The package of the other Qt, which a host of that Qt finds instead.
if(PROPERTYTREEVIEW_QT_MAJOR STREQUAL "5")
    set(PROPERTYTREEVIEW_OTHER_QT Qt6)
    set(PROPERTYTREEVIEW_OTHER_PACKAGE_NAME PropertyTreeView-qt6)
else()
    set(PROPERTYTREEVIEW_OTHER_QT Qt5)
    set(PROPERTYTREEVIEW_OTHER_PACKAGE_NAME PropertyTreeView)
endif()
set(config_file ${PROJECT_BINARY_DIR}/${PROPERTYTREEVIEW_PACKAGE_NAME}Config.cmake)
set(version_file ${PROJECT_BINARY_DIR}/${PROPERTYTREEVIEW_PACKAGE_NAME}ConfigVersion.cmake)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/PropertyTreeViewConfig.cmake.in
    ${config_file}
    INSTALL_DESTINATION ${PROPERTYTREEVIEW_INSTALL_CMAKEDIR}
    PATH_VARS PROPERTYTREEVIEW_INSTALL_TRANSLATIONSDIR)
write_basic_package_version_file(${version_file} COMPATIBILITY SameMajorVersion)
install(FILES ${config_file} ${version_file} DESTINATION ${PROPERTYTREEVIEW_INSTALL_CMAKEDIR})

# The .pc file finds the prefix from its own place, as the CMake package
# does, so that an installed tree keeps working when installed elsewhere
# with cmake --install --prefix.
function(propertytreeview_pc_path out dir)
    if(IS_ABSOLUTE "${dir}")
        set(${out} "${dir}" PARENT_SCOPE)
    else()
        set(${out} "\${prefix}/${dir}" PARENT_SCOPE)
    endif()
endfunction()

if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
    set(PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
    file(RELATIVE_PATH pc_up "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
    string(REGEX REPLACE "/$" "" pc_up "${pc_up}")
    set(PC_PREFIX "\${pcfiledir}/${pc_up}")
endif()
propertytreeview_pc_path(PC_LIBDIR "${CMAKE_INSTALL_LIBDIR}")
propertytreeview_pc_path(PC_INCLUDEDIR "${PROPERTYTREEVIEW_INSTALL_INCLUDEDIR}")
propertytreeview_pc_path(PC_TRANSLATIONSDIR "${PROPERTYTREEVIEW_INSTALL_TRANSLATIONSDIR}")
set(pc_file ${PROJECT_BINARY_DIR}/propertytreeview${PROPERTYTREEVIEW_SUFFIX}.pc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/propertytreeview.pc.in ${pc_file} @ONLY)
install(FILES ${pc_file} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
