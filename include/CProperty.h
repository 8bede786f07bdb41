#ifndef CPROPERTY_H
#define CPROPERTY_H

#include "PropertyTreeViewGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

QT_BEGIN_NAMESPACE
class QEvent;
class QStyleOptionViewItem;
class QWidget;
QT_END_NAMESPACE

class PropertyRowOwner;

// One row of the property tree: the invisible root, the class row of a shown
// object, or the row of one of its properties. Property rows read and write
// the property on the borrowed object through Qt's property system.
class PROPERTYTREEVIEW_EXPORT CProperty : public QObject
{
    Q_OBJECT

public:
    // Edit-type codes of the "_ValueEditType_<name>" annotation. Any other
    // code gives the row Qt's standard editor for the value's type.
    enum ValueEditType {
        LineEdit = 0,
        SpinBox = 1,
        DoubleSpinBox = 2,
        ComboBox = 3,
        CheckBox = 4,
        PushButton = 6
    };

    // The row of property `name` of `propertyObject`, or the root or a class
    // row labelled `name` when `propertyObject` is null. A property row's
    // label, its objectName(), is fixed here: port show names and _ShowName
    // get the library's labels, a block's other rows ask
    // CBlock::getPropertyShowName(), any other row shows the name.
    CProperty(const QString &name, QObject *propertyObject, QObject *parent);
    ~CProperty() override;
    bool event(QEvent *event) override;

    // The current value of the property, the same for every role; invalid
    // for rows without an object and for names the object does not know.
    virtual QVariant value(int role = Qt::UserRole) const;
    // Writes a differing value to the property and emits propertyChanged().
    virtual void setValue(const QVariant &value);
    // Replaces the editor-hint text ("name=value;" assignments) applied to
    // every editor opened for this row.
    virtual void setEditorHints(const QString &hints);
    // The editor that the row's "_ValueEditType_<name>" annotation asks for,
    // connected so that every change in it is written at once; null for
    // edit types that use Qt's standard editor.
    virtual QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option);
    // The value shown by an editor this row built; invalid for any other.
    virtual QVariant editorData(QWidget *editor);
    // Loads `data` into an editor this row built, without writing it back;
    // false when the row has no editor of its own for its edit type.
    virtual bool setEditorData(QWidget *editor, const QVariant &data);

    QString editorHints() const;
    // The code of the row's "_ValueEditType_<name>" annotation; LineEdit when
    // the object has none.
    int editType() const;
    // True for rows without an object, declared properties without WRITE and
    // dynamic properties the object no longer has.
    bool isReadOnly() const;
    // True for the root item and class rows, which show no property.
    bool isRoot() const;
    // The property name, as the object knows it; labels may differ.
    QString name() const;
    // The shown object; null for the root and class rows, and once the
    // object has been destroyed.
    QObject *propertyObject() const;
    // The first item of this subtree, in pre-order, that shows `object`.
    CProperty *findPropertyObject(QObject *object);

Q_SIGNALS:
    // Emitted by setValue() for every value that differs from the current one.
    void propertyChanged();

private Q_SLOTS:
    void setValue(double value);
    void setValue(int value);
    void setValue(QString value);

private:
    bool hasLostProperty() const;
    PropertyRowOwner *findOwner(QObject **object) const;
    static void announceChange(PropertyRowOwner *owner, const QPointer<CProperty> &row);
    QString initShowName() const;
    const QByteArray &propertyName() const;
    QVariant annotation(const char *prefix) const;
    bool isDynamicPropertyName(const QByteArray &name) const;

    QPointer<QObject> m_propertyObject;
    QString m_editorHints;
    double m_minimum;
    double m_maximum;
    QString m_name;
    // Kept apart from m_propertyObject, which turns null when the object is
    // destroyed: a row whose object went away is still a property row.
    bool m_isRoot;
    // Mirrors the row's own dynamic property "__Dynamic", which the model
    // sets on the rows of dynamic properties and reads on every refresh.
    bool m_isDynamicRow = false;
    // Where isReadOnly() last found the name among the object's dynamic
    // properties; only a place to look first.
    mutable int m_dynamicNameHint = 0;
    // The row a class row was added at, which it keeps until the model is
    // cleared; -1 for other rows.
    int m_classRow = -1;
    // The name's UTF-8 bytes, by which the object knows the property.
    QByteArray m_propertyName;

    // The model's window onto the fields above.
    friend class PropertyRowAccess;
};

#endif // CPROPERTY_H
