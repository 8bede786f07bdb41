#ifndef CPROPERTYMODEL_H
#define CPROPERTYMODEL_H

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

#include "FieldRows.h"
#include "ObjectCache.h"
#include "PropertyRowOwner.h"
#include "RowPresentation.h"
#include "RowFilter.h"
#include "RowRefresher.h"
#include "SharedRows.h"
#include "ValueNotifications.h"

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
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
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
    // the end. For an object edited together with others, the rows they
    // share are worked out again.
    void updateItem(QObject *object, const QModelIndex &parent = QModelIndex());
    // Appends one class row for `objects`, two or more, edited together:
    // a row for each property they share. The model is empty before.
    void addSharedItem(const QObjectList &objects);
    // Adds `object` to the objects edited together, unless it is one.
    void addSharedObject(QObject *object);
    // `gone`, one of the objects edited together, was destroyed.
    void removeSharedObject(const QObject *gone);
    // Whether `object` is one of the objects edited together.
    bool sharesObject(const QObject *object) const;
    // The row of `index`; null unless it is a valid index of a property model.
    static CProperty *itemAt(const QModelIndex &index);
    // The property row of the field row at `index`, or the row at `index`
    // itself; null as itemAt().
    static CProperty *propertyRowAt(const QModelIndex &index);
    // The field of the field row at `index`; -1 for any other row.
    static int fieldAt(const QModelIndex &index);
    // Whether property rows of compound values show their fields as rows
    // below them.
    void setCompoundFields(bool fields);
    bool compoundFields() const { return m_compoundFields; }
    // The row of property `name` below the first class row of `object`, or
    // the shared row when it is edited together with others; null when
    // there is none.
    CProperty *rowShowing(const QObject *object, const QByteArray &name) const;
    // The cell in `column` of the row of property `name` below class row
    // `classRow`; invalid when there is none.
    QModelIndex rowIndexOf(const QModelIndex &classRow, const QByteArray &name, int column) const;
    // The object that class row `classRow` shows; null once destroyed.
    QObject *objectOfClassRow(int classRow) const;
    // The path of the group row at `index`, or of the group of the
    // property row there; empty for any other row.
    QStringList groupPath(const QModelIndex &index) const;
    // Whether `index` is a group row of this model.
    static bool isGroupRow(const QModelIndex &index);
    // The group rows shown now.
    QVector<QModelIndex> groupRows() const;
    // The group rows made since the last call that are still shown.
    QVector<QModelIndex> takeNewGroupRows();

    // What the model tells of a cell beyond Qt's roles.
    enum Role {
        // The ReadableValue::Cell of a Value cell shown readably; TextCell
        // for every other cell.
        ValueCellRole = Qt::UserRole + 1,
        // Whether a Value cell draws a reset button.
        ResetButtonRole
    };
    // The ReadableValue::Cell of `index`; TextCell for indexes of any
    // other model.
    static int valueCellAt(const QModelIndex &index);

    // The display settings the model's roles answer from. A change shows
    // once views repaint.
    const RowPresentation &presentation() const { return m_presentation; }
    RowPresentation &presentation() { return m_presentation; }
    // Whether read-only rows can be made current and selected, so that
    // their values can be copied.
    void setReadOnlyRowsEnabled(bool enabled);
    // Leaves out the property rows that do not match `text`, trimmed: a row
    // matches when its label or property name contains it, ignoring case,
    // and every row of a class row whose own label does. Class rows stay.
    // Empty shows every row.
    void setFilterText(const QString &text);
    // The text as given, untrimmed.
    QString filterText() const { return m_filter.text(); }
    // Shows the rows of each class row in alphabetical order (RowOrdering)
    // rather than in their own, as one change of the layout.
    void setRowsAlphabetical(bool alphabetical);
    bool rowsAlphabetical() const { return m_filter.isAlphabetical(); }
    // What the filter text matches, and whether only modified rows show
    // (RowFilter::Option).
    void setFilterOptions(int options);
    int filterOptions() const { return m_filter.options(); }
    // Applies a filter that reads values again, after a change of how
    // they show.
    void refilterValues();
    // The row of `cell`, being edited, stays shown whatever becomes of its
    // value, until called with an invalid index.
    void keepShown(const QModelIndex &cell);

