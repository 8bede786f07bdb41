#ifndef CPROPERTYMODEL_H
#define CPROPERTYMODEL_H

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QVector>

#include "PropertyRowOwner.h"

class CProperty;

// The item model of the property view: a tree of CProperty items, one class
// row per shown object and one row per shown property below it. Every index
// carries the CProperty of its row as internal pointer, in both columns.
class CPropertyModel : public QAbstractItemModel, public PropertyRowOwner
{
    Q_OBJECT

public:
    explicit CPropertyModel(QObject *parent = nullptr);
    ~CPropertyModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QModelIndex buddy(const QModelIndex &index) const override;

    void clear();
    // Appends a class row for `object` with its user and dynamic properties.
    void addItem(QObject *object);
    // Brings the dynamic rows of a shown object in line with the object:
    // rows of removed or hidden properties go, new properties get rows at
    // the end.
    void updateItem(QObject *object, const QModelIndex &parent = QModelIndex());
    // The row of `index`; null unless it is a valid index of a property model.
    static CProperty *itemAt(const QModelIndex &index);

    // What the model tells of a cell beyond Qt's roles.
    enum Role {
        // The ReadableValue::Cell of a Value cell shown readably; TextCell
        // for every other cell.
        ValueCellRole = Qt::UserRole + 1
    };
    // The ReadableValue::Cell of `index`; TextCell for indexes of any
    // other model.
    static int valueCellAt(const QModelIndex &index);

    // Whether idle Value cells show readable values rather than raw ones.
    void setReadableValues(bool readable);

Q_SIGNALS:
    void propertyChanged();
    // A write through a row changed what `object` holds; emitted before
    // propertyChanged() for the same write.
    void propertyValueChanged(QObject *object, const QString &name, const QVariant &oldValue,
                              const QVariant &newValue);

private Q_SLOTS:
    void slotPropertyChanged();

private:
    // Told of every write by the rows themselves.
    void rowValueChanged(const PropertyWrite &write) override;
    void rowWriteEnded() override;
    void rowValueShown(CProperty *row) override;

private:
    struct RunningRefresh;
    class RetiredRows;

    // Takes `row`, and the rows below it, out of the tree; it is freed once
    // control returns to the event loop.
    void retire(CProperty *row);
    // Invalidates the persistent indexes of rows that `retired` holds.
    void forgetIndexesInto(const QObject *retired);
    // Whether `item` is a row of the tree shown now, the root included.
    bool isInTree(const CProperty *item) const;

    void addDynamicProperties(CProperty *classRow, QObject *object);
    CProperty *firstClassRowOf(const QObject *object) const;
    void refreshClassRow(CProperty *classRow, QObject *object, CProperty *announced);
    bool refreshLater(const CProperty *classRow);
    void changeRows(CProperty *classRow, QObject *object, const QObjectList &rows,
                    const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added);
    bool changeRowsOnce(CProperty *classRow, const QPointer<QObject> &object, const QObjectList &rows,
                        const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added);
    void takeOutRows(RunningRefresh &refresh, const QObjectList &rows, const QHash<QByteArray, CProperty *> &gone);
    bool takeOutRun(RunningRefresh &refresh, int row, QObjectList::const_iterator first,
                    QObjectList::const_iterator last);
    static void moveToBack(RunningRefresh &refresh, int count);
    RunningRefresh *runningRefresh(const QObject *classRow) const;
    int childPosition(const QObject *parent, int row) const;
    int rowAtPosition(const QObject *parent, int position) const;
    CProperty *itemFor(const QModelIndex &index) const;
    QModelIndex indexOf(CProperty *item, int column) const;
    int rowOf(const CProperty *item) const;
    // Whether the cell of `item` in `column` is a Value cell shown readably.
    bool showsReadably(const CProperty *item, int column) const;
    int valueCell(const CProperty *item, int column) const;
    bool showsCheckBox(const CProperty *item, int column) const;
    // Appends a dynamic row for each of `names`.
    void appendDynamicRows(CProperty *classRow, QObject *object, const QList<QByteArray> &names);

    // An object that was added, and its first class row. The pointer tells
    // whether it is still the object that was added: a destroyed object's
    // address may be reused by another.
    struct ShownObject
    {
        QPointer<QObject> object;
        CProperty *classRow;
        // The object's list of dynamic property names, and its port
        // show-name switch, when the class row's rows were last brought in
        // line with them. A refresh that finds the object's list still
        // shared with this copy, and the switch as it was, has nothing to
        // change.
        QList<QByteArray> namesInLine = {};
        bool portShowNamesHiddenInLine = false;
    };
    // The record of the first class row of `object`, when it is `classRow`.
    ShownObject *recordOf(const CProperty *classRow, const QObject *object);

    CProperty *m_rootItem;
    // The first class row of every object added since the last clear().
    QHash<const QObject *, ShownObject> m_firstClassRows;
    // The refreshes under way that change rows: hosts may start one from a
    // signal another one sends.
    QVector<RunningRefresh *> m_refreshing;
    // Between the announcements of a refresh's removal of rows.
    bool m_removingRows = false;
    // The rows taken out of the tree since control last returned to the
    // event loop.
    QPointer<RetiredRows> m_retiredRows;
    bool m_readableValues = false;
    // Counts the Value cells announced by the rows' writes: setData()
    // announces its cell itself only when the write did not.
    quint64 m_shownWrites = 0;
};

#endif // CPROPERTYMODEL_H
