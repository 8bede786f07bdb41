#ifndef CHANGELOG_H
#define CHANGELOG_H

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtWidgets/QPlainTextEdit>

// Lists, per block, which property values changed since they were last
// looked at. The property view says only that something changed, so the
// log compares the shown blocks with what it saw before.
class ChangeLog : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ChangeLog(QWidget *parent = nullptr);

    void watch(const QList<QObject *> &blocks);

public Q_SLOTS:
    void recordChanges();

private:
    using Values = QMap<QByteArray, QVariant>;
    static Values valuesOf(const QObject *block);

    QList<QPointer<QObject>> m_blocks;
    QList<Values> m_seen;
};

#endif // CHANGELOG_H
