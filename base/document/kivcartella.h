#pragma once

#include "base/document/datibasecartella.h"
#include "base/files/tipofileparsec.h"
#include "base/tables/itabledocument.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "base/values/contcampo.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class ColonnaList;
class ContenitoreUndo;
class HashCalcola;
class KDTabDati;
class KivAction;
class KivDataUnit;
class LangModule;
class OpzioniCreaCartella;
class QWidget;
class StructFaiStatistica;
class StruCampiChiaviSort;
class TextDef;

// An open document: its data units, base data, system keys, undo history and
// application logic, which it owns. Documents belong to the GUI thread: every
// operation runs there, and work from other threads is handed to it; debug
// builds assert this on the operations that change the document.
class KivCartella final : public QObject, public ITableDocument
{
    Q_OBJECT

public:
    // The id of the system-key table.
    static constexpr int IdTabellaSysKey = 50;

    // An empty document: no tables and no application logic yet.
    explicit KivCartella(const OpzioniCreaCartella& opzioni);
    ~KivCartella() override;
    // What closing does besides freeing, done once: the recovery copy and
    // the messages about the document go, its observers are told.
    void Chiudi();

    KivCartella(const KivCartella&) = delete;
    KivCartella& operator=(const KivCartella&) = delete;

    // Takes ownership; false and nothing added for a null unit.
    bool AddKivDataUnit(KivDataUnit* unit);
    KivDataUnit* GetKivDataUnit(int id) const;
    // The first unit with that id when it is a table, else null.
    KDTabDati* GetTabDati(int id) const override;
    KivDataUnit* GetKivDataUnitFromName(const QString& nome, bool caseSensitive) const;
    KivDataUnit* GetKivDataUnitFromNameXml(const QString& nomeXml, bool caseSensitive) const;
    // In display order (or by id first); equal units keep their list order.
    QList<KivDataUnit*> GetKivDataUnitList(bool soloConRighe, bool perId) const;
    QList<KDTabDati*> GetTabDatiList(bool soloConRighe, bool perId) const;
    int GetKivDataUnitCount() const { return units.size(); }
    int GetKivDataUnitVisibiliCount() const;
    // In insertion order; null outside the list.
    KivDataUnit* GetKivDataUnitAt(int indice) const { return units.value(indice); }
    // The unit shown before `unit`; for null, the last one shown below 9999.
    KivDataUnit* GetPrevKivDataUnit(KivDataUnit* unit) const;
    // Removes the unit (every entry of it) and deletes it, at once or when
    // control returns to the event loop. The undo history forgets the unit
    // first, so no undo step keeps a pointer to a deleted table; nothing is
    // recorded for undo and the document is not marked modified.
    bool DeleteKivDataUnit(KivDataUnit* unit, bool dopo);
    // The same for every unit with that id.
    bool DeleteKivDataUnit(int id, bool dopo);
    void DeleteAllKivDataUnit();

    // Takes ownership of the logic.
    void SetKivAction(KivAction* action);
    KivAction* GetKivAction() const override { return kivAction; }

    StoriaUndo& GetStoriaUndo() { return storiaUndo; }

    // Always emits CartellaModified, even when the flag does not change;
    // clearing it clears every unit too.
    void SetModified(bool valore) override;
    bool IsModified() const { return modificato; }
    void SetReadOnly();
    bool IsReadOnly() const { return readOnly; }
    // Seconds from the program start; 0 while not modified.
    int GetTempoUltimaModifica() const { return tempoUltimaModifica; }
    int GetTempoUltimoSalvataggio() const { return tempoUltimoSalvataggio; }

    // Only the document manager removes references.
    void ReferenceAdd() { ++nrReference; }
    void ReferenceRemove() { --nrReference; }
    int ReferenceCount() const { return nrReference; }

    void NotifyAllDataUnitReset();
    // The engine is always told to recalculate.
    void ChangeNotifyAfterCommand(bool ricalcola);
    void NotifyDefaultFontChange();

    QString GetAttribute(int id) const;
    // An empty text removes the attribute.
    void SetAttribute(int id, const QString& testo);
    const ContCampo& GetAttributi() const { return attributi; }
    // The engine's data, then every unit saved with its rows, by id.
    void HashAddData(HashCalcola& hash) const;
    QString GetLocalizedString(const TextDef& testo) const override;
    LangModule* LangCurrent() const override { return datiBase.LangModuleCurrent(); }
    LangModule* LangCreation() const;

