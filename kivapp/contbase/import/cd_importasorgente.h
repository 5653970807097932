#pragma once

#include <QString>

class ContBase;
class KivCartella;

// Another accounting file read as the source of an import: opened through
// the document manager without a password (a file already open is shared)
// and given back when the holder goes. GUI thread only.
class CD_ImportaSorgente
{
public:
    explicit CD_ImportaSorgente(const QString& fileName);
    // A document the caller holds: one more reference, given back likewise.
    explicit CD_ImportaSorgente(KivCartella* cartella);
    ~CD_ImportaSorgente();
    CD_ImportaSorgente(const CD_ImportaSorgente&) = delete;
    CD_ImportaSorgente& operator=(const CD_ImportaSorgente&) = delete;

    // Null when the file could not be read (the manager has said why).
    KivCartella* cartella() const { return document; }
    // Null for a document that is no accounting file.
    ContBase* engine() const;
    // Gives the document back now.
    void Rilascia();

private:
    KivCartella* document = nullptr;
};
