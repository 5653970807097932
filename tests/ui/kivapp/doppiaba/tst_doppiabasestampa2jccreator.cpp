/*
 * Drives DoppiaBaseStampa2JCCreator the way a preview does: options are set directly, loaded from
 * a favourite or edited in the modal settings dialog, then CreaDocumento turns them into a
 * document whose PDF text is searched. The options object behind GetParametriDlg is the shared
 * state: the helpers reach into it, the dialog writes to it and the next layout reads it.
 * answerModal has to be armed before ModificaPreferito, because that call blocks in the dialog
 * until the armed function has answered it. The books fixture must outlive the creator, except in
 * the test about losing the document.
 */
#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/reportsezionimodelindex.h"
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
#include "tests/ui/kivapp/doppiaba/gruppibooks.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa_2jc.h"
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonnedefault.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampasezionijc.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives a reference to the creator's own options, not a copy, so assigning to a field changes what
// the next CreaDocumento reads. The cast is static: it relies on this creator's GetParametriDlg
// yielding a ReportBilancioPerGruppi_Parametri.
ReportBilancioPerGruppi_Parametri& opzioniDi(DoppiaBaseStampa2JCCreator& c)
{
    return static_cast<ReportBilancioPerGruppi_Parametri&>(*c.GetParametriDlg());
}

// ToXml yields a node, so the text is taken from the document that owns it. Two creators can then
// be compared as single strings, which covers the fields a test does not name.
QString xmlOf(DoppiaBaseStampa2JCCreator& c)
{
    return opzioniDi(c).ToXml().ownerDocument().toString();
}

// The text of the document the creator builds now.
QString printed(DoppiaBaseStampa2JCCreator& c, const QString& path)
{
    // An empty result stands for a failed layout or a failed export, so the caller's text checks
    // fail without a check in here.
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    if (!c.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }))
        return QString();
    if (!Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path))
        return QString();
    return PdfTest::pdfText(path);
}

// Depth-first search in row order: a row is tested before its children and the first match wins.
// The default parent is the invalid root index, so a call without it covers the whole tree. An
// invalid index comes back when nothing matches.
QModelIndex find(ReportSezioniModelIndex* m, const QString& text, const QModelIndex& parent = {})
{
    for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        // A row without an item cannot match, but its children are still searched. For the text
        // Cash both "Cash" and "1000 Cash" match, while "PettyCash" does not, because the space
        // belongs to the suffix.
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

// In the settings dialog: hides the liabilities, adds the opening column
// and types a first header row.
bool edit(QWidget* dialog, const QString& header)
{
    // Nothing is changed until the three widgets and the liabilities row have been found, so a
    // false result leaves the dialog as it opened.
    auto* sezioni = dialog->findChild<TabDoppiabaseStampaSezioniJC*>();
    auto* riga = dialog->findChild<QLineEdit*>(QStringLiteral("intest1LineEdit"));
    auto* apertura = dialog->findChild<QCheckBox*>(QStringLiteral("bsOpeningCheckBox"));
    if (!sezioni || !riga || !apertura)
        return false;
    const QModelIndex passivi = find(sezioni->model(), QStringLiteral("LIABILITIES"));
    if (!passivi.isValid())
        return false;
    // The hide box acts on the current row of the tree, so the liabilities must be selected before
    // it is clicked.
    sezioni->tree()->setCurrentIndex(passivi);
    sezioni->findChild<QCheckBox*>(QStringLiteral("hideSectionCheckBox"))->click();
    // click() toggles instead of setting a state. The section ends up hidden and the opening
    // column shown because both boxes start unchecked.
    apertura->click();
    riga->setText(header);
    return true;
}

} // namespace

// The statement with groups as the preview and the file export drive it.
class DoppiaBaseStampa2JCCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with the one of the same name without _data and runs that one once
    // per row.
    void orientationFromTheStyle_data();
    void orientationFromTheStyle();
    void chartWithSectionsLaysOutToPdf();
    void favouritesTitlePeriodAndNoDialog();
    void documentGoneIsAnnounced();
    void settingsOkTakesTheDialogsOptions();
    void settingsCancelKeepsWhatThePagesWroteUntilAFavouriteLoads();
    void applyReachesTheNextDocument();
    void withoutAccountsTableNoDialogOpens();
};

