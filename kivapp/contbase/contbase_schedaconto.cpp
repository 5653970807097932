// Account cards: the postings of one account or query over a period with
// their running balance, laid one after another for several accounts.
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipocampoconparti.h"
#include "base/undo/storiaundo.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/journal/jtransactionscrea.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/tipocontibase.h"

#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>

namespace {

using JT = JournalTransactions;

// Marker rows that the table printer reads as section breaks.
constexpr int ncdMarker = 3;
constexpr int ncdSectionCaption = 903;
constexpr int ncdSectionNoHeadings = 904;
constexpr int ncdSectionMinLines = 905;

// A card row's fields in the fewest bytes: the fields that name one text (an
// amount is debit, amount and journal amount at once) hold it once, and the
// texts the card's first posting `forma` holds alike (the account, its
// description, the table) lie once in the shape its rows share. The cards of
// a large book are held all at once, and a row written field by field keeps a
// text slot for each.
void setCampi(ContCampo& campi, const ContCampo::Rif* first, const ContCampo::Rif* last,
    const ContCampo* forma)
{
    if (forma)
        campi.SetCampiCopiaSimili(first, last, *forma);
    else
        campi.SetCampiCopia(first, last);
}

void compact(ContCampo& campi, const ContCampo* forma)
{
    if (campi.nrSequenza() != -1) {
        campi.squeeze();
        return;
    }
    QVarLengthArray<ContCampo::Rif, 64> campo;
    for (const ContCampo::Voce voce : campi)
        campo.append({ voce.ncd, &voce.valore });
    ContCampo compatti;
    setCampi(compatti, campo.cbegin(), campo.cend(), forma == &campi ? nullptr : forma);
    campi.swap(compatti);
}

// The fields of `campi` with those of `card` written over them, in one
// compact map as `compact` leaves it.
void writeCard(
    ContCampo& campi, QVarLengthArray<ContCampo::Campo, 16>& card, const ContCampo* forma)
{
    std::sort(card.begin(), card.end(),
        [](const ContCampo::Campo& a, const ContCampo::Campo& b) { return a.ncd < b.ncd; });
    const int sequenza = campi.nrSequenza();
    QVarLengthArray<ContCampo::Rif, 64> campo;
    auto scritto = card.cbegin();
    const auto scrivi = [&campo](const ContCampo::Campo& c) {
        if (!c.valore.isEmpty())
            campo.append({ c.ncd, &c.valore });
    };
    for (const ContCampo::Voce voce : campi) {
        for (; scritto != card.cend() && scritto->ncd < voce.ncd; ++scritto)
            scrivi(*scritto);
        if (scritto != card.cend() && scritto->ncd == voce.ncd) {
            scrivi(*scritto++);
            continue;
        }
        campo.append({ voce.ncd, &voce.valore });
    }
    for (; scritto != card.cend(); ++scritto)
        scrivi(*scritto);
    ContCampo scritti;
    setCampi(scritti, campo.cbegin(), campo.cend(), forma);
    if (sequenza != -1)
        scritti.SetNrSequenza(sequenza);
    campi.swap(scritti);
}
// Row kind of the rows a card adds, which no transaction posts from.
constexpr int rigaAggiunta = 2;

constexpr int opOpening = 1;
constexpr int opCarryForward = 2;
constexpr int opPosting = 3;
constexpr int opTotals = 6;

// About the transactions whose journal lines one group of cards holds at
// once, and the most groups (each a pass over every transaction).
constexpr int transactionsPerGroup = 12500;
constexpr int maxGroups = 8;
// A writer of each card as soon as it is made holds one group's journal and
// no pages: a quarter of a group, however many groups the book takes, so
// that its peak stays below that of the whole-book XML's other parts.
constexpr int transactionsPerWrittenGroup = transactionsPerGroup / 4;
constexpr int maxWrittenGroups = std::numeric_limits<int>::max();

QString field(const TipoRiga& riga, int ncd)
{
    return riga.CampoDatiGetString(ncd);
}

JournalTransactionsParam cardJournal(const SchedaConto_Parametri& parametri)
{
    JournalTransactionsParam richiesta = JournalTransactionsParam::GetParamSchedaConto();
    richiesta.periodoBudget = parametri.periodo;
    richiesta.soloConti = parametri.contiGiornale;
    return richiesta;
}

// The texts of a run of cards in their order: the selected accounts, or
// the one text typed in. Sorts the record's list.
QStringList cardTexts(SchedaConto_Parametri& parametri)
{
    if (parametri.ordinaAlfabetico)
        parametri.listaConti.SortPerNumeroConto();
    else
        parametri.listaConti.SortPerPosizioneNellaTabConti();
    if (parametri.usaTestoInputConti)
        return { parametri.csTestoInputConti };
    QStringList testi;
    for (int i = 0; i < parametri.listaConti.entries.count(); ++i)
        testi << parametri.listaConti.entries.GetReturnValueAtIndex(i);
    return testi;
}

} // namespace

