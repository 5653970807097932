#pragma once

#include "base/tables/tipocolonna.h"
#include "ui/widgets/kivtableview.h"

#include <QModelIndex>
#include <QPair>
#include <QPixmap>
#include <QPoint>
#include <QStyledItemDelegate>

class KivCartella;
class KivCompleter;
class KivLineEdit;
class KivTableModel;
class QLineEdit;

// The cell delegate of the table grid: it opens a line editor with the
// column's limits, fills it and writes its text back through the model, turns
// Return, Tab, Escape and the block keys inside the editor into commits and
// cursor requests, draws the copied-cells frame and the page-break line, and
// opens the editors of HTML and attachment cells. It never moves the current
// cell itself: it asks for moves with moveCursorRequired.
class KivDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit KivDelegate(QWidget* view);

    void setMirroringEditor(KivLineEdit* editor) { mirroringEditor = editor; }
    void resetMirroringEditor() { mirroringEditor = nullptr; }
    void setCopiedCells(int firstColumn, int lastColumn, int firstRow, int lastRow);
    bool hasCopiedCells() const { return copiedFirstColumn != -1; }
    // The view sets it before it opens an editor with the edit key; the next
    // editor then starts with the cursor at the end of its text.
    void setEditStartWithEditKey(bool value) { editStartWithEditKey = value; }
    bool requiresExternalEditor(const QModelIndex& index) const;
    static void setEditorLimits(QLineEdit* edit, const TipoColonna& column);
    // The completion list of the cell for `edit` when the engine asks for one
    // there, or the column is True/False; otherwise null.
    static KivCompleter* getCompleter(const QModelIndex& index, KivLineEdit* edit);
    // Gives the editor `completer`, or the cell's own when it is null. An
    // editor moved to a cell without completion loses the list of the
    // previous cell.
    static void setCompleterToKivLineEdit(
        const QModelIndex& index, KivLineEdit* edit, KivCompleter* completer = nullptr);

    void executeExternalEditor(QWidget* parent, KivTableModel* model, const QModelIndex& index);
    // Shows the content of an HTML or attachment cell; a script is run only
    // after the user agreed to it.
    void executeExternalOperation(QWidget* parent, KivTableModel* model, const QModelIndex& index);
    static bool externalEditorText(KivCartella* cartella, QWidget* parent, QString& text, int type);
    static bool externalEditorImage(QWidget* parent, QPixmap& image, int& type);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // A figure that does not fit its cell shows "###".
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    // The tool tip of a cut figure is its whole value.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    int lastKey = -1;
    QString lastText;
    int lastEventType = 0;
    QPoint lastMousePos;
    QModelIndex floatingBarIndex;
    QWidget* floatingToolbar = nullptr;

signals:
    void editorCreated();
    void eseguiMacro();
    void paintedCurrentIndex(bool& showFloatingBar);
    void moveCursorRequired(KivTableView::selectNextDirection direction);
    void requestExternalEditor();

public slots:
    void resetCopiedCells();

protected slots:
    void completionDone();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

private:
    // The cell's drawing options; true when it holds a figure that does not fit.
    bool cellOption(QStyleOptionViewItem& opt, const QModelIndex& index) const;
    // Commits the editor and closes it. After a box of the checks the grid
    // has the focus back; after a refused value the refused cell is current,
    // so that the key that committed moves from there.
    void commitAndClose(QWidget* editor);

    int copiedFirstColumn = -1;
    int copiedLastColumn = -1;
    int copiedFirstRow = -1;
    int copiedLastRow = -1;
    KivLineEdit* mirroringEditor = nullptr;
    mutable bool editStartWithEditKey = false;
    // The editor being committed, and whether a box opened meanwhile.
    QWidget* committing = nullptr;
    bool interruptedByBox = false;
    // Whether the model refused the last value written, and its cell (row,
    // column) as it was before the write.
    mutable bool refused = false;
    mutable QPair<int, int> refusedCell { -1, -1 };
};
