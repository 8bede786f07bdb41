#ifndef CPROPERTY_H
#define CPROPERTY_H

#include "PropertyTreeViewGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

QT_BEGIN_NAMESPACE
class QEvent;
class QStyleOptionViewItem;
class QWidget;
QT_END_NAMESPACE

struct CPropertyPrivate;
class PropertyRowOwner;

/// \brief One row of the property tree.
///
/// A row is the invisible root, the class row of a shown object, or the row
/// of one of the object's properties. Property rows read and write the
/// property on the borrowed object through Qt's property system, and build
/// the editor that the object's "_ValueEditType_<name>" annotation asks for.
///
/// Rows are owned through the Qt object tree: the model owns the root, the
/// root the class rows, and each class row its property rows. The shown
/// object is borrowed, never owned.
///
/// \since 1.0
class PROPERTYTREEVIEW_EXPORT CProperty : public QObject
{
    Q_OBJECT
    /// \brief The dynamic-row marker, PropertyAnnotations::DynamicRowMarker:
    /// true on the rows of dynamic properties, invalid on others.
    ///
    /// A declared property since 2.3, so that no row pays for a dynamic
    /// property of its own; property() and setProperty() read and set it
    /// as before.
    Q_PROPERTY(QVariant __Dynamic READ dynamicRowMarker WRITE setDynamicRowMarker STORED false DESIGNABLE false)

public:
    /// \brief Edit-type codes of the "_ValueEditType_<name>" annotation.
    ///
    /// Any other code, such as 5, gives the row Qt's standard editor for
    /// the value's type.
    enum ValueEditType {
        LineEdit = 0,      ///< A QLineEdit that writes every change of its text; a dynamic number or Bool keeps its type.
        SpinBox = 1,       ///< A QSpinBox that writes every change of its value.
        DoubleSpinBox = 2, ///< A QDoubleSpinBox, three decimals, that writes every change.
        ComboBox = 3,      ///< A QComboBox of the "_ComboBoxItem_<name>" items; no editor without them.
        CheckBox = 4,      ///< A QCheckBox that writes its check state.
        PushButton = 6,    ///< A QPushButton "Set" that asks the block for its custom window.
        /// The first code of the host's own editors, which
        /// CPropertyTreeView::setEditorCreator() registers; without one, a
        /// code from here up gets Qt's standard editor. \since 2.2
        UserEditType = 100
    };

    /// \brief Creates the row of property \a name of \a propertyObject.
    ///
    /// With a null \a propertyObject the row is the root or a class row
    /// labelled \a name. A property row's label, its objectName(), is fixed
    /// here: port show names and "_ShowName" get the library's labels, a
    /// block's other rows ask CBlock::getPropertyShowName(), and any other
    /// row shows the name.
    /// \param name The property name, or the label of a root or class row.
    /// \param propertyObject The shown object, borrowed; null for the root
    ///        and class rows.
    /// \param parent The row's Qt parent, which owns it.
    CProperty(const QString &name, QObject *propertyObject, QObject *parent);
    /// Destroys the row and, through the Qt object tree, the rows below it.
    ~CProperty() override;
    /// \brief QObject's handling of every event.
    /// \reimp{QObject::event()}
    bool event(QEvent *event) override;

    /// \brief The current value of the property.
    /// \param role Accepted for subclasses; every role gives the same value.
    /// \return The value; invalid for rows without an object and for names
    ///         the object does not know.
    virtual QVariant value(int role = Qt::UserRole) const;
    /// \brief Writes \a value to the property when it differs from the
    /// current one, then emits propertyChanged().
    ///
    /// The write reaches host code, which may delete this row before the
    /// call returns; the row then emits nothing.
    /// \param value The new value.
    virtual void setValue(const QVariant &value);
    /// \brief Replaces the editor hints applied to every editor opened for
    /// this row.
    /// \param hints A text of "name=value;" assignments of editor properties.
    virtual void setEditorHints(const QString &hints);
    /// \brief Builds the editor that the row's edit type asks for.
    ///
    /// The editor is connected so that every change in it is written at once.
    /// \param parent The editor's parent, which owns it.
    /// \param option Not used.
    /// \return The editor; null for edit types that use Qt's standard editor
    ///         and for a combo-box row without its items.
    virtual QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option);
    /// \brief The value that an editor this row built shows.
    /// \param editor The editor.
    /// \return The value; invalid for an editor of any other class.
    virtual QVariant editorData(QWidget *editor);
    /// \brief Loads \a data into an editor this row built, without writing it
    /// back.
    /// \param editor The editor.
    /// \param data The value to show.
    /// \return False when the row has no editor of its own for its edit type,
    ///         or \a editor is not of that editor's class.
    virtual bool setEditorData(QWidget *editor, const QVariant &data);

    /// \return The editor hints set by setEditorHints().
    QString editorHints() const;
    /// \return The code of the row's "_ValueEditType_<name>" annotation, see
    ///         ValueEditType; LineEdit when the object has none or it is not
    ///         an integer.
    int editType() const;
    /// \return True for rows without an object, declared properties without
    ///         WRITE and dynamic properties the object no longer has.
    bool isReadOnly() const;
    /// \return True for the root and class rows, which show no property.
    bool isRoot() const;
    /// \return The property name, as the object knows it; the row's label,
    ///         its objectName(), may differ.
    QString name() const;
    /// \return The shown object; null for the root and class rows, and once
    ///          the object has been destroyed.
    QObject *propertyObject() const;
    /// \brief Finds the first row of this subtree, in pre-order, that shows
    /// \a object.
    /// \param object The object to look for.
    /// \return The row, or null.
    CProperty *findPropertyObject(QObject *object);

Q_SIGNALS:
    /// Emitted by setValue() for every value that differs from the current one.
    void propertyChanged();

private Q_SLOTS:
    void setValue(double value);
    void setValue(int value);
    void setValue(QString value);

private:
    bool hasLostProperty() const;
    PropertyRowOwner *findOwner(QObject **object) const;
    QString initShowName() const;
    const QByteArray &propertyName() const;
    QVariant annotation(const char *prefix) const;
    bool isDynamicPropertyName(const QByteArray &name) const;
    QVariant dynamicRowMarker() const;
    void setDynamicRowMarker(const QVariant &marker);

    QPointer<QObject> m_propertyObject;
    QString m_editorHints;
    double m_minimum;
    double m_maximum;
    QString m_name;
    // The row's bookkeeping, which the model reads too; kept apart so that
    // it can change without changing the class's layout.
    const std::unique_ptr<CPropertyPrivate> d;

    friend struct CPropertyPrivate;
};

#endif // CPROPERTY_H
