// The journal passes over the rows of an income-and-expense file or cash
// book: opening lines and transaction lines, made for the journal builder
// with the income-and-expense engine's parse.
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"

#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/texts/contatext.h"

using JT = JournalTransactions;

namespace {

// The journal builder's passes over an income-and-expense file.
class JournalPassCassa : public JTransactionsCreaSingleFile::Pass
{
public:
    using Pass::Pass;
    void FromTransaction_Cassa(JT::OriginType origin, RigaList& rows);
    bool FromOpeningAmounts_Cassa(KDTabDati* accounts, JT::OriginType origin);
};

// The constant exists for the side effect of its initialiser, which stores the two passes in the
// builder's table when static objects are initialised. Each stored function makes a short-lived
// pass around the builder it is given, so nothing is kept in the pass object between calls.
[[maybe_unused]] const bool passesOfIncomeAndExpense = [] {
    JTransactionsCreaSingleFile::ModulePasses& passes = JTransactionsCreaSingleFile::Passes();
    passes.fromTransactionCassa
        = [](JTransactionsCreaSingleFile& builder, JT::OriginType origin, RigaList& rows) {
              JournalPassCassa(builder).FromTransaction_Cassa(origin, rows);
          };
    passes.fromOpeningAmountsCassa
        = [](JTransactionsCreaSingleFile& builder, KDTabDati* accounts, JT::OriginType origin) {
              return JournalPassCassa(builder).FromOpeningAmounts_Cassa(accounts, origin);
          };
    return true;
}();

} // namespace

