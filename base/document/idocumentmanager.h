#pragma once

class KivCartella;
class QString;
class OpzioniCreaCartella;

// The manager of the open documents as a document reaches it. The manager
// lives in the storage room above and implements this; the first one made
// registers how the program's own is found, so that this room asks for it
// without including the manager.
class IDocumentManager
{
public:
    virtual ~IDocumentManager() = default;

    virtual KivCartella* CreaKivCartella_ConTabelle(const OpzioniCreaCartella& opzioni, bool chiedi)
        = 0;
    virtual int RilasciaKivCartella(KivCartella* cartella, bool aggiungiRecenti) = 0;
    virtual bool isCartellaValid(const KivCartella* document) const = 0;
    // The open document whose book the file is (its own file, or the one a
    // copy without a name was read from), other than `tranne`; null when
    // none. No reference added.
    virtual KivCartella* CartellaDelFile(
        const QString& nomeFile, const KivCartella* tranne = nullptr) const = 0;

    // The program's manager; null while none is set.
    static IDocumentManager* ProgramManager();
    using ProgramManagerAccess = IDocumentManager* (*)();
    static void SetProgramManagerAccess(ProgramManagerAccess access);

    // One reference of a holder given back: through the program's manager
    // when it lists the document, else on the document alone, which a
    // document the manager does not hold still needs. Nothing for null.
    static void RilasciaRiferimento(KivCartella* cartella);
};
