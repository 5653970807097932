// Conversion of accounting files into new income-and-expense files or cash
// books: another income-and-expense type, or a double-entry file, whose
// engine is reached through the accounting base only. The new document's
// rows are changed directly, without undo or notification: the full
// recalculation at the end brings every computed value and view up to date.
#include "kivapp/cassa/contcassa.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/basecolumns.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <memory>

namespace {

constexpr int idDocumenti = 60;
constexpr int idMovimenti = 103;
// Both limits are inclusive: 20000 and 21998 count as user tables, 21999 does not.
constexpr int primaTabellaUtente = 20000;
constexpr int ultimaTabellaUtente = 21998;

// The table pointer is not tested here, so callers check it first. The reference leads to the
// table's own rows, and what is written through it changes the document at once.
RigaList& rowsOf(KDTabDati* tabella, int lista = RigaList::ListaBase)
{
    return *tabella->GetRigheMap(lista);
}

// The new document of a conversion, or null; a document whose engine is no
// income-and-expense engine is released.
ContCassa* createIncomeExpense(const OpzioniCreaCartella& opzioni, bool conDialogo)
{
    if (!ToolMgr::cartMgr)
        return nullptr;
    KivCartella* nuova = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(opzioni, conDialogo);
    if (!nuova)
        return nullptr;
    if (auto* cassa = qobject_cast<ContCassa*>(nuova->GetKivAction()))
        return cassa;
    // The caller gets null and would have no way to reach the document already created, so it is
    // released here.
    ToolMgr::cartMgr->RilasciaKivCartella(nuova, false);
    return nullptr;
}

// The section code read as a number: 1 or 2 the balance sheet, 3 or 4 the
// income statement.
int sectionOf(const TipoRiga& riga)
{
    return CStringNumero::ConvToi(riga.CampoDatiGetString(BaseColumns::CD_BASE_SECTION));
}

// One side of a double-entry transaction: the account as typed (empty when
// commented out), its id, its base class and what the row posts to it.
struct Side
{
    QString testo;
    QString conto;
    int classe = 0;
    QString importo;

    // These three tests exclude each other and cover every class: zero or less is none, 3 and 4
    // are result, and the other positive classes, such as 1, 2, 5 and 6, are balance. An account
    // that was typed but not found also counts as none, although testo is filled.
    bool none() const { return classe <= 0; }
    bool result() const { return classe == 3 || classe == 4; }
    bool balance() const { return !none() && !result(); }
};

// Reads one side of a double-entry row. The class comes from column 1013 of the old chart; when
// that gives zero, the tables of the new file decide, so they must be filled before the first
// call. testo keeps the whole typed text for the new row, while conto is just its first part, used
// for the search.
Side sideOf(
    const ContCassa& nuovo, ContBase* doppia, const TipoRiga& riga, int ncdConto, int ncdImporto)
{
    Side lato;
    lato.testo = TipoContiBase::ContoCommentato_Rimuovi(riga.CampoDatiGetString(ncdConto));
    lato.conto = doppia->GetCampoConParti().GetPartByIndex(lato.testo, 0);
    lato.importo = riga.CampoDatiGetString(ncdImporto);
    int trovata = -1;
    QString classe;
    if (!lato.conto.isEmpty() && doppia->TrovaContoTabConti1(lato.conto, trovata))
        doppia->CampoDatiGetTabConto(100, trovata, 1013, classe);
    lato.classe = nuovo.ConvertiDaDoppia_RiprendiDati_TrovaClasse(
        lato.conto, CStringNumero::ConvToi(classe));
    return lato;
}

} // namespace

