#include "base/commands/ccmdexecute.h"
#include "base/export/converttosingolatabella.h"
#include "base/import/cmdexecute_param.h"
#include "base/prompt/ifileopener.h"
#include "base/prompt/unattendedscope.h"
#include "base/services/appmsg.h"
#include "base/services/waittool.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/export/converttocontabase.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/managerfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One table of a JCsv file: its name, column names and value rows.
struct ExportedTable
{
    QString name;
    QStringList columns;
    QList<QJsonArray> rows;

    // The values of a column, as text.
    QStringList column(const QString& xmlName) const
    {
        const int i = columns.indexOf(xmlName);
        QStringList out;
        for (const QJsonArray& r : rows)
            out << (i < 0 ? QStringLiteral("no column") : r.at(i).toVariant().toString());
        return out;
    }
};

QList<ExportedTable> readJCsv(const QString& path)
{
    QFile file(path);
    QList<ExportedTable> tables;
    if (!file.open(QIODevice::ReadOnly))
        return tables;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QJsonDocument json = QJsonDocument::fromJson(line.trimmed());
        if (json.isArray() && !tables.isEmpty())
            tables.last().rows << json.array();
        const QJsonObject o = json.object();
        if (o.contains(QLatin1String("table")))
            tables << ExportedTable { o.value(QLatin1String("table")).toString(), {}, {} };
        else if (o.contains(QLatin1String("column-names")) && !tables.isEmpty())
            for (const QJsonValue& v : o.value(QLatin1String("column-names")).toArray())
                tables.last().columns << v.toString();
    }
    return tables;
}

QStringList names(const QList<ExportedTable>& tables)
{
    QStringList out;
    for (const ExportedTable& t : tables)
        out << t.name;
    return out;
}

QList<ExportedTable> named(const QList<ExportedTable>& tables, const QString& prefix)
{
    QList<ExportedTable> out;
    for (const ExportedTable& t : tables)
        if (t.name.startsWith(prefix))
            out << t;
    return out;
}

CmdExecute_param exportCommand(const QStringList& args)
{
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(QStringList { QStringLiteral("-cmd=export") } + args);
    return p;
}

// A double-entry year with VAT: cash opens at 100; a purchase with
// recoverable VAT in January, a sale with due VAT in May, a deposit in
// August. Account 4500 is never used.
struct DoubleEntryBook : JournalBooks
{
    DoubleEntryBook()
        : JournalBooks(opzioniDoppiaIva())
    {
        if (!motore)
            return;
        svuota(motore->tabIvaCod);
        motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
        motore->datiBaseConta.DataFine = QStringLiteral("20201231");
        conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" }, { 1024, "100" } });
        conto({ { 1011, "1020" }, { 1012, "Bank" }, { 1013, "1" } });
        conto({ { 1011, "2200" }, { 1012, "VAT" }, { 1013, "2" } });
        conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
        conto({ { 1011, "4000" }, { 1012, "Purchases" }, { 1013, "3" } });
        conto({ { 1011, "4500" }, { 1012, "Unused" }, { 1013, "3" } });
        aggiungi(motore->tabIvaCod,
            { { 1011, "V8" }, { 1012, "Purchases" }, { 1016, "8.00" }, { 1017, "2200" } });
        aggiungi(motore->tabIvaCod,
            { { 1011, "D8" }, { 1012, "Sales" }, { 1015, "1" }, { 1016, "8.00" },
                { 1017, "2200" } });
        mov({ { 1010, "20200110" }, { 1012, "purchase" }, { 1350, "4000" }, { 1351, "1000" },
            { 1352, "108.00" }, { 1111, "V8" } });
        mov({ { 1010, "20200520" }, { 1012, "sale" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "216.00" }, { 1111, "D8" } });
        mov({ { 1010, "20200815" }, { 1012, "deposit" }, { 1350, "1020" }, { 1351, "1000" },
            { 1352, "50.00" } });
        motore->RicalcolaTutto();
    }
};

// An income-and-expense year: cash opens at 100, a sale of 40 in
// February and rent of 15 in July.
struct IncomeExpenseBook : JournalBooks
{
    IncomeExpenseBook()
        : JournalBooks(opzioniEntrateUscite())
    {
        if (!motore)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
        motore->datiBaseConta.DataFine = QStringLiteral("20201231");
        conto({ { 1011, "CASH" }, { 1012, "Cash" }, { 1024, "100" } });
        categoria({ { 1011, "SALES" }, { 1012, "Sales" } });
        categoria({ { 1011, "RENT" }, { 1012, "Rent" } });
        mov({ { 1010, "20200210" }, { 1012, "sale" }, { 1357, "CASH" }, { 1350, "SALES" },
            { 1351, "40" } });
        mov({ { 1010, "20200705" }, { 1012, "rent" }, { 1357, "CASH" }, { 1350, "RENT" },
            { 1352, "15" } });
        motore->RicalcolaTutto();
    }
};

} // namespace

