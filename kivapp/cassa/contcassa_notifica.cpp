// The reaction of income-and-expense files and cash books to changes of
// their rows: every "before" takes out what the stored row posts and every
// "after" completes the row and puts back what it posts now.
#include "kivapp/cassa/contcassa.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

namespace {

bool among(int ncd, std::initializer_list<int> colonne)
{
    return std::find(colonne.begin(), colonne.end(), ncd) != colonne.end();
}

// The transaction columns whose change can change what the row posts. The
// account column counts because an income-expense file posts on it.
bool postingColumn(int ncd)
{
    return among(ncd,
        { -2, -1, 1010, 1020, 1021, 1022, 1035, 1037, 1038, 1111, 1113, 1116, 1131, 1350, 1351,
            1352, 1357 });
}

// The account columns that posting writes: they never change what a
// transaction posts to the cash account.
bool postedColumn(int ncd)
{
    return among(ncd, { 1025, 1026, 1027, 1035, 1036 });
}

// Compared with postingColumn this adds 1060, 1061 and 1066 and leaves out 1038 and 1131. Column
// 1038 would have no effect here, since completeRow fills a row from an item only outside the
// budget.
bool budgetColumn(int ncd)
{
    return among(ncd,
        { -2, -1, 1010, 1020, 1021, 1022, 1035, 1037, 1060, 1061, 1066, 1111, 1113, 1116, 1350,
            1351, 1352, 1357 });
}

} // namespace

// Sends the change to the handler of its table, with false for "before". A change to a table that
// the file does not have is ignored, and the result is true on every path, so this step does not
// refuse a change.
bool ContCassa::ChangeNotifyCampoBefore(const TabDatiPosition& posizione)
{
    if (!GetCartella()->GetTabDati(posizione.nrTabella))
        return true;
    switch (posizione.nrTabella) {
    case 100:
    case 101:
        // Posting a transaction writes these account columns itself. Without this test, such a
        // write reported here would mark the whole cash balance as out of date although no cash
        // amount had changed.
        if (!postedColumn(posizione.nrColonna))
            markBalanceAll();
        ChangeNotifyTabConti(false, posizione);
        break;
    case 103:
        ChangeNotifyTabMov(false, posizione);
        break;
    case 106:
        ChangeNotifyTabBudget(false, posizione);
        break;
    case 107:
        ChangeNotifyTabItems(false, posizione);
        break;
    case 110:
        // A VAT code can be used by many transactions and can change what they post to the
        // account, so the whole balance is marked and not a single row.
        markBalanceAll();
        ChangeNotifyTabIva(false, posizione);
        break;
    default:
        break;
    }
    return true;
}

// Counterpart of ChangeNotifyCampoBefore with the same tests, so that a posting taken out there is
// put back here. Table 1001 is handled only after the change.
bool ContCassa::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    if (!GetCartella()->GetTabDati(posizione.nrTabella))
        return true;
    switch (posizione.nrTabella) {
    case 100:
    case 101:
        if (!postedColumn(posizione.nrColonna))
            markBalanceAll();
        ChangeNotifyTabConti(true, posizione);
        break;
    case 103:
        ChangeNotifyTabMov(true, posizione);
        break;
    case 106:
        ChangeNotifyTabBudget(true, posizione);
        break;
    case 107:
        ChangeNotifyTabItems(true, posizione);
        break;
    case 110:
        markBalanceAll();
        ChangeNotifyTabIva(true, posizione);
        break;
    case 1001:
        ChangeNotifyAfterTabEsempi(posizione);
        break;
    default:
        break;
    }
    return true;
}

// Copies the data of the item named in column 1038 into the transaction row. An empty or unknown
// id leaves the row alone and returns false. A found item returns true even if the row already
// held the same values.
bool ContCassa::fillFromItem(TipoRiga& riga)
{
    QString id = riga.CampoDatiGetString(1038);
    TipoContiBase::ContabilitaTrasformaInCC(id, QChar());
    int trovata = -1;
    if (id.isEmpty() || !TrovaConto(tabItems, id, trovata))
        return false;
    TipoRiga articolo;
    tabItems->RigaGet(trovata, articolo);
    // An empty value in the item does not erase what the row already has.
    const auto copia = [&](int daArticolo, int inRiga) {
        const QString valore = articolo.CampoDatiGetString(daArticolo);
        if (!valore.isEmpty())
            riga.CampoDatiSet(inRiga, valore);
    };
    copia(1012, 1012);
    const QString conto = articolo.CampoDatiGetString(1015);
    int tabella = 0;
    int r = -1;
    // The table in which the account is found chooses the column: one from table 101 goes into the
    // category 1350, any other into the account 1357. An id that is not found is not copied.
    if (!conto.isEmpty() && TrovaContoTabContoID(conto, tabella, r))
        riga.CampoDatiSet(tabella == 101 ? 1350 : 1357, conto);
    copia(1018, 1036);
    copia(1019, 1037);
    // The VAT values are refreshed here because completeRow does so only when 1111, 1350 or 1357
    // is the changed column, and here it is 1038.
    ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
    return true;
}

