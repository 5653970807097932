#pragma once

#include "base/tables/tiporiga.h"

#include <QCryptographicHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class CArrotonda;
class HashCalcola;
class KivCartella;
class QDomDocument;
class QDomNode;
class StruCampiChiaviSort;
class StruRigheEstrai;
class TipoChiave;

// An ordered list of owned rows with the counter of their unique numbers.
// Rows are held by pointer so inserting, deleting and sorting move pointers;
// a copy of the list holds its own copies of the rows.
class RigaList
{
public:
    // Result of the cell writers that take a row index.
    static constexpr int ErrRigaNonValida = 7;

    enum TipoLista : int { ListaNessuna = 0, ListaBase = 1, ListaTemplates = 2, ListaArchivio = 3 };

    RigaList() = default;
    RigaList(const RigaList& other);
    RigaList& operator=(const RigaList& other);
    RigaList(RigaList&&) = default;
    RigaList& operator=(RigaList&&) = default;
    ~RigaList();

    // Deletes the rows and resets every member, the list type too.
    void clear();
    // As clear, but the list type stays.
    void EveryDelete();

    int count() const { return int(listaRighe.size()); }
    // Null for an invalid index.
    const TipoRiga* at(int index) const;

    qint64 GetNewNrUnico();
    qint64 SetNrUnico(TipoRiga& row);
    // Renumbers every row from 1 in list order.
    void NrUnicoResetAll();

    void AddRiga(const TipoRiga& row, bool nuovoNrUnico);
    void AddRighe(const RigaList& other, bool nuovoNrUnico);
    // Moves the rows of `other` to the end, each with a new unique number,
    // and leaves `other` empty: no row is copied.
    void AddRighe(RigaList&& other);
    // An index of 0 or below inserts at the front, one at or past the end appends.
    bool InsertRigaAt(int index, const TipoRiga& row, bool nuovoNrUnico);
    bool RigaGet(int index, TipoRiga& out) const;
    bool RigaSet(int index, const TipoRiga& row);
    bool DeleteRiga(int index);

    void CampoDatiGet(int index, int ncd, QString& out) const;
    int CampoDatiSet(int index, int ncd, const QString& text);
    int CampoDatiSetNumber(
        int index, int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode);
    bool CampoDatiVuota(int index, int ncd);
    void FormulaGet(int index, int ncd, QString& out) const;
    int FormulaSet(int index, int ncd, const QString& text);
    bool SetTipoErroreRiga(int index, TipoRiga::TipoErroreRiga type);
    bool IsRigaProtetta(int index) const;

    bool CampoDatiVuotaTutti(int ncd);
    bool FormulaVuotaTutti(int ncd);
    void CampoDatiCambiaNcdTutti(int from, int to);
    // An empty old text matches rows where the field is absent.
    bool CampoDatiReplaceTextAllRighe(int ncd, QString& oldText, QString& newText);
    void CampoDatiTrimmedTutti(int ncd);
    void CampoDatiArrotondaImportiTutti(int ncd, CArrotonda rounding, bool zeroAsText);
    // Values only; formulas do not count.
    bool IsCampoDatiUsed(int a, int b = 0, int c = 0) const;

    bool GetNrRiga(int ncd, const QString& text, int& out) const;
    bool GetNrRiga(int ncd1, const QString& text1, int ncd2, const QString& text2, int& out) const;
    bool GetNrRiga(int ncd1, const QString& text1, int ncd2, const QString& text2, int ncd3,
        const QString& text3, int& out) const;
    // The first non-empty key of `row` decides, provided the keys before it
    // are empty in both rows; a row without key values matches nothing.
    bool GetNrRiga(const TipoRiga& row, int key1, int key2, int key3, int& out) const;
    bool GetNrRiga(long nrUnico, int& out) const;
    int GetNrRigaOrigine(int nrRiga) const;
    int FindNextRiga(int ncd, const QString& text, int start) const;
    QString GetNcdValue(
        int ncdKey, const QString& text, int ncdValue, Qt::CaseSensitivity cs) const;
    QList<int> GetRigheNrValoriUguali(
        int ncd, const QString& text, int maxCount, Qt::CaseSensitivity cs) const;
    QList<int> GetRigheNrValoriUguali(
        int ncd1, const QString& text1, int ncd2, const QString& text2, int maxCount) const;
    QList<int> GetRigheNrValoriUguali(int ncd1, const QString& text1, int ncd2,
        const QString& text2, int ncd3, const QString& text3, int maxCount) const;
    // Categories: 0 errors, 1 warnings, 2 protected, 3 locked, 4 field `ncd`
    // holds a value or a formula; any other gives no rows.
    QList<int> GetRigheNrValoriUguali(int categoria, int ncd) const;

