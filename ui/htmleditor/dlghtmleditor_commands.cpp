// The HTML editor's commands: editing commands sent to the page, the edit
// commands of the focused editor, find, insertions and zoom.
#include "ui/htmleditor/dlghtmleditor.h"

#include "report/tabdati/htmltoreport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextCursor>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// A JavaScript string literal that carries any text as data.
QString scriptString(const QString& value)
{
    // Each character is escaped once, in a single pass, so a backslash added for a quote is not
    // doubled by a later step. The text a"b becomes a\"b between the two outer quotes; an empty
    // text gives a literal of just those quotes.
    QString literal;
    literal.reserve(value.size() + 2);
    literal += QLatin1Char('"');
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"':
            literal += QLatin1String("\\\"");
            break;
        case '\\':
            literal += QLatin1String("\\\\");
            break;
        // A raw line break would end the literal and make the whole script a syntax error, so
        // multi-line text is sent with escapes.
        case '\n':
            literal += QLatin1String("\\n");
            break;
        case '\r':
            literal += QLatin1String("\\r");
            break;
        // The Unicode line and paragraph separators also count as line ends in JavaScript before
        // ES2019, although they look harmless in the text.
        case 0x2028:
            literal += QLatin1String("\\u2028");
            break;
        case 0x2029:
            literal += QLatin1String("\\u2029");
            break;
        default:
            literal += c;
        }
    }
    literal += QLatin1Char('"');
    return literal;
}

} // namespace

// The command is put into the script unescaped, so pass only fixed command names here; text from
// the user belongs in the overload with a value. The call blocks until the page answers or
// pageTimeout is over, and the answer is dropped, so a timeout is not noticed by the caller.
void DlgHtmlEditor::execCommand(const QString& command)
{
    runJavaScriptAndWait(page,
        QStringLiteral("document.execCommand(\"%1\", false, null)").arg(command), pageTimeout);
}

void DlgHtmlEditor::execCommand(const QString& command, const QString& value)
{
    // Both arguments go through scriptString, which adds the quotes, so the template has none. The
    // two-argument arg() fills both places in one pass; a "%1" inside the text stays as typed.
    runJavaScriptAndWait(page,
        QStringLiteral("document.execCommand(%1, false, %2)")
            .arg(scriptString(command), scriptString(value)),
        pageTimeout);
}

void DlgHtmlEditor::cmdStyleParagraph()
{
    execCommand(QStringLiteral("formatBlock"), QStringLiteral("p"));
}

void DlgHtmlEditor::cmdStyleHeading(int level)
{
    // Levels outside HTML's range are clamped rather than refused: 0 gives h1 and 9 gives h6.
    execCommand(QStringLiteral("formatBlock"),
        QStringLiteral("h%1").arg(qBound(1, level, 6)));
}

void DlgHtmlEditor::cmdStyleHeading1()
{
    cmdStyleHeading(1);
}

void DlgHtmlEditor::cmdStyleHeading2()
{
    cmdStyleHeading(2);
}

void DlgHtmlEditor::cmdStyleHeading3()
{
    cmdStyleHeading(3);
}

void DlgHtmlEditor::cmdStyleHeading4()
{
    cmdStyleHeading(4);
}

void DlgHtmlEditor::cmdAlignLeft()
{
    execCommand(QStringLiteral("justifyLeft"));
}

void DlgHtmlEditor::cmdAlignCenter()
{
    execCommand(QStringLiteral("justifyCenter"));
}

void DlgHtmlEditor::cmdAlignRight()
{
    execCommand(QStringLiteral("justifyRight"));
}

void DlgHtmlEditor::formatToggle(QAction* action, const QString& command)
{
    // The state is read once, before the command waits in its event loop, and the new state is set
    // from that copy, so a change of the action during the wait has no influence. setChecked()
    // does not emit triggered(), so a slot on that signal is not started again.
    const bool checked = action->isChecked();
    execCommand(command, checked ? QStringLiteral("off") : QStringLiteral("on"));
    action->setChecked(!checked);
}

void DlgHtmlEditor::cmdFormatBold()
{
    formatToggle(actionFormatBold, QStringLiteral("bold"));
}

void DlgHtmlEditor::cmdFormatItalic()
{
    formatToggle(actionFormatItalic, QStringLiteral("italic"));
}

void DlgHtmlEditor::cmdFormatUnderline()
{
    formatToggle(actionFormatUnderline, QStringLiteral("underline"));
}

void DlgHtmlEditor::cmdFormatClearAll()
{
    execCommand(QStringLiteral("removeFormat"));
}

