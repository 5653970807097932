/*
 * Looks rows up and counts them by the text of a field, and fills field 1 with generated names.
 * Two key fields have a container each, built from the rows. Setting a key field just stores its
 * number and raises a dirty flag; refreshKeys then rebuilds what is flagged right before a lookup.
 * A field that is neither key is searched in the row list itself.
 */
#include "base/tables/kdtabdati.h"

#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "system/cstringconversione.h"
#include "system/csystem.h"

#include <QSet>

namespace {

void fillKeys(const RigaList& righe, TipoChiave& chiavi, int ncd, bool& dirty)
{
    // Field number 0 means no key: nothing is filled, yet the flag drops, so later lookups do not
    // come back here.
    if (ncd != 0)
        righe.RiempiMultiChiaviContainer(chiavi, ncd);
    dirty = false;
}

} // namespace

void KDTabDati::NrCampoChiaveSet(int ncd)
{
    nrCampoChiave = ncd;
    chiaviDirty = true;
}

void KDTabDati::NrCampoChiaveSet2(int ncd)
{
    nrCampoChiave2 = ncd;
    chiavi2Dirty = true;
}

void KDTabDati::refreshKeys()
{
    checkThread();
    if (chiaviDirty)
        fillKeys(*righe, chiavi, nrCampoChiave, chiaviDirty);
    if (chiavi2Dirty)
        fillKeys(*righe, chiavi2, nrCampoChiave2, chiavi2Dirty);
}

bool KDTabDati::GetNrRiga(int ncd, const QString& testo, int& riga)
{
    // Preset because the row list's own search reports through this same variable, and -1 is what
    // the result is tested against.
    riga = -1;
    if (testo.isEmpty())
        return false;
    refreshKeys();
    if (ncd == nrCampoChiave)
        riga = chiavi.GetNrRiga(testo, Qt::CaseSensitive);
    else if (ncd == nrCampoChiave2)
        riga = chiavi2.GetNrRiga(testo, Qt::CaseSensitive);
    else
        righe->GetNrRiga(ncd, testo, riga);
    return riga != -1;
}

int KDTabDati::ContaRighe(int ncd, const QString& testo, Qt::CaseSensitivity cs)
{
    if (testo.isEmpty())
        return 0;
    refreshKeys();
    if (ncd == nrCampoChiave)
        return chiavi.count(testo, cs);
    if (ncd == nrCampoChiave2)
        return chiavi2.count(testo, cs);
    return righe->GetRigheNrValoriUguali(ncd, testo, 0, cs).size();
}

bool KDTabDati::CampoDatiGetIndexed(int ncdChiave, const QString& chiave, int ncd, QString& out)
{
    out.clear();
    int riga = -1;
    if (!GetNrRiga(ncdChiave, chiave, riga))
        return false;
    return CampoDatiGet(basePosition(riga, ncd), out);
}

// With force both containers are rebuilt even if no flag is up, for row changes that raised none.
bool KDTabDati::RiordinaChiavi(bool force)
{
    checkThread();
    if (chiaviDirty || force)
        fillKeys(*righe, chiavi, nrCampoChiave, chiaviDirty);
    if (chiavi2Dirty || force)
        fillKeys(*righe, chiavi2, nrCampoChiave2, chiavi2Dirty);
    return true;
}

// The caller gets its own copy, current at the time of the call; rows changed later do not show in
// it.
TipoChiave KDTabDati::GetChiaviContainer()
{
    refreshKeys();
    return chiavi;
}

TipoChiave KDTabDati::GetChiaviContainer2()
{
    refreshKeys();
    return chiavi2;
}

void KDTabDati::Index_SetAll(QString prefisso, QSet<QString>* nomiPrima)
{
    checkThread();
    // The Index column may itself be a key field.
    markColumnKeysDirty(1);
    if (prefisso.isEmpty())
        prefisso = GetNameXML();
    if (prefisso.isEmpty()) {
        righe->CampoDatiVuotaTutti(1);
        return;
    }
    const WaitToolAccess attesa(righe->count());
    const QString separatore(CSystem::GetFieldSeparator());
    ITableEngine* action = GetTableEngine();
    // A set passed in keeps names unique across several calls, since the names given here are
    // added to it. Without one, they are unique within this table alone.
    QSet<QString> propri;
    QSet<QString>& nomi = nomiPrima ? *nomiPrima : propri;
    // By index: the application logic is handed each row and might change the list.
    for (int i = 0; i < righe->count(); ++i) {
        if (WaitTool* tool = attesa.GetWaitTool())
            tool->Step(1);
        TipoRiga* riga = righe->listaRighe[size_t(i)].get();
        const QString valore
            = nrCampoChiave != 0 ? riga->CampoDatiGetString(nrCampoChiave) : QString();
        QString testo;
        // The engine's name counts when IndexGet answers true. Otherwise the name is prefix,
        // separator and key value, and a row without a key value ends up with an empty name.
        if (!(action && action->IndexGet(this, *riga, prefisso, testo)) && !valore.isEmpty())
            testo = prefisso + separatore + valore;
        testo = CStringConversione::ConvertiPerNomeCampo(testo);
        // Even suffixes only: the second of equal names gets 2, the third 4.
        QString nome = testo;
        for (int suffisso = 2; !nome.isEmpty() && nomi.contains(nome); suffisso += 2)
            nome = testo + separatore + QString::number(suffisso);
        if (!nome.isEmpty())
            nomi.insert(nome);
        riga->CampoDatiSet(1, nome);
    }
}

void KDTabDati::Index_RemoveAll()
{
    checkThread();
    markColumnKeysDirty(1);
    righe->CampoDatiVuotaTutti(1);
}
