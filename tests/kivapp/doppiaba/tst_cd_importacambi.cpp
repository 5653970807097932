/*
 * Runs CD_ImportaCambi against a small book in CHF and checks which rows of rates table 105
 * change, which get a warning and which stay as they were. The usual path is to queue the dialog's
 * answer in an ImportPrompt, fill import.rows by hand or hand the import a file, then read the
 * table back by row index and column number. The prompt is not passed to the import, so it has to
 * be set up before the import call. The row order fixed by RatesBook (undated EUR, undated USD,
 * dated EUR) carries the expectations.
 */
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/cd_importacambi.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/import/importbook.h"

#include <QTest>

namespace {

// Column numbers of the rates table. They hold for table 105 and for import.rows alike, so a row
// built with addRow() and a cell read with cella() go through the same constants.
enum : int {
    Currency = 1010,
    Multiplier = 1013,
    Rate = 1014,
    RateMin = 1016,
    RateMax = 1017,
    Reference = 1018,
    Date = 1019,
};

const CartellaAppDes multiCurrency(100, 120, 100);

// Turns a list of column and text pairs into one row and puts it among the rows the import holds
// before it runs. A column left out of the list is never set, which is how a test makes an undated
// row or one without a reference currency.
void addRow(RigaList& rows, const LibroContabile::Riga& fields)
{
    TipoRiga row;
    for (const auto& f : fields)
        row.CampoDatiSet(f.first, f.second);
    rows.AddRiga(row, true);
}

// A multi-currency book in CHF with an undated EUR and USD rate and a dated
// EUR rate.
struct RatesBook : ImportBook
{
    RatesBook()
        : ImportBook(multiCurrency)
    {
        // Without an engine there is nothing to fill, and a constructor cannot end a test, so it
        // returns and leaves the reporting to the test.
        if (!motore)
            return;
        // The matching depends on this: the EUR rows below name no reference currency, yet an
        // imported EUR rate against CHF has to reach them.
        motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
        // The order of these three calls is part of the fixture. Tests address the rows as 0, 1
        // and 2, so a row put in front would shift the expectations.
        add(105, { { Currency, "EUR" }, { Multiplier, "1" }, { Rate, "0.90" } });
        add(105,
            { { Currency, "USD" }, { Multiplier, "1" }, { Rate, "0.80" }, { Reference, "CHF" } });
        // Same currency and multiplier as row 0, but with a date. It shows that an update looks
        // for undated rows and does not go by the currency alone.
        add(105,
            { { Currency, "EUR" }, { Multiplier, "1" }, { Rate, "0.91" }, { Date, "20240101" } });
    }
};

// Gives the numbers as one text, so that a failed comparison shows the rates themselves.
QString joined(const QList<CDecimal>& values)
{
    QStringList out;
    for (const CDecimal& v : values)
        out << v.GetAsQString();
    return out.join(QLatin1Char(','));
}

using Choice = std::function<void(ImportaCambi_Parametri&)>;

Choice choose(bool update, bool add, const QString& date)
{
    // The copies are needed: this function runs later, when the import asks for its options, and
    // by then the text that date refers to may be gone, as with the literals the tests pass in.
    return [=](ImportaCambi_Parametri& p) {
        p.opSostCambi = update;
        p.opAddRighe = add;
        p.dataSelezionata = date;
    };
}

} // namespace

// Exchange rates substituted or added for one chosen date of the imported
// rows, from a rate history, another book or text.
class CD_ImportaCambiTest : public QObject
{
    Q_OBJECT

private slots:
    void substitutesTheUndatedRatesOfTheChosenDate();
    void differentMultiplierWarnsAndKeepsTheRate();
    void multipliersOfBothDirectionsGiveTheTablesRate_data();
    void multipliersOfBothDirectionsGiveTheTablesRate();
    void addsOnlyPairsTheTableLacks();
    void datesOfferedEndWithTheMostRecentRates();
    void nothingChangedLeavesNoUndoStep();
    void rateHistoryAndTextAgree();
    void sourceWithoutRatesIsRefused();
};

