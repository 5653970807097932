/*
 * Follows the loans through the register. GetListaBooksDaRitornare is the common source: it copies
 * the open loans, and the overdue table and the information panels are built from those copies.
 * Editing a loan passes its due date on to the item's row, while RicalcolaTutto runs the row check
 * over the document's tables again. An empty filter means no restriction there, so callers that
 * want one item or contact must first make sure its id is not empty.
 */
#include "kivapp/flex/fbiblio.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/services/msgtopanel.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/flex/flexmsg.h"
#include "kivapp/flex/flextext.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

namespace {

constexpr int RowId = 100;
constexpr int Notes = 103;
constexpr int Date = 3400;
constexpr int DateExpiration = 3403;
constexpr int LoanReturn = 3405;
// This column belongs to Items; the three dates above it belong to Loans.
constexpr int ItemReturn = 3352;
constexpr int ContactsId = 3800;
constexpr int ContactsDescription = 3801;
constexpr int ItemsId = 3802;
constexpr int ItemsDescription = 3803;

// A row with no due date is not open, even without a return date, so blank rows drop out. Due date
// filled and return empty is open; filling the return date closes it.
bool isOpen(const TipoRiga& riga)
{
    return !riga.CampoDatiGetString(DateExpiration).isEmpty()
        && riga.CampoDatiGetString(LoanReturn).isEmpty();
}

QString displayDate(const TipoRiga& riga, int ncd)
{
    return CStringNumero::ConvSNumToIntDate_YearThousand(riga.CampoDatiGetString(ncd), QString());
}

void addInfoLine(InfoMessages& info, const QString& testo)
{
    info.AddValueInfo(QString(), testo, QString(), QString(), QString(), QString(), QString());
}

} // namespace

// Scans the base list once and returns copies, so changing the result does not touch the Loans
// table. Without a document or a Loans table the result is empty. Giving both filters keeps only
// the loans that match both.
RigaList FBiblio::GetListaBooksDaRitornare(const QString& item, const QString& contact)
{
    RigaList lista;
    KivCartella* cartella = GetCartella();
    KDTabDati* prestiti = cartella ? cartella->GetTabDati(IdLoans) : nullptr;
    const RigaList* righe = prestiti ? prestiti->GetRigheMap(RigaList::ListaBase) : nullptr;
    if (!righe)
        return lista;
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        if (!riga || !isOpen(*riga))
            continue;
        if (!item.isEmpty()
            && riga->CampoDatiGetString(ItemsId).compare(item, Qt::CaseInsensitive) != 0)
            continue;
        if (!contact.isEmpty()
            && riga->CampoDatiGetString(ContactsId).compare(contact, Qt::CaseInsensitive) != 0)
            continue;
        TipoRiga copia = *riga;
        // The origin records the row's index at this moment. It goes stale once rows are inserted,
        // deleted or sorted, while the unique number set below does not.
        copia.SetRigaOrigine(
            TabDatiPosition(IdLoans, RigaList::ListaBase, i, 0, TabDatiPosition::SourceNone),
            *riga);
        // The copy keeps the loan's unique number, by which it is found again.
        copia.nrUnico = riga->nrUnico;
        lista.AddRiga(copia, false);
    }
    return lista;
}

bool FBiblio::ChangeNotifyCampoAfter(const TabDatiPosition& posizione)
{
    // The item is brought up to date before the base engine handles the change. The result of this
    // step is ignored, and the base result is returned.
    if (posizione.nrTabella == IdLoans)
        ChangeNotifyCampoAfter_Loans(posizione);
    return Flex::ChangeNotifyCampoAfter(posizione);
}

// For an open loan with a due date, the item's return column takes that date. Once the return date
// is typed the loan is no longer open, valore is empty and the column is cleared. A missing table,
// an unreadable row or a loan without an item leaves Items as it was.
bool FBiblio::ChangeNotifyCampoAfter_Loans(const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* prestiti = cartella ? cartella->GetTabDati(IdLoans) : nullptr;
    KDTabDati* articoli = cartella ? cartella->GetTabDati(IdItems) : nullptr;
    TipoRiga riga;
    if (!prestiti || !articoli || !prestiti->RigaGet(posizione.nrRiga, riga))
        return true;
    const QString articolo = riga.CampoDatiGetString(ItemsId);
    if (articolo.isEmpty())
        return true;
    QString valore = isOpen(riga) ? riga.CampoDatiGetString(DateExpiration) : QString();
    const RigaList* righe = articoli->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        if (righe->at(i)->CampoDatiGetString(RowId) != articolo)
            continue;
        // Writing only a different value avoids a needless change to the Items table.
        if (righe->at(i)->CampoDatiGetString(ItemReturn) != valore)
            articoli->CampoDatiSet(i, ItemReturn, valore);
        // Ids are keys in Items, so the search ends at the first match.
        break;
    }
    return true;
}

