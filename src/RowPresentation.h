#ifndef ROWPRESENTATION_H
#define ROWPRESENTATION_H

#include <QtCore/QVariant>
#include <QtGui/QBrush>
#include <QtGui/QFont>

#include <functional>

class CProperty;

// How the model presents its rows beyond their values: the view's display
// settings, kept here and nowhere else, and the model's roles that answer
// from them. The view's getters read them back; delegates and other views
// learn them through the roles.
class RowPresentation
{
public:
    RowPresentation();

    // Whether idle Value cells show readable values rather than raw ones;
    // the labels of rows that differ from their default are bold then.
    bool readableValues() const { return m_readableValues; }
    void setReadableValues(bool readable) { m_readableValues = readable; }

    // Whether class rows are drawn as bands, with `background` and
    // `foreground` and bold labels: the palette look.
    bool bandsClassRows() const { return m_bands; }
    void setClassRowBands(bool bands, const QBrush &background = {}, const QBrush &foreground = {});

    // Whether modified rows that can be reset draw a reset button.
    bool showsResetButtons() const { return m_showsResetButtons; }
    void setShowsResetButtons(bool show) { m_showsResetButtons = show; }

    // Whether the host edits rows of `editType` with an editor of its own;
    // their rows show their value's readable text. The delegate holds the
    // editors, and answers through `editedByHost`.
    bool isHostEditType(int editType) const { return m_editedByHost && m_editedByHost(editType); }
    void setHostEditTypes(std::function<bool(int editType)> editedByHost) { m_editedByHost = std::move(editedByHost); }

    // Qt::FontRole of `row`'s cell in `column`.
    QVariant font(const CProperty &row, int column) const;
    // Qt::BackgroundRole and Qt::ForegroundRole of `row`'s cells.
    QVariant background(const CProperty &row) const;
    QVariant foreground(const CProperty &row) const;
    // Whether `row`'s Value cell, editable or not as `editable` says, draws
    // a reset button now, while buttons are shown.
    bool drawsResetButton(const CProperty &row, bool editable) const;

private:
    bool m_readableValues = false;
    bool m_bands = false;
    bool m_showsResetButtons = false;
    QBrush m_classRowBackground;
    QBrush m_classRowForeground;
    std::function<bool(int editType)> m_editedByHost;
    // Only its weight is set: a view's own font supplies the rest.
    QFont m_bold;
};

#endif // ROWPRESENTATION_H
