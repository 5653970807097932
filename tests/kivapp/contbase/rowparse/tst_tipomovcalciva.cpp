/*
 * Checks how the VAT of a transaction row is calculated, written into the row, read back and
 * repeated by the engine's recalculation. Some tests use a bare TipoMovCalcIva with a null engine:
 * they set its text members, call CompletaValoriLetti to derive the flags and the rate, then
 * CalcolaImportiIva_Calcola. The others open a LibroContabile, empty the tables they need, add
 * codes and rows, and go through CalcolaImportiIva, the engine's notifications or RicalcolaTutto.
 * Results are compared as exact texts, so "8", "8.00" and an empty text are three different
 * answers. The tables codici and calcoliIva hold the inputs and expected amounts of the larger
 * data-driven tests.
 */
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/documentfile.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The VAT codes of the cases: code, IsDue, AmountType, VatRate,
// VatRateOnGross, RoundMin, Disable; all post on account 2001.
const struct
{
    const char* codice;
    const char* dovuta;
    // Says what the row's amount stands for: empty is the gross amount, "1" the net amount, "2"
    // the VAT itself. With 8%, 108.00 under V8, 100.00 under N8 and 8.00 under Z8 all lead to a
    // taxable amount of 100.00.
    const char* tipo;
    const char* perc;
    // "1" means the rate is a share of the gross amount rather than of the net one: 108.70 at 8%
    // on gross gives 8.696, where the ordinary reading gives 8.05.
    const char* lordo;
    // The step the VAT is rounded to before the decimals of the amounts apply: 8.696 with step
    // 0.05 becomes 8.70.
    const char* arrot;
    // A code holding "2" here is treated like an unknown one: the calculation returns false and
    // the row's VAT fields are emptied.
    const char* disabilita;
} codici[] = {
    { "V8", "", "", "8.00", "", "", "" },
    { "D8", "1", "", "8.00", "", "", "" },
    { "DM8", "1", "", "-8.00", "", "", "" },
    { "G8", "", "", "8.00", "1", "0.05", "" },
    { "N8", "", "1", "8.00", "", "", "" },
    { "Z8", "", "2", "8.00", "", "", "" },
    { "H150", "", "1", "150.00", "", "", "" },
    { "X8", "", "", "8.00", "", "", "2" },
    { "E0", "", "", "", "", "", "" },
};

// The row fields a calculation writes, in the order the table below gives them.
const int campiControllati[] = { 1115, 1100, 1117, 1126, 1121, 1122, 1119, 1112, 1124, 1125, 1142 };

// The amounts of one calculation for every round type, amount type and
// option, as the conversions on texts gave them: success; gross, card fee,
// taxable, VAT, recoverable, non-deductible, posted gross and net amounts,
// effective rate. Ties fall apart by round type (0.5625, 0.3246 net).
const struct
{
    const char* nome;
    // Passed to CArrotonda as its second argument: 0 half-even V4, 1 half-up V4, 2 half-even, 3
    // half-up, as the case names spell out. The types disagree on 0.3246 at 7.7%, which is
    // 0.0249942: type 1 gives 0.03, the other three give 0.02.
    int tipoArrotondamento;
    int decimali;
    // 0 gross, 1 net, 2 VAT amount. Any other number is an unknown type: the case with 5 still
    // succeeds, but leaves all its amounts empty.
    int importoBaseIs;
    const char* perc;
    const char* alLordo;
    // Rounding step of the VAT, empty for none. Net 123.45 at 8.1% is 9.99945, which step 1 turns
    // into 10.00, so the gross becomes 133.45.
    const char* passo;
    // Card fee in percent, taken from the amount before the fee. 100.00 received at 2% means 100 /
    // 0.98 = 102.04 gross and a fee of 2.04, and the VAT is worked out on the 102.04.
    const char* percCC;
    // Percentage of the VAT that cannot be recovered. At 33.3, a VAT of 4.52 splits into 1.51
    // non-deductible and 3.01 recoverable, and the posted net amount is 123.45 - 3.01 = 120.44, as
    // the lost part stays in the cost.
    const char* nonDeducibile;
    // 1 the code is inverted, 2 the VAT is due.
    int segno;
    const char* importo;
    // Ten texts joined by semicolons, the first being the success flag. An amount that rounds to
    // zero is expected as an empty text, not as "0.00": gross 0.004 at 8% leaves both taxable and
    // VAT empty. Where no VAT results, the effective rate at the end is the rate as it was given,
    // such as "8" or "abc".
    const char* attesi;
} calcoliIva[] = {
    { "half-even V4, 2 decimals, net 0.5625 at 8", 0, 2, 1, "8", "", "", "", "", 0, "0.5625",
        "1;0.60;;0.5625;0.04;0.04;;0.60;0.56;7.11" },
    { "half-up V4, 2 decimals, net 0.5625 at 8", 1, 2, 1, "8", "", "", "", "", 0, "0.5625",
        "1;0.61;;0.5625;0.05;0.05;;0.61;0.56;8.89" },
    { "half-even, 2 decimals, net 0.5625 at 8", 2, 2, 1, "8", "", "", "", "", 0, "0.5625",
        "1;0.60;;0.5625;0.04;0.04;;0.60;0.56;7.11" },
    { "half-up, 2 decimals, net 0.5625 at 8", 3, 2, 1, "8", "", "", "", "", 0, "0.5625",
        "1;0.61;;0.5625;0.05;0.05;;0.61;0.56;8.89" },
    { "half-even V4, 2 decimals, net 0.3246 at 7.7", 0, 2, 1, "7.7", "", "", "", "", 0, "0.3246",
        "1;0.34;;0.3246;0.02;0.02;;0.34;0.32;6.16" },
    { "half-up V4, 2 decimals, net 0.3246 at 7.7", 1, 2, 1, "7.7", "", "", "", "", 0, "0.3246",
        "1;0.35;;0.3246;0.03;0.03;;0.35;0.32;9.24" },
    { "half-even, 2 decimals, net 0.3246 at 7.7", 2, 2, 1, "7.7", "", "", "", "", 0, "0.3246",
        "1;0.34;;0.3246;0.02;0.02;;0.34;0.32;6.16" },
    { "half-up, 2 decimals, net 0.3246 at 7.7", 3, 2, 1, "7.7", "", "", "", "", 0, "0.3246",
        "1;0.34;;0.3246;0.02;0.02;;0.34;0.32;6.16" },
    { "half-even V4, 2 decimals, gross 0.54 at 8, inverted", 0, 2, 0, "8", "", "", "", "", 1,
        "0.54", "1;0.54;;-0.50;-0.04;-0.04;;0.54;0.50;-8.00" },
    { "half-up V4, 2 decimals, gross 0.54 at 8, inverted", 1, 2, 0, "8", "", "", "", "", 1, "0.54",
        "1;0.54;;-0.50;-0.04;-0.04;;0.54;0.50;-8.00" },
    { "half-even, 2 decimals, gross 0.54 at 8, due", 2, 2, 0, "8", "", "", "", "", 2, "0.54",
        "1;0.54;;0.50;-0.04;-0.04;;0.54;0.50;-8.00" },
    { "half-up, 2 decimals, gross 0.54 at 8, due", 3, 2, 0, "8", "", "", "", "", 2, "0.54",
        "1;0.54;;0.50;-0.04;-0.04;;0.54;0.50;-8.00" },
    { "half-even V4, 2 decimals, VAT amount 0.01 at 8", 0, 2, 2, "8", "", "", "", "", 0, "0.01",
        "1;0.13;;0.12;0.01;0.01;;0.01;;8.33" },
    { "half-up, 2 decimals, VAT amount 0.01 at 8", 3, 2, 2, "8", "", "", "", "", 0, "0.01",
        "1;0.14;;0.13;0.01;0.01;;0.01;;7.69" },
    { "half-up V4, 0 decimals, gross 1234.50 at 7.7", 1, 0, 0, "7.7", "", "", "", "", 0, "1234.50",
        "1;1234.50;;1147;88;88;;1234.50;1147;7.67" },
    { "half-even, 0 decimals, net 1234.50 at 7.7", 2, 0, 1, "7.7", "", "", "", "", 0, "1234.50",
        "1;1330;;1234.50;95;95;;1330;1235;7.70" },
    { "half-up, 2 decimals, gross 108.00 at 8.00, on gross, step 0.05", 3, 2, 0, "8.00", "1",
        "0.05", "", "", 0, "108.00", "1;108.00;;99.35;8.65;8.65;;108.00;99.35;8.71" },
    { "half-even, 2 decimals, gross 99.99 at 21, step 0.10, due", 2, 2, 0, "21", "", "0.10", "", "",
        2, "99.99", "1;99.99;;82.59;-17.40;-17.40;;99.99;82.59;-21.07" },
    { "half-up V4, 2 decimals, net 123.45 at 8.1, step 1", 1, 2, 1, "8.1", "", "1", "", "", 0,
        "123.45", "1;133.45;;123.45;10.00;10.00;;133.45;123.45;8.10" },
    { "half-up, 2 decimals, gross 100.00 at 7.7, card 2", 3, 2, 0, "7.7", "", "", "2", "", 0,
        "100.00", "1;102.04;2.04;94.74;7.30;7.30;;100.00;92.70;7.71" },
    { "half-even V4, 2 decimals, gross 123.45 at 3.8, non-deductible 33.3, inverted", 0, 2, 0,
        "3.8", "", "", "", "33.3", 1, "123.45",
        "1;123.45;;-118.93;-4.52;-3.01;-1.51;123.45;120.44;-3.80" },
    { "half-even, 2 decimals, net 10.00 at 8, non-deductible 50, due", 2, 2, 1, "8", "", "", "",
        "50", 2, "10.00", "1;10.80;;10.00;-0.80;-0.40;-0.40;10.80;10.40;-8.00" },
    { "half-up, 0 decimals, VAT amount 3 at 2.5, non-deductible 100", 3, 0, 2, "2.5", "", "", "",
        "100", 0, "3", "1;123;;120;3;;3;3;3;2.50" },
    { "half-up, 2 decimals, gross 100.00 at -150", 3, 2, 0, "-150", "", "", "", "", 0, "100.00",
        "1;100.00;;200.00;-100.00;-100.00;;100.00;200.00;-50.00" },
    { "half-up, 2 decimals, gross 50 at -100", 3, 2, 0, "-100", "", "", "", "", 0, "50",
        "1;50;;50;;;;50;50.00;-100" },
    { "half-up, 2 decimals, gross 0.004 at 8", 3, 2, 0, "8", "", "", "", "", 0, "0.004",
        "1;0.004;;;;;;0.004;;8" },
    { "half-up, 2 decimals, unknown type 108.00 at 8", 3, 2, 5, "8", "", "", "", "", 0, "108.00",
        "1;;;;;;;;;8" },
    { "half-up, 2 decimals, net 50 at abc", 3, 2, 1, "abc", "", "", "", "", 0, "50",
        "1;50.00;;50;;;;50.00;50.00;abc" },
    { "half-up, 2 decimals, gross 12345678901234567890 at 8", 3, 2, 0, "8", "", "", "", "", 0,
        "1234567890123456789012345678901234567890",
        "1;1234567890123456789012345678901234567890;;;;;;1234567890123456789012345678901234567890;;"
        "8" },
};

