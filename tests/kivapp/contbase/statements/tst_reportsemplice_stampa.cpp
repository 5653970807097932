/*
 * Exercises the income-and-expense report at three depths: the nodes of the printed document, the
 * rules added to the style sheet, and the text of an exported PDF. The report tests fill a small
 * book, set options on it, calculate, print into a DocumentNode and look nodes up by their test
 * names. Options and prompt answers have to be in place before the calculation or print call that
 * reads them. The static StatementPrintFrame helpers are called directly with literal values,
 * without a report. Amounts are compared as printed text, so the tests that check them fix the
 * regional settings first.
 */
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/statements/statementprintframe.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/virtualnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/kivapp/contbase/statements/reportsemplicebooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/regionalsetup.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList classesOf(const Report::INode* nodo)
{
    return nodo ? nodo->GetClasses() : QStringList { QStringLiteral("<none>") };
}

// A small cash book: opening, income, an expense and a category without
// amounts of the year but with a previous-year amount.
void riempi(ReportSempliceBooks& b)
{
    // Only CASH gets an opening amount. BANK has none, which produces the zero text and the empty
    // percentage expected in the accounts table.
    b.conto({ { 1011, "CASH" }, { 1012, "Cash" }, { 1024, "1000" } });
    b.conto({ { 1011, "BANK" }, { 1012, "Bank" } });
    b.categoria({ { 1011, "SALES" }, { 1012, "Sales" } });
    b.categoria({ { 1011, "RENT" }, { 1012, "Rent" }, { 1037, "40" } });
    // These two entries keep the book balanced. CASH ends at 1000 + 1234.50 = 2234.50 and BANK at
    // -300, so the accounts rise from 1000 to 1934.50, by 934.50. The categories give the same
    // profit: 1234.50 - 300 = 934.50. Changing an amount here moves the expected values in several
    // tests.
    b.entrata("20260105", "CASH", "SALES", "1234.5");
    b.uscita("20260106", "BANK", "RENT", "300");
}

// Compares only the beginning of a rule. Callers pass the selector with its opening brace, so
// "col.budget {" can't match a longer selector, while a bare "@page" matches whatever follows it.
bool hasRule(const Report::CssStyleSheet& sheet, const QString& start)
{
    for (const QString& rule : addedRules(sheet))
        if (rule.startsWith(start))
            return true;
    return false;
}

} // namespace

// The two tables of the income-and-expense report and the page frame that
// all statements share: margins, style, header, footer, cover page and
// attachments.
class ReportSempliceStampaTest : public QObject
{
    Q_OBJECT

private slots:
    void tablesShowRowsTotalsAndHeader();
    // Qt Test pairs a slot with its data by name: the slot ending in _data supplies the rows for
    // the slot without that ending. Both have to be renamed together, or the QFETCH calls find no
    // data.
    void pageBreakOnlyBetweenTwoTables_data();
    void pageBreakOnlyBetweenTwoTables();
    void rowStylesAndMarksGiveRsClasses();
    void differenceRowClasses();
    void failedTotalsPrintNothing();
    void adaptedMargins_data();
    void adaptedMargins();
    void styleHidesHeaderFooterAndColumns();
    void headerFooterAndCoverPage();
    void textAttachmentsAfterPageBreaks();
    void reportLaysOutToPdf();
    void automaticOrientation_data();
    void automaticOrientation();
    void columnColoursAndPeriodLine();
};

