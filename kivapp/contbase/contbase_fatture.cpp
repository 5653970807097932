// Customers and suppliers on the accounting engine: the invoices table, the
// due dates of the transactions, group membership of an account, the header
// of an invoice card and the caches of open invoices and of all invoices.
#include "kivapp/contbase/contbase.h"

#include "base/commands/strutturagruppi.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/infomessages.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/strucampichiavisort.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/clientifornitori_parametri.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/texts/clientifornitoritext.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/contbase/texts/doppiatext.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"
#include "system/textdef.h"

#include <QCoreApplication>

#include <initializer_list>

namespace {

// The invoice line is each engine's own text: translated in the context of the
// engine's class, so that the income-expense and the double-entry books may
// word it differently.
const char* const issueDateSources[] = { QT_TRANSLATE_NOOP("ContCassa", "Issue date"),
    QT_TRANSLATE_NOOP("ContDoppia", "Issue date") };

// Both entries hold the same source text, so the first serves every context: the context alone
// chooses the translation. The array has two entries so that the text is collected for each class.
QString issueDateText(const char* contesto)
{
    return QCoreApplication::translate(contesto, issueDateSources[0]);
}

constexpr int idFatture = 162;
constexpr int idScadenze = 1000;
constexpr int vistaScadenze = 12;
// Attributes of an invoice card: the account and the invoice number.
constexpr int attributoConto = 10;
constexpr int attributoFattura = 17;

// Moves each column of the chain behind the one before it.
void placeBehind(ColonnaList& vista, int ncdPrima, std::initializer_list<int> catena)
{
    // The target index counts on a move taking the column out before it is put back. With the
    // earlier column at 5, a column at 2 goes to 5, because the earlier one slides to 4; a column
    // at 8 goes to 6.
    int prima = ncdPrima;
    for (const int ncd : catena) {
        const int dopo = vista.GetPosizioneInLista(prima);
        const int attuale = vista.GetPosizioneInLista(ncd);
        if (dopo >= 0 && attuale >= 0)
            vista.SetPosizione(ncd, attuale < dopo ? dopo : dopo + 1);
        // The chain goes on from this column even if it was not moved. A column with a negative
        // position therefore also leaves its successor where it stands, and the chain resumes from
        // that successor.
        prima = ncd;
    }
}

// An invoice view: every column hidden but the issue date first, the
// invoice, its account and amounts, then payment, due date and ageing,
// and the status, hidden, behind them.
ColonnaList invoiceView(const ColonnaList& completa, std::initializer_list<int> importi)
{
    // Works on a copy, so that the complete list stays as it is and can serve for several views.
    ColonnaList vista = completa;
    vista.SetAllHidden(true);
    vista.SetPosizione(2055, 0);
    vista.SetColonnaVisibile(2055, true);
    int ultima = 0;
    // These columns are only made visible and keep the order of the complete list. The last one
    // named anchors the chain below: 2034 for the base view, 2038 for the currency view.
    for (const int ncd : importi) {
        vista.SetColonnaVisibile(ncd, true);
        ultima = ncd;
    }
    placeBehind(vista, ultima, { 2056, 2051, 2052, 2050 });
    for (const int ncd : { 2056, 2051, 2052 })
        vista.SetColonnaVisibile(ncd, true);
    return vista;
}

} // namespace

