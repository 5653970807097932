#include "devtools/testunit/base/bigdata_test.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importaconti.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

constexpr int LIMITE_SMART_FILL = 1024;
constexpr int NcdData = 1010;

KDWindowMangager* finestre()
{
    return qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr());
}

QString baseDir()
{
    return TestSuite::getInstance()->getTestBaseDir();
}

// A search of the transactions in the form cells are typed in, ignoring case,
// in the whole table.
StruFindReplace findRequest(
    int tableId, const QString& find, bool wholeWord, const QString& replace = QString())
{
    StruFindReplace datiFiRe(tableId, !replace.isNull());
    datiFiRe.findText = find;
    datiFiRe.replaceText = replace;
    datiFiRe.wholeWord = wholeWord;
    datiFiRe.caseMode = 0;
    datiFiRe.textForm = StruFindReplace::EditorText;
    datiFiRe.replaceMode = false;
    datiFiRe.selectedAreaOnly = false;
    return datiFiRe;
}

} // namespace

void TestBigData::initTestCase()
{
    QElapsedTimer timer;
    timer.start();
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    QVERIFY(settings);
    savedZoom = settings->Zoom;
    savedLimitSmartFill = settings->LimitSmartFill;
    settings->LimitSmartFill = LIMITE_SMART_FILL;
    const QString path = baseDir() + QStringLiteral("unittest/test_bigdata_veltrisca.ac2");
    KivCartella* kivCartella
        = ToolMgr::cartMgr ? ToolMgr::cartMgr->LeggiDaFile(path, QString(), false) : nullptr;
    QVERIFY(kivCartella);
    contaBase = dynamic_cast<ContBase*>(kivCartella->GetKivAction());
    if (!contaBase)
        ToolMgr::cartMgr->RilasciaKivCartella(kivCartella, false);
    QVERIFY(contaBase);
    kdWindow = finestre() ? finestre()->showKivWindow(kivCartella) : nullptr;
    if (kdWindow)
        (void)QTest::qWaitForWindowExposed(kdWindow, 1000);
    // The window holds a reference of its own.
    ToolMgr::cartMgr->RilasciaKivCartella(contaBase->GetCartella(), false);
    if (!kdWindow)
        contaBase = nullptr;
    QVERIFY(kdWindow);
    timeToOpenFile = int(timer.restart());
}

void TestBigData::cleanupTestCase()
{
    if (contaBase) {
        // Closing then asks nothing and writes nothing.
        contaBase->GetCartella()->SetModified(false);
        if (kdWindow && kdWindow->parentWidget())
            delete kdWindow->parentWidget();
    }
    kdWindow = nullptr;
    contaBase = nullptr;
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase) {
        settings->LimitSmartFill = savedLimitSmartFill;
        settings->Zoom = savedZoom;
        settings->ImpostazioniChanged();
    }
}

void TestBigData::testTimeToOpenFile()
{
    emit testFunctionTerminated(
        timeToOpenFile < 6000, QStringLiteral("testTimeToOpenFile"), timeToOpenFile);
    QVERIFY2(timeToOpenFile < 6000, "Time to open file exceeded");
}

void TestBigData::testTimeToRecheckAccounting()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(kdWindow);
    kdWindow->RicontrollaContabilita();
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 8000, QStringLiteral("testTimeToRecheckAccounting"), elapsedTime);
    QVERIFY2(elapsedTime < 8000, "Time to recheck accounting exceeded");
}

void TestBigData::testTimeToAccountCard()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    SchedaConto_Parametri parametri;
    IPreferiti preferiti = contaBase->FaiSchedaConto_Preferiti();
    parametri.listaConti.VuotaLista();
    parametri.listaConti.AddItem(QStringLiteral("330000"));
    preferiti.SetParametriPreferito(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), parametri);
    preferiti.Salva(true);
    kdWindow->SchedaContoVisualizza(
        QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), KivDataWindow::VisualizzaFlags());
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 6000, QStringLiteral("testTimeToAccountCard"), elapsedTime);
    QVERIFY2(elapsedTime < 6000, "Time to calculate account card exceeded");
}

void TestBigData::testTimeToAccountingReport()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    ProspettoParam param;
    param.tipoProspetto = 0;
    param.paramContiPeriodo.tipoSuddivisione = 1;
    param.paramContiPeriodo.contiPeriodiNrMesi = 3;
    param.paramContiPeriodo.colonnaTotalePeriodi = true;
    AccountingReportDoppia report(contaBase, param);
    report.Esegui();
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 18000, QStringLiteral("testTimeToAccountingReport"), elapsedTime);
    QVERIFY2(elapsedTime < 18000, "Time to calculate accounting report exceeded");
}

void TestBigData::testTimeToFindAllText()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    KDTabDati* tabMov = contaBase->tabMov;
    QVERIFY(tabMov);
    TabDatiView* tabDatiView = kdWindow->ShowKivDataUnit(tabMov, 0, NcdData);
    QVERIFY(tabDatiView);
    StruFindReplace datiFiRe = findRequest(tabMov->GetId(), QStringLiteral("natale"), false);
    QVERIFY(tabDatiView->TestoFindAll(datiFiRe));
    tabDatiView->Undo();
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 7000, QStringLiteral("testTimeToFindAllText"), elapsedTime);
    QVERIFY2(elapsedTime < 7000, "Time to find text exceeded");
}

