// Conversion of accounting files into new double-entry files: another
// double-entry type, or an income-and-expense file or cash book, whose
// engine is reached through the accounting base only. The new document's
// rows are changed directly, without undo or notification: the full
// recalculation at the end brings every computed value and view up to date.
#include "kivapp/doppiaba/contdoppia.h"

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
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <memory>

namespace {

constexpr int kConti = 100;
constexpr int kCategorie = 101;
constexpr int kMovimenti = 103;
constexpr int kBudget = 106;
constexpr int kIvaCod = 110;
constexpr int kRiassuntoIva = 111;
constexpr int kSchedaConto = 120;
// The cash book's own account in its accounts table.
const char* const SysCodContoCassa = "ACCOUNT";

// Gives the rows themselves and not a copy, so changes through it reach the table directly. The
// table must not be null and must have the requested list; callers check this first where it is in
// doubt.
RigaList& rowsOf(KDTabDati* tabella, int lista = RigaList::ListaBase)
{
    return *tabella->GetRigheMap(lista);
}

// The new document of a conversion, or null; a document whose engine is no
// double-entry engine is released.
ContDoppia* createDoubleEntry(const OpzioniCreaCartella& opzioni, bool chiedi)
{
    if (!ToolMgr::cartMgr)
        return nullptr;
    KivCartella* nuova = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(opzioni, chiedi);
    if (!nuova)
        return nullptr;
    // The engine is asked through the accounting base, which gives null for any other kind of
    // engine. A document without an engine takes the same way out.
    auto* base = qobject_cast<ContBase*>(nuova->GetKivAction());
    if (ContDoppia* doppia = base ? base->GetContDoppia() : nullptr)
        return doppia;
    // Nobody else knows of this document yet, so it has to be released here before null is
    // returned.
    ToolMgr::cartMgr->RilasciaKivCartella(nuova, true);
    return nullptr;
}

// An account or category reference as the row holds it, without its
// comment; a commented-out reference is none.
QString referenceOf(const TipoRiga& riga, int ncd)
{
    const QString testo = riga.CampoDatiGetString(ncd);
    // "[1000]" counts as no reference at all, whereas a comment attached to a valid id is merely
    // cut off.
    return testo.startsWith(QLatin1Char('[')) ? QString()
                                              : TipoContiBase::ContoCommentato_Rimuovi(testo);
}

// An account row that is no group, cost centre or segment.
bool isOrdinaryAccount(const TipoRiga& riga)
{
    const QString conto = riga.CampoDatiGetString(1011);
    // The empty test must come first, as at(0) is not allowed on an empty text.
    return !conto.isEmpty() && !QStringLiteral(".,;:").contains(conto.at(0));
}

bool isNegative(const TipoRiga& riga, int ncd)
{
    return CStringNumero::ImportoGetSign(riga.CampoDatiGetString(ncd)) < 0;
}

} // namespace

// Chooses the way by the group of the target type: 100 is converted here, 110 by the engine
// registered for it, and any other gives null. The caller receives the new document.
KivCartella* ContDoppia::ConvertiInNuova(CartellaAppDes& tipo)
{
    WaitToolAccess progresso(2);
    OpzioniCreaCartella opzioni(GetCartella(), 0);
    opzioni.tipo = tipo;
    if (tipo.gruppo == 100)
        return ConvertiNuova_InDoppia(opzioni, true);
    if (tipo.gruppo != 110)
        return nullptr;
    // The income-and-expense engine converts from double entry itself.
    KivCartella* nuova = ConvertWithRegisteredEngine(tipo.gruppo, this, opzioni, true);
    // Balances can be compared only if the new document has an accounting engine. The document is
    // returned whatever the comparison finds.
    auto* nuovo = nuova ? qobject_cast<ContBase*>(nuova->GetKivAction()) : nullptr;
    if (nuovo)
        ConvertiInNuova_Verifica_SaldiContiUguali(this, nuovo, true);
    return nuova;
}

