#include "CProperty.h"

#include "CPropertyPrivate.h"
#include "EditSession.h"
#include "EditorKind.h"
#include "EnumValue.h"
#include "HostBlock.h"
#include "ObjectCache.h"
#include "PropertyAnnotations.h"
#include "PropertyRowOwner.h"
#include "TypedText.h"
#include "ValueWrite.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>


namespace {

// Loads an editor with its own signals blocked, so that loading never
// writes back to the property.
void loadSilently(const EditorKind &kind, QWidget *editor, const QVariant &data)
{
    editor->blockSignals(true);
    kind.load(editor, data);
    editor->blockSignals(false);
}

} // namespace

CProperty::CProperty(const QString &name, QObject *propertyObject, QObject *parent)
    : QObject(parent)
    , m_propertyObject(propertyObject)
    , m_minimum(-2147483647.0)
    , m_maximum(2147483647.0)
    , m_name(name)
    , d(std::make_unique<CPropertyPrivate>(*this))
{
    const QString label = initShowName();
    setObjectName(label);
    d->labelIsName = label == m_name;
    CPropertyPrivate::joinParent(*this);
}

// A row the host deletes leaves its parent's rows; rows deleted with
// their parent, whose class is already gone by then, need not.
CProperty::~CProperty()
{
    CPropertyPrivate::leaveParent(*this);
}

CProperty *CPropertyPrivate::makeRow(const QString &name, QObject *object, CProperty &parent, int at)
{
    auto *row = new CProperty(name, object, &parent);
    RowList &rows = *of(parent).rows;
    if (at >= 0 && at != rows.size() - 1) {
        rows.takeRun(rows.size() - 1, 1);
        rows.insert(at, row);
    }
    return row;
}

CProperty *CPropertyPrivate::makeShownRow(const QString &text, QObject *owner, RowKind kind)
{
    Q_ASSERT(!qobject_cast<CProperty *>(owner) && (kind == RowKind::Group || kind == RowKind::Field));
    auto *row = new CProperty(text, nullptr, owner);
    of(*row).kind = kind;
    return row;
}

void CPropertyPrivate::joinParent(CProperty &row)
{
    auto *parent = qobject_cast<CProperty *>(row.parent());
    if (!parent)
        return;
    std::unique_ptr<RowList> &rows = of(*parent).rows;
    if (!rows)
        rows = std::make_unique<RowList>();
    rows->append(&row);
}

void CPropertyPrivate::leaveParent(CProperty &row)
{
    auto *parent = qobject_cast<CProperty *>(row.parent());
    if (parent && of(row).slot >= 0 && of(*parent).rows)
        of(*parent).rows->takeRun(rowNumberOf(row, *parent), 1);
}

bool CProperty::event(QEvent *event)
{
    return QObject::event(event);
}

QVariant CProperty::dynamicRowMarker() const
{
    return d->isDynamicRow ? QVariant(true) : QVariant();
}

void CProperty::setDynamicRowMarker(const QVariant &marker)
{
    d->isDynamicRow = marker.toBool();
}

QString CProperty::initShowName() const
{
    const auto portLabel = [this](const QLatin1String &prefix) -> QString {
        QString port = m_name;
        port.remove(QString(prefix));
        //: A port's row label is this, the port name, then the label's end.
        return tr("端口") + port + tr("显示名称");
    };
    const QLatin1String inPort(PropertyAnnotations::InPortShowNamePrefix);
    const QLatin1String outPort(PropertyAnnotations::OutPortShowNamePrefix);
    if (m_name.startsWith(inPort))
        return portLabel(inPort);
    if (m_name.startsWith(outPort))
        return portLabel(outPort);
    if (m_name == QLatin1String(PropertyAnnotations::ShowName))
        //: Row label of the element's show name, the _ShowName property.
        return tr("图元显示名称");
    QString label;
    if (HostBlock::propertyLabel(m_propertyObject.data(), m_name, &label))
        return label;
    return m_name;
}

const QByteArray &CProperty::propertyName() const
{
    return d->propertyName;
}

QVariant CProperty::value(int role) const
{
    Q_UNUSED(role)
    if (!m_propertyObject)
        return {};
    if (d->isDynamicRow)
        return ObjectCache::dynamicValue(d->cache, m_propertyObject.data(), propertyName());
    return m_propertyObject->property(propertyName().constData());
}

// Every object that holds the value already is left alone; the write ends
// when any other was written to or refused it.
void CProperty::setValue(const QVariant &value)
{
    if (hasLostProperty())
        return;
    // A push button's default commit hands over its checked state, which is
    // not a value of the property.
    const bool isButtonState = value.userType() == QMetaType::Bool && editType() == PushButton;
    const QPointer<CProperty> alive(this);
    const ValueWrite::Outcome outcome
        = ValueWrite::throughRow(*this, isButtonState ? ValueWrite::Mode::AnnounceOnly : ValueWrite::Mode::Put, value);
    if (alive)
        d->lastWrite = outcome.ignored() ? CPropertyPrivate::LastWrite::Ignored : CPropertyPrivate::LastWrite::Taken;
}

