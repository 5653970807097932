/*
 * Creates, connects and deletes the program-wide service objects behind static pointers. Start()
 * makes those that are still null, then reads the settings, counts the start and connects the
 * settings' change signal; Stop() tears them down in a fixed order and leaves the pointers null.
 * The window manager is observed, not owned. The name of the last saved printer lives in a
 * function static, from which RestoreAppPrinter() sets up a printer.
 */
#include "base/toolmgr.h"

#include "base/appstatistics.h"
#include "base/copiarighebuffer.h"
#include "base/findmgr.h"
#include "base/impostazionibase.h"
#include "base/kivcartmgr.h"
#include "base/msgmgr.h"
#include "base/strufindreplace.h"
#include "base/waittool.h"
#include "ui/kdwindowmangager.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Taken while the library loads, before the program entry runs.
const qint64 loadTimeMSecs = QDateTime::currentMSecsSinceEpoch();

QString& appPrinterName()
{
    static QString name;
    return name;
}

// A QPointer turns null when the manager is destroyed, so GetWinMgr() does not return a dangling
// pointer.
QPointer<KDWindowMangager>& windowManager()
{
    static QPointer<KDWindowMangager> manager;
    return manager;
}

template <typename T> void deleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

} // namespace

ImpostazioniBase* ToolMgr::impostazioniBase = nullptr;
KivCartMgr* ToolMgr::cartMgr = nullptr;
FindMgr* ToolMgr::findMgr = nullptr;
MsgMgr* ToolMgr::msgMgr = nullptr;
StruFindReplace* ToolMgr::datiFind = nullptr;
WaitTool* ToolMgr::waitTool = nullptr;
CopiaRigheBuffer* ToolMgr::copyRigheBuffer = nullptr;
AppStatistics* ToolMgr::appStatistics = nullptr;
Pr2App* ToolMgr::tApplication = nullptr;

// A repeated call keeps the existing objects but reads the settings and counts a start again; the
// unique connection is not doubled.
bool ToolMgr::Start()
{
    if (!impostazioniBase)
        impostazioniBase = new ImpostazioniBase;
    if (!cartMgr)
        cartMgr = new KivCartMgr;
    if (!findMgr)
        findMgr = new FindMgr;
    if (!msgMgr)
        msgMgr = new MsgMgr;
    if (!datiFind)
        datiFind = new StruFindReplace;
    if (!waitTool)
        waitTool = new WaitTool;
    if (!copyRigheBuffer)
        copyRigheBuffer = new CopiaRigheBuffer;
    if (!appStatistics)
        appStatistics = new AppStatistics;
    appPrinterName().clear();

    impostazioniBase->ReadImpostazioniFromProfile();
    appStatistics->AddApplicationStart();
    QObject::connect(impostazioniBase, &ImpostazioniBase::ImpostazioniChanged, cartMgr,
        &KivCartMgr::UpdateImpostazioniBaseChange, Qt::UniqueConnection);
    return true;
}

void ToolMgr::Stop()
{
    if (impostazioniBase && cartMgr)
        QObject::disconnect(impostazioniBase, nullptr, cartMgr, nullptr);
    deleteAndClear(cartMgr);
    deleteAndClear(impostazioniBase);
    deleteAndClear(findMgr);
    deleteAndClear(msgMgr);
    deleteAndClear(datiFind);
    deleteAndClear(waitTool);
    deleteAndClear(copyRigheBuffer);
    // The settings are gone by now, so the stop is counted without its time entry.
    if (appStatistics)
        appStatistics->AddApplicationStop();
    // Deleted last, because the stop is counted through it.
    deleteAndClear(appStatistics);
}

KDWindowMangager* ToolMgr::GetWinMgr()
{
    return windowManager().data();
}

// Call it after Start(): without `impostazioniBase` the manager is stored but not connected. Null
// only clears the pointer.
void ToolMgr::SetWinMgr(KDWindowMangager* manager)
{
    windowManager() = manager;
    // Once per manager however often it is registered.
    if (manager && impostazioniBase) {
        QObject::connect(impostazioniBase, &ImpostazioniBase::ImpostazioniChanged, manager,
            &KDWindowMangager::RifareVisualizzazione, Qt::UniqueConnection);
    }
}

StruFindReplace ToolMgr::GetDatiFind()
{
    return datiFind ? *datiFind : StruFindReplace();
}

// Works before Start() too, which then keeps the object made here.
void ToolMgr::SetDatiFind(const StruFindReplace& request)
{
    if (!datiFind)
        datiFind = new StruFindReplace(request);
    else
        *datiFind = request;
}

// Whole seconds, the rest cut off: 2900 ms gives 2.
int ToolMgr::GetSecondsFromStart()
{
    return int((QDateTime::currentMSecsSinceEpoch() - loadTimeMSecs) / 1000);
}

// An invalid or nameless printer leaves the name saved earlier in place.
void ToolMgr::SaveAppPrinter(QPrinter* printer)
{
    if (!printer || !printer->isValid() || printer->printerName().isEmpty())
        return;
    appPrinterName() = printer->printerName();
}

// Tries the remembered printer if it is still installed, then the installed ones in turn until one
// is valid, and falls back to PDF output.
void ToolMgr::RestoreAppPrinter(QPrinter* printer)
{
    if (!printer)
        return;
    const QStringList available = QPrinterInfo::availablePrinterNames();
    const QString remembered = appPrinterName();
    if (!remembered.isEmpty() && available.contains(remembered)) {
        printer->setPrinterName(remembered);
        if (!printer->isValid())
            qDebug() << "Default printer not valid:" << remembered;
    }
    for (int i = 0; !printer->isValid() && i < available.size(); ++i)
        printer->setPrinterName(available.at(i));
    // A valid printer that reports no resolution is refused as well and ends in PDF output.
    if (printer->isValid() && printer->logicalDpiX() > 0 && printer->logicalDpiY() > 0)
        return;
    if (available.isEmpty())
        qDebug() << "No printer available, does the required qt plugin is installed?";
    else
        qDebug() << "No valid printer found, available printers are:" << available.join(QLatin1Char(','));
    printer->setOutputFormat(QPrinter::PdfFormat);
}
