#pragma once

#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kivdataunit.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipochiave.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/tabdatiposition.h"

#include <QList>
#include <QString>
#include <QtCore/qcontainerfwd.h>

#include <map>
#include <memory>

class CArrotonda;
class ContenitoreUndo;
class DatiBaseCartella;
class HashCalcola;
class StruCampiChiaviSort;
class StruRigheEstrai;

// One table of a document: its columns and views, its main rows and further
// row lists, two optional key fields with lazily rebuilt look-ups, and the
// favourites ids of the table. Every change of rows and cells goes through
// here: the application logic hears the change through its hooks, the views
// through the signals, and neither hears the other's channel.
//
// GUI thread only, reads included: a look-up may rebuild the key containers.
class KDTabDati : public KivDataUnit
{
    Q_OBJECT

public:
    // Row-list ids of a table; any other id can be stored too.
    static constexpr int ListaBase = 1;
    static constexpr int ListaTemplates = 2;
    static constexpr int ListaArchivio = 3;

    KDTabDati(KivCartella* cartella, int id);
    // A copy with its own rows; no favourites, no open blocks, key
    // containers rebuilt on first use.
    KDTabDati(KDTabDati& other);
    ~KDTabDati() override;
    KDTabDati& operator=(const KDTabDati&) = delete;

    // Becomes a copy of another table in one reset block; keeps its favourites.
    bool CopyAllFrom(KivDataUnit* unit) override;
    int GetTipoDataUnit() const override { return 1; }
    // Columns and rows of another table join this one; the other table is
    // not changed. The caller refreshes the views.
    bool MergeDati(KivDataUnit* unit, bool opzioneColonne) override;
    // Also marks both key containers for a rebuild.
    void SetModified(bool modificato) override;
    void SetModified(bool modificato, bool chiaviDaRifare);
    // The unit, then the main rows, then every further list by ascending id.
    void HashAddData(HashCalcola& hash) const override;

    const DatiBaseCartella& GetDatiBaseCartella() const;

    // Columns.
    ColonneVisteContainer& GetVisteList() { return colonneViste; }
    const ColonneVisteContainer& GetVisteList() const { return colonneViste; }
    bool ExistColonna(int ncd) const { return colonneViste.ColonnaExist(ncd); }
    // By XML name, case-sensitive.
    bool ExistColonna(const QString& nomeXml) const;
    // The invalid column when the table has none with that number.
    TipoColonna GetColonna(int ncd) const { return colonneViste.GetColonna(ncd); }
    TipoColonna GetColonnaAtPosition(int pos) const
    {
        return colonneViste.GetColonnaAtPosition(pos);
    }
    // -1 for an empty name or no match.
    int GetColonnaNcdByName(const QString& nome, bool caseSensitive) const;
    int GetColonnaNcdByXmlName(const QString& nomeXml) const;
    // At the end of the field list and of every view; no signal.
    void AppendColonna(const TipoColonna& colonna);
    void RemoveColonna(int ncd);
    void SetVisteList(const ColonneVisteContainer& viste);
    // The two program texts of the print settings of every view; no signal.
    void SetTestoProgr(const QString& testo1, const QString& testo2);

    // Row lists.
    bool ContainsListId(int id) const;
    // A missing id is created empty, with the standard names of its type.
    RigaList* GetRigheMap(int id);
    // 1 first, then the further lists ascending.
    QList<int> GetRigheMapId() const;
    // 0 for an id without a list; nothing is created.
    int GetNrRighe(int id = ListaBase) const;
    void SetRighe(const RigaList* sorgente);
    // The same, the rows moving over.
    void SetRighe(RigaList&& sorgente);
    // The target list is the source's list type; no view signal, and only
    // the table's own modified flag is set (no DataModified).
    void SetRigheMap(const RigaList& sorgente);