// Converts into another double-entry type by merging all tables into a new document and then
// adapting them to the features it has. Inside, datiBaseConta belongs to the source file, and dati
// to the new one.
KivCartella* ContDoppia::ConvertiNuova_InDoppia(const OpzioniCreaCartella& opzioni, bool chiedi)
{
    ContDoppia* nuovo = createDoubleEntry(opzioni, chiedi);
    if (!nuovo)
        return nullptr;
    KivCartella* nuova = nuovo->GetCartella();
    WaitToolAccess progresso(3);
    nuova->CopiaDatiBase(GetCartella(), 1);
    secureHash(nuova);
    // The user's own tables have to exist in the new document before the merge, which would
    // otherwise find no place for their rows.
    nuova->ConvertiNuova_CreaTabDatiUserDefined(GetCartella());
    nuova->MergeDati_MergeDataUnits(GetCartella(), true);
    progresso.Step();

    DatiBaseConta& dati = nuovo->datiBaseConta;
    // Merged amounts still have the source's decimals and are brought to the rounding of the new
    // file before anything is derived from them.
    nuovo->ArrotondaImportiTutti();
    nuovo->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    // Runs only when one file has multi-currency and the other does not; between two files of the
    // same kind the currency columns are taken over as they are.
    if (dati.ConMultidivisa && !datiBaseConta.ConMultidivisa)
        nuovo->ConvertiNuova_ConvertiDatiInMultidivisa();
    else if (!dati.ConMultidivisa && datiBaseConta.ConMultidivisa)
        nuovo->ConvertiNuova_ConvertiDatiSenzaMultidivisa();
    nuovo->clearFeaturesNotKept(datiBaseConta.ConIva && !dati.ConIva,
        datiBaseConta.ConIndirizziInTabConti && !dati.ConIndirizziInTabConti,
        datiBaseConta.ConColonneQuantita && !dati.ConColonneQuantita);
    progresso.Step();
    nuovo->Blocco_SbloccaConta_Rimuovi(QString(), false);
    progresso.Step();
    // Needed only where the source allowed lower case and the new file does not; other ids already
    // have the right form.
    if (datiBaseConta.ConContiMinuscolo && !dati.ConContiMinuscolo)
        nuovo->AggiungiFunzionalita_ContiMaiuscolo(false, true);
    // The reference to the previous year was the source file's and is not carried into the new
    // one.
    dati.NomeFileAnnoPrecedente.clear();
    // Has to follow all changes to the rows, since they were made without notification and nothing
    // computed is up to date before it.
    nuovo->RicalcolaTutto();
    nuovo->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return nuova;
}

// Empties the columns of each feature whose flag is set. The caller decides when that is: a
// conversion between double-entry files passes what the source had and the target lacks, a
// conversion from a cash book whatever the target lacks.
void ContDoppia::clearFeaturesNotKept(bool iva, bool indirizzi, bool quantita)
{
    if (iva)
        Cancella_DatiColonneIva();
    if (indirizzi)
        Cancella_DatiIndirizziTabConti();
    if (quantita)
        Cancella_DatiColonneQuantita();
}

// Converts a cash book or an income-and-expense file into a new double-entry document. Returns
// null, before creating anything, if the source has no document or is of another kind.
KivCartella* ContDoppia::ConvertiDaCassa_CreaNuova(
    ContBase* cassa, const OpzioniCreaCartella& opzioni, bool chiedi)
{
    if (!cassa || !cassa->GetCartella() || !cassa->IsCassaOSemplice())
        return nullptr;
    ContDoppia* nuovo = createDoubleEntry(opzioni, chiedi);
    if (!nuovo)
        return nullptr;
    KivCartella* nuova = nuovo->GetCartella();
    nuova->CopiaDatiBase(cassa->GetCartella(), 1);
    secureHash(nuova);
    nuovo->ConvertiDaCassa_RiprendiDati(cassa);
    DatiBaseConta& dati = nuovo->datiBaseConta;
    // No check of the source here: rows from a cash book arrive in base currency, so a
    // multi-currency target needs its currency columns filled in any case.
    if (dati.ConMultidivisa)
        nuovo->ConvertiNuova_ConvertiDatiInMultidivisa();
    nuovo->clearFeaturesNotKept(
        !dati.ConIva, !dati.ConIndirizziInTabConti, !dati.ConColonneQuantita);
    nuovo->Blocco_SbloccaConta_Rimuovi(QString(), false);
    if (cassa->datiBaseConta.ConContiMinuscolo && !dati.ConContiMinuscolo)
        nuovo->AggiungiFunzionalita_ContiMaiuscolo(false, true);
    dati.NomeFileAnnoPrecedente.clear();
    nuovo->RicalcolaTutto();
    nuovo->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    return nuova;
}

