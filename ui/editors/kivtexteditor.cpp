/*
 * Edits a text as rich or plain text, with actions for undo, clipboard, formatting and printing.
 * setText selects the mode through the edit field's acceptRichText flag, which getText and print
 * read back; it also fills the toolbar, which is empty until then. Formatting runs in two
 * directions: an action merges the one property it changes into the text, and the field's signals
 * bring the format at the cursor back to the buttons and combo boxes. The second direction only
 * sets states and never formats the text.
 */
#include "ui/editors/kivtexteditor.h"

#include "base/app/pr2app.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/stileriga.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/tabdati/htmltoreport.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/editors/editorwindowstate.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSharedPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>


KivTextEditor::KivTextEditor(KivCartella* cartella, QWidget* parent)
    : DlgBase(parent)
    , cartella(cartella)
{
    // Must come first: the calls below use the edit field, the actions and the combo boxes it
    // creates.
    setupUI();
    const QFont font = StileRiga::GetFont(0, 100);
    textEdit->setFont(font);
    fontChanged(font);
    // A tab is as wide as four blanks: with a blank of 5 pixels the stops are 20 apart.
    textEdit->setTabStopDistance(4 * QFontMetrics(font).horizontalAdvance(QLatin1Char(' ')));
    colorChanged(textEdit->textColor());
    alignmentChanged(textEdit->alignment());

    QTextDocument* document = textEdit->document();
    connect(document, &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    connect(document, &QTextDocument::undoAvailable, actionUndo, &QAction::setEnabled);
    connect(document, &QTextDocument::redoAvailable, actionRedo, &QAction::setEnabled);
    // The signals connected above report only later changes, so the present states are copied once
    // by hand.
    setWindowModified(document->isModified());
    actionUndo->setEnabled(document->isUndoAvailable());
    actionRedo->setEnabled(document->isRedoAvailable());
    connect(actionUndo, &QAction::triggered, textEdit, &QTextEdit::undo);
    connect(actionRedo, &QAction::triggered, textEdit, &QTextEdit::redo);

    // A new field has no selection, and copyAvailable speaks up only when that changes.
    actionCut->setEnabled(false);
    actionCopy->setEnabled(false);
    connect(textEdit, &QTextEdit::copyAvailable, actionCut, &QAction::setEnabled);
    connect(textEdit, &QTextEdit::copyAvailable, actionCopy, &QAction::setEnabled);
    connect(actionCut, &QAction::triggered, textEdit, &QTextEdit::cut);
    connect(actionCopy, &QAction::triggered, textEdit, &QTextEdit::copy);
    connect(actionPaste, &QAction::triggered, textEdit, &QTextEdit::paste);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
        &KivTextEditor::clipboardDataChanged);

    textEdit->setToolTip(QStringLiteral("Add page breaks with the string '")
        + HtmlToReport::STR_PAGEBREAK() + QStringLiteral("'"));
}

KivTextEditor::~KivTextEditor()
{
    saveWindowSettings();
}

void KivTextEditor::setupUI()
{
    auto* layout = new QVBoxLayout(this);
    toolBar = new QToolBar(this);
    layout->addWidget(toolBar);
    textEdit = new QTextEdit(this);
    layout->addWidget(textEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &KivTextEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &KivTextEditor::reject);
    layout->addWidget(buttons);
    setTabOrder(textEdit, buttons);
    restoreWindowSettings();
    setupActions();
    // Connected after setupActions, since these slots use the actions and combo boxes made there.
    connect(textEdit, &QTextEdit::currentCharFormatChanged, this,
        &KivTextEditor::currentCharFormatChanged);
    connect(textEdit, &QTextEdit::cursorPositionChanged, this,
        &KivTextEditor::cursorPositionChanged);
    textEdit->setFocus();
}

