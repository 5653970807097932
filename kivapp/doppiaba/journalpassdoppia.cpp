// The journal passes over the rows of a double-entry file: opening lines,
// transaction lines and the previous-year amounts at opening rates, made
// for the journal builder with the double-entry engine's parse.
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipocontidoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cstringnumero.h"

using JT = JournalTransactions;

namespace {

constexpr int ncdData = 1010;
// The text QString::number gives a row index, without its general
// formatting: one per transaction row.
QString rowNumberText(int riga)
{
    QChar cifre[12];
    int k = 12;
    do {
        cifre[--k] = QChar(u'0' + riga % 10);
        riga /= 10;
    } while (riga > 0);
    return QString(cifre + k, 12 - k);
}

// The journal builder's passes over a double-entry file.
class JournalPassDoppia : public JTransactionsCreaSingleFile::Pass
{
public:
    using Pass::Pass;
    void FromTransaction_Doppia(JT::OriginType origin, RigaList& rows);
    bool FromOpeningAmounts_Doppia(KDTabDati* accounts, JT::OriginType origin);
    QString priorInAccountCurrency_Doppia(const TipoRiga& row, const QString& prior);
};

[[maybe_unused]] const bool passesOfDoubleEntry = [] {
    JTransactionsCreaSingleFile::ModulePasses& passes = JTransactionsCreaSingleFile::Passes();
    passes.fromTransactionDoppia
        = [](JTransactionsCreaSingleFile& builder, JT::OriginType origin, RigaList& rows) {
              JournalPassDoppia(builder).FromTransaction_Doppia(origin, rows);
          };
    passes.fromOpeningAmountsDoppia
        = [](JTransactionsCreaSingleFile& builder, KDTabDati* accounts, JT::OriginType origin) {
              return JournalPassDoppia(builder).FromOpeningAmounts_Doppia(accounts, origin);
          };
    passes.priorInAccountCurrencyDoppia
        = [](JTransactionsCreaSingleFile& builder, const TipoRiga& row, const QString& prior) {
              return JournalPassDoppia(builder).priorInAccountCurrency_Doppia(row, prior);
          };
    return true;
}();

} // namespace

