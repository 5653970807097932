/*
 * Works out which reminder an invoice should get next and turns reminders into transaction rows.
 * After InitValues has emptied the list, AggiungiRegistrazioneRichiami gathers new rows in
 * righeRichiami. CreaRegistrazioniRichiami later hands that list to RegistraRighe, which appends
 * it to the transactions table, notifies the views and records one undo command. Choosing a number
 * changes no state, so GetNuovoNumeroRichiamo can be asked repeatedly before anything is posted.
 */
#include "kivapp/invoices/richiami.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/invoices/richiami_parametri.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QDate>

namespace {

using JT = JournalTransactions;

constexpr int ncdDate = 1010;
constexpr int ncdDescription = 1012;
constexpr int ncdCc1 = 1020;
constexpr int ncdCc2 = 1021;
constexpr int ncdCc3 = 1022;
constexpr int ncdDocType = 1030;
constexpr int ncdDocInvoice = 1031;
constexpr int ncdAccountDebit = 1350;
constexpr int idTransactions = 103;
constexpr int maxRichiamo = 3;

QDate calendarDate(const QString& data)
{
    return QDate(CDate::GetAnno(data), CDate::GetMese(data), CDate::GetGiorno(data));
}

} // namespace

Richiami::Richiami(ContBase* contBase, const ClientiFornitori_Parametri& parametri,
    Richiami_Parametri& parametriRichiami)
    : clientiFornitori(contBase, parametri)
    , parametriRichiami(parametriRichiami)
{
}

void Richiami::InitValues()
{
    flagErrori = false;
    messaggi.clear();
    righeRichiami.clear();
}

// The checks run in order: an opening balance gives 0, a settled or not overdue invoice keeps its
// last number, and the rest depends on the waiting term. Last reminder 1 on the 1st with a term of
// 10 days gives a deadline of the 11th: on the 11th the result is 0, on the 12th it is 2.
int Richiami::GetNuovoNumeroRichiamo(const TipoRiga& riga) const
{
    const int ultimo = CStringNumero::ConvToi(riga.CampoDatiGetString(JT::JInvoiceLastReminder));
    if (riga.CampoDatiGetString(JT::JInvoiceStatus)
        == QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE))
        return 0;
    if (!(CStringNumero::ConvToDecimal(riga.CampoDatiGetString(JT::JBalanceAccountCurrency))
            > CDecimal()))
        return ultimo;
    if (CStringNumero::ConvToi(riga.CampoDatiGetString(JT::JInvoiceDaysPastDue)) <= 0)
        return ultimo;
    const QString dataUltimo = riga.CampoDatiGetString(JT::JInvoiceLastReminderDate);
    // Without a date there is no term to wait for, so the next number is due at once: 0 becomes 1,
    // while 3 stays 3 because of the cap.
    if (dataUltimo.isEmpty())
        return qMin(ultimo + 1, maxRichiamo);
    const ClientiFornitori_Parametri& parametri = clientiFornitori.parametri;
    // With a date but a number below 1, the deadline stays the date itself.
    QString scadenza = dataUltimo;
    if (ultimo == 1)
        scadenza = CDate::AggiungiGiorni(dataUltimo, parametri.csSecondoTermineRichiamoInGiorni);
    else if (ultimo >= 2)
        scadenza = CDate::AggiungiGiorni(dataUltimo, parametri.csTerzoTermineRichiamoInGiorni);
    QString riferimento = clientiFornitori.journal.referenceDate;
    if (riferimento.isEmpty() || !CDate::ToQDate(riferimento).isValid())
        riferimento = CDate::DataOggi();
    const QDate da = calendarDate(scadenza);
    const QDate a = calendarDate(riferimento);
    // An invalid date counts as 0 days, which means no reminder. The deadline day itself also
    // gives 0.
    const qint64 giorni = da.isValid() && a.isValid() ? da.daysTo(a) : 0;
    return giorni > 0 ? qMin(ultimo + 1, maxRichiamo) : 0;
}

void Richiami::AggiungiRegistrazioneRichiami(const TipoRiga& riga, int numero)
{
    ContBase* motore = clientiFornitori.contBase;
    if (motore && motore->IsDoppia())
        AggiungiRegistrazioneRichiami_Doppia(riga, numero);
    else
        AggiungiRegistrazioneRichiami_Semplice(riga, numero);
}