void KivTextEditor::setupActions()
{
    // Each action belongs to the dialog and not to the toolbar, so clearing the toolbar takes it
    // off without deleting it. A null `icon` leaves the icon to be set by other code, and `low`
    // lets a toolbar that shows text beside icons drop this action's text.
    auto make = [this](const QString& text, const char* icon, const QKeySequence& shortcut,
                    bool checkable, bool low) {
        auto* action = new QAction(text, this);
        if (icon)
            action->setIcon(Pr2App::GetActionIcons(QLatin1String(icon)));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        action->setCheckable(checkable);
        if (low)
            action->setPriority(QAction::LowPriority);
        return action;
    };
    actionPrint = make(tr("Print"), "print", QKeySequence::Print, false, false);
    connect(actionPrint, &QAction::triggered, this, &KivTextEditor::print);
    actionUndo = make(tr("&Undo"), "undo", QKeySequence::Undo, false, false);
    actionRedo = make(tr("&Redo"), "redo", QKeySequence::Redo, false, true);
    actionCut = make(tr("Cu&t"), "cut", QKeySequence::Cut, false, true);
    actionCopy = make(tr("&Copy"), "copy", QKeySequence::Copy, false, true);
    actionPaste = make(tr("&Paste"), "paste", QKeySequence::Paste, false, true);
    // Only text enables the action; a clipboard holding just a picture leaves it disabled. The
    // same test runs again at each clipboard change.
    if (const QMimeData* data = QApplication::clipboard()->mimeData())
        actionPaste->setEnabled(data->hasText());

    uiStyleKivara* style = uiStyleKivara::instance();
    actionTextBold = make(tr("&Bold"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_B), true, true);
    style->SetIconFromText(actionTextBold, AppText(AppText::ICON_BOLD_TEXT, -1), QFont::Bold,
        QFont::StyleNormal, false);
    QFont bold;
    bold.setBold(true);
    actionTextBold->setFont(bold);
    connect(actionTextBold, &QAction::triggered, this, &KivTextEditor::textBold);
    actionTextItalic
        = make(tr("&Italic"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_I), true, true);
    style->SetIconFromText(actionTextItalic, AppText(AppText::ICON_ITALIC_TEXT, -1), QFont::Bold,
        QFont::StyleItalic, false);
    QFont italic;
    italic.setItalic(true);
    actionTextItalic->setFont(italic);
    connect(actionTextItalic, &QAction::triggered, this, &KivTextEditor::textItalic);
    actionTextUnderline
        = make(tr("&Underline"), nullptr, QKeySequence(Qt::CTRL + Qt::Key_U), true, true);
    style->SetIconFromText(actionTextUnderline, AppText(AppText::ICON_UNDERLINE_TEXT, -1),
        QFont::Bold, QFont::StyleNormal, true);
    QFont underline;
    underline.setUnderline(true);
    actionTextUnderline->setFont(underline);
    connect(actionTextUnderline, &QAction::triggered, this, &KivTextEditor::textUnderline);

    alignGroup = new QActionGroup(this);
    // Exclusive, so checking one alignment unchecks the others; alignmentChanged relies on that
    // and sets only the one that applies.
    alignGroup->setExclusive(true);
    actionAlignLeft
        = make(tr("&Left"), "alignLeft", QKeySequence(Qt::CTRL + Qt::Key_L), true, true);
    actionAlignCenter
        = make(tr("C&enter"), "alignCenter", QKeySequence(Qt::CTRL + Qt::Key_E), true, true);
    actionAlignRight
        = make(tr("&Right"), "alignRight", QKeySequence(Qt::CTRL + Qt::Key_R), true, true);
    actionAlignJustify
        = make(tr("&Justify"), "alignJustify", QKeySequence(Qt::CTRL + Qt::Key_J), true, true);
    for (QAction* action :
        { actionAlignLeft, actionAlignCenter, actionAlignRight, actionAlignJustify })
        alignGroup->addAction(action);
    connect(alignGroup, &QActionGroup::triggered, this, &KivTextEditor::textAlign);

    actionTextColor = make(tr("&Color..."), nullptr, QKeySequence(), false, false);
    connect(actionTextColor, &QAction::triggered, this, &KivTextEditor::textColor);
    actionBulletList = make(tr("Bullet list"), "bulletList", QKeySequence(), false, false);
    connect(actionBulletList, &QAction::triggered, this, &KivTextEditor::setList);
    actionOrderedList = make(tr("Ordered list"), "numberList", QKeySequence(), false, false);
    // Both list actions share setList, which tells them apart by the sender.
    connect(actionOrderedList, &QAction::triggered, this, &KivTextEditor::setList);

    comboFont = new QFontComboBox(toolBar);
    comboFont->setFontFilters(QFontComboBox::ScalableFonts);
    // textActivated is emitted for the user's choice only. When fontChanged sets the index from
    // code, nothing is sent back, so moving the cursor cannot reformat the text.
    connect(comboFont, &QComboBox::textActivated, this, &KivTextEditor::textFamily);
    comboSize = new QComboBox(toolBar);
    comboSize->setObjectName(QStringLiteral("comboSize"));
    // Editable, so that sizes missing from the standard list, such as 13, can be typed in.
    comboSize->setEditable(true);
    for (const int size : QFontDatabase::standardSizes())
        comboSize->addItem(QString::number(size));
    connect(comboSize, &QComboBox::textActivated, this, &KivTextEditor::textSize);
}