// The export of a whole accounting file by the batch command, and the parts
// only the export computes.
class ConvertToContaBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void doubleEntryBookWithItsComputedParts();
    void journalTableHoldsNoKeptParseBesideIt();
    void batchRecalculationKeepsNoParse();
    void exportPeriodAndSubPeriods_data();
    void exportPeriodAndSubPeriods();
    void incomeExpenseBookByPeriodAndCards();
    void xmlAndHtmlOfTheBook();
    void xmlCardsOfALargeBookReadTheJournalsOfTheirGroups();
    void xmlJournalOfALargeBookIsTheJournalTheDocumentKeeps();
    void journalKeptAfterTheExportIsTheOneWritten();
    void pdfCardsStayWholeInTheCardTable();
    void pdfWithTheEnhancedReport();
    void failuresLeaveNoOutput_data();
    void failuresLeaveNoOutput();
    void writtenFileOpensWhenTheSavedOptionsAsk_data();
    void writtenFileOpensWhenTheSavedOptionsAsk();
    void pendingRecalculationRunsBeforeEveryExport();
    void stoppedRecalculationWritesNothing_data();
    void stoppedRecalculationWritesNothing();
    void exportRecalculationLeavesTheBookChanged();
};

namespace {

// The export of the book by the batch command; an empty list when it failed.
QList<ExportedTable> exportBook(LibroContabile& libro, const QStringList& args)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("book.jcsv"));
    CmdExecute_param p = exportCommand(QStringList { "-cmd_p2=jcsv", "-cmd_p1=" + out } + args);
    if (!libro.motore->ArchiviaParam(p))
        return {};
    return readJCsv(out);
}

// The last value of a column: the total row of a report or card.
QString total(const ExportedTable& t, const QString& column)
{
    const QStringList values = t.column(column);
    return values.isEmpty() ? QString() : values.last();
}

// The values of a row found by its value in a key column.
QStringList rowValues(
    const ExportedTable& t, const QString& key, const QString& value, const QStringList& columns)
{
    const int row = t.column(key).indexOf(value);
    QStringList out;
    for (const QString& c : columns)
        out << (row < 0 ? QStringLiteral("no row") : t.column(c).at(row));
    return out;
}

} // namespace

void ConvertToContaBaseTest::doubleEntryBookWithItsComputedParts()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    const QList<ExportedTable> tables = exportBook(libro, {});

    // The default options: the tables, the VAT report of the export period,
    // the journal, the file information, the accounts by quarter, the VAT
    // report of each quarter and one card per account.
    QCOMPARE(names(tables),
        QStringList({ "Accounts", "Totals", "VatCodes", "VatReport", "Journal", "FileInfo",
            "AccountsReport", "VatReport", "VatReport", "VatReport", "VatReport",
            "AccountCard_1000", "AccountCard_1020", "AccountCard_2200", "AccountCard_3000",
            "AccountCard_4000", "AccountCard_4500" }));
    QCOMPARE(tables[4].column("Description"), QStringList({ "purchase", "sale", "deposit" }));
    QCOMPARE(total(tables[3], "VatAmount"), QStringLiteral("-8"));
    QStringList quarters;
    for (int i = 7; i <= 10; ++i)
        quarters << total(tables[i], "VatAmount");
    QCOMPARE(quarters, QStringList({ "8", "-16", "0", "0" }));
    // Cash at the end of each quarter, then over the year.
    QCOMPARE(rowValues(tables[6], "Account", "1000",
                 { "Balance_1", "Balance_3", "Balance_5", "Balance_7", "Balance_9" }),
        QStringList({ "-8", "208", "158", "158", "158" }));
    QCOMPARE(tables[11].column("Balance"), QStringList({ "100", "-8", "208", "158", "158" }));
    QCOMPARE(tables[16].column("Description"), QStringList({ "Total transactions" }));
    QVERIFY(rowValues(tables[5], "Id", "FileTypeGroup", { "Value" }) == QStringList { "100" });

    // The journal table made for the export stays in the document, with the
    // journal of the export period.
    KDTabDati* giornale = libro.cartella->GetTabDati(ContBase::IdGiornale);
    QVERIFY(giornale);
    QCOMPARE(giornale->GetNrRighe(), 3);
    QCOMPARE(names(exportBook(libro, {})), names(tables));
    QCOMPARE(libro.cartella->GetTabDati(ContBase::IdGiornale), giornale);
}

