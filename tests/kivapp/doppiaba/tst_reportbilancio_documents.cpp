/*
 * Builds small 2013 books in memory, writes them to document files and checks the messages that
 * the balance reports give on them. The writer functions fill a shared fixture with accounts and
 * postings, and its last step recalculates and saves. A table ties each file name to its writer
 * and to the expected messages. The data function turns each entry into two test rows, one for the
 * stored file and one for a freshly written book. The test then chooses the report by classes or
 * the one with groups from the entry's position in that table.
 */
#include "base/document/kivcartella.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/statements/reportbilancio.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/documentfile.h"

#include <QTest>

// The documents of the balance-sheet self-tests, written from their
// definitions: books of 2013 whose profit checks fail or pass, and charts
// whose structure the statements with groups refuse.
namespace {

using Riga = LibroContabile::Riga;

// Accounts and postings go in first and scrivi comes last, because it recalculates what has been
// entered and then writes the file.
struct Libro2013 : JournalBooks
{
    Libro2013()
    {
        motore->datiBaseConta.DataInizio = QStringLiteral("20130101");
        motore->datiBaseConta.DataFine = QStringLiteral("20131231");
    }

    // Assets 1000, liabilities 2000, expenses 3000, revenues 4000 and the
    // totalled-only class 7000, without groups.
    void classi()
    {
        // The class digit also makes the id and the description: "7" becomes account 7000,
        // "Account 7", class 7. Field 1014 stays unset, so these accounts have no Gr.
        for (const char* classe : { "1", "2", "3", "4", "7" })
            conto({ { 1011, QLatin1String(classe) + QStringLiteral("000") },
                { 1012, QStringLiteral("Account ") + QLatin1String(classe) },
                { 1013, QLatin1String(classe) } });
    }

    // Dates are yyyymmdd text and the amount is text too. The debit account goes to field 1350,
    // the credit account to 1351.
    void post(const char* data, const char* dare, const char* avere, const char* importo)
    {
        mov({ { 1010, QLatin1String(data) }, { 1350, QLatin1String(dare) },
            { 1351, QLatin1String(avere) }, { 1352, QLatin1String(importo) } });
    }