    // Cells.
    bool CampoDatiGet(int riga, int ncd, QString& out) const;
    // Empty text and false for another table or a list the table lacks.
    bool CampoDatiGet(const TabDatiPosition& p, QString& out) const;
    void FormulaGet(int riga, int ncd, QString& out) const;
    // The checked write; the caller sees the value as stored.
    bool CampoDatiSet(int riga, int ncd, QString& valore);
    bool CampoDatiSet(const TabDatiPosition& p, QString& valore);
    bool TestaValore(const TabDatiPosition& p, QString& valore);
    // Tests the value and writes it into a row being assembled.
    bool CampoDatiSetValoriRiga(TipoRiga& riga, const TabDatiPosition& p, QString& valore);
    // A rounded number with the hooks but no value test; the formula stays.
    bool CampoDatiSetNumber(
        int riga, int ncd, const QString& numero, CArrotonda arrotonda, tipoScrivi modo);

    // Rows, of the main list unless a position names another.
    bool RigaGet(int riga, TipoRiga& out) const;
    // An empty row and false for another table or a list the table lacks.
    bool RigaGet(const TabDatiPosition& p, TipoRiga& out) const;
    bool RigaSet(int riga, const TipoRiga& valore);
    bool RigaSet(TabDatiPosition p, const TipoRiga& valore, bool senzaNotifiche);
    bool RigaAppend();
    // Refused for a protected table. The first form files its own undo
    // step with the document; the second records the insert in the
    // caller's command, when given, and leaves the filing to the caller.
    bool RigaAppendSePossibileConUndo(int ncd);
    bool RigaAppendSePossibileConUndo(ContenitoreUndo* undo, int ncd);
    bool RigheInsert(int at, int count);
    bool RigheInsert(int at, TipoRiga& riga, bool nuovoNrUnico);
    // at below 0 appends; each row gets a new unique number and the
    // application logic hears every inserted row.
    bool RigheInsert(int at, RigaList& righeNuove);
    // The last row is clamped to the end; count below 1 deletes one row.
    bool RigheDelete(int first, int count);
    void RigheSort(StruCampiChiaviSort& criterio);
    void RigheEstrai(const StruRigheEstrai& filtro);
    // Rows past the end are not looked at.
    bool RigheProtette(int first, int last) const;
    bool IsRigaProtetta(int riga) const;
    bool isRigaVisibile(int riga) const;
    TipoRiga::TipoErroreRiga GetTipoErroreRiga(int riga) const;
    int GetStileNrRiga(int riga) const;
    // Does not mark the table modified.
    bool SetTipoErroreRiga(int riga, TipoRiga::TipoErroreRiga tipo);
    bool ContieneRigheConErrori() const;

    // Merging columns and rows, in the steps MergeDati takes.
    bool MergeColList(KivDataUnit* unit, bool opzioneColonne);
    // Renumbers the other table's data to match the merged columns.
    bool MergeDati_MergeColonne(KDTabDati* other, bool opzioneColonne, bool saltaColonneBase);
    bool MergeDati_AddRighe(KDTabDati* other);
    bool MergeDati_AddRigheEsempi(RigaList& target, RigaList& source);
    // The other table's missing user columns, added hidden.
    void AddUserColumnsFromTabDati(KDTabDati* other);
    // Empties the fields of columns marked deleted, then applies the list.
    void VisteNotifyDatiCampoChange(ColonnaList& campi);
    // Only onto a free, valid field number: false, with a message, and
    // nothing changed otherwise.
    bool CampoDatiCambiaNcd(int from, int to);
    // In every row list; no signal, no modified flag.
    bool CampoDatiArrotondaImportiTutti(int ncd, CArrotonda arrotonda, bool zeroAsText);

