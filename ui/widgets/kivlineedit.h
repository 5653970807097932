#pragma once

#include "ui/widgets/kivtableview.h"

#include <QLineEdit>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>

class KivCompleter;
class QToolButton;

// The one-line editor of table cells and of the edit bar. It keeps the value
// the edit started from, to which Escape, the cancel button and undo return;
// copies every change into a mirroring editor (the cell editor into the edit
// bar); carries small buttons in its frame; hands the table's own shortcut
// keys back to the table; moves by words with the program's word rule; and
// places the cursor where the click that opened it happened.
class KivLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum ButtonTypes : int {
        ButtonOk = 0,
        ButtonCancel = 1,
        ButtonReturn = 2,
        ButtonTabRight = 3,
        ButtonClear = 4,
    };

    explicit KivLineEdit(QWidget* parent = nullptr);
    ~KivLineEdit() override;

    // Takes the completer over, replacing (and deleting) the one it had;
    // null removes it. Its completionDone becomes the editor's.
    void setKivCompleter(KivCompleter* completer);
    KivCompleter* getKivCompleter() const;
    void removeKivCompleter() { setKivCompleter(nullptr); }

    void setMirroringEditor(KivLineEdit* editor) { mirroringEditor = editor; }
    KivLineEdit* getMirroringEditor() const { return mirroringEditor; }
    void setResetValue(const QString& value);
    QString getResetValue() const { return resetValue; }
    void setEditingValue(const QString& value);
    bool hasChanges() const;
    void undo();
    void setEditStartWithMouseClick(const QPoint& globalPos);
    void setEditStartWithEditKey();
    void setCursorMouseClickBeforeCreate();
    void setForTable(bool value) { forTable = value; }
    bool isForTable() const { return forTable; }
    bool getExecuteMacroOnCompletionDone() const { return executeMacroOnCompletionDone; }
    void setExecuteMacroOnCompletionDone(bool value) { executeMacroOnCompletionDone = value; }
    void addButton(ButtonTypes type);
    void addActionButton(ButtonTypes type, QLineEdit::ActionPosition position);
    void setButtonsPosition(bool right);
    void CallKeyPress(QKeyEvent* event);

    // Written by the table editing view when it binds the edit bar.
    bool focusLostSinceInit = false;
    // The next focus-out drops the completer.
    bool removeCompleterOnFocusOut = false;

signals:
    void clickOk(QEvent* e);
    void clickReset();
    void gotFocus();
    void lostFocus();
    void editDataSetted(QString text, bool isChineseChar);
    void beforeKeyPress(beforeQKeyEvent& beforeEvent);
    void completionDone();
    void requestEditFocus();

public slots:
    void btnResetClicked();
    void btnOkClicked(QEvent* e = nullptr);
    void toolButtonClicked();
    void afterTextChanged(QString text);
    void emitEditDataSetted(QString text, bool isChineseChar);
    void emitRequestEditFocus();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void moveToPreviousWord();
    void moveToNextWord();
    void placeButtons();
    void setButtonsVisible(bool visible);
    void restoreResetValue();

    bool forTable = false;
    QPoint mouseClickPos;
    bool editStartWithMouseClick = false;
    bool editStartWithEditKey = false;
    bool executeMacroOnCompletionDone = false;
    bool hasOkButton = false;
    bool hasCancelButton = false;
    bool buttonsOnRight = false;
    KivLineEdit* mirroringEditor = nullptr;
    QString resetValue;
    bool hasResetValue = false;
    QList<QToolButton*> buttons;
    QPointer<KivCompleter> kivCompleter;
};
