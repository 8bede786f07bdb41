#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include <QtWidgets/QMainWindow>

class QListWidget;
class QUndoStack;
class CPropertyTreeView;
class ChangeLog;
class DemoBlock;

// A small configuration editor: the blocks of a diagram, the property view
// for the selected ones, a point browser to drag points from, a log of the
// changes made, and undo and redo of them.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    QList<DemoBlock *> blocks() const;
    QListWidget *diagram() const;
    CPropertyTreeView *propertyView() const;
    ChangeLog *changeLog() const;
    QUndoStack *undoStack() const;
    // Selects the blocks with these instance names, as a user would.
    void selectBlocks(const QStringList &instanceNames);

private Q_SLOTS:
    void showSelectedBlocks();
    void recordDialogChange(QObject *object, const QString &name, const QVariant &oldValue,
                            const QVariant &newValue);
    void showPrompt(QString text, int kind);
    void openCustomWindow(const QString &request);
    void refreshBlock(DemoBlock *block);

private:
    QWidget *createDiagram();
    QWidget *createPointBrowser();
    void createEditMenu();

    QList<DemoBlock *> m_blocks;
    QListWidget *m_diagram;
    CPropertyTreeView *m_view;
    ChangeLog *m_changeLog;
    QUndoStack *m_undoStack;
};

#endif // MAINWINDOW_H
