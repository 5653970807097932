/*
 * Builds the VAT return from the books in one pass over codici, the list of form entries inherited
 * from ResocontoIvaChBase. CreaDocumento fills the list with the ciphers, reads their amounts,
 * computes the tax, appends the totals and hands the result to the printing methods. Later steps
 * find earlier results by code, so their order matters. LeggiPercentualiAliquoteIvaASaldo sets the
 * flags that decide whether the tax is taken as posted or computed from parametriReport, and
 * ModificaPreferito uses the same flags to fill and lock the rates in the dialog.
 */
#include "kivapp/swissvat/resocontoivachasaldo2011.h"

#include "base/document/ipreferiti.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/swissvat/resocontoivachdialoghi.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>

namespace {

// Column numbers in the VAT code table. They are used both to read a cell and to report through
// column which cell an error refers to.
constexpr int NcdVatRate = 1016;
constexpr int NcdAmountType = 1018;
constexpr int NcdVatRateOnGross = 1019;
constexpr int NcdGr1 = 1022;

} // namespace

ResocontoIvaChASaldo2011::ResocontoIvaChASaldo2011(ContBase* contabilita)
    : ResocontoIvaChBase(contabilita)
{
    // The base constructor starts with lingua "de", so the German texts are loaded to match until
    // SetLocal picks another language.
    CaricaTesti_Tedesco();
}

QString ResocontoIvaChASaldo2011::GetDescrizioneReport() const
{
    return QCoreApplication::translate(
        "ResocontoIvaChASaldo2011", "Swiss VAT report - flat rate method");
}

// Returns false when a journal could not be obtained; the document then carries the journal
// message and no form. Wrong VAT codes or a failed plausibility check do not change the result,
// they are printed as messages above the form.
bool ResocontoIvaChASaldo2011::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF& margini)
{
    // Has to come first, because the amounts below are read from the journal that a recalculation
    // may change.
    ricalcolaSeRichiesto();
    versioneReport = QStringLiteral("20160601sa_") + lingua;
    // Both are collected while the amounts are read, so what a previous build left must go before
    // the first query.
    listaErrori.clear();
    senzaGiornale = false;
    CaricaCodici();
    if (stile)
        ApplicaStile(*stile, margini);
    // Needs codici while it holds just the ciphers of CaricaCodici: it takes the list as the set
    // of valid groups, and an appended total would become a valid group too.
    ControlloCodiciIva();
    LeggiImportiIva();
    // Appends its entry after LeggiImportiIva, which would otherwise look for the entry's code
    // among the groups and overwrite the total.
    LeggiTotaleIva();
    // The tax must be in vatPosted before CalcolaTotali sums it, and the check that follows needs
    // the entry 299 which CalcolaTotali appends.
    CalcolaImposta();
    CalcolaTotali();
    ControlloPrestazioniImponibili();
    LeggiCompanyInfo();
    // Kept in a variable because the call clears the flag it reports; a second call would return
    // false.
    const bool senza = giornaleMancante();
    stampa(documento, !senza);
    return !senza;
}

// Starts the list afresh for each build. GetImporti returns the first entry with a code, so totals
// left from an earlier build would hide the new ones.
void ResocontoIvaChASaldo2011::CaricaCodici()
{
    codici.clear();
    // "xxx" is no cipher of the form: listing it makes ControlloCodiciIva accept it as a group,
    // and as it is not a number it enters none of the sums.
    for (const char* c : { "200", "220", "221", "225", "230", "235", "280", "320", "321", "330",
             "331", "380", "381", "470", "471", "900", "910", "xxx" })
        codici << FormCode(QLatin1String(c));
}