    const DatiBaseCartella& GetDatiBase() const override { return datiBase; }
    DatiBaseCartella& GetDatiBase() { return datiBase; }
    // Replaces the base data and marks the document modified; with a command
    // the old keys of the base data are recorded in it. A plain password in
    // the new data is stored as a verifier.
    virtual void SetDatiBase(const DatiBaseCartella& nuovi, ContenitoreUndo* comando);
    // Steps 2 and 3 of taking creation options from a document: its own
    // values, then what its engine adds.
    void GetOpzioniCreazione(OpzioniCreaCartella& opzioni) const;

    // The table the document window opens with.
    int GetTabellaIniziale() const { return tabellaIniziale; }
    void SetTabellaIniziale(int id) { tabellaIniziale = id; }
    // 10 keeps the document out of the recently used files.
    int GetIdCartella() const { return idCartella; }
    void SetIdCartella(int id) { idCartella = id; }
    // A number kept with the file for the file's own use.
    int GetNumeroMemorizzato() const { return numeroMemorizzato; }
    // Read from an older storage version: reading leaves the document modified.
    bool IsConvertito() const { return convertito; }
    void SetConvertito(bool valore) { convertito = valore; }

    // The program versions that created, last saved and most recently saved
    // the document, and the oldest one able to read it. The stored number and
    // the versions are set by file readers only (KivCartellaReader).
    const QString& GetVersioneCreazione() const { return versioneCreazione; }
    const QString& GetVersioneUltimoSalvataggio() const { return versioneUltimoSalvataggio; }
    const QString& GetVersioneMassima() const { return versioneMassima; }
    const QString& GetVersioneCompatibilita() const { return versioneCompatibilita; }

    // The five row lists kept with the file, list types 1 to 5; null for
    // another type.
    RigaList* GetRigheCartella(int tipo);

