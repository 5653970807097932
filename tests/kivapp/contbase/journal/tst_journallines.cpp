#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using JT = JournalTransactions;

QString f(const TipoRiga& r, int ncd)
{
    return r.CampoDatiGetString(ncd);
}

JournalTransactionsParam transactionsOnly()
{
    JournalTransactionsParam p;
    p.addTransactions = true;
    return p;
}

// Accounts 1000 (class 1), 2000 (class 2), 3000 and 3100 (class 4).
void chart(JournalBooks& b)
{
    b.conto({ { 1011, "1000" }, { 1013, "1" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" } });
    b.conto({ { 1011, "3100" }, { 1013, "4" } });
}

// Books with a row of every kind the journal makes lines of: plain,
// with VAT on either side, a composed entry, a commented, an unknown and a
// cost-centre account, a blank, a description-only and an opening row; in
// a multi-currency file also a row in another currency. Null where the
// double-entry file could not be made.
std::unique_ptr<JournalBooks> booksOfEveryRowKind(bool multiCurrency)
{
    auto libri = std::make_unique<JournalBooks>(
        multiCurrency ? JournalBooks::opzioniMultidivisa() : JournalBooks::opzioniDoppiaIva());
    if (!libri->valido() || !qobject_cast<ContDoppia*>(libri->motore))
        return nullptr;
    JournalBooks& b = *libri;
    chart(b);
    b.conto({ { 1011, "2200" }, { 1013, "2" } });
    b.conto({ { 1011, ".P1" } });
    if (multiCurrency) {
        b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
        b.conto({ { 1011, "1100" }, { 1013, "1" }, { 1050, "USD" } });
        for (auto& riga : b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
            if (riga->CampoDatiGetString(1050).isEmpty())
                riga->CampoDatiSet(1050, QStringLiteral("CHF"));
    }
    if (KDTabDati* codici = b.motore->tabIvaCod) {
        JournalBooks::svuota(codici);
        JournalBooks::aggiungi(codici, { { 1011, "V8" }, { 1016, "8" }, { 1017, "2200" } });
    }
    const QString apertura = QLatin1String(ContBase::DOCTYPE_OPENING);
    b.mov({ { 1010, "20260101" }, { 1030, apertura }, { 1350, "1000" }, { 1351, "2000" },
        { 1352, "500" } });
    b.mov({ { 1010, "20260105" }, { 1012, "Plain" }, { 1350, "1000" }, { 1351, "3000" },
        { 1352, "100" } });
    b.mov({ { 1010, "20260106" }, { 1012, "Sale" }, { 1350, "1000" }, { 1351, "3000" },
        { 1352, "108" }, { 1111, "V8" } });
    b.mov({ { 1010, "20260106" }, { 1350, "3100" }, { 1351, "1000" }, { 1352, "54" },
        { 1111, "-V8" } });
    b.mov({ { 1010, "20260107" }, { 1012, "Split" }, { 1350, "1000" }, { 1352, "90" } });
    b.mov({ { 1010, "20260107" }, { 1351, "3000" }, { 1352, "60" } });
    b.mov({ { 1010, "20260107" }, { 1351, "3100" }, { 1352, "30" } });
    b.mov({ { 1010, "20260108" }, { 1350, "[1000]" }, { 1351, "3000" }, { 1352, "50" } });
    b.mov({ { 1010, "20260109" }, { 1350, "9999" }, { 1351, "3000" }, { 1352, "7" } });
    b.mov({ { 1010, "20260110" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "80" },
        { 1020, "P1" } });
    b.mov({});
    b.mov({ { 1010, "20260111" }, { 1012, "Note only" } });
    if (multiCurrency)
        b.mov({ { 1010, "20260112" }, { 1350, "1100" }, { 1351, "1000" }, { 1370, "USD" },
            { 1371, "100" }, { 1372, "1.4" }, { 1352, "140" } });
    if (multiCurrency) {
        for (auto& riga : b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
            if (!riga->CampoDatiGetString(1352).isEmpty()
                && riga->CampoDatiGetString(1370).isEmpty()) {
                riga->CampoDatiSet(1370, QStringLiteral("CHF"));
                riga->CampoDatiSet(1371, riga->CampoDatiGetString(1352));
            }
    }
    return libri;
}

// Every field of every line with its number, and the line's own number.
QStringList linesText(const JournalTransactions& j)
{
    QStringList testo;
    for (const auto& riga : j.lines.listaRighe) {
        QStringList campi { QString::number(riga->nrUnico) };
        for (const ContCampo::Voce voce : riga->contDati)
            campi << QString::number(voce.ncd) + QLatin1Char('=') + voce.valore;
        testo << campi.join(QLatin1Char(' '));
    }
    return testo;
}

// The columns the statements' series read, of every line, whichever form
// the journal keeps its lines in.
QStringList seriesColumnsText(const JournalTransactions& j)
{
    QList<int> colonne { JT::JDate, JT::JOriginType, JT::JOperationType, JT::JOriginFile,
        JT::JAccount, JT::JAmount, JT::JAmountAccountCurrency };
    for (int ncd = JT::JSegment1; ncd <= JT::JSegment10; ++ncd)
        colonne << ncd;
    QStringList testo;
    for (int i = 0; i < j.LineCount(); ++i) {
        QStringList campi;
        for (const int ncd : colonne)
            campi << QString::number(ncd) + QLatin1Char('=') + j.LineText(i, ncd);
        testo << campi.join(QLatin1Char(' '));
    }
    return testo;
}

} // namespace

// One journal line per posting of a transaction row, with its contra
// account, grouping, kind, segments, VAT data and amounts.
class JournalLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void bothAccountsGiveTwoDirectLines();
    void composedEntryGroupsUnderItsHead();
    void openingDocTypeGivesOpeningLines();
    void commentedDebitGivesAnEmptyLine();
    void segmentsGoToTheirColumns();
    void rowFieldsInJournalColumns();
    void blankRowsAndDescriptionRows();
    void vatCodeWithoutVatAccountGivesAVatLine();
    void costCentresGetTheirOwnLines();
    void incomeExpenseRowPostsAccountAndCategory();
    void foreignCurrencyRowGivesItsTransactionCurrency();
    void accountChangedBetweenBuildsIsReadAgain();
    void journalAfterRecalculationTakesItsParse_data();
    void journalAfterRecalculationTakesItsParse();
    void rowChangedAfterRecalculationIsParsedAgain();
    void takingARowsParseReleasesTheRowsBeforeIt();
    void parseOfARowTheRecalculationWritesKeepsItsAmounts();
    void periodFromTheParseIsTheTransactionsDates_data();
    void periodFromTheParseIsTheTransactionsDates();
    void seriesLinesHoldTheWholeLinesColumns_data();
    void seriesLinesHoldTheWholeLinesColumns();
    void seriesLinesReadBackTextsMadeForEachLine();
};

void JournalLinesTest::bothAccountsGiveTwoDirectLines()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.mov({ { 1010, "20260105" }, { 1012, "Sale" }, { 1350, "1000" }, { 1351, "3000" },
        { 1352, "100" } });
    const auto j = b.journal(transactionsOnly());
    const QList<TipoRiga> righe = b.righeDi(*j, 0);
    QCOMPARE(righe.size(), 2);
    const TipoRiga& dare = righe.at(0);
    QCOMPARE(f(dare, JT::JAccount), QStringLiteral("1000"));
    QCOMPARE(f(dare, JT::JAmount), QStringLiteral("100.00"));
    QCOMPARE(f(dare, JT::JDebitAmount), QStringLiteral("100.00"));
    QVERIFY(f(dare, JT::JCreditAmount).isEmpty());
    QCOMPARE(f(dare, JT::JContraAccount), QStringLiteral("3000"));
    QCOMPARE(f(dare, JT::JContraAccountType), QStringLiteral("1"));
    QCOMPARE(f(dare, JT::JDate), QStringLiteral("20260105"));
    QCOMPARE(f(dare, JT::JOriginFile), QStringLiteral("C"));
    QCOMPARE(f(dare, JT::JOperationType), QStringLiteral("3"));
    QCOMPARE(f(dare, JT::JDescription), QStringLiteral("Sale"));
    const TipoRiga& avere = righe.at(1);
    QCOMPARE(f(avere, JT::JAccount), QStringLiteral("3000"));
    QCOMPARE(f(avere, JT::JAmount), QStringLiteral("-100.00"));
    QCOMPARE(f(avere, JT::JCreditAmount), QStringLiteral("100.00"));
    QVERIFY(f(avere, JT::JDebitAmount).isEmpty());
    QCOMPARE(f(avere, JT::JContraAccount), QStringLiteral("1000"));
    QCOMPARE(f(avere, JT::JContraAccountType), QStringLiteral("1"));
    // One currency: the account-currency amount is the amount, the
    // transaction currency the base currency at rate 1.
    for (const TipoRiga& r : righe) {
        QCOMPARE(f(r, JT::JAmountAccountCurrency), f(r, JT::JAmount));
        QCOMPARE(f(r, JT::JTransactionCurrency), b.motore->datiBaseConta.DivisaBase);
        QCOMPARE(f(r, JT::JTransactionCurrencyConversionRate), QStringLiteral("1.000000000000"));
        QCOMPARE(f(r, JT::JAmountTransactionCurrency), f(r, JT::JAmount));
    }
    // The line is a copy of the row and knows where it came from.
    QCOMPARE(f(dare, 1350), QStringLiteral("1000"));
    QCOMPARE(dare.posizioneOrigine().nrTabella, 103);
    QCOMPARE(dare.posizioneOrigine().nrRiga, 0);
}

void JournalLinesTest::composedEntryGroupsUnderItsHead()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1352, "100" } });
    b.mov({ { 1010, "20260105" }, { 1351, "3000" }, { 1352, "60" } });
    b.mov({ { 1010, "20260105" }, { 1351, "3100" }, { 1352, "40" } });
    b.mov({ { 1010, "20260105" }, { 1350, "2000" }, { 1352, "5" } });
    const auto j = b.journal(transactionsOnly());
    const TipoRiga testa = b.righeDi(*j, 0).value(0);
    QCOMPARE(f(testa, JT::JContraAccountType), QStringLiteral("2"));
    QCOMPARE(f(testa, JT::JContraAccount), QStringLiteral("1000"));
    QCOMPARE(f(testa, JT::JContraAccountGroup), QStringLiteral("0"));
    for (const int riga : { 1, 2 }) {
        const TipoRiga membro = b.righeDi(*j, riga).value(0);
        QCOMPARE(f(membro, JT::JContraAccountType), QStringLiteral("4"));
        QCOMPARE(f(membro, JT::JContraAccount), QStringLiteral("1000"));
        QCOMPARE(f(membro, JT::JContraAccountGroup), QStringLiteral("0"));
    }
    // The group balanced after the third row: the fourth opens a new one.
    const TipoRiga nuovo = b.righeDi(*j, 3).value(0);
    QCOMPARE(f(nuovo, JT::JContraAccountGroup), QStringLiteral("3"));
    QCOMPARE(f(nuovo, JT::JContraAccountType), QStringLiteral("2"));
}

