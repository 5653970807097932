#pragma once

#include "kivapp/flex/flex.h"

// The engine of general-tables documents (type 400/100): one free user
// table, "Table1" in English, that the user shapes with the ordinary table,
// column and view set-up. GUI thread only.
class FGeneral : public Flex
{
    Q_OBJECT

public:
    // The table a new window of the document asks for first.
    static constexpr int IdTabellaIniziale = 105;

    FGeneral(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // With the flag, the rules are built again.
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    void RicalcolaTutto() override;
    // Any set of tables is a complete document of this type; the
    // autocomplete lists are built for the tables read.
    bool VerifyLettoTuttoDaFile() override;
    // Converts an old contacts table after every load.
    void VerifyLettoTutto_AggiornaValori() override;
    // Table 100 of older files: fields 1010 to 1019 to the first ten free
    // user numbers, 1000 to 1002 to Code1 to Code3, 1050 to 140. Nothing
    // once Code1 exists; false without table 100.
    bool VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7();

    // Tables with predefined columns and views, keyed by RowId; the caller
    // adds them to the document. A new document uses none of them.
    KDTabDati* CreateTabDatiContacts(int id, const TextDef& nome);
    // The same table for another engine, whose document it is made for.
    static KDTabDati* CreateTabDatiContactsOf(Flex& motore, int id, const TextDef& nome);
    KDTabDati* CreateTabDatiProducts(int id, const TextDef& nome);
    KDTabDati* CreateTabDatiTransactions(int id, const TextDef& nome);
};
