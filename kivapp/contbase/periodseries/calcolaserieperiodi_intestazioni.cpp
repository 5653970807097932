// Descriptions, headers and attributes that label a result table with the
// period and breakdown it was computed for.
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringtesto.h"

namespace {

// Rows are looked up by the id in column 1011, and their description is read from column 1012.
constexpr int ncdConto = 1011;
constexpr int ncdDescrizione = 1012;

// The table row with that id, or -1.
int rigaDi(KDTabDati* tabella, const QString& id)
{
    // A null table counts as "not found", so callers can query tabConti and tabCategorie in turn
    // without testing the pointers first.
    int riga = -1;
    if (!tabella || !tabella->GetNrRiga(ncdConto, id, riga))
        return -1;
    return riga;
}

QString descrizioneIn(KDTabDati* tabella, const QString& id)
{
    // The result is empty both when the row is missing and when its description is blank. Callers
    // that must tell the two apart ask rigaDi as well.
    QString out;
    const int riga = rigaDi(tabella, id);
    if (riga >= 0)
        tabella->CampoDatiGet(riga, ncdDescrizione, out);
    return out;
}

// The catalogue's name of a segment level: only its first "%1" is the level.
QString segmentLevelName(const LangModule* lingua, const QString& livello)
{
    return CStringTesto::replaceFirstOccurence(
        ContaText(ContaText::LIVELLO_SEGMENTO, -1).translate(lingua), QStringLiteral("%1"),
        livello);
}

} // namespace

// Builds the row id under which a segment level is described: one colon per level, so level 3
// gives ":::". Zero or a negative level gives an empty string.
QString CalcolaSeriePeriodi::idLivello(int livello) const
{
    return livello > 0 ? QString(livello, QLatin1Char(':')) : QString();
}

// Joins up to three parts with "; ": the period, the chosen segment and the kind of breakdown. The
// long form also ends with a semicolon, so parts P and B give "P; B;" in long form and "P; B" in
// short form. With no parts the result is empty, which TabellaSetIntestazione uses as its test.
QString CalcolaSeriePeriodi::TabellaGetDescrizione(
    const CreaListaSerie_Parametri& param, bool corta) const
{
    if (!contBase || !contBase->GetCartella())
        return QString();
    const LangModule* lingua = contBase->GetCartella()->LangCurrent();
    QStringList parti;
    if (param.periodo.periodoSpecificato) {
        QString testo = param.periodo.CreaString_PeriodoEsatto(true, lingua);
        // The exact wording can come back empty; the plain period text then takes its place so
        // that the part is not blank.
        if (testo.isEmpty())
            testo = param.periodo.CreaString_Periodo();
        parti << testo;
    }
    // The segment is mentioned only with a breakdown by period (tipoSuddivisione 1).
    if (!param.csSegmentoPeriodi.isEmpty() && param.tipoSuddivisione == 1) {
        QString testo = param.csSegmentoPeriodi;
        // A code made of colons alone gets the "not assigned" text. Other codes get the
        // description found in the accounts or, failing that, in the categories; a code found in
        // neither table stands alone.
        if (TipoContiBase::GetTipoConto(testo) == TipoContiBase::SOLO_DUEPUNTI) {
            testo
                += QLatin1Char(' ') + ContaText(ContaText::TXT_NON_ASSEGNATO, -1).translate(lingua);
        } else if (rigaDi(tabConti, testo) >= 0) {
            testo += QLatin1Char(' ') + descrizioneIn(tabConti, testo);
        } else if (rigaDi(tabCategorie, testo) >= 0) {
            testo += QLatin1Char(' ') + descrizioneIn(tabCategorie, testo);
        }
        parti << testo;
    }
    const QString colonne = ContaText(ContaText::TXT_SUDDIVSIONE_PER, -1).translate(lingua);
    if (param.tipoSuddivisione == 1) {
        // A temporary period object is used just to turn the number of months into a frequency
        // text.
        DatiSelezionaPeriodo frequenza;
        frequenza.intFrequency = param.contiPeriodiNrMesi;
        parti << (corta ? frequenza.GetFrequency()
                        : colonne + QLatin1Char(' ') + frequenza.GetFrequencyEsatta(lingua));
    } else if (param.tipoSuddivisione == 2) {
        const QString livello = idLivello(param.nrLivelloSegmento);
        QString descrizione = descrizioneIn(tabConti, livello);
        // The test is on the row, not on the description: an account row with a blank description
        // still wins over the categories. The generic level name is used only when neither table
        // has the row.
        if (rigaDi(tabConti, livello) < 0)
            descrizione = descrizioneIn(tabCategorie, livello);
        if (rigaDi(tabConti, livello) < 0 && rigaDi(tabCategorie, livello) < 0)
            descrizione = segmentLevelName(lingua, livello);
        parti << (corta ? ContaText(ContaText::TXT_SUDDIVSIONE_PER_CORTO, -1).translate(lingua)
                        : colonne)
                + QLatin1Char(' ') + descrizione;
    }
    QString out = parti.join(QStringLiteral("; "));
    if (!corta && !out.isEmpty())
        out += QLatin1Char(';');
    return out;
}

