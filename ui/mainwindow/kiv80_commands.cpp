// The menu commands of the main window. Those of a document go to the
// current document window and do nothing without one; the rest open help,
// portal pages, the program options and the support mail.

#include "ui/mainwindow/kiv80.h"

#include "base/app/pr2app.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "portal/helpmgr.h"
#include "portal/kivaraportal.h"
#include "system/csystem.h"
#include "ui/desktop/desktoptool.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/screencapture.h"
#include "ui/mainwindow/screenfit.h"
#include "ui/panels/wdgmessagelist.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/settings/dlgimpostazionibase.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QMdiArea>
#include <QMessageBox>

namespace {

// Runs the operation on the current document window, when there is one.
// The table commands that the table view does not offer yet say so.
template <typename Operation> void forward(const kiv80* main, Operation operation)
{
    if (KivDataWindow* window = main->currentKivWindow())
        operation(window);
}

void openPortalPage(KivaraPortal::WebPage page)
{
    if (!KivaraPortal::Instance()) {
        CSystem::MessageBeep(0);
        return;
    }
    KivaraPortal::OpenWebPageInBrowser(page);
}

} // namespace

void kiv80::addFunctionalities()
{
    forward(this, [](KivDataWindow* w) { w->AggiungiFunzionalita(); });
}

void kiv80::addOneRow()
{
    forward(this, [](KivDataWindow* w) { w->RigheAddOne(); });
}

void kiv80::copy()
{
    forward(this, [](KivDataWindow* w) { w->EditCopy(); });
}

void kiv80::copyFromAbove()
{
    forward(this, [](KivDataWindow* w) { w->CampoRiprendiDaSopra(); });
}

void kiv80::createFileCopy()
{
    KivDataWindow* window = currentKivWindow();
    KivCartella* document = window ? window->CreaCopiaFile() : nullptr;
    if (!document)
        return;
    m_winMgr->showKivWindow(document);
    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(document, true);
}

void kiv80::cut()
{
    forward(this, [](KivDataWindow* w) { w->EditCut(); });
}

void kiv80::eseguiMacro()
{
    forward(this, [](KivDataWindow* w) { w->EseguiMacro(); });
}

void kiv80::exportPdf()
{
    forward(this, [](KivDataWindow* w) { w->EsportaFilePdf(); });
}

void kiv80::fileInfo()
{
    forward(this, [](KivDataWindow* w) { w->FileInfoVisualizza(); });
}

void kiv80::fileMerge()
{
    forward(this, [](KivDataWindow* w) { w->UnisciFile(); });
}

void kiv80::fileProperties()
{
    forward(this, [](KivDataWindow* w) { w->ProprietaFileModifica(0); });
}

void kiv80::find()
{
    forward(this, [](KivDataWindow* w) { w->TestoFind(); });
}

void kiv80::findNext()
{
    forward(this, [](KivDataWindow* w) { w->TestoFindNext(); });
}

void kiv80::openContainingFolder()
{
    forward(this, [](KivDataWindow* w) { w->ApriCartella(); });
}

void kiv80::pageSetup()
{
    forward(this, [](KivDataWindow* w) { w->FormatoPaginaModifica(); });
}

void kiv80::paste()
{
    forward(this, [](KivDataWindow* w) { w->EditPaste(); });
}

void kiv80::preview()
{
    forward(this, [](KivDataWindow* w) { w->Anteprima(); });
}

void kiv80::print()
{
    forward(this, [](KivDataWindow* w) { w->Stampa(); });
}

void kiv80::printAsPdf()
{
    forward(this, [](KivDataWindow* w) { w->StampaInPdf(); });
}

void kiv80::recalculateAccounting()
{
    forward(this, [](KivDataWindow* w) { w->RicalcolaTotali(); });
}

void kiv80::recheckAccounting()
{
    forward(this, [](KivDataWindow* w) { w->RicontrollaContabilita(); });
}

void kiv80::redo()
{
    forward(this, [](KivDataWindow* w) { w->Redo(); });
}

void kiv80::save()
{
    forward(this, [](KivDataWindow* w) { w->SalvaFile(); });
}

