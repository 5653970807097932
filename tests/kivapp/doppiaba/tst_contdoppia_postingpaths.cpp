/*
 * Checks what a double-entry ledger does with a transaction row that can post just one of its
 * sides, or part of one. Example books are generated once into a temporary directory. The tests
 * then either run the batch import on a copy and reload the result, type a row cell by cell into a
 * loaded book, or parse a loose row into a TipoMovDoppia without adding it to a table. Small
 * helpers read cells by numeric column id, so expectations are plain text such as "1020=100".
 * Tests that post rows also compare the balances with those after RicalcolaTutto, so incremental
 * posting and full recalculation must agree.
 */
#include "base/commands/ccmdexecute.h"
#include "base/import/cmdexecute_param.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "devtools/examples/examplebooks.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/cdecimal.h"
#include "tests/support/managerfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace postingpaths {

using cartmgrtest::ManagerFixture;

// Column ids as the tables number them. An id has meaning only together with its table: 1011 is
// both Account and CodeId, so one lookup by Account finds a row in table 100 as well as in table
// 110. The data rows below spell the same numbers inside strings ("1350=1020"), so a changed id
// has to be changed there too.
enum : int {
    Account = 1011,
    BClass = 1013,
    Disable = 1021,
    Balance = 1025,
    Date = 1010,
    Debit = 1350,
    Credit = 1351,
    Amount = 1352,
    Currency = 1370,
    AmountCurrency = 1371,
    VatCode = 1111,
    CodeId = 1011,
    CodeAccount = 1017,
};

// Scans from the top and compares cell text exactly, so the first of several equal ids wins. The
// string is fresh for each row, which keeps one row's text from being compared again for the next.
int rowOf(KDTabDati* table, int ncd, const QString& id)
{
    for (int r = 0; r < table->GetNrRighe(); ++r) {
        QString value;
        table->CampoDatiGet(r, ncd, value);
        if (value == id)
            return r;
    }
    // No row has this id; a caller about to write must test for it first, as oneSidedRowsSayWhy
    // does.
    return -1;
}

QString cell(KDTabDati* table, int row, int ncd)
{
    QString value;
    table->CampoDatiGet(row, ncd, value);
    return value;
}

// Returned as the cell's text, so a test can compare the written form ("16677.00") or convert it
// to CDecimal for arithmetic.
QString balanceOf(ContDoppia* engine, const QString& account)
{
    return cell(engine->tabConti, rowOf(engine->tabConti, Account, account), Balance);
}

// The difference row of the Totals table: zero when the books balance.
CDecimal difference(ContDoppia* engine)
{
    // In the Totals table column 1010 holds the row id, while the enum's name for that number is
    // Date, hence the bare number. A surplus of debits is positive: 100 debited without its credit
    // gives 100, the reverse gives -100.
    return CDecimal(cell(engine->tabTotali, rowOf(engine->tabTotali, 1010, "00"), Balance));
}

// The balance of every account and Totals row; group sums follow only
// with the recalculation after a command.
QStringList balances(ContDoppia* engine)
{
    // Entries follow row order, so two snapshots are comparable only while no row is added or
    // moved between them.
    QStringList out;
    for (int r = 0; r < engine->tabConti->GetNrRighe(); ++r)
        if (!cell(engine->tabConti, r, Account).isEmpty())
            out << cell(engine->tabConti, r, Account) + QLatin1Char('=')
                    + cell(engine->tabConti, r, Balance);
    for (int r = 0; r < engine->tabTotali->GetNrRighe(); ++r)
        out << cell(engine->tabTotali, r, 1010) + QLatin1Char('=')
                + cell(engine->tabTotali, r, Balance);
    return out;
}

// Sets one cell through the table itself, so the engine reacts as it does to an edit, and adds the
// row when it does not exist yet.
void write(KDTabDati* table, int row, int ncd, const QString& text)
{
    // With 10 rows, writing to row 10 appends one; the next field for row 10 finds it there and
    // appends nothing.
    while (table->GetNrRighe() <= row)
        table->RigaAppend();
    QString value = text;
    // A failed check normally returns from this helper alone and marks the running test as failed.
    // The text gives table, row and column, e.g. "103/10/1350".
    QVERIFY2(table->CampoDatiSet(row, ncd, value),
        qPrintable(QStringLiteral("%1/%2/%3").arg(table->GetId()).arg(row).arg(ncd)));
}

// Builds the parameters from arguments in "-name=value" form, as a command line would supply them,
// without starting a process.
CmdExecute_param command(const QStringList& args)
{
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(args);
    p.startedFromCommandLine = true;
    return p;
}

} // namespace postingpaths