// The journal table of an export copies every transaction: the parse the
// recalculation kept for the next journal build is let go before it, and
// the journal and the reports after it read the rows all the same.
void ConvertToContaBaseTest::journalTableHoldsNoKeptParseBesideIt()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    ContDoppia* doppia = libro.motore->GetContDoppia();
    QVERIFY(doppia);
    const RigaList& righe = *libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    QVERIFY(doppia->ParsedTransactions(righe));

    // The journal alone: no report after it takes the parse.
    const QList<ExportedTable> soloGiornale = exportBook(libro, { "-export_include=bdefghiln" });
    QCOMPARE(names(soloGiornale), QStringList({ "Journal" }));
    QCOMPARE(soloGiornale[0].column("Description"), QStringList({ "purchase", "sale", "deposit" }));
    QVERIFY(!doppia->ParsedTransactions(righe));

    // The reports after the journal parse the rows themselves: the same
    // figures as the reports of an export without the journal, which take
    // the recalculation's parse.
    libro.motore->RicalcolaTutto();
    QVERIFY(doppia->ParsedTransactions(righe));
    const QList<ExportedTable> senza = exportBook(libro, { "-export_include=cI" });
    libro.motore->RicalcolaTutto();
    const QList<ExportedTable> con = exportBook(libro, { "-export_include=I" });
    const QList<ExportedTable> conti = named(con, QStringLiteral("AccountsReport"));
    QCOMPARE(conti.size(), 1);
    QCOMPARE(named(senza, QStringLiteral("AccountsReport")).first().rows, conti.first().rows);
    QCOMPARE(rowValues(conti.first(), "Account", "1000", { "Balance_1", "Balance_9" }),
        QStringList({ "-8", "158" }));
}

// The batch recalculation ends its command: no report follows it that
// would read a parse of the transactions, so none is kept beside the book,
// and the balances are those of any full recalculation.
void ConvertToContaBaseTest::batchRecalculationKeepsNoParse()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    ContDoppia* doppia = libro.motore->GetContDoppia();
    QVERIFY(doppia);
    const RigaList& righe = *libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    const auto balances = [&libro] {
        QStringList values;
        const RigaList& conti = *libro.motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
        for (int r = 0; r < conti.count(); ++r)
            for (const int ncd : { 1025, 1026, 1027 })
                values << conti.at(r)->CampoDatiGetString(ncd);
        return values;
    };
    libro.motore->RicalcolaTutto();
    QVERIFY(doppia->ParsedTransactions(righe));
    const QStringList computed = balances();
    QVERIFY(!computed.join(QString()).isEmpty());

    CmdExecute_param p;
    p.ExtractParameters_FromRunArg({ "-cmd=calc_all" });
    p.document = libro.cartella.get();
    CCmdExecute().Execute(p);
    QCOMPARE(p.errorCode, 0);
    QVERIFY(p.handled);
    QVERIFY(!doppia->ParsedTransactions(righe));
    QCOMPARE(balances(), computed);
}

void ConvertToContaBaseTest::exportPeriodAndSubPeriods_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QStringList>("vatByPeriod");
    const QStringList year { "purchase", "sale", "deposit" };
    const QStringList fromApril { "-period_begin=2020-04-01", "-period_end=2020-12-31" };
    QTest::newRow("the file's year")
        << QStringList() << year << QStringList({ "8", "-16", "0", "0" });
    QTest::newRow("from April, sub-periods of the period")
        << fromApril + QStringList("-export_include=m") << QStringList({ "sale", "deposit" })
        << QStringList({ "-16", "0", "0" });
    QTest::newRow("from April, sub-periods of whole years")
        << fromApril + QStringList("-export_include=M") << QStringList({ "sale", "deposit" })
        << QStringList({ "8", "-16", "0", "0" });
    QTest::newRow("two sub-periods at most")
        << QStringList("-export_include_mm=2") << year << QStringList({ "8", "-16" });
    QTest::newRow("semesters") << QStringList("-export_include_mv=6") << year
                               << QStringList({ "-8", "0" });
    QTest::newRow("journal off") << QStringList("-export_include=c") << QStringList()
                                 << QStringList({ "8", "-16", "0", "0" });
    // The sub-periods are the calendar quarters from the period's start; the
    // last one runs to its quarter's end, past the period's.
    QTest::newRow("period inside two quarters")
        << QStringList(
               { "-period_begin=2020-01-05", "-period_end=2020-05-15", "-export_include=m" })
        << QStringList({ "purchase" }) << QStringList({ "8", "-16" });
    // A period open at one side reaches the file's date there: the quarters
    // run from the file's start, or on to the file's end.
    QTest::newRow("only an end date")
        << QStringList({ "-period_end=2020-06-30", "-export_include=m" })
        << QStringList({ "purchase", "sale" }) << QStringList({ "8", "-16" });
    QTest::newRow("only a start date")
        << QStringList({ "-period_begin=2020-04-01", "-export_include=m" })
        << QStringList({ "sale", "deposit" }) << QStringList({ "-16", "0", "0" });
}

