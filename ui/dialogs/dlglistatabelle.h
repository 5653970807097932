#pragma once

#include "base/prompt/isetuptabelleprompt.h"

#include <QDialog>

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
class QTreeView;

// "Tables setup": the tables of a document with their views. The user
// renames user-defined tables, changes any table's header, shows or hides
// tables and chooses a table's default view. Only working copies change:
// the caller applies the collected changes once the dialog is accepted.
class DlgListaTabelle : public QDialog
{
    Q_OBJECT

public:
    DlgListaTabelle(KivAction* engine, int tableId, int viewNr, QWidget* parent);

    // The tables changed, by id; complete once the dialog was accepted.
    const ISetupTabellePrompt::MapTabelle& GetMapTabelleModificate() const { return modificate; }

    // Modal, with the progress display paused.
    int exec() override;

private:
    void CaricaListaTabelle();
    void TreeViewItemSelect(int tableId, int viewNr);
    void TreeViewCurrentRowChanged(const QModelIndex& corrente);
    void AggiornaDatiDlg();
    void CmdModificaNome();
    void CmdModificaNomeXml();
    void CmdModificaIntestazioneTabella();
    void CmdModificaVisibile(bool visibile);
    void CmdAttivaVista();
    void LeggiDatiDialog();
    void helpRequested() const;

    KDTabDati* currentTable() const;
    // The table's working state: its entry, or its own values.
    StruTabella tableState(const KDTabDati* tabella) const;
    // The table's entry, made from a copy of its column model when missing.
    StruTabella& entryFor(const KDTabDati* tabella);
    // Another table of the document already carrying the name or XML name.
    bool nameInUse(const KDTabDati* tabella, const QString& nome, bool xml) const;
    void warn(const QString& testo) const;

    KivCartella* cartella = nullptr;
    QStandardItemModel* model = nullptr;
    QTreeView* albero = nullptr;
    QLineEdit* editNome = nullptr;
    QLineEdit* editNomeXml = nullptr;
    QLineEdit* editIntestazione = nullptr;
    QLabel* labelIntestazione = nullptr;
    QLabel* labelNumero = nullptr;
    QCheckBox* checkBloccata = nullptr;
    QCheckBox* checkVisibile = nullptr;
    QPushButton* pulsanteDefault = nullptr;
    int tabellaId = -1;
    int vistaNr = -1;
    ISetupTabellePrompt::MapTabelle modificate;
};
