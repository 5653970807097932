#pragma once

#include "kivapp/filtri/ifilter.h"
#include "ui/dialogs/dlgbase.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QPointer>
#include <QUrl>

class AddOnsUpdater;
class AddonsLibrary;
class KivCartella;
class FilterContext;
class QDialogButtonBox;
class QJSEngine;
class QHBoxLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace Ui {

class DlgGestisciFiltri
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QListWidget* filtersListWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QPushButton* detailsFilterButton = nullptr;
    QPushButton* settingsFilterButton = nullptr;
    QPushButton* modifyFilterButton = nullptr;
    QPushButton* deleteFilterButton = nullptr;
    QPushButton* helpFilterButton = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* importFilterButton = nullptr;
    QPushButton* importFromUrlButton = nullptr;
    QPushButton* updateAllFiltersButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui

// "Manage apps": the installed add-ons of one library for a set of tasks
// (2: every add-on), each with its on/off box. Installs from a local file,
// where it lies, switched on; from a web address only over https, switched
// off. A typed or handed-over address is checked before it is saved (the
// task, the catalogue's digest when given, the package size cap) in the
// apps folder under its file name ("Download" without one), written whole
// or not at all; a dropped one is fetched by the program's downloader into
// the application data folder and installed there. Removes, shows
// details, reveals the file, runs the settings function of an add-on that
// is switched on (looking for it runs the add-on's code, which a download
// switched off must not do), follows edits on disk and updates from the
// portal. Changes stay in the dialog's library until Ok saves them. GUI
// thread.
class DlgGestisciFiltri : public DlgBase, public Ui::DlgGestisciFiltri
{
    Q_OBJECT

public:
    // Larger downloads are not installed.
    static constexpr qint64 MaxDownloadSize = 50 * 1024 * 1024;

    DlgGestisciFiltri(QFlags<IFilter::Task> flags, KivCartella* document, QWidget* parent);
    DlgGestisciFiltri(KivCartella* document, QWidget* parent);
    ~DlgGestisciFiltri() override;

    void SetSelectedFilter(const QString& path);
    AddonsLibrary* library() const { return m_library; }

public slots:
    void AggiungiFiltro(QString localFileName, QString uri);
    void AggiungiFiltroDaUrl(QUrl url);
    // A catalogue's address with the SHA-256 digest (hex) its file must have.
    void AggiungiFiltroDaUrl(const QUrl& url, const QByteArray& sha256);

signals:
    // A download asked for has been handled: installed or refused.
    void downloadHandled(const QUrl& url, bool installed);

protected slots:
    virtual void AggiornaDatiDialog();
    virtual QString GetDlgTitle() const;
    bool LeggiDatiDialog();
    void AggiornaControls();
    void AggiornaFiltri();
    void FiltriAggiornati();
    void AggiungiFiltro();
    void AggiungiFiltroDaUrl();
    void AggiungiFiltroDaDragDrop(const QString& localFileName);
    void FilterFileChanged(const QString& path);
    void FiltroEnabledChanged(QListWidgetItem* item);
    void DettagliFiltro();
    void HelpFiltro();
    void ModificaFiltro();
    void ModificaParametriFiltro();
    void RimuoviFiltro();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct PendingDownload
    {
        QUrl url;
        QByteArray sha256;
        QString name;
    };

    void InitDialog();
    void RiempiListaFiltri();
    void SetUpdateRunning(bool running);
    static QString GetScriptInfo(IFilter* addon);
    bool taskAllowed(IFilter::Task task) const;
    // How many add-ons were registered.
    int install(const QString& path, const QString& uri, bool enable);
    void requestDownload(const QUrl& url, const QByteArray& sha256);
    // Message 15 naming the address and why it is not installed.
    void refuseDownload(const QUrl& url, const QString& reason);
    void downloadArrived(const QString& stagedPath);
    void downloadFailed(const QString& stagingFolder, const QUrl& url, const QString& error);
    bool installDownload(const PendingDownload& pending, const QByteArray& bytes);
    QString destinationFolder() const;
    QString currentPath() const;
    // Whether the add-on defines its settings function; a look-up the time
    // limit stopped says so, naming the add-on, and counts as none.
    bool hasSettingsFunction(QJSEngine& engine, const QString& path, const FilterContext& context);

    KivCartella* m_document;
    AddonsLibrary* m_library;
    QPointer<AddOnsUpdater> m_updater;
    QFlags<IFilter::Task> m_tasks;
    QString m_startFolder;
    QString m_dropSource;
    QFileSystemWatcher m_watcher;
    bool m_updaterAvailable = false;
    QHash<QString, PendingDownload> m_pending;
    // Dropped addresses still being fetched.
    int m_pendingDrops = 0;
};