// The row's object, or its dynamic property, is gone: there is nothing to
// change, and a write would put a removed property back.
bool CProperty::hasLostProperty() const
{
    if (d->kind != CPropertyPrivate::RowKind::Property)
        return false;
    return !m_propertyObject || (d->isDynamicRow && !CPropertyPrivate::keepsDynamicName(*this));
}

// The nearest ancestor that is not a row owns the tree; `object` is set to
// it, so that the caller can tell whether it still exists.
PropertyRowOwner *CProperty::findOwner(QObject **object) const
{
    QObject *ancestor = parent();
    while (qobject_cast<CProperty *>(ancestor))
        ancestor = ancestor->parent();
    *object = ancestor;
    return dynamic_cast<PropertyRowOwner *>(ancestor);
}

// The slots of the editors the row builds: a spin box signals its value
// also when Enter leaves it unchanged, which is no input.
void CProperty::setValue(double value)
{
    EditSession::writeInput(sender(), *this, QVariant(value));
}

void CProperty::setValue(int value)
{
    EditSession::writeInput(sender(), *this, QVariant(value));
}

// The line edit's text, as a value of the property's type where it keeps
// one; nothing is written while the text is none, or the line edit does
// not accept it.
void CProperty::setValue(QString value)
{
    QVariant typed;
    if (TypedText::lineEditValue(qobject_cast<const QLineEdit *>(sender()), *this, value, &typed)) {
        EditSession::writeInput(sender(), *this, typed);
    } else if (EditSession *session = EditSession::of(sender())) {
        session->refuse(value);
    }
}

void CProperty::setEditorHints(const QString &hints)
{
    m_editorHints = hints;
}

QString CProperty::editorHints() const
{
    return m_editorHints;
}

QWidget *CProperty::createEditor(QWidget *parent, const QStyleOptionViewItem &option)
{
    Q_UNUSED(option)
    const EditorKind *kind = EditorKind::of(editType());
    return kind ? kind->create({this, parent, m_minimum, m_maximum}) : nullptr;
}

QVariant CProperty::editorData(QWidget *editor)
{
    const EditorKind *kind = EditorKind::of(editType());
    return kind && kind->isEditorOf(editor) ? kind->read(editor) : QVariant();
}

bool CProperty::setEditorData(QWidget *editor, const QVariant &data)
{
    const EditorKind *kind = EditorKind::of(editType());
    if (!kind || !kind->isEditorOf(editor))
        return false;
    loadSilently(*kind, editor, data);
    return true;
}

QVariant CProperty::annotation(const char *prefix) const
{
    return CPropertyPrivate::annotationOf(*this, prefix);
}

int CProperty::editType() const
{
    return EditorKind::annotatedEditType(*this).value_or(LineEdit);
}

bool CProperty::isReadOnly() const
{
    if (!m_propertyObject || hasLostProperty())
        return true;
    const QByteArray &name = propertyName();
    // A name is declared or dynamic, never both; the declared lookup is the
    // cheaper one, unless the row is known to show a dynamic property.
    if (d->isDynamicRow)
        return false;
    const QMetaObject *metaObject = m_propertyObject->metaObject();
    if (d->declaredIndex < 0)
        d->declaredIndex = metaObject->indexOfProperty(name.constData());
    if (d->declaredIndex >= 0)
        return !metaObject->property(d->declaredIndex).isWritable();
    return !isDynamicPropertyName(name);
}

// The view asks every row for its flags when it lays out the tree, so this
// must not search all of an object's names each time. The search starts
// where the row's name was found last, or where the model made the row;
// names before it go, new ones come after it, so it looks back first. Only
// where to look is remembered, never the answer.
bool CProperty::isDynamicPropertyName(const QByteArray &name) const
{
    const QList<QByteArray> names = m_propertyObject->dynamicPropertyNames();
    const int count = names.size();
    const int hint = qMin(d->dynamicNameHint, count);
    const auto foundAt = [this, &names, &name](int position) {
        if (names.at(position) != name)
            return false;
        d->dynamicNameHint = position;
        return true;
    };
    if (hint < count && foundAt(hint))
        return true;
    for (int position = hint; position-- > 0;) {
        if (foundAt(position))
            return true;
    }
    for (int position = hint + 1; position < count; ++position) {
        if (foundAt(position))
            return true;
    }
    return false;
}

bool CProperty::isRoot() const
{
    return d->kind != CPropertyPrivate::RowKind::Property;
}

QString CProperty::name() const
{
    return m_name;
}

QObject *CProperty::propertyObject() const
{
    return m_propertyObject.data();
}

CProperty *CProperty::findPropertyObject(QObject *object)
{
    if (m_propertyObject.data() == object)
        return this;
    const RowList *rows = CPropertyPrivate::rowsOf(*this);
    for (int row = 0; rows && row < rows->size(); ++row) {
        if (CProperty *found = rows->at(row)->findPropertyObject(object))
            return found;
    }
    return nullptr;
}