// Prints both tables with captions and the previous-year column switched on, then checks the
// result twice: as text lines for the values, and as nodes for the column classes and the table
// head.
void ReportSempliceStampaTest::tablesShowRowsTotalsAndHeader()
{
    // The expected "1,000.00" needs the comma as group separator and the point as decimal sign, so
    // the locale can't be left to the machine running the test.
    RegionalSetup regione(QStringLiteral("en_US"));
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    b.opzioni.conSaldoPrecedente = true;
    b.opzioni.csInt_Conti_Importo1 = QStringLiteral("1.1.");
    b.opzioni.csInt_Conti_Importo2 = QStringLiteral("31.12.");
    b.opzioni.csInt_Cat_Prec = QStringLiteral("2025");
    const auto r = b.calcolato();
    Report::DocumentNode doc;
    r->Stampa_Tabelle(doc);
    const QString dati = testData(doc);
    // An entry consists of the node's test name, the part within it and the printed value. Entries
    // are matched as substrings, so a value that must be empty ends in a newline: "perc1\n" fails
    // as soon as anything is printed after the part name.
    const QStringList attese = {
        "accounts_header title Estate",
        "accounts_header amount1 1.1.",
        "accounts_header perc1 %",
        "accounts_header amount2 31.12.",
        "accounts_acc_CASH nr CASH",
        "accounts_acc_CASH descr Cash",
        "accounts_acc_CASH amount1 1,000.00",
        "accounts_acc_CASH amount2 2,234.50",
        // A zero opening shows the zero text and no percentage.
        "accounts_acc_BANK amount1 -.-",
        "accounts_acc_BANK perc1\n",
        "accounts_acc_BANK amount2 -300.00",
        "accounts_tot_3 descr Total",
        "accounts_tot_3 amount1 1,000.00",
        "accounts_tot_3 perc1 100.0",
        "accounts_tot_4 descr Estate increase",
        "accounts_tot_4 amount1 -.-",
        "accounts_tot_4 amount2 934.50",
        "categories_header title Operating result",
        "categories_header budget Budget",
        "categories_header previous 2025",
        "categories_acc_SALES amount1 1,234.50",
        "categories_acc_SALES amount2 -.-",
        // Zero previous year: empty in a row, the zero text in the totals.
        "categories_acc_SALES previous\n",
        "categories_acc_RENT previous 40",
        "categories_tot_3 budget -.-",
        "categories_tot_3 previous -.-",
        "categories_tot_4 descr Profit",
        "categories_tot_4 amount2 934.50",
        "categories_tot_4 previous 40.00",
    };
    // The failure message carries both the entry that was not found and the whole dump, because a
    // bare failed contains() would not show what was printed instead.
    for (const QString& riga : attese)
        QVERIFY2(dati.contains(riga), qPrintable(riga + QStringLiteral("\n---\n") + dati));
    // Both tables arrive at 934.50, so the difference row, tot_5, must not appear. The accounts
    // table has no budget column even though the categories table does.
    QVERIFY(!dati.contains(QLatin1String("tot_5")));
    QVERIFY(!dati.contains(QLatin1String("accounts_header budget")));

    // The column classes are reachable only through TableNode, hence the cast. The style sheet
    // hides columns through these same classes, such as col.accountnr, so a renamed class would
    // leave its column visible.
    const auto* conti = dynamic_cast<const Report::TableNode*>(nodoSezione(&doc, "accounts"));
    QVERIFY(conti);
    QCOMPARE(conti->GetColumn(0)->GetClasses(), QStringList { "accountnr" });
    QCOMPARE(conti->GetColumn(5)->GetClasses(), (QStringList { "percentage", "balance" }));
    // Asking for a column past the end gives null, which fixes the accounts table at six columns,
    // numbered 0 to 5.
    QVERIFY(!conti->GetColumn(6));
    const auto* categorie = dynamic_cast<const Report::TableNode*>(nodoSezione(&doc, "categories"));
    QCOMPARE(categorie->GetColumn(7)->GetClasses(), (QStringList { "amount", "previous" }));
    // The header repeats on every page: it sits in the table head.
    QCOMPARE(conti->GetHeader()->GetChilds().size(), 1);
    // Goes from the table head to its first row and on to that row's first cell. The title cell
    // spans two columns, so the cell index in the header row runs behind the column index from
    // there on.
    const Report::INode* titolo = conti->GetHeader()->GetChilds().first()->GetChilds().first();
    QCOMPARE(int(titolo->GetColSpan()), 2);
    QCOMPARE(classesOf(nodoSezione(&doc, "acc_CASH")), QStringList { "account" });
    // Cell 3 follows number, description and first amount, so it is the opening percentage. It
    // carries "percentage" alone, whereas the last column adds "balance".
    QCOMPARE(
        classesOf(nodoSezione(&doc, "acc_CASH")->GetChilds().at(3)), QStringList { "percentage" });
}

