#include "kivapp/contbase/statements/singleentryjournal.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QVarLengthArray>

#include <numeric>
#include <utility>

namespace {

using JT = JournalTransactions;

constexpr int ncdDate = 1010;
constexpr int ncdDoc = 1011;
constexpr int ncdDescription = 1012;
constexpr int ncdDateDocument = 1015;
constexpr int ncdVatCode = 1111;
constexpr int ncdVatRate = 1112;
constexpr int ncdVatTaxable = 1100;
constexpr int ncdVatAmount = 1115;
constexpr int ncdVatPercentNonDeductible = 1116;
constexpr int ncdVatPosted = 1117;
constexpr int ncdVatNonDeductible = 1126;

// Emptied on lines that do not carry the transaction's VAT: 1100, 1110 to
// 1112, 1114 to 1126 and 1142, as ranges of field numbers.
constexpr std::pair<int, int> vatColumns[]
    = { { 1100, 1100 }, { 1110, 1112 }, { 1114, 1126 }, { 1142, 1142 } };

// A line's field read where it is stored: the passes over every journal
// line copy no text.
const QString& fieldOf(const TipoRiga& riga, int ncd)
{
    static const QString vuoto;
    const QString* valore = riga.contDati.find(ncd);
    return valore ? *valore : vuoto;
}

int intOf(const TipoRiga& riga, int ncd)
{
    return CStringNumero::ConvToi(fieldOf(riga, ncd));
}

bool isVatColumn(int ncd)
{
    for (const auto& [prima, ultima] : vatColumns)
        if (ncd >= prima && ncd <= ultima)
            return true;
    return false;
}

// A listed line's fields written once into its copy: its number in
// JRowOrigin where it takes one (null otherwise), without the VAT columns
// where `senzaIva`, and room for the balance. Changing a shared copy
// afterwards would copy every field once more.
void fillListed(ContCampo& copia, const ContCampo& sorgente, const QString* numero, bool senzaIva)
{
    QVarLengthArray<ContCampo::Rif, 128> campi;
    for (const ContCampo::Voce campo : sorgente) {
        if (numero && campo.ncd >= JT::JRowOrigin) {
            campi.append({ JT::JRowOrigin, numero });
            numero = nullptr;
            if (campo.ncd == JT::JRowOrigin)
                continue;
        }
        if (!senzaIva || !isVatColumn(campo.ncd))
            campi.append({ campo.ncd, &campo.valore });
    }
    if (numero)
        campi.append({ JT::JRowOrigin, numero });
    copia.SetCampiCopia(campi.cbegin(), campi.cend(), 1);
}

// The passes over many lines wait on memory far more than they compute: the
// line some steps ahead is asked for early, its row first, then its fields
// once the row is there, then the texts a copy takes.
constexpr size_t aheadRow = 16;
constexpr size_t aheadFields = 8;
constexpr size_t aheadTexts = 4;

TipoRiga totalRow(
    const QString& date, const QString& label, const CDecimal& debit, const CDecimal& credit)
{
    TipoRiga riga;
    riga.stileNr = StileRiga::BitBold;
    riga.CampoDatiSet(ncdDate, date);
    riga.CampoDatiSet(JT::JAccountDescription, label);
    riga.CampoDatiSet(JT::JDebitAmount, debit.GetAsQString());
    riga.CampoDatiSet(JT::JCreditAmount, credit.GetAsQString());
    return riga;
}

} // namespace

SingleEntryJournal::SingleEntryJournal(ContBase* contBase, SingleEntryJournal_Param& param)
    : contBase(contBase)
    , param(param)
{
}