// Three imported rows meet three table rows. EUR of 20240301 goes to row 0, the reversed CHF/USD
// row goes to row 1 as 1 / 0.5 = 2, and the undated 0.70 is passed over because another date was
// chosen. The chosen date selects among the imported rows; the rates themselves land in undated
// table rows.
void CD_ImportaCambiTest::substitutesTheUndatedRatesOfTheChosenDate()
{
    RatesBook book;
    QVERIFY(book.valido());
    // Taken before the import, this serves twice: for the untouched row 2, and for the whole table
    // after the undo.
    const QStringList before = book.dump(105);
    ImportPrompt answers;
    answers.accept<ImportaCambi_Parametri>(choose(true, false, "20240301"));
    // The test creates no file of this name. It fills the rows itself and calls Importa_Cambi()
    // directly, so the reading step is left out.
    CD_ImportaCambi import(book.motore, QStringLiteral("history.ac2"), false);
    // The base currency for the empty reference; stored the other way round
    // for USD; the dated row of the table is never touched.
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1.00" }, { Rate, "0.95" },
            { RateMin, "0.94" }, { Date, "20240301" } });
    addRow(import.rows,
        { { Currency, "CHF" }, { Reference, "USD" }, { Multiplier, "1" }, { Rate, "0.5" },
            { Date, "20240301" } });
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.70" } });
    QVERIFY(import.Importa_Cambi());
    KDTabDati* rates = book.table(105);
    QCOMPARE(book.cella(rates, 0, Rate), QStringLiteral("0.95"));
    QCOMPARE(book.cella(rates, 0, RateMin), QStringLiteral("0.94"));
    // The import states 1.00 and the table 1. They match as numbers, and the table keeps its own
    // text; its empty reference is not filled in either.
    QCOMPARE(book.cella(rates, 0, Multiplier), QStringLiteral("1"));
    QCOMPARE(book.cella(rates, 0, Reference), QString());
    // Compared as a number, since the rate is worked out from 0.5 and its text need not be a plain
    // 2.
    QVERIFY2(CDecimal(book.cella(rates, 1, Rate)) == CDecimal(QStringLiteral("2")),
        qPrintable(book.dump(105).join(QLatin1Char('\n'))));
    QCOMPARE(book.dump(105).at(2), before.at(2));
    // Two rows changed, but one undo operation covers them both, and taking it back has to restore
    // the full table.
    QCOMPARE(book.undoCount(), 1);
    QCOMPARE(
        book.cartella->GetStoriaUndo().GetStringUndo(), QStringLiteral("Update exchange rates"));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.dump(105), before);
}

