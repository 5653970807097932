/*
 * Drives the grouped statement and the accounting report from a menu command or a creator down to
 * the preview, the PDF text or the result table. A test builds a small file, sets up the clicks
 * for the modal dialog, then makes the call that opens it; that order matters because the call
 * returns after the dialog has closed. Settings pass from the dialog to the creator's record and
 * the default favourite, and the tests compare these after Ok, Apply and Cancel. The generate
 * helper supplies a heavily customised record for the tests that must show nothing gets lost.
 */
#include "base/document/ipreferiti.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportsezionimodelindex.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/regionalsetup.h"
#include "tests/ui/kivapp/cassa/semplicegruppibooks.h"
#include "ui/kivapp/cassa/contcassaprospettocreator.h"
#include "ui/kivapp/cassa/dlgcontcassaprospetto.h"
#include "ui/kivapp/cassa/dlgreportsemplicegruppi.h"
#include "ui/kivapp/cassa/reportsemplicegruppicreator.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The same number goes to the settings records, the report built in generate and the saving of row
// options, so that what one of them stores the others find.
constexpr int NcdOpzioni = 24000;
const QString predefinito = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
const QString comandoGruppi = QStringLiteral("Enhanced statement with groups...");
const QString comandoProspetto = QStringLiteral("Accounting report...");

// Looks at the direct entries of the window's menus and compares the whole text, dots included;
// entries inside submenus are not searched. Returns null when nothing matches, which the tests
// check before triggering.
QAction* reportAction(KivDataWindow& window, const QString& text)
{
    for (QMenu* menu : window.GetApplicationMenus())
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

// Turns the whole record into text, so one string comparison covers all the settings it writes to
// XML.
QString xmlOf(const ReportBilancioPerGruppi_Parametri& o)
{
    return o.ToXml().ownerDocument().toString();
}

// Depth-first search that accepts the text alone or after a space: "Bank" matches "Bank" and "BANK
// Bank" but not "Databank". An invalid index means that neither this level nor a lower one has it.
QModelIndex find(ReportSezioniModelIndex* m, const QString& text, const QModelIndex& parent = {})
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        IReportItem* item = m->reportItem(i);
        if (item
            && (item->DescrizioneOriginale() == text
                || item->DescrizioneOriginale().endsWith(QLatin1Char(' ') + text)))
            return i;
        // The rows below this one are searched before its next sibling, so of two matches the one
        // higher in the expanded tree wins.
        const QModelIndex sotto = find(m, text, i);
        if (sotto.isValid())
            return sotto;
    }
    return {};
}

// The statement as a PDF's text.
QString stampa(ReportSempliceGruppiCreator& creator)
{
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    // A failed build or export gives an empty string. Tests that look for a word in the print then
    // fail, instead of comparing stale text.
    if (!creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }))
        return QString();
    // The folder disappears when the function returns, so the PDF has to be read into the returned
    // string before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    if (!Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path))
        return QString();
    return PdfTest::pdfText(path);
}