using namespace postingpaths;

// Every way one side of a transaction may go without the other: the books
// stay balanced, or the row carries the error that says why not.
class ContDoppiaPostingPathsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QTest pairs a slot with the _data slot of the same name and calls it once per data row, so
    // the two must be renamed together.
    void unknownSegmentPostsTheAccountAndNamesTheSegment_data();
    void unknownSegmentPostsTheAccountAndNamesTheSegment();
    void oneSidedRowsSayWhy_data();
    void oneSidedRowsSayWhy();
    void parsedRowFlagsAndDifference_data();
    void parsedRowFlagsAndDifference();
    void baseCurrencyRowWithARate_data();
    void baseCurrencyRowWithARate();

private:
    // The files under this path are shared by the whole class. A test that lets something write to
    // a book must copy it first; the others change the loaded book in memory and release it.
    QString exampleBook(const QString& name) const
    {
        return QDir(examples.path()).filePath(QStringLiteral("en/") + name);
    }

    // The example books as the program writes them, once for the class.
    QTemporaryDir examples;
};

void ContDoppiaPostingPathsTest::initTestCase()
{
    QVERIFY(examples.isValid());
    // Not used by name, but it stays alive while the books are written. If this slot fails, QTest
    // runs none of the tests.
    ManagerFixture f;
    QString error;
    QVERIFY2(ExampleBooks::Scrivi(examples.path(), &error), qPrintable(error));
}

void ContDoppiaPostingPathsTest::unknownSegmentPostsTheAccountAndNamesTheSegment_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<QString>("message");
    // The two cases mirror each other: the same accounts, with the unknown segment first on the
    // debit and then on the credit side.
    QTest::newRow("debit") << "1020:ZZ"
                           << "2800"
                           << "Warning: Debit account segment not found";
    QTest::newRow("credit") << "1020"
                            << "2800:ZZ"
                            << "Warning: Credit account segment not found";
}

