/*
 * Holds what add-ons have in common: task names, the default conversion between bytes and text,
 * the display order and the start values of a run context. One table supplies the task texts, so a
 * single name and the joined lists always agree. A new task needs a row there, or it is left out
 * of the lists and has an empty name.
 */
#include "kivapp/filtri/ifilter.h"

#include <QCoreApplication>
#include <QTextCodec>
#include <QTextStream>

namespace {

struct TaskName
{
    IFilter::Task task;
    const char* name;
    // Only marked for translation in the table; joinTasks translates it on each call, with the
    // translator installed by then.
    const char* description;
};

// In the order of the lists: the command first, then by value.
const TaskName taskNames[] = {
    { IFilter::TASK_APP_COMMAND, "app.command",
        QT_TRANSLATE_NOOP("IFilter", "Application command") },
    { IFilter::TASK_IMPORT_ROWS, "import.rows", QT_TRANSLATE_NOOP("IFilter", "Import rows") },
    { IFilter::TASK_IMPORT_ACCOUNTS, "import.accounts",
        QT_TRANSLATE_NOOP("IFilter", "Import accounts") },
    { IFilter::TASK_IMPORT_CATEGORIES, "import.categories",
        QT_TRANSLATE_NOOP("IFilter", "Import categories") },
    { IFilter::TASK_IMPORT_TRANSACTIONS, "import.transactions",
        QT_TRANSLATE_NOOP("IFilter", "Import transactions") },
    { IFilter::TASK_IMPORT_EXCHANGERATES, "import.exchangerates",
        QT_TRANSLATE_NOOP("IFilter", "Import exchange rates") },
    { IFilter::TASK_IMPORT_VATCODES, "import.vatcodes",
        QT_TRANSLATE_NOOP("IFilter", "Import VAT Codes") },
    { IFilter::TASK_IMPORT_FILE, "import.file", QT_TRANSLATE_NOOP("IFilter", "Import File") },
    { IFilter::TASK_EXPORT_FILE, "export.file", QT_TRANSLATE_NOOP("IFilter", "Export file") },
    { IFilter::TASK_EXPORT_ROWS, "export.rows", QT_TRANSLATE_NOOP("IFilter", "Export rows") },
    { IFilter::TASK_EXPORT_TRANSACTIONS, "export.transactions",
        QT_TRANSLATE_NOOP("IFilter", "Export transactions") },
    { IFilter::TASK_REPORT_GENERAL, "report.general",
        QT_TRANSLATE_NOOP("IFilter", "Report script") },
    { IFilter::TASK_REPORT_CUSTOMER_INVOICE, "report.customer.invoice",
        QT_TRANSLATE_NOOP("IFilter", "Report script for customer invoices") },
    { IFilter::TASK_REPORT_CUSTOMER_STATEMENT, "report.customer.statement",
        QT_TRANSLATE_NOOP("IFilter", "Report script for customer statements") },
    { IFilter::TASK_REPORT_CUSTOMER_REMINDER, "report.customer.reminder",
        QT_TRANSLATE_NOOP("IFilter", "Report script for customer payment reminders") },
};

// Walks the table and not the bits, so the table sets the order: 0x10004 gives "app.command,
// import.rows". Bits without a row, such as TASK_ALL, add nothing and are not expanded.
QString joinTasks(IFilter::Tasks tasks, bool descriptions)
{
    QStringList parts;
    for (const TaskName& entry : taskNames) {
        if (tasks.testFlag(entry.task)) {
            parts << (descriptions ? QCoreApplication::translate("IFilter", entry.description)
                                   : QString::fromLatin1(entry.name));
        }
    }
    return parts.join(QLatin1String(", "));
}

} // namespace

IFilter::~IFilter() = default;

QByteArray IFilter::Codifica(const QString& text)
{
    QByteArray bytes;
    QTextStream stream(&bytes, QIODevice::WriteOnly);
    // Without this the stream would encode with the locale's codec.
    stream.setCodec("UTF-8");
    stream.setGenerateByteOrderMark(false);
    stream << text;
    // The stream holds text back in its own buffer; without the flush the bytes could be returned
    // before the text reaches them.
    stream.flush();
    return bytes;
}

QString IFilter::Decodifica(QByteArray* bytes)
{
    if (!bytes)
        return QString();
    // A byte-order mark picks the codec, for example FF FE for UTF-16; UTF-8 is the default
    // without one.
    QTextCodec* codec = QTextCodec::codecForUtfText(*bytes, QTextCodec::codecForName("UTF-8"));
    // The state counts the invalid sequences, which would otherwise just become replacement
    // characters. The bytes E9 20 count as invalid in UTF-8, so such a text is read again as
    // Latin-1.
    QTextCodec::ConverterState state;
    const QString text = codec->toUnicode(bytes->constData(), bytes->size(), &state);
    if (state.invalidChars == 0)
        return text;
    QTextStream stream(bytes, QIODevice::ReadOnly);
    stream.setCodec("latin1");
    // With detection on, leading bytes such as FF FE would switch the stream back to UTF-16.
    // Latin-1 gives each byte one character, so this second reading cannot fail.
    stream.setAutoDetectUnicode(false);
    return stream.readAll();
}

QString IFilter::TaskToString(Task task)
{
    for (const TaskName& entry : taskNames) {
        // Equality and not a flag test: the combination 0xC matches no row, though it contains 0x4
        // and 0x8.
        if (entry.task == task)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

QString IFilter::TasksToString(Tasks tasks)
{
    return joinTasks(tasks, false);
}

QString IFilter::GetTasksDescription(Tasks tasks)
{
    return joinTasks(tasks, true);
}

bool IFilter::FilterDescrLessThan(const IFilter* a, const IFilter* b)
{
    if (!a)
        return true;
    if (!b)
        return false;
    // The user's locale decides the order, not the character codes; equal descriptions give false.
    return QString::localeAwareCompare(a->GetDescrizione(), b->GetDescrizione()) < 0;
}

FilterContext::FilterContext(
    KivCartella* document, const QString& table, int row, const QString& column)
    : FilterContext(QString(), document, table, row, column)
{
}

// The selection starts as the cursor's row alone: row 5 sets both top and bottom to 5. The
// document goes to cartella, while inDocument stays null until SetData gets a document.
FilterContext::FilterContext(const QString& inData, KivCartella* document, const QString& table,
    int row, const QString& column)
    : inData(inData)
    , cartella(document)
    , cursorTable(table)
    , cursorRow(row)
    , cursorColumn(column)
    , selectionTop(row)
    , selectionBottom(row)
{
}

FilterContext::~FilterContext() = default;
