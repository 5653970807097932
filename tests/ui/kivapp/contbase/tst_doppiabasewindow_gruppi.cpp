/*
 * Follows the statement with groups from the window's command to the printed text: the settings
 * dialog is answered by a callback, the preview is turned into a PDF, and the text of that PDF is
 * searched. Favourites link the steps, since the dialog loads its record from them, confirms into
 * them, and the tests read them back to see what was kept. Callbacks and scripted answers have to
 * be in place before the command runs, because it waits for them. Preview pages and titles may
 * arrive later, so they are awaited with QTRY_VERIFY. Each test that shows a preview holds a
 * PreviewCloser, and cleanup() checks that no preview outlives its test.
 */
#include "base/document/ipreferiti.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/reportsezionimodelindex.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/previewtext.h"
#include "tests/support/regionalsetup.h"
#include "tests/ui/kivapp/doppiaba/gruppibooks.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/documentwindow/actionpreferiti.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampasezionijc.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {

// Field in which the tables hold the options of a row. The record, the statement and the saving of
// row options must all be given the same number, or the options are written to one field and
// looked for in another.
constexpr int NcdOpzioni = 24000;
const QString idGruppi = QStringLiteral("ReportEnhancedGruppiJC");
const QString comando = QStringLiteral("Enhanced balance sheet with groups...");

// Looks at the direct entries of each application menu, not at submenus, and compares the whole
// text including the final dots. Returns null when nothing matches.
QAction* reportAction(KivDataWindow& window, const QString& text)
{
    for (QMenu* menu : window.GetApplicationMenus())
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

// Writes out the whole document that the record's XML belongs to, so comparing two records covers
// everything they store and a failure shows the difference as text.
QString xmlOf(const ReportBilancioPerGruppi_Parametri& o)
{
    return o.ToXml().ownerDocument().toString();
}

// Searches depth first: a row is tested, then its children, then the next row, and the first match
// wins. A text matches when it is the whole description or follows a space at its end, so "Bank"
// finds "1020 Bank" but not "Bank fees". Returns an invalid index when nothing fits.
QModelIndex find(ReportSezioniModelIndex* m, const QString& text, const QModelIndex& parent = {})
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        IReportItem* item = m->reportItem(i);
        // Accounts and groups read with their code in front.
        if (item
            && (item->DescrizioneOriginale() == text
                || item->DescrizioneOriginale().endsWith(QLatin1Char(' ') + text)))
            return i;
        const QModelIndex sotto = find(m, text, i);
        if (sotto.isValid())
            return sotto;
    }
    return {};
}