// Refills the temporary table, an empty copy of the Loans layout, from the open loans. Clearing,
// filling and sorting all happen between the begin and end reset notifications, so that views
// reload the finished table. The begin call has to be matched on every path that follows it.
bool FBiblio::ListItemsDue()
{
    KivCartella* cartella = GetCartella();
    KDTabDati* dovuti = cartella ? cartella->CreateTabDatiCopiaVuota(IdItemsDue, IdLoans) : nullptr;
    if (!dovuti)
        return false;
    const QString oggi = CDate::DataOggi();
    dovuti->SetIdTabellaOrigine(IdLoans);
    RigaList* righe = dovuti->GetRigheMap(RigaList::ListaBase);
    dovuti->NotifyViewBeginResetTable();
    righe->EveryDelete();
    const RigaList aperti = GetListaBooksDaRitornare(QString(), QString());
    for (int i = 0; i < aperti.count(); ++i) {
        TipoRiga copia = *aperti.at(i);
        // The comparison is on text, so it gives date order only while both values write year,
        // month and day in that order and at fixed width. It is strict: a loan due today is not
        // listed.
        if (!(copia.CampoDatiGetString(DateExpiration) < oggi))
            continue;
        copia.protezione = TipoRiga::Protetta;
        righe->AddRiga(copia, true);
    }
    // With nothing overdue the table still gets one blank row.
    if (righe->count() == 0)
        righe->AddRiga(TipoRiga(), true);
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = DateExpiration;
    dovuti->RigheSort(criterio);
    dovuti->NotifyViewEndResetTable(true);
    return true;
}

void FBiblio::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    // The base engine adds its information first, and the lines below follow it.
    Flex::RecuperaInfo(info, posizione);
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    if (posizione.nrTabella == IdContacts) {
        TipoRiga riga;
        tabella->RigaGet(posizione.nrRiga, riga);
        const QString id = riga.CampoDatiGetString(RowId);
        // An empty id would switch off the contact filter below and list every open loan under a
        // blank row.
        if (id.isEmpty())
            return;
        const RigaList aperti = GetListaBooksDaRitornare(QString(), id);
        for (int i = 0; i < aperti.count(); ++i) {
            const TipoRiga& p = *aperti.at(i);
            addInfoLine(info,
                QStringList { displayDate(p, Date), displayDate(p, DateExpiration),
                    p.CampoDatiGetString(ItemsId), p.CampoDatiGetString(ItemsDescription) }
                    .join(QLatin1Char(' ')));
        }
    } else if (posizione.nrTabella == IdItems) {
        // Table 1000 is accepted only if its rows came from Loans; they have the same columns, so
        // the loans method can read them directly.
        RecuperaInfo_Items(info, posizione);
    } else if (posizione.nrTabella == IdItemsDue && tabella->GetIdTabellaOrigine() == IdLoans) {
        RecuperaInfo_Loans(info, posizione);
    }
}

void FBiblio::RecuperaInfo_Items(InfoMessages& info, const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    TipoRiga riga;
    tabella->RigaGet(posizione.nrRiga, riga);
    QStringList parti;
    // Filled fields are joined into one line and empty ones are skipped: with only title and
    // publisher present the result is "title;publisher", without a gap for the authors.
    for (int ncd : { 3305, 3307, 3323, 3331, 3329, Notes }) {
        const QString v = riga.CampoDatiGetString(ncd);
        if (!v.isEmpty())
            parti.append(v);
    }
    const QString ritorno = displayDate(riga, ItemReturn);
    if (!ritorno.isEmpty())
        parti.append(ritorno);
    if (!parti.isEmpty())
        addInfoLine(info, parti.join(QLatin1Char(';')));
    const QString id = riga.CampoDatiGetString(RowId);
    // Same guard as for contacts: a blank item id would match all open loans.
    if (id.isEmpty())
        return;
    const RigaList aperti = GetListaBooksDaRitornare(id, QString());
    for (int i = 0; i < aperti.count(); ++i) {
        const TipoRiga& p = *aperti.at(i);
        addInfoLine(info,
            QStringList { displayDate(p, Date), displayDate(p, DateExpiration),
                p.CampoDatiGetString(ContactsId), p.CampoDatiGetString(ContactsDescription) }
                .join(QLatin1Char(';')));
    }
}

