// Difference series (A minus B, row by row, after the group totals) and row
// percentages against each row's reference row.
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdecimal.h"

namespace {

using JT = JournalTransactions;

// Attribute 210 of a derived column carries its offset inside the series as text; see
// aggiungiColonnaDerivata.
constexpr int attributoTipoColonna = 210;
constexpr int attributoAbbrevPeriodo = 102;
// The text in this column starts with the index of the row that the percentages of its own row
// refer to.
constexpr int colonnaRigaRiferimento = 24002;

// Offsets 0 to 3 of a difference series, 5 to 7 of the row percentages.
ContaText testoDerivato(int incremento)
{
    // The default branch serves offset 7, and would also answer for an offset that has no case of
    // its own, such as 4.
    switch (incremento) {
    case 0:
        return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO_DIFF, -1);
    case 1:
        return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO_DIFF_PERC, -1);
    case 2:
        return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV_DIFF, -1);
    case 3:
        return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV_DIFF_PERC, -1);
    case 5:
        return ContaText(ContaText::CD_CONTI_IMP_PERIODO_APER_RIGAPERC, -1);
    case 6:
        return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINESALDO_RIGAPERC, -1);
    default:
        return ContaText(ContaText::CD_CONTI_IMP_PERIODO_FINEMOV_RIGAPERC, -1);
    }
}

// The leading decimal integer of a text; 0 when there is none.
int interoIniziale(const QString& testo)
{
    // Stopping at nine digits keeps the number within a 32-bit int, so toInt cannot overflow. "12
    // abc" gives 12, while "-3" gives 0 because the sign is not a digit.
    int i = 0;
    while (i < testo.size() && testo.at(i).isDigit() && i < 9)
        ++i;
    return i == 0 ? 0 : testo.left(i).toInt();
}

} // namespace

// Returns valore as a percentage of riferimento, rounded with arrotondaPercentuale: 25 against 200
// gives 25 * 100 / 200 = 12.5 before rounding. An empty string means that there is no percentage
// to show.
QString CalcolaSeriePeriodi::CalcolaPercentuale(
    const QString& valore, const QString& riferimento) const
{
    if (valore.isEmpty() && riferimento.isEmpty())
        return QString();
    const CDecimal rif(riferimento);
    // A zero reference leaves the cell blank, which also keeps the division below from dividing by
    // zero.
    if (rif.IsZero())
        return QString();
    const CDecimal risultato = CDecimal(valore) * CDecimal(QStringLiteral("100")) / rif;
    return risultato.GetAsQString(arrotondaPercentuale);
}

// Takes the reference without its sign, so the percentage keeps the sign of the difference. With A
// = -50 and B = -100 the difference is 50 and the result 50; dividing by -100 would turn the
// increase into -50.
QString CalcolaSeriePeriodi::CalcolaPercentualeDiff(
    const QString& differenza, const QString& riferimento) const
{
    return CalcolaPercentuale(differenza, CDecimal(riferimento).Abs().GetAsQString());
}

// Appends the definition of one derived column, numbered primaColonna + incremento; the cell
// values are written elsewhere. With primaColonna 5000 and incremento 2 the column is 5002. The
// flag differenza selects the extras of a difference series: the period abbreviation and the
// registration for totals.
void CalcolaSeriePeriodi::aggiungiColonnaDerivata(
    ParametriCalcoloSerie& s, KDTabDati* tabella, int incremento, bool differenza)
{
    if (!tabella || !contBase)
        return;
    KivCartella* cartella = contBase->GetCartella();
    const CArrotonda arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    TipoDefCampo importo(TVC_IMPORTO);
    importo.arrotonda = arrotonda;
    const TipoNomeCampoCrea nomi(testoDerivato(incremento), cartella->LangCurrent());
    const int ncd = s.primaColonna + incremento;
    TipoColonna colonna(nomi, ncd, importo, 280);
    // The catalogue name depends on the offset alone, so two series would give their columns the
    // same name without the series number at the end.
    const QString suffisso = QLatin1Char('_') + QString::number(s.numero);
    colonna.SetNomeCampo(nomi.GetNomeCampo() + suffisso);
    colonna.SetNomeCampoXML(nomi.GetNomeCampoXML() + suffisso);
    // Offset 0 is stored as an empty attribute, not as "0"; code that reads the attribute has to
    // treat empty as the first offset.
    colonna.SetAttribute(
        attributoTipoColonna, incremento == 0 ? QString() : QString::number(incremento));
    colonna.SetIntestazione1((s.origin == JT::ORIGINTYPE_BUDGET ? QStringLiteral("B. ") : QString())
        + nomi.GetIntestazione());
    colonna.SetIntestazione2(s.periodo.CreaString_Periodo());
    if (differenza)
        colonna.SetAttribute(attributoAbbrevPeriodo,
            s.periodo.periodoSpecificato ? s.periodo.AbbrevPeriodo_Get() : QString());
    colonna.SetDiSistema(true);
    colonna.SetDiSistemaProtetto(true);
    tabella->AppendColonna(colonna);
    // Only the amounts add up into groups, never the percentages.
    if (differenza && (incremento == 0 || incremento == 2)) {
        // Registers the column number with its rounding in the totals map of the table it belongs
        // to. A table with another id gets the column but no entry in either map.
        if (tabella->GetId() == TAB_CONTI)
            colonneTotaliConti[ncd] = arrotonda;
        else if (tabella->GetId() == TAB_CATEGORIE)
            colonneTotaliCategorie[ncd] = arrotonda;
    }
}

