/*
 * Checks DoppiaBaseStampaCreator on small books: what it prints, where layout errors go, how
 * favourites travel, and what the settings dialog leaves behind after OK, Apply or Cancel. Several
 * tests keep a reference to the creator's own ReportBilancioOpzioni, so changes made by the dialog
 * or by SetParametri show up there without fetching it again. Options are stored through
 * GetParametri into an IPreferiti and loaded back through SetParametri. Postings need a chart
 * before them and a recalculation after them, and answerModal must be armed before the call that
 * opens a dialog.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa.h"
#include "ui/kivapp/doppiaba/doppiabasestampacreator.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Revenue 500, expense 200 and a loan of 100: a profit of 300.
void riempi(BilancioBooks& b)
{
    // The chart comes first because the postings below name its accounts.
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    b.post("20260111", "3000", "1000", "200");
    b.post("20260112", "1000", "2000", "100");
    // Recalculating turns the postings into balances: account 1000 ends at 500 - 200 + 100 = 400,
    // which the PDF test looks for.
    b.motore->RicalcolaTutto();
}

// Gives null once the fixture's engine pointer is cleared. Tests that dereference the result
// depend on the b.valido() check made before.
ContDoppia* doppia(BilancioBooks& b)
{
    return b.motore ? b.motore->GetContDoppia() : nullptr;
}

// Null means either that the modal is not a DlgTabBase or that its box lacks this button, so the
// answering functions test the result before they click.
QPushButton* button(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* dlg = qobject_cast<DlgTabBase*>(dialog);
    return dlg ? dlg->buttonBox()->button(which) : nullptr;
}

} // namespace

// The balance sheet by classes as the print preview drives it: the document
// it builds, the favourites it loads and stores, and its settings dialog,
// which edits the creator's options in place.
class DoppiaBaseStampaCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void documentLaysOutToPdfWithClassTotalsAndProfit();
    void reportErrorsGoToTheMessageWindowAndStillPrint();
    void favouritesRoundTrip();
    void titleIsTheFileNameAndOrientationPortrait();
    void periodIsReadAndReplaced();
    void dialogOkTakesTheEditsAndTheFavourite();
    void dialogCancelKeepsWhatThePagesWroteAndWhatWasApplied();
    void withoutEngineNoDialogOpens();
    void documentGoneIsAnnounced();
};

void DoppiaBaseStampaCreatorTest::documentLaysOutToPdfWithClassTotalsAndProfit()
{
    // The amounts below are searched as text with a decimal point and two digits, so the regional
    // formats have to be fixed.
    RegionalSetup regione(QStringLiteral("en_US"));
    BilancioBooks b;
    QVERIFY(b.valido());
    riempi(b);
    DoppiaBaseStampaCreator creator(doppia(b), b.cartella.get());
    // This is a reference to the creator's live options. The fields switched off further down
    // therefore act on the next layout without being handed over again.
    auto& opzioni = static_cast<ReportBilancioOpzioni&>(*creator.GetParametriDlg());
    opzioni.csIntestazione1 = QStringLiteral("Kivara Books");
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(595, 842), QtMarginsF { 0, 0, 0, 0 }));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("balance.pdf"));
    QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path));
    const QString testo = PdfTest::pdfText(path);
    // Assets 400, liabilities 100 and the profit of 300 on both sides.
    for (const char* atteso : { "Kivara Books", "ASSETS", "TOTAL ASSETS", "TOTAL LIABILITIES",
             "EXPENSES", "TOTAL REVENUE", "Account 1000", "Account 2000", "Account 3000",
             "Account 4000", "400.00", "100.00", "200.00", "500.00", "300.00", "Profit" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
    // The options changed after a layout are the next layout's.
    opzioni.stampaCosti = false;
    opzioni.stampaRicavi = false;
    // The second layout gets a new document and sheet, so nothing printed by the first can reach
    // the text checked below.
    Report::DocumentNode senzaCE;
    Report::CssStyleSheet sheet2;
    QVERIFY(creator.CreaDocumento(&senzaCE, &sheet2, QSizeF(595, 842), QtMarginsF { 0, 0, 0, 0 }));
    const QString path2 = dir.filePath(QStringLiteral("balance2.pdf"));
    QVERIFY(Report::ReportExporterTool(senzaCE, sheet2, nullptr).ExportPdf(path2));
    const QString testo2 = PdfTest::pdfText(path2);
    // TOTAL ASSETS is checked first: it proves that the second PDF has content, so the missing
    // TOTAL REVENUE is not just the sign of an empty page.
    QVERIFY2(testo2.contains(QLatin1String("TOTAL ASSETS")), qPrintable(testo2));
    QVERIFY2(!testo2.contains(QLatin1String("TOTAL REVENUE")), qPrintable(testo2));
}

void DoppiaBaseStampaCreatorTest::reportErrorsGoToTheMessageWindowAndStillPrint()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    // Assets against a class that is only totalled: the two results differ.
    b.post("20260111", "1000", "7000", "100");
    b.motore->RicalcolaTutto();
    // The list is emptied and the display flag lowered after the recalculation, so that what is
    // found later comes from the layout.
    b.messaggi.ClearList();
    b.messaggi.SetMsgDisplay(false);
    DoppiaBaseStampaCreator creator(doppia(b), b.cartella.get());
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    // The errors do not stop the layout: the document still holds tables.
    QVERIFY(!tables(doc).isEmpty());
    // The layout itself must raise the flag again, as it was lowered just before the creator was
    // made.
    QVERIFY(b.messaggi.IsMsgDisplay());
    const int dopoUno = b.messaggi.GetListaMessaggi().count();
    QVERIFY(dopoUno > 0);
    // Each layout adds its errors once.
    Report::DocumentNode doc2;
    Report::CssStyleSheet sheet2;
    QVERIFY(creator.CreaDocumento(&doc2, &sheet2, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    // If a layout gives 2 errors, two layouts must give 4. Were the first ones kept in the creator
    // and sent again, the list would hold 2 + 4 = 6.
    QCOMPARE(b.messaggi.GetListaMessaggi().count(), 2 * dopoUno);
    // Errors handed to the message window do not stay in the creator's own list.
    QVERIFY(creator.GetErrori().isEmpty());
}

void DoppiaBaseStampaCreatorTest::favouritesRoundTrip()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = doppia(b)->BilReport1_Preferiti();
    // The list's id is also the key by which PreferitiGetParam finds it again, so both ways must
    // lead to the same id.
    QCOMPARE(preferiti.Id(), QStringLiteral("ReportEnhancedSemplice"));
    QCOMPARE(doppia(b)->PreferitiGetParam(QStringLiteral("ReportEnhancedSemplice")).Id(),
        QStringLiteral("ReportEnhancedSemplice"));

    DoppiaBaseStampaCreator primo(doppia(b), b.cartella.get());
    auto& opzioni = static_cast<ReportBilancioOpzioni&>(*primo.GetParametriDlg());
    opzioni.csIntestazione2 = QStringLiteral("Second header");
    // Flipped from its starting value, so the check on the second creator cannot pass merely
    // because a new creator begins with the same setting.
    opzioni.conNumeriConto = !opzioni.conNumeriConto;
    opzioni.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    // The flag is set apart from the dates: it tells that a period was chosen at all.
    opzioni.periodo.periodoSpecificato = true;
    opzioni.mapAllegati = QStringList { QStringLiteral("attachment_2") };
    QVERIFY(primo.GetParametri(preferiti, QStringLiteral("Half year")));

    // A second creator starts from its own options, so the values found in it below must have come
    // through the favourite.
    DoppiaBaseStampaCreator secondo(doppia(b), b.cartella.get());
    QVERIFY(secondo.SetParametri(preferiti, QStringLiteral("Half year")));
    QCOMPARE(secondo.PreferitoInUso(), QStringLiteral("Half year"));
    auto& letti = static_cast<ReportBilancioOpzioni&>(*secondo.GetParametriDlg());
    QCOMPARE(letti.csIntestazione2, QStringLiteral("Second header"));
    QCOMPARE(letti.conNumeriConto, opzioni.conNumeriConto);
    QCOMPARE(letti.periodo.GetDataFine(), QStringLiteral("20260630"));
    QCOMPARE(letti.mapAllegati, QStringList { QStringLiteral("attachment_2") });
    // The single fields above give readable failures, while this comparison covers whatever else
    // ToXml writes.
    QCOMPARE(letti.ToXml().toDocument().toString(), opzioni.ToXml().toDocument().toString());

    // An unknown favourite keeps the one in use.
    QVERIFY(!secondo.SetParametri(preferiti, QStringLiteral("Missing")));
    QCOMPARE(secondo.PreferitoInUso(), QStringLiteral("Half year"));
}

void DoppiaBaseStampaCreatorTest::titleIsTheFileNameAndOrientationPortrait()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    DoppiaBaseStampaCreator creator(doppia(b), b.cartella.get());
    // The new books have no file name yet, so the title is empty.
    QCOMPARE(creator.TitoloReport(), QString());
    // 2 is portrait, and here it comes from a creator whose options have not been touched.
    QCOMPARE(creator.OrientamentoPagina(), 2);
    QTemporaryDir dir;
    // The title is the last part of the path: a file set as folder/books.ac2 gives books.ac2. The
    // same creator is asked again, so the name must be read at each call and not kept from the
    // start.
    QVERIFY(b.cartella->GetTipoFile().SetNomeFile(dir.filePath(QStringLiteral("books.ac2"))));
    QCOMPARE(creator.TitoloReport(), QStringLiteral("books.ac2"));
    // With neither engine nor document the title must still be answered, as an empty string.
    DoppiaBaseStampaCreator senza(nullptr, nullptr);
    QCOMPARE(senza.TitoloReport(), QString());
}

void DoppiaBaseStampaCreatorTest::periodIsReadAndReplaced()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    DoppiaBaseStampaCreator creator(doppia(b), b.cartella.get());
    // A new creator has no period chosen, which makes the flag found after SetPeriodo meaningful.
    QVERIFY(!creator.GetPeriodo().periodoSpecificato);
    DatiSelezionaPeriodo periodo;
    periodo.SetPeriodo(QStringLiteral("20260401"), QStringLiteral("20260630"));
    periodo.periodoSpecificato = true;
    // The frequency travels with the dates, so SetPeriodo has to replace the period as a whole and
    // not just its two ends.
    periodo.intFrequency = 3;
    creator.SetPeriodo(periodo);
    // Held by value, so the checks below look at one snapshot.
    const DatiSelezionaPeriodo letto = creator.GetPeriodo();
    QVERIFY(letto.periodoSpecificato);
    QCOMPARE(letto.GetDataInizio(), QStringLiteral("20260401"));
    QCOMPARE(letto.GetDataFine(), QStringLiteral("20260630"));
    QCOMPARE(letto.intFrequency, 3);
}

void DoppiaBaseStampaCreatorTest::dialogOkTakesTheEditsAndTheFavourite()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = doppia(b)->BilReport1_Preferiti();
    DoppiaBaseStampaCreator creator(doppia(b), b.cartella.get());
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        // The field is found by its object name. If it were renamed in the dialog, this function
        // would return false and the test would stop on the unsuccessful edit.
        auto* riga = modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
        QPushButton* ok = button(modal, QDialogButtonBox::Ok);
        if (!qobject_cast<DlgDoppiabaseStampa*>(modal) || !riga || !ok)
            return false;
        // Set once the widgets are known to exist, so it proves that the edit below was really
        // carried out.
        visto = true;
        riga->setText(QStringLiteral("Typed header"));
        ok->click();
        return true;
    });
    // True is the answer to an accepted dialog; the cancelled ones in the next test give false.
    QVERIFY(creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    QCOMPARE(static_cast<ReportBilancioOpzioni&>(*creator.GetParametriDlg()).csIntestazione1,
        QStringLiteral("Typed header"));
    QCOMPARE(id, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
    // OK stored the favourite: a fresh creator reads it back.
    DoppiaBaseStampaCreator altro(doppia(b), b.cartella.get());
    // The list is fetched again from the engine, so the typed header must have reached the
    // document and not just the preferiti object used by the dialog.
    IPreferiti riletti = doppia(b)->BilReport1_Preferiti();
    QVERIFY(altro.SetParametri(riletti, id));
    QCOMPARE(static_cast<ReportBilancioOpzioni&>(*altro.GetParametriDlg()).csIntestazione1,
        QStringLiteral("Typed header"));
}

void DoppiaBaseStampaCreatorTest::dialogCancelKeepsWhatThePagesWroteAndWhatWasApplied()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    BilancioBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = doppia(b)->BilReport1_Preferiti();
    DoppiaBaseStampaCreator creator(doppia(b), b.cartella.get());
    // This reference is read after two dialogs and a SetParametri call, so the test depends on the
    // creator changing its options object in place and not replacing it.
    auto& opzioni = static_cast<ReportBilancioOpzioni&>(*creator.GetParametriDlg());
    const QString intestazione = opzioni.csIntestazione1;
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    QVERIFY(creator.GetParametri(preferiti, id));
    // Written back before the dialog opens, so the list fetched again further down holds the
    // values from before the edit.
    QVERIFY(preferiti.Salva(false));
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* riga = modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
        auto* scelto
            = modal->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"));
        auto* inizio = modal->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
        if (!riga || !scelto || !inizio)
            return false;
        visto = true;
        // A header is taken over on OK or Apply, so text that was merely typed is lost when the
        // dialog closes without either.
        riga->setText(QStringLiteral("Never kept"));
        // The period page writes the moment the user changes it.
        scelto->click();
        // setText alone does not count as a finished edit, which is why editingFinished is emitted
        // by hand after it.
        inizio->setText(
            CStringNumero::ConvSNumToDateForInput(QStringLiteral("20260201"), QString()));
        emit inizio->editingFinished();
        return false;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    QCOMPARE(id, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
    // The header is back to the old text, while the two period checks below expect the cancelled
    // dialog to have left its mark.
    QCOMPARE(opzioni.csIntestazione1, intestazione);
    QVERIFY(opzioni.periodo.periodoSpecificato);
    QCOMPARE(opzioni.periodo.GetDataInizio(), QStringLiteral("20260201"));
    // The document's favourite is untouched: loading it brings its values back.
    IPreferiti riletti = doppia(b)->BilReport1_Preferiti();
    QVERIFY(creator.SetParametri(riletti, id));
    QVERIFY(!opzioni.periodo.periodoSpecificato);
    // Compares against the date typed above instead of a fixed one, since the start date that
    // comes back belongs to the stored options.
    QVERIFY(opzioni.periodo.GetDataInizio() != QLatin1String("20260201"));

    // Apply hands the values to the creator at once; a later Cancel keeps them.
    QSignalSpy applicate(&creator, &IParametriEditor::ModificheApplicate);
    answerModal([&opzioni](QWidget* modal) {
        auto* riga = modal->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
        QPushButton* applica = button(modal, QDialogButtonBox::Apply);
        if (!riga || !applica)
            return false;
        riga->setText(QStringLiteral("Applied"));
        applica->click();
        // Tested while the dialog is still open: the header must be in the options as soon as
        // click() returns.
        if (opzioni.csIntestazione1 != QLatin1String("Applied"))
            return false;
        // Typed after Apply and not applied, so closing the dialog must drop this text and leave
        // "Applied" in place.
        riga->setText(QStringLiteral("Typed after apply"));
        return false;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(applicate.count(), 1);
    QCOMPARE(opzioni.csIntestazione1, QStringLiteral("Applied"));
}

void DoppiaBaseStampaCreatorTest::withoutEngineNoDialogOpens()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = doppia(b)->BilReport1_Preferiti();
    // The document is given but the engine is null, so the refusal has to come from the missing
    // engine.
    DoppiaBaseStampaCreator creator(nullptr, b.cartella.get());
    QString id = QStringLiteral("any");
    bool aperto = false;
    // Armed to catch a dialog that should not appear; it would record the fact and close the
    // dialog, so that the test does not hang.
    answerModal([&aperto](QWidget*) {
        aperto = true;
        return false;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(!creator.ModificaParametri(nullptr));
    // Lets the event loop run for 10 ms, so a dialog opened late would still be noticed before
    // aperto is checked.
    QTest::qWait(10);
    QVERIFY(!aperto);
    QCOMPARE(id, QStringLiteral("any"));
}

void DoppiaBaseStampaCreatorTest::documentGoneIsAnnounced()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    DoppiaBaseStampaCreator creator(doppia(b), b.cartella.get());
    QSignalSpy andato(&creator, &IReportCreator::sourceDataDeleted);
    // Releasing the document is what triggers the signal. The fixture's engine pointer is cleared
    // next, as the engine goes with the document.
    b.cartella.reset();
    b.motore = nullptr;
    QCOMPARE(andato.count(), 1);
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(!creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    // The title is read from the document, so after its loss the answer is the empty string, the
    // same as for a creator built without one.
    QCOMPARE(creator.TitoloReport(), QString());
}

KIVARA_REGISTER_TEST(DoppiaBaseStampaCreatorTest)
#include "tst_doppiabasestampacreator.moc"
