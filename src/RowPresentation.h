#ifndef ROWPRESENTATION_H
#define ROWPRESENTATION_H

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <QtGui/QBrush>
#include <QtGui/QFont>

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

    // The edit types of the host's own editors, whose rows show their
    // value's readable text; the delegate holds the editors.
    bool isHostEditType(int editType) const
    {
        return !m_hostEditTypes.isEmpty() && m_hostEditTypes.contains(editType);
    }
    void setHostEditTypes(const QSet<int> &editTypes) { m_hostEditTypes = editTypes; }

    // Qt::FontRole of `row`'s cell in `column`.
    QVariant font(const CProperty &row, int column) const;
    // Qt::BackgroundRole and Qt::ForegroundRole of `row`'s cells.
    QVariant background(const CProperty &row) const;
    QVariant foreground(const CProperty &row) const;
    // Whether `row`'s Value cell, editable or not as `editable` says, draws
    // a reset button now.
    bool drawsResetButton(const CProperty &row, bool editable) const;

private:
    bool m_readableValues = false;
    bool m_bands = false;
    bool m_showsResetButtons = false;
    QBrush m_classRowBackground;
    QBrush m_classRowForeground;
    QSet<int> m_hostEditTypes;
    // Only its weight is set: a view's own font supplies the rest.
    QFont m_bold;
};

#endif // ROWPRESENTATION_H