bool ResocontoIvaChASaldo2011::LeggiImportiIva()
{
    for (FormCode& record : codici) {
        // Fields 1, 2 and 4 are those the base names Imponibile, ImportoIva and IvaRegistrata.
        const ContCampo totali = GetImportiGr1(record.code);
        record.vatTaxable = CDecimal(totali.CampoDatiGetString(1));
        record.vatAmount = CDecimal(totali.CampoDatiGetString(2));
        record.vatPosted = CDecimal(totali.CampoDatiGetString(4));
        const int n = numeroCodice(record.code);
        // The turnover of section I is taken with its VAT.
        if (n >= 200 && n <= 299)
            record.vatTaxable += record.vatAmount;
        // Works on the three amounts together. With -1000 taxable and -80 VAT, cipher 200 first
        // becomes -1080 and then 1080.
        applicaSegno(record);
    }
    return true;
}

// Leaves the tax of the four net rate ciphers in vatPosted. The others, 380 and 381 among them,
// keep what was posted.
void ResocontoIvaChASaldo2011::CalcolaImposta()
{
    for (FormCode& record : codici) {
        double aliquota = 0;
        switch (numeroCodice(record.code)) {
        case 321:
            aliquota = parametriReport.percentualeAliquota1;
            break;
        case 331:
            aliquota = parametriReport.percentualeAliquota2;
            break;
        case 320:
            aliquota = parametriReport.percentualeAliquota1_2010;
            break;
        case 330:
            aliquota = parametriReport.percentualeAliquota2_2010;
            break;
        default:
            // Inside the switch this continues the loop over codici, so entries without a rate
            // skip the computation below.
            continue;
        }
        // The codes have already posted the tax, so vatPosted stays and the taxable amount is
        // brought back to gross: 949 net and 51 posted give 1000.
        if (aliquoteDaCodiciIva) {
            record.vatTaxable += record.vatPosted;
            continue;
        }
        // Multiplies before dividing: 10000 at a rate of 5.1 gives 51000, then 510, which is
        // rounded with arrotondamento before it enters the totals.
        CDecimal imposta = record.vatTaxable;
        imposta *= CDecimal(aliquota);
        imposta /= CDecimal(100);
        record.vatPosted = CDecimal(CStringNumero::ConvFromNum(imposta, arrotondamento, false));
    }
}

// Example: turnover 108000 with deductions of 8000 gives 299 = 100000; tax 5100 with credits of
// 100 gives 479 = 100 and 5000 payable under 500.
void ResocontoIvaChASaldo2011::CalcolaTotali()
{
    CDecimal t200, s289, s399, s479, tot;
    // The sums are finished before anything is appended, since appending to the list during the
    // loop could invalidate its iterators.
    for (const FormCode& record : qAsConst(codici)) {
        const int n = numeroCodice(record.code);
        if (n == 200)
            t200 = record.vatTaxable;
        else if (n >= 220 && n <= 280)
            s289 += record.vatTaxable;
        else if (n >= 320 && n <= 381)
            s399 += record.vatPosted;
        else if (n == 470 || n == 471)
            s479 += record.vatPosted;
        else if (record.code == QLatin1String("TVA_KIV_TOT"))
            tot = record.vatAmount;
    }
    CDecimal a = s399;
    a -= s479;
    CDecimal imponibile = t200;
    imponibile -= s289;
    // The total from the books keeps its own sign, opposite to that of the form, so the difference
    // is a sum: -5000 booked and 5000 on the form give 0.
    CDecimal differenza = tot;
    differenza += a;
    const CDecimal zero;
    // Each total is stored in one amount field, and readers must ask for the same one: 479 is an
    // Amount, whereas 470 and 471 are read as Posted.
    appendi(QStringLiteral("289"), Importo::Taxable, s289);
    appendi(QStringLiteral("299"), Importo::Taxable, imponibile);
    appendi(QStringLiteral("399"), Importo::Posted, s399);
    appendi(QStringLiteral("479"), Importo::Amount, s479);
    appendi(QStringLiteral("TVA_AMOUNT_TOT"), Importo::Amount, a);
    appendi(QStringLiteral("TVA_KIV_REP_DIF"), Importo::Amount, differenza);
    // One of the two is always zero. A result of -200 gives 500 = 0 and 510 = 200, so a credit is
    // shown as a positive figure.
    appendi(QStringLiteral("500"), Importo::Posted, zero < a ? a : zero);
    appendi(QStringLiteral("510"), Importo::Posted, zero < a ? zero : a.GetInvertSign());
}

