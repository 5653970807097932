// How a file name reaches the main window and what becomes of it: documents
// through the document manager, resource collections through the resource
// compiler, app packages through the add-on manager; and drops, links and
// the platform's file-open events.

#include "ui/mainwindow/kiv80.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "cloud/filedownloader.h"
#include "system/textutils.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/filtri/dlggestiscifiltri.h"
#include "ui/panels/dlgfindandreplace.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>

namespace {

// The text after the last dot of the file name; case is kept.
QString lastSuffix(const QString& fileName)
{
    return QFileInfo(fileName).suffix();
}

// The file name a URL ends in, fully decoded.
QString urlFileName(const QUrl& url)
{
    return QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
}

} // namespace

void kiv80::open(const QString& fileName)
{
    if (fileName.isEmpty())
        return;
    const QString suffix = lastSuffix(fileName);
    if (suffix == QLatin1String("qrc")) {
        compileResourceFile(fileName);
        return;
    }
    if (suffix == CProgrVersion::GetFileExtentionApps()) {
        installApp(QUrl::fromLocalFile(fileName));
        return;
    }
    const QFileInfo info(fileName);
    if (info.isSymLink()) {
        // A link that leads nowhere is reported by the document manager.
        openFile(info.symLinkTarget(), false);
        return;
    }
    openFile(fileName, false);
}

void kiv80::openFileReadOnly(const QString& fileName)
{
    openFile(fileName, true);
}

void kiv80::openFile(const QString& fileName, bool readOnly)
{
    activateWindow();
    AppMsg text(AppMsg::APERTURAFILE, -1);
    text.addArg(fileName);
    WaitToolAccess wait(text, 1);
    KivCartMgr* manager = ToolMgr::cartMgr;
    if (!manager)
        return;
    KivCartella* document = manager->LeggiDaFile(fileName, QString(), true);
    if (!document) {
        // The manager has said why; the status bar does not call it done.
        if (wait.GetWaitTool())
            wait->SetFailed();
        return;
    }
    if (KivDataWindow* window = m_winMgr ? m_winMgr->showKivWindow(document) : nullptr)
        window->AggiornaTabelle();
    manager->RilasciaKivCartella(document, true);
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->OpenFileLastDirectory = TipoFile::EstraiPath(fileName);
    if (readOnly)
        document->SetReadOnly();
}

void kiv80::open()
{
    const QString filter
        = AppCommonFileTypes(AppCommonFileTypes::Document)
              .FileFilterString({ AppCommonFileTypes::Qrc, AppCommonFileTypes::AllFiles });
    const QString start
        = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->OpenFileLastDirectory : QString();
    const QString name = QFileDialog::getOpenFileName(this, QString(), start, filter);
    if (!name.isEmpty())
        open(name);
}

void kiv80::installApp(QUrl url)
{
    if (!KivMessageBox::Continue(
            tr("Do you want to install the app '%1'?").arg(url.toString()), nullptr))
        return;
    auto* dialog = new DlgGestisciFiltri(IFilter::TASK_ALL, nullptr, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const QString local = url.toLocalFile();
    if (!local.isEmpty() && QFileInfo(local).isFile()) {
        dialog->AggiungiFiltro(local, url.toString());
        return;
    }
    // The manager fetches code from the web only over a checked connection;
    // what it refuses it says in the open dialog.
    dialog->AggiungiFiltroDaUrl(url);
}

QString kiv80::resourceCompilerPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("rcc"));
}

void kiv80::compileResourceFile(QString fileName)
{
    QString output = fileName;
    TipoFile::CambiaEstensione(output, CProgrVersion::GetFileExtentionApps());
    const TextDef compilerMessage = AppMsg(AppMsg::MSG_QRCCOMPILER, -1);
    if (!KivMessageBox::Continue(compilerMessage,
            tr("Do you want to compile the resource file '%1'?")
                .arg(QFileInfo(fileName).fileName()),
            QMessageBox::Ok, nullptr))
        return;
    if (QFileInfo::exists(output)
        && !KivMessageBox::Continue(AppMsg(AppMsg::ERR_FILEGIAESISTERISCRIVI, -1), output,
            QMessageBox::Cancel, currentKivWindow()))
        return;

    const QString compiler = resourceCompilerPath();
    QString result;
    if (!QFileInfo::exists(compiler)) {
        result = tr("QRC compiler not found: %1").arg(compiler);
    } else {
        QProcess process;
        process.start(
            compiler, { QStringLiteral("-binary"), fileName, QStringLiteral("-o"), output });
        // The wait for the start counts within the one for the end.
        const bool finished = process.waitForFinished(CompilerTimeoutMs);
        const bool started = finished || process.state() == QProcess::Running;
        if (started && !finished) {
            // A compiler that hangs would otherwise keep running unseen and
            // might still write the package later.
            process.kill();
            process.waitForFinished(CompilerTimeoutMs);
            result
                = tr("Error compiling resources: %1")
                      .arg(tr("the compiler did not finish within %1 ms.").arg(CompilerTimeoutMs));
        } else if (!started || process.exitStatus() == QProcess::CrashExit) {
            result = tr("Error compiling resources: %1")
                         .arg(QStringLiteral("The programm '%1' failed to start.").arg(compiler));
        } else if (process.exitCode() != 0) {
            result = tr("Error compiling resources: %1")
                         .arg(QString::fromUtf8(process.readAllStandardError()));
        } else {
            result = tr("Resources compiled to: %1").arg(output);
        }
    }
    KivMessageBox::Information(compilerMessage, result, nullptr);
}

