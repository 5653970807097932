/*
 * Fills a small ledger, prints its balance sheet and checks the style sheet, the document tree and
 * the text of the exported PDF. The usual path is to build the books, wrap them in a run that
 * carries options and report, change the options, call AggiornaDati, then Stampa or ApplicaStile,
 * and inspect the result. The orientation and row style tests go straight to ApplicaStile without
 * AggiornaDati. Books and options are local to each test. The user prompt is not: it is set
 * through a static call, so the test that replaces it also takes it away again.
 */
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "tests/kivapp/contbase/report/sheetrules.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/regionalsetup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Assets against liabilities and revenues, an expense: a profit of 300.
void riempi(BilancioBooks& b)
{
    // The chart comes before the postings that name its accounts. Account 1000 ends at 500 - 200 +
    // 100 = 400, which equals the 100 on account 2000 plus the profit of 500 - 200 = 300.
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    b.post("20260111", "3000", "1000", "200");
    b.post("20260112", "1000", "2000", "100");
}

// Blanks all five heading texts, so a test that then fills one or two of them knows the rest are
// empty. styleHidesParts relies on this, because a single filled heading is enough to keep the
// page header visible.
void senzaIntestazioni(ReportBilancioOpzioni& o)
{
    o.csIntestazione1.clear();
    o.csIntestazione2.clear();
    o.csIntestazione3.clear();
    o.csIntestazione4.clear();
    o.csIntestazione4Periodo.clear();
}

// Joins several classes with a space, as in "title cover-page". A null node gives a marker text,
// so the comparison fails with a readable message instead of a crash.
QString classesOf(const Report::INode* nodo)
{
    return nodo ? nodo->GetClasses().join(QLatin1Char(' ')) : QStringLiteral("<none>");
}

// Finds the text anywhere in a rule, in the selector as well as in the body, and stops at the
// first hit. Upper and lower case count as different.
bool anyRule(const Report::CssStyleSheet& sheet, const QString& part)
{
    for (const QString& rule : addedRules(sheet))
        if (rule.contains(part))
            return true;
    return false;
}

// A Documents table in the file, with one text attachment per entry.
KDTabDati* documenti(BilancioBooks& b)
{
    // Reuses table 60 when the file already has it, so a second call does not add another one. The
    // result is null when a new table cannot be added, which is why the tests check it before
    // writing rows.
    KDTabDati* tabella = b.cartella->GetTabDati(60);
    if (!tabella) {
        tabella = new KDTabDati(b.cartella.get(), 60);
        if (!b.cartella->AddKivDataUnit(tabella))
            return nullptr;
    }
    return tabella;
}

// Column 100 takes the row id, by which mapAllegati later picks the attachment, and column 105 the
// attachment as JSON. Type and content are set separately and need not agree: the "logo" row is
// typed as PNG but holds a plain letter.
void allegato(
    KDTabDati* tabella, const char* rowId, CampoMimeType::ContentType tipo, const QString& testo)
{
    CampoMimeType valore;
    valore.SetAttachmentType(tipo, QString());
    valore.SetAttachment(testo, QString());
    JournalBooks::aggiungi(tabella, { { 100, rowId }, { 105, valore.ToJson() } });
}

} // namespace

// The balance sheet by classes printed through the statements' page frame:
// style and hidden parts, page header with the period's line, footer, cover
// page, class tables, attachments and the clean-up of the period columns.
class ReportBilancioStampaTest : public QObject
{
    Q_OBJECT

private slots:
    void headerFooterCoverAndBody();
    // Qt Test calls a slot ending in _data before the test of the same name, then runs that test
    // once for each row it added.
    void styleHidesParts_data();
    void styleHidesParts();
    void orientationOnlyWhenNamed_data();
    void orientationOnlyWhenNamed();
    void rowStylesWithoutTheChosenStyle();
    void attachmentsFollowTheClassTables();
    void laysOutToPdf();
    void scriptedAttachmentPrintsToPdf();
};

