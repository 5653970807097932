#pragma once

#include "kivapp/flex/flex.h"

// The engine of inventory documents: an item register and a movement
// journal. Import and export have nothing to move yet. GUI thread only.
class FInventory : public Flex
{
    Q_OBJECT

public:
    static constexpr int IdItems = 110;
    static constexpr int IdJournal = 111;

    FInventory(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Every command ends with a full recalculation.
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    void RicalcolaTutto() override;
    // False for a document without both tables.
    bool VerifyLettoTuttoDaFile() override;
    // Not the check the full recalculation makes: that one is the base's.
    void RicontrollaValori(KDTabDati*, bool) { }

    KDTabDati* CreateTabDatiItems(int id, const TextDef& nome);
    KDTabDati* CreateTabDatiJournal(int id, const TextDef& nome);

    void Import() { }
    void Export() { }

    KDTabDati* tabItems = nullptr;
    KDTabDati* tabJournal = nullptr;
};
