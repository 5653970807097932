#include "ui/kivapp/filtri/dlggestiscifiltri.h"

#include "base/app/pr2app.h"
#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/impostazionibase.h"
#include "base/services/iwindowmanager.h"
#include "base/services/toolmgr.h"
#include "cloud/filedownloader.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/jsrunstops.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "kivapp/filtri/jsscripts/jswatchdog.h"
#include "portal/addonsupdater.h"
#include "portal/helpmgr.h"
#include "system/cdate.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/inputdialog.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/filtri/dlgdetailsaddon.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QJSEngine>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace Ui {

void DlgGestisciFiltri::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgGestisciFiltri"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->resize(418, 336);
    verticalLayout_2 = new QVBoxLayout(dialog);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    filtersListWidget = new QListWidget(dialog);
    filtersListWidget->setObjectName(QStringLiteral("filtersListWidget"));
    horizontalLayout->addWidget(filtersListWidget);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    const auto button = [dialog](QBoxLayout* layout, const char* name) {
        auto* created = new QPushButton(dialog);
        created->setObjectName(QString::fromLatin1(name));
        layout->addWidget(created);
        return created;
    };
    detailsFilterButton = button(verticalLayout, "detailsFilterButton");
    detailsFilterButton->setAutoDefault(true);
    settingsFilterButton = button(verticalLayout, "settingsFilterButton");
    modifyFilterButton = button(verticalLayout, "modifyFilterButton");
    deleteFilterButton = button(verticalLayout, "deleteFilterButton");
    helpFilterButton = button(verticalLayout, "helpFilterButton");
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addLayout(verticalLayout);
    verticalLayout_2->addLayout(horizontalLayout);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    importFilterButton = button(horizontalLayout_2, "importFilterButton");
    importFromUrlButton = button(horizontalLayout_2, "importFromUrlButton");
    updateAllFiltersButton = button(horizontalLayout_2, "updateAllFiltersButton");
    horizontalLayout_2->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_2->addLayout(horizontalLayout_2);
    verticalLayout_2->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    verticalLayout_2->addWidget(buttonBox);
    QWidget::setTabOrder(filtersListWidget, detailsFilterButton);
    QWidget::setTabOrder(detailsFilterButton, settingsFilterButton);
    QWidget::setTabOrder(settingsFilterButton, modifyFilterButton);
    QWidget::setTabOrder(modifyFilterButton, deleteFilterButton);
    QWidget::setTabOrder(deleteFilterButton, helpFilterButton);
    QWidget::setTabOrder(helpFilterButton, importFilterButton);
    QWidget::setTabOrder(importFilterButton, importFromUrlButton);
    QWidget::setTabOrder(importFromUrlButton, updateAllFiltersButton);
    retranslateUi(dialog);
}

void DlgGestisciFiltri::retranslateUi(QDialog* dialog)
{
    const auto tr
        = [](const char* text) { return QCoreApplication::translate("DlgGestisciFiltri", text); };
    dialog->setWindowTitle(tr("Manage filters"));
    detailsFilterButton->setText(tr("De&tails..."));
    settingsFilterButton->setText(tr("Params..."));
    modifyFilterButton->setText(tr("&Edit..."));
    deleteFilterButton->setText(tr("&Remove"));
    helpFilterButton->setText(tr("&Help"));
    importFilterButton->setText(tr("Add from &file..."));
    importFromUrlButton->setText(tr("Add from &url..."));
    updateAllFiltersButton->setText(tr("Up&date apps"));
}

} // namespace Ui

namespace {

constexpr int RolePath = Qt::UserRole;
constexpr int RoleId = Qt::UserRole + 1;
constexpr int RoleUri = Qt::UserRole + 2;
constexpr int RoleDescription = Qt::UserRole + 3;

bool isFilterLibrary(QFlags<IFilter::Task> flags)
{
    return flags.testFlag(IFilter::TASK_IMPORT_TRANSACTIONS);
}

// The address's file name, or "Download" when it has none. The name is
// taken after the last separator, so it stays inside the apps folder.
QString downloadName(const QUrl& url)
{
    QString name = url.fileName(QUrl::FullyDecoded);
    const int separator
        = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (separator >= 0)
        name = name.mid(separator + 1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Download");
    return name;
}

QString dropFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DataLocation)).absolutePath();
}

