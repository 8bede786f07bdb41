#ifndef CPROPERTYPRIVATE_H
#define CPROPERTYPRIVATE_H

#include "CProperty.h"
#include "EditorKind.h"
#include "ObjectCache.h"
#include "PropertyRowOwner.h"
#include "RowList.h"
#include "SharedObjects.h"
#include "ValueWrite.h"

#include <QtCore/QByteArray>

#include <memory>

// A row's bookkeeping beyond the fields of its interface: what the model
// reads and sets for every index it builds, where a lookup of its own would
// cost more than the field. Kept out of the exported class so that it may
// change without changing its layout.
struct CPropertyPrivate
{
    explicit CPropertyPrivate(const CProperty &row)
        : cache(cacheBelow(row.parent()))
        , propertyName(row.name().toUtf8())
        , kind(kindOf(row))
        , lastWrite(LastWrite::None)
        , isDynamicRow(false)
        , labelIsName(false)
        , retired(false)
        , fields(Fields::Unknown)
    {
    }

    // What a row is in the tree.
    enum class RowKind : quint8 {
        // The model's own item, above the class rows; no row of a view.
        Tree,
        // The row of an object, or of objects edited together.
        Class,
        // The row of one property.
        Property,
        // The row of a group of property rows below a class row; not among
        // the class row's rows, which the model shows below it.
        Group,
        // The row of one field of a property row's compound value; not
        // among the property row's rows either.
        Field
    };

    static CPropertyPrivate &of(CProperty &row) { return *row.d; }
    static const CPropertyPrivate &of(const CProperty &row) { return *row.d; }
    // The cache the row reads its object through: its model's, which it
    // learns as it is made below a row of the model or the model itself;
    // null for a row outside a model, which reads directly.
    static ObjectCache *cacheOf(const CProperty &row) { return of(row).cache; }
    static ObjectCache *cacheBelow(QObject *parent)
    {
        if (const auto *parentRow = qobject_cast<const CProperty *>(parent))
            return of(*parentRow).cache;
        auto *owner = dynamic_cast<PropertyRowOwner *>(parent);
        return owner ? owner->objectCache() : nullptr;
    }
    static RowKind kindOf(const CProperty &row)
    {
        if (row.propertyObject())
            return RowKind::Property;
        return qobject_cast<const CProperty *>(row.parent()) ? RowKind::Class : RowKind::Tree;
    }
    // The annotation `prefix` of the row's property, read through the
    // row's cache.
    static QVariant annotationOf(const CProperty &row, const char *prefix)
    {
        return ObjectCache::annotation(of(row).cache, row.m_propertyObject.data(), prefix, row.m_name);
    }
    static QString annotationTextOf(const CProperty &row, const char *prefix)
    {
        return annotationOf(row, prefix).toString();
    }
    // The rows below `row`, in row order; null when it has none yet.
    static const RowList *rowsOf(const CProperty &row) { return of(row).rows.get(); }
    static int rowCountOf(const CProperty &row) { return of(row).rows ? of(row).rows->size() : 0; }
    static QVector<CProperty *> rowsInOrder(const CProperty &row)
    {
        const RowList *rows = rowsOf(row);
        return rows ? rows->inOrder() : QVector<CProperty *>();
    }
    // The row number of `row` below `parent`, its parent row.
    static int rowNumberOf(const CProperty &row, const CProperty &parent)
    {
        return of(parent).rows->numberOf(row);
    }
    // A new row of property `name` of `object`, or a class row when
    // `object` is null, below `parent` at row `at`, or after its rows.
    static CProperty *makeRow(const QString &name, QObject *object, CProperty &parent, int at = -1);
    static bool isGroupRow(const CProperty &row) { return of(row).kind == RowKind::Group; }
    // A new row of `kind`, a group or field row, showing `text`, held by
    // `owner`.
    static CProperty *makeShownRow(const QString &text, QObject *owner, RowKind kind);
    // A row made below another row comes after that row's rows.
    static void joinParent(CProperty &row);
    // Takes `row` out of its parent's rows, when it is still there.
    static void leaveParent(CProperty &row);

