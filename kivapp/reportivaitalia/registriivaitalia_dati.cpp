/*
 * Fills the shared row lists from the VAT journal and reads the receipts totals back out of them.
 * An update builds a selection (register, VAT group, period) and a grouping (columns, amounts to
 * total), passes both to SelezionaRighe, and then copies codes, descriptions and rates from detail
 * rows onto the total rows below them. The next update overwrites the lists, so a section has to
 * be printed before another register is loaded. The two GetTotale methods read what
 * AggiornaDatiRegistroCorrispettivi left behind and have to be called after it.
 */
#include "kivapp/reportivaitalia/registriivaitalia.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "system/cstringnumero.h"

namespace {

using JT = JournalTransactions;
using E = ElencoRegistrazioniIvaItalia;

// The settlement code reads the filled rows by these same numbers, so the two sets of constants
// must stay equal.
constexpr int ncdDate = 1010;
constexpr int ncdVatPosted = 1117;
constexpr int ncdVatNonDeductible = 1126;

// The group field is empty on a detail row and carries the level on a total row. Levels follow the
// order of the grouping columns: with register, rate and code, L2 totals a rate and L3 a code;
// with register and code, L2 totals a code.
const QLatin1String livello2("L2");
const QLatin1String livello3("L3");

QString campo(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

void scrivi(TipoRiga& riga, int ncd, const QString& valore)
{
    // An empty value clears the field instead of storing an empty text.
    if (valore.isEmpty())
        riga.CampoDatiVuota(ncd);
    else
        riga.CampoDatiSet(ncd, valore);
}

JournalCalcSelection criteri(
    std::initializer_list<std::pair<int, QString>> valori, const DatiSelezionaPeriodo& periodo)
{
    // Each pair becomes one criterion. The values are compared whole and not as prefixes, so a VAT
    // group has to be given in full.
    JournalCalcSelection scelta;
    scelta.matchAllValues = true;
    scelta.matchAllColumns = true;
    scelta.matchStartsWith = false;
    scelta.carryForward = false;
    for (const auto& v : valori)
        scelta.AddCriteria(v.first, v.second);
    scelta.period = periodo;
    return scelta;
}

JournalCalcGrouping raggruppamento(std::initializer_list<int> colonne,
    std::initializer_list<int> totali, const CArrotonda& arrotonda, bool ordina)
{
    // The order of the columns decides which level a total row gets, and the printing code tests
    // those levels; reordering them changes the meaning of L2 and L3.
    JournalCalcGrouping g;
    for (const int c : colonne)
        g.AddColumn(c, QString());
    for (const int t : totali)
        g.totalColumns[t] = arrotonda;
    g.onlyTotals = false;
    g.orderByLevels = ordina;
    return g;
}

} // namespace

void RegistriIvaItalia::AggiornaDatiRegistro(QString registro)
{
    // One selection feeds three groupings, so the detail rows, the rate totals and the code totals
    // cover the same journal rows and agree with each other.
    const CArrotonda arrotonda = arrotondaImporto();
    const JournalCalcSelection scelta = criteri({ { E::Registro, registro } }, parametri.periodo);
    const JournalCalcGrouping gRighe = raggruppamento({ E::Registro },
        { JT::JVatTaxable, ncdVatPosted, ncdVatNonDeductible, E::AmountLordo, E::CRAmount },
        arrotonda, false);
    const JournalCalcGrouping gAliquote = raggruppamento(
        { E::Registro, E::PercIvaAssoluto, JT::JVatCodeWithoutSign },
        { JT::JVatTaxable, ncdVatPosted, ncdVatNonDeductible, E::AmountLordo }, arrotonda, true);
    const JournalCalcGrouping gCodici = raggruppamento({ E::Registro, JT::JVatCodeWithoutSign },
        { JT::JVatTaxable, ncdVatPosted, ncdVatNonDeductible }, arrotonda, true);
    const auto riempi = [&](RigaList& lista, const JournalCalcGrouping& g) {
        lista.clear();
        lista = SelezionaRighe(scelta, g);
    };
    riempi(righe, gRighe);
    riempi(listaAliquote, gAliquote);
    riempi(listaCodiciIva, gCodici);
    // Has to come last: it works on the rows just loaded.
    AggiornaDescrizioniTotali();
}

void RegistriIvaItalia::AggiornaDescrizioniTotali()
{
    // These keep the values of the last detail row seen. A total row comes after the details it
    // sums, so it takes its texts from the group just ended; this relies on the lists being
    // ordered by level.
    QString codice;
    QString descrizione;
    QString aliquota;
    for (const auto& riga : listaAliquote.listaRighe) {
        const QString gruppo = campo(*riga, JT::JGroup);
        if (gruppo.isEmpty()) {
            codice = campo(*riga, JT::JVatCodeWithoutSign);
            descrizione = campo(*riga, JT::JVatCodeDescription);
            aliquota = campo(*riga, E::PercIvaAssoluto);
        } else if (gruppo.contains(livello3)) {
            // A code total reads code, dash, description, while the rate total below reads for
            // example "Aliquota al 22%".
            scrivi(*riga, JT::JVatCodeDescription, codice + QLatin1Char('-') + descrizione);
            // The rate stays a bare number here, because the settlement converts it to tell zero
            // rates from positive ones.
            scrivi(*riga, E::PercIvaAssoluto, aliquota);
        } else if (gruppo.contains(livello2)) {
            scrivi(*riga, JT::JVatCodeDescription,
                QStringLiteral("Aliquota al ") + aliquota + QLatin1Char('%'));
            scrivi(*riga, E::PercIvaAssoluto, aliquota);
        }
    }
    // A rate left over from the first list must not reach a total of the second.
    aliquota.clear();
    for (const auto& riga : listaCodiciIva.listaRighe) {
        const QString gruppo = campo(*riga, JT::JGroup);
        if (gruppo.isEmpty()) {
            codice = campo(*riga, JT::JVatCodeWithoutSign);
            descrizione = campo(*riga, JT::JVatCodeDescription);
            aliquota = campo(*riga, E::PercIvaAssoluto);
        } else if (gruppo.contains(livello2)) {
            scrivi(*riga, JT::JVatCodeWithoutSign, codice);
            scrivi(*riga, JT::JVatCodeDescription, descrizione);
            // In this list the rate is text for display: "22" becomes "22%". The next detail row
            // sets the bare rate again, so the sign does not pile up from one code to the next.
            aliquota += QLatin1Char('%');
            scrivi(*riga, E::PercIvaAssoluto, aliquota);
        }
    }
}

void RegistriIvaItalia::AggiornaDatiRegistroCorrispettivi()
{
    const CArrotonda arrotonda = arrotondaImporto();
    const QString corrispettivi = QLatin1String(REGISTRO_CORRISPETTIVI);
    const DatiSelezionaPeriodo& periodo = parametri.periodo;
    // Purchases for resale run from the accounting start to the end of the printed period, while
    // the receipts cover the period alone. Printing March of a year that starts in January spreads
    // the March receipts by the purchases of January to March.
    DatiSelezionaPeriodo rivendita = periodo;
    const DatiSelezionaPeriodo conta = DatiSelezionaPeriodo::GetPeriodoConta(contabilita, false);
    rivendita.SetPeriodo(conta.csPeriodo_DataInizio,
        periodo.periodoSpecificato ? periodo.csPeriodo_DataFine : QString());

    const JournalCalcSelection s1 = criteri({ { E::Registro, corrispettivi } }, periodo);
    // Receipts are split by VAT group: C-NVE rows carry their own VAT and feed the rate and code
    // totals, C-VEN rows are apportioned. Keeping them apart lets the settlement add the
    // apportioned VAT without counting it twice.
    const JournalCalcSelection s2 = criteri(
        { { E::Registro, corrispettivi }, { E::GrIva, QStringLiteral("C-NVE") } }, periodo);
    const JournalCalcSelection s3 = criteri(
        { { E::Registro, corrispettivi }, { E::GrIva, QStringLiteral("C-VEN") } }, periodo);
    const JournalCalcSelection s4 = criteri({ { E::Registro, QLatin1String(REGISTRO_ACQUISTI) },
                                                { E::GrIva, QStringLiteral("A-IM-RI") } },
        rivendita);

    // The daily detail is grouped by register, date and code, so L3 is the total of a code within
    // a day.
    const JournalCalcGrouping ga = raggruppamento({ E::Registro, ncdDate, JT::JVatCodeWithoutSign },
        { JT::JVatTaxable, ncdVatPosted, E::AmountLordo, E::CorrFattureNormali,
            E::CorrFattureFiscali, E::CorrFattureScontrini, E::CorrFattureDifferite,
            E::CorrCorrispettiviNormali, E::CorrCorrispettiviScontrini, E::CorrRicevuteFiscali,
            E::CorrTotaleGiornaliero },
        arrotonda, true);
    const JournalCalcGrouping gb
        = raggruppamento({ E::Registro, E::PercIvaAssoluto, JT::JVatCodeWithoutSign },
            { JT::JVatTaxable, ncdVatPosted, E::AmountLordo }, arrotonda, true);
    // Not const, because the same grouping is used again below with totals only.
    JournalCalcGrouping gc = raggruppamento({ E::Registro, JT::JVatCodeWithoutSign },
        { JT::JVatTaxable, ncdVatPosted, E::AmountLordo }, arrotonda, true);

    const auto riempi
        = [&](RigaList& lista, const JournalCalcSelection& scelta, const JournalCalcGrouping& g) {
              lista.clear();
              lista = SelezionaRighe(scelta, g);
          };
    riempi(righe, s1, ga);
    riempi(listaAliquote, s2, gb);
    riempi(listaCodiciIva, s2, gc);
    riempi(listaAcquistiRivendita, s4, gc);
    // Set only after the purchases are loaded: their total rows take code, description and rate
    // from detail rows, which a list of totals does not have. For the receipts to apportion the L2
    // totals are enough.
    gc.onlyTotals = true;
    riempi(listaVentilazione, s3, gc);
    // The rate and code lists have the same layout as for sales and purchases, so the common step
    // serves them; the second step handles the two lists that only receipts fill.
    AggiornaDescrizioniTotali();
    AggiornaDescrizioniTotaliCorrispettivi();
}

void RegistriIvaItalia::AggiornaDescrizioniTotaliCorrispettivi()
{
    // Works like AggiornaDescrizioniTotali, with the last detail row giving its texts to the total
    // below it.
    QString codice;
    QString descrizione;
    for (const auto& riga : righe.listaRighe) {
        const QString gruppo = campo(*riga, JT::JGroup);
        if (gruppo.isEmpty()) {
            codice = campo(*riga, JT::JVatCodeWithoutSign);
            descrizione = campo(*riga, JT::JVatCodeDescription);
        } else if (gruppo.contains(livello3)) {
            scrivi(*riga, JT::JVatCodeWithoutSign, codice);
            scrivi(*riga, JT::JVatCodeDescription, descrizione);
        }
    }
    codice.clear();
    descrizione.clear();
    QString aliquota;
    for (const auto& riga : listaAcquistiRivendita.listaRighe) {
        const QString gruppo = campo(*riga, JT::JGroup);
        if (gruppo.isEmpty()) {
            codice = campo(*riga, JT::JVatCodeWithoutSign);
            descrizione = campo(*riga, JT::JVatCodeDescription);
            aliquota = campo(*riga, E::PercIvaAssoluto);
        } else if (gruppo.contains(livello2)) {
            scrivi(*riga, JT::JVatCodeWithoutSign, codice);
            scrivi(*riga, JT::JVatCodeDescription, descrizione);
            // Written without a percent sign, since the apportioning converts this rate to a
            // number.
            scrivi(*riga, E::PercIvaAssoluto, aliquota);
        }
    }
}

QString RegistriIvaItalia::GetTotaleCorrispettiviDaVentilare() const
{
    // Every code to apportion counts, not only the last one listed.
    QString totale;
    const CArrotonda arrotonda = arrotondaImporto();
    for (const auto& riga : listaVentilazione.listaRighe)
        if (campo(*riga, JT::JGroup).contains(livello2))
            totale
                = CStringNumero::ImportoAddiziona(totale, campo(*riga, JT::JVatTaxable), arrotonda);
    // Receipts stand in the journal with a negative sign. Code totals of -732 and -488 add up to
    // -1220 and give 1220; without a code total the text stays empty, not "0".
    return totale.isEmpty() ? QString() : CStringNumero::ImportoInvertiSegno(totale);
}

QString RegistriIvaItalia::GetTotaleAcquistiPerRivendita() const
{
    QString totale;
    for (const auto& riga : listaAcquistiRivendita.listaRighe) {
        const QString gruppo = campo(*riga, JT::JGroup);
        // Neither a detail nor a code total, so this is the register total; it is the divisor of
        // the apportioning shares.
        if (!gruppo.isEmpty() && !gruppo.contains(livello2))
            totale = campo(*riga, E::AmountLordo);
    }
    return totale;
}
