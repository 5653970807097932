/*
 * Splits a breakdown request into value series and adds them to the engine. The entry point copies
 * the parameters and walks the journal's files; the per-file step then runs one of three builders,
 * for transactions and again for budget. The builders share the stored parameters, and the
 * sub-period builder also writes its overall period and a count of sub-periods back into them. A
 * builder called directly works with whatever the last run left there.
 */
#include "kivapp/contbase/periodseries/crealistaserie.h"

#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdate.h"

#include <list>

namespace {

using JT = JournalTransactions;

// A sub-period of at most a hundred years, counted in months or in days.
constexpr int maxMesi = 1200;
// In a stored length, months are positive and days negative: 5000 is cut to 1200, and -50000 to
// -36600.
constexpr int maxGiorni = 36600;

// The short period text is derived from the period here, so code that later puts another period
// into the series has to set it again.
ParametriCalcoloSerie serieDi(
    const DatiSelezionaPeriodo& periodo, const QString& sigla, JT::OriginType origin)
{
    ParametriCalcoloSerie s;
    s.origin = origin;
    s.periodo = periodo;
    s.siglaFile = sigla;
    s.abbrevPeriodo = periodo.AbbrevPeriodo_Get();
    return s;
}

} // namespace

// Keeps only a reference, so the engine must outlive this object.
CreaListaSerie::CreaListaSerie(CalcolaSeriePeriodi& motore)
    : motore(motore)
{
}

void CreaListaSerie::CreaLista(const CreaListaSerie_Parametri& nuovi)
{
    if (!motore.journal)
        return;
    parametri = nuovi;
    // Previous years ("P1", "P2" ...) sort after the current file "C".
    const QStringList sigle = motore.journal->yearInfo.keys();
    // Walking the sorted keys backwards takes the oldest file first: with C, P1 and P2, the series
    // come for P2, then P1, then C.
    for (auto it = sigle.crbegin(); it != sigle.crend(); ++it)
        if (JTransactionsSingleYearInfo* file = motore.journal->GetJournalList(*it))
            CreaLista(file);
}

bool CreaListaSerie::CreaLista(JTransactionsSingleYearInfo* file)
{
    if (!file)
        return true;
    for (const JT::OriginType origin : { JT::ORIGINTYPE_CURRENT, JT::ORIGINTYPE_BUDGET }) {
        switch (parametri.tipoSuddivisione) {
        case 0:
            CreaLista_PeriodoSingolo(file->fileCode, origin);
            break;
        case 1:
            CreaLista_Periodi(file, origin);
            break;
        case 2:
            CreaLista_Segmenti(file->fileCode, origin);
            break;
        default:
            break;
        }
    }
    return true;
}

void CreaListaSerie::CreaLista_PeriodoSingolo(
    const QString& siglaFile, JournalTransactions::OriginType origin)
{
    ParametriCalcoloSerie s = serieDi(parametri.periodo, siglaFile, origin);
    motore.AggiungiSerie(s);
}