// An 8% code on account 2001 and its due twin, first in the table.
void aggiungiV8D8(KDTabDati* codici)
{
    // The table must be empty beforehand, so that V8 lands on row 0 and D8 on row 1:
    // keptCodesFollowTheTableFromPassToPass changes the rate of V8 by that row number.
    LibroContabile::aggiungi(codici,
        { { 1011, QStringLiteral("V8") }, { 1016, QStringLiteral("8.00") },
            { 1017, QStringLiteral("2001") } });
    LibroContabile::aggiungi(codici,
        { { 1011, QStringLiteral("D8") }, { 1015, QStringLiteral("1") },
            { 1016, QStringLiteral("8.00") }, { 1017, QStringLiteral("2001") } });
}

} // namespace

// The VAT of a transaction row computed from the file's VAT codes table and
// written into the row, and the conversions it is made of.
class TipoMovCalcIvaTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as test functions, in the order declared. A slot whose name
    // ends in _data is not a test of its own: it fills the table from which the slot of the same
    // name is run once per row.
    void rowVatFromCodeTable_data();
    void rowVatFromCodeTable();
    void reusedRecordIsCleared();
    void valuesSetFromOutsideAreCompleted();
    void aRateReachesTheRowAsWritten_data();
    void aRateReachesTheRowAsWritten();
    void oddRatesAndAmounts_data();
    void oddRatesAndAmounts();
    void writingSameValuesAgainChangesNothing();
    void storedValuesReadBack();
    void codeValuesCopiedIntoRow();
    void hiddenVatFieldsSurviveSaveAndReload();
    void amountsForEveryRoundingAndAmountType_data();
    void amountsForEveryRoundingAndAmountType();
    void recalculationKeepsCodesWithTheirOwnValues_data();
    void recalculationKeepsCodesWithTheirOwnValues();
    void recalculationStoresWhatEachRowAloneStores();
    void keptCodesFollowTheTableFromPassToPass();
    void postedAmountsAndContraAccount_data();
    void postedAmountsAndContraAccount();
};

void TipoMovCalcIvaTest::rowVatFromCodeTable_data()
{
    // The columns are fetched by name in the test function, with the same type. Each row below
    // must stream its values in this order, and a value of another type makes Qt Test abort.
    QTest::addColumn<int>("decimali");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("nonDed");
    QTest::addColumn<QString>("percCC");
    QTest::addColumn<QString>("importo");
    QTest::addColumn<bool>("riuscito");
    // 1115, 1100, 1117, 1126, 1121, 1122, 1119, 1112, 1124, 1125, 1142
    QTest::addColumn<QStringList>("attesi");

    // A braced list has no type that could be streamed into the QStringList column, so the lambda
    // turns it into one. The eleven texts follow the order of campiControllati.
    const auto l = [](std::initializer_list<const char*> v) {
        QStringList s;
        for (const char* t : v)
            s << QString::fromLatin1(t);
        return s;
    };
    // VAT is 108 x 8 / 108 = 8 and the taxable amount 100. With no decimals these are written "8"
    // and "100", while the gross keeps the text it came with and the rates keep two decimals.
    QTest::newRow("gross amount, whole units")
        << 0 << "V8"
        << ""
        << ""
        << "108.00" << true
        << l({ "8", "100", "8", "", "108.00", "100", "8.00", "8.00", "", "", "" });
    QTest::newRow("due code turns the VAT negative")
        << 0 << "D8"
        << ""
        << ""
        << "108.00" << true
        << l({ "-8", "100", "-8", "", "108.00", "100", "-8.00", "-8.00", "1", "", "" });
    // Half of the VAT is lost, so -8.00 is split into -4.00 and -4.00. The posted net amount takes
    // off only the recoverable half: 108.00 - 4.00 = 104.00.
    QTest::newRow("due code, part not deductible")
        << 2 << "D8"
        << "50"
        << ""
        << "108.00" << true << l({ "-8.00", "100.00", "-4.00", "-4.00", "108.00", "104.00", "-8.00", "-8.00", "1", "", "" });
    // The negative rate already makes the VAT negative: the taxable amount is 108 / 0.92 = 117.39
    // and the VAT -9.39. Being due must not turn the sign back, so the row's rate stays -8.00.
    QTest::newRow("due code with a negative rate")
        << 2 << "DM8"
        << ""
        << ""
        << "108.00" << true << l({ "-9.39", "117.39", "-9.39", "", "108.00", "117.39", "-8.00", "-8.00", "1", "", "" });
    // The minus before the code and the due flag cancel each other for the VAT, which comes out
    // positive with no negative mark in 1124. The taxable amount follows the minus of the code
    // alone and is -100.00.
    QTest::newRow("reversed due code")
        << 2 << "-D8"
        << ""
        << ""
        << "108.00" << true << l({ "8.00", "-100.00", "8.00", "", "108.00", "100.00", "8.00", "8.00", "", "", "" });
    QTest::newRow("reversed recoverable code")
        << 0 << "-V8"
        << ""
        << ""
        << "108.00" << true
        << l({ "-8", "-100", "-8", "", "108.00", "100", "-8.00", "-8.00", "1", "", "" });
    // The rounding goes in two stages: 108.70 x 8% = 8.696, then 8.70 by the step, then 9 by the
    // whole units. The net 99.70 becomes 100, so the effective rate is 9 / 100 = 9.00 while the
    // code's own rate stays 8.00.
    QTest::newRow("rate on gross, step 0.05, whole units: 8.696, 8.70, 9")
        << 0 << "G8"
        << ""
        << ""
        << "108.70" << true
        << l({ "9", "100", "9", "", "108.70", "100", "9.00", "8.00", "", "", "" });
    QTest::newRow("rate on gross, step 0.05, two decimals")
        << 2 << "G8"
        << ""
        << ""
        << "108.70" << true
        << l({ "8.70", "100.00", "8.70", "", "108.70", "100.00", "8.70", "8.00", "", "", "" });
    // The minus of the amount is dropped: -100.00 gives the same figures as 100.00 would. The
    // signs in the row come from the code, its flags and its rate.
    QTest::newRow("net amount") << 2 << "N8"
                                << ""
                                << ""
                                << "-100.00" << true
                                << l({ "8.00", "100.00", "8.00", "", "108.00", "100.00", "8.00",
                                       "8.00", "", "", "" });
    // The 8.00 is the VAT, so the taxable amount is derived as 8.00 / 8% = 100.00. Of the VAT, 13%
    // or 1.04 is lost and 6.96 recovered. The amount posted is the VAT alone, which leaves 8.00 -
    // 6.96 = 1.04 without the recoverable part.
    QTest::newRow("VAT amount, part not deductible")
        << 2 << "Z8"
        << "13.00"
        << ""
        << "8.00" << true
        << l({ "8.00", "100.00", "6.96", "1.04", "8.00", "1.04", "8.00", "8.00", "", "", "" });
    // 98.00 is what remains after the card fee, so the amount before it is 98 / 0.98 = 100.00 and
    // the fee 2.00. The VAT is taken from the 100.00 as 7.41, and the posted net amount from the
    // 98.00 as 90.59.
    QTest::newRow("credit card 2%")
        << 2 << "V8"
        << ""
        << "2"
        << "98.00" << true
        << l({ "7.41", "92.59", "7.41", "", "98.00", "90.59", "8.00", "8.00", "", "", "2.00" });
    // The fee does not depend on a VAT rate: the taxable amount is still raised to 100.00, and the
    // VAT and rate fields stay empty.
    QTest::newRow("credit card 2%, code without a rate")
        << 2 << "E0"
        << ""
        << "2"
        << "98.00" << true
        << l({ "", "100.00", "", "", "98.00", "98.00", "", "", "", "", "2.00" });
    // 150% of a net amount of 10 is a VAT of 15, more than the amount itself. The call returns
    // false and every checked field is emptied except 1125, which holds the error mark.
    QTest::newRow("VAT greater than the amount fails and marks the row")
        << 0 << "H150"
        << ""
        << ""
        << "10" << false << l({ "", "", "", "", "", "", "", "", "", "1", "" });
    // A text that is not a number is not a failure: the call returns true, the amounts stay empty
    // and the two rate fields are still filled from the code.
    QTest::newRow("amount that is no number")
        << 2 << "V8"
        << ""
        << ""
        << "12x" << true << l({ "", "", "", "", "", "", "8.00", "8.00", "", "", "" });
    // This and the two cases below fail without the mark in 1125, unlike a VAT that is too large:
    // no usable code means there was nothing to calculate.
    QTest::newRow("commented code is not calculated")
        << 2 << "[V8]"
        << ""
        << ""
        << "108.00" << false << l({ "", "", "", "", "", "", "", "", "", "", "" });
    QTest::newRow("unknown code") << 2 << "Q1"
                                  << ""
                                  << ""
                                  << "108.00" << false
                                  << l({ "", "", "", "", "", "", "", "", "", "", "" });
    QTest::newRow("disabled code")
        << 2 << "X8"
        << ""
        << ""
        << "108.00" << false << l({ "", "", "", "", "", "", "", "", "", "", "" });
}

