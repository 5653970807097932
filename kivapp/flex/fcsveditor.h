#pragma once

#include "kivapp/flex/flex.h"

#include <QString>

// The engine of CSV documents: one free table for the rows of a
// separated-values file, edited by hand. GUI thread only.
class FCsvEditor : public Flex
{
    Q_OBJECT

public:
    static constexpr int PrimoId = 20000;

    FCsvEditor(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Every command ends with a full recalculation.
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    void RicalcolaTutto() override;
    // Whatever tables the file held, the document is accepted.
    bool VerifyLettoTuttoDaFile() override;
    // Not the check the full recalculation makes: that one is the base's.
    void RicontrollaValori(KDTabDati*, bool) { }

    // A new table under the first id from 20000 up that the document does
    // not use; the caller owns it until it is added.
    KDTabDati* CreateTabDatiImport(const QString& nome);

    // The table is edited by hand: neither command reads or writes a file.
    void Import();
    void Export();
};
