/*
 * Builds the working table of VAT lines in the document from a freshly computed journal. Calcola
 * drives the sequence: it gets the journal, CreaTabella makes an empty table with the journal's
 * structure and PassaMovimenti copies the VAT rows into it, then the extra columns are appended,
 * filled for double-entry accounting, and made visible in a view. Each step works through the
 * shared tabella pointer and relies on the earlier ones: cells can be filled only after their
 * columns exist. ContaRighePeriodo only reads the result.
 */
#include "kivapp/reportivaitalia/elencoregistrazioniivaitalia.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/reportivaitaliatext.h"

namespace {

using JT = JournalTransactions;

constexpr int ncdDate = 1010;
constexpr int ncdDescription = 1012;

// The columns the complete view shows, in this order.
const int colonneVista[] = { 1010, 1015, 1018, 1011, 1019, 1012, 1111, 1110, 1112, 1119, 1100, 1115,
    1114, 1120, 1116, 1126, 1117, 1118, 2029, 1123, 2015, 2018, 2017, 2035, 2024, 2100, 2101, 2102,
    2103, 2105, 2106 };

} // namespace

ElencoRegistrazioniIvaItalia::ElencoRegistrazioniIvaItalia(
    ContBase* contabilita, QSharedPointer<DatiContribuente> dati)
    : contabilita(contabilita)
    , datiContribuente(dati)
{
}

// Runs the whole rebuild. The error list is emptied first, so even an early failure leaves no
// entries from a previous run. Rows in error don't make the result false; a caller finds them
// through GetRigheErrate.
bool ElencoRegistrazioniIvaItalia::Calcola()
{
    righeErrate.clear();
    if (!contabilita)
        return false;
    KivCartella* cartella = contabilita->GetCartella();
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1)
                              .translate(cartella ? cartella->LangCurrent() : nullptr),
        2);
    JournalTransactionsParam param;
    param.addTransactions = true;
    param.addOpeningAmounts = true;
    param.addAccountInfo = true;
    param.addBudget = false;
    param.addVatInfo = true;
    journal = contabilita->GetJournalTransactions(param, false);
    if (!journal)
        return false;
    attesa.Step();
    // A view already showing the table sees one reset, never the rows of a
    // half-made table.
    KDTabDati* mostrata = cartella ? cartella->GetTabDati(TABLE_ID) : nullptr;
    if (mostrata)
        mostrata->NotifyViewBeginResetTable();
    // CreaTabella can return true while tabella is null, since it doesn't check the created table
    // for its result, so both are tested before tabella is used.
    const bool fatta = CreaTabella() && tabella;
    if (fatta) {
        tabella->NotifyViewBeginResetTable();
        // The columns are appended before the fill writes to them, and the view comes last because
        // it switches on the appended columns. With accounting other than double-entry the fill is
        // skipped and the added columns stay blank.
        CampiIvaAggiungi();
        if (contabilita->IsDoppia())
            CampiIvaRiempi_Doppia();
        CreaVisteBase();
        tabella->NotifyViewEndResetTable();
    }
    // Closed before the failure return below, so that a reset begun above is ended on both
    // outcomes.
    if (mostrata)
        mostrata->NotifyViewEndResetTable();
    // Without the table a printout would show an empty book as one that
    // keeps no VAT.
    if (!fatta)
        return false;
    attesa.Step();
    return true;
}

// Needs the journal already loaded, and fails without a journal table or a document. Starting from
// the journal's own structure keeps its column numbers valid here, so copied rows fit without any
// mapping.
bool ElencoRegistrazioniIvaItalia::CreaTabella()
{
    if (!journal)
        return false;
    KDTabDati* giornale = journal->CreateDataUnitFromJournal();
    KivCartella* cartella = contabilita ? contabilita->GetCartella() : nullptr;
    if (!giornale || !cartella)
        return false;
    tabella = cartella->CreateTabDatiCopiaVuota(TABLE_ID, giornale->GetId());
    if (tabella) {
        tabella->SetSalvaConRighe(false);
        tabella->SetSalvaSenzaRighe(false);
        tabella->SetIdTabellaCopia(TABLE_ID);
        tabella->SetName(
            TipoNomeCampoCrea(ReportIvaItaliaText(ReportIvaItaliaText::CAPTION_GIORNALEITALIA, -1),
                cartella->LangCurrent()));
        tabella->SetOrdineVisualizzazione(97);
    }
    // Outside the null check because PassaMovimenti tests tabella itself and does nothing without
    // it.
    PassaMovimenti(*giornale->GetRigheMap(KDTabDati::ListaBase));
    return true;
}

