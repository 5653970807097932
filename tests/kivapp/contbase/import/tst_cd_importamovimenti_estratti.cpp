/*
 * Feeds small MT940 texts and camt messages to the statement readers of CD_ImportaMovimenti and
 * checks the rows, the summary in params and the messages shown. A Reader holds one import with
 * its own message list; the helper functions put a camt file together from account, balances and
 * entries, and tests then swap single pieces of it by text replacement. A value that can't be read
 * has to come out empty and be named, not guessed, while the rest of the statement still arrives.
 * The status in params is 0 when balances and movements agree, 8 when they don't and 4 when a file
 * is refused as invalid. Two fixture files of the same statement tie both formats together at the
 * end.
 */
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/scopedmanagers.h"

#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <algorithm>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Without an engine the statement rows keep their positions: 1 Date,
// 2 Description, 5 DescrOriginal, 6 DateValue, 7 ExternalReference and the
// working fields 903 Income, 904 Expenses, 908 IsDetail.
struct Reader
{
    // The import gets a null engine, since reading a statement needs no book. The file name is not
    // opened by the calls that take text or bytes; it still matters there, because refusals show
    // it, as in "=bank.sta".
    explicit Reader(const QString& file = QStringLiteral("bank.sta"))
        : import(nullptr, file, false)
    {
        managers.set(&messages);
    }

    // A row that does not exist gives a marker text instead of an access out of range, so a
    // comparison fails with a readable value and can't be confused with an empty field.
    QString field(int row, int ncd) const
    {
        return row < import.rows.count() ? import.rows.at(row)->CampoDatiGetString(ncd)
                                         : QStringLiteral("<no row %1>").arg(row);
    }
    // Each message becomes its text, "=" and its value, for example "...=E7: 50.00". Tests look
    // for the part behind the sign to see which entry or line was named.
    QStringList texts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out << m.testo + QLatin1Char('=') + m.valore;
        return out;
    }

    // The order of these members matters: they are destroyed in reverse, so the import goes first,
    // then the managers that were given a pointer to the list, and the list itself last.
    MsgMgr messages;
    ScopedManagers managers;
    CD_ImportaMovimenti import;
};

// Wraps a body into a complete message of the given kind: 052 is a report, 054 a notification, and
// whatever else is passed gets the statement element. The body must bring the matching inner
// element itself, Rpt, Ntfctn or Stmt. The group header always says M1 and 2023-02-01, which tests
// expect back as statement id and creation date.
QByteArray camt(const QByteArray& kind, const QByteArray& body)
{
    const QByteArray message = kind == "052" ? "BkToCstmrAcctRpt"
        : kind == "054"                      ? "BkToCstmrDbtCdtNtfctn"
                                             : "BkToCstmrStmt";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt."
        + kind + ".001.04\"><" + message + "><GrpHdr><MsgId>M1</MsgId>"
        + "<CreDtTm>2023-02-01T08:00:00</CreDtTm></GrpHdr>" + body + "</" + message
        + "></Document>";
}

// The account is in EUR and belongs to Example Ltd. Entries in another currency are left without
// amount, so a test with such entries has to replace the Ccy element here as well.
QByteArray account(const QByteArray& iban = "CH9300762011623852957")
{
    return "<Acct><Id><IBAN>" + iban
        + "</IBAN></Id><Ccy>EUR</Ccy><Ownr><Nm>Example Ltd</Nm></Ownr></Acct>";
}

// The amount is written without a sign; the side is in the indicator alone. An overdrawn opening
// of 50.00 is passed as "50.00" with "DBIT" and is expected back as "-50.00".
QByteArray balance(const QByteArray& code, const QByteArray& amount, const QByteArray& date,
    const QByteArray& sign = "CRDT")
{
    return "<Bal><Tp><CdOrPrtry><Cd>" + code + "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" + amount
        + "</Amt><CdtDbtInd>" + sign + "</CdtDbtInd><Dt><Dt>" + date + "</Dt></Dt></Bal>";
}

// Booked on 10 January and valued on the 11th, so a mix-up of the two dates shows. What is passed
// as inner lands behind the reference, still within the entry. Several tests replace pieces such
// as "2023-01-10" or "<Sts>BOOK</Sts>" literally: a replacement that finds nothing changes nothing
// and gives no error, so a change of this text has to be followed there.
QByteArray entry(const QByteArray& amount, bool debit, const QByteArray& inner,
    const QByteArray& reference = "E1", const QByteArray& currency = "EUR")
{
    return "<Ntry><Amt Ccy=\"" + currency + "\">" + amount + "</Amt><CdtDbtInd>"
        + (debit ? "DBIT" : "CRDT")
        + "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>2023-01-10</Dt></BookgDt>"
          "<ValDt><Dt>2023-01-11</Dt></ValDt><AcctSvcrRef>"
        + reference + "</AcctSvcrRef>" + inner + "</Ntry>";
}

// The opening balance is 0.00, so a closing balance placed in the inner part agrees with the check
// when it equals the sum of the entries beside it. No closing balance is added here.
QByteArray statement(const QByteArray& inner)
{
    return "<Stmt><Id>S</Id>" + account() + balance("OPBD", "0.00", "2023-01-01") + inner
        + "</Stmt>";
}

} // namespace

// Bank statements read into statement rows and their summary: MT940 text
// and ISO 20022 camt messages.
class StatementReadersTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the slot of the same name ending in _data: that one runs first and
    // fills the table, then the test runs once for each of its rows, reading the columns by name
    // with QFETCH.
    void mt940Movements_data();
    void mt940Movements();
    void mt940Descriptions_data();
    void mt940Descriptions();
    void mt940Summary();
    void mt940WithoutMovementIsRefused();
    void mt940AmountsNotInTheFormAreNamed_data();
    void mt940AmountsNotInTheFormAreNamed();
    void mt940AmountsReadAsWritten_data();
    void mt940AmountsReadAsWritten();
    void mt940DecimalsFollowTheCurrency_data();
    void mt940DecimalsFollowTheCurrency();
    void mt940DatesThatAreNoDayAreNamed_data();
    void mt940DatesThatAreNoDayAreNamed();
    void mt940BalancesReadWholeOrNamed_data();
    void mt940BalancesReadWholeOrNamed();
    void mt940EntryDateAcrossTheCenturyPivot_data();
    void mt940EntryDateAcrossTheCenturyPivot();
    void threeDecimalBalancesMatchTheirMovements();
    void camtSingleTransaction();
    void camtCounterpartyAndReferences();
    void camtTextsStandAsWritten();
    void camtLargeIndentedBatchReads();
    void camtBatchGivesTotalAndDetails();
    void camtBalancesAndAmounts();
    void camtAmountsTheAccountCannotBookAreNamed_data();
    void camtAmountsTheAccountCannotBookAreNamed();
    void camtBatchDetailsKeepTheirSideAndAddUp();
    void camtTwoStatementsLastBalancesWin();
    void camtOtherMessageKindIsReported();
    void camtEntriesWithoutDetailsOrPending();
    void camtMalformedValuesAreNamed();
    void camtDatesReadWholeOrNamed_data();
    void camtDatesReadWholeOrNamed();
    void camtAmountsInWhiteSpace_data();
    void camtAmountsInWhiteSpace();
    void camtEntryWithoutDirectionIsNamed_data();
    void camtEntryWithoutDirectionIsNamed();
    void camtBalanceWithoutDirectionIsNamed_data();
    void camtBalanceWithoutDirectionIsNamed();
    void camtStatementWithoutAccountOrBalancesImportsItsEntries_data();
    void camtStatementWithoutAccountOrBalancesImportsItsEntries();
    void camtPartyNamedLikeTheOwnerStaysInTheDescription();
    void camtBadInputImportsNothing_data();
    void camtBadInputImportsNothing();
    void mt940AndCamtOfOneStatementAgree();
    void everyPrefixOfTheFixturesReads();
};

// The expected list is date, value date, income and expenses. In ":61:2301050104C1234,56NTRF" the
// first six digits are the value date 5 January 2023, the next four the entry date 4 January, then
// come the mark and the amount.
void StatementReadersTest::mt940Movements_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("dateValueIncomeExpenses");
    QTest::newRow("entry date") << ":61:2301050104C1234,56NTRF"
                                << QStringList { "20230104", "20230105", "1234.56", "" };
    QTest::newRow("reversed debit is income")
        << ":61:2301020102RD50,00NMSC" << QStringList { "20230102", "20230102", "50.00", "" };
    // The entry date has no year of its own. Next to a value date of 2 January 2023, "1230" taken
    // with the same year would be almost twelve months off, so it becomes 30 December 2022.
    QTest::newRow("booked the December before")
        << ":61:2301021230D10,NCHG" << QStringList { "20221230", "20230102", "", "10.00" };
    QTest::newRow("booked the January after")
        << ":61:2312310101C5,00NTRF" << QStringList { "20240101", "20231231", "5.00", "" };
    // The step into the next year has to work on the full year: 99 plus one gives 2000 here, not a
    // two-digit 00 or 100.
    QTest::newRow("booked the January after the century's last year")
        << ":61:9912310101C5,00NTRF" << QStringList { "20000101", "19991231", "5.00", "" };
    // In "CR100,00" the mark is C and the R behind it a funds code, so this is plain income. The
    // entry date is left out and the value date serves for both.
    QTest::newRow("funds code") << ":61:230105CR100,00NTRF"
                                << QStringList { "20230105", "20230105", "100.00", "" };
    // Here the R stands before the C and makes it a reversal: money that had come in goes out
    // again, hence an expense.
    QTest::newRow("reversed credit is an expense")
        << ":61:230105RC7,50NTRF" << QStringList { "20230105", "20230105", "", "7.50" };
}