QString stagingRoot()
{
    return QDir(dropFolder()).filePath(QStringLiteral("downloads"));
}

// Code from the web is fetched only over a checked connection.
bool isSecureAddress(const QUrl& url)
{
    return url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace

DlgGestisciFiltri::DlgGestisciFiltri(
    QFlags<IFilter::Task> flags, KivCartella* document, QWidget* parent)
    : DlgBase(parent)
    , m_document(document)
    , m_library(isFilterLibrary(flags) ? static_cast<AddonsLibrary*>(new FilterAddonsLibrary())
                                       : new SystemAddonsLibrary())
    , m_tasks(flags)
    , m_startFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
    InitDialog();
}

DlgGestisciFiltri::DlgGestisciFiltri(KivCartella* document, QWidget* parent)
    : DlgGestisciFiltri(IFilter::TASK_ALL, document, parent)
{
}

DlgGestisciFiltri::~DlgGestisciFiltri()
{
    // Downloads still under way find no folder to be staged in.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        QDir(it.key()).removeRecursively();
    delete m_library;
}

void DlgGestisciFiltri::InitDialog()
{
    setupUi(this);
    setWindowTitle(GetDlgTitle());
    filtersListWidget->setSortingEnabled(true);
    AggiornaDatiDialog();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgGestisciFiltri::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(deleteFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::RimuoviFiltro);
    connect(detailsFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::DettagliFiltro);
    connect(settingsFilterButton, &QPushButton::clicked, this,
        &DlgGestisciFiltri::ModificaParametriFiltro);
    connect(helpFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::HelpFiltro);
    connect(importFilterButton, &QPushButton::clicked, this,
        qOverload<>(&DlgGestisciFiltri::AggiungiFiltro));
    connect(importFromUrlButton, &QPushButton::clicked, this,
        qOverload<>(&DlgGestisciFiltri::AggiungiFiltroDaUrl));
    connect(modifyFilterButton, &QPushButton::clicked, this, &DlgGestisciFiltri::ModificaFiltro);
    connect(
        updateAllFiltersButton, &QPushButton::clicked, this, &DlgGestisciFiltri::AggiornaFiltri);
    connect(filtersListWidget, &QListWidget::currentRowChanged, this,
        &DlgGestisciFiltri::AggiornaControls);
    connect(filtersListWidget, &QListWidget::itemChanged, this,
        &DlgGestisciFiltri::FiltroEnabledChanged);
    connect(
        &m_watcher, &QFileSystemWatcher::fileChanged, this, &DlgGestisciFiltri::FilterFileChanged);
    connect(FileDownloader::instance(qApp), &FileDownloader::FileDownloaded, this,
        &DlgGestisciFiltri::downloadArrived);
    connect(FileDownloader::instance(qApp), &FileDownloader::FileDownloaded, this,
        &DlgGestisciFiltri::AggiungiFiltroDaDragDrop);
    connect(FileDownloader::instance(qApp), &FileDownloader::DownloadFailed, this,
        &DlgGestisciFiltri::downloadFailed);
    setAcceptDrops(true);
    // Asked once: without a portal there is nothing to update from.
    AddOnsUpdater* probe = nullptr;
    if (auto* apps = dynamic_cast<SystemAddonsLibrary*>(m_library))
        probe = apps->GetFilterUpdater();
    else if (auto* filters = dynamic_cast<FilterAddonsLibrary*>(m_library))
        probe = filters->GetFilterUpdater();
    m_updaterAvailable = probe != nullptr;
    if (probe)
        probe->deleteLater();
    SetUpdateRunning(false);
}