void ReportBilancioStampaTest::headerFooterCoverAndBody()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    riempi(b);
    BilancioRun r(b);
    ReportBilancioOpzioni& o = r.opzioni;
    senzaIntestazioni(o);
    o.csIntestazione2 = QStringLiteral("Year 2026");
    o.csIntestazione4 = QStringLiteral("Whole year");
    o.csIntestazione4Periodo = QStringLiteral("First half");
    o.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    o.conPaginaIniziale = true;
    o.conNumeriPagina = true;
    o.conData = true;
    r.report.AggiornaDati();
    // A period column left over from an earlier view of the accounts.
    RigaList* conti = b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
    // Planted after AggiornaDati, so the value is there when Stampa starts and its absence at the
    // end can be put down to Stampa.
    conti->CampoDatiSet(0, 1030, QStringLiteral("5"));

    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(r.report.Stampa(doc, sheet));

    // The period chooses the fourth line; no test marks on these lines.
    const QList<Report::INode*>& testata = doc.GetHeader()->GetChilds();
    QStringList righe;
    for (const Report::INode* p : testata) {
        righe << classesOf(p) + QLatin1Char('=') + p->GetText();
        QVERIFY(!p->GetAttribute(Report::INode::ATTR_TEST_NODE()));
    }
    QCOMPARE(righe, (QStringList { "header2=Year 2026", "header4=First half" }));

    const QList<Report::INode*>& piede = doc.GetFooter()->GetChilds();
    QCOMPARE(piede.size(), 3);
    QCOMPARE(classesOf(piede.at(0)), QStringLiteral("leftbox"));
    QCOMPARE(classesOf(piede.at(1)), QStringLiteral("printdate"));
    // The date is checked just for being there, since its text depends on the day of the run.
    QVERIFY(!piede.at(1)->GetText().isEmpty());
    QCOMPARE(classesOf(piede.at(2)), QStringLiteral("pagenr"));
    // The page number consists of three pieces with the placeholder in the middle; laysOutToPdf
    // looks for the rendered form, such as -1-.
    QCOMPARE(piede.at(2)->GetChilds().size(), 3);
    QCOMPARE(piede.at(2)->GetChilds().at(1)->GetText(), QStringLiteral("page-nr"));

    // Cover page with the empty first line, its page break, then the
    // tables of the four classes printed by default.
    const QList<Report::INode*>& corpo = doc.GetChilds();
    QCOMPARE(classesOf(corpo.at(0)), QStringLiteral("title cover-page"));
    QStringList copertina;
    for (const Report::INode* p : corpo.at(0)->GetChilds())
        copertina << classesOf(p) + QLatin1Char('=') + p->GetText();
    QCOMPARE(copertina, (QStringList { "header1=", "header2=Year 2026", "header4=First half" }));
    QCOMPARE(classesOf(corpo.at(1)), QStringLiteral("pagebreakbefore"));
    QCOMPARE(classesOf(corpo.at(2)), QStringLiteral("sectionBalance"));
    QCOMPARE(tables(doc).size(), 4);
    // The second table holds the liabilities, where the profit must appear exactly once. The
    // pattern stops at the opening bracket, so what follows it is not checked here.
    const QStringList passivi = bodyRows(tables(doc).at(1));
    QVERIFY2(passivi.filter(QStringLiteral("group profit|Profit [")).size() == 1,
        qPrintable(passivi.join('\n')));

    // Printing empties the period columns of the accounts table.
    QString periodo = QStringLiteral("x");
    // The string holds "x" before the read, so a getter that left it untouched would fail the
    // check below.
    conti->CampoDatiGet(0, 1030, periodo);
    QVERIFY(periodo.isEmpty());
}