void TipoMovCalcIvaTest::rowVatFromCodeTable()
{
    QFETCH(int, decimali);
    QFETCH(QString, codice);
    QFETCH(QString, nonDed);
    QFETCH(QString, percCC);
    QFETCH(QString, importo);
    QFETCH(bool, riuscito);
    QFETCH(QStringList, attesi);

    // The decimals of the amounts are an option of the ledger and must be set before it is
    // created. The same code thus gives "8" in a case with 0 decimals and "8.00" in one with 2.
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.decimaliImporto = decimali;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    KDTabDati* iva = libro.motore->tabIvaCod;
    QVERIFY(iva);
    LibroContabile::svuota(iva);
    // In the codes table 1011 is the code, 1015 the due flag, 1018 the amount type, 1016 the rate,
    // 1019 the rate-on-gross flag, 1021 the rounding step, 1027 the disabled state and 1017 the
    // VAT account. These numbers are columns of that table and not the fields of the transaction
    // row used further down.
    for (const auto& c : codici)
        LibroContabile::aggiungi(iva,
            { { 1011, QLatin1String(c.codice) }, { 1015, QLatin1String(c.dovuta) },
                { 1018, QLatin1String(c.tipo) }, { 1016, QLatin1String(c.perc) },
                { 1019, QLatin1String(c.lordo) }, { 1021, QLatin1String(c.arrot) },
                { 1027, QLatin1String(c.disabilita) }, { 1017, QStringLiteral("2001") } });

    TipoRiga riga;
    // 1111 is the row's VAT code, 1116 its non-deductible percentage and 1113 its card fee
    // percentage: the inputs that the calculation reads from the row itself. The amount is passed
    // separately.
    riga.CampoDatiSet(1111, codice);
    riga.CampoDatiSet(1116, nonDed);
    riga.CampoDatiSet(1113, percCC);
    // Left from an earlier calculation: a failed one must empty them.
    riga.CampoDatiSet(1115, QStringLiteral("99"));
    riga.CampoDatiSet(1121, QStringLiteral("99"));
    TipoMovCalcIva calc(libro.motore);
    QCOMPARE(calc.CalcolaImportiIva(riga, importo), riuscito);
    // righeScritte tells whether the row was changed, not whether the calculation succeeded. It is
    // true for the failing cases too, because the two "99" values had to be emptied.
    QVERIFY(calc.righeScritte);
    QStringList scritti;
    for (const int ncd : campiControllati)
        scritti << riga.CampoDatiGetString(ncd);
    QCOMPARE(scritti.join(QLatin1Char(';')), attesi.join(QLatin1Char(';')));
    // The VAT account comes from the code, so it is looked at only where a code was found and the
    // calculation succeeded.
    if (riuscito)
        QCOMPARE(riga.CampoDatiGetString(1114), QStringLiteral("2001"));

    // Calculated again, the row is left as it is; holding the figures with
    // the other sign, as another code left them, it gets its own again.
    TipoRiga girata = riga;
    for (const int ncd : campiControllati) {
        const QString valore = riga.CampoDatiGetString(ncd);
        // Turns "8.00" into "-8.00" and the reverse. An empty field becomes a lone "-", so the
        // fields that should be empty have to be restored as well.
        girata.CampoDatiSet(ncd,
            valore.startsWith(QLatin1Char('-')) ? valore.mid(1) : QLatin1Char('-') + valore);
    }
    TipoMovCalcIva ancora(libro.motore);
    QCOMPARE(ancora.CalcolaImportiIva(riga, importo), riuscito);
    // An unchanged row must not be reported as written, even after a failed calculation: the
    // second failure finds the fields already empty.
    QVERIFY(!ancora.righeScritte);
    TipoMovCalcIva daGirata(libro.motore);
    QCOMPARE(daGirata.CalcolaImportiIva(girata, importo), riuscito);
    QVERIFY(daGirata.righeScritte);
    for (const TipoRiga* r : { &riga, &girata }) {
        QStringList ora;
        for (const int ncd : campiControllati)
            ora << r->CampoDatiGetString(ncd);
        QCOMPARE(ora.join(QLatin1Char(';')), attesi.join(QLatin1Char(';')));
    }
    // Confirming the row unchanged, the record holds what the calculation
    // that wrote it held.
    for (const QString TipoMovCalcIva::*m : { &TipoMovCalcIva::csImponibile,
             &TipoMovCalcIva::csImportoIva, &TipoMovCalcIva::csImportoIvaContabilizzata,
             &TipoMovCalcIva::csImportoIvaIndetraibile, &TipoMovCalcIva::csImportoRegContoCompleto,
             &TipoMovCalcIva::csImportoRegContoSenzaIva, &TipoMovCalcIva::csPercivaEffettiva,
             &TipoMovCalcIva::csPercIva, &TipoMovCalcIva::csImportoCommissioneCC,
             &TipoMovCalcIva::csSegnoNegativoIva, &TipoMovCalcIva::csImportoLordo })
        QCOMPARE(ancora.*m, calc.*m);
    // The near-miss loop below expects every recalculation to return true, which the failing cases
    // cannot give.
    if (!riuscito)
        return;
    // One field alone holding a text near its own (another sign, a digit
    // more, another last digit) is written back.
    for (const int ncd : campiControllati) {
        const QString valore = riga.CampoDatiGetString(ncd);
        // A trailing zero leaves the value equal as a number, "8.00" against "8.000", but the row
        // must still be rewritten: the comparison is on the text. For an empty field this is the
        // only variant, a lone "0".
        QStringList quasi { valore + QLatin1Char('0') };
        if (!valore.isEmpty()) {
            quasi << (valore.startsWith(QLatin1Char('-')) ? valore.mid(1)
                                                          : QLatin1Char('-') + valore);
            QString ultima = valore;
            ultima.back() = ultima.back() == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
            quasi << ultima;
        }
        for (const QString& q : quasi) {
            // A fresh copy for each variant, so that exactly one field differs from the settled
            // row and a missed difference can be tied to that field.
            TipoRiga vicina = riga;
            vicina.CampoDatiSet(ncd, q);
            TipoMovCalcIva ricalcolo(libro.motore);
            QVERIFY(ricalcolo.CalcolaImportiIva(vicina, importo));
            // The text is kept in a named variable because QVERIFY2 takes a plain pointer, which
            // must stay valid while the macro reports.
            const QByteArray caso = QByteArray::number(ncd) + ' ' + q.toUtf8();
            QVERIFY2(ricalcolo.righeScritte, caso.constData());
            // Compares the whole content, not just the eleven checked fields, so a rewrite that
            // disturbs any other field fails too.
            QVERIFY2(vicina.contDati.ContentIsSame(riga.contDati), caso.constData());
        }
    }
}