void JournalLinesTest::openingDocTypeGivesOpeningLines()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.mov({ { 1010, "20260101" }, { 1030, "01" }, { 1350, "1000" }, { 1351, "2000" },
        { 1352, "10" } });
    b.mov({ { 1010, "20260101" }, { 1030, "02" }, { 1350, "1000" }, { 1351, "2000" },
        { 1352, "10" } });
    const auto j = b.journal(transactionsOnly());
    for (const TipoRiga& r : b.righeDi(*j, 0))
        QCOMPARE(f(r, JT::JOperationType), QStringLiteral("1"));
    for (const TipoRiga& r : b.righeDi(*j, 1))
        QCOMPARE(f(r, JT::JOperationType), QStringLiteral("3"));
}

void JournalLinesTest::commentedDebitGivesAnEmptyLine()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.mov({ { 1010, "20260105" }, { 1350, "[1000]" }, { 1351, "3000" }, { 1352, "50" } });
    const auto j = b.journal(transactionsOnly());
    const QList<TipoRiga> righe = b.righeDi(*j, 0);
    QCOMPARE(righe.size(), 2);
    QCOMPARE(f(righe.at(0), JT::JAccount), QStringLiteral("1000"));
    QCOMPARE(f(righe.at(0), JT::JAccountType), QStringLiteral("257"));
    QVERIFY(f(righe.at(0), JT::JAmount).isEmpty());
    QVERIFY(f(righe.at(0), JT::JContraAccount).isEmpty());
    QCOMPARE(f(righe.at(1), JT::JAccount), QStringLiteral("3000"));
    QCOMPARE(f(righe.at(1), JT::JAccountType), QStringLiteral("1"));
    QVERIFY(JT::isAccountTypeDescription(257));
    QCOMPARE(JT::GetAccountTypeCommented(257), 1);
}