// The column nodi lists the tags of the document's top-level nodes in order. The break option is
// on in four of the five rows, yet a div is expected only where both tables print, since a break
// beside a single table would leave an empty page.
void ReportSempliceStampaTest::pageBreakOnlyBetweenTwoTables_data()
{
    QTest::addColumn<bool>("conti");
    QTest::addColumn<bool>("categorie");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<QString>("nodi");
    QTest::newRow("both with break") << true << true << true << "table div table";
    QTest::newRow("both") << true << true << false << "table table";
    QTest::newRow("categories only") << false << true << true << "table";
    QTest::newRow("accounts only") << true << false << true << "table";
    QTest::newRow("none") << false << false << true << "";
}

void ReportSempliceStampaTest::pageBreakOnlyBetweenTwoTables()
{
    QFETCH(bool, conti);
    QFETCH(bool, categorie);
    QFETCH(bool, fine);
    QFETCH(QString, nodi);
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    b.opzioni.stampaConti = conti;
    b.opzioni.stampaCategorie = categorie;
    b.opzioni.finePaginaDopoConti = fine;
    const auto r = b.calcolato();
    Report::DocumentNode doc;
    r->Stampa_Tabelle(doc);
    QStringList tag;
    for (const Report::INode* n : doc.GetChilds())
        tag << n->GetTag();
    // Joining an empty list gives an empty string, so the row "none" also proves that no stray
    // node is added when both tables are off.
    QCOMPARE(tag.join(QLatin1Char(' ')), nodi);
    // A single "table" tag doesn't tell which table was printed, so the lookup by name settles it.
    if (categorie && !conti)
        QVERIFY(nodoSezione(&doc, "categories"));
}

// Sets style numbers and a mark on account rows and follows them to the class names of the printed
// rows. The changes go in before calcolato, so that the report is built from the changed rows.
void ReportSempliceStampaTest::rowStylesAndMarksGiveRsClasses()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    KDTabDati* conti = b.motore->tabConti;
    RigaList* righe = conti->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    // RigaGet fills the local row and RigaSet writes it back; changing riga alone would leave the
    // table as it was. Rows 0 and 1 are CASH and BANK, in the order riempi adds them.
    righe->RigaGet(0, riga);
    riga.stileNr = 3;
    righe->RigaSet(0, riga);
    righe->RigaGet(1, riga);
    riga.stileNr = 3;
    riga.SetMarkID(1);
    righe->RigaSet(1, riga);
    const auto r = b.calcolato();
    Report::DocumentNode doc;
    r->Stampa_Tabelle(doc);
    QCOMPARE(classesOf(nodoSezione(&doc, "acc_CASH")), (QStringList { "account", "rs3" }));
    // The number after "rs" combines mark and style: mark 1 counts 65536, plus style 3 gives
    // 65539. CASH has the style without a mark and stays "rs3", and SALES, with neither, gets no
    // rs class at all.
    QCOMPARE(classesOf(nodoSezione(&doc, "acc_BANK")), (QStringList { "account", "rs65539" }));
    QCOMPARE(classesOf(nodoSezione(&doc, "acc_SALES")), QStringList { "account" });
}

void ReportSempliceStampaTest::differenceRowClasses()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    // Income without a category raises CASH by 10 but reaches no category. The estate then grows
    // by 944.50 against a profit of 934.50, which leaves the difference of 10.00 expected below.
    b.entrata("20260107", "CASH", "", "10");
    // Unbalanced books lead to a question. Ok lets the calculation go on and show the difference
    // row; Cancel, as in failedTotalsPrintNothing, makes the print fail. The answer has to be set
    // before the calculation asks.
    b.rispondi(IUserPrompt::RispostaOk);
    const auto r = b.calcolato();
    QCOMPARE(r->GetDifferenza(), QStringLiteral("10.00"));
    Report::DocumentNode doc;
    r->Stampa_Tabelle(doc);
    const Report::INode* differenza = nodoSezione(&doc, "tot_5");
    QCOMPARE(classesOf(differenza), (QStringList { "group", "should-be-zero" }));
    const QString dati = testData(doc);
    QVERIFY(dati.contains(QLatin1String("categories_tot_5 descr Difference (Error)")));
    QVERIFY(dati.contains(QLatin1String("categories_tot_5 amount1 -.-")));
    QVERIFY(dati.contains(QLatin1String("categories_tot_5 amount2 10.00")));
    QCOMPARE(classesOf(nodoSezione(&doc, "tot_3")), (QStringList { "group", "level1" }));
    QCOMPARE(classesOf(nodoSezione(&doc, "tot_4")), (QStringList { "group", "profit" }));
}