QHash<QString, QSet<QString>> ContBase::SchedaConto_GruppiConti(
    const SchedaConto_Parametri& parametri, const QStringList& conti)
{
    return gruppiConti(parametri, conti, transactionsPerGroup, maxGroups);
}

QHash<QString, QSet<QString>> ContBase::SchedaConto_GruppiPezzi(
    const SchedaConto_Parametri& parametri, const QStringList& conti)
{
    return gruppiConti(parametri, conti, transactionsPerWrittenGroup, maxWrittenGroups);
}

QHash<QString, QSet<QString>> ContBase::gruppiConti(const SchedaConto_Parametri& parametri,
    const QStringList& conti, int perGruppo, int massimo)
{
    const int righe = tabMov ? tabMov->GetNrRighe() : 0;
    const int gruppi = std::min({ massimo, righe / perGruppo, int(conti.size()) });
    SchedaConto_Parametri tutti = parametri;
    tutti.contiGiornale.clear();
    if (gruppi < 2 || (journal && !journal->param.NeedRecalc(cardJournal(tutti))))
        return {};
    // Rows of the accounts tables only: a query (a group, a segment,
    // alternatives) reads lines that name other accounts.
    for (const QString& conto : conti) {
        int riga = -1;
        if (conto.contains(QLatin1Char(':')) || conto.contains(QLatin1Char('|'))
            || !(TrovaConto(tabConti, conto, riga) || TrovaConto(tabCategorie, conto, riga)))
            return {};
    }

    // Cut by the lines of the cards, not by the count of accounts: where a
    // few accounts take most postings (the bank, the cash) their groups
    // would otherwise hold several times the lines of the others. Each
    // group takes no more than an even share; an account of more stands
    // alone.
    QHash<QString, int> linee;
    JournalTransactions conteggio(this);
    conteggio.param = cardJournal(tutti);
    conteggio.lineCounts = &linee;
    JTransactionsCrea(conteggio).Start();

    // A card matches its account in any case: a row typed "bank" stands on
    // the card of "BANK", so its group's journal must keep that spelling.
    QHash<QString, QStringList> perMaiuscole;
    for (const QString& conto : conti)
        perMaiuscole[conto.toUpper()].append(conto);
    QHash<QString, QStringList> altreScritture;
    for (auto scritto = linee.cbegin(); scritto != linee.cend(); ++scritto)
        for (const QString& conto : perMaiuscole.value(scritto.key().toUpper()))
            if (conto != scritto.key())
                altreScritture[conto].append(scritto.key());
    const auto lineeDi = [&](const QString& conto) {
        qint64 n = linee.value(conto);
        for (const QString& scritto : altreScritture.value(conto))
            n += linee.value(scritto);
        return n;
    };

    qint64 totale = 0;
    for (const QString& conto : conti)
        totale += lineeDi(conto);
    const qint64 limite = std::max<qint64>(1, (totale + gruppi - 1) / gruppi);

    QHash<QString, QSet<QString>> risultato;
    qint64 nelGruppo = 0;
    auto da = conti.cbegin();
    for (auto conto = conti.cbegin(); conto != conti.cend(); ++conto) {
        const bool ultimo = conto + 1 == conti.cend();
        nelGruppo += lineeDi(*conto);
        const bool pieno = ultimo || (nelGruppo > 0 && nelGruppo + lineeDi(*(conto + 1)) > limite);
        if (!pieno)
            continue;
        QSet<QString> gruppo(da, conto + 1);
        for (auto c = da; c != conto + 1; ++c)
            for (const QString& scritto : altreScritture.value(*c))
                gruppo.insert(scritto);
        for (auto c = da; c != conto + 1; ++c)
            risultato.insert(*c, gruppo);
        da = conto + 1;
        nelGruppo = 0;
    }
    return risultato;
}

