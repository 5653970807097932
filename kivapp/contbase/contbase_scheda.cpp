// The header of an account card: what the card shows, its currency and its
// period.
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"

namespace {

// Kinds of a card query, as the journal classifies them.
constexpr int kindBaseClass = 32;
constexpr int kindGroup = 64;
constexpr int kindCategoryGroup = 128;
// The card's query text kept with the table.
constexpr int attributoConto = 10;

} // namespace

// Builds the card's title from the query and stores it with the table, then sets the currency
// headings and the period. Does nothing without a table or a document.
void ContBase::SchedaConto_SetInfo(SchedaConto_Parametri& parametri, KDTabDati* tabella)
{
    if (!tabella || !GetCartella())
        return;
    const LangModule* lingua = GetCartella()->LangCurrent();
    const QString& query = parametri.csConto;
    QString intestazione = query;
    QString id;
    // The kind decides where the name is looked up, and id receives the code used for the group
    // lookups.
    const int tipo = JournalCompute::FilterAccountTransactions_GetCardInputType(query, id);
    bool contoLetto = false;
    QString divisaConto;
    if (tipo >= 1 && tipo <= 16) {
        int nrTabella = 0;
        int riga = -1;
        // If the account is not found, the title remains the bare query.
        if (TrovaContoTabContoID(query, nrTabella, riga)) {
            contoLetto = true;
            QString descrizione;
            CampoDatiGetTabConto(nrTabella, riga, 1050, divisaConto);
            CampoDatiGetTabConto(nrTabella, riga, 1012, descrizione);
            // The currency comes before the description, as in "1000 EUR Cash".
            if (currencyFlag() && !divisaConto.isEmpty())
                intestazione += QLatin1Char(' ') + divisaConto;
            intestazione += QLatin1Char(' ') + descrizione;
        }
    } else if (tipo == kindBaseClass || tipo == kindGroup || tipo == kindCategoryGroup) {
        // Each kind of group is defined in a different table, though all are searched in column
        // 1010.
        KDTabDati* gruppi = tipo == kindBaseClass ? tabTotali
            : tipo == kindGroup                   ? tabConti
                                                  : tabCategorie;
        int riga = -1;
        QString descrizione;
        if (gruppi && !id.isEmpty() && gruppi->GetNrRiga(1010, id, riga) && riga >= 0) {
            gruppi->CampoDatiGet(riga, 1012, descrizione);
            intestazione += QLatin1Char(' ') + descrizione;
        }
    } else if (!query.isEmpty()) {
        intestazione += QStringLiteral(" [") + ContaMsg(ContaMsg::CONTONONTR, -1).translate(lingua)
            + QLatin1Char(']');
    } else {
        // An empty query names no account, so the title is the general name of the card table.
        const ContaText::TextId nome = IsCassaOSemplice() ? ContaText::SCHEDACONTOECATEGORIE_NOMETAB
                                                          : ContaText::SCHEDACONTO_NOMETAB;
        intestazione = TipoNomeCampoCrea(ContaText(nome, -1), lingua).GetIntestazione();
    }
    intestazione = JournalCompute::Get_AccountCard_GetValueOriginText(
                       JournalTransactions::OriginType(parametri.originType), lingua)
        + intestazione;
    tabella->SetHeader(intestazione);
    // Keeps the query as given, without the texts added to the title.
    tabella->SetAttribute(attributoConto, query);

    if (currencyFlag()) {
        QString divisa;
        // The headings show a currency only in double entry with exactly one listed account: its
        // own if the account was found, otherwise the base currency. In the other cases the empty
        // text is still written, which removes the heading left by a previous card.
        if (IsDoppia() && parametri.listaConti.entries.count() == 1 && tipo != kindBaseClass
            && tipo != kindGroup)
            divisa = contoLetto ? divisaConto : datiBaseConta.DivisaBase;
        for (const int ncd : { 1375, 1376, 1377 }) {
            tabella->GetVisteList().SetColonnaIntestazione2(ncd, divisa);
            tabella->NotifyViewHeaderDataChanged(Qt::Horizontal, ncd, 1);
        }
    }
    Scheda_SetInfoPeriodo(parametri.periodo, tabella, true);
}