void DlgHtmlEditor::cmdFormatIncreaseIndent()
{
    execCommand(QStringLiteral("indent"));
}

void DlgHtmlEditor::cmdFormatDecreaseIndent()
{
    execCommand(QStringLiteral("outdent"));
}

void DlgHtmlEditor::cmdFormatNumberedList()
{
    execCommand(QStringLiteral("insertOrderedList"));
}

void DlgHtmlEditor::cmdFormatBulletedList()
{
    execCommand(QStringLiteral("insertUnorderedList"));
}

void DlgHtmlEditor::cmdFormatFontName()
{
    bool ok = false;
    const QString family = QInputDialog::getItem(
        this, tr("Font"), tr("Select font:"), QFontDatabase().families(), 0, false, &ok);
    // The ok flag is what tells a cancel from a choice; the returned text alone does not.
    if (ok && !family.isEmpty())
        execCommand(QStringLiteral("fontName"), family);
}

void DlgHtmlEditor::cmdFormatFontSize()
{
    const QStringList sizes { QStringLiteral("xx-small"), QStringLiteral("x-small"),
        QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"),
        QStringLiteral("x-large"), QStringLiteral("xx-large") };
    bool ok = false;
    const QString size = QInputDialog::getItem(
        this, tr("Font Size"), tr("Select font size:"), sizes, 3, false, &ok);
    // The position in the list is the size sent to the page, so the order of the entries matters.
    // The preselected "medium" is at 3 and is sent as "3", the HTML size for medium; reordering
    // the list would change what each name does.
    const int index = sizes.indexOf(size);
    if (ok && index >= 0)
        execCommand(QStringLiteral("fontSize"), QString::number(index));
}

void DlgHtmlEditor::cmdFormatTextColor()
{
    const QColor color
        = QColorDialog::getColor(Qt::black, this, QString(), QColorDialog::DontUseNativeDialog);
    // A cancelled colour dialog returns an invalid colour. For a valid one, name() gives the form
    // #rrggbb, such as #ff0000 for red, without any alpha.
    if (color.isValid())
        execCommand(QStringLiteral("foreColor"), color.name());
}

void DlgHtmlEditor::cmdFormatBackgroundColor()
{
    const QColor color
        = QColorDialog::getColor(Qt::white, this, QString(), QColorDialog::DontUseNativeDialog);
    if (color.isValid())
        execCommand(QStringLiteral("hiliteColor"), color.name());
}

// The focus decides the target, here and in the other edit commands: a focused QPlainTextEdit
// handles the command itself, any other focused widget sends it to the page, and without focus
// nothing happens. triggerAction() does not wait for the page, unlike execCommand().
void DlgHtmlEditor::cmdEditUndo()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus))
        editor->undo();
    else
        page->triggerAction(QWebEnginePage::Undo);
}

void DlgHtmlEditor::cmdEditRedo()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus))
        editor->redo();
    else
        page->triggerAction(QWebEnginePage::Redo);
}

void DlgHtmlEditor::cmdEditCut()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus))
        editor->cut();
    else
        page->triggerAction(QWebEnginePage::Cut);
}

void DlgHtmlEditor::cmdEditCopy()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus))
        editor->copy();
    else
        page->triggerAction(QWebEnginePage::Copy);
}

void DlgHtmlEditor::cmdEditPaste()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus))
        editor->paste();
    else
        page->triggerAction(QWebEnginePage::Paste);
}

void DlgHtmlEditor::cmdEditSelectAll()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus))
        editor->selectAll();
    else
        page->triggerAction(QWebEnginePage::SelectAll);
}

void DlgHtmlEditor::cmdEditPasteAsPlainText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return;
    QString text = data->text();
    QWidget* focus = QApplication::focusWidget();
    if (text.isEmpty() || !focus)
        return;
    // The source editor takes the clipboard text with its tags, since markup is ordinary text
    // there. Only the page gets the stripped form.
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus)) {
        editor->insertPlainText(text);
        return;
    }
    // Compiled once and kept for later calls. The class also matches line breaks, so a tag spread
    // over two lines goes as a whole; <b>one</b> becomes one.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    text.remove(tags);
    execCommand(QStringLiteral("insertText"), text);
}

void DlgHtmlEditor::cmdEditFind()
{
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, tr("Quick find"), tr("Find what"), QLineEdit::Normal, searchText, &ok);
    // Cancelling also forgets the previous search text, so find next does nothing until a new text
    // is entered.
    searchText = ok ? answer : QString();
    if (!searchText.isEmpty())
        cmdEditFindNext();
}

