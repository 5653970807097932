/*
 * Maps each DoppiaMsg id to a key and an English text for the messages about double-entry files.
 * The base class first gets the context name and the count, then a single switch picks the one
 * setRow call that belongs to the id. Nearly every call ends in true, which marks a message with a
 * help id; the two calls that omit it are the exceptions named in the header. Nothing is kept
 * between objects, so one object stands for one message.
 */
#include "kivapp/contbase/texts/doppiamsg.h"

// The base is built before the body runs, so context and count are set even when no case matches.
// The count is passed on as it comes and plays no part in choosing the text.
DoppiaMsg::DoppiaMsg(TextId id, int count)
    : TextDef("DoppiaMsg", count)
{
    // There is no default: an id without a case calls no setRow. Each case ends in break, since
    // falling through would run the next setRow as well. A case is matched by name, so the order
    // here is free, unlike in a table indexed by id.
    switch (id) {
    // The key is a literal of its own that repeats the enumerator; renaming the enumerator does
    // not change it, so the two have to be edited together. The null third argument is there only
    // to reach the fourth.
    case DIFFDAREAVERE:
        setRow("DIFFDAREAVERE", "DEBIT-CREDIT difference", nullptr, true);
        break;
    case PROSPNONTROVATO:
        setRow("PROSPNONTROVATO", "Accounting report not found", nullptr, true);
        break;
    case DIFFERENZA_GRUPPO_00:
        setRow("DIFFERENZA_GRUPPO_00",
            "The total for group '00' is different than the one in the Totals table", nullptr,
            true);
        break;
    // Profit and loss on exchange rates have separate accounts, hence a message for each; the text
    // points the user to the file properties where both are named.
    case CTUTILICNONTROVAT:
        setRow("CTUTILICNONTROVAT",
            "Account 'Exchange rate profit' not found (check file and accounting properties)",
            nullptr, true);
        break;
    case CTPERDCNONTROVAT:
        setRow("CTPERDCNONTROVAT",
            "Account 'Exchange rate loss' not found (check file and accounting properties)",
            nullptr, true);
        break;
    case CTDIFFCNONDIVBASE:
        setRow("CTDIFFCNONDIVBASE", "Exchange rate differences account not in basic currency",
            nullptr, true);
        break;
    case CONTOSENZARAGR:
        setRow("CONTOSENZARAGR", "Account without grouping", nullptr, true);
        break;
    // The NON_ messages from here to NON_STORICOCAMBI each reject a file for not being of one
    // expected kind; NON_TABCAMBI instead reports that a file holds no exchange rates.
    case NON_PROSPETTO:
        setRow("NON_PROSPETTO", "This is not an accounting report file", nullptr, true);
        break;
    case NON_LIBROCASSA:
        setRow("NON_LIBROCASSA", "This file is not a cash book", nullptr, true);
        break;
    case NON_DOPPIA:
        setRow("NON_DOPPIA", "This file is not a double-entry accounting", nullptr, true);
        break;
    case NON_SEMPLICE:
        setRow("NON_SEMPLICE", "This file is not an income & expense accounting", nullptr, true);
        break;
    case NON_STORICOCAMBI:
        setRow("NON_STORICOCAMBI", "This file is not an exchange rate history file", nullptr, true);
        break;
    case NON_TABCAMBI:
        setRow("NON_TABCAMBI", "The file contains no exchange rates", nullptr, true);
        break;
    case UTILE_NONRIPARTITO:
        setRow("UTILE_NONRIPARTITO", "Warning: profit/loss not yet assigned", nullptr, true);
        break;
    case MOLT_CAMBIODIVERSO:
        setRow("MOLT_CAMBIODIVERSO", "Different exchange rate multiplier", nullptr, true);
        break;
    case CONTOCONDIVISEDIVERSE:
        setRow("CONTOCONDIVISEDIVERSE", "Account with different currencies", nullptr, true);
        break;
    case RIPRENDISALDICONMULTI:
        setRow("RIPRENDISALDICONMULTI",
            "Accounting file not of multi-currency type: cannot recover opening balances", nullptr,
            true);
        break;
    // The adjacent literals join into one string with nothing added between them, so the blank
    // after "and" has to stay inside the first one.
    case CONVMULTI_MANCADIVISABASE:
        setRow("CONVMULTI_MANCADIVISABASE",
            "Before proceeding, you need to indicate the basic accounting currency (File and "
            "accounting properties)",
            nullptr, true);
        break;
    // A plain result rather than a problem, so it is set without the help flag.
    case CAMBI_NESSUNADIFFERENZA:
        setRow("CAMBI_NESSUNADIFFERENZA", "No exchange rate differences");
        break;
    // This text ends in a question, as do the imbalance and closing warnings below, so code
    // showing it has to offer a choice and not just a confirmation.
    case CAMBI_MANCANOCONTIUTILI:
        setRow("CAMBI_MANCANOCONTIUTILI",
            "File and accounting properties: accounts exchange rate profit or exchange rate loss "
            "are missing. Continue anyway?",
            nullptr, true);
        break;
    // The line feed puts the question on a line of its own; a translation should keep it.
    case CAMBI_CISONOSBILANCI:
        setRow("CAMBI_CISONOSBILANCI", "Warning: there are imbalances.\nContinue anyway?", nullptr,
            true);
        break;
    // A prompt for a date, the other message without the help flag.
    case CAMBI_INSERIREDATA:
        setRow("CAMBI_INSERIREDATA", "Date of the transactions for the exchange rate differences");
        break;
    case CHIUSURA_WRNDIFFCAMBI:
        setRow("CHIUSURA_WRNDIFFCAMBI",
            "There are exchange rate differences not entered.\nContinue anyway?", nullptr, true);
        break;
    // Unlike the exchange rate warnings above, this one asks nothing: it tells the user to balance
    // the opening amounts by hand.
    case APERTURA_WRNDIFFCAMBI_ARROT:
        setRow("APERTURA_WRNDIFFCAMBI_ARROT",
            "There is a difference in the opening balances due to rounding. You have to balance "
            "the opening balances manually.",
            nullptr, true);
        break;
    // The question offers an action, adding the sections, and not merely going on despite a
    // warning.
    case MANCANO_SEZIONI_AGGIUNGI:
        setRow("MANCANO_SEZIONI_AGGIUNGI",
            "No sections in accounting plan.\nDo you want to have them automatically added?",
            nullptr, true);
        break;
    // The same profit comparison has two messages, one per column: this one for the current
    // balance, the next for the previous year's balance, so the user knows which column to check.
    case REP_ERR_DIFFUTILEATTUALE:
        setRow("REP_ERR_DIFFUTILEATTUALE",
            "Profit from balance sheet and profit & loss statement (balance column) don't match",
            nullptr, true);
        break;
    case REP_ERR_DIFFUTILEPREC:
        setRow("REP_ERR_DIFFUTILEPREC",
            "Profit from balance sheet and profit & loss statement (balance from previous year "
            "column) don't match",
            nullptr, true);
        break;
    case REP_CONFIRM_TO_CONTINUE:
        setRow(
            "REP_CONFIRM_TO_CONTINUE", "There are errors in the report, continue?", nullptr, true);
        break;
    // Compares the profit with the Totals table, whereas the two messages above set the balance
    // sheet against the profit and loss statement.
    case REP_ERR_DIFFUTILETOT:
        setRow("REP_ERR_DIFFUTILETOT", "Profit doesn't match the Totals table", nullptr, true);
        break;
    case ERR_RIPORTASALDI_MANCANOCONTI:
        setRow("ERR_RIPORTASALDI_MANCANOCONTI",
            "Can't find valid accounts for profit/loss allocation", nullptr, true);
        break;
    case errDivisaContoNonTrovata:
        setRow("errDivisaContoNonTrovata", "Currency symbol does not exist.", nullptr, true);
        break;
    case errCambioNonTrovato:
        setRow("errCambioNonTrovato",
            "For this currency the opening or current exchange rate is missing", nullptr, true);
        break;
    case errClasseNonTrovata:
        setRow("errClasseNonTrovata", "BClass is not valid", nullptr, true);
        break;
    case errDivisaSenzaConto:
        setRow("errDivisaSenzaConto", "Currency symbol exists but not the account", nullptr, true);
        break;
    case wrnContoNormaleSenzaClasse:
        setRow("wrnContoNormaleSenzaClasse", "Warning: Account without BClass", nullptr, true);
        break;
    // The debit account checks start here and have a matching credit set further down: account not
    // found, wrong transaction currency, VAT outside the basic currency, VAT without an account,
    // no BClass. A change of wording on one side needs the same change on the other.
    case errContoDareNonTrovato:
        setRow("errContoDareNonTrovato", "Debit account not found", nullptr, true);
        break;
    case errContoDareNonInDivisaReg:
        setRow("errContoDareNonInDivisaReg", "Debit account not in transaction currency", nullptr,
            true);
        break;
    case errContoDareConIvaNonInDivisaBase:
        setRow("errContoDareConIvaNonInDivisaBase",
            "Debit account with VAT/Sales tax and not in basic currency", nullptr, true);
        break;
    // Names neither debit nor credit, so it has no twin in the credit set.
    case wrnIvaBaseImponibileConImportoNonInDivisaBase:
        setRow("wrnIvaBaseImponibileConImportoNonInDivisaBase",
            "Warning: VAT/Sales tax with net amount not in basic currency", nullptr, true);
        break;
    case wrnIvaInDareSenzaContoDare:
        setRow("wrnIvaInDareSenzaContoDare",
            "Warning: VAT/Sales tax in debit without debit account", nullptr, true);
        break;
    case wrnContoDareSenzaClasse:
        setRow("wrnContoDareSenzaClasse", "Warning: Debit account has no BClass", nullptr, true);
        break;
    case errContoAvereNonTrovato:
        setRow("errContoAvereNonTrovato", "Credit account not found", nullptr, true);
        break;
    case errContoAvereNonInDivisaReg:
        setRow("errContoAvereNonInDivisaReg", "Credit account not in transaction currency", nullptr,
            true);
        break;
    case errContoAvereConIvaNonInDivisaBase:
        setRow("errContoAvereConIvaNonInDivisaBase",
            "Credit account with VAT/Sales tax and not in basic currency", nullptr, true);
        break;
    case wrnIvaInAvereSenzaContoAvere:
        setRow("wrnIvaInAvereSenzaContoAvere",
            "Warning: VAT/Sales tax in credit without credit account", nullptr, true);
        break;
    case wrnContoAvereSenzaClasse:
        setRow("wrnContoAvereSenzaClasse", "Warning: Credit account has no BClass", nullptr, true);
        break;
    // Concerns an account; wrnReportGruppo1234SenzaGr reports the same lack for a group.
    case wrnReportBClasse1234SenzaGr:
        setRow("wrnReportBClasse1234SenzaGr", "Warning: Account without a Gr", nullptr, true);
        break;
    case errSezioneDoppia:
        setRow("errSezioneDoppia", "This section already exists", nullptr, true);
        break;
    case wrnPianoSenzaSezioni:
        setRow("wrnPianoSenzaSezioni", "The chart of accounts doesn't have any section", nullptr,
            true);
        break;
    case wrnPianoSenzaDiffZero:
        setRow("wrnPianoSenzaDiffZero",
            "Chart of accounts doesn't have a group for Balance Sheet / Profit & Loss Statement",
            nullptr, true);
        break;
    case wrnReportGruppo1234SenzaGr:
        setRow("wrnReportGruppo1234SenzaGr", "Warning: Group without a Gr", nullptr, true);
        break;
    // Debit and credit segments are reported apart, so the user can tell which side of the
    // transaction to correct.
    case errRipartizioneContoDareNonTrovata:
        setRow("errRipartizioneContoDareNonTrovata", "Warning: Debit account segment not found",
            nullptr, true);
        break;
    case errRipartizioneContoAvereNonTrovata:
        setRow("errRipartizioneContoAvereNonTrovata", "Warning: Credit account segment not found",
            nullptr, true);
        break;
    }
}