void ReportBilancioStampaTest::styleHidesParts_data()
{
    QTest::addColumn<bool>("opzioniAttive");
    QTest::addColumn<bool>("periodo");
    QTest::addColumn<QStringList>("nascosti");
    // The order matters: the lists are compared element by element, so the hiding rules must
    // appear in the sheet in this sequence.
    const QStringList tutti { "phead", "pfoot", "col.accountnr", "col.percentage", "col.previous" };
    QTest::newRow("options off") << false << false << tutti;
    QTest::newRow("options on") << true << false << QStringList();
    // A period has no previous year; its own fourth line keeps the header.
    QTest::newRow("options on, period") << true << true << QStringList { "col.previous" };
}

void ReportBilancioStampaTest::styleHidesParts()
{
    QFETCH(bool, opzioniAttive);
    QFETCH(bool, periodo);
    QFETCH(QStringList, nascosti);
    BilancioBooks b;
    QVERIFY(b.valido());
    riempi(b);
    BilancioRun r(b);
    ReportBilancioOpzioni& o = r.opzioni;
    senzaIntestazioni(o);
    // One flag drives date, account numbers, percentages and previous balance together. Page
    // numbers stay off in every row, so the date alone decides whether the footer is hidden.
    o.conData = o.conNumeriConto = o.conPercentuali = o.conSaldoPrecedente = opzioniAttive;
    o.conNumeriPagina = false;
    // The conditional yields the option itself, not a copy, so the assignment fills either the
    // period's fourth line or the third line. With the options off no heading is filled, and the
    // page header has to be hidden.
    if (opzioniAttive)
        (periodo ? o.csIntestazione4Periodo : o.csIntestazione3) = QStringLiteral("Firm");
    if (periodo)
        o.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    r.report.AggiornaDati();
    Report::CssStyleSheet sheet;
    r.report.ApplicaStile(sheet, o.ccMargini);
    // The page parts and columns the statement hides, not the style's own.
    QStringList trovati;
    for (const QString& regola : addedRules(sheet)) {
        // The selector is the text before the first space: a rule starting with "col.previous {"
        // gives "col.previous". A selector made of several words would be cut down to its first
        // one.
        const QString selettore = regola.section(QLatin1Char(' '), 0, 0);
        if (regola.endsWith(QLatin1String("{ display=\"none\" }"))
            && (selettore == QLatin1String("phead") || selettore == QLatin1String("pfoot")
                || selettore.startsWith(QLatin1String("col."))))
            trovati << selettore;
    }
    QCOMPARE(trovati, nascosti);
    // The page rule has to be present in every row, whatever is hidden.
    QVERIFY(anyRule(sheet, QStringLiteral("@page")));
}

void ReportBilancioStampaTest::orientationOnlyWhenNamed_data()
{
    QTest::addColumn<QString>("orientamento");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("landscape") << "landscape"
                               << "landscape";
    QTest::newRow("portrait") << "portrait"
                              << "portrait";
    // An empty expected text means no orientation at all: a value other than the two names must
    // not reach the @page rules.
    QTest::newRow("other") << "auto" << QString();
}

void ReportBilancioStampaTest::orientationOnlyWhenNamed()
{
    QFETCH(QString, orientamento);
    QFETCH(QString, atteso);
    BilancioBooks b;
    QVERIFY(b.valido());
    // No postings and no AggiornaDati here: the page rules come from the style options alone.
    BilancioRun r(b);
    r.opzioni.parametriStile.csOrientamento = orientamento;
    Report::CssStyleSheet sheet;
    r.report.ApplicaStile(sheet, r.opzioni.ccMargini);
    // Each rule and word that match add an entry, so an orientation written twice, or both words
    // together, makes the list too long and fails the comparison.
    QStringList orientamenti;
    for (const QString& regola : addedRules(sheet))
        for (const char* o : { "landscape", "portrait" })
            if (regola.startsWith(QLatin1String("@page")) && regola.contains(QLatin1String(o)))
                orientamenti << QLatin1String(o);
    QCOMPARE(orientamenti, atteso.isEmpty() ? QStringList() : QStringList { atteso });
}