// The line stands alone, without balances: a single movement is enough for the text to be read.
void StatementReadersTest::mt940Movements()
{
    QFETCH(QString, line);
    QFETCH(QStringList, dateValueIncomeExpenses);
    Reader r;
    QVERIFY(r.import.MT940_LeggiDati(line + QLatin1Char('\n'), true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE((QStringList { r.field(0, 1), r.field(0, 6), r.field(0, 903), r.field(0, 904) }),
        dateValueIncomeExpenses);
}

// Three columns: the text given, the description made of it, and the original that is kept beside
// it. The description is capitalised word by word and its sub-fields are joined, whereas the
// original keeps delimiters and capitals as they came.
void StatementReadersTest::mt940Descriptions_data()
{
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("original");
    QTest::newRow("structured") << ":86:?20RENT?21MARCH"
                                << "Rent, March"
                                << "?20RENT?21MARCH";
    // A letter before a delimiter is text.
    QTest::newRow("letter before a delimiter") << ":86:?20INVOICE 12?21MAY"
                                               << "Invoice 12, May"
                                               << "?20INVOICE 12?21MAY";
    // The second MAY repeats the line before and is dropped from the description, but the original
    // keeps it. A further ":86:" continues the same text instead of starting it anew.
    QTest::newRow("continued and repeated") << ":86:RENT FOR\nMAY\nMAY\n:86:FLAT 2"
                                            << "Rent For May Flat 2"
                                            << "RENT FOR\nMAY\nMAY\nFLAT 2";
    QTest::newRow("numbered sub-lines") << ":NS:01FIRST\n02SECOND\n15DROPPED\n1712 HEADER 34"
                                        << "Header First Second"
                                        << "HEADER\nFIRST\nSECOND";
}

// The text is set between a movement and a closing balance. The closing tag ends the description,
// so nothing after it can run into the expected text.
void StatementReadersTest::mt940Descriptions()
{
    QFETCH(QString, information);
    QFETCH(QString, description);
    QFETCH(QString, original);
    Reader r;
    QVERIFY(r.import.MT940_LeggiDati(QStringLiteral(":61:230105C1,00NTRF\n") + information
            + QStringLiteral("\n:62F:C230105EUR1,00"),
        true));
    QCOMPARE(r.field(0, 2), description);
    QCOMPARE(r.field(0, 5), original);
}

// A statement with distractions on purpose: a text before the first movement, a second opening
// balance in another currency, an interim closing balance and a text behind the end. The first
// opening balance and the last closing one count, so the currency stays EUR and the final balance
// is -920.00 instead of -900.00.
void StatementReadersTest::mt940Summary()
{
    Reader r;
    const QString text = QStringLiteral(":86:BEFORE ANY MOVEMENT\n"
                                        ":25:ACCOUNT-1\n"
                                        ":28:12345\n"
                                        ":60F:D230101EUR1000,00\n"
                                        ":61:230102C100,00NTRF\n"
                                        ":86:FIRST\n"
                                        ":60F:C230102USD5,00\n"
                                        ":62F:D230102EUR900,00\n"
                                        ":61:230103D20,00NTRF\n"
                                        ":65:D230103EUR920,00\n"
                                        ":86:AFTER THE END\n"
                                        // The last line, without a line break, counts.
                                        ":62F:D230103EUR920,00");
    QVERIFY(r.import.MT940_LeggiDati(text, true));
    const ImportaMov_Parametri& p = r.import.params;
    QCOMPARE(p.initialBalance, QStringLiteral("-1000.00"));
    QCOMPARE(p.initialBalanceDate, QStringLiteral("20230101"));
    QCOMPARE(p.finalBalance, QStringLiteral("-920.00"));
    QCOMPARE(p.finalBalanceDate, QStringLiteral("20230103"));
    QCOMPARE(p.currency, QStringLiteral("EUR"));
    QCOMPARE(p.accountId, QStringLiteral("ACCOUNT-1"));
    QCOMPARE(p.statementId, QStringLiteral("12345"));
    // Income less expenses, 100.00 - 20.00 = 80.00. Added to the opening -1000.00 this gives the
    // closing -920.00, hence the status 0 below.
    QCOMPARE(p.movementTotal, QStringLiteral("80.00"));
    QCOMPARE(p.importStatus, 0);
    QCOMPARE(r.import.rows.count(), 2);
    QCOMPARE(r.field(0, 2), QStringLiteral("First"));
    // ":65:" ended the second movement: the text after it is no description.
    QCOMPARE(r.field(1, 2), QString());
    QCOMPARE(r.field(1, 904), QStringLiteral("20.00"));
    QVERIFY(r.texts().isEmpty());

    // 0.01 more expense: the check fails, silently, also when the reader
    // reports its messages.
    Reader unbalanced;
    QVERIFY(unbalanced.import.MT940_LeggiDati(
        QStringLiteral(":60F:C230101EUR100,00\n:61:230102C70,00NTRF\n:61:230102D20,00NTRF\n"
                       ":61:230102D0,01NTRF\n:62F:C230102EUR150,00\n"),
        true));
    // A failed check is no refusal: the call returned true, the rows are there, and the status is
    // the one place where the caller can see it.
    QCOMPARE(unbalanced.import.params.importStatus, 8);
    QCOMPARE(unbalanced.import.rows.count(), 3);
    QVERIFY(unbalanced.texts().isEmpty());
}

// Balances alone are no statement to import. The reading returns false with status 4, leaves no
// row and shows one message with the file's name.
void StatementReadersTest::mt940WithoutMovementIsRefused()
{
    Reader r;
    QVERIFY(!r.import.MT940_LeggiDati(
        QStringLiteral(":20:X\n:60F:C230101EUR1,00\n:62F:C230101EUR1,00\n"), true));
    QCOMPARE(r.import.params.importStatus, 4);
    QCOMPARE(r.import.rows.count(), 0);
    QCOMPARE(r.texts(),
        QStringList {
            QString(AppMsg(AppMsg::ERR_FILENONVALIDO, -1)) + QStringLiteral("=bank.sta") });
}

// Each line has one thing wrong with its mark, amount or transaction type and a correct date. The
// test expects the same result for them all: the row without amount, and one message that ends in
// the line.
void StatementReadersTest::mt940AmountsNotInTheFormAreNamed_data()
{
    QTest::addColumn<QString>("line");
    // Read up to the point, 4.50 would come out as 4.00; two commas would be
    // misread.
    QTest::newRow("decimal point") << ":61:230105C4.50NTRF";
    // Neither comma can be taken for the decimal one with certainty: the figure might be 1.2, 12.3
    // or 1.
    QTest::newRow("two commas") << ":61:230105D1,2,3NTRF";
    // The mark is C, D, RC or RD as written: a sign is no funds code, and a
    // mark in lower case or of another letter names no side.
    QTest::newRow("minus after the mark") << ":61:230105C-4,50NTRF";
    QTest::newRow("plus after the mark") << ":61:230105D+4,50NTRF";
    QTest::newRow("lower-case mark") << ":61:230105d4,50NTRF";
    QTest::newRow("unknown mark") << ":61:230105X4,50NTRF";
    // An R is a reversal just in front of C or D. Here an X follows, so there is no side to
    // reverse.
    QTest::newRow("reversal of nothing") << ":61:230105RX4,50NTRF";
    // Cut where it stops being digits and commas, each would be another
    // figure than the one written: 1.00, 5.00, 1.00, 1.00, a credit of 5.00
    // and 5.00.
    QTest::newRow("exponent") << ":61:230105C1e999NTRF";
    QTest::newRow("exponent in capitals") << ":61:230105C5,00E3NTRF";
    QTest::newRow("digit group after a blank") << ":61:230105C1 000,00NTRF";
    QTest::newRow("digit group after an apostrophe") << ":61:230105C1'000,00NTRF";
    QTest::newRow("sign after the amount") << ":61:230105C5,00-NTRF";
    QTest::newRow("slash after the amount") << ":61:230105C5,00/NTRF";
    // Whatever stands between digit groups, the amount is followed by its
    // transaction type or it is no amount: 1.00 or 5.00 would be read.
    QTest::newRow("underscore between groups") << ":61:230105C1_000,00NTRF";
    // This dot and the no-break space below fit into Latin-1, while the thin space, the Arabic
    // separator, the low quote and the full-width digit don't. The test therefore writes its file
    // in two encodings, and both are covered by these rows.
    QTest::newRow("middle dot between groups") << ":61:230105C1\u00B7000,00NTRF";
    QTest::newRow("thin space between groups") << ":61:230105C1\u2009000,00NTRF";
    QTest::newRow("no-break space between groups") << ":61:230105C1\u00A0000,00NTRF";
    QTest::newRow("Arabic separator between groups") << ":61:230105C1\u066C000,00NTRF";
    QTest::newRow("low quote between groups") << ":61:230105C1\u201A000,00NTRF";
    QTest::newRow("full-width digit among the decimals") << ":61:230105C5,0\uFF15NTRF";
    QTest::newRow("hexadecimal") << ":61:230105C0x10NTRF";
    // The amount itself would read well here. What is missing is the type behind it, which takes
    // four characters, a letter and three more; without it nothing shows that the amount is
    // complete.
    QTest::newRow("no transaction type") << ":61:230105C5,00";
    QTest::newRow("transaction type cut short") << ":61:230105C5,00NTR";
    QTest::newRow("unknown transaction type") << ":61:230105C5,00XTRF";
    // Nothing that reads as a figure: the movement comes without amount all
    // the same, named.
    QTest::newRow("full-width digit first") << ":61:230105C\uFF15,00NTRF";
    // The form is right, digits, comma and type, and still no amount is taken from it: the number
    // of digits alone rules it out.
    QTest::newRow("forty digits") << ":61:230105C" + QString(40, QLatin1Char('9')) + ",00NTRF";
    QTest::newRow("no amount") << ":61:230105C,NTRF";
    QTest::newRow("mark alone") << ":61:230105CNTRF";
}

// The counterpart of the refused forms: variations that look odd but are allowed. They keep the
// check on the amount from becoming too strict.
void StatementReadersTest::mt940AmountsReadAsWritten_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("income");
    // A blank before the transaction type ends the amount; a funds code is
    // any letter.
    QTest::newRow("blank after the amount") << ":61:230105C4,50 NTRF"
                                            << "4.50";
    QTest::newRow("lower-case funds code") << ":61:230105Cr4,50NTRF"
                                           << "4.50";
    // The type may begin with F or S as well as with N; the refused rows have one with X. So
    // "FCHK" and "S103" end an amount just as "NTRF" does.
    QTest::newRow("type of a first advice") << ":61:230105C4,50FCHK"
                                            << "4.50";
    QTest::newRow("type of a SWIFT transfer") << ":61:230105C4,50S103"
                                              << "4.50";
    // References follow the type on the same line. The digits behind the slashes must not be drawn
    // into the amount or make the line look malformed.
    QTest::newRow("type and references") << ":61:230105C4,50NTRFNONREF//8327000090031789"
                                         << "4.50";
    // Zero is the empty amount; not named.
    QTest::newRow("zero") << ":61:230105C0,00NTRF"
                          << "";
    // Rounded to the cents of the statement's EUR.
    QTest::newRow("more decimals than the currency") << ":61:230105C4,505NTRF"
                                                     << "4.51";
}

// What the format's own form gives, read as it stands and without a
// message.
void StatementReadersTest::mt940AmountsReadAsWritten()
{
    QFETCH(QString, line);
    QFETCH(QString, income);
    Reader r;
    // The closing balance is derived from the expected income, "4.51" becoming "4,51", so opening
    // 0,00 plus the movement agrees with it. The replacement works on a copy, because replace()
    // changes the string it is called on and the income is compared further down. An empty income
    // needs a written zero: a balance without amount would be named.
    const QString closing = income.isEmpty()
        ? QStringLiteral("0,00")
        : QString(income).replace(QLatin1Char('.'), QLatin1Char(','));
    QVERIFY(r.import.MT940_LeggiDati(QStringLiteral(":60F:C230101EUR0,00\n") + line
            + QStringLiteral("\n:62F:C230105EUR") + closing + QStringLiteral("\n"),
        true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE(r.field(0, 903), income);
    // An amount on the wrong side would otherwise go unnoticed, as the two sides are separate
    // fields.
    QCOMPARE(r.field(0, 904), QString());
    QVERIFY2(r.texts().isEmpty(), qPrintable(r.texts().join(QLatin1Char('\n'))));
}

// An amount in another form than digits and a decimal comma followed by the
// transaction type would be read cut short (4.50 as 4.00): the movement
// comes without amount, named with its line, and the other movements are
// read as they stand. Given as a text, as a script gives it, and in a file,
// whose bytes are read as Latin-1 (UTF-8 for what Latin-1 cannot hold).
void StatementReadersTest::mt940AmountsNotInTheFormAreNamed()
{
    // The closing balance of 14,50 would fit 4,50 plus the good movement of 10,00. With the first
    // amount left out the movements reach 10.00, so the check has to fail with status 8. The
    // description line after the bad movement shows that the row is kept and still collects its
    // text.
    QFETCH(QString, line);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bank.sta"));
    const QString text = QStringLiteral(":60F:C230101CHF0,00\n") + line
        + QStringLiteral("\n:86:THE ENTRY\n:61:230106C10,NTRF\n:62F:C230106CHF14,50\n");
    // True when all characters are below 0x100, so each fits into one byte. Otherwise the file is
    // written in UTF-8, as Latin-1 would put a question mark or the like in place of the very
    // character under test.
    const bool latin1
        = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(latin1 ? text.toLatin1() : text.toUtf8());
    file.close();
    // What the message shows for a file is the bytes read one by one: a full-width five is three
    // bytes in UTF-8 and comes back as three characters. The line given as text is shown
    // unchanged.
    const QString asRead = latin1 ? line : QString::fromLatin1(line.toUtf8());
    for (const bool fromFile : { false, true }) {
        Reader r(path);
        // The same text goes through both entries, in memory and from disk, so the two can't drift
        // apart in what they accept.
        QVERIFY(
            fromFile ? r.import.MT940_LeggiDatiDaFile(true) : r.import.MT940_LeggiDati(text, true));
        QCOMPARE(r.import.rows.count(), 2);
        QCOMPARE(r.field(0, 903), QString());
        QCOMPARE(r.field(0, 904), QString());
        QCOMPARE(r.field(0, 2), QStringLiteral("The Entry"));
        QCOMPARE(r.field(1, 903), QStringLiteral("10.00"));
        QCOMPARE(r.import.params.movementTotal, QStringLiteral("10.00"));
        // Named once with its line; the balances it leaves unexplained only
        // set the status.
        const QStringList shown = r.texts();
        QVERIFY2(shown.size() == 1, qPrintable(shown.join(QLatin1Char('\n'))));
        QVERIFY2(shown.at(0).endsWith(QStringLiteral("line 2: ") + (fromFile ? asRead : line)),
            qPrintable(shown.at(0)));
        QCOMPARE(r.import.params.importStatus, 8);
    }
    // Nothing to name in a movement in the format's own form.
    Reader plain;
    // A cross-check with two good movements: 10.00 in and 2.50 out agree with the closing 7.50,
    // and no message appears. Without it, a reader that named each movement would pass the first
    // half.
    QVERIFY(
        plain.import.MT940_LeggiDati(QStringLiteral(":60F:C230101EUR0,00\n:61:230106C10,NTRF\n"
                                                    ":61:230106D2,5NCHG\n:62F:C230106EUR7,50\n"),
            true));
    QCOMPARE(plain.field(1, 904), QStringLiteral("2.50"));
    QVERIFY2(plain.texts().isEmpty(), qPrintable(plain.texts().join(QLatin1Char('\n'))));
}

// A movement is rounded to two decimals, or to the three of a currency that
// has them; zeros after the last digit change no figure.
void StatementReadersTest::mt940DecimalsFollowTheCurrency_data()
{
    // The half is rounded up, which shows in "7,005": cents give 7.01, while three decimals keep
    // it as it is. A whole amount is padded to two decimals even for JPY, "700," giving 700.00.
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("income");
    QTest::newRow("EUR cents") << "EUR"
                               << "7,05"
                               << "7.05";
    QTest::newRow("EUR trailing zero") << "EUR"
                                       << "7,050"
                                       << "7.05";
    QTest::newRow("EUR third decimal rounded") << "EUR"
                                               << "7,005"
                                               << "7.01";
    QTest::newRow("JPY whole") << "JPY"
                               << "700,"
                               << "700.00";
    QTest::newRow("JPY with zero cents") << "JPY"
                                         << "700,00"
                                         << "700.00";
    QTest::newRow("JPY with a decimal") << "JPY"
                                        << "700,5"
                                        << "700.50";
    QTest::newRow("BHD three decimals kept") << "BHD"
                                             << "7,005"
                                             << "7.005";
    // Rounding starts at the fourth decimal for this currency: 7.0051 is nearer to 7.005 than to
    // 7.006.
    QTest::newRow("BHD fourth decimal rounded") << "BHD"
                                                << "7,0051"
                                                << "7.005";
    QTest::newRow("no currency: cents") << ""
                                        << "7,005"
                                        << "7.01";
}

void StatementReadersTest::mt940DecimalsFollowTheCurrency()
{
    // The opening balance is there for its currency, which the movement line doesn't carry. For
    // the row without currency the line is left out altogether, and two decimals apply. No closing
    // balance follows, so the status is not looked at here.
    QFETCH(QString, currency);
    QFETCH(QString, amount);
    QFETCH(QString, income);
    Reader r;
    const QString opening
        = currency.isEmpty() ? QString() : QStringLiteral(":60F:C230101%1000,\n").arg(currency);
    const QString line = QStringLiteral(":61:230105C%1NTRF").arg(amount);
    QVERIFY(r.import.MT940_LeggiDati(opening + line + QStringLiteral("\n"), true));
    QCOMPARE(r.field(0, 903), income);
    QCOMPARE(r.field(0, 904), QString());
    // With one movement the total must equal it exactly, so the sum has to keep the same number of
    // decimals as the rows.
    QCOMPARE(r.import.params.movementTotal, income);
}

void StatementReadersTest::mt940DatesThatAreNoDayAreNamed_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateValue");
    // Without an entry date the date is taken from the value date, so an impossible value date
    // empties both fields. It is still named once, not once per field.
    QTest::newRow("value date of 30 February") << ":61:230230C5,00NTRF"
                                               << ""
                                               << "";
    // The value date is unusable, but its two year digits still date the entry: "0115" becomes 15
    // January 2023.
    QTest::newRow("value month 13") << ":61:2313150115C5,00NTRF"
                                    << "20230115"
                                    << "";
    QTest::newRow("entry date of 31 April") << ":61:2304300431C5,00NTRF"
                                            << ""
                                            << "20230430";
}

// A date that is no day is left empty and named with its line; the amount
// stands.
void StatementReadersTest::mt940DatesThatAreNoDayAreNamed()
{
    // The amount is checked together with the dates, because a bad date must not cost the movement
    // its 5.00. One message is expected, and it has to end in the number and text of the line.
    QFETCH(QString, line);
    QFETCH(QString, date);
    QFETCH(QString, dateValue);
    Reader r;
    QVERIFY(r.import.MT940_LeggiDati(
        QStringLiteral(":60F:C230101CHF0,00\n") + line + QStringLiteral("\n"), true));
    QCOMPARE((QStringList { r.field(0, 1), r.field(0, 6), r.field(0, 903) }),
        (QStringList { date, dateValue, "5.00" }));
    const QStringList shown = r.texts();
    QVERIFY2(shown.size() == 1 && shown.at(0).contains(QLatin1String("no day"))
            && shown.at(0).endsWith(QStringLiteral("line 2: ") + line),
        qPrintable(shown.join(QLatin1Char('\n'))));
}

// The columns are the balance as written behind the tag, then amount, date and the start of the
// message expected. Amount and date are judged apart: in each refused row one of them is empty and
// the other is still read.
void StatementReadersTest::mt940BalancesReadWholeOrNamed_data()
{
    QTest::addColumn<QString>("balance");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    const QString amountLeftOut = QStringLiteral("Balance amount not in the MT940 form");
    const QString dateLeftOut = QStringLiteral("Balance date that is no day");
    // The format's own form, read as written and without a message.
    QTest::newRow("credit") << "C260101CHF1000,00"
                            << "1000.00"
                            << "20260101"
                            << "";
    QTest::newRow("debit") << "D260101CHF1000,00"
                           << "-1000.00"
                           << "20260101"
                           << "";
    // The comma is required but decimals after it are not, so "1000," is a complete amount. The
    // row with a decimal point further down is refused even though a reader of numbers would take
    // it.
    QTest::newRow("no decimals after the comma") << "C260101CHF1000,"
                                                 << "1000.00"
                                                 << "20260101"
                                                 << "";
    QTest::newRow("blanks after the amount") << "C260101CHF1000,00  "
                                             << "1000.00"
                                             << "20260101"
                                             << "";
    // Zero is the empty amount, as for the movements.
    QTest::newRow("zero") << "C260101CHF0,00"
                          << ""
                          << "20260101"
                          << "";
    // Read in part, each would be another figure (1.00, 1.00, 1000.00,
    // none, 1.00): left empty and named.
    QTest::newRow("apostrophe between groups") << "C260101CHF1'000,00"
                                               << ""
                                               << "20260101" << amountLeftOut;
    QTest::newRow("blank between groups") << "C260101CHF1 000,00"
                                          << ""
                                          << "20260101" << amountLeftOut;
    QTest::newRow("garbage after the amount") << "C260101CHF1000,00garbage"
                                              << ""
                                              << "20260101" << amountLeftOut;
    QTest::newRow("full-width digits") << "C260101CHF１０００,00"
                                       << ""
                                       << "20260101" << amountLeftOut;
    // With two commas the first could be the decimal one, which would make 1.00 of a thousand. A
    // comma that groups digits has no place in this format.
    QTest::newRow("comma between groups") << "C260101CHF1,000,00"
                                          << ""
                                          << "20260101" << amountLeftOut;
    QTest::newRow("decimal point") << "C260101CHF1000.00"
                                   << ""
                                   << "20260101" << amountLeftOut;
    // A missing amount is not zero: "0,00" is accepted in silence, an amount left out is named,
    // though both leave the field empty.
    QTest::newRow("empty amount") << "C260101CHF"
                                  << ""
                                  << "20260101" << amountLeftOut;
    // A mark other than C or D names no side: it was taken as a credit.
    QTest::newRow("other mark") << "X260101CHF1000,00"
                                << ""
                                << "20260101" << amountLeftOut;
    QTest::newRow("lower-case mark") << "d260101CHF1000,00"
                                     << ""
                                     << "20260101" << amountLeftOut;
    // A date that is no day is left empty and named; the amount stands.
    QTest::newRow("30 February") << "C260230CHF1000,00"
                                 << "1000.00"
                                 << "" << dateLeftOut;
    QTest::newRow("month 13") << "C261301CHF1000,00"
                              << "1000.00"
                              << "" << dateLeftOut;
    // The third character of the year and month is the letter O, not a zero, which is hard to see
    // in most fonts.
    QTest::newRow("date not in digits") << "C26O101CHF1000,00"
                                        << "1000.00"
                                        << "" << dateLeftOut;
}

// The opening and the closing balance are read whole, as the movements
// are, or left empty and named with their line; the movements stand.
void StatementReadersTest::mt940BalancesReadWholeOrNamed()
{
    // Each row is tried twice, as opening and as closing balance, with a well-formed balance at
    // the other end. The status is not compared: for a debit of 1000,00, or an amount left empty,
    // the figures can't agree, and that is not the point here.
    QFETCH(QString, balance);
    QFETCH(QString, amount);
    QFETCH(QString, date);
    QFETCH(QString, message);
    for (const bool opening : { true, false }) {
        const QString line
            = (opening ? QStringLiteral(":60F:") : QStringLiteral(":62F:")) + balance;
        const QString text = opening
            ? QString(line + QStringLiteral("\n:61:260105C5,00NTRF\n:62F:C260105CHF1005,00\n"))
            : QString(QStringLiteral(":60F:C260101CHF1000,00\n:61:260105C5,00NTRF\n") + line
                + QStringLiteral("\n"));
        Reader r;
        QVERIFY(r.import.MT940_LeggiDati(text, true));
        const ImportaMov_Parametri& p = r.import.params;
        QCOMPARE(opening ? p.initialBalance : p.finalBalance, amount);
        QCOMPARE(opening ? p.initialBalanceDate : p.finalBalanceDate, date);
        // The balance at the other end is in CHF too, so the currency is known whichever of the
        // two is faulty.
        QCOMPARE(p.currency, QStringLiteral("CHF"));
        QCOMPARE(r.field(0, 903), QStringLiteral("5.00"));
        const QStringList shown = r.texts();
        if (message.isEmpty()) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
            continue;
        }
        // The faulty balance is the first line of the text as an opening and the third as a
        // closing, after the other balance and the movement.
        const QString where = QStringLiteral("line %1: ").arg(opening ? 1 : 3) + line;
        QVERIFY2(
            shown.size() == 1 && shown.at(0).startsWith(message) && shown.at(0).endsWith(where),
            qPrintable(shown.join(QLatin1Char('\n'))));
    }
}

// The two-digit years put in this century end at a pivot that moves with
// today's year; a booking across a year end there is dated next to its
// value date, not a century away.
void StatementReadersTest::mt940EntryDateAcrossTheCenturyPivot_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateValue");
    // Finds the pivot by walking up from 00 as long as the next two-digit year is also the next
    // full year. Were 75 read as 2075 and 76 as 1976, the walk would stop with last = 75 and next
    // = 76. The years are searched instead of written down, since a fixed pair would stop being
    // the boundary as time passes.
    int last = 0;
    while (last < 99 && CDate::GetAnnoConSecolo(last + 1) == CDate::GetAnnoConSecolo(last) + 1)
        ++last;
    const int next = (last + 1) % 100;
    const int lastYear = CDate::GetAnnoConSecolo(last);
    const int nextYear = CDate::GetAnnoConSecolo(next);
    // Pads with zeros to the width, so year 5 becomes "05". Without that the line would be one
    // digit short and its dates would shift.
    const auto digits = [](int number, int width) {
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    };
    // With the pivot at 75 this is ":61:7512310101C5,00NTRF". The entry belongs to 1 January 2076,
    // although the digits 76 read by themselves would mean 1976.
    QTest::newRow("value on the last day before the pivot, booked in January")
        << QStringLiteral(":61:") + digits(last, 2) + QStringLiteral("12310101C5,00NTRF")
        << digits(lastYear + 1, 4) + QStringLiteral("0101")
        << digits(lastYear, 4) + QStringLiteral("1231");
    // The same boundary from the other side: valued on 1 January of the first year after the
    // pivot, booked the day before. Going back one year must start from the full year, 1976 to
    // 1975, and not from the two digits.
    QTest::newRow("value on the first day after the pivot, booked in December")
        << QStringLiteral(":61:") + digits(next, 2) + QStringLiteral("01011231C5,00NTRF")
        << digits(nextYear - 1, 4) + QStringLiteral("1231")
        << digits(nextYear, 4) + QStringLiteral("0101");
}