KDTabDati* SingleEntryJournal::Calcola()
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    if (!lingua)
        return nullptr;
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 3);

    JournalTransactionsParam richiesta;
    richiesta.addOpeningAmounts = true;
    richiesta.addTransactions = true;
    richiesta.addSegmenti = true;
    richiesta.addSeparateLineForCostCenters = true;
    richiesta.addBudget = false;
    richiesta.addAccountInfo = true;
    journal = contBase->GetJournalTransactions(richiesta, false);
    if (!journal || journal->IsInterrupted() || !attesa.Step())
        return nullptr;
    KDTabDati* tabJournal = journal->CreateDataUnitFromJournal();
    if (!tabJournal)
        return nullptr;
    KDTabDati* tabella = cartella->CreateTabDatiCopiaVuota(TABLE_ID, JT::TABLE_ID);
    if (!tabella)
        return nullptr;
    tabella->SetName(
        TipoNomeCampoCrea(ContaText(ContaText::CAPTION_SINGLEENTRYJOURNAL, -1), lingua));
    tabella->SetOrdineVisualizzazione(97);
    tabella->SetIdTabellaOrigine(103);
    QString intestazione = QStringLiteral("Libro giornale ");
    if (param.periodo.periodoSpecificato) {
        QString periodo = param.periodo.CreaString_PeriodoEsatto(true, lingua);
        if (periodo.isEmpty())
            periodo = param.periodo.CreaString_Periodo();
        intestazione += periodo;
    }
    tabella->SetHeader(intestazione);

    RigaList righe = RiprendiMovimenti(*tabJournal->GetRigheMap(KDTabDati::ListaBase));
    RigaList* risultato = tabella->GetRigheMap(KDTabDati::ListaBase);
    // A pass cancelled among the lines leaves the lines listed so far,
    // without total rows; a cancel after it leaves the journal without its
    // views and balances. Either way the table is what the run made.
    const bool passato = PassaMovimenti(tabella, righe);
    if (!attesa.Step())
        return tabella;
    tabella->NotifyViewBeginResetTable();
    CreaVisteBase(tabella);
    tabella->NotifyViewEndResetTable(false);
    // Nothing changed the listed lines' amounts since they were read; a
    // pass that stopped early has no amounts of its own to go on.
    aggiornaSaldo(*risultato, passato ? &importiListati : nullptr);
    attesa.Step();
    return tabella;
}

SingleEntryJournal::LinePlace SingleEntryJournal::placeOf(
    const TipoRiga& riga, int operazione) const
{
    if (intOf(riga, JT::JAccountType) != JT::ACCOUNTTYPE_NORMAL)
        return LinePlace::Skipped;
    const QString& data = fieldOf(riga, ncdDate);
    const DatiSelezionaPeriodo& periodo = param.periodo;
    const bool prima = periodo.DataPrima_Periodo(data);
    if (!prima && !periodo.DataEntro_Periodo(data))
        return LinePlace::Skipped;
    if (operazione == JT::OPERATIONTYPE_OPENING && !param.includiApertura)
        return LinePlace::Skipped;
    return prima ? LinePlace::Before : LinePlace::Within;
}