// Turns each row into lines for its account, its category, VAT and cost centres, or into one
// description line if none of these arises. The group state is carried from row to row, so the
// rows must be taken in table order. Nothing is done when the accounting object is not a
// ContCassa.
void JournalPassCassa::FromTransaction_Cassa(JT::OriginType origin, RigaList& rows)
{
    auto* cassa = qobject_cast<ContCassa*>(contBase);
    if (!cassa)
        return;
    const JournalTransactionsParam& param = journal.param;
    const QString prefisso = ContaText(ContaText::TXT_TESTOIVASCHEDA, -1)
                                 .translate(cassa->GetCartella()->LangCurrent())
        + QLatin1Char(' ');
    int idTabella = 0;
    QString nomeTabella;
    originTable(origin, idTabella, nomeTabella);
    const QString operazioneApertura = QLatin1String(ContBase::DOCTYPE_OPENING);

    Grouping gruppo;
    gruppo.groupNumber = QStringLiteral("-1");
    TipoMovCassa mov;
    // One line object serves every row. Its row is replaced and its columns are cleared at the
    // start of each turn, otherwise values of the previous row would show through.
    WorkingLine line;
    WaitToolAccess attesa(rows.count());
    for (int i = 0; i < rows.count(); ++i) {
        journalStep(attesa);
        const TipoRiga& riga = *rows.at(i);
        line.row = riga;
        line.columns.clear();
        line.CampoDatiSetInt(JT::JOriginType, origin);
        // The document type in 1030 can make a row of this table an opening operation, so the type
        // is decided row by row and not by the origin.
        line.CampoDatiSetInt(JT::JOperationType,
            riga.CampoDatiGetString(1030) == operazioneApertura ? JT::OPERATIONTYPE_OPENING
                                                                : JT::OPERATIONTYPE_TRANSACTION);
        // The line has just been reset to the row, so a value found here came with the row and is
        // kept. The same holds for the row origin below, which otherwise gets the zero-based
        // index.
        if (line.CampoDatiGetString(JT::JTableOrigin).isEmpty())
            line.CampoDatiSet(JT::JTableOrigin, nomeTabella);
        if (line.CampoDatiGetString(JT::JRowOrigin).isEmpty())
            line.CampoDatiSet(JT::JRowOrigin, QString::number(i));
        const QString descrizione = riga.CampoDatiGetString(1012);
        line.CampoDatiSet(JT::JDescription, descrizione);
        const TabDatiPosition posizione(
            idTabella, RigaList::ListaBase, i, 0, TabDatiPosition::SourceNone);
        cassa->TipoMov_RiempiTipoMov(posizione, riga, mov);
        const QString conto = mov.conto.csConto;
        const QString categoria = mov.categoria.csConto;
        const bool conIva = !mov.contoIva.csConto.isEmpty();

        // A complete row balances by itself: it has both account and category, or a VAT account
        // with a zero amount.
        const bool completa
            = (!conto.isEmpty() && !categoria.isEmpty()) || (conIva && mov.importo.IsZero());
        const bool senzaRegistrazioni = conto.isEmpty() && categoria.isEmpty() && !conIva;
        const QString data = riga.CampoDatiGetString(1010);
        // A group gathers rows that balance only together. Amounts of 100, -60 and -40 on one date
        // give totals of 100, 40 and 0; the next row with an account then starts a new group,
        // while one with just a category still joins. A change of date, a complete row, or a row
        // after a complete one also starts a group.
        if (data != gruppo.previousDate || completa || gruppo.previousComplete
            || (gruppo.total.IsZero() && !senzaRegistrazioni && !conto.isEmpty())) {
            // A new group's total is its first amount: no sum to make.
            gruppo.total = mov.importo;
            gruppo.previousDate = data;
            gruppo.groupNumber = QString::number(i);
            // Emptied so that the first one-sided posting of the new group becomes its contra
            // account, instead of pointing to the previous group.
            gruppo.contraAccount.clear();
            gruppo.contraKind = JT::CONTRAACCOUNTTYPE_NONE;
        } else {
            gruppo.total += mov.importo;
        }
        // A row without postings leaves the flag alone. After a complete row and a text row, the
        // next posting therefore still starts a group of its own.
        if (!senzaRegistrazioni)
            gruppo.previousComplete = completa;
        if (!AppExtention::IsRigaDatiVuota(riga))
            line.CampoDatiSet(JT::JContraAccountGroup, gruppo.groupNumber);

        if (param.addVatInfo && !mov.csCodIva.isEmpty())
            FromTransaction_VatInfo(line);
        writeCostCentreColumns(line, mov);

        // Remembered to find out at the end of the turn whether the row produced a line.
        const int prima = LineCount();
        // Chooses the contra account. A row with 1000 and 3000 gives two direct lines that name
        // each other. In a group with 1000, 3000 and 3100 on separate rows, the line of 1000 is
        // marked as first with an empty contra account, and the lines of 3000 and 3100 follow with
        // 1000 as theirs.
        const auto postingLine
            = [&](const TipoMovBaseConto& parte, const QString& importo, const QString& altro) {
                  QString contro;
                  int tipo = JT::CONTRAACCOUNTTYPE_NONE;
                  if (!altro.isEmpty()) {
                      contro = altro;
                      tipo = JT::CONTRAACCOUNTTYPE_DIRECT;
                  } else if (!gruppo.contraAccount.isEmpty()) {
                      contro = gruppo.contraAccount;
                      tipo = JT::CONTRAACCOUNTTYPE_MULTIPLEFOLLOW;
                  } else {
                      // The account is stored in the group for the lines to come, while contro
                      // stays empty: the first line has no single counterpart.
                      gruppo.contraAccount = parte.csConto;
                      tipo = JT::CONTRAACCOUNTTYPE_MULTIPLEFIRS;
                  }
                  line.CampoDatiSet(JT::JContraAccount, contro);
                  line.CampoDatiSetInt(JT::JContraAccountType, tipo);
                  line.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_NORMAL);
                  AddJournalLine(line, parte.csConto, QString(), importo, QString(),
                      parte.csContoSenzaCommento);
              };
        QString importo;
        if (!conto.isEmpty()) {
            // The account and the category each get their own amount from mov. The variable is
            // refilled before each posting, so the two steps must not be merged.
            mov.GetImportoRegistraConto(importo);
            postingLine(mov.conto, importo, categoria);
        }
        if (!categoria.isEmpty()) {
            mov.GetImportoRegistraCategoria(importo);
            postingLine(mov.categoria, importo, conto);
        }
        // A VAT code without a VAT account gives a line only if the journal was asked for VAT
        // information.
        if (conIva || (param.addVatInfo && !mov.csCodIva.isEmpty()))
            addVatLine(line, mov, conto, categoria, gruppo, descrizione, prefisso);
        // The cost centre and description lines below reuse this line object, so the contra
        // account, VAT and cost centre values of the postings are removed first.
        for (const int ncd : { JT::JContraAccount, JT::JContraAccountType, JT::JVatIsVatOperation,
                 JT::JCC1, JT::JCC2, JT::JCC3 })
            line.CampoDatiVuota(ncd);
        if (param.addSeparateLineForCostCenters)
            addCostCentreLines(line, mov);
        // A row with some content but no posting, such as a plain text row, is kept in the journal
        // as a description. Empty rows leave no line.
        if (LineCount() == prima && !riga.IsRigaVuota()) {
            line.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_DESCRIPTION);
            AddJournalLine(line, QString(), QString(), QString(), QString(), QString());
        }
    }
}