// Brings the tables over: accounts and categories both end up in the Accounts table, and
// transactions, recurring transactions and budget are rewritten as debit and credit. It is called
// on the new engine, with the old one as argument.
void ContDoppia::ConvertiDaCassa_RiprendiDati(ContBase* cassa)
{
    if (!cassa || !tabConti || !tabMov)
        return;
    // VAT codes replace the rows of the new file, unlike the other tables, whose rows are
    // appended.
    if (tabIvaCod && cassa->tabIvaCod)
        tabIvaCod->SetRighe(&rowsOf(cassa->tabIvaCod));

    RigaList& conti = rowsOf(tabConti);
    if (KDTabDati* vecchi = cassa->tabConti) {
        const RigaList& righe = rowsOf(vecchi);
        for (int i = 0; i < righe.count(); ++i) {
            const TipoRiga& vecchia = *righe.at(i);
            if (!cassa->IsSemplice()) {
                // A cash book brings only its cash account.
                if (vecchia.CampoDatiGetString(BaseColumns::CD_BASE_SYSCOD)
                    != QLatin1String(SysCodContoCassa))
                    continue;
                TipoRiga cassaConto;
                // Only id, description and opening are taken; everything else in the cash account
                // starts empty.
                for (const int ncd : { 1011, 1012, 1024 })
                    cassaConto.CampoDatiSetCopy(ncd, vecchia);
                cassaConto.CampoDatiSet(1013, QStringLiteral("1"));
                conti.AddRiga(cassaConto, true);
                continue;
            }
            TipoRiga copia = vecchia;
            Cancella_DatiNcd1350(copia);
            if (isOrdinaryAccount(copia))
                copia.CampoDatiSet(
                    1013, isNegative(vecchia, 1025) ? QStringLiteral("2") : QStringLiteral("1"));
            conti.AddRiga(copia, true);
        }
    }
    if (KDTabDati* categorie = cassa->tabCategorie) {
        const RigaList& righe = rowsOf(categorie);
        for (int i = 0; i < righe.count(); ++i) {
            const TipoRiga& vecchia = *righe.at(i);
            TipoRiga copia = vecchia;
            Cancella_DatiNcd1350(copia);
            if (isOrdinaryAccount(copia))
                copia.CampoDatiSet(
                    1013, isNegative(vecchia, 1025) ? QStringLiteral("3") : QStringLiteral("4"));
            // Income is a credit in double entry: budgets and prior figures turn.
            for (const int ncd : { 1035, 1037, 1039 }) {
                // A budget of 1000 on an income category becomes -1000, and an expense of -300
                // becomes 300. Empty cells stay empty and do not turn into zero.
                const QString valore = copia.CampoDatiGetString(ncd);
                if (!valore.isEmpty())
                    copia.CampoDatiSet(ncd, CStringNumero::ImportoInvertiSegno(valore));
            }
            conti.AddRiga(copia, true);
        }
    }

    if (KDTabDati* movimenti = cassa->tabMov) {
        appendRows(
            rowsOf(tabMov), ConvertiDaCassa_RiprendiDati_Movimenti(cassa, rowsOf(movimenti)));
        // The source may have no list of recurring transactions, in which case this step is
        // skipped.
        if (RigaList* ricorrenti = movimenti->GetRigheMap(RigaList::ListaTemplates))
            appendRows(rowsOf(tabMov, RigaList::ListaTemplates),
                ConvertiDaCassa_RiprendiDati_Movimenti(cassa, *ricorrenti));
    }
    if (tabBudget && cassa->tabBudget)
        appendRows(rowsOf(tabBudget),
            ConvertiDaCassa_RiprendiDati_Movimenti(cassa, rowsOf(cassa->tabBudget)));

    // The Accounts table appears twice because it takes the user's columns from both accounts and
    // categories. Pairs with a missing table on either side are passed over.
    const QList<QPair<KDTabDati*, KDTabDati*>> colonne = { { tabConti, cassa->tabConti },
        { tabConti, cassa->tabCategorie }, { tabMov, cassa->tabMov },
        { tabSchedaConto, cassa->tabSchedaConto }, { tabIvaCod, cassa->tabIvaCod },
        { tabRiassuntoIva, cassa->tabRiassuntoIva }, { tabBudget, cassa->tabBudget } };
    for (const auto& c : colonne) {
        if (c.first && c.second)
            c.first->AddUserColumnsFromTabDati(c.second);
    }
    // Done last, when the converted rows have been appended. The budget is touched only if the
    // source had one to take over.
    dropInitialEmptyRow(conti);
    dropInitialEmptyRow(rowsOf(tabMov));
    dropInitialEmptyRow(rowsOf(tabMov, RigaList::ListaTemplates));
    if (tabBudget && cassa->tabBudget)
        dropInitialEmptyRow(rowsOf(tabBudget));
}