// Chooses the way by the group of the requested type: 100 goes to the registered double-entry
// engine, 110 and 130 are built here, and another group gives null without creating a document.
KivCartella* ContCassa::ConvertiInNuova(CartellaAppDes& tipo)
{
    // Lives until the function returns, so it spans the whole conversion, the comparison of
    // balances included.
    WaitToolAccess progresso(1);
    OpzioniCreaCartella opzioni(GetCartella(), 0);
    opzioni.tipo = tipo;
    switch (tipo.gruppo) {
    case 100: {
        // The double-entry engine converts from income and expense itself.
        KivCartella* nuova = ConvertWithRegisteredEngine(tipo.gruppo, this, opzioni, true);
        // The balances are compared only when the new document really has a double-entry engine; a
        // null document skips the check and is returned as it is.
        auto* nuovo = nuova ? qobject_cast<ContBase*>(nuova->GetKivAction()) : nullptr;
        if (nuovo && nuovo->IsDoppia())
            ConvertiInNuova_Verifica_SaldiContiUguali(this, nuovo, true);
        return nuova;
    }
    case 110:
    case 130:
        return ConvertiNuova_CreaDaSemplice(opzioni, true);
    default:
        return nullptr;
    }
}

// Takes everything over from this file first, then removes or adapts what the new type does not
// have, and recalculates last. The steps that look at the rows therefore have to stay after the
// merge.
KivCartella* ContCassa::ConvertiNuova_CreaDaSemplice(
    const OpzioniCreaCartella& opzioni, bool conDialogo)
{
    ContCassa* nuovo = createIncomeExpense(opzioni, conDialogo);
    if (!nuovo)
        return nullptr;
    KivCartella* nuova = nuovo->GetCartella();
    KivCartella* sorgente = GetCartella();
    nuova->CopiaDatiBase(sorgente, 1);
    secureHash(nuova);
    nuova->ConvertiNuova_CreaTabDatiUserDefined(sorgente);
    nuova->MergeDati_MergeDataUnits(sorgente, false);
    nuovo->ArrotondaImportiTutti();

    // The accounts table of a cash book is protected and takes no merged rows, so between two cash
    // books its rows are handed over whole.
    if (IsCassa() && nuovo->IsCassa() && tabConti && nuovo->tabConti)
        nuovo->tabConti->SetRighe(&rowsOf(tabConti));
    // In an income-and-expense file the cash account is an account like the others. Its special
    // protection is lifted, while rows protected for another reason stay protected; the system
    // code is emptied on all rows of the list.
    if (nuovo->IsSemplice() && nuovo->tabConti) {
        RigaList& conti = rowsOf(nuovo->tabConti);
        for (int i = 0; i < conti.count(); ++i) {
            TipoRiga riga = *conti.at(i);
            if (riga.protezione == TipoRiga::TipoProtezione(ProtezioneRigheContoCassa))
                riga.protezione = TipoRiga::NonProtetta;
            riga.CampoDatiVuota(BaseColumns::CD_BASE_SYSCOD);
            conti.RigaSet(i, riga);
        }
    }
    // A cash book has a single account, so the account column 1357 has no use there. It is emptied
    // in all the row lists of the table, not just in the base list.
    if (nuovo->IsCassa() && IsSemplice() && nuovo->tabMov) {
        for (const int lista : nuovo->tabMov->GetRigheMapId())
            rowsOf(nuovo->tabMov, lista).CampoDatiVuotaTutti(1357);
    }
    // The opposite direction: the account that a cash book leaves unsaid has to be written into
    // the rows.
    if (nuovo->IsSemplice() && IsCassa())
        nuovo->ConvertiNuova_ConvertiDaCassaPerSemplice(this);

    // A reference, so the name cleared further down is cleared in the new document itself.
    DatiBaseConta& dati = nuovo->datiBaseConta;
    // This test and the three after it act when the source has a feature that the new file lacks.
    // In the other cases there is nothing to remove: a feature that only the new file has starts
    // with no data.
    if (datiBaseConta.ConIva && !dati.ConIva)
        nuovo->Cancella_DatiColonneIva();
    if (datiBaseConta.ConIndirizziInTabConti && !dati.ConIndirizziInTabConti)
        nuovo->Cancella_DatiIndirizziTabConti();
    if (datiBaseConta.ConContiMinuscolo && !dati.ConContiMinuscolo)
        nuovo->AggiungiFunzionalita_ContiMaiuscolo(false, true);
    if (datiBaseConta.ConColonneQuantita && !dati.ConColonneQuantita)
        nuovo->Cancella_DatiColonneQuantita();

    // Comes after the account column is settled, because it rewrites the transaction rows as they
    // stand then.
    nuovo->ConvertiNuova_CassaAggiustaMovimenti();
    nuovo->Blocco_SbloccaConta_Rimuovi(QString(), false);
    dati.NomeFileAnnoPrecedente.clear();
    nuovo->RicalcolaTutto();
    nuovo->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return nuova;
}

