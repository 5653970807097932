#include "kivapp/contbase/statements/singleentryjournal.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/prefetchahead.h"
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

#include <algorithm>
#include <iterator>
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

// The account and operation types are one digit: read without the general
// conversion, which every journal line would go through twice.
int typeOf(const QString& testo)
{
    if (testo.size() == 1 && testo.at(0) >= QLatin1Char('0') && testo.at(0) <= QLatin1Char('9'))
        return testo.at(0).unicode() - '0';
    return CStringNumero::ConvToi(testo);
}

// A listed line's number as QString::number writes a positive number,
// without its locale machinery.
QString numberText(int numero)
{
    QChar cifre[12];
    int inizio = 12;
    do {
        cifre[--inizio] = QLatin1Char(char('0' + numero % 10));
        numero /= 10;
    } while (numero > 0);
    return QString(cifre + inizio, 12 - inizio);
}

bool isVatColumn(int ncd)
{
    // Most of a line's fields lie outside the VAT columns' span.
    if (ncd < vatColumns[0].first || ncd > std::end(vatColumns)[-1].second)
        return false;
    for (const auto& [prima, ultima] : vatColumns)
        if (ncd >= prima && ncd <= ultima)
            return true;
    return false;
}

// The lines of a transaction without VAT hold none: one search finds that
// out, instead of one for each range.
bool holdsVatColumn(const ContCampo& campi)
{
    for (auto it = campi.lowerBound(vatColumns[0].first), fine = campi.end();
         it != fine && (*it).ncd <= std::end(vatColumns)[-1].second; ++it)
        if (isVatColumn((*it).ncd))
            return true;
    return false;
}

// A listed line's fields written once into its copy: its number in
// JRowOrigin where it takes one (null otherwise), and room for the balance.
// Changing a shared copy afterwards would copy every field once more.
void fillListed(ContCampo& copia, const ContCampo& sorgente, const QString* numero)
{
    QVarLengthArray<ContCampo::Rif, 128> campi;
    for (const ContCampo::Voce campo : sorgente) {
        if (numero && campo.ncd >= JT::JRowOrigin) {
            campi.append({ JT::JRowOrigin, numero });
            numero = nullptr;
            if (campo.ncd == JT::JRowOrigin)
                continue;
        }
        campi.append({ campo.ncd, &campo.valore });
    }
    if (numero)
        campi.append({ JT::JRowOrigin, numero });
    copia.SetCampiCopia(campi.cbegin(), campi.cend(), 1);
}

// The work copy of `sorgente` made in a row object of a previous run: all
// but its fields, which the copy writes into the storage the row holds.
void refill(TipoRiga& riga, const TipoRiga& sorgente)
{
    ContCampo dati;
    dati.swap(riga.contDati);
    riga = sorgente;
    // Assignment leaves this out; a fresh copy would carry it.
    riga.nrRigaUndo = sorgente.nrRigaUndo;
    riga.contDati.swap(dati);
}

bool isTotalRow(const TipoRiga& riga)
{
    return riga.stileNr == StileRiga::BitBold && fieldOf(riga, JT::JAccount).isEmpty();
}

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
    // The rows of the previous run become this run's copies: a line copied
    // again into the row that held its copy finds its texts there already,
    // which spares releasing the row and copying the line anew.
    std::vector<std::unique_ptr<TipoRiga>> precedenti;
    KDTabDati* tabella
        = cartella->CreateTabDatiCopiaVuotaRiprendendo(TABLE_ID, JT::TABLE_ID, precedenti);
    if (!tabella)
        return nullptr;
    // The carried-forward row stood before the lines: last, the rows line
    // up with the lines they were copied from.
    if (!precedenti.empty() && isTotalRow(*precedenti.front()))
        std::rotate(precedenti.begin(), precedenti.begin() + 1, precedenti.end());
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

    std::vector<LineRead> letti;
    RigaList righe = riprendi(*tabJournal->GetRigheMap(KDTabDati::ListaBase), letti, precedenti);
    RigaList* risultato = tabella->GetRigheMap(KDTabDati::ListaBase);
    // A pass cancelled among the lines leaves the lines listed so far,
    // without total rows; a cancel after it leaves the journal without its
    // views and balances. Either way the table is what the run made.
    const bool passato = passa(tabella, righe, &letti);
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
    int tipoConto, const QString& data, int operazione) const
{
    if (tipoConto != JT::ACCOUNTTYPE_NORMAL
        || (operazione == JT::OPERATIONTYPE_OPENING && !param.includiApertura))
        return LinePlace::Skipped;
    if (param.periodo.DataPrima_Periodo(data))
        return LinePlace::Before;
    // Not before the period, a date lies within it unless it lies beyond.
    return param.periodo.DataOltre_Periodo(data) ? LinePlace::Skipped : LinePlace::Within;
}