// Rewrites rows with income and expense columns as double-entry rows and returns them in a new
// list, leaving the source rows alone. Columns 1350 to 1352 have another meaning on each side:
// category, income and expense before, debit account, credit account and amount after.
RigaList ContDoppia::ConvertiDaCassa_RiprendiDati_Movimenti(ContBase* cassa, const RigaList& righe)
{
    RigaList risultato;
    if (!cassa)
        return risultato;
    // One parsed transaction is owned here and filled again for each row; it serves for the cost
    // centres only.
    const std::unique_ptr<TipoMovBase> letto(cassa->CreaTipoMov());
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    // A cash book posts every row with content on its own cash account.
    QString contoCassa;
    // If the cash account is not found the id stays empty, and the rows are converted without it.
    if (!cassa->IsSemplice() && cassa->tabConti) {
        int riga = -1;
        if (cassa->tabConti->GetNrRiga(
                BaseColumns::CD_BASE_SYSCOD, QLatin1String(SysCodContoCassa), riga))
            cassa->tabConti->CampoDatiGet(riga, 1011, contoCassa);
    }
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga riga = *righe.at(i);
        if (letto)
            cassa->TipoMovBase_RiempiTipoMov(transactionAt(i), riga, letto.get());
        // In an income-and-expense file each row names its own account in 1357. In a cash book the
        // account is implied, and blank rows must not receive it or they would no longer be blank.
        const QString conto = cassa->IsSemplice() ? referenceOf(riga, 1357)
                                                  : (riga.IsRigaVuota() ? QString() : contoCassa);
        // Read from the old row, since 1350 is overwritten with the debit account in the new one.
        const QString categoria = referenceOf(riga, 1350);
        // Income minus expenses, read from the amounts typed rather than from
        // the computed column, which an odd file may lack.
        const CDecimal importo
            = CDecimal(riga.CampoDatiGetString(1351)) - CDecimal(riga.CampoDatiGetString(1352));
        TipoRiga nuova = riga;
        if (!datiBaseConta.ConIva)
            nuova.CampoDatiVuota(1111);
        Cancella_DatiNcd1350(nuova);
        const bool negativo = importo < CDecimal();
        // An expense of 250 gives -250: the category goes to debit, the account to credit, with
        // 250 as the amount. An income of 100 is the reverse, account in debit and category in
        // credit. With a zero amount the row is laid out like an income.
        nuova.CampoDatiSet(1350, negativo ? categoria : conto);
        nuova.CampoDatiSet(1351, negativo ? conto : categoria);
        const CDecimal assoluto = negativo ? CDecimal() - importo : importo;
        // Zero leaves the cell empty. Other amounts are written without sign in the rounding of
        // the new file.
        nuova.CampoDatiSet(
            1352, assoluto.IsZero() ? QString() : assoluto.GetAsQString(arrotonda, false));
        if (letto) {
            const TipoMovBaseConto* centri[] = { &letto->cc1, &letto->cc2, &letto->cc3 };
            for (int k = 0; k < 3; ++k) {
                const TipoMovBaseConto& cc = *centri[k];
                // The three centres go to 1020, 1021 and 1022 in this order. The sign is handed
                // over separately, and a row without a centre has the cell emptied.
                nuova.CampoDatiSet(1020 + k,
                    cc.csConto.isEmpty() ? QString()
                                         : TipoContiBase::TrasformaContoCCperRegistrazione(
                                             cc.csConto, cc.segnoNegativo));
            }
        }
        risultato.AddRiga(nuova, true);
    }
    return risultato;
}