RigaList SingleEntryJournal::RiprendiMovimenti(const RigaList& righeJournal)
{
    // What the numbering and the earlier sums need of each line is read in
    // the lines' own order, which is far faster than reaching each line in
    // sorted order; so is the sort key, while the line is at hand.
    const int n = righeJournal.count();
    std::vector<char> numerata(size_t(n), 0);
    std::vector<LinePlace> posto(size_t(n), LinePlace::Skipped);
    std::vector<std::pair<CDecimal, CDecimal>> importiPrima(static_cast<size_t>(n));
    StruCampiChiaviSort criterio;
    criterio.campoChiave[0] = param.periodo.ncdCampoPerSort;
    const bool ordinate = param.periodo.ncdCampoPerSort > 0;
    StruCampiChiaviSort::Raccolta chiavi(criterio, ordinate ? size_t(n) : 0);
    const auto& lista = righeJournal.listaRighe;
    for (int i = 0; i < n; ++i) {
        if (size_t(i) + aheadRow < size_t(n))
            __builtin_prefetch(&lista[size_t(i) + aheadRow]->contDati);
        if (size_t(i) + aheadFields < size_t(n))
            lista[size_t(i) + aheadFields]->contDati.prefetch();
        if (size_t(i) + aheadTexts < size_t(n))
            lista[size_t(i) + aheadTexts]->contDati.prefetchText(ncdDate);
        const TipoRiga& riga = *lista[size_t(i)];
        const int operazione = intOf(riga, JT::JOperationType);
        numerata[size_t(i)] = operazione == JT::OPERATIONTYPE_TRANSACTION
            || (operazione == JT::OPERATIONTYPE_OPENING && param.includiApertura);
        posto[size_t(i)] = placeOf(riga, operazione);
        if (posto[size_t(i)] == LinePlace::Before)
            importiPrima[size_t(i)] = { CDecimal(fieldOf(riga, JT::JDebitAmount)),
                CDecimal(fieldOf(riga, JT::JCreditAmount)) };
        if (ordinate)
            chiavi.Aggiungi(riga.contDati);
    }
    std::vector<int> ordine;
    if (ordinate) {
        ordine = chiavi.Ordine();
    } else {
        ordine.resize(size_t(n));
        std::iota(ordine.begin(), ordine.end(), 0);
    }
    // Every numbered line takes its number, but only a line listed within the
    // period shows it. The earlier lines are summed, in sorted order, and not
    // copied. The copies are made in sorted order, where the steps after this
    // one read them; they take their unique numbers from the table they move
    // into.
    riportoDare = CDecimal();
    riportoAvere = CDecimal();
    // A copy takes no VAT column its line does not carry, as PassaMovimenti
    // would empty them.
    const bool conIva = withVat();
    // The lines to copy with their numbers (0 for none), in sorted order.
    std::vector<std::pair<int, int>> copie;
    int numero = 1;
    for (const int i : ordine) {
        const LinePlace p = posto[size_t(i)];
        if (p == LinePlace::Before) {
            riportoDare += importiPrima[size_t(i)].first;
            riportoAvere += importiPrima[size_t(i)].second;
        } else if (p == LinePlace::Within) {
            copie.emplace_back(i, numerata[size_t(i)] ? numero : 0);
        }
        if (numerata[size_t(i)])
            ++numero;
    }
    RigaList righe;
    righe.listaRighe.reserve(copie.size());
    const auto riga = [&](size_t k) -> const TipoRiga& { return *lista[size_t(copie[k].first)]; };
    for (size_t k = 0; k < copie.size(); ++k) {
        if (k + aheadRow < copie.size())
            __builtin_prefetch(&riga(k + aheadRow).contDati);
        if (k + aheadFields < copie.size())
            riga(k + aheadFields).contDati.prefetch();
        if (k + aheadTexts < copie.size())
            riga(k + aheadTexts).contDati.prefetchTexts();
        const TipoRiga& sorgente = riga(k);
        auto copia = std::make_unique<TipoRiga>(sorgente);
        const int nr = copie[k].second;
        const QString testoNumero = nr > 0 ? QString::number(nr) : QString();
        fillListed(copia->contDati, sorgente.contDati, nr > 0 ? &testoNumero : nullptr,
            conIva && fieldOf(sorgente, JT::JVatIsVatOperation).isEmpty());
        righe.listaRighe.push_back(std::move(copia));
    }
    dataUltimaRiga = ordine.empty() ? QString() : fieldOf(*righeJournal.at(ordine.back()), ncdDate);
    return righe;
}