bool ContBase::SchedaConto_CreaSchede(SchedaConto_Parametri& richiesta)
{
    SchedaConto_Parametri parametri = richiesta;
    const QStringList testi = cardTexts(parametri);
    bool altre = false;
    return creaSchede(parametri, testi, SchedaConto_GruppiConti(parametri, testi), altre);
}

bool ContBase::creaSchede(SchedaConto_Parametri& parametri, const QStringList& testi,
    const QHash<QString, QSet<QString>>& gruppi, bool& altre)
{
    KivCartella* cartella = GetCartella();
    if (!cartella || !tabSchedaConto)
        return false;
    TipoRiga separatore;
    separatore.CampoDatiSet(ncdMarker, QStringLiteral("NOPRINT"));
    separatore.protezione = TipoRiga::Protetta;
    separatore.valore8 = rigaAggiunta;
    TipoRiga sezione;
    sezione.CampoDatiSet(ncdMarker, QStringLiteral("SECTION_HEADER"));
    if (!parametri.stIntColSez)
        sezione.CampoDatiSet(ncdSectionNoHeadings, QStringLiteral("NO_INTCOLSEZ"));
    if (parametri.lineeMinSez != 0)
        sezione.CampoDatiSet(ncdSectionMinLines, QString::number(parametri.lineeMinSez));
    sezione.stileNr = StileRiga::StileNrGetDefaultBold();
    sezione.nuovaPagina = parametri.conFinePagina;
    sezione.protezione = TipoRiga::Protetta;
    sezione.valore8 = rigaAggiunta;
    // The accounts asked for, whatever texts the run takes.
    const int n = parametri.listaConti.entries.count();

    KDTabDati* temporanea = cartella->CreateTabDatiCopiaVuotaTemp(tabSchedaConto->GetId());
    if (!temporanea)
        return false;
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1).translate(nullptr), n);
    RigaList raccolte;
    for (const QString& testo : testi) {
        if (attesa.GetWaitTool() && !attesa->Step())
            break;
        parametri.csConto = testo;
        parametri.contiGiornale = gruppi.value(testo);
        // Without a journal every card would come out empty: stop and say so.
        if (!SchedaConto_Calcola(parametri, temporanea)) {
            cartella->DeleteKivDataUnit(temporanea, false);
            return false;
        }
        if (!parametri.lastIsConMovimento && n > 1 && !parametri.ancheSenzaMovimento)
            continue;
        if (altre)
            raccolte.AddRiga(separatore, true);
        if (n > 1) {
            const QString titolo
                = temporanea->GetVisteList().GetVista(0).GetDefStruTabStampa().csTestoProgr1;
            TipoRiga intestazione = sezione;
            intestazione.CampoDatiSet(1012, titolo);
            intestazione.CampoDatiSet(ncdSectionCaption, titolo);
            raccolte.AddRiga(intestazione, true);
        }
        // The card's rows move over: the next card refills the table.
        if (RigaList* righe = temporanea->GetRigheMap(KDTabDati::ListaBase))
            raccolte.AddRighe(std::move(*righe));
        altre = true;
    }

    SchedaConto_Prepara(parametri, tabSchedaConto);
    if (n > 1)
        parametri.csConto.clear();
    SchedaConto_SetInfo(parametri, tabSchedaConto);
    raccolte.tipoLista = KDTabDati::ListaBase;
    tabSchedaConto->SetRighe(std::move(raccolte));
    tabSchedaConto->SetModified(true, true);
    cartella->DeleteKivDataUnit(temporanea, false);
    return true;
}

