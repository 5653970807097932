/*
 * Builds an HTML table of shortcut keys and shows it in a single viewer. Small helpers turn a key
 * from the program's numbered list, from Qt's standard keys or from a fixed text into the
 * platform's notation and pair it with a translated description. writeRows streams the resulting
 * structs, and the operator<< chosen by a struct's type decides how a row looks or whether it
 * appears. ShowHelp runs the whole chain; a page already open is not rewritten for new keys or a
 * new language until ShowHelp is called again.
 */
#include "ui/dialogs/helpshortcuts.h"

#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlghelppageviewer.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QTextStream>

// Does not own the dialog: it turns null by itself when the dialog is destroyed, for example with
// its parent, and the next ShowHelp then makes a new one.
QPointer<DlgHelpPageViewer> HelpShortcuts::wptrDlgShortcutsHelp;

namespace {

// The texts are marked for extraction where they are written.
QString translated(const char* text)
{
    // Looks the text up at run time under the same context that QT_TRANSLATE_NOOP names. The macro
    // only marks the literal and hands it back unchanged, so a row written without it would not be
    // collected for translation and would show its source text.
    return QCoreApplication::translate("HelpShortcuts", text);
}

QString native(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

// The numbers belong to kivKeySequence, and nothing here ties a number to its description, so
// change both together. They do not follow the page's order: the rows for copying, inserting and
// deleting rows run 7, 9, 8, 5, 6.
QString entry(int number)
{
    return native(kivKeySequence::get(number));
}

// Takes the platform's first binding for the key. Where there is none the text is empty, as for
// Quit on Windows, and the row shows "not assigned".
QString standard(QKeySequence::StandardKey key)
{
    return native(QKeySequence(key));
}

// Parses the portable notation and prints the native one. A comma separates chords, so "Enter,
// Tab" is read as a sequence of two and comes out as both names with a comma between; the page
// uses this to list alternatives. A QKeySequence holds at most four chords.
QString fixed(const char* portable)
{
    return native(QKeySequence(QLatin1String(portable), QKeySequence::PortableText));
}

DataRow row(const QString& key, const char* description)
{
    return DataRow { key, translated(description) };
}

// Takes the same arguments as row(), so a line is switched on or off by changing only the
// function's name. With row() an empty key would print "not assigned"; here the whole line is left
// out.
DummyDataRow dummy(const QString& key, const char* description)
{
    return DummyDataRow { key, translated(description) };
}

HeaderRow header(const char* title, const char* column)
{
    return HeaderRow { translated(title), translated(column) };
}

// Puts a second key where other rows have a description: ("Home", "Left") gives the native name of
// Home, then "fn" directly followed by that of Left.
DataRow macBook(const char* key, const char* second)
{
    return DataRow { fixed(key), QStringLiteral("fn") + fixed(second) };
}

// Writes the table's content in page order, so moving a statement moves its row. A row belongs to
// a section only by standing after its header.
void writeRows(QTextStream& out)
{
    using K = QKeySequence;
    out << header(QT_TRANSLATE_NOOP("HelpShortcuts", "Accounting Keys"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Description"));
    out << row(entry(0), QT_TRANSLATE_NOOP("HelpShortcuts", "Perform simple recheck."));
    out << row(entry(1), QT_TRANSLATE_NOOP("HelpShortcuts", "Perform global recheck."));
    out << row(entry(4),
        QT_TRANSLATE_NOOP("HelpShortcuts",
            "This key executes different functions depending on the column the user is working on. "
            "The functions are explained in the information window."));
    // A mouse gesture has no QKeySequence, so only the modifier is converted and the translated
    // click is appended.
    out << row(native(QKeySequence(Qt::ALT)) + QLatin1Char(' ')
            + QCoreApplication::translate("HelpShortcuts", "Left click"),
        QT_TRANSLATE_NOOP("HelpShortcuts",
            "Display the Extract rows table or the Account card table when clicking on an account "
            "number."));
    // The typed character itself is shown, followed by its translated name in brackets. A literal
    // inside a translate call is collected as it is and needs no marking macro.
    out << row(QStringLiteral(". (%1)").arg(
                   QCoreApplication::translate("HelpShortcuts", "Full stop/Period")),
        QT_TRANSLATE_NOOP("HelpShortcuts", "On a date column insert the current date."));

    out << header(QT_TRANSLATE_NOOP("HelpShortcuts", "Editing Keys"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Description"));
    out << row(fixed("Enter, Tab"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Confirming keyed-in text and advance one cell."));
    out << row(fixed("Alt+Enter"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Confirming keyed-in text and advance one row."));
    out << row(fixed("Shift+Tab"),
        QT_TRANSLATE_NOOP(
            "HelpShortcuts", "Confirming keyed-in text and return to previous cell."));
    // The edit key comes from its own function of kivKeySequence, not from a number.
    out << row(native(kivKeySequence::getEditKeySequence()),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Edit content of cell."));
    out << row(QCoreApplication::translate("HelpShortcuts", "Double click"),
        QT_TRANSLATE_NOOP("HelpShortcuts",
            "Edit content of cell. Under the program options you can select to edit content of "
            "cell "
            "with a single click."));
    out << row(fixed("Backspace, Space"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Delete content of current cell and edit the content."));
    out << dummy(
        fixed("Shift+F2"), QT_TRANSLATE_NOOP("HelpShortcuts", "Open dialog to edit long texts."));
    out << row(
        fixed("Backspace"), QT_TRANSLATE_NOOP("HelpShortcuts", "Delete preceding character."));
    // Fixed, so this row names Del on every platform; the K::Delete row below shows whatever the
    // platform binds to deletion.
    out << row(fixed("Del"), QT_TRANSLATE_NOOP("HelpShortcuts", "Delete subsequent characters."));
    out << row(
        standard(K::Copy), QT_TRANSLATE_NOOP("HelpShortcuts", "Copy selected text or cells."));
    out << row(
        standard(K::Paste), QT_TRANSLATE_NOOP("HelpShortcuts", "Paste copied text or cells."));
    out << row(
        standard(K::Delete), QT_TRANSLATE_NOOP("HelpShortcuts", "Delete content of selection."));
    out << row(standard(K::DeleteEndOfLine),
        QT_TRANSLATE_NOOP(
            "HelpShortcuts", "Delete text from the cursor point to the end of the cell."));
    out << row(
        entry(2), QT_TRANSLATE_NOOP("HelpShortcuts", "Copy previous cell from same column."));
    out << row(entry(3),
        QT_TRANSLATE_NOOP(
            "HelpShortcuts", "Copy previous cell from same column and advance one cell."));
    out << row(entry(7), QT_TRANSLATE_NOOP("HelpShortcuts", "Copy selected rows."));
    out << row(entry(9), QT_TRANSLATE_NOOP("HelpShortcuts", "Insert copied rows."));
    out << row(entry(8), QT_TRANSLATE_NOOP("HelpShortcuts", "Delete selected rows."));
    out << row(
        entry(5), QT_TRANSLATE_NOOP("HelpShortcuts", "Insert rows before position of cursor."));
    out << row(
        entry(6), QT_TRANSLATE_NOOP("HelpShortcuts", "Add one row below position of cursor."));
    out << dummy(QString(),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Add one row and copy the content from previous row. "));

    out << header(QT_TRANSLATE_NOOP("HelpShortcuts", "Moving keys"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Description"));
    out << row(standard(K::MoveToPreviousChar),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll towards left."));
    out << row(
        standard(K::MoveToNextChar), QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll towards right."));
    out << row(standard(K::MoveToPreviousLine), QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll up."));
    out << row(standard(K::MoveToNextLine), QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll down."));
    out << row(standard(K::MoveToPreviousPage),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll up one screen page."));
    out << row(standard(K::MoveToNextPage),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll down one screen page."));
    out << row(fixed("Home"), QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll to beginning of row."));
    out << row(fixed("End"), QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll to end of row."));
    out << dummy(QString(), QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll to end of table."));
    out << dummy(QString(), QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll to top of table."));
    // On macOS Qt takes Ctrl in a portable text as the Command key, so the native form names that
    // key there.
    out << row(fixed("Ctrl+Home"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll to top-left angle of table."));
    out << row(fixed("Ctrl+End"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Scroll to bottom-right angle of table."));
    out << row(standard(K::MoveToPreviousWord),
        QT_TRANSLATE_NOOP(
            "HelpShortcuts", "Moves towards left to the edge of the current data region."));
    out << row(standard(K::MoveToNextWord),
        QT_TRANSLATE_NOOP(
            "HelpShortcuts", "Moves towards right to the edge of the current data region."));
    out << row(fixed("Alt+Up"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Moves up to the edge of the current data region."));
    out << row(fixed("Alt+Down"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Moves down to the edge of the current data region."));
    // Views use 13 and 15, tables 12 and 14, with the next key before the previous one in both
    // pairs.
    out << row(entry(13), QT_TRANSLATE_NOOP("HelpShortcuts", "Next view."));
    out << row(entry(15), QT_TRANSLATE_NOOP("HelpShortcuts", "Previous view."));
    out << row(entry(12), QT_TRANSLATE_NOOP("HelpShortcuts", "Next table."));
    out << row(entry(14), QT_TRANSLATE_NOOP("HelpShortcuts", "Previous table."));
    out << row(standard(K::NextChild), QT_TRANSLATE_NOOP("HelpShortcuts", "Next window."));
    out << row(standard(K::PreviousChild), QT_TRANSLATE_NOOP("HelpShortcuts", "Previous window."));
    out << row(entry(10),
        QT_TRANSLATE_NOOP(
            "HelpShortcuts", "Scroll to desired row by keying in row number in active window."));
    out << row(entry(11), QT_TRANSLATE_NOOP("HelpShortcuts", "Go to original row."));

    out << header(QT_TRANSLATE_NOOP("HelpShortcuts", "Selection Keys"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Description"));
    out << row(standard(K::SelectPreviousPage),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Select column moving upwards, page by page."));
    out << row(standard(K::SelectNextPage),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Select column moving downwards, page by page."));
    out << row(
        standard(K::SelectPreviousChar), QT_TRANSLATE_NOOP("HelpShortcuts", "Select row to left."));
    out << row(
        standard(K::SelectNextChar), QT_TRANSLATE_NOOP("HelpShortcuts", "Select row to right."));
    out << row(standard(K::SelectPreviousLine),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Select upper column."));
    out << row(
        standard(K::SelectNextLine), QT_TRANSLATE_NOOP("HelpShortcuts", "Select lower column."));
    out << row(
        fixed("Shift+Home"), QT_TRANSLATE_NOOP("HelpShortcuts", "Select back to start of row."));
    out << row(
        fixed("Shift+End"), QT_TRANSLATE_NOOP("HelpShortcuts", "Select forward to end of row."));
    out << row(fixed("Ctrl+Shift+Home"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Select back to top of table."));
    out << row(fixed("Ctrl+Shift+End"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Select forward to end of table."));
    out << dummy(QString(), QT_TRANSLATE_NOOP("HelpShortcuts", "Select entire column."));
    out << dummy(QString(), QT_TRANSLATE_NOOP("HelpShortcuts", "Select entire row."));
    out << row(standard(K::SelectAll), QT_TRANSLATE_NOOP("HelpShortcuts", "Select entire table."));

    out << header(QT_TRANSLATE_NOOP("HelpShortcuts", "Other Keys"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Description"));
    out << row(standard(K::Close), QT_TRANSLATE_NOOP("HelpShortcuts", "Close active window."));
    out << row(standard(K::Quit), QT_TRANSLATE_NOOP("HelpShortcuts", "Exit program."));
    out << row(standard(K::New), QT_TRANSLATE_NOOP("HelpShortcuts", "New file."));
    out << row(standard(K::Save), QT_TRANSLATE_NOOP("HelpShortcuts", "Save."));
    out << row(standard(K::Open), QT_TRANSLATE_NOOP("HelpShortcuts", "Open."));
    out << row(standard(K::Print), QT_TRANSLATE_NOOP("HelpShortcuts", "Print."));
    out << row(fixed("Esc"), QT_TRANSLATE_NOOP("HelpShortcuts", "Cancel operation."));
    out << row(standard(K::Undo), QT_TRANSLATE_NOOP("HelpShortcuts", "Undo operation."));
    out << row(standard(K::Redo), QT_TRANSLATE_NOOP("HelpShortcuts", "Redo operation."));
    out << row(standard(K::Find), QT_TRANSLATE_NOOP("HelpShortcuts", "Find."));
    out << row(standard(K::FindNext), QT_TRANSLATE_NOOP("HelpShortcuts", "Find next."));
    out << row(standard(K::FindPrevious), QT_TRANSLATE_NOOP("HelpShortcuts", "Find previous."));
    out << row(standard(K::Bold), QT_TRANSLATE_NOOP("HelpShortcuts", "Bold text."));
    out << row(standard(K::Italic), QT_TRANSLATE_NOOP("HelpShortcuts", "Italic text."));
    out << row(standard(K::HelpContents), QT_TRANSLATE_NOOP("HelpShortcuts", "View help."));
    out << row(entry(20),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Save screenshot of current dialog or table."));

    // The second column holds a key, hence its different title. There is no platform test, so this
    // section is written everywhere.
    out << header(QT_TRANSLATE_NOOP("HelpShortcuts", "MacBook keyboard"),
        QT_TRANSLATE_NOOP("HelpShortcuts", "Is performed by"));
    out << macBook("Del", "Backspace");
    out << macBook("Home", "Left");
    out << macBook("End", "Right");
    out << macBook("PgUp", "Up");
    out << macBook("PgDown", "Down");
}

} // namespace

// The class names in this row and in the data rows must match the selectors in the style block of
// PageHtml, or the formatting is lost.
QTextStream& operator<<(QTextStream& stream, const HeaderRow& row)
{
    stream << "<tr class=\"header\">" << Qt::endl;
    stream << "<td>" << row.title << "</td>" << Qt::endl;
    stream << "<td>" << row.column << "</td>" << Qt::endl;
    stream << "</tr>" << Qt::endl;
    return stream;
}

QTextStream& operator<<(QTextStream& stream, const DataRow& row)
{
    stream << "<tr>" << Qt::endl;
    // Only a row with a key gets the bold key cell; "not assigned" stays plain because its cell
    // has no class.
    if (!row.key.isEmpty())
        stream << "<td class=\"keysequence\">" << row.key << "</td>" << Qt::endl;
    else
        stream << "<td>" << QCoreApplication::translate("HelpShortcuts", "not assigned") << "</td>"
               << Qt::endl;
    stream << "<td>" << row.description << "</td>" << Qt::endl;
    stream << "</tr>" << Qt::endl;
    return stream;
}

// Returns the stream untouched, so a dummy row can stand among the others; its description has
// been translated by then all the same.
QTextStream& operator<<(QTextStream& stream, const DummyDataRow& row)
{
    Q_UNUSED(row)
    return stream;
}

QString HelpShortcuts::PageHtml()
{
    QString html;
    // The stream writes into html through a pointer, so html is declared first and outlives it.
    QTextStream out(&html);
    const QString title = QCoreApplication::translate("HelpShortcuts", "Short-cut Keys");
    out << "<html>" << Qt::endl;
    out << "<head>" << Qt::endl;
    out << "<title>" << title << "</title>" << Qt::endl;
    out << "<style type=\"text/css\">" << Qt::endl;
    out << ".header { font-weight: bold; }" << Qt::endl;
    out << ".keysequence { font-weight: bold; padding-right: 1em;}" << Qt::endl;
    out << "tr.header td { padding-top: 1em; padding-bottom: 0.2em;}" << Qt::endl;
    out << "</style>" << Qt::endl;
    out << "</head>" << Qt::endl;
    out << "<body>" << Qt::endl;
    out << "<h1>" << title << "</h1>" << Qt::endl;
    out << "<table>" << Qt::endl;
    writeRows(out);
    out << "</table>" << Qt::endl;
    out << "</body>" << Qt::endl;
    out << "</html>" << Qt::endl;
    // html is returned while out still exists, so nothing may be left waiting in the stream.
    out.flush();
    return html;
}

// Title and content are set on every call, not just on creation, so a kept dialog picks up a new
// language or changed keys.
void HelpShortcuts::ShowHelp(QWidget* parent)
{
    if (!wptrDlgShortcutsHelp)
        wptrDlgShortcutsHelp = new DlgHelpPageViewer(parent);
    DlgHelpPageViewer* dialog = wptrDlgShortcutsHelp;
    dialog->setWindowTitle(QCoreApplication::translate("HelpShortcuts", "Short-cut Keys"));
    dialog->SetHtml(PageHtml());
    dialog->show();
    // Activation works only on a visible window, so show() has to come first; raise() then brings
    // up a dialog that was already open behind others.
    dialog->activateWindow();
    dialog->raise();
}

void HelpShortcuts::CloseHelp()
{
    // Does nothing without a dialog. If closing destroys the viewer, the pointer clears itself; if
    // it only hides it, the next ShowHelp reuses it.
    if (wptrDlgShortcutsHelp)
        wptrDlgShortcutsHelp->close();
}

DlgHelpPageViewer* HelpShortcuts::Dialog()
{
    // Null before the first ShowHelp and after the viewer is gone; a caller that holds on to the
    // result should keep it in a QPointer.
    return wptrDlgShortcutsHelp;
}