void JournalLinesTest::segmentsGoToTheirColumns()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.conto({ { 1011, ":A" } });
    b.conto({ { 1011, "::B" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000:A:B" }, { 1351, "3000" }, { 1352, "50" } });
    b.mov({ { 1010, "20260106" }, { 1350, "1000::B" }, { 1351, "3000" }, { 1352, "5" } });
    JournalTransactionsParam p = transactionsOnly();
    p.addSegmenti = true;
    const auto j = b.journal(p);
    const QList<TipoRiga> righe = b.righeDi(*j, 0);
    QCOMPARE(righe.size(), 2);
    QCOMPARE(f(righe.at(0), JT::JAccount), QStringLiteral("1000"));
    QCOMPARE(f(righe.at(0), JT::JAccountComplete), QStringLiteral("1000:A:B"));
    QCOMPARE(f(righe.at(0), JT::JSegment1), QStringLiteral("A"));
    QCOMPARE(f(righe.at(0), JT::JSegment1 + 1), QStringLiteral("B"));
    QVERIFY(f(righe.at(1), JT::JSegment1).isEmpty());
    QVERIFY(f(righe.at(1), JT::JSegment1 + 1).isEmpty());
    const TipoRiga secondo = b.righeDi(*j, 1).value(0);
    QVERIFY(f(secondo, JT::JSegment1).isEmpty());
    QCOMPARE(f(secondo, JT::JSegment1 + 1), QStringLiteral("B"));
    QCOMPARE(j->maxSegmentLevel, 2);

    // The journal has ten segment columns; further segments are dropped.
    b.mov({ { 1010, "20260107" }, { 1350, "1000:1:2:3:4:5:6:7:8:9:10:11" }, { 1351, "3000" },
        { 1352, "1" } });
    const auto lungo = b.journal(p);
    const TipoRiga undici = b.righeDi(*lungo, 2).value(0);
    QCOMPARE(f(undici, JT::JSegment10), QStringLiteral("10"));
    QVERIFY(f(undici, JT::JSegment10 + 1).isEmpty());
    QCOMPARE(lungo->maxSegmentLevel, 10);

    // Without the option the columns stay empty.
    const auto senza = b.motore->GetJournalTransactions(transactionsOnly(), true);
    QVERIFY(f(b.righeDi(*senza, 0).value(0), JT::JSegment1).isEmpty());
    QCOMPARE(senza->maxSegmentLevel, 0);
}

// A row that holds journal columns of its own keeps those the pass does not
// write; a segment it holds lasts for its first line only, and only where
// the account has segments.
void JournalLinesTest::rowFieldsInJournalColumns()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.conto({ { 1011, ":A" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000:A" }, { 1351, "3000" }, { 1352, "50" },
        { JT::JTableOrigin, "Mine" }, { JT::JSegment1, "S" }, { JT::JContraAccount, "X" } });
    b.mov({ { 1010, "20260106" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "5" },
        { JT::JSegment1, "S" } });
    JournalTransactionsParam p = transactionsOnly();
    p.addSegmenti = true;
    const auto j = b.journal(p);
    QCOMPARE(j->lines.count(), 4);
    const TipoRiga& primo = *j->lines.at(0);
    const TipoRiga& secondo = *j->lines.at(1);
    for (const TipoRiga* riga : { &primo, &secondo })
        QCOMPARE(f(*riga, JT::JTableOrigin), QStringLiteral("Mine"));
    QCOMPARE(f(primo, JT::JSegment1), QStringLiteral("A"));
    QVERIFY(f(secondo, JT::JSegment1).isEmpty());
    QCOMPARE(f(primo, JT::JContraAccount), QStringLiteral("3000"));
    QCOMPARE(f(secondo, JT::JContraAccount), QStringLiteral("1000"));
    for (int i = 2; i < 4; ++i)
        QCOMPARE(f(*j->lines.at(i), JT::JSegment1), QStringLiteral("S"));
}

void JournalLinesTest::blankRowsAndDescriptionRows()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.mov({});
    b.mov({ { 1010, "20260107" }, { 1012, "Note only" } });
    const auto j = b.journal(transactionsOnly());
    QVERIFY(b.righeDi(*j, 0).isEmpty());
    const QList<TipoRiga> descrizione = b.righeDi(*j, 1);
    QCOMPARE(descrizione.size(), 1);
    QCOMPARE(f(descrizione.at(0), JT::JAccountType), QStringLiteral("16"));
    QCOMPARE(f(descrizione.at(0), JT::JContraAccountGroup), QStringLiteral("1"));
    QCOMPARE(f(descrizione.at(0), JT::JDescription), QStringLiteral("Note only"));
    QVERIFY(f(descrizione.at(0), JT::JAccount).isEmpty());
    // An empty amount goes to the debit side, and nothing to the credit side.
    QVERIFY(f(descrizione.at(0), JT::JCreditAmount).isEmpty());
}

void JournalLinesTest::vatCodeWithoutVatAccountGivesAVatLine()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.mov({ { 1010, "20260105" }, { 1012, "Fee" }, { 1350, "1000" }, { 1351, "3000" },
        { 1352, "100" }, { 1111, "-Q8" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "1" },
        { 1111, "Q8" } });
    JournalTransactionsParam p = transactionsOnly();
    p.addVatInfo = true;
    const auto j = b.journal(p);
    const QList<TipoRiga> righe = b.righeDi(*j, 0);
    QCOMPARE(righe.size(), 3);
    const TipoRiga& iva = righe.at(2);
    QVERIFY(f(iva, JT::JAccount).isEmpty());
    QCOMPARE(f(iva, JT::JVatIsVatOperation), QStringLiteral("1"));
    QCOMPARE(f(iva, JT::JDescription), QStringLiteral("[VAT/Sales tax] Fee"));
    for (const TipoRiga& r : righe) {
        QCOMPARE(f(r, JT::JVatCodeWithoutSign), QStringLiteral("Q8"));
        QCOMPARE(f(r, JT::JVatCodeWithMinus), QStringLiteral("1"));
    }
    QVERIFY(f(righe.at(0), JT::JVatIsVatOperation).isEmpty());
    QCOMPARE(f(righe.at(0), JT::JDescription), QStringLiteral("Fee"));
    QVERIFY(f(b.righeDi(*j, 1).value(0), JT::JVatCodeWithMinus).isEmpty());

    // Without the option neither the line nor the columns.
    const auto senza = b.motore->GetJournalTransactions(transactionsOnly(), true);
    QCOMPARE(b.righeDi(*senza, 0).size(), 2);
    QVERIFY(f(b.righeDi(*senza, 0).value(0), JT::JVatCodeWithoutSign).isEmpty());
}

