#ifndef SIGNATURECONNECTION_H
#define SIGNATURECONNECTION_H

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

// Connections made by signature, SIGNAL() and SLOT(), fail only at run time
// and with no more than a warning, for example where a Qt version lacks the
// signal. These insist, in debug builds, that both ends exist, so that every
// test that builds the connection fails when one is missing.
namespace SignatureConnection {

// Whether `object` has `member`, as SIGNAL() or SLOT() spells it: a code
// digit, then the signature.
inline bool hasMember(const QObject *object, const char *member)
{
    const QByteArray signature = QMetaObject::normalizedSignature(member + 1);
    return object->metaObject()->indexOfMethod(signature.constData()) != -1;
}

inline void connect(const QObject *sender, const char *signal, const QObject *receiver, const char *method,
                    Qt::ConnectionType type = Qt::AutoConnection)
{
    Q_ASSERT_X(hasMember(sender, signal), "SignatureConnection::connect", signal);
    Q_ASSERT_X(hasMember(receiver, method), "SignatureConnection::connect", method);
    QObject::connect(sender, signal, receiver, method, type);
}

} // namespace SignatureConnection

#endif // SIGNATURECONNECTION_H