void ReportBilancioStampaTest::rowStylesWithoutTheChosenStyle()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    riempi(b);
    BilancioRun r(b);
    RigaList* righe = b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    // The row is read whole, changed and written back, so its other fields keep their values.
    QVERIFY(righe->RigaGet(0, riga));
    riga.stileNr = 3;
    righe->RigaSet(0, riga);
    r.opzioni.parametriStile.stileSelezionato = 42;
    r.opzioni.parametriStile.rimuoviFormattazioneBase = false;
    {
        // A single rule in all means that with style 42 selected not even an @page rule is added,
        // unlike in styleHidesParts. What remains is the class of the style number given to row 0:
        // 3 becomes .rs3.
        Report::CssStyleSheet sheet;
        r.report.ApplicaStile(sheet, r.opzioni.ccMargini);
        const QStringList regole = addedRules(sheet);
        QCOMPARE(regole.size(), 1);
        QVERIFY2(regole.first().startsWith(QLatin1String(".rs3 {")), qPrintable(regole.first()));
    }
    r.opzioni.parametriStile.rimuoviFormattazioneBase = true;
    // A fresh sheet, so the rule from the first call cannot be mistaken for a result of the
    // second.
    Report::CssStyleSheet sheet;
    r.report.ApplicaStile(sheet, r.opzioni.ccMargini);
    QVERIFY(addedRules(sheet).isEmpty());
}

void ReportBilancioStampaTest::attachmentsFollowTheClassTables()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    riempi(b);
    KDTabDati* tabella = documenti(b);
    QVERIFY(tabella);
    allegato(tabella, "notes", CampoMimeType::ContentTypeHtml,
        QStringLiteral("<html><body><h1>Notes</h1><p>Audited</p></body></html>"));
    allegato(tabella, "logo", CampoMimeType::ContentTypePng, QStringLiteral("x"));
    allegato(tabella, "plain", CampoMimeType::ContentTypeText, QStringLiteral("Signed"));
    BilancioRun r(b);
    // Four ids are asked for and two are printed, in the order of this list and not of the table,
    // where "notes" comes first. The image and the id without a row leave nothing behind, not even
    // a page break.
    r.opzioni.mapAllegati = QStringList { "plain", "logo", "missing", "notes" };
    r.report.AggiornaDati();
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(r.report.Stampa(doc, sheet));
    QStringList coda;
    bool dopoTabelle = false;
    for (const Report::INode* n : doc.GetChilds()) {
        // Skips everything up to and including the last class table, so the list starts with what
        // follows the classes.
        if (n == tables(doc).last()) {
            dopoTabelle = true;
            continue;
        }
        // A page break is noted as a bar and any other node by its trimmed text, so one list shows
        // both the content and where each attachment starts a new page.
        if (dopoTabelle)
            coda << (n->GetClasses().contains(QStringLiteral("pagebreakbefore"))
                    ? QStringLiteral("|")
                    : n->GetText().trimmed());
    }
    QCOMPARE(coda, (QStringList { "|", "Signed", "|", "Notes", "Audited" }));
}

