#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QtWidgets/QMainWindow>

class QListWidget;
class CPropertyTreeView;
class ChangeLog;
class DemoBlock;

// A small configuration editor: the blocks of a diagram, the property view
// for the selected ones, a point browser to drag points from, and a log of
// the changes made.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    QList<DemoBlock *> blocks() const;
    QListWidget *diagram() const;
    CPropertyTreeView *propertyView() const;
    ChangeLog *changeLog() const;
    // Selects the blocks with these instance names, as a user would.
    void selectBlocks(const QStringList &instanceNames);

private Q_SLOTS:
    void showSelectedBlocks();
    void recordChange();
    void showPrompt(QString text, int kind);
    void openCustomWindow(const QString &request);
    void refreshBlock(DemoBlock *block);

private:
    QWidget *createDiagram();
    QWidget *createPointBrowser();
    void applyEditorHints();

    QList<DemoBlock *> m_blocks;
    QListWidget *m_diagram;
    CPropertyTreeView *m_view;
    ChangeLog *m_changeLog;
};

#endif // MAINWINDOW_H
