/*
 * Proposes values for the cells of double-entry tables while the user types.
 * GetSmartFillsAttribute tells the editor how a cell completes, and GetSmartFills then fills the
 * model by table and column number, passing to ContBase the columns it does not handle here. The
 * account and rate proposals have their own helpers. Rates are drawn from the exchange table first
 * and then from earlier transactions. Nothing here writes to a table: the tables are only read,
 * and the model is the only result.
 */
#include "kivapp/doppiaba/contdoppia.h"

#include "base/commands/smartfillbase.h"
#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tipocampoconpartiinfo.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"
#include "kivapp/contbase/texts/cambitext.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "system/cstringnumero.h"

namespace {

bool isAccountColumn(int ncd)
{
    return ncd == 1350 || ncd == 1351;
}

const RigaList* mainRows(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(RigaList::ListaBase) : nullptr;
}

// A transaction's date for rates: its value date, else its date.
QString rateDate(const TipoRiga& riga)
{
    const QString valuta = riga.CampoDatiGetString(1018);
    return valuta.isEmpty() ? riga.CampoDatiGetString(1010) : valuta;
}

// A rate as proposed: no zeros beyond the second decimal, regional form.
QString rateKey(const QString& cambio)
{
    return CStringNumero::ConvSNumToIntImporto(CStringNumero::ImportoTogliDecimaliZero(cambio, 2));
}

QString fromTable(const QString& intestazione, const QString& data)
{
    if (data.isEmpty())
        return CambiText(CambiText::CAMBIODATABELLA, -1).addArg(intestazione);
    return CambiText(CambiText::CAMBIODATABELLAALLADATA, -1)
        .addArg(intestazione)
        .addArg(CStringNumero::ConvSNumToIntDate(data));
}

} // namespace

// Table 103 and the others named here share the account, currency and rate column numbers, so one
// test serves both the attributes and the proposals.
bool ContDoppia::isTransactionLike(int nrTabella) const
{
    return nrTabella == 103 || nrTabella == 106 || nrTabella == 120 || IsTabExempiMov(nrTabella);
}

// Sets flags only for its own columns, then lets ContBase work on the same object. The multiPart
// flag is or-ed in, so the currency column 1370 leaves a value set earlier as it is. The rate
// column 1372 gets completion alone, and only when there is an exchange table.
void ContDoppia::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    const int c = posizione.nrColonna;
    if (isTransactionLike(posizione.nrTabella)) {
        if (isAccountColumn(c) || c == 1370) {
            attributo.completion = true;
            attributo.replaceWithKey = true;
            attributo.multiPart |= isAccountColumn(c);
        } else if (c == 1372 && tabCambi) {
            attributo.completion = true;
        }
    }
    ContBase::GetSmartFillsAttribute(posizione, attributo);
}