// A record as a user may have left it: columns in all three groups with
// their own headers, options on rows of both trees and report-wide, a
// subdivision by quarter.
void generate(SempliceGruppiBooks& b, ReportBilancioPerGruppi_Parametri& o)
{
    o.csIntestazione1 = QStringLiteral("Generated");
    o.csIntestazione3 = QStringLiteral("Third row");
    o.conNumeriPagina = true;
    b.colonna(o, "ACTUAL_OPENING", "BALANCE");
    // This column is in the list but not visible, so the record also carries a choice that the
    // print doesn't show.
    b.colonna(o, "ACTUAL_YTD", "PL", false);
    b.colonna(o, "ACTUAL_PREVPERIOD", "PL");
    b.colonna(o, "VIRTUAL_ACCOUNT", "NOTES");
    // Iterates by reference: a copy of the column would take the header and colour and leave the
    // list unchanged.
    for (ColonnaReport& c : o.parametriColonne.listaColonne)
        if (c.idColonna == QLatin1String("ACTUAL_OPENING")) {
            c.intestazione2 = QStringLiteral("At start");
            c.coloreTesto = QStringLiteral("#aa0000");
        }
    // Three months to a period divide the fixture's year 2026 into four, with a total column
    // beside them.
    o.paramContiPeriodo.tipoSuddivisione = 1;
    o.paramContiPeriodo.contiPeriodiNrMesi = 3;
    o.paramContiPeriodo.colonnaTotalePeriodi = true;

    ReportSezioniSempliceGruppi report(b.cassa(), o, NcdOpzioni);
    // The searches below need rows in both trees, so the report's data are brought up to date
    // first. A QVERIFY that fails here leaves this helper but not the calling test, which is why
    // the callers look at currentTestFailed right after.
    QVERIFY(report.AggiornaDatiReport());
    ReportSezioniModelIndex conti(
        report.GetRootConti().Parametri(), &report.GetRootConti(), nullptr);
    ReportSezioniModelIndex categorie(
        report.GetRootCategorie().Parametri(), &report.GetRootCategorie(), nullptr);
    // Checked before use, since an invalid index passed to the setters would leave the record
    // without the options the tests rely on.
    QVERIFY(find(&conti, QStringLiteral("Bank")).isValid());
    QVERIFY(find(&categorie, QStringLiteral("Sales")).isValid());
    conti.setParaStampaRiga(find(&conti, QStringLiteral("Bank")), false);
    categorie.setParaDescrizione(
        find(&categorie, QStringLiteral("Sales")), QStringLiteral("Turnover"));
    categorie.setParaSaltoPaginaPrima(find(&categorie, QStringLiteral("Expenses")), true);
    report.GetRootConti().Parametri()->IncludiGruppiSaldoZero(TriStateBool(true));
    CalcolaSeriePeriodi& serie = report.GetCalcolaSerie().GetCalcolaSerie();
    // Row options travel through the tables. They are saved into the table's rows, read from there
    // into the record, then removed from the table. Reading has to come before removing, and after
    // the removal the record is what carries them. The accounts and the categories need the same
    // three steps, each with its own root and table.
    for (auto [root, tabella] :
        { std::pair<ReportItemBase*, KDTabDati*> { &report.GetRootConti(), serie.GetTabConti() },
            std::pair<ReportItemBase*, KDTabDati*> {
                &report.GetRootCategorie(), serie.GetTabCategorie() } }) {
        QVERIFY(tabella);
        root->SalvaParametriRiga(tabella, NcdOpzioni, 0);
        o.LeggiParametriRiga(tabella);
        o.CancellaParametriRiga(tabella);
    }
    // The report-wide options are taken from the accounts root, the same object on which the
    // zero-balance groups were switched on above.
    o.SetParametriReport(report.GetRootConti().Parametri()->GetVariabile());
}

} // namespace

// The Reports menu commands of income-and-expense and cash-book windows for
// the statement with groups and the accounting report, as a new user tries
// them: the settings dialog first, then the preview or the result table.
class CassaBaseWindowGruppiTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and data row, when the locals of the test, the PreviewCloser
    // among them, are gone. A preview still open at that point would be found by the next test, so
    // it counts as a failure here.
    void cleanup() { QVERIFY(!DlgPrintPreview2::getPreview()); }
    void menuCommandShowsThePreview_data();
    void menuCommandShowsThePreview();
    void fileWithoutDatesIsRefused();
    void sectionsAreFilledAfterOneQuestion_data();
    void sectionsAreFilledAfterOneQuestion();
    void untouchedOkKeepsTheRecord();
    void cancelAfterEditsKeepsRecordAndPrint();
    void applyPrintsTheAppliedColumnsInBothTrees();
    void accountingReportShowsTheChosenTable();
    void accountingReportPage();
    void accountingReportCancelKeepsTheFavourite();
    void accountingReportEditsTheOwnRecord();
};

void CassaBaseWindowGruppiTest::menuCommandShowsThePreview_data()
{
    // One flag picks the kind of file; both kinds hold the same tables, so the test body and its
    // expectations are shared.
    QTest::addColumn<bool>("cassa");
    QTest::newRow("income and expense") << false;
    QTest::newRow("cash book") << true;
}