// Fills in the computed fields of a row after a change and tells whether something in it changed.
// The order matters: the item may set price and category, the VAT code may follow from the
// category, and the amounts are worked out last from all of these. It changes only the row passed
// in; storing it is left to the caller.
bool ContCassa::completeRow(TipoRiga& riga, const TabDatiPosition& posizione, bool budget)
{
    const int ncd = posizione.nrColonna;
    bool cambiata = false;
    if (!budget) {
        cambiata |= ChangeNotifyTabMov_ModificaBlocco(riga);
        if (ncd == 1038 && tabItems)
            cambiata |= fillFromItem(riga);
    }
    if (datiBaseConta.ConIva) {
        if (ncd == 1111)
            cambiata |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
        // A new category or account may bring another VAT code, so the code is taken over first
        // and its values are fetched afterwards. The other way round, the row would keep the
        // values of the old code.
        if (ncd == 1350 || ncd == 1357) {
            cambiata |= ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(riga, posizione, true);
            cambiata |= ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true);
        }
    }
    QString quantita;
    QString prezzo;
    QString categoria;
    QString entrate;
    QString uscite;
    // The fields are read only now, so they include what fillFromItem may have written above.
    readFields(riga,
        { { 1035, &quantita }, { 1037, &prezzo }, { 1350, &categoria }, { 1351, &entrate },
            { 1352, &uscite } });
    // One of the two fields is enough to make the product replace the typed amounts; with both
    // empty the typed amounts stay. The sign picks the column: 3 times -25 gives -75, so 1351 is
    // emptied and 1352 receives 75, while 3 times 25 puts 75 into 1351 and empties 1352. A product
    // of zero counts as income.
    if (!budget && (!quantita.isEmpty() || !prezzo.isEmpty())) {
        CDecimal prodotto(quantita);
        prodotto *= CDecimal(prezzo);
        const QString importo
            = prodotto.Abs().GetAsQString(GetCartella()->GetDatiBase().GetArrotondaImporto());
        const bool negativo = prodotto.GetSign() < 0;
        entrate = negativo ? QString() : importo;
        uscite = negativo ? importo : QString();
        cambiata |= riga.CampoDatiSetIfDifferent(1351, entrate);
        cambiata |= riga.CampoDatiSetIfDifferent(1352, uscite);
    }
    cambiata |= calculateAmounts(riga, entrate, uscite, categoria);
    return cambiata;
}

bool ContCassa::fillDescriptions(TipoRiga& riga, const TipoMovCassa& mov)
{
    // A part whose account was not found has a negative row number and gives an empty text.
    // Removing or mistyping an account therefore also clears the old description.
    const auto descrizione = [&](const TipoMovBaseConto& parte) {
        QString testo;
        if (parte.nrRigaConto >= 0)
            CampoDatiGetTabConto(parte.nrTabConto, parte.nrRigaConto, 1012, testo);
        return testo;
    };
    bool cambiata = false;
    if (IsSemplice())
        cambiata |= riga.CampoDatiSetIfDifferent(1358, descrizione(mov.conto));
    cambiata |= riga.CampoDatiSetIfDifferent(1356, descrizione(mov.categoria));
    cambiata |= riga.CampoDatiSetIfDifferent(1120, descrizione(mov.contoIva));
    cambiata |= riga.CampoDatiSetIfDifferent(1028, descrizione(mov.cc1));
    cambiata |= riga.CampoDatiSetIfDifferent(1029, descrizione(mov.cc2));
    cambiata |= riga.CampoDatiSetIfDifferent(1025, descrizione(mov.cc3));
    return cambiata;
}

