/*
 * Drives the report's settings page and its three-page dialog through their widgets and checks
 * what lands in the ProspettoParam record handed to them. Both work on the caller's record
 * directly, so a test changes a widget and then reads its own local variable. Some widgets write
 * to the record on the click itself, others only when LeggiDatiDialog or OK collects the page, and
 * the tests keep these two moments apart. Layout files are written by writeLayout under paths that
 * ManagerFixture hands out. Handlers for modal and file dialogs are set up before the call that
 * opens the dialog, because that call returns only once the dialog is closed.
 */
#include "base/document/ipreferiti.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/doppiaba/reportbooks.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/managerfixture.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/doppiaba/dlgdoppiabaseprospetto.h"
#include "ui/kivapp/doppiaba/tabdoppiabaseprospetto.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using Righe = QList<LibroContabile::Riga>;

// Builds a report document in memory, replaces its rows with the given ones and saves it at path.
// A row is a list of column number and text pairs, for example 1011 with "1000" and 1014 with "A".
// False covers a document that could not be built, an engine or table that is missing and a failed
// save, so callers wrap the call in QVERIFY.
bool writeLayout(const QString& path, const Righe& rows)
{
    std::unique_ptr<KivCartella> cartella
        = DocumentBuilder(CartellaAppDes(100, 500, 100)).programEngine().build();
    // The document is tested before its engine is asked for, and dynamic_cast gives null for an
    // engine of another class, so the single check below covers both cases.
    auto* motore = cartella ? dynamic_cast<ContProsp1*>(cartella->GetKivAction()) : nullptr;
    if (!motore || !motore->GetTabProsp())
        return false;
    // Emptied first so that the saved file holds just the rows passed in, whatever a new document
    // starts with.
    LibroContabile::svuota(motore->GetTabProsp());
    for (const LibroContabile::Riga& r : rows)
        LibroContabile::aggiungi(motore->GetTabProsp(), r);
    return writeDocumentFile(*cartella, path);
}

// Searches all levels below parent, so a widget on any page of a dialog is found from the dialog
// itself. The result is null unless both the object name and the type W match; a widget renamed in
// the page has to be renamed in these tests too.
template <typename W> W* child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QLatin1String(name));
}

// Turns a record into text so that two records can be compared in full with one QCOMPARE, which
// also prints both when they differ.
QString xml(const ParametriDlgXML& record)
{
    QDomDocument doc;
    // The node from ToXml belongs to another document; importNode makes a deep copy, children
    // included, that doc can own.
    doc.appendChild(doc.importNode(record.ToXml(), true));
    return doc.toString();
}

// The grouping column the report page offers first, as the page lists them.
int firstGroupingNcd(KDTabDati* conti)
{
    const ColonnaList& colonne = conti->GetVisteList().GetListaCampi();
    for (int i = 0; i < colonne.length(); ++i) {
        const TipoColonna c = colonne.GetColonnaAtPosition(i);
        const int ncd = c.GetNrCampoDati();
        // A column counts when its number lies from 1013 to 1017, or above 4096 if it holds text,
        // and in either case only with a name. So 1014 can pass, while 1024 and 4096 fall outside
        // both ranges.
        if (((ncd >= 1013 && ncd <= 1017) || (ncd > 4096 && c.GetDefCampo().tipo == TVC_TESTO))
            && !c.GetNomeCampo().isEmpty())
            return ncd;
    }
    // No accepted column has the number 0, so 0 can stand for "none found".
    return 0;
}

// Looks through the direct entries of each menu, not into submenus, and compares the whole text,
// trailing dots included. Null means no such entry.
QAction* menuAction(KivDataWindow& window, const QString& text)
{
    for (QMenu* menu : window.GetApplicationMenus())
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
    return nullptr;
}

} // namespace

// The accounting report's settings: its report page on its own and the
// dialog of three pages, as the Reports menu opens it.
class DlgDoppiabaseProspettoTest : public QObject
{
    Q_OBJECT

private slots:
    void groupTotalsOnlyDisablesTheAccountOptionsAndKeepsThem();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // added there.
    void groupingColumnFollowsTheLayout_data();
    void groupingColumnFollowsTheLayout();
    void browseStoresTheLayoutRelativeToTheDocument();
    void columnNotOfferedShowsTheFirstItem();
    void unknownKindIsKeptUntilAButtonIsPressed();
    void subdivisionChangeResetsTheSavedViews();
    void untouchedDialogHandsBackTheRecord_data();
    void untouchedDialogHandsBackTheRecord();
    void reportsMenuShowsTheReportTable();
};