void CreaListaSerie::CreaLista_Periodi(
    JTransactionsSingleYearInfo* file, JournalTransactions::OriginType origin)
{
    if (!file)
        return;
    // Starts again from the requested period, because this field still holds the result for the
    // previous file or origin.
    parametri.periodoComplessivo = parametri.periodo;
    if (!parametri.periodoComplessivo.SetPeriodoComplessivo(
            file->accountingPeriod, parametri.periodiAnnoCompleto))
        return;
    // Stored favourites may hold any length: keep it to what dates can count.
    const int lunghezza = qBound(-maxGiorni, parametri.contiPeriodiNrMesi, maxMesi);
    parametri.periodoComplessivo
        = parametri.periodoComplessivo.GetPeriodoComplessivo(lunghezza, parametri.maxNrPeriodi);
    const DatiSelezionaPeriodo& totale = parametri.periodoComplessivo;
    const QString fine = totale.csPeriodo_DataFine;

    // The n-th sub-period inside the overall period, counted on from the
    // previous one rather than from the start each time.
    QList<DatiSelezionaPeriodo> periodi;
    QString prossimo = totale.csPeriodo_DataInizio;
    // January to August in steps of three months gives January to March, April to June and July to
    // August; the last piece is cut at the overall end, which also stops the loop.
    for (int n = 1; n <= parametri.maxNrPeriodi; ++n) {
        DatiSelezionaPeriodo pezzo;
        pezzo.SetDateDaPeriodoNumero(prossimo, lunghezza, 1);
        // Dates are compared as text, so they need a form in which text order is date order.
        if (!fine.isEmpty() && fine < pezzo.csPeriodo_DataFine)
            pezzo.csPeriodo_DataFine = fine;
        pezzo.csPeriodID = QString::number(n);
        periodi.append(pezzo);
        if (!(pezzo.csPeriodo_DataFine < fine) || n >= parametri.maxNrPeriodi)
            break;
        const QString seguente = CDate::AggiungiGiorni(pezzo.csPeriodo_DataFine, 1);
        // Dates past the calendar's end count no further.
        if (seguente.isEmpty() || !(prossimo < seguente))
            break;
        prossimo = seguente;
    }

    ParametriCalcoloSerie s = serieDi(totale, file->fileCode, origin);
    const QString& segmento = parametri.csSegmentoPeriodi;
    if (!segmento.isEmpty()) {
        const int livello = TipoContiBase::GetNrLivelloSegmento(segmento);
        if (livello > 0) {
            s.livelloSegmento = livello;
            // The level is kept on its own, so the leading colons are dropped: "::A1" leaves "A1".
            int i = 0;
            while (i < segmento.size() && segmento.at(i) == QLatin1Char(':'))
                ++i;
            s.listaSegmenti = QStringList({ segmento.mid(i) });
        }
    }
    // Sub-periods are numbered from 1, while 0 marks the total below. The counter adds up over
    // files and origins: two files with four sub-periods each add 16.
    for (int n = 1; n <= periodi.size(); ++n) {
        ++parametri.nrPeriodiCreati;
        ParametriCalcoloSerie pezzo = s;
        pezzo.periodo = periodi.at(n - 1);
        pezzo.numeroPeriodo = n;
        pezzo.abbrevPeriodo = pezzo.periodo.AbbrevPeriodo_Get();
        motore.AggiungiSerie(pezzo);
    }
    if (!parametri.colonnaTotalePeriodi)
        return;
    // A single sub-period with the same dates as the whole would make the total a duplicate.
    if (periodi.size() == 1 && periodi.first().csPeriodo_DataInizio == totale.csPeriodo_DataInizio
        && periodi.first().csPeriodo_DataFine == totale.csPeriodo_DataFine)
        return;
    ParametriCalcoloSerie somma = s;
    somma.numeroPeriodo = 0;
    motore.AggiungiSerie(somma);
}

void CreaListaSerie::CreaLista_Segmenti(
    const QString& siglaFile, JournalTransactions::OriginType origin)
{
    const int livello = parametri.nrLivelloSegmento;
    if (livello <= 0)
        return;
    ParametriCalcoloSerie s = serieDi(parametri.periodo, siglaFile, origin);
    s.livelloSegmento = livello;
    ClasseListaConti lista;
    ClasseListaConti::ParamAddConti scelta;
    scelta.kinds = { TipoContiBase::SEGMENTO, TipoContiBase::SEGMENTO_VUOTO };
    scelta.segmentLevels = { livello };
    // Segments are gathered from accounts and categories alike, and sorted before they are listed
    // so that the series follow that order.
    lista.AddConti(motore.GetTabConti(), scelta);
    lista.AddConti(motore.GetTabCategorie(), scelta);
    lista.SortPerNumeroConto();
    std::list<QString> segmenti;
    lista.GetAsLista(segmenti, QStringLiteral(":"));
    QStringList tutti;
    for (const QString& segmento : segmenti) {
        ParametriCalcoloSerie uno = s;
        uno.listaSegmenti = QStringList({ segmento });
        motore.AggiungiSerie(uno);
        tutti.append(segmento);
    }
    // With segments A, B and C the total is a fourth series listing all three; for a lone segment
    // it would only repeat that one.
    if (parametri.colonnaTotaleSegmenti && tutti.size() >= 2) {
        s.listaSegmenti = tutti;
        motore.AggiungiSerie(s);
    }
}