// One row imported by the batch command into a copy of the example book:
// the account is posted, only its unknown segment is skipped.
void ContDoppiaPostingPathsTest::unknownSegmentPostsTheAccountAndNamesTheSegment()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(QString, message);
    ManagerFixture f;
    const QString example = exampleBook(QStringLiteral("company-vat.ac2"));
    const QString book = f.doc(QStringLiteral("books.ac2"));
    // The import changes the book it is given, so it works on a copy and the shared example keeps
    // its balances for other tests.
    QVERIFY(QFile::copy(example, book));
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    // Tab-separated, with a header line that names the columns; the second line is the single
    // transaction.
    QVERIFY(cartmgrtest::writeBytes(rows,
        QStringLiteral("Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                       "2017-04-01\tSegment\t%1\t%2\t100.00\n")
            .arg(debit, credit)
            .toUtf8()));
    const QString log = f.doc(QStringLiteral("run.log"));
    CCmdExecute executor;
    CmdExecute_param import = command({ "-cmd=import", "-cmd_file=" + book,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    executor.Execute(import);
    // An unknown segment does not fail the command: it reports success and the problem is left to
    // the log and the row.
    QCOMPARE(import.errorCode, 0);
    const QString written = QString::fromUtf8(cartmgrtest::readBytes(log));
    // The log quotes the segment with its colon, directly before the message: ":ZZ" Warning: Debit
    // account segment not found.
    QVERIFY2(written.contains(QStringLiteral("\":ZZ\" ") + message), qPrintable(written));

    // Read again from disk, so the checks below see what the command saved and not what it held in
    // memory.
    KivCartella* saved = f.mgr->LeggiDaFile(book, QString(), false);
    QVERIFY(saved);
    auto* engine = qobject_cast<ContDoppia*>(saved->GetKivAction());
    QVERIFY(engine);
    // Both totals include the imported 100.00: 1020 goes from 16577.00 to 16677.00 and 2800 from
    // -20300.00 to -20400.00. They are the same for both data rows because the segment does not
    // affect the account's own posting.
    QCOMPARE(balanceOf(engine, QStringLiteral("1020")), QStringLiteral("16677.00"));
    QCOMPARE(balanceOf(engine, QStringLiteral("2800")), QStringLiteral("-20400.00"));
    QVERIFY(difference(engine).IsZero());
    // The imported transaction is expected as the last row of the table.
    const int row = engine->tabMov->GetNrRighe() - 1;
    QCOMPARE(int(engine->tabMov->GetTipoErroreRiga(row)), int(TipoRiga::ErroreErrore));
    // Must be taken before RicalcolaTutto, which computes the balances anew.
    const QStringList incremental = balances(engine);
    engine->RicalcolaTutto();
    QCOMPARE(balances(engine), incremental);
    f.mgr->RilasciaKivCartella(saved, false);
}

void ContDoppiaPostingPathsTest::oneSidedRowsSayWhy_data()
{
    QTest::addColumn<QString>("book");
    // "table/id/column=value" written before the row.
    QTest::addColumn<QString>("setup");
    // "column=value;..." of the new transaction row.
    QTest::addColumn<QString>("fields");
    // "account=amount" the row moves its balance by.
    QTest::addColumn<QString>("changed");
    // By how much the row moves the difference row, debit minus credit.
    QTest::addColumn<QString>("expectedDifference");
    QTest::addColumn<QString>("helpId");

    const QString vat = QStringLiteral("company-vat.ac2");
    const QString currencies = QStringLiteral("trading-currencies.ac2");
    // Placed first in the fields, so the date is already in the row when accounts and amount are
    // written.
    const QString date = QStringLiteral("1010=20170401;");
    // The account before the colon exists, so both sides post and the books stay balanced; the
    // message is the sole trace of ":ZZ".
    QTest::newRow("unknown debit segment") << vat << "" << date + "1350=1020:ZZ;1351=2800;1352=100"
                                           << "1020=100"
                                           << "0"
                                           << "DoppiaMsg::errRipartizioneContoDareNonTrovata";
    QTest::newRow("unknown credit segment") << vat << "" << date + "1350=1020;1351=2800:ZZ;1352=100"
                                            << "2800=-100"
                                            << "0"
                                            << "DoppiaMsg::errRipartizioneContoAvereNonTrovata";
    // There is no account 9999 to debit, so the credit of 100 stands alone: 2800 moves by -100 and
    // so does the difference.
    QTest::newRow("unknown debit account") << vat << "" << date + "1350=9999;1351=2800;1352=100"
                                           << "2800=-100"
                                           << "-100"
                                           << "DoppiaMsg::errContoDareNonTrovato";
    QTest::newRow("unknown credit account") << vat << "" << date + "1350=1020;1351=9999;1352=100"
                                            << "1020=100"
                                            << "100"
                                            << "DoppiaMsg::errContoAvereNonTrovato";
    // The setup writes 2 into column 1021 of account 6500 in table 100. The account exists but
    // takes no posting, so the outcome is that of an unknown account.
    QTest::newRow("disabled debit account")
        << vat << "100/6500/1021=2" << date + "1350=6500;1351=1020;1352=100"
        << "1020=-100"
        << "-100"
        << "ContaMsg::errContoNonUsare";
    // Without a usable code the row posts its full 100 on both sides and no VAT, so the difference
    // stays 0.
    QTest::newRow("unknown VAT code") << vat << "" << date + "1350=1100;1351=3000;1352=100;1111=V99"
                                      << "1100=100"
                                      << "0"
                                      << "ContaMsg::errCodiceIvaNonTrovato";
    // The VAT part is not posted: its amount is the difference.
    QTest::newRow("VAT account missing")
        << vat << "110/V77/1017=2299" << date + "1350=1100;1351=3000;1352=107.70;1111=V77"
        << "1100=107.70"
        << "7.70"
        << "ContaMsg::errContoIvaNonTrovato";
    // Account 9999 is unknown here too, yet the difference stays 0: without a date neither side is
    // posted, so the good side is not left alone.
    QTest::newRow("no date posts nothing") << vat << ""
                                           << "1350=1020;1351=9999;1352=100"
                                           << "1020=0"
                                           << "0"
                                           << "ContaMsg::errNessunaDataRegistrazione";
    // The row brings its own amount in 1352, so both sides still post 100 although GBP has no
    // rate.
    QTest::newRow("currency without rate")
        << currencies << "" << date + "1350=1020;1351=2800;1370=GBP;1371=100;1352=100"
        << "2800=-100"
        << "0"
        << "ContaMsg::errDivisaMovNonTrovata";
    // Account 1021 does not accept a USD row, so its debit is dropped and the credit of 80, the
    // amount in 1352 and not the 100 in 1371, becomes the difference.
    QTest::newRow("account not in the row's currency")
        << currencies << "" << date + "1350=1021;1351=2800;1370=USD;1371=100;1352=80"
        << "2800=-80"
        << "-80"
        << "DoppiaMsg::errContoDareNonInDivisaReg";
}

// A row typed into a copy of an example book: what it posts, what the
// difference row shows and the message it carries; a full recalculation
// gives the same balances.
void ContDoppiaPostingPathsTest::oneSidedRowsSayWhy()
{
    QFETCH(QString, book);
    QFETCH(QString, setup);
    QFETCH(QString, fields);
    QFETCH(QString, changed);
    QFETCH(QString, expectedDifference);
    QFETCH(QString, helpId);
    ManagerFixture f;
    KivCartella* books = f.mgr->LeggiDaFile(exampleBook(book), QString(), false);
    QVERIFY(books);
    auto* engine = qobject_cast<ContDoppia*>(books->GetKivAction());
    QVERIFY(engine);
    QVERIFY(difference(engine).IsZero());
    if (!setup.isEmpty()) {
        // "100/6500/1021=2" splits into table 100, the row whose id is 6500, column 1021 and the
        // value 2.
        const QStringList where = setup.section(QLatin1Char('='), 0, 0).split(QLatin1Char('/'));
        KDTabDati* table = books->GetTabDati(where.at(0).toInt());
        QVERIFY(table);
        const int row = rowOf(table, Account, where.at(1));
        // The setup alters an existing row; a missing id must stop the test here, not reach write
        // as row -1.
        QVERIFY(row >= 0);
        write(table, row, where.at(2).toInt(), setup.section(QLatin1Char('='), 1));
        // The rows already there post again as the change asks.
        engine->RicalcolaTutto();
    }
    const QString account = changed.section(QLatin1Char('='), 0, 0);
    // Taken after the setup and its recalculation, so the later subtraction shows the new row's
    // effect and nothing the setup caused.
    const CDecimal before(balanceOf(engine, account));
    const CDecimal differenceBefore = difference(engine);
    // The row count before the append is the index of the new row. The first field creates it, and
    // the following fields, the checks and the message filter use the same index.
    const int row = engine->tabMov->GetNrRighe();
    for (const QString& field : fields.split(QLatin1Char(';')))
        write(engine->tabMov, row, field.section(QLatin1Char('='), 0, 0).toInt(),
            field.section(QLatin1Char('='), 1));
    QCOMPARE(cell(engine->tabMov, row, Amount).isEmpty(), false);

    // A change and not a total: for "2800=-100" the balance must drop by 100 whatever it was, and
    // for "1020=0" it must not move.
    const CDecimal moved = CDecimal(balanceOf(engine, account)) - before;
    QVERIFY2(moved == CDecimal(changed.section(QLatin1Char('='), 1)),
        qPrintable(moved.GetAsQString(true)));
    const CDecimal now = difference(engine) - differenceBefore;
    QVERIFY2(now == CDecimal(expectedDifference), qPrintable(now.GetAsQString(true)));
    QCOMPARE(int(engine->tabMov->GetTipoErroreRiga(row)), int(TipoRiga::ErroreErrore));
    QStringList shown;
    // Messages are gathered for the whole book and narrowed to this row. The row may carry further
    // messages; the expected one has to be among them.
    for (const TipoMessaggio& m : f.messages.GetListaMessaggi(books))
        if (m.nrRiga == row)
            shown << m.helpId;
    QVERIFY2(shown.contains(helpId), qPrintable(shown.join(QLatin1Char(' '))));

    const QStringList incremental = balances(engine);
    engine->RicalcolaTutto();
    QCOMPARE(balances(engine), incremental);
    f.mgr->RilasciaKivCartella(books, false);
}

void ContDoppiaPostingPathsTest::parsedRowFlagsAndDifference_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<bool>("hasPostings");
    QTest::addColumn<bool>("missingDate");
    QTest::addColumn<QString>("difference");
    const QString currencies = QStringLiteral("trading-currencies.ac2");
    const QString vat = QStringLiteral("company-vat.ac2");
    // An amount in currency alone is a transaction: it needs its date.
    QTest::newRow("only amount in currency")
        << currencies << "1370=GBP;1371=100" << true << true << "0";
    // Nothing here makes it a transaction, so the missing date is no error even though dates are
    // mandatory in this test.
    QTest::newRow("nothing to post") << currencies << "1000=x" << false << false << "0";
    // A row kept from posting still shows the parts it would post.
    QTest::newRow("undated one-sided row")
        << vat << "1350=1020;1352=100;1353=100" << true << true << "100";
    // Adds the credit side to the case above, 1351=2800 and 1354=100, which brings the expected
    // importo from 100 down to 0.
    QTest::newRow("undated balanced row")
        << vat << "1350=1020;1351=2800;1352=100;1353=100;1354=100" << true << true << "0";
}

void ContDoppiaPostingPathsTest::parsedRowFlagsAndDifference()
{
    QFETCH(QString, book);
    QFETCH(QString, fields);
    QFETCH(bool, hasPostings);
    QFETCH(bool, missingDate);
    QFETCH(QString, difference);
    ManagerFixture f;
    KivCartella* books = f.mgr->LeggiDaFile(exampleBook(book), QString(), false);
    QVERIFY(books);
    auto* engine = qobject_cast<ContDoppia*>(books->GetKivAction());
    QVERIFY(engine);
    // Set before parsing, so a missing date counts as an error whatever the example book itself
    // asks for.
    engine->datiBaseConta.DataRegistrazioneObbligatoria = true;
    // A loose row: it is filled and parsed but not added to tabMov, so no balance changes.
    TipoRiga riga;
    for (const QString& field : fields.split(QLatin1Char(';')))
        riga.CampoDatiSet(field.section(QLatin1Char('='), 0, 0).toInt(),
            field.section(QLatin1Char('='), 1));
    TipoMovDoppia mov;
    // Points one past the last row of table 103, where a new transaction would stand.
    const TabDatiPosition where(103, KDTabDati::ListaBase, engine->tabMov->GetNrRighe(), -1,
        TabDatiPosition::SourceNone);
    QVERIFY(engine->TipoMov_RiempiTipoMov(where, riga, mov));
    QCOMPARE(mov.conRegistrazioni, hasPostings);
    QCOMPARE(mov.errNessunaDataRegistrazione, missingDate);
    // One expected value serves both flags: a row that lacks its required date must also be kept
    // from posting.
    QCOMPARE(mov.nonRegistrare, missingDate);
    QVERIFY2(mov.importo == CDecimal(difference), qPrintable(mov.importo.GetAsQString(true)));
    f.mgr->RilasciaKivCartella(books, false);
}

void ContDoppiaPostingPathsTest::baseCurrencyRowWithARate_data()
{
    QTest::addColumn<QString>("amountCurrency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<bool>("amountsDiffer");
    QTest::addColumn<bool>("rateInBaseCurrency");
    // Expects no flag for 1.5, while the next case expects one for 2; the amounts agree in both,
    // so the rate is the one thing that varies.
    QTest::newRow("rate 1.5 counts as 1") << "100.00"
                                          << "100.00"
                                          << "1.5" << false << false;
    QTest::newRow("rate 2") << "100.00"
                            << "100.00"
                            << "2" << false << true;
    // Each flag on its own: the amounts differ and the rate is not 1.
    QTest::newRow("rate 2, other amount") << "100.00"
                                          << "90.00"
                                          << "2" << true << true;
    // The counterpart of "rate 2": here the amounts disagree and the rate is 1, which shows that
    // neither flag raises the other.
    QTest::newRow("other amount, rate 1") << "100.00"
                                          << "90.00"
                                          << "1" << true << false;
}

// A row in the base currency that carries a rate other than 1 tells so,
// whether its two amounts agree or not.
void ContDoppiaPostingPathsTest::baseCurrencyRowWithARate()
{
    QFETCH(QString, amountCurrency);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(bool, amountsDiffer);
    QFETCH(bool, rateInBaseCurrency);
    ManagerFixture f;
    KivCartella* books = f.mgr->LeggiDaFile(
        exampleBook(QStringLiteral("trading-currencies.ac2")), QString(), false);
    QVERIFY(books);
    auto* engine = qobject_cast<ContDoppia*>(books->GetKivAction());
    QVERIFY(engine);
    // Taken from the book, so the row is in the base currency whichever one the example uses.
    const QString base = engine->datiBaseConta.DivisaBase;
    // An empty code would leave the currency cell blank, and the row would no longer test a stated
    // base currency.
    QVERIFY(!base.isEmpty());
    TipoRiga riga;
    riga.CampoDatiSet(Currency, base);
    riga.CampoDatiSet(AmountCurrency, amountCurrency);
    riga.CampoDatiSet(Amount, amount);
    riga.CampoDatiSet(1372, rate);
    TipoMovDoppia mov;
    const TabDatiPosition where(
        103, KDTabDati::ListaBase, engine->tabMov->GetNrRighe(), -1, TabDatiPosition::SourceNone);
    QVERIFY(engine->TipoMov_RiempiTipoMov(where, riga, mov));
    // The two flags are checked separately because the data covers them singly, together and both
    // absent.
    QCOMPARE(mov.errImportoDivisaBaseDiverso, amountsDiffer);
    QCOMPARE(mov.errCambioDivisaBase, rateInBaseCurrency);
    f.mgr->RilasciaKivCartella(books, false);
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after the
// definition, as the last line does.
KIVARA_REGISTER_TEST(ContDoppiaPostingPathsTest)
#include "tst_contdoppia_postingpaths.moc"