// A branch that matches ends the search even if it adds nothing: with no tabTotali, column 1013
// offers no values and ContBase is not asked. Where the table test is part of the condition, as
// for 1042, 1370 and 1372, a missing table leads to ContBase instead.
void ContDoppia::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    const QString T = testo.toUpper();
    // Empty when filtering is off, which makes the helpers list everything. ContBase gets the
    // upper-case text together with the flag and the cursor position.
    const QString filtro = filtra ? T : QString();
    const auto base
        = [&]() { ContBase::GetSmartFills(posizione, T, posizioneCursore, filtra, model); };

    if ((t == 100 && c == 1050) || (t == 107 && c == 1017)) {
        GetSmartFills_Divisa(filtro, model);
        base();
    } else if (t == 100 && c == 1013) {
        // The class totals "1" to "9"; the result rows "01", "02", "00" are no class.
        if (tabTotali) {
            ParamAddToListBox r(mainRows(tabTotali), filtro, 1010, 1012);
            r.primiCaratteriEsclusi = QStringLiteral("0");
            r.tutteLeRighe = true;
            SmartFillBase::TrovaRighe(r, model);
        }
    } else if (t == 100 && c == 1042 && tabIvaCod) {
        // Every VAT code, disabled ones too.
        ParamAddToListBox r(mainRows(tabIvaCod), filtro, 1011, 1012);
        r.tutteLeRighe = true;
        SmartFillBase::TrovaRighe(r, model);
    } else if (t == 100 && c == 4) {
        GetSmartFills_Sezione(filtro, 0, 0, model);
    } else if (t == 100 && c == 1062) {
        // Gets the whole text, not filtro, because the cursor position refers to the full cell
        // content.
        smartFillsExchangeDifferenceAccounts(T, posizioneCursore, model);
    } else if (isTransactionLike(t) && isAccountColumn(c)) {
        GetSmartFills_ContoNormale(T, posizioneCursore, true, false, model);
    } else if (isTransactionLike(t) && c == 1372 && tabCambi) {
        // GetTabDati may find no table; smartFillsRates tests for that.
        KDTabDati* tabella = t == 103 ? tabMov : GetCartella()->GetTabDati(t);
        smartFillsRates(tabella, posizione.nrRiga, model);
    } else if (isTransactionLike(t) && c == 1370 && tabCambi) {
        GetSmartFills_Divisa(filtro, model);
    } else {
        base();
    }
}

// The cell holds several accounts separated by semicolons, and only the part under the cursor is
// searched. With "1000;20" and the cursor in the second part, the search text is "20".
void ContDoppia::smartFillsExchangeDifferenceAccounts(
    const QString& testo, int posizioneCursore, KivPairModel& model)
{
    const TipoCampoConParti parti(QLatin1Char(';'));
    TipoCampoConPartiInfo info;
    const QString parte = parti.GetPartAtPos(testo, posizioneCursore, &info);
    if (tabConti) {
        ParamAddToListBox r(mainRows(tabConti), parte, 1011, 1012);
        r.ncdDisabilitato = 1021;
        r.primiCaratteriEsclusi = QStringLiteral(".,;:");
        const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
        r.maxElementi
            = impostazioni && impostazioni->LimitSmartFill > 0 ? impostazioni->LimitSmartFill : 0;
        r.tutteLeRighe = true;
        // From the second part on, the proposed keys carry the separator in front.
        if (info.id > 0)
            r.prefissoChiave = QStringLiteral(";");
        GetSmartFills_Conto_AddNcdCercaIn(tabConti, r);
        SmartFillBase::TrovaRighe(r, model);
    }
    // Inserted at position 0 after the search, so it heads the list whatever was typed, and it is
    // offered even without an accounts table.
    model.kivInsertPair(0, QLatin1String(TipoContiDoppia::CONTONONCALCOLADIFFERENZADICAMBIO),
        DoppiaText(DoppiaText::TXT_EXCLUDE_FROMREEVALUATION, -1));
}

// The codes come from the report's own parameters, so the cell offers the sections the report
// knows. An empty filter lists all of them; otherwise the code must begin with the filter, in
// either case.
void ContDoppia::GetSmartFills_Sezione(const QString& filtro, int, int, KivPairModel& model)
{
    ParametriReportSezioniDoppia parametri;
    const ListaContCampo sezioni = parametri.GetSezioni();
    ContCampo voce;
    for (int i = 0; i < sezioni.count(); ++i) {
        if (!sezioni.GetContCampoAtIndex(i, voce))
            continue;
        const QString codice = voce.CampoDatiGetString(2);
        if (filtro.isEmpty() || codice.startsWith(filtro, Qt::CaseInsensitive))
            model.kivAddPair(codice, voce.CampoDatiGetString(3));
    }
}

void ContDoppia::GetSmartFills_Cambio(int riga, const QString&, KivPairModel& model)
{
    smartFillsRates(tabMov, riga, model);
}