// Writes an opening line for each account, and on request each cost centre, that has an opening
// amount. False means that journalStep stopped the pass; a missing table or another kind of
// accounting object counts as nothing to do and gives true.
bool JournalPassCassa::FromOpeningAmounts_Cassa(KDTabDati* accounts, JT::OriginType origin)
{
    auto* cassa = qobject_cast<ContCassa*>(contBase);
    if (!accounts || !cassa)
        return true;
    const bool separati = journal.param.addSeparateLineForCostCenters;
    const QString descrizione = ContaText(ContaText::TXT_SALDOINIZIALE, -1)
                                    .translate(cassa->GetCartella()->LangCurrent());
    RigaList* righe = accounts->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(righe->count());
    TipoContiCassa conti;
    TipoRiga datiRiga;
    for (int i = 0; i < righe->count(); ++i) {
        if (!journalStep(attesa))
            return false;
        righe->RigaGet(i, datiRiga);
        cassa->TipoConti_RiempiTipoConti(accounts, i, datiRiga, conti);
        if (conti.csConto.isEmpty())
            continue;
        // The first matching kind wins. Without addSeparateLineForCostCenters only normal accounts
        // get an opening line, and rows of other kinds, segments for instance, are skipped.
        int tipo = 0;
        if (conti.contoNormale)
            tipo = JT::ACCOUNTTYPE_NORMAL;
        else if (separati && conti.centroCosto1)
            tipo = JT::ACCOUNTTYPE_CC1;
        else if (separati && conti.centroCosto2)
            tipo = JT::ACCOUNTTYPE_CC2;
        else if (separati && conti.centroCosto3)
            tipo = JT::ACCOUNTTYPE_CC3;
        else
            continue;
        if (conti.csApertura.isEmpty())
            continue;
        // A new line for each account, so no column has to be cleared between turns.
        TipoRiga line;
        line.SetRigaOrigine(TabDatiPosition(
            accounts->GetId(), RigaList::ListaBase, i, 0, TabDatiPosition::SourceNone));
        line.CampoDatiSetInt(JT::JOriginType, origin);
        line.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_OPENING);
        line.CampoDatiSet(JT::JTableOrigin, accounts->GetNameXML());
        line.CampoDatiSet(JT::JRowOrigin, QString::number(i));
        line.CampoDatiSet(JT::JDescription, descrizione);
        line.CampoDatiSetInt(JT::JAccountType, tipo);
        // Column 1010 is the date that the transaction pass reads for its groups; opening lines
        // take the start date of the accounting file.
        line.CampoDatiSet(1010, cassa->datiBaseConta.DataInizio);
        // The opening amount fills both amount arguments, whereas the transaction postings fill
        // the first and leave the second empty.
        AddJournalLine(
            line, conti.csConto, QString(), conti.csApertura, conti.csApertura, QString());
    }
    return true;
}