void DlgHtmlEditor::cmdEditFindNext()
{
    QWidget* focus = QApplication::focusWidget();
    if (searchText.isEmpty() || !focus)
        return;
    if (auto* editor = qobject_cast<QPlainTextEdit*>(focus)) {
        QTextCursor cursor = editor->textCursor();
        // Starting behind the selection keeps the last match from being found again. In "abcabc",
        // a search for "abc" first selects 0 to 3, then starts at 3 and selects 3 to 6. There is
        // no wrap to the start; after the last match the cursor stays where it is.
        const int from = cursor.hasSelection() ? cursor.selectionEnd() : cursor.position();
        const int at = editor->toPlainText().indexOf(searchText, from, Qt::CaseSensitive);
        if (at < 0)
            return;
        // The first call moves anchor and position together to the start of the match; the second
        // moves only the position, which selects the match.
        cursor.setPosition(at);
        cursor.setPosition(at + searchText.size(), QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
        return;
    }
    // Called without flags, the page's search ignores case, while the search in the source editor
    // above respects it.
    page->findText(searchText);
}

void DlgHtmlEditor::cmdEditInsertPageBreak()
{
    // The content type decides here, not the focus: an HTML text gets the break in the page, any
    // other content at the cursor of the source editor.
    if (isHtmlMode())
        execCommand(QStringLiteral("insertHTML"), HtmlToReport::STR_PAGEBREAK());
    else
        plainTextEdit->insertPlainText(HtmlToReport::STR_PAGEBREAK());
}

void DlgHtmlEditor::cmdEditInsertScript()
{
    execCommand(QStringLiteral("insertHTML"), QStringLiteral("${yourJavascriptCode}"));
}

void DlgHtmlEditor::cmdEditInsertTable()
{
    bool ok = false;
    int columns = QInputDialog::getInt(
        this, tr("Insert Table"), tr("Number of columns"), 2, 1, MaxTableColumns, 1, &ok);
    // A cancelled prompt does not stop the insertion; it stands for the default, here 2 columns
    // and below 1 row.
    if (!ok)
        columns = 2;
    int rows = QInputDialog::getInt(
        this, tr("Insert Table"), tr("Number of rows"), 1, 1, MaxTableRows, 1, &ok);
    if (!ok)
        rows = 1;
    if (columns < 1 || rows < 1)
        return;
    const QString heading = QStringLiteral("<th style='border:1px solid black;'>heading</th>");
    const QString cell = QStringLiteral("<td style='border:1px solid black;'>cell</td>");
    QString html = QStringLiteral(
        "<table style='width:100%; border:1px solid black; border-collapse: collapse;'>");
    // The heading row comes on top of the rows asked for: 2 columns and 3 rows give one row of 2
    // headings and 3 rows of 2 cells.
    html += QStringLiteral("<tr>") + heading.repeated(columns) + QStringLiteral("</tr>");
    const QString row = QStringLiteral("<tr>") + cell.repeated(columns) + QStringLiteral("</tr>");
    html += row.repeated(rows);
    html += QStringLiteral("</table>");
    execCommand(QStringLiteral("insertHTML"), html);
}

void DlgHtmlEditor::cmdZoomIn()
{
    if (pageIsCurrent()) {
        // A factor that is not positive counts as 1.0, as multiplying it could never bring it
        // back. Zooming out divides by the same 1.25, so 1.2 goes to 1.5 and back to 1.2.
        m_zoomFactor = (m_zoomFactor > 0 ? m_zoomFactor : 1.0) * 1.25;
        webView->setZoomFactor(m_zoomFactor);
        return;
    }
    // The source editor has no zoom factor; its font changes by one point per step and
    // m_zoomFactor stays as it is.
    QFont font = plainTextEdit->font();
    font.setPointSizeF(font.pointSizeF() + 1);
    plainTextEdit->setFont(font);
}

void DlgHtmlEditor::cmdZoomOut()
{
    if (pageIsCurrent()) {
        m_zoomFactor = (m_zoomFactor > 0 ? m_zoomFactor : 1.0) / 1.25;
        webView->setZoomFactor(m_zoomFactor);
        return;
    }
    QFont font = plainTextEdit->font();
    font.setPointSizeF(font.pointSizeF() - 1);
    plainTextEdit->setFont(font);
}

void DlgHtmlEditor::cmdZoomReset()
{
    // The factor is stored even when the page is not current, so the next zoom step on the page
    // starts from it. The font size of the source editor is not reset.
    m_zoomFactor = DefaultZoom;
    if (pageIsCurrent())
        webView->setZoomFactor(m_zoomFactor);
}