void kiv80::newFile()
{
    KivCartMgr* manager = ToolMgr::cartMgr;
    if (!manager)
        return;
    KivCartella* document = manager->CreaNuovaKivCartella();
    if (!document)
        return;
    if (KivDataWindow* window = m_winMgr ? m_winMgr->showKivWindow(document) : nullptr)
        window->ProprietaFileModifica(0);
    manager->RilasciaKivCartella(document, true);
}

void kiv80::convertFile()
{
    KivDataWindow* window = currentKivWindow();
    if (!window)
        return;
    WaitToolAccess wait(TextUtils::StrippedTextMenu(m_convertFileAct->text()), 1);
    KivCartella* document = window->ConvertiFile();
    if (!document)
        return;
    m_winMgr->showKivWindow(document);
    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(document, true);
}

KivDataWindow* kiv80::showKivCartella(KivCartella* cartella)
{
    if (!cartella || !m_winMgr)
        return nullptr;
    return m_winMgr->showKivWindow(cartella);
}

KivDataWindow* kiv80::showKivCartella(KivCartella* cartella, int dataId, int nrRiga, int ncd)
{
    if (!cartella || !m_winMgr)
        return nullptr;
    return m_winMgr->showKivWindow(cartella, dataId, nrRiga, ncd);
}

void kiv80::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls())
        return;
    const QList<QUrl> urls = data->urls();
    for (int i = 0; i < urls.size() && i < MaxDroppedUrls; ++i) {
        const QUrl& url = urls.at(i);
        const QString local = url.toLocalFile();
        if ((!local.isEmpty() && QFileInfo(local).isFile())
            || !QFileInfo(urlFileName(url)).completeSuffix().isEmpty()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void kiv80::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    const QList<QUrl> urls = data && data->hasUrls() ? data->urls() : QList<QUrl>();
    // Only the first ones of a huge drop are looked at, so a drop cannot
    // start thousands of openings or downloads.
    for (int i = 0; i < urls.size() && i < MaxDroppedUrls; ++i) {
        const QUrl& url = urls.at(i);
        const QString local = url.isLocalFile() ? url.toLocalFile() : QString();
        const QFileInfo info(local);
        if (!local.isEmpty() && info.isSymLink()) {
            open(info.symLinkTarget());
            continue;
        }
        if (!local.isEmpty() && info.isFile()) {
            open(local);
            continue;
        }
        const QString name = urlFileName(url);
        if (lastSuffix(name) == CProgrVersion::GetFileExtentionApps()) {
            installApp(url);
            continue;
        }
        if (CProgrVersion::GetAllAcceptedExtensions().contains(
                TipoFile::EstraiEstensione(name), Qt::CaseSensitive))
            downloadAndOpen(url);
    }
    event->setDropAction(event->proposedAction());
    event->accept();
}

// The system's temporary folder is shared with other users: the downloader
// creates the file new under its free name, never through a link or over a
// file someone put there. The file stays after the run, as any file put
// there does.
void kiv80::downloadAndOpen(const QUrl& url)
{
    FileDownloader* downloader = FileDownloader::instance(nullptr);
    if (m_listenedDownloader != downloader) {
        m_listenedDownloader = downloader;
        m_dropDownloads.clear();
        connect(downloader, &FileDownloader::DownloadFinished, this,
            [this](quint64 download, const QString& path) {
                if (m_dropDownloads.remove(download) && !path.isEmpty())
                    open(path);
            });
    }
    m_dropDownloads.insert(downloader->startDownload(QDir::tempPath(), url));
}

bool kiv80::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_0 && (key->modifiers() & Qt::ControlModifier)
            && ToolMgr::impostazioniBase) {
            ToolMgr::impostazioniBase->Zoom = 120;
            zoomPercChanged();
        }
        break;
    }
    case QEvent::ApplicationStateChange:
        // The find window stays on top of every window: it goes when the
        // user turns to another program.
        if (static_cast<QApplicationStateChangeEvent*>(event)->applicationState()
            == Qt::ApplicationInactive)
            DlgFindAndReplace::CloseDialog();
        break;
    case QEvent::FileOpen:
        open(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    default:
        break;
    }
    return QMainWindow::eventFilter(object, event);
}
