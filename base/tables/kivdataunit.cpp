/*
 * Carries the state that a document's units share and passes changes on as signals. Name and
 * header changes emit NameChanged, SetModified tells listeners first and then, for units saved
 * with the document, the document itself, and ScheduleDelete announces the end before deletion is
 * queued. The id links a unit to its own settings: GetDataID_CsKey1 turns it into the section from
 * which GetParam_ShowDataUnit reads the last view position.
 */
#include "base/tables/kivdataunit.h"

#include "base/document/kivcartella.h"
#include "base/tables/param_showdataunit.h"
#include "base/tables/tiponomecampocrea.h"
#include "system/cstringconversione.h"

KivDataUnit::KivDataUnit(KivCartella* cartella, int id)
    : cartella(cartella)
    , id(id)
{
}

// The QObject base is built new, so the copy has no parent and none of the source's signal
// connections. The id and the modified flag are taken over directly, without any signal.
KivDataUnit::KivDataUnit(KivDataUnit& other)
    : QObject()
    , cartella(other.cartella)
    , id(other.id)
    , nome(other.nome)
    , nomeXml(other.nomeXml)
    , salvaConRighe(other.salvaConRighe)
    , salvaSenzaRighe(other.salvaSenzaRighe)
    , modificato(other.modificato)
    , visibile(other.visibile)
    , idTabellaSeguita(other.idTabellaSeguita)
    , idTabellaOrigine(other.idTabellaOrigine)
    , idTabellaCopia(other.idTabellaCopia)
    , idListaCopia(other.idListaCopia)
    , ordineVisualizzazione(other.ordineVisualizzazione)
    , attributi(other.attributi)
{
}

bool KivDataUnit::CopyAllFrom(KivDataUnit* other)
{
    // A null source or the unit itself leaves the attributes as they are, and the result is still
    // true.
    if (other && other != this)
        attributi = other->attributi;
    return true;
}

void KivDataUnit::HashAddData(HashCalcola&) const { }

bool KivDataUnit::MergeDati(KivDataUnit*, bool)
{
    return false;
}

void KivDataUnit::SetModified(bool valore)
{
    if (valore) {
        // Goes out on each call with true, even when the flag is already set; a call with false
        // tells neither listeners nor the document.
        emit DataModified();
        // Temporary units (extracts, file information, empty copies) leave
        // the document alone; the memorized texts go back into their table
        // when the document is saved, so they count.
        if (cartella && (salvaConRighe || salvaSenzaRighe || id == IdTabellaTesti))
            cartella->SetModified(true);
    }
    modificato = valore;
}

void KivDataUnit::SysKey_SetSysKeyConValoriVariabili() { }

void KivDataUnit::SysKey_SetVaribiliConValoriSysKey() { }

void KivDataUnit::ScheduleDelete()
{
    // Directly connected slots run here while the unit is still whole.
    emit AboutToDelete();
    deleteLater();
}

KivAction* KivDataUnit::GetKivAction() const
{
    return cartella ? cartella->GetKivAction() : nullptr;
}

QString KivDataUnit::GetDataID_CsKey1() const
{
    // Id 12 gives "TABELLA_12", so SetId also changes the section in which the settings are looked
    // up.
    return QStringLiteral("TABELLA_") + QString::number(id);
}

void KivDataUnit::SetName(const QString& nuovoNome)
{
    nome = nuovoNome;
    // Only the first name fills the XML name; later renames keep it, so the name used in files
    // stays stable.
    if (nomeXml.isEmpty())
        nomeXml = CStringConversione::ConvertiPerNomeCampo(nuovoNome);
    emit NameChanged();
}

void KivDataUnit::SetName(const TipoNomeCampoCrea& nomi)
{
    // Replaces the XML name even when one is set, unlike the overload that takes a text.
    nomeXml = nomi.GetNomeCampoXML();
    nome = nomi.GetNomeCampo();
    intestazione = nomi.GetIntestazione();
    intestazione2 = nomi.GetDescrizione();
    emit NameChanged();
}

void KivDataUnit::SetNameXML(const QString& testo)
{
    nomeXml = CStringConversione::ConvertiPerNomeCampo(testo);
}

void KivDataUnit::SetNameXMLAsIs(const QString& testo)
{
    nomeXml = testo;
}

void KivDataUnit::SetHeader(const QString& testo)
{
    intestazione = testo;
    emit NameChanged();
}

QString KivDataUnit::GetHeader() const
{
    return intestazione.isEmpty() ? nome : intestazione;
}

Param_ShowDataUnit KivDataUnit::GetParam_ShowDataUnit() const
{
    // Starts from 0 and not from the class default of -1, so without a document HasDefaultValues()
    // is true for the result.
    Param_ShowDataUnit param(quint32(id), 0, 0, 0);
    if (cartella) {
        const QString sezione = GetDataID_CsKey1();
        const QString gruppo = QStringLiteral("PARAMSHOWDATAUNIT");
        cartella->SysKey_GetValue(param.vista, sezione, gruppo, QStringLiteral("vista"));
        cartella->SysKey_GetValue(param.riga, sezione, gruppo, QStringLiteral("riga"));
        cartella->SysKey_GetValue(param.colonna, sezione, gruppo, QStringLiteral("col"));
    }
    return param;
}

QString KivDataUnit::GetAttribute(int idAttributo) const
{
    return attributi.CampoDatiGetString(idAttributo);
}

void KivDataUnit::SetAttribute(int idAttributo, const QString& testo)
{
    attributi.CampoDatiSet(idAttributo, testo);
}