// Compares the taxable turnover with the sum of the amounts split over the net tax rates. A
// mismatch adds err8 to listaErrori and the form is still printed.
bool ResocontoIvaChASaldo2011::ControlloPrestazioniImponibili()
{
    FormCode totale(QStringLiteral("299"));
    GetImporti(totale);
    CDecimal somma;
    for (const char* c : { "320", "321", "330", "331" }) {
        FormCode record { QString::fromLatin1(c) };
        if (GetImporti(record))
            somma += record.vatTaxable;
    }
    // Compared after rounding, so that fractions below the rounding step raise no message.
    if (stessoImporto(totale.vatTaxable, somma))
        return true;
    listaErrori << testi[QStringLiteral("err8")];
    return false;
}

// Three outcomes: false with a message and a cell for an error, true with a message and row -1
// when no code carries one of the ciphers, true without a message otherwise.
bool ResocontoIvaChASaldo2011::LeggiPercentualiAliquoteIvaASaldo(
    KDTabDati* vatCodes, TextDef& error, int& row, int& column)
{
    // Drops the result of an earlier scan. On an error return aliquoteDaCodiciIva stays false,
    // while flags found up to that row remain set.
    trovataAliquota1 = trovataAliquota2 = trovataAliquota1_2010 = trovataAliquota2_2010 = false;
    aliquoteDaCodiciIva = false;
    percentualeCodiceIva1 = percentualeCodiceIva2 = 0;
    percentualeCodiceIva1_2010 = percentualeCodiceIva2_2010 = 0;
    row = -1;
    column = 0;
    if (!vatCodes) {
        error = ContaMsg(ContaMsg::IVAASALDO_TABELLANONVALIDA, -1);
        return false;
    }
    struct Aliquota
    {
        const char* cifra;
        bool* trovata;
        double* percentuale;
    };
    // The order matters, as the first cipher found in the text wins: a Gr1 of "320;321" is counted
    // for 321.
    const QList<Aliquota> aliquote {
        { "321", &trovataAliquota1, &percentualeCodiceIva1 },
        { "331", &trovataAliquota2, &percentualeCodiceIva2 },
        { "320", &trovataAliquota1_2010, &percentualeCodiceIva1_2010 },
        { "330", &trovataAliquota2_2010, &percentualeCodiceIva2_2010 },
    };
    const auto tutte = [&aliquote]() {
        for (const Aliquota& a : aliquote)
            if (!*a.trovata)
                return false;
        return true;
    };
    const int righe = vatCodes->GetNrRighe();
    for (int i = 0; i < righe && !tutte(); ++i) {
        TipoRiga riga;
        if (!vatCodes->RigaGet(i, riga))
            continue;
        // Set before the checks so that an error return already points to the row concerned.
        row = i;
        // Anywhere in the text, the parts unsplit: an entry 3210 counts as 321
        // here, though the form gives it no line.
        const QString gr1 = riga.CampoDatiGetString(NcdGr1);
        const Aliquota* scelta = nullptr;
        for (const Aliquota& a : aliquote) {
            if (gr1.contains(QLatin1String(a.cifra))) {
                scelta = &a;
                break;
            }
        }
        if (!scelta)
            continue;
        const double p = CStringNumero::ConvTod(riga.CampoDatiGetString(NcdVatRate));
        // Codes of the same cipher must agree: 5.1 on one code for 321 and 6.2 on the next is an
        // error at the rate cell. The first one found just sets the value.
        if (*scelta->trovata && p != *scelta->percentuale) {
            error = ContaMsg(ContaMsg::IVAASALDO_ALIQUOTEDIVERSE, -1);
            column = NcdVatRate;
            return false;
        }
        *scelta->trovata = true;
        *scelta->percentuale = p;
        // A rate above zero must be flagged as applied to the gross amount; a code with rate zero
        // must leave its amount type empty.
        if (p > 0 && riga.CampoDatiGetString(NcdVatRateOnGross) != QLatin1String("1")) {
            error = ContaMsg(ContaMsg::IVAASALDO_PERCENTUALEALLORDONONVALIDA, -1);
            column = NcdVatRateOnGross;
            return false;
        }
        if (p == 0 && !riga.CampoDatiGetString(NcdAmountType).isEmpty()) {
            error = ContaMsg(ContaMsg::IVAASALDO_TIPOIMPORTONONVALIDO, -1);
            column = NcdAmountType;
            return false;
        }
    }
    bool almenoUna = false;
    for (const Aliquota& a : aliquote)
        almenoUna = almenoUna || *a.trovata;
    // A message, yet no failure: the accounting has no code for these ciphers, and no cell can be
    // pointed to.
    if (!almenoUna) {
        error = ContaMsg(ContaMsg::IVAASALDO_CODICIIVANONTROVATI, -1);
        row = -1;
        return true;
    }
    // One positive rate is enough to switch the whole report to posted tax; CalcolaImposta then
    // computes none of the four ciphers from the settings.
    for (const Aliquota& a : aliquote)
        aliquoteDaCodiciIva = aliquoteDaCodiciIva || *a.percentuale > 0;
    return true;
}