KDTabDati* ContBase::CreateUnitFatture()
{
    // Prepares the table and its views but fills in no rows. An existing table is emptied and set
    // up again, so the method can be called repeatedly; nullptr means that there are no
    // transactions, no cartella, or that the new table was refused.
    KivCartella* cartella = GetCartella();
    if (!tabMov || !cartella)
        return nullptr;
    KDTabDati* tabella = cartella->GetTabDati(idFatture);
    // Both branches open a view reset that is closed only at the end of the method. A return added
    // in between would leave the views waiting for the end of the reset.
    if (tabella) {
        tabella->NotifyViewBeginResetTable();
        tabella->GetRigheMap(KDTabDati::ListaBase)->EveryDelete();
    } else {
        tabella = new KDTabDati(cartella, idFatture);
        // A refused table still belongs to this method and has to be deleted here; an accepted one
        // is left to the cartella.
        if (!cartella->AddKivDataUnit(tabella)) {
            delete tabella;
            return nullptr;
        }
        tabella->NotifyViewBeginResetTable();
    }
    const LangModule* lingua = cartella->LangCurrent();
    // With the transactions as copy source, GetTipoContenutoCampoDati answers for this table as
    // for table 103, unless an origin table is set.
    tabella->SetIdTabellaCopia(103);
    tabella->SetName(TipoNomeCampoCrea(
        ClientiFornitoriText(ClientiFornitoriText::CAPTION_TABFATTURE, -1), lingua));
    tabella->SetOrdineVisualizzazione(96);

    // The other views are cut out of this list, so the calculated journal columns have to be added
    // before invoiceView runs; otherwise it could not find those that come from there.
    ColonnaList completa = tabMov->GetVisteList().GetListaCampi();
    completa += CreateCampiJournalCalc();
    completa.SetNrVista(2);
    completa.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);

    ColonnaList base = invoiceView(completa, { 1031, 1012, 2015, 2018, 2030, 2031, 2034 });
    base.SetNrVista(1);
    base.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua), true);

    // Differs from the base view in its amounts: 2017, 2036, 2037 and 2038 take the place of 2030,
    // 2031 and 2034. It is built in any case but stored only for multi-currency files.
    ColonnaList divisa = invoiceView(completa, { 1031, 1012, 2015, 2018, 2017, 2036, 2037, 2038 });
    divisa.SetStampaOrizzontale(false);
    divisa.SetNrVista(16);
    divisa.SetNomeVista(
        TipoNomeCampoCrea(DoppiaText(DoppiaText::MOV_NOMEVISTA_DIVISA, -1), lingua), true);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    // A reused table still holds the views of the previous call. Without clearing, view 16 would
    // stay after multi-currency has been switched off.
    viste.ClearColonneEViste();
    viste.SetVista(base);
    viste.SetDefaultNrVista(1);
    if (datiBaseConta.ConMultidivisa)
        viste.SetVista(divisa);
    // The view stored last also becomes the field list.
    viste.SetVista(completa);
    tabella->SetSalvaSenzaRighe(true);
    tabella->SetIdTabellaSeguita(103);
    tabella->VisteNotifyDatiCampoChange(base);
    // Same condition as for storing the view above; the two must change together, so that only
    // stored views are notified.
    if (datiBaseConta.ConMultidivisa)
        tabella->VisteNotifyDatiCampoChange(divisa);
    tabella->VisteNotifyDatiCampoChange(completa);
    tabella->NotifyViewEndResetTable(false);
    return tabella;
}