// When the totals are refused, Stampa must return false and leave both document and style sheet
// untouched, so that a caller never holds half a report.
void ReportSempliceStampaTest::failedTotalsPrintNothing()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    b.entrata("20260107", "CASH", "", "10");
    // The cover page comes before the tables and doesn't depend on the totals. With it switched
    // on, an empty body proves that the totals are settled before anything is added.
    b.opzioni.conPaginaIniziale = true;
    b.motore->RicalcolaTutto();
    b.rispondi(IUserPrompt::RispostaCancel);
    ReportSemplice r(b.cassa(), b.opzioni);
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(!r.Stampa(doc, sheet));
    QVERIFY(doc.GetChilds().isEmpty());
    QVERIFY(doc.GetHeader()->GetChilds().isEmpty());
    QVERIFY(doc.GetFooter()->GetChilds().isEmpty());
    QVERIFY(addedRules(sheet).isEmpty());
}

// The column punti is the page margin in points and mm the expected margin in millimetres. The
// option margin is 2 mm on each side.
void ReportSempliceStampaTest::adaptedMargins_data()
{
    QTest::addColumn<bool>("adatta");
    QTest::addColumn<double>("punti");
    QTest::addColumn<float>("mm");
    // 10 points are about 3.53 mm, more than the 2 mm asked for, so the page margin wins and 3.6
    // is expected. The two are not added, which would give about 5.5.
    QTest::newRow("10 points over 2 mm") << true << 10.0 << 3.6f;
    QTest::newRow("not adapted") << false << 10.0 << 2.0f;
    QTest::newRow("no page margins") << true << 0.0 << 2.0f;
}

void ReportSempliceStampaTest::adaptedMargins()
{
    QFETCH(bool, adatta);
    QFETCH(double, punti);
    QFETCH(float, mm);
    MarginiStampa opzioni(2, 2, 2, 2, 0);
    opzioni.AdattaMargini(adatta);
    const MarginiStampa m
        = StatementPrintFrame::AdaptedMargins(opzioni, QtMarginsF { punti, punti, punti, punti });
    QCOMPARE(m.MarginLeft(), mm);
    QCOMPARE(m.MarginTop(), mm);
    QCOMPARE(m.MarginRight(), mm);
    QCOMPARE(m.MarginBottom(), mm);
    // The adapted margins are a separate result. The options keep their 2 mm, so adapting for one
    // page does not change what the user chose.
    QCOMPARE(opzioni.MarginLeft(), 2.0f);
}

