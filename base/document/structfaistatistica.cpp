#include "base/document/structfaistatistica.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiponomecampocrea.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/hashcalcola.h"

StructFaiStatistica::StructFaiStatistica(KivCartella* cartella)
    : cartella(cartella)
{
}

const LangModule* StructFaiStatistica::lingua() const
{
    return cartella ? cartella->LangCurrent() : nullptr;
}

void StructFaiStatistica::SetSection(const TextDef& testo)
{
    const TipoNomeCampoCrea nomi(testo, lingua());
    sectionText = nomi.GetNomeCampo();
    sectionXml = nomi.GetNomeCampoXML();
}

void StructFaiStatistica::SetSection(const QString& nome, const QString& nomeXml)
{
    sectionText = CStringConversione::ConvertiPerNomeCampo(nome);
    sectionXml = CStringConversione::ConvertiPerNomeCampo(nomeXml);
}

void StructFaiStatistica::SetID(const TextDef& testo)
{
    const TipoNomeCampoCrea nomi(testo, lingua());
    id = nomi.GetNomeCampo();
    idXml = nomi.GetNomeCampoXML();
    // The header part falls back to the first part when it is missing.
    description = nomi.GetIntestazione();
}

void StructFaiStatistica::SetID(const QString& etichetta, const QString& etichettaXml)
{
    description = etichetta;
    id = CStringConversione::ConvertiPerNomeCampo(etichetta);
    idXml = CStringConversione::ConvertiPerNomeCampo(etichettaXml);
}

void StructFaiStatistica::SetValue(const QString& valore, int tipo)
{
    switch (tipo) {
    case ValoreData:
        value = CStringNumero::ConvSNumToIntDate_YearThousand(valore, QString());
        valueXml = CStringNumero::ConvSNumToXMLDate(valore);
        break;
    case ValoreOra:
        value = CStringNumero::ConvSNumToIntTime(valore, QStringLiteral("hh:mm:ss"));
        valueXml = CStringNumero::ConvSNumToXMLTime(valore);
        break;
    case ValoreImporto:
        value = CStringNumero::ConvSNumToIntImporto(valore);
        valueXml = valore;
        break;
    default:
        value = valore;
        valueXml = valore;
        break;
    }
}

void StructFaiStatistica::SetValue(const QString& valore, const QString& valoreXml)
{
    value = valore;
    valueXml = valoreXml;
}

void StructFaiStatistica::AggiungiRiga()
{
    TipoRiga riga;
    riga.CampoDatiSet(NcdSectionText, sectionText);
    riga.CampoDatiSet(NcdId, id);
    riga.CampoDatiSet(NcdSectionXml, sectionXml);
    riga.CampoDatiSet(NcdIdXml, idXml);
    riga.CampoDatiSet(NcdDescription, description);
    riga.CampoDatiSet(NcdValue, value);
    riga.CampoDatiSet(NcdValueXml, valueXml);
    if (stile != 0)
        riga.stileNr = stile;
    righe.AddRiga(riga, true);
}

void StructFaiStatistica::AggiungiRiga(const TextDef& testo, const QString& valore)
{
    AggiungiRiga(testo, valore, ValoreTesto, 0);
}

void StructFaiStatistica::AggiungiRiga(const TextDef& testo, const QString& valore, int tipo)
{
    AggiungiRiga(testo, valore, tipo, 0);
}

void StructFaiStatistica::AggiungiRiga(
    const TextDef& testo, const QString& valore, int tipo, int stileNr)
{
    stile = stileNr;
    SetValue(valore, tipo);
    SetID(testo);
    AggiungiRiga();
}

void StructFaiStatistica::AggiungiRiga(
    const TextDef& testo, const QString& valore, const QString& valoreXml, int stileNr)
{
    stile = stileNr;
    SetValue(valore, valoreXml);
    SetID(testo);
    AggiungiRiga();
}

void StructFaiStatistica::AggiungiRiga(const QString& etichetta, const QString& valore, int tipo)
{
    SetID(etichetta, etichetta);
    SetValue(valore, tipo);
    AggiungiRiga();
}

void StructFaiStatistica::AggiungiRiga_Bold(const TextDef& testo, const QString& valore)
{
    AggiungiRiga(testo, valore, ValoreTesto, StileRiga::StileNrGetDefaultBold());
}

void StructFaiStatistica::AggiungiRiga_li(const TextDef& testo, long numero)
{
    AggiungiRiga(testo, CStringNumero::ConvFromInt(int(numero)), ValoreTesto, 0);
}

void StructFaiStatistica::AggiungiRiga_VeroFalso(const TextDef& testo, bool valore)
{
    const AppText::TextId idTesto = valore ? AppText::STAT_VARIA_YES : AppText::STAT_VARIA_NO;
    const AppText sino(idTesto, -1);
    AggiungiRiga(testo, sino.translate(lingua()), sino.source(), 0);
}

void StructFaiStatistica::AggiungiRiga_Vuota()
{
    righe.AddRiga(TipoRiga(), true);
}

void StructFaiStatistica::CumulaHash(const QString& hash)
{
    if (hash.isEmpty())
        return;
    if (hashCumulato.isEmpty())
        hashCumulato = hash;
    hashCumulato = HashCalcola::hashString(hashCumulato + hash, QCryptographicHash::Md5);
}

void StructFaiStatistica::ResetAllValues()
{
    sectionText.clear();
    id.clear();
    sectionXml.clear();
    idXml.clear();
    description.clear();
    value.clear();
    stile = 0;
}

QString StructFaiStatistica::ConvertiDatiPerClipboard() const
{
    return QString();
}