void CassaBaseWindowGruppiTest::menuCommandShowsThePreview()
{
    QFETCH(bool, cassa);
    RegionalSetup regione(QStringLiteral("en_US"));
    SempliceGruppiBooks b(
        cassa ? SempliceGruppiBooks::cashBook() : SempliceGruppiBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    CassaBaseWindow window(b.cartella.get(), nullptr);
    QVERIFY(reportAction(window, comandoProspetto));
    QAction* azione = reportAction(window, comandoGruppi);
    QVERIFY(azione);
    bool visto = false;
    // The handler accepts the modal window only if it is the settings dialog and has the title
    // field, and returns false otherwise. The flag visto separates a dialog that was answered from
    // a command that opened none.
    answerModal([&visto](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        auto* riga = modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
        if (!dialog || !riga)
            return false;
        visto = true;
        riga->setText(QStringLiteral("Grouped from the menu"));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    QVERIFY(visto);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    // The preview lays out its pages after the command has returned, so the page count is polled
    // while events run instead of being read once.
    QTRY_VERIFY(preview->findChild<QPrintPreviewWidget*>()->pageCount() >= 1);
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    // Read into a fresh record through the favourites, which shows that Ok stored the heading
    // there and did not just use it for this print.
    ReportBilancioPerGruppi_Parametri letto(b.cartella.get(), NcdOpzioni);
    QVERIFY(preferiti.GetParametriPreferito(predefinito, letto));
    QCOMPARE(letto.csIntestazione1, QStringLiteral("Grouped from the menu"));
    // The ids name the reports whose favourites can be edited. The casts check that each id leads
    // to its own creator, and the test owns and deletes the returned editors.
    std::unique_ptr<IParametriEditor> editor(
        window.PreferitiGetEditor(QStringLiteral("ReportEnhancedSempliceGruppiJC")));
    QVERIFY(dynamic_cast<ReportSempliceGruppiCreator*>(editor.get()));
    std::unique_ptr<IParametriEditor> prospetto(
        window.PreferitiGetEditor(QStringLiteral("AccountingReport")));
    QVERIFY(dynamic_cast<ContCassaProspettoCreator*>(prospetto.get()));
}

void CassaBaseWindowGruppiTest::fileWithoutDatesIsRefused()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    // Just the end date is removed, after the fixture has built and recalculated a valid file; the
    // start date stays. One missing date is therefore enough for a refusal.
    b.motore->datiBaseConta.DataFine.clear();
    PreviewCloser chiusura;
    CassaBaseWindow window(b.cartella.get(), nullptr);
    bool avvisato = false;
    answerModal([&avvisato](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        avvisato = true;
        box->accept();
        return true;
    });
    // Called directly and not through the menu, so the refusal can be read from the return value
    // as well as from the message and the absent preview.
    QVERIFY(!window.ReportSempliceGruppiVisualizza(QString(), KivDataWindow::VisualizzaConDialogo));
    QVERIFY(avvisato);
    QVERIFY(!DlgPrintPreview2::getPreview());
}

void CassaBaseWindowGruppiTest::sectionsAreFilledAfterOneQuestion_data()
{
    // The columns give the kind of file, whether the categories already have a section, the
    // answer, the number of questions expected and whether the accounts end up with sections.
    QTest::addColumn<bool>("cassa");
    QTest::addColumn<bool>("categorieConSezioni");
    QTest::addColumn<bool>("si");
    QTest::addColumn<int>("domande");
    QTest::addColumn<bool>("contiRiempiti");
    QTest::newRow("yes fills both tables") << false << false << true << 1 << true;
    QTest::newRow("no leaves both") << false << false << false << 1 << false;
    // The categories have a section already, so the one question concerns the accounts alone. With
    // empty tables one question covers both, which is why the count is 1 there too.
    QTest::newRow("categories with sections, accounts asked") << false << true << true << 1 << true;
    QTest::newRow("cash book, yes fills both") << true << false << true << 1 << true;
    QTest::newRow("cash book, no leaves both") << true << false << false << 1 << false;
    // A cash book's one account is filled without a question.
    QTest::newRow("cash book, categories with sections") << true << true << true << 0 << true;
}

void CassaBaseWindowGruppiTest::sectionsAreFilledAfterOneQuestion()
{
    QFETCH(bool, cassa);
    QFETCH(bool, categorieConSezioni);
    QFETCH(bool, si);
    QFETCH(int, domande);
    QFETCH(bool, contiRiempiti);
    SempliceGruppiBooks b(
        cassa ? SempliceGruppiBooks::cashBook() : SempliceGruppiBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    KDTabDati* tabelle[] = { b.motore->tabConti, b.motore->tabCategorie };
    // Empties field 4 in both tables, which removes the "*", "1" and "3" that the fixture wrote,
    // and confirms that no row still uses it. The file then has its groups and totals but no
    // sections.
    for (KDTabDati* t : tabelle) {
        QVERIFY(t);
        for (int r = 0; r < t->GetNrRighe(); ++r)
            t->GetRigheMap(KDTabDati::ListaBase)->listaRighe[size_t(r)]->CampoDatiVuota(4);
        QVERIFY(!t->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(4, 0, 0));
    }
    // A single "*" in the first row makes field 4 used, which is enough for the categories to
    // count as having sections.
    if (categorieConSezioni)
        b.motore->tabCategorie->GetRigheMap(KDTabDati::ListaBase)
            ->listaRighe[0]
            ->CampoDatiSet(4, QStringLiteral("*"));
    auto scripted = std::make_unique<ScriptedUserPrompt>();
    // The prompt is handed over to IUserPrompt, so a plain pointer is kept for reading the
    // questions. It may be used until the prompt is replaced further down.
    ScriptedUserPrompt* prompt = scripted.get();
    IUserPrompt::Set(std::move(scripted));
    ScriptedUserPrompt::Risposta risposta;
    risposta.tipo = ScriptedUserPrompt::TipoQuestion;
    risposta.pulsante = si ? IUserPrompt::RispostaYes : IUserPrompt::RispostaNo;
    prompt->Aggiungi(risposta);
    CassaBaseWindow window(b.cartella.get(), nullptr);
    // No flags are passed, so the settings dialog is not asked for and no modal answer is set up;
    // the question goes to the scripted prompt.
    const bool mostrato
        = window.ReportSempliceGruppiVisualizza(QString(), KivDataWindow::VisualizzaFlags());
    // Read before the prompt is reset, which ends the life of the object behind the pointer. The
    // checks follow the reset, so a failing one cannot leave the scripted prompt in place for the
    // next test.
    const int chieste = prompt->Domande().size();
    IUserPrompt::Set(nullptr);
    QVERIFY(mostrato);
    QCOMPARE(chieste, domande);
    // The categories have sections if they had one before or the answer was yes: in "no leaves
    // both" it is false or false, so field 4 must still be unused.
    QCOMPARE(b.motore->tabCategorie->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(4, 0, 0),
        categorieConSezioni || si);
    QCOMPARE(b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(4, 0, 0),
        contiRiempiti);
}

void CassaBaseWindowGruppiTest::untouchedOkKeepsTheRecord()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    generate(b, o);
    if (QTest::currentTestFailed())
        return;
    // Makes sure the record really carries options for rows of both trees; otherwise the
    // comparison at the end could pass with nothing to lose.
    const QString righe = o.GetParametriRiga().toString();
    QVERIFY(righe.contains(QLatin1String("Turnover")));
    QVERIFY(righe.contains(QLatin1String("Bank")));
    QVERIFY(preferiti.SetParametriPreferito(predefinito, o));
    QVERIFY(preferiti.Salva(false));
    // The reference is read back from the favourites and is not o itself, so both sides of the
    // final comparison have been through the same storing and reading.
    ReportBilancioPerGruppi_Parametri prima(b.cartella.get(), NcdOpzioni);
    QVERIFY(preferiti.GetParametriPreferito(predefinito, prima));

    CassaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, comandoGruppi);
    QVERIFY(azione);
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog)
            return false;
        visto = true;
        // Every page shown once, as a user leafing through them.
        for (int i = 0; i < dialog->stack()->count(); ++i)
            dialog->setCurrentTabIndex(i);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    QVERIFY(visto);
    // Waiting for the preview shows that Ok went through to the print, so the unchanged record is
    // not the result of a command that stopped early.
    QTRY_VERIFY(DlgPrintPreview2::getPreview());
    ReportBilancioPerGruppi_Parametri dopo(b.cartella.get(), NcdOpzioni);
    QVERIFY(preferiti.GetParametriPreferito(predefinito, dopo));
    QCOMPARE(xmlOf(dopo), xmlOf(prima));
}

