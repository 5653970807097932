#pragma once

#include "kivapp/filtri/ifilter.h"
#include "ui/dialogs/dlgbase.h"

class KivDataWindow;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStandardItemModel;
class SystemAddonsLibrary;

namespace Ui {

class DlgGestisciAddons
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QComboBox* appTypeComboBox = nullptr;
    QListWidget* filtersListWidget = nullptr;
    QPushButton* executeFilterButton = nullptr;
    QPushButton* debugFilterButton = nullptr;
    QPushButton* executeTestButton = nullptr;
    QGroupBox* detailsGroupBox = nullptr;
    QLabel* doctypeValueLabel = nullptr;
    QLabel* docpropertiesValueLabel = nullptr;
    QLabel* msgLabel = nullptr;
    QPushButton* docPropertiesButton = nullptr;
    QPushButton* manageAppsButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

} // namespace Ui

// "Kivara Apps": the installed apps of the command and exchange tasks, or
// the system modules, each with its on/off box; why the selected app can or
// cannot run on the window's document, with help links; Execute, Debug and
// Test of the app; the document properties it needs; and the installed-apps
// dialog. The states are saved only by Ok. Entries keep paths, never add-on
// pointers: every command looks its add-on up again. GUI thread.
class DlgGestisciAddons : public DlgBase, public Ui::DlgGestisciAddons
{
    Q_OBJECT

public:
    DlgGestisciAddons(KivDataWindow* window, QWidget* parent);
    ~DlgGestisciAddons() override;

    SystemAddonsLibrary* library() const { return m_library; }

public slots:
    virtual void AggiornaDatiDialog();

protected slots:
    void AggiornaControls();
    void AggiungiProprietaAllaCartella();
    void DebugFiltro();
    void EseguiFiltro();
    void EseguiTest();
    void FiltroCheckBoxChanged(QListWidgetItem* item);
    void FiltroDoubleClicked(QListWidgetItem* item);
    void GestisciFiltri();
    bool LeggiDatiDialog();
    void ListaFiltriRiempi();
    void VisualizzaHelp(const QString& msgId);

protected:
    bool AggiornaDettagliFiltro(const QString& path);
    void ListaFiltriAggiungi(IFilter* addon);

private:
    void run(bool debug);
    QStringList missingProperties(IFilter* addon) const;

    KivDataWindow* m_window;
    QStandardItemModel* m_typeModel = nullptr;
    SystemAddonsLibrary* m_library;
    QFlags<IFilter::Task> m_tasks;
};