// Totals-only switches the two account options off without touching their ticks, so the choice
// made before is still there when the options come back.
void DlgDoppiabaseProspettoTest::groupTotalsOnlyDisablesTheAccountOptionsAndKeepsThem()
{
    ReportBooks b;
    QVERIFY(b.valido());
    ProspettoParam p;
    p.opzioneConMovimento = true;
    TabDoppiabaseProspetto page(b.motore, p, nullptr);
    auto* soloTot = child<QCheckBox>(page, "SoloTotCheckBox");
    auto* conMov = child<QCheckBox>(page, "conMovCheckBox");
    auto* saldoZero = child<QCheckBox>(page, "saldoZeroCheckBox");
    QVERIFY(conMov->isEnabled() && saldoZero->isEnabled());
    soloTot->click();
    // The click has reached the record already; LeggiDatiDialog has not been called yet.
    QVERIFY(p.opzioneSoloTotali);
    QVERIFY(!conMov->isEnabled());
    QVERIFY(!saldoZero->isEnabled());
    QVERIFY(conMov->isChecked());
    QVERIFY(!saldoZero->isChecked());
    // conMovCheckBox is disabled but still ticked at this point. The page has to read the tick and
    // not the enabled state, otherwise opzioneConMovimento would be lost here.
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(p.opzioneConMovimento);
    QVERIFY(!p.opzioneSaldoZero);
    soloTot->click();
    QVERIFY(conMov->isEnabled());
}

// The kind is both the index of the radio button to press and the value expected in tipoProspetto.
// The file is a name for ManagerFixture to turn into a path, and enabled is the expected state of
// the grouping column box.
void DlgDoppiabaseProspettoTest::groupingColumnFollowsTheLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("enabled");
    // Kinds 0 and 1 leave the column box off. For kind 2 it is on unless the named file is an
    // accounts layout, so having no name, or the name of a file that does not exist, leaves it on.
    QTest::newRow("as on the table") << 0 << "accounts.ac2" << false;
    QTest::newRow("by class") << 1 << "groups.ac2" << false;
    QTest::newRow("external, no name") << 2 << "" << true;
    QTest::newRow("external, missing file") << 2 << "missing.ac2" << true;
    QTest::newRow("external, groups layout") << 2 << "groups.ac2" << true;
    QTest::newRow("external, accounts layout") << 2 << "accounts.ac2" << false;
}

void DlgDoppiabaseProspettoTest::groupingColumnFollowsTheLayout()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(bool, enabled);
    cartmgrtest::ManagerFixture gestore;
    ReportBooks b;
    QVERIFY(b.valido());
    // The rows tell the two layouts apart: groups.ac2 is keyed through 1010 alone, while
    // accounts.ac2 has a row that sets 1011 to "1000". With kind 2 the first keeps the column box
    // on and the second turns it off.
    QVERIFY(writeLayout(gestore.doc("groups.ac2"),
        { { { 1010, "G" }, { 1012, "Group" } }, { { 1010, "ALL" }, { 1014, "G" } } }));
    QVERIFY(writeLayout(gestore.doc("accounts.ac2"),
        { { { 1011, "1000" }, { 1014, "A" } }, { { 1010, "A" }, { 1012, "Total" } } }));
    ProspettoParam p;
    // The nameless case bypasses doc(), so the page sees no file name at all instead of a bare
    // folder path.
    p.csFileProsp = file.isEmpty() ? QString() : gestore.doc(file);
    TabDoppiabaseProspetto page(b.motore, p, nullptr);
    auto* combo = child<QComboBox>(page, "ncdContiComboBox");
    auto* fileEdit = child<QLineEdit>(page, "fileProspettoLineEdit");
    // Ordered so that the index equals the kind: pressing buttons[2] stores 2.
    const char* buttons[]
        = { "reportAccountsRadioButton", "reportByClassRadioButton", "reportExternalRadioButton" };
    child<QRadioButton>(page, buttons[kind])->click();
    QCOMPARE(p.tipoProspetto, kind);
    QCOMPARE(combo->isEnabled(), enabled);
    QCOMPARE(fileEdit->isEnabled(), kind == 2);
    QCOMPARE(child<QCheckBox>(page, "mancaRagrCheckBox")->isEnabled(), kind == 2);
    QCOMPARE(child<QPushButton>(page, "fileProspettoButton")->isEnabled(), kind == 2);
    // What follows concerns the file name field, which can be edited for kind 2 only.
    if (kind != 2)
        return;
    // Typing a name does not test it again; a radio button does. Going back
    // to the table keeps the file in the record.
    fileEdit->setText(gestore.doc("accounts.ac2"));
    QCOMPARE(combo->isEnabled(), enabled);
    // This button is checked already, so the click toggles nothing; the page must react to the
    // click itself to test the typed name. In the row without a name the box was still on one step
    // earlier and goes off here.
    child<QRadioButton>(page, buttons[2])->click();
    QVERIFY(!combo->isEnabled());
    child<QRadioButton>(page, buttons[0])->click();
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(p.tipoProspetto, 0);
    // The typed name was tested but not stored: with kind 0 chosen, LeggiDatiDialog leaves
    // csFileProsp alone. The row that began with missing.ac2 ends with missing.ac2, not
    // accounts.ac2.
    QCOMPARE(p.csFileProsp, file.isEmpty() ? QString() : gestore.doc(file));
}