// A record as a user may have left it: columns in all three parts, with
// headers and colours, options on several rows and on a table the
// statement does not read, report-wide options and an external layout.
void generate(GruppiBooks& b, ReportBilancioPerGruppi_Parametri& o)
{
    o.csIntestazione1 = QStringLiteral("Generated");
    o.csIntestazione3 = QStringLiteral("Third row");
    o.conData = true;
    o.conNumeriPagina = true;
    const LangModule* lingua = b.cartella->LangCurrent();
    auto add = [&](const char* id, const char* gruppo, bool visibile) {
        o.parametriColonne.ColonnaAggiungi(
            ColonnaReport::CreaColonna(QLatin1String(id), QLatin1String(gruppo), lingua, visibile));
    };
    add("ACTUAL_OPENING", "BALANCE", true);
    add("ACTUAL_PREVYEAR", "PL", false);
    add("VIRTUAL_ACCOUNT", "NOTES", true);
    // The loop goes by reference, so the headers and colours land in the record's own list and not
    // in copies.
    for (ColonnaReport& c : o.parametriColonne.listaColonne)
        if (c.idColonna == QLatin1String("ACTUAL_OPENING")) {
            c.intestazione2 = QStringLiteral("At start");
            c.coloreTesto = QStringLiteral("#aa0000");
            c.coloreSfondo = QStringLiteral("#eeeeee");
        }
    o.csNomeFileReportContabile = QStringLiteral("layout.ac2");
    o.ncdRaggruppamentoReportContabile = 1014;
    o.segnalaMancaRagrReportContabile = true;
    o.usaReportContabile = true;
    o.tipoReportContabile = 2;

    // Row options through the statement's own tree, as the dialog keeps them.
    KDTabDati altra(b.cartella.get(), 777);
    // One row with options in a second table, read into the record first. The later reading from
    // the statement's table must not push it out.
    TipoRiga riga;
    riga.CampoDatiSet(1012, QStringLiteral("Elsewhere"));
    riga.CampoDatiSet(NcdOpzioni, QStringLiteral("PB"));
    altra.GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
    o.LeggiParametriRiga(&altra);
    // The statement has to be calculated before the model is built on it, because find() needs the
    // rows of the finished tree.
    ReportSezioniDoppiaGruppi report(b.doppia(), o, NcdOpzioni);
    report.AggiornaDatiReport_Normale();
    ReportSezioniModelIndex modello(
        report.GetRootItem().Parametri(), &report.GetRootItem(), nullptr);
    // Three rows get one option each. With the row "Elsewhere" from the other table they make the
    // four customRiga elements that untouchedOkKeepsTheRecord() asks for at least.
    modello.setParaStampaRiga(find(&modello, QStringLiteral("Bank")), false);
    modello.setParaSaltoPaginaPrima(find(&modello, QStringLiteral("EXPENSES")), true);
    modello.setParaDescrizione(find(&modello, QStringLiteral("Sales")), QStringLiteral("Turnover"));
    report.GetRootItem().Parametri()->IncludiGruppiSaldoZero(TriStateBool(true));
    KDTabDati* tabella = report.GetCalcolaSerie().GetCalcolaSerie().GetTabConti();
    // A failed QVERIFY returns from this helper only, not from the test. The caller therefore asks
    // QTest::currentTestFailed() before it uses the record.
    QVERIFY(tabella);
    // The row options reach the record by way of the table: saved from the tree into it, read from
    // it into the record, and last removed from it. Removing them earlier would leave nothing to
    // read.
    report.GetRootItem().SalvaParametriRiga(tabella, NcdOpzioni, 0);
    o.LeggiParametriRiga(tabella);
    o.CancellaParametriRiga(tabella);
    // Taken over at the end, once the option on groups with zero balance has been set on the
    // report's own parameters.
    o.SetParametriReport(report.GetRootItem().Parametri()->GetVariabile());
}

} // namespace

// The Reports menu command of double-entry windows for the statement with
// groups: settings first, then the preview; its favourites; and a settings
// dialog that keeps a record it did not change.
class DoppiaBaseWindowGruppiTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and every data row, when the test's local PreviewCloser has already
    // been destroyed.
    void cleanup() { QVERIFY(!DlgPrintPreview2::getPreview()); }
    void menuCommandShowsTheDefaultFavourite();
    void twoFavouritesGiveADropDown();
    void untouchedOkKeepsTheRecord();
    void chartWithoutSectionsIsOfferedThem_data();
    void chartWithoutSectionsIsOfferedThem();
};

