#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class SingleEntryJournal_Param;
class TabSelezionaDaLista;

// "Single entry journal": whether opening amounts are listed, the period and,
// on its "Sort column" page, the column of the transactions table the lines
// are sorted by. It edits the record it is given. GUI thread only.
class DlgSingleEntryJournal : public DlgTabBase
{
    Q_OBJECT

public:
    DlgSingleEntryJournal(ContBase* contBase, SingleEntryJournal_Param& parametri, QWidget* parent);

    QString GetDlgTitle() override;

protected:
    // The sort page holds a key, not the record: its column number goes in.
    void completaDatiLeggiDialog() override;
    // A record reloaded for another favourite gets a sort page of its own.
    void inizializzaDatiAggiornaDialog() override;

private:
    SingleEntryJournal_Param& parametri;
    ListaContCampo colonne;
    TabSelezionaDaLista* sortPage = nullptr;
};