void KivTextEditor::showActionsHtml()
{
    toolBar->clear();
    toolBar->addAction(actionPrint);
    toolBar->addSeparator();
    toolBar->addActions({ actionUndo, actionRedo });
    toolBar->addSeparator();
    toolBar->addActions({ actionCut, actionCopy, actionPaste });
    toolBar->addSeparator();
    toolBar->addActions({ actionTextBold, actionTextItalic, actionTextUnderline });
    toolBar->addSeparator();
    toolBar->addActions({ actionAlignLeft, actionAlignCenter, actionAlignRight, actionAlignJustify });
    toolBar->addSeparator();
    toolBar->addActions({ actionBulletList, actionOrderedList });
    toolBar->addSeparator();
    toolBar->addAction(actionTextColor);
    comboFontAction = toolBar->addWidget(comboFont);
    comboSizeAction = toolBar->addWidget(comboSize);
    // showActionsPlain hides the combo boxes explicitly, so they have to be shown again when the
    // mode changes back.
    comboFont->show();
    comboSize->show();
}

void KivTextEditor::showActionsPlain()
{
    // The formatting actions stay off the toolbar, and an action that is on no widget has no
    // working shortcut either, so Ctrl+B and the like are off in plain mode.
    toolBar->clear();
    toolBar->addAction(actionPrint);
    toolBar->addSeparator();
    toolBar->addActions({ actionUndo, actionRedo });
    toolBar->addSeparator();
    toolBar->addActions({ actionCut, actionCopy, actionPaste });
    // The combo boxes are children of the toolbar from the start. If they were not hidden, they
    // could appear on it without having been added.
    comboFont->hide();
    comboSize->hide();
}

void KivTextEditor::setText(const QString& text, bool richText)
{
    // Besides recording the mode, the flag makes the field drop the formatting of pasted text in
    // plain mode.
    textEdit->setAcceptRichText(richText);
    if (richText) {
        textEdit->setHtml(text);
        showActionsHtml();
    } else {
        // Read as plain text whatever it looks like: a plain text holding
        // tags would lose them on the way back.
        textEdit->setPlainText(text);
        showActionsPlain();
    }
}

QString KivTextEditor::getText() const
{
    // toHtml writes a complete HTML document of its own, so rich text can come back different from
    // what setText received even when the user changed nothing.
    return textEdit->acceptRichText() ? textEdit->toHtml() : textEdit->toPlainText();
}

// Applies only the properties set in `format` and leaves the rest of the text's formatting alone.
// Without a selection the whole word under the cursor is changed: with the cursor inside "casa",
// Bold makes all four letters bold.
void KivTextEditor::mergeFormatOnWordOrSelection(const QTextCharFormat& format)
{
    // This is a copy of the field's cursor, so selecting the word here does not show as a
    // selection on screen.
    QTextCursor cursor = textEdit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // Sets the format for what is typed next, which matters when there is no word under the
    // cursor.
    textEdit->mergeCurrentCharFormat(format);
}

void KivTextEditor::textBold()
{
    QTextCharFormat format;
    // The action has already toggled when triggered arrives, so isChecked() is the state the user
    // wants and not the one before the click.
    format.setFontWeight(actionTextBold->isChecked() ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(format);
}

void KivTextEditor::textItalic()
{
    QTextCharFormat format;
    format.setFontItalic(actionTextItalic->isChecked());
    mergeFormatOnWordOrSelection(format);
}

void KivTextEditor::textUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(actionTextUnderline->isChecked());
    mergeFormatOnWordOrSelection(format);
}

void KivTextEditor::textFamily(QString f)
{
    QTextCharFormat format;
    format.setFontFamily(f);
    mergeFormatOnWordOrSelection(format);
}

void KivTextEditor::textSize(QString p)
{
    const double size = p.toDouble();
    if (size > 0) {
        QTextCharFormat format;
        format.setFontPointSize(size);
        mergeFormatOnWordOrSelection(format);
    }
}

