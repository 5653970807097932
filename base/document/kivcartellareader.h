#pragma once

#include <QString>

class ContCampo;
class KivCartella;

// The narrow door through which a file reader fills what only a file sets in
// a document: the stored number and the program versions. Kept out of the
// document's public surface so that nothing else rewrites them. GUI thread,
// like the document.
class KivCartellaReader
{
public:
    explicit KivCartellaReader(KivCartella& cartella)
        : cartella(cartella)
    {
    }

    void SetNumeroMemorizzato(int valore);
    void SetVersioneCreazione(const QString& valore);
    void SetVersioneUltimoSalvataggio(const QString& valore);
    void SetVersioneMassima(const QString& valore);
    void SetVersioneCompatibilita(const QString& valore);
    // The document's own field map, replaced as a whole.
    void SetAttributi(const ContCampo& valori);

private:
    KivCartella& cartella;
};
