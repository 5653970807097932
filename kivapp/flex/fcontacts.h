#pragma once

#include "kivapp/flex/flex.h"

#include <memory>

class IContactsSync;
class QObject;

// The engine of address books (type 400/120): the tables Groups, Contacts
// and Diary, the default address label, the conversion of address books
// last saved by 7.9.0 or older, the duplicate check of recheck all and the
// synchronisation with a contacts service. GUI thread only.
class FContacts : public Flex
{
    Q_OBJECT

public:
    static constexpr int IdContacts = 100;
    static constexpr int IdGroups = 107;
    static constexpr int IdDiary = 108;

    FContacts(KivCartella* cartella, const OpzioniCreaCartella& opzioni);
    ~FContacts() override;

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    bool MergeDatiNotifyEndMerge(KivCartella* altra) override;
    // Rules, the common recheck, then "Possible duplicate" on every row whose
    // first, middle and family names equal another row's exactly.
    void RicalcolaTutto() override;
    // False for a document without the Contacts table.
    bool VerifyLettoTuttoDaFile() override;
    // Address books saved by 7.9.0 or older (or by an unknown version) are
    // renumbered.
    void VerifyLettoTutto_AggiornaValori() override;
    // Old contact columns (from 1000) to the common field numbers. A number
    // already used by a column is not taken: that one renumbering is skipped
    // and reported, the others go on. Nothing once `Code1` exists.
    virtual void VerifyLettoTutto_AggiornaValori_ConvertiDaRubrV7();
    // Without a contacts service: the message "No contacts service is set
    // up." and nothing else.
    virtual void GoogleDownload(QObject* parent);
    virtual void GoogleSend(QObject* parent);

    KDTabDati* CreateTabDatiContacts(int id, const TextDef& nome);
    void CreateEtichetteCampiInd(StruStampaEtichette& parametri);
    // The group ids as the values offered in GroupsId, several per cell.
    void CreateAutoComplete_Groups();
    bool GoogleVerifyStarted(QObject* parent);
    // Takes over a manager made elsewhere (the developer tests); it is
    // deleted with the engine, a previous one at once.
    void SetContactsSync(IContactsSync* manager);
    IContactsSync* ContactsSync() const { return gContactsManager.get(); }

    KDTabDati* tabDatiContacts = nullptr;

public slots:
    void GoogleFinished();

private:
    std::unique_ptr<IContactsSync> gContactsManager;
};
