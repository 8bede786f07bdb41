#ifndef ROWREFRESHER_H
#define ROWREFRESHER_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVector>

QT_BEGIN_NAMESPACE
class QModelIndex;
QT_END_NAMESPACE

class CProperty;
class CPropertyModel;

// What the model's updateItem() does to rows: brings the dynamic rows of a
// shown object in line with the object, taking out the rows of removed or
// hidden properties and appending rows for new ones, each change announced
// through the model. Part of the model, which it dies with: a host may
// delete the model from any signal a refresh sends, and every step checks
// for that before it goes on.
class RowRefresher
{
public:
    explicit RowRefresher(CPropertyModel &model);
    ~RowRefresher();
    RowRefresher(const RowRefresher &) = delete;
    RowRefresher &operator=(const RowRefresher &) = delete;

    // The dynamic properties of `object` that get rows, in the object's
    // order.
    static QList<QByteArray> shownDynamicNames(QObject *object);
    // The same, for `classRow`, a new class row of `object`, which is in
    // line with them from now on.
    QList<QByteArray> shownNames(CProperty *classRow, QObject *object);
    // `classRow` shows `object`, unless an earlier class row does.
    void objectAdded(QObject *object, CProperty *classRow);
    // The model was emptied.
    void clear();
    void update(QObject *object, const QModelIndex &parent);

    // The first class row added for `object`, rows or none, since the last
    // clear(); null when the object is not shown.
    CProperty *firstClassRowOf(const QObject *object) const;
    // The object whose first class row `classRow` is; null when it is none.
    QObject *objectOf(const CProperty *classRow) const;

private:
    struct Running;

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

    ShownObject *recordOf(const CProperty *classRow, const QObject *object);
    Running *running(const QObject *classRow) const;
    void refreshClassRow(CProperty *classRow, QObject *object, CProperty *announced);
    bool refreshLater(const CProperty *classRow);
    void changeRows(CProperty *classRow, QObject *object, const QVector<CProperty *> &rows,
                    const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added);
    bool changeRowsOnce(CProperty *classRow, const QPointer<QObject> &object, const QVector<CProperty *> &rows,
                        const QHash<QByteArray, CProperty *> &gone, const QList<QByteArray> &added);
    void takeOutRows(Running &refresh, const QVector<CProperty *> &rows, const QHash<QByteArray, CProperty *> &gone);
    bool takeOutRun(Running &refresh, int row, int count);
    static void moveToBack(Running &refresh, int count);

    CPropertyModel &m_model;
    // The first class row of every object added since the last clear().
    QHash<const QObject *, ShownObject> m_firstClassRows;
    // The refreshes under way that change rows: hosts may start one from a
    // signal another one sends.
    QVector<Running *> m_running;
};

#endif // ROWREFRESHER_H