void CD_ImportaCambiTest::differentMultiplierWarnsAndKeepsTheRate()
{
    RatesBook book;
    QVERIFY(book.valido());
    ImportPrompt answers;
    answers.accept<ImportaCambi_Parametri>(choose(true, false, QString()));
    CD_ImportaCambi import(book.motore, QStringLiteral("history.ac2"), false);
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "100" }, { Rate, "95" } });
    addRow(import.rows,
        { { Currency, "USD" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.85" } });
    QVERIFY(import.Importa_Cambi());
    QCOMPARE(book.cella(book.table(105), 0, Rate), QStringLiteral("0.90"));
    QCOMPARE(book.cella(book.table(105), 1, Rate), QStringLiteral("0.85"));
    // The warning sits on the table row that found no rate and carries the currency as its value.
    const QList<TipoMessaggio> warned = book.messaggiDi(book.table(105), 0);
    QCOMPARE(warned.size(), 1);
    QCOMPARE(
        warned.at(0).testo, QStringLiteral("Currency not found in the exchange rate history file"));
    QCOMPARE(warned.at(0).valore, QStringLiteral("EUR"));
}

// One quotation, 1 franc for 160 yen, stored as each multiplier allows and
// in either direction, read from a text file into a yen row of each
// multiplier: the row takes the rate its own multiplier states, or keeps
// its rate with a warning when the import holds no form of that multiplier.
void CD_ImportaCambiTest::multipliersOfBothDirectionsGiveTheTablesRate_data()
{
    // tableMultiplier belongs to the yen row in the book; currency, reference, multiplier and rate
    // make up the imported line. An empty expected means that the row keeps its old rate and gets
    // a warning. The two bounds columns hold the lowest and highest rate as "low/high" and are
    // empty when the import gives none.
    QTest::addColumn<QString>("tableMultiplier");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("multiplier");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("bounds");
    QTest::addColumn<QString>("expectedBounds");

    // As the table row states it: Currency JPY against CHF.
    QTest::newRow("direct 1") << "1"
                              << "JPY"
                              << "CHF"
                              << "1"
                              << "160"
                              << "160"
                              << ""
                              << "";
    // Multipliers have to be compared by value: as texts, 1.00 and 1 would not match.
    QTest::newRow("direct 1.00 for 1") << "1"
                                       << "JPY"
                                       << "CHF"
                                       << "1.00"
                                       << "160"
                                       << "160"
                                       << ""
                                       << "";
    // A negative multiplier states the quotation the other way up: 1 / 160 = 0.00625.
    QTest::newRow("direct -1") << "-1"
                               << "JPY"
                               << "CHF"
                               << "-1"
                               << "0.00625"
                               << "0.00625"
                               << ""
                               << "";
    QTest::newRow("direct 100") << "100"
                                << "JPY"
                                << "CHF"
                                << "100"
                                << "16000"
                                << "16000"
                                << ""
                                << "";
    // The same for a hundred: 100 / 160 = 0.625.
    QTest::newRow("direct -100") << "-100"
                                 << "JPY"
                                 << "CHF"
                                 << "-100"
                                 << "0.625"
                                 << "0.625"
                                 << ""
                                 << "";
    // 16000 / 100 would give 160, but the import does not rescale from one multiplier size to
    // another, so the row keeps its rate.
    QTest::newRow("direct 100 for 1") << "1"
                                      << "JPY"
                                      << "CHF"
                                      << "100"
                                      << "16000"
                                      << ""
                                      << ""
                                      << "";
    // The size agrees but the sign does not, and the pair runs in the same direction. The rate is
    // not turned over to 1 / 0.00625 = 160; the row counts as having no match.
    QTest::newRow("direct -1 for 1") << "1"
                                     << "JPY"
                                     << "CHF"
                                     << "-1"
                                     << "0.00625"
                                     << ""
                                     << ""
                                     << "";
    // Stored the other way round: Currency CHF against JPY.
    QTest::newRow("inverse 1 for 1") << "1"
                                     << "CHF"
                                     << "JPY"
                                     << "1"
                                     << "0.00625"
                                     << "160"
                                     << ""
                                     << "";
    // Reversing the pair and changing the sign cancel each other out, so 0.00625 is taken
    // unchanged. With equal signs, as in the row before, it has to be turned over: 1 / 0.00625 =
    // 160.
    QTest::newRow("inverse 1 for -1") << "-1"
                                      << "CHF"
                                      << "JPY"
                                      << "1"
                                      << "0.00625"
                                      << "0.00625"
                                      << ""
                                      << "";
    QTest::newRow("inverse -1 for -1") << "-1"
                                       << "CHF"
                                       << "JPY"
                                       << "-1"
                                       << "160"
                                       << "0.00625"
                                       << ""
                                       << "";
    QTest::newRow("inverse -1 for 1") << "1"
                                      << "CHF"
                                      << "JPY"
                                      << "-1"
                                      << "160"
                                      << "160"
                                      << ""
                                      << "";
    // With equal signs the multiplier counts twice when the rate is turned over: 100 * 100 / 0.625
    // = 16000. A plain 1 / 0.625 = 1.6 would be wrong by that factor.
    QTest::newRow("inverse 100 for 100") << "100"
                                         << "CHF"
                                         << "JPY"
                                         << "100"
                                         << "0.625"
                                         << "16000"
                                         << ""
                                         << "";
    QTest::newRow("inverse 100 for -100") << "-100"
                                          << "CHF"
                                          << "JPY"
                                          << "100"
                                          << "0.625"
                                          << "0.625"
                                          << ""
                                          << "";
    QTest::newRow("inverse -100 for -100") << "-100"
                                           << "CHF"
                                           << "JPY"
                                           << "-100"
                                           << "16000"
                                           << "0.625"
                                           << ""
                                           << "";
    // Opposite signs again, so 16000 is copied as it stands.
    QTest::newRow("inverse -100 for 100") << "100"
                                          << "CHF"
                                          << "JPY"
                                          << "-100"
                                          << "16000"
                                          << "16000"
                                          << ""
                                          << "";
    // The lowest rate of one direction is the highest of the other.
    QTest::newRow("inverse 100 for 100, bounds") << "100"
                                                 << "CHF"
                                                 << "JPY"
                                                 << "100"
                                                 << "0.625"
                                                 << "16000"
                                                 << "0.5/0.8"
                                                 << "12500/20000";
    // Reversing the pair does not bridge a difference in size either: 100 against 1 leaves the row
    // at its old rate.
    QTest::newRow("inverse 100 for 1") << "1"
                                       << "CHF"
                                       << "JPY"
                                       << "100"
                                       << "0.625"
                                       << ""
                                       << ""
                                       << "";
}

// Adds a yen row with the multiplier under test, writes a text file with a header and one line,
// imports it and reads the yen row back. The outcome is either a new rate without messages or the
// old rate with exactly one.
void CD_ImportaCambiTest::multipliersOfBothDirectionsGiveTheTablesRate()
{
    QFETCH(QString, tableMultiplier);
    QFETCH(QString, currency);
    QFETCH(QString, reference);
    QFETCH(QString, multiplier);
    QFETCH(QString, rate);
    QFETCH(QString, expected);
    QFETCH(QString, bounds);
    QFETCH(QString, expectedBounds);
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    RatesBook book;
    QVERIFY(book.valido());
    KDTabDati* rates = book.table(105);
    // The starting rate 7 is not an expected value in any data row, so a cell that still holds 7
    // shows that the import wrote nothing there. The returned index addresses the row from here
    // on.
    const int yen = LibroContabile::aggiungi(rates,
        { { Currency, "JPY" }, { Reference, "CHF" }, { Multiplier, tableMultiplier },
            { Rate, "7" } });
    // Confirms the starting point: had the table altered the multiplier on entry, the case would
    // no longer test what its name says.
    QCOMPARE(book.cella(rates, yen, Multiplier), tableMultiplier);
    const QString text = folder.filePath(QStringLiteral("rates.txt"));
    // section() on an empty bounds gives empty texts, so the line still has its six fields and the
    // last two are simply blank.
    QVERIFY(writeText(text,
        QStringLiteral("Currency\tCurrencyReference\tMultiplier\tRate\tRateMin\tRateMax\n"
                       "%1\t%2\t%3\t%4\t%5\t%6\n")
            .arg(currency, reference, multiplier, rate, bounds.section(QLatin1Char('/'), 0, 0),
                bounds.section(QLatin1Char('/'), 1, 1))
            .toUtf8()));
    ImportPrompt answers;
    answers.accept<ImportaCambi_Parametri>(choose(true, false, QString()));
    CD_ImportaCambi import(book.motore, text, false);
    import.ImportaTxtColHeader();
    // A header taken for data, or a line that was not read, shows up here and not later as a
    // puzzling rate.
    QCOMPARE(import.rows.count(), 1);
    const QString now = book.cella(rates, yen, Rate);
    // Only the messages of the yen row are read, because the EUR and USD rows of the book have no
    // counterpart in this file.
    const QList<TipoMessaggio> warned = book.messaggiDi(rates, yen);
    if (expected.isEmpty()) {
        QCOMPARE(now, QStringLiteral("7"));
        QCOMPARE(warned.size(), 1);
        QCOMPARE(warned.at(0).valore, QStringLiteral("JPY"));
    } else {
        QVERIFY2(CDecimal(now) == CDecimal(expected), qPrintable(now));
        QVERIFY2(warned.isEmpty(), qPrintable(warned.value(0).testo));
        const QString range
            = book.cella(rates, yen, RateMin) + QLatin1Char('/') + book.cella(rates, yen, RateMax);
        // Turning a range over makes its ends change places: for 0.5/0.8 the highest gives 10000 /
        // 0.8 = 12500, the new lowest, and the lowest gives 10000 / 0.5 = 20000, the new highest.
        // Without bounds both cells stay empty, which leaves the bare slash.
        if (expectedBounds.isEmpty())
            QCOMPARE(range, QStringLiteral("/"));
        else
            QVERIFY2(
                CDecimal(range.section('/', 0, 0)) == CDecimal(expectedBounds.section('/', 0, 0))
                    && CDecimal(range.section('/', 1, 1))
                        == CDecimal(expectedBounds.section('/', 1, 1)),
                qPrintable(range));
    }
    // The multiplier of the table row stays as it was.
    QCOMPARE(book.cella(rates, yen, Multiplier), tableMultiplier);
}

// With updating off and adding on, four imported rows show what makes a row eligible. EUR against
// CHF is in the table already, JPY has another date and SEK names no reference currency, so GBP
// alone becomes a new row.
void CD_ImportaCambiTest::addsOnlyPairsTheTableLacks()
{
    RatesBook book;
    QVERIFY(book.valido());
    ImportPrompt answers;
    answers.accept<ImportaCambi_Parametri>(choose(false, true, "20240301"));
    CD_ImportaCambi import(book.motore, QStringLiteral("history.ac2"), false);
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.95" },
            { Date, "20240301" } });
    addRow(import.rows,
        { { Currency, "GBP" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "1.10" },
            { Date, "20240301" } });
    addRow(import.rows,
        { { Currency, "JPY" }, { Reference, "CHF" }, { Multiplier, "100" }, { Rate, "0.60" },
            { Date, "20240201" } });
    addRow(import.rows,
        { { Currency, "SEK" }, { Multiplier, "1" }, { Rate, "0.08" }, { Date, "20240301" } });
    QVERIFY(import.Importa_Cambi());
    QCOMPARE(book.column(105, Currency), QStringList({ "EUR", "USD", "EUR", "GBP" }));
    // The new row is stored undated although its source is dated 20240301, which puts it among the
    // rows that an update can reach.
    QCOMPARE(book.cella(book.table(105), 3, Date), QString());
    QCOMPARE(book.cella(book.table(105), 3, Rate), QStringLiteral("1.10"));
    // EUR was on offer at 0.95; adding must not turn into updating.
    QCOMPARE(book.cella(book.table(105), 0, Rate), QStringLiteral("0.90"));
}