void DlgDoppiabaseProspettoTest::browseStoresTheLayoutRelativeToTheDocument()
{
    cartmgrtest::ManagerFixture gestore;
    ReportBooks b;
    QVERIFY(b.valido());
    QVERIFY(writeLayout(gestore.doc("accounts.ac2"),
        { { { 1011, "1000" }, { 1014, "A" } }, { { 1010, "A" }, { 1012, "Total" } } }));
    // The document needs a path of its own before a layout can be stored relative to it. Both
    // files come from the same fixture, so the relative name is the bare accounts.ac2.
    QVERIFY(b.cartella->SalvaInFile(gestore.doc("books.ac2"), false, false));
    ProspettoParam p;
    p.tipoProspetto = 2;
    p.opzioneSaldoZero = false;
    TabDoppiabaseProspetto page(b.motore, p, nullptr);
    auto* combo = child<QComboBox>(page, "ncdContiComboBox");
    // Kind 2 with no file name: the column box starts on, which makes the change at the end
    // visible.
    QVERIFY(combo->isEnabled());
    // Browsing reads the page first: the option ticked is in the record.
    child<QCheckBox>(page, "saldoZeroCheckBox")->setChecked(true);
    // The empty answer plays a cancelled file dialog: no name is stored, yet the tick made just
    // before is in the record, since the page is read before the dialog opens.
    answerFileDialogs(&page, { QString() }, 1);
    child<QPushButton>(page, "fileProspettoButton")->click();
    QVERIFY(p.csFileProsp.isEmpty());
    QVERIFY(p.opzioneSaldoZero);
    answerFileDialogs(&page, { gestore.doc("accounts.ac2") }, 1);
    child<QPushButton>(page, "fileProspettoButton")->click();
    QCOMPARE(p.csFileProsp, QStringLiteral("accounts.ac2"));
    QCOMPARE(
        child<QLineEdit>(page, "fileProspettoLineEdit")->text(), QStringLiteral("accounts.ac2"));
    // Unlike typing, browsing tests the chosen file at once, so an accounts layout turns the
    // column box off without another click on a radio button.
    QVERIFY(!combo->isEnabled());
}

// A stored column that the box does not offer is replaced by the first one offered, but only when
// the page is read; a column that is offered survives loading and reading.
void DlgDoppiabaseProspettoTest::columnNotOfferedShowsTheFirstItem()
{
    ReportBooks b;
    QVERIFY(b.valido());
    ProspettoParam p;
    p.ncdGRConti = 1024; // the opening balance, an amount column
    TabDoppiabaseProspetto page(b.motore, p, nullptr);
    auto* combo = child<QComboBox>(page, "ncdContiComboBox");
    // The range 1013 to 1017 alone makes five entries; named text columns above 4096 would add to
    // them.
    QVERIFY(combo->count() >= 5);
    QCOMPARE(combo->currentIndex(), 0);
    const int first = firstGroupingNcd(b.motore->tabConti);
    QCOMPARE(
        combo->currentText(), b.motore->tabConti->GetVisteList().GetColonna(first).GetNomeCampo());
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(p.ncdGRConti, first);

    // Picks an offered column other than the first, so that a page stuck on index 0 cannot pass.
    // If the first is 1013 this gives 1016; if it is 1016 it gives 1015.
    p.ncdGRConti = first == 1016 ? 1015 : 1016;
    page.AggiornaDatiDialog();
    // Kept aside because LeggiDatiDialog writes ncdGRConti again, and comparing the field with
    // itself would prove nothing.
    const int scelto = p.ncdGRConti;
    QCOMPARE(
        combo->currentText(), b.motore->tabConti->GetVisteList().GetColonna(scelto).GetNomeCampo());
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(p.ncdGRConti, scelto);

    // Without the table there is nothing to offer: Gr1.
    ProspettoParam senza;
    senza.tabIdVisibile = 101;
    TabDoppiabaseProspetto vuota(b.motore, senza, nullptr);
    QCOMPARE(child<QComboBox>(vuota, "ncdContiComboBox")->count(), 0);
    QVERIFY(vuota.LeggiDatiDialog());
    QCOMPARE(senza.ncdGRConti, 1015);
}

