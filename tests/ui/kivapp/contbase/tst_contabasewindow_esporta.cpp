#include "base/app/appmsg.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"

#include <QDir>
#include <QTest>

#include <memory>

namespace {

// A saved double-entry book with one transaction, opened again.
KivCartella* openBook(WindowFixture& f)
{
    std::unique_ptr<KivCartella> libro
        = DocumentBuilder(LibroContabile::opzioniDoppiaIva()).programEngine().build();
    auto* motore = libro ? dynamic_cast<ContBase*>(libro->GetKivAction()) : nullptr;
    if (!motore)
        return nullptr;
    motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
    motore->datiBaseConta.DataFine = QStringLiteral("20201231");
    LibroContabile::svuota(motore->tabConti);
    LibroContabile::svuota(motore->tabMov);
    LibroContabile::aggiungi(motore->tabConti, { { 1011, "1000" }, { 1012, "Cash" } });
    LibroContabile::aggiungi(motore->tabConti, { { 1011, "3000" }, { 1012, "Sales" } });
    LibroContabile::aggiungi(motore->tabMov,
        { { 1010, "20200301" }, { 1012, "first sale" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "70" } });
    motore->SysKey_SetSysKeyConValoriVariabili();
    const QString path = f.doc(QStringLiteral("book.ac2"));
    if (!writeDocumentFile(*libro, path))
        return nullptr;
    return f.mgr->LeggiDaFile(path, QString(), false);
}

void storeExportFavourite(KivCartella* documento, int tipo, const QString& nome)
{
    IPreferiti preferiti = documento->GetKivAction()->Archivia_Preferiti(tipo);
    ConvertTo_Parametri record(tipo, documento, nullptr);
    record.InitValues();
    record.csFileName = QStringLiteral("whole.out");
    record.apriDialogoImpostazioni = false;
    record.shellExecute = false;
    preferiti.SetParametriPreferito(nome, record);
    preferiti.Salva(false);
}

} // namespace

// The whole-document exports of an accounting window.
class ContaBaseWindowEsportaTest : public QObject
{
    Q_OBJECT

private slots:
    void exportsTheAccountingFile();
    void aFormatWithoutWriterIsReported();
};

void ContaBaseWindowEsportaTest::exportsTheAccountingFile()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    DoppiaBaseWindow window(documento, nullptr);
    storeExportFavourite(documento, ConvertTo_Parametri::JCsv, QStringLiteral("whole"));
    QVERIFY(window.EsportaFileJCsv(QStringLiteral("whole"), KivDataWindow::VisualizzaDaPreferito));

    // The journal exists only in the accounting export; JCsv leaves the
    // account cards out unless asked.
    const QByteArray scritto = cartmgrtest::readBytes(f.doc(QStringLiteral("whole.out")));
    QVERIFY2(scritto.contains("{\"table\":\"Journal\"}") && scritto.contains("first sale")
            && scritto.contains("{\"table\":\"FileInfo\"}"),
        scritto.left(2000).constData());
    QVERIFY(!scritto.contains("AccountCard"));
}

void ContaBaseWindowEsportaTest::aFormatWithoutWriterIsReported()
{
    WindowFixture f;
    KivCartella* documento = openBook(f);
    QVERIFY(documento);
    DoppiaBaseWindow window(documento, nullptr);
    storeExportFavourite(documento, ConvertTo_Parametri::Latex, QStringLiteral("latex"));
    QVERIFY(!window.EsportaFile(
        QStringLiteral("latex"), ConvertTo_Parametri::Latex, KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(!QFile::exists(f.doc(QStringLiteral("whole.out"))));
    const QString atteso
        = AppMsg(AppMsg::ERR_ESPORTA_FORMATO, -1).translate(nullptr).arg(QStringLiteral("LaTeX"));
    QVERIFY2(f.messageTexts().contains(atteso), qPrintable(f.messageTexts().join('|')));
}

KIVARA_REGISTER_TEST(ContaBaseWindowEsportaTest)
#include "tst_contabasewindow_esporta.moc"