void CalcolaSeriePeriodi::CalcolaSerieDifferenzeFinali_Crea_AggiungiColonna(
    ParametriCalcoloSerie& s, KDTabDati* tabella, int incremento)
{
    aggiungiColonnaDerivata(s, tabella, incremento, true);
}

void CalcolaSeriePeriodi::CalcolaSeriePercentualiRiga_AggiungiColonna(
    ParametriCalcoloSerie& s, KDTabDati* tabella, int incremento)
{
    aggiungiColonnaDerivata(s, tabella, incremento, false);
}

// Adds the four columns of difference series s to one table and fills them in every row. Returns
// false, leaving the table as it was, when an object is missing, when either compared series is
// not in serie, or when one of them has primaColonna 0.
bool CalcolaSeriePeriodi::CalcolaSerieDifferenzeFinali_Crea(
    ParametriCalcoloSerie& s, KDTabDati* tabella)
{
    if (!tabella || !journal || serie.empty() || !contBase)
        return false;
    // serieConfronto1 is A, the amount taken as it is, and serieConfronto2 is B, the amount
    // subtracted and also the base of the percentage.
    const auto a = serie.find(s.serieConfronto1);
    const auto b = serie.find(s.serieConfronto2);
    if (a == serie.end() || b == serie.end() || a->second.primaColonna == 0
        || b->second.primaColonna == 0)
        return false;
    for (int incremento = 0; incremento < 4; ++incremento)
        CalcolaSerieDifferenzeFinali_Crea_AggiungiColonna(s, tabella, incremento);
    const CArrotonda arrotonda = contBase->GetCartella()->GetDatiBase().GetArrotondaImporto();
    const int na = a->second.primaColonna;
    const int nb = b->second.primaColonna;
    const int n = s.primaColonna;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(righe->count());
    for (int i = 0; i < righe->count(); ++i) {
        attesa.Step();
        TipoRiga riga;
        righe->RigaGet(i, riga);
        // Each pair links an output offset with the amount it compares. The percentage goes one
        // column to the right of its difference, which gives offsets 0 and 1 for the balance, 2
        // and 3 for the movement.
        for (const auto& [offDiff, offValore] :
            { std::pair(0, OFF_SALDO), std::pair(2, OFF_MOVIMENTO) }) {
            // A has to be written first and in replace mode: it discards what the cell held, and
            // the subtraction then works on it. A = 120 and B = 100 leave 20 here and 20 percent
            // in the next column.
            riga.CampoDatiSetNumber(n + offDiff, riga.CampoDatiGetString(na + offValore), arrotonda,
                tipoScriviSostituisci);
            riga.CampoDatiSetNumber(
                n + offDiff, riga.CampoDatiGetString(nb + offValore), arrotonda, tipoScriviSottrai);
            // The difference is read back from the row, so the percentage is based on the stored
            // amount.
            riga.CampoDatiSet(n + offDiff + 1,
                CalcolaPercentualeDiff(
                    riga.CampoDatiGetString(n + offDiff), riga.CampoDatiGetString(nb + offValore)));
        }
        righe->RigaSet(i, riga);
    }
    return true;
}

// Handles the series with tipo 1 on both result tables. The return value is ignored on purpose of
// the loop: a missing table or compared series skips that one step and the rest goes on.
void CalcolaSeriePeriodi::CalcolaSerieDifferenzeFinali()
{
    for (auto& [numero, s] : serie) {
        if (s.tipo != 1)
            continue;
        CalcolaSerieDifferenzeFinali_Crea(s, tabConti);
        CalcolaSerieDifferenzeFinali_Crea(s, tabCategorie);
    }
}

// The progress display counts two steps, one for each table, and advances even when a table is
// null and its calculation returns at once.
void CalcolaSeriePeriodi::EseguiPercentualiRiga()
{
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 2);
    CalcolaSeriePercentualiRiga_Tabella(tabConti);
    attesa.Step();
    CalcolaSeriePercentualiRiga_Tabella(tabCategorie);
    attesa.Step();
}

// Fills offsets 5 to 7 of every series with the row's opening, balance and movement as percentages
// of the same columns in its reference row, then appends the column definitions.
void CalcolaSeriePeriodi::CalcolaSeriePercentualiRiga_Tabella(KDTabDati* tabella)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    const int quante = righe->count();
    for (int i = 0; i < quante; ++i) {
        TipoRiga riga;
        righe->RigaGet(i, riga);
        const int indice = interoIniziale(riga.CampoDatiGetString(colonnaRigaRiferimento));
        // Index 0 is also what interoIniziale returns for a text without a number, so row 0 cannot
        // serve as a reference. Indexes past the end are skipped too, which keeps the RigaGet
        // below within the list.
        if (indice <= 0 || indice >= quante)
            continue;
        TipoRiga riferimento;
        righe->RigaGet(indice, riferimento);
        for (const auto& [numero, s] : serie) {
            const int n = s.primaColonna;
            for (const auto& [offPerc, offValore] : { std::pair(5, OFF_APERTURA),
                     std::pair(6, OFF_SALDO), std::pair(7, OFF_MOVIMENTO) })
                riga.CampoDatiSet(n + offPerc,
                    CalcolaPercentuale(riga.CampoDatiGetString(n + offValore),
                        riferimento.CampoDatiGetString(n + offValore)));
        }
        righe->RigaSet(i, riga);
    }
    // The definitions are added once per series after the row loop, even if no row had a usable
    // reference, so the set of columns does not depend on the data.
    for (auto& [numero, s] : serie)
        for (int incremento = 5; incremento <= 7; ++incremento)
            CalcolaSeriePercentualiRiga_AggiungiColonna(s, tabella, incremento);
}