void ReportBilancioStampaTest::laysOutToPdf()
{
    // Sets the region for the test, so amounts such as 400.00 are expected with a decimal point
    // whatever the machine uses.
    RegionalSetup regione(QStringLiteral("en_US"));
    BilancioBooks b;
    QVERIFY(b.valido());
    riempi(b);
    BilancioRun r(b);
    ReportBilancioOpzioni& o = r.opzioni;
    senzaIntestazioni(o);
    o.csIntestazione1 = QStringLiteral("Kivara Balance Sheet");
    o.conNumeriPagina = true;
    o.conPercentuali = false;
    r.report.AggiornaDati();
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(r.report.Stampa(doc, sheet, QtMarginsF { 10, 10, 10, 10 }));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bilancio.pdf"));
    QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path));
    const QString testo = PdfTest::pdfText(path);
    // The 400.00 is the balance of account 1000. When a text is missing, the message shows it
    // together with everything extracted from the PDF.
    for (const char* atteso : { "Kivara Balance Sheet", "ASSETS", "TOTAL LIABILITIES", "EXPENSES",
             "TOTAL REVENUE", "Account 1000", "400.00", "Profit" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
    // The page numbers, whatever room the text extraction sees between their parts.
    const QString pagine = QString(testo).remove(QLatin1Char(' '));
    QVERIFY2(pagine.contains(QLatin1String("-1-")) && pagine.contains(QLatin1String("-2-")),
        qPrintable(testo));
    // The hidden percentage column prints neither its header nor its cells.
    QVERIFY2(!testo.contains(QLatin1Char('%')), qPrintable(testo));
}

// An HTML attachment with an expression, a head function and a style sheet
// of the book's folder, printed after the classes; its scripts run without
// a question.
void ReportBilancioStampaTest::scriptedAttachmentPrintsToPdf()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    BilancioBooks b;
    QVERIFY(b.valido());
    riempi(b);
    QTemporaryDir folder;
    // Set before printing, because the attachment links its style sheet as file:notes.css, without
    // a path of its own.
    QVERIFY(b.cartella->PathCartella_SetDefault(folder.path()));
    QFile css(QDir(folder.path()).filePath(QStringLiteral("notes.css")));
    QVERIFY(css.open(QIODevice::WriteOnly));
    css.write("p.hidden { display: none; }");
    // Closing writes the buffered text to disk, so the print finds a complete style sheet.
    css.close();
    KDTabDati* tabella = documenti(b);
    QVERIFY(tabella);
    // Each feature leaves a visible trace: the expression must print 2, the function from the head
    // must print Auditor, and the linked sheet must make the Draft paragraph disappear.
    allegato(tabella, "notes", CampoMimeType::ContentTypeHtml,
        QStringLiteral("<html><head><script>function who() { return 'Auditor'; }</script>"
                       "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:notes.css\">"
                       "</head><body><h1>Notes</h1><p>Sum: ${1+1}</p>"
                       "<p>Signed by ${who()}</p><p class=\"hidden\">Draft</p></body></html>"));
    // A yes is prepared in case a question does come: it would then be answered, and the count of
    // questions below would fail the test.
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt::Risposta si;
    si.tipo = ScriptedUserPrompt::TipoQuestion;
    si.pulsante = IUserPrompt::RispostaYes;
    prompt->Aggiungi(si);
    // After the move prompt is empty, so this plain pointer is kept to read the questions. It is
    // used only while the scripted prompt is still installed.
    ScriptedUserPrompt* domande = prompt.get();
    IUserPrompt::Set(std::move(prompt));
    BilancioRun r(b);
    r.opzioni.mapAllegati = QStringList { "notes" };
    r.report.AggiornaDati();
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    const bool stampato = r.report.Stampa(doc, sheet, QtMarginsF { 10, 10, 10, 10 });
    // Result and count are stored and the prompt is removed before the first check. A failing
    // QVERIFY returns at once and would leave the scripted prompt in place for later tests.
    const int chieste = domande->Domande().size();
    IUserPrompt::Set(nullptr);
    QVERIFY(stampato);
    QCOMPARE(chieste, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bilancio.pdf"));
    QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path));
    const QString testo = PdfTest::pdfText(path);
    for (const char* atteso : { "TOTAL ASSETS", "Notes", "Sum: 2", "Signed by Auditor" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
    QVERIFY2(!testo.contains(QLatin1String("Draft")), qPrintable(testo));
}

KIVARA_REGISTER_TEST(ReportBilancioStampaTest)
#include "tst_reportbilancio_stampa.moc"