void JournalLinesTest::costCentresGetTheirOwnLines()
{
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.conto({ { 1011, ".P1" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "80" },
        { 1020, "P1" } });
    JournalTransactionsParam p = transactionsOnly();
    p.addSeparateLineForCostCenters = true;
    const auto j = b.journal(p);
    const QList<TipoRiga> righe = b.righeDi(*j, 0);
    QCOMPARE(righe.size(), 3);
    const TipoRiga& centro = righe.at(2);
    QCOMPARE(f(centro, JT::JAccount), QStringLiteral(".P1"));
    QCOMPARE(f(centro, JT::JAccountType), QStringLiteral("2"));
    // Amounts come as the engine posts them: the cost centre's as typed.
    QCOMPARE(f(centro, JT::JAmount), QStringLiteral("80"));
    QVERIFY(f(centro, JT::JContraAccount).isEmpty());
    for (const TipoRiga& r : righe)
        QCOMPARE(f(r, JT::JCC1), QStringLiteral("P1"));
    const auto senza = b.motore->GetJournalTransactions(transactionsOnly(), true);
    QCOMPARE(b.righeDi(*senza, 0).size(), 2);
}

void JournalLinesTest::incomeExpenseRowPostsAccountAndCategory()
{
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    QVERIFY(b.motore->IsSemplice());
    b.conto({ { 1011, "CASH" } });
    b.categoria({ { 1011, "SALES" } });
    b.categoria({ { 1011, "RENT" } });
    b.mov({ { 1010, "20260105" }, { 1357, "CASH" }, { 1350, "SALES" }, { 1351, "70" } });
    b.mov({ { 1010, "20260106" }, { 1357, "CASH" }, { 1350, "RENT" }, { 1352, "30" } });
    const auto j = b.journal(transactionsOnly());
    const QList<TipoRiga> entrata = b.righeDi(*j, 0);
    QCOMPARE(entrata.size(), 2);
    QCOMPARE(f(entrata.at(0), JT::JAccount), QStringLiteral("CASH"));
    QCOMPARE(f(entrata.at(0), JT::JAmount), QStringLiteral("70.00"));
    QCOMPARE(f(entrata.at(0), JT::JContraAccount), QStringLiteral("SALES"));
    QCOMPARE(f(entrata.at(0), JT::JContraAccountType), QStringLiteral("1"));
    QCOMPARE(f(entrata.at(1), JT::JAccount), QStringLiteral("SALES"));
    QCOMPARE(f(entrata.at(1), JT::JAmount), QStringLiteral("70.00"));
    const QList<TipoRiga> uscita = b.righeDi(*j, 1);
    QCOMPARE(uscita.size(), 2);
    QCOMPARE(f(uscita.at(0), JT::JAmount), QStringLiteral("-30.00"));
    QCOMPARE(f(uscita.at(1), JT::JAccount), QStringLiteral("RENT"));
    QCOMPARE(f(uscita.at(1), JT::JAmount), QStringLiteral("-30.00"));
    QCOMPARE(f(uscita.at(1), JT::JContraAccountGroup), QStringLiteral("1"));
}