    // Builds the tables of a new document: the system-key table, then those
    // of the engine. False without an engine.
    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni);
    // Copies every unit from the unit with the same id in the other document.
    bool CopyAllFrom(KivCartella* altra);
    // Headers, country, hash method, style, address and add-on properties of
    // the other document; its marks and free variables are added to these.
    // Password, rounding, languages and display preferences stay.
    void CopiaDatiBase(KivCartella* altra, int opzione);
    // A new unsaved document of the same type with the same tables and data.
    KivCartella* CreateNuovaKivCartellaUguale();
    // As above, then the copy's engine clears what is not kept.
    KivCartella* CreaCopiaFile(bool mantieni1, bool mantieni2, bool mantieni3);

    // System keys (table 50): typed access to its main rows. The access
    // neither marks the document modified nor records undo. Callers that
    // hand keys to scripts, exports or the web interface must leave out the
    // reserved keys (SysKey_IsRiservata): the password verifier is never shown.
    void SysKey_CreateUnit();
    // The system-key table, also when it came from a file; null without one.
    KDTabDati* SysKey_GetUnit() const;
    // The view of the system-key table in the base data's current language.
    static ColonnaList SysKey_CreateUnit_CreateCampi(const DatiBaseCartella& datiBase);
    bool SysKey_GetValue(QString& valore, const QString& sezione, const QString& gruppo,
        const QString& chiave) const;
    bool SysKey_GetValue(int& valore, const QString& sezione, const QString& gruppo,
        const QString& chiave) const override;
    bool SysKey_GetValue(
        long& valore, const QString& sezione, const QString& gruppo, const QString& chiave) const;
    bool SysKey_GetValue(
        bool& valore, const QString& sezione, const QString& gruppo, const QString& chiave) const;
    bool SysKey_SetValue(const QString& valore, const QString& sezione, const QString& gruppo,
        const QString& chiave);
    bool SysKey_SetValue(
        long valore, const QString& sezione, const QString& gruppo, const QString& chiave);
    // Whether a key must never leave the program (the password verifier).
    static bool SysKey_IsRiservata(
        const QString& sezione, const QString& gruppo, const QString& chiave);
    // The same for a record of the system-key table.
    static bool SysKey_IsRiservata(const ContCampo& record);
    // Base data, then the engine's and every unit's values, into the keys.
    void SysKey_SetSysKeyConValoriVariabili() override;
    // Back from the keys; missing keys read as empty or 0.
    void SysKey_SetVaribiliConValoriSysKey() override;
    // Records the current keys (a group, or all of them without section and
    // group) as an undo step of their own; false while undo is off.
    bool Undo_AggiungiSysKey(
        const TextDef& testo, const QString& sezione, const QString& gruppo, const QString& chiave);
    // The same into a step the caller files with its other changes.
    void Undo_AggiungiSysKey(ContenitoreUndo& comando, const QString& sezione,
        const QString& gruppo, const QString& chiave);

    // Row edits with undo: whole-row changes that can be undone and that the
    // application logic hears about. None calls ChangeNotifyAfterCommand; the
    // caller does once after its last change. Where a caller's command is
    // accepted the change joins it and the caller files it.
    //
    // One main row; false, with nothing recorded, when the row is missing or
    // the application logic refuses the write.
    bool TabDatiSalvaRigaConUndoEConNotify(KDTabDati* tabella, int riga, TipoRiga& nuovaRiga);
    // An empty progress text shows "Preparing data: please wait".
    bool TabDatiAggiungiRigheConUndoEConNotify(KDTabDati* tabella, RigaList& righe, bool conUndo,
        const TextDef& testoUndo, const QString& testoAttesa = QString());
    // A negative or too large position appends.
    bool TabDatiInsertRigheConUndoEConNotify(KDTabDati* tabella, int at, RigaList& righe,
        bool conUndo, ContenitoreUndo* undo, const QString& testoAttesa = QString());
    // A range of main rows; count below 1 deletes one row. A table left
    // empty gets one empty row.
    bool TabDatiRigheDeleteConUndoEConNotify(
        KDTabDati* tabella, int prima, int nrRighe, bool conUndo);
    // Distinct main rows; false only when a row within their span is protected.
    bool TabDatiRigheDeleteConUndoEConNotify(
        KDTabDati* tabella, QList<int> righe, bool conUndo, ContenitoreUndo* undo);
    // Each row replaces the main row with its unique number; rows no longer
    // in the table are skipped.
    bool TabDatiRigheModifyConUndoEConNotify(KDTabDati* tabella, const RigaList& righe,
        bool controllaProtezione, bool conUndo, ContenitoreUndo* undo);
    // Sorts the main rows as one undo step.
    void TabDatiRigheSortConUndo(KDTabDati* tabella, StruCampiChiaviSort& criterio);
    // Adds a snapshot of the table to the command, which is returned.
    ContenitoreUndo* Undo_AggiungiNoNotify(
        ContenitoreUndo* undo, KDTabDati* tabella, bool conSysKey, bool conAltreListe);
    // One undo step holding the system keys and every table, filed with the
    // history; null while undo is off. The bool is not used.
    ContenitoreUndo* Undo_AggiungiAllTabelle(const TextDef& testoUndo, bool);
    // Hands a changed field list of table `idTabella` to every table that
    // follows it.
    void VisteNotifyDatiCampoChange(int idTabella, ColonnaList& campi, ContenitoreUndo* undo);

    // Merges another document of a compatible type into this one as one
    // undo step; the user is asked about a different type and, when asked
    // for, about the base data. False when refused or cancelled, with
    // nothing changed. The other document is not changed.
    bool MergeDati(KivCartella* altra, bool opzioneColonne, bool chiediDatiBase,
        int opzioneDatiBase, bool ricalcola);
    // The tables only: each takes the rows (or only the columns) of its
    // counterpart in the other document. False for a null document.
    bool MergeDati_MergeDataUnits(KivCartella* altra, bool opzioneColonne);

    // True when the document may be opened with the password; with an empty
    // one and a protected document the user is asked, three times at most.
    bool TestaPassword(const QString& password);

    // Saving, auto-save copies, folder, paths and caption.
    TipoFileParsec& GetTipoFile() { return file; }
    const TipoFileParsec& GetTipoFile() const { return file; }
    // The full file name; empty for a document never saved or detached.
    QString GetNomeFile() const;
    // Empty when there is no auto-save copy.
    const QString& GetNomeFileAutobackup() const { return nomeFileAutobackup; }
    const QString& GetNomeFilePrecedente() const { return nomeFilePrecedente; }
    bool Salva();
    // The name becomes the document's only when the file was committed. An
    // existing file is never written in place: a failed save leaves it as
    // it was.
    bool SalvaInFile(const QString& nomeFile, bool mostraMessaggi, bool creaBackup);
    // Whether the file is the book of another open document (its file, or
    // the one a copy without a name was read from), which a save of this
    // one refuses. This document's own file never is. GUI thread.
    bool IsFileDiAltraCartella(const QString& nomeFile) const;
    void SalvaInFile_PreparaDati();
    // True also when there was nothing to do, or a save of the document is
    // running and will write it anyway.
    bool SalvaInFileAutobackup();
    bool RemoveFileAutobackup();
    bool IsSaving() const;
    void SetSecondsLastSaved();
    QString GetNomePerSalvataggio(bool conEstensione) const;
    // Detaches the document from its file and gives it a new-document number.
    void SetNuovoNome(bool mantieniVecchioNome);
    // The folder of the file, ending with "/"; without one the default folder.
    QString PathCartella() const;
    // Only for a document without file name.
    bool PathCartella_SetDefault(const QString& cartella);
    QString PathCartella_Cambia(const QString& nomeFile) const;
    QString absoluteFilePath(const QString& path) const;
    QString relativeFilePath(const QString& path) const;
    QString GetTestoCaption(bool fullPath) const;

    // Copy tables: extracts (1000), memorized texts (1001), archives (1002),
    // empty copies and the differences table. Null when the source is no
    // table or the copy is refused.
    KDTabDati* CreateTabDatiCopiaVuota(int id, int idSorgente);
    // The same, the rows an existing copy held handed to `righePrecedenti`
    // rather than released, for a caller that refills them; views see them
    // removed all the same.
    KDTabDati* CreateTabDatiCopiaVuotaRiprendendo(
        int id, int idSorgente, std::vector<std::unique_ptr<TipoRiga>>& righePrecedenti);
    // Under the lowest free id from 22000.
    KDTabDati* CreateTabDatiCopiaVuotaTemp(int idSorgente);
    KDTabDati* CreateTabDatiEsempi(int idSorgente);
    KDTabDati* CreateTabDatiArchivio(int idSorgente, int tipoLista);
    KDTabDati* CreateTabDatiSelezione(int idSorgente);
    KDTabDati* CreateTabDatiSelezione(int idSorgente, int idLista) override;
    // Edited memorized-text and archive rows back into their source lists.
    void SalvaRigheEsempi() override;
    // The copies from their source lists; 0 refreshes all of them.
    void UpdateRigheEsempi(int idSorgente, int tipoLista) override;
    KDTabDati* CreateTabDatiDifferenze();
    // Gives back the caller's reference to the other document.
    KDTabDati* VisualizzaDifferenze(KivCartella* altra);

    // The oldest program version that reads the saved document.
    QString VersionCompatibility();
    // After reading: upgrades what older program versions stored.
    void VerifyLettoTutto_AggiornaValori();

    // Replaces the table's columns and views by those of the file information.
    void CreateTabDatiStatistics_CreaCampi(KDTabDati* tabella);

    // User-defined, Documents and Parameters tables, and the additional
    // functions of the document window that add and remove them.
    static constexpr int IdTabellaDocuments = 60;
    static constexpr int IdTabellaParameters = 61;
    static constexpr int IdTabellaUtenteMin = 20000;
    static constexpr int IdTabellaUtenteMax = 21998;
    static bool IsTabellaUtente(int id)
    {
        return id >= IdTabellaUtenteMin && id <= IdTabellaUtenteMax;
    }
    // The table already carrying the name (or else the XML name), or a new
    // one on the lowest free user id; null, with a message, once every user
    // id is taken.
    KDTabDati* CreateTabDatiUserDefined(const QString& name, const QString& nameXml);
    // Null when the user cancels.
    KDTabDati* AggiungiFunzionalita_TabDatiUser_Aggiungi(bool confirm);
    // True when a removal was confirmed.
    bool AggiungiFunzionalita_TabDatiUser_Rimuovi();
    // The table, created when missing.
    KDTabDati* CreateTabDatiDocuments();
    KDTabDati* CreateTabDatiParameters();
    KDTabDati* AggiungiFunzionalita_TabDatiDocuments_Aggiungi(bool confirm);
    bool AggiungiFunzionalita_TabDatiDocuments_Rimuovi();
    // Creates here, empty, the Documents, Parameters and user-defined tables
    // the source has and this document lacks.
    void ConvertiNuova_CreaTabDatiUserDefined(KivCartella* source);
    // The keys of the additional functions the document window offers now.
    QStringList AggiungiFunzionalita_Lista() const;
    // Runs the function of a key as the window does; true when the document
    // got or lost a table.
    bool AggiungiFunzionalita_Esegui(const QString& chiave);

    // The "Tables setup" dialog, then its changes as one undo step; false,
    // and nothing changed, when the dialog is cancelled.
    bool SetupTabelle(int tableId, int viewNr, QWidget* parent);

    // After reading: false when the file holds no system-key table or the
    // engine refuses what was read.
    bool VerifyLettoTuttoDaFile();

    // File information: the document's own sections, then the engine's, put
    // into the protected table 1000. The report holds no system-key value.
    // The window command: asks to recalculate and shows the table.
    KDTabDati* FaiStatistica();
    void FaiStatistica(StructFaiStatistica& info);
    // The section of one table; nothing for a null table. An empty field
    // map hashes nothing.
    void FaiStatistica_Tabella(
        StructFaiStatistica& info, KDTabDati* tabella, const ContCampo& campiHash);
    void FaiStatistica_CreaTabdDati(StructFaiStatistica& info);
    // Finds or creates table 1000 with its columns and views, emptied.
    KDTabDati* CreateTabDatiStatistics(StructFaiStatistica& info);

