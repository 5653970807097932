/*
 * Checks the enhanced statement from its option record to the text of an exported PDF, and its
 * settings dialog from the widgets back to that record. The creator holds a record which opzioniDi
 * reaches; other tests hand the dialog a record of their own by reference and compare both sides
 * after each action. The books come from ReportSempliceBooks, and riempi fills them where dates,
 * accounts and transactions matter. When the dialog runs modally, its answer has to be set up with
 * answerModal before ModificaPreferito is called.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/statements/reportsemplicebooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/kivapp/cassa/dlgreportsemplice.h"
#include "ui/kivapp/cassa/reportsemplicecreator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// RicalcolaTutto comes last because it has to work on the accounts, categories and transactions
// written above it, so a new row belongs before that call. The opening 1000 with 1234.5 in and 300
// out leaves 1934.5 in cash.
void riempi(ReportSempliceBooks& b)
{
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    // Each pair is a field number and its text. Field 1011 holds the key that the transactions
    // below refer to, such as CASH.
    b.conto({ { 1011, "CASH" }, { 1012, "Cash" }, { 1024, "1000" } });
    b.categoria({ { 1011, "SALES" }, { 1012, "Sales" } });
    b.categoria({ { 1011, "RENT" }, { 1012, "Rent" } });
    b.entrata("20260105", "CASH", "SALES", "1234.5");
    b.uscita("20260106", "CASH", "RENT", "300");
    b.motore->RicalcolaTutto();
}

// Gives the creator's own record and not a copy, so writes reach the creator and reads see what a
// dialog run left behind. The cast is unchecked: it relies on GetParametriDlg returning a non-null
// ReportSempliceOpzioni.
ReportSempliceOpzioni& opzioniDi(ReportSempliceCreator& c)
{
    return static_cast<ReportSempliceOpzioni&>(*c.GetParametriDlg());
}

} // namespace

// The enhanced statement of an income-and-expense file as the print preview
// drives it, and its settings dialog.
class ReportSempliceCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test of its own. Every one here builds its own books, so
    // none relies on the order.
    void documentLaysOutToPdf();
    void favouritesRoundTripAndTitle();
    void newFavouriteTakesDocumentHeadersAndDates();
    void periodSwitchesPreviousYearFields();
    void periodChangeReloadsThePage();
    void cancelKeepsTheDialogsLastRead();
};

void ReportSempliceCreatorTest::documentLaysOutToPdf()
{
    // The amounts are looked for in the form 1,934.50, with a comma for thousands and a point for
    // decimals, so the region is fixed before anything is formatted.
    RegionalSetup regione(QStringLiteral("en_US"));
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    ReportSempliceCreator creator(b.cassa(), b.cartella.get());
    opzioniDi(creator).csIntestazione1 = QStringLiteral("Kivara Cash Book");
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    // The directory is deleted with its contents when dir goes out of scope, so the PDF has to be
    // read back before the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("statement.pdf"));
    QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path));
    const QString testo = PdfTest::pdfText(path);
    // Cash 1000 + 1234.50 - 300; a result of 934.50.
    for (const char* atteso :
        { "Kivara Cash Book", "Cash", "Sales", "Rent", "1,934.50", "934.50", "Operating result" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
    // The test set nothing but the first header, so 2 is the answer when no orientation has been
    // chosen.
    QCOMPARE(creator.OrientamentoPagina(), 2);
}

void ReportSempliceCreatorTest::favouritesRoundTripAndTitle()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.cassa()->EnhancedReport_Preferiti();
    ReportSempliceCreator primo(b.cassa(), b.cartella.get());
    opzioniDi(primo).csIntestazione3 = QStringLiteral("Third");
    opzioniDi(primo).conBudget = true;
    // The direction is easy to mistake: GetParametri stores the creator's options in the
    // favourites, and SetParametri below loads them into a creator.
    QVERIFY(primo.GetParametri(preferiti, QStringLiteral("Mine")));
    ReportSempliceCreator secondo(b.cassa(), b.cartella.get());
    QVERIFY(secondo.SetParametri(preferiti, QStringLiteral("Mine")));
    QCOMPARE(opzioniDi(secondo).csIntestazione3, QStringLiteral("Third"));
    QVERIFY(opzioniDi(secondo).conBudget);
    // The title follows the file name, so it is empty while the books have none. Once a path is
    // set, only its last part, cash.ac2, is used.
    QCOMPARE(secondo.TitoloReport(), QString());
    QTemporaryDir dir;
    QVERIFY(b.cartella->GetTipoFile().SetNomeFile(dir.filePath(QStringLiteral("cash.ac2"))));
    QCOMPARE(secondo.TitoloReport(), QStringLiteral("cash.ac2"));
    DatiSelezionaPeriodo periodo;
    periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    periodo.periodoSpecificato = true;
    // The period goes in through the creator and not through the record, and GetPeriodo has to
    // give back the same end date.
    secondo.SetPeriodo(periodo);
    QCOMPARE(secondo.GetPeriodo().GetDataFine(), QStringLiteral("20260331"));
}

// An empty first header marks a record as new: building the dialog then fills headers and column
// texts from the books, with no button pressed. A record that already has a first header keeps its
// texts.
void ReportSempliceCreatorTest::newFavouriteTakesDocumentHeadersAndDates()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    b.cartella->GetDatiBase().intestazione1 = QStringLiteral("Family");
    b.cartella->GetDatiBase().intestazione2 = QStringLiteral("Household");
    ReportSempliceOpzioni o(b.cartella.get());
    // Empties the field that decides whether the record is new, whatever the constructor put
    // there.
    o.csIntestazione1.clear();
    DlgReportSemplice dialogo(b.cassa(), o, nullptr);
    QCOMPARE(o.csIntestazione1, QStringLiteral("Family"));
    QCOMPARE(o.csIntestazione2, QStringLiteral("Household"));
    // The year comes from the accounting dates of the books: 2026 in the amount header, and 2026 -
    // 1 = 2025 for the previous year.
    QVERIFY2(
        o.csInt_Conti_Importo1.contains(QLatin1String("2026")), qPrintable(o.csInt_Conti_Importo1));
    QCOMPARE(o.csInt_Cat_Prec, QStringLiteral("2025"));
    QCOMPARE(dialogo.findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"))->text(),
        QStringLiteral("Family"));
    QStringList schede;
    for (int i = 0; i < dialogo.tabWidget()->count(); ++i)
        schede << dialogo.tabWidget()->tabText(i);
    // The order counts too, so adding, renaming or moving a tab means changing this list.
    QCOMPARE(schede, (QStringList { "Enhanced statement", "Period", "Style", "Texts", "Margins" }));

    // Headers already set stay; without a start date the previous year is empty.
    ReportSempliceOpzioni tenute(b.cartella.get());
    tenute.csIntestazione1 = QStringLiteral("Own");
    // These books would give 2025 here, so finding the word unchanged shows that no text was made
    // for this record.
    tenute.csInt_Cat_Prec = QStringLiteral("kept");
    DlgReportSemplice secondo(b.cassa(), tenute, nullptr);
    QCOMPARE(tenute.csInt_Cat_Prec, QStringLiteral("kept"));
    // Clears the date in the books all three dialogs share, so it must stay after the first case,
    // which needs the year.
    b.motore->datiBaseConta.DataInizio.clear();
    ReportSempliceOpzioni senzaData(b.cartella.get());
    senzaData.csIntestazione1.clear();
    DlgReportSemplice terzo(b.cassa(), senzaData, nullptr);
    QCOMPARE(senzaData.csInt_Cat_Prec, QString());
}

void ReportSempliceCreatorTest::periodSwitchesPreviousYearFields()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    ReportSempliceOpzioni o(b.cartella.get());
    DlgReportSemplice dialogo(b.cassa(), o, nullptr);
    auto* budget = dialogo.findChild<QCheckBox*>(QStringLiteral("budgetCheckBox"));
    QVERIFY(budget->isEnabled());
    // click() emits clicked as well as toggled, while setChecked would emit only toggled. The
    // choice is in the record at once, without Ok or Apply.
    dialogo.findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"))->click();
    QVERIFY(o.periodo.periodoSpecificato);
    QVERIFY(!budget->isEnabled());
    QVERIFY(!dialogo.findChild<QLineEdit*>(QStringLiteral("annoPrecedenteLineEdit"))->isEnabled());
    QCOMPARE(dialogo.findChild<QLineEdit*>(QStringLiteral("intest4LineEdit"))->text(),
        o.periodo.CreaString_Periodo());
    dialogo.findChild<QRadioButton*>(QStringLiteral("periodAllRadioButton"))->click();
    QVERIFY(budget->isEnabled());
}

// One widget serves two fourth rows: csIntestazione4 when the whole year is shown, and a text for
// the period otherwise. Switching fills the page again from the record, so text typed but not yet
// read is lost.
void ReportSempliceCreatorTest::periodChangeReloadsThePage()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    ReportSempliceOpzioni o(b.cartella.get());
    o.csIntestazione3 = QStringLiteral("Stored third row");
    o.csIntestazione4 = QStringLiteral("Stored plain fourth row");
    DlgReportSemplice dialogo(b.cassa(), o, nullptr);
    // findChild returns null for a name the dialog lacks, so these names must match the object
    // names of its widgets.
    auto campo = [&dialogo](const char* nome) {
        return dialogo.findChild<QLineEdit*>(QLatin1String(nome));
    };
    // Taken after the dialog is built, because building it can fill the first header from the
    // books.
    const QString primaRiga = o.csIntestazione1;
    campo("intest1LineEdit")->setText(QStringLiteral("Typed first row"));
    campo("intest3LineEdit")->setText(QStringLiteral("Typed third row"));
    campo("intest4LineEdit")->setText(QStringLiteral("Typed plain fourth row"));
    dialogo.findChild<QCheckBox*>(QStringLiteral("conPercentualiCheckBox"))->setChecked(true);
    dialogo.findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"))->click();
    QVERIFY(o.periodo.periodoSpecificato);
    // Edits not yet read give way to the record; the period's fields are
    // made from the period.
    QCOMPARE(campo("intest1LineEdit")->text(), primaRiga);
    QCOMPARE(campo("intest3LineEdit")->text(), QStringLiteral("Stored third row"));
    QVERIFY(!dialogo.findChild<QCheckBox*>(QStringLiteral("conPercentualiCheckBox"))->isChecked());
    QCOMPARE(campo("intest4LineEdit")->text(), o.periodo.CreaString_Periodo());
    // The period text replaces the fourth row in the widget only. The record keeps the plain one,
    // which is needed again under "All".
    QCOMPARE(o.csIntestazione4, QStringLiteral("Stored plain fourth row"));
    QCOMPARE(campo("dataInizialeLineEdit")->text(),
        CStringNumero::ConvSNumToIntDate(o.periodo.GetDataInizio(), QString()));

    // Back to "All": the plain header of the record comes back, and an
    // edited period header not yet read is not kept.
    campo("intest4LineEdit")->setText(QStringLiteral("My period"));
    dialogo.findChild<QRadioButton*>(QStringLiteral("periodAllRadioButton"))->click();
    QCOMPARE(campo("intest4LineEdit")->text(), QStringLiteral("Stored plain fourth row"));
    QVERIFY(o.csIntestazione4Periodo != QStringLiteral("My period"));
}

// Cancel returns false and leaves the id alone, but it does not roll the record back: whatever
// Apply and the period button wrote stays. A second run then ends with Ok.
void ReportSempliceCreatorTest::cancelKeepsTheDialogsLastRead()
{
    ReportSempliceBooks b;
    QVERIFY(b.valido());
    riempi(b);
    IPreferiti preferiti = b.cassa()->EnhancedReport_Preferiti();
    ReportSempliceCreator creator(b.cassa(), b.cartella.get());
    QSignalSpy applicate(&creator, &IParametriEditor::ModificheApplicate);
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    bool visto = false;
    // An Apply, a period chosen afterwards, a row typed and never read, then
    // Cancel: the record holds what the dialog last wrote into it.
    answerModal([&visto](QWidget* modal) {
        auto* dlg = qobject_cast<DlgReportSemplice*>(modal);
        auto* riga3 = modal->findChild<QLineEdit*>(QStringLiteral("intest3LineEdit"));
        auto* riga2 = modal->findChild<QLineEdit*>(QStringLiteral("intest2LineEdit"));
        if (!dlg || !riga3 || !riga2 || !dlg->buttonBox()->button(QDialogButtonBox::Apply))
            return false;
        // A dialog that never opened would also give false, so this flag tells the two cases
        // apart.
        visto = true;
        riga3->setText(QStringLiteral("Applied"));
        dlg->buttonBox()->button(QDialogButtonBox::Apply)->click();
        // Clicked after Apply, so the period found in the record later was written by the click
        // itself.
        modal->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"))->click();
        riga2->setText(QStringLiteral("Never read"));
        // Returning false leaves the dialog unconfirmed, and it ends as cancelled. The second
        // answer clicks Ok itself and returns true.
        return false;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    // The one signal belongs to Apply; leaving through Cancel adds none.
    QCOMPARE(applicate.count(), 1);
    QCOMPARE(id, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
    QCOMPARE(opzioniDi(creator).csIntestazione3, QStringLiteral("Applied"));
    QVERIFY(opzioniDi(creator).StampaDatiPeriodo());
    QVERIFY(opzioniDi(creator).csIntestazione2 != QStringLiteral("Never read"));

    answerModal([](QWidget* modal) {
        auto* riga = modal->findChild<QLineEdit*>(QStringLiteral("intest3LineEdit"));
        auto* dlg = qobject_cast<DlgTabBase*>(modal);
        if (!riga || !dlg)
            return false;
        riga->setText(QStringLiteral("Kept"));
        dlg->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(creator.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(opzioniDi(creator).csIntestazione3, QStringLiteral("Kept"));
    // Without an accounting document the call is refused. No answer is set up for it, as no dialog
    // is expected.
    ReportSempliceCreator senza(nullptr, b.cartella.get());
    QVERIFY(!senza.ModificaPreferito(preferiti, id, nullptr));
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp;
// without it the meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(ReportSempliceCreatorTest)
#include "tst_reportsemplicecreator.moc"