void ConvertToContaBaseTest::exportPeriodAndSubPeriods()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, journal);
    QFETCH(QStringList, vatByPeriod);
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    const QList<ExportedTable> tables = exportBook(libro, args);
    QVERIFY(!tables.isEmpty());

    const QList<ExportedTable> giornale = named(tables, QStringLiteral("Journal"));
    QCOMPARE(giornale.isEmpty() ? QStringList() : giornale.first().column("Description"), journal);
    // The first VAT report is the table of the export period.
    QStringList vat;
    for (const ExportedTable& t : named(tables, QStringLiteral("VatReport")).mid(1))
        vat << total(t, "VatAmount");
    QCOMPARE(vat, vatByPeriod);
}

void ConvertToContaBaseTest::incomeExpenseBookByPeriodAndCards()
{
    IncomeExpenseBook libro;
    QVERIFY(libro.valido());
    QCOMPARE(names(exportBook(libro, { "-export_include=bcdefghiln" })), QStringList());

    const QList<ExportedTable> tables = exportBook(libro, {});
    QCOMPARE(names(tables),
        QStringList({ "Accounts", "Categories", "Journal", "FileInfo", "AccountsReport",
            "CategoriesReport", "AccountCard_CASH", "AccountCard_SALES", "AccountCard_RENT" }));
    QCOMPARE(tables[2].column("Description"), QStringList({ "sale", "rent" }));
    QCOMPARE(rowValues(tables[4], "Account", "CASH", { "Balance_1", "Balance_5", "Balance_9" }),
        QStringList({ "140", "125", "125" }));
    // A category's periods end at the balance of the categories table.
    QCOMPARE(rowValues(tables[1], "Category", "RENT", { "Balance" }), QStringList({ "-15" }));
    QCOMPARE(rowValues(tables[5], "Category", "RENT", { "Balance_3", "Balance_5", "Balance_9" }),
        QStringList({ "0", "-15", "-15" }));
    QCOMPARE(tables[6].column("Balance"), QStringList({ "100", "140", "125", "125" }));
    QCOMPARE(tables[8].column("Balance").last(), QStringLiteral("-15"));
    // Cards that end at their balances ask for no recheck.
    QVERIFY(!libro.motore->datiBaseConta.DeveRicalcolareTutto);
}

void ConvertToContaBaseTest::xmlAndHtmlOfTheBook()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    QTemporaryDir dir;
    const auto exportAs = [&](const QString& format) {
        const QString out = dir.filePath(QStringLiteral("book.") + format);
        CmdExecute_param p = exportCommand({ "-cmd_p2=" + format, "-cmd_p1=" + out });
        QFile f(out);
        return libro.motore->ArchiviaParam(p) && f.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(f.readAll())
            : QString();
    };

    // The VAT report of each quarter and the cards are enclosed in their own
    // elements, and the tables repeated there carry no field lists.
    const QString xml = exportAs(QStringLiteral("xml"));
    QVERIFY(!xml.isEmpty());
    QCOMPARE(xml.count(QLatin1String("<VatReportPeriods>")), 1);
    QCOMPARE(xml.count(QLatin1String("<AccountsCards>")), 1);
    const QString periodi = xml.section(QLatin1String("<VatReportPeriods>"), 1)
                                .section(QLatin1String("</VatReportPeriods>"), 0, 0);
    const QString schede = xml.section(QLatin1String("<AccountsCards>"), 1)
                               .section(QLatin1String("</AccountsCards>"), 0, 0);
    QCOMPARE(periodi.count(QLatin1String("<Table ID=\"VatReport\"")), 4);
    QCOMPARE(schede.count(QLatin1String("<Table ID=\"AccountCard\"")), 6);
    QVERIFY(!periodi.contains(QLatin1String("<FieldList>")));
    QVERIFY(!schede.contains(QLatin1String("<FieldList>")));
    QVERIFY(xml.section(QLatin1String("<VatReportPeriods>"), 0, 0)
                .contains(QLatin1String("<FieldList>")));
    QVERIFY(xml.contains(QLatin1String("deposit")));

    // HTML has no such elements; the cards come under one heading.
    const QString html = exportAs(QStringLiteral("html"));
    QVERIFY(!html.isEmpty());
    QVERIFY(!html.contains(QLatin1String("VatReportPeriods")));
    QVERIFY(!html.contains(QLatin1String("AccountsCards")));
    QCOMPARE(html.count(QLatin1String("Account cards (in account number order)")), 1);
    QVERIFY(html.contains(QLatin1String("deposit")));
}