// Empties the table's base list and refills it with the rows whose VAT flag is exactly "1". Each
// row is copied before it is changed, so the journal keeps its original descriptions.
bool ElencoRegistrazioniIvaItalia::PassaMovimenti(RigaList& righe)
{
    if (!tabella)
        return false;
    RigaList* destinazione = tabella->GetRigheMap(KDTabDati::ListaBase);
    destinazione->EveryDelete();
    const LangModule* lingua
        = tabella->GetCartella() ? tabella->GetCartella()->LangCurrent() : nullptr;
    // The marker is the translated text plus one space, in the document's current language. A
    // description holding the text without that space is left as it is.
    const QString marcatore
        = ContaText(ContaText::TXT_TESTOIVASCHEDA, -1).translate(lingua) + QLatin1Char(' ');
    const QString uno = QStringLiteral("1");
    for (const auto& riga : righe.listaRighe) {
        if (riga->CampoDatiGetString(JT::JVatIsVatOperation) != uno)
            continue;
        TipoRiga copia = *riga;
        QString descrizione = copia.CampoDatiGetString(ncdDescription);
        if (descrizione.contains(marcatore)) {
            descrizione.remove(marcatore);
            // When the marker was the whole description, the field is cleared rather than set to
            // an empty text.
            if (descrizione.isEmpty())
                copia.CampoDatiVuota(ncdDescription);
            else
                copia.CampoDatiSet(ncdDescription, descrizione);
        }
        destinazione->AddRiga(copia, true);
    }
    return true;
}

// Appends the columns 25000 to 25031 in enum order. The enum must stay contiguous and in step with
// the text ids, because both the loop and the headings are computed from the numbers.
bool ElencoRegistrazioniIvaItalia::CampiIvaAggiungi()
{
    if (!tabella)
        return false;
    KivCartella* cartella = tabella->GetCartella();
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    TipoDefCampo numero(TVC_NUMERO);
    numero.SetValMin(QStringLiteral("0"));
    TipoDefCampo importo(TVC_IMPORTO);
    if (cartella)
        importo.arrotonda = cartella->GetDatiBase().GetArrotondaImporto();
    const TipoDefCampo testo(TVC_TESTO);
    for (int ncd = AccountCustomer; ncd <= CorrTotaleGiornaliero; ++ncd) {
        // Heading ids follow the column numbers: AccountCustomer, 25000, takes text 1 and
        // CorrTotaleGiornaliero, 25031, takes text 32.
        const TipoNomeCampoCrea nomi(
            ReportIvaItaliaText(ReportIvaItaliaText::TextId(ncd - 24999), -1), lingua);
        const bool isNumero = ncd == ProgRegistro;
        // Two ranges hold amounts, 25006 to 25015 and 25023 to 25031. A column inserted inside
        // either range becomes an amount without further change; the rest are text, including the
        // rate PercIvaAssoluto.
        const bool isImporto = (ncd >= AmountLordo && ncd <= NVAPAmountNonEsposto)
            || (ncd >= CRAmount && ncd <= CorrTotaleGiornaliero);
        const TipoDefCampo& def = isNumero ? numero : (isImporto ? importo : testo);
        tabella->AppendColonna(TipoColonna(nomi, ncd, def, ncd == AccountCustomerType ? 100 : 250));
    }
    return true;
}

// Replaces the table's views with a single one, number 2, which is also the default. All columns
// are hidden first, so only the listed journal columns and the added ones show. It must run after
// CampiIvaAggiungi.
bool ElencoRegistrazioniIvaItalia::CreaVisteBase()
{
    if (!tabella)
        return false;
    const LangModule* lingua
        = tabella->GetCartella() ? tabella->GetCartella()->LangCurrent() : nullptr;
    ColonneVisteContainer& viste = tabella->GetVisteList();
    ColonnaList vista = viste.GetListaCampi();
    vista.SetNrVista(2);
    vista.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    vista.SetAllHidden(true);
    for (const int ncd : colonneVista)
        vista.SetColonnaVisibile(ncd, true);
    for (int ncd = AccountCustomer; ncd <= CorrTotaleGiornaliero; ++ncd)
        vista.SetColonnaVisibile(ncd, true);
    // The view was built as a separate object, so it can be put back after the container is
    // cleared.
    viste.ClearColonneEViste();
    viste.SetVista(vista);
    viste.SetDefaultNrVista(2);
    tabella->NotifyViewResetTable();
    return true;
}

// Tests the date first, then the register. With an empty register the rows that got no register at
// all are counted too.
int ElencoRegistrazioniIvaItalia::ContaRighePeriodo(
    const DatiSelezionaPeriodo& periodo, const QString& registro) const
{
    if (!tabella)
        return 0;
    int conta = 0;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (const auto& riga : righe->listaRighe) {
        if (!periodo.DataEntro_Periodo(riga->CampoDatiGetString(ncdDate)))
            continue;
        if (!registro.isEmpty() && riga->CampoDatiGetString(Registro) != registro)
            continue;
        ++conta;
    }
    return conta;
}

// Chooses the fill by accounting type. Simple accounting returns true with no cell written, and a
// type that is neither double-entry nor simple returns false.
bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi()
{
    if (!contabilita)
        return false;
    if (contabilita->IsDoppia())
        return CampiIvaRiempi_Doppia();
    if (contabilita->IsSemplice())
        return true;
    return false;
}

bool ElencoRegistrazioniIvaItalia::CampiIvaRiempi_Semplice()
{
    return true;
}

// Requires a non-null tabella, which the callers check beforehand. The value goes through a local
// copy, so the caller's string can't change in the call.
void ElencoRegistrazioniIvaItalia::setCella(int riga, int ncd, const QString& valore)
{
    QString v = valore;
    tabella->CampoDatiSet(riga, ncd, v);
}