QString DlgGestisciFiltri::GetDlgTitle() const
{
    return tr("Manage apps");
}

QString DlgGestisciFiltri::GetScriptInfo(IFilter* addon)
{
    if (!addon)
        return QString();
    QStringList lines { QStringLiteral("Id: %1").arg(addon->GetId()),
        QStringLiteral("Path: %1").arg(addon->GetFilterPath()) };
    lines += addon->GetDettagli();
    return lines.join(QLatin1Char('\n'));
}

void DlgGestisciFiltri::AggiornaDatiDialog()
{
    RiempiListaFiltri();
    AggiornaControls();
}

void DlgGestisciFiltri::RiempiListaFiltri()
{
    const QSignalBlocker blocker(filtersListWidget);
    filtersListWidget->clear();
    if (!m_library)
        return;
    for (IFilter* addon : m_library->GetAddonsByTasks(m_tasks)) {
        auto* item = new QListWidgetItem(addon->GetDescrizione());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(RolePath, addon->GetFilterPath());
        item->setData(RoleId, addon->GetId());
        if (auto* script = dynamic_cast<ScriptFilter*>(addon))
            item->setData(RoleUri, script->GetUri());
        item->setData(RoleDescription, addon->GetDescrizione());
        item->setCheckState(
            m_library->IsAddonEnabled(addon->GetFilterPath()) ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(GetScriptInfo(addon));
        filtersListWidget->addItem(item);
    }
}

QString DlgGestisciFiltri::currentPath() const
{
    const QListWidgetItem* item = filtersListWidget->currentItem();
    return item ? item->data(RolePath).toString() : QString();
}

void DlgGestisciFiltri::SetSelectedFilter(const QString& path)
{
    for (int row = 0; row < filtersListWidget->count(); ++row) {
        if (filtersListWidget->item(row)->data(RolePath).toString() == path)
            filtersListWidget->setCurrentRow(row);
    }
}

void DlgGestisciFiltri::AggiornaControls()
{
    settingsFilterButton->setEnabled(false);
    const QString path = currentPath();
    if (path.isEmpty() || !m_library || !m_document)
        return;
    m_watcher.addPath(path);
    IWindowManager* manager = ToolMgr::GetWinMgr();
    auto* window
        = manager ? qobject_cast<KivDataWindow*>(manager->showKivWindow(m_document)) : nullptr;
    // Only a script switched on is run to look for its settings function.
    if (!window || !m_library->IsAddonEnabled(path))
        return;
    QJSEngine engine;
    FilterContext context(nullptr, QString(), -1, QString());
    FilterTools::CompletaFilterContext(context, window);
    settingsFilterButton->setEnabled(hasSettingsFunction(engine, path, context));
}

bool DlgGestisciFiltri::hasSettingsFunction(
    QJSEngine& engine, const QString& path, const FilterContext& context)
{
    bool stopped = false;
    const bool exists = JsScripts::JsTools::ExistsJsFunction(
        engine, path, ScriptFilter::CHANGE_SETTINGS_FUNCTION(), context, &stopped);
    if (stopped) {
        const IFilter* addon = m_library ? m_library->GetAddonByPath(path) : nullptr;
        const QString name = addon ? addon->GetDescrizione() : QFileInfo(path).fileName();
        // Escape stopped it, or the limit did.
        KivMessageBox::Information(JsScripts::JsRunStops::CancelPending()
                ? tr("Loading the app '%1' was stopped: its parameters cannot be set.").arg(name)
                : tr("The app '%1' did not finish loading within %2 seconds: "
                     "its parameters cannot be set.")
                      .arg(name)
                      .arg(JsScripts::JsWatchdog::DefaultTimeoutMs / 1000),
            this);
    }
    return exists && !stopped;
}

bool DlgGestisciFiltri::taskAllowed(IFilter::Task task) const
{
    if (m_tasks.testFlag(IFilter::TASK_ALL))
        return true;
    if (task == 0)
        return m_tasks == 0;
    return (m_tasks & task) == task;
}

int DlgGestisciFiltri::install(const QString& path, const QString& uri, bool enable)
{
    if (path.isEmpty() || !m_library)
        return 0;
    QString packagePath;
    QList<QPair<QString, ScriptFilter>> scripts;
    QList<QPair<QString, const ScriptFilter*>> pairs;
    std::unique_ptr<ScriptFilter> single;
    if (AddonsLibrary::GetPackage(path, packagePath, scripts)) {
        if (scripts.isEmpty()) {
            KivMessageBox::Information(
                JsScriptMsg(JsScriptMsg::ERROR_FILTER_NOTVALID_APP, 0), this);
            return 0;
        }
        for (const auto& entry : qAsConst(scripts))
            pairs.append({ entry.first, &entry.second });
    } else {
        single = std::make_unique<ScriptFilter>(path);
        if (!single->IsValid() || single->GetId().isEmpty()) {
            KivMessageBox::Information(
                JsScriptMsg(JsScriptMsg::ERROR_FILTER_NOTVALID_RESOURCEFILE, 0), this);
            return 0;
        }
        pairs.append({ path, single.get() });
    }
    int installed = 0;
    for (const auto& pair : qAsConst(pairs)) {
        const IFilter::Task task = pair.second->GetTask();
        if (!taskAllowed(task)) {
            JsScriptMsg message(JsScriptMsg::ERROR_FILTER_NOTALLOWED_TASK, 0);
            message.addArg(IFilter::TaskToString(task)).addArg(IFilter::TasksToString(m_tasks));
            KivMessageBox::Information(message, this);
            break;
        }
        m_library->NewAddon(pair.first, pair.second->GetDescrizione(), uri);
        m_library->EnableAddon(pair.first, enable);
        ++installed;
        AggiornaDatiDialog();
        for (int row = 0; row < filtersListWidget->count(); ++row) {
            if (filtersListWidget->item(row)->data(RolePath).toString() == pair.first) {
                filtersListWidget->setCurrentRow(row);
                break;
            }
        }
    }
    return installed;
}

void DlgGestisciFiltri::AggiungiFiltro(QString localFileName, QString uri)
{
    install(localFileName, uri, true);
}

void DlgGestisciFiltri::AggiungiFiltro()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Filter to import"), m_startFolder,
        AppCommonFileTypes(AppCommonFileTypes::Script)
            .FileFilterString(AppCommonFileTypes::AddAllFilesFilter));
    if (!path.isEmpty())
        AggiungiFiltro(path, QStringLiteral("file:///") + path);
}

