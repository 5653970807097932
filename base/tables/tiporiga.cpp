#include "base/tables/tiporiga.h"

#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/hashcalcola.h"

// A book holds one row object per transaction: its members leave no room
// between them, and the object fits the allocator's 80-byte size.
static_assert(sizeof(void*) != 8 || sizeof(TipoRiga) <= 72, "a row object without padding");

TipoRiga& TipoRiga::operator=(const TipoRiga& other)
{
    if (this != &other) {
        valore8 = other.valore8;
        nrUnico = other.nrUnico;
        altezzaDaContenuto = other.altezzaDaContenuto;
        valore2 = other.valore2;
        contFormule = other.contFormule;
        contFormati = other.contFormati;
        contNotes = other.contNotes;
        contDati = other.contDati;
        protezione = other.protezione;
        tipoErrore = other.tipoErrore;
        nuovaPagina = other.nuovaPagina;
        stileNr = other.stileNr;
        rari = other.rari;
    }
    nrRigaUndo = 0;
    return *this;
}

void TipoRiga::clearData()
{
    contFormule.clear();
    contFormati.clear();
    contNotes.clear();
    contDati.clear();
    nrRigaUndo = 0;
    if (rari.constData()) {
        Rari& r = rariPropri();
        r.posizione = emptyOrigin();
        r.nrUnico = 0;
        r.dati.clear();
        r.conDati = false;
    }
}

TipoRiga::Rari& TipoRiga::rariPropri()
{
    if (!rari.constData())
        rari = new Rari;
    // A shared one is copied here.
    return *rari.data();
}

void TipoRiga::SetPosizioneOrigine(const TabDatiPosition& position)
{
    rariPropri().posizione = position;
}

void TipoRiga::SetNrUnicoOrigine(int nrUnico)
{
    rariPropri().nrUnico = nrUnico;
}

const QString& TipoRiga::testo() const
{
    static const QString nessuno;
    return rari.constData() ? rari->testo : nessuno;
}

void TipoRiga::SetTesto(const QString& text)
{
    if (rari.constData() || !text.isEmpty())
        rariPropri().testo = text;
}

CDecimal TipoRiga::CampoDatiGetDecimal(int ncd) const
{
    return contDati.CampoDatiGetDecimal(ncd);
}

void TipoRiga::CampoDatiSetNumber(
    int ncd, const QString& number, CArrotonda rounding, tipoScrivi mode)
{
    contFormule.CampoDatiVuota(ncd);
    contDati.CampoDatiSetNumber(ncd, number, rounding, mode);
}

void TipoRiga::CampoDatiVuota(int ncd)
{
    contFormule.CampoDatiVuota(ncd);
    contDati.CampoDatiVuota(ncd);
}

void TipoRiga::CampoDatiCambiaNcd(int from, int to)
{
    contDati.CampoDatiCambiaNcd(from, to);
    contFormule.CampoDatiCambiaNcd(from, to);
}

bool TipoRiga::IsCampoDatiUsed(int a, int b, int c) const
{
    return contDati.IsCampoDatiUsed(a, b, c) || contFormule.IsCampoDatiUsed(a, b, c);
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
    contNotes.CampoDatiSet(NcdNotesMarkId, QString::number(id));
}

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
    r.conDati = false;
}

void TipoRiga::SetRigaOrigine(const TabDatiPosition& position, const TipoRiga& source)
{
    Rari& r = rariPropri();
    r.posizione = position;
    r.nrUnico = source.nrUnico;
    r.dati.SetCampi(source.contDati);
    r.conDati = true;
}

void TipoRiga::TakeOriginOf(const TipoRiga& other)
{
    const Rari* altro = other.rari.constData();
    if (!altro && !rari.constData())
        return;
    Rari& r = rariPropri();
    r.posizione = other.posizioneOrigine();
    r.nrUnico = other.nrUnicoOrigine();
    r.dati.SetCampi(altro ? altro->dati : ContCampo());
    r.conDati = altro && altro->conDati;
}

bool TipoRiga::IsRigaOrigineMedesima(const TipoRiga& other) const
{
    const Rari* r = rari.constData();
    return r && r->conDati && r->nrUnico == other.nrUnico
        && originHashOf(r->dati) == originHashOf(other.contDati);
}

QString TipoRiga::hashOrigine() const
{
    const Rari* r = rari.constData();
    return r && r->conDati ? originHashOf(r->dati) : QString();
}

void TipoRiga::clearHashOrigine()
{
    const Rari* r0 = rari.constData();
    if (!r0 || (!r0->conDati && r0->dati.isEmpty()))
        return;
    Rari& r = rariPropri();
    r.dati.clear();
    r.conDati = false;
}

void TipoRiga::HashAddData(HashCalcola& hash) const
{
    contDati.HashAddData(hash);
    if (hash.tipo() != HashCalcola::HashTipoDati) {
        contFormati.HashAddData(hash);
        contFormule.HashAddData(hash);
        contNotes.HashAddData(hash);
    }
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
