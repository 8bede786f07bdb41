#ifndef PLAINOBJECT_H
#define PLAINOBJECT_H

#include <QtCore/QObject>

// A plain object that is not a block: one user property, one that is not.
class PlainObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel USER true)
    Q_PROPERTY(int hidden READ hidden WRITE setHidden)

public:
    using QObject::QObject;

    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }
    int hidden() const { return m_hidden; }
    void setHidden(int hidden) { m_hidden = hidden; }

private:
    int m_level = 7;
    int m_hidden = 0;
};

#endif // PLAINOBJECT_H
