#include "base/tables/tiporiga.h"

#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/hashcalcola.h"

// A book holds one row object per transaction: its members leave no room
// between them, and the object fits the allocator's next smaller size.
static_assert(sizeof(void*) != 8 || sizeof(TipoRiga) <= 104, "a row object without padding");

TipoRiga& TipoRiga::operator=(const TipoRiga& other)
{
    if (this != &other) {
        valore8 = other.valore8;
        nrUnico = other.nrUnico;
        testo = other.testo;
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
        posizioneOrigine = other.posizioneOrigine;
        nrUnicoOrigine = other.nrUnicoOrigine;
        datiOrigine = other.datiOrigine;
        conDatiOrigine = other.conDatiOrigine;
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
    posizioneOrigine = emptyOrigin();
    clearHashOrigine();
    nrUnicoOrigine = 0;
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
    posizioneOrigine = position;
    nrUnicoOrigine = -1;
    clearHashOrigine();
}

void TipoRiga::SetRigaOrigine(const TabDatiPosition& position, const TipoRiga& source)
{
    posizioneOrigine = position;
    nrUnicoOrigine = source.nrUnico;
    datiOrigine.SetCampi(source.contDati);
    conDatiOrigine = true;
}

void TipoRiga::TakeOriginOf(const TipoRiga& other)
{
    posizioneOrigine = other.posizioneOrigine;
    nrUnicoOrigine = other.nrUnicoOrigine;
    datiOrigine.SetCampi(other.datiOrigine);
    conDatiOrigine = other.conDatiOrigine;
}

bool TipoRiga::IsRigaOrigineMedesima(const TipoRiga& other) const
{
    return conDatiOrigine && nrUnicoOrigine == other.nrUnico
        && originHashOf(datiOrigine) == originHashOf(other.contDati);
}

QString TipoRiga::hashOrigine() const
{
    return conDatiOrigine ? originHashOf(datiOrigine) : QString();
}

void TipoRiga::clearHashOrigine()
{
    datiOrigine.clear();
    conDatiOrigine = false;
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