void DoppiaBaseWindowGruppiTest::menuCommandShowsTheDefaultFavourite()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    GruppiBooks b;
    QVERIFY(b.valido());
    // Locals are destroyed in reverse order: first the window, then the closer, then the book that
    // both depend on. Keep this order of declaration.
    PreviewCloser chiusura;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, comando);
    QVERIFY(azione);
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDoppiabaseStampa_2JC*>(modal);
        auto* riga = modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
        auto* sezioni = modal->findChild<TabDoppiabaseStampaSezioniJC*>();
        // The callback acts only when the dialog, its first header line and the sections page are
        // all there.
        if (!dialog || !riga || !sezioni)
            return false;
        visto = true;
        riga->setText(QStringLiteral("Grouped from the menu"));
        // The check box applies to the current row of the tree, so the row must be selected before
        // the click.
        sezioni->tree()->setCurrentIndex(find(sezioni->model(), QStringLiteral("LIABILITIES")));
        // click() behaves like the user's click and emits clicked(), which setChecked() does not.
        sezioni->findChild<QCheckBox*>(QStringLiteral("hideSectionCheckBox"))->click();
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // Returns after the dialog has been answered, so the flag can be checked at once.
    azione->trigger();
    QVERIFY(visto);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->findChild<QPrintPreviewWidget*>()->pageCount() >= 1);
    QTRY_VERIFY(
        preview->windowTitle().contains(QLatin1String("Enhanced balance sheet with groups")));
    QTemporaryDir dir;
    const QString testo = previewText(dir.filePath(QStringLiteral("groups.pdf")));
    // The inner parentheses matter: "\n" + testo is a QString, to which the plain C string can
    // then be joined. Without them two character pointers would be added, which does not compile.
    for (const char* atteso : { "Grouped from the menu", "Cash", "Bank", "Sales", "Rent" })
        QVERIFY2(testo.contains(QLatin1String(atteso)), qPrintable(atteso + ("\n" + testo)));
    // Nobody hid the loan by name: it disappears because it belongs to the LIABILITIES section
    // hidden in the dialog. The accounts listed above show that the rest is still printed.
    QVERIFY2(!testo.contains(QLatin1String("Loan")), qPrintable(testo));

    // The default favourite keeps what was confirmed.
    IPreferiti preferiti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    // An empty record to be filled from the store, so that neither value checked below can come
    // from the dialog's own copy.
    ReportBilancioPerGruppi_Parametri letto(b.cartella.get(), NcdOpzioni);
    QVERIFY(preferiti.GetParametriPreferito(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), letto));
    QCOMPARE(letto.csIntestazione1, QStringLiteral("Grouped from the menu"));
    QVERIFY(letto.GetParametriRiga().toString().contains(QLatin1String("LIABILITIES")));
}

void DoppiaBaseWindowGruppiTest::chartWithoutSectionsIsOfferedThem_data()
{
    // The column is the answer given to the question; each row runs the whole test again on a book
    // of its own.
    QTest::addColumn<bool>("yes");
    QTest::newRow("filled") << true;
    QTest::newRow("refused") << false;
}

