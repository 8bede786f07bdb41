#ifndef FIELDROWS_H
#define FIELDROWS_H

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVector>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

class CProperty;

// The field rows of the property rows that show compound values as fields,
// once views asked for them: each property row's in their order, and each
// field row's property row and field.
class FieldRows
{
public:
    struct Place
    {
        CProperty *propertyRow;
        int field;
    };

    // The field rows of `propertyRow`; null before they are made.
    const QVector<CProperty *> *fieldsOf(const CProperty *propertyRow) const
    {
        const auto found = m_fields.constFind(propertyRow);
        return found != m_fields.constEnd() ? &*found : nullptr;
    }
    // Where field row `fieldRow` belongs; null for any other row.
    const Place *placeOf(const CProperty *fieldRow) const
    {
        if (m_places.isEmpty())
            return nullptr;
        const auto found = m_places.constFind(fieldRow);
        return found != m_places.constEnd() ? &*found : nullptr;
    }
    FieldRows() = default;
    FieldRows(const FieldRows &) = delete;
    FieldRows &operator=(const FieldRows &) = delete;
    // Frees the field rows it still holds.
    ~FieldRows();

    // Makes a field row for each of `labels` below `propertyRow`, after
    // those it has; `items` tells that they are a list's item rows. They
    // have no parent object, so that taking one away does not search the
    // children of an owner of them all; the rows taken are the taker's.
    void make(CProperty *propertyRow, const QStringList &labels, bool items);
    // Whether the rows of `propertyRow` are a list's items.
    bool holdsItems(const CProperty *propertyRow) const { return m_itemRows.contains(propertyRow); }
    // The field rows of `propertyRow`, which are its no more.
    QVector<CProperty *> take(const CProperty *propertyRow);
    // Its last `count` field rows, which are its no more.
    QVector<CProperty *> takeLast(const CProperty *propertyRow, int count);
    QVector<CProperty *> takeAll();
    // The property rows with field rows.
    QList<const CProperty *> propertyRows() const { return m_fields.keys(); }

private:
    QHash<const CProperty *, QVector<CProperty *>> m_fields;
    QHash<const CProperty *, Place> m_places;
    QSet<const CProperty *> m_itemRows;
};

#endif // FIELDROWS_H