// Runs ApplicaStile on one report while the options change between the blocks. The results follow
// the changed b.opzioni, so the report reads its options when the style is applied and not only
// when it is constructed.
void ReportSempliceStampaTest::styleHidesHeaderFooterAndColumns()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    b.motore->RicalcolaTutto();
    ReportSemplice r(b.cassa(), b.opzioni);
    {
        // Each block starts with a fresh sheet, because rules accumulate and a hiding rule from an
        // earlier step would upset the checks that expect it to be gone.
        Report::CssStyleSheet sheet;
        r.ApplicaStile(sheet, b.opzioni.ccMargini);
        QVERIFY(hasRule(sheet, QStringLiteral("phead {")));
        QVERIFY(hasRule(sheet, QStringLiteral("pfoot {")));
        // These four optional columns are off by default. They are hidden by a rule on the column,
        // not left out of the table, so the table keeps the same column numbers whatever the
        // options say.
        for (const char* colonna : { "accountnr", "percentage", "budget", "previous" })
            QVERIFY2(hasRule(sheet, QStringLiteral("col.%1 {").arg(colonna)), colonna);
        const QStringList regole = addedRules(sheet);
        QVERIFY(regole.contains(QStringLiteral("phead { display=\"none\" }")));
        QVERIFY(regole.contains(QStringLiteral("pfoot { display=\"none\" }")));
    }
    // One header line is enough to keep the page header, and page numbers alone are enough to keep
    // the footer.
    b.opzioni.csIntestazione3 = QStringLiteral("Firm");
    b.opzioni.conNumeriPagina = true;
    b.opzioni.conNumeriConto = true;
    b.opzioni.conPercentuali = true;
    b.opzioni.conBudget = true;
    b.opzioni.conSaldoPrecedente = true;
    {
        Report::CssStyleSheet sheet;
        r.ApplicaStile(sheet, b.opzioni.ccMargini);
        const QStringList regole = addedRules(sheet);
        QVERIFY(!regole.contains(QStringLiteral("phead { display=\"none\" }")));
        QVERIFY(!regole.contains(QStringLiteral("pfoot { display=\"none\" }")));
        for (const char* colonna : { "accountnr", "percentage", "budget", "previous" })
            QVERIFY2(!hasRule(sheet, QStringLiteral("col.%1 {").arg(colonna)), colonna);
    }
    // A period hides budget and previous year whatever the options say.
    b.opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    {
        Report::CssStyleSheet sheet;
        r.ApplicaStile(sheet, b.opzioni.ccMargini);
        QVERIFY(hasRule(sheet, QStringLiteral("col.budget {")));
        QVERIFY(hasRule(sheet, QStringLiteral("col.previous {")));
        // The period affects only the comparison columns; the account numbers remain as chosen.
        QVERIFY(!hasRule(sheet, QStringLiteral("col.accountnr {")));
    }
    // Only the period's fourth line prints: the header stays.
    b.opzioni.csIntestazione3.clear();
    b.opzioni.csIntestazione4Periodo = QStringLiteral("First quarter");
    {
        Report::CssStyleSheet sheet;
        r.ApplicaStile(sheet, b.opzioni.ccMargini);
        QVERIFY(!addedRules(sheet).contains(QStringLiteral("phead { display=\"none\" }")));
    }
    // Without the chosen builder only the row styles are written.
    b.opzioni.parametriStile.stileSelezionato = 42;
    // With the base formatting removed as well, row styles are all that could remain. The rows of
    // this book have none, so the sheet must stay empty.
    b.opzioni.parametriStile.rimuoviFormattazioneBase = true;
    {
        Report::CssStyleSheet sheet;
        r.ApplicaStile(sheet, b.opzioni.ccMargini);
        QVERIFY(addedRules(sheet).isEmpty());
    }
}

// Prints a report with a period, a cover page and page numbers, and checks the three places where
// header lines and footer boxes end up. Both fourth lines are filled, so the test shows which one
// is taken.
void ReportSempliceStampaTest::headerFooterAndCoverPage()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    b.motore->RicalcolaTutto();
    b.opzioni.csIntestazione2 = QStringLiteral("Year 2026");
    b.opzioni.csIntestazione4 = QStringLiteral("Whole year");
    b.opzioni.csIntestazione4Periodo = QStringLiteral("First quarter");
    b.opzioni.conPaginaIniziale = true;
    b.opzioni.conNumeriPagina = true;
    b.opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    ReportSemplice r(b.cassa(), b.opzioni);
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(r.Stampa(doc, sheet));

    const QList<Report::INode*>& testata = doc.GetHeader()->GetChilds();
    QCOMPARE(testata.size(), 2);
    QCOMPARE(testata.at(0)->GetText(), QStringLiteral("Year 2026"));
    QCOMPARE(classesOf(testata.at(0)), QStringList { "header2" });
    QCOMPARE(*testata.at(0)->GetAttribute(Report::INode::ATTR_TEST_NODE()),
        QStringLiteral("page_header2"));
    QCOMPARE(testata.at(1)->GetText(), QStringLiteral("First quarter"));
    QCOMPARE(classesOf(testata.at(1)), QStringList { "header4" });

    const QList<Report::INode*>& piede = doc.GetFooter()->GetChilds();
    QCOMPARE(piede.size(), 3);
    QCOMPARE(classesOf(piede.at(0)), QStringList { "leftbox" });
    QCOMPARE(classesOf(piede.at(1)), QStringList { "printdate" });
    // The footer has three boxes even when one has nothing to show. With the date off, the middle
    // box is present but empty, which keeps the page number in third place.
    QVERIFY(piede.at(1)->GetChilds().isEmpty());
    QCOMPARE(classesOf(piede.at(2)), QStringList { "pagenr" });
    QCOMPARE(piede.at(2)->GetChilds().size(), 3);
    QCOMPARE(piede.at(2)->GetChilds().at(1)->GetText(), QStringLiteral("page-nr"));

    // Cover page: the first two lines always, then the period's fourth.
    const QList<Report::INode*>& corpo = doc.GetChilds();
    // Cover, page break and two tables make four nodes. The option for a break between the tables
    // is not set here.
    QVERIFY(corpo.size() >= 4);
    QCOMPARE(classesOf(corpo.at(0)), (QStringList { "title", "cover-page" }));
    QStringList copertina;
    for (const Report::INode* p : corpo.at(0)->GetChilds())
        copertina << p->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('=') + p->GetText();
    // Unlike the page header, the cover keeps an empty first line, seen here as "header1=". The
    // empty third line is left out, and the fourth is the period's text in place of "Whole year".
    QCOMPARE(copertina, (QStringList { "header1=", "header2=Year 2026", "header4=First quarter" }));
    QCOMPARE(classesOf(corpo.at(1)), QStringList { "pagebreakbefore" });
    QCOMPARE(corpo.at(2)->GetTag(), QStringLiteral("table"));

    // Date and page numbers off: the page-number box stays, empty.
    b.opzioni.conNumeriPagina = false;
    b.opzioni.conData = true;
    Report::DocumentNode senza;
    // The first flag is the date and the second the page numbers, the reverse of the report
    // printed above.
    StatementPrintFrame::AddPageFooter(senza, true, false);
    QVERIFY(senza.GetFooter()->GetChilds().at(2)->GetChilds().isEmpty());
    QVERIFY(!senza.GetFooter()->GetChilds().at(1)->GetText().isEmpty());
}

