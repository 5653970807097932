#pragma once

#include <QList>
#include <QObject>
#include <QString>

class KivCartella;
class KivDataUnit;
class OpzioniCreaCartella;

// The manager of the open documents; one for the run, on the GUI thread. It
// owns the documents it registered and deletes each when its last
// reference is released, and any left when it is destroyed.
class KivCartMgr : public QObject
{
    Q_OBJECT

public:
    KivCartMgr();
    ~KivCartMgr() override;

    // A new registered document with its tables, one reference held for the
    // caller, not modified. Asking the user for the options is not offered
    // yet: with `chiedi` the answer is null, as when the user cancels. Null
    // also for a type without application logic, with a message.
    KivCartella* CreaKivCartella_ConTabelle(const OpzioniCreaCartella& opzioni, bool chiedi);
    // Gives back one reference and deletes the document at none; the count
    // left. 0, and nothing done, for null or a document not registered here.
    int RilasciaKivCartella(KivCartella* cartella, bool flag);

    // Offers to recover the auto-save files of the recently used files.
    void AutoBackupRecuperaFiles();

    // The name for the next auto-save copy beside the file: "<file>.autosave",
    // then "<file>.autosave2", "<file>.autosave3" and so on.
    static QString AutoBackupNewFileName(const QString& fileName);
    // The newest auto-save copy of a file in the auto-save list, when it is
    // newer than the file or the file is gone; empty otherwise.
    static QString AutoBackupFindFile(const QString& fileName);

    // Whether the pointer is one of the documents open now.
    bool isCartellaValid(const KivCartella* document) const;
    // Whether the pointer is a unit of one of the documents open now.
    bool isDataUnitValid(const KivDataUnit* unit) const;
    // The open documents in the order they were registered.
    QList<KivCartella*> GetListaCartelle() const { return cartelle; }

public slots:
    // Applies changed program settings to the open documents.
    void UpdateImpostazioniBaseChange();

private:
    QList<KivCartella*> cartelle;
};