// Works for a row of Loans or of the overdue table: the row is read from the position's own table,
// but the counts always come from Loans. Errors and warnings are added first, then the item's
// notes, the contact's information and finally the contact's open loans.
void FBiblio::RecuperaInfo_Loans(InfoMessages& info, const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    KDTabDati* prestiti = cartella ? cartella->GetTabDati(IdLoans) : nullptr;
    if (!tabella || !prestiti)
        return;
    TipoRiga riga;
    tabella->RigaGet(posizione.nrRiga, riga);
    const QString articolo = riga.CampoDatiGetString(ItemsId);
    const QString contatto = riga.CampoDatiGetString(ContactsId);
    // An open loan finds itself in this list, so one is normal and two mean the item is out twice.
    if (!articolo.isEmpty() && GetListaBooksDaRitornare(articolo, QString()).count() >= 2)
        info.AddValueError(QString(), FlexMsg(FlexMsg::ERR_DUPLICATEVALUE, -1).addArg(articolo));
    if (!articolo.isEmpty() && !contatto.isEmpty()) {
        // Counts the loans of this item to this contact, open or returned. The current one is
        // among them, so one returned loan plus this one makes 2 and gives the warning.
        int volte = 0;
        for (int lista : { int(RigaList::ListaBase), 3 }) {
            // List 3 need not exist in the table, so it is tested before being read.
            if (!prestiti->ContainsListId(lista))
                continue;
            const RigaList* righe = prestiti->GetRigheMap(lista);
            for (int i = 0; i < righe->count(); ++i) {
                if (righe->at(i)->CampoDatiGetString(ItemsId) == articolo
                    && righe->at(i)->CampoDatiGetString(ContactsId) == contatto)
                    ++volte;
            }
        }
        if (volte >= 2)
            info.AddValueWarning(
                QString(), FlexMsg(FlexMsg::WRN_ITEM_PRESTITOPRECEDENTE, -1).addArg(articolo));
    }
    int indice = -1;
    KDTabDati* articoli = cartella->GetTabDati(IdItems);
    // GetNrRiga puts the row found into indice. The contact lookup below reuses the variable, so
    // the notes must be read before it.
    if (!articolo.isEmpty() && articoli && articoli->GetNrRiga(RowId, articolo, indice)) {
        QString note;
        articoli->CampoDatiGet(indice, Notes, note);
        if (!note.isEmpty())
            info.AddValueInfo(
                FlexText(FlexText::TEXT_INFO_NOTES, -1).translate(cartella->LangCurrent()), note,
                QString(), QString(), QString(), QString(), QString());
    }
    KDTabDati* contatti = cartella->GetTabDati(IdContacts);
    if (!contatto.isEmpty() && contatti && contatti->GetNrRiga(RowId, contatto, indice))
        RecuperaInfo_Contacts(info,
            TabDatiPosition(
                IdContacts, RigaList::ListaBase, indice, 0, TabDatiPosition::SourceNone));
    if (contatto.isEmpty())
        return;
    // The loan being shown is listed here too while it is open.
    const RigaList aperti = GetListaBooksDaRitornare(QString(), contatto);
    for (int i = 0; i < aperti.count(); ++i) {
        const TipoRiga& p = *aperti.at(i);
        addInfoLine(info,
            QStringList { displayDate(p, Date), displayDate(p, DateExpiration),
                p.CampoDatiGetString(ItemsId), p.CampoDatiGetString(ItemsDescription) }
                .join(QLatin1Char(';')));
    }
}

// Rebuilds the autocomplete rules, reorders the contacts' keys and then sends each row through
// ChangeNotifyRigaAfter as a recalculation. The rules come first because the rows are checked with
// them. The contacts' views are told of the change at the start and at the end, and the end call
// is reached after an interruption as well.
void FBiblio::RicalcolaTutto()
{
    CreateAutocompleteList();
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    KDTabDati* contatti = cartella->GetTabDati(IdContacts);
    if (contatti) {
        contatti->NotifyViewBeginAllDataChange();
        contatti->RiordinaChiavi(true);
    }
    // What the recheck finds is listed in the panel, not alerted row by row.
    const MsgToPanel perPannello;
    if (ToolMgr::msgMgr) {
        // Old messages of this document go before the pass, so the list afterwards shows what this
        // pass found.
        ToolMgr::msgMgr->ClearList(cartella, false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    const QList<KDTabDati*> tabelle = cartella->GetTabDatiList(true, false);
    long long totale = 0;
    for (const KDTabDati* tabella : tabelle)
        totale += tabella->GetNrRighe();
    {
        // The inner block ends the progress display before the views are told to refresh.
        WaitToolAccess progresso(AppMsg(AppMsg::RICALCOLOINCORSO, -1), totale);
        GetAutocompleteContainer().BeginVerificationPass();
        bool interrotto = false;
        for (KDTabDati* tabella : tabelle) {
            if (tabella->GetId() == 900)
                continue;
            // The count is taken before the loop, so rows appended to this table during the pass
            // are not visited.
            const int righe = tabella->GetNrRighe();
            for (int i = 0; i < righe && !interrotto; ++i) {
                // Step is evaluated first: if it returns false, this row is no longer checked. A
                // false from the row check stops the pass in the same way.
                if (!progresso.Step()
                    || !ChangeNotifyRigaAfter(tabella->GetId(), i, TabDatiPosition::SourceRicalcola))
                    interrotto = true;
            }
            if (interrotto)
                break;
        }
        // Interruption goes through a flag and not a return, so the verification pass opened above
        // is closed in either case.
        GetAutocompleteContainer().EndVerificationPass();
        if (interrotto && ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER, -1), cartella);
    }
    if (contatti)
        contatti->NotifyViewEndAllDataChange(false);
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);
}