// Stores attachments of several kinds and prints them in a requested order that differs from the
// stored one. Entries that can't be printed must drop out without a trace, not even a page break.
void ReportSempliceStampaTest::textAttachmentsAfterPageBreaks()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    KDTabDati* documenti = b.cartella->GetTabDati(60);
    if (!documenti) {
        documenti = new KDTabDati(b.cartella.get(), 60);
        QVERIFY(b.cartella->AddKivDataUnit(documenti));
    }
    // Field 100 holds the row id by which AddAttachments is asked for an entry, and field 105 the
    // attachment as JSON.
    const auto allegato = [&](const char* rowId, CampoMimeType::ContentType tipo,
                              const QString& testo) {
        CampoMimeType valore;
        valore.SetAttachmentType(tipo, QString());
        valore.SetAttachment(testo, QString());
        ReportSempliceBooks::aggiungi(documenti, { { 100, rowId }, { 105, valore.ToJson() } });
    };
    allegato("plain", CampoMimeType::ContentTypeText,
        QStringLiteral("first line\nsecond line\n${PAGEBREAK}\nthird"));
    // The body script runs without a question and its value is printed.
    allegato("html", CampoMimeType::ContentTypeHtml,
        QStringLiteral("<html><body><h1>Notes</h1><p>Body <script>'ran '</script>text</p>"
                       "</body></html>"));
    allegato("png", CampoMimeType::ContentTypePng, QStringLiteral("x"));
    allegato("empty", CampoMimeType::ContentTypeText, QString());
    ReportSempliceBooks::aggiungi(documenti, { { 100, "broken" }, { 105, "{not json" } });

    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    // Of the six ids only "html" and "plain" give output. The image, the unknown id, the
    // unreadable JSON and the empty text are skipped, and the rest of the list is still printed.
    StatementPrintFrame::AddAttachments(
        doc, sheet, b.cartella.get(), { "html", "png", "missing", "broken", "empty", "plain" });
    // Reduces the body to one string per node, with "|" for a page break, so that order, breaks
    // and text can be compared in one go.
    QStringList corpo;
    for (const Report::INode* n : doc.GetChilds())
        corpo << (n->GetClasses().contains(QStringLiteral("pagebreakbefore"))
                ? QStringLiteral("|")
                : n->GetText().trimmed());
    // Each printed attachment opens with its own break. Within the plain text the marker becomes
    // another one, and the line ends around it leave an empty line on either side: "second line",
    // "", "|", "", "third".
    QCOMPARE(corpo,
        (QStringList { "|", "Notes", "Body ran text", "|", "first line", "second line", "", "|", "",
            "third" }));
    QCOMPARE(doc.GetChilds().at(1)->GetTag(), QStringLiteral("h1"));
    QVERIFY(hasRule(sheet, QStringLiteral("@page")));

    // An empty list and a null folder are both accepted and add nothing, not even a break.
    Report::DocumentNode nessuno;
    StatementPrintFrame::AddAttachments(nessuno, sheet, b.cartella.get(), {});
    StatementPrintFrame::AddAttachments(nessuno, sheet, nullptr, { "plain" });
    QVERIFY(nessuno.GetChilds().isEmpty());
}

