#ifndef CHANGELOG_H
#define CHANGELOG_H

#include <QtWidgets/QPlainTextEdit>

// Lists the property values changed in the property view: the time, the
// block, the property and its value before and after.
class ChangeLog : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ChangeLog(QWidget *parent = nullptr);

public Q_SLOTS:
    void record(QObject *object, const QString &name, const QVariant &oldValue, const QVariant &newValue);
};

#endif // CHANGELOG_H
