#include "CVariantDelegate.h"

#include "CProperty.h"
#include "CPropertyModel.h"
#include "EditorHints.h"
#include "PropertyAnnotations.h"

#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>

namespace {

// The editors that write every change through the row as it happens.
bool writesLive(int editType)
{
    switch (editType) {
    case CProperty::LineEdit:
    case CProperty::SpinBox:
    case CProperty::DoubleSpinBox:
    case CProperty::CheckBox:
        return true;
    default:
        return false;
    }
}

bool hasSignal(const QWidget *widget, const char *signature)
{
    return widget->metaObject()->indexOfSignal(signature) != -1;
}

} // namespace

CVariantDelegate::CVariantDelegate(QObject *parent)
    : QItemDelegate(parent)
{
    signalMapper = new QSignalMapper(this);
    // Commit before close: an editor that reports editFinished() keeps what
    // the user entered.
    connect(signalMapper, SIGNAL(mapped(QWidget*)), this, SIGNAL(commitData(QWidget*)));
    connect(signalMapper, SIGNAL(mapped(QWidget*)), this, SIGNAL(closeEditor(QWidget*)));
    timer = new QTimer(this);
    connect(timer, SIGNAL(timeout()), this, SLOT(setTime()));
}

CVariantDelegate::~CVariantDelegate()
{
    delete signalMapper;
    delete timer;
}

QSize CVariantDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(0, 5);
}

QWidget *CVariantDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // Indexes that are not rows of a property model get Qt's own handling.
    CProperty *row = CPropertyModel::itemAt(index);
    if (!row)
        return QItemDelegate::createEditor(parent, option, index);
    QWidget *editor = nullptr;
    switch (row->editType()) {
    case CProperty::LineEdit:
    case CProperty::SpinBox:
    case CProperty::DoubleSpinBox:
    case CProperty::ComboBox:
    case CProperty::CheckBox:
        editor = row->createEditor(parent, option);
        break;
    case CProperty::PushButton:
        editor = row->createEditor(parent, option);
        if (editor)
            connectPushButton(editor, index);
        else
            editor = QItemDelegate::createEditor(parent, option, index);
        break;
    default:
        editor = QItemDelegate::createEditor(parent, option, index);
        break;
    }
    applyEditorHints(editor, row->editorHints());
    return editor;
}

void CVariantDelegate::connectPushButton(QWidget *editor, const QModelIndex &index) const
{
    const QString value = index.model()->data(index, Qt::EditRole).toString();
    if (hasSignal(editor, "clicked()")) {
        const QString request = CPropertyModel::itemAt(index)->name() + QStringLiteral("@@") + value;
        connect(editor, SIGNAL(clicked()), signalMapper, SLOT(map()));
        signalMapper->setMapping(editor, request);
        connect(signalMapper, SIGNAL(mapped(QString)), this, SLOT(eidtorText(QString)),
                Qt::UniqueConnection);
    }
    if (hasSignal(editor, "editFinished()")) {
        connect(editor, SIGNAL(editFinished()), signalMapper, SLOT(map()));
        signalMapper->setMapping(editor, editor);
    }
}

void CVariantDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    CProperty *row = CPropertyModel::itemAt(index);
    if (!row) {
        QItemDelegate::setEditorData(editor, index);
        return;
    }
    // Loading never writes: a refresh reloads open editors, and one the row
    // built under another edit type would hand the loaded value to the
    // row's live writes. Nor may it commit, close or open a window.
    signalMapper->blockSignals(true);
    editor->blockSignals(true);
    const QVariant value = index.model()->data(index, Qt::EditRole);
    if (!writesLive(row->editType()) || !row->setEditorData(editor, value))
        QItemDelegate::setEditorData(editor, index);
    editor->blockSignals(false);
    signalMapper->blockSignals(false);
}

void CVariantDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    CProperty *row = CPropertyModel::itemAt(index);
    if (!row) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    const int editType = row->editType();
    if (writesLive(editType))
        return;
    if (editType == CProperty::ComboBox
        && PropertyAnnotations::read(row->propertyObject(), PropertyAnnotations::ComboBoxItemPrefix,
                                     row->name()).isValid()) {
        const QVariant text = row->editorData(editor);
        if (text.isValid()) {
            model->setData(index, text, Qt::EditRole);
            return;
        }
    }
    QItemDelegate::setModelData(editor, model, index);
}

// Signals are blocked so that no assignment reaches the row's live writes.
void CVariantDelegate::applyEditorHints(QWidget *editor, const QString &hints) const
{
    if (!editor || hints.isEmpty())
        return;
    const QVector<EditorHints::Assignment> assignments = EditorHints::parse(hints);
    editor->blockSignals(true);
    for (const EditorHints::Assignment &assignment : assignments) {
        const QByteArray name = assignment.name.toUtf8();
        editor->setProperty(name.constData(), assignment.value);
    }
    editor->blockSignals(false);
}

void CVariantDelegate::eidtorText(QString str)
{
    Q_EMIT signalCustomWindow(str);
}

void CVariantDelegate::setTime()
{
    timer->stop();
}