// Takes out or puts back the postings of one transaction. Before the change the row is parsed
// exactly as stored, without completing it, so that the amounts taken out are those posted
// earlier. After the change it is completed, parsed, checked and stored, and then posted with its
// new values.
void ContCassa::ChangeNotifyTabMov(bool dopo, const TabDatiPosition& posizione)
{
    // The test depends only on the table and the column, so "before" and "after" decide alike. If
    // just one of the two went on, the totals would keep a posting twice or lose it.
    if (!tabMov || !postingColumn(posizione.nrColonna))
        return;
    markBalanceRows(posizione.nrRiga, posizione.nrColonna < 0);
    // The full pass completes each row where it is stored: nothing reads a
    // transaction row meanwhile, and a row that changes keeps no undo index,
    // as one stored back from a copy would.
    RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
    const bool sulPosto = passOpen && posizione.sourceRequest == TabDatiPosition::SourceRicalcola;
    if (posizione.nrRiga < 0 || posizione.nrRiga >= righe->count())
        return;
    std::optional<TipoRiga> copia;
    if (!sulPosto)
        righe->RigaGet(posizione.nrRiga, copia.emplace());
    TipoRiga& riga = sulPosto ? *righe->listaRighe[size_t(posizione.nrRiga)] : *copia;
    // A locked row is not completed, so its fields stay as they are. It is still parsed, checked
    // and posted like the others.
    const bool completa = dopo && riga.protezione != TipoRiga::Bloccata;
    bool cambiata = completa && completeRow(riga, posizione, false);

    KeptRecord<TipoMovCassa>::Use uso(notifyRecord);
    TipoMovCassa& movimento = uso.record();
    // Parsing has to follow completeRow, because the record is built from the row and would
    // otherwise be posted with the amounts from before the change.
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
    bool erroreCambiato = false;
    if (dopo) {
        TipoMov_VisualizzaErrori(tabMov, movimento);
        const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(movimento.tipoErrore);
        if (riga.tipoErrore != tipo) {
            riga.tipoErrore = tipo;
            cambiata = erroreCambiato = true;
        }
        if (completa) {
            cambiata |= ChangeNotifyMov_RiempiCampiExtra_Cassa(riga, movimento);
            cambiata |= fillDescriptions(riga, movimento);
        }
        // During a full pass the cash amount of each row is put aside at the row's own index. The
        // size test skips rows beyond the space prepared for the pass.
        if (passOpen && size_t(posizione.nrRiga) < passCashAmounts.size()) {
            passCashAmounts[size_t(posizione.nrRiga)]
                = { movimento.RegistraConto(), movimento.valoreRegistraConto };
            ++passRowsParsed;
        }
    }
    if (cambiata) {
        // Computed fields: no undo step and no new notification.
        if (sulPosto)
            riga.nrRigaUndo = 0;
        else
            righe->RigaSet(posizione.nrRiga, riga);
        tabMov->NotifyViewRowsDataChanged(posizione.nrRiga);
        if (erroreCambiato)
            tabMov->NotifyViewHeaderDataChanged(Qt::Vertical, posizione.nrRiga);
    }
    // The return comes after the row has been stored, so a transaction that does not post still
    // shows its computed fields and its error state.
    if (movimento.nonRegistrare)
        return;
    datiBaseConta.DeveRicalcolareTotali = true;
    TipoMov_RegistraConto(movimento, dopo, REGISTRA_TOTALI);
    TipoMov_RegistraCategoria(movimento, dopo, REGISTRA_TOTALI);
    // A cost centre that does not post has nothing to take out or put back.
    if (movimento.cc3.registra)
        TipoMov_RegistraCC3(movimento, dopo, REGISTRA_TOTALI);
    if (movimento.cc1.registra)
        TipoMov_RegistraCC1(movimento, dopo, REGISTRA_TOTALI);
    if (movimento.cc2.registra)
        TipoMov_RegistraCC2(movimento, dopo, REGISTRA_TOTALI);
    if (datiBaseConta.ConIva)
        TipoMov_RegistraContoIva(movimento, dopo, REGISTRA_TOTALI);
}

// Entry point for callers that have only the row. completeRow calls calculateAmounts directly
// because it already holds the texts, including amounts it has just replaced.
bool ContCassa::ChangeNotifyTabMov_CalcolaImportiIva(TipoRiga& riga)
{
    return calculateAmounts(riga, riga.CampoDatiGetString(1351), riga.CampoDatiGetString(1352),
        riga.CampoDatiGetString(1350));
}

