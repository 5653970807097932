/*
 * Lays out the printed form from the entries that CreaDocumento has left in codici: period,
 * turnover, tax with its deductions, other flows, and the reconciliation with the books. It
 * computes no form figure itself, apart from the reconciliation when the net tax is not posted
 * through VAT codes. The status of the control row is kept to the end, where it decides on the
 * warning.
 */
#include "kivapp/swissvat/resocontoivachasaldo2011.h"

#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"

void ResocontoIvaChASaldo2011::Stampa_Formulario(Report::DocumentNode& doc)
{
    tabellaPeriodo(doc);
    sezioneFatturato(doc, false);

    const ResocontoIvaChASaldoParam& p = parametriReport;
    Report::TableNode* t = sezioneImpostaInizio(doc);
    // The rates printed come from parametriReport, the amounts from codici.
    rigaAliquota(t, "txt45", QStringLiteral("321"), FormattaImporto(p.percentualeAliquota1),
        QStringLiteral("320"), FormattaImporto(p.percentualeAliquota1_2010));
    rigaAliquota(t, "txt46", QStringLiteral("331"), FormattaImporto(p.percentualeAliquota2),
        QStringLiteral("330"), FormattaImporto(p.percentualeAliquota2_2010));
    // These ciphers have no rate of their own, so both rate texts are empty.
    rigaAliquota(t, "txt48", QStringLiteral("381"), QString(), QStringLiteral("380"), QString());
    sezioneImpostaTotale(t);
    rigaDeduzione(t, "txt28", QStringLiteral("470"), Importo::Posted);
    rigaDeduzione(t, "txt29", QStringLiteral("471"), Importo::Posted);
    // A filler row with the column count of the row below, carrying just the label of the total.
    auto* r = nuovaRiga(t);
    cella(r, QString(), QStringLiteral("amountDescr"), 5);
    cella(r, QString(), QStringLiteral("rifToInsert"));
    cella(r, QString(), QStringLiteral("amount"));
    testo(r, "txt33", QStringLiteral("cellDescr"));
    cella(r, QString(), QStringLiteral("tvaRif"));
    r = nuovaRiga(t);
    cella(r, QString(), QStringLiteral("amountDescr"), 5);
    cella(r, QString(), QStringLiteral("rifToInsert"));
    cella(r, QString(), QStringLiteral("amount"));
    // Must be Importo::Amount, the field in which CalcolaTotali stored 479.
    cellaImporto(r, QStringLiteral("479"), Importo::Amount, QStringLiteral("TVA_479"));
    calcolata(r, QStringLiteral("479"));
    righePagamento(t);

    sezioneAltriFlussi(doc);

    auto* risultato = nuovaTabella(doc, QStringLiteral("result"));
    QString statoControllo;
    if (aliquoteDaCodiciIva) {
        rigaRisultato(
            risultato, "txt36", QStringLiteral("TVA_KIV_TOT"), QStringLiteral("TVA_KIV_TOT"));
        rigaRisultato(
            risultato, "txt37", QStringLiteral("TVA_AMOUNT_TOT"), QStringLiteral("TVA_AMOUNT_TOT"));
        // With no value given, the row takes the difference that CalcolaTotali stored.
        statoControllo = rigaControllo(risultato, nullptr);
    } else {
        // The tax at the net tax rates is still to be booked: the control
        // compares the form with it and the VAT the accounting computed.
        CDecimal daRegistrare;
        // This is the tax CalcolaImposta worked out from the settings, so it is not part of the
        // total of the books.
        for (const char* c : { "321", "331", "320", "330" }) {
            FormCode record { QString::fromLatin1(c) };
            if (GetImporti(record))
                daRegistrare += record.vatPosted;
        }
        FormCode totale(QStringLiteral("TVA_KIV_TOT"));
        // The sign is turned to that of the form: 100 of input tax in the books counts as -100.
        const CDecimal contabilizzata
            = GetImporti(totale) ? totale.vatAmount.GetInvertSign() : CDecimal();
        FormCode form(QStringLiteral("TVA_AMOUNT_TOT"));
        const CDecimal dovuta = GetImporti(form) ? form.vatAmount : CDecimal();
        // Example: 5100 to book and -100 in the books give 5000; with 5000 due on the form the
        // control is 0. The stored difference would show 5100 here, the tax not yet booked.
        CDecimal somma = daRegistrare;
        somma += contabilizzata;
        CDecimal controllo = dovuta;
        controllo -= somma;
        rigaRisultatoFisso(risultato, "txt54", daRegistrare, QStringLiteral("TVA_RATE_TOT"));
        rigaRisultatoFisso(risultato, "txt55", contabilizzata, QStringLiteral("TVA_KIV_TOT"));
        rigaRisultatoFisso(risultato, "txt36", somma, QStringLiteral("TVA_RATE_PLUS_KIV_TOT"));
        rigaRisultatoFisso(risultato, "txt37", dovuta, QStringLiteral("TVA_AMOUNT_TOT"));
        statoControllo = rigaControllo(risultato, &controllo);
    }
    avvertenze(doc, statoControllo);
    istruzioni(doc);
}