// A kind of 5 has no button, so the page shows the first one checked while the record keeps 5.
// LeggiDatiDialog therefore cannot take the kind from the checked button, which would store 0;
// only a click sets it.
void DlgDoppiabaseProspettoTest::unknownKindIsKeptUntilAButtonIsPressed()
{
    ReportBooks b;
    QVERIFY(b.valido());
    ProspettoParam p;
    p.tipoProspetto = 5;
    p.csFileProsp = QStringLiteral("kept.ac2");
    TabDoppiabaseProspetto page(b.motore, p, nullptr);
    QVERIFY(child<QRadioButton>(page, "reportAccountsRadioButton")->isChecked());
    QVERIFY(!child<QLineEdit>(page, "fileProspettoLineEdit")->isEnabled());
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(p.tipoProspetto, 5);
    QCOMPARE(p.csFileProsp, QStringLiteral("kept.ac2"));
    child<QRadioButton>(page, "reportByClassRadioButton")->click();
    QCOMPARE(p.tipoProspetto, 1);
}

void DlgDoppiabaseProspettoTest::subdivisionChangeResetsTheSavedViews()
{
    ReportBooks b;
    QVERIFY(b.valido());
    ProspettoParam p;
    QDomDocument doc;
    // A saved view for table 100 is made by hand in the form FromXml reads. The check on
    // GetXmlNode(100) proves the setup before the dialog exists, so a null node later must come
    // from the dialog.
    QDomElement viste = doc.createElement(QStringLiteral("paramViste"));
    QDomElement salvata = doc.createElement(QStringLiteral("ParametriVisteXML"));
    salvata.setAttribute(QStringLiteral("tabId"), 100);
    viste.appendChild(salvata);
    doc.appendChild(viste);
    p.paramViste.FromXml(viste);
    QVERIFY(!p.paramViste.GetXmlNode(100).isNull());
    DlgDoppiabaseProspetto dialog(b.motore, p, nullptr);
    QCOMPARE(dialog.tabWidget()->count(), 3);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Accounting report"));
    // Showing the pages changes nothing.
    QVERIFY(!p.paramViste.GetXmlNode(100).isNull());
    // The click stores the new subdivision and drops the saved view of table 100 in the same step,
    // without waiting for OK.
    child<QRadioButton>(dialog, "suddivisionePeriodoRadioButton")->click();
    QCOMPARE(p.paramContiPeriodo.tipoSuddivisione, 1);
    QVERIFY(p.paramViste.GetXmlNode(100).isNull());

    // The whole-year box follows the period page: hidden once a period is
    // chosen.
    QVERIFY(!child<QCheckBox>(dialog, "periodoAnnoCompletocheckBox")->isHidden());
    child<QRadioButton>(dialog, "periodSelectionRadioButton")->click();
    QVERIFY(p.paramContiPeriodo.periodo.periodoSpecificato);
    QVERIFY(child<QCheckBox>(dialog, "periodoAnnoCompletocheckBox")->isHidden());
}

void DlgDoppiabaseProspettoTest::untouchedDialogHandsBackTheRecord_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("defaults") << 0;
    QTest::newRow("every field set") << 1;
    QTest::newRow("values not offered") << 2;
}

