/*
 * Offers the enabled apps of one task in a combo box and lets a single button either open the app
 * manager or abort a running update. InizializzaFiltri starts the cycle: with apps present it
 * emits aggiornaDatiDialog, with none it tries DownloadFiltri, whose end reaches
 * DownloadFiltriCompletato. The updater pointer is the state that decides what a click and a
 * second DownloadFiltri call do. RiempiListaTemplates rebuilds the combo from the library and
 * picks the row named by parametri.scriptFile.
 */
#include "ui/kivapp/invoices/gruppolayoutstampeclienti.h"

#include "base/app/pr2app.h"
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "portal/addonsupdater.h"
#include "portal/kivaraportal.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/kivapp/filtri/dlggestiscifiltri.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The static inside the function is created at first use and shared by all groups of the process.
// An empty std::function tests false, which is how DownloadFiltri falls back to the library's own
// updater.
GruppoLayoutStampeClienti::UpdaterFactory& updaterFactory()
{
    static GruppoLayoutStampeClienti::UpdaterFactory factory;
    return factory;
}

// Update error codes.
constexpr int erroreNessuno = 0;
constexpr int erroreScrittura = 4;
// A cancelled update ends without a message box, just like one without an error.
constexpr int erroreAnnullato = 5;

} // namespace

// Parametri is kept by reference, so the caller's record must outlive the group.
GruppoLayoutStampeClienti::GruppoLayoutStampeClienti(IFilter::Tasks tasks, KivCartella* document,
    StampeClienti_Parametri& parametri, QWidget* parent)
    : QGroupBox(parent)
    , tasks(tasks)
    , document(document)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("templateGroupBox"));
    templateComboBox = new QComboBox(this);
    templateComboBox->setObjectName(QStringLiteral("templateComboBox"));
    templateComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    manageTemplatesButton = new QPushButton(this);
    manageTemplatesButton->setObjectName(QStringLiteral("manageTemplatesButton"));

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* riga = new QHBoxLayout;
    riga->setObjectName(QStringLiteral("horizontalLayout_3"));
    riga->addWidget(templateComboBox);
    riga->addWidget(manageTemplatesButton);
    layout->addLayout(riga);

    connect(manageTemplatesButton, &QPushButton::clicked, this,
        &GruppoLayoutStampeClienti::manageClicked);
    // Also gives the button its first text, which is set nowhere else in the constructor.
    SetUpdateRunning(false);
}

GruppoLayoutStampeClienti::~GruppoLayoutStampeClienti()
{
    // A dialog closed during an update stops it: nobody is left to offer
    // what it would bring.
    if (updater) {
        // deleteLater leaves the updater alive until the event loop gets to it, so its signals are
        // cut off first.
        disconnect(updater.data(), nullptr, this, nullptr);
        updater->deleteLater();
    }
}

void GruppoLayoutStampeClienti::SetUpdaterFactory(UpdaterFactory factory)
{
    updaterFactory() = std::move(factory);
}

bool GruppoLayoutStampeClienti::ApriGestioneAddons(
    IFilter::Tasks tasks, KivCartella* document, const QString& selected, QWidget* parent)
{
    DlgGestisciFiltri dialogo(tasks, document, parent);
    if (!selected.isEmpty())
        dialogo.SetSelectedFilter(selected);
    return dialogo.exec() == QDialog::Accepted;
}

// Before the first RiempiListaTemplates there is no model, and with no row selected the index is
// -1; both give an empty string.
QString GruppoLayoutStampeClienti::GetScriptFile() const
{
    const int riga = templateComboBox->currentIndex();
    return modello && riga >= 0 ? modello->kivGetKey(riga) : QString();
}

void GruppoLayoutStampeClienti::SetUpdateRunning(bool running)
{
    // The button stays enabled during an update because its click is then the abort.
    templateComboBox->setEnabled(!running);
    manageTemplatesButton->setText(running ? tr("A&bort update") : tr("&Manage apps..."));
}

void GruppoLayoutStampeClienti::InizializzaFiltri()
{
    const QList<IFilter*> addons = library.GetAddonsByTasks(tasks);
    if (addons.isEmpty()) {
        DownloadFiltri();
        // Without a portal no update starts: the widgets are loaded now.
        if (updater)
            return;
    }
    // With every app of the task switched off the printout could not be
    // made: they are switched on, up to the first one already on.
    for (IFilter* addon : addons) {
        const QString path = addon->GetFilterPath();
        if (library.IsAddonEnabled(path))
            break;
        library.EnableAddon(path, true);
        library.SaveAddons();
    }
    emit aggiornaDatiDialog();
}