// A row in another currency gives every line that currency, the line's
// amount converted at the row's own rate, and that rate.
void JournalLinesTest::foreignCurrencyRowGivesItsTransactionCurrency()
{
    JournalBooks b(JournalBooks::opzioniMultidivisa());
    QVERIFY(b.valido());
    QVERIFY(b.motore->datiBaseConta.ConMultidivisa);
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1050, "USD" } });
    b.conto({ { 1011, "1100" }, { 1013, "1" }, { 1050, "CHF" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "1100" }, { 1370, "USD" },
        { 1371, "100" }, { 1372, "1.4" }, { 1352, "140" } });
    const auto j = b.journal(transactionsOnly());
    const QList<TipoRiga> righe = b.righeDi(*j, 0);
    QCOMPARE(righe.size(), 2);
    for (const TipoRiga& r : righe) {
        QCOMPARE(f(r, JT::JTransactionCurrency), QStringLiteral("USD"));
        QCOMPARE(f(r, JT::JTransactionCurrencyConversionRate), QStringLiteral("0.714285714286"));
    }
    QCOMPARE(f(righe.at(0), JT::JAmount), QStringLiteral("140.00"));
    QCOMPARE(f(righe.at(0), JT::JAmountTransactionCurrency), QStringLiteral("100.00"));
    QCOMPARE(f(righe.at(1), JT::JAmountTransactionCurrency), QStringLiteral("-100.00"));
}

void JournalLinesTest::accountChangedBetweenBuildsIsReadAgain()
{
    // A build looks each account text up once; the next build, with no
    // recalculation between, must see the account as it is then.
    JournalBooks b;
    QVERIFY(b.valido());
    chart(b);
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    const auto prima = b.journal(transactionsOnly());
    QCOMPARE(f(b.righeDi(*prima, 0).value(0), JT::JAmount), QStringLiteral("100.00"));

    // Account 1000 becomes one not to use: its side posts nothing.
    b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe[0]
        ->CampoDatiSet(1021, QStringLiteral("2"));
    const auto dopo = b.motore->GetJournalTransactions(transactionsOnly(), true);
    const QList<TipoRiga> righe = b.righeDi(*dopo, 0);
    QCOMPARE(righe.size(), 2);
    QCOMPARE(f(righe.at(0), JT::JAccount), QStringLiteral("1000"));
    QVERIFY(f(righe.at(0), JT::JAmount).isEmpty());
    QCOMPARE(f(righe.at(1), JT::JAmount), QStringLiteral("-100.00"));
}

