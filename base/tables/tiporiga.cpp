/*
 * Copies, clears and edits one table row and manages the compact storage of its rare parts.
 * `proprie` is a union: with `origineInRiga` set it holds a short origin, otherwise a pointer,
 * possibly null, to a counted block that copies share. `conTesto` tells whether that block is
 * really a RariConTesto, and `conDatiOrigine` is set only while a block exists. Code that changes
 * a block calls rariPropri() first, which gives the row one of its own. Formulas, formats and
 * notes are shared until written in the same way through `annessi`.
 */
#include "base/tables/tiporiga.h"

#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/hashcalcola.h"

// A book holds one row object per transaction: its members leave no room
// between them, and the object fits the allocator's 64-byte size.
static_assert(sizeof(void*) != 8 || sizeof(TipoRiga) <= 56, "a row object without padding");

TipoRiga::TipoRiga(const TipoRiga& other)
    : valore8(other.valore8)
    , nrUnico(other.nrUnico)
    , valore2(other.valore2)
    , stileNr(other.stileNr)
    , nrRigaUndo(other.nrRigaUndo)
    , protezione(other.protezione)
    , tipoErrore(other.tipoErrore)
    , altezzaDaContenuto(other.altezzaDaContenuto)
    , nuovaPagina(other.nuovaPagina)
    , conDatiOrigine(other.conDatiOrigine)
    , conTesto(other.conTesto)
    , origineInRiga(other.origineInRiga)
    , contDati(other.contDati)
    , annessi(other.annessi)
    , proprie(other.proprie)
{
    // The union was copied as it stands, so a shared block must count its new user; a short origin
    // has no count.
    if (Rari* r = blocco())
        r->ref.ref();
}

TipoRiga& TipoRiga::operator=(const TipoRiga& other)
{
    if (this != &other) {
        valore8 = other.valore8;
        nrUnico = other.nrUnico;
        altezzaDaContenuto = other.altezzaDaContenuto;
        valore2 = other.valore2;
        annessi = other.annessi;
        contDati = other.contDati;
        protezione = other.protezione;
        tipoErrore = other.tipoErrore;
        nuovaPagina = other.nuovaPagina;
        stileNr = other.stileNr;
        if (Rari* r = other.blocco())
            r->ref.ref();
        // Releases the old block while `origineInRiga` and `conTesto` still describe it; they are
        // overwritten below.
        rilascia(blocco(), conTesto);
        proprie = other.proprie;
        origineInRiga = other.origineInRiga;
        conTesto = other.conTesto;
        conDatiOrigine = other.conDatiOrigine;
    }
    nrRigaUndo = 0;
    return *this;
}

void TipoRiga::clearData()
{
    annessi = nullptr;
    contDati.clear();
    nrRigaUndo = 0;
    if (origineInRiga) {
        origineInRiga = false;
        // The union still holds position bits, which blocco() would now take for a pointer.
        proprie.rari = nullptr;
    } else if (proprie.rari) {
        // Works on an own copy of a shared block, so other rows keep their origin. A text in the
        // block stays.
        Rari& r = rariPropri();
        r.posizione = emptyOrigin();
        r.nrUnico = 0;
        r.dati.clear();
    }
    conDatiOrigine = false;
}

// Drops one user and deletes the block with the last one. Rari has no virtual destructor, so
// `conTesto` must tell the block's real type.
void TipoRiga::rilascia(Rari* r, bool conTesto)
{
    // A journal's lines each hold an origin: it fits the allocator's
    // 48-byte size.
    static_assert(sizeof(void*) != 8 || sizeof(Rari) <= 40, "an origin without its text");
    if (!r || r->ref.deref())
        return;
    if (conTesto)
        delete static_cast<RariConTesto*>(r);
    else
        delete r;
}

TipoRiga::Rari& TipoRiga::rariPropri()
{
    Rari*& rari = proprie.rari;
    if (origineInRiga) {
        // Read first: `rari` and `breve` share the same bytes, so storing the pointer destroys the
        // short origin.
        const TabDatiPosition posizione = posizioneOrigine();
        rari = new Rari;
        rari->posizione = posizione;
        origineInRiga = false;
        conTesto = false;
    } else if (!rari) {
        rari = new Rari;
        conTesto = false;
    } else if (rari->ref.loadRelaxed() != 1) {
        Rari* copia = conTesto ? new RariConTesto(*static_cast<const RariConTesto*>(rari))
                               : new Rari(*rari);
        // The copy took over the count as well. With three users, the copy starts at 1 and the old
        // block drops from 3 to 2.
        copia->ref.storeRelaxed(1);
        rilascia(rari, conTesto);
        rari = copia;
    }
    return *rari;
}

