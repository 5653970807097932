#pragma once

#include "base/document/idocumentmanager.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class KivCartella;
class KivDataUnit;
class OpzioniCreaCartella;

// The manager of the open documents; one for the run. The list and the
// documents' reference counts belong to the GUI thread: every operation runs
// there, and other threads hand their requests to it (debug builds assert
// this). It owns the documents it listed and deletes each when its last
// reference is given back, and any left when it is destroyed.
class KivCartMgr : public QObject, public IDocumentManager
{
    Q_OBJECT

public:
    // The auto-save timer's period.
    static constexpr int IntervalloTimerMs = 60000;

    KivCartMgr();
    ~KivCartMgr() override;

    // Interactive, no system document, out of the recent files, password
    // checked.
    KivCartella* LeggiDaFile(
        const QString& nomeFile, const QString& password, bool segnalaReadOnly);
    // A file into a listed document carrying one reference for the caller;
    // the open document when the file is open already. Null, with the list
    // unchanged and no lock held, when the file cannot be read as a
    // document. Messages only when interactive.
    KivCartella* LeggiDaFile(const QString& nomeFile, const QString& password, bool segnalaReadOnly,
        bool interattivo, bool consentiSistema, bool rimuoviDaRecenti, bool verificaPassword);

    // The open document of that file, with a reference added for the
    // caller. Files are compared by their canonical path, with case (file
    // names are case-sensitive here). The second pass accepts a partial
    // name: one that contains the document's base name and is contained in
    // its full name.
    KivCartella* TrovaCartellaDaNomeFile(const QString& nomeFile, bool secondoPasso);
    // The open document whose book that file is, files compared as by the
    // first pass above: its own file, or the file a copy opened without a
    // name (from the temporary folder) was read from, where a batch save
    // writes it back. Other than `tranne`; no reference added.
    KivCartella* CartellaDelFile(
        const QString& nomeFile, const KivCartella* tranne = nullptr) const override;
    // The first open document with that id; no reference added.
    KivCartella* TrovaCartellaDaID(int id) const;

    // A document of the options' type with its logic and no tables, one
    // reference held, not listed. Null, with a message, for a type without
    // logic. Needs no manager: the storage readers that convert an old file
    // into a new document make it here, so that it reaches the caller with
    // its reference like any other document read.
    static KivCartella* CreaKivCartella_SenzaTabelle(const OpzioniCreaCartella& opzioni);
    // A new listed document with its tables, one reference held for the
    // caller, not modified. With `chiedi` the user edits the options first;
    // null when cancelled.
    KivCartella* CreaKivCartella_ConTabelle(
        const OpzioniCreaCartella& opzioni, bool chiedi) override;

    // False, and nothing changed, for null or a listed document.
    bool AddKivCartella(KivCartella* cartella);
    // Gives back one reference: the count left while some are; at none a
    // listed document is deleted (1), one not listed is left alone (0).
    // 0, and nothing done, for null.
    int RilasciaKivCartella(KivCartella* cartella, bool aggiungiRecenti) override;
    // As RilasciaKivCartella without recent files, for a process that ends
    // right after: at no reference left the document is unlisted and
    // closed, but its memory is left for the system to take back at the
    // end. Freeing a large book row by row takes a third of the time that
    // reading it did.
    int RilasciaKivCartellaInUscita(KivCartella* cartella);
    // RilasciaRiferimento, for holders that may outlive the manager, comes
    // with IDocumentManager.
    bool DeleteKivCartella(KivCartella* cartella);
    // Unlists and deletes; its file name goes to the top of the recent files
    // when asked, except for the system document. False for null or a
    // document not listed.
    bool DeleteKivCartella(KivCartella* cartella, bool aggiungiRecenti);
    bool DeleteAllKivCartella(bool aggiungiRecenti);

    // 0 is the newest; null out of range. No reference added.
    KivCartella* GetKivCartellaInSequenza(int n) const;
    int GetKivCartellaCount() const { return cartelle.size(); }
    // The open documents in the order they were listed.
    QList<KivCartella*> GetListaCartelle() const { return cartelle; }
    // Whether the pointer is one of the documents open now.
    bool isCartellaValid(const KivCartella* document) const override;
    // Whether the pointer is a unit of one of the documents open now.
    bool isDataUnitValid(const KivDataUnit* unit) const;
    // Whether any open document is modified.
    bool IsModified() const;
    void DeleteDataUnitNotify(KivDataUnit* unit);

    // Offers each surviving auto-save copy for recovery; run once at start.
    void AutoBackupRecuperaFiles();

    // The name for the next auto-save copy beside the file: "<file>.autosave",
    // then "<file>.autosave2", "<file>.autosave3" and so on.
    static QString AutoBackupNewFileName(const QString& fileName);
    // The newest auto-save copy of a file in the auto-save list, when it was
    // created after the file's last change (its last change where the file
    // system keeps no creation time) or the file is gone; empty otherwise.
    static QString AutoBackupFindFile(const QString& fileName);

    // Files that are no native document may still open as a new unsaved
    // document (bank statements, delimited text, JSON, JCsv). Their readers
    // live above this layer and are set here once at start-up; a reader
    // takes the full file name and gives a new listed document with one
    // reference for the caller, or null. An empty function removes it.
    using LeggiAltriFormati = std::function<KivCartella*(const QString& nomeFile)>;
    static void SetLeggiAltriFormati(LeggiAltriFormati lettore);

    // The clock of the auto-save pass, in seconds from the program start; the
    // program's own clock unless replaced (tests). Null restores it.
    void SetOrologio(std::function<int()> orologio);

public slots:
    // The "new file" command: a blank document of a chosen type or a copy of
    // an example, unnamed, with one reference; null when cancelled.
    KivCartella* CreaNuovaKivCartella();
    // One auto-save pass; always false.
    bool SalvaAutomatico();
    // Applies changed program settings to the open documents.
    void UpdateImpostazioniBaseChange();

private:
    void assertGuiThread() const;
    // Gives back one reference of a listed document, `rimasti` the count
    // left: whether none is left. False, and nothing done, for null or a
    // document not listed here.
    bool togliRiferimento(KivCartella* cartella, int& rimasti);
    KivCartella* readFile(const QString& nomeFile, const QString& password, bool segnalaReadOnly,
        bool interattivo, bool consentiSistema, bool rimuoviDaRecenti, bool verificaPassword);
    bool warnAutomaticCopy(const QString& nomeFile);
    // Names, locks and lists a document read from its file.
    KivCartella* finishOpen(std::unique_ptr<KivCartella> cartella, const QString& nome,
        const QString& password, bool segnalaReadOnly, bool interattivo, bool rimuoviDaRecenti,
        bool verificaPassword, bool temporaneo);
    void recoverFile(const QString& nomeFile, QStringList& lista);
    // The document another format gives, or null with the file refused.
    KivCartella* readOtherFormat(const QString& nome, bool interattivo);

    QList<KivCartella*> cartelle;
    QTimer timer { this };
    std::function<int()> orologio;
    // Set while a file is being opened: event processing during a message
    // box or the progress display must not start a second open.
    bool inApertura = false;
    // Set while an auto-save pass runs: a box shown by a save lets the timer
    // fire again.
    bool inSalvataggioAutomatico = false;
};
