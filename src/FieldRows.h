#ifndef FIELDROWS_H
#define FIELDROWS_H

#include <QtCore/QHash>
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
    // Makes a field row for each of `labels` below `propertyRow`, held by
    // `owner`.
    void make(CProperty *propertyRow, const QStringList &labels, QObject *owner);
    // The field rows of `propertyRow`, which are its no more.
    QVector<CProperty *> take(const CProperty *propertyRow);
    QVector<CProperty *> takeAll();
    // The property rows with field rows.
    QList<const CProperty *> propertyRows() const { return m_fields.keys(); }

private:
    QHash<const CProperty *, QVector<CProperty *>> m_fields;
    QHash<const CProperty *, Place> m_places;
};

#endif // FIELDROWS_H