// A large book's cards are written group by group, each from a journal of
// its group's lines alone: the same cards as from the whole journal.
void ConvertToContaBaseTest::xmlCardsOfALargeBookReadTheJournalsOfTheirGroups()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    QTemporaryDir dir;
    const auto cards = [&] {
        const QString out = dir.filePath(QStringLiteral("cards.xml"));
        CmdExecute_param p = exportCommand(
            { "-cmd_p2=xml", "-cmd_p1=" + out, "-export_include=bcdefghilN" });
        QFile f(out);
        return libro.motore->ArchiviaParam(p) && f.open(QIODevice::ReadOnly)
            ? QString::fromUtf8(f.readAll())
                  .section(QLatin1String("<AccountsCards>"), 1)
                  .section(QLatin1String("</AccountsCards>"), 0, 0)
            : QString();
    };
    const QString intere = cards();
    QCOMPARE(intere.count(QLatin1String("<Table ID=\"AccountCard\"")), 6);

    // Empty rows make the book large enough to be cut, and post nothing.
    RigaList* righe = libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    while (righe->count() < 25000)
        righe->AddRiga(TipoRiga(), true);
    libro.motore->RicalcolaTutto();
    const SchedaConto_Parametri p;
    const QStringList conti { "1000", "1020", "2200", "3000", "4000", "4500" };
    QVERIFY(libro.motore->SchedaConto_GruppiPezzi(p, conti).value("1000")
        != libro.motore->SchedaConto_GruppiPezzi(p, conti).value("4500"));
    QCOMPARE(cards(), intere);
}

// The XML's journal of a large book is the whole journal, and the journal
// table the export made keeps every row of it.
void ConvertToContaBaseTest::xmlJournalOfALargeBookIsTheJournalTheDocumentKeeps()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    RigaList* righe = libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; righe->count() < 11000; ++i) {
        TipoRiga riga;
        riga.CampoDatiSet(1012, QStringLiteral("row %1").arg(i));
        righe->AddRiga(riga, true);
    }
    libro.motore->RicalcolaTutto();
    QTemporaryDir dir;
    const auto journal = [&] {
        const QString out = dir.filePath(QStringLiteral("journal.xml"));
        CmdExecute_param p
            = exportCommand({ "-cmd_p2=xml", "-cmd_p1=" + out, "-export_include=bdefghiln" });
        QFile f(out);
        if (!libro.motore->ArchiviaParam(p) || !f.open(QIODevice::ReadOnly))
            return QString();
        const QString xml = QString::fromUtf8(f.readAll());
        const int start = xml.indexOf(QLatin1String("<Table ID=\"Journal\""));
        const int end = xml.indexOf(QLatin1String("</Table>"), start);
        return start < 0 || end < 0 ? QString() : xml.mid(start, end - start);
    };
    const QString scritto = journal();
    QCOMPARE(scritto.count(QLatin1String("<Row ")), 11000);
    QVERIFY(scritto.contains(QLatin1String("<Row ID=\"11000\">")));
    QVERIFY(scritto.contains(QLatin1String("<Description>row 5001</Description>")));
    KDTabDati* giornale = libro.cartella->GetTabDati(ContBase::IdGiornale);
    QVERIFY(giornale);
    QCOMPARE(giornale->GetNrRighe(), 11000);
    QCOMPARE(journal(), scritto);
}

// The journal table the export made stays in the document, also when a
// later part fails: the rows the XML wrote, in order, with their unique
// numbers, each protected and naming the transaction it copies.
void ConvertToContaBaseTest::journalKeptAfterTheExportIsTheOneWritten()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    const RigaList* movimenti = libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    // Unique number and description of each journal row, each checked
    // against the transaction its origin names.
    const auto kept = [&] {
        QStringList righe;
        KDTabDati* giornale = libro.cartella->GetTabDati(ContBase::IdGiornale);
        for (int i = 0; giornale && i < giornale->GetNrRighe(); ++i) {
            const TipoRiga* riga = giornale->GetRigheMap(KDTabDati::ListaBase)->at(i);
            const TabDatiPosition origine = riga->posizioneOrigine();
            const TipoRiga* movimento = movimenti->at(origine.nrRiga);
            if (origine.nrTabella != 103 || riga->protezione != TipoRiga::Protetta || !movimento
                || movimento->CampoDatiGetString(1012) != riga->CampoDatiGetString(1012))
                return QStringList { QStringLiteral("row %1 is no copy").arg(i) };
            righe << QString::number(riga->nrUnico) + QLatin1Char(' ')
                    + riga->CampoDatiGetString(1012);
        }
        return righe;
    };
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("book.xml"));
    CmdExecute_param p = exportCommand({ "-cmd_p2=xml", "-cmd_p1=" + out });
    QVERIFY(libro.motore->ArchiviaParam(p));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(f.readAll());
    const int start = xml.indexOf(QLatin1String("<Table ID=\"Journal\""));
    const QString journal = xml.mid(start, xml.indexOf(QLatin1String("</Table>"), start) - start);
    QStringList written;
    const QRegularExpression row(
        QStringLiteral("<Unique>(\\d+)</Unique>.*?<Description>([^<]*)</Description>.*?</Row>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto m = row.globalMatch(journal); m.hasNext();) {
        const QRegularExpressionMatch r = m.next();
        written << r.captured(1) + QLatin1Char(' ') + r.captured(2);
    }
    QCOMPARE(written.size(), 3);
    QCOMPARE(kept(), written);

    // The cards fail after the journal was written: the journal stays whole.
    libro.motore->journalSemaforo.acquire();
    const auto libera = qScopeGuard([&] { libro.motore->journalSemaforo.release(); });
    CmdExecute_param fallita = exportCommand({ "-cmd_p2=jcsv", "-cmd_p1=" + out + ".jcsv" });
    QVERIFY(!libro.motore->ArchiviaParam(fallita));
    const QStringList dopo = kept();
    QCOMPARE(dopo.size(), 3);
    QVERIFY2(!dopo.first().contains(QLatin1String("no copy")), qPrintable(dopo.first()));
}