void TipoMovCalcIvaTest::aRateReachesTheRowAsWritten_data()
{
    // The code's rate as a file or a cell holds it, its IsDue, the row's
    // code; the row's rate and VAT.
    QTest::addColumn<QString>("perc");
    QTest::addColumn<QString>("dovuta");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("iva");
    QTest::newRow("plus, recoverable") << "+8" << "" << "V" << "8" << "8.00";
    QTest::newRow("plus, due") << "+8" << "1" << "V" << "-8" << "-8.00";
    // One minus results when exactly one of the two reasons holds, the due flag or the minus
    // before the code. With both they cancel, as in the next case, and the rate comes out as "8"
    // without its plus.
    QTest::newRow("plus, reversed") << "+8" << "" << "-V" << "-8" << "-8.00";
    QTest::newRow("plus, due and reversed") << "+8" << "1" << "-V" << "8" << "8.00";
    QTest::newRow("plus with decimals, due") << "+8.00" << "1" << "V" << "-8.00" << "-8.00";
    QTest::newRow("plain, due") << "8" << "1" << "V" << "-8" << "-8.00";
}

// A rate is written into the row as the figure the code holds, with one
// minus where the VAT is negative, whichever way it came: read from the
// table as a file holds it, typed into the table, in a recalculation, or
// read back from a row. A rate "+8" came out as "-+8".
void TipoMovCalcIvaTest::aRateReachesTheRowAsWritten()
{
    QFETCH(QString, perc);
    QFETCH(QString, dovuta);
    QFETCH(QString, codice);
    QFETCH(QString, rate);
    QFETCH(QString, iva);
    LibroContabile libro(LibroContabile::opzioniDoppiaIva());
    QVERIFY(libro.valido());
    KDTabDati* codici = libro.motore->tabIvaCod;
    LibroContabile::svuota(codici);
    LibroContabile::aggiungi(codici,
        { { 1011, QStringLiteral("V") }, { 1015, dovuta }, { 1016, perc },
            { 1017, QStringLiteral("2001") } });
    // Runs the code through a new row and a new record and returns the step, rate and VAT as one
    // text. QVERIFY cannot be used here, since it expands to a plain return and the lambda returns
    // a QString. A failed calculation therefore comes back as a text that cannot match, and the
    // step name shows where it happened.
    const auto calcolata = [&](const QString& passo) -> QString {
        TipoRiga riga;
        riga.CampoDatiSet(1111, codice);
        TipoMovCalcIva calc(libro.motore);
        if (!calc.CalcolaImportiIva(riga, QStringLiteral("108.00")))
            return passo + QStringLiteral(": not calculated");
        return QStringList { passo, riga.CampoDatiGetString(1112), riga.CampoDatiGetString(1115) }
            .join(QLatin1Char(' '));
    };
    const QString atteso = rate + QLatin1Char(' ') + iva;
    // At this point the table holds the rate as the case wrote it, so a row's rate of "+8" is
    // expected as "8", without decimals added: only the sign is tidied.
    QCOMPARE(calcolata(QStringLiteral("stored")), QString(QStringLiteral("stored ") + atteso));

    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::svuota(mov);
    LibroContabile::aggiungi(mov,
        { { 1010, QStringLiteral("20240301") }, { 1350, QStringLiteral("1000") },
            { 1111, codice }, { 1352, QStringLiteral("108.00") } });
    // The same code and amount now go through the full recalculation, with the amount in 1352 and
    // account 1000 in 1350. It must store the rate and VAT that the single calculation gave.
    libro.motore->RicalcolaTutto();
    QCOMPARE(QString(libro.cella(mov, 0, 1112) + QLatin1Char(' ') + libro.cella(mov, 0, 1115)),
        atteso);
    // The row agrees with its code.
    const QString diversi = ContaMsg(ContaMsg::errDatiIvaDiversiDaRigaCodice, -1);
    for (const TipoMessaggio& m : libro.messaggiDi(mov, 0))
        QVERIFY2(!m.FormattaMessaggio(false, false).contains(diversi), qPrintable(diversi));

    // Read back from a row that holds the rate as the code does.
    TipoRiga riga;
    QVERIFY(mov->RigaGet(0, riga));
    // Puts the code's own text back into the row's rate, for instance "+8" where the row had "-8".
    // Reading the row and calculating must reach the signed figure again from the code's minus and
    // the due flag.
    riga.CampoDatiSet(1112, perc);
    TipoMovCalcIva letto(libro.motore);
    QVERIFY(letto.LeggiValoriDaRigaMov(riga));
    QVERIFY(letto.CalcolaImportiIva_Calcola(QStringLiteral("108.00")));
    QCOMPARE(letto.csPercIva, rate);

    // Typed into the table, the rate is stored as its figure, to the
    // column's two decimals.
    QString digitata = perc;
    QVERIFY(codici->CampoDatiSet(0, 1016, digitata));
    QCOMPARE(libro.cella(codici, 0, 1016), QStringLiteral("8.00"));
    // The table now holds "8.00", and the row's rate follows it: "-8" before becomes "-8.00" here.
    // The VAT is the same in both passes.
    QCOMPARE(calcolata(QStringLiteral("typed")),
        QStringList({ QStringLiteral("typed"), rate.startsWith(QLatin1Char('-')) ? "-8.00" : "8.00",
                        iva })
            .join(QLatin1Char(' ')));
}