void StatementReadersTest::mt940EntryDateAcrossTheCenturyPivot()
{
    QFETCH(QString, line);
    QFETCH(QString, date);
    QFETCH(QString, dateValue);
    Reader r;
    QVERIFY(r.import.MT940_LeggiDati(line + QLatin1Char('\n'), true));
    QCOMPARE((QStringList { r.field(0, 1), r.field(0, 6), r.field(0, 903) }),
        (QStringList { date, dateValue, "5.00" }));
    QVERIFY2(r.texts().isEmpty(), qPrintable(r.texts().join(QLatin1Char('\n'))));
}

// A currency of three decimals keeps them in the balances as in the
// movements, so a statement that balances is not marked as failing.
void StatementReadersTest::threeDecimalBalancesMatchTheirMovements()
{
    // The amounts are chosen so that cents would lose them: 0.004 and 0.001 each round to 0.00,
    // while their sum of 0.005 is what separates the two balances.
    Reader mt940;
    QVERIFY(mt940.import.MT940_LeggiDati(
        QStringLiteral(":60F:C230101KWD10,000\n:61:230105C0,004NTRF\n:61:230105C0,001NTRF\n"
                       ":62F:C230105KWD10,005\n"),
        true));
    QCOMPARE(mt940.import.params.initialBalance, QStringLiteral("10.000"));
    QCOMPARE(mt940.import.params.finalBalance, QStringLiteral("10.005"));
    QCOMPARE(mt940.import.params.movementTotal, QStringLiteral("0.005"));
    QCOMPARE(mt940.import.params.importStatus, 0);

    QByteArray body = statement(entry("0.004", false, QByteArray(), "A", "KWD")
        + entry("0.001", false, QByteArray(), "B", "KWD") + balance("CLBD", "0.005", "2023-01-31"));
    // The helper writes an account in EUR. Left so, the two KWD entries would count as foreign to
    // it and come without amount.
    body.replace("<Ccy>EUR</Ccy>", "<Ccy>KWD</Ccy>");
    Reader camtReader;
    QVERIFY(camtReader.import.Iso20022_LeggiDati(camt("053", body), true));
    QCOMPARE(camtReader.import.params.movementTotal, QStringLiteral("0.005"));
    QCOMPARE(camtReader.import.params.importStatus, 0);
    QVERIFY2(camtReader.texts().isEmpty(), qPrintable(camtReader.texts().join(QLatin1Char('\n'))));
}

