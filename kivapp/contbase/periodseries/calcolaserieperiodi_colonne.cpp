// The series a list of report columns needs for one period: current,
// account currency, year to date, budget, previous period, previous years,
// and the differences between them, each added once per call.
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"

#include "system/cperiod.h"

#include <array>
#include <vector>

namespace {

using JT = JournalTransactions;
using C = ColonnaReport;

// The values index modelli and numeriModelli, so NUMERO_MODELLI has to stay last. They also have
// to stay below baseDifferenze, because a row entry under 100 is read as a model and one from 100
// on as a difference.
enum Modello {
    CORRENTE,
    CORRENTE_DIVISA,
    DALL_INIZIO_ANNO,
    BUDGET,
    PERIODO_PRECEDENTE,
    BUDGET_PERIODO_PRECEDENTE,
    ANNO_PRECEDENTE,
    BUDGET_ANNO_PRECEDENTE,
    DUE_ANNI_PRIMA,
    NUMERO_MODELLI
};

// The order is shared with confronti and periodiDifferenze, which are indexed by these values; a
// new difference needs an entry at the same position in both.
enum Differenza {
    CORRENTE_MENO_PRECEDENTE,
    CORRENTE_MENO_ANNO_PRECEDENTE,
    ANNO_PRECEDENTE_MENO_DUE_ANNI,
    CORRENTE_MENO_BUDGET,
    PRECEDENTE_MENO_BUDGET,
    ANNO_PRECEDENTE_MENO_BUDGET,
    NUMERO_DIFFERENZE
};

// A difference is named in the rows below as its number plus this offset.
constexpr int baseDifferenze = 100;

// The two models a difference is taken between: the series number of a becomes serieConfronto1,
// that of b serieConfronto2.
struct Confronto
{
    Modello a;
    Modello b;
};

// A row left out at the end would still compile and be zero-filled, comparing CORRENTE with
// itself.
const Confronto confronti[NUMERO_DIFFERENZE] = {
    { CORRENTE, PERIODO_PRECEDENTE },
    { CORRENTE, ANNO_PRECEDENTE },
    { ANNO_PRECEDENTE, DUE_ANNI_PRIMA },
    { CORRENTE, BUDGET },
    { PERIODO_PRECEDENTE, BUDGET_PERIODO_PRECEDENTE },
    { ANNO_PRECEDENTE, BUDGET_ANNO_PRECEDENTE },
};

// The order inside serie matters: entries are ensured from left to right and the last one gives
// the column its series number.
struct SerieDiColonna
{
    const char* id;
    std::vector<int> serie;
};

// Rows for differences list both operands before the difference itself, since its series stores
// their numbers. COL_BUDGET_DIFF_ACTUAL, for example, holds 0, 3 and 103: current, budget, then
// the difference between them. Amount, opening and percentage columns can name the same model
// because one series' block carries several values.
const std::vector<SerieDiColonna>& serieDelleColonne()
{
    static const std::vector<SerieDiColonna> righe = {
        { C::COL_ACTUAL, { CORRENTE } },
        { C::COL_ACTUAL_ROWPERCENTAGE, { CORRENTE } },
        { C::COL_ACTUAL_OPENING, { CORRENTE } },
        { C::COL_ACTUAL_OPENING_ROWPERCENTAGE, { CORRENTE } },
        { C::COL_ACTUAL_FOREIGNCURRENCY, { CORRENTE_DIVISA } },
        { C::COL_ACTUAL_PREVPERIOD, { PERIODO_PRECEDENTE } },
        { C::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, { PERIODO_PRECEDENTE } },
        { C::COL_ACTUAL_DIFF_PREVPERIOD,
            { CORRENTE, PERIODO_PRECEDENTE, baseDifferenze + CORRENTE_MENO_PRECEDENTE } },
        { C::COL_ACTUAL_DIFFPERC_PREVPERIOD,
            { CORRENTE, PERIODO_PRECEDENTE, baseDifferenze + CORRENTE_MENO_PRECEDENTE } },
        { C::COL_ACTUAL_PREVYEAR, { ANNO_PRECEDENTE } },
        { C::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE, { ANNO_PRECEDENTE } },
        { C::COL_ACTUAL_DIFF_PREVYEAR,
            { CORRENTE, ANNO_PRECEDENTE, baseDifferenze + CORRENTE_MENO_ANNO_PRECEDENTE } },
        { C::COL_ACTUAL_DIFFPERC_PREVYEAR,
            { CORRENTE, ANNO_PRECEDENTE, baseDifferenze + CORRENTE_MENO_ANNO_PRECEDENTE } },
        { C::COL_ACTUAL_PREV2YEARS, { DUE_ANNI_PRIMA } },
        { C::COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE, { DUE_ANNI_PRIMA } },
        { C::COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS,
            { ANNO_PRECEDENTE, DUE_ANNI_PRIMA, baseDifferenze + ANNO_PRECEDENTE_MENO_DUE_ANNI } },
        { C::COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS,
            { ANNO_PRECEDENTE, DUE_ANNI_PRIMA, baseDifferenze + ANNO_PRECEDENTE_MENO_DUE_ANNI } },
        { C::COL_ACTUAL_YTD, { DALL_INIZIO_ANNO } },
        { C::COL_BUDGET, { BUDGET } },
        { C::COL_BUDGET_DIFF_ACTUAL, { CORRENTE, BUDGET, baseDifferenze + CORRENTE_MENO_BUDGET } },
        { C::COL_BUDGET_DIFFPERC_ACTUAL,
            { CORRENTE, BUDGET, baseDifferenze + CORRENTE_MENO_BUDGET } },
        { C::COL_BUDGET_PREVPERIOD, { BUDGET_PERIODO_PRECEDENTE } },
        { C::COL_BUDGET_DIFF_PREVPERIOD,
            { PERIODO_PRECEDENTE, BUDGET_PERIODO_PRECEDENTE,
                baseDifferenze + PRECEDENTE_MENO_BUDGET } },
        { C::COL_BUDGET_DIFFPERC_PREVPERIOD,
            { PERIODO_PRECEDENTE, BUDGET_PERIODO_PRECEDENTE,
                baseDifferenze + PRECEDENTE_MENO_BUDGET } },
        { C::COL_BUDGET_PREVYEAR, { BUDGET_ANNO_PRECEDENTE } },
        { C::COL_BUDGET_DIFF_PREVYEAR,
            { ANNO_PRECEDENTE, BUDGET_ANNO_PRECEDENTE,
                baseDifferenze + ANNO_PRECEDENTE_MENO_BUDGET } },
        { C::COL_BUDGET_DIFFPERC_PREVYEAR,
            { ANNO_PRECEDENTE, BUDGET_ANNO_PRECEDENTE,
                baseDifferenze + ANNO_PRECEDENTE_MENO_BUDGET } },
    };
    return righe;
}

// Null means the column needs no series. The returned pointer stays valid because it points into a
// static list that is never changed after its construction.
const SerieDiColonna* cercaRiga(const QString& id)
{
    for (const SerieDiColonna& r : serieDelleColonne())
        if (id == QLatin1String(r.id))
            return &r;
    return nullptr;
}

DatiSelezionaPeriodo periodoSpecificato(const CPeriod& p)
{
    DatiSelezionaPeriodo out;
    out.SetPeriodo(p.DataInizio, p.DataFine);
    out.periodoSpecificato = true;
    return out;
}

} // namespace

