#pragma once

#include "base/tables/colonnalist.h"
#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QModelIndex>

class ContBase;
class IReportItem;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTreeView;
class ReportBilancioPerGruppi_Parametri;
class ReportSezioniModelIndex;

// The "Sections" page of the statements with groups: the section tree the
// statement read from the accounts table, with the print options of each
// item (hide a section, its child rows or a row, a group shown as an
// account, a new page, an alternative text, the group the section's
// percentages refer to), written into the items at once. Double-entry files
// may instead build the statement from an external accounting-report layout,
// whose settings go into the record on OK; other files are brought back to
// the accounts table.
class TabDoppiabaseStampaSezioniJC : public TabWidgetBase
{
    Q_OBJECT

public:
    // root: the root item of the statement's section tree; not owned.
    TabDoppiabaseStampaSezioniJC(ContBase* contBase, ReportBilancioPerGruppi_Parametri& opzioni,
        IReportItem* root, QWidget* parent);

    ReportSezioniModelIndex* model() const { return modello; }
    QTreeView* tree() const { return sectionListtreeView; }
    IReportItem* itemCorrente() const { return corrente; }

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaDatiDialogItem();
    void AggiornaDatiDialogoSezione();
    void AggiornaDatiDialogoRiga();
    void VisualizzaControlsSezione();
    void VisualizzaControlsRiga();
    void VisualizzaControlsStampaAvanzata();
    void AggiornaControlsStampaAvanzata();
    void AggiornaListaCampi();
    void CreaListaGruppi();
    void AggiornaVisualizzazione(
        const QModelIndex& topLeft = QModelIndex(), const QModelIndex& bottomRight = QModelIndex());
    void AggiornaRigheNascoste(
        const QModelIndex& topLeft = QModelIndex(), const QModelIndex& bottomRight = QModelIndex());
    void CmdButtonSfoglia();
    void EvSelChange_TreeItem(const QModelIndex& index);
    void EvClicked_HideSection(bool checked);
    void EvClicked_HideChilds(bool checked);
    void EvClicked_HideRow(bool checked);
    void EvClicked_NewPage();
    void EvClicked_GroupShowAsAccount();
    void EvChange_AltText(const QString& text);
    void EvSelChange_PercRef();
    void EvClicked_ExternalReport();

signals:
    void listaColonneChanged();
    void sezioniChanged();

private:
    QList<QModelIndex> range(const QModelIndex& topLeft, const QModelIndex& bottomRight) const;
    void espandi(const QModelIndex& index);
    void nascondi(const QModelIndex& index);
    void mostraOpzioni();
    bool esternoVisibile() const;
    // Shows the given options of the current item and hides the others.
    void mostraOpzioniVoce(const QList<QWidget*>& visibili);

    ContBase* contBase;
    ReportBilancioPerGruppi_Parametri& opzioni;
    ReportSezioniModelIndex* modello = nullptr;
    IReportItem* corrente = nullptr;
    ListaContCampo gruppiPercentuale;
    KivPairModel* modelloPercentuale = nullptr;
    ColonnaList colonneConti;
    QStringListModel* modelloRaggruppamento = nullptr;

    QRadioButton* reportAccountsRadioButton = nullptr;
    QTreeView* sectionListtreeView = nullptr;
    QGroupBox* itemGroupBox = nullptr;
    QCheckBox* hideSectionCheckBox = nullptr;
    QCheckBox* hideChildsCheckBox = nullptr;
    QCheckBox* hideRowCheckBox = nullptr;
    QCheckBox* rowShowAsAccountCheckBox = nullptr;
    QCheckBox* newPageCheckBox = nullptr;
    QLabel* altTextLabel = nullptr;
    QLineEdit* altTextLineEdit = nullptr;
    QLabel* sectionPercRefLabel = nullptr;
    QComboBox* sectionPercRefComboBox = nullptr;
    QRadioButton* reportExternalRadioButton = nullptr;
    QLabel* fileProspettoLabel = nullptr;
    QLineEdit* fileProspettoLineEdit = nullptr;
    QPushButton* fileProspettoButton = nullptr;
    QLabel* ncdLabel = nullptr;
    QComboBox* ncdContiComboBox = nullptr;
    QCheckBox* mancaRagrCheckBox = nullptr;
};