void StatementReadersTest::camtSingleTransaction()
{
    // A detail block with one empty transaction is no batch: one row comes out, and its field 908
    // stays empty instead of holding the marks S or D. Amount, reference and dates are then those
    // of the entry itself.
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            statement(entry("250.00", false, "<NtryDtls><TxDtls/></NtryDtls>")
                + balance("CLBD", "250.00", "2023-01-31"))),
        true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE(r.field(0, 903), QStringLiteral("250.00"));
    QCOMPARE(r.field(0, 904), QString());
    QCOMPARE(r.field(0, 908), QString());
    QCOMPARE(r.field(0, 7), QStringLiteral("E1"));
    QCOMPARE(r.field(0, 1), QStringLiteral("20230110"));
    QCOMPARE(r.field(0, 6), QStringLiteral("20230111"));
    const ImportaMov_Parametri& p = r.import.params;
    // The kind of message ends up as a number in the summary: 4 for a statement (053), 8 for a
    // notification (054) and 2 for a report (052), each checked in one of these tests.
    QCOMPARE(p.statementKind, 4);
    QCOMPARE(p.iban, QStringLiteral("CH9300762011623852957"));
    QCOMPARE(p.accountId, QStringLiteral("CH9300762011623852957"));
    QCOMPARE(p.accountOwner, QStringLiteral("Example Ltd"));
    QCOMPARE(p.currency, QStringLiteral("EUR"));
    QCOMPARE(p.creationDateTime, QStringLiteral("20230201"));
    // The id is that of the group header, M1, and not the Id "S" inside the statement element.
    QCOMPARE(p.statementId, QStringLiteral("M1"));
    QCOMPARE(p.importStatus, 0);
}

void StatementReadersTest::camtCounterpartyAndReferences()
{
    // A debit went to somebody, so the creditor is the party to show and the debtor, here the
    // account's owner, is passed over. The description then runs from general to particular: the
    // entry's own text, name with town and country, remittance text and reference, joined by " /
    // ".
    const QByteArray miller = "<NtryDtls><TxDtls><Refs><InstrId>ABC-1</InstrId></Refs>"
                              "<RltdPties><Dbtr><Nm>EXAMPLE LTD</Nm></Dbtr><Cdtr><Nm>MILLER LTD"
                              "</Nm><PstlAdr><TwnNm>BERN</TwnNm><Ctry>CH</Ctry></PstlAdr></Cdtr>"
                              "</RltdPties><RmtInf><Ustrd>INVOICE 4711</Ustrd></RmtInf>"
                              "</TxDtls></NtryDtls><AddtlNtryInf>PAYMENT</AddtlNtryInf>";
    // Names under Pty are not read, nor is a reversal indicator: the credit
    // looks for its debtor's own Nm and finds none.
    const QByteArray returned = "<RvslInd>true</RvslInd><NtryDtls><TxDtls><RltdPties><Dbtr>"
                                "<Pty><Nm>EXAMPLE LTD</Nm></Pty></Dbtr><Cdtr><Pty><Nm>POWER CO"
                                "</Nm></Pty></Cdtr></RltdPties><RmtInf><Ustrd>?REJECT?0</Ustrd>"
                                "<Strd><CdtrRefInf><Ref>RF18</Ref></CdtrRefInf></Strd></RmtInf>"
                                "</TxDtls></NtryDtls>";
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(camt("054",
                                            "<Ntfctn>" + account() + entry("80.00", true, miller)
                                                + entry("12.00", false, returned) + "</Ntfctn>"),
        true));
    QCOMPARE(r.import.rows.count(), 2);
    QCOMPARE(r.field(0, 2),
        QStringLiteral("Payment / Miller Ltd, Bern, Ch. / Invoice 4711 / Ref: Abc-1"));
    QCOMPARE(r.field(0, 904), QStringLiteral("80.00"));
    // The rejected text leaves a blank, and the reference follows " / ".
    QCOMPARE(r.field(1, 2), QStringLiteral("/ Ref: Rf18"));
    QCOMPARE(r.field(1, 903), QStringLiteral("12.00"));
    QCOMPARE(r.import.params.statementKind, 8);
}