    // Each value maps to its last row; false and empty for field 0.
    bool RiempiChiaviContainer(TipoChiave& chiavi, int ncd) const;
    // Every row is added, equal values keep all their rows.
    bool RiempiMultiChiaviContainer(TipoChiave& chiavi, int ncd) const;

    void HashAddData(HashCalcola& hash) const;
    // A hash chained over the rows: each row's listed values followed by the
    // hash so far. `campi` lists the field numbers as texts under keys 1..n.
    QString CalcolaMd5(
        ContCampo campi, bool soloBloccate, QCryptographicHash::Algorithm algorithm) const;

    // Names from the list type; with a document the display name is
    // translated for it.
    void SetNamesStandard(KivCartella* document);

    // Every row takes part in the numbering, also outside the criterion's
    // range; the numbers stay in the rows and are not saved.
    void RigheSort(const StruCampiChiaviSort& criterio);
    // Each row's data map gets its index as its sequence number, the last
    // tie-break of a sort. A row that holds its number already is left as it
    // is: numbered before a copy of the list is taken, the rows stay shared
    // with the copy through the sort.
    void NumeraSequenza();
    // Matching rows are appended to `out` as protected copies that remember
    // their source index; `out` keeps only its list type.
    void RigheEstrai(const StruRigheEstrai& filtro, RigaList& out) const;
    // Removes the rows that do not match; true when any was removed.
    bool RigheEstrai(const StruRigheEstrai& filtro);
    // Per row, whether the in-place RigheEstrai would keep it: the rows are
    // tested in order with one progress step each, and those a cancel left
    // untested are kept. Rows and list stay as they are.
    std::vector<char> RigheEstraiTenute(const StruRigheEstrai& filtro) const;
    // Keeps the rows marked in `tenere` (one mark per row), in their order,
    // with their unique numbers; true when any was removed.
    bool RigheTieni(const std::vector<char>& tenere);

    // Named settings kept as records of the list: fields 32010 to 32013
    // address a record (section, group, key, fourth part), 32020 holds its
    // value. Addresses compare exactly; the first of duplicates counts. The
    // fourth-part parameters of the text setter and getter are not used.
    static constexpr int NcdSysKey1 = 32010;
    static constexpr int NcdSysKey2 = 32011;
    static constexpr int NcdSysKey3 = 32012;
    static constexpr int NcdSysKey4 = 32013;
    static constexpr int NcdSysValue = 32020;

    bool SysKey_SetValue(const QString& value, const QString& section, const QString& group,
        const QString& key, const QString& fourthPart);
    bool SysKey_SetValue(const QString& value, const QString& section, QString group, QString key);
    bool SysKey_SetValue(long value, QString section, QString group, QString key);
    bool SysKey_SetValue(const QDomNode& node, const QString& section, QString group, QString key);
    bool SysKey_GetValue(QString& value, const QString& section, const QString& group,
        const QString& key, const QString& fourthPart) const;
    bool SysKey_GetValue(QString& value, const QString& section, QString group, QString key) const;
    bool SysKey_GetValue(int& value, const QString& section, QString group, QString key) const;
    bool SysKey_GetValue(long& value, const QString& section, QString group, QString key) const;
    bool SysKey_GetValue(bool& value, const QString& section, QString group, QString key) const;
    // A text that is not well-formed XML leaves the document empty.
    bool SysKey_GetValue(
        QDomDocument& document, const QString& section, QString group, QString key) const;
    bool SysKey_IsKeySet(
        const QString& section, QString group, QString key, QString fourthPart) const;
    // An empty group or key matches any; the fourth part is not looked at.
    void SysKey_DeleteAllKey(QString section, QString group, QString key);
    // Reads the record addressed by the map's key fields, whole.
    bool SysKey_ContCampoGet(ContCampo& map) const;
    // Reads the record's values only, without its key fields.
    bool SysKey_ContCampoGet(
        ContCampo& map, const QString& section, QString group, QString key) const;
    static void SysKey_ContCampoVuotaKey(ContCampo& map);
    // Stores a whole map under the address in its key fields; false when
    // nothing changed.
    bool SysKey_ContCampoSet(const ContCampo& map);
    bool SysKey_ContCampoSet(ContCampo map, const QString& section, QString group, QString key);
    bool SysKey_CopyFromOther(RigaList& other, QString section, QString group, QString key);
    bool SysKey_AddReplaceFromOther(RigaList& other);
    bool SysKey_ReplaceValueFromOther(RigaList& other);

    std::vector<std::unique_ptr<TipoRiga>> listaRighe;
    // Only grows, except through clear, EveryDelete and NrUnicoResetAll.
    qint64 nrUnicoUltimo = 0;
    int tipoLista = ListaNessuna;
    QString nome;
    QString nomeXml;
    QString testoLista4;
    QString testoLista7;
    int valoreLista9 = 0;
    int valoreLista8 = 0;

private:
    TipoRiga* riga(int index) const;
    void copyMembers(const RigaList& other);
};