void DlgGestisciFiltri::AggiungiFiltroDaUrl()
{
    QString text;
    if (!InputDialog::InputText(QStringLiteral("Insert url"), text, nullptr) || text.isEmpty())
        return;
    AggiungiFiltroDaUrl(QUrl::fromEncoded(text.toLocal8Bit(), QUrl::TolerantMode));
}

void DlgGestisciFiltri::AggiungiFiltroDaUrl(QUrl url)
{
    requestDownload(url, QByteArray());
}

void DlgGestisciFiltri::AggiungiFiltroDaUrl(const QUrl& url, const QByteArray& sha256)
{
    requestDownload(url, sha256);
}

QString DlgGestisciFiltri::destinationFolder() const
{
    return QDir(Pr2App::GetStandardDirectory(dynamic_cast<SystemAddonsLibrary*>(m_library) ? 6 : 9))
        .absolutePath();
}

void DlgGestisciFiltri::refuseDownload(const QUrl& url, const QString& reason)
{
    JsScriptMsg message(JsScriptMsg::ERROR_FILTER_UNABLE_TO_DOWNLOAD, 0);
    message.addArg(url.toDisplayString()).addArg(reason);
    KivMessageBox::Critical(message, this);
    emit downloadHandled(url, false);
}

void DlgGestisciFiltri::requestDownload(const QUrl& url, const QByteArray& sha256)
{
    if (!isSecureAddress(url)) {
        refuseDownload(url, tr("Only secure (https) addresses are installed."));
        return;
    }
    const QString name = downloadName(url);
    // Each download lands in a folder of its own, away from the installed
    // apps, until it has been checked.
    const QString staging
        = QDir(stagingRoot()).filePath(QUuid::createUuid().toString(QUuid::Id128));
    if (!QDir().mkpath(staging)) {
        refuseDownload(url, tr("The download folder cannot be created."));
        return;
    }
    m_pending.insert(QDir(staging).absolutePath(), PendingDownload { url, sha256, name });
    if (!FileDownloader::instance(qApp)->startDownload(staging, url, false)) {
        m_pending.remove(QDir(staging).absolutePath());
        QDir(staging).removeRecursively();
        refuseDownload(url, tr("The download could not start."));
    }
}