void ContCassa::ConvertiNuova_ConvertiDaCassaPerSemplice(ContCassa* cassa)
{
    // The id is read from the source cash book: the caller has already emptied the system codes in
    // the new accounts table, so the new document could no longer tell which account it was.
    const QString conto = cassa ? cassa->GetContoCassa_ID() : QString();
    if (conto.isEmpty() || !tabMov)
        return;
    RigaList& righe = rowsOf(tabMov);
    for (int i = 0; i < righe.count(); ++i) {
        // Rows that use neither an amount nor a category, such as plain text rows, stay without an
        // account.
        if (righe.at(i)->IsCampoDatiUsed(1351, 1352, 1350))
            righe.CampoDatiSet(i, 1357, conto);
    }
}

// Frees the transaction rows from protection and system codes and fits their amounts to the
// columns of the new table. It works on a copy of each row and then puts the copy back in the same
// place.
void ContCassa::ConvertiNuova_CassaAggiustaMovimenti()
{
    if (!tabMov)
        return;
    const bool entrate = tabMov->ExistColonna(1351);
    const bool uscite = tabMov->ExistColonna(1352);
    RigaList& righe = rowsOf(tabMov);
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga riga = *righe.at(i);
        riga.protezione = TipoRiga::NonProtetta;
        riga.CampoDatiVuota(BaseColumns::CD_BASE_SYSCOD);
        // With 50 in 1351 and 80 in 1352, a table with both columns ends with 30 in expenses, and
        // a table with just the income column ends with -30 there. With neither column the amounts
        // are not touched.
        RigaMovimenti_SetImporto(
            riga, riga.CampoDatiGetString(1351), riga.CampoDatiGetString(1352), entrate, uscite);
        righe.RigaSet(i, riga);
    }
}

// Builds the new document in two parts: the tables that mean the same in both kinds of file are
// merged here, and the accounting tables are translated by ConvertiDaDoppia_RiprendiDati. The work
// is done on the new engine, not on this one.
KivCartella* ContCassa::ConvertiDaDoppia_CreaNuovaTipoFornito(
    ContBase* doppia, const OpzioniCreaCartella& opzioni, bool conDialogo)
{
    // A cash book has no place for the chart of a double-entry file.
    if (!doppia || !doppia->GetCartella() || !doppia->IsDoppia() || opzioni.tipo.gruppo != 110)
        return nullptr;
    ContCassa* nuovo = createIncomeExpense(opzioni, conDialogo);
    if (!nuovo)
        return nullptr;
    KivCartella* nuova = nuovo->GetCartella();
    KivCartella* sorgente = doppia->GetCartella();
    nuova->CopiaDatiBase(sorgente, 1);
    secureHash(nuova);
    nuova->ConvertiNuova_CreaTabDatiUserDefined(sorgente);
    for (KivDataUnit* unita : nuova->GetKivDataUnitList(false, false)) {
        auto* tabella = qobject_cast<KDTabDati*>(unita);
        if (!tabella)
            continue;
        const int id = tabella->GetId();
        KivDataUnit* altra = nullptr;
        // User tables are matched by their XML name and not by id; the documents table has one
        // fixed id and is fetched by it. Tables outside these two cases are left to the
        // translation below.
        if (id >= primaTabellaUtente && id <= ultimaTabellaUtente)
            altra = sorgente->GetKivDataUnitFromNameXml(tabella->GetNameXML(), true);
        else if (id == idDocumenti)
            altra = sorgente->GetTabDati(idDocumenti);
        if (altra)
            tabella->MergeDati(altra, false);
    }
    nuovo->ConvertiDaDoppia_RiprendiDati(doppia);
    nuovo->Blocco_SbloccaConta_Rimuovi(QString(), false);
    // The section codes come along with the copied rows and have done their work once the rows are
    // divided between the two tables, so they are removed after the translation and before the
    // recalculation.
    Cancella_DatiColonneSezioni(nuovo->tabConti);
    Cancella_DatiColonneSezioni(nuovo->tabCategorie);
    nuovo->datiBaseConta.NomeFileAnnoPrecedente.clear();
    nuovo->RicalcolaTutto();
    nuovo->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return nuova;
}

