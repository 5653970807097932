#pragma once

#include "base/document/kivaction.h"

class KDTabDati;
class ColonnaList;
class Rinomina_Parametri;

// The logic of a report-layout document (type group 100, number 500): one
// table (id 100) of groups, titles, texts and optionally accounts in the
// order a report prints them. It creates the table, checks the group
// structure as it is edited, renames group codes and offers the section and
// belongs-to codes while typing. GUI thread, like its document.
class ContProsp1 : public KivAction
{
    Q_OBJECT

public:
    static constexpr int GRUPPO = 100;
    static constexpr int NUMERO = 500;
    static constexpr int ID_TABELLA = 100;

    ContProsp1(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    bool ChangeNotifyCampoBefore(const TabDatiPosition& posizione) override;
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int posizioneCursore,
        bool filtra, KivPairModel& model) override;
    void RicalcolaTutto() override;
    bool Rinomina_IsAvailable(const TabDatiPosition& posizione) override;
    bool Rinomina(const TabDatiPosition& posizione, const QString& nuovoTesto) override;
    bool VerifyLettoTuttoDaFile() override;
    // The layout table of a file of the oldest storage version, through the
    // map of its old field numbers; false without that table.
    bool ConvertiVersione2(KivCartella* letta, const ContCampo& applicazione) override;
    // The section codes of the section reports whose code begins with the
    // filter, ignoring case; all of them for an empty filter.
    virtual void GetSmartFills_Sezione(
        const QString& filtro, int posizioneCursore, int riga, KivPairModel& model);

    // A new layout table, not yet added to the document.
    KDTabDati* CreateUnitProsp();
    ColonnaList CreateCampiProsp();
    // Messages only: a belongs-to code naming no group, and a loop.
    void VerificaStrutturaGruppi(KDTabDati* tabella, int ncdGruppo, int ncdGr);
    // Renames the request's group code and every belongs-to reference to
    // it as one undo step; false, with nothing changed, on an empty or
    // unchanged code, a refused question or a protected row.
    bool Rinomina_Gruppo(Rinomina_Parametri& parametri);

    KDTabDati* GetTabProsp() const { return tabProsp; }

private:
    KDTabDati* tabProsp = nullptr;
};
