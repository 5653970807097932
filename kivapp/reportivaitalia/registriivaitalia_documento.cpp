/*
 * Runs the whole print: it checks the data, settles which period or periods to print, and calls
 * StampaContenuto for each of them. A whole accounting period is cut into months or quarters and
 * closed by the annual settlement; other periods are printed in one go. The sections read the
 * period from the shared settings, so each block is chosen by overwriting parametri.periodo, and a
 * guard object restores it at the end. StampaContenuto prints sales, purchases, receipts and
 * settlement in that order and reports whether anything came out.
 */
#include "kivapp/reportivaitalia/registriivaitalia.h"

#include "base/document/kivcartella.h"
#include "base/services/waittoolaccess.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "kivapp/reportivaitalia/reportivaitaliamsg.h"
#include "report/document/documentnode.h"
#include "report/document/paragraphnode.h"
#include "report/outputs/qtmarginsf.h"
#include "system/cdate.h"

namespace {

// Puts the settings' period back whatever way the print ends.
class PeriodoSalvato
{
public:
    // The copy is taken on construction, so the guard has to exist before the first change to the
    // period.
    explicit PeriodoSalvato(DatiSelezionaPeriodo& periodo)
        : periodo(periodo)
        , copia(periodo)
    {
    }
    ~PeriodoSalvato() { periodo = copia; }
    // A second guard made by copying would write the old period back a second time, at a moment of
    // its own.
    PeriodoSalvato(const PeriodoSalvato&) = delete;
    PeriodoSalvato& operator=(const PeriodoSalvato&) = delete;

private:
    // A reference to the caller's settings, which therefore have to outlive the guard.
    DatiSelezionaPeriodo& periodo;
    const DatiSelezionaPeriodo copia;
};

} // namespace

bool RegistriIvaItalia::Stampa(Report::DocumentNode& document, Report::CssStyleSheet& sheet)
{
    return Stampa(document, sheet, QtMarginsF());
}

bool RegistriIvaItalia::Stampa(
    Report::DocumentNode& document, Report::CssStyleSheet& sheet, const QtMarginsF& pageMargins)
{
    // Both checks come before anything is added, so a refusal leaves document and style sheet
    // untouched.
    if (!datiContribuente)
        return false;
    // A journal that could not be made gives no half-made report.
    if (!elencoRegistrazioni.Calcola())
        return false;
    const MarginiStampa margini = MarginiPagina(pageMargins);
    PeriodoSalvato salvato(parametri.periodo);
    const DatiSelezionaPeriodo conta = DatiSelezionaPeriodo::GetPeriodoConta(contabilita, false);
    // Annual only when the period was given explicitly and both its dates equal the accounting
    // dates. A period not specified takes the same dates below but is still printed as a single
    // block, without the annual settlement.
    bool annuale = false;
    if (parametri.periodo.periodoSpecificato) {
        annuale = parametri.periodo.csPeriodo_DataInizio == conta.csPeriodo_DataInizio
            && parametri.periodo.csPeriodo_DataFine == conta.csPeriodo_DataFine;
    } else {
        parametri.periodo.csPeriodo_DataInizio = conta.csPeriodo_DataInizio;
        parametri.periodo.csPeriodo_DataFine = conta.csPeriodo_DataFine;
    }
    ApplicaStile(sheet, margini);
    StampaIntestazionePagina(document);
    StampaPiePagina(document);
    const LangModule* lingua = contabilita && contabilita->GetCartella()
        ? contabilita->GetCartella()->LangCurrent()
        : nullptr;
    const auto messaggio = [&](ReportIvaItaliaMsg::TextId id) {
        return ReportIvaItaliaMsg(id, -1).translate(lingua);
    };
    // True is returned here even if no register had rows: the page header and footer are already
    // in the document.
    if (!annuale) {
        WaitToolAccess attesa(messaggio(ReportIvaItaliaMsg::waitToolStampaRegistri), 1);
        StampaContenuto(document);
        attesa.Step();
        return true;
    }
    // The blocks are the calendar months (or quarters) from the one holding
    // the period's start to the one holding its end, so a period that does
    // not start in January still reaches every month it covers.
    const QString inizio = parametri.periodo.csPeriodo_DataInizio;
    // Start and end are kept as copies, because the loop overwrites the dates in the settings.
    const QString fine = parametri.periodo.csPeriodo_DataFine;
    const QString versamento = datiContribuente->liqTipoVersamento;
    // Payment type 1 gives blocks of one month and type 3 blocks of three. Another type gives no
    // blocks, and only the annual settlement is printed.
    const int passo
        = versamento == QLatin1String("1") ? 1 : (versamento == QLatin1String("3") ? 3 : 0);
    if (passo > 0) {
        const int annoInizio = CDate::GetAnno(inizio);
        // The month is read from the fifth and sixth characters of the date text.
        const int meseInizio = inizio.mid(4, 2).toInt();
        const int annoFine = CDate::GetAnno(fine);
        const int meseFine = fine.mid(4, 2).toInt();
        // The first block holding the start month.
        int anno = annoInizio;
        // A quarter starts in January, April, July or October: May gives ((5 - 1) / 3) * 3 + 1 =
        // 4.
        int mese = passo == 3 ? ((meseInizio - 1) / 3) * 3 + 1 : meseInizio;
        // Counts both end blocks. From May 2023 to April 2024 by quarters the first block starts
        // in April 2023, so (12 + 4 - 4) / 3 + 1 = 5 blocks, the last being April to June 2024.
        const int blocchi = ((annoFine - anno) * 12 + meseFine - mese) / passo + 1;
        WaitToolAccess attesa(
            messaggio(passo == 1 ? ReportIvaItaliaMsg::waitToolStampaRegistriAnnuale
                                 : ReportIvaItaliaMsg::waitToolStampaRegistriTrimestrale),
            qMax(blocchi, 0));
        // An end before the start can make the count zero or negative, and a year that is not
        // positive ends the loop as well; the annual settlement still follows.
        for (int b = 0; b < blocchi && anno > 0; ++b) {
            int annoUltimo = anno;
            int meseUltimo = mese + passo - 1;
            if (meseUltimo > 12) {
                meseUltimo -= 12;
                ++annoUltimo;
            }
            // Blocks are whole calendar months, so the first and last can reach beyond the
            // accounting dates.
            parametri.periodo.SetPeriodo(CDate::CreaData(anno, mese, 1),
                CDate::CreaData(
                    annoUltimo, meseUltimo, CDate::GetUltimoGiornoMese(annoUltimo, meseUltimo)));
            parametri.periodo.periodoSpecificato = true;
            // The break comes after a block that printed something, so an empty month leaves no
            // blank page and the annual settlement starts on a new one.
            if (StampaContenuto(document))
                document.AddPageBreak(QString());
            attesa.Step();
            mese += passo;
            if (mese > 12) {
                mese -= 12;
                ++anno;
            }
        }
    }
    WaitToolAccess attesa(messaggio(ReportIvaItaliaMsg::waitToolStampaRegistroLiquidazione), 1);
    // The settings still hold the last block here. They are emptied first and then given the whole
    // period, so that the settlement covers the full span and its title shows it.
    DatiSelezionaPeriodo intero;
    intero.SetPeriodo(inizio, fine);
    parametri.periodo.SetPeriodo(QString(), QString());
    parametri.periodo.periodoSpecificato = false;
    parametri.periodo.SetPeriodoComplessivo(intero, true);
    parametri.periodo.periodoSpecificato = true;
    StampaRegistroLiquidazione(document, true);
    attesa.Step();
    return true;
}

