#ifndef SHAREDROWS_H
#define SHAREDROWS_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObjectList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include "SharedObjects.h"

class CProperty;
class CPropertyModel;
class ObjectCache;

// The rows of objects edited together: one class row, and below it a row
// for each property that every object shows a row of, with the same value
// type and edit type, in the first object's order. Each row is a row of
// the first object, and writes through it go to every object. Part of the
// model, which it dies with: a host may delete the model, or change the
// set, from any signal that a change of the rows sends, and every step
// checks for that before it goes on.
class SharedRows final : public SharedObjects
{
public:
    explicit SharedRows(CPropertyModel &model);
    ~SharedRows();
    SharedRows(const SharedRows &) = delete;
    SharedRows &operator=(const SharedRows &) = delete;

    // Appends the class row of `objects`, two or more, to the empty model.
    void show(const QObjectList &objects);
    // Adds `object` to the set, unless it is in it already.
    void add(QObject *object);
    // Reads `object`, one of the set, again and brings the rows in line;
    // the other objects keep what was read of them, as their own rows
    // would.
    void update(QObject *object);
    // `gone`, one of the set, was destroyed: it leaves the set.
    void remove(const QObject *gone);
    // The model was emptied.
    void clear();
    // A write through a shared row changed an object.
    void valuesWritten();
    // The dynamic property `name` of `object` changed, as the object cache
    // saw.
    void propertyChanged(const QObject *object, const QByteArray &name);

    // Whether `object` is one of the set.
    bool contains(const QObject *object) const;
    // Whether `row` is a property row below the class row of the set.
    bool isSharedRow(const CProperty *row) const;
    QVector<QPointer<QObject>> objects() const override;
    quint64 version() const override { return m_version; }
    bool isReadOnly(const CProperty &row) const override;
    bool isMixed(const CProperty &row) const override;
    bool anyObject(const std::function<bool(QObject *object)> &holds) const override;
    bool remembered(const CProperty &row, Fact fact, const std::function<bool()> &find) const override;
    // The class row of the set; null when none is shown.
    CProperty *classRow() const { return m_classRow; }

private:
    // A row that one object of the set would show on its own.
    struct ShownRow
    {
        QByteArray name;
        int userType;
        int editType;
        bool readOnly;
        bool dynamic;
    };
    // A row is shared when every object shows one of the same key.
    struct RowKey
    {
        QByteArray name;
        int userType;
        int editType;
        bool operator==(const RowKey &other) const
        {
            return userType == other.userType && editType == other.editType && name == other.name;
        }
    };
    friend auto qHash(const RowKey &key, decltype(qHash(QByteArray())) seed) -> decltype(qHash(QByteArray()))
    {
        return qHash(key.name, seed) ^ decltype(seed)(key.userType * 31 + key.editType);
    }
    struct Tally
    {
        int objects = 0;
        int readOnly = 0;
    };
    // An object of the set; the key recognises it once it is destroyed.
    struct Member
    {
        QPointer<QObject> object;
        const QObject *key;
        QVector<ShownRow> rows;
    };
    struct Refreshing;

    QVector<ShownRow> shownRowsOf(QObject *object) const;
    void join(QObject *object);
    void readAgain(Member &member);
    int indexOf(const QObject *object) const;
    void count(const Member &member, int step);
    void readWrittenAgain();
    QVector<ShownRow> sharedRows();
    void refresh();
    void refreshOnce(Refreshing &refreshing);
    bool relabel(Refreshing &refreshing);
    bool takeOut(Refreshing &refreshing, int first, int count);
    bool takeOutUnshared(Refreshing &refreshing, const QVector<ShownRow> &wanted);
    bool putIn(Refreshing &refreshing, int at, const QVector<ShownRow> &rows);
    bool putInMissing(Refreshing &refreshing, const QVector<ShownRow> &wanted);
    // Makes the row of `shown` below `classRow` at row `at`, or after its
    // rows.
    void makeRow(const ShownRow &shown, CProperty &classRow, int at) const;
    bool keepsFacts(ObjectCache *cache) const;
    void forgetFacts() const { m_factsGeneration = 0; }

    CPropertyModel &m_model;
    QPointer<CProperty> m_classRow;
    QVector<Member> m_members;
    // Where each member stands in m_members, by its key.
    QHash<const QObject *, int> m_memberAt;
    QHash<RowKey, Tally> m_tallies;
    // The shared rows that some object of the set cannot write.
    QSet<QByteArray> m_readOnlyNames;
    quint64 m_version = 0;
    // Set while a refresh runs, and when a change asks for another pass.
    bool m_refreshing = false;
    bool m_askedAgain = false;
    bool m_writtenSinceRead = false;
    // The facts known of the shared rows, by property name: which are
    // known, and which hold. They hold while the cache's generation and the
    // set stay as they were when the facts were found, and the cache
    // follows every object of the set.
    struct Facts
    {
        // Whether every object has the property as a dynamic one.
        bool checked = false;
        bool keepable = false;
        quint8 known = 0;
        quint8 holding = 0;
    };
    mutable QHash<QByteArray, Facts> m_facts;
    mutable quint64 m_factsGeneration = 0;
    mutable quint64 m_factsVersion = 0;
    mutable bool m_cacheFollowsAll = false;
};

#endif // SHAREDROWS_H