// The rows go in as March, undated, January, so the expected list cannot come from their order of
// entry. The empty key stands first, followed by the dates from newest to oldest.
void CD_ImportaCambiTest::datesOfferedEndWithTheMostRecentRates()
{
    RatesBook book;
    QVERIFY(book.valido());
    ImportPrompt answers;
    // This runs inside the import, in place of the dialog. A QCOMPARE that fails in here leaves
    // this function only, not the test, and the option below would then stay unset.
    answers.accept<ImportaCambi_Parametri>([](ImportaCambi_Parametri& p) {
        // What the dialog proposes: its first date.
        QCOMPARE(p.dataSelezionata, QString());
        p.opSostCambi = true;
    });
    CD_ImportaCambi import(book.motore, QStringLiteral("history.ac2"), false);
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.95" },
            { Date, "20240301" } });
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.97" } });
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.93" },
            { Date, "20240101" } });
    QVERIFY(import.Importa_Cambi());
    // The prompt records what it was asked, so the offered dates can be examined once the import
    // is over.
    const auto& asked = answers.prompt->RichiesteOpzioni();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).first, IImportaMovPrompt::Opzioni::Cambi);
    QStringList keys;
    for (const auto& d : asked.at(0).second.voci)
        keys << d.first;
    QCOMPARE(keys, QStringList({ "", "20240301", "20240101" }));
    QCOMPARE(asked.at(0).second.voci.at(0).second, QStringLiteral("Most recent exchange rates"));
    // "Most recent exchange rates" takes the undated imported rows.
    QCOMPARE(book.cella(book.table(105), 0, Rate), QStringLiteral("0.97"));
    // The date is chosen anew each time: not stored with the options.
    CD_ImportaCambi again(book.motore, QStringLiteral("history.ac2"), false);
    // Read straight after construction: the options of the earlier run are there before any dialog
    // has been answered.
    QVERIFY(again.params.opSostCambi);
    QCOMPARE(again.params.dataSelezionata, QString());
}

