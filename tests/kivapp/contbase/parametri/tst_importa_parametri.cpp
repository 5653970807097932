/*
 * Checks the option records used to import transactions, exchange rates, VAT codes and accounts,
 * and the one used to export transactions. Most tests write a record into a ContCampo, a set of
 * numbered fields, and read it into a new record, which fixes the numbers that stored settings
 * depend on. The others work on the import record for transactions: what InitValues and
 * ClearImportValue reset, and how the opening amount and the balance difference are worked out
 * from the amounts read from a statement.
 */
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/esportamov_parametri.h"
#include "kivapp/contbase/parametri/importacambi_parametri.h"
#include "kivapp/contbase/parametri/importacodiva_parametri.h"
#include "kivapp/contbase/parametri/importaconti_parametri.h"
#include "kivapp/contbase/parametri/importamov_parametri.h"
#include "system/carrotonda.h"

#include <QTest>

// Options chosen by the user and values read from an imported file live side by side in
// ImportaMov_Parametri. The tests keep the two groups apart: options are stored and survive a
// reset, while read values do not.
class ImportaParametriTest : public QObject
{
    Q_OBJECT

private slots:
    void numberedFieldsRoundTripAndTextsAreNotStored();
    void storedLayoutOfTheSmallRecords();
    void absentFieldReadsFalse();
    void initValuesKeepsTheOptions();
    void initialAmount_data();
    void initialAmount();
    void initialAmountOfAGivenOpeningIsNotDerived();
    void balanceDifference();
    void clearImportValueKeepsOptionsAndAccounts();
    void exportPeriodFromBase1100();
};

void ImportaParametriTest::numberedFieldsRoundTripAndTextsAreNotStored()
{
    ImportaMov_Parametri scritto;
    scritto.lastPage = 3;
    scritto.fileName = QStringLiteral("estratto.xml");
    scritto.destAccount = QStringLiteral("1020");
    scritto.roundAccount = QStringLiteral("6900");
    scritto.startDoc = QStringLiteral("10");
    scritto.excludeCopies = true;
    scritto.utf8WithoutBom = false;
    scritto.autocompleteRows = false;
    scritto.groupByInvoice = true;
    scritto.autocompleteContraAccount = true;
    scritto.sortByDate = false;
    scritto.initialBalance = QStringLiteral("100.00");
    ContCampo campi;
    // The second argument is the base added to the field numbers. With 0 the record uses the
    // numbers as they are; exportPeriodFromBase1100 shows a nested record moved to 1100.
    scritto.ConvertTo_ContCampo(campi, 0);
    // These numbers are part of the stored format, so changing one would make settings saved
    // earlier read into the wrong field.
    QCOMPARE(campi.CampoDatiGetInt(1), 3);
    QCOMPARE(campi.CampoDatiGetString(1000), QStringLiteral("1020"));
    QCOMPARE(campi.CampoDatiGetString(1007), QStringLiteral("6900"));
    QVERIFY(campi.CampoDatiGetString(1006).isEmpty());

    // A new record is used so that the empty file name, document number and balance at the end
    // show that these texts were not written.
    ImportaMov_Parametri letto;
    letto.ConvertFrom_ContCampo(campi, 0);
    QCOMPARE(letto.lastPage, 3);
    QCOMPARE(letto.destAccount, scritto.destAccount);
    QCOMPARE(letto.roundAccount, scritto.roundAccount);
    QCOMPARE(letto.excludeCopies, true);
    QCOMPARE(letto.utf8WithoutBom, false);
    QCOMPARE(letto.autocompleteRows, false);
    QCOMPARE(letto.groupByInvoice, true);
    QCOMPARE(letto.autocompleteContraAccount, true);
    QCOMPARE(letto.sortByDate, false);
    QVERIFY(letto.fileName.isEmpty());
    QVERIFY(letto.startDoc.isEmpty());
    QVERIFY(letto.initialBalance.isEmpty());
}

