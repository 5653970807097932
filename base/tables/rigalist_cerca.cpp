// Look-ups, key containers, hashing and names of a row list.
#include "base/tables/rigalist.h"

#include "base/services/apptext.h"
#include "base/tables/itabledocument.h"
#include "base/tables/tipochiave.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/hashcalcola.h"

namespace {
// The whole values are compared, and QString::compare treats null and empty as equal, so an empty
// search text matches a row whose field reads as empty.
bool fieldEquals(
    const TipoRiga& row, int ncd, const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return QString::compare(row.CampoDatiGetString(ncd), text, cs) == 0;
}
} // namespace

// On a miss out becomes -1, the same value FindNextRiga returns, so the result and out agree.
bool RigaList::GetNrRiga(int ncd, const QString& text, int& out) const
{
    out = FindNextRiga(ncd, text, 0);
    return out >= 0;
}

// Both texts must match in one row. The limit of 1 stops the scan at the first such row.
bool RigaList::GetNrRiga(
    int ncd1, const QString& text1, int ncd2, const QString& text2, int& out) const
{
    const QList<int> found = GetRigheNrValoriUguali(ncd1, text1, ncd2, text2, 1);
    out = found.isEmpty() ? -1 : found.first();
    return out >= 0;
}

bool RigaList::GetNrRiga(int ncd1, const QString& text1, int ncd2, const QString& text2, int ncd3,
    const QString& text3, int& out) const
{
    const QList<int> found = GetRigheNrValoriUguali(ncd1, text1, ncd2, text2, ncd3, text3, 1);
    out = found.isEmpty() ? -1 : found.first();
    return out >= 0;
}

// The keys are tried in order within a row, and keys below 1 are skipped. A differing value
// rejects the row, an equal non-empty value accepts it at once, and two empty values pass the
// decision to the next key. With key1 empty in both rows and key2 "A" in both, the row matches
// without key3 being read. Rows that agree only on empty values do not match.
bool RigaList::GetNrRiga(const TipoRiga& row, int key1, int key2, int key3, int& out) const
{
    out = -1;
    for (int i = 0; i < count(); ++i) {
        const TipoRiga& candidate = *listaRighe[size_t(i)];
        for (int key : { key1, key2, key3 }) {
            if (key < 1)
                continue;
            const QString value = row.CampoDatiGetString(key);
            if (candidate.CampoDatiGetString(key) != value)
                break;
            if (!value.isEmpty()) {
                out = i;
                return true;
            }
        }
    }
    return false;
}

bool RigaList::GetNrRiga(long nrUnico, int& out) const
{
    for (int i = 0; i < count(); ++i) {
        if (listaRighe[size_t(i)]->nrUnico == nrUnico) {
            out = i;
            return true;
        }
    }
    out = -1;
    return false;
}

// Maps a row number of a source list to the row extracted from it, using the origin position that
// RigheEstrai stores in each copy. If source rows 2 and 5 were extracted, asking for 5 returns 1.
int RigaList::GetNrRigaOrigine(int nrRiga) const
{
    if (nrRiga < 0)
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (listaRighe[size_t(i)]->posizioneOrigine().nrRiga == nrRiga)
            return i;
    }
    return -1;
}

// The row at start is itself tested, so a caller that wants the next match passes the last result
// plus one. A start past the end gives -1.
int RigaList::FindNextRiga(int ncd, const QString& text, int start) const
{
    if (start < 0)
        return -1;
    for (int i = start; i < count(); ++i) {
        if (fieldEquals(*listaRighe[size_t(i)], ncd, text))
            return i;
    }
    return -1;
}

// An empty result means either that no row has the key or that the row found has no text in
// ncdValue; the two cannot be told apart here. With several matches the first row decides.
QString RigaList::GetNcdValue(
    int ncdKey, const QString& text, int ncdValue, Qt::CaseSensitivity cs) const
{
    const QList<int> found = GetRigheNrValoriUguali(ncdKey, text, 1, cs);
    return found.isEmpty() ? QString() : at(found.first())->CampoDatiGetString(ncdValue);
}

// Indexes come back in ascending order. A maxCount of 0 or less sets no limit, and an ncd below 1
// gives an empty list.
QList<int> RigaList::GetRigheNrValoriUguali(
    int ncd, const QString& text, int maxCount, Qt::CaseSensitivity cs) const
{
    QList<int> found;
    if (ncd < 1)
        return found;
    for (int i = 0; i < count(); ++i) {
        if (fieldEquals(*listaRighe[size_t(i)], ncd, text, cs)) {
            found << i;
            if (maxCount > 0 && found.size() >= maxCount)
                break;
        }
    }
    return found;
}

QList<int> RigaList::GetRigheNrValoriUguali(
    int ncd1, const QString& text1, int ncd2, const QString& text2, int maxCount) const
{
    QList<int> found;
    if (ncd1 < 1)
        return found;
    for (int i = 0; i < count(); ++i) {
        const TipoRiga& row = *listaRighe[size_t(i)];
        if (fieldEquals(row, ncd1, text1) && fieldEquals(row, ncd2, text2)) {
            found << i;
            if (maxCount > 0 && found.size() >= maxCount)
                break;
        }
    }
    return found;
}