void TipoMovCalcIvaTest::oddRatesAndAmounts_data()
{
    QTest::addColumn<QString>("perc");
    QTest::addColumn<QString>("lordo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("importo");
    QTest::addColumn<QString>("iva");
    QTest::addColumn<QString>("imponibile");
    // A rate of -100 would divide by zero: no VAT, the amount stays taxable.
    QTest::newRow("rate -100 on gross amount") << "-100"
                                               << "" << 0 << "50"
                                               << ""
                                               << "50";
    // A rate on gross is first turned into one on net by rate / (100 - rate), which at 100 is a
    // division by zero. No rate comes out, so no VAT, and the amount stays wholly taxable.
    QTest::newRow("rate 100 on gross") << "100"
                                       << "1" << 0 << "50"
                                       << ""
                                       << "50";
    QTest::newRow("rate that is no number") << "abc"
                                            << "" << 1 << "50"
                                            << ""
                                            << "50";
    // The VAT is the given amount itself and needs no rate. The taxable amount would have to be
    // derived with one, so it stays empty.
    QTest::newRow("no rate, VAT amount") << ""
                                         << "" << 2 << "8"
                                         << "8"
                                         << "";
    QTest::newRow("amount beyond 34 digits")
        << "8"
        << "" << 0 << "1234567890123456789012345678901234567890"
        << ""
        << "";
    QTest::newRow("unknown amount type") << "8"
                                         << "" << 7 << "108"
                                         << ""
                                         << "";
}

void TipoMovCalcIvaTest::oddRatesAndAmounts()
{
    QFETCH(QString, perc);
    QFETCH(QString, lordo);
    QFETCH(int, tipo);
    QFETCH(QString, importo);
    QFETCH(QString, iva);
    QFETCH(QString, imponibile);
    // Without an engine nothing can be looked up in a codes table. The record works only on the
    // texts set here.
    TipoMovCalcIva calc(nullptr);
    calc.csPercIva = perc;
    calc.csPercIvaAlLordo = lordo;
    calc.CompletaValoriLetti();
    // Set after CompletaValoriLetti, because that call derives importoBaseIs from the text
    // csImportoBaseIs, which is empty here. Set earlier, the number would be replaced.
    calc.importoBaseIs = tipo;
    // Each of these odd inputs counts as a success. What shows that nothing could be calculated is
    // the empty amounts, not the return value.
    QVERIFY(calc.CalcolaImportiIva_Calcola(importo));
    QCOMPARE(calc.csImportoIva, iva);
    QCOMPARE(calc.csImponibile, imponibile);
}

void TipoMovCalcIvaTest::reusedRecordIsCleared()
{
    // A due code leaves the negative sign set; a cleared record starts again.
    TipoMovCalcIva calc(nullptr);
    calc.csPercIva = QStringLiteral("8.00");
    calc.csIvaDovuta = QStringLiteral("1");
    calc.CompletaValoriLetti();
    QVERIFY(calc.CalcolaImportiIva_Calcola(QStringLiteral("108")));
    QCOMPARE(calc.csImportoIva, QStringLiteral("-8"));
    // With true the texts that were read are emptied as well, the due flag among them. That is why
    // the second calculation, given only a rate, yields "8" and no negative sign.
    calc.AzzeraValori(true);
    calc.csPercIva = QStringLiteral("8.00");
    calc.CompletaValoriLetti();
    QVERIFY(calc.CalcolaImportiIva_Calcola(QStringLiteral("108")));
    QCOMPARE(calc.csImportoIva, QStringLiteral("8"));
    QCOMPARE(calc.csSegnoNegativoIva, QString());
    // The error marks go with every clearing, the texts kept or not.
    calc.errImpossibileCalcolare = true;
    calc.csErrCalcoloInfo = QStringLiteral("no rate");
    // With false the texts stay, as the rate "8.00" checked below shows, but the error flag and
    // its explanation are still reset.
    calc.AzzeraValori(false);
    QVERIFY(!calc.errImpossibileCalcolare);
    QCOMPARE(calc.csErrCalcoloInfo, QString());
    QCOMPARE(calc.csPercIva, QStringLiteral("8.00"));
}

void TipoMovCalcIvaTest::valuesSetFromOutsideAreCompleted()
{
    TipoMovCalcIva calc(nullptr);
    calc.csCodIva = QStringLiteral("-V8");
    calc.csIvaDovuta = QStringLiteral("1");
    calc.csImportoBaseIs = QStringLiteral("2");
    calc.csPercIva = QStringLiteral("8.00");
    // Turns the texts into what the calculation uses: the minus of "-V8" sets codIvaInverti, "1"
    // sets codIvaDovuta, "2" becomes the number importoBaseIs, and the rate is copied as the
    // calculation rate because it is not on gross.
    calc.CompletaValoriLetti();
    QVERIFY(calc.codIvaInverti);
    QVERIFY(calc.codIvaDovuta);
    QCOMPARE(calc.importoBaseIs, 2);
    QCOMPARE(calc.csPercIvaPerCalcolo, QStringLiteral("8.00"));

    // The rate on the net amount of a rate on the gross one; none from 100% on.
    QString perc;
    TipoMovCalcIva::CalcolaPercIvaPerCalcolo(QString(), QStringLiteral("8.00"), perc, CArrotonda());
    QCOMPARE(perc, QStringLiteral("8.00"));
    TipoMovCalcIva::CalcolaPercIvaPerCalcolo(
        QStringLiteral("1"), QStringLiteral("8.00"), perc, CArrotonda());
    // 8 / (100 - 8) x 100 = 8.6956..., kept to 34 significant digits. Rounding here would shift
    // the VAT of large amounts; rounding is left to the amounts themselves.
    QCOMPARE(perc, QStringLiteral("8.695652173913043478260869565217391"));
    TipoMovCalcIva::CalcolaPercIvaPerCalcolo(
        QStringLiteral("1"), QStringLiteral("100"), perc, CArrotonda());
    // perc still held the result of the call before, so this also shows that the output is emptied
    // when no rate can be given.
    QCOMPARE(perc, QString());
}

void TipoMovCalcIvaTest::writingSameValuesAgainChangesNothing()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    LibroContabile::svuota(libro.motore->tabIvaCod);
    LibroContabile::aggiungi(libro.motore->tabIvaCod,
        { { 1011, QStringLiteral("V8") }, { 1016, QStringLiteral("8.00") },
            { 1017, QStringLiteral("2001") } });
    TipoRiga riga;
    riga.CampoDatiSet(1111, QStringLiteral("V8"));
    TipoMovCalcIva calc(libro.motore);
    QVERIFY(calc.CalcolaImportiIva(riga, QStringLiteral("108.00")));
    QVERIFY(calc.righeScritte);
    TipoMovCalcIva ancora(libro.motore);
    QVERIFY(ancora.CalcolaImportiIva(riga, QStringLiteral("108.00")));
    QVERIFY(!ancora.righeScritte);

    // Any one written field changed, emptied or added is written back, among
    // fields the calculation neither reads nor writes.
    riga.CampoDatiSet(1118, QStringLiteral("a"));
    riga.CampoDatiSet(1143, QStringLiteral("b"));
    const TipoRiga calcolata = riga;
    for (const int ncd : { 1100, 1112, 1114, 1115, 1117, 1119, 1121, 1122, 1124, 1125, 1126, 1130,
             1131, 1141, 1142, 1144 }) {
        TipoRiga cambiata = calcolata;
        // A filled field is emptied and an empty one gets "9", so each of the sixteen fields is
        // tried in the direction in which it can go wrong.
        cambiata.CampoDatiSet(
            ncd, calcolata.CampoDatiGetString(ncd).isEmpty() ? QStringLiteral("9") : QString());
        TipoMovCalcIva ricalcolo(libro.motore);
        QVERIFY(ricalcolo.CalcolaImportiIva(cambiata, QStringLiteral("108.00")));
        QVERIFY2(ricalcolo.righeScritte, qPrintable(QString::number(ncd)));
        QVERIFY2(
            cambiata.contDati.ContentIsSame(calcolata.contDati), qPrintable(QString::number(ncd)));
    }
    // Cleared again for the last part of this test. The copy calcolata keeps "a" and "b" for the
    // engine checks that follow.
    riga.CampoDatiSet(1118, QString());
    riga.CampoDatiSet(1143, QString());

    // Through the engine: a row whose code is removed loses its VAT fields
    // (the fields it neither reads nor writes stay); then it holds none, and
    // nothing is left to change.
    TipoRiga senzaCodice = calcolata;
    senzaCodice.CampoDatiSet(1111, QString());
    libro.motore->ChangeNotifyTabMov_CalcolaImportiIva(senzaCodice);
    QCOMPARE(senzaCodice.CampoDatiGetString(1115), QString());
    QCOMPARE(senzaCodice.CampoDatiGetString(1100), QString());
    QCOMPARE(senzaCodice.CampoDatiGetString(1118), QStringLiteral("a"));
    // Emptying them is a change even where the posted amounts stay.
    TipoRiga soloVuotata = calcolata;
    soloVuotata.CampoDatiSet(1111, QString());
    // These are the two posted amounts and the contra account, set beforehand to what the engine
    // leaves in a row without a code. The only change left is the emptying of the VAT fields, and
    // the engine must still return true for it.
    for (const int ncd : { 1353, 1354, 1123 })
        soloVuotata.CampoDatiSet(ncd, senzaCodice.CampoDatiGetString(ncd));
    QVERIFY(libro.motore->ChangeNotifyTabMov_CalcolaImportiIva(soloVuotata));
    QCOMPARE(soloVuotata.CampoDatiGetString(1115), QString());
    senzaCodice.CampoDatiSet(1118, QString());
    senzaCodice.CampoDatiSet(1143, QString());
    const TipoRiga vuotata = senzaCodice;
    // False means the row needs no storing. The content is compared as well, so the return value
    // alone is not relied on.
    QVERIFY(!libro.motore->ChangeNotifyTabMov_CalcolaImportiIva(senzaCodice));
    QVERIFY(senzaCodice.contDati.ContentIsSame(vuotata.contDati));

    // Emptying twice: the second time nothing is left to change.
    riga.CampoDatiSet(1111, QStringLiteral("[V8]"));
    TipoMovCalcIva vuota(libro.motore);
    // A commented code gives false as its result, yet righeScritte is true the first time, because
    // the VAT fields of the earlier calculation are removed. Callers have to look at both.
    QVERIFY(!vuota.CalcolaImportiIva(riga, QStringLiteral("108.00")));
    QVERIFY(vuota.righeScritte);
    TipoMovCalcIva vuotaAncora(libro.motore);
    QVERIFY(!vuotaAncora.CalcolaImportiIva(riga, QStringLiteral("108.00")));
    QVERIFY(!vuotaAncora.righeScritte);
}

void TipoMovCalcIvaTest::storedValuesReadBack()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    LibroContabile::svuota(libro.motore->tabIvaCod);
    LibroContabile::aggiungi(libro.motore->tabIvaCod,
        { { 1011, QStringLiteral("G8") }, { 1015, QStringLiteral("1") },
            { 1016, QStringLiteral("8.00") }, { 1019, QStringLiteral("1") },
            { 1017, QStringLiteral("2001") } });
    TipoRiga riga;
    // The code is due, reversed and on gross all at once. The two sign reasons cancel in the
    // amounts, so the row's figures alone would not reveal them, and reading back must recover
    // each flag separately.
    riga.CampoDatiSet(1111, QStringLiteral("-G8"));
    TipoMovCalcIva calc(libro.motore);
    QVERIFY(calc.CalcolaImportiIva(riga, QStringLiteral("108.70")));

    TipoMovCalcIva letto(libro.motore);
    QVERIFY(letto.LeggiValoriDaRigaMov(riga));
    QVERIFY(letto.codIvaInverti);
    QVERIFY(letto.codIvaDovuta);
    QCOMPARE(letto.csImportoIva, calc.csImportoIva);
    QCOMPARE(letto.csImportoRegContoSenzaIva, calc.csImportoRegContoSenzaIva);
    // The row carries the rate as 8.00 on gross. Reading it back has to repeat the conversion to
    // the rate on net, or a calculation from the read record would use 8 instead of 8.69...
    QCOMPARE(letto.csPercIvaPerCalcolo, calc.csPercIvaPerCalcolo);
}

