#pragma once

#include "base/values/listacontcampo.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <list>
#include <set>

class KDTabDati;

// The accounts, cost centres, segments, groups and classes of the accounts
// and categories tables offered for selection, with their kind, table and two
// sort keys, and the user's selection kept in the entries. Group and class
// ids take the "Gr=", "GrC=" and "BClass=" forms of account queries when
// asked. A plain value; each user keeps its own list.
class ClasseListaConti
{
public:
    // Entry fields.
    static constexpr int NcdId = 1;
    static constexpr int NcdDescrizione = 2;
    static constexpr int NcdTesto = 3;
    static constexpr int NcdSortKey = 4;
    static constexpr int NcdPosizione = 5;
    static constexpr int NcdSelezionato = 6;
    static constexpr int NcdTabella = 7;
    static constexpr int NcdTipo = 8;
    // Kind of group and class entries; 1 to 7 are the kinds of account ids.
    static constexpr int TipoGruppo = 9;

    // Which rows of an accounts or categories table become entries.
    class ParamAddConti
    {
    public:
        void SetContiNormale();
        void SetCentriCosto();
        void SetClassiBilancio();
        void SetClassiEconomico();

        bool insertTab = true;
        // Kinds 6 and 7 ask for one entry per segment level.
        QSet<int> kinds;
        // Empty sets let every class, currency and segment level through.
        QSet<int> classes;
        QSet<QString> currencies;
        QSet<int> segmentLevels;
    };

    class ParamAddGruppi
    {
    public:
        bool insertTab = true;
        // Ids with "Gr=", "GrC=" or "BClass=", sorted after the accounts.
        bool withPrefix = false;
    };

    // A null table adds nothing.
    void AddConti(KDTabDati* table, const ParamAddConti& param);
    // The groups of the accounts table, or of the categories table when
    // categories is set.
    void AddGruppi(KDTabDati* table, const ParamAddGruppi& param, bool categories);
    // The classes used in table that have a text row in textTable; a class
    // without one gets no entry.
    void AddClassi(KDTabDati* table, KDTabDati* textTable, const ParamAddGruppi& param);
    // An entry holding only the id, such as an empty one meaning no account.
    void AddItem(const QString& identifier);
    // Appends an entry and records its id.
    void Aggiungi(const ContCampo& voce);

    void RiempiListaValoriEsistenti();
    // False when the id was already listed.
    bool AggiungiChiaveSeNonEsisteGia(const QString& identifier);

    // Every id in list order without its leading characters found in strip.
    void GetAsLista(std::list<QString>& out, const QString& strip) const;
    void SortPerNumeroConto();
    // The order of the tables.
    void SortPerPosizioneNellaTabConti();

    void Seleziona(const QStringList& ids, bool select);
    void Seleziona(const ListaContCampo& list, bool select);
    // 0 all entries, 1 accounts of the accounts table, 2 accounts of the
    // categories table, 3 cost centres, 4 segments, 5 groups and classes;
    // any other value changes nothing.
    void Seleziona(int what, bool select);
    void VuotaLista();

    std::set<QString> existing;
    ListaContCampo entries;

private:
    template <typename Match> void selectWhere(Match match, bool select);
};