SingleEntryJournal::LineRead SingleEntryJournal::readLine(const TipoRiga& riga) const
{
    // One walk over the line's fields: the pass reads every journal line.
    enum { Data, TipoConto, Operazione, Dare, Avere };
    const int ncds[] = { ncdDate, int(JT::JAccountType), int(JT::JOperationType),
        int(JT::JDebitAmount), int(JT::JCreditAmount) };
    static const QString vuoto;
    const QString* campi[5];
    riga.contDati.find(std::cbegin(ncds), std::cend(ncds), campi, &vuoto);
    LineRead letta;
    letta.operazione = typeOf(*campi[Operazione]);
    letta.posto = placeOf(typeOf(*campi[TipoConto]), *campi[Data], letta.operazione);
    // A line that neither counts nor shows: its amounts are not read.
    if (letta.posto != LinePlace::Skipped) {
        letta.dare = CDecimal(*campi[Dare]);
        letta.avere = CDecimal(*campi[Avere]);
    }
    return letta;
}

RigaList SingleEntryJournal::RiprendiMovimenti(const RigaList& righeJournal)
{
    std::vector<LineRead> letti;
    std::vector<std::unique_ptr<TipoRiga>> nessuna;
    return riprendi(righeJournal, letti, nessuna);
}

RigaList SingleEntryJournal::riprendi(const RigaList& righeJournal, std::vector<LineRead>& letti,
    std::vector<std::unique_ptr<TipoRiga>>& precedenti)
{
    // What the numbering, the earlier sums and the listed lines need of each
    // line is read once, in the lines' own order, which is far faster than
    // reaching each line in sorted order; so is the sort key, while the line
    // is at hand.
    const int n = righeJournal.count();
    std::vector<char> numerata(size_t(n), 0);
    // Per line, its place in `contate` (-1 for a line that neither counts
    // nor shows).
    std::vector<int> contata(size_t(n), -1);
    std::vector<LineRead> contate;
    contate.reserve(size_t(n));
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = param.periodo.ncdCampoPerSort;
    const bool ordinate = param.periodo.ncdCampoPerSort > 0;
    StruCampiChiaviSort::Raccolta chiavi(criterio, ordinate ? size_t(n) : 0);
    const auto& lista = righeJournal.listaRighe;
    for (int i = 0; i < n; ++i) {
        // The texts readLine reads are asked for too: they lie apart from the
        // line. The types are the few shared texts of small numbers, at hand
        // already: asking for them costs a search each and gains nothing.
        prefetchAhead(
            lista, size_t(i), { ncdDate, int(JT::JDebitAmount), int(JT::JCreditAmount) });
        const TipoRiga& riga = *lista[size_t(i)];
        LineRead letta = readLine(riga);
        numerata[size_t(i)] = letta.operazione == JT::OPERATIONTYPE_TRANSACTION
            || (letta.operazione == JT::OPERATIONTYPE_OPENING && param.includiApertura);
        if (letta.posto != LinePlace::Skipped) {
            contata[size_t(i)] = int(contate.size());
            contate.push_back(std::move(letta));
        }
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
    // The lines to copy with their numbers (0 for none), in sorted order;
    // the copies' pass then reaches no list at random.
    std::vector<std::pair<const TipoRiga*, int>> copie;
    copie.reserve(contate.size());
    letti.clear();
    letti.reserve(contate.size());
    int numero = 1;
    for (const int i : ordine) {
        if (const int c = contata[size_t(i)]; c >= 0) {
            const LineRead& letta = contate[size_t(c)];
            if (letta.posto == LinePlace::Before) {
                riportoDare += letta.dare;
                riportoAvere += letta.avere;
            } else {
                copie.emplace_back(lista[size_t(i)].get(), numerata[size_t(i)] ? numero : 0);
                letti.push_back(letta);
            }
        }
        if (numerata[size_t(i)])
            ++numero;
    }
    RigaList righe;
    righe.listaRighe.reserve(copie.size());
    const auto riga = [&](size_t k) { return copie[k].first; };
    for (size_t k = 0; k < copie.size(); ++k) {
        prefetchAhead(riga, copie.size(), k);
        const TipoRiga& sorgente = *riga(k);
        std::unique_ptr<TipoRiga> copia;
        if (k < precedenti.size()) {
            copia = std::move(precedenti[k]);
            refill(*copia, sorgente);
        } else {
            copia = std::make_unique<TipoRiga>(sorgente);
        }
        const int nr = copie[k].second;
        const QString testoNumero = nr > 0 ? numberText(nr) : QString();
        fillListed(copia->contDati, sorgente.contDati, nr > 0 ? &testoNumero : nullptr);
        righe.listaRighe.push_back(std::move(copia));
    }
    dataUltimaRiga = ordine.empty() ? QString() : fieldOf(*righeJournal.at(ordine.back()), ncdDate);
    return righe;
}

bool SingleEntryJournal::PassaMovimenti(KDTabDati* tabella, RigaList& righe)
{
    return passa(tabella, righe, nullptr);
}

bool SingleEntryJournal::passa(
    KDTabDati* tabella, RigaList& righe, const std::vector<LineRead>* letti)
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    RigaList* risultato = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    if (!risultato || !lingua)
        return false;
    Q_ASSERT(!letti || letti->size() == righe.listaRighe.size());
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
    bool annullato = false;
    {
        WaitToolAccess attesa(righe.count());
        LineRead propria;
        for (int i = 0; i < righe.count(); ++i) {
            if (!attesa.Step()) {
                annullato = true;
                break;
            }
            std::unique_ptr<TipoRiga>& puntatore = righe.listaRighe[size_t(i)];
            TipoRiga& riga = *puntatore;
            const LineRead& letta = letti ? (*letti)[size_t(i)] : (propria = readLine(riga));
            if (letta.posto == LinePlace::Skipped)
                continue;
            if (letta.posto == LinePlace::Before) {
                primaDare += letta.dare;
                primaAvere += letta.avere;
                continue;
            }
            // The work copy moves into the table.
            if (letta.operazione == JT::OPERATIONTYPE_OPENING)
                riga.CampoDatiSet(ncdDescription, apertura);
            riga.protezione = TipoRiga::Protetta;
            riga.SetTesto(QString());
            risultato->SetNrUnico(riga);
            risultato->listaRighe.push_back(std::move(puntatore));
            importiListati.emplace_back(letta.dare, letta.avere);
            periodoDare += letta.dare;
            periodoAvere += letta.avere;
        }
    }
    if (annullato) {
        tabella->NotifyViewEndResetTable();
        return false;
    }
    AggiornaCampiIva(*risultato);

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
    for (size_t i = 0; i < righe.listaRighe.size(); ++i) {
        // The rows lie apart in memory: each would wait for its fields.
        prefetchAhead(righe.listaRighe, i, { int(JT::JVatIsVatOperation) });
        attesa.Step();
        TipoRiga* riga = righe.listaRighe[i].get();
        if (!fieldOf(*riga, JT::JVatIsVatOperation).isEmpty())
            continue;
        if (holdsVatColumn(riga->contDati))
            for (const auto& [prima, ultima] : vatColumns)
                riga->contDati.CampoDatiVuotaTutti(prima, ultima);
        if (holdsVatColumn(riga->formule()))
            for (const auto& [prima, ultima] : vatColumns)
                riga->formuleScrivi().CampoDatiVuotaTutti(prima, ultima);
    }
}

bool SingleEntryJournal::withVat() const
{
    return !contBase || contBase->datiBaseConta.ConIva;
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
        // The balance written replaces the line's own.
        prefetchAhead(righe.listaRighe, i, { int(JT::JBalance) });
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
        const CDecimal risultato = saldo.SommaComeCella(dare, arrotonda) - avere;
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