void kiv80::saveAs()
{
    forward(this, [](KivDataWindow* w) { w->SalvaFileConNome(); });
}

void kiv80::selectAll()
{
    forward(this, [](KivDataWindow* w) { w->SelectAll(); });
}

void kiv80::sendEmail()
{
    forward(this, [](KivDataWindow* w) { w->InviaFilePerMail(); });
}

void kiv80::setStyleBold()
{
    forward(this, [](KivDataWindow* w) { w->StileSetBold(); });
}

void kiv80::setupFields()
{
    forward(this, [](KivDataWindow* w) { w->ListaCampiModifica(); });
}

void kiv80::undo()
{
    forward(this, [](KivDataWindow* w) { w->Undo(); });
}

void kiv80::closeFile()
{
    if (m_winMgr)
        m_winMgr->closeCurrentKivWindows();
}

void kiv80::saveAll()
{
    if (m_winMgr) {
        const QList<KivDataWindow*> windows = m_winMgr->listKivWindows(QMdiArea::CreationOrder);
        for (KivDataWindow* window : windows)
            window->SalvaFile();
    }
    updateActions();
}

void kiv80::showPrintPreviewWindow()
{
    if (DlgPrintPreview2* preview = DlgPrintPreview2::getPreview()) {
        preview->show();
        preview->raise();
        preview->activateWindow();
    }
}

void kiv80::openSupportPage()
{
    openPortalPage(KivaraPortal::Support);
}

void kiv80::openUpdatePage()
{
    openPortalPage(KivaraPortal::Updates);
}

void kiv80::openContactFormPage()
{
    openPortalPage(KivaraPortal::ContactForm);
}

void kiv80::help()
{
    if (m_messageList && m_messageList->hasFocus() && m_messageList->openHelp())
        return;
    if (KivDataWindow* window = currentKivWindow()) {
        if (window->OpenHelp())
            return;
    }
    HelpMgr::ShowIndex();
}

void kiv80::openTopicHelp(QUrl topic)
{
    HelpMgr::ShowTopic(topic.toString());
}

void kiv80::openShortcutHelp()
{
    HelpMgr::ShowShorcutHelp(this);
}

void kiv80::runProgramOptions(bool developerPage)
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (settings) {
        DlgImpostazioniBase dialog(*settings, this);
        if (developerPage)
            dialog.ShowTabDevelopper();
        if (dialog.exec() == QDialog::Accepted)
            emit settings->ImpostazioniChanged();
    }
    updateScreenshotShortcut();
}

void kiv80::changeProgramOptions()
{
    runProgramOptions(false);
}

void kiv80::openDevelopperTab()
{
    runProgramOptions(true);
}

void kiv80::emailToSupport()
{
    const QString subject = CProgrVersion::GetAppFullName() + QStringLiteral(" Beta - Feedback");
    const QStringList lines { QString(), QString(),
        QStringLiteral("Product: %1").arg(CProgrVersion::GetAppLocalisedFullName()),
        QStringLiteral("Version: %1, %2")
            .arg(CProgrVersion::GetCurrentVersionString(), CProgrVersion::GetSerialNumber()),
        QStringLiteral("Operating system: ") + CSystem::GetOsName() + QStringLiteral(" (")
            + CSystem::GetSystemDetails() + QLatin1Char(')'),
        QStringLiteral("Keyboard language: ") + QGuiApplication::inputMethod()->locale().name() };
    DesktopTool::SendMail(Pr2App::GetMailAddressSupport(), subject, lines.join(QLatin1Char('\n')));
}

void kiv80::createDocImage()
{
    ScreenCapture capture;
    capture.createDocImageApp(this, currentKivWindow(), QString());
}

void kiv80::verifyScreenSize()
{
    ScreenFit::verifyScreenSize();
}

void kiv80::notImplemented()
{
    QMessageBox::information(this, QStringLiteral("Information"),
        QStringLiteral("This function is not yet implemented"), QMessageBox::Ok);
}

void kiv80::testShowMenu() { }

void kiv80::testHideMenu() { }

void kiv80::showTestMenu(bool) { }