// The order matters: accounts and categories first, then the keys, then transactions and budget,
// whose rows are sorted by looking accounts up in the tables just filled. Without the three main
// tables nothing is changed and the answer is false.
bool ContCassa::ConvertiDaDoppia_RiprendiDati(ContBase* doppia)
{
    if (!doppia || !tabConti || !tabCategorie || !tabMov)
        return false;
    if (tabIvaCod && doppia->tabIvaCod)
        tabIvaCod->SetRighe(&rowsOf(doppia->tabIvaCod));

    if (KDTabDati* piano = doppia->tabConti) {
        const RigaList& righe = rowsOf(piano);
        const std::unique_ptr<TipoContiBase> letto(doppia->CreaTipoConti());
        // The destination is kept from row to row: a row with neither a section nor a deciding
        // class follows the row before it. The first such rows go to the accounts.
        KDTabDati* destinazione = tabConti;
        const auto bySection = [this, &destinazione](int sezione) {
            if (sezione == 1 || sezione == 2)
                destinazione = tabConti;
            else if (sezione == 3 || sezione == 4)
                destinazione = tabCategorie;
        };
        for (int i = 0; i < righe.count(); ++i) {
            TipoRiga copia = *righe.at(i);
            QString conto;
            QString apertura;
            if (letto && doppia->TipoContiBase_RiempiTipoConti(piano, i, copia, letto.get())) {
                conto = letto->csConto;
                apertura = letto->csApertura;
            }
            // Read before column 1013 is emptied in the copy below, as the new tables do not keep
            // the class.
            const int classe = CStringNumero::ConvToi(copia.CampoDatiGetString(1013));
            Cancella_DatiNcd1350(copia);
            copia.CampoDatiVuota(1013);
            const QString sezione = copia.CampoDatiGetString(BaseColumns::CD_BASE_SECTION);
            // A title row goes where the row it introduces goes.
            if (sezione.startsWith(QLatin1Char('*'))) {
                // A title in the last row has no row after it and stays with the current
                // destination.
                if (i + 1 < righe.count())
                    bySection(sectionOf(*righe.at(i + 1)));
            } else {
                bySection(sectionOf(copia));
            }
            // For rows with an account the class outranks the section. An account of class 4
            // without an opening amount goes to the categories even under section 1. If it has an
            // opening amount, the section decides, because the opening amount is a mark of a
            // balance account. Classes 1, 2, 5 and 6 go to the accounts in either case.
            if (!conto.isEmpty()) {
                if ((classe == 3 || classe == 4) && apertura.isEmpty())
                    destinazione = tabCategorie;
                else if (classe == 1 || classe == 2 || classe == 5 || classe == 6)
                    destinazione = tabConti;
            }
            rowsOf(destinazione).AddRiga(copia, true);
        }
    }
    // Has to come before the transactions are read: TrovaClasse searches the new accounts and
    // categories by key.
    RiordinaChiavi(true);

    const QList<QPair<KDTabDati*, KDTabDati*>> elenchi
        = { { tabMov, doppia->tabMov }, { tabBudget, doppia->tabBudget } };
    for (const auto& e : elenchi) {
        if (!e.first || !e.second)
            continue;
        // All row lists of the old table are converted, each into the list with the same number.
        for (const int lista : e.second->GetRigheMapId())
            appendRows(rowsOf(e.first, lista),
                ConvertiDaDoppia_RiprendiDati_Movimenti(doppia, rowsOf(e.second, lista)));
    }

    // The old chart of accounts appears twice, since its rows were divided between accounts and
    // categories and both need its user columns.
    const QList<QPair<KDTabDati*, KDTabDati*>> colonne = { { tabConti, doppia->tabConti },
        { tabCategorie, doppia->tabConti }, { tabMov, doppia->tabMov },
        { tabSchedaConto, doppia->tabSchedaConto }, { tabIvaCod, doppia->tabIvaCod },
        { tabRiassuntoIva, doppia->tabRiassuntoIva }, { tabBudget, doppia->tabBudget } };
    for (const auto& c : colonne) {
        if (c.first && c.second)
            c.first->AddUserColumnsFromTabDati(c.second);
    }
    // The converted rows were appended, so the empty row a table starts with would otherwise
    // remain on top.
    dropInitialEmptyRow(rowsOf(tabConti));
    dropInitialEmptyRow(rowsOf(tabCategorie));
    dropInitialEmptyRow(rowsOf(tabMov));
    // Without a budget in the old file nothing was appended, and the initial row is left in place.
    if (tabBudget && doppia->tabBudget)
        dropInitialEmptyRow(rowsOf(tabBudget));
    return true;
}