bool SingleEntryJournal::PassaMovimenti(KDTabDati* tabella, RigaList& righe)
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    RigaList* risultato = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    if (!risultato || !lingua)
        return false;
    tabella->NotifyViewBeginResetTable();
    risultato->EveryDelete();
    importiListati.clear();
    importiListati.reserve(righe.listaRighe.size());
    CDecimal periodoDare;
    CDecimal periodoAvere;
    CDecimal primaDare = riportoDare;
    CDecimal primaAvere = riportoAvere;
    const QString apertura
        = ContaText(ContaText::SINGLEENTRYJOURNAL_RIGAAPERTURA, -1).translate(lingua);
    const DatiSelezionaPeriodo& periodo = param.periodo;
    // Each listed line loses the VAT columns it does not carry as it moves
    // in, while it is at hand, as AggiornaCampiIva would do afterwards.
    const bool conIva = withVat();
    bool annullato = false;
    {
        WaitToolAccess attesa(righe.count());
        for (int i = 0; i < righe.count(); ++i) {
            if (!attesa.Step()) {
                annullato = true;
                break;
            }
            std::unique_ptr<TipoRiga>& puntatore = righe.listaRighe[size_t(i)];
            TipoRiga& riga = *puntatore;
            // A line of another account or after the period neither counts
            // nor shows: its amounts are not read.
            const int operazione = intOf(riga, JT::JOperationType);
            const LinePlace posto = placeOf(riga, operazione);
            if (posto == LinePlace::Skipped)
                continue;
            const CDecimal dare(fieldOf(riga, JT::JDebitAmount));
            const CDecimal avere(fieldOf(riga, JT::JCreditAmount));
            if (posto == LinePlace::Before) {
                primaDare += dare;
                primaAvere += avere;
                continue;
            }
            // The work copy moves into the table.
            if (operazione == JT::OPERATIONTYPE_OPENING)
                riga.CampoDatiSet(ncdDescription, apertura);
            riga.protezione = TipoRiga::Protetta;
            riga.testo.clear();
            if (conIva)
                emptyVatColumns(riga);
            risultato->SetNrUnico(riga);
            risultato->listaRighe.push_back(std::move(puntatore));
            importiListati.emplace_back(dare, avere);
            periodoDare += dare;
            periodoAvere += avere;
        }
    }
    if (annullato) {
        tabella->NotifyViewEndResetTable();
        return false;
    }

    const QString fine = periodo.GetDataFine();
    risultato->AddRiga(totalRow(fine.isEmpty() ? dataUltimaRiga : fine, QStringLiteral("Totale"),
                           periodoDare, periodoAvere),
        true);
    primoListato = 0;
    if (!primaDare.IsZero() || !primaAvere.IsZero()) {
        primoListato = 1;
        risultato->InsertRigaAt(0,
            totalRow(periodo.GetDataInizio(), QStringLiteral("Riporto precedente"), primaDare,
                primaAvere),
            true);
        risultato->AddRiga(totalRow(fine, QStringLiteral("Totale complessivo"),
                               periodoDare + primaDare, periodoAvere + primaAvere),
            true);
    }
    tabella->NotifyViewEndResetTable();
    return true;
}

void SingleEntryJournal::AggiornaCampiIva(RigaList& righe)
{
    if (!withVat())
        return;
    WaitToolAccess attesa(righe.count());
    for (auto& riga : righe.listaRighe) {
        attesa.Step();
        emptyVatColumns(*riga);
    }
}

bool SingleEntryJournal::withVat() const
{
    return !contBase || contBase->datiBaseConta.ConIva;
}

void SingleEntryJournal::emptyVatColumns(TipoRiga& riga)
{
    if (!fieldOf(riga, JT::JVatIsVatOperation).isEmpty())
        return;
    for (const auto& [prima, ultima] : vatColumns) {
        riga.contDati.CampoDatiVuotaTutti(prima, ultima);
        riga.contFormule.CampoDatiVuotaTutti(prima, ultima);
    }
}

void SingleEntryJournal::AggiornaSaldoVerifica(RigaList& righe)
{
    aggiornaSaldo(righe, nullptr);
}