void JournalLinesTest::journalAfterRecalculationTakesItsParse_data()
{
    QTest::addColumn<bool>("multiCurrency");
    QTest::newRow("one currency with VAT") << false;
    QTest::newRow("several currencies") << true;
}

// The journal built after a full recalculation takes each transaction's
// parse from that pass: the lines, field for field, that its own parse of
// the rows gives.
void JournalLinesTest::journalAfterRecalculationTakesItsParse()
{
    QFETCH(bool, multiCurrency);
    const auto b = booksOfEveryRowKind(multiCurrency);
    QVERIFY(b);
    auto* doppia = qobject_cast<ContDoppia*>(b->motore);
    JournalTransactionsParam p = JournalTransactionsParam::GetParamSchedaConto();
    p.addVatInfo = true;
    p.addSeparateLineForCostCenters = true;
    p.addTransactionCurrency = true;
    b->motore->RicalcolaTutto();

    const RigaList& righe = *b->motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    const auto* analizzate = doppia->ParsedTransactions(righe);
    QVERIFY(analizzate);
    // Rows of both kinds: taken from the pass, and parsed again for their
    // cost centres and commented accounts.
    const auto tenute = std::count_if(analizzate->begin(), analizzate->end(),
        [](const ContDoppia::TransactionPostings& t) { return t.Kept(); });
    QVERIFY(tenute > 0);
    QVERIFY(tenute < righe.count());
    const auto dalPasso = b->motore->GetJournalTransactions(p, false);
    QVERIFY(!doppia->ParsedTransactions(righe));
    const auto letto = b->motore->GetJournalTransactions(p, true);
    QVERIFY(letto->lines.count() > righe.count());
    QCOMPARE(linesText(*dalPasso), linesText(*letto));
}

void JournalLinesTest::rowChangedAfterRecalculationIsParsedAgain()
{
    JournalBooks b;
    QVERIFY(b.valido());
    auto* doppia = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(doppia);
    chart(b);
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    b.motore->RicalcolaTutto();
    const RigaList& righe = *b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    QVERIFY(doppia->ParsedTransactions(righe));

    QString importo = QStringLiteral("250");
    QVERIFY(b.motore->tabMov->CampoDatiSet(0, 1352, importo));
    QVERIFY(!doppia->ParsedTransactions(righe));
    const auto j = b.motore->GetJournalTransactions(transactionsOnly(), false);
    const QList<TipoRiga> linee = b.righeDi(*j, 0);
    QCOMPARE(linee.size(), 2);
    QCOMPARE(f(linee.at(0), JT::JAmount), QStringLiteral("250.00"));
    QCOMPARE(f(linee.at(1), JT::JAmount), QStringLiteral("-250.00"));
}

// A build takes the recalculation's parse row by row, each row releasing
// those before it: a released row is not given again, the parse is no
// longer offered whole, and a later build parses the rows itself.
void JournalLinesTest::takingARowsParseReleasesTheRowsBeforeIt()
{
    JournalBooks b;
    QVERIFY(b.valido());
    auto* doppia = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(doppia);
    chart(b);
    for (const char* importo : { "100", "200", "300" })
        b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, importo } });
    b.motore->RicalcolaTutto();
    const RigaList& righe = *b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    QVERIFY(doppia->ParsedTransactions(righe));

    const ContDoppia::TransactionPostings* seconda = doppia->TakeParsedTransaction(righe, 1);
    QVERIFY(seconda);
    QCOMPARE(seconda->debit.amount, QStringLiteral("200.00"));
    QVERIFY(!doppia->ParsedTransactions(righe));
    QVERIFY(!doppia->TakeParsedTransaction(righe, 0));
    QVERIFY(doppia->TakeParsedTransaction(righe, 1));
    const ContDoppia::TransactionPostings* terza = doppia->TakeParsedTransaction(righe, 2);
    QVERIFY(terza);
    QCOMPARE(terza->debit.amount, QStringLiteral("300.00"));
    QVERIFY(!doppia->TakeParsedTransaction(righe, 3));
    QVERIFY(
        !doppia->TakeParsedTransaction(*b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase), 2));

    const auto j = b.motore->GetJournalTransactions(transactionsOnly(), false);
    QStringList importi;
    for (const auto& linea : j->lines.listaRighe)
        importi << f(*linea, JT::JAmount);
    QCOMPARE(
        importi, QStringList({ "100.00", "-100.00", "200.00", "-200.00", "300.00", "-300.00" }));
}

