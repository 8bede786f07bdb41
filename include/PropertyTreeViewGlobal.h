#ifndef PROPERTYTREEVIEWGLOBAL_H
#define PROPERTYTREEVIEWGLOBAL_H

#include <QtCore/qglobal.h>

#include "PropertyTreeViewVersion.h"
#include "propertytreeview_export.h"

/// \file PropertyTreeViewGlobal.h
/// \brief The library's version and the export macro of its public
/// classes.
///
/// `PROPERTYTREEVIEW_EXPORT` marks the library's public classes: exported
/// while the library is built, imported by hosts. Every other symbol of the
/// library stays hidden. CMake writes it into `propertytreeview_export.h`.

#endif // PROPERTYTREEVIEWGLOBAL_H