bool ContBase::VisualizzaScadenze()
{
    // Builds table 1000 as a list of copies: changes to its rows do not reach the transactions.
    // False means that no table could be prepared; a file with nothing due still returns true.
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabMov)
        return false;
    KDTabDati* tabella = cartella->CreateTabDatiCopiaVuota(idScadenze, 103);
    if (!tabella)
        return false;
    tabella->SetIdTabellaCopia(103);
    tabella->SetName(
        TipoNomeCampoCrea(ContaText(ContaText::SCADENZE_NOMETAB, -1), cartella->LangCurrent()));
    tabella->GetVisteList().SetDefaultNrVista(vistaScadenze);

    const RigaList* movimenti = tabMov->GetRigheMap(KDTabDati::ListaBase);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(
        AppMsg(AppMsg::PREPARADATI, -1).translate(cartella->LangCurrent()), movimenti->count());
    for (int i = 0; i < movimenti->count(); ++i) {
        // The wait tool can be absent, so it is tested before each step.
        if (attesa.GetWaitTool())
            attesa->Step();
        const TipoRiga& movimento = *movimenti->at(i);
        // A transaction is taken when 1016 is filled and 1017 is empty. One with both filled is
        // passed over, as is one without 1016.
        if (movimento.CampoDatiGetString(1016).isEmpty()
            || !movimento.CampoDatiGetString(1017).isEmpty())
            continue;
        TipoRiga copia = movimento;
        copia.protezione = TipoRiga::Protetta;
        // Stores the row number i in the transactions table. The sort at the end changes the order
        // of the copies, so their own position cannot lead back to the source.
        copia.SetPosizioneOrigine(
            TabDatiPosition(103, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone));
        copia.clearHashOrigine();
        // The insertion point must be read before the row is added: with 4 rows present, the views
        // are told of one new row at index 4, and only then does the list grow.
        const int n = righe->count();
        tabella->NotifyViewBeginInsertRows(n, 1);
        righe->AddRiga(copia, true);
        tabella->NotifyViewEndInsertRows();
    }
    // An empty result gets one appended row, so that the table is not shown without rows.
    if (righe->count() == 0)
        tabella->RigaAppend();
    // Sorting comes last and on one key only, the same field 1016 that decided which rows were
    // taken.
    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = 1016;
    tabella->RigheSort(criterio);
    return true;
}

bool ContBase::ContoAppartieneAlGruppo(const QString& conto, const QString& gruppo) const
{
    if (conto.isEmpty() || gruppo.isEmpty())
        return false;
    // An account counts as a member of itself. This is settled before the search, so it holds even
    // for an account that is not in the tables.
    if (conto == gruppo)
        return true;
    int nrTabella = 0;
    int riga = -1;
    if (!TrovaContoTabContoID(conto, nrTabella, riga))
        return false;
    KDTabDati* tabella = GetTabConto(nrTabella);
    if (!tabella)
        return false;
    StrutturaGruppi struttura;
    // The structure is read from the whole base list on each call and not kept, so calling this in
    // a loop repeats that work. The row found above is valid only for this same table.
    struttura.LeggiRighe(*tabella->GetRigheMap(KDTabDati::ListaBase), 1010, 1014);
    return struttura.AppartieneAlGruppo(riga, gruppo);
}

void ContBase::SchedaFattura_SetInfo(
    const ClientiFornitori_Parametri& parametri, KDTabDati* tabella)
{
    if (!tabella)
        return;
    const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
    const QString conto = parametri.csSingoloConto;
    // The header grows from the account outwards. Account 1100 in EUR with description Alpha and
    // invoice 25 gives "1100 EUR Alpha [Invoice 25]"; without multi-currency, or with no currency
    // on the account, the "EUR " drops out.
    QString intestazione = conto;
    if (!conto.isEmpty()) {
        int nrTabella = 0;
        int riga = -1;
        if (TrovaContoTabContoID(conto, nrTabella, riga)) {
            QString divisa;
            QString descrizione;
            CampoDatiGetTabConto(nrTabella, riga, 1050, divisa);
            CampoDatiGetTabConto(nrTabella, riga, 1012, descrizione);
            if (datiBaseConta.ConMultidivisa && !divisa.isEmpty())
                intestazione += QLatin1Char(' ') + divisa;
            intestazione += QLatin1Char(' ') + descrizione;
        } else {
            // An unknown account keeps its number in the header, followed by the message in
            // brackets, so the user sees which account was asked for.
            intestazione += QStringLiteral(" [")
                + ContaMsg(ContaMsg::CONTONONTR, -1).translate(lingua) + QLatin1Char(']');
        }
    } else {
        // With no account given, the general name of the account card stands in its place.
        intestazione = TipoNomeCampoCrea(ContaText(ContaText::SCHEDACONTO_NOMETAB, -1), lingua)
                           .GetIntestazione();
    }
    intestazione += QStringLiteral(" [") + tr("Invoice %1").arg(parametri.csSingoloDocumento)
        + QLatin1Char(']');
    tabella->SetHeader(intestazione);
    // Account and invoice are stored as given, also when the account was not found, so they can be
    // read back without taking the translated header apart.
    tabella->SetAttribute(attributoConto, conto);
    tabella->SetAttribute(attributoFattura, parametri.csSingoloDocumento);
}