void DlgGestisciFiltri::downloadArrived(const QString& stagedPath)
{
    const QString folder = QFileInfo(stagedPath).absolutePath();
    // Other downloads of the program are none of this dialog's business.
    if (!m_pending.contains(folder))
        return;
    const PendingDownload pending = m_pending.take(folder);
    QByteArray bytes;
    {
        QFile file(stagedPath);
        if (file.size() <= MaxDownloadSize && file.open(QIODevice::ReadOnly))
            bytes = file.read(MaxDownloadSize + 1);
    }
    const qint64 size = QFileInfo(stagedPath).size();
    QDir(folder).removeRecursively();
    if (size > MaxDownloadSize) {
        refuseDownload(
            pending.url, tr("The file is larger than %1 MB.").arg(MaxDownloadSize / (1024 * 1024)));
        return;
    }
    if (!pending.sha256.isEmpty()
        && QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()
            != pending.sha256.toLower()) {
        refuseDownload(pending.url, tr("The file does not match the catalogue's digest."));
        return;
    }
    emit downloadHandled(pending.url, installDownload(pending, bytes));
}

void DlgGestisciFiltri::downloadFailed(
    const QString& stagingFolder, const QUrl& url, const QString& error)
{
    const QString folder = QDir(stagingFolder).absolutePath();
    // The downloader has shown a dropped address's failure itself.
    if (folder == dropFolder() && m_pendingDrops > 0) {
        --m_pendingDrops;
        emit downloadHandled(url, false);
        return;
    }
    if (!m_pending.contains(folder))
        return;
    const PendingDownload pending = m_pending.take(folder);
    QDir(folder).removeRecursively();
    JsScriptMsg message(JsScriptMsg::ERROR_FILTER_UNABLE_TO_DOWNLOAD, 0);
    message.addArg(url.toString()).addArg(error);
    KivMessageBox::Critical(message, this);
    emit downloadHandled(pending.url, false);
}

bool DlgGestisciFiltri::installDownload(const PendingDownload& pending, const QByteArray& bytes)
{
    // The task is read before anything is written. A package has no header
    // of its own, so it counts as a command.
    QByteArray copy = bytes;
    ScriptFilter decoder { QString(), QString() };
    const ScriptFilter probe(decoder.Decodifica(&copy), QString());
    if (!taskAllowed(probe.GetTask())) {
        JsScriptMsg message(JsScriptMsg::ERROR_FILTER_NOTALLOWED_TASK, 0);
        message.addArg(IFilter::TaskToString(probe.GetTask()))
            .addArg(IFilter::TasksToString(m_tasks));
        KivMessageBox::Information(message, this);
        return false;
    }
    const QString folder = destinationFolder();
    QDir().mkpath(folder);
    QUrl named;
    named.setPath(QLatin1Char('/') + pending.name);
    QSaveFile file(FileDownloader::freeFileName(folder, named));
    // A file that could not be written is not reported by itself: installing
    // it then ends with the message of an invalid add-on.
    const bool written
        = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    const QString path = file.fileName();
    if (install(path, pending.url.toString(), false) == 0) {
        if (written)
            QFile::remove(path);
        return false;
    }
    // Written to the list by Ok; without it the file is found in the apps
    // folder next time and arrives switched off all the same.
    return true;
}

