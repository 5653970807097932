// Loading and storing favourites lists in a document's system keys.
#include "base/document/classelistapreferiti.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

namespace {

// First part of the key under which a list is stored. The id is the second part and the third
// stays empty; reading, writing and undo must all use the same three parts, or they would address
// different entries.
QString sysKeySection()
{
    return QStringLiteral("PREFERITI");
}

// Drops the success flag of SysKey_GetValue, so a missing key and an empty value look alike to the
// callers. SalvaInSyskey_ConUndo needs that difference and reads the key directly. The document
// must not be null.
QString savedText(KivCartella* cartella, const QString& id)
{
    QString testo;
    cartella->SysKey_GetValue(testo, sysKeySection(), id, QString());
    return testo;
}

// Null when there is no document, no system key table or no base row list, so callers test just
// this one pointer.
RigaList* sysKeyRows(KivCartella* cartella)
{
    KDTabDati* tabella = cartella ? cartella->SysKey_GetUnit() : nullptr;
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

} // namespace

ClasseListaPreferiti::ClasseListaPreferiti(KivCartella* cartella, const QString& id)
{
    if (cartella)
        readFromDocument(cartella, id);
}

void ClasseListaPreferiti::readFromDocument(KivCartella* cartella, const QString& id)
{
    // A damaged text leaves the list empty; the next store replaces it.
    FromString(savedText(cartella, id));
}

void ClasseListaPreferiti::Inizializza_ConPredefinito(
    KivCartella* cartella, ParametriDlgXML& record, const QString& id)
{
    // Without a document neither the list nor the record is touched; the record keeps the values
    // it came with.
    if (!cartella)
        return;
    readFromDocument(cartella, id);
    UtilizzaPredefinito(record);
}

void ClasseListaPreferiti::Inizializza_ConDiSistema(
    KivCartella* cartella, ParametriDlgXML& record, const QString& id)
{
    if (!cartella)
        return;
    readFromDocument(cartella, id);
    UtilizzaDiSistema(record);
}

bool ClasseListaPreferiti::ParametriModificati(KivCartella* cartella, const QString& id) const
{
    if (!cartella)
        return false;
    // Compares documentText rather than ToString, because ToString first refreshes the name and
    // page elements and so cannot be called from a const method.
    return documentText() != savedText(cartella, id);
}

bool ClasseListaPreferiti::SalvaInSyskey(KivCartella* cartella, const QString& id)
{
    if (!cartella)
        return false;
    const QString testo = ToString();
    // An unchanged text ends here, so that storing the same list again does not mark the document
    // modified.
    if (testo == savedText(cartella, id))
        return false;
    if (!cartella->SysKey_SetValue(testo, sysKeySection(), id, QString()))
        return false;
    cartella->SetModified(true);
    return true;
}

bool ClasseListaPreferiti::SalvaInSyskey(
    KivCartella* cartella, const QString& id, ContenitoreUndo& comando)
{
    if (!cartella)
        return false;
    const QString testo = ToString();
    if (testo == savedText(cartella, id))
        return false;
    cartella->Undo_AggiungiSysKey(comando, sysKeySection(), id, QString());
    if (!cartella->SysKey_SetValue(testo, sysKeySection(), id, QString()))
        return false;
    cartella->SetModified(true);
    return true;
}

bool ClasseListaPreferiti::SalvaInSyskey_ConUndo(
    KivCartella* cartella, const QString& id, const TextDef& testoUndo)
{
    if (!cartella)
        return false;
    QString salvato;
    // A new list gets an empty value first, so undoing its first store leaves that value.
    if (!cartella->SysKey_GetValue(salvato, sysKeySection(), id, QString()))
        cartella->SysKey_SetValue(QString(), sysKeySection(), id, QString());
    const QString testo = ToString();
    if (testo == salvato)
        return false;
    // The step has to be recorded before the write. Afterwards the key would already hold the new
    // text, and undoing would bring back that one.
    cartella->Undo_AggiungiSysKey(testoUndo, sysKeySection(), id, QString());
    if (!cartella->SysKey_SetValue(testo, sysKeySection(), id, QString()))
        return false;
    cartella->SetModified(true);
    return true;
}

void ClasseListaPreferiti::CopiaListaPreferiti(KivCartella* sorgente, KivCartella* destinazione)
{
    const RigaList* righe = sysKeyRows(sorgente);
    if (!righe || !destinazione)
        return;
    // The ids are gathered before anything is copied, so no row is written while listaRighe is
    // still being walked, even if both documents are the same.
    QStringList ids;
    for (const auto& riga : righe->listaRighe) {
        QString sezioneRiga;
        riga->CampoDatiGet(RigaList::NcdSysKey1, sezioneRiga);
        if (sezioneRiga != sysKeySection())
            continue;
        QString id;
        riga->CampoDatiGet(RigaList::NcdSysKey2, id);
        // Rows that differ in their third key part can repeat an id; each list is copied once.
        if (!ids.contains(id))
            ids.append(id);
    }
    for (const QString& id : ids)
        CopiaListaPreferiti(sorgente, destinazione, id);
}

void ClasseListaPreferiti::CopiaListaPreferiti(
    KivCartella* sorgente, KivCartella* destinazione, const QString& id)
{
    RigaList* righeDestinazione = sysKeyRows(destinazione);
    // An empty id would match every list of the target when deleting.
    if (!sorgente || !righeDestinazione || id.isEmpty())
        return;
    const QString testo = savedText(sorgente, id);
    if (!testo.isEmpty())
        righeDestinazione->SysKey_SetValue(testo, sysKeySection(), id, QString());
    else
        righeDestinazione->SysKey_DeleteAllKey(sysKeySection(), id, QString());
}