void JournalPassDoppia::FromTransaction_Doppia(JT::OriginType origin, RigaList& rows)
{
    auto* doppia = qobject_cast<ContDoppia*>(contBase);
    if (!doppia)
        return;
    const JournalTransactionsParam& param = journal.param;
    const QString prefisso = ContaText(ContaText::TXT_TESTOIVASCHEDA, -1)
                                 .translate(doppia->GetCartella()->LangCurrent())
        + QLatin1Char(' ');
    int idTabella = 0;
    QString nomeTabella;
    originTable(origin, idTabella, nomeTabella);
    const QString operazioneApertura = QLatin1String(ContBase::DOCTYPE_OPENING);
    // The texts every row writes, made once.
    const QString tipoOrigine = ContCampo::TestoInt(origin);
    const QString tipoApertura = ContCampo::TestoInt(JT::OPERATIONTYPE_OPENING);
    const QString tipoMovimento = ContCampo::TestoInt(JT::OPERATIONTYPE_TRANSACTION);
    const QString vuoto;
    const bool multi = doppia->datiBaseConta.ConMultidivisa;
    // The last full recalculation's parse of the rows where the book has
    // not changed since, released as the rows are taken; a row it did not
    // keep is parsed here.
    bool analizzate = doppia->ParsedTransactions(rows) != nullptr;
    const bool usate = analizzate;

    // The pass changes no account while it parses every row.
    const ContDoppia::AccountLookupsKept ricerche(*doppia);
    Grouping gruppo;
    TipoMovDoppia mov;
    ContDoppia::TransactionPostings analisi;
    WorkingLine line;
    AppExtention::DateMinMax date(true);
    // The lines a parsed row makes, as the pass below adds them, when the
    // account filter keeps none of them; -1 when it keeps one. A dropped
    // line's segments still count towards the journal's segment levels.
    const QSet<QString>& soloConti = param.soloConti;
    const bool filtrato = !soloConti.isEmpty() && !journal.lineCounts && !soloSerie
        && !soloConti.contains(QString());
    const auto droppedSegments = [&](const QString& conto, const QString& completo) {
        if (!completo.isEmpty() && completo != conto) {
            QString segmenti[JT::MAX_SEGMENTS];
            accountSegments(completo, segmenti);
        }
    };
    const auto droppedLines = [&](const ContDoppia::TransactionPostings& parti,
                                  const TipoMovDoppia* intero, bool conIva, const TipoRiga& riga) {
        int n = 0;
        const auto dropped = [&](const QString& conto, const QString& completo) {
            if (soloConti.contains(conto))
                return false;
            droppedSegments(conto, completo);
            ++n;
            return true;
        };
        const auto commented = [&](const TipoMovBaseConto TipoMovDoppia::*parte) {
            return !intero || !ContDoppia::TransactionPostings::Commented(intero->*parte)
                || dropped((intero->*parte).csContoCommentato, QString());
        };
        if ((!parti.debit.account.isEmpty()
                && !dropped(parti.debit.account, parti.AccountComplete(0)))
            || !commented(&TipoMovDoppia::contoDare)
            || (!parti.credit.account.isEmpty()
                && !dropped(parti.credit.account, parti.AccountComplete(1)))
            || !commented(&TipoMovDoppia::contoAvere)
            || (conIva && !dropped(parti.vat().account, parti.vat().accountComplete)))
            return -1;
        if (intero && param.addSeparateLineForCostCenters) {
            for (const TipoMovBaseConto* cc : { &intero->cc1, &intero->cc2, &intero->cc3 })
                if (!cc->csConto.isEmpty() && !dropped(cc->csConto, QString()))
                    return -1;
        }
        // The line of a row that posts nothing.
        if (n == 0 && !riga.IsRigaVuota())
            ++n;
        return n;
    };
    // The dropped row of two postings that started the group, left unparsed
    // until a later row continues the group and needs its amount.
    int rinviata = -1;
    QString dataRinviata;
    TipoMovDoppia movRinviato;
    ContDoppia::TransactionPostings analisiRinviata;
    const auto groupOfDeferred = [&] {
        doppia->TipoMov_RiempiTipoMov(TabDatiPosition(idTabella, RigaList::ListaBase, rinviata, 0,
                                          TabDatiPosition::SourceNone),
            *rows.at(rinviata), movRinviato);
        analisiRinviata.Take(movRinviato);
        gruppo.groupNumber = rowNumberText(rinviata);
        gruppo.previousDate = dataRinviata;
        gruppo.total = analisiRinviata.total();
        gruppo.contraAccount = analisiRinviata.credit.account;
        gruppo.contraKind = JT::CONTRAACCOUNTTYPE_DIRECT;
        rinviata = -1;
    };
    // Mostly two lines a row, where a filter or the line counts keep none.
    if (soloConti.isEmpty() && !journal.lineCounts && !soloSerie)
        lines.listaRighe.reserve(lines.listaRighe.size() + 2 * size_t(rows.count()));
    WaitToolAccess attesa(rows.count());
    for (int i = 0; i < rows.count(); ++i) {
        journalStep(attesa);
        // The progress lets events through: a change they make drops the
        // parse, and the rows after it are parsed here.
        ContDoppia::TransactionPostings* parti
            = analizzate ? doppia->TakeParsedTransaction(rows, i) : nullptr;
        analizzate = parti != nullptr;
        const TipoRiga& riga = *rows.at(i);
        // The row's texts read in place: the pass does not change the row.
        const auto testo = [&](int ncd) -> const QString& {
            const QString* valore = riga.contDati.find(ncd);
            return valore ? *valore : vuoto;
        };
        const TabDatiPosition posizione(
            idTabella, RigaList::ListaBase, i, 0, TabDatiPosition::SourceNone);
        // A series line takes no description.
        const QString& descrizione = soloSerie ? vuoto : testo(1012);
        date.Take(riga, riga.contDati.find(ncdData));
        // The whole record where this pass parsed the row: its cost centres
        // and commented accounts make lines too.
        const TipoMovDoppia* intero = nullptr;
        // A dated row with no VAT, no cost centre and two postings, none of
        // whose accounts the filter keeps, is told from its account columns
        // alone: it drops both lines and starts a group of its own.
        if (filtrato && (!parti || !parti->Kept()) && riga.valore8 != 2 && !testo(ncdData).isEmpty()
            && testo(1111).isEmpty() && testo(1114).isEmpty()
            && !riga.contDati.HasNcdInRange(1020, 1022)) {
            const ContDoppia::PostingAccount primo = doppia->PostingAccountOf(riga, 1350);
            const ContDoppia::PostingAccount secondo = doppia->PostingAccountOf(riga, 1351);
            if (!primo.account.isEmpty() && !secondo.account.isEmpty()
                && !soloConti.contains(primo.account) && !soloConti.contains(secondo.account)) {
                droppedSegments(primo.account, primo.accountComplete);
                droppedSegments(secondo.account, secondo.accountComplete);
                lines.GetNewNrUnico();
                lines.GetNewNrUnico();
                rinviata = i;
                dataRinviata = testo(ncdData);
                continue;
            }
        }
        if (!parti || !parti->Kept()) {
            doppia->TipoMov_RiempiTipoMov(posizione, riga, mov);
            analisi.Take(mov);
            intero = &mov;
            parti = &analisi;
        }
        const QString& dare = parti->debit.account;
        const QString& avere = parti->credit.account;
        const bool conCodiceIva = param.addVatInfo && !parti->vatCode().isEmpty();
        const bool conDare = !dare.isEmpty();
        const bool conAvere = !avere.isEmpty();
        const bool conIva = !parti->vat().account.isEmpty() || conCodiceIva;
        // The row's number names its origin and mostly its group: one text
        // for both.
        QString numeroRiga;
        const auto numero = [&]() -> const QString& {
            if (numeroRiga.isEmpty())
                numeroRiga = rowNumberText(i);
            return numeroRiga;
        };
        const auto raggruppa = [&] {
            const bool completa = (conDare && conAvere)
                || (!parti->vat().account.isEmpty() && parti->total().IsZero());
            const QString& data = testo(ncdData);
            // A row that starts a group needs nothing of the one before.
            if (rinviata >= 0) {
                if (completa || data != dataRinviata) {
                    // The group the unparsed row started ends here.
                    gruppo.previousDate = dataRinviata;
                    rinviata = -1;
                } else {
                    groupOfDeferred();
                }
            }
            if (data != gruppo.previousDate || gruppo.total.IsZero() || completa) {
                gruppo.groupNumber = numero();
                gruppo.previousDate = data;
                // A new group's total is its first amount: no sum to make.
                gruppo.total = parti->total();
                gruppo.contraAccount = conAvere ? avere : dare;
                gruppo.contraKind = JT::CONTRAACCOUNTTYPE_MULTIPLEFIRS;
            } else {
                if (conDare != conAvere)
                    gruppo.contraKind = JT::CONTRAACCOUNTTYPE_MULTIPLEFOLLOW;
                gruppo.total += parti->total();
            }
        };
        // A dated row none of whose lines the filter keeps takes their
        // numbers and its place in the grouping, not the lines: where the
        // journal of a few accounts is built, most rows.
        if (filtrato && !testo(ncdData).isEmpty()) {
            const int scartate = droppedLines(*parti, intero, conIva, riga);
            if (scartate >= 0) {
                raggruppa();
                // As the postings naming each other as contra accounts.
                if (conDare && conAvere)
                    gruppo.contraKind = JT::CONTRAACCOUNTTYPE_DIRECT;
                for (int k = 0; k < scartate; ++k)
                    lines.GetNewNrUnico();
                continue;
            }
        }
        // A series line takes only texts of the row: no copy of it.
        if (soloSerie)
            line.source = &riga;
        else
            line.row = riga;
        // The columns name their texts where they lie (the pass's, the
        // row's, its number and group), unchanged until its lines are made.
        line.columns.clear();
        line.CampoDatiRefer(JT::JOriginType, tipoOrigine);
        line.CampoDatiRefer(
            JT::JOperationType, testo(1030) == operazioneApertura ? tipoApertura : tipoMovimento);

        // The columns of whole lines only: a series line takes none of them.
        if (!soloSerie) {
            if (testo(JT::JTableOrigin).isEmpty())
                line.CampoDatiRefer(JT::JTableOrigin, nomeTabella);
            if (idTabella == 103) {
                line.CampoDatiRefer(JT::JRowOrigin, numero());
                line.row.SetRigaOrigine(posizione, riga);
            }
            line.CampoDatiRefer(JT::JDescription, descrizione);
            raggruppa();
            if (!AppExtention::IsRigaDatiVuota(riga))
                line.CampoDatiRefer(JT::JContraAccountGroup, gruppo.groupNumber);
            if (conCodiceIva)
                FromTransaction_VatInfo(line);
            if (intero)
                writeCostCentreColumns(line, *intero);
        }

        const int prima = LineCount();
        // A line the account filter drops still takes its number.
        const qint64 numeriPrima = lines.nrUnicoUltimo;
        // The lines take the parse's amounts, each posting being read once;
        // whole lines read the accounts again as contra accounts.
        const auto preso = [&](QString& testo) { return soloSerie ? std::move(testo) : testo; };
        const auto postingLine = [&](int lato, const QString& altro) {
            ContDoppia::TransactionPostings::Posting& parte = lato ? parti->credit : parti->debit;
            if (!soloSerie) {
                const QString& contro = !altro.isEmpty() ? altro : gruppo.contraAccount;
                if (!altro.isEmpty())
                    gruppo.contraKind = JT::CONTRAACCOUNTTYPE_DIRECT;
                line.CampoDatiRefer(JT::JContraAccount, contro);
                line.CampoDatiSetInt(JT::JContraAccountType, gruppo.contraKind);
                line.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_NORMAL);
            }
            // Read before the amount it may be is taken; in one currency the
            // amount is the account-currency amount, which the line takes.
            QString importoDivisa = multi ? parti->AmountCurrency(lato) : QString();
            AddJournalLine(line, parte.account, parti->Currency(lato), std::move(parte.amount),
                std::move(importoDivisa), parti->AccountComplete(lato));
        };
        const auto commentedLine = [&](const TipoMovBaseConto& parte) {
            if (!soloSerie) {
                line.CampoDatiVuota(JT::JContraAccount);
                line.CampoDatiVuota(JT::JContraAccountType);
                line.CampoDatiSetInt(
                    JT::JAccountType, JT::ACCOUNTTYPE_COMMENTED + JT::ACCOUNTTYPE_NORMAL);
            }
            AddJournalLine(
                line, parte.csContoCommentato, QString(), QString(), QString(), QString());
        };
        if (conDare)
            postingLine(0, avere);
        if (intero && ContDoppia::TransactionPostings::Commented(intero->contoDare))
            commentedLine(intero->contoDare);
        if (conAvere)
            postingLine(1, dare);
        if (intero && ContDoppia::TransactionPostings::Commented(intero->contoAvere))
            commentedLine(intero->contoAvere);
        if (conIva) {
            ContDoppia::TransactionPostings::Part nessuna;
            ContDoppia::TransactionPostings::Part& iva = parti->rest ? parti->rest->vat : nessuna;
            addVatLine(line, preso(iva.account), iva.currency, iva.accountComplete,
                preso(iva.amount), preso(iva.amountCurrency), dare, avere, gruppo, descrizione,
                prefisso);
        }
        if (!soloSerie) {
            line.CampoDatiVuota(JT::JContraAccount);
            line.CampoDatiVuota(JT::JContraAccountType);
            line.CampoDatiVuota(JT::JVatIsVatOperation);
        }
        if (intero && param.addSeparateLineForCostCenters)
            addCostCentreLines(line, *intero);
        if (LineCount() == prima && lines.nrUnicoUltimo == numeriPrima && !riga.IsRigaVuota()) {
            line.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_DESCRIPTION);
            AddJournalLine(line, QString(), QString(), QString(), QString(), QString());
        }
    }
    // The parse lasted to the end: no change reached the rows meanwhile.
    if (analizzate) {
        transactionDatesTaken = true;
        firstTransactionDate = date.minima;
        lastTransactionDate = date.massima;
    }
    // Used once: a later build reads the book as it is then.
    if (usate)
        doppia->DropParsedTransactions();
}