Q_SIGNALS:
    void propertyChanged();
    // A write through a row changed what `object` holds; emitted before
    // propertyChanged() for the same write.
    void propertyValueChanged(QObject *object, const QString &name, const QVariant &oldValue,
                              const QVariant &newValue);
    // The same write, with the label of the row it went through; emitted
    // first.
    void rowWritten(const PropertyWrite &write);

private Q_SLOTS:
    void slotPropertyChanged();

private:
    // Told of every write by the rows themselves.
    void rowValueChanged(const PropertyWrite &write) override;
    void rowWriteEnded() override;
    void rowValueShown(CProperty *row) override;
    const SharedObjects *sharedRowsOf(const CProperty &row) const override;
    ObjectCache *objectCache() override { return &m_cache; }

private:
    class RetiredRows;
    friend class RowRefresher;
    friend class SharedRows;

    // Takes `row`, and the rows below it, out of the tree; it is freed once
    // control returns to the event loop.
    void retire(CProperty *row);

    // The tree's changes, each announced, through which the refresher and
    // the shared rows change it. `stillThere` tells, as hosts are told,
    // whether the rows are still the caller's to change. A host that
    // empties or deletes the model on the way takes the parent row out with
    // it, and the change is then not ended, since that would name the
    // parent row: false then.
    //
    // Takes the `count` rows from row `first` on below `parentRow` out of
    // the tree as one removal.
    bool takeOutRun(CProperty *parentRow, int first, int count, const std::function<bool()> &stillThere);
    // Puts `count` rows in below `parentRow` at row `at` as one insertion,
    // `make(row)` making each at its row.
    bool putInRun(CProperty *parentRow, int at, int count, const std::function<bool()> &stillThere,
                  const std::function<void(int)> &make);
    // Appends a class row labelled `label`, whose rows `fill` makes, as one
    // insertion.
    CProperty *appendClassRow(const QString &label, const std::function<void(CProperty &)> &fill);
    // The objects shown since the last clear() are read through the cache
    // of their annotations and values.
    void watch(QObject *object);
    void unwatchAll();
    // Invalidates the persistent indexes of rows that `retired` holds.
    void forgetIndexesInto(const QObject *retired);
    // Whether `item` is a row of the tree shown now, the root included.
    bool isInTree(const CProperty *item) const;
    // Asserts the tree's invariants, in builds with assertions.
    void checkTree() const;

    CProperty *itemFor(const QModelIndex &index) const;
    QModelIndex indexOf(CProperty *item, int column) const;
    int rowOf(const CProperty *item) const;
    // Whether the cell of `item` in `column` is a Value cell shown readably.
    bool showsReadably(const CProperty *item, int column) const;
    int valueCell(const CProperty *item, int column) const;
    bool showsCheckBox(const CProperty *item, int column) const;
    // Whether `item`'s Value cell, in `column`, shows objects edited
    // together that hold different values.
    bool showsMixed(const CProperty *item, int column) const;
    QVariant mixedValuesTip(const CProperty &item) const;
    // Appends a dynamic row for each of `names`.
    void appendDynamicRows(CProperty *classRow, QObject *object, const QList<QByteArray> &names);
    // The row of property `name` below `classRow`, shown or left out by
    // the filter; null when there is none.
    CProperty *rowNamed(const CProperty *classRow, const QByteArray &name) const;

    // Rows below class rows change with every row of the model in place:
    // `change` runs with the filter lifted, which applies again after it.
    template <typename Change>
    void changeRows(Change change);
    // Shows the rows the filter left out; false when a host told of it
    // deleted the model.
    bool liftFilter();
    void applyFilter();
    // Leaves out the rows `pass` leaves out, and only those, announced as
    // one change of the layout.
    void leaveOut(RowFilter::Pass pass);
    // The class row, and the node of its shape, whose shown rows are the
    // rows of a class or group row; no class row for other rows.
    struct ShownNode
    {
        const CProperty *classRow = nullptr;
        const RowFilter::Shape *shape = nullptr;
        int node = 0;
    };
    ShownNode nodeOf(const CProperty *item) const;
    int rowCountOf(const CProperty *item) const;
    // Reads the rows' groups again once control returns to the event loop.
    void regroupLater();
    // Reads the rows of `object` again, once control returns to the event
    // loop, when the filter depends on values.
    void recheckLater(QObject *object);
    void lookAgainLater();
    void lookAgain();
    // Whether the rows of `changed` would show otherwise now.
    bool showsOtherwise(const QVector<QPointer<QObject>> &changed);
    void followValues();
    QVariant displayed(const CProperty *item, int column) const;
    QString accessibleText(const CProperty &item, int column) const;
    QString accessibleDescription(const QModelIndex &index, const CProperty &item) const;
    // Reads at once what the filter reads of the rows of `classRow`.
    void readAllOf(const CProperty &classRow);
    // The text the Value cell of `row` shows.
    QString shownValueText(const CProperty &row) const;
    void retireAll(const QVector<CProperty *> &rows);
    // Whether `item` shows the fields of its value as rows.
    bool showsFields(const CProperty *item) const;
    // Notes for each row of `classRow` whether its value has fields, the
    // dynamic values read in one pass.
    void learnFieldsOf(const CProperty &classRow) const;
    // The values of the rows of `object` may have changed type.
    void fieldsUnsureOf(const QObject *object);
    // The field rows below `item`, made as a view or a host first reaches
    // them; null when it shows none.
    const FieldRows::Fields *fieldsBelow(const CProperty *item) const;
    void retireFieldsOf(CProperty *row);
    // Takes away the field rows of every row, or of `row`, each row's as
    // one removal; false when a host told of one deleted the model.
    bool dropAllFields();
    bool dropFieldsOf(CProperty *row);
    // Fits the field rows made to the values: a value whose type changed
    // loses them, a list keeps one row for each item it has now.
    void refitFields();
    bool refitFieldsOf(CProperty *row);
    bool resizeRows(CProperty *row, int rows, bool retyped);
    bool announceNewFields(CProperty *row, bool list, int rows);
    QVariant fieldData(const QModelIndex &index, int role) const;
    bool setFieldData(const QModelIndex &index, const QVariant &value);

    // Before the rows, which learn it as they are made; reads fill it.
    mutable ObjectCache m_cache;
    CProperty *m_rootItem;
    RowRefresher m_refresher;
    SharedRows m_shared;
    // Between the announcements of a refresh's removal of rows.
    bool m_removingRows = false;
    // The rows taken out of the tree since control last returned to the
    // event loop.
    QPointer<RetiredRows> m_retiredRows;
    RowPresentation m_presentation;
    bool m_readOnlyRowsEnabled = false;
    QVector<const QObject *> m_watched;
    RowFilter m_filter;
    bool m_regroupPending = false;
    bool m_compoundFields = false;
    // Made as they are reached, also by const reads.
    mutable FieldRows m_fieldRows;
    // The class rows whose rows' values changed since they were last seen
    // to have fields or not.
    mutable QSet<const CProperty *> m_fieldsUnsure;
    bool m_lookAgainPending = false;
    QVector<QPointer<QObject>> m_recheckedObjects;
    ValueNotifications m_valueNotifications;
    QVector<QPointer<CProperty>> m_newGroupRows;
    // Changes of rows under way, which the filter waits for.
    int m_changingRows = 0;
    // Counts changes of the rows and of the rows the filter leaves out.
    int m_treeChanges = 0;
    // Counts the Value cells announced by the rows' writes: setData()
    // announces its cell itself only when the write did not.
    quint64 m_shownWrites = 0;
};

#endif // CPROPERTYMODEL_H