// A chart with groups and headings but no section codes: the command offers
// to fill them; after a yes the statement has a balance sheet and a profit
// and loss statement with its result, liabilities and revenue shown
// positive.
void DoppiaBaseWindowGruppiTest::chartWithoutSectionsIsOfferedThem()
{
    QFETCH(bool, yes);
    // The amounts are compared as printed, such as 100.00, so the decimal point must not depend on
    // the machine.
    RegionalSetup regione(QStringLiteral("en_US"));
    GruppiBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    // The result of the year belongs to the balance, whose difference is
    // zero: the headings above that group are the balance sheet's.
    RigaList* righe = b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe->count(); ++r) {
        TipoRiga* riga = righe->listaRighe[size_t(r)].get();
        // Emptied in every row, so any section code found after the command was put there by the
        // command.
        riga->CampoDatiVuota(4);
        if (riga->CampoDatiGetString(1010) == QLatin1String("02"))
            riga->CampoDatiSet(1014, QStringLiteral("00"));
    }
    // The rows were changed behind the engine's back; group totals must be recalculated before the
    // statement uses them.
    b.motore->RicalcolaTutto();
    // Precondition of the test: one section code left over would mean that the chart does have
    // sections.
    QVERIFY(!righe->IsCampoDatiUsed(4, 0, 0));
    auto scripted = std::make_unique<ScriptedUserPrompt>();
    // Ownership goes to IUserPrompt with the move, so the plain pointer is taken before it. It
    // must not be used once another prompt is set.
    ScriptedUserPrompt* prompt = scripted.get();
    IUserPrompt::Set(std::move(scripted));
    ScriptedUserPrompt::Risposta risposta;
    risposta.tipo = ScriptedUserPrompt::TipoQuestion;
    risposta.pulsante = yes ? IUserPrompt::RispostaYes : IUserPrompt::RispostaNo;
    // A single answer is scripted, matching the single question checked below.
    prompt->Aggiungi(risposta);
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    const bool shown = window.BilancioGruppiVisualizza(QString(), KivDataWindow::VisualizzaFlags());
    // Copied out while the scripted prompt still exists; the next line replaces it.
    const QList<ScriptedUserPrompt::Domanda> asked = prompt->Domande();
    // Reset before the first check. A failing QVERIFY leaves the test at once, and the scripted
    // prompt would then stay in place for the tests that follow.
    IUserPrompt::Set(nullptr);
    // The statement is shown after either answer; a refusal declines the filling, not the report.
    QVERIFY(shown);
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().messaggio.contains(QLatin1String("No sections")),
        qPrintable(asked.first().messaggio));
    // Section codes are in the chart exactly when the answer was yes, so a refusal leaves the
    // chart untouched in this field.
    QCOMPARE(righe->IsCampoDatiUsed(4, 0, 0), yes);
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QVERIFY(preview);
    QTRY_VERIFY(preview->findChild<QPrintPreviewWidget*>()->pageCount() >= 1);
    QTemporaryDir dir;
    const QString testo = previewText(dir.filePath(QStringLiteral("filled.pdf")));
    QStringList messaggi;
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi(b.cartella.get()))
        messaggi << m.testo;
    const QString senza = QStringLiteral("The chart of accounts doesn't have any section");
    // Refused: the chart is read as it is, and the statement says why it is
    // empty in the message list.
    QCOMPARE(messaggi.contains(senza), !yes);
    if (!yes)
        return;
    // Gives the first printed line containing the label, with runs of spaces reduced to one, so
    // column widths do not matter. A missing label gives an empty string, which fails the
    // endsWith() checks.
    const auto row = [](const QString& testo, const QString& etichetta) {
        for (const QString& riga : testo.split(QLatin1Char('\n')))
            if (riga.contains(etichetta))
                return riga.simplified();
        return QString();
    };
    for (const char* parte : { "ASSETS", "LIABILITIES", "EXPENSES", "REVENUE" })
        QVERIFY2(testo.contains(QLatin1String(parte)), qPrintable(parte + ("\n" + testo)));
    // Two checks are needed for the sign: "-100.00" also ends with "100.00", so the first alone
    // would accept a negative amount. The same pair is used for Sales and 500.00.
    QVERIFY2(row(testo, QStringLiteral("Loan")).endsWith(QLatin1String("100.00")),
        qPrintable(row(testo, QStringLiteral("Loan"))));
    QVERIFY2(!row(testo, QStringLiteral("Loan")).contains(QLatin1String("-100.00")),
        qPrintable(row(testo, QStringLiteral("Loan"))));
    QVERIFY2(row(testo, QStringLiteral("Sales")).endsWith(QLatin1String("500.00")),
        qPrintable(row(testo, QStringLiteral("Sales"))));
    QVERIFY2(!row(testo, QStringLiteral("Sales")).contains(QLatin1String("-500.00")),
        qPrintable(row(testo, QStringLiteral("Sales"))));
    // The result of the year closes the profit and loss statement.
    QVERIFY2(
        row(testo, QStringLiteral("Profit")).endsWith(QLatin1String("300.00")), qPrintable(testo));
}