// Only the first remittance text is trimmed; names and the other texts
// stand as written, and a message without group header has the creation
// date "00000000".
void StatementReadersTest::camtTextsStandAsWritten()
{
    // Blanks are placed at the end of the name and around both texts. The expected "Miller ,
    // Bern." shows the one behind the name still standing before the comma, while the first text
    // has lost both of its own.
    const QByteArray details = "<NtryDtls><TxDtls><RltdPties><Cdtr><Nm>MILLER </Nm><PstlAdr>"
                               "<TwnNm>BERN</TwnNm></PstlAdr></Cdtr></RltdPties><RmtInf>"
                               "<Ustrd> INVOICE 4711 </Ustrd><Ustrd>MAY </Ustrd></RmtInf>"
                               "</TxDtls></NtryDtls>";
    QByteArray file = camt("053", statement(entry("80.00", true, details)));
    // Cuts from the opening tag up to and including the closing one, whose length is the 9. With
    // the header gone, the statement id is empty too: the Id of the statement is not taken in its
    // stead.
    const int start = file.indexOf("<GrpHdr>");
    file.remove(start, file.indexOf("</GrpHdr>") + 9 - start);
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(file, true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE(r.import.params.creationDateTime, QStringLiteral("00000000"));
    QCOMPARE(r.import.params.statementId, QString());
    QCOMPARE(r.field(0, 2), QStringLiteral("Miller , Bern. / Invoice 4711 / May"));
}

// The blanks between the details of a large indented batch are no text of
// the batch's own: the file reads.
void StatementReadersTest::camtLargeIndentedBatchReads()
{
    // 600 details with a line break and indentation before each make more than 7000 blanks inside
    // one element. A single value of 5000 characters is refused elsewhere in these tests, so
    // blanks between elements must not be gathered up and counted as such a value.
    QByteArray details = "<NtryDtls>";
    for (int i = 0; i < 600; ++i)
        details += "\n            <TxDtls><Amt Ccy=\"EUR\">1.00</Amt></TxDtls>";
    details += "\n          </NtryDtls>";
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            statement(entry("600.00", false, details) + balance("CLBD", "600.00", "2023-01-31"))),
        true));
    // One row for the batch and one for each of the 600 details. The details of 1.00 add up to the
    // entry's 600.00, so nothing is named.
    QCOMPARE(r.import.rows.count(), 601);
    QCOMPARE(r.import.params.importStatus, 0);
    QVERIFY2(r.texts().isEmpty(), qPrintable(r.texts().join(QLatin1Char('\n'))));
}

// A batch gives a row marked S with the entry's total, followed by a row marked D for each detail
// with its own amount, reference and payer. The message id of the batch is added to the
// descriptions of the details, not to that of the total.
void StatementReadersTest::camtBatchGivesTotalAndDetails()
{
    QByteArray details = "<NtryDtls><Btch><MsgId>B1</MsgId></Btch>";
    // The amount is woven into reference and name as well, so a detail that received a neighbour's
    // value would be found: the second row must have 20.00, D20.00 and Payer 20.00.
    for (const char* part : { "10.00", "20.00", "30.00" })
        details += QByteArray("<TxDtls><Refs><AcctSvcrRef>D") + part
            + "</AcctSvcrRef></Refs><Amt Ccy=\"EUR\">" + part + "</Amt><RltdPties><Dbtr><Nm>PAYER "
            + part + "</Nm></Dbtr></RltdPties></TxDtls>";
    details += "</NtryDtls><AddtlNtryInf>COLLECTION</AddtlNtryInf>";
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            statement(entry("60.00", false, details) + balance("CLBD", "60.00", "2023-01-31"))),
        true));
    QCOMPARE(r.import.rows.count(), 4);
    QCOMPARE(r.field(0, 908), QStringLiteral("S"));
    QCOMPARE(r.field(0, 903), QStringLiteral("60.00"));
    QCOMPARE(r.field(0, 7), QStringLiteral("E1"));
    QCOMPARE(r.field(0, 2), QStringLiteral("Collection"));
    for (int i = 1; i <= 3; ++i) {
        QCOMPARE(r.field(i, 908), QStringLiteral("D"));
        QCOMPARE(r.field(i, 903), QStringLiteral("%1.00").arg(i * 10));
        QCOMPARE(r.field(i, 7), QStringLiteral("D%1.00").arg(i * 10));
        // Capitalised like every description.
        QCOMPARE(r.field(i, 2), QStringLiteral("Payer %1.00 / Msgid: B1").arg(i * 10));
    }
    // Total and details are the same money. The sum counts it once, 60.00; adding all four rows
    // would give 120.00 and the balances would no longer agree.
    QCOMPARE(r.import.params.movementTotal, QStringLiteral("60.00"));
    QCOMPARE(r.import.params.importStatus, 0);
}

// Unlike in MT940, the amount is taken over as the text in the file, so trailing zeros and further
// decimals stay: 7.050 is not shortened to 7.05. An empty message column means that nothing may be
// said of the entry.
void StatementReadersTest::camtAmountsTheAccountCannotBookAreNamed_data()
{
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QByteArray>("currency");
    QTest::addColumn<QString>("income");
    QTest::addColumn<QString>("message");
    QTest::newRow("cents") << QByteArray("7.05") << QByteArray("EUR") << "7.05"
                           << "";
    QTest::newRow("trailing zero") << QByteArray("7.050") << QByteArray("EUR") << "7.050"
                                   << "";
    // Decimals beyond the currency's are kept as written: the posting rounds
    // them to the column.
    QTest::newRow("third decimal") << QByteArray("7.005") << QByteArray("EUR") << "7.005" << "";
    QTest::newRow("fifth decimal") << QByteArray("12.34567") << QByteArray("EUR") << "12.34567"
                                   << "";
    QTest::newRow("below a cent") << QByteArray("0.004") << QByteArray("EUR") << "0.004" << "";
    QTest::newRow("other currency") << QByteArray("50.00") << QByteArray("CHF") << ""
                                    << "Entry in CHF on an account in EUR";
    // Case does not make another currency: "eur" is the account's EUR and the amount is booked.
    QTest::newRow("currency in lower case") << QByteArray("50.00") << QByteArray("eur") << "50.00"
                                            << "";
}

// An entry the account cannot book as written (a currency of its own)
// comes without amount, named; a reading without messages names it too,
// and only a look with namesLeftOut off names nothing.
void StatementReadersTest::camtAmountsTheAccountCannotBookAreNamed()
{
    // The second entry, E8, shows that one refused amount leaves the following entries untouched.
    // The closing balance of 1.00 is that of E8 alone.
    QFETCH(QByteArray, amount);
    QFETCH(QByteArray, currency);
    QFETCH(QString, income);
    QFETCH(QString, message);
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            statement(entry(amount, false, "<NtryDtls><TxDtls/></NtryDtls>", "E7", currency)
                + entry("1.00", false, "<NtryDtls><TxDtls/></NtryDtls>", "E8")
                + balance("CLBD", "1.00", "2023-01-31"))),
        true));
    QCOMPARE(r.import.rows.count(), 2);
    QCOMPARE(r.field(0, 903), income);
    QCOMPARE(r.field(1, 903), QStringLiteral("1.00"));
    const QStringList shown = r.texts();
    if (message.isEmpty()) {
        // Just the absence of E7 is asked for, so the check is about the entry under test and not
        // about what else the file might give rise to.
        QVERIFY2(!shown.join(QLatin1Char('\n')).contains(QLatin1String("E7")),
            qPrintable(shown.join(QLatin1Char('\n'))));
    } else {
        QVERIFY2(!shown.isEmpty() && shown.at(0).contains(message)
                && shown.at(0).contains(QLatin1String("=E7: ") + QLatin1String(amount)),
            qPrintable(shown.join(QLatin1Char('\n'))));
    }
    // The same entry without its neighbour, read twice with the second argument false. The first
    // reading must give the very text seen above, as an amount dropped in silence would be lost to
    // the user.
    const QByteArray alone = camt("053",
        statement(entry(amount, false, "<NtryDtls><TxDtls/></NtryDtls>", "E7", currency)
            + balance("CLBD", "1.00", "2023-01-31")));
    Reader quiet;
    QVERIFY(quiet.import.Iso20022_LeggiDati(alone, false));
    QCOMPARE(quiet.texts(), message.isEmpty() ? QStringList() : QStringList { shown.at(0) });
    Reader look;
    // Has to be switched off before the reading, since the messages are issued while the entries
    // are read.
    look.import.namesLeftOut = false;
    QVERIFY(look.import.Iso20022_LeggiDati(alone, false));
    QCOMPARE(look.texts(), QStringList());
}

