/*
 * Checks an accounting file for inconsistencies and puts what it finds in the message list,
 * through small helpers that do nothing when there is no message manager. ControllaConta is the
 * entry point: it recalculates the file first, then runs the checks its parameters ask for on
 * properties, journal, account tables and the previous year's balances, and finally an add-on
 * script. The individual checks read table cells by column number and report the table, row and
 * column of a finding, so their return values matter little to it. A separate routine compares the
 * balances of an old and a new file after a conversion.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/iwindowmanager.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocampoconparti.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/chart/strutturapianoconti.h"
#include "kivapp/contbase/chart/strutturapianocontisemplice.h"
#include "kivapp/contbase/dativerificablocco.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/parametri_controllaconta.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cstringnumero.h"

#include <QMap>
#include <QMetaObject>
#include <QStringList>
#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <list>
#include <memory>

namespace {

ContaMsg msg(ContaMsg::TextId id)
{
    return ContaMsg(id, -1);
}

// Reports a finding tied to a cell. Callers pass riga -1 when the finding belongs to the table as
// a whole or no row could be determined. Without a message manager the text is dropped, but the
// checks still run and return the same values.
void info(const TextDef& testo, const QString& valore, KivDataUnit* tabella, int riga, int ncd)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, valore, tabella, riga, ncd);
}

void error(const TextDef& testo, const QString& valore, KivDataUnit* tabella, int riga, int ncd)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(testo, valore, tabella, riga, ncd);
}

// For findings about the file itself, such as a missing property, which have no table, row or
// column to point to.
void documentInfo(const TextDef& testo, KivCartella* cartella)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(testo, cartella);
}

void documentError(const TextDef& testo, KivCartella* cartella)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->AggiungiErrore(testo, cartella);
}

// Only the first character decides: ".A1", ",B" and ";C" are cost centres, while "1000" and the
// segment ":S1" are not. An empty id gives false.
bool isCostCentre(const QString& id)
{
    return id.startsWith(QLatin1Char('.')) || id.startsWith(QLatin1Char(','))
        || id.startsWith(QLatin1Char(';'));
}

// Categories first, then accounts, as account ids are looked up everywhere.
bool findAccount(ContBase* motore, const QString& id, KDTabDati*& tabella, int& riga)
{
    int nrTabella = 0;
    // The outputs are reset first, so that after a failed lookup the caller finds a null table and
    // not one left from an earlier id.
    riga = -1;
    tabella = nullptr;
    if (!motore->TrovaContoTabContoID(id, nrTabella, riga) || riga < 0)
        return false;
    tabella = motore->GetTabConto(nrTabella);
    return tabella != nullptr;
}

// An empty result can mean either a missing account or an empty cell. Callers that must tell the
// two apart, as the comparisons with the previous year do, pass trovato.
QString accountValue(ContBase* motore, const QString& id, int ncd, bool* trovato = nullptr)
{
    KDTabDati* tabella = nullptr;
    int riga = -1;
    const bool esiste = findAccount(motore, id, tabella, riga);
    if (trovato)
        *trovato = esiste;
    return esiste ? ContBase::cellText(tabella, riga, ncd) : QString();
}

// The larger rounding of the two files, so that amounts compare alike.
CArrotonda commonRounding(ContBase* a, ContBase* b)
{
    // Balances are compared as text further down, so both sides have to be formatted with one and
    // the same rounding. With 2 decimals in one file and 0 in the other, 2 is used for both, and
    // cents present on one side only are still noticed.
    const CArrotonda ra = a->GetCartella()->GetDatiBase().GetArrotondaImporto();
    const CArrotonda rb = b->GetCartella()->GetDatiBase().GetArrotondaImporto();
    return ra.decimals() >= rb.decimals() ? ra : rb;
}

QString rounded(const QString& importo, const CArrotonda& arrotonda)
{
    return CStringNumero::ConvFromQString(importo, arrotonda);
}

// The ordinary accounts (of the given classes, all when empty) of the
// accounts table of each engine, in order, each once.
QStringList accountIds(const QList<ContBase*>& motori, bool soloBilancio)
{
    ClasseListaConti lista;
    ClasseListaConti::ParamAddConti param;
    param.SetContiNormale();
    if (soloBilancio)
        param.SetClassiBilancio();
    for (ContBase* motore : motori)
        lista.AddConti(motore->tabConti, param);
    std::list<QString> ids;
    lista.GetAsLista(ids, QString());
    QStringList out;
    // An account present in both years arrives from both engines. Keeping its first occurrence
    // prevents the same difference from being reported twice.
    for (const QString& id : ids)
        if (!out.contains(id))
            out << id;
    return out;
}

void runCheckAddOn(ContBase& motore, const QString& percorso)
{
    // The script runs for the document window, which the engine reaches by
    // name: it cannot include the windows.
    IWindowManager* finestre = ToolMgr::GetWinMgr();
    QObject* finestra = finestre ? finestre->showKivWindow(motore.GetCartella()) : nullptr;
    if (!finestra)
        return;
    bool eseguito = false;
    // The method is looked up by name at run time, so the compiler does not notice if its name or
    // signature changes in the window class: it has to stay invokable with one QString and return
    // a bool. The direct connection makes the call finish before the next line, which the local
    // return variable needs.
    QMetaObject::invokeMethod(finestra, "EseguiScript", Qt::DirectConnection,
        Q_RETURN_ARG(bool, eseguito), Q_ARG(QString, percorso));
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ScriptExecutedLast = percorso;
}

} // namespace

// Returns 0 in every case. The outcome is in the message list, so a caller cannot tell from the
// return value whether something was found.
int ContBase::ControllaConta(const Parametri_ControllaConta& parametri)
{
    KivCartella* cartella = GetCartella();
    if (ToolMgr::msgMgr) {
        // Old messages of this file have to go before the first check starts; clearing later would
        // wipe out new findings as well.
        ToolMgr::msgMgr->ClearList(cartella, false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    // The transactions block adds 4 steps and the accounts block 3, as many as the Step calls they
    // contain. Those calls stand outside the tests for the single options, so a check that is
    // switched off still moves the progress on. A new check in a block needs its Step and one more
    // here.
    long long passi = 2;
    if (parametri.checkTansactions)
        passi += 4;
    if (parametri.checkAccounts)
        passi += 3;
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOAVANZATO, -1), passi);
    // Has to precede the checks: they compare calculated balances and differences, which would
    // otherwise reflect the state before the latest entries.
    RicalcolaTutto();
    attesa.Step();
    if (parametri.checkProprietaFile)
        ControllaConta_ProprietaFile();
    attesa.Step();

    if (parametri.checkTansactions) {
        DatiVerificaBlocco dati;
        // The lock check has no option of its own and runs whenever transactions are checked.
        if (!Blocco_VerificaBlocco(dati)) {
            // Stays -1 when the lock has no last number, and the message then points to the table
            // without a row. Otherwise the row is the one holding that number in column 1050.
            int riga = -1;
            if (tabMov && dati.ultimoNumero > 0)
                tabMov->GetNrRiga(1050, CStringNumero::ConvFromInt(dati.ultimoNumero), riga);
            info(msg(ContaMsg::BLOCCO_NONVALIDO).addArg(dati.ultimoNumero), QString(), tabMov, riga,
                0);
        }
        attesa.Step();
        if (parametri.checkTansactions_DifferenzaRegistrazioni)
            ControllaConta_TrovaDifferenze(parametri);
        attesa.Step();
        if (parametri.checkTransactions_CheckBalance)
            ControllaConta_CheckBalance();
        attesa.Step();
        if (parametri.checkTansactions_DocConDataDiversa)
            ControllaConta_DocConDataDiversa();
        attesa.Step();
    }

    if (parametri.checkAccounts) {
        if (parametri.checkAccounts_PianoContabile) {
            ControllaConta_TabConti(tabConti, parametri);
            ControllaConta_TabConti(tabCategorie, parametri);
        }
        attesa.Step();
        if (parametri.checkAccounts_DifferenzaCambi && datiBaseConta.ConMultidivisa
            && GetContDoppia() && Verifica_CiSonoDifferenzeCambio())
            documentInfo(msg(ContaMsg::CONTROLLOCONTA_AVVISA_DIFFCAMBI), cartella);
        attesa.Step();
        if (parametri.checkAccounts_DiffSaldiAperturaChiusura
            && !datiBaseConta.NomeFileAnnoPrecedente.isEmpty()) {
            // The previous year's file is obtained here and has to be handed back on both paths,
            // also when its action is not an accounting engine and the cast gives null. The engine
            // belongs to that file, so it must not be used after the release.
            if (KivCartella* precedente = GetCartAnnoPrec(false, false)) {
                ContBase* motore = qobject_cast<ContBase*>(precedente->GetKivAction());
                if (motore) {
                    ControllaConta_SaldiAperturaChiusura(motore);
                    ControllaConta_SaldiColonnaAnnoPrecedente(motore);
                }
                if (ToolMgr::cartMgr)
                    ToolMgr::cartMgr->RilasciaKivCartella(precedente, !motore);
            }
        }
        attesa.Step();
    }
    // Depends only on its own option and a script path, not on the blocks above, and runs after
    // them so that its messages follow theirs.
    if (parametri.checkAddOns && !parametri.nomeFileCodiceJavascript.isEmpty())
        runCheckAddOn(*this, parametri.nomeFileCodiceJavascript);
    attesa.Step();
    return 0;
}

// Missing properties are only reported: the result is true even when all of them are empty.
bool ContBase::ControllaConta_ProprietaFile()
{
    KivCartella* cartella = GetCartella();
    if (datiBaseConta.DataInizio.isEmpty() || datiBaseConta.DataFine.isEmpty())
        documentError(msg(ContaMsg::MANCANO_DATEINIZIOFINE), cartella);
    // Accounts for exchange gains and losses are required only where exchange differences can be
    // booked, in double-entry files with multiple currencies.
    if (GetContDoppia() && datiBaseConta.ConMultidivisa) {
        if (datiBaseConta.ContoUtiliDiCambio.isEmpty())
            documentError(DoppiaMsg(DoppiaMsg::CTUTILICNONTROVAT, -1), cartella);
        if (datiBaseConta.ContoPerditeDiCambio.isEmpty())
            documentError(DoppiaMsg(DoppiaMsg::CTPERDCNONTROVAT, -1), cartella);
    }
    if (datiBaseConta.DivisaBase.isEmpty())
        documentError(msg(ContaMsg::CONTROLLOCONTA_MANCA_DIVISABASE), cartella);
    return true;
}

// Looks for the place where the journal stops balancing, in two passes. The first finds the row
// from which the running total no longer returns to zero; the second adds up the rows of each date
// to narrow down the entries at fault. Returns the row found by the first pass, or -1 when the
// journal balances.
int ContBase::ControllaConta_TrovaDifferenze(const Parametri_ControllaConta& parametri)
{
    if (!tabMov)
        return -1;
    std::unique_ptr<TipoMovBase> movimento(CreaTipoMov());
    if (!movimento)
        return -1;
    const int n = tabMov->GetNrRighe();
    // Every call refills the same movimento object. Its amount and error type belong to the last
    // row parsed and have to be read before the next call.
    const auto parse = [&](int r) {
        TipoRiga riga;
        tabMov->RigaGet(r, riga);
        const TabDatiPosition posizione(
            103, KDTabDati::ListaBase, r, -1, TabDatiPosition::SourceNone);
        TipoMovBase_RiempiTipoMov(posizione, riga, movimento.get());
    };

    // inizio is the row where the current imbalance began, and is forgotten each time the total
    // returns to zero. With amounts 100, -100, 50, -20 the total runs 100, 0, 50, 30: row 0 is
    // noted, dropped at row 1, and row 2 remains as the start. After the loop inizio is therefore
    // -1 exactly when the total is zero.
    CDecimal totale;
    int inizio = -1;
    for (int r = 0; r < n; ++r) {
        parse(r);
        if (movimento->importo.IsZero())
            continue;
        totale += movimento->importo;
        if (totale.IsZero())
            inizio = -1;
        else if (inizio < 0)
            inizio = r;
    }
    if (!totale.IsZero()) {
        // In double entry the total of the rows must agree with the difference stored in the file.
        // If it does not, the stored figures do not match the journal and the file is marked for a
        // full recalculation.
        if (GetContDoppia() && !(totale == datiBaseConta.DifferenzaDareAvere))
            datiBaseConta.DeveRicalcolareTutto = true;
        // With the option to report from the beginning, the start row is not announced, as the
        // second pass then lists all unbalanced dates it closes, whatever their position.
        if (!parametri.checkTansactions_DifferenzaRegistrazioniDaInizio)
            info(msg(ContaMsg::DIFFSTARTATLINE), QString(), tabMov, inizio, 0);
    }

    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    const bool daInizio = parametri.checkTansactions_DifferenzaRegistrazioniDaInizio;
    CDecimal totaleSecondo;
    CDecimal gruppo;
    int inizioGruppo = -1;
    QString dataPrecedente;
    for (int r = 0; r < n; ++r) {
        parse(r);
        // The error type is written, and the row header refreshed, only when it differs from the
        // one already set, so that unchanged rows cause no repainting.
        if (movimento->tipoErrore != tabMov->GetTipoErroreRiga(r)) {
            tabMov->SetTipoErroreRiga(r, TipoRiga::TipoErroreRiga(movimento->tipoErrore));
            tabMov->NotifyViewHeaderDataChanged(Qt::Vertical, r, 1);
        }
        const QString data = ContBase::cellText(tabMov, r, 1010);
        if (r > 0 && data != dataPrecedente) {
            // Runs when the date changes and closes the group that ended on row r - 1. Without the
            // option, only groups reaching beyond the start row are reported: with inizio 10, a
            // group ending on row 9 or 10 is passed over and one ending on row 12 is shown. Groups
            // are consecutive rows, so a date that comes back later in the journal opens a new
            // one.
            if (!gruppo.IsZero() && (daInizio || (inizio >= 0 && r - 1 > inizio)))
                info(msg(ContaMsg::POSSIBILEDIFF).addArg(inizioGruppo).addArg(r - 1),
                    gruppo.GetAsQString(arrotonda), tabMov, inizioGruppo, 0);
            gruppo = CDecimal();
            inizioGruppo = -1;
        }
        dataPrecedente = data;
        if (!movimento->importo.IsZero()) {
            if (inizioGruppo < 0)
                inizioGruppo = r;
            totaleSecondo += movimento->importo;
            gruppo += movimento->importo;
            // Once the rows of a date balance, the next amount starts a new range. With 50, -50
            // and 30 on one date, the message names the third row as the start, not the first.
            if (gruppo.IsZero())
                inizioGruppo = -1;
        }
    }
    if (inizioGruppo >= 0)
        info(msg(ContaMsg::POSSIBILEDIFF).addArg(inizioGruppo).addArg(n - 1),
            totaleSecondo.GetAsQString(arrotonda), tabMov, inizioGruppo, 0);
    GetCartella()->ChangeNotifyAfterCommand(true);
    return inizio;
}

// Compares the balances stated in check rows with the calculated ones. Such a row has the command
// in its description, followed by an amount or by a currency and an amount, and names one account
// or cost centre. Findings go to the message list only; the return value is -1 on every path.
int ContBase::ControllaConta_CheckBalance()
{
    if (!tabMov)
        return -1;
    const QString comando = QLatin1String(CD_MOV_COMMAND_CHECKBALANCE);
    const int n = tabMov->GetNrRighe();
    QSharedPointer<JournalTransactions> journal;
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    // The program's own form of an amount: a point and up to the book's
    // decimals. It reads the same in every regional setup, as rows written
    // for the digit comparison expect.
    const QRegularExpression formaInterna(QStringLiteral("^-?\\d+\\.\\d{1,%1}$")
                                              .arg(qMax(1, arrotonda.decimals())));
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), n);
    for (int r = 0; r < n; ++r) {
        attesa.Step();
        const QString descrizione = ContBase::cellText(tabMov, r, 1012);
        if (!descrizione.startsWith(comando, Qt::CaseInsensitive))
            continue;
        const QString data = ContBase::cellText(tabMov, r, 1010);
        const QString dataVista = CStringNumero::ConvSNumToIntDate_YearThousand(data, QString());
        // Repeated spaces do not count as words. The command followed by "usd 1500.00" gives three
        // words, hence currency USD and amount 1500.00; with "1500.00" alone the currency stays
        // empty. Any other number of words makes the row incorrect.
        const QStringList parole = descrizione.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString divisa;
        QString testoImporto;
        bool corretto = true;
        if (parole.size() == 2) {
            testoImporto = parole.at(1);
        } else if (parole.size() == 3) {
            divisa = parole.at(1).toUpper();
            testoImporto = parole.at(2);
        } else {
            corretto = false;
        }
        // The amount is read as a number, sign and decimals included; a
        // text that is no number is an empty amount, compared as zero.
        QString interno = formaInterna.match(testoImporto).hasMatch()
            ? testoImporto
            : CStringNumero::ConvIntImportoToSNum(testoImporto);
        if (std::none_of(interno.cbegin(), interno.cend(), [](QChar c) { return c.isDigit(); }))
            interno.clear();

        QStringList conti;
        // Double entry has its two account columns in 1350 and 1351, the other type in 1357 and
        // 1350. Both cells are collected, filled or not being decided below.
        const QList<int> colonne
            = IsDoppia() ? QList<int> { 1350, 1351 } : QList<int> { 1357, 1350 };
        for (const int ncd : colonne) {
            const QString valore = ContBase::cellText(tabMov, r, ncd);
            if (!valore.isEmpty())
                conti << valore;
        }
        // Cost centre cells are converted with the prefix of their column before joining the list,
        // because an account query recognises the kind of cost centre by that prefix.
        const struct
        {
            int ncd;
            QChar prefisso;
        } centri[] = { { 1020, QLatin1Char('.') }, { 1021, QLatin1Char(',') },
            { 1022, QLatin1Char(';') } };
        for (const auto& centro : centri) {
            QString valore = ContBase::cellText(tabMov, r, centro.ncd);
            if (valore.isEmpty())
                continue;
            TipoContiBase::ContabilitaTrasformaInCC(valore, centro.prefisso);
            conti << valore;
        }
        // A balance can be checked for one account only. A row with both account columns filled,
        // or with an account and a cost centre, is as incorrect as one with none, and
        // conti.first() below relies on this test.
        if (conti.size() != 1)
            corretto = false;
        const QString conto = corretto ? conti.first() : QString();

        QString divisaConto;
        bool divisaCercata = false;
        // The currency of the account is looked up only when the row names one other than the base
        // currency. It must then be the account's own; an account that does not exist has an empty
        // currency and so fails here too.
        if (corretto && !divisa.isEmpty() && divisa != datiBaseConta.DivisaBase) {
            divisaConto = accountValue(this, conto, 1050);
            divisaCercata = true;
            if (!currencyFlag() || divisaConto != divisa)
                corretto = false;
        }
        if (!corretto) {
            info(msg(ContaMsg::CONTROLLOCONTA_BALANCECHECK_PARAMETRINONCORRETTI), dataVista, tabMov,
                r, 1012);
            continue;
        }

        // Built at the first correct row and shared by those that follow, so that a journal
        // without check rows does not pay for it.
        if (!journal) {
            journal
                = GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), false);
            if (!journal)
                return -1;
        }
        JournalCompute calcolo(journal);
        Param_JournalCompute_Balance query;
        query.query = conto;
        // No start date and the row's own date as the end: the balance is the one reached at that
        // date, not at the end of the year.
        query.SetDate(this, QString(), data);
        const ContCampo saldi = calcolo.Get_AccountBalance(query);
        // Field 9 is read only for a row that names a foreign currency. A row without a currency
        // is compared in base currency, from field 4, even when the account itself is kept in
        // another one.
        const bool inDivisa = divisaCercata && divisaConto != datiBaseConta.DivisaBase;
        const QString saldo = saldi.CampoDatiGetString(inDivisa ? 9 : 4);
        // The sign is not compared: a row states the balance as a figure,
        // whichever side it lies on.
        if (CStringNumero::ConvToDecimal(interno).Abs() == CStringNumero::ConvToDecimal(saldo).Abs())
            continue;
        const QString descrizioneConto = accountValue(this, conto, 1012);
        const QString nome
            = descrizioneConto.isEmpty() ? conto : conto + QLatin1Char(' ') + descrizioneConto;
        // Rounds for display only; the comparison above has already been made on the values as
        // read.
        const auto mostra = [&](const QString& importo) {
            return CStringNumero::ConvSNumToIntImporto(
                CStringNumero::ConvFromQString(importo, arrotonda, true));
        };
        info(msg(ContaMsg::CONTROLLOCONTA_BALANCECHECK_DIFFERENZA)
                 .addArg(divisa)
                 .addArg(mostra(interno))
                 .addArg(divisaCercata ? divisaConto : QString())
                 .addArg(mostra(saldo))
                 .addArg(nome),
            dataVista, tabMov, r, 1012);
    }
    return -1;
}

// Reports rows whose document number was already used with another date, wherever in the journal
// the two rows stand. Returns the first such row, or -1 when there is none.
int ContBase::ControllaConta_DocConDataDiversa()
{
    if (!tabMov)
        return -1;
    const int n = tabMov->GetNrRighe();
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1), n);
    QMap<QString, QString> date;
    int prima = -1;
    for (int r = 0; r < n; ++r) {
        attesa.Step();
        const QString documento = ContBase::cellText(tabMov, r, 1011);
        if (documento.isEmpty())
            continue;
        const QString data = ContBase::cellText(tabMov, r, 1010);
        const auto trovato = date.constFind(documento);
        if (trovato == date.constEnd()) {
            // The first date met stays the reference for the document. With dates A, B, A for one
            // number, only the second row is reported; with A, B, B both the second and the third
            // are.
            date.insert(documento, data);
        } else if (trovato.value() != data) {
            info(msg(ContaMsg::CONTROLLOCONTA_DOC_DATEDIVERSE), documento, tabMov, r, 1011);
            if (prima < 0)
                prima = r;
        }
    }
    return prima;
}

// Runs several independent passes over one table, accounts or categories. A file without one of
// the tables gives -1 here and no message.
int ContBase::ControllaConta_TabConti(KDTabDati* tabella, const Parametri_ControllaConta&)
{
    if (!tabella)
        return -1;
    RigaList& righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    const int n = righe.count();

    QList<TipoMessaggio> errori;
    if (GetContDoppia()) {
        StrutturaPianoConti struttura(1010, 1014, 1013, 1011);
        if (!struttura.LeggiRighe(righe))
            errori = struttura.GetErrori();
    } else {
        StrutturaPianoContiSemplice struttura(1010, 1014, 1011);
        if (!struttura.LeggiRighe(righe))
            errori = struttura.GetErrori();
    }
    if (ToolMgr::msgMgr) {
        // The structure reader receives only the rows and cannot know which file or table they
        // come from. Each message is copied so that both can be filled in before it is added.
        for (TipoMessaggio m : errori) {
            m.cartella = GetCartella();
            m.dataUnit = tabella;
            ToolMgr::msgMgr->Aggiungi(m);
        }
    }

    // Rows outside the table count as having no group, so the pass below can look at r - 1 and r +
    // 1 on the first and last row without a check of its own.
    const auto gr = [&](int r) { return r >= 0 && r < n ? ContBase::cellText(tabella, r, 1014) : QString(); };
    for (int r = 0; r < n; ++r) {
        const QString id = ContBase::cellText(tabella, r, 1011);
        // A missing group is suspicious only next to a row that has one. Where both neighbours are
        // without a group too, the row is taken as deliberately not totalled.
        if (id.isEmpty() || !gr(r).isEmpty() || (gr(r - 1).isEmpty() && gr(r + 1).isEmpty()))
            continue;
        if (isCostCentre(id)) {
            info(msg(ContaMsg::CONTROLLOCONTA_MANCA_GR_CC), id, tabella, r, 1014);
        } else if (id.startsWith(QLatin1Char(':'))) {
            // An id made of colons alone, such as "::", is accepted without a group unless it
            // contains EmptyAccountSymbol; ":A" is reported.
            const bool soloDuePunti = id.count(QLatin1Char(':')) == id.length();
            if (!soloDuePunti || id.contains(TipoCampoConParti::EmptyAccountSymbol))
                info(msg(ContaMsg::CONTROLLOCONTA_MANCA_GR_SEGMENTO), id, tabella, r, 1014);
        }
    }
    for (int r = 0; r < n; ++r) {
        const QString conto = ContBase::cellText(tabella, r, 1011);
        const QString gruppo = ContBase::cellText(tabella, r, 1010);
        if (!ContBase::cellText(tabella, r, 1012).isEmpty())
            continue;
        // On a row that has both an account and a group, the account is named and the group gets
        // no second message.
        if (!conto.isEmpty())
            info(msg(ContaMsg::CONTROLLOCONTA_MANCA_DESCRIZIONE_CONTO), conto, tabella, r, 1012);
        else if (!gruppo.isEmpty())
            info(msg(ContaMsg::CONTROLLOCONTA_MANCA_DESCRIZIONE_GRUPPO), gruppo, tabella, r, 1012);
    }
    if (!datiBaseConta.DifferenzaSaldiIniziali.IsZero())
        info(msg(ContaMsg::TOT_TEID11DES), datiBaseConta.DifferenzaSaldiIniziali.GetAsQString(),
            tabella, -1, 1024);

    // Extent of the rows that total into one group, and the row that defines the group. min starts
    // at INT_MAX so that the first row always replaces it; groupRow stays 0 for a group that is
    // used but has no row of its own.
    struct Range
    {
        int min = INT_MAX;
        int max = 0;
        int count = 0;
        int groupRow = 0;
    };
    QMap<QString, Range> gruppi;
    for (int r = 0; r < n; ++r) {
        const QString conto = ContBase::cellText(tabella, r, 1011);
        const QString gruppo = ContBase::cellText(tabella, r, 1010);
        if (conto.isEmpty() && gruppo.isEmpty())
            continue;
        const QString g = gr(r);
        if (!g.isEmpty()) {
            Range& range = gruppi[g];
            ++range.count;
            range.min = qMin(range.min, r);
            range.max = qMax(range.max, r);
        }
        if (!gruppo.isEmpty())
            gruppi[gruppo].groupRow = r;
    }
    // Counts for each row how often it is the outer end of a suspicious range. A row with a
    // mistyped group stretches that range across others and so collects a high count.
    QVector<int> conflitti(n, 0);
    const QList<Range> lista = gruppi.values();
    for (int i = 0; i < lista.size(); ++i) {
        const Range& a = lista.at(i);
        // A single row spans nothing. The test also keeps a group without members, whose min is
        // still INT_MAX, from being used as an index into conflitti.
        if (a.count < 2)
            continue;
        // The total row is expected outside the rows it adds up. With members from row 3 to row 9
        // and the total on row 6, both 3 and 9 are counted.
        if (a.min < a.groupRow && a.groupRow < a.max) {
            ++conflitti[a.min];
            ++conflitti[a.max];
        }
        for (int j = i + 1; j < lista.size(); ++j) {
            const Range& b = lista.at(j);
            if (b.count < 2)
                continue;
            // True only for ranges that cross. Rows 2 to 8 and 5 to 12 do; 2 to 12 and 5 to 8 do
            // not, as a subgroup may lie within its group.
            const bool sovrapposti = (a.min < b.min && b.min < a.max && a.max < b.max)
                || (b.min < a.min && a.min < b.max && b.max < a.max);
            if (!sovrapposti)
                continue;
            for (const int x : { a.min, a.max })
                if (x != a.groupRow)
                    ++conflitti[x];
            for (const int x : { b.min, b.max })
                if (x != b.groupRow)
                    ++conflitti[x];
        }
    }
    QList<QPair<int, int>> coppie;
    for (int r = 0; r < n; ++r)
        if (conflitti.at(r) > 0)
            coppie.append(qMakePair(conflitti.at(r), r));
    std::sort(coppie.begin(), coppie.end());
    // Walks the sorted pairs from the end, so the rows with most conflicts are reported first and,
    // for equal counts, the lower ones in the table first. Counts 1, 3 and 1 on rows 4, 2 and 7
    // give the order 2, 7, 4. The text shows the row number starting from 1.
    for (int i = coppie.size() - 1; i >= 0; --i) {
        const int r = coppie.at(i).second;
        info(msg(ContaMsg::CONTROLLOCONTA_TABCONTI_GR_ERROREPOSSIBILE).addArg(r + 1), QString(),
            tabella, r, 1014);
    }
    return 0;
}

// Compares the opening balances in column 1024 with the previous year's closing balances in column
// 1025. Both are rounded alike and compared as text.
int ContBase::ControllaConta_SaldiAperturaChiusura(ContBase* precedente)
{
    if (!precedente || !tabConti)
        return -1;
    const CArrotonda arrotonda = commonRounding(this, precedente);
    // Income and expense accounts start each year from nothing, so only the balance sheet classes
    // are compared. Taking ids from both files also brings out accounts that were removed or added
    // between the years.
    const QStringList ids = accountIds({ this, precedente }, true);

    // The profit or loss of the year goes to up to three accounts: their
    // opening is the previous balance plus the amount carried to them.
    RigaList* chiavi = GetCartella()->SysKey_GetUnit()
        ? GetCartella()->SysKey_GetUnit()->GetRigheMap(KDTabDati::ListaBase)
        : nullptr;
    // Stays empty when the file has no system keys; no account then has an amount carried to it.
    ContCampo riporto;
    if (chiavi)
        chiavi->SysKey_ContCampoGet(
            riporto, QStringLiteral("CONTA"), QStringLiteral("RIPRENDISALDI"), QString());
    const auto assegnato = [&](const QString& id) {
        QString importo;
        bool trovato = false;
        // Each account column is followed by the column of its amount: 1100 with 1101, 1110 with
        // 1111, 1120 with 1121.
        for (const int ncd : { 1100, 1110, 1120 }) {
            if (riporto.CampoDatiGetString(ncd) == id) {
                importo = riporto.CampoDatiGetString(ncd + 1);
                trovato = true;
            }
        }
        return qMakePair(trovato, importo);
    };
    const TextDef testo = msg(ContaMsg::CONTROLLOCONTA_SALDIDIVERSI_APERTURA);
    for (const QString& id : ids) {
        KDTabDati* tabella = nullptr;
        int riga = -1;
        const bool qui = findAccount(this, id, tabella, riga);
        bool prima = false;
        const QString saldoPrima = rounded(accountValue(precedente, id, 1025, &prima), arrotonda);
        const QString apertura
            = qui ? rounded(ContBase::cellText(tabella, riga, 1024), arrotonda) : QString();
        // An account that is new this year may not have an opening balance, and one that has
        // disappeared may not have had a closing balance. In the second case there is no row to
        // point to, hence -1.
        if (qui && !prima) {
            if (!apertura.isEmpty())
                error(testo, id, tabConti, riga, 1024);
        } else if (!qui && prima) {
            if (!saldoPrima.isEmpty())
                error(testo, id, tabConti, -1, -1);
        } else if (qui && prima && apertura != saldoPrima) {
            // Looked at only after the plain comparison has failed. With a previous balance of
            // 1000.00 and 250.00 carried to the account, an opening of 1250.00 is accepted;
            // without a carried amount the expected value is the previous balance itself.
            const auto quota = assegnato(id);
            const QString atteso = quota.first
                ? rounded(
                    CStringNumero::ImportoAddiziona(saldoPrima, quota.second, arrotonda), arrotonda)
                : saldoPrima;
            if (apertura != atteso)
                error(testo, id, tabConti, riga, 1024);
        }
    }
    return 0;
}

// Checks the previous year column, 1037, against the actual closing balances of that year. Unlike
// the opening check it covers all classes, since income and expense accounts have a previous year
// figure too, and it makes no allowance for the profit or loss carried forward.
int ContBase::ControllaConta_SaldiColonnaAnnoPrecedente(ContBase* precedente)
{
    if (!precedente || !tabConti)
        return -1;
    const CArrotonda arrotonda = commonRounding(this, precedente);
    const TextDef testo = msg(ContaMsg::CONTROLLOCONTA_SALDIDIVERSI_ANNOPRECEDENTE);
    for (const QString& id : accountIds({ this, precedente }, false)) {
        KDTabDati* tabella = nullptr;
        int riga = -1;
        const bool qui = findAccount(this, id, tabella, riga);
        bool prima = false;
        const QString saldoPrima = rounded(accountValue(precedente, id, 1025, &prima), arrotonda);
        const QString colonna = qui ? rounded(ContBase::cellText(tabella, riga, 1037), arrotonda) : QString();
        if (qui && !prima) {
            if (!colonna.isEmpty())
                error(testo, id, tabConti, riga, 1037);
        } else if (!qui && prima) {
            if (!saldoPrima.isEmpty())
                error(testo, id, tabConti, -1, -1);
        } else if (qui && prima && colonna != saldoPrima) {
            error(testo, id, tabConti, riga, 1037);
        }
    }
    return 0;
}

// True when all accounts and cost centres found in both files have the same balance, and the same
// debit and credit totals if confrontaMovimenti is set. Accounts missing from either file are
// skipped, not counted as different. A null engine gives false.
bool ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(
    ContBase* vecchio, ContBase* nuovo, bool confrontaMovimenti)
{
    if (!vecchio || !nuovo)
        return false;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);
    const CArrotonda arrotonda = commonRounding(vecchio, nuovo);
    ClasseListaConti lista;
    ClasseListaConti::ParamAddConti param;
    param.SetContiNormale();
    param.SetCentriCosto();
    lista.AddConti(vecchio->tabConti, param);
    lista.AddConti(vecchio->tabCategorie, param);
    std::list<QString> ids;
    lista.GetAsLista(ids, QString());
    bool uguali = true;
    for (const QString& id : ids) {
        KDTabDati* tabVecchia = nullptr;
        KDTabDati* tabNuova = nullptr;
        int rigaVecchia = -1;
        int rigaNuova = -1;
        if (!findAccount(vecchio, id, tabVecchia, rigaVecchia)
            || !findAccount(nuovo, id, tabNuova, rigaNuova))
            continue;
        QString saldo = ContBase::cellText(tabVecchia, rigaVecchia, 1025);
        QString dare = ContBase::cellText(tabVecchia, rigaVecchia, 1026);
        QString avere = ContBase::cellText(tabVecchia, rigaVecchia, 1027);
        // An account that moved between the accounts and the categories
        // table counts from the other side.
        if (!isCostCentre(id) && tabVecchia->GetId() != tabNuova->GetId()) {
            // A balance of 300 with 500 debit and 200 credit becomes -300 with 200 and 500. Cost
            // centres are left as they are, whichever table they are in.
            saldo = CStringNumero::ImportoInvertiSegno(saldo);
            std::swap(dare, avere);
        }
        bool diverso
            = rounded(saldo, arrotonda) != rounded(ContBase::cellText(tabNuova, rigaNuova, 1025), arrotonda);
        if (confrontaMovimenti)
            diverso = diverso
                || rounded(dare, arrotonda)
                    != rounded(ContBase::cellText(tabNuova, rigaNuova, 1026), arrotonda)
                || rounded(avere, arrotonda)
                    != rounded(ContBase::cellText(tabNuova, rigaNuova, 1027), arrotonda);
        if (diverso) {
            error(
                msg(ContaMsg::CONVERSIONE_SALDODIVERSO), id, vecchio->tabConti, rigaVecchia, 1011);
            // The loop goes on after a difference, so that the list shows all the accounts
            // concerned and not just the first.
            uguali = false;
        }
    }
    return uguali;
}

bool ContBase::Verifica_CiSonoDifferenzeCambio()
{
    return false;
}