void CassaBaseWindowGruppiTest::cancelAfterEditsKeepsRecordAndPrint()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    generate(b, o);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(preferiti.SetParametriPreferito(predefinito, o));
    ReportSempliceGruppiCreator creator(b.cassa());
    // The creator takes over the customised record, and both its XML and its print are kept before
    // the dialog opens. The word "Turnover" proves that the row options reach the paper.
    QVERIFY(creator.SetParametri(preferiti, predefinito));
    const QString xmlPrima
        = xmlOf(*static_cast<ReportBilancioPerGruppi_Parametri*>(creator.GetParametriDlg()));
    const QString stampaPrima = stampa(creator);
    QVERIFY(stampaPrima.contains(QLatin1String("Turnover")));
    QString id = predefinito;
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog)
            return false;
        modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"))
            ->setText(QStringLiteral("Never"));
        // Besides the heading, buttons for columns, rows, subdivision and period are clicked, so
        // the Cancel has changes of several kinds to drop.
        for (const char* nome : { "bsOpeningCheckBox", "plPercCheckBox", "accountsZeroCheckBox",
                 "suddivisioneNessunaRadioButton", "periodSelectionRadioButton",
                 "hideSectionCheckBox" })
            if (auto* b = modal->findChild<QAbstractButton*>(QLatin1String(nome)))
                b->click();
        dialog->reject();
        return true;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(xmlOf(*static_cast<ReportBilancioPerGruppi_Parametri*>(creator.GetParametriDlg())),
        xmlPrima);
    // The same creator prints again. This catches an edit that left the record alone but stayed
    // behind in the data the report is built from.
    QCOMPARE(stampa(creator), stampaPrima);
}