// A recalculation that writes a row after parsing it (here a description
// put back in front of the posted columns, which moves them along) keeps
// the amounts the row held as the parse read them: in the totals, in the
// posted columns and in the parse the journal takes, which equals the
// journal's own parse of the rows.
void JournalLinesTest::parseOfARowTheRecalculationWritesKeepsItsAmounts()
{
    JournalBooks b;
    QVERIFY(b.valido());
    auto* doppia = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(doppia);
    b.conto({ { 1011, "1000" }, { 1012, "Bank" }, { 1013, "1" } });
    b.conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
    for (const char* importo : { "100.00", "250.50" })
        b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, importo } });
    b.motore->RicalcolaTutto();
    RigaList& righe = *b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < 2; ++i) {
        TipoRiga& riga = *righe.listaRighe[size_t(i)];
        QCOMPARE(riga.CampoDatiGetString(1357), QStringLiteral("Sales"));
        QVERIFY(!riga.CampoDatiGetString(1402).isEmpty());
        // Gone without a notification: the next pass writes it back.
        riga.CampoDatiSet(1356, QString());
        riga.CampoDatiSet(1357, QString());
    }
    b.motore->RicalcolaTutto();

    const QStringList importi = { "100.00", "250.50" };
    for (int i = 0; i < 2; ++i) {
        const TipoRiga& riga = *righe.listaRighe[size_t(i)];
        QCOMPARE(riga.CampoDatiGetString(1356), QStringLiteral("Bank"));
        QCOMPARE(riga.CampoDatiGetString(1357), QStringLiteral("Sales"));
        QCOMPARE(riga.CampoDatiGetString(1400), importi.at(i));
        QCOMPARE(riga.CampoDatiGetString(1402), QLatin1Char('-') + importi.at(i));
    }
    QCOMPARE(b.cella(b.motore->tabConti, 0, 1025), QStringLiteral("350.50"));
    QCOMPARE(b.cella(b.motore->tabConti, 1, 1025), QStringLiteral("-350.50"));
    const auto* analizzate = doppia->ParsedTransactions(righe);
    QVERIFY(analizzate);
    QCOMPARE(int(analizzate->size()), 2);
    for (int i = 0; i < 2; ++i) {
        const ContDoppia::TransactionPostings& t = (*analizzate)[size_t(i)];
        QVERIFY(t.Kept());
        QCOMPARE(t.debit.amount, importi.at(i));
        QCOMPARE(t.credit.amount, QLatin1Char('-') + importi.at(i));
    }
    const auto dalPasso = b.motore->GetJournalTransactions(transactionsOnly(), false);
    QVERIFY(!doppia->ParsedTransactions(righe));
    const auto letto = b.motore->GetJournalTransactions(transactionsOnly(), true);
    QCOMPARE(dalPasso->lines.count(), 4);
    QCOMPARE(linesText(*dalPasso), linesText(*letto));
}

void JournalLinesTest::periodFromTheParseIsTheTransactionsDates_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // An empty date is a row with an amount and no date.
    QTest::newRow("within the year") << QStringList { "20260301", "20260105" } << "20260101"
                                     << "20261231";
    QTest::newRow("before and after it")
        << QStringList { "20270315", "20251220", "20260105" } << "20251220"
        << "20270315";
    QTest::newRow("an undated row") << QStringList { "20251220", "", "20270101" } << "20260101"
                                    << "20270101";
}

// The accounting period a journal built from the recalculation's parse
// gives its year comes from the dates that pass read: the one the
// transactions table itself gives.
void JournalLinesTest::periodFromTheParseIsTheTransactionsDates()
{
    QFETCH(QStringList, dates);
    QFETCH(QString, start);
    QFETCH(QString, end);
    JournalBooks b;
    QVERIFY(b.valido());
    auto* doppia = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(doppia);
    chart(b);
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    for (const QString& data : dates)
        b.mov({ { 1010, data }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "10" } });
    b.mov({});
    b.motore->RicalcolaTutto();
    QVERIFY(doppia->ParsedTransactions(*b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)));
    JournalTransactionsParam serie = transactionsOnly();
    serie.soloCampiSerie = true;
    const auto j = b.motore->GetJournalTransactions(serie, false);
    QVERIFY(!doppia->ParsedTransactions(*b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)));
    const JTransactionsSingleYearInfo* anno = j->GetJournalList(QStringLiteral("C"));
    QVERIFY(anno);
    QCOMPARE(anno->accountingPeriod.GetDataInizio(), start);
    QCOMPARE(anno->accountingPeriod.GetDataFine(), end);
    const DatiSelezionaPeriodo tabella = DatiSelezionaPeriodo::GetPeriodoConta(b.motore, false);
    QCOMPARE(tabella.GetDataInizio(), start);
    QCOMPARE(tabella.GetDataFine(), end);
}

void JournalLinesTest::seriesLinesHoldTheWholeLinesColumns_data()
{
    journalAfterRecalculationTakesItsParse_data();
}