// Works out the signed amount of the row and how much of it goes to the account (1354) and to the
// category (1355). Without VAT, or when the VAT calculation fails, both get the full amount.
bool ContCassa::calculateAmounts(
    TipoRiga& riga, const QString& entrate, const QString& uscite, const QString& testoCategoria)
{
    const QString importo = CalcolaImportoMov(entrate, uscite);
    const QString categoria = GetCampoConParti().GetPartByIndex(testoCategoria, 0);
    QString conto = importo;
    QString sullaCategoria = importo;
    bool ivaCambiata = false;
    if (datiBaseConta.ConIva) {
        TipoMovCalcIva iva(this);
        const bool riuscito = iva.CalcolaImportiIva(riga, importo);
        // Taken before the result is tested: the calculation writes into the row itself, and what
        // it wrote must count as a change even if it did not succeed.
        ivaCambiata = iva.righeScritte;
        if (riuscito) {
            const QString lordo = riga.CampoDatiGetString(1121);
            const QString senzaIva = riga.CampoDatiGetString(1122);
            const int segno = CStringNumero::ImportoGetSign(importo);
            const int segnoIva = CStringNumero::ImportoGetSign(riga.CampoDatiGetString(1117));
            // When the amount and the VAT have opposite signs, the account gets 1121 and the
            // category 1122. With amount 110, VAT -10, 1121 at 110 and 1122 at 100, the account
            // gets 110 and the category 100. With equal signs the two are swapped.
            if (segno == segnoIva) {
                conto = senzaIva;
                sullaCategoria = lordo;
            } else {
                conto = lordo;
                sullaCategoria = senzaIva;
            }
            // An expense gives both parts a minus: with amount -110, VAT 10, 1121 at 110 and 1122
            // at 100, the results are -110 and -100.
            if (segno < 0) {
                conto = CStringNumero::ImportoSetSegnoNegativo(conto);
                sullaCategoria = CStringNumero::ImportoSetSegnoNegativo(sullaCategoria);
            }
        }
    }
    // The results are joined with |= and not with ||, which would stop at the first change and
    // leave the remaining columns unwritten.
    bool cambiata = riga.CampoDatiSetIfDifferent(1359, importo);
    cambiata |= riga.CampoDatiSetIfDifferent(1354, conto);
    cambiata |= riga.CampoDatiSetIfDifferent(1355, sullaCategoria);
    cambiata |= riga.CampoDatiSetIfDifferent(1123, categoria);
    return cambiata || ivaCambiata;
}

// Takes the VAT code from the row's category and, when forced, the VAT number from its account.
// Unforced, it touches the code only if the row already uses column 1111. A category without a
// code leaves the row's code as it is.
bool ContCassa::ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(
    TipoRiga& riga, const TabDatiPosition& posizione, bool forza)
{
    TipoMovCassa movimento;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
    bool cambiata = false;
    if (forza || riga.IsCampoDatiUsed(1111)) {
        const TipoMovBaseConto& cat = movimento.categoria;
        QString codice;
        if (cat.nrRigaConto >= 0)
            CampoDatiGetTabConto(cat.nrTabConto, cat.nrRigaConto, 1042, codice);
        QString attuale = TipoContiBase::ContoCommentato_Rimuovi(riga.CampoDatiGetString(1111));
        // The leading minus is ignored in the comparison. If the row has -V80 and the category
        // V80, the two count as equal and the minus in the row is kept.
        if (attuale.startsWith(QLatin1Char('-')))
            attuale.remove(0, 1);
        if (!codice.isEmpty() && codice != attuale)
            cambiata |= riga.CampoDatiSetIfDifferent(1111, codice);
    }
    if (forza && movimento.conto.nrRigaConto >= 0) {
        QString numero;
        CampoDatiGetTabConto(100, movimento.conto.nrRigaConto, 1040, numero);
        if (!numero.isEmpty())
            cambiata |= riga.CampoDatiSetIfDifferent(1118, numero);
    }
    return cambiata;
}

// Adds to the fields of the base class the amounts that this transaction posts to the account
// (1400) and to the category (1401).
bool ContCassa::ChangeNotifyMov_RiempiCampiExtra_Cassa(TipoRiga& riga, const TipoMovCassa& mov)
{
    bool cambiata = ChangeNotifyMov_RiempiCampiExtra_Base(riga, mov);
    QString importo;
    mov.GetImportoRegistraConto(importo);
    cambiata |= riga.CampoDatiSetIfDifferent(1400, importo);
    mov.GetImportoRegistraCategoria(importo);
    cambiata |= riga.CampoDatiSetIfDifferent(1401, importo);
    return cambiata;
}