void CassaBaseWindowGruppiTest::applyPrintsTheAppliedColumnsInBothTrees()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReportGruppi_Preferiti();
    ReportSempliceGruppiCreator creator(b.cassa());
    QString id = predefinito;
    creator.SetParametri(preferiti, id);
    // The headers the opening and the year-to-date columns print.
    const QString apertura = QStringLiteral("1/1/2026");
    const QString progressivo = QStringLiteral("YTD");
    const QString prima = stampa(creator);
    // Neither header may be in the starting print, or finding them after the Apply would prove
    // nothing.
    QVERIFY2(!prima.contains(apertura) && !prima.contains(progressivo), qPrintable(prima));
    // The preview prints again at each Apply.
    QString applicata;
    // The signal comes while the dialog is still open, so applicata holds the print of the applied
    // state, before the later click and the Cancel.
    connect(&creator, &IParametriEditor::ModificheApplicate, this,
        [&creator, &applicata]() { applicata = stampa(creator); });
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgReportSempliceGruppi*>(modal);
        if (!dialog)
            return false;
        modal->findChild<QCheckBox*>(QStringLiteral("bsOpeningCheckBox"))->click();
        // One column is switched on for the balance side and one for the profit and loss side, so
        // a print that refreshed a single tree would miss one of the two headers.
        modal->findChild<QCheckBox*>(QStringLiteral("plYtdCheckBox"))->click();
        dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();
        // Edits after the Apply are dropped by the Cancel.
        modal->findChild<QCheckBox*>(QStringLiteral("plCurrentCheckBox"))->click();
        dialog->reject();
        return true;
    });
    // The result follows the closing button: Cancel gives false even though an Apply came before
    // it.
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY2(applicata.contains(apertura), qPrintable(applicata));
    QVERIFY2(applicata.contains(progressivo), qPrintable(applicata));
    const ListaColonneReport& colonne
        = static_cast<ReportBilancioPerGruppi_Parametri*>(creator.GetParametriDlg())
              ->parametriColonne;
    // The two applied columns are kept. ACTUAL stays visible because its click came after the
    // Apply, so the Cancel went back to the applied state and not to the starting one.
    QVERIFY(colonne.ColonnaVisibile(QStringLiteral("ACTUAL_OPENING"), QStringLiteral("BALANCE")));
    QVERIFY(colonne.ColonnaVisibile(QStringLiteral("ACTUAL_YTD"), QStringLiteral("PL")));
    QVERIFY(colonne.ColonnaVisibile(QStringLiteral("ACTUAL"), QStringLiteral("PL")));
    const QString dopo = stampa(creator);
    QVERIFY(dopo.contains(apertura));
    QVERIFY(dopo.contains(progressivo));
}