// Stores the period and breakdown as numbered attributes of the table. Unlike
// TabellaGetDescrizione, it looks descriptions up in tabella itself and does not turn to the other
// result table.
void CalcolaSeriePeriodi::TabellaSetAttributi(
    KDTabDati* tabella, const CreaListaSerie_Parametri& param) const
{
    if (!tabella || !contBase || !contBase->GetCartella())
        return;
    const LangModule* lingua = contBase->GetCartella()->LangCurrent();
    param.periodo.SetAttributePeriodTabDati(tabella);
    tabella->SetAttribute(3, param.periodo.periodoSpecificato ? QStringLiteral("1") : QString());
    const QString livello = idLivello(param.nrLivelloSegmento);
    if (!param.csSegmentoPeriodi.isEmpty() && param.tipoSuddivisione == 1) {
        tabella->SetAttribute(11, param.csSegmentoPeriodi);
        // Attributes 12 and 13 depend on what the table contains: the first needs a row for the
        // segment, the second a description that is not blank for its level.
        if (rigaDi(tabella, param.csSegmentoPeriodi) >= 0)
            tabella->SetAttribute(12, descrizioneIn(tabella, param.csSegmentoPeriodi));
        const QString descrizioneLivello = descrizioneIn(tabella, livello);
        if (!descrizioneLivello.isEmpty())
            tabella->SetAttribute(13, descrizioneLivello);
    }
    // These three are emptied whatever the breakdown, so a table labelled earlier does not keep
    // old values in them.
    for (int attributo : { 14, 15, 16 })
        tabella->SetAttribute(attributo, QString());
    // Zero is written as an empty attribute, so "not set" and 0 look the same to a reader.
    const auto numero = [](int n) { return n == 0 ? QString() : QString::number(n); };
    if (param.tipoSuddivisione == 2) {
        // Attribute 9 holds the kind of breakdown and decides how to read attribute 2: with "2" it
        // is the segment level, with "1" the number of months. Attribute 7 holds the matching
        // text.
        tabella->SetAttribute(9, QStringLiteral("2"));
        tabella->SetAttribute(2, numero(param.nrLivelloSegmento));
        QString descrizione = descrizioneIn(tabella, livello);
        if (descrizione.isEmpty())
            descrizione = segmentLevelName(lingua, livello);
        tabella->SetAttribute(7, descrizione);
    } else if (param.tipoSuddivisione == 1) {
        tabella->SetAttribute(9, QStringLiteral("1"));
        tabella->SetAttribute(2, numero(param.contiPeriodiNrMesi));
        tabella->SetAttribute(7, param.periodoComplessivo.GetFrequencyEsatta(lingua));
    } else {
        tabella->SetAttribute(9, QString());
        tabella->SetAttribute(2, QString());
    }
}

// Labels the table in full: attributes first, then the header, attribute 17 and the text stored
// under the table's name. The header carries the short description in brackets, as in "Title [P;
// B]", while the other two carry the long one.
void CalcolaSeriePeriodi::TabellaSetIntestazione(
    KDTabDati* tabella, const CreaListaSerie_Parametri& param) const
{
    if (!tabella || !contBase || !contBase->GetCartella())
        return;
    TabellaSetAttributi(tabella, param);
    const ContaText nome(tabella->GetId() == TAB_CATEGORIE ? ContaText::PROSP_CATEGORIE_NOMETAB
                                                           : ContaText::PROSP_CONTI_NOMETAB,
        -1);
    const QString titolo
        = TipoNomeCampoCrea(nome, contBase->GetCartella()->LangCurrent()).GetIntestazione();
    const QString lunga = TabellaGetDescrizione(param, false);
    if (!lunga.isEmpty()) {
        // Passing both texts to a single arg call replaces the markers in one pass, so a "%2"
        // inside the title is not mistaken for a marker.
        tabella->SetHeader(
            QStringLiteral("%1 [%2]").arg(titolo, TabellaGetDescrizione(param, true)));
        tabella->SetAttribute(17, lunga);
        tabella->SetTestoProgr(tabella->GetName(), lunga);
    } else {
        // Without a description the two long texts are emptied as well, so a table that is
        // labelled again does not keep the previous ones.
        tabella->SetHeader(titolo);
        tabella->SetAttribute(17, QString());
        tabella->SetTestoProgr(tabella->GetName(), QString());
    }
}

// Returns the segment codes of the level in param that the user's selection admits. As a side
// effect lista is emptied and refilled with the segments of that level; if the level is not
// positive or contBase is null, it is left untouched and the result is empty.
QList<QString> CalcolaSeriePeriodi::GetListaSegmenti(
    const CreaListaSerie_Parametri& param, ClasseListaConti& lista) const
{
    QList<QString> out;
    if (param.nrLivelloSegmento <= 0 || !contBase)
        return out;
    lista.VuotaLista();
    ClasseListaConti::ParamAddConti scelta;
    scelta.kinds = { TipoContiBase::SEGMENTO, TipoContiBase::SEGMENTO_VUOTO };
    scelta.segmentLevels = { param.nrLivelloSegmento };
    // The segments come from the tables of contBase, not from the result tables of this class that
    // have the same names.
    lista.AddConti(contBase->tabConti, scelta);
    lista.AddConti(contBase->tabCategorie, scelta);
    std::list<QString> codici;
    lista.GetAsLista(codici, QStringLiteral(":"));
    const auto tutti = param.listaSelezionaTuttiSegmenti.find(param.nrLivelloSegmento);
    // A level with no entry in the map counts as "take all"; only an explicit false makes the
    // single choices in listaSegmenti matter.
    const bool prendiTutti = tutti == param.listaSelezionaTuttiSegmenti.end() || tutti.value();
    const QString livello = QString::number(param.nrLivelloSegmento);
    // The choices are keyed by level and code together, with the level as text, so the same code
    // chosen on another level does not match.
    for (const QString& codice : codici)
        if (prendiTutti || param.listaSegmenti.count({ livello, codice }) > 0)
            out.append(codice);
    return out;
}