// In a batch each detail is booked on the side its own indicator gives, and
// details that do not add up to their entry are named.
void StatementReadersTest::camtBatchDetailsKeepTheirSideAndAddUp()
{
    // Leaves out the indicator or the text when it is given empty, so one helper serves details
    // with and without a side. The return type is spelled out so that a QByteArray is built here:
    // where Qt's string builder is in use, the bare sum would be an expression referring to
    // temporaries that are gone on return.
    const auto detail = [](const QByteArray& amount, const QByteArray& side,
                            const QByteArray& text = QByteArray()) -> QByteArray {
        return "<TxDtls><Amt Ccy=\"EUR\">" + amount + "</Amt>"
            + (side.isEmpty() ? QByteArray() : "<CdtDbtInd>" + side + "</CdtDbtInd>")
            + (text.isEmpty() ? QByteArray() : "<RmtInf><Ustrd>" + text + "</Ustrd></RmtInf>")
            + "</TxDtls>";
    };
    // 100.00 in, 30.00 fee out: the bank's 70.00, not 130.00 of income.
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            statement(entry("70.00", false,
                          "<NtryDtls>" + detail("100.00", "CRDT", "PAYMENT IN")
                              + detail("30.00", "DBIT", "FEE OUT") + "</NtryDtls>")
                + balance("CLBD", "70.00", "2023-01-31"))),
        true));
    // The entry's total and its two details make three rows. The fee stands under expenses
    // although its entry is a credit.
    QCOMPARE(r.import.rows.count(), 3);
    QCOMPARE((QStringList { r.field(0, 903), r.field(0, 904), r.field(0, 908) }),
        (QStringList { "70.00", "", "S" }));
    QCOMPARE((QStringList { r.field(1, 903), r.field(1, 904), r.field(1, 2) }),
        (QStringList { "100.00", "", "Payment In" }));
    QCOMPARE((QStringList { r.field(2, 903), r.field(2, 904), r.field(2, 2) }),
        (QStringList { "", "30.00", "Fee Out" }));
    QCOMPARE(r.import.params.movementTotal, QStringLiteral("70.00"));
    QCOMPARE(r.import.params.importStatus, 0);
    QVERIFY2(r.texts().isEmpty(), qPrintable(r.texts().join(QLatin1Char('\n'))));

    // Details without an indicator of their own take the entry's side; these
    // leave 10.00 of a debit of 70.00 unexplained.
    Reader apart;
    QVERIFY(apart.import.Iso20022_LeggiDati(
        camt("053",
            statement(
                entry("70.00", true,
                    "<NtryDtls>" + detail("40.00", "") + detail("20.00", "") + "</NtryDtls>", "E9")
                + balance("CLBD", "70.00", "2023-01-31", "DBIT"))),
        true));
    // A difference does not remove or alter anything: both details keep their amounts, and the
    // message leaves the decision to the user.
    QCOMPARE(apart.field(1, 904), QStringLiteral("40.00"));
    QCOMPARE(apart.field(2, 904), QStringLiteral("20.00"));
    const QStringList shown = apart.texts();
    // Both sums in the message carry the sign of their side, -60 for the details against -70 for
    // the entry, so a debit is told from a credit.
    QVERIFY2(shown.size() == 1 && shown.at(0).startsWith(QLatin1String("Entry whose details"))
            && shown.at(0).contains(QLatin1String("(-60"))
            && shown.at(0).contains(QLatin1String("(-70"))
            && shown.at(0).endsWith(QLatin1String("=E9")),
        qPrintable(shown.join(QLatin1Char('\n'))));

    // A batch of 20.00 of two details of 15.00 is named too.
    Reader over;
    // The details here exceed their entry, 30.00 against 20.00. Checking just for a remainder
    // would miss this case.
    QVERIFY(over.import.Iso20022_LeggiDati(
        camt("053",
            statement(entry("20.00", false,
                          "<NtryDtls>" + detail("15.00", "CRDT") + detail("15.00", "CRDT")
                              + "</NtryDtls>",
                          "E5")
                + balance("CLBD", "20.00", "2023-01-31"))),
        true));
    QCOMPARE(over.import.rows.count(), 3);
    QVERIFY2(over.texts().size() == 1 && over.texts().at(0).contains(QLatin1String("(30"))
            && over.texts().at(0).contains(QLatin1String("(20"))
            && over.texts().at(0).endsWith(QLatin1String("=E5")),
        qPrintable(over.texts().join(QLatin1Char('\n'))));
}

// The opening is overdrawn: -50.00 plus an entry of 100 gives the closing 50.00, so the sign of
// the balance has to enter the check. The available balance of 70.00 comes after the closing one
// and must not replace it.
void StatementReadersTest::camtBalancesAndAmounts()
{
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            "<Stmt>" + account() + balance("OPBD", "50.00", "2023-01-01", "DBIT")
                + balance("CLBD", "50.00", "2023-01-31") + balance("CLAV", "70.00", "2023-01-31")
                + entry("100", false, QByteArray()) + "</Stmt>"),
        true));
    const ImportaMov_Parametri& p = r.import.params;
    QCOMPARE(p.initialBalance, QStringLiteral("-50.00"));
    QCOMPARE(p.finalBalance, QStringLiteral("50.00"));
    QCOMPARE(p.finalBalanceDate, QStringLiteral("20230131"));
    // The amount keeps the file's text.
    QCOMPARE(r.field(0, 903), QStringLiteral("100"));
    QCOMPARE(p.importStatus, 0);

    // A previous closing balance opens nothing; the available one closes
    // while no closing balance was met.
    Reader previous;
    // The previous balance of 10.00 plus the entry of 5.00 would fit the 15.00, and still the
    // status is 8: without an opening balance the sum starts at zero and reaches 5.00. The interim
    // balance of 99.00 is not used at all.
    QVERIFY(previous.import.Iso20022_LeggiDati(
        camt("053",
            "<Stmt>" + account() + balance("PRCD", "10.00", "2022-12-31")
                + balance("ITBD", "99.00", "2023-01-15") + balance("CLAV", "15.00", "2023-01-31")
                + entry("5.00", false, QByteArray()) + "</Stmt>"),
        true));
    QCOMPARE(previous.import.params.initialBalance, QString());
    QCOMPARE(previous.import.params.finalBalance, QStringLiteral("15.00"));
    QCOMPARE(previous.import.params.importStatus, 8);
}

// The balances and account of a later statement replace those of an
// earlier one; the movements of both sum up, and the check runs once over
// the file.
void StatementReadersTest::camtTwoStatementsLastBalancesWin()
{
    // The first statement is sound by itself, 100.00 + 50.00 = 150.00, and so is the second,
    // 150.00 - 30.00 = 120.00. Over the whole file the later opening of 150.00 meets the movements
    // of both, 20.00, which makes 170.00 and not 120.00: hence status 8.
    const QByteArray first = "<Stmt><ElctrncSeqNb>7</ElctrncSeqNb>" + account()
        + balance("OPBD", "100.00", "2023-01-01") + balance("CLBD", "150.00", "2023-01-31")
        + entry("50.00", false, QByteArray(), "A") + "</Stmt>";
    QByteArray second = "<Stmt><ElctrncSeqNb>8</ElctrncSeqNb>" + account()
        + balance("OPBD", "150.00", "2023-02-01") + balance("CLBD", "120.00", "2023-02-28")
        + entry("30.00", true, QByteArray(), "B") + "</Stmt>";
    // Both statements come from the same account helper; another IBAN in the second is what shows
    // whose account is kept.
    second.replace("CH9300762011623852957", "DE89370400440532013000");
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(camt("053", first + second), true));
    const ImportaMov_Parametri& p = r.import.params;
    QCOMPARE(p.initialBalance, QStringLiteral("150.00"));
    QCOMPARE(p.initialBalanceDate, QStringLiteral("20230201"));
    QCOMPARE(p.finalBalance, QStringLiteral("120.00"));
    QCOMPARE(p.accountId, QStringLiteral("DE89370400440532013000"));
    QCOMPARE(p.movementTotal, QStringLiteral("20.00"));
    // A sequence number inside the statement goes before the M1 of the group header, and the later
    // statement's replaces the earlier one's.
    QCOMPARE(p.statementId, QStringLiteral("8"));
    QCOMPARE(p.importStatus, 8);
    QCOMPARE(r.import.rows.count(), 2);
}

// A well-formed message of the same family but of another kind. It is reported by a text of its
// own, even with the second argument false, and the status stays 0, unlike the 4 of a file that
// can't be read at all.
void StatementReadersTest::camtOtherMessageKindIsReported()
{
    Reader r;
    const QByteArray cancellation = "<?xml version=\"1.0\"?><Document "
                                    "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.056.001.01\">"
                                    "<FIToFIPmtCxlReq/></Document>";
    QVERIFY(!r.import.Iso20022_LeggiDati(cancellation, false));
    QCOMPARE(r.texts(),
        QStringList {
            QString(ContaMsg(ContaMsg::ISO20022_NOTCAMT053, -1)) + QStringLiteral("=bank.sta") });
    QCOMPARE(r.import.params.importStatus, 0);
    QCOMPARE(r.import.rows.count(), 0);
}

// An entry without details is a row of its own values; an entry is read
// whatever its status.
void StatementReadersTest::camtEntriesWithoutDetailsOrPending()
{
    // The status element is rewritten to a pending one, with its code in a child element. Its 9.00
    // counts like a booked amount: -5.00 + 9.00 + 3.00 = 7.00.
    QByteArray pending = entry("9.00", false, QByteArray(), "P");
    pending.replace("<Sts>BOOK</Sts>", "<Sts><Cd>PDNG</Cd></Sts>");
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("052",
            "<Rpt>" + account() + entry("5.00", true, "<AddtlNtryInf>CARD FEE</AddtlNtryInf>")
                + pending + entry("3.00", false, "<NtryDtls/>", "E2") + "</Rpt>"),
        true));
    QCOMPARE(r.import.rows.count(), 3);
    QCOMPARE(r.field(0, 904), QStringLiteral("5.00"));
    QCOMPARE(r.field(0, 2), QStringLiteral("Card Fee"));
    QCOMPARE(r.field(1, 903), QStringLiteral("9.00"));
    QCOMPARE(r.field(1, 7), QStringLiteral("P"));
    // A details element without a transaction in it is treated like no details: one row with the
    // entry's amount, not an empty batch.
    QCOMPARE(r.field(2, 903), QStringLiteral("3.00"));
    QCOMPARE(r.import.params.movementTotal, QStringLiteral("7.00"));
    QCOMPARE(r.import.params.statementKind, 2);
    QVERIFY2(!r.texts().join(QLatin1Char('\n')).contains(QLatin1String("pending")),
        qPrintable(r.texts().join(QLatin1Char('\n'))));
}

