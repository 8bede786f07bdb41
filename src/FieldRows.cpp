#include "FieldRows.h"

#include "CPropertyPrivate.h"

void FieldRows::make(CProperty *propertyRow, const QStringList &labels, QObject *owner)
{
    QVector<CProperty *> &fields = m_fields[propertyRow];
    for (const QString &label : labels) {
        CProperty *field = CPropertyPrivate::makeShownRow(label, owner, CPropertyPrivate::RowKind::Field);
        m_places.insert(field, {propertyRow, int(fields.size())});
        fields.append(field);
    }
}

QVector<CProperty *> FieldRows::take(const CProperty *propertyRow)
{
    const QVector<CProperty *> fields = m_fields.take(propertyRow);
    for (const CProperty *field : fields)
        m_places.remove(field);
    return fields;
}

QVector<CProperty *> FieldRows::takeAll()
{
    QVector<CProperty *> fields;
    for (const QVector<CProperty *> &rows : qAsConst(m_fields))
        fields += rows;
    m_fields.clear();
    m_places.clear();
    return fields;
}