bool RegistriIvaItalia::StampaContenuto(Report::DocumentNode& document)
{
    const QString richiesto = parametri.registroRichiesto;
    const QStringList presenti = GetListaRegistri();
    // REGISTRO_UNICO stands for a request of every register.
    const auto chiesto = [&](const char* nome) {
        return richiesto == QLatin1String(REGISTRO_UNICO) || richiesto == QLatin1String(nome);
    };
    // A register needs rows in the current period and its name in the journal; otherwise its
    // section is skipped, page break included.
    const auto presente = [&](const char* nome) {
        return elencoRegistrazioni.ContaRighePeriodo(parametri.periodo, QLatin1String(nome)) > 0
            && presenti.contains(QLatin1String(nome));
    };
    const auto spazio = [&]() { document.AddParagraph(QStringLiteral(" "), QString()); };
    const QString azzera = QStringLiteral("reset-counter-page");
    bool vendite = false;
    bool acquisti = false;
    bool corrispettivi = false;
    bool liquidazione = false;
    // The totals tables follow their register at once, because they print the shared lists and the
    // next register refills them.
    if (chiesto(REGISTRO_VENDITE) && presente(REGISTRO_VENDITE)) {
        vendite = StampaRegistro(document, QLatin1String(REGISTRO_VENDITE));
        if (vendite) {
            spazio();
            StampaTabellaTotaliAliquoteIva(document, QLatin1String(REGISTRO_VENDITE));
            spazio();
            StampaTabellaTotaliCodiciIva(document, QLatin1String(REGISTRO_VENDITE));
            StampaTestoUtente(document, QLatin1String(REGISTRO_VENDITE));
        }
    }
    if (chiesto(REGISTRO_ACQUISTI) && presente(REGISTRO_ACQUISTI)) {
        // The break restarts the page count for the new register and is added only if an earlier
        // section was printed, so the document does not open with a blank page.
        if (vendite)
            document.AddPageBreak(azzera);
        acquisti = StampaRegistro(document, QLatin1String(REGISTRO_ACQUISTI));
        if (acquisti) {
            spazio();
            StampaTabellaTotaliAliquoteIva(document, QLatin1String(REGISTRO_ACQUISTI));
            spazio();
            StampaTabellaTotaliCodiciIva(document, QLatin1String(REGISTRO_ACQUISTI));
            StampaTestoUtente(document, QLatin1String(REGISTRO_ACQUISTI));
        }
    }
    if (chiesto(REGISTRO_CORRISPETTIVI) && presente(REGISTRO_CORRISPETTIVI)) {
        if (vendite || acquisti)
            document.AddPageBreak(azzera);
        corrispettivi = StampaRegistroCorrispettivi(document);
        if (corrispettivi) {
            spazio();
            StampaTabellaVentilazioneCorrispettivi(document);
            spazio();
            StampaTabellaTotaliAliquoteIva(document, QLatin1String(REGISTRO_CORRISPETTIVI));
            spazio();
            StampaTabellaTotaliCodiciIva(document, QLatin1String(REGISTRO_CORRISPETTIVI));
            StampaTestoUtente(document, QLatin1String(REGISTRO_CORRISPETTIVI));
        }
    }
    // Not tested with presente: the settlement is worked out from the rows of the other registers
    // and can be printed without rows under its own name.
    if (chiesto(REGISTRO_LIQUIDAZIONI)) {
        if (vendite || acquisti || corrispettivi)
            document.AddPageBreak(azzera);
        liquidazione = StampaRegistroLiquidazione(document, false);
        if (liquidazione)
            StampaTestoUtente(document, QLatin1String(REGISTRO_LIQUIDAZIONI));
    }
    return vendite || acquisti || corrispettivi || liquidazione;
}
