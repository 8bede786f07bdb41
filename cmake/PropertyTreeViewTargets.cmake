# Warning flags for the project's own targets only; Qt's headers come in as
# system includes through its imported targets and stay quiet.
function(propertytreeview_set_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(PROPERTYTREEVIEW_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# Settings shared by every C++ target of the project.
function(propertytreeview_setup_target target)
    target_compile_features(${target} PRIVATE cxx_std_17)
    set_target_properties(${target} PROPERTIES
        AUTOMOC ON
        CXX_EXTENSIONS OFF
        CXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    # No deprecated API: what builds with Qt 5 builds with Qt 6, and the Qt 6
    # build uses nothing that Qt 6 deprecated.
    if(PROPERTYTREEVIEW_QT_MAJOR EQUAL 5)
        target_compile_definitions(${target} PRIVATE QT_DISABLE_DEPRECATED_BEFORE=0x050F00)
    else()
        target_compile_definitions(${target} PRIVATE QT_DISABLE_DEPRECATED_BEFORE=0x060400)
    endif()
    propertytreeview_set_warnings(${target})
endfunction()

# The libraries spell out every conversion between bytes and text.
function(propertytreeview_strict_strings target)
    target_compile_definitions(${target} PRIVATE
        QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
        QT_USE_QSTRINGBUILDER)
endfunction()