void CassaBaseWindowGruppiTest::accountingReportShowsTheChosenTable()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    CassaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, comandoProspetto);
    QVERIFY(azione);
    struct Caso
    {
        const char* pulsante;
        int tabella;
        const char* riga;
    };
    // The order matters for the last check: the accounts come second, so their choice is the one
    // left in the favourite.
    for (const Caso& caso : { Caso { "reportCategoriesRadioButton", 152, "SALES" },
             Caso { "reportAccountsRadioButton", 151, "CASH" } }) {
        bool visto = false;
        // The case is captured by value and the flag by reference: the handler needs its own copy
        // of the case, while the test has to see the flag change.
        answerModal([&visto, caso](QWidget* modal) {
            auto* dialog = qobject_cast<DlgContCassaProspetto*>(modal);
            auto* pulsante = modal->findChild<QRadioButton*>(QLatin1String(caso.pulsante));
            if (!dialog || !pulsante)
                return false;
            visto = true;
            pulsante->click();
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
            return true;
        });
        azione->trigger();
        QVERIFY(visto);
        // This report opens no preview; its result is the table that the window now shows as
        // current.
        TabDatiView* vista = window.CurrentTabDatiView();
        QVERIFY(vista && vista->GetTabDati());
        KDTabDati* tabella = vista->GetTabDati();
        QCOMPARE(tabella->GetId(), caso.tabella);
        int r = -1;
        // The row is looked up by its code in field 1011, so the table is known to hold the file's
        // data and not just to have the right id.
        QVERIFY2(tabella->GetNrRiga(1011, QLatin1String(caso.riga), r), caso.riga);
    }
    // The choice is kept in the default favourite.
    ProspettoParam letto;
    QVERIFY(b.cassa()->Resoconto_Preferiti().GetParametriPreferito(predefinito, letto));
    // The record stores 100 for the accounts and 101 for the categories, while the tables shown
    // have the ids 151 and 152.
    QCOMPARE(letto.tabIdVisibile, 100);
}

