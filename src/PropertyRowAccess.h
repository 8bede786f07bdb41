#ifndef PROPERTYROWACCESS_H
#define PROPERTYROWACCESS_H

#include "CProperty.h"

// What the model reads and sets on its rows beyond their public interface.
// Rows keep it because the model needs it for every index it builds, and a
// lookup of its own would cost more than the field.
class PropertyRowAccess
{
public:
    // The row a class row was added at; -1 for rows that are not class rows.
    static int classRow(const CProperty &row) { return row.m_classRow; }
    static void setClassRow(CProperty &row, int classRow) { row.m_classRow = classRow; }
    // The bytes by which the object knows the property.
    static const QByteArray &propertyName(const CProperty &row) { return row.m_propertyName; }
    // Shares `name`, equal to the row's name, with the object's own list of
    // names: less memory, and refreshes compare the two without reading.
    static void sharePropertyName(CProperty &row, const QByteArray &name)
    {
        Q_ASSERT(name == row.m_propertyName);
        row.m_propertyName = name;
    }
    // Whether the row carries the "__Dynamic" marker of a dynamic property's row.
    static bool isDynamicRow(const CProperty &row) { return row.m_isDynamicRow; }
    // Whether the row's object, or its dynamic property, is gone.
    static bool hasLostProperty(const CProperty &row) { return row.hasLostProperty(); }
};

#endif // PROPERTYROWACCESS_H
