#include "ui/dialogs/helpshortcuts.h"

#include "ui/dialogs/dlghelppageviewer.h"
#include "ui/kivkeysequence.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QTextStream>

QPointer<DlgHelpPageViewer> HelpShortcuts::wptrDlgShortcutsHelp;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("HelpShortcuts", text);
}

QString native(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

QString entry(int number)
{
    return native(kivKeySequence::get(number));
}

QString standard(QKeySequence::StandardKey key)
{
    return native(QKeySequence(key));
}

QString fixed(const char* portable)
{
    return native(QKeySequence(QLatin1String(portable), QKeySequence::PortableText));
}

DataRow row(const QString& key, const char* description)
{
    return DataRow { key, tr(description) };
}

DummyDataRow dummy(const QString& key, const char* description)
{
    return DummyDataRow { key, tr(description) };
}

HeaderRow header(const char* title, const char* column)
{
    return HeaderRow { tr(title), tr(column) };
}

DataRow macBook(const char* key, const char* second)
{
    return DataRow { fixed(key), QStringLiteral("fn") + fixed(second) };
}

void writeRows(QTextStream& out)
{
    using K = QKeySequence;
    out << header("Accounting Keys", "Description");
    out << row(entry(0), "Perform simple recheck.");
    out << row(entry(1), "Perform global recheck.");
    out << row(entry(4),
        "This key executes different functions depending on the column the user is working on. "
        "The functions are explained in the information window.");
    out << row(native(QKeySequence(Qt::ALT)) + QLatin1Char(' ') + tr("Left click"),
        "Display the Extract rows table or the Account card table when clicking on an account "
        "number.");
    out << row(QStringLiteral(". (%1)").arg(tr("Full stop/Period")),
        "On a date column insert the current date.");

    out << header("Editing Keys", "Description");
    out << row(fixed("Enter, Tab"), "Confirming keyed-in text and advance one cell.");
    out << row(fixed("Alt+Enter"), "Confirming keyed-in text and advance one row.");
    out << row(fixed("Shift+Tab"), "Confirming keyed-in text and return to previous cell.");
    out << row(native(kivKeySequence::getEditKeySequence()), "Edit content of cell.");
    out << row(tr("Double click"),
        "Edit content of cell. Under the program options you can select to edit content of cell "
        "with a single click.");
    out << row(fixed("Backspace, Space"), "Delete content of current cell and edit the content.");
    out << dummy(fixed("Shift+F2"), "Open dialog to edit long texts.");
    out << row(fixed("Backspace"), "Delete preceding character.");
    out << row(fixed("Del"), "Delete subsequent characters.");
    out << row(standard(K::Copy), "Copy selected text or cells.");
    out << row(standard(K::Paste), "Paste copied text or cells.");
    out << row(standard(K::Delete), "Delete content of selection.");
    out << row(standard(K::DeleteEndOfLine),
        "Delete text from the cursor point to the end of the cell.");
    out << row(entry(2), "Copy previous cell from same column.");
    out << row(entry(3), "Copy previous cell from same column and advance one cell.");
    out << row(entry(7), "Copy selected rows.");
    out << row(entry(9), "Insert copied rows.");
    out << row(entry(8), "Delete selected rows.");
    out << row(entry(5), "Insert rows before position of cursor.");
    out << row(entry(6), "Add one row below position of cursor.");
    out << dummy(QString(), "Add one row and copy the content from previous row. ");

    out << header("Moving keys", "Description");
    out << row(standard(K::MoveToPreviousChar), "Scroll towards left.");
    out << row(standard(K::MoveToNextChar), "Scroll towards right.");
    out << row(standard(K::MoveToPreviousLine), "Scroll up.");
    out << row(standard(K::MoveToNextLine), "Scroll down.");
    out << row(standard(K::MoveToPreviousPage), "Scroll up one screen page.");
    out << row(standard(K::MoveToNextPage), "Scroll down one screen page.");
    out << row(fixed("Home"), "Scroll to beginning of row.");
    out << row(fixed("End"), "Scroll to end of row.");
    out << dummy(QString(), "Scroll to end of table.");
    out << dummy(QString(), "Scroll to top of table.");
    out << row(fixed("Ctrl+Home"), "Scroll to top-left angle of table.");
    out << row(fixed("Ctrl+End"), "Scroll to bottom-right angle of table.");
    out << row(standard(K::MoveToPreviousWord),
        "Moves towards left to the edge of the current data region.");
    out << row(standard(K::MoveToNextWord),
        "Moves towards right to the edge of the current data region.");
    out << row(fixed("Alt+Up"), "Moves up to the edge of the current data region.");
    out << row(fixed("Alt+Down"), "Moves down to the edge of the current data region.");
    out << row(entry(13), "Next view.");
    out << row(entry(15), "Previous view.");
    out << row(entry(12), "Next table.");
    out << row(entry(14), "Previous table.");
    out << row(standard(K::NextChild), "Next window.");
    out << row(standard(K::PreviousChild), "Previous window.");
    out << row(entry(10), "Scroll to desired row by keying in row number in active window.");
    out << row(entry(11), "Go to original row.");

    out << header("Selection Keys", "Description");
    out << row(standard(K::SelectPreviousPage), "Select column moving upwards, page by page.");
    out << row(standard(K::SelectNextPage), "Select column moving downwards, page by page.");
    out << row(standard(K::SelectPreviousChar), "Select row to left.");
    out << row(standard(K::SelectNextChar), "Select row to right.");
    out << row(standard(K::SelectPreviousLine), "Select upper column.");
    out << row(standard(K::SelectNextLine), "Select lower column.");
    out << row(fixed("Shift+Home"), "Select back to start of row.");
    out << row(fixed("Shift+End"), "Select forward to end of row.");
    out << row(fixed("Ctrl+Shift+Home"), "Select back to top of table.");
    out << row(fixed("Ctrl+Shift+End"), "Select forward to end of table.");
    out << dummy(QString(), "Select entire column.");
    out << dummy(QString(), "Select entire row.");
    out << row(standard(K::SelectAll), "Select entire table.");

    out << header("Other Keys", "Description");
    out << row(standard(K::Close), "Close active window.");
    out << row(standard(K::Quit), "Exit program.");
    out << row(standard(K::New), "New file.");
    out << row(standard(K::Save), "Save.");
    out << row(standard(K::Open), "Open.");
    out << row(standard(K::Print), "Print.");
    out << row(fixed("Esc"), "Cancel operation.");
    out << row(standard(K::Undo), "Undo operation.");
    out << row(standard(K::Redo), "Redo operation.");
    out << row(standard(K::Find), "Find.");
    out << row(standard(K::FindNext), "Find next.");
    out << row(standard(K::FindPrevious), "Find previous.");
    out << row(standard(K::Bold), "Bold text.");
    out << row(standard(K::Italic), "Italic text.");
    out << row(standard(K::HelpContents), "View help.");
    out << row(entry(20), "Save screenshot of current dialog or table.");

    out << header("MacBook keyboard", "Is performed by");
    out << macBook("Del", "Backspace");
    out << macBook("Home", "Left");
    out << macBook("End", "Right");
    out << macBook("PgUp", "Up");
    out << macBook("PgDown", "Down");
}

} // namespace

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
    if (!row.key.isEmpty())
        stream << "<td class=\"keysequence\">" << row.key << "</td>" << Qt::endl;
    else
        stream << "<td>" << tr("not assigned") << "</td>" << Qt::endl;
    stream << "<td>" << row.description << "</td>" << Qt::endl;
    stream << "</tr>" << Qt::endl;
    return stream;
}

QTextStream& operator<<(QTextStream& stream, const DummyDataRow& row)
{
    Q_UNUSED(row)
    return stream;
}

QString HelpShortcuts::PageHtml()
{
    QString html;
    QTextStream out(&html);
    const QString title = tr("Short-cut Keys");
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
    out.flush();
    return html;
}

void HelpShortcuts::ShowHelp(QWidget* parent)
{
    if (!wptrDlgShortcutsHelp)
        wptrDlgShortcutsHelp = new DlgHelpPageViewer(parent);
    DlgHelpPageViewer* dialog = wptrDlgShortcutsHelp;
    dialog->setWindowTitle(tr("Short-cut Keys"));
    dialog->SetHtml(PageHtml());
    dialog->show();
    dialog->activateWindow();
    dialog->raise();
}

void HelpShortcuts::CloseHelp()
{
    if (wptrDlgShortcutsHelp)
        wptrDlgShortcutsHelp->close();
}

DlgHelpPageViewer* HelpShortcuts::Dialog()
{
    return wptrDlgShortcutsHelp;
}