// Completes a row that has no position in the table yet, hence row -1. The call is unforced, so
// 1118 is not touched. Tables other than 103 and files without VAT are left alone.
void ContCassa::CompletaRiga(int nrTabella, TipoRiga& riga)
{
    if (nrTabella != 103 || !datiBaseConta.ConIva)
        return;
    ChangeNotifyTabMov_RiprendiDatiIvaDaTabConti(riga,
        TabDatiPosition(103, KDTabDati::ListaBase, -1, 0, TabDatiPosition::SourceNone), false);
}

// The shared last step of the posting methods below. The flag differenza is true for account,
// category and VAT account and false for cost centres, which therefore affect neither the
// difference nor the segments. The result is always true, so a false from a caller means that the
// record gave no amount to post.
bool ContCassa::postPart(const TipoMovBaseConto& parte, const QString& importo,
    const CDecimal& valore, bool aggiungi, TipoRegistra tipo, bool differenza)
{
    const bool conImporto = !importo.isEmpty();
    // The difference shows whether the postings balance. Adding a transaction of 100 with its
    // account in table 100 and its category in 101 gives +100 and then -100, so zero remains.
    // Taking it out reverses both signs. Only the totals run keeps this sum.
    if (conImporto && differenza && tipo == REGISTRA_TOTALI) {
        // Accounts count as given, categories as taken.
        const bool aggiunge = (parte.nrTabConto == 100) == aggiungi;
        if (aggiunge)
            datiBaseConta.DifferenzaMovimenti += valore;
        else
            datiBaseConta.DifferenzaMovimenti -= valore;
    }
    if (conImporto)
        RegistraMovPositivoNegativo(valore, parte.nrTabConto, parte.nrRigaConto, aggiungi, tipo);
    if (differenza)
        RegistraMovSegmento(parte.csContoSenzaCommento, importo, aggiungi, tipo);
    return true;
}

bool ContCassa::TipoMov_RegistraConto(const TipoMovCassa& mov, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    return mov.GetImportoRegistraConto(importo)
        && postPart(mov.conto, importo, mov.valoreRegistraConto, aggiungi, tipo, true);
}

bool ContCassa::TipoMov_RegistraCategoria(const TipoMovCassa& mov, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    return mov.GetImportoRegistraCategoria(importo)
        && postPart(mov.categoria, importo, mov.valoreRegistraCategoria, aggiungi, tipo, true);
}

// The record holds ready decimal values for account and category only. For the VAT account, as for
// the cost centres below, the text is converted here.
bool ContCassa::TipoMov_RegistraContoIva(const TipoMovCassa& mov, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    QString divisa;
    return mov.GetImportoRegistraContoIva(importo, divisa)
        && postPart(mov.contoIva, importo, CDecimal(importo), aggiungi, tipo, true);
}

bool ContCassa::TipoMov_RegistraCC1(const TipoMovCassa& mov, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    QString divisa;
    return mov.GetImportoRegistraCC1(importo, divisa)
        && postPart(mov.cc1, importo, CDecimal(importo), aggiungi, tipo, false);
}

bool ContCassa::TipoMov_RegistraCC2(const TipoMovCassa& mov, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    QString divisa;
    return mov.GetImportoRegistraCC2(importo, divisa)
        && postPart(mov.cc2, importo, CDecimal(importo), aggiungi, tipo, false);
}

bool ContCassa::TipoMov_RegistraCC3(const TipoMovCassa& mov, bool aggiungi, TipoRegistra tipo)
{
    QString importo;
    QString divisa;
    return mov.GetImportoRegistraCC3(importo, divisa)
        && postPart(mov.cc3, importo, CDecimal(importo), aggiungi, tipo, false);
}