void DoppiaBaseStampa2JCCreatorTest::orientationFromTheStyle_data()
{
    // The columns are the style's orientation, the automatically chosen one and the expected page
    // value, where 1 is landscape and 2 portrait.
    QTest::addColumn<QString>("orientamento");
    QTest::addColumn<QString>("automatico");
    QTest::addColumn<int>("atteso");
    QTest::newRow("landscape") << "landscape"
                               << "" << 1;
    // An explicit choice wins even when the automatic value says the opposite.
    QTest::newRow("portrait") << "portrait"
                              << "landscape" << 2;
    QTest::newRow("auto landscape") << "auto"
                                    << "landscape" << 1;
    QTest::newRow("auto portrait") << "auto"
                                   << "portrait" << 2;
    // With "auto" and no automatic value yet, the answer falls back to portrait, 2. An empty
    // setting in the next row ends the same way.
    QTest::newRow("auto not yet chosen") << "auto"
                                         << "" << 2;
    QTest::newRow("empty") << ""
                           << "" << 2;
}

void DoppiaBaseStampa2JCCreatorTest::orientationFromTheStyle()
{
    QFETCH(QString, orientamento);
    QFETCH(QString, automatico);
    QFETCH(int, atteso);
    BilancioBooks b;
    QVERIFY(b.valido());
    DoppiaBaseStampa2JCCreator creator(b.motore->GetContDoppia());
    // Both fields are written straight into the options and no document is laid out, so the answer
    // has to come from the options alone.
    opzioniDi(creator).parametriStile.csOrientamento = orientamento;
    opzioniDi(creator).parametriStile.csOrientamentoAuto = automatico;
    QCOMPARE(creator.OrientamentoPagina(), atteso);
}

