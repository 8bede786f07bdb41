#ifndef PROPERTYTREEVIEWGLOBAL_H
#define PROPERTYTREEVIEWGLOBAL_H

#include <QtCore/qglobal.h>

/// \file PropertyTreeViewGlobal.h
/// \brief The export macro of the library's public classes.

/// \def PROPERTYTREEVIEW_EXPORT
/// \brief Marks the library's public classes: exported while the library is
/// built, imported by hosts. Every other symbol of the library stays hidden.
#if defined(PROPERTYTREEVIEW_LIBRARY)
#  define PROPERTYTREEVIEW_EXPORT Q_DECL_EXPORT
#else
#  define PROPERTYTREEVIEW_EXPORT Q_DECL_IMPORT
#endif

#endif // PROPERTYTREEVIEWGLOBAL_H