    // A non-empty utileTotali replaces the profit that the recalculation left in the Totals table.
    // It has to be set after RicalcolaTutto and before the write, so that the file holds the
    // planted figure and not the computed one.
    bool scrivi(const QString& percorso, const QString& utileTotali = QString())
    {
        motore->RicalcolaTutto();
        int riga = -1;
        // The lookup fills riga with the row whose field 1010 is "01". Without a Totals table or
        // such a row nothing is planted, and the document is still written.
        if (!utileTotali.isEmpty() && motore->tabTotali
            && motore->tabTotali->GetNrRiga(1010, QStringLiteral("01"), riga))
            motore->tabTotali->GetRigheMap(KDTabDati::ListaBase)
                ->CampoDatiSet(riga, 1025, utileTotali);
        cartella->SysKey_SetSysKeyConValoriVariabili();
        return writeDocumentFile(*cartella, percorso);
    }
};

// Assets against the totalled-only class in February: the balance sheet's
// profit and the income statement's differ in the year and in February.
void utileDiverso(Libro2013& b)
{
    // For the year, account 1000 gains 500 + 100 = 600 while revenues show only 500, as class 7 is
    // in neither statement. February alone gives 100 against 0.
    b.classi();
    b.post("20130110", "1000", "4000", "500");
    b.post("20130211", "1000", "7000", "100");
}

bool scriviSenzaGruppi(const QString& percorso)
{
    Libro2013 b;
    utileDiverso(b);
    return b.scrivi(percorso);
}

// The same, stored with a profit in the Totals table that the balance sheet
// does not give: for the year the report says so too.
bool scriviErroreUtile(const QString& percorso)
{
    // 1.00 equals neither the 600 nor the 500 that these postings give, so the comparison with the
    // Totals table fails as well.
    Libro2013 b;
    utileDiverso(b);
    return b.scrivi(percorso, QStringLiteral("1.00"));
}

// The case where the profits agree: assets end at 500 - 200 = 300, and revenues less expenses are
// 500 - 200 = 300. In February both sides give -200.
bool scriviSenzaGruppiB(const QString& percorso)
{
    Libro2013 b;
    b.classi();
    b.post("20130110", "1000", "4000", "500");
    b.post("20130215", "3000", "1000", "200");
    return b.scrivi(percorso);
}

// Accounts table rows: section, group, account, BClass, Gr.
Riga riga(const char* sezione, const char* gruppo, const char* conto, const char* classe,
    const char* gr)
{
    Riga r;
    const QPair<int, const char*> campi[]
        = { { 4, sezione }, { 1010, gruppo }, { 1011, conto }, { 1013, classe }, { 1014, gr } };
    // An empty argument leaves its field out of the row altogether.
    for (const auto& [ncd, testo] : campi)
        if (*testo)
            r.append({ ncd, QLatin1String(testo) });
    // The first non-empty one of account, group and section names the row, so group 10 becomes
    // "Row 10".
    const char* descrizione = *conto ? conto : *gruppo ? gruppo : sezione;
    r.append({ 1012, QStringLiteral("Row ") + QLatin1String(descrizione) });
    return r;
}

// Rows enter the chart in list order. The posting is the same for each chart, including those from
// pianoCon, which have no account 4000.
bool scriviPiano(const QString& percorso, const QList<Riga>& righe)
{
    Libro2013 b;
    for (const Riga& r : righe)
        b.conto(r);
    b.post("20130110", "1000", "4000", "500");
    return b.scrivi(percorso);
}

// No row fills field 4, the section, while the accounts still reach group 00 through groups 1 and
// 4.
bool scriviSenzaSezioni(const QString& percorso)
{
    return scriviPiano(percorso,
        { riga("", "", "1000", "1", "1"), riga("", "1", "", "", "00"),
            riga("", "", "4000", "4", "4"), riga("", "4", "", "", "00"),
            riga("", "00", "", "", "") });
}

// A chart whose sections and groups are right, with an account of each
// class and two groups that sum into nothing.
bool scriviErrorePianoConti(const QString& percorso)
{
    // Accounts 1001, 2001, 3001 and 4001 have no Gr, which gives the four equal warnings expected
    // in documenti.
    return scriviPiano(percorso,
        { riga("*", "", "", "", ""), riga("1", "", "", "", ""), riga("", "", "1000", "1", "10"),
            riga("", "", "1001", "1", ""), riga("", "10", "", "", "1"), riga("", "11", "", "", ""),
            riga("", "1", "", "", "01"), riga("2", "", "", "", ""),
            riga("", "", "2000", "2", "20"), riga("", "", "2001", "2", ""),
            riga("", "20", "", "", "2"), riga("", "2", "", "", "01"),
            riga("", "01", "", "", "00"), riga("3", "", "", "", ""),
            riga("", "", "3000", "3", "3"), riga("", "", "3001", "3", ""),
            riga("", "31", "", "", ""), riga("", "3", "", "", "02"), riga("4", "", "", "", ""),
            riga("", "", "4000", "4", "4"), riga("", "", "4001", "4", ""),
            riga("", "4", "", "", "02"), riga("", "02", "", "", "00"),
            riga("", "00", "", "", "") });
}

// Account 1000 sums into group 10, and the caller decides where group 10 goes and which row
// follows it. A Gr of "1" would give the plain chain 10, 1, 01; the callers pass values that close
// a loop instead.
QList<Riga> pianoCon(const char* grGruppo10, const Riga& altro)
{
    return { riga("1", "", "", "", ""), riga("", "", "1000", "1", "10"),
        riga("", "10", "", "", grGruppo10), altro, riga("", "1", "", "", "01"),
        riga("2", "", "", "", ""), riga("", "", "2000", "2", "2"), riga("", "2", "", "", "01"),
        riga("", "01", "", "", "") };
}

// A group that sums into itself.
bool scriviRicorsione(const QString& percorso)
{
    // Group 11 sums into 1 in the ordinary way, so the loop is group 10 alone.
    return scriviPiano(percorso, pianoCon("10", riga("", "11", "", "", "1")));
}

// Two groups that sum into each other.
bool scriviRicorsione2(const QString& percorso)
{
    return scriviPiano(percorso, pianoCon("11", riga("", "11", "", "", "10")));
}

struct Documento
{
    const char* nome;
    // Takes the path to write to and returns false when writing fails.
    bool (*scrivi)(const QString&);
    // The messages, " | " between them; for the balance sheet by classes
    // those of the year, "FEB:", those of February.
    const char* messaggi;
};

// These texts are compared in full with what the reports return, so a changed wording there has to
// be changed here too.
#define KIV_DIFF_UTILE "Profit from balance sheet and profit & loss statement (balance column) don't match"
#define KIV_SENZA_GRUPPO "Chart of accounts doesn't have a group for Balance Sheet / Profit & Loss Statement"
#define KIV_SENZA_GR "Warning: Account without a Gr"
#define KIV_LOOP "Infinite loop: impossible to calculate totals"

// The order matters: documents() runs the report by classes for the first three entries and the
// report with groups for the rest. An entry inserted among the first three moves that boundary.
const Documento documenti[] = {
    { "test_bilancio_errore_utile.ac2", scriviErroreUtile,
        KIV_DIFF_UTILE " | Profit doesn't match the Totals table | FEB: | " KIV_DIFF_UTILE },
    { "test_bilancio_senza_gruppi_2013.ac2", scriviSenzaGruppi,
        KIV_DIFF_UTILE " | FEB: | " KIV_DIFF_UTILE },
    { "test_bilancio_senza_gruppi_2013b.ac2", scriviSenzaGruppiB, "FEB:" },
    { "test_bilancio_errore_senza_sezioni.ac2", scriviSenzaSezioni,
        "The chart of accounts doesn't have any section | " KIV_SENZA_GRUPPO },
    { "test_bilancio_errore_piano_conti.ac2", scriviErrorePianoConti,
        KIV_SENZA_GR " | " KIV_SENZA_GR " | " KIV_SENZA_GR " | " KIV_SENZA_GR
                     " | " KIV_SENZA_GRUPPO },
    { "test_bilancio_errore_ricursione.ac2", scriviRicorsione, KIV_LOOP " | " KIV_SENZA_GRUPPO },
    { "test_bilancio_errore_ricursione_2.ac2", scriviRicorsione2,
        KIV_LOOP " | " KIV_SENZA_GRUPPO },
};

#undef KIV_DIFF_UTILE
#undef KIV_SENZA_GRUPPO
#undef KIV_SENZA_GR
#undef KIV_LOOP

} // namespace