void DoppiaBaseStampa2JCCreatorTest::chartWithSectionsLaysOutToPdf()
{
    // Fixes the regional formats, so that the amount looked for below reads 300.00 whatever the
    // machine's own settings.
    RegionalSetup regione(QStringLiteral("en_US"));
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    // Account 1000 receives 500 here and gives up 200 in the next posting, so its balance is 500 -
    // 200 = 300, the amount expected in the PDF.
    b.post("20260110", "1000", "4000", "500");
    b.post("20260111", "3000", "1000", "200");
    ContDoppia* doppia = b.motore->GetContDoppia();
    // The section columns are filled from the chart, then simplified, and the recalculation comes
    // last so that the totals are worked out with the sections in place.
    doppia->BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    doppia->BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();
    b.motore->RicalcolaTutto();
    DoppiaBaseStampa2JCCreator creator(doppia);
    opzioniDi(creator).csIntestazione1 = QStringLiteral("Grouped Books");
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    // The return value and the error list are separate results, so a successful layout is also
    // checked for collected errors.
    QVERIFY(creator.GetErrori().isEmpty());
    // The directory and the PDF inside it are deleted when dir goes out of scope, so the text is
    // read before the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grouped.pdf"));
    QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path));
    const QString testo = PdfTest::pdfText(path);
    for (const char* atteso : { "Grouped Books", "Account 1000", "Account 4000", "300.00" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
}

void DoppiaBaseStampa2JCCreatorTest::favouritesTitlePeriodAndNoDialog()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    ContDoppia* doppia = b.motore->GetContDoppia();
    IPreferiti preferiti = doppia->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreator primo(doppia);
    opzioniDi(primo).csIntestazione2 = QStringLiteral("Kept");
    // GetParametri runs from the creator to the favourites: it stores the current options under
    // the given id. SetParametri goes the other way and loads them into the creator.
    QVERIFY(primo.GetParametri(preferiti, QStringLiteral("Mine")));
    DoppiaBaseStampa2JCCreator secondo(doppia);
    QVERIFY(secondo.SetParametri(preferiti, QStringLiteral("Mine")));
    QCOMPARE(opzioniDi(secondo).csIntestazione2, QStringLiteral("Kept"));
    // An unknown id makes the load fail, and the favourite in use stays the one loaded before.
    QVERIFY(!secondo.SetParametri(preferiti, QStringLiteral("Missing")));
    QCOMPARE(secondo.PreferitoInUso(), QStringLiteral("Mine"));

    QString id = QStringLiteral("Mine");
    bool visto = false;
    // Returning false without pressing a button closes the dialog as a cancel. visto is captured
    // by reference, so it has to live until ModificaPreferito returns; it shows that a dialog of
    // the right type did open.
    answerModal([&visto](QWidget* modal) {
        visto = qobject_cast<DlgDoppiabaseStampa_2JC*>(modal) != nullptr;
        return false;
    });
    QVERIFY(!secondo.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    QCOMPARE(id, QStringLiteral("Mine"));
    QCOMPARE(secondo.TitoloReport(), QString());
    DatiSelezionaPeriodo periodo;
    periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    periodo.periodoSpecificato = true;
    secondo.SetPeriodo(periodo);
    QCOMPARE(secondo.GetPeriodo().GetDataFine(), QStringLiteral("20260630"));
    // The period must land in the nested options as well as in what GetPeriodo reports, since the
    // options are what a favourite stores and a layout reads.
    QCOMPARE(
        opzioniDi(secondo).paramContiPeriodo.periodo.GetDataFine(), QStringLiteral("20260630"));
}

void DoppiaBaseStampa2JCCreatorTest::documentGoneIsAnnounced()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    DoppiaBaseStampa2JCCreator creator(b.motore->GetContDoppia());
    // The spy is connected before the document goes away, because it records just the signals sent
    // after its creation.
    QSignalSpy andato(&creator, &IReportCreator::sourceDataDeleted);
    b.cartella.reset();
    // motore pointed into the document released above, so it is cleared before anything else can
    // use it.
    b.motore = nullptr;
    QCOMPARE(andato.count(), 1);
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    // Without its source the creator has to answer false and leave the lost engine alone.
    QVERIFY(!creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
}

void DoppiaBaseStampa2JCCreatorTest::settingsOkTakesTheDialogsOptions()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreator creator(b.doppia());
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDoppiabaseStampa_2JC*>(modal);
        if (!dialog || !edit(dialog, QStringLiteral("Taken")))
            return false;
        // The real button is clicked, so the values pass through the same handling as a user's OK.
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(creator.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(id, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
    QCOMPARE(opzioniDi(creator).csIntestazione1, QStringLiteral("Taken"));
    // The ticked opening box has to reach the column options, where the column is found by its
    // group and its own key.
    QVERIFY(opzioniDi(creator).parametriColonne.ColonnaVisibile(
        QStringLiteral("ACTUAL_OPENING"), QStringLiteral("BALANCE")));
    // This shows that the row settings were written, not which section is hidden; the XML
    // comparison below covers their content.
    QVERIFY(!opzioniDi(creator).GetParametriRiga().toString().isEmpty());
    // And the favourite holds the same.
    DoppiaBaseStampa2JCCreator letto(b.doppia());
    QVERIFY(letto.SetParametri(preferiti, id));
    QCOMPARE(xmlOf(letto), xmlOf(creator));
}

void DoppiaBaseStampa2JCCreatorTest::settingsCancelKeepsWhatThePagesWroteUntilAFavouriteLoads()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    GruppiBooks b;
    QVERIFY(b.valido());
    QTemporaryDir dir;
    IPreferiti preferiti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreator creator(b.doppia());
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    // Stores the untouched options under the default id, and Salva then writes the list back. This
    // gives the test a known state to reload after the cancelled dialog.
    QVERIFY(creator.GetParametri(preferiti, id));
    QVERIFY(preferiti.Salva(false));
    const QString prima = printed(creator, dir.filePath(QStringLiteral("before.pdf")));
    // Loan must be visible before the edit, otherwise the comparison at the end could not show
    // that the hidden liabilities came back.
    QVERIFY2(prima.contains(QLatin1String("Loan")), qPrintable(prima));
    const QString intestazione = opzioniDi(creator).csIntestazione1;
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDoppiabaseStampa_2JC*>(modal);
        auto* scelto
            = modal->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"));
        auto* inizio = modal->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
        // edit() stands last in the condition because it changes the dialog; it runs when the
        // other lookups have succeeded.
        if (!dialog || !scelto || !inizio || !edit(dialog, QStringLiteral("Dropped")))
            return false;
        visto = true;
        // The period page writes the moment the user changes it.
        scelto->click();
        // The field expects a date in the input format of the region, so the stored form 20260201,
        // 1 February 2026, is converted first.
        inizio->setText(
            CStringNumero::ConvSNumToDateForInput(QStringLiteral("20260201"), QString()));
        // setText does not emit editingFinished, which a user would cause with Enter or by leaving
        // the field. It is sent by hand so that the page takes the new date.
        emit inizio->editingFinished();
        dialog->reject();
        return true;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    QVERIFY(visto);
    QCOMPARE(id, QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT));
    // Cancel treats the two edits differently: the header is dropped with the dialog, while the
    // period had already been written into the creator's options and stays.
    QCOMPARE(opzioniDi(creator).csIntestazione1, intestazione);
    QVERIFY(creator.GetPeriodo().periodoSpecificato);
    QCOMPARE(creator.GetPeriodo().GetDataInizio(), QStringLiteral("20260201"));
    // Loading the favourite, as the preview does before it builds again,
    // brings back what it stores, section tree included.
    IPreferiti riletti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    QVERIFY(creator.SetParametri(riletti, id));
    QVERIFY(!creator.GetPeriodo().periodoSpecificato);
    // The whole text is compared, so a liabilities section still hidden or an opening column still
    // shown would make the two printouts differ.
    QCOMPARE(printed(creator, dir.filePath(QStringLiteral("after.pdf"))), prima);
}