// The PDF writes all cards as one table, and the card table holds every
// card afterwards, also of a book large enough to be cut into groups.
void ConvertToContaBaseTest::pdfCardsStayWholeInTheCardTable()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    RigaList* righe = libro.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    while (righe->count() < 25000)
        righe->AddRiga(TipoRiga(), true);
    libro.motore->RicalcolaTutto();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("cards.pdf"));
    CmdExecute_param p
        = exportCommand({ "-cmd_p2=pdf", "-cmd_p1=" + out, "-export_include=bcdefghilN" });
    QVERIFY(libro.motore->ArchiviaParam(p));
    const QString testo = PdfTest::pdfText(out);
    KDTabDati* scheda = libro.motore->tabSchedaConto;
    QStringList schede;
    for (int r = 0; r < scheda->GetNrRighe(); ++r) {
        TipoRiga riga;
        scheda->RigaGet(r, riga);
        if (riga.CampoDatiGetString(3) == QLatin1String("SECTION_HEADER"))
            schede << riga.CampoDatiGetString(1012);
    }
    // The accounts that moved, each once, as the PDF shows them.
    QCOMPARE(schede,
        QStringList({ "1000 Cash", "1020 Bank", "2200 VAT", "3000 Sales", "4000 Purchases" }));
    for (const QString& titolo : qAsConst(schede))
        QVERIFY2(testo.contains(titolo), qPrintable(titolo));
    QCOMPARE(scheda->GetHeader(), QStringLiteral("Account cards (in account number order)"));
}

void ConvertToContaBaseTest::pdfWithTheEnhancedReport()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    QTemporaryDir dir;
    const auto exportAs = [&](const QString& name, const QString& options) {
        const QString out = dir.filePath(name);
        CmdExecute_param p = exportCommand({ "-cmd_p2=pdf", "-cmd_p1=" + out, options });
        return libro.motore->ArchiviaParam(p) ? PdfTest::pdfText(out) : QString();
    };
    // The statement lists each account with its balance at the year's end;
    // it is off unless asked. Without the accounts table, only it does.
    const QRegularExpression cassa(QStringLiteral("Cash +158\\.00"));
    const QString semplice
        = exportAs(QStringLiteral("plain.pdf"), QStringLiteral("-export_include=d"));
    QVERIFY2(semplice.contains(QLatin1String("deposit")), qPrintable(semplice));
    QVERIFY(!semplice.contains(cassa));
    const QString conReport
        = exportAs(QStringLiteral("report.pdf"), QStringLiteral("-export_include=dO"));
    QVERIFY2(conReport.contains(cassa), qPrintable(conReport));
    QVERIFY(conReport.contains(QLatin1String("deposit")));
}

void ConvertToContaBaseTest::failuresLeaveNoOutput_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<bool>("journalBusy");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("include");
    const QString formato = AppMsg(AppMsg::ERR_ESPORTA_FORMATO, -1).translate(nullptr);
    QTest::newRow("unknown format")
        << "csv"
        << "book.out" << false << formato.arg(QStringLiteral("csv")) << "N";
    QTest::newRow("names are case-sensitive")
        << "JCSV"
        << "book.out" << false << formato.arg(QStringLiteral("JCSV")) << "N";
    QTest::newRow("unwritable output")
        << "jcsv"
        << "missing/folder/book.out" << false
        << AppMsg(AppMsg::ERR_FILENONSCRIVE, -1).translate(nullptr) << "N";
    // Another request holds the journal: the account cards cannot be made.
    // The export adds the writer's error text, which no writer has.
    QTest::newRow("failed export") << "jcsv"
                                   << "book.out" << true << QString() << "N";
    // VAT periods asked of a file with no accounting dates and no dated
    // transactions: there is no period to break down.
    QTest::newRow("VAT periods without dates") << "jcsv"
                                               << "book.out" << false << QString() << "L";
}

