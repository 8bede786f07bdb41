#ifndef FIELDROWS_H
#define FIELDROWS_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QVector>

class CProperty;

// The field rows of the property rows that show compound values as fields,
// once a view reached them. A property row's field rows share one row
// object, their handle: the field of an index below the property row is
// its row number, and the handle leads back to the property row.
class FieldRows
{
public:
    struct Fields
    {
        // The handle, a row of RowKind::Field without a parent object, so
        // that taking it away searches no owner's children.
        CProperty *handle;
        // The rows shown: the value's fields, or a list's item rows.
        int count;
        // Whether they are a list's item rows, which follow its size.
        bool items;
    };

    FieldRows() = default;
    FieldRows(const FieldRows &) = delete;
    FieldRows &operator=(const FieldRows &) = delete;
    // Frees the handles it still holds.
    ~FieldRows();

    // The field rows of `propertyRow`; null before they are made.
    const Fields *fieldsOf(const CProperty *propertyRow) const
    {
        const auto found = m_fields.constFind(propertyRow);
        return found != m_fields.constEnd() ? &*found : nullptr;
    }
    // The property row of the field rows of `handle`; null for any other
    // row.
    CProperty *propertyRowOf(const CProperty *handle) const { return m_propertyRows.value(handle); }
    // Makes `count` field rows below `propertyRow`.
    const Fields &make(CProperty *propertyRow, int count, bool items);
    void resize(const CProperty *propertyRow, int count) { m_fields[propertyRow].count = count; }
    void setItems(const CProperty *propertyRow, bool items) { m_fields[propertyRow].items = items; }
    // The handle of the field rows of `propertyRow`, which are its no more;
    // the taker's to free. Null when it has none.
    CProperty *take(const CProperty *propertyRow);
    QVector<CProperty *> takeAll();
    // The property rows with field rows.
    QList<const CProperty *> propertyRows() const { return m_fields.keys(); }
    bool isEmpty() const { return m_fields.isEmpty(); }

private:
    QHash<const CProperty *, Fields> m_fields;
    QHash<const CProperty *, CProperty *> m_propertyRows;
};

#endif // FIELDROWS_H