void DoppiaBaseStampa2JCCreatorTest::applyReachesTheNextDocument()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    GruppiBooks b;
    QVERIFY(b.valido());
    QTemporaryDir dir;
    IPreferiti preferiti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreator creator(b.doppia());
    QStringList applicati;
    // The handler prints during the Apply click, with the dialog still open. That proves the new
    // options are in place when the signal goes out, not just after the dialog has closed.
    connect(&creator, &IReportCreator::ModificheApplicate, this,
        [&]() { applicati << printed(creator, dir.filePath(QStringLiteral("applied.pdf"))); });
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgDoppiabaseStampa_2JC*>(modal);
        if (!dialog || !edit(dialog, QStringLiteral("Applied header")))
            return false;
        dialog->buttonBox()->button(QDialogButtonBox::Apply)->click();
        // Cancelling after Apply makes ModificaPreferito return false even though the applied
        // values remain.
        dialog->reject();
        return true;
    });
    QVERIFY(!creator.ModificaPreferito(preferiti, id, nullptr));
    // One click on Apply gives one signal, and the reject that follows adds none.
    QCOMPARE(applicati.size(), 1);
    const QString testo = applicati.first();
    // Cash and Sales must survive while Loan, checked below, must vanish: hiding the liabilities
    // leaves the other sections alone. The form of 1/1/2026 depends on the en_US setup above.
    for (const char* atteso : { "Applied header", "1/1/2026", "Cash", "Sales" })
        QVERIFY2(testo.contains(QLatin1String(atteso)), qPrintable(atteso + ("\n" + testo)));
    QVERIFY2(!testo.contains(QLatin1String("Loan")), qPrintable(testo));
    // What was applied stays after Cancel, as the preview shows it.
    QCOMPARE(opzioniDi(creator).csIntestazione1, QStringLiteral("Applied header"));
    // Printing again after the dialog has closed shows that the reject did not roll the options
    // back.
    QCOMPARE(printed(creator, dir.filePath(QStringLiteral("again.pdf"))), testo);
}

void DoppiaBaseStampa2JCCreatorTest::withoutAccountsTableNoDialogOpens()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    IPreferiti preferiti = b.doppia()->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreator creator(b.doppia());
    KDTabDati* conti = b.motore->tabConti;
    b.motore->tabConti = nullptr;
    QString id = QStringLiteral("x");
    // Should a dialog open after all, it is closed.
    answerModal([](QWidget*) { return false; });
    // The result is kept and the table pointer put back before it is checked. QVERIFY leaves the
    // function on failure, which would otherwise let the fixture be destroyed with the pointer
    // still null.
    const bool aperto = creator.ModificaPreferito(preferiti, id, nullptr);
    b.motore->tabConti = conti;
    QVERIFY(!aperto);
    // A creator without an engine refuses in the same way, and id comes through both calls
    // unchanged.
    DoppiaBaseStampa2JCCreator senza(nullptr);
    QVERIFY(!senza.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(id, QStringLiteral("x"));
}

// The test class carries Q_OBJECT inside a source file, so its moc file has to be included here,
// after the class definition.
KIVARA_REGISTER_TEST(DoppiaBaseStampa2JCCreatorTest)
#include "tst_doppiabasestampa2jccreator.moc"