void TipoMovCalcIvaTest::codeValuesCopiedIntoRow()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    // Lets the amount type be held by each row in 1131. With this option the code's 1018 is copied
    // there, as the last check expects.
    opzioni.utenteModificaIvaImportoBaseIs = true;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    LibroContabile::svuota(libro.motore->tabIvaCod);
    LibroContabile::aggiungi(libro.motore->tabIvaCod,
        { { 1011, QStringLiteral("V8") }, { 1026, QStringLiteral("13.00") },
            { 1018, QStringLiteral("1") } });
    TipoRiga riga;
    riga.CampoDatiSet(1111, QStringLiteral("[V8]"));
    riga.CampoDatiSet(1116, QStringLiteral("50.00"));
    // A code that begins with a bracket is commented: nothing is copied.
    QVERIFY(
        libro.motore->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true));
    QCOMPARE(riga.CampoDatiGetString(1116), QStringLiteral("50.00"));
    // The minus is no part of the code's name: the values of V8 are found for "-V8", and its 13.00
    // replaces the 50.00 already in the row.
    riga.CampoDatiSet(1111, QStringLiteral("-V8"));
    QVERIFY(
        libro.motore->ChangeNotifyTabMov_RimprendElementiVariabiliDaTabIvaCod(riga, true, true));
    QCOMPARE(riga.CampoDatiGetString(1116), QStringLiteral("13.00"));
    QCOMPARE(riga.CampoDatiGetString(1131), QStringLiteral("1"));
}

void TipoMovCalcIvaTest::hiddenVatFieldsSurviveSaveAndReload()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    LibroContabile::svuota(libro.motore->tabIvaCod);
    // Due, on gross, with a rounding step, and a row with a card fee: together these options make
    // every field listed in nascosti non-empty, which the loop below requires.
    LibroContabile::aggiungi(libro.motore->tabIvaCod,
        { { 1011, QStringLiteral("D8") }, { 1015, QStringLiteral("1") },
            { 1016, QStringLiteral("8.00") }, { 1019, QStringLiteral("1") },
            { 1021, QStringLiteral("0.05") }, { 1017, QStringLiteral("2001") } });
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("20240301"));
    riga.CampoDatiSet(1111, QStringLiteral("D8"));
    riga.CampoDatiSet(1113, QStringLiteral("2"));
    // The posted amounts are not fields that TipoMovCalcIva writes, so they are set by hand to
    // have something to carry through the save.
    riga.CampoDatiSet(1353, QStringLiteral("100.00"));
    riga.CampoDatiSet(1354, QStringLiteral("8.70"));
    TipoMovCalcIva calc(libro.motore);
    QVERIFY(calc.CalcolaImportiIva(riga, QStringLiteral("98.00")));
    // The fields without a column that the next parse of the row reads back.
    const int nascosti[] = { 1113, 1121, 1122, 1124, 1130, 1141, 1142, 1144, 1353, 1354 };
    // An empty field would pass the later comparison without having been saved at all, so each
    // must hold a value first.
    for (const int ncd : nascosti)
        QVERIFY2(!riga.CampoDatiGetString(ncd).isEmpty(), qPrintable(QString::number(ncd)));
    // Confirms the premise of the test: the table has no column for this field, yet its value must
    // still reach the file.
    QVERIFY(!libro.motore->tabMov->ExistColonna(1121));
    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::svuota(mov);
    TipoRiga conErrore = riga;
    conErrore.CampoDatiSet(1125, QStringLiteral("1"));
    // An empty row is added first and then replaced as a whole, so the fields without a column
    // come in with the record.
    LibroContabile::aggiungi(mov, {});
    mov->GetRigheMap(1)->RigaSet(0, riga);
    LibroContabile::aggiungi(mov, {});
    mov->GetRigheMap(1)->RigaSet(1, conErrore);

    QTemporaryDir cartellaProva;
    QVERIFY(cartellaProva.isValid());
    QString errore;
    const std::unique_ptr<KivCartella> letta
        = saveAndReload(*libro.cartella, cartellaProva.filePath(QStringLiteral("iva.ac2")),
            DocumentBuilder(libro.cartella->GetDatiBase().GetTipo()), &errore);
    QVERIFY2(letta, qPrintable(errore));
    // 103 is the number of the transactions table, the same one that ChangeNotifyRigaAfter takes
    // in the tests below. It is fetched from the reloaded document, not from the one in memory.
    KDTabDati* movLetti = letta->GetTabDati(103);
    QVERIFY(movLetti);
    TipoRiga riletta;
    QVERIFY(movLetti->RigaGet(0, riletta));
    for (const int ncd : nascosti)
        QCOMPARE(riletta.CampoDatiGetString(ncd), riga.CampoDatiGetString(ncd));
    QVERIFY(movLetti->RigaGet(1, riletta));
    QCOMPARE(riletta.CampoDatiGetString(1125), QStringLiteral("1"));
}

void TipoMovCalcIvaTest::amountsForEveryRoundingAndAmountType_data()
{
    QTest::addColumn<int>("caso");
    // Only the index travels through the data table; the test reads the case from calcoliIva
    // itself. The case names must be distinct to tell failures apart.
    for (int i = 0; i < int(std::size(calcoliIva)); ++i)
        QTest::newRow(calcoliIva[i].nome) << i;
}

void TipoMovCalcIvaTest::amountsForEveryRoundingAndAmountType()
{
    QFETCH(int, caso);
    const auto& c = calcoliIva[caso];
    TipoMovCalcIva calc(nullptr);
    calc.arrotondaImporti = CArrotonda(c.decimali, c.tipoArrotondamento);
    // Percentages keep two decimals whatever the amounts have, but share their round type. With 0
    // decimals, 88 / 1147 therefore still gives an effective rate of 7.67.
    calc.arrotondaPerc = CArrotonda(2, c.tipoArrotondamento);
    calc.csPercIva = QLatin1String(c.perc);
    calc.csPercIvaAlLordo = QLatin1String(c.alLordo);
    calc.csArrotondamentoMinimo = QLatin1String(c.passo);
    calc.csPercCC = QLatin1String(c.percCC);
    calc.csPercNonDeducibile = QLatin1String(c.nonDeducibile);
    // The same sign can come from the minus of the code or from the due flag, but the taxable
    // amount turns negative only for the minus: gross 0.54 gives -0.50 when inverted and 0.50 when
    // due, with a VAT of -0.04 both times.
    calc.csCodIva = c.segno == 1 ? QStringLiteral("-V") : QStringLiteral("V");
    calc.csIvaDovuta = c.segno == 2 ? QStringLiteral("1") : QString();
    calc.CompletaValoriLetti();
    calc.importoBaseIs = c.importoBaseIs;
    const bool riuscito = calc.CalcolaImportiIva_Calcola(QLatin1String(c.importo));
    // The flag is the first of the ten texts, followed by the amounts in the order in which attesi
    // lists them.
    QStringList risultato { QString::number(riuscito) };
    for (const QString* t : { &calc.csImportoLordo, &calc.csImportoCommissioneCC,
             &calc.csImponibile, &calc.csImportoIva, &calc.csImportoIvaContabilizzata,
             &calc.csImportoIvaIndetraibile, &calc.csImportoRegContoCompleto,
             &calc.csImportoRegContoSenzaIva, &calc.csPercivaEffettiva })
        risultato << *t;
    QCOMPARE(risultato.join(QLatin1Char(';')), QLatin1String(c.attesi));
    // The public conversions give the same amounts.
    if (!riuscito || *c.percCC)
        return;
    QString iva;
    QString imponibile;
    // The amount without its sign, as the record itself uses it. For types 1 and 2 the conversion
    // works out the gross and puts it into this variable instead.
    QString lordo = calc.csImportoPositivo;
    // The rate already converted to the net amount where the code's rate is on gross. The static
    // functions have no parameter for that option, so csPercIva would give them the wrong base.
    const QString& perc = calc.csPercIvaPerCalcolo;
    const QString& passo = calc.csArrotondamentoMinimo;
    switch (c.importoBaseIs) {
    case 0:
        TipoMovCalcIva::CalcolaImponibileIvaDaImportoLordo(
            lordo, perc, iva, imponibile, calc.arrotondaImporti, passo);
        break;
    case 1:
        imponibile = calc.csImportoPositivo;
        TipoMovCalcIva::CalcolaImportoLordoIvaDaImponibile(
            imponibile, perc, iva, lordo, calc.arrotondaImporti, passo);
        break;
    case 2:
        // From a VAT of 0.01 at 8% the taxable amount is 0.125. Half-even makes it 0.12 and the
        // gross 0.13, half-up 0.13 and 0.14: the gross is the sum of the two rounded parts.
        iva = calc.csImportoPositivo;
        TipoMovCalcIva::CalcolaImportoLordoIvaDaImportoIva(
            iva, perc, imponibile, lordo, calc.arrotondaImporti, passo);
        break;
    default:
        // An unknown amount type has no conversion to compare with.
        return;
    }
    const auto senzaSegno
        = [](const QString& t) { return CStringNumero::ImportoSetSegnoPositivo(t); };
    // The record gives the signs of due, inverted and negative-rate VAT.
    QCOMPARE(senzaSegno(calc.csImportoIva), senzaSegno(iva));
    QCOMPARE(senzaSegno(calc.csImponibile), senzaSegno(imponibile));
    QCOMPARE(calc.csImportoLordo, lordo);
    QString deducibile;
    // Gets the unsigned VAT and returns the part left after the non-deductible percentage: 4.52 at
    // 33.3 gives 3.01. The record must split its signed VAT the same way.
    TipoMovCalcIva::CalcolaImportoIvaDeducibileDaImportoIva(
        iva, calc.csPercNonDeducibile, deducibile, calc.arrotondaImporti, passo);
    QCOMPARE(senzaSegno(calc.csImportoIvaContabilizzata), senzaSegno(deducibile));
}