bool ResocontoIvaChASaldo2011::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    DatiSelezionaPeriodo intero;
    if (contabilita)
        intero.SetPeriodo(contabilita->datiBaseConta.DataInizio, contabilita->datiBaseConta.DataFine);
    intero.periodoSpecificato = false;
    preferiti.GetParametriPreferito(id, parametriReport);
    ResocontoIvaChASaldoParam& p = parametriReport;
    // With rates on the codes, these replace what was stored. Without them the stored rates stay,
    // except for ciphers that no code uses, which drop to 0.
    if (aliquoteDaCodiciIva) {
        p.percentualeAliquota1 = trovataAliquota1 ? percentualeCodiceIva1 : 0;
        p.percentualeAliquota2 = trovataAliquota2 ? percentualeCodiceIva2 : 0;
        p.percentualeAliquota1_2010 = trovataAliquota1_2010 ? percentualeCodiceIva1_2010 : 0;
        p.percentualeAliquota2_2010 = trovataAliquota2_2010 ? percentualeCodiceIva2_2010 : 0;
    } else {
        if (!trovataAliquota1)
            p.percentualeAliquota1 = 0;
        if (!trovataAliquota2)
            p.percentualeAliquota2 = 0;
        if (!trovataAliquota1_2010)
            p.percentualeAliquota1_2010 = 0;
        if (!trovataAliquota2_2010)
            p.percentualeAliquota2_2010 = 0;
    }
    // Same order as in the scan: 321, 331, 320, 330. A rate can be edited when its cipher is in
    // use and the rates do not come from the VAT codes.
    const std::array<bool, 4> disabilitate { !trovataAliquota1 || aliquoteDaCodiciIva,
        !trovataAliquota2 || aliquoteDaCodiciIva, !trovataAliquota1_2010 || aliquoteDaCodiciIva,
        !trovataAliquota2_2010 || aliquoteDaCodiciIva };
    // The dialog works on a copy: its period page edits live, and Cancel
    // must leave the record as loaded.
    ResocontoIvaChASaldoParam modificato = parametriReport;
    if (!ResocontoIvaChDialoghi::ApriDialogoASaldo(this, modificato, intero, disabilitate, parent))
        return false;
    parametriReport = modificato;
    // A store that cannot write leaves the accepted record in use all the same.
    preferiti.SetParametriPreferito(id, parametriReport);
    preferiti.Salva(true);
    // The messages belong to a build with the former settings.
    listaErrori.clear();
    return true;
}
