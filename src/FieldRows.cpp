#include "FieldRows.h"

#include "CPropertyPrivate.h"

FieldRows::~FieldRows()
{
    qDeleteAll(takeAll());
}

void FieldRows::make(CProperty *propertyRow, const QStringList &labels, bool items)
{
    if (items)
        m_itemRows.insert(propertyRow);
    QVector<CProperty *> &fields = m_fields[propertyRow];
    for (const QString &label : labels) {
        CProperty *field = CPropertyPrivate::makeShownRow(label, nullptr, CPropertyPrivate::RowKind::Field);
        m_places.insert(field, {propertyRow, int(fields.size())});
        fields.append(field);
    }
}

QVector<CProperty *> FieldRows::take(const CProperty *propertyRow)
{
    m_itemRows.remove(propertyRow);
    const QVector<CProperty *> fields = m_fields.take(propertyRow);
    for (const CProperty *field : fields)
        m_places.remove(field);
    return fields;
}

QVector<CProperty *> FieldRows::takeLast(const CProperty *propertyRow, int count)
{
    QVector<CProperty *> &fields = m_fields[propertyRow];
    const QVector<CProperty *> taken = fields.mid(fields.size() - count);
    fields.resize(fields.size() - count);
    for (const CProperty *field : taken)
        m_places.remove(field);
    return taken;
}

QVector<CProperty *> FieldRows::takeAll()
{
    QVector<CProperty *> fields;
    for (const QVector<CProperty *> &rows : qAsConst(m_fields))
        fields += rows;
    m_fields.clear();
    m_places.clear();
    m_itemRows.clear();
    return fields;
}