QString ContBase::ChiaveMapFatture(const QString& conto, const QString& fattura)
{
    // Searches in mapFatture go through this key. It has to have the same form as the keys that
    // GetMapFatture delivers to AggiornaMapFatture, or no invoice would be found.
    return JournalBaseSelection::GetInvoiceKey(conto, fattura);
}

void ContBase::AggiornaListaFattureAperte()
{
    // Each call builds the list anew, with no early return for a valid one; callers should test
    // the flag first. The flag falls before the work starts and rises only at the end.
    listaFattureAperte.clear();
    listaFattureAperteValida = false;
    const ClientiFornitori_Parametri* lati[] = { &datiBaseConta.Clienti, &datiBaseConta.Fornitori };
    bool completa = false;
    bool incompleta = false;
    for (const ClientiFornitori_Parametri* parametri : lati) {
        // A side without a group is not used. If both lack one, the list stays empty and is not
        // marked valid.
        if (parametri->csGruppo.isEmpty())
            continue;
        ClientiFornitori registro(this, *parametri);
        listaFattureAperte.AddRighe(registro.GetRigaListOpenInvoices(), true);
        // A busy journal leaves the list incomplete: its rows are completed
        // all the same, but it is not kept as valid and is made again later.
        if (!registro.journalComplete())
            incompleta = true;
        completa = true;
    }
    // The semicolon separates the parts of field 904, so those inside a text become spaces:
    // "Alpha;Beta" turns into "Alpha Beta;". An empty part adds nothing, not even its separator,
    // so the number of parts varies.
    const auto conPuntoEVirgola = [](QString testo) {
        testo.replace(QLatin1Char(';'), QLatin1Char(' '));
        return testo.isEmpty() ? testo : testo + QLatin1Char(';');
    };
    for (const auto& riga : listaFattureAperte.listaRighe) {
        const QString fattura = riga->CampoDatiGetString(1031);
        if (fattura.isEmpty())
            continue;
        const QString conto = riga->CampoDatiGetString(JournalTransactions::JAccount);
        // Invoice 25 of account 1100 gives "25[1100]", which keeps equal invoice numbers of
        // different accounts apart.
        riga->CampoDatiSet(903, fattura + QLatin1Char('[') + conto + QLatin1Char(']'));
        // For the same row, with description Alpha, text Goods, currency EUR and amount 150.00,
        // the result is "[1100];Alpha;Goods;EUR;150.00". The amount comes last and takes no
        // semicolon.
        riga->CampoDatiSet(904,
            QLatin1Char('[') + conto + QStringLiteral("];")
                + conPuntoEVirgola(
                    riga->CampoDatiGetString(JournalTransactions::JAccountDescription))
                + conPuntoEVirgola(riga->CampoDatiGetString(1012))
                + conPuntoEVirgola(riga->CampoDatiGetString(JournalTransactions::JAccountCurrency))
                + riga->CampoDatiGetString(JournalTransactions::JAmountAccountCurrency));
    }
    listaFattureAperteValida = completa && !incompleta;
}