// Takes the whole path from the book to a PDF file and reads the text back, so it also covers
// layout and the effect of the hiding rules, which the node tests can't see.
void ReportSempliceStampaTest::reportLaysOutToPdf()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    b.motore->RicalcolaTutto();
    b.opzioni.csIntestazione1 = QStringLiteral("Kivara Cash Book");
    b.opzioni.conNumeriPagina = true;
    ReportSemplice r(b.cassa(), b.opzioni);
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(r.Stampa(doc, sheet, QtMarginsF { 10, 10, 10, 10 }));
    // The directory is deleted together with its content when dir goes out of scope, so the file
    // has to be read while dir still exists.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path));
    const QString testo = PdfTest::pdfText(path);
    // The search is case-sensitive: "Sales" is the category's description and must print, while
    // "SALES" is its number and belongs to the hidden column.
    for (const char* atteso :
        { "Kivara Cash Book", "Estate increase", "Operating result", "Sales", "Profit" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
    // The page number, whatever room the text extraction sees between its parts.
    QVERIFY2(QString(testo).remove(QLatin1Char(' ')).contains(QLatin1String("-1-")),
        qPrintable(testo));
    // Hidden columns do not print.
    QVERIFY(!testo.contains(QLatin1String("SALES")));
}

void ReportSempliceStampaTest::automaticOrientation_data()
{
    QTest::addColumn<int>("bilancio");
    QTest::addColumn<int>("economico");
    QTest::addColumn<QString>("orientamento");
    // The limit applies to each statement by itself: 6 and 6 stay portrait although they add up to
    // 12, while a single 7 on either side turns the page.
    QTest::newRow("six and six") << 6 << 6 << "portrait";
    QTest::newRow("seven in the balance sheet") << 7 << 2 << "landscape";
    QTest::newRow("seven in the profit and loss") << 0 << 7 << "landscape";
}

void ReportSempliceStampaTest::automaticOrientation()
{
    QFETCH(int, bilancio);
    QFETCH(int, economico);
    QFETCH(QString, orientamento);
    QCOMPARE(StatementPrintFrame::AutomaticOrientation(bilancio, economico), orientamento);
}

void ReportSempliceStampaTest::columnColoursAndPeriodLine()
{
    Report::CssStyleSheet sheet;
    // The text colour comes before the background. The last flag selects "instant" or "duration"
    // in the selector, and a column with neither colour must produce no rule.
    StatementPrintFrame::AddColumnColours(sheet, "actual", QString(), "#eeeeee", true);
    StatementPrintFrame::AddColumnColours(sheet, "budget", "red", "yellow", false);
    StatementPrintFrame::AddColumnColours(sheet, "none", QString(), QString(), false);
    COMPARE_RULES(addedRules(sheet),
        rulesOf("tbody td.actual.instant { background-color: #eeeeee }\n"
                "td.budget.duration { background-color: yellow; color: red }"));

    ReportSempliceBooks b;
    QVERIFY(b.valido());
    // A text that is given wins over the dates; only an empty one makes PeriodLine build the line
    // from the book's dates.
    QCOMPARE(StatementPrintFrame::PeriodLine("From the data", b.motore),
        QStringLiteral("From the data"));
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    // A period from 1 January to 31 December is shortened to the year. Starting on 15 January
    // below breaks that condition, and the full period text is used.
    QCOMPARE(StatementPrintFrame::PeriodLine(QString(), b.motore), QStringLiteral("2026"));
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260115");
    DatiSelezionaPeriodo date;
    date.SetPeriodo(QStringLiteral("20260115"), QStringLiteral("20261231"));
    QCOMPARE(StatementPrintFrame::PeriodLine(QString(), b.motore), date.CreaString_Periodo());
    // Guards the comparison above, which would also hold if both texts were empty.
    QVERIFY(!date.CreaString_Periodo().isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here as well; without it the meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(ReportSempliceStampaTest)
#include "tst_reportsemplice_stampa.moc"