// Both options are on, but the only imported row is dated 20240101 and the choice is 20240301. An
// accepted dialog that leads to no change returns false, just like the cancelled one that follows.
void CD_ImportaCambiTest::nothingChangedLeavesNoUndoStep()
{
    RatesBook book;
    QVERIFY(book.valido());
    // Filling the book may have marked the table as modified. Clearing the mark lets the last
    // check speak of the import alone.
    book.table(105)->SetModified(false);
    const QStringList before = book.dump(105);
    ImportPrompt answers;
    answers.accept<ImportaCambi_Parametri>(choose(true, true, "20240301"));
    // Answers are used in the order they were queued: the first call gets the choice, the second
    // is cancelled.
    answers.cancel();
    CD_ImportaCambi import(book.motore, QStringLiteral("history.ac2"), false);
    addRow(import.rows,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.95" },
            { Date, "20240101" } });
    QVERIFY(!import.Importa_Cambi());
    QVERIFY(!import.Importa_Cambi());
    QCOMPARE(book.dump(105), before);
    QCOMPARE(book.undoCount(), 0);
    QVERIFY(!book.table(105)->IsModified());
}

// Sends the same two rates through a saved book and through a text, and expects equal tables. The
// book holds the day as 20240301 and the text as 2024-03-01, so both forms have to be read as the
// same date.
void CD_ImportaCambiTest::rateHistoryAndTextAgree()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    ImportBook history(CartellaAppDes(100, 200, 100), false);
    QVERIFY(history.cartella);
    KDTabDati* historyRates = history.table(105);
    QVERIFY(historyRates);
    // Emptied so that only the two rows added below can supply a rate.
    LibroContabile::svuota(historyRates);
    LibroContabile::aggiungi(historyRates,
        { { Currency, "EUR" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.96" },
            { Date, "20240301" } });
    LibroContabile::aggiungi(historyRates,
        { { Currency, "USD" }, { Reference, "CHF" }, { Multiplier, "1" }, { Rate, "0.88" },
            { Date, "20240301" } });
    const QString file = folder.filePath(QStringLiteral("history.ac2"));
    QVERIFY(history.save(file));
    const QString text = folder.filePath(QStringLiteral("rates.txt"));
    // The last line has a multiplier that is not a number. It must not keep the two lines before
    // it from being imported.
    QVERIFY(writeText(text,
        "Currency\tCurrencyReference\tMultiplier\tRate\tDate\n"
        "EUR\tCHF\t1\t0.96\t2024-03-01\nUSD\tCHF\t1\t0.88\t2024-03-01\n"
        "XXX\tCHF\tnot a number\t1\t2024-03-01\n"));
    QList<QList<CDecimal>> tables;
    for (const bool fromFile : { true, false }) {
        // A new book for each source: the second run has to start from 0.90, 0.80 and 0.91 too,
        // not from the result of the first.
        RatesBook book;
        ImportPrompt answers;
        answers.accept<ImportaCambi_Parametri>(choose(true, false, "20240301"));
        CD_ImportaCambi import(book.motore, fromFile ? file : text, false);
        QVERIFY(fromFile ? import.Importa_Cambi_AC2() : import.ImportaTxtColHeader());
        QList<CDecimal> values;
        for (const QString& rate : book.column(105, Rate))
            values << CDecimal(rate);
        tables << values;
    }
    // Fixed values are checked before the two tables are compared, since two imports that did
    // nothing would agree as well. The 0.91 is the dated row, which keeps its rate.
    QCOMPARE(joined(tables.at(0)), QStringLiteral("0.96,0.88,0.91"));
    QVERIFY(tables.at(1) == tables.at(0));
}

