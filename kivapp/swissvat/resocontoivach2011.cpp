/*
 * Rebuilds the return in one fixed sequence driven by CreaDocumento: the list codici is filled
 * with empty records, amounts are read into them, totals are appended to the same list, and then
 * it is checked and printed. Each step relies on records left by the one before, so the order
 * matters. Messages collect in listaErrori, and the wording comes from the testi map.
 */
#include "kivapp/swissvat/resocontoivach2011.h"

#include "base/document/ipreferiti.h"
#include "base/values/contcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/swissvat/resocontoivachdialoghi.h"

#include <QCoreApplication>

ResocontoIvaCh2011::ResocontoIvaCh2011(ContBase* contabilita)
    : ResocontoIvaChBase(contabilita)
{
    // Gives testi a full set of German texts from the start; a later call of another loader
    // overwrites them.
    CaricaTesti_Tedesco();
}

QString ResocontoIvaCh2011::GetDescrizioneReport() const
{
    return QCoreApplication::translate("ResocontoIvaCh2011", "Swiss VAT report - effective method");
}

bool ResocontoIvaCh2011::CreaDocumento(Report::DocumentNode* documento,
    Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF& margini)
{
    ricalcolaSeRichiesto();
    // Without this, messages of an earlier run would appear again in the rebuilt document.
    listaErrori.clear();
    if (versioneReport.isEmpty())
        versioneReport = QStringLiteral("20160601ef_") + lingua;
    senzaGiornale = false;
    CaricaCodici();
    if (stile)
        ApplicaStile(*stile, margini);
    ControlloCodiciIva();
    LeggiImportiIva();
    LeggiTotaleIva();
    CalcolaTotali();
    ControlloPrestazioniImponibili();
    LeggiCompanyInfo();
    // Asked only after the last read of amounts. When the journal is missing, stampa still runs,
    // but with false, and the caller gets false too.
    const bool senza = giornaleMancante();
    stampa(documento, !senza);
    return !senza;
}

void ResocontoIvaCh2011::CaricaCodici()
{
    // Also drops the totals that CalcolaTotali appended in the previous run; otherwise every
    // rebuild would add them again.
    codici.clear();
    for (const char* c : { "200", "205", "220", "221", "225", "230", "235", "280", "300", "301",
             "310", "311", "340", "341", "380", "381", "400", "405", "410", "415", "420", "900",
             "910", "xxx" })
        codici << FormCode(QLatin1String(c));
}

bool ResocontoIvaCh2011::LeggiImportiIva()
{
    // Iterates by reference so the amounts land in the list itself. The sign is applied last, once
    // all three amounts are set.
    for (FormCode& record : codici) {
        const ContCampo totali = GetImportiGr1(record.code);
        record.vatTaxable = CDecimal(totali.CampoDatiGetString(1));
        record.vatAmount = CDecimal(totali.CampoDatiGetString(2));
        record.vatPosted = CDecimal(totali.CampoDatiGetString(4));
        applicaSegno(record);
    }
    return true;
}

void ResocontoIvaCh2011::CalcolaTotali()
{
    // Example: taxable 1000 under 200 and 100 under 220 give 289 = 100 and 299 = 900. Posted tax
    // 72 under 301, posted input tax 20 under 400 and amount 2 under 415 give 399 = 72, 479 = 22
    // and a total of 50.
    CDecimal a, b, c, d, e;
    for (const FormCode& record : qAsConst(codici)) {
        // Code 205 matches no branch and so does not change the turnover. Codes 400 to 410 count
        // with the posted amount, 415 and 420 with the VAT amount, the same fields
        // Stampa_Formulario prints for them.
        const int n = numeroCodice(record.code);
        if (n == 200)
            a = record.vatTaxable;
        else if (n >= 220 && n <= 280)
            b += record.vatTaxable;
        else if (n >= 300 && n <= 381)
            c += record.vatPosted;
        else if (n >= 400 && n <= 410)
            d += record.vatPosted;
        else if (n >= 415 && n <= 420)
            d += record.vatAmount;
        else if (record.code == QLatin1String("TVA_KIV_TOT"))
            e = record.vatAmount;
    }
    CDecimal totale = c;
    totale -= d;
    CDecimal imponibile = a;
    imponibile -= b;
    // The two figures cancel out when the books agree with the form: -50 in the books and 50
    // computed give 0.
    CDecimal differenza = e;
    differenza += totale;
    const CDecimal zero;
    appendi(QStringLiteral("289"), Importo::Taxable, b);
    appendi(QStringLiteral("299"), Importo::Taxable, imponibile);
    appendi(QStringLiteral("399"), Importo::Posted, c);
    appendi(QStringLiteral("479"), Importo::Amount, d);
    appendi(QStringLiteral("TVA_AMOUNT_TOT"), Importo::Amount, totale);
    appendi(QStringLiteral("TVA_KIV_REP_DIF"), Importo::Amount, differenza);
    // At most one of 500 and 510 is non-zero. A total of 50 goes to 500; a total of -50 goes to
    // 510 as 50.
    appendi(QStringLiteral("500"), Importo::Posted, zero < totale ? totale : zero);
    appendi(QStringLiteral("510"), Importo::Posted, totale < zero ? totale.GetInvertSign() : zero);
}

bool ResocontoIvaCh2011::ControlloPrestazioniImponibili()
{
    // Needs the 299 record, so it must run after CalcolaTotali. With 299 at 900 and taxable
    // amounts of 600 under 301 and 200 under 311, the sum is 800 and err8 is added. CreaDocumento
    // ignores the return value; the list carries the result.
    FormCode totale(QStringLiteral("299"));
    GetImporti(totale);
    CDecimal somma;
    for (const char* c : { "300", "301", "310", "311", "340", "341" }) {
        FormCode record { QString::fromLatin1(c) };
        if (GetImporti(record))
            somma += record.vatTaxable;
    }
    if (stessoImporto(totale.vatTaxable, somma))
        return true;
    listaErrori << testi[QStringLiteral("err8")];
    return false;
}

bool ResocontoIvaCh2011::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    DatiSelezionaPeriodo intero;
    if (contabilita)
        intero.SetPeriodo(contabilita->datiBaseConta.DataInizio, contabilita->datiBaseConta.DataFine);
    intero.periodoSpecificato = false;
    preferiti.GetParametriPreferito(id, periodoReport);
    // The dialog edits a copy, so Cancel leaves periodoReport as it was loaded from the favourite.
    DatiSelezionaPeriodo scelto = periodoReport;
    if (!ResocontoIvaChDialoghi::ApriDialogoPeriodo(this, scelto, intero, parent))
        return false;
    periodoReport = scelto;
    // A store that cannot write leaves the accepted period in use all the same.
    preferiti.SetParametriPreferito(id, periodoReport);
    preferiti.Salva(true);
    listaErrori.clear();
    return true;
}