QList<int> RigaList::GetRigheNrValoriUguali(int ncd1, const QString& text1, int ncd2,
    const QString& text2, int ncd3, const QString& text3, int maxCount) const
{
    QList<int> found;
    if (ncd1 < 1)
        return found;
    for (int i = 0; i < count(); ++i) {
        const TipoRiga& row = *listaRighe[size_t(i)];
        if (fieldEquals(row, ncd1, text1) && fieldEquals(row, ncd2, text2)
            && fieldEquals(row, ncd3, text3)) {
            found << i;
            if (maxCount > 0 && found.size() >= maxCount)
                break;
        }
    }
    return found;
}

// The category picks the test: 0 and 1 look at the error type, 2 and 3 at the protection, 4 at
// whether the field ncd is in use. Only category 4 reads ncd.
QList<int> RigaList::GetRigheNrValoriUguali(int categoria, int ncd) const
{
    QList<int> found;
    for (int i = 0; i < count(); ++i) {
        const TipoRiga& row = *listaRighe[size_t(i)];
        bool match = false;
        switch (categoria) {
        case 0:
            match = row.tipoErrore == TipoRiga::ErroreErrore;
            break;
        case 1:
            match = row.tipoErrore == TipoRiga::ErroreAvviso;
            break;
        case 2:
            match = row.protezione == TipoRiga::Protetta;
            break;
        case 3:
            match = row.protezione == TipoRiga::Bloccata;
            break;
        case 4:
            match = row.IsCampoDatiUsed(ncd);
            break;
        default:
            // The category is the same for all rows, so an unknown one leaves on the first row
            // with the list still empty.
            return found;
        }
        if (match)
            found << i;
    }
    return found;
}

// Builds an index from field value to row number. Rows with an empty value get no entry, and the
// container is cleared first, so it is empty when false is returned.
bool RigaList::RiempiChiaviContainer(TipoChiave& chiavi, int ncd) const
{
    chiavi.clear();
    if (ncd == 0)
        return false;
    for (int i = 0; i < count(); ++i) {
        const QString value = listaRighe[size_t(i)]->CampoDatiGetString(ncd);
        // A repeated value keeps its last row: "A", "B", "A" leaves "A" pointing to 2.
        if (!value.isEmpty())
            chiavi.chiavi.replace(value, i);
    }
    return true;
}

bool RigaList::RiempiMultiChiaviContainer(TipoChiave& chiavi, int ncd) const
{
    chiavi.clear();
    if (ncd == 0)
        return false;
    for (int i = 0; i < count(); ++i) {
        const QString value = listaRighe[size_t(i)]->CampoDatiGetString(ncd);
        // Unlike the single-key version, insert keeps one entry per row: "A", "B", "A" leaves "A"
        // with both 0 and 2.
        if (!value.isEmpty())
            chiavi.chiavi.insert(value, i);
    }
    return true;
}

void RigaList::HashAddData(HashCalcola& hash) const
{
    for (const auto& row : listaRighe)
        row->HashAddData(hash);
}

// The fields 1 to n of campi hold, as text, the numbers of the columns to hash. With "3" in field
// 1 and "7" in field 2, columns 3 and 7 are hashed in that order. If no row takes part the result
// is empty.
QString RigaList::CalcolaMd5(
    ContCampo campi, bool soloBloccate, QCryptographicHash::Algorithm algorithm) const
{
    const int n = campi.QueryMaxNcdUsed();
    QList<int> ncds;
    for (int j = 1; j <= n; ++j)
        ncds << CStringNumero::ConvToi(campi.CampoDatiGetString(j));
    // Each row's digest covers its fields and the digest of the rows before.
    QString hash;
    // One slot more than the columns, for the digest carried over from the previous row. The slots
    // point at the texts, which avoids copying them.
    QVector<const QString*> texts(ncds.size() + 1);
    for (const auto& row : listaRighe) {
        if (soloBloccate && row->protezione != TipoRiga::Bloccata)
            continue;
        for (int i = 0; i < ncds.size(); ++i)
            texts[i] = row->contDati.find(ncds.at(i));
        // The digest is an input here and the target of the next line; the new value is assigned
        // only after the call has read the old one. Chaining makes the result depend on the order
        // of the rows.
        texts.last() = &hash;
        hash = HashCalcola::hashStrings(texts.constData(), texts.size(), algorithm);
    }
    return hash;
}

void RigaList::SetNamesStandard(KivCartella* document)
{
    int id = -1;
    switch (tipoLista) {
    case ListaNessuna:
        // A list without a type keeps the names it already has.
        return;
    case ListaBase:
        id = AppText::RIGALIST_LIST_BASE;
        break;
    case ListaTemplates:
        id = AppText::RIGALIST_LIST_TEMPLATES;
        break;
    case ListaArchivio:
        id = AppText::RIGALIST_LIST_ARCHIVIO;
        break;
    default: {
        // A type number n outside the cases above gets the name "_n", and the XML name is derived
        // from the same text.
        const QString name = QLatin1Char('_') + QString::number(tipoLista);
        nomeXml = CStringConversione::ConvertiPerNomeCampo(name);
        nome = name;
        return;
    }
    }
    const AppText text(static_cast<AppText::TextId>(id), -1);
    // The XML name comes from the source text, not from the localized one, so it does not change
    // with the document's language. The display name stays as it was when no table document is
    // available.
    nomeXml = CStringConversione::ConvertiPerNomeCampo(text.source());
    if (const ITableDocument* documento = ITableDocument::Of(document))
        nome = documento->GetLocalizedString(text);
}