// Can be called again at any time: the model is built from scratch and the selection is taken from
// parametri.scriptFile, not from the row shown before. Callers that want to keep the current row
// must store it there first, as GestisciFiltri does.
void GruppoLayoutStampeClienti::RiempiListaTemplates()
{
    entries = ListaContCampo();
    auto* nuovo = new KivPairModel(this);
    for (IFilter* addon : library.GetAddonsByTasks(tasks)) {
        if (!library.IsAddonEnabled(addon->GetFilterPath()))
            continue;
        // The localized description wins; the app's general one fills in when that is empty.
        QString testo = addon->GetParamLocaleValue(QStringLiteral("description"));
        if (testo.isEmpty())
            testo = addon->GetDescrizione();
        ContCampo voce;
        voce.CampoDatiSet(1, addon->GetFilterPath());
        voce.CampoDatiSet(2, addon->GetId());
        voce.CampoDatiSet(3, testo);
        entries.AddContCampo(voce);
        nuovo->kivAddPair(addon->GetFilterPath(), testo);
    }
    // The combo gets the new model before the old one is released, so it never points to a deleted
    // model. Both are children of the group, not of the combo, so without deleteLater the old ones
    // would pile up until the group is destroyed.
    templateComboBox->setModel(nuovo);
    templateComboBox->setModelColumn(1);
    if (modello)
        modello->deleteLater();
    modello = nuovo;
    // A path that is not in the list gives a negative row, and the first app is chosen instead.
    // With three apps and an unknown path the index becomes 0; with no apps it becomes -1 and
    // GetScriptFile returns an empty string.
    const int riga = modello->kivFindRowFromKey(parametri.scriptFile);
    if (modello->rowCount() == 0)
        templateComboBox->setCurrentIndex(-1);
    else
        templateComboBox->setCurrentIndex(riga >= 0 ? riga : 0);
}

// Works as a switch: a call during an update aborts it and returns, a call without one tries to
// start it. Nothing is started when there is no portal address or no updater is supplied, and
// updater then stays null, which InizializzaFiltri relies on.
void GruppoLayoutStampeClienti::DownloadFiltri()
{
    if (updater) {
        disconnect(updater.data(), nullptr, this, nullptr);
        updater->deleteLater();
        updater = nullptr;
        SetUpdateRunning(false);
        return;
    }
    // Code comes from the portal only when there is one.
    if (KivaraPortal::PortalAddress().isEmpty())
        return;
    AddOnsUpdater* nuovo
        = updaterFactory() ? updaterFactory()(library) : library.GetFilterUpdater();
    if (!nuovo)
        return;
    // The pointer and the connection are in place before StartUpdate, so that even an updater that
    // finishes inside that call is handled properly.
    updater = nuovo;
    connect(nuovo, &AddOnsUpdater::finished, this,
        &GruppoLayoutStampeClienti::DownloadFiltriCompletato);
    SetUpdateRunning(true);
    nuovo->StartUpdate();
}

// Reloading, enabling and saving run whatever the error code, so apps that did arrive before a
// failure are offered too. The error is looked at afterwards.
void GruppoLayoutStampeClienti::DownloadFiltriCompletato()
{
    library.LoadAddons();
    for (IFilter* addon : library.GetAddonsByTasks(tasks))
        library.EnableAddon(addon->GetFilterPath(), true);
    library.SaveAddons();
    // The member is cleared before the signal, so slots that ask IsUpdateRunning get false. The
    // local QPointer keeps access to the error code and turns null should the updater be deleted
    // meanwhile.
    const QPointer<AddOnsUpdater> finito = updater;
    updater = nullptr;
    emit aggiornaDatiDialog();
    if (finito) {
        const int errore = finito->GetError();
        disconnect(finito.data(), nullptr, this, nullptr);
        finito->deleteLater();
        if (errore == erroreScrittura) {
            const QString cartella
                = QDir(Pr2App::GetStandardDirectory(6)).absolutePath() + QLatin1Char('/');
            KivMessageBox::Critical(tr("Update failed.") + QLatin1Char(' ')
                    + tr("Unable to save reports to '%1', check the access rights to the folder.")
                          .arg(cartella),
                QMessageBox::Ok, this);
        } else if (errore != erroreNessuno && errore != erroreAnnullato) {
            KivMessageBox::Critical(tr("Update failed.") + QLatin1Char(' ')
                    + tr("Unable to connect to the update server, check the internet connection "
                         "and retry later."),
                QMessageBox::Ok, this);
        }
    }
    SetUpdateRunning(false);
}

// The current row goes into the record first, so that the next RiempiListaTemplates finds it
// again. This happens even if the manager is then cancelled; the reload and the signal need an
// accepted manager.
void GruppoLayoutStampeClienti::GestisciFiltri()
{
    const QString corrente = GetScriptFile();
    if (!corrente.isEmpty())
        parametri.scriptFile = corrente;
    if (ApriGestioneAddons(tasks, document, corrente, this)) {
        library.LoadAddons();
        emit aggiornaDatiDialog();
    }
}

void GruppoLayoutStampeClienti::manageClicked()
{
    if (updater)
        DownloadFiltri();
    else
        GestisciFiltri();
}