// Adds up to three proposals, in this order: the opening rate, the rate table's rate for the date,
// and the rate of a comparable transaction. The row comes from tabella, but comparable rows are
// always sought in tabMov, which is why both must exist. A row without a currency gets no
// proposal.
void ContDoppia::smartFillsRates(KDTabDati* tabella, int nrRiga, KivPairModel& model)
{
    if (!tabCambi || !tabMov || !tabella || nrRiga < 0 || nrRiga >= tabella->GetNrRighe())
        return;
    TipoRiga riga;
    tabella->RigaGet(nrRiga, riga);
    const QString divisa = riga.CampoDatiGetString(1370);
    if (divisa.isEmpty())
        return;
    const QString data = rateDate(riga);
    const QString tabellaCambi = tabCambi->GetHeader();
    QString moltiplicatore;
    bool conMoltiplicatore = false;

    if (riga.CampoDatiGetString(1030) == QLatin1String(DOCTYPE_OPENING)) {
        TipoRiga apertura;
        // The opening rate is looked up with an empty date and read from column 1015, while the
        // dated lookup below reads 1014. The text shows the start date of the accounting period
        // data, not a date from the rate row.
        if (Cambio_Storico_TrovaRiga(divisa, QString(), apertura)) {
            model.kivAddPair(rateKey(apertura.CampoDatiGetString(1015)),
                CambiText(CambiText::CAMBIODATABELLAALLADATA, -1)
                    .addArg(tabellaCambi)
                    .addArg(CStringNumero::ConvSNumToIntDate(datiBaseConta.DataInizio)));
            moltiplicatore = apertura.CampoDatiGetString(1013);
            conMoltiplicatore = true;
        }
    }
    TipoRiga allaData;
    if (Cambio_Storico_TrovaRiga(divisa, data, allaData)) {
        model.kivAddPair(rateKey(allaData.CampoDatiGetString(1014)),
            fromTable(tabellaCambi, allaData.CampoDatiGetString(1019)));
        // Replaces the multiplier of the opening row when both lookups succeed, so the transaction
        // search follows the dated rate.
        moltiplicatore = allaData.CampoDatiGetString(1013);
        conMoltiplicatore = true;
    }
    // With no rate row found, only transactions whose multiplier is empty too can match.
    if (!conMoltiplicatore)
        moltiplicatore.clear();

    // The latest other transaction in the currency with the same multiplier:
    // one of the same date at once, else the latest before the date.
    const RigaList& righe = *mainRows(tabMov);
    // Example: for a row dated the 10th, with rows 0 to 3 dated the 5th, 8th, 8th and 12th, row 3
    // is too late, row 2 is taken, row 1 is not later than row 2, and row 0 is earlier, so row 2
    // wins.
    int scelta = -1;
    QString dataScelta;
    for (int i = righe.count() - 1; i >= 0; --i) {
        // The row must not propose its own rate. The index means the same row only when tabella is
        // tabMov; for another table no row is left out.
        if (tabella == tabMov && i == nrRiga)
            continue;
        const TipoRiga* altra = righe.at(i);
        if (altra->CampoDatiGetString(1370) != divisa
            || altra->CampoDatiGetString(1373) != moltiplicatore)
            continue;
        const QString dataAltra = rateDate(*altra);
        if (dataAltra == data) {
            scelta = i;
            break;
        }
        // Dates are compared as strings. If the row has no date there is no upper limit: an
        // undated transaction ends the search at once, otherwise the latest one of all is chosen.
        if (!data.isEmpty() && dataAltra >= data)
            continue;
        if (scelta < 0 || dataAltra > dataScelta) {
            scelta = i;
            dataScelta = dataAltra;
        }
    }
    if (scelta >= 0) {
        const TipoRiga* trovata = righe.at(scelta);
        model.kivAddPair(rateKey(trovata->CampoDatiGetString(1372)),
            fromTable(tabMov->GetHeader(), rateDate(*trovata)));
    }
}