// A journal of the series' columns has, line for line, the texts the whole
// lines have in those columns, built from the recalculation's parse or not,
// with the same account filter and segment level.
void JournalLinesTest::seriesLinesHoldTheWholeLinesColumns()
{
    QFETCH(bool, multiCurrency);
    const auto b = booksOfEveryRowKind(multiCurrency);
    QVERIFY(b);
    auto* doppia = qobject_cast<ContDoppia*>(b->motore);
    b->conto({ { 1011, ":A" } });
    b->conto({ { 1011, "::B" } });
    // Segments with an empty one between; segment columns of the row's own,
    // the first of which its account's segment replaces on its first line.
    b->mov({ { 1010, "20260113" }, { 1350, "1000:A:B" }, { 1351, "3000::B" }, { 1352, "20" } });
    b->mov({ { 1010, "20260113" }, { 1350, "1000:A" }, { 1351, "3000" }, { 1352, "10" },
        { JT::JSegment1, "S" }, { JT::JSegment1 + 1, "T" } });

    JournalTransactionsParam whole;
    whole.addAccountInfo = true;
    whole.addSegmenti = true;
    whole.addOpeningAmounts = true;
    whole.addTransactions = true;
    whole.addSeparateLineForCostCenters = true;
    whole.addVatInfo = true;
    JournalTransactionsParam serie = whole;
    serie.soloCampiSerie = true;
    b->motore->RicalcolaTutto();
    QVERIFY(doppia->ParsedTransactions(*b->motore->tabMov->GetRigheMap(KDTabDati::ListaBase)));
    const auto s = b->motore->GetJournalTransactions(serie, false);
    const auto w = b->motore->GetJournalTransactions(whole, true);
    QVERIFY(!s->IsInterrupted() && !w->IsInterrupted());
    QCOMPARE(s->lines.count(), 0);
    QVERIFY(w->lines.count() > 20);
    QCOMPARE(seriesColumnsText(*s), seriesColumnsText(*w));
    QVERIFY(w->maxSegmentLevel >= 2);
    QCOMPARE(s->maxSegmentLevel, w->maxSegmentLevel);

    serie.soloConti = { QStringLiteral("1000"), QStringLiteral("3000") };
    whole.soloConti = serie.soloConti;
    const auto sf = b->motore->GetJournalTransactions(serie, true);
    const auto wf = b->motore->GetJournalTransactions(whole, true);
    QVERIFY(wf->lines.count() > 10);
    QVERIFY(wf->lines.count() < w->lines.count());
    QCOMPARE(seriesColumnsText(*sf), seriesColumnsText(*wf));
}

KIVARA_REGISTER_TEST(JournalLinesTest)

// Lines given copies of their texts made for each of them, whose kinds
// (origin, segments) change from one line to the next, read back their own:
// a text met again in another copy, a line of other kinds than the line
// before, each gets the number of its own text and kinds. The copies are
// freed as the next are made, so that a new text may take a freed one's
// place (the test runs with freed memory handed out again at once), and
// the accounts share the places of the table of recent texts. Dates repeat over a few lines, now in one text, now in
// copies of their own, with lines without date between; origin types come
// now in texts held for every line, now in copies.
void JournalLinesTest::seriesLinesReadBackTextsMadeForEachLine()
{
    JT::SeriesLines linee;
    const auto conto = [](int i) { return QString::number(1000 + i % 1500); };
    const auto data
        = [](int i) { return i % 11 == 10 ? QString() : QString::number(20260101 + i / 3 % 28); };
    QString datePrima;
    const auto segmento = [](int i) { return i % 3 == 0 ? QString::number(i % 5) : QString(); };
    const auto origine = [](int i) { return QString::number(i % 7 == 0 ? 2 : 1); };
    const QString origini[2] = { QStringLiteral("1"), QStringLiteral("2") };
    for (int i = 0; i < 3000; ++i) {
        QString segmenti[JT::MAX_SEGMENTS];
        segmenti[1] = segmento(i);
        QString giorno = data(i);
        if (i % 2 == 0 && giorno == datePrima)
            giorno = datePrima;
        datePrima = giorno;
        const QString& tipo = i % 4 < 2 ? origini[origine(i) == QLatin1String("2")] : origine(i);
        linee.Append(giorno, tipo, QString(), QStringLiteral("C"), conto(i), QString::number(i),
            QString::number(i), segmenti);
    }
    QCOMPARE(int(linee.size()), 3000);
    for (int i = 0; i < 3000; ++i) {
        QCOMPARE(linee.Text(size_t(i), JT::JAccount), conto(i));
        QCOMPARE(linee.Text(size_t(i), JT::JDate), data(i));
        QCOMPARE(linee.Text(size_t(i), JT::JOriginType), origine(i));
        QCOMPARE(linee.Text(size_t(i), JT::JOriginFile), QStringLiteral("C"));
        QVERIFY(linee.Text(size_t(i), JT::JSegment1).isEmpty());
        QCOMPARE(linee.Text(size_t(i), JT::JSegment1 + 1), segmento(i));
        QCOMPARE(linee.HasSegments(size_t(i)), !segmento(i).isEmpty());
        QCOMPARE(linee.Text(size_t(i), JT::JAmount), QString::number(i));
    }
}

#include "tst_journallines.moc"
