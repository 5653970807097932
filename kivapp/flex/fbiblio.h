#pragma once

#include "kivapp/flex/flex.h"

#include <QPointer>

class IBooksLookup;
class RigaList;
class StruEseguiMacro;

// The engine of library registers (type 400/140): borrowers, items and the
// loans between them, with the groups and diary tables; open loans, the
// items due, the information of a cell and the book data fetched by ISBN.
// GUI thread only.
class FBiblio : public Flex
{
    Q_OBJECT

public:
    static constexpr int IdContacts = 100;
    static constexpr int IdLoans = 105;
    static constexpr int IdGroups = 107;
    static constexpr int IdDiary = 108;
    static constexpr int IdItems = 110;
    static constexpr int IdItemsDue = 1000;

    FBiblio(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
    ~FBiblio() override;

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    // With true the rules follow the tables and columns as they are now.
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool MergeDatiNotifyEndMerge(KivCartella* altra) override;
    void RicalcolaTutto() override;
    // False for a file without Loans, Contacts or Items.
    bool VerifyLettoTuttoDaFile() override;
    void RecuperaInfo_Loans(InfoMessages& info, const TabDatiPosition& posizione) override;
    void RecuperaInfo_Items(InfoMessages& info, const TabDatiPosition& posizione);

    KDTabDati* CreateTabDatiContacts(int id, const TextDef& nome);
    KDTabDati* CreateTabDatiItems(int id, const TextDef& nome);
    KDTabDati* CreateTabDatiLoans(int id, const TextDef& nome);

    // Open loans (a due date, no return date) in table order, for one item
    // and/or one contact when given (without regard to case).
    RigaList GetListaBooksDaRitornare(const QString& item, const QString& contact);
    // The item's "D.Return" follows its loan: the due date while it is
    // open, empty otherwise. Always true.
    bool ChangeNotifyCampoAfter_Loans(const TabDatiPosition& posizione);
    // The loans overdue before today, read-only, by due date, into the
    // temporary table 1000; false when it cannot be made.
    bool ListItemsDue();

    // Sends the cell's ISBN to the books service and keeps the typed text;
    // false only when the position's table does not exist.
    bool EseguiMacro_GetDataFromISBNCode(StruEseguiMacro& macro);

    // The books client; made on first use, null without a books service.
    IBooksLookup* GetBooksLookup();

    KDTabDati* tabDatiLoans = nullptr;
    KDTabDati* tabDatiContacts = nullptr;
    KDTabDati* tabDatiItems = nullptr;

public slots:
    void EseguiMacro_GetDataFromISBNCode_Callback(QString replayJson);

private:
    void bindTables();

    QPointer<IBooksLookup> books;
    bool booksMade = false;
};