void ConvertToContaBaseTest::failuresLeaveNoOutput()
{
    QFETCH(QString, format);
    QFETCH(QString, outputName);
    QFETCH(bool, journalBusy);
    QFETCH(QString, message);
    QFETCH(QString, include);
    JournalBooks libro;
    QVERIFY(libro.valido());
    QVERIFY(libro.motore->tabRiassuntoIva);
    libro.conto({ { 1011, "1000" }, { 1012, "Cash" } });
    if (journalBusy)
        libro.motore->journalSemaforo.acquire();
    QTemporaryDir dir;
    const QString out = dir.filePath(outputName);
    // What an earlier export wrote stays as it was.
    QFile previous(out);
    if (previous.open(QIODevice::WriteOnly))
        previous.write("earlier export");
    previous.close();
    const bool existed = QFile::exists(out);

    CmdExecute_param p
        = exportCommand({ "-cmd_p2=" + format, "-cmd_p1=" + out, "-export_include=" + include });
    QVERIFY(!libro.motore->ArchiviaParam(p));
    if (journalBusy)
        libro.motore->journalSemaforo.release();

    QFile f(out);
    if (existed) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("earlier export"));
    } else {
        QVERIFY(!f.exists());
    }
    QStringList testi;
    for (const TipoMessaggio& m : libro.messaggi.GetListaMessaggi())
        testi << m.testo;
    QVERIFY2(testi.contains(message), qPrintable(testi.join(QLatin1Char('|'))));
    // The driver adds none of its own.
    QVERIFY2(!testi.contains(AppMsg(AppMsg::ERR_ESPORTA_NONRIUSCITA, -1).translate(nullptr)),
        qPrintable(testi.join(QLatin1Char('|'))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), existed ? 1 : 0);
}

namespace {

// Keeps the files it is asked to open.
class RecordingOpener : public IFileOpener
{
public:
    explicit RecordingOpener(QStringList& opened)
        : opened(opened)
    {
    }
    void OpenFile(const QString& path) override { opened << path; }

private:
    QStringList& opened;
};

} // namespace

void ConvertToContaBaseTest::writtenFileOpensWhenTheSavedOptionsAsk_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("useSaved");
    QTest::addColumn<bool>("unattended");
    QTest::addColumn<bool>("opened");
    // The format's own default would open the file: the command switches it off.
    QTest::newRow("without saved options") << true << false << false << false;
    QTest::newRow("saved options ask") << true << true << false << true;
    QTest::newRow("saved options do not ask") << false << true << false << false;
    QTest::newRow("nobody at the screen") << true << true << true << false;
}

void ConvertToContaBaseTest::writtenFileOpensWhenTheSavedOptionsAsk()
{
    QFETCH(bool, saved);
    QFETCH(bool, useSaved);
    QFETCH(bool, unattended);
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    {
        ConvertToContaBase salvate(libro.cartella.get(), ConvertTo_Parametri::Html);
        salvate.GetParametri()->InitValues();
        salvate.GetParametri()->shellExecute = saved;
        QVERIFY(salvate.Parametri_SysKey_SetValue(false));
    }
    QStringList opened;
    IFileOpener::Set(std::make_unique<RecordingOpener>(opened));
    const auto reset = qScopeGuard([] { IFileOpener::Set(nullptr); });
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("book.html"));
    QStringList args { "-cmd_p2=html", "-cmd_p1=" + out };
    if (useSaved)
        args << QStringLiteral("-export_use_param");
    CmdExecute_param p = exportCommand(args);
    std::unique_ptr<UnattendedScope> scope;
    if (unattended)
        scope = std::make_unique<UnattendedScope>();
    QVERIFY(libro.motore->ArchiviaParam(p));
    QVERIFY(QFile::exists(out));
    QTEST(opened == QStringList { out }, "opened");
    QVERIFY(opened.size() <= 1);
}