    // Key fields: look-ups by a key field use a container that is rebuilt on
    // the first use after a change, and answer the last row holding a value.
    void NrCampoChiaveSet(int ncd);
    int NrCampoChiaveGet() const { return nrCampoChiave; }
    void NrCampoChiaveSet2(int ncd);
    int NrCampoChiaveGet2() const { return nrCampoChiave2; }
    // Never finds an empty text; other fields than the keys are searched
    // linearly for the first match.
    bool GetNrRiga(int ncd, const QString& testo, int& riga);
    int ContaRighe(int ncd, const QString& testo, Qt::CaseSensitivity cs);
    bool CampoDatiGetIndexed(int ncdChiave, const QString& chiave, int ncd, QString& out);
    bool RiordinaChiavi(bool force);
    TipoChiave GetChiaviContainer();
    TipoChiave GetChiaviContainer2();
    // Unique names in the Index column for the exporters, taken from the
    // first key field or the application logic; in place, unrecorded. With
    // `nomi`, the names are also unique among those given there (the rows
    // of a table's pieces before this one) and are added to them.
    void Index_SetAll(QString prefisso, QSet<QString>* nomi = nullptr);
    void Index_RemoveAll();

    // Favourites of the table; each setter announces the change.
    void SetPreferiti(const QString& classId, const QString& paramId);
    void SetPreferiti(const QString& classId, const QString& paramId, bool hasEditor);
    void ClearPreferiti();
    const QString& GetPreferitiClassId() const { return preferitiClassId; }
    const QString& GetPreferitiParamId() const { return preferitiParamId; }
    bool GetPreferitiHasEditor() const { return preferitiHasEditor; }

public slots:
    // A reset or all-data block suspends every other view signal until the
    // outermost block is closed; the closing signal makes the views reload.
    void NotifyViewBeginResetTable();
    void NotifyViewEndResetTable(bool forceReset = false);
    void NotifyViewResetTable();
    void NotifyViewBeginInsertRows(int first, int count);
    void NotifyViewEndInsertRows();
    void NotifyViewBeginRemoveRows(int first, int count);
    void NotifyViewEndRemoveRows();
    void NotifyViewFieldDataChanged(int riga, int ncd);
    void NotifyViewRowsDataChanged(int riga, int count = 1);
    void NotifyViewColumnDataChanged(int ncd);
    void NotifyViewHeaderDataChanged(Qt::Orientation orientation, int first, int count = 1);
    void NotifyViewAllDataChanged();
    void NotifyViewBeginAllDataChange();
    void NotifyViewEndAllDataChange(bool forceReset = false);

signals:
    void BeginResetTable();
    void EndResetTable();
    void ResetTable();
    void BeginInsertRows(int first, int count);
    void EndInsertRows();
    void BeginRemoveRows(int first, int count);
    void EndRemoveRows();
    void FieldDataChanged(int riga, int ncd);
    void RowDataChanged(int riga, int count);
    void ColumnDataChanged(int ncd);
    void HeaderDataChanged(Qt::Orientation orientation, int first, int count);
    void AllDataChanged();
    // Sent whatever the suspension counter.
    void PreferitiChanged();

private:
    // The base rows replaced by `replace`, which leaves `m` of them, with
    // the views told.
    template <typename Replace> void replaceRows(int m, Replace replace);
    void checkThread() const;
    TabDatiPosition basePosition(int riga, int ncd) const;
    bool isValidPosition(const TabDatiPosition& p) const;
    // The list of a valid position; null otherwise.
    RigaList* listOf(const TabDatiPosition& p);
    const RigaList* listOf(const TabDatiPosition& p) const;
    void markColumnKeysDirty(int ncd);
    void refreshKeys();
    void changeNcdInAllLists(int from, int to);
    void clearNcdInAllLists(int ncd);
    // Counts a block closed; true when no block stays open.
    bool endNotifyBlock(bool force);
    bool notificationsActive() const { return notifySospese == 0; }

    ColonneVisteContainer colonneViste;
    std::unique_ptr<RigaList> righe;
    std::map<int, RigaList> righeMap;
    qint32 nrCampoChiave = 0;
    bool chiaviDirty = false;
    TipoChiave chiavi;
    qint32 nrCampoChiave2 = 0;
    bool chiavi2Dirty = false;
    TipoChiave chiavi2;
    QString preferitiClassId;
    QString preferitiParamId;
    bool preferitiHasEditor = true;
    qint32 notifySospese = 0;
};
