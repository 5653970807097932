/*
 * Writes values read from a file straight into the document's fields, with no checks and no
 * SetModified call.
 */
#include "base/document/kivcartellareader.h"

#include "base/document/kivcartella.h"

void KivCartellaReader::SetNumeroMemorizzato(int valore)
{
    cartella.numeroMemorizzato = valore;
}

void KivCartellaReader::SetVersioneCreazione(const QString& valore)
{
    cartella.versioneCreazione = valore;
}

void KivCartellaReader::SetVersioneUltimoSalvataggio(const QString& valore)
{
    cartella.versioneUltimoSalvataggio = valore;
}

// VerifyLettoTutto_AggiornaValori compares this value, so it has to be set before that runs.
void KivCartellaReader::SetVersioneMassima(const QString& valore)
{
    cartella.versioneMassima = valore;
}

void KivCartellaReader::SetVersioneCompatibilita(const QString& valore)
{
    cartella.versioneCompatibilita = valore;
}

void KivCartellaReader::SetAttributi(const ContCampo& valori)
{
    cartella.attributi = valori;
}
