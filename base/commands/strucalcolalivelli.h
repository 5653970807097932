#pragma once

#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QHash>
#include <QMap>
#include <QString>

#include <map>
#include <vector>

class KDTabDati;
class RigaList;
class TipoChiave;
class TipoRiga;

// Recomputes the subtotals of an outline table: group rows carry a code in
// column ncdGruppo, any row names the group it adds into in column ncdGr.
// Works on the rows in place, without undo and without view notifications;
// a caller working on a document table tells the views itself. The table
// given, when any, is only where messages point. Levels and sort keys are
// kept outside the rows, so no row carries fields 900 or 901 after a call;
// field 902, when filled, orders siblings on reordering. A chain deeper than
// 98 group levels or a loop leaves the group totals empty with one message.
// GUI thread only.
class StruCalcolaLivelli
{
public:
    explicit StruCalcolaLivelli(const CArrotonda& arrotDefault);

    // Affects only columns added afterwards.
    void SetArrotDefault(const CArrotonda& arrotonda) { arrotDefault = arrotonda; }
    void AddCampoTotale(int ncd);
    void AddCampoTotale(int ncd, const CArrotonda& arrotonda);
    // The other calculator's total columns only.
    void AddCampiTotale(const StruCalcolaLivelli& altro);
    // A group keeps its amount in ncdImporto only when it and every member
    // carry the same code in ncdSiglaMoneta. Does not make it a total column.
    void AddCampoSiglaMonetaUguale(int ncdImporto, int ncdSiglaMoneta);
    void RemoveCampoTotale(int ncd);
    void ClearListaCampiTolale();
    // Ascending field numbers.
    QList<int> GetListaCampiTotale() const;

    // Amounts of the table's first rows that the caller read while it had
    // those rows at hand, so that the texts of a large table, which lie apart
    // in memory, are not read again: row r's amount of the k-th column of
    // GetListaCampiTotale() at r * columns + k, each the value its text reads
    // as, zero where the text is empty. The next RicalcolaTotali takes them
    // for those of the rows that carry no group code, and forgets them; the
    // caller keeps them until then.
    void SetImportiLetti(const std::vector<CDecimal>& importi) { importiLetti = &importi; }
    void SetImportiLetti(std::vector<CDecimal>&&) = delete;

    // The texts of a row's group code, belongs-to code and sibling key, and
    // its marker in ncdFlagGruppo read as an integer.
    struct RowCodes
    {
        std::vector<QString> gruppo;
        std::vector<QString> gr;
        std::vector<QString> chiave;
        std::vector<int> flag;
    };
    // The codes of the table's first rows as the caller wrote them while it
    // had those rows at hand, one entry per row in each list; like the
    // amounts, taken by the next RicalcolaTotali for those rows, and only
    // while no code column is also a total column.
    void SetCodiciLetti(RowCodes&& codici) { codiciLetti = std::move(codici); }

    // Nothing for a null table.
    void RicalcolaTotali(KDTabDati* tabella);
    void RicalcolaTotali(RigaList& righe, KDTabDati* tabella);
    void RicalcolaTotali_Azzera(RigaList& righe);
    // Adds (or subtracts) the member's total cells into the group row; an
    // exact zero empties the cell.
    void RicalcolaTotali_Riga(const TipoRiga& membro, TipoRiga& gruppo, bool sottrai) const;
    void RicalcolaTotali_AzzeraSeMonetaDiversa(RigaList& righe);
    // Puts each group row after its members, siblings by field 902 or their
    // position; rows in no group and no group come first.
    void RiordinaLivelli(RigaList& righe);
    void RicalcolaTotali_GetSortRiga(
        RigaList& righe, TipoChiave& indice, const QString& codice, QString& out, int profondita);
    // Code to row index; the first row carrying a code wins.
    static void RicalcolaTotali_CreaMapGruppi(
        RigaList& righe, std::map<QString, int>& mappa, int ncd);
    // Row style of a level in a tree of nLivelli levels.
    static int GetStile(int livello, int nLivelli);

    // Totals marked by level numbers 1 to 10 in column ncdLivello, each
    // standing below the rows it totals; written through the table's checked
    // cell write. Replaces the roundings of the total columns by the
    // decimals of their columns. False for a null table.
    bool RicalcolaLivelli(KDTabDati* tabella, int ncdLivello);

    // Set directly by the caller; 0 in either code column disables the
    // calculator.
    int ncdGruppo = 0;
    int ncdGr = 0;
    // Belongs-to codes lose "[" and "]"; a leading "-" makes the row subtract.
    bool trasformaInCC = false;
    bool segnalaGruppiNonTrovati = false;
    // An integer column each group row receives as the OR of its members'.
    int ncdFlagGruppo = 0;
    bool riordinaRighe = false;
    bool impostaStili = false;
    // With ncdFlagGruppo, a data row member adds bit 1 to its group.
    bool flagDaRigheDati = true;

private:
    // The group row of a belongs-to code, -1 when none; sottrai when the
    // normalised code carried a leading minus.
    int rigaGruppo(const QString& gr, bool* sottrai) const;
    QString normalizedGroup(const QString& gr, bool* sottrai) const;
    // A row's tree key: the sibling keys of its groups from the top, its own
    // and ".ZZZZ", so that a group follows its members; empty for a row in no
    // group and no group. percorsi keeps the path of each belongs-to code
    // met, which the members of a group share.
    QString treeKey(RigaList& righe, const RowCodes& codici, TipoChiave& indice, int riga,
        QHash<QString, QString>& percorsi);
    // Whether the caller's codes can stand for the first of n rows.
    bool givenCodesStand(const RowCodes& codici, size_t n) const;
    // With azzera, each group row loses its totals before it is read, and
    // each row's marker is read too. The rows codici already holds are not
    // read.
    void readCodes(RigaList& righe, RowCodes& codici, bool azzera) const;
    void clearTotals(RigaList& righe, int riga) const;
    // RiordinaLivelli on codes already read.
    void reorder(RigaList& righe, const RowCodes& codici);
    // The order of the tree keys found by walking the tree, members before
    // their group and siblings by their own keys; false when the walk cannot
    // stand for the keys' order (a loop, a chain deeper than the keys follow,
    // sibling keys that do not order whole subtrees).
    bool treeOrderByWalk(
        RigaList& righe, const RowCodes& codici, TipoChiave& indice, std::vector<int>& ordine);
    // The row order of the natural order of the rows' tree keys.
    void sortByTreeKeys(
        RigaList& righe, const RowCodes& codici, TipoChiave& indice, std::vector<int>& ordine);

    QMap<int, CArrotonda> campiTotale;
    CArrotonda arrotDefault;
    QMap<int, int> campiSiglaMonetaUguale;
    std::map<QString, int> mapGruppi;
    const std::vector<CDecimal>* importiLetti = nullptr;
    RowCodes codiciLetti;
};