void ConvertToContaBaseTest::pendingRecalculationRunsBeforeEveryExport()
{
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("stale.ac2"));
    int balance = -1;
    {
        // A file that says it needs a full recalculation and holds no
        // balances, as a changed VAT code or an old version leaves it.
        DoubleEntryBook libro;
        QVERIFY(libro.valido());
        KDTabDati* conti = libro.motore->tabConti;
        balance = conti->GetColonnaNcdByXmlName(QStringLiteral("Balance"));
        QVERIFY(balance > 0);
        RigaList* righe = conti->GetRigheMap(KDTabDati::ListaBase);
        for (int r = 0; r < righe->count(); ++r)
            righe->listaRighe[size_t(r)]->CampoDatiSet(balance, QString());
        libro.motore->datiBaseConta.DeveRicalcolareTutto = true;
        libro.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(writeDocumentFile(*libro.cartella, path));
    }

    const auto exportBalances = [&](const QStringList& table, const QString& out) {
        CCmdExecute executor;
        CmdExecute_param p;
        p.ExtractParameters_FromRunArg(QStringList { "-cmd=export", "-cmd_file=" + path,
                                           "-cmd_p2=jcsv", "-cmd_p1=" + out, "-cmd_exit=1" }
            + table);
        p.startedFromCommandLine = true;
        executor.Execute(p);
        const QList<ExportedTable> tables = readJCsv(out);
        const int conti = names(tables).indexOf(QStringLiteral("Accounts"));
        return p.errorCode == 0 && conti >= 0 ? tables.at(conti).column(QStringLiteral("Balance"))
                                              : QStringList { QStringLiteral("failed") };
    };
    const QStringList one = exportBalances(
        { QStringLiteral("-cmd_table=Accounts") }, f.doc(QStringLiteral("accounts.jcsv")));
    // The whole export without its own recalculation ("a") is not stale either.
    const QStringList whole = exportBalances(
        { QStringLiteral("-export_include=aD") }, f.doc(QStringLiteral("whole.jcsv")));
    QCOMPARE(one, whole);
    // Cash: 100 opening - 108 + 216 - 50.
    QVERIFY2(one.contains(QStringLiteral("158")), qPrintable(one.join(QLatin1Char('|'))));
}

namespace {

// A book that needs a full recalculation and holds no balances yet.
void makeStale(DoubleEntryBook& libro)
{
    KDTabDati* conti = libro.motore->tabConti;
    const int balance = conti->GetColonnaNcdByXmlName(QStringLiteral("Balance"));
    RigaList* righe = conti->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe->count(); ++r)
        righe->listaRighe[size_t(r)]->CampoDatiSet(balance, QString());
    libro.motore->datiBaseConta.DeveRicalcolareTutto = true;
}

} // namespace

void ConvertToContaBaseTest::stoppedRecalculationWritesNothing_data()
{
    QTest::addColumn<bool>("wholeBook");
    QTest::newRow("one table") << false;
    QTest::newRow("whole book") << true;
}

// The user stops the recalculation the export runs first: the balances were
// never computed, and an export written from them would show them as the
// book's figures. Nothing is written and the export says it failed.
void ConvertToContaBaseTest::stoppedRecalculationWritesNothing()
{
    QFETCH(bool, wholeBook);
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    makeStale(libro);
    WaitTool attesa;
    ScopedManagers gestori;
    gestori.set(&attesa);
    std::unique_ptr<ConvertToBase> driver;
    if (wholeBook)
        driver
            = std::make_unique<ConvertToContaBase>(libro.cartella.get(), ConvertTo_Parametri::JCsv);
    else
        driver = std::make_unique<ConvertToSingolaTabella>(
            libro.motore->tabConti, ConvertTo_Parametri::JCsv);
    QVERIFY(driver->Parametri_SysKey_GetValue());
    driver->GetParametri()->ricalcolaTutto = false;
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    attesa.Start(1);
    attesa.Cancel();
    const bool written = driver->Archivia(&out);
    attesa.Reset();
    QVERIFY(libro.motore->datiBaseConta.DeveRicalcolareTutto);
    QVERIFY(!written);
    QCOMPARE(out.data(), QByteArray());
    const QString refused = AppMsg(AppMsg::ERR_ESPORTA_NONRIUSCITA, -1).helpId();
    bool said = false;
    for (const TipoMessaggio& m : libro.messaggi.GetListaMessaggi())
        said = said || m.helpId == refused;
    QVERIFY(said);
}

// The recalculation an export runs computes the book's figures: the book
// holds what it did not hold before, and says so.
void ConvertToContaBaseTest::exportRecalculationLeavesTheBookChanged()
{
    DoubleEntryBook libro;
    QVERIFY(libro.valido());
    makeStale(libro);
    libro.cartella->SetModified(false);
    QVERIFY(!libro.cartella->IsModified());
    ConvertToSingolaTabella driver(libro.motore->tabConti, ConvertTo_Parametri::JCsv);
    QVERIFY(driver.Parametri_SysKey_GetValue());
    driver.GetParametri()->ricalcolaTutto = true;
    QBuffer out;
    QVERIFY(out.open(QIODevice::WriteOnly));
    QVERIFY(driver.Archivia(&out));
    QVERIFY2(out.data().contains("158"), out.data().constData());
    QVERIFY(!libro.motore->datiBaseConta.DeveRicalcolareTutto);
    QVERIFY(libro.cartella->IsModified());
}

KIVARA_REGISTER_TEST(ConvertToContaBaseTest)
#include "tst_converttocontabase.moc"