void TestBigData::testTimeToFindNextText()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    KDTabDati* tabMov = contaBase->tabMov;
    QVERIFY(tabMov);
    TabDatiView* tabDatiView = kdWindow->ShowKivDataUnit(tabMov, 0, NcdData);
    QVERIFY(tabDatiView);
    StruFindReplace datiFiRe = findRequest(tabMov->GetId(), QStringLiteral("P-51128"), true);
    QVERIFY(tabDatiView->TestoFindNext(datiFiRe, false, false));
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 5000, QStringLiteral("testTimeToFindNextText"), elapsedTime);
    QVERIFY2(elapsedTime < 5000, "Time to find text exceeded");
}

void TestBigData::testTimeToFindPreviousText()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    KDTabDati* tabMov = contaBase->tabMov;
    QVERIFY(tabMov);
    TabDatiView* tabDatiView = kdWindow->ShowKivDataUnit(tabMov, tabMov->GetNrRighe() - 1, NcdData);
    QVERIFY(tabDatiView);
    StruFindReplace datiFiRe = findRequest(tabMov->GetId(), QStringLiteral("P-35775"), true);
    datiFiRe.startRow = 0;
    datiFiRe.startColumn = 0;
    QVERIFY(tabDatiView->TestoFindNext(datiFiRe, true, false));
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 5000, QStringLiteral("testTimeToFindPreviousText"), elapsedTime);
    QVERIFY2(elapsedTime < 5000, "Time to find text exceeded");
}

void TestBigData::testTimeToReplaceAllText()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    KDTabDati* tabMov = contaBase->tabMov;
    QVERIFY(tabMov);
    TabDatiView* tabDatiView = kdWindow->ShowKivDataUnit(tabMov, 0, NcdData);
    QVERIFY(tabDatiView);
    StruFindReplace datiFiRe
        = findRequest(tabMov->GetId(), QStringLiteral("natale"), false, QStringLiteral("Natale"));
    QVERIFY(tabDatiView->TestoReplaceAll(datiFiRe));
    tabDatiView->Undo();
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 7000, QStringLiteral("testTimeToReplaceAllText"), elapsedTime);
    QVERIFY2(elapsedTime < 7000, "Time to replace all text exceeded");
}

void TestBigData::testTimeToImportAccountBalances()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    ImportaConti_Parametri parametri;
    parametri.opSostDescrizione = false;
    parametri.opSostSaldoAper = true;
    parametri.opAggNuovi = false;
    parametri.opCentriCosto = true;
    parametri.opQuinta = false;
    CD_ImportaConti importaConti(contaBase,
        baseDir() + QStringLiteral("unittest/test_bigdata_veltrisca_aperture.txt"), parametri,
        false);
    importaConti.utf8 = true;
    // clang-format off
    QVERIFY(importaConti.ImportaTxtColHeader( contaBase->tabConti));
    // clang-format on
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 24000, QStringLiteral("testTimeToImportAccountBalances"), elapsedTime);
    QVERIFY2(elapsedTime < 24000, "Time to import accounts open balances exceeded");
}

void TestBigData::testTimeToGetSmartFillDescrMov()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    KivPairModel listaCc;
    for (const QString& testo : { QString(), QStringLiteral("a"), QStringLiteral("!$#£") }) {
        listaCc.clear();
        contaBase->GetSmartFills_Des(testo, listaCc, -1);
        QVERIFY(listaCc.rowCount() <= LIMITE_SMART_FILL);
    }
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 400, QStringLiteral("testTimeToGetSmartFillDescrMov"), elapsedTime);
    QVERIFY2(elapsedTime < 400, "Time to get smart fill for description exceeded");
}

void TestBigData::testTimeToGetSmartFillAccount()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    KivPairModel listaCc;
    for (const QString& testo :
        { QString(), QStringLiteral("0"), QStringLiteral("it"), QStringLiteral("!$#£") }) {
        listaCc.clear();
        contaBase->GetSmartFills_ContoNormale(testo, 0, true, false, listaCc);
        QVERIFY(listaCc.rowCount() <= LIMITE_SMART_FILL);
    }
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 200, QStringLiteral("testTimeToGetSmartFillAccount"), elapsedTime);
    QVERIFY2(elapsedTime < 200, "Time to get smart fill for account number");
}

void TestBigData::testTimeToChangeDefaultStyle()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(contaBase);
    KivCartella* cartella = contaBase->GetCartella();
    // 14 points (140) in italics (2048).
    cartella->GetDatiBase().stileDefault = 2188;
    cartella->NotifyDefaultFontChange();
    ToolMgr::impostazioniBase->Zoom += 20;
    ToolMgr::impostazioniBase->ImpostazioniChanged();
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 4000, QStringLiteral("testTimeToChangeDefaultStyle"), elapsedTime);
    QVERIFY2(elapsedTime < 4000, "Time to change default style");
}

void TestBigData::testTimeToChangeZoom()
{
    QElapsedTimer timer;
    timer.start();
    QVERIFY(ToolMgr::impostazioniBase);
    ToolMgr::impostazioniBase->Zoom += 40;
    ToolMgr::impostazioniBase->ImpostazioniChanged();
    const int elapsedTime = int(timer.restart());
    emit testFunctionTerminated(
        elapsedTime < 2500, QStringLiteral("testTimeToChangeZoom"), elapsedTime);
    QVERIFY2(elapsedTime < 2500, "Time to change zoom exceeded");
}

KIVARA_REGISTER_SELFTEST(TestBigData)
