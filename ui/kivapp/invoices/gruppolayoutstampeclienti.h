#pragma once

#include "base/values/listacontcampo.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/ifilter.h"

#include <QGroupBox>
#include <QPointer>

#include <functional>

class AddOnsUpdater;
class KivCartella;
class KivPairModel;
class QComboBox;
class QPushButton;
class StampeClienti_Parametri;

// The layout group of the customer printout dialogs: the installed, enabled
// layout apps of one printout task to choose from, the app manager, and
// fetching the apps from the configured portal when none of the task is
// installed. An app switched off is not offered; when all of the task's are
// off, the first look switches them on. The carrier loads its widgets on
// aggiornaDatiDialog(). GUI thread only.
class GruppoLayoutStampeClienti : public QGroupBox
{
    Q_OBJECT

public:
    using UpdaterFactory = std::function<AddOnsUpdater*(SystemAddonsLibrary& library)>;

    GruppoLayoutStampeClienti(IFilter::Tasks tasks, KivCartella* document,
        StampeClienti_Parametri& parametri, QWidget* parent);
    ~GruppoLayoutStampeClienti() override;

    // Where updaters come from; by default the add-on library's. Null
    // restores the default.
    static void SetUpdaterFactory(UpdaterFactory factory);
    // Opens the app manager on the tasks with the add-on of that path
    // selected, if any; true when it was accepted. The one place where these
    // dialogs reach the manager.
    static bool ApriGestioneAddons(
        IFilter::Tasks tasks, KivCartella* document, const QString& selected, QWidget* parent);

    // The key of the current row, empty when none.
    QString GetScriptFile() const;
    bool IsUpdateRunning() const { return !updater.isNull(); }

    QComboBox* templateComboBox = nullptr;
    QPushButton* manageTemplatesButton = nullptr;

signals:
    void aggiornaDatiDialog();

public slots:
    void SetUpdateRunning(bool running);
    // The first look at the apps; the carrier's widgets are loaded at once
    // unless an update starts, else when it ends.
    void InizializzaFiltri();
    void RiempiListaTemplates();
    void DownloadFiltri();
    void DownloadFiltriCompletato();
    void GestisciFiltri();

private:
    void manageClicked();

    IFilter::Tasks tasks;
    KivCartella* document;
    StampeClienti_Parametri& parametri;
    SystemAddonsLibrary library;
    ListaContCampo entries;
    KivPairModel* modello = nullptr;
    QPointer<AddOnsUpdater> updater;
};