void CassaBaseWindowGruppiTest::accountingReportPage()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ProspettoParam param;
    // Gives the record a saved view to lose. With an empty one the two checks on paramViste
    // further down could not tell kept from dropped.
    QDomDocument viste;
    viste.appendChild(viste.createElement(QStringLiteral("Saved")));
    param.paramViste.FromXml(viste.documentElement());
    // The dialog works on param itself: the checks below read it right after a click, with no Ok
    // in between.
    DlgContCassaProspetto dialog(b.cassa(), param, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Accounting report"));
    QStringList schede;
    for (int i = 0; i < dialog.tabWidget()->count(); ++i)
        schede << dialog.tabWidget()->tabText(i);
    QCOMPARE(schede, (QStringList { "Report", "Period", "Subdivision" }));
    auto* conti = dialog.findChild<QRadioButton*>(QStringLiteral("reportAccountsRadioButton"));
    auto* categorie
        = dialog.findChild<QRadioButton*>(QStringLiteral("reportCategoriesRadioButton"));
    auto* solo = dialog.findChild<QCheckBox*>(QStringLiteral("SoloTotCheckBox"));
    auto* mov = dialog.findChild<QCheckBox*>(QStringLiteral("conMovCheckBox"));
    auto* zero = dialog.findChild<QCheckBox*>(QStringLiteral("saldoZeroCheckBox"));
    QVERIFY(conti->isChecked());
    QVERIFY(!categorie->isChecked());
    // Clicking one button has to clear the other, and the record changes from the accounts to
    // table 101 at once.
    categorie->click();
    QCOMPARE(param.tabIdVisibile, 101);
    QVERIFY(!conti->isChecked());
    // Excluding the accounts disables the include boxes at once.
    QVERIFY(mov->isEnabled() && zero->isEnabled());
    solo->click();
    QVERIFY(param.opzioneSoloTotali);
    QVERIFY(!mov->isEnabled() && !zero->isEnabled());
    solo->click();
    QVERIFY(mov->isEnabled() && zero->isEnabled());

    // The period keeps the saved views, a subdivision drops them.
    dialog.findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"))->click();
    QVERIFY(param.paramContiPeriodo.periodo.periodoSpecificato);
    QVERIFY(!param.paramViste.ToXml().isNull());
    dialog.findChild<QRadioButton*>(QStringLiteral("suddivisionePeriodoRadioButton"))->click();
    QCOMPARE(param.paramContiPeriodo.tipoSuddivisione, 1);
    QVERIFY(param.paramViste.ToXml().isNull());
    // With a period chosen the whole-year box stays hidden; it shows again
    // once the period is the whole file.
    auto* annoCompleto
        = dialog.findChild<QCheckBox*>(QStringLiteral("periodoAnnoCompletocheckBox"));
    // The dialog is never shown, so isVisible would be false for every child. isHidden tells
    // whether the box itself was hidden.
    QVERIFY(annoCompleto->isHidden());
    dialog.findChild<QRadioButton*>(QStringLiteral("periodAllRadioButton"))->click();
    QVERIFY(!annoCompleto->isHidden());

    // A record that excludes the accounts opens with them disabled; one
    // naming another table checks neither button.
    ProspettoParam altro;
    altro.opzioneSoloTotali = true;
    // The number 7 is neither 100 nor 101, the two values behind the buttons, so neither may
    // appear chosen.
    altro.tabIdVisibile = 7;
    DlgContCassaProspetto secondo(b.cassa(), altro, nullptr);
    QVERIFY(!secondo.findChild<QCheckBox*>(QStringLiteral("conMovCheckBox"))->isEnabled());
    QVERIFY(!secondo.findChild<QRadioButton*>(QStringLiteral("reportAccountsRadioButton"))
                 ->isChecked());
    QVERIFY(!secondo.findChild<QRadioButton*>(QStringLiteral("reportCategoriesRadioButton"))
                 ->isChecked());
}