// Turns each double-entry row into one row with account, category and signed amount, or into two
// when both sides are income-statement accounts. The same column numbers change meaning on the
// way: 1350, 1351 and 1352 are debit account, credit account and amount in the source, but
// category, income and expenses in the result.
RigaList ContCassa::ConvertiDaDoppia_RiprendiDati_Movimenti(ContBase* doppia, const RigaList& righe)
{
    RigaList risultato;
    if (!doppia)
        return risultato;
    const std::unique_ptr<TipoMovBase> letto(doppia->CreaTipoMov());
    const bool entrate = tabMov && tabMov->ExistColonna(1351);
    const bool uscite = tabMov && tabMov->ExistColonna(1352);
    for (int i = 0; i < righe.count(); ++i) {
        // The source copy keeps the old columns readable while riga is emptied and filled with the
        // new meaning.
        TipoRiga sorgente = *righe.at(i);
        TipoRiga riga = sorgente;
        if (!datiBaseConta.ConIva)
            riga.CampoDatiVuota(1111);
        Cancella_DatiNcd1350(riga);

        bool iva = false;
        // A row that cannot be parsed counts as having no VAT to post.
        if (letto && doppia->TipoMovBase_RiempiTipoMov(transactionAt(i), sorgente, letto.get())) {
            QString importoIva;
            QString importoIvaDivisa;
            iva = letto->GetImportoRegistraContoIva(importoIva, importoIvaDivisa);
        }
        const bool ivaNegativa = !sorgente.CampoDatiGetString(1124).isEmpty();
        const Side dare = sideOf(*this, doppia, sorgente, 1350, 1353);
        const Side avere = sideOf(*this, doppia, sorgente, 1351, 1354);
        const QString a = sorgente.CampoDatiGetString(1352);
        // The same amount for the two directions: a for what comes in, n for what goes out.
        const QString n = CStringNumero::ImportoSetSegnoNegativo(a);

        QString conto;
        QString categoria;
        QString importo;
        bool secondaRiga = false;
        QString secondaCategoria;
        QString secondaEntrata;
        // From here the sides are sorted by kind. A debit on a balance account is money in: 100 to
        // the bank with no credit account becomes account bank, income 100.
        if (dare.balance() && avere.none()) {
            conto = dare.testo;
            importo = a;
        } else if (dare.none() && avere.balance()) {
            // A credit on a balance account is money out: 100 becomes -100, which ends as 100 in
            // expenses where that column exists.
            conto = avere.testo;
            importo = n;
        } else if (dare.balance() && avere.balance()) {
            // With VAT to post and positive VAT amounts the sides turn round.
            const bool girata = iva && !ivaNegativa;
            // A transfer between two balance accounts puts the second account into the category
            // column. Without the turn a debit on cash and credit on bank of 100 gives account
            // cash, category bank, 100; turned, it gives account bank, category cash, -100.
            conto = girata ? avere.testo : dare.testo;
            categoria = girata ? dare.testo : avere.testo;
            importo = girata ? n : a;
        } else if (dare.balance() && avere.result()) {
            conto = dare.testo;
            categoria = avere.testo;
            importo = a;
        } else if (dare.result() && avere.balance()) {
            // An expense paid from the bank: debit on the expense, credit on the bank, 100,
            // becomes account bank, category expense, -100.
            conto = avere.testo;
            categoria = dare.testo;
            importo = n;
        } else if (dare.result() && avere.none()) {
            // With a category alone the account stays empty; a debit lowers the result and is
            // negative, a credit is positive.
            categoria = dare.testo;
            importo = n;
        } else if (dare.none() && avere.result()) {
            categoria = avere.testo;
            importo = a;
        } else if (dare.result() && avere.result()) {
            // Income-and-expense rows have one category: the row splits in two.
            secondaRiga = true;
            // The first row keeps the VAT code and therefore the full row amount; the second loses
            // the code and takes what was posted to its account. Negative VAT amounts put the
            // credit side first, otherwise the debit side leads.
            if (iva && ivaNegativa) {
                categoria = avere.testo;
                importo = a;
                secondaCategoria = dare.testo;
                secondaEntrata = CStringNumero::ImportoSetSegnoNegativo(dare.importo);
            } else {
                categoria = dare.testo;
                importo = n;
                secondaCategoria = avere.testo;
                secondaEntrata = avere.importo;
            }
        }

        if (!conto.isEmpty() || !categoria.isEmpty()) {
            riga.CampoDatiSet(1357, conto);
            riga.CampoDatiSet(1350, categoria);
            // The signed amount is passed as income with no expenses, and the routine chooses the
            // column: -100 becomes 100 in 1352, or -100 in 1351 if there is no expenses column.
            RigaMovimenti_SetImporto(riga, importo, QString(), entrate, uscite);
        } else if (dare.testo.isEmpty() && avere.testo.isEmpty() && iva && !a.isEmpty()) {
            // A row with no accounts but with VAT to post keeps its amount.
            RigaMovimenti_SetImporto(riga, a, QString(), entrate, uscite);
        }
        // Done before the row is added, so both halves of a split row carry the moved formula.
        const QString formula = riga.CampoDatiGetString(1067);
        if (doppia->datiBaseConta.ConMultidivisa && !formula.isEmpty()) {
            riga.CampoDatiSet(1066, formula);
            riga.CampoDatiVuota(1067);
        }
        risultato.AddRiga(riga, true);
        if (secondaRiga) {
            // The second half starts from the first and keeps the other fields, such as the
            // description. VAT code, account, cost centres and expenses are emptied so that they
            // do not count twice.
            for (const int ncd : { 1111, 1357, 1020, 1021, 1022, 1352 })
                riga.CampoDatiVuota(ncd);
            riga.CampoDatiSet(1350, secondaCategoria);
            // The amount goes in with its sign: a debit side of 40 stands as -40 in the income
            // column.
            riga.CampoDatiSet(1351, secondaEntrata);
            risultato.AddRiga(riga, true);
        }
    }
    return risultato;
}

// A known class is returned unchanged. Otherwise the table that holds the account decides: 101,
// the categories, gives 3 and 100, the accounts, gives 1. That is enough for Side, which asks just
// for balance or result and not for the exact class.
int ContCassa::ConvertiDaDoppia_RiprendiDati_TrovaClasse(const QString& conto, int classe) const
{
    if (classe != 0)
        return classe;
    if (conto.isEmpty())
        return 0;
    int tabella = 0;
    int riga = -1;
    if (!TrovaContoTabContoID(conto, tabella, riga))
        return 0;
    return tabella == 101 ? 3 : (tabella == 100 ? 1 : 0);
}
