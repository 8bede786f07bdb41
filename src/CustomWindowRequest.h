#ifndef CUSTOMWINDOWREQUEST_H
#define CUSTOMWINDOWREQUEST_H

#include <QtCore/QObject>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QSignalMapper;
class QWidget;
QT_END_NAMESPACE

// The custom-window request of a push-button editor, "name@@value", kept on
// the editor. The mapper that sends it maps the editor to the text of the
// row's value at the press: the host's window may have changed the value
// since the editor was opened.
class CustomWindowRequest : public QObject
{
    Q_OBJECT

public:
    // Maps `editor`, which owns the request, to the request of the row of
    // `cell` in `mapper`. Connect the editor's signals to update() before
    // the mapper's map().
    CustomWindowRequest(QWidget *editor, QSignalMapper *mapper, const QModelIndex &cell);

    // The request of the row of `cell`: its property name, "@@" and its
    // value as text.
    static QString text(const QModelIndex &cell);

public Q_SLOTS:
    // Maps the editor to the request of the row's value now; a row that is
    // gone leaves the request as it was.
    void update();

private:
    QPointer<QSignalMapper> m_mapper;
    QPersistentModelIndex m_cell;
};

#endif // CUSTOMWINDOWREQUEST_H