// Each stored document and the same document written now open as double-
// entry books whose statements give the self-tests' results.
class ReportBilancioTestDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void documents_data();
    void documents();
};

void ReportBilancioTestDocumentsTest::documents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(documenti)); ++i) {
        const QString nome = QLatin1String(documenti[i].nome);
        const QString stored
            = TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/") + nome;
        // Rewriting happens before any test row runs, so the "stored" rows then read the new
        // files. A failed write leaves this function at once, without adding the remaining rows.
        if (qEnvironmentVariableIntValue("KIVARA_WRITE_FIXTURES") == 1)
            QVERIFY(documenti[i].scrivi(stored));
        QTest::newRow(qPrintable(nome + QStringLiteral(" stored"))) << stored << i;
        QTest::newRow(qPrintable(nome + QStringLiteral(" written now"))) << QString() << i;
    }
}

void ReportBilancioTestDocumentsTest::documents()
{
    QFETCH(QString, path);
    QFETCH(int, index);
    const Documento& d = documenti[index];
    // Has to outlive the reports below, since conta belongs to the book it holds.
    const OpenedTestDocument documento(path, QLatin1String(d.nome), d.scrivi);
    auto* conta
        = documento.get() ? dynamic_cast<ContDoppia*>(documento.get()->GetKivAction()) : nullptr;
    // Fails both when the document did not open and when its engine is not a ContDoppia.
    QVERIFY(conta);
    QStringList messaggi;
    if (index < 3) {
        ReportBilancioOpzioni opzioni(documento.get());
        ReportBilancio report(conta, opzioni);
        report.AggiornaDati();
        for (const TipoMessaggio& m : report.GetErrori())
            messaggi << m.testo;
        // A second report on the same books, with its own options, so the February limits do not
        // touch the year's result.
        ReportBilancioOpzioni febbraio(documento.get());
        febbraio.periodo.periodoSpecificato = true;
        febbraio.periodo.csPeriodo_DataInizio = QStringLiteral("20130201");
        febbraio.periodo.csPeriodo_DataFine = QStringLiteral("20130228");
        ReportBilancio reportFebbraio(conta, febbraio);
        reportFebbraio.AggiornaDati();
        // Added even when neither report has messages, so a book without errors yields exactly
        // "FEB:".
        messaggi << QStringLiteral("FEB:");
        for (const TipoMessaggio& m : reportFebbraio.GetErrori())
            messaggi << m.testo;
    } else {
        ReportBilancioPerGruppi_Parametri opzioni(conta, 24000);
        ReportSezioniDoppiaGruppi report(conta, opzioni, 24000);
        report.AggiornaDatiReport_Normale();
        for (const TipoMessaggio& m : report.GetErrori())
            messaggi << m.testo;
    }
    // Order and repetitions count, because the whole joined list is compared.
    QCOMPARE(messaggi.join(QStringLiteral(" | ")), QString::fromLatin1(d.messaggi));
}

KIVARA_REGISTER_TEST(ReportBilancioTestDocumentsTest)
#include "tst_reportbilancio_documents.moc"