void DoppiaBaseWindowGruppiTest::twoFavouritesGiveADropDown()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    auto* action = window.findChild<ActionPreferiti*>(QStringLiteral("bilancioGruppiAction"));
    QVERIFY(action);
    // With no favourites of its own the command is a plain action. The menu is expected only after
    // the two are saved.
    QVERIFY(!action->menu());
    IPreferiti preferiti = b.motore->PreferitiGetParam(idGruppi);
    QCOMPARE(preferiti.Id(), idGruppi);
    for (const char* nome : { "Mine", "Yours" }) {
        ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
        // Lets the favourite go straight to the preview. No callback is installed in this test, so
        // a settings dialog would wait for an answer that never comes.
        o.apriDialogoImpostazioni = false;
        o.csIntestazione1 = QLatin1String(nome);
        QVERIFY(preferiti.SetParametriPreferito(QLatin1String(nome), o));
    }
    // The window is already open at this point, so the action has to pick up the new favourites
    // without the window being built again.
    QVERIFY(preferiti.Salva(false));
    QMenu* menu = action->menu();
    QVERIFY(menu);
    // The menu is never opened on screen; the signal stands for that, and the entries are looked
    // up only after it.
    emit menu->aboutToShow();
    QAction* yours = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == QLatin1String("Yours"))
            yours = entry;
    QVERIFY(yours);
    yours->trigger();
    QTRY_VERIFY(DlgPrintPreview2::getPreview());
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QTRY_VERIFY(preview->findChild<QPrintPreviewWidget*>()->pageCount() >= 1);
    // The title carries the favourite's name, which tells this preview from one made with "Mine".
    QTRY_VERIFY(preview->windowTitle().contains(QLatin1String("Yours")));
    // The window's editor for the id is the creator of the statement.
    std::unique_ptr<IParametriEditor> editor(window.PreferitiGetEditor(idGruppi));
    QVERIFY(dynamic_cast<DoppiaBaseStampa2JCCreator*>(editor.get()));
}

void DoppiaBaseWindowGruppiTest::untouchedOkKeepsTheRecord()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    PreviewCloser chiusura;
    IPreferiti preferiti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    const QString predefinito = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    ReportBilancioPerGruppi_Parametri o(b.cartella.get(), NcdOpzioni);
    generate(b, o);
    // Stops here if generate() failed half way, since the comparison would then be made on an
    // incomplete record.
    if (QTest::currentTestFailed())
        return;
    // Guards against an empty proof: without row options in the record, the comparison at the end
    // could not show that the dialog keeps them.
    QVERIFY(o.GetParametriRiga().elementsByTagName(QStringLiteral("customRiga")).count() >= 4);
    QVERIFY(preferiti.SetParametriPreferito(predefinito, o));
    QVERIFY(preferiti.Salva(false));
    // The record as the store gives it back, before the dialog.
    ReportBilancioPerGruppi_Parametri prima(b.cartella.get(), NcdOpzioni);
    QVERIFY(preferiti.GetParametriPreferito(predefinito, prima));

    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = reportAction(window, comando);
    QVERIFY(azione);
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDoppiabaseStampa_2JC*>(modal);
        if (!dialog)
            return false;
        // Set only for the right dialog, so that the equality below cannot come from a dialog that
        // never opened.
        visto = true;
        // Every page is shown once, as a user leafing through them would.
        for (int i = 0; i < dialog->stack()->count(); ++i)
            dialog->setCurrentTabIndex(i);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    QVERIFY(visto);
    QTRY_VERIFY(DlgPrintPreview2::getPreview());
    ReportBilancioPerGruppi_Parametri dopo(b.cartella.get(), NcdOpzioni);
    QVERIFY(preferiti.GetParametriPreferito(predefinito, dopo));
    // Both sides were read back from the store, so changes made by storing are already in each of
    // them and a difference points to the dialog.
    QCOMPARE(xmlOf(dopo), xmlOf(prima));
}

KIVARA_REGISTER_TEST(DoppiaBaseWindowGruppiTest)
#include "tst_doppiabasewindow_gruppi.moc"