void DlgGestisciFiltri::AggiungiFiltroDaDragDrop(const QString& localFileName)
{
    // Other downloads of the program are none of this dialog's business.
    if (m_pendingDrops <= 0 || QFileInfo(localFileName).absolutePath() != dropFolder())
        return;
    --m_pendingDrops;
    emit downloadHandled(QUrl(m_dropSource), install(localFileName, m_dropSource, false) > 0);
}

void DlgGestisciFiltri::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (QFileInfo(url.toLocalFile()).isFile()
            || !TipoFile::EstraiEstensione(url.fileName()).isEmpty()) {
            event->acceptProposedAction();
            return;
        }
    }
}

void DlgGestisciFiltri::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) {
                AggiungiFiltro(QFileInfo(url.toLocalFile()).filePath(), url.toString());
            } else if (!isSecureAddress(url)) {
                refuseDownload(url, tr("Only secure (https) addresses are installed."));
            } else {
                m_dropSource = url.toString();
                ++m_pendingDrops;
                FileDownloader::instance(qApp)->startDownload(dropFolder(), url);
            }
        }
    }
    event->acceptProposedAction();
}

void DlgGestisciFiltri::RimuoviFiltro()
{
    const QString path = currentPath();
    if (path.isEmpty() || !m_library)
        return;
    QStringList paths;
    QString packagePath;
    QList<QPair<QString, ScriptFilter>> scripts;
    if (AddonsLibrary::GetPackage(path, packagePath, scripts)) {
        JsScriptMsg question(JsScriptMsg::FILTER_REMOVE_PACKAGE, 0);
        question.addArg(packagePath);
        if (!KivMessageBox::Continue(question, this))
            return;
        for (const auto& entry : qAsConst(scripts))
            paths << entry.first;
        // The chosen app goes too when the package on disk no longer holds it.
        if (!paths.contains(path))
            paths << path;
    } else {
        paths << path;
    }
    for (const QString& removed : qAsConst(paths)) {
        if (!m_library->RemoveAddon(removed))
            continue;
        m_watcher.removePath(removed);
        for (int row = 0; row < filtersListWidget->count(); ++row) {
            if (filtersListWidget->item(row)->data(RolePath).toString() == removed) {
                delete filtersListWidget->takeItem(row);
                break;
            }
        }
    }
}

void DlgGestisciFiltri::FiltroEnabledChanged(QListWidgetItem* item)
{
    if (m_library && item)
        m_library->EnableAddon(item->data(RolePath).toString(), item->checkState() == Qt::Checked);
}

void DlgGestisciFiltri::DettagliFiltro()
{
    QListWidgetItem* item = filtersListWidget->currentItem();
    const QString path = currentPath();
    if (!m_library || path.isEmpty())
        return;
    IFilter* addon = m_library->GetAddonByPath(path);
    if (!addon)
        return;
    DlgDetailsAddon details(m_library, addon, this);
    if (details.exec() != 0)
        item->setCheckState(m_library->IsAddonEnabled(addon) ? Qt::Checked : Qt::Unchecked);
}

void DlgGestisciFiltri::ModificaFiltro()
{
    const QString path = currentPath();
    if (path.isEmpty())
        return;
    m_watcher.addPath(path);
    DesktopTool::EditFile(path);
}