signals:
    void CartellaDeleted();
    void CartellaModified(bool isModified);
    void DefaultFontChanged();
    void PreferitiChanged(QString id);
    void TabVisibilityChanged();

private:
    friend class KivCartellaReader;

    bool chiusa = false;

    // What only the tables and their undo steps ask of the document.
    void AnnouncePreferitiChanged() override;
    bool RecordUndo(
        const TextDef& testo, const std::function<bool(ContenitoreUndo*)>& change) override;
    void StartDeletedRowsCopy(KivDataUnit* tabella) override;

    void assertGuiThread() const;
    void deleteUnit(KivDataUnit* unit, bool dopo);
    KDTabDati* copiaVuota(
        int id, int idSorgente, std::vector<std::unique_ptr<TipoRiga>>* righePrecedenti);
    // False when no verifier could be made; nothing is stored then.
    bool storePassword(const QString& password);
    bool passwordMatches(const QString& candidata);
    void writeBaseDataToSysKey();
    void readBaseDataFromSysKey();
    RigaList* sysKeyRighe() const;

    QList<KivDataUnit*> units;
    bool readOnly = false;
    qint32 tempoUltimoSalvataggio = 0;
    qint32 tempoUltimaModifica = 0;
    bool modificato = false;
    qint32 numeroMemorizzato = 0;
    StoriaUndo storiaUndo;
    qint32 nrReference = 0;
    QString versioneCreazione;
    QString versioneUltimoSalvataggio;
    QString versioneMassima;
    QString versioneCompatibilita;
    bool convertito = false;
    DatiBaseCartella datiBase;
    qint32 tabellaIniziale = 0;
    ContCampo attributi;
    std::array<RigaList, 5> righeCartella;
    KDTabDati* sysKeyTab = nullptr;
    KivAction* kivAction = nullptr;
    qint32 idCartella = 0;

    // Saving: the file, its auto-save copy, the name before detaching, the
    // folder of a document without file, and the lock held while saving.
    TipoFileParsec file { QString() };
    QString nomeFileAutobackup;
    QString pathDefault;
    QString nomeFilePrecedente;
    mutable QMutex lockSalvataggio;
    // Copy tables: the shared steps of the memorized-text and archive copies.
    KDTabDati* createFurtherListCopy(int id, int testoNome, int idSorgente, int tipoLista);
};