void ImportaParametriTest::storedLayoutOfTheSmallRecords()
{
    ImportaCambi_Parametri cambi;
    cambi.opSostCambi = false;
    cambi.opAddRighe = true;
    ImportaCodIva_Parametri iva;
    iva.opAggNuovi = false;
    iva.opRimpiazzaRighe = true;
    ImportaConti_Parametri conti;
    conti.opSostSaldoAper = false;
    conti.opQuinta = false;
    // Each record gets its own container, because all three write to the same numbers from 1000 up
    // and would overwrite each other.
    ContCampo c1;
    ContCampo c2;
    ContCampo c3;
    cambi.ConvertTo_ContCampo(c1, 0);
    iva.ConvertTo_ContCampo(c2, 0);
    conti.ConvertTo_ContCampo(c3, 0);
    // Flags are stored as 0 and 1. Both flags were set against their initial state, so the pair 0
    // and 1 also shows that they are not swapped.
    QCOMPARE(c1.CampoDatiGetInt(1000), 0);
    QCOMPARE(c1.CampoDatiGetInt(1001), 1);
    QCOMPARE(c2.CampoDatiGetInt(1000), 0);
    QCOMPARE(c2.CampoDatiGetInt(1001), 1);
    // Here 1000 was left at its initial 1, and the zeros at 1001 and 1004 are the two options
    // switched off above.
    QCOMPARE(c3.CampoDatiGetInt(1000), 1);
    QCOMPARE(c3.CampoDatiGetInt(1001), 0);
    QCOMPARE(c3.CampoDatiGetInt(1004), 0);

    ImportaCambi_Parametri cambiLetti;
    cambiLetti.ConvertFrom_ContCampo(c1, 0);
    QCOMPARE(cambiLetti.opSostCambi, false);
    QCOMPARE(cambiLetti.opAddRighe, true);
    ImportaConti_Parametri contiLetti;
    contiLetti.ConvertFrom_ContCampo(c3, 0);
    QCOMPARE(contiLetti.opSostSaldoAper, false);
    QCOMPARE(contiLetti.opCentriCosto, true);
}

void ImportaParametriTest::absentFieldReadsFalse()
{
    ContCampo campi;
    // Field 1004 is left out, like a record stored without it. Reading then gives false for
    // opQuinta, while the fields that are present keep their true.
    for (int n = 1000; n <= 1003; ++n)
        campi.CampoDatiSetBool(n, true);
    ImportaConti_Parametri letto;
    letto.ConvertFrom_ContCampo(campi, 0);
    QVERIFY(letto.opCentriCosto);
    QVERIFY(!letto.opQuinta);
}

void ImportaParametriTest::initValuesKeepsTheOptions()
{
    ImportaMov_Parametri p;
    p.lastPage = 2;
    p.sortByDate = false;
    p.destAccount = QStringLiteral("1000");
    // Only the page goes back to 0; the sort option and the account were changed before the call
    // and must stay as they are.
    p.InitValues();
    QCOMPARE(p.lastPage, 0);
    QCOMPARE(p.sortByDate, false);
    QCOMPARE(p.destAccount, QStringLiteral("1000"));
    const ImportaCambi_Parametri nuovi;
    QVERIFY(nuovi.opSostCambi);
    QVERIFY(!nuovi.opAddRighe);
}

void ImportaParametriTest::initialAmount_data()
{
    // The amounts are decimal texts, and an empty text means that the value was not read, which is
    // different from zero.
    QTest::addColumn<QString>("iniziale");
    QTest::addColumn<QString>("dataIniziale");
    QTest::addColumn<QString>("finale");
    QTest::addColumn<QString>("movimenti");
    QTest::addColumn<QString>("atteso");
    // A balance that was read wins over the calculation, which would give 1000.00 - 250.00 =
    // 750.00.
    QTest::newRow("read balance") << "120.50"
                                  << ""
                                  << "1000.00"
                                  << "250.00"
                                  << "120.50";
    // The date shows that an opening balance exists though its amount is not known, so the result
    // stays empty instead of the calculated 750.00.
    QTest::newRow("date without balance stays empty") << ""
                                                      << "20240101"
                                                      << "1000.00"
                                                      << "250.00"
                                                      << "";
    QTest::newRow("closing less movements") << ""
                                            << ""
                                            << "1000.00"
                                            << "250.00"
                                            << "750.00";
    // Subtracting a negative total adds it: 100.00 - (-50.00) = 150.00.
    QTest::newRow("negative movements") << ""
                                        << ""
                                        << "100.00"
                                        << "-50.00"
                                        << "150.00";
    // Without a closing balance nothing can be worked out; treating it as zero would give -250.00.
    QTest::newRow("nothing read") << ""
                                  << ""
                                  << ""
                                  << "250.00"
                                  << "";
}

void ImportaParametriTest::initialAmount()
{
    QFETCH(QString, iniziale);
    QFETCH(QString, dataIniziale);
    QFETCH(QString, finale);
    QFETCH(QString, movimenti);
    QFETCH(QString, atteso);
    ImportaMov_Parametri p;
    p.initialBalance = iniziale;
    p.initialBalanceDate = dataIniziale;
    p.finalBalance = finale;
    p.movementTotal = movimenti;
    QCOMPARE(p.GetInizialAmount(CArrotonda(2, CArrotonda::ARROT_HALF_UP)), atteso);
}