bool JournalPassDoppia::FromOpeningAmounts_Doppia(KDTabDati* accounts, JT::OriginType origin)
{
    auto* doppia = qobject_cast<ContDoppia*>(contBase);
    if (!accounts || !doppia)
        return true;
    const JournalTransactionsParam& param = journal.param;
    const QString descrizione = ContaText(ContaText::TXT_SALDOINIZIALE, -1)
                                    .translate(doppia->GetCartella()->LangCurrent());
    const QString& dataInizio = doppia->datiBaseConta.DataInizio;
    RigaList* righe = accounts->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(righe->count());
    TipoContiDoppia conti;
    TipoRiga datiRiga;
    for (int i = 0; i < righe->count(); ++i) {
        if (!journalStep(attesa))
            return false;
        righe->RigaGet(i, datiRiga);
        doppia->TipoConti_RiempiTipoConti(accounts, i, datiRiga, conti);
        if (conti.csConto.isEmpty())
            continue;
        int operazione = JT::OPERATIONTYPE_OPENING;
        int tipo = 0;
        bool segmento = false;
        if (conti.contoNormale) {
            tipo = JT::ACCOUNTTYPE_NORMAL;
            if (conti.nrClasse == 3 || conti.nrClasse == 4)
                operazione = JT::OPERATIONTYPE_TRANSACTION;
        } else if (param.addSeparateLineForCostCenters && conti.centroCosto1) {
            tipo = JT::ACCOUNTTYPE_CC1;
        } else if (param.addSeparateLineForCostCenters && conti.centroCosto2) {
            tipo = JT::ACCOUNTTYPE_CC2;
        } else if (param.addSeparateLineForCostCenters && conti.centroCosto3) {
            tipo = JT::ACCOUNTTYPE_CC3;
        } else if (param.addSegmenti && conti.segmento) {
            tipo = JT::ACCOUNTTYPE_NORMAL;
            segmento = true;
        } else {
            continue;
        }
        const QString apertura = datiRiga.CampoDatiGetString(1024);
        const QString aperturaDivisa
            = doppia->datiBaseConta.ConMultidivisa ? datiRiga.CampoDatiGetString(1051) : QString();
        const QString divisa
            = doppia->datiBaseConta.ConMultidivisa ? datiRiga.CampoDatiGetString(1050) : QString();
        if (apertura.isEmpty() && aperturaDivisa.isEmpty())
            continue;
        TipoRiga line;
        line.CampoDatiSetInt(JT::JOriginType, origin);
        line.CampoDatiSetInt(JT::JOperationType, operazione);
        line.CampoDatiSet(JT::JTableOrigin, accounts->GetNameXML());
        line.CampoDatiSet(JT::JRowOrigin, QString::number(i));
        line.CampoDatiSet(JT::JDescription, descrizione);
        line.CampoDatiSetInt(JT::JAccountType, tipo);
        line.CampoDatiSet(ncdData, dataInizio);
        if (segmento)
            AddJournalLine(line, QString(), divisa, apertura, aperturaDivisa, conti.csConto);
        else
            AddJournalLine(line, conti.csConto, divisa, apertura, aperturaDivisa, QString());
    }
    return true;
}

