/*
 * Tests exports of a whole accounting book from its window, using a book that is written to disk
 * and opened again. Most tests store a favourite with a fixed file name and no dialogs, run the
 * export from it and look at the file. The others compare the state around the export: reports
 * already open must stay as they were, and VAT options entered in the export dialog must be found
 * again in the stored favourite. Favourites are thus the link between dialog and export, and have
 * to be saved before they are read.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/dialogs/iparametrieditor.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/kivapp/contbase/tabopzioniiva.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtabwidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

// A saved double-entry book with one transaction, opened again.
KivCartella* openBook(WindowFixture& f)
{
    // This document serves only to write the file and is released on return. What the tests get is
    // the one opened by the fixture's manager, which they don't delete.
    std::unique_ptr<KivCartella> libro
        = DocumentBuilder(LibroContabile::opzioniDoppiaIva()).programEngine().build();
    // Covers two failures at once: no document was built, or its engine isn't an accounting one.
    // The null result is caught by the QVERIFY after each call.
    auto* motore = libro ? dynamic_cast<ContBase*>(libro->GetKivAction()) : nullptr;
    if (!motore)
        return nullptr;
    motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
    motore->datiBaseConta.DataFine = QStringLiteral("20201231");
    LibroContabile::svuota(motore->tabConti);
    LibroContabile::svuota(motore->tabMov);
    LibroContabile::aggiungi(motore->tabConti, { { 1011, "1000" }, { 1012, "Cash" } });
    LibroContabile::aggiungi(motore->tabConti, { { 1011, "1020" }, { 1012, "Bank" } });
    LibroContabile::aggiungi(motore->tabConti, { { 1011, "3000" }, { 1012, "Sales" } });
    LibroContabile::aggiungi(motore->tabMov,
        { { 1010, "20200301" }, { 1012, "first sale" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "70" } });
    // The two transactions lie on either side of 30 June, so a journal of the first half year
    // contains the sale of 1 March but not this one.
    LibroContabile::aggiungi(motore->tabMov,
        { { 1010, "20200715" }, { 1012, "to the bank" }, { 1350, "1020" }, { 1351, "1000" },
            { 1352, "50" } });
    motore->SysKey_SetSysKeyConValoriVariabili();
    const QString path = f.doc(QStringLiteral("book.ac2"));
    if (!writeDocumentFile(*libro, path))
        return nullptr;
    return f.mgr->LeggiDaFile(path, QString(), false);
}

// Prepares an export that runs unattended: no settings dialog, and the result isn't opened in
// another program. The file is called whole.out whatever the favourite's name, so the favourite
// "latex" aims at that file too.
void storeExportFavourite(KivCartella* documento, int tipo, const QString& nome)
{
    IPreferiti preferiti = documento->GetKivAction()->Archivia_Preferiti(tipo);
    ConvertTo_Parametri record(tipo, documento, nullptr);
    // Defaults come first; called after the assignments below, this could overwrite them.
    record.InitValues();
    record.csFileName = QStringLiteral("whole.out");
    record.apriDialogoImpostazioni = false;
    record.shellExecute = false;
    preferiti.SetParametriPreferito(nome, record);
    // SetParametriPreferito puts the record under its name, and saving afterwards makes it
    // available to the export, which gets only the name.
    preferiti.Salva(false);
}

} // namespace

// The whole-document exports of an accounting window.
class ContaBaseWindowEsportaTest : public QObject
{
    Q_OBJECT

private slots:
    void exportsTheAccountingFile();
    void exportLeavesTheOpenReportsAsTheyWere_data();
    void exportLeavesTheOpenReportsAsTheyWere();
    void aFormatWithoutWriterWritesNothing();
    void exportDialogsOfferTheVatOptions_data();
    void exportDialogsOfferTheVatOptions();
};

void ContaBaseWindowEsportaTest::exportsTheAccountingFile()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    DoppiaBaseWindow window(documento, nullptr);
    storeExportFavourite(documento, ConvertTo_Parametri::JCsv, QStringLiteral("whole"));
    // The flag makes the export take its settings from the favourite named in the first argument.
    QVERIFY(window.EsportaFileJCsv(QStringLiteral("whole"), KivDataWindow::VisualizzaDaPreferito));

    // The journal exists only in the accounting export; JCsv leaves the
    // account cards out unless asked.
    const QByteArray scritto = cartmgrtest::readBytes(f.doc(QStringLiteral("whole.out")));
    // Accounting table, transaction text and file information must all be present. On failure the
    // first 2000 bytes are printed to show what was written instead.
    QVERIFY2(scritto.contains("{\"table\":\"Journal\"}") && scritto.contains("first sale")
            && scritto.contains("{\"table\":\"FileInfo\"}"),
        scritto.left(2000).constData());
    QVERIFY(!scritto.contains("AccountCard"));
}

void ContaBaseWindowEsportaTest::exportLeavesTheOpenReportsAsTheyWere_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("Excel") << int(ConvertTo_Parametri::Excel);
    QTest::newRow("HTML, with every card") << int(ConvertTo_Parametri::Html);
    QTest::newRow("PDF, all cards in one table") << int(ConvertTo_Parametri::Pdf);
}

// The user has the card of the bank and the journal of the first half year
// open; an export of the whole book computes its own cards and journal, and
// both tabs still show what they showed.
void ContaBaseWindowEsportaTest::exportLeavesTheOpenReportsAsTheyWere()
{
    QFETCH(int, tipo);
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    auto* motore = dynamic_cast<ContBase*>(documento->GetKivAction());
    DoppiaBaseWindow window(documento, nullptr);
    int riga = -1;
    // Looks for the row whose column 1011 is 1020 and receives its index in riga.
    QVERIFY(motore->tabConti->GetNrRiga(1011, QStringLiteral("1020"), riga));
    window.ShowKivDataUnit(motore->tabConti, riga, 1011);
    window.SchedaVisualizza(motore->tabConti->GetId(), riga, 1011, QString());
    // The pointer is kept, so that after the export the test can tell the same table from a new
    // one with equal content.
    KDTabDati* scheda = motore->tabSchedaConto;
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), scheda);
    motore->datiBaseConta.Giornale.SetPeriodo(
        QStringLiteral("20200101"), QStringLiteral("20200630"));
    // Set together with the dates, so that the journal is limited to the half year.
    motore->datiBaseConta.Giornale.periodoSpecificato = true;
    QVERIFY(window.GiornaleVisualizza(KivDataWindow::VisualizzaFlags()));
    // The journal was opened last and is now the current tab; the final check expects it to be
    // current still.
    KDTabDati* giornale = window.CurrentTabDatiView()->GetTabDati();
    QCOMPARE(giornale->GetId(), ContBase::IdGiornale);

    // Takes a snapshot of what a tab shows: header, attribute 17, default view and the description
    // of every row. Rows that are added, lost or reordered change the list, and so does a
    // different title.
    const auto shown = [](KDTabDati* tabella) {
        QStringList testi { tabella->GetHeader(), tabella->GetAttribute(17),
            QString::number(tabella->GetVisteList().GetDefaultNrVista()) };
        for (int r = 0; r < tabella->GetNrRighe(); ++r) {
            QString descrizione;
            tabella->CampoDatiGet(r, 1012, descrizione);
            testi << descrizione;
        }
        return testi;
    };
    const QStringList cardBefore = shown(scheda);
    const QStringList journalBefore = shown(giornale);
    // Makes sure the snapshots are worth comparing. The card is that of the bank, and the journal
    // lacks the transfer of 15 July, so a recalculation for the whole year would be noticed.
    QVERIFY2(
        cardBefore.first().startsWith(QLatin1String("1020 Bank")), qPrintable(cardBefore.first()));
    QVERIFY(cardBefore.contains(QStringLiteral("to the bank")));
    QVERIFY(!journalBefore.contains(QStringLiteral("to the bank")));
    QVERIFY(journalBefore.contains(QStringLiteral("first sale")));
    const int tabs = window.tabWidget()->count();

    storeExportFavourite(documento, tipo, QStringLiteral("whole"));
    {
        // The favourite just stored is read into the accounting record, changed and saved back,
        // which keeps its file name and the suppressed dialogs. This has to happen before the
        // export reads it.
        IPreferiti preferiti = motore->Archivia_Preferiti(tipo);
        ConvertTo_Parametri_ContaBase record(
            ConvertTo_Parametri::ConvertToTipo(tipo), documento, nullptr);
        preferiti.GetParametriPreferito(QStringLiteral("whole"), record);
        // Every card and the journal of the whole year go into the file.
        for (const int item : { int(ConvertTo_Parametri_ContaBase::IdItemSchedeConto),
                 int(ConvertTo_Parametri_ContaBase::IdItemGiornale) }) {
            // A format that doesn't offer this item gives null and is simply passed over.
            if (ConvertTo_Parametri::Item* voce = record.GetIncludeItem(item))
                voce->SetPrint(true);
        }
        preferiti.SetParametriPreferito(QStringLiteral("whole"), record);
        preferiti.Salva(false);
    }
    QVERIFY(
        window.EsportaFile(QStringLiteral("whole"), tipo, KivDataWindow::VisualizzaDaPreferito));
    // A missing file also has size 0, so this covers both a file not written and an empty one.
    QVERIFY(QFileInfo(f.doc(QStringLiteral("whole.out"))).size() > 0);

    // Same object and same content are checked separately: a replaced table could show the same
    // text, and a recomputed one could keep its address.
    QCOMPARE(motore->tabSchedaConto, scheda);
    QCOMPARE(shown(scheda), cardBefore);
    QCOMPARE(documento->GetTabDati(ContBase::IdGiornale), giornale);
    QCOMPARE(shown(giornale), journalBefore);
    // An unchanged number of tabs shows that the export left none of its own tables open in the
    // window.
    QCOMPARE(window.tabWidget()->count(), tabs);
    QCOMPARE(window.CurrentTabDatiView()->GetTabDati(), giornale);
}

// The export fails and writes nothing; the driver raises no message of its
// own.
void ContaBaseWindowEsportaTest::aFormatWithoutWriterWritesNothing()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    DoppiaBaseWindow window(documento, nullptr);
    storeExportFavourite(documento, ConvertTo_Parametri::Latex, QStringLiteral("latex"));
    QVERIFY(!window.EsportaFile(
        QStringLiteral("latex"), ConvertTo_Parametri::Latex, KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(!QFile::exists(f.doc(QStringLiteral("whole.out"))));
    // Builds the message in the form it would have for LaTeX, so that its absence can be checked
    // by its full text.
    const QString formato
        = AppMsg(AppMsg::ERR_ESPORTA_FORMATO, -1).translate(nullptr).arg(QStringLiteral("LaTeX"));
    QVERIFY2(!f.messageTexts().contains(formato), qPrintable(f.messageTexts().join('|')));
}

// Pairs the id under which the window hands out an editor with the export type whose favourites
// that editor changes.
void ContaBaseWindowEsportaTest::exportDialogsOfferTheVatOptions_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("tipo");
    QTest::newRow("Excel") << "ArchiviaExcel" << int(ConvertTo_Parametri::Excel);
    QTest::newRow("HTML") << "ArchiviaHtml" << int(ConvertTo_Parametri::Html);
    QTest::newRow("XML") << "ArchiviaXml" << int(ConvertTo_Parametri::Xml);
    QTest::newRow("JCsv") << "ArchiviaJCsv" << int(ConvertTo_Parametri::JCsv);
    QTest::newRow("PDF") << "ArchiviaPdf" << int(ConvertTo_Parametri::Pdf);
    QTest::newRow("OpenDocument") << "ArchiviaOds" << int(ConvertTo_Parametri::Ods);
}

// The VAT report that the export of the whole book includes is set up in the
// export's own dialog, and what is set there is what the export reads.
void ContaBaseWindowEsportaTest::exportDialogsOfferTheVatOptions()
{
    QFETCH(QString, id);
    QFETCH(int, tipo);
    const auto formato = ConvertTo_Parametri::ConvertToTipo(tipo);
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    auto* motore = dynamic_cast<ContBase*>(documento->GetKivAction());
    QVERIFY(motore && motore->tabIvaCod);
    // Leaves a single VAT code in the table, which the dialog then lists as "V1 Sales", code and
    // description together.
    LibroContabile::svuota(motore->tabIvaCod);
    LibroContabile::aggiungi(motore->tabIvaCod, { { 1011, "V1" }, { 1012, "Sales" } });
    DoppiaBaseWindow window(documento, nullptr);
    // The test takes ownership of the editor and keeps it to the end, because its own record is
    // examined there.
    std::unique_ptr<IParametriEditor> editor(window.PreferitiGetEditor(id));
    QVERIFY(editor);
    // Holds the default values. The two boxes are toggled and later compared with the opposite of
    // these, so the test doesn't depend on what the defaults are: a default of false has to come
    // back as true.
    ConvertTo_Parametri_ContaBase iniziali(formato, documento, nullptr);
    iniziali.InitValues();

    // The handler keeps its own share of the list, so the list lives as long as either of them
    // needs it.
    auto tabs = std::make_shared<QStringList>();
    answerEachModal(&window, 1, [tabs](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgTabBase*>(modal);
        auto* pagina = dialog ? dialog->findChild<TabOpzioniIva*>() : nullptr;
        // A dialog without the VAT page is merely confirmed. The list of tabs then stays empty,
        // and the check for the tab title fails.
        if (!pagina) {
            confirmModal(modal);
            return;
        }
        for (int i = 0; i < dialog->tabWidget()->count(); ++i)
            tabs->append(dialog->tabWidget()->tabText(i));
        pagina->findChild<QCheckBox*>(QStringLiteral("includeTransactionsCheckBox"))->toggle();
        pagina->findChild<QCheckBox*>(QStringLiteral("includeTotalsByPercCheckBox"))->toggle();
        pagina->findChild<QCheckBox*>(QStringLiteral("OnlyCodeCheckBox"))->setChecked(true);
        auto* codici = pagina->findChild<QComboBox*>(QStringLiteral("onlyCodeComboBox"));
        // If the text isn't found, the index is -1 and nothing is selected, which the check for
        // "V1" further down would reveal.
        codici->setCurrentIndex(codici->findText(QStringLiteral("V1 Sales")));
        dialog->accept();
    });
    IPreferiti preferiti = motore->Archivia_Preferiti(tipo);
    QString nome = QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT);
    // Opens the dialog and returns after the handler has accepted it, so the handler has to be in
    // place by now.
    QVERIFY(editor->ModificaPreferito(preferiti, nome, &window));
    QVERIFY2(tabs->contains(QStringLiteral("VAT/Sales tax")), qPrintable(tabs->join('|')));

    // Read as the export reads its favourite.
    ConvertTo_Parametri_ContaBase letti(formato, documento, nullptr);
    letti.InitValues();
    // Reads through a newly obtained favourites object, not the one handed to the editor, so the
    // values have to have been stored.
    QVERIFY(motore->Archivia_Preferiti(tipo).GetParametriPreferito(nome, letti));
    QCOMPARE(letti.parametriIva.includiMov, !iniziali.parametriIva.includiMov);
    QCOMPARE(letti.parametriIva.includiPerc, !iniziali.parametriIva.includiPerc);
    QVERIFY(letti.parametriIva.singoloCodice);
    // Only the code is stored, not the text "V1 Sales" shown in the list.
    QCOMPARE(letti.parametriIva.csSingoloCodice, QStringLiteral("V1"));
    // The editor's own record must agree with the stored favourite, and it has to be of the
    // accounting type to hold VAT options.
    auto* propri = dynamic_cast<ConvertTo_Parametri_ContaBase*>(editor->GetParametriDlg());
    QVERIFY(propri);
    QCOMPARE(propri->parametriIva.csSingoloCodice, QStringLiteral("V1"));
}

KIVARA_REGISTER_TEST(ContaBaseWindowEsportaTest)
#include "tst_contabasewindow_esporta.moc"
