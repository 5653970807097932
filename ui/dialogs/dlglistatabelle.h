#pragma once

#include "base/prompt/isetuptabelleprompt.h"
#include "ui/dialogs/dlgbase.h"

class KDTabDati;
class KivAction;
class KivCartella;
class QCheckBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTreeView;

// "Tables setup": the tables of a document with their views. The user
// renames user tables and views, changes a table's header, shows or hides
// tables and views, adds a view as a copy, deletes one, makes one the
// default and edits a view's columns and page setup. Only working copies
// change, collected per table in the map of modified tables; the document
// applies it as one undo step once the dialog is accepted. Every table keeps
// a view and a visible view, the document a visible table, and the views of
// a table distinct names and XML names, letter case ignored, as typed into
// the page; Ok takes what is still being typed as it stands. Refusals go to
// the program's message list and leave the working copy as it was.
class DlgListaTabelle : public DlgBase
{
    Q_OBJECT

public:
    DlgListaTabelle(KivAction* engine, int tableId, int viewNr, QWidget* parent);

    // The tables changed, by id; complete once the dialog was accepted.
    const ISetupTabellePrompt::MapTabelle& GetMapTabelleModificate() const { return modificate; }

public slots:
    void AggiornaDatiDlg();
    void CmdAggiungiVista();
    void CmdAttivaVista();
    void CmdEliminaVista();
    void CmdModificaCampiVista();
    void CmdModificaIntestazioneTabella();
    void CmdModificaNome();
    void CmdModificaNomeXml();
    void CmdModificaParametriStampaVista();
    void CmdModificaVisibile(bool visibile);
    // Run once the dialog is accepted: takes the text still in the edits.
    bool LeggiDatiDialog();
    void TreeViewCurrentRowChanged(const QModelIndex& corrente);
    void TreeViewItemChanged(QStandardItem* item);

private:
    void CaricaListaTabelle();
    void CaricaListaViste(const KDTabDati* tabella, QStandardItem* tableItem);
    KDTabDati* GetTabella(StruTabella& record, int tableId, const QStandardItem* item) const;
    void AggiornaMapTabelleModificate(
        const KDTabDati* tabella, const StruTabella& record, int cosa);
    void ControlloDatiDlg();
    QStandardItem* TreeViewItemGet(int tableId, int viewNr) const;
    void TreeViewItemSelect(int tableId, int viewNr);

    QStandardItem* currentItem() const;
    // Renames a view of the record, its XML name following the name; when
    // checked, false with the message where another view has the name.
    bool renameView(const KDTabDati* tabella, StruTabella& record, int viewNr, const QString& nome,
        bool checked = true);
    // Likewise for the view's XML name.
    bool setViewXmlName(const KDTabDati* tabella, StruTabella& record, int viewNr,
        const QString& nomeXml, bool checked = true);
    void post(const QString& testo) const;

    KivCartella* cartella = nullptr;
    QStandardItemModel* model = nullptr;
    QTreeView* albero = nullptr;
    QTabWidget* schede = nullptr;
    QLineEdit* editNome = nullptr;
    QLineEdit* editNomeXml = nullptr;
    QLineEdit* editIntestazione = nullptr;
    QLabel* labelIntestazione = nullptr;
    QLabel* labelNumero = nullptr;
    QCheckBox* checkSistema = nullptr;
    QCheckBox* checkVisibile = nullptr;
    QPushButton* pulsanteCampi = nullptr;
    QPushButton* pulsanteStampa = nullptr;
    QPushButton* pulsanteAggiungi = nullptr;
    QPushButton* pulsanteElimina = nullptr;
    QPushButton* pulsanteDefault = nullptr;
    int tabellaId = -1;
    int vistaNr = -1;
    ISetupTabellePrompt::MapTabelle modificate;
};