void StatementReadersTest::camtMalformedValuesAreNamed()
{
    // Two faults in one entry, an amount with a grouping comma and a booking date of 30 February.
    // Each has its own message, so mending one would not hide the other, and the row is kept with
    // both fields empty.
    QByteArray bad = entry("1,000.00", false, QByteArray(), "E7");
    bad.replace("2023-01-10", "2023-02-30");
    Reader r;
    QVERIFY(
        r.import.Iso20022_LeggiDati(camt("054", "<Ntfctn>" + account() + bad + "</Ntfctn>"), true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE(r.field(0, 903), QString());
    QCOMPARE(r.field(0, 1), QString());
    const QStringList shown = r.texts();
    QCOMPARE(shown.size(), 2);
    for (const QString& text : shown)
        QVERIFY2(text.contains(QLatin1String("E7")), qPrintable(text));
}

// The second column is the date in the internal form, or empty where the text has to be refused.
// Each text is used in five places of the file at once.
void StatementReadersTest::camtDatesReadWholeOrNamed_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QString>("internal");
    QTest::newRow("date") << QByteArray("2026-01-10") << "20260110";
    QTest::newRow("date-time") << QByteArray("2026-01-10T08:30:00") << "20260110";
    QTest::newRow("fraction and UTC") << QByteArray("2026-01-10T08:30:00.125Z") << "20260110";
    // The day as written, whatever its offset.
    QTest::newRow("date-time with an offset")
        << QByteArray("2026-01-10T23:30:00+01:00") << "20260110";
    QTest::newRow("date with an offset") << QByteArray("2026-01-10-05:00") << "20260110";
    QTest::newRow("furthest offset") << QByteArray("2026-01-10T00:00:00-14:00") << "20260110";
    QTest::newRow("white space around it") << QByteArray("\n  2026-01-10\n  ") << "20260110";
    // Read from their first ten characters these would be other days, or
    // a day with a time that is none: left empty and named.
    QTest::newRow("day of three digits") << QByteArray("2026-01-100") << "";
    QTest::newRow("digit after the day") << QByteArray("2026-01-012") << "";
    QTest::newRow("closing day of three digits") << QByteArray("2026-01-310") << "";
    QTest::newRow("garbage after the day") << QByteArray("2026-01-10garbage") << "";
    QTest::newRow("time that is none") << QByteArray("2026-01-10T25:99:99") << "";
    QTest::newRow("time without seconds") << QByteArray("2026-01-10T08:30") << "";
    QTest::newRow("blank for the T") << QByteArray("2026-01-10 08:30:00") << "";
    // The offset may reach 14:00 and no further; the row with "-14:00" above is the last one
    // accepted.
    QTest::newRow("offset beyond 14 hours") << QByteArray("2026-01-10T08:30:00+14:30") << "";
    QTest::newRow("offset minutes that are none") << QByteArray("2026-01-10T08:30:00+01:60") << "";
    QTest::newRow("no day") << QByteArray("2026-02-30") << "";
    QTest::newRow("month of one digit") << QByteArray("2026-1-10") << "";
    // The literal is split after the third byte because a hexadecimal escape in C++ takes in all
    // the hexadecimal digits that follow: joined, the digits of "026" would become part of \x92.
    QTest::newRow("full-width digits") << QByteArray("\xEF\xBC\x92"
                                                     "026-01-10")
                                       << "";
}

// Every date of the file, of the message, a balance or an entry, is read
// whole, with its time and offset, or left empty and named with its text.
void StatementReadersTest::camtDatesReadWholeOrNamed()
{
    QFETCH(QByteArray, date);
    QFETCH(QString, internal);
    QByteArray booked = entry("5.00", false, QByteArray(), "E1");
    // Booking and value date of the helper are different texts, so each needs its own replacement.
    booked.replace("2023-01-10", date);
    booked.replace("2023-01-11", date);
    QByteArray file = camt("053",
        "<Stmt>" + account() + balance("OPBD", "0.00", date) + booked
            + balance("CLBD", "5.00", date) + "</Stmt>");
    file.replace("2023-02-01T08:00:00", date);
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(file, true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE(r.field(0, 903), QStringLiteral("5.00"));
    const ImportaMov_Parametri& p = r.import.params;
    // The creation date alone shows a failure as "00000000" instead of an empty text; the other
    // four are left empty.
    QCOMPARE((QStringList { r.field(0, 1), r.field(0, 6), p.initialBalanceDate, p.finalBalanceDate,
                 p.creationDateTime }),
        (QStringList { internal, internal, internal, internal,
            internal.isEmpty() ? QStringLiteral("00000000") : internal }));
    const QStringList shown = r.texts();
    if (!internal.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        return;
    }
    // The creation date, the two balances and the two dates of the entry.
    QVERIFY2(shown.size() == 5, qPrintable(shown.join(QLatin1Char('\n'))));
    for (const QString& text : shown)
        QVERIFY2(text.contains(QLatin1String("no date")) && text.endsWith(QString::fromUtf8(date)),
            qPrintable(text));
}

// Trimming concerns the white space of XML, that is blank, tab, line feed and carriage return, at
// both ends. White space among the digits makes the value no number, so "10 000.00" is not read as
// ten thousand or as ten.
void StatementReadersTest::camtAmountsInWhiteSpace_data()
{
    QTest::addColumn<QByteArray>("amount");
    QTest::addColumn<QString>("income");
    // White space around a number is no part of it.
    QTest::newRow("line break before the closing tag") << QByteArray("10.00\n") << "10.00";
    QTest::newRow("indented on a line of its own") << QByteArray("\n      10.00\n    ") << "10.00";
    QTest::newRow("tabs and carriage returns") << QByteArray("\t10.00\r\n") << "10.00";
    // The parser turns the reference into a real line feed, so it reaches the reader as part of
    // the value and has to be trimmed like a written one.
    QTest::newRow("line break as a character reference") << QByteArray("10.00&#10;") << "10.00";
    // Still no number once the white space is gone: named.
    QTest::newRow("blank between the digits") << QByteArray("10 000.00") << "";
    QTest::newRow("line break among the digits") << QByteArray("10.\n00") << "";
    // The two bytes are a no-break space in UTF-8, which XML does not count as white space: it
    // stays and spoils the number.
    QTest::newRow("no-break space after it") << QByteArray("10.00\xC2\xA0") << "";
    QTest::newRow("only white space") << QByteArray("\n  \n") << "";
}

// Each amount of the file, of an entry, a batch detail or a balance, is read
// as its number; what is still no number is named and left empty.
void StatementReadersTest::camtAmountsInWhiteSpace()
{
    // The same text serves as opening balance, as entry E1 and as both details of E2. When it is
    // 10.00 the file adds up: 10.00 + 10.00 + 20.00 = 40.00, and the two details fill their 20.00.
    QFETCH(QByteArray, amount);
    QFETCH(QString, income);
    const QByteArray details = "<NtryDtls><TxDtls><Amt Ccy=\"EUR\">" + amount
        + "</Amt></TxDtls><TxDtls><Amt Ccy=\"EUR\">" + amount + "</Amt></TxDtls></NtryDtls>";
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            "<Stmt>" + account() + balance("OPBD", amount, "2023-01-01")
                + entry(amount, false, QByteArray(), "E1") + entry("20.00", false, details, "E2")
                + balance("CLBD", "40.00", "2023-01-31") + "</Stmt>"),
        true));
    // Row 0 is E1, row 1 the total of E2 and rows 2 and 3 its details.
    QCOMPARE(r.import.rows.count(), 4);
    QCOMPARE(r.field(0, 903), income);
    QCOMPARE(r.field(1, 903), QStringLiteral("20.00"));
    QCOMPARE(r.field(2, 903), income);
    QCOMPARE(r.field(3, 903), income);
    QCOMPARE(r.import.params.initialBalance, income);
    const QStringList shown = r.texts();
    if (!income.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        QCOMPARE(r.import.params.importStatus, 0);
        return;
    }
    // The balance, the entry and each of the two details.
    QVERIFY2(shown.size() == 4, qPrintable(shown.join(QLatin1Char('\n'))));
    QVERIFY2(shown.at(0).startsWith(QLatin1String("Balance with an amount that is no number")),
        qPrintable(shown.at(0)));
    // The messages come in the order of the file. E2 is named for its two amounts and not once
    // more for details that fail to add up, since a sum with unread amounts says nothing.
    QVERIFY2(shown.at(1).contains(QLatin1String("=E1: ")), qPrintable(shown.at(1)));
    QVERIFY2(shown.at(2).contains(QLatin1String("=E2: ")), qPrintable(shown.at(2)));
    QVERIFY2(shown.at(3).contains(QLatin1String("=E2: ")), qPrintable(shown.at(3)));
}

// The whole element is given, tags included, so that the first row can take it out of the entry
// altogether. Case counts here, unlike for the currency: "dbit" is no debit.
void StatementReadersTest::camtEntryWithoutDirectionIsNamed_data()
{
    QTest::addColumn<QByteArray>("indicator");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("empty") << QByteArray("<CdtDbtInd></CdtDbtInd>");
    QTest::newRow("garbled") << QByteArray("<CdtDbtInd>CRDTX</CdtDbtInd>");
    QTest::newRow("lower case") << QByteArray("<CdtDbtInd>dbit</CdtDbtInd>");
}

// Neither credit nor debit: the entry and its batch details come without
// amounts, named with the entry, rather than guessed as credits.
void StatementReadersTest::camtEntryWithoutDirectionIsNamed()
{
    // Both entries are built as credits and then lose their indicator by replacement. The batch's
    // details have none of their own and would take the entry's side, so they have no side either.
    QFETCH(QByteArray, indicator);
    QByteArray undirected = entry("25.00", false, QByteArray(), "E8");
    undirected.replace("<CdtDbtInd>CRDT</CdtDbtInd>", indicator);
    QByteArray batch = entry("3.00", false,
        "<NtryDtls><TxDtls><Amt Ccy=\"EUR\">1.00</Amt></TxDtls><TxDtls><Amt Ccy=\"EUR\">2.00"
        "</Amt></TxDtls></NtryDtls>",
        "E9");
    batch.replace("<CdtDbtInd>CRDT</CdtDbtInd>", indicator);
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(camt("054",
                                            "<Ntfctn>" + account() + undirected + batch
                                                + entry("4.00", true, QByteArray()) + "</Ntfctn>"),
        true));
    QCOMPARE(r.import.rows.count(), 5);
    // Rows 0 to 3 are E8, the total of E9 and its two details, all without amounts. Row 4 is a
    // sound debit, and it alone makes up the movement total of -4.00.
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(r.field(row, 903), QString());
        QCOMPARE(r.field(row, 904), QString());
    }
    QCOMPARE(r.field(4, 904), QStringLiteral("4.00"));
    QCOMPARE(r.import.params.movementTotal, QStringLiteral("-4.00"));
    QStringList shown;
    // Picks out the messages about the missing side, so other messages would not upset the count.
    // Two are expected for four rows: the batch is named once for itself and its details.
    for (const QString& text : r.texts()) {
        if (text.contains(QLatin1String("neither a credit nor a debit")))
            shown << text;
    }
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown.at(0).contains(QLatin1String("E8")), qPrintable(shown.at(0)));
    QVERIFY2(shown.at(1).contains(QLatin1String("E9")), qPrintable(shown.at(1)));
}

// The indicator is given either as a bare code or as a whole element; nothing at all stands for a
// balance without the element.
void StatementReadersTest::camtBalanceWithoutDirectionIsNamed_data()
{
    QTest::addColumn<QByteArray>("indicator");
    QTest::addColumn<QString>("opening");
    QTest::newRow("credit") << QByteArray("CRDT") << "50.00";
    QTest::newRow("debit") << QByteArray("DBIT") << "-50.00";
    QTest::newRow("missing") << QByteArray() << "";
    QTest::newRow("empty") << QByteArray("<CdtDbtInd></CdtDbtInd>") << "";
    QTest::newRow("garbled") << QByteArray("DBT") << "";
    QTest::newRow("lower case") << QByteArray("dbit") << "";
}

// A balance of no side is left empty and named, rather than guessed a
// credit.
void StatementReadersTest::camtBalanceWithoutDirectionIsNamed()
{
    QFETCH(QByteArray, indicator);
    QFETCH(QString, opening);
    QByteArray opened = balance("OPBD", "50.00", "2023-01-01");
    // A value that begins with a tag, or is empty, replaces the element as it is; a bare code is
    // wrapped in its tags first. So an empty value removes the element instead of leaving an empty
    // one, which has its own row.
    opened.replace("<CdtDbtInd>CRDT</CdtDbtInd>",
        indicator.startsWith('<') || indicator.isEmpty()
            ? indicator
            : "<CdtDbtInd>" + indicator + "</CdtDbtInd>");
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            "<Stmt>" + account() + opened + entry("5.00", false, QByteArray())
                + balance("CLBD", "55.00", "2023-01-31") + "</Stmt>"),
        true));
    QCOMPARE(r.import.params.initialBalance, opening);
    // The date does not depend on the side and is kept even when the amount is left empty.
    QCOMPARE(r.import.params.initialBalanceDate, QStringLiteral("20230101"));
    QCOMPARE(r.import.params.finalBalance, QStringLiteral("55.00"));
    const QStringList shown = r.texts();
    if (!opening.isEmpty()) {
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('\n'))));
        return;
    }
    // One message names the balance by its code, OPBD. That the balances then no longer agree with
    // the movements, 5.00 against 55.00, adds no second message.
    QVERIFY2(shown.size() == 1
            && shown.at(0).startsWith(QLatin1String("Balance that is neither a credit nor a debit"))
            && shown.at(0).contains(QLatin1String("=OPBD: ")),
        qPrintable(shown.join(QLatin1Char('\n'))));
}