QString JournalPassDoppia::priorInAccountCurrency_Doppia(const TipoRiga& row, const QString& prior)
{
    auto* doppia = qobject_cast<ContDoppia*>(contBase);
    if (!doppia || !doppia->datiBaseConta.ConMultidivisa)
        return prior;
    const QString divisa = row.CampoDatiGetString(1050);
    TipoRiga cambio;
    if (divisa.isEmpty() || divisa == doppia->datiBaseConta.DivisaBase
        || !doppia->Cambio_TrovaRiga(divisa, cambio))
        return prior;
    if (!CDecimal::IsStringNumberValid(prior))
        return QString();
    const CDecimal tasso = CStringNumero::ConvToDecimal(cambio.CampoDatiGetString(1015));
    if (tasso.IsZero())
        return QString();
    CDecimal moltiplicatore = CStringNumero::ConvToDecimal(cambio.CampoDatiGetString(1013));
    if (moltiplicatore.IsZero())
        moltiplicatore.SetToOne();
    CDecimal fattore = tasso;
    CDecimal valore = CStringNumero::ConvToDecimal(prior);
    if (moltiplicatore.GetSign() > 0) {
        fattore /= moltiplicatore;
        valore *= fattore;
    } else {
        fattore /= moltiplicatore.Abs();
        valore /= fattore;
    }
    return valore.GetAsQString(doppia->GetCartella()->GetDatiBase().GetArrotondaImporto(), false);
}