// A column whose group is none of these three is dropped silently. Nothing is checked for
// duplicates, so a column passed twice is kept twice.
void CalcolaSeriePeriodi::tieniColonna(const ColonnaReport& colonna)
{
    if (colonna.grColonna == QLatin1String(C::GR_BALANCE))
        colonneBilancio.append(colonna);
    else if (colonna.grColonna == QLatin1String(C::GR_PL))
        colonneProfittiPerdite.append(colonna);
    else if (colonna.grColonna == QLatin1String(C::GR_NOTES))
        colonneNote.append(colonna);
}

// Prepares the parameters of all models first, then walks the columns and adds just the series
// they ask for. The record of what was added is local, so a second call for the same period adds
// series of its own, which lets a total and its breakdown stay apart.
void CalcolaSeriePeriodi::AggiungiSerie(const DatiSelezionaPeriodo& periodo,
    std::list<ColonnaReport> colonne, StruRigheEstrai& filtro, bool totale, bool teniTesto,
    int livelloSegmento, QList<QString> segmenti)
{
    if (!journal)
        return;
    const QString inizio = periodo.csPeriodo_DataInizio;
    const QString fine = periodo.csPeriodo_DataFine;
    const QString sigla = journal->GetSiglaFilePeriod(CPeriod(inizio, fine));
    // Without a file code for the period the call ends here, so even text columns are not kept,
    // whatever teniTesto says.
    if (sigla.isEmpty())
        return;

    const CPeriod precedente = CPeriod::PeriodoPrecedente(inizio, fine);
    const CPeriod annoPrima = CPeriod::AnnoPrecedente(inizio, fine, 1);
    const CPeriod dueAnniPrima = CPeriod::AnnoPrecedente(inizio, fine, 2);
    // The journal found the current file's period as it read it.
    const auto corrente = journal->yearInfo.constFind(QStringLiteral("C"));
    // The start for the year-to-date series: empty without a document, otherwise taken from the
    // journal's entry "C", and asked of the document when the journal has no such entry.
    const QString inizioConta = !contBase ? QString()
        : corrente != journal->yearInfo.cend()
        ? corrente->accountingPeriod.csPeriodo_DataInizio
        : DatiSelezionaPeriodo::GetPeriodoConta(contBase, false).csPeriodo_DataInizio;

    std::array<ParametriCalcoloSerie, NUMERO_MODELLI> modelli;
    const auto imposta = [&](Modello m, int origine, int tipoImporto, const DatiSelezionaPeriodo& p,
                             const QString& codice) {
        ParametriCalcoloSerie& s = modelli[m];
        s.origin = origine;
        s.tipoImporto = tipoImporto;
        s.periodo = p;
        s.siglaFile = codice;
        s.abbrevPeriodo = p.AbbrevPeriodo_Get();
        s.filtroRighe = filtro;
        // A level below 1 and an empty segment list leave the defaults of the parameters in place.
        if (livelloSegmento >= 1)
            s.livelloSegmento = livelloSegmento;
        if (!segmenti.isEmpty())
            s.listaSegmenti = QStringList(segmenti);
    };
    // An empty code for a comparison period does not end the call, unlike one for the requested
    // period.
    const auto codiceDi = [this](const CPeriod& p) { return journal->GetSiglaFilePeriod(p); };
    imposta(CORRENTE, JT::ORIGINTYPE_CURRENT, 0, periodo, sigla);
    imposta(CORRENTE_DIVISA, JT::ORIGINTYPE_CURRENT, 1, periodo, sigla);
    // Runs from the accounting start to the end of the requested period, but carries the file code
    // of the requested period.
    imposta(DALL_INIZIO_ANNO, JT::ORIGINTYPE_CURRENT, 0,
        periodoSpecificato(CPeriod(inizioConta, fine)), sigla);
    imposta(BUDGET, JT::ORIGINTYPE_BUDGET, 0, periodo, sigla);
    imposta(PERIODO_PRECEDENTE, JT::ORIGINTYPE_CURRENT, 0, periodoSpecificato(precedente),
        codiceDi(precedente));
    imposta(BUDGET_PERIODO_PRECEDENTE, JT::ORIGINTYPE_BUDGET, 0, periodoSpecificato(precedente),
        codiceDi(precedente));
    imposta(ANNO_PRECEDENTE, JT::ORIGINTYPE_CURRENT, 0, periodoSpecificato(annoPrima),
        codiceDi(annoPrima));
    imposta(BUDGET_ANNO_PRECEDENTE, JT::ORIGINTYPE_BUDGET, 0, periodoSpecificato(annoPrima),
        codiceDi(annoPrima));
    imposta(DUE_ANNI_PRIMA, JT::ORIGINTYPE_CURRENT, 0, periodoSpecificato(dueAnniPrima),
        codiceDi(dueAnniPrima));

    // Indexed by Differenza; entry 2, for instance, takes the previous year's period, as its first
    // operand does.
    const DatiSelezionaPeriodo periodiDifferenze[NUMERO_DIFFERENZE]
        = { periodo, periodo, modelli[ANNO_PRECEDENTE].periodo, periodo,
              modelli[PERIODO_PRECEDENTE].periodo, DatiSelezionaPeriodo() };

    // Series numbers of this call, 0 while not yet added.
    std::array<int, NUMERO_MODELLI> numeriModelli {};
    std::array<int, NUMERO_DIFFERENZE> numeriDifferenze {};
    // Returns the series number for a row entry, adding the series on first use. This relies on
    // series numbers being nonzero, as 0 marks an entry not yet added.
    const auto assicura = [&](int voce) {
        if (voce < baseDifferenze) {
            if (numeriModelli[voce] == 0) {
                // Added through a copy, because AggiungiSerie writes the number and first column
                // into its argument and the prepared model should stay as it was.
                ParametriCalcoloSerie s = modelli[voce];
                numeriModelli[voce] = AggiungiSerie(s);
            }
            return numeriModelli[voce];
        }
        // Entry 103 gives 3, CORRENTE_MENO_BUDGET, whose operands are CORRENTE and BUDGET.
        const int d = voce - baseDifferenze;
        if (numeriDifferenze[d] == 0) {
            ParametriCalcoloSerie s;
            s.tipo = 1;
            // Both operands must have been ensured already; otherwise a 0 would be stored here as
            // the series number.
            s.serieConfronto1 = numeriModelli[confronti[d].a];
            s.serieConfronto2 = numeriModelli[confronti[d].b];
            s.periodo = periodiDifferenze[d];
            numeriDifferenze[d] = AggiungiSerie(s);
        }
        return numeriDifferenze[d];
    };

    // Taken by value because idSerie is set on the column before it is kept.
    for (ColonnaReport c : colonne) {
        // Tested before the lookup, so a column meant for totals adds no series to a breakdown.
        if (c.stampaSoloTotale && !totale)
            continue;
        const SerieDiColonna* riga = cercaRiga(c.idColonna);
        if (riga) {
            // Each pass overwrites idSerie, so with 0, 4 and 100 the column ends up on the
            // difference, while the two operands exist only to feed it.
            for (int voce : riga->serie)
                c.idSerie = assicura(voce);
        } else if (!teniTesto) {
            continue;
        }
        tieniColonna(c);
    }
}

// Adds no series and needs no journal; the columns keep the idSerie they came with.
void CalcolaSeriePeriodi::AggiungiColonneTesto(std::list<ColonnaReport> colonne)
{
    for (const ColonnaReport& c : colonne)
        if (c.visibile
            && (c.gr2Colonna == QLatin1String(C::GR2_COLTEXT)
                || c.gr2Colonna == QLatin1String(C::GR2_COLVIRTUAL)))
            tieniColonna(c);
}
