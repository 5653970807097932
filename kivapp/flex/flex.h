#pragma once

#include "base/document/kivaction.h"
#include "kivapp/flex/autocompletecontainer.h"

class ContenitoreUndo;
class IPreferiti;
class TipoColonna;
struct StruStampaEtichette;

// The name with RowId and RowDescription shortened to Id and Description
// wherever they do not start it.
QString ReplaceName(QString name);

// The common engine of the flexible table applications; each type derives
// from it. Cell changes, cleaning, commands, completion and information reach
// the rule container first. GUI thread only, like its document.
class Flex : public KivAction
{
    Q_OBJECT

public:
    // The phone columns that share the main-phone marker ">".
    static constexpr int PhoneColumns[] = { 3180, 3181, 3182, 3183, 3184 };

    Flex(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    // The base creates no table.
    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // Fills descriptions, keeps one main-phone marker and marks the row's
    // errors; the row is stored once, without undo. Always true.
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    // One file-information section per table, without row hashes.
    void FaiStatistica(StructFaiStatistica& info) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override;
    // Text and Date cells complete; parts are separated by ";".
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    // The cell's default proposals: the column's other values, or dates.
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
        int posizioneCursore, bool filtra, KivPairModel& model) override;
    IPreferiti PreferitiGetParam(const QString& id) override;
    // Every row of every table notified again, with progress; Escape stops
    // it with "Recalculation interrupted". Views are refreshed once.
    void RicalcolaTutto() override;
    // Rules are never stored: a read document builds them again.
    bool VerifyLettoTuttoDaFile() override;

    // Empties the rules and registers those of the standard tables, then
    // those that the tables' column names link to one another.
    virtual void CreateAutocompleteList();
    void CreateAutocompleteList_Contacts(int table);
    void CreateAutocompleteList_Journal(int table);
    void CreateAutocompleteList_Items(int table);
    void CreateAutocompleteList_Projects(int table);
    void CreateAutocompleteList_LinkedTables();
    // A hook of the invoices type; nothing here.
    void CreateAutocompleteList_Invoice(int table);
    // The distinct prefixes of the contacts of the current gender, in text order.
    virtual void GetSmartFillsNamePrefix(const TabDatiPosition& posizione, KivPairModel& model);
    // Letter starts of contacts of the current gender with the current
    // contact's names put in place of theirs, in text order.
    virtual void GetSmartFillsNameSalutation(const TabDatiPosition& posizione, KivPairModel& model);
    // The contact summary: names, address, communication and notes lines.
    virtual void RecuperaInfo_Contacts(InfoMessages& info, const TabDatiPosition& posizione);
    // Empty here; the library type lists its loans.
    virtual void RecuperaInfo_Loans(InfoMessages& info, const TabDatiPosition& posizione);
    // The item of a transaction row.
    virtual void RecuperaInfo_Transactions(InfoMessages& info, const TabDatiPosition& posizione);

    // The indexes of the main rows with an archived date, or with both an
    // expiration and a return date.
    QList<int> ArchiviaDatiTabella_GetRigheDaArchiviare(KDTabDati* tabella);
    // Moves those rows into the archive list; a refused deletion (protected
    // rows) leaves the table as it was. False only for a null table.
    bool ArchiviaDatiTabella(KDTabDati* tabella, ContenitoreUndo* undo);
    // All the tables as one undo step, "Copy rows"; none when nothing moved.
    bool ArchiviaDatiTabelle(QList<KDTabDati*> tabelle);

    // The value check of one table during the full recalculation.
    void RicontrollaValori(KDTabDati* tabella, bool flag);
    void RicalcolaTotali(KDTabDati* tabella);
    // The amount columns of the "#T" rows of column 3035 get the sums of the
    // rows of their groups, level by level.
    void RicalcolaTotali_ConLivelli(KDTabDati* tabella);

    IPreferiti PreferitiEtichette() const;
    // Family name, first name, middle name, organisation, second-address
    // locality; equal rows keep their order. Nothing for a null table.
    void SortContattiPerCognomeNome(KDTabDati* tabella);

    // A new table of the document, named from the text, with one empty row,
    // saved and shown; the caller adds it to the document.
    KDTabDati* CreateTabDati(int id, const TextDef& nome);
    // Always table 107, "Groups".
    KDTabDati* CreateTabDatiContactsGroups(int id, const TextDef& nome);
    // The contact columns only when the document has contacts.
    KDTabDati* CreateTabDatiDiary(int id, const TextDef& nome);
    KDTabDati* CreateTabDatiProjects(int id, const TextDef& nome);
    // Stores the predefined view of the number showing the caller's ids and
    // the view's own; false when nothing was stored.
    bool AddVistaPredefined(KDTabDati* tabella, int nrVista, QList<int> colonne, int sequenza);
    void CreateEtichetteAddress(StruStampaEtichette& param);
    void VerifyLettoTutto_AggiornaValori() override;

    // The id and description columns that refer to a row of the linked table.
    bool AddColumnsTableJoin_GetColumnIdXmlName(
        KDTabDati* collegata, TipoColonna& colonnaId, TipoColonna& colonnaDescrizione);
    // Adds the pair after the column; false when the linked table has no row
    // ids, the id column exists already or no field number is free.
    bool AddColumnsTableJoin(KDTabDati* tabella, KDTabDati* collegata, int dopoNcd);

    AutocompleteContainer& GetAutocompleteContainer() { return autocomplete; }

protected:
    AutocompleteContainer autocomplete;
};
