/*
 * Puts the currency of the amounts into the second header line of the columns that show them. The
 * entry method can first save the column views for undo, then works out one text for the base
 * currency and one for the second currency. It passes both to the routine for accounting type 1 or
 * 2 and, with VAT on, to a third one. All three write through one helper that skips tables the
 * document does not have. The views are reset last, once the texts are final.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"
#include "kivapp/contbase/texts/doppiatext.h"

#include <initializer_list>
#include <memory>

namespace {

constexpr int idConti = 100;
constexpr int idCategorie = 101;
constexpr int idMovimenti = 103;
constexpr int idBudget = 106;
constexpr int idRiassuntoIva = 111;
constexpr int idSchedaConto = 120;
constexpr int idTotali = 150;

void setSecondHeader(
    KivCartella* cartella, int idTabella, std::initializer_list<int> campi, const QString& testo)
{
    KDTabDati* tabella = cartella->GetTabDati(idTabella);
    if (!tabella)
        return;
    // A field the table lacks is ignored by the container.
    for (const int ncd : campi)
        tabella->GetVisteList().SetColonnaIntestazione2(ncd, testo);
}

} // namespace

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase(ContenitoreUndo* comando)
{
    KivCartella* cartella = GetCartella();
    if (comando) {
        // The copies must be taken before the first header changes, or undo would bring back the
        // new texts. The list holds the tables that the three routines below write to, so a table
        // added there has to be added here too.
        for (const int id : { idConti, idCategorie, idMovimenti, idBudget, idTotali, idSchedaConto,
                 idRiassuntoIva }) {
            if (KDTabDati* tabella = cartella->GetTabDati(id)) {
                OperazioneUndo* operazione = comando->AddUndo(TipoOpUndo::Other, tabella);
                operazione->visteListSalvata
                    = std::make_unique<ColonneVisteContainer>(tabella->GetVisteList());
            }
        }
    }
    const LangModule* lingua = cartella->LangCurrent();
    // Without a base currency the header shows a placeholder in the document's current language.
    const QString base = datiBaseConta.DivisaBase.isEmpty()
        ? DoppiaText(DoppiaText::PRO_TXT_DIVISABASE, -1).translate(lingua)
        : datiBaseConta.DivisaBase;
    // The asterisk belongs to the last branch alone: a Divisa2 of USD gives "USD*", while the
    // translated placeholder stays without it.
    const QString seconda = datiBaseConta.Divisa2.isEmpty()
        ? DoppiaText(DoppiaText::PRO_TXT_DIVISA2, -1).translate(lingua)
        : datiBaseConta.Divisa2 + QLatin1Char('*');
    if (datiBaseConta.TipoContabilita == 1)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase_Doppia(base, seconda);
    else if (datiBaseConta.TipoContabilita == 2)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase_Cassa(base, seconda);
    if (datiBaseConta.ConIva)
        DlgBaseModify_AggiornaIntestazioniColDivisaBase_Iva(base, seconda);
    for (const int id : { idSchedaConto, idMovimenti, idConti, idCategorie, idTotali }) {
        if (KDTabDati* tabella = cartella->GetTabDati(id))
            tabella->NotifyViewResetTable();
    }
}

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase_Doppia(
    const QString& base, const QString& seconda)
{
    KivCartella* cartella = GetCartella();
    // This is the plain setting, without the placeholder that base may hold. When no base currency
    // is set, the transactions and budget columns get an empty text, and the other tables show the
    // placeholder.
    const QString& divisaBase = datiBaseConta.DivisaBase;
    setSecondHeader(
        cartella, idConti, { 1024, 1026, 1027, 1025, 1035, 1036, 1037, 1038, 1039 }, base);
    // With multi-currency off these columns are not touched, so they keep the header they had.
    if (datiBaseConta.ConMultidivisa) {
        setSecondHeader(cartella, idConti, { 1055, 1056, 1057, 1058, 1059 }, seconda);
        setSecondHeader(cartella, idConti, { 1053, 1054 }, base);
    }
    setSecondHeader(cartella, idMovimenti, { 1352 }, divisaBase);
    setSecondHeader(cartella, idBudget, { 1352, 1066, 1064 }, divisaBase);
    setSecondHeader(cartella, idTotali, { 1025, 1024 }, base);
    setSecondHeader(cartella, idSchedaConto, { 1352, 1360, 1361, 1362 }, base);
    if (datiBaseConta.ConMultidivisa)
        setSecondHeader(cartella, idSchedaConto, { 1378, 1379, 1380 }, seconda);
}

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase_Cassa(
    const QString& base, const QString& seconda)
{
    KivCartella* cartella = GetCartella();
    const QString& divisaBase = datiBaseConta.DivisaBase;
    const bool multi = datiBaseConta.ConMultidivisa;
    for (const int id : { idConti, idCategorie }) {
        setSecondHeader(cartella, id, { 1026, 1027, 1025, 1035, 1036 }, base);
        if (multi)
            setSecondHeader(cartella, id, { 1055, 1056, 1057, 1058 }, seconda);
    }
    setSecondHeader(cartella, idMovimenti, { 1351, 1352, 1353 }, divisaBase);
    setSecondHeader(cartella, idBudget, { 1351, 1352, 1064 }, divisaBase);
    // Semplice holds back the second currency only in the transactions table; the account card
    // below still gets it.
    if (multi && !datiBaseConta.Semplice)
        setSecondHeader(cartella, idMovimenti, { 1360, 1361 }, seconda);
    setSecondHeader(cartella, idSchedaConto, { 1351, 1352, 1353 }, base);
    // Columns 1360 and 1361 of the account card take the second currency here but the base
    // currency in the _Doppia routine, so the two lists cannot be merged.
    if (multi)
        setSecondHeader(cartella, idSchedaConto, { 1360, 1361 }, seconda);
}

void ContBase::DlgBaseModify_AggiornaIntestazioniColDivisaBase_Iva(
    const QString& base, const QString& seconda)
{
    KivCartella* cartella = GetCartella();
    setSecondHeader(cartella, idMovimenti, { 1100, 1115, 1117 }, base);
    setSecondHeader(cartella, idSchedaConto, { 1100, 1115, 1117 }, base);
    setSecondHeader(cartella, idRiassuntoIva, { 1100, 1115, 1117, 1132, 1133, 1134 }, base);
    if (datiBaseConta.ConMultidivisa)
        setSecondHeader(cartella, idRiassuntoIva, { 1137, 1138, 1139, 1140 }, seconda);
}