// An opening balance the statement gave but the reader left out is not
// stood in for by the closing balance less the movements read.
void ImportaParametriTest::initialAmountOfAGivenOpeningIsNotDerived()
{
    ImportaMov_Parametri p;
    p.finalBalance = QStringLiteral("1000.00");
    p.movementTotal = QStringLiteral("250.00");
    const CArrotonda rounding(2, CArrotonda::ARROT_HALF_UP);
    // The same amounts are first asked for without the flag, so the empty result afterwards can
    // only come from initialBalanceGiven.
    QCOMPARE(p.GetInizialAmount(rounding), QStringLiteral("750.00"));
    p.initialBalanceGiven = true;
    QCOMPARE(p.GetInizialAmount(rounding), QString());
}

void ImportaParametriTest::balanceDifference()
{
    ImportaMov_Parametri p;
    // Closing less opening is 250 - (-100.004) = 350.004, which becomes 350.00 with two decimals.
    // The result always shows both decimals, although the closing balance was given without any.
    p.initialBalance = QStringLiteral("-100.004");
    p.finalBalance = QStringLiteral("250");
    QCOMPARE(
        p.GetBalanceDifference(CArrotonda(2, CArrotonda::ARROT_HALF_UP)), QStringLiteral("350.00"));
}

void ImportaParametriTest::clearImportValueKeepsOptionsAndAccounts()
{
    ImportaMov_Parametri p;
    p.fileName = QStringLiteral("camt.xml");
    p.destAccount = QStringLiteral("1020");
    p.roundAccount = QStringLiteral("6900");
    p.startDate = QStringLiteral("20240101");
    p.excludeCopies = true;
    // From here on the fields hold what was read from a file and must be emptied before the next
    // one; the fields above are the user's choices and must stay.
    p.rowsRead = 12;
    p.statementKind = 4;
    p.initialBalance = QStringLiteral("1.00");
    p.iban = QStringLiteral("CH93 0076 2011 6238 5295 7");
    p.statementId = QStringLiteral("MSG-1");
    p.initialBalanceGiven = true;
    p.ClearImportValue();
    // If this flag stayed on, the next file would get no calculated opening amount.
    QVERIFY(!p.initialBalanceGiven);
    QCOMPARE(p.rowsRead, 0);
    QCOMPARE(p.statementKind, 0);
    QVERIFY(p.initialBalance.isEmpty());
    QVERIFY(p.iban.isEmpty());
    QVERIFY(p.statementId.isEmpty());
    QCOMPARE(p.fileName, QStringLiteral("camt.xml"));
    QCOMPARE(p.destAccount, QStringLiteral("1020"));
    QCOMPARE(p.roundAccount, QStringLiteral("6900"));
    QCOMPARE(p.startDate, QStringLiteral("20240101"));
    QVERIFY(p.excludeCopies);
}

void ImportaParametriTest::exportPeriodFromBase1100()
{
    EsportaMov_Parametri scritto;
    scritto.lastPage = 1;
    scritto.periodo.csPeriodo_DataInizio = QStringLiteral("20240101");
    scritto.periodo.csPeriodo_DataFine = QStringLiteral("20240331");
    ContCampo campi;
    scritto.ConvertTo_ContCampo(campi, 0);
    ContCampo soloPeriodo;
    // The period is also written alone at base 1100, so the expected fields come from the period's
    // own writer and not from numbers repeated here.
    scritto.periodo.ConvertTo_ContCampo(soloPeriodo, 1100);
    // Fields missing on both sides compare as equal empty texts, so the loop also notices a field
    // that only one of the two containers has.
    for (int n = 1101; n < 1200; ++n)
        QCOMPARE(campi.CampoDatiGetString(n), soloPeriodo.CampoDatiGetString(n));
    EsportaMov_Parametri letto;
    // The export record reads its page and its nested period from the same container; the period's
    // numbers start above 1100 and so do not collide with the page number.
    letto.ConvertFrom_ContCampo(campi, 0);
    QCOMPARE(letto.lastPage, 1);
    QCOMPARE(letto.periodo.csPeriodo_DataInizio, scritto.periodo.csPeriodo_DataInizio);
    QCOMPARE(letto.periodo.csPeriodo_DataFine, scritto.periodo.csPeriodo_DataFine);
}

KIVARA_REGISTER_TEST(ImportaParametriTest)
#include "tst_importa_parametri.moc"