void DlgGestisciFiltri::ModificaParametriFiltro()
{
    const QString path = currentPath();
    if (!m_library || !m_document || path.isEmpty() || !m_library->IsAddonEnabled(path))
        return;
    m_watcher.addPath(path);
    IWindowManager* manager = ToolMgr::GetWinMgr();
    auto* window
        = manager ? qobject_cast<KivDataWindow*>(manager->showKivWindow(m_document)) : nullptr;
    if (!window)
        return;
    QJSEngine engine;
    FilterContext context(nullptr, QString(), -1, QString());
    FilterTools::CompletaFilterContext(context, window);
    if (hasSettingsFunction(engine, path, context))
        JsScripts::JsTools::CallJsFunction(
            engine, path, ScriptFilter::CHANGE_SETTINGS_FUNCTION(), {}, context);
}

void DlgGestisciFiltri::HelpFiltro()
{
    const QListWidgetItem* item = filtersListWidget->currentItem();
    if (!item)
        return;
    HelpMgr::ShowTopic(item->data(RoleId).toString() + QStringLiteral("::DlgGestisciFiltri"));
}

void DlgGestisciFiltri::FilterFileChanged(const QString& path)
{
    if (!m_library)
        return;
    for (int row = 0; row < filtersListWidget->count(); ++row) {
        QListWidgetItem* item = filtersListWidget->item(row);
        if (item->data(RolePath).toString() != path)
            continue;
        IFilter* addon = m_library->UpdateAddon(
            path, item->data(RoleDescription).toString(), item->data(RoleUri).toString());
        const QSignalBlocker blocker(filtersListWidget);
        if (addon && addon->GetDescrizione() != item->text())
            item->setText(addon->GetDescrizione());
        item->setToolTip(GetScriptInfo(addon));
    }
}

void DlgGestisciFiltri::AggiornaFiltri()
{
    if (m_library)
        m_library->SaveAddons();
    if (m_updater) {
        // Aborted first, so that no answer still queued is handled and saved
        // before the updater is gone.
        m_updater->AbortUpdate();
        m_updater->disconnect(this);
        m_updater->deleteLater();
        m_updater = nullptr;
        SetUpdateRunning(false);
        return;
    }
    AddOnsUpdater* updater = nullptr;
    if (auto* apps = dynamic_cast<SystemAddonsLibrary*>(m_library))
        updater = apps->GetFilterUpdater();
    else if (auto* filters = dynamic_cast<FilterAddonsLibrary*>(m_library))
        updater = filters->GetFilterUpdater();
    if (!updater)
        return;
    m_updater = updater;
    connect(updater, &AddOnsUpdater::finished, this, &DlgGestisciFiltri::FiltriAggiornati);
    updater->StartUpdate();
    SetUpdateRunning(true);
}

void DlgGestisciFiltri::FiltriAggiornati()
{
    const int error = m_updater ? m_updater->GetError() : -1;
    if (m_updater && error == 0 && ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->DateLastFiltersUpdate = CDate::DataOggi();
    if (m_library)
        m_library->LoadAddons();
    AggiornaDatiDialog();
    if (m_updater) {
        if (error == 0) {
            KivMessageBox::Information(tr("The upgrade was successful."), this);
        } else if (error == 4) {
            JsScriptMsg message(JsScriptMsg::ERROR_FILTER_UNABLE_TO_UPDATE, 0);
            message.addArg(destinationFolder());
            KivMessageBox::Critical(message, this);
        } else if (error != 5) {
            KivMessageBox::Critical(
                JsScriptMsg(JsScriptMsg::ERROR_FILTER_UNABLE_TO_CONNECT, 0), this);
        }
        m_updater->deleteLater();
        m_updater = nullptr;
    }
    SetUpdateRunning(false);
}

void DlgGestisciFiltri::SetUpdateRunning(bool running)
{
    buttonBox->setEnabled(!running);
    deleteFilterButton->setEnabled(!running);
    importFilterButton->setEnabled(!running);
    updateAllFiltersButton->setText(running ? tr("A&bort update") : tr("&Update apps"));
    updateAllFiltersButton->setEnabled(running || m_updaterAvailable);
}

bool DlgGestisciFiltri::LeggiDatiDialog()
{
    if (m_library)
        m_library->SaveAddons();
    return true;
}