bool ContBase::SchedaConto_Calcola(SchedaConto_Parametri& parametri)
{
    return SchedaConto_Calcola(parametri, tabSchedaConto);
}

void ContBase::SchedaConto_Prepara(SchedaConto_Parametri& parametri, KDTabDati* tabella)
{
    if (parametri.periodo.periodoSpecificato && parametri.periodo.ncdCampoPerSort == 0)
        parametri.periodo.ncdCampoPerSort = 1010;
    parametri.lastIsConMovimento = false;
    tabella->SetIdTabellaOrigine(
        parametri.originType == Param_JournalCompute_Balance::ORIGINTYPE_BUDGET ? 106 : 103);
    if (GetCartella())
        GetCartella()->GetStoriaUndo().NotifyDeleteDataUnit(tabella);
}

bool ContBase::SchedaConto_Calcola(SchedaConto_Parametri& parametri, KDTabDati* tabella)
{
    if (!tabella)
        return false;
    const QSharedPointer<JournalTransactions> journal
        = GetJournalTransactions(cardJournal(parametri), false);

    tabella->NotifyViewBeginResetTable();
    SchedaConto_Prepara(parametri, tabella);
    RigaList* righeTabella = tabella->GetRigheMap(KDTabDati::ListaBase);
    righeTabella->clear();
    SchedaConto_SetInfo(parametri, tabella);
    // A journal another build holds, or a cancelled one, would give a card
    // that looks empty or short: the card stays empty and the caller is told.
    if (!journal || journal->IsInterrupted()) {
        tabella->NotifyViewEndResetTable();
        return false;
    }

    Param_JournalCompute_Balance query;
    query.originType = parametri.originType;
    query.query = parametri.csConto;
    query.SetDate(this, parametri.periodo.GetDataInizio(), parametri.periodo.GetDataFine());
    query.addCarryForwardRow = true;
    query.addTotalsRow = true;
    query.sortColumn = parametri.periodo.ncdCampoPerSort;
    parametri.lastIsConMovimento = false;
    RigaList righe = JournalCompute(journal).Get_AccountCard(query);

    const bool doppia = IsDoppia();
    const bool multidivisa = doppia && currencyFlag();
    const int ncdDare = doppia ? 1360 : 1351;
    const int ncdAvere = doppia ? 1361 : 1352;
    const int ncdSaldo = doppia ? 1362 : 1353;
    // The card's columns of each row, written together with the journal
    // line's fields into one compact map; an empty text removes its field.
    QVarLengthArray<ContCampo::Campo, 16> card;
    QHash<QString, QString> commentati;
    // The first posting's fields, which the card's other rows mostly name alike.
    const ContCampo* forma = nullptr;
    const auto set = [&card](int ncd, const QString& valore) { card.append({ ncd, valore }); };
    for (int i = 0; i < righe.count(); ++i) {
        TipoRiga& r = *righe.listaRighe[size_t(i)];
        const int tipo = field(r, JT::JOperationType).toInt();
        card.clear();
        set(1012, field(r, JT::JDescription));
        if (tipo == opOpening || tipo == opCarryForward || tipo == opTotals)
            set(1010, field(r, JT::JDate));
        if (tipo == opOpening || tipo == opCarryForward || tipo == opPosting || tipo == opTotals) {
            set(ncdSaldo, field(r, JT::JBalance));
            if (multidivisa)
                set(1377, field(r, JT::JBalanceAccountCurrency));
        }
        if (tipo == opPosting || tipo == opTotals) {
            const QString completo = field(r, JT::JAccountComplete);
            set(1364, completo.isEmpty() ? field(r, JT::JAccount) : completo);
            QString contro = field(r, JT::JContraAccount);
            QString controDes = field(r, JT::JCContraAccountDes);
            const int tipoContro = field(r, JT::JContraAccountType).toInt();
            if (tipoContro == 2) {
                contro = QStringLiteral("[*]");
                if (doppia) {
                    controDes.clear();
                    set(JT::JCContraAccountDes, QString());
                    r.FormulaVuota(JT::JCContraAccountDes);
                }
            } else if (tipoContro == 4) {
                // One text for each contra account of the card, not one per row.
                auto commentato = commentati.find(contro);
                if (commentato == commentati.end())
                    commentato
                        = commentati.insert(contro, TipoContiBase::ContoCommentato_Crea(contro));
                contro = *commentato;
            }
            if (doppia) {
                set(1355, contro);
                set(1358, controDes);
            }
            set(ncdDare, field(r, JT::JDebitAmount));
            set(ncdAvere, field(r, JT::JCreditAmount));
            if (multidivisa) {
                set(1375, field(r, JT::JDebitAmountAccountCurrency));
                set(1376, field(r, JT::JCreditAmountAccountCurrency));
            }
        }
        if ((tipo == opOpening || tipo == opCarryForward || tipo == opPosting)
            && !field(r, JT::JBalance).isEmpty())
            parametri.lastIsConMovimento = true;
        writeCard(r.contDati, card, forma);
        if (!forma && tipo == opPosting)
            forma = &r.contDati;
    }
    if (currencyFlag())
        SchedaConto_CalcolaDivisa2(parametri, righe);
    if (righe.count() > 0)
        SchedaConto_CalcolaTotali(
            parametri, righe, *righe.listaRighe[size_t(righe.count() - 1)], tabella);
    // The rows the second currency and the totals wrote to are compacted again.
    if (currencyFlag()) {
        for (const auto& riga : righe.listaRighe)
            compact(riga->contDati, forma);
    } else if (righe.count() > 0) {
        compact(righe.listaRighe[size_t(righe.count() - 1)]->contDati, forma);
    }
    righe.tipoLista = KDTabDati::ListaBase;
    *righeTabella = std::move(righe);
    tabella->SetModified(true, true);
    tabella->NotifyViewEndResetTable();
    return true;
}

