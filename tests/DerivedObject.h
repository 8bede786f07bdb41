/*
 * Adds a user property and a non-user one below those of PlainObject, giving tests an object with
 * properties from two class levels; its setters just store the value and emit no signal.
 */
#ifndef DERIVEDOBJECT_H
#define DERIVEDOBJECT_H

#include "PlainObject.h"

#include <QtCore/QString>

// Inherited user properties come before the class's own.
class DerivedObject : public PlainObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled USER true)
    Q_PROPERTY(QString note READ note WRITE setNote)

public:
    using PlainObject::PlainObject;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    QString note() const { return m_note; }
    void setNote(const QString &note) { m_note = note; }

private:
    bool m_enabled = false;
    QString m_note;
};

#endif // DERIVEDOBJECT_H