// posizioneOrigine() rebuilds a short origin from four numbers and SourceNone, so a position
// qualifies only if nothing else would be lost: list 127 fits a qint8, list 128 needs a block.
bool TipoRiga::fitsInRow(const TabDatiPosition& position)
{
    return position.sourceRequest == TabDatiPosition::SourceNone && position.riservato == 0
        && position.nrTabella >= 0 && position.nrTabella <= 0xFFFF && position.nrLista >= -128
        && position.nrLista <= 127 && position.nrColonna >= -128 && position.nrColonna <= 127;
}

void TipoRiga::SetPosizioneOrigine(const TabDatiPosition& position)
{
    const Rari* r = blocco();
    // The short form has room for the position alone; a text, a unique number or source values
    // keep the block.
    if (!fitsInRow(position) || conTesto || conDatiOrigine
        || (r && (r->nrUnico != 0 || !r->dati.isEmpty()))) {
        rariPropri().posizione = position;
        return;
    }
    // Must precede the write to `breve`, which overwrites the block's pointer.
    rilascia(blocco(), false);
    proprie.breve = { position.nrRiga, quint16(position.nrTabella), qint8(position.nrLista),
        qint8(position.nrColonna) };
    origineInRiga = true;
}

void TipoRiga::SetNrUnicoOrigine(int nrUnico)
{
    rariPropri().nrUnico = nrUnico;
}

const QString& TipoRiga::testo() const
{
    static const QString nessuno;
    return conTesto ? static_cast<const RariConTesto*>(proprie.rari)->testo : nessuno;
}

void TipoRiga::SetTesto(const QString& text)
{
    // A row that has a text block keeps it; an empty text is then stored like any other.
    if (!conTesto) {
        if (text.isEmpty())
            return;
        auto* conIlTesto = new RariConTesto;
        if (const Rari* r = blocco()) {
            static_cast<Rari&>(*conIlTesto) = *r;
            // The assignment copied the old block's count, but the new block has one user.
            conIlTesto->ref.storeRelaxed(1);
        } else if (origineInRiga) {
            conIlTesto->posizione = posizioneOrigine();
        }
        rilascia(blocco(), false);
        proprie.rari = conIlTesto;
        origineInRiga = false;
        conTesto = true;
    }
    static_cast<RariConTesto&>(rariPropri()).testo = text;
}

CDecimal TipoRiga::CampoDatiGetDecimal(int ncd) const
{
    return contDati.CampoDatiGetDecimal(ncd);
}

void TipoRiga::CampoDatiSetNumber(
    int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode)
{
    FormulaVuota(ncd);
    contDati.CampoDatiSetNumber(ncd, number, rounding, mode);
}

void TipoRiga::CampoDatiVuota(int ncd)
{
    FormulaVuota(ncd);
    contDati.CampoDatiVuota(ncd);
}

void TipoRiga::CampoDatiCambiaNcd(int from, int to)
{
    contDati.CampoDatiCambiaNcd(from, to);
    if (!formule().isEmpty())
        formuleScrivi().CampoDatiCambiaNcd(from, to);
}

bool TipoRiga::IsCampoDatiUsed(int a, int b, int c) const
{
    return contDati.IsCampoDatiUsed(a, b, c) || formule().IsCampoDatiUsed(a, b, c);
}

QList<int> TipoRiga::GetNcdUtenteUsed() const
{
    QList<int> ncds;
    for (const ContCampo::Voce campo : contDati) {
        if (campo.ncd >= NcdUtenteMin && campo.ncd <= NcdUtenteMax && !campo.valore.isEmpty())
            ncds << campo.ncd;
    }
    return ncds;
}

bool TipoRiga::SetTipoErroreRiga(TipoErroreRiga type)
{
    if (tipoErrore == type)
        return false;
    tipoErrore = type;
    return true;
}