    // The row's name, without the copy name() hands out.
    static const QString &nameOf(const CProperty &row) { return row.m_name; }
    // Whether the object still has the row's dynamic property. Views ask
    // for every row they lay out: the cache answers from the names it
    // keeps, and an object it does not keep is searched.
    static bool keepsDynamicName(const CProperty &row)
    {
        const CPropertyPrivate &d = of(row);
        const std::optional<bool> kept
            = ObjectCache::hasDynamicName(d.cache, row.m_propertyObject.data(), d.propertyName);
        return kept ? *kept : row.isDynamicPropertyName(d.propertyName);
    }
    // The model that owns the row's tree; null for a row outside one.
    static PropertyRowOwner *ownerOf(const CProperty &row)
    {
        QObject *ancestor = nullptr;
        return row.findOwner(&ancestor);
    }
    // The objects edited together that a write through the row goes to;
    // null when it writes to the row's own object only.
    static const SharedObjects *sharedRowsOf(const CProperty &row)
    {
        const PropertyRowOwner *owner = ownerOf(row);
        return owner ? owner->sharedRowsOf(row) : nullptr;
    }

    // Whether the row shows objects edited together that hold different
    // values.
    static bool isMixed(const CProperty &row)
    {
        const SharedObjects *shared = sharedRowsOf(row);
        return shared && shared->isMixed(row);
    }

    // The objects a write through the row goes to: those edited together,
    // in their order, or the row's own object.
    static QVector<QPointer<QObject>> objectsWrittenBy(const CProperty &row)
    {
        const SharedObjects *shared = sharedRowsOf(row);
        return shared ? shared->objects() : QVector<QPointer<QObject>>{row.m_propertyObject};
    }

    // What an editor of another kind than the row's own is built from, as
    // the row builds its own.
    static EditorKind::Context editorContext(CProperty &row, QWidget *parent)
    {
        return {&row, parent, row.m_minimum, row.m_maximum};
    }

    // Shares `name`, equal to the row's name, with the object's own list of
    // names: less memory, and refreshes compare the two without reading.
    void sharePropertyName(const QByteArray &name)
    {
        Q_ASSERT(name == propertyName);
        propertyName = name;
    }

    // A row is allocated for every property shown: the fields go from the
    // widest to the narrowest, so that no padding lies between them.
    ObjectCache *const cache;
    // The rows below this one, once it has any.
    std::unique_ptr<RowList> rows;
    // The name's UTF-8 bytes, by which the object knows the property.
    QByteArray propertyName;
    // Where isReadOnly() last found the name among the object's dynamic
    // properties; only a place to look first.
    mutable int dynamicNameHint = 0;
    // Where the row is in its parent's rows (RowList), as they last noted
    // it; -1 when it is in none.
    mutable int slot = -1;
    // The row's property among those its object's class declares, once
    // looked up: an object's class never changes.
    mutable int declaredIndex = -1;
    // What the row's last setValue() made of its value: None when it wrote
    // nothing, the property being lost; Ignored when every object written
    // to kept what it held. Editors learn from it whether their input was
    // taken: they clear it before they write.
    enum class LastWrite : quint8 { None, Ignored, Taken };
    // The flags below share one byte, which keeps the struct in the
    // allocator's smaller size class.
    //
    // Kept apart from the row's object pointer, which turns null when the
    // object is destroyed: a row whose object went away is still a property
    // row.
    // Set once, as the row is made.
    RowKind kind : 3;
    LastWrite lastWrite : 2;
    // The row's marker "__Dynamic", which the model sets on the rows of
    // dynamic properties and reads on every refresh.
    bool isDynamicRow : 1;
    // Whether the row's label, fixed when it was made, is its name: the
    // filter then reads neither its label nor its object again.
    bool labelIsName : 1;
    // Whether the model took the row, or the row it belongs to, out of its
    // tree; it never comes back.
    bool retired : 1;
    // Whether the value, when the model last looked, had fields or items to
    // show as rows: views ask of every row they lay out, and a read of
    // each dynamic property by its name would cost a search of the names.
    enum class Fields : quint8 { Unknown, None, Some };
    Fields fields : 2;
};

#endif // CPROPERTYPRIVATE_H