void KivTextEditor::textColor()
{
    const QColor color = QColorDialog::getColor(
        textEdit->textColor(), this, QString(), QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour, and the text stays as it is.
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormatOnWordOrSelection(format);
    colorChanged(color);
}

void KivTextEditor::textAlign(QAction* a)
{
    // AlignAbsolute makes left and right mean the sides of the page; without it the two would be
    // swapped in a right-to-left paragraph.
    if (a == actionAlignLeft)
        textEdit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (a == actionAlignCenter)
        textEdit->setAlignment(Qt::AlignHCenter);
    else if (a == actionAlignRight)
        textEdit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (a == actionAlignJustify)
        textEdit->setAlignment(Qt::AlignJustify);
}

// Has three outcomes: in a list of the same style the paragraph leaves the list, in a list of the
// other style it moves to a new list with the old one's indent, and outside a list a new one is
// started.
void KivTextEditor::setList()
{
    const QTextListFormat::Style style = sender() == actionOrderedList
        ? QTextListFormat::ListDecimal
        : QTextListFormat::ListDisc;
    QTextCursor cursor = textEdit->textCursor();
    // The edit block turns all the steps into a single undo. Each way out of the method must close
    // it, including the early return.
    cursor.beginEditBlock();
    QTextBlockFormat blockFormat = cursor.blockFormat();
    QTextListFormat listFormat;
    if (QTextList* list = cursor.currentList()) {
        if (list->format().style() == style) {
            list->remove(cursor.block());
            // Read again because remove() has changed the paragraph: it passes the list's indent
            // on to it, which the next line sets back to 0.
            blockFormat = cursor.blockFormat();
            blockFormat.setIndent(0);
            cursor.setBlockFormat(blockFormat);
            cursor.endEditBlock();
            return;
        }
        listFormat = list->format();
    } else {
        // The indent moves from the paragraph to the list, one level deeper: a paragraph at 2
        // gives a list at 3 and goes to 0 itself. If it kept its own, the two would add up to 5.
        listFormat.setIndent(blockFormat.indent() + 1);
        blockFormat.setIndent(0);
        cursor.setBlockFormat(blockFormat);
    }
    listFormat.setStyle(style);
    cursor.createList(listFormat);
    cursor.endEditBlock();
}

void KivTextEditor::currentCharFormatChanged(QTextCharFormat format)
{
    fontChanged(format.font());
    // A format without a foreground has a default brush, whose colour is black.
    colorChanged(format.foreground().color());
}

void KivTextEditor::cursorPositionChanged()
{
    alignmentChanged(textEdit->alignment());
}

void KivTextEditor::clipboardDataChanged()
{
    if (const QMimeData* data = QApplication::clipboard()->mimeData())
        actionPaste->setEnabled(data->hasText());
}

void KivTextEditor::fontChanged(const QFont& font)
{
    // QFontInfo gives the family actually in use, which can differ from the one requested when
    // that is not installed. A name that is not found gives index -1, meaning no entry is
    // selected.
    comboFont->setCurrentIndex(comboFont->findText(QFontInfo(font).family(), Qt::MatchExactly
            | Qt::MatchCaseSensitive));
    // A size of 12.0 becomes "12" and is found; 10.5 is not among the standard sizes and selects
    // no entry.
    comboSize->setCurrentIndex(comboSize->findText(QString::number(font.pointSizeF())));
    // Any weight above Medium counts as bold, so DemiBold checks the button too. setChecked does
    // not emit triggered, so textBold and its siblings do not run from here.
    actionTextBold->setChecked(font.weight() > QFont::Medium);
    actionTextItalic->setChecked(font.style() != QFont::StyleNormal);
    actionTextUnderline->setChecked(font.underline());
}

void KivTextEditor::colorChanged(const QColor& color)
{
    QPixmap square(16, 16);
    square.fill(color);
    actionTextColor->setIcon(square);
}

void KivTextEditor::alignmentChanged(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        actionAlignLeft->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        actionAlignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        actionAlignRight->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        actionAlignJustify->setChecked(true);
}

void KivTextEditor::print()
{
    const bool rich = textEdit->acceptRichText();
    // Taken from the field as it stands, so the preview includes edits not yet confirmed with Ok.
    const QString text = rich ? textEdit->toHtml() : textEdit->toPlainText();
    auto document = QSharedPointer<Report::DocumentNode>::create();
    auto styleSheet = QSharedPointer<Report::CssStyleSheet>::create();
    HtmlToReport converter(cartella);
    // The defaults go in before parsing, because the parser is handed this same style sheet.
    converter.ApplyDefaultStyleSheetDocumentNode(styleSheet.data());
    if (rich)
        converter.ParseHtml(text, document.data(), styleSheet.data());
    else
        converter.ParsePlainText(text, document.data(), styleSheet.data());
    // The preview may delete itself when it closes.
    QPointer<DlgPrintPreview2> preview = new DlgPrintPreview2(this,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint);
    preview->setDocument(document, styleSheet);
    preview->exec();
    if (preview)
        preview->deleteLater();
}

// Left empty, so closing by the window frame does not run the base class's handler; the event is
// accepted by default and the window closes.
void KivTextEditor::closeEvent(QCloseEvent*)
{
}

void KivTextEditor::restoreWindowSettings()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    // The state is shared by the text editors of this run and kept apart from the image editor's;
    // without settings an empty one is passed.
    EditorWindowState::restore(this, settings ? settings->textEditorWindowState : QString());
}

void KivTextEditor::saveWindowSettings()
{
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase)
        settings->textEditorWindowState = EditorWindowState::save(this);
}