void CassaBaseWindowGruppiTest::accountingReportCancelKeepsTheFavourite()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->Resoconto_Preferiti();
    ProspettoParam salvato;
    // The categories and the movement option are saved, so the clicks on the accounts and on the
    // totals box below would both change the favourite if they got through.
    salvato.tabIdVisibile = 101;
    salvato.opzioneConMovimento = true;
    QVERIFY(preferiti.SetParametriPreferito(predefinito, salvato));
    ContCassaProspettoCreator creator(b.cassa());
    // The creator never loaded the favourite, so its own record differs from it. Editing a
    // favourite and then cancelling has to leave this record alone as well.
    const QString prima = creator.GetParametriDlg()->ToXml().ownerDocument().toString();
    QString id = predefinito;
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgContCassaProspetto*>(modal);
        if (!dialog)
            return false;
        // Written at the click, yet dropped by the Cancel.
        modal->findChild<QRadioButton*>(QStringLiteral("reportAccountsRadioButton"))->click();
        modal->findChild<QCheckBox*>(QStringLiteral("SoloTotCheckBox"))->click();
        modal->findChild<QRadioButton*>(QStringLiteral("suddivisionePeriodoRadioButton"))->click();
        dialog->reject();
        return true;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(creator.GetParametriDlg()->ToXml().ownerDocument().toString(), prima);
    ProspettoParam letto;
    // Read again from the favourites: still the categories, no totals-only option and no
    // subdivision, although the dialog had all three changed.
    QVERIFY(preferiti.GetParametriPreferito(predefinito, letto));
    QCOMPARE(letto.tabIdVisibile, 101);
    QVERIFY(!letto.opzioneSoloTotali);
    QCOMPARE(letto.paramContiPeriodo.tipoSuddivisione, 0);
    // Without an engine the creator refuses at once. No answer is set up for a dialog here, and
    // there is no table to return.
    ContCassaProspettoCreator senza(nullptr);
    QVERIFY(!senza.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(senza.CreaTabDatiRisultato(), nullptr);
}

void CassaBaseWindowGruppiTest::accountingReportEditsTheOwnRecord()
{
    SempliceGruppiBooks b;
    QVERIFY(b.valido());
    ContCassaProspettoCreator creator(b.cassa());
    // Points at the creator's live record, so the checks after each dialog see its current state
    // without asking again.
    const auto* record = static_cast<const ProspettoParam*>(creator.GetParametriDlg());
    QStringList schede;
    answerModal([&schede](QWidget* modal) {
        auto* dialog = qobject_cast<DlgContCassaProspetto*>(modal);
        if (!dialog)
            return false;
        // The tab names are collected inside the handler because the dialog no longer exists once
        // ModificaParametri returns.
        for (int i = 0; i < dialog->tabWidget()->count(); ++i)
            schede << dialog->tabWidget()->tabText(i);
        modal->findChild<QRadioButton*>(QStringLiteral("reportCategoriesRadioButton"))->click();
        modal->findChild<QCheckBox*>(QStringLiteral("gruppiSenzaContiCheckBox"))->click();
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(creator.ModificaParametri(nullptr));
    // No favourites page: the record is the creator's own.
    QCOMPARE(schede, (QStringList { "Report", "Period", "Subdivision" }));
    QCOMPARE(record->tabIdVisibile, 101);
    QVERIFY(record->opzioneEscludiGruppiSenzaConti);
    // The choice of 101 leads to the categories result, table 152, the same pair as in the menu
    // test.
    KDTabDati* categorie = creator.CreaTabDatiRisultato();
    QVERIFY(categorie);
    QCOMPARE(categorie->GetId(), 152);

    // Cancel: what the pages wrote at once stays in the record, what is
    // read at Ok does not.
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgContCassaProspetto*>(modal);
        if (!dialog)
            return false;
        modal->findChild<QRadioButton*>(QStringLiteral("reportAccountsRadioButton"))->click();
        modal->findChild<QCheckBox*>(QStringLiteral("conMovCheckBox"))->click();
        dialog->reject();
        return true;
    });
    // Kept before the dialog opens, so the check does not depend on the option's default.
    const bool conMovimento = record->opzioneConMovimento;
    QVERIFY(!creator.ModificaParametri(nullptr));
    // The accounts button had already changed the record from 101 to 100 and the Cancel does not
    // take it back, whereas the movement box is read at Ok and so has no effect. This differs from
    // ModificaPreferito, where a Cancel leaves the creator's record as it was.
    QCOMPARE(record->tabIdVisibile, 100);
    QCOMPARE(record->opzioneConMovimento, conMovimento);

    // As with the favourites, a creator without an engine returns false, and no dialog is
    // expected.
    ContCassaProspettoCreator senza(nullptr);
    QVERIFY(!senza.ModificaParametri(nullptr));
}

KIVARA_REGISTER_TEST(CassaBaseWindowGruppiTest)
#include "tst_cassabasewindow_gruppi.moc"