// Reacts to a change in the accounts or categories table. Only the few columns tested first lead
// to a check of the row; the others at most ask for new totals.
void ContCassa::ChangeNotifyTabConti(bool dopo, const TabDatiPosition& posizione)
{
    KDTabDati* tabella = GetTabConto(posizione.nrTabella);
    if (!tabella)
        return;
    const int col = posizione.nrColonna;
    if (!among(col, { 1010, 1011, 1014, 1024, -1, -2 })) {
        if (among(col, { 1035, 1037, 1039 })
            || AppExtention::ColonnaUtenteDaTotalizzare(tabella, col))
            datiBaseConta.DeveRicalcolareTotali = true;
        return;
    }
    datiBaseConta.DeveRicalcolareTotali = true;
    if (col == 1024 && datiBaseConta.ConTabBudget)
        datiBaseConta.DeveRicalcolareBudget = true;
    TipoRiga riga;
    if (!tabella->RigaGet(posizione.nrRiga, riga))
        return;
    TipoContiCassa conti;
    TipoConti_RiempiTipoConti(tabella, posizione.nrRiga, riga, conti);
    // Transactions post by id: when an id they use appears or disappears,
    // only a full recalculation puts their postings right.
    if ((col == 1011 || col < 0) && posizione.sourceRequest != TabDatiPosition::SourceRicalcola
        && !conti.csConto.isEmpty()
        && (dopo ? transactionsReferTo(conti.csConto, { 1350, 1357, 1114 }) : riga.IsCampoDatiUsed(1026, 1027)))
        datiBaseConta.DeveRicalcolareTutto = true;
    if (!dopo)
        return;
    if (col == 1011 && posizione.nrRiga > 0 && IsRigaSoloConto(riga)
        && inheritGr(tabella, posizione.nrRiga, riga)) {
        // inheritGr stores a changed copy of the row, so row and record are read again. Otherwise
        // the error check below would work with the row from before 1014 was filled in.
        tabella->RigaGet(posizione.nrRiga, riga);
        TipoConti_RiempiTipoConti(tabella, posizione.nrRiga, riga, conti);
    }
    // The balance is opening plus 1026 minus 1027: with 100, 250 and 75 it becomes 275. It is
    // renewed here when the opening amount or the row itself changes.
    if (among(col, { -1, -2, 1024 })) {
        const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
        QString saldo = CStringNumero::ImportoAddiziona(
            riga.CampoDatiGetString(1024), riga.CampoDatiGetString(1026), arrotonda);
        saldo = CStringNumero::ImportoSottrae(saldo, riga.CampoDatiGetString(1027), arrotonda);
        tabella->CampoDatiSetNumber(
            posizione.nrRiga, 1025, saldo, arrotonda, tipoScriviSostituisci);
    }
    TipoConti_VisualizzaErrori(tabella, conti);
    const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(conti.tipoErrore);
    // Written only when it differs, so an unchanged error state causes no write to the table.
    if (tabella->GetTipoErroreRiga(posizione.nrRiga) != tipo)
        tabella->SetTipoErroreRiga(posizione.nrRiga, tipo);
}

// Gives a row the 1014 value of the nearest row above that is not empty. That row must have an id
// in 1011 and a value in 1014; if it does not, the search goes no further up. False means that
// nothing was stored.
bool ContCassa::inheritGr(KDTabDati* tabella, int nrRiga, const TipoRiga& riga)
{
    TipoRiga sopra;
    int r = nrRiga - 1;
    for (; r >= 1; --r) {
        tabella->RigaGet(r, sopra);
        if (!sopra.IsRigaVuota())
            break;
    }
    if (r < 1)
        return false;
    const QString gr = sopra.CampoDatiGetString(1014);
    if (sopra.CampoDatiGetString(1011).isEmpty() || gr.isEmpty())
        return false;
    TipoRiga nuova = riga;
    nuova.CampoDatiSet(1014, gr);
    return tabella->RigaSet(nrRiga, nuova);
}

// A budget row is completed and checked like a transaction, but nothing is posted from here: the
// handler only asks for the budget to be recalculated. The request is made before the column test,
// so a change in any column of the table triggers it.
void ContCassa::ChangeNotifyTabBudget(bool dopo, const TabDatiPosition& posizione)
{
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    if (!tabella)
        return;
    datiBaseConta.DeveRicalcolareBudget = true;
    if (posizione.nrTabella != 106 || !budgetColumn(posizione.nrColonna))
        return;
    TipoRiga riga;
    if (!tabella->RigaGet(posizione.nrRiga, riga))
        return;
    completeRow(riga, posizione, true);
    TipoMovCassa movimento;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
    // Before the change the work was done on a local copy, which is dropped here. The stored row
    // is untouched.
    if (!dopo)
        return;
    TipoMov_VisualizzaErrori(tabella, movimento);
    riga.tipoErrore = static_cast<TipoRiga::TipoErroreRiga>(movimento.tipoErrore);
    ChangeNotifyMov_RiempiCampiExtra_Cassa(riga, movimento);
    fillDescriptions(riga, movimento);
    // Stored through the row list and not through the table, as for transactions, because these
    // are computed fields that must not be reported as a new change.
    tabella->GetRigheMap(KDTabDati::ListaBase)->RigaSet(posizione.nrRiga, riga);
    tabella->NotifyViewRowsDataChanged(posizione.nrRiga);
    tabella->NotifyViewHeaderDataChanged(Qt::Vertical, posizione.nrRiga);
}
