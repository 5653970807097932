// Edits one text of a document as rich text (character formats, alignment,
// lists) or as plain text, and prints it through the report preview, where
// the page-break marker starts a new page. GUI thread.
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QString>
#include <QTextCharFormat>

class KivCartella;
class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QTextEdit;
class QToolBar;

class KivTextEditor : public DlgBase
{
    Q_OBJECT

public:
    KivTextEditor(KivCartella* cartella, QWidget* parent);
    ~KivTextEditor() override;

    // Once, after construction: it also fills the tool bar.
    void setText(const QString& text, bool richText);
    QString getText() const;

protected slots:
    void print();
    void textBold();
    void textItalic();
    void textUnderline();
    void textFamily(QString f);
    void textSize(QString p);
    void textColor();
    void textAlign(QAction* a);
    void setList();
    void currentCharFormatChanged(QTextCharFormat format);
    void cursorPositionChanged();
    void clipboardDataChanged();
    void restoreWindowSettings();
    void saveWindowSettings();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUI();
    void setupActions();
    void showActionsHtml();
    void showActionsPlain();
    void fontChanged(const QFont& font);
    void colorChanged(const QColor& color);
    void alignmentChanged(Qt::Alignment alignment);
    void mergeFormatOnWordOrSelection(const QTextCharFormat& format);

    KivCartella* cartella = nullptr;
    QToolBar* toolBar = nullptr;
    QTextEdit* textEdit = nullptr;
    QFontComboBox* comboFont = nullptr;
    QComboBox* comboSize = nullptr;
    QAction* comboFontAction = nullptr;
    QAction* comboSizeAction = nullptr;

    QAction* actionPrint = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionCut = nullptr;
    QAction* actionCopy = nullptr;
    QAction* actionPaste = nullptr;
    QAction* actionTextBold = nullptr;
    QAction* actionTextItalic = nullptr;
    QAction* actionTextUnderline = nullptr;
    QActionGroup* alignGroup = nullptr;
    QAction* actionAlignLeft = nullptr;
    QAction* actionAlignCenter = nullptr;
    QAction* actionAlignRight = nullptr;
    QAction* actionAlignJustify = nullptr;
    QAction* actionTextColor = nullptr;
    QAction* actionBulletList = nullptr;
    QAction* actionOrderedList = nullptr;
};