void TipoRiga::SetMarkID(int id)
{
    notesScrivi().CampoDatiSet(NcdNotesMarkId, QString::number(id));
}

// Mark 2 with style 5 gives 2 * 65536 + 5 = 131077. Only the mark's low 16 bits survive the shift,
// so mark 65537 gives the same key as mark 1.
int TipoRiga::GetStileMarkID() const
{
    // 32-bit wrap-around as the stored key expects, without signed overflow.
    return int(quint32(GetMarkID()) << 16) + stileNr;
}

void TipoRiga::SetRigaOrigine(const TabDatiPosition& position)
{
    Rari& r = rariPropri();
    r.posizione = position;
    r.nrUnico = -1;
    r.dati.clear();
    conDatiOrigine = false;
}

void TipoRiga::SetRigaOrigine(const TabDatiPosition& position, const TipoRiga& source)
{
    Rari& r = rariPropri();
    r.posizione = position;
    r.nrUnico = source.nrUnico;
    r.dati.SetCampi(source.contDati);
    // The flag, not the map, tells that a source was recorded: a source row without values leaves
    // `dati` empty too.
    conDatiOrigine = true;
}

// Leaves this row with a block even where `other` has a short origin; this row's own text stays.
void TipoRiga::TakeOriginOf(const TipoRiga& other)
{
    if (!other.origineInRiga && !other.proprie.rari && !origineInRiga && !proprie.rari)
        return;
    // Read before this row's own is made: `other` may be this row.
    const TabDatiPosition posizione = other.posizioneOrigine();
    const int numero = other.nrUnicoOrigine();
    const ContCampo dati = other.blocco() ? other.blocco()->dati : ContCampo();
    const bool conDati = other.conDatiOrigine;
    Rari& r = rariPropri();
    r.posizione = posizione;
    r.nrUnico = numero;
    r.dati = dati;
    conDatiOrigine = conDati;
}

// The flag guarantees a block to read. The number is compared first, which spares both digests
// when it differs.
bool TipoRiga::IsRigaOrigineMedesima(const TipoRiga& other) const
{
    return conDatiOrigine && proprie.rari->nrUnico == other.nrUnico
        && originHashOf(proprie.rari->dati) == originHashOf(other.contDati);
}

QString TipoRiga::hashOrigine() const
{
    return conDatiOrigine ? originHashOf(proprie.rari->dati) : QString();
}

// Position and unique number stay. A block without values is left alone, so a shared one is not
// copied for nothing.
void TipoRiga::clearHashOrigine()
{
    if (const Rari* r = blocco(); r && !r->dati.isEmpty())
        rariPropri().dati.clear();
    conDatiOrigine = false;
}

void TipoRiga::HashAddData(HashCalcola& hash) const
{
    contDati.HashAddData(hash);
    if (hash.tipo() != HashCalcola::HashTipoDati) {
        formati().HashAddData(hash);
        formule().HashAddData(hash);
        notes().HashAddData(hash);
    }
}

// Tests before writing, since formuleScrivi() would make or copy a block just to remove nothing.
int TipoRiga::FormulaVuota(int ncd)
{
    return formule().isEmpty() ? 0 : formuleScrivi().CampoDatiVuota(ncd);
}

int TipoRiga::FormatoVuota(int ncd)
{
    return formati().isEmpty() ? 0 : formatiScrivi().CampoDatiVuota(ncd);
}

int TipoRiga::ContNotesVuota(int ncd)
{
    return notes().isEmpty() ? 0 : notesScrivi().CampoDatiVuota(ncd);
}

const ContCampo& TipoRiga::vuoto()
{
    static const ContCampo nessuno;
    return nessuno;
}

// Do not keep the returned reference across a copy of the row: the copy shares the block and would
// see later writes.
TipoRiga::Annessi& TipoRiga::annessiPropri()
{
    if (!annessi)
        annessi = new Annessi;
    // Copies the block when another row shares it.
    return *annessi.data();
}

TabDatiPosition TipoRiga::emptyOrigin()
{
    TabDatiPosition position;
    position.nrRiga = -1;
    return position;
}

QString TipoRiga::originHashOf(const ContCampo& values)
{
    HashCalcola hash(HashCalcola::HashTipoDati, HashCalcola::DefaultAlgorithm());
    values.HashAddData(hash);
    return hash.resultAsString();
}