// A dialog opened and confirmed without a change must hand the record back as it was, even where a
// page cannot show a value. The one exception is the grouping column, which becomes the column
// shown.
void DlgDoppiabaseProspettoTest::untouchedDialogHandsBackTheRecord()
{
    QFETCH(int, caso);
    ReportBooks b;
    QVERIFY(b.valido());
    ProspettoParam p;
    if (caso == 1) {
        p.tipoProspetto = 2;
        p.csFileProsp = QStringLiteral("layout.ac2");
        p.ncdGRConti = 1014;
        p.opzioneSoloTotali = true;
        p.opzioneConMovimento = true;
        p.opzioneSaldoZero = true;
        p.opzioneEscludiGruppiSenzaConti = true;
        p.opzioneSegnalaMancaRagr = false;
        p.paramContiPeriodo.tipoSuddivisione = 1;
        p.paramContiPeriodo.contiPeriodiNrMesi = 6;
    } else if (caso == 2) {
        // No button stands for 7 and 1024 is not a grouping column. The 7 must come back from OK,
        // while 1024 is replaced.
        p.tipoProspetto = 7;
        p.ncdGRConti = 1024;
    }
    ProspettoParam atteso;
    // The expected record is a separate copy made through XML before the dialog exists, because
    // the dialog changes p in place.
    atteso.FromXml(p.ToXml());
    // The column shown is the one stored: the first offered when the
    // record's is not offered.
    if (caso != 1)
        atteso.ncdGRConti = firstGroupingNcd(b.motore->tabConti);
    DlgDoppiabaseProspetto dialog(b.motore, p, nullptr);
    bool accepted = false;
    // Set up before exec(), which blocks until the dialog closes. The handler returns false for
    // any other modal widget and true once it has pressed OK; accepted then proves that the
    // handler ran.
    answerModal([&accepted](QWidget* modal) {
        auto* d = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        if (!d)
            return false;
        accepted = true;
        d->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // 1 is QDialog::Accepted.
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(accepted);
    QCOMPARE(xml(p), xml(atteso));
}

void DlgDoppiabaseProspettoTest::reportsMenuShowsTheReportTable()
{
    ReportBooks b;
    QVERIFY(b.valido());
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    // Recalculated after the row is added, so the engine has taken it in before the window and the
    // report use it.
    b.motore->RicalcolaTutto();
    // The window gets a bare pointer. Because b is declared first, it is destroyed last, and the
    // document outlives the window.
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* azione = menuAction(window, QStringLiteral("Accounting report..."));
    QVERIFY(azione);

    // Cancel: no table, and the stored settings stay.
    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        if (!d)
            return false;
        // Ticked and then rejected: if the cancelled dialog stored anything, this option would
        // turn up in the default favourite read below.
        child<QCheckBox>(*d, "saldoZeroCheckBox")->setChecked(true);
        d->reject();
        return true;
    });
    azione->trigger();
    QVERIFY(!b.cartella->GetTabDati(CalcolaSeriePeriodi::TAB_CONTI));
    ProspettoParam salvato;
    // Reads the stored settings back through the engine, since the dialog that was cancelled is
    // gone by now.
    b.motore->Resoconto_Preferiti().GetParametriPreferito(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), salvato);
    QVERIFY(!salvato.opzioneSaldoZero);

    // OK: the report by classes is shown as a table of the file.
    bool seen = false;
    answerModal([&seen](QWidget* modal) {
        auto* d = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        if (!d)
            return false;
        seen = true;
        child<QRadioButton>(*d, "reportAccountsRadioButton")->click();
        d->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    azione->trigger();
    QVERIFY(seen);
    KDTabDati* tabella = b.cartella->GetTabDati(CalcolaSeriePeriodi::TAB_CONTI);
    QVERIFY(tabella);
    QVERIFY(ReportBooks::righe(tabella).contains(QStringLiteral("1000")));
    // With no current view the comparison gets nullptr and fails as a check instead of following a
    // null pointer.
    QCOMPARE(
        window.CurrentTabDatiView() ? window.CurrentTabDatiView()->GetTabDati() : nullptr, tabella);
    // A second run replaces the rows of the same table.
    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgDoppiabaseProspetto*>(modal);
        if (!d)
            return false;
        d->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    // Counted before the second run: rows added to the old ones would raise the number, and a
    // newly made table would have another address. The address is compared first, so the old
    // pointer is followed only when it is still the table in use.
    const int righe = tabella->GetNrRighe();
    azione->trigger();
    QCOMPARE(b.cartella->GetTabDati(CalcolaSeriePeriodi::TAB_CONTI), tabella);
    QCOMPARE(tabella->GetNrRighe(), righe);
}

// The class with Q_OBJECT is defined in this source file, so its moc output is included here,
// after the class it describes.
KIVARA_REGISTER_TEST(DlgDoppiabaseProspettoTest)
#include "tst_dlgdoppiabaseprospetto.moc"