// Covers a source without rates and a target without a rates table. Both are refused before the
// dialog, so no answer is queued and asked() has to stay at 0.
void CD_ImportaCambiTest::sourceWithoutRatesIsRefused()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    ImportBook plain(CartellaAppDes(100, 100, 100));
    QVERIFY(plain.valido());
    const QString file = folder.filePath(QStringLiteral("plain.ac2"));
    QVERIFY(plain.save(file));
    RatesBook book;
    const QStringList before = book.dump(105);
    ImportPrompt answers;
    CD_ImportaCambi import(book.motore, file, false);
    QVERIFY(!import.Importa_Cambi_AC2());
    // The text looked for is the message, an equals sign and the path, so the message has to name
    // the file that was refused.
    QVERIFY2(
        book.messageTexts().contains(QStringLiteral("The file contains no exchange rates=") + file),
        qPrintable(book.messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(book.dump(105), before);
    // A book without a rates table reads nothing, from a file or a text.
    CD_ImportaCambi none(plain.motore, file, false);
    QVERIFY(!none.Importa_Cambi_AC2());
    QVERIFY(!none.ImportaTxtColHeader());
    QCOMPARE(answers.asked(), 0);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file: the generated code must come after the class definition.
KIVARA_REGISTER_TEST(CD_ImportaCambiTest)
#include "tst_cd_importacambi.moc"
