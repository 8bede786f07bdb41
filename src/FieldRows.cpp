/*
 * Keeps two hashes in step, from property row to fields and from shared handle back, and owns each
 * handle until it is taken.
 */
#include "FieldRows.h"

#include "CPropertyPrivate.h"

FieldRows::~FieldRows()
{
    qDeleteAll(takeAll());
}

const FieldRows::Fields &FieldRows::make(CProperty *propertyRow, int count, bool items)
{
    CProperty *handle = CPropertyPrivate::makeShownRow(QString(), nullptr, CPropertyPrivate::RowKind::Field);
    m_propertyRows.insert(handle, propertyRow);
    return *m_fields.insert(propertyRow, {handle, count, items});
}

CProperty *FieldRows::take(const CProperty *propertyRow)
{
    // For a row without fields this gives a null handle, which the removal below ignores.
    const Fields fields = m_fields.take(propertyRow);
    m_propertyRows.remove(fields.handle);
    return fields.handle;
}

QVector<CProperty *> FieldRows::takeAll()
{
    QVector<CProperty *> handles;
    handles.reserve(m_fields.size());
    for (const Fields &fields : qAsConst(m_fields))
        handles.append(fields.handle);
    m_fields.clear();
    m_propertyRows.clear();
    return handles;
}