void TipoMovCalcIvaTest::recalculationKeepsCodesWithTheirOwnValues_data()
{
    QTest::addColumn<bool>("tipoDallaRiga");
    QTest::newRow("amount type from the code") << false;
    QTest::newRow("amount type from the row") << true;
}

void TipoMovCalcIvaTest::recalculationKeepsCodesWithTheirOwnValues()
{
    QFETCH(bool, tipoDallaRiga);
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    // With the option on, the amount type is the one in the row's 1131 and not the code's. The
    // rows below mix empty, "1" and "2" there, so a kept code must not carry the type of one row
    // over to the next.
    opzioni.utenteModificaIvaImportoBaseIs = tipoDallaRiga;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    KDTabDati* iva = libro.motore->tabIvaCod;
    LibroContabile::svuota(iva);
    for (const auto& c : codici)
        LibroContabile::aggiungi(iva,
            { { 1011, QLatin1String(c.codice) }, { 1015, QLatin1String(c.dovuta) },
                { 1018, QLatin1String(c.tipo) }, { 1016, QLatin1String(c.perc) },
                { 1019, QLatin1String(c.lordo) }, { 1021, QLatin1String(c.arrot) },
                { 1027, QLatin1String(c.disabilita) }, { 1017, QStringLiteral("2001") } });
    LibroContabile::aggiungi(libro.motore->tabConti,
        { { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Bank") } });
    LibroContabile::aggiungi(libro.motore->tabConti,
        { { 1011, QStringLiteral("2001") }, { 1012, QStringLiteral("VAT") } });
    // Each code more than once, after other codes, with a minus, commented,
    // unknown and disabled: a code's values are never another's. A code of
    // a negative rate leaves a row whose rate differs from it, with or
    // without the minus of the row.
    const char* const righe[][3] = { { "V8", "108.00", "" }, { "-V8", "108.00", "" },
        { "DM8", "54.00", "" }, { "-DM8", "54.00", "" },
        { "D8", "54.00", "1" }, { "V8", "216.00", "2" }, { "-V8", "10.00", "" },
        { "G8", "108.00", "" }, { "[V8]", "108.00", "" }, { "N8", "100.00", "" },
        { "Z8", "8.00", "1" }, { "Q1", "100.00", "" }, { "X8", "108.00", "" },
        { "-D8", "54.00", "" }, { "H150", "20.00", "" }, { "Z8", "8.00", "" }, { "G8", "3.00", "" },
        { "D8", "54.00", "" } };
    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::svuota(mov);
    for (const auto& r : righe)
        LibroContabile::aggiungi(mov,
            { { 1010, QStringLiteral("20240301") }, { 1350, QStringLiteral("1000") },
                { 1111, QLatin1String(r[0]) }, { 1352, QLatin1String(r[1]) },
                { 1131, QLatin1String(r[2]) } });
    // One pass over all the rows, in which the values of a code may be kept from row to row. The
    // loops below repeat the work row by row to compare.
    libro.motore->RicalcolaTutto();
    // The same row calculated alone, reading the codes table: nothing changes.
    const int n = mov->GetNrRighe();
    // The row number is used as an index into righe to name a failing case, so the two must match
    // one to one.
    QCOMPARE(n, int(std::size(righe)));
    int conIva = 0;
    for (int r = 0; r < n; ++r) {
        TipoRiga calcolata;
        QVERIFY(mov->RigaGet(r, calcolata));
        conIva += !calcolata.CampoDatiGetString(1115).isEmpty();
        TipoRiga sola = calcolata;
        // False means the engine found nothing to change: the stored figures are already those of
        // the row calculated alone. A value taken from the previous code, such as the due sign of
        // D8 in a V8 row, would show here.
        QVERIFY2(!libro.motore->ChangeNotifyTabMov_CalcolaImportiIva(sola), righe[r][0]);
        QVERIFY2(sola.contDati.ContentIsSame(calcolata.contDati), righe[r][0]);
    }
    // Guards against an empty success. If the recalculation had left the VAT fields blank
    // everywhere, the loop above could agree for the wrong reason.
    QVERIFY(conIva >= 10);
    // The row checks of the recalculation, made with the kept codes, say
    // what each row's check alone says.
    const auto messaggi = [&] {
        QStringList testi;
        for (const TipoMessaggio& m : libro.messaggi.GetListaMessaggi())
            if (m.dataUnit == mov)
                testi << QString::number(m.nrRiga) + QLatin1Char(' ') + m.testo;
        return testi;
    };
    const QStringList dalRicalcolo = messaggi();
    // At least two messages must exist, or comparing two empty lists would prove nothing about the
    // row checks.
    QVERIFY(dalRicalcolo.size() >= 2);
    // The list is emptied so that it afterwards holds only what the notifications of the single
    // rows report.
    libro.messaggi.ClearList();
    for (int r = 0; r < n; ++r)
        libro.motore->ChangeNotifyRigaAfter(103, r, TabDatiPosition::SourceRicalcola);
    QCOMPARE(messaggi(), dalRicalcolo);
}

void TipoMovCalcIvaTest::recalculationStoresWhatEachRowAloneStores()
{
    // Rows settled once, then given stale VAT figures, posted amounts and
    // descriptions behind the engine's back (their error kinds stay as
    // they are), some with a VAT that cannot be calculated: the full
    // recalculation changes them in place and must store what each row's
    // own notification stores from a copy, every field and the error kind.
    const auto libroConRighe = [](LibroContabile& libro) {
        KDTabDati* codici = libro.motore->tabIvaCod;
        LibroContabile::svuota(codici);
        aggiungiV8D8(codici);
        LibroContabile::aggiungi(codici,
            { { 1011, QStringLiteral("X8") }, { 1016, QStringLiteral("8.00") },
                { 1027, QStringLiteral("2") } });
        const char* const conti[][2]
            = { { "1000", "Bank" }, { "3000", "Sales" }, { "2001", "VAT" } };
        for (const auto& c : conti)
            LibroContabile::aggiungi(libro.motore->tabConti,
                { { 1011, QLatin1String(c[0]) }, { 1012, QLatin1String(c[1]) } });
        KDTabDati* mov = libro.motore->tabMov;
        LibroContabile::svuota(mov);
        // Code, debit account, credit account and amount. ZZ is not in the codes table, X8 is
        // disabled and the last row has no code, so the last three rows must end without any VAT
        // figures.
        const char* const righe[][4]
            = { { "V8", "1000", "3000", "108.00" }, { "D8", "1000", "3000", "54.00" },
                  { "-V8", "", "3000", "10.00" }, { "ZZ", "1000", "", "20.00" },
                  { "X8", "1000", "", "20.00" }, { "", "1000", "3000", "20.00" } };
        for (const auto& r : righe)
            LibroContabile::aggiungi(mov,
                { { 1010, QStringLiteral("20240301") }, { 1111, QLatin1String(r[0]) },
                    { 1350, QLatin1String(r[1]) }, { 1351, QLatin1String(r[2]) },
                    { 1352, QLatin1String(r[3]) } });
        const int n = int(std::size(righe));
        // Settles every row first, so the stale values set afterwards are the only thing that is
        // out of date.
        for (int r = 0; r < n; ++r)
            libro.motore->ChangeNotifyRigaAfter(103, r, TabDatiPosition::SourceRicalcola);
        const struct
        {
            int riga;
            int ncd;
            const char* valore;
        } stantii[] = { { 0, 1115, "99.00" }, { 0, 1353, "1.00" }, { 0, 1356, "Old" },
            { 1, 1116, "50" }, { 3, 1100, "18.50" }, { 3, 1115, "1.50" }, { 3, 1121, "20.00" },
            { 4, 1115, "1.50" }, { 5, 1353, "5.00" }, { 5, 1354, "5.00" }, { 5, 1357, "Old" } };
        RigaList* lista = mov->GetRigheMap(KDTabDati::ListaBase);
        // Writes straight into the row objects of the base list and not through the table, so no
        // notification runs and the engine does not learn of the change.
        for (const auto& s : stantii)
            lista->listaRighe[size_t(s.riga)]->CampoDatiSet(s.ncd, QLatin1String(s.valore));
        return n;
    };
    LibroContabile ricalcolato;
    LibroContabile perRiga;
    QVERIFY(ricalcolato.valido() && perRiga.valido());
    const int n = libroConRighe(ricalcolato);
    QCOMPARE(libroConRighe(perRiga), n);
    ricalcolato.motore->RicalcolaTutto();
    for (int r = 0; r < n; ++r)
        perRiga.motore->ChangeNotifyRigaAfter(103, r, TabDatiPosition::SourceRicalcola);
    KDTabDati* mov = ricalcolato.motore->tabMov;
    // These checks come before the comparison of the two ledgers, which would also hold if neither
    // way had replaced the stale values. Row 0 had "99.00" and "Old", rows 3 and 4 a VAT their
    // codes cannot give, and row 5 posted amounts of "5.00" instead of 20.00.
    QCOMPARE(ricalcolato.cella(mov, 0, 1115), QStringLiteral("8.00"));
    QCOMPARE(ricalcolato.cella(mov, 0, 1356), QStringLiteral("Bank"));
    QCOMPARE(ricalcolato.cella(mov, 3, 1115), QString());
    QCOMPARE(ricalcolato.cella(mov, 4, 1115), QString());
    QCOMPARE(ricalcolato.cella(mov, 5, 1353), QStringLiteral("20.00"));
    QCOMPARE(ricalcolato.cella(mov, 5, 1357), QStringLiteral("Sales"));
    for (int r = 0; r < n; ++r) {
        TipoRiga tutte;
        TipoRiga sola;
        QVERIFY(mov->RigaGet(r, tutte));
        QVERIFY(perRiga.motore->tabMov->RigaGet(r, sola));
        const QByteArray riga = QByteArray::number(r);
        QVERIFY2(tutte.contDati.ContentIsSame(sola.contDati), riga.constData());
        // The error kind is held beside the fields and is not covered by ContentIsSame, so it
        // needs its own comparison.
        QVERIFY2(tutte.tipoErrore == sola.tipoErrore, riga.constData());
    }
}

void TipoMovCalcIvaTest::keptCodesFollowTheTableFromPassToPass()
{
    // Rows of one code that hold the very same text, two codes taking
    // turns, and a rate changed between two recalculations: each pass reads
    // the table as it stands, each row its own code's values.
    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* codici = libro.motore->tabIvaCod;
    LibroContabile::svuota(codici);
    aggiungiV8D8(codici);
    LibroContabile::aggiungi(libro.motore->tabConti,
        { { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Bank") } });
    LibroContabile::aggiungi(libro.motore->tabConti,
        { { 1011, QStringLiteral("2001") }, { 1012, QStringLiteral("VAT") } });
    const QString v8 = QStringLiteral("V8");
    const QString d8 = QStringLiteral("D8");
    // Pointers to two strings, so the rows of one code are built from the same QString and Qt's
    // implicit sharing lets them hold one common text.
    const QString* const righe[] = { &v8, &v8, &d8, &v8, &d8, &d8, &v8 };
    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::svuota(mov);
    for (const QString* codice : righe)
        LibroContabile::aggiungi(mov,
            { { 1010, QStringLiteral("20240301") }, { 1350, QStringLiteral("1000") },
                { 1111, *codice }, { 1352, QStringLiteral("108.00") } });
    const RigaList* lista = mov->GetRigheMap(KDTabDati::ListaBase);
    // Confirms the premise that two V8 rows really share one text buffer. Otherwise the case of
    // codes recognised as the very same text would not be tested.
    QVERIFY(lista->at(0)->CampoDatiGetString(1111).isSharedWith(
        lista->at(1)->CampoDatiGetString(1111)));
    const auto iva = [&] {
        QStringList testi;
        for (int r = 0; r < mov->GetNrRighe(); ++r)
            testi << libro.cella(mov, r, 1112) + QLatin1Char(' ') + libro.cella(mov, r, 1115);
        return testi;
    };
    libro.motore->RicalcolaTutto();
    const QString v = QStringLiteral("8.00 8.00");
    const QString d = QStringLiteral("-8.00 -8.00");
    QCOMPARE(iva(), QStringList({ v, v, d, v, d, d, v }));
    QString perc = QStringLiteral("2.50");
    // Row 0 of the codes table is V8, as aggiungiV8D8 adds it first. D8 keeps its 8.00, so after
    // the change only the V8 rows may differ.
    QVERIFY(codici->CampoDatiSet(0, 1016, perc));
    libro.motore->RicalcolaTutto();
    // 108 x 2.5 / 102.5 = 2.634, rounded to 2.63. A value kept from the first pass would still
    // show 8.00 here.
    const QString nuova = QStringLiteral("2.50 2.63");
    QCOMPARE(iva(), QStringList({ nuova, nuova, d, nuova, d, d, nuova }));
}

void TipoMovCalcIvaTest::postedAmountsAndContraAccount_data()
{
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("dare");
    QTest::addColumn<QString>("avere");
    QTest::addColumn<QString>("importoDare");
    QTest::addColumn<QString>("importoAvere");
    QTest::addColumn<QString>("gemello");
    // The VAT's side takes the amount without VAT and names the contra
    // account; with no VAT posted and no account on that side, the other
    // account (without its segments).
    QTest::newRow("VAT on the debit") << "V8"
                                      << "1000:S1"
                                      << "3000"
                                      << "100.00"
                                      << "108.00"
                                      << "1000";
    QTest::newRow("VAT due, on the credit") << "D8"
                                            << "1000"
                                            << "3000:S2"
                                            << "108.00"
                                            << "100.00"
                                            << "3000";
    QTest::newRow("inverted code") << "-V8"
                                   << "1000"
                                   << "3000"
                                   << "108.00"
                                   << "100.00"
                                   << "3000";
    QTest::newRow("no VAT, both accounts") << "V0"
                                           << "1000"
                                           << "3000"
                                           << "108.00"
                                           << "108.00"
                                           << "1000";
    // A code that is not due looks at the debit side first. That side is empty and no VAT is
    // posted, so the credit account steps in, without its segment.
    QTest::newRow("no VAT, no debit") << "V0"
                                      << ""
                                      << "3000:S2"
                                      << "108.00"
                                      << "108.00"
                                      << "3000";
    // A due code looks at the credit side first, so the fallback runs the other way and ends at
    // the debit account.
    QTest::newRow("no VAT due, no credit") << "D0"
                                           << "1000:S1"
                                           << ""
                                           << "108.00"
                                           << "108.00"
                                           << "1000";
    QTest::newRow("no VAT due, no debit") << "D0"
                                          << ""
                                          << "3000"
                                          << "108.00"
                                          << "108.00"
                                          << "3000";
    QTest::newRow("no VAT, no account") << "D0"
                                        << ""
                                        << ""
                                        << "108.00"
                                        << "108.00"
                                        << "";
    // Here VAT is posted, so there is no fallback: the credit takes 100.00 although it has no
    // account, and the contra account stays empty instead of becoming 1000.
    QTest::newRow("VAT due, no credit") << "D8"
                                        << "1000"
                                        << ""
                                        << "108.00"
                                        << "100.00"
                                        << "";
}

void TipoMovCalcIvaTest::postedAmountsAndContraAccount()
{
    QFETCH(QString, codice);
    QFETCH(QString, dare);
    QFETCH(QString, avere);
    LibroContabile libro;
    QVERIFY(libro.valido());
    LibroContabile::svuota(libro.motore->tabIvaCod);
    // The names carry the settings: a leading D makes the code due, a trailing 8 gives it 8.00,
    // and the others have a rate of "0" and so post no VAT.
    for (const char* c : { "V8", "D8", "V0", "D0" }) {
        const QString nome = QLatin1String(c);
        LibroContabile::aggiungi(libro.motore->tabIvaCod,
            { { 1011, nome },
                { 1015, nome.startsWith(QLatin1Char('D')) ? QStringLiteral("1") : QString() },
                { 1016,
                    nome.endsWith(QLatin1Char('8')) ? QStringLiteral("8.00")
                                                    : QStringLiteral("0") },
                { 1017, QStringLiteral("2001") } });
    }
    TipoRiga riga;
    riga.CampoDatiSet(1111, codice);
    riga.CampoDatiSet(1350, dare);
    riga.CampoDatiSet(1351, avere);
    riga.CampoDatiSet(1352, QStringLiteral("108.00"));
    // Goes through the engine and not through TipoMovCalcIva alone, since the posted amounts 1353
    // and 1354 and the contra account 1123 are filled in by the engine. It returns true in every
    // case because these fields start empty.
    QVERIFY(libro.motore->ChangeNotifyTabMov_CalcolaImportiIva(riga));
    QTEST(riga.CampoDatiGetString(1353), "importoDare");
    QTEST(riga.CampoDatiGetString(1354), "importoAvere");
    QTEST(riga.CampoDatiGetString(1123), "gemello");
}

// The include that follows is needed because the Q_OBJECT class is declared in a source file and
// not in a header: the code that moc generates has to be compiled after the class, in this same
// unit.
KIVARA_REGISTER_TEST(TipoMovCalcIvaTest)
#include "tst_tipomovcalciva.moc"