void ContBase::AggiornaMapFatture()
{
    // A valid map is returned as it is, whatever has happened to the rows since. Code that changes
    // invoices must clear mapFattureValida to have it rebuilt.
    if (mapFattureValida)
        return;
    mapFatture.clear();
    // With neither group set the flag stays false, but this return comes before the costly work,
    // so repeated calls remain cheap.
    if (datiBaseConta.Clienti.csGruppo.isEmpty() && datiBaseConta.Fornitori.csGruppo.isEmpty())
        return;
    // The invoice search of a row follows the probable groups of the
    // transactions through the journal: both as the rows are now.
    CampiExtraGruppoMov_Riempi();
    journal.clear();
    const ClientiFornitori_Parametri* lati[] = { &datiBaseConta.Clienti, &datiBaseConta.Fornitori };
    bool completa = false;
    bool incompleta = false;
    // Suppliers come second: their entry replaces a customer's of the same key.
    for (const ClientiFornitori_Parametri* parametri : lati) {
        if (parametri->csGruppo.isEmpty())
            continue;
        ClientiFornitori registro(this, *parametri);
        for (const auto& voce : registro.GetMapFatture()) {
            ContCampo valori;
            // The first value of the pair goes into the date field and the second into the balance
            // field, where RecuperaInfoMov_ClientiFornitori reads them.
            valori.CampoDatiSet(CampoMapFattureData, voce.second.first);
            valori.CampoDatiSet(CampoMapFattureSaldo, voce.second.second);
            mapFatture.insert(voce.first, valori);
        }
        // A side read from a busy or cancelled journal lacks invoices: the
        // other side still serves this search, but the map is made again.
        if (!registro.journalComplete())
            incompleta = true;
        completa = true;
    }
    // At least one side must have been read, and no side that was read may be incomplete;
    // otherwise the next search builds the map again.
    mapFattureValida = completa && !incompleta;
}

bool ContBase::GetChiaveMapFatture(KDTabDati* tabella, int riga, QString& conto, QString& fattura)
{
    using JT = JournalTransactions;
    // Tries the accounts on the row itself first, then those of the other rows in its transaction
    // group. On false the account is empty, but the invoice may already hold the number of the
    // row, so callers must go by the return value.
    conto.clear();
    fattura.clear();
    if (!tabella || riga < 0 || riga >= tabella->GetNrRighe())
        return false;
    // Has to come before the first lookup, since the map may be empty or out of date until then.
    // The row is fetched afterwards, so it is read as the update leaves it.
    AggiornaMapFatture();
    TipoRiga movimento;
    if (!tabella->RigaGet(riga, movimento))
        return false;
    fattura = movimento.CampoDatiGetString(1031);
    if (fattura.isEmpty())
        return false;
    QStringList candidati;
    // The order of the candidates matters, because the first one whose key is in the map wins. For
    // double entry that is 1350, 1351, then 1022; for the other engines 1357, then 1350.
    if (IsDoppia()) {
        QString cc3 = movimento.CampoDatiGetString(1022);
        if (!cc3.isEmpty()) {
            // Field 1022 has to be brought into the form of a cost centre account, marked with the
            // semicolon, before it can match the account part of a key.
            cc3 = TipoContiBase::ContoDiversi_GetContoNormale(cc3);
            TipoContiBase::ContabilitaTrasformaInCC(cc3, QLatin1Char(';'));
        }
        candidati << movimento.CampoDatiGetString(1350) << movimento.CampoDatiGetString(1351)
                  << cc3;
    } else {
        candidati << movimento.CampoDatiGetString(1357) << movimento.CampoDatiGetString(1350)
                  << QString();
    }
    for (const QString& candidato : qAsConst(candidati)) {
        if (mapFatture.contains(ChiaveMapFatture(candidato, fattura))) {
            conto = candidato;
            return true;
        }
    }

    // The customer may stand on another row of the same transaction: look
    // among the accounts of its rows in the journal.
    if (!tabMov)
        return false;
    // A row copied into another table carries the number of its transaction row; a row without an
    // origin stands for itself. The journal is searched by this number.
    const int origine
        = movimento.posizioneOrigine().nrRiga >= 0 ? movimento.posizioneOrigine().nrRiga : riga;
    JournalTransactionsParam richiesta = JournalTransactionsParam::GetParamClientiFornitori();
    const JournalTransactionsParam& clienti = datiBaseConta.Clienti.journalParam;
    const JournalTransactionsParam& fornitori = datiBaseConta.Fornitori.journalParam;
    // One journal must serve both sides, so the wider setting wins: with 1 previous year for
    // customers and 3 for suppliers, 3 are asked for.
    richiesta.includiAnnoPrecedente
        = clienti.includiAnnoPrecedente || fornitori.includiAnnoPrecedente;
    richiesta.maxNrAnniPrecedenti
        = qMax(clienti.maxNrAnniPrecedenti, fornitori.maxNrAnniPrecedenti);
    const QSharedPointer<JournalTransactions> giornale = GetJournalTransactions(richiesta, false);
    // An interrupted journal may lack the very lines searched for, so it is not used at all.
    if (!giornale || giornale->IsInterrupted())
        return false;
    // Only lines of this file's transactions: opening lines carry the row of
    // their account, and previous years have rows with the same numbers.
    const QString tabellaMov = tabMov->GetNameXML();
    const QString numero = QString::number(origine);
    const auto delleRegistrazioni = [&tabellaMov](const TipoRiga& linea) {
        return linea.CampoDatiGetString(JT::JTableOrigin) == tabellaMov
            && linea.CampoDatiGetString(JT::JOriginFile) == QLatin1String("C");
    };
    QString gruppo;
    // First of two passes: the line of the row itself supplies the group number in 1200. Lines
    // share that number when they belong together, so row 12 in group 5 leads to all the lines of
    // group 5.
    for (const auto& linea : giornale->lines.listaRighe) {
        if (delleRegistrazioni(*linea) && linea->CampoDatiGetString(JT::JRowOrigin) == numero) {
            gruppo = linea->CampoDatiGetString(1200);
            break;
        }
    }
    // Without a group, or with a negative one, there are no related rows; going on would join
    // lines that merely share that same value.
    if (gruppo.isEmpty() || gruppo.toInt() < 0)
        return false;
    for (const auto& linea : giornale->lines.listaRighe) {
        if (!delleRegistrazioni(*linea) || linea->CampoDatiGetString(1200) != gruppo)
            continue;
        // The output parameter serves as the working variable here, which is why it is cleared
        // after the loop if no line matches.
        conto = linea->CampoDatiGetString(JT::JAccount);
        if (mapFatture.contains(ChiaveMapFatture(conto, fattura)))
            return true;
    }
    conto.clear();
    return false;
}