void ContBase::SchedaConto_CalcolaDivisa2(SchedaConto_Parametri&, RigaList& righe)
{
    if (datiBaseConta.Divisa2.isEmpty())
        return;
    Cambi_MettiCambioDivisa2();
    const bool doppia = IsDoppia();
    const int ncdDare = doppia ? 1378 : 1360;
    const int ncdAvere = doppia ? 1379 : 1360;
    const int ncdSaldo = doppia ? 1380 : 1361;
    const CArrotonda& arrotonda = datiBaseConta.ArrotondaDivisa2;
    const auto converti = [this](const TipoRiga& r, int ncdDivisa, int ncdBase) {
        QString risultato;
        Cambio_CambiaInDivisa2(
            field(r, JT::JAccountCurrency), field(r, ncdDivisa), field(r, ncdBase), risultato);
        return risultato;
    };
    QString saldo;
    for (const auto& riga : righe.listaRighe) {
        TipoRiga& r = *riga;
        const int tipo = field(r, JT::JOperationType).toInt();
        if (tipo == opOpening || tipo == opCarryForward) {
            saldo = converti(r, JT::JBalanceAccountCurrency, JT::JBalance);
        } else if (tipo == opPosting) {
            const QString dare = converti(r, JT::JDebitAmountAccountCurrency, JT::JDebitAmount);
            const QString avere = converti(r, JT::JCreditAmountAccountCurrency, JT::JCreditAmount);
            const QString netto = CStringNumero::ImportoAddiziona(
                dare, CStringNumero::ImportoInvertiSegno(avere), arrotonda);
            if (doppia) {
                r.CampoDatiSet(ncdDare, dare);
                r.CampoDatiSet(ncdAvere, avere);
            } else {
                // One column for both: what the posting adds to the balance.
                r.CampoDatiSet(ncdDare, netto);
            }
            saldo = CStringNumero::ImportoAddiziona(saldo, netto, arrotonda);
        } else if (tipo != opTotals) {
            continue;
        }
        r.CampoDatiSet(ncdSaldo, saldo);
    }
}

