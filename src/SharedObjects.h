#ifndef SHAREDOBJECTS_H
#define SHAREDOBJECTS_H

#include <QtCore/QPointer>
#include <QtCore/QVector>

#include <functional>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

class CProperty;

// The objects edited together, as the rows that write to them see them:
// the model's shared rows are one such set.
class SharedObjects
{
public:
    // The objects written to, in the order they were given.
    virtual QVector<QPointer<QObject>> objects() const = 0;
    // Changes whenever an object joins or leaves the set.
    virtual quint64 version() const = 0;
    // Whether some object of the set cannot write the property of `row`.
    virtual bool isReadOnly(const CProperty &row) const = 0;
    // Whether the objects hold different values for the property of `row`.
    virtual bool isMixed(const CProperty &row) const = 0;
    // Whether `holds` holds for some object of the set that is alive,
    // without a copy of the set.
    virtual bool anyObject(const std::function<bool(QObject *object)> &holds) const = 0;
    // What a row of objects edited together shows of all of them, each a
    // pass over the set, kept while nothing changed that they read: whether
    // the values differ, whether any differs from its default (both for
    // rows of dynamic properties), and whether any object has a default for
    // the property (an annotation, for every row).
    enum Fact { Mixed = 1, Modified = 2, AnyDefault = 4 };
    // The `fact` of `row`, from `find` when it is not known.
    virtual bool remembered(const CProperty &row, Fact fact, const std::function<bool()> &find) const = 0;

protected:
    ~SharedObjects() = default;
};

#endif // SHAREDOBJECTS_H