void ContBase::RecuperaInfoMov_ClientiFornitori(
    InfoMessages& info, const TabDatiPosition& posizione)
{
    const int t = posizione.nrTabella;
    if (t != 103 && t != 111 && t != 120)
        return;
    KDTabDati* tabella = GetCartella()->GetTabDati(t);
    // A quick look at the invoice field spares rows without an invoice the call below, which may
    // rebuild the whole map.
    if (!tabella || cellText(tabella, posizione.nrRiga, 1031).isEmpty())
        return;
    QString conto;
    QString fattura;
    // This call also brings mapFatture up to date, so the lookup must stay after it.
    if (!GetChiaveMapFatture(tabella, posizione.nrRiga, conto, fattura))
        return;
    const auto trovata = mapFatture.constFind(ChiaveMapFatture(conto, fattura));
    if (trovata == mapFatture.constEnd())
        return;
    const QString data = trovata->CampoDatiGetString(CampoMapFattureData);
    const QString saldo = trovata->CampoDatiGetString(CampoMapFattureSaldo);
    if (data.isEmpty() && saldo.isEmpty())
        return;
    // metaObject() is virtual, so the class name is that of the running engine, which is the
    // context issueDateText needs. For a class without a translation Qt gives back the source
    // text.
    const QString testo = issueDateText(metaObject()->className()) + QLatin1Char(' ')
        + CStringNumero::ConvSNumToIntDate(data);
    info.AddValueInfo(fattura, testo, saldo, QString(), QString(), QString(), QString());
}
