#pragma once

#include <QString>

class KivCartella;

// Holds one document of a self-test, opened through the program's document
// manager, and gives its reference back when the holder goes or opens the
// next one. Without a document manager nothing opens, so the test's check
// of the document fails instead of passing unnoticed. Main thread.
class ScopedCartella
{
public:
    ScopedCartella() = default;
    ~ScopedCartella();
    ScopedCartella(const ScopedCartella&) = delete;
    ScopedCartella& operator=(const ScopedCartella&) = delete;

    // Releases the held document, then opens the file; the document, or null
    // when it cannot be opened (the holder is then empty).
    KivCartella* LeggiDaFile(const QString& fileName, const QString& password, bool segnalaReadOnly);

    KivCartella* Cartella() const { return cartella; }
    explicit operator bool() const { return cartella != nullptr; }

private:
    void release();

    KivCartella* cartella = nullptr;
};