void SingleEntryJournal::aggiornaSaldo(
    RigaList& righe, const std::vector<std::pair<CDecimal, CDecimal>>* listati)
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    const CArrotonda arrotonda
        = cartella ? cartella->GetDatiBase().GetArrotondaImporto() : CArrotonda();
    const QString totale = QStringLiteral("Totale");
    const QString complessivo = QStringLiteral("Totale complessivo");
    // The balance runs in decimals, each step rounded to what the cell's
    // rounded text reads back as (nothing for a value that is no number);
    // only the last step is written.
    WaitToolAccess attesa(righe.count());
    CDecimal saldo;
    for (size_t i = 0; i < righe.listaRighe.size(); ++i) {
        attesa.Step();
        TipoRiga& riga = *righe.listaRighe[i];
        if (riga.stileNr == StileRiga::BitBold && fieldOf(riga, JT::JAccount).isEmpty()) {
            const QString& etichetta = fieldOf(riga, JT::JAccountDescription);
            if (etichetta == totale || etichetta == complessivo)
                continue;
        }
        const size_t listato = i - size_t(primoListato);
        const bool letti = listati && i >= size_t(primoListato) && listato < listati->size();
        const CDecimal dare
            = letti ? (*listati)[listato].first : CDecimal(fieldOf(riga, JT::JDebitAmount));
        const CDecimal avere
            = letti ? (*listati)[listato].second : CDecimal(fieldOf(riga, JT::JCreditAmount));
        const CDecimal risultato = (saldo + dare).ArrotondaComeCella(arrotonda) - avere;
        riga.FormulaVuota(JT::JBalance);
        riga.CampoDatiSet(
            JT::JBalance, risultato.IsZero() ? QString() : risultato.GetAsQString(arrotonda));
        saldo = risultato.ArrotondaComeCella(arrotonda);
    }
}

bool SingleEntryJournal::CreaVisteBase(KDTabDati* tabella)
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    if (!tabella || !lingua || !contBase->IsDoppia())
        return false;
    ColonneVisteContainer& viste = tabella->GetVisteList();
    ColonnaList base = viste.GetListaCampi();
    base.SetNrVista(1);
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);
    base.SetAllHidden(true);
    for (const int ncd : { ncdDate, ncdDateDocument, ncdDoc, ncdDescription, int(JT::JAccount),
             int(JT::JAccountDescription), int(JT::JDebitAmount), int(JT::JCreditAmount),
             int(JT::JBalance), int(JT::JRowOrigin) })
        base.SetColonnaVisibile(ncd, true);
    base.SetPosizione(JT::JRowOrigin, base.GetPosizioneInLista(ncdDate));
    base.SetPosizione(ncdDescription, base.GetPosizioneInLista(JT::JDebitAmount) + 1);
    base.SetPosizione(ncdDateDocument, base.GetPosizioneInLista(ncdDoc) + 1);
    const auto intestazione = [&base](int ncd, const char* testata, const char* descrizione) {
        base.SetColonnaParametro(ncd, TipoColonna::COL_INTESTAZIONE1, QString::fromUtf8(testata));
        base.SetColonnaParametro(ncd, TipoColonna::COL_DESCRIZIONE, QString::fromUtf8(descrizione));
    };
    intestazione(JT::JRowOrigin, "N. Prog.", "Numero Progressivo");
    intestazione(ncdDate, "Data reg.", "Data registrazione");
    intestazione(ncdDescription, "Des movimento", "Descrizione movimento");

    while (viste.CountViste() > 0)
        viste.RemoveVista(viste.GetNrVista(0));
    viste.SetVista(base);

    if (contBase->datiBaseConta.ConIva) {
        ColonnaList iva = base;
        iva.SetNrVista(14);
        iva.SetNomeVista(
            TipoNomeCampoCrea(ContaText(ContaText::MOV_NOMEVISTA_IVACOMPLETA, -1), lingua), true);
        // Each VAT column takes the place another column has in the base view.
        const std::pair<int, int> posti[]
            = { { ncdVatRate, JT::JAmount }, { ncdVatTaxable, ncdVatRate },
                  { ncdVatAmount, ncdVatTaxable }, { ncdVatPercentNonDeductible, ncdVatAmount },
                  { ncdVatNonDeductible, ncdVatPercentNonDeductible },
                  { ncdVatPosted, ncdVatNonDeductible } };
        for (const auto& [ncd, posto] : posti) {
            iva.SetColonnaVisibile(ncd, true);
            iva.SetPosizione(ncd, base.GetPosizioneInLista(posto));
        }
        viste.SetVista(iva);
    }
    tabella->NotifyViewResetTable();
    return true;
}
