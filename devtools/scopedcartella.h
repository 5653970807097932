#pragma once

#include <QString>

class KivCartella;
class OpzioniCreaCartella;

// Holds one document of a self-test, opened through the program's document
// manager, and gives its reference back when the holder goes or opens the
// next one. Without a document manager nothing opens, so the test's check
// of the document fails instead of passing unnoticed. Main thread.
class ScopedCartella
{
public:
    ScopedCartella() = default;
    // Takes over the caller's reference on the document.
    explicit ScopedCartella(KivCartella* document)
        : cartella(document)
    {
    }
    ~ScopedCartella();
    ScopedCartella(const ScopedCartella&) = delete;
    ScopedCartella& operator=(const ScopedCartella&) = delete;

    // Releases the held document, then opens the file; the document, or null
    // when it cannot be opened (the holder is then empty).
    KivCartella* LeggiDaFile(
        const QString& fileName, const QString& password, bool segnalaReadOnly);

    KivCartella* LeggiDaFile(const QString& fileName, const QString& password, bool segnalaReadOnly,
        bool interattivo, bool consentiSistema, bool rimuoviDaRecenti, bool verificaPassword);
    // Releases the held document, then makes a new one with all its tables,
    // without the settings dialog; null when that fails.
    KivCartella* CreaNuova(const OpzioniCreaCartella& opzioni);
    // Gives the held document back now; nothing when none is held.
    void RilasciaCartella() { release(); }

    KivCartella* Cartella() const { return cartella; }
    explicit operator bool() const { return cartella != nullptr; }

private:
    void release();

    KivCartella* cartella = nullptr;
};