void ContBase::SchedaConto_CalcolaTotali(
    SchedaConto_Parametri& parametri, const RigaList& righe, TipoRiga& totali, KDTabDati* tabella)
{
    // The second-currency amounts in their rounding, the user amount columns
    // each in its own.
    QList<QPair<int, CArrotonda>> colonne;
    if (currencyFlag()) {
        const CArrotonda& divisa2 = datiBaseConta.ArrotondaDivisa2;
        if (IsDoppia())
            colonne << qMakePair(1378, divisa2) << qMakePair(1379, divisa2);
        else
            colonne << qMakePair(1360, divisa2);
    }
    for (const int ncd : AppExtention::ColonneUtenteDaTotalizzare(tabella))
        colonne << qMakePair(ncd, tabella->GetColonna(ncd).GetDefCampo().arrotonda);
    QVector<CDecimal> somme(colonne.size());
    {
        WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1).translate(nullptr),
            tabMov ? tabMov->GetNrRighe() : 0);
        for (int i = 0; i < righe.count() - 1; ++i) {
            attesa.Step();
            for (int c = 0; c < colonne.size(); ++c)
                somme[c].ImportoAddiziona(righe.at(i)->CampoDatiGetString(colonne.at(c).first));
        }
    }
    for (int c = 0; c < colonne.size(); ++c) {
        const CArrotonda& arrotonda = colonne.at(c).second;
        const CDecimal somma = somme.at(c).Arrotonda(arrotonda);
        totali.CampoDatiSet(
            colonne.at(c).first, somma.IsZero() ? QString() : somma.GetAsQString(arrotonda, false));
    }

    const QString& conto = parametri.csConto;
    if (conto.isEmpty() || parametri.periodo.periodoSpecificato
        || field(totali, JT::JOperationType).toInt() != opTotals || righe.count() == 0)
        return;
    const bool segmento = conto.startsWith(QLatin1Char(':'));
    if (segmento
        && (conto.count(QLatin1Char(':')) == conto.size()
            || conto.contains(TipoCampoConParti::EmptyAccountSymbol)))
        return;
    int nrTabella = 0;
    int riga = -1;
    if (!TrovaContoTabContoID(conto, nrTabella, riga))
        return;
    KDTabDati* tabConto = GetTabConto(nrTabella);
    QString saldo;
    // The balance and the balance in account currency are checked each on
    // its own: each difference gives its warning.
    int differenze = 0;
    if (parametri.originType == Param_JournalCompute_Balance::ORIGINTYPE_BUDGET) {
        CampoDatiGetTabConto(nrTabella, riga, 1035, saldo);
        if (field(totali, JT::JBalance) != saldo
            && field(totali, JT::JDate) == datiBaseConta.DataFine)
            ++differenze;
    } else if (parametri.originType == Param_JournalCompute_Balance::ORIGINTYPE_CURRENT) {
        CampoDatiGetTabConto(nrTabella, riga, 1025, saldo);
        if (field(totali, JT::JBalance) != saldo)
            ++differenze;
        if (!segmento && currencyFlag()) {
            QString saldoDivisa;
            CampoDatiGetTabConto(nrTabella, riga, 1052, saldoDivisa);
            if (field(totali, JT::JBalanceAccountCurrency) != saldoDivisa)
                ++differenze;
        }
    }
    for (int i = 0; i < differenze; ++i) {
        datiBaseConta.DeveRicalcolareTutto = true;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiAvviso(
                ContaMsg(ContaMsg::SALCOSCHEDADIVERSO, -1).addArg(recheckShortcut(true)), conto,
                tabConto, riga, 0);
    }
}

QString ContBase::SchedaConto_PulisciContoCtrp(const QString& contro)
{
    if (contro == QLatin1String("[*]"))
        return QString();
    QString pulito = contro;
    pulito.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return pulito;
}