// Fills the currency columns as if every amount had been entered in the base currency. It expects
// amounts in base currency in 1024 and 1352 and leaves these as they are.
void ContDoppia::ConvertiNuova_ConvertiDatiInMultidivisa()
{
    const QString base = datiBaseConta.DivisaBase;
    if (tabConti) {
        RigaList& righe = rowsOf(tabConti);
        for (int i = 0; i < righe.count(); ++i) {
            const TipoRiga* riga = righe.at(i);
            if (!riga->CampoDatiGetString(1011).isEmpty())
                righe.CampoDatiSet(i, 1050, base);
            // In multi-currency files the opening in base currency follows from the one in
            // currency, so without this copy the openings would be lost at the recalculation. Rows
            // without an account id get the amount but no currency.
            righe.CampoDatiSet(i, 1051, riga->CampoDatiGetString(1024));
        }
    }
    for (KDTabDati* tabella : { tabMov, tabBudget }) {
        if (!tabella)
            continue;
        RigaList& righe = rowsOf(tabella);
        for (int i = 0; i < righe.count(); ++i) {
            const QString importo = righe.at(i)->CampoDatiGetString(1352);
            // An amount of 250 becomes 250 in the base currency at rate 1.00. Rows without an
            // amount get no currency, so text rows stay as they are.
            if (!importo.isEmpty()) {
                righe.CampoDatiSet(i, 1370, base);
                righe.CampoDatiSet(i, 1372, QStringLiteral("1.00"));
                righe.CampoDatiSet(i, 1371, importo);
            }
            const QString formula = righe.at(i)->CampoDatiGetString(1066);
            // A budget formula moves to the column for the amount in currency, which is the one
            // entered in multi-currency files. It is removed from the old column so that it does
            // not stand in both.
            if (tabella == tabBudget && !formula.isEmpty()) {
                righe.CampoDatiSet(i, 1067, formula);
                righe.CampoDatiVuota(i, 1066);
            }
        }
    }
}

// Reverse of ConvertiNuova_ConvertiDatiInMultidivisa: amounts in base currency stay, everything
// about currencies goes, including the accounts for exchange gains and losses. It also serves
// after a merge into a file without multi-currency.
void ContDoppia::ConvertiNuova_ConvertiDatiSenzaMultidivisa()
{
    datiBaseConta.ContoUtiliDiCambio.clear();
    datiBaseConta.ContoPerditeDiCambio.clear();
    if (tabConti) {
        for (const int ncd : { 1050, 1051, 1052, 1054, 1053, 1058 })
            rowsOf(tabConti).CampoDatiVuotaTutti(ncd);
    }
    if (tabMov) {
        for (const int ncd : { 1370, 1372, 1371, 1401, 1403, 1208, 1210, 1212 })
            rowsOf(tabMov).CampoDatiVuotaTutti(ncd);
    }
    if (tabBudget) {
        RigaList& righe = rowsOf(tabBudget);
        for (int i = 0; i < righe.count(); ++i) {
            const QString formula = righe.at(i)->CampoDatiGetString(1067);
            // Formulas are moved back to 1066 before 1067 is emptied below; the other order would
            // lose them. An empty 1067 leaves a formula already in 1066 alone.
            if (!formula.isEmpty())
                righe.CampoDatiSet(i, 1066, formula);
        }
        for (const int ncd : { 1370, 1372, 1371, 1067, 1401, 1403, 1208, 1210, 1212 })
            righe.CampoDatiVuotaTutti(ncd);
    }
}