void StatementReadersTest::camtStatementWithoutAccountOrBalancesImportsItsEntries_data()
{
    QTest::addColumn<bool>("withAccount");
    QTest::addColumn<QByteArray>("balances");
    QTest::addColumn<int>("status");
    const QByteArray opening = balance("OPBD", "0.00", "2023-01-01");
    const QByteArray closing = balance("CLBD", "1.00", "2023-01-31");
    // The balances agree, 0.00 + 1.00 = 1.00, so a file without account still has status 0.
    QTest::newRow("no account") << false << opening + closing << 0;
    // The check compares the balances there are with the movements.
    QTest::newRow("no closing balance") << true << opening << 8;
    // A missing opening counts as zero in the check and the closing of 1.00 fits the entry of
    // 1.00. A missing closing balance, in contrast, leaves the movement without a counterpart and
    // gives 8.
    QTest::newRow("no opening balance") << true << closing << 0;
    QTest::newRow("no balance at all") << true << QByteArray() << 8;
}

// The entries arrive and the summary lacks what the file does not give;
// nothing is said of what it lacks.
void StatementReadersTest::camtStatementWithoutAccountOrBalancesImportsItsEntries()
{
    QFETCH(bool, withAccount);
    QFETCH(QByteArray, balances);
    QFETCH(int, status);
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("053",
            "<Stmt><Id>S</Id>" + (withAccount ? account() : QByteArray()) + balances
                + entry("1.00", false, QByteArray()) + "</Stmt>"),
        true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE(r.field(0, 903), QStringLiteral("1.00"));
    QCOMPARE(r.import.params.importStatus, status);
    // The account id has to be empty just when the file names no account; nothing is put in its
    // place, such as the file's name or the statement's id.
    QCOMPARE(r.import.params.accountId.isEmpty(), !withAccount);
    if (!balances.contains("CLBD"))
        QCOMPARE(r.import.params.finalBalance, QString());
    const QString shown = r.texts().join(QLatin1Char('\n'));
    QVERIFY2(!shown.contains(QLatin1String("names no account"))
            && !shown.contains(QLatin1String("no opening or no closing balance")),
        qPrintable(shown));
}

// The other side of a payment is the party the entry names, also when it
// bears the account owner's name, as for a transfer between own accounts.
void StatementReadersTest::camtPartyNamedLikeTheOwnerStaysInTheDescription()
{
    // The entry is a debit, so the creditor is the party shown, though it has the same name as the
    // owner in the account helper. Choosing the party by comparing names with the owner would put
    // OTHER NAME here.
    const QByteArray own = "<NtryDtls><TxDtls><RltdPties><Cdtr><Nm>EXAMPLE LTD</Nm></Cdtr>"
                           "<Dbtr><Nm>OTHER NAME</Nm></Dbtr></RltdPties><RmtInf><Ustrd>SAVINGS"
                           "</Ustrd></RmtInf></TxDtls></NtryDtls>";
    Reader r;
    QVERIFY(r.import.Iso20022_LeggiDati(
        camt("054", "<Ntfctn>" + account() + entry("50.00", true, own) + "</Ntfctn>"), true));
    QCOMPARE(r.import.rows.count(), 1);
    QCOMPARE(r.field(0, 2), QStringLiteral("Example Ltd / Savings"));
}

// The rows are derived from one good message, so each is refused for the single thing changed in
// it. Such a file is to fail as a whole rather than give the entries read up to the fault.
void StatementReadersTest::camtBadInputImportsNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = camt("053",
        statement(entry("1.00", false, QByteArray()) + balance("CLBD", "1.00", "2023-01-31")));
    // The last 30 bytes are closing tags, so the one entry is complete before the cut. It still
    // must not be imported, as nobody can tell what else the file held.
    QTest::newRow("truncated") << good.left(good.size() - 30);
    // The length is given because the bytes are no text; 12 also counts the zero byte that ends
    // the literal.
    QTest::newRow("not xml") << QByteArray("\x01\x02 binary \xFF", 12);
    QByteArray doctype = good;
    // A document type declaration is enough for a refusal. The entity it declares is never used in
    // the message.
    doctype.replace("<Document", "<!DOCTYPE Document [<!ENTITY a \"aaaaaaaa\">]><Document");
    QTest::newRow("doctype") << doctype;
    QByteArray deep = good;
    deep.replace("<AddtlNtryInf",
        QByteArray("<X>").repeated(70) + QByteArray("</X>").repeated(70) + "<AddtlNtryInf");
    // Unknown elements nested 70 deep, correctly closed and put inside the entry. The XML is
    // well-formed; its depth is what it is refused for.
    deep.replace("</AcctSvcrRef>",
        "</AcctSvcrRef>" + QByteArray("<X>").repeated(70) + QByteArray("</X>").repeated(70));
    QTest::newRow("deep") << deep;
    QByteArray longValue = good;
    // The reference is replaced by 5000 characters, far more than a reference needs, and the file
    // is refused instead of the value being cut.
    longValue.replace("<AcctSvcrRef>E1", "<AcctSvcrRef>" + QByteArray(5000, 'E'));
    QTest::newRow("long value") << longValue;
    // The namespace has the right name in it but the root is no Document, so it counts as an
    // invalid file with status 4 and not as a message of another kind.
    QTest::newRow("other root") << QByteArray("<Other xmlns=\"urn:camt.053\"/>");
}

void StatementReadersTest::camtBadInputImportsNothing()
{
    QFETCH(QByteArray, bytes);
    Reader r;
    QVERIFY(!r.import.Iso20022_LeggiDati(bytes, true));
    QCOMPARE(r.import.rows.count(), 0);
    QCOMPARE(r.import.params.importStatus, 4);
    // One refusal gives one message, however many things follow from it.
    QCOMPARE(r.texts().size(), 1);
}

// Two files describe the same eight movements, one in each format, and have to give the same rows
// and summary. This holds the two readers to the same dates, signs, capitals and decimals.
void StatementReadersTest::mt940AndCamtOfOneStatementAgree()
{
    const QString folder
        = TestSuite::getInstance()->getTestBaseDir() + QLatin1String("statements/");
    Reader mt940(folder + QStringLiteral("statement.mt940"));
    QVERIFY(mt940.import.MT940_LeggiDatiDaFile(true));
    Reader camt(folder + QStringLiteral("statement.camt053.xml"));
    QVERIFY(camt.import.Iso20022_LeggiDatiDaFile(true));
    QCOMPARE(mt940.import.rows.count(), 8);
    QCOMPARE(camt.import.rows.count(), 8);
    for (int i = 0; i < 8; ++i) {
        // Date, description, value date, income and expenses are compared. The original text and
        // the external reference are left out, as they follow the wording of the format.
        for (const int ncd : { 1, 2, 6, 903, 904 })
            QCOMPARE(mt940.field(i, ncd), camt.field(i, ncd));
    }
    const ImportaMov_Parametri& a = mt940.import.params;
    const ImportaMov_Parametri& b = camt.import.params;
    QCOMPARE((QStringList { a.initialBalance, a.initialBalanceDate, a.finalBalance,
                 a.finalBalanceDate, a.currency, a.accountId, a.statementId, a.movementTotal }),
        (QStringList { b.initialBalance, b.initialBalanceDate, b.finalBalance, b.finalBalanceDate,
            b.currency, b.accountId, b.statementId, b.movementTotal }));
    // Checked against a fixed figure as well, because two readers wrong in the same way would
    // still agree with each other.
    QCOMPARE(a.movementTotal, QStringLiteral("720.15"));
    // Works out the statement independently of the reader's own check: opening balance plus
    // movements, to two decimals, must give the closing balance.
    QCOMPARE(CStringNumero::ImportoAddiziona(
                 a.initialBalance, a.movementTotal, CArrotonda(2, CArrotonda::ARROT_HALF_UP)),
        a.finalBalance);
    QCOMPARE(a.importStatus, 0);
    QCOMPARE(b.importStatus, 0);
    QVERIFY(mt940.texts().isEmpty());
    QVERIFY(camt.texts().isEmpty());
}

// Cuts both files after every single byte and reads what is left. A reading may succeed or fail,
// but after a failure no row may remain. Each length is parsed from the start, so the time grows
// with the square of the file size: keep the two files small.
void StatementReadersTest::everyPrefixOfTheFixturesReads()
{
    const QString folder
        = TestSuite::getInstance()->getTestBaseDir() + QLatin1String("statements/");
    QFile mt940File(folder + QStringLiteral("statement.mt940"));
    QFile camtFile(folder + QStringLiteral("statement.camt053.xml"));
    QVERIFY(mt940File.open(QIODevice::ReadOnly) && camtFile.open(QIODevice::ReadOnly));
    const QByteArray mt940 = mt940File.readAll();
    const QByteArray camt = camtFile.readAll();
    int mt940Read = 0;
    for (int n = 0; n <= mt940.size(); ++n) {
        Reader r;
        // Latin-1 makes one character of each byte, so a cut at any position is still a valid
        // text. The camt bytes are passed as they are and may well end in the middle of a tag or a
        // character.
        const bool read = r.import.MT940_LeggiDati(QString::fromLatin1(mt940.left(n)), true);
        QVERIFY(read || r.import.rows.count() == 0);
        mt940Read += read ? 1 : 0;
    }
    int camtRead = 0;
    for (int n = 0; n <= camt.size(); ++n) {
        Reader r;
        const bool read = r.import.Iso20022_LeggiDati(camt.left(n), true);
        QVERIFY(read || r.import.rows.count() == 0);
        camtRead += read ? 1 : 0;
    }
    // Only the whole message is one (with or without its last line break);
    // an MT940 text reads from its first movement on.
    QCOMPARE(camtRead, 2);
    // More than half of the prefixes have to be readable, so the first movement must stand in the
    // first half of the file. A reader that refused nearly all of them would otherwise pass the
    // loop, as a refusal without rows is allowed there.
    QVERIFY(mt940Read > mt940.size() / 2);
}

KIVARA_REGISTER_TEST(StatementReadersTest)
#include "tst_cd_importamovimenti_estratti.moc"
