/*
 * Lays out the form from top to bottom: period, turnover, tax computation, other flows, then the
 * comparison with the books, warnings and instructions. It computes no totals itself but names the
 * codes whose amounts it wants, so CalcolaTotali must have run before. Row labels are keys of the
 * testi map.
 */
#include "kivapp/swissvat/resocontoivach2011.h"

#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"

void ResocontoIvaCh2011::Stampa_Formulario(Report::DocumentNode& doc)
{
    tabellaPeriodo(doc);
    sezioneFatturato(doc, true);

    Report::TableNode* t = sezioneImpostaInizio(doc);
    // The rates of the form stand as the official form prints them.
    rigaAliquota(t, "txt45", QStringLiteral("301"), QStringLiteral("8,0%"), QStringLiteral("300"),
        QStringLiteral("7,6%"));
    rigaAliquota(t, "txt46", QStringLiteral("311"), QStringLiteral("2,5%"), QStringLiteral("310"),
        QStringLiteral("2,4%"));
    rigaAliquota(t, "txt47", QStringLiteral("341"), QStringLiteral("3,8%"), QStringLiteral("340"),
        QStringLiteral("3,6%"));
    // These two codes have no fixed rate, so both rate texts stay empty.
    rigaAliquota(t, "txt48", QStringLiteral("381"), QString(), QStringLiteral("380"), QString());
    sezioneImpostaTotale(t);
    rigaDeduzione(t, "txt28", QStringLiteral("400"), Importo::Posted);
    rigaDeduzione(t, "txt29", QStringLiteral("405"), Importo::Posted);
    rigaDeduzione(t, "txt30", QStringLiteral("410"), Importo::Posted);
    // Built by hand because this row also carries the label of the total, txt33, whose amount 479
    // stands in the next row, beside 420. Moving either row parts the label from its figure.
    auto* r = nuovaRiga(t);
    testo(r, "txt31", QStringLiteral("amountDescr"), 5);
    cifra(r, QStringLiteral("415"));
    cellaImporto(r, QStringLiteral("415"), Importo::Amount, QStringLiteral("TVA_415"));
    testo(r, "txt33", QStringLiteral("cellDescr"));
    cella(r, QString(), QStringLiteral("tvaRif"));
    r = nuovaRiga(t);
    testo(r, "txt32", QStringLiteral("amountDescr"), 5);
    cifra(r, QStringLiteral("420"));
    cellaImporto(r, QStringLiteral("420"), Importo::Amount, QStringLiteral("TVA_420"));
    cellaImporto(r, QStringLiteral("479"), Importo::Amount, QStringLiteral("TVA_479"));
    calcolata(r, QStringLiteral("479"));
    righePagamento(t);

    sezioneAltriFlussi(doc);

    auto* risultato = nuovaTabella(doc, QStringLiteral("result"));
    rigaRisultato(risultato, "txt36", QStringLiteral("TVA_KIV_TOT"), QStringLiteral("TVA_KIV_TOT"));
    rigaRisultato(
        risultato, "txt37", QStringLiteral("TVA_AMOUNT_TOT"), QStringLiteral("TVA_AMOUNT_TOT"));
    // rigaControllo is evaluated before avvertenze is entered, so the control row is already in
    // the result table when its outcome decides about the warnings.
    avvertenze(doc, rigaControllo(risultato, nullptr));
    istruzioni(doc);
}