void Richiami::AggiungiRegistrazioneRichiami_Doppia(const TipoRiga& riga, int numero)
{
    if (numero <= 0)
        return;
    const QString data = DataNuovoRichiamo(clientiFornitori.contBase);
    const QString codice = CodiceRichiamo();
    const QString conto = riga.CampoDatiGetString(JT::JAccount);
    TipoRiga nuova;
    nuova.CampoDatiSet(ncdDate, data);
    nuova.CampoDatiSet(ncdDocInvoice, riga.CampoDatiGetString(ncdDocInvoice));
    nuova.CampoDatiSet(ncdDescription, QString::number(numero) + QStringLiteral(". Richiamo"));
    nuova.CampoDatiSet(ncdDocType, codice + QLatin1Char('.') + QString::number(numero));
    // The first character picks the field and is then dropped: ".A1" puts "A1" in ncdCc1, while
    // "1100" goes whole to ncdAccountDebit. An empty account has no first character to read and
    // sets none of the four fields.
    const QChar primo = conto.isEmpty() ? QChar() : conto.at(0);
    if (primo == QLatin1Char('.'))
        nuova.CampoDatiSet(ncdCc1, conto.mid(1));
    else if (primo == QLatin1Char(','))
        nuova.CampoDatiSet(ncdCc2, conto.mid(1));
    else if (primo == QLatin1Char(';'))
        nuova.CampoDatiSet(ncdCc3, conto.mid(1));
    else if (!conto.isEmpty())
        nuova.CampoDatiSet(ncdAccountDebit, conto);
    righeRichiami.AddRiga(nuova, true);
}

void Richiami::AggiungiRegistrazioneRichiami_Semplice(const TipoRiga&, int) { }

bool Richiami::CreaRegistrazioniRichiami()
{
    ContBase* motore = clientiFornitori.contBase;
    if (!motore)
        return false;
    if (motore->IsDoppia())
        return CreaRegistrazioniRichiami_Doppia();
    return CreaRegistrazioniRichiami_Semplice();
}

bool Richiami::CreaRegistrazioniRichiami_Semplice()
{
    return false;
}

QString Richiami::CodiceRichiamo()
{
    return QString(ContaText(ContaText::DOCTYPE_TXT_16, -1)).split(QLatin1Char(';')).value(0);
}

QString Richiami::DataNuovoRichiamo(const ContBase* contBase)
{
    QString data = CDate::DataOggi();
    // Compared as text, which gives date order only while both strings are year first and of fixed
    // width.
    if (contBase && !contBase->datiBaseConta.DataFine.isEmpty()
        && contBase->datiBaseConta.DataFine < data)
        data = contBase->datiBaseConta.DataFine;
    return data;
}

bool Richiami::CreaRegistrazioniRichiami_Doppia()
{
    // RegistraRighe answers an empty list with false, so having nothing to post must be turned
    // into success here.
    if (righeRichiami.count() == 0)
        return true;
    return RegistraRighe(
        clientiFornitori.contBase, righeRichiami, ContaText(ContaText::UNDO_CREAREGDIFFCAMBI, -1));
}

bool Richiami::RegistraRighe(ContBase* motore, const RigaList& nuove, const TextDef& testoUndo)
{
    if (nuove.count() == 0 || !motore || !motore->GetContDoppia() || !motore->tabMov)
        return false;
    KDTabDati* movimenti = motore->tabMov;
    RigaList* righe = movimenti->GetRigheMap(KDTabDati::ListaBase);
    if (righe->count() == 0)
        return false;
    // Taken before the append, this is the index of the first new row: with 40 rows and 3 new
    // ones, rows 40 to 42 are announced, notified and covered by the undo command.
    const int primo = righe->count();
    const int quante = nuove.count();
    movimenti->NotifyViewBeginInsertRows(primo, quante);
    righe->AddRighe(nuove, true);
    movimenti->NotifyViewEndInsertRows();
    for (int i = primo; i < righe->count(); ++i)
        motore->ChangeNotifyRigaAfter(idTransactions, i, TabDatiPosition::SourceMacro);
    KivCartella* cartella = motore->GetCartella();
    // The rows are already in the table at this point. Without a cartella or an active undo
    // history they stay there, but no command is recorded.
    if (cartella && cartella->GetStoriaUndo().isActiveUndo()) {
        auto* comando = new ContenitoreUndo(cartella, testoUndo);
        comando->AddUndo(TipoOpUndo::Insert, movimenti, primo, quante);
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando);
    }
    if (cartella)
        cartella->ChangeNotifyAfterCommand(true);
    return true;
}
