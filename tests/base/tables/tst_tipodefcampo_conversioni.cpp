/*
 * Checks the conversions of TipoDefCampo between the forms of a value: typed, shown, edited,
 * written to XML, copied between tables, and stored. Typed text goes through
 * ConvertiFromInputDati, which leaves a number or date it cannot read as typed, and then through
 * TestaValore, which refuses it or brings it to the stored form; several tests run the two in that
 * order. Others send a stored value out and back and demand the same number. Regional marks come
 * from the process-wide pointer CStart::setupInt, so tests that depend on them hold a
 * RegionalSetup while they convert.
 */
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"

#include <QLocale>
#include <QTest>

namespace {

// Points the process-wide regional set-up at one for a locale, for one scope;
// an empty name leaves no set-up at all.
class RegionalSetup
{
public:
    // The old pointer is saved before the body replaces it. The object has to be a named local: an
    // unnamed temporary would end with its own statement and put the old set-up back before the
    // conversion runs.
    explicit RegionalSetup(const QString& locale)
        : m_saved(CStart::setupInt)
    {
        // m_setup is filled even for an empty name, but the pointer is then null, so the code
        // under test sees no set-up rather than an American one. Without a set-up the apostrophe
        // groups: 1'234.50 is read as 1234.50.
        m_setup.AggiornaDati(QLocale(locale.isEmpty() ? QStringLiteral("en_US") : locale));
        CStart::setupInt = locale.isEmpty() ? nullptr : &m_setup;
    }
    // Also runs when a failed QCOMPARE returns early from the test, so the global pointer does not
    // outlive m_setup, which it points into.
    ~RegionalSetup() { CStart::setupInt = m_saved; }

private:
    // Held by value, with the global pointer aimed at it. A copy of the whole object would put the
    // old pointer back when it ends, while the first one is still in use.
    SetupInternazionale m_setup;
    SetupInternazionale* m_saved;
};

// Takes an int so that rows can use type numbers without a name, such as 7. The decimals act in
// TestaValore; ConvertiFromInputDati does not round to them, so with zero decimals "=10/4" still
// converts to 2.5.
TipoDefCampo definition(int tipo, int decimals = 0)
{
    TipoDefCampo def { TipoValoreCampo(tipo) };
    def.arrotonda.setDecimals(decimals);
    return def;
}

// The key names are part of what is tested: the content type is found under the entry "_0", and
// the same structure with an entry "k" gives an empty text in forOutput.
const QString mimeHtml
    = QStringLiteral("{\"_attachements\":{\"_0\":{\"contentType\":\"text/html\",\"data\":\"\"}}}");

} // namespace

// Rows with a code and a stored text follow a typed value through conversion and check. Rows with
// just an expected text stop after one conversion, so that text may be one the check goes on to
// refuse.
class TipoDefCampoConversioniTest : public QObject
{
    Q_OBJECT

private slots:
    void fromInput_data();
    void fromInput();
    void typedAmountIsStoredRounded_data();
    void typedAmountIsStoredRounded();
    void typedDateIsReadWholeOrRefused_data();
    void typedDateIsReadWholeOrRefused();
    void typedTimeIsReadAsItsDecimals_data();
    void typedTimeIsReadAsItsDecimals();
    void numberCellKeepsItsValueThroughShowAndTypeBack_data();
    void numberCellKeepsItsValueThroughShowAndTypeBack();
    void writtenNumberIsReadWholeOrNull_data();
    void writtenNumberIsReadWholeOrNull();
    void typedExponentIsRead_data();
    void typedExponentIsRead();
    void smallNumberKeepsItsValueThroughXmlAndCopies();
    void forEditor_data();
    void forEditor();
    void forOutput_data();
    void forOutput();
    void cleaningAndXml_data();
    void cleaningAndXml();
};

void TipoDefCampoConversioniTest::fromInput_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString none;
    const QString swiss = QStringLiteral("de_CH");
    const QString german = QStringLiteral("de_DE");

    for (int tipo : { 0, 1, 2, 3, 4, 5, 6, 22, 24, 7 })
        QTest::addRow("empty, type %d", tipo) << tipo << none << QString() << QString();

    // Tab, line feed and other control characters are dropped, with no blank put in their place.
    QTest::newRow("text control characters") << 0 << none << "a\tb\nc\x01"
                                             << "abc";
    // Outer blanks and group marks go, but both decimals stay although the definition has none:
    // rounding is left to TestaValore.
    QTest::newRow("amount grouped") << 2 << none << " 1'234.50 "
                                    << "1234.50";
    // The Swiss group mark is the typographic apostrophe; the plain one
    // typed for it groups as well.
    QTest::newRow("amount swiss, plain apostrophe") << 2 << swiss << "1'234'567.50"
                                                    << "1234567.50";
    QTest::newRow("amount swiss, as shown")
        << 2 << swiss << QString::fromUtf8("1\u2019234.50") << "1234.50";
    // The point groups and the comma is the decimal mark here. The result has a decimal point in
    // every region.
    QTest::newRow("amount german") << 2 << german << "1.234,5"
                                   << "1234.5";
    // No number in the user's form: kept as typed, for the check to refuse.
    QTest::newRow("amount with letters") << 2 << none << "12abc"
                                         << "12abc";
    // A minus between two numbers does not start a computation, so the text stays as typed.
    QTest::newRow("subtraction alone is no expression") << 1 << none << "5-3"
                                                        << "5-3";
    // 1/5 - 3 is -2.8, times 4 is -11.2, plus 1.1 is -10.1.
    QTest::newRow("expression") << 2 << none << "1.1+4*(1/5 - 3)"
                                << "-10.1";
    // The equals sign in front is skipped.
    QTest::newRow("expression with equals") << 1 << none << "=10/4"
                                            << "2.5";
    // Regional marks are read inside an expression too: 1000.5 times 2. The result keeps the
    // decimal place of its operand, hence 2001.0 and not 2001.
    QTest::newRow("expression german") << 2 << german << "1.000,5*2"
                                       << "2001.0";
    QTest::newRow("expression swiss") << 2 << swiss << "1'000.5+0.5"
                                      << "1001.0";
    // 2 - 2 + 0 is zero, and a computed zero becomes the empty text like a stored one.
    QTest::newRow("expression to zero") << 2 << none << "2-2*1+0"
                                        << "";
    // A failed computation must not become an empty text, which the check would accept as an empty
    // cell. Kept as typed, it is refused as not numeric.
    QTest::newRow("bad expression kept for the check") << 2 << none << "1/0"
                                                       << "1/0";
    QTest::newRow("script text kept for the check") << 2 << none << "Math.max(1,2)"
                                                    << "Math.max(1,2)";

    QTest::newRow("date swiss") << 3 << swiss << "31.12.2024"
                                << "20241231";
    // Day and month are filled to two digits, and the year 04 is read as 2004.
    QTest::newRow("date swiss short year") << 3 << swiss << "1.3.04"
                                           << "20040301";
    // The fraction is its decimals: .5 is 500 ms, not 5.
    QTest::newRow("time parts") << 4 << none << "24:1:13.5"
                                << "240113500";
    // Zero hours become the empty text, here and in TestaValore, so a cell does not tell 00:00
    // from no time at all. The end of the day is kept, as 240000000.
    QTest::newRow("time of zeros") << 4 << none << "0"
                                   << "";
    QTest::newRow("bool zero") << 5 << none << "0"
                               << "";
    // After the blanks a leading 0 is enough for false, whatever follows it; 10 starts with
    // another digit and is true.
    QTest::newRow("bool leading zero") << 5 << none << " 0x "
                                       << "";
    QTest::newRow("bool no") << 5 << none << "no"
                             << "";
    QTest::newRow("bool NO") << 5 << none << "NO"
                             << "";
    // The word no, in capitals or not, has to be the whole text to mean false.
    QTest::newRow("bool nope") << 5 << none << "nope"
                               << "1";
    QTest::newRow("bool 10") << 5 << none << "10"
                             << "1";
    QTest::newRow("bool blanks") << 5 << none << "   "
                                 << "";

    QTest::newRow("iso date-time") << 6 << none << "2024-01-02T03:04:05"
                                   << "2024-01-02T03:04:05";
    // Unlike a number or a date, a date-time that cannot be read becomes empty here instead of
    // being kept for the check.
    QTest::newRow("iso date-time bad") << 6 << none << "2024-13-02T03:04:05"
                                       << "";
    QTest::newRow("html kept as typed") << 22 << none << "plain <b>text</b>"
                                        << "plain <b>text</b>";
    // Typing does not create an attachment, not even with text that is valid JSON of the right
    // structure.
    QTest::newRow("mime typed is nothing") << 24 << none << mimeHtml << "";
    QTest::newRow("unnamed type") << 7 << none << "x"
                                  << "";
}

void TipoDefCampoConversioniTest::fromInput()
{
    QFETCH(int, tipo);
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    RegionalSetup setup(locale);
    QCOMPARE(definition(tipo).ConvertiFromInputDati(typed, nullptr), expected);
}

void TipoDefCampoConversioniTest::typedAmountIsStoredRounded_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored");
    // The conversion gives -10.1; the check pads it to the two decimals of the column.
    QTest::newRow("expression") << "1.1+4*(1/5 - 3)" << 0 << "-10.10";
    QTest::newRow("thirds") << "=10/3" << 0 << "3.33";
    // The product has 28 digits, more than the 24 whole digits that fit beside two decimals. It is
    // refused as too large, and the computed figure stays in the value rather than the typed text.
    QTest::newRow("huge result") << "99999999999999*99999999999999" << 5
                                 << "9999999999999800000000000001";
    QTest::newRow("bad expression") << "2*(3" << 7 << "2*(3";
    QTest::newRow("division by zero") << "1/0" << 7 << "1/0";
    // The third decimal is exactly 5, so half-up rounding gives 12.35.
    QTest::newRow("plain number") << "12.345" << 0 << "12.35";
    // Read whole or refused as not numeric, never stored as a part of it.
    QTest::newRow("grouped") << "1'000" << 0 << "1000.00";
    // The typographic minus sign counts as a minus and is stored as the plain one.
    QTest::newRow("Unicode minus") << QString::fromUtf8("\u22125") << 0 << "-5.00";
    // Among these, "1'00" has a group of two digits and "1.000.00" two decimal points. Reading the
    // part that fits would store 1 or 100 without a word. The text is also the row's name: newRow
    // takes it as it stands, while addRow would read "12%" as a format.
    for (const char* typed : { "1#000", "1:000", "1&000", "1;000", "1?000", "5)", "1_000", "12%",
             "1O00.00", "1'00", "1.000.00", "1'00e3" })
        QTest::newRow(typed) << typed << 7 << typed;
}

void TipoDefCampoConversioniTest::typedAmountIsStoredRounded()
{
    QFETCH(QString, typed);
    QFETCH(int, code);
    QFETCH(QString, stored);
    // Braces again, since RegionalSetup setup(QString()) would declare a function and leave the
    // set-up unchanged.
    RegionalSetup setup { QString() };
    const TipoDefCampo amount = definition(TVC_IMPORTO, 2);
    QString value = amount.ConvertiFromInputDati(typed, nullptr);
    QCOMPARE(int(amount.TestaValore(value)), code);
    QCOMPARE(value, stored);
}

void TipoDefCampoConversioniTest::typedDateIsReadWholeOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored");
    // A date typed without a year gets the current one, so the expected text has to be computed
    // when the rows are built.
    const QString year = QString::number(CDate::AnnoOggi());
    QTest::newRow("whole") << "31.12.2023" << 0 << "20231231";
    QTest::newRow("digits alone") << "31122023" << 0 << "20231231";
    // Parts left out take the defaults, as typed dates always did.
    QTest::newRow("day and month") << "31.12." << 0 << year + QStringLiteral("1231");
    QTest::newRow("day and month, no separator at the end")
        << "31.12" << 0 << year + QStringLiteral("1231");
    // Any character that is no digit or letter separates, and a time after
    // the date is not read.
    QTest::newRow("colons") << "31:12:2023" << 0 << "20231231";
    QTest::newRow("underscores") << "31_12_2023" << 0 << "20231231";
    QTest::newRow("apostrophes") << "31'12'2023" << 0 << "20231231";
    QTest::newRow("tabs") << "31\t12\t2023" << 0 << "20231231";
    QTest::newRow("time after the date") << "31.12.2023 12:00" << 0 << "20231231";
    QTest::newRow("time with seconds") << "31.12.2023 00:00:00" << 0 << "20231231";
    // Refused as no date, never completed as if a character were not there.
    QTest::newRow("letter after the digits") << "31122023x" << 6 << "31122023x";
    // A date of digits alone may have nothing after it. With separated parts, a closing mark or a
    // time is accepted: compare "31.12.2023." and "31.12.2023 12:00".
    QTest::newRow("digits cut by a separator") << "31122023." << 6 << "31122023.";
    QTest::newRow("digits and a time") << "31122023 12:00" << 6 << "31122023 12:00";
    // The fifth digit is not cut off to make 2023 of it.
    QTest::newRow("year cut") << "31.12.20234" << 6 << "31.12.20234";
    QTest::newRow("letter inside the year") << "31.12.2x023" << 6 << "31.12.2x023";
    QTest::newRow("letter inside the year, later") << "31.12.20x23" << 6 << "31.12.20x23";
    QTest::newRow("letters after the year") << "31.12.2023x" << 6 << "31.12.2023x";
    QTest::newRow("mark after the year") << "31.12.2023." << 0 << "20231231";
    QTest::newRow("fourth part") << "3.1.12.2023" << 6 << "3.1.12.2023";
    QTest::newRow("letter inside the year, then a part") << "31.12.2x.023" << 6 << "31.12.2x.023";
    QTest::newRow("separators alone") << "..:" << 6 << "..:";
    // The region sets the order of the parts, and 2023 is no day. The order is not guessed from
    // the length of the first part.
    QTest::newRow("year first in a day-first region") << "2023-12-31" << 6 << "2023-12-31";
    QTest::newRow("exponent") << "1e3" << 6 << "1e3";
    QTest::newRow("word") << "soon" << 6 << "soon";
    // The one refused row whose text changes: its parts are well formed, so the conversion gives
    // 20240231, and the calendar check in TestaValore refuses that.
    QTest::newRow("no such day") << "31.02.2024" << 6 << "20240231";
}

// A typed date is stored as the day written, or refused as no date and the
// cell keeps its value.
void TipoDefCampoConversioniTest::typedDateIsReadWholeOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(int, code);
    QFETCH(QString, stored);
    // Fixed to one day-first region, because the same typed parts would mean another date where
    // the month comes first.
    RegionalSetup setup(QStringLiteral("de_CH"));
    const TipoDefCampo date = definition(TVC_DATA);
    QString value = date.ConvertiFromInputDati(typed, nullptr);
    QCOMPARE(int(date.TestaValore(value)), code);
    QCOMPARE(value, stored);
}

void TipoDefCampoConversioniTest::typedTimeIsReadAsItsDecimals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored");
    // The fraction is filled with zeros on the right to three digits, so zeros in front keep their
    // weight: .5 is 500, .05 is 050 and .005 is 005.
    QTest::newRow("tenths") << "12:30:45.5" << 0 << "123045500";
    QTest::newRow("hundredths") << "12:30:45.05" << 0 << "123045050";
    QTest::newRow("thousandths") << "12:30:45.005" << 0 << "123045005";
    QTest::newRow("zeros beyond the milliseconds") << "12:30:45.1250" << 0 << "123045125";
    QTest::newRow("end of the day") << "24:00" << 0 << "240000000";
    // Finer than a millisecond, kept to the millisecond the cell holds.
    QTest::newRow("finer than a millisecond") << "12:30:45.1255" << 0 << "123045125";
    // Ten digits are cut to nine, not rounded: 1255 gives 125, not 126. The conversion has to do
    // this, as TestaValore accepts a longer text unchanged.
    QTest::newRow("finer, without separators") << "1230451255" << 0 << "123045125";
    // After the cut nothing but zeros is left, so the time becomes the empty text.
    QTest::newRow("finer, of zero hours") << "00:00:00.0001" << 0 << "";
}

// A typed time is stored as the figure written, or refused as no time and
// the cell keeps its value.
void TipoDefCampoConversioniTest::typedTimeIsReadAsItsDecimals()
{
    QFETCH(QString, typed);
    QFETCH(int, code);
    QFETCH(QString, stored);
    // No RegionalSetup is held here: the rows expect the same result whatever set-up is in force.
    const TipoDefCampo time = definition(TVC_ORA);
    QString value = time.ConvertiFromInputDati(typed, nullptr);
    QCOMPARE(int(time.TestaValore(value)), code);
    QCOMPARE(value, stored);
    // A tab-separated file's time is read alike.
    value = time.ConvertiFromXML(typed);
    QCOMPARE(int(time.TestaValore(value)), code);
    QCOMPARE(value, stored);
}

void TipoDefCampoConversioniTest::numberCellKeepsItsValueThroughShowAndTypeBack_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("no regional set-up") << QString();
    QTest::newRow("Swiss German") << "de_CH";
    QTest::newRow("Italian") << "it_IT";
}

// For every number column definition: value, stored text, shown and edited
// text, typed back, the same value; stored and shown in plain notation.
void TipoDefCampoConversioniTest::numberCellKeepsItsValueThroughShowAndTypeBack()
{
    QFETCH(QString, locale);
    RegionalSetup setup(locale);
    // Chosen for the places where rounding and notation matter. With 7 decimals, 0.00000012 rounds
    // to 0.0000001, which exponent notation would write as 1E-7; with 6 it rounds to zero and is
    // stored as the empty text.
    const QStringList values { "0.00000012", "-0.00000012", "0.000000000001", "1234567.891", "-0.5",
        "1E+5", "7", "0.0000001000", "123456789012.123456789012" };
    for (int tipo : { int(TVC_NUMERO), int(TVC_IMPORTO) }) {
        for (int decimals = 0; decimals <= 12; ++decimals) {
            const TipoDefCampo def = definition(tipo, decimals);
            for (const QString& value : values) {
                // Works on a copy, because TestaValore rewrites its argument and the original
                // value is still needed for the comparison.
                QString stored = value;
                // A refused value is not stored, so there is no round trip to test for it.
                if (def.TestaValore(stored) != 0)
                    continue;
                // Qt Test names just the locale row on a failure, so the message has to say which
                // value, type and decimals were being tried.
                const QString where = QStringLiteral("%1 type %2 decimals %3 stored %4")
                                          .arg(value)
                                          .arg(tipo)
                                          .arg(decimals)
                                          .arg(stored);
                // An exponent in stored text would be lost in a copy between tables, where
                // cleaning ends a number at its first letter: 1.2E-7 would arrive as 1.2.
                QVERIFY2(!stored.contains(QLatin1Char('E')), qPrintable(where));
                // Compared as numbers because the texts differ: 7 with two decimals is stored as
                // 7.00. A value rounded to zero is stored as the empty text, so the comparison
                // also relies on CDecimal reading that as zero.
                QVERIFY2(CDecimal(stored)
                        == CDecimal(value).Arrotonda(
                            CArrotonda(decimals, CArrotonda::ARROT_HALF_UP)),
                    qPrintable(where));
                const QString shown = def.ConvertiPerOutput(stored, QString(), nullptr);
                QVERIFY2(!shown.contains(QLatin1Char('E')), qPrintable(where + " shown " + shown));
                // The shown form can carry group marks and the editor form has none. A user may
                // type back either, so both must be read as the stored number.
                for (const QString& form : { shown, def.ConvertiPerInputDati(stored, nullptr) }) {
                    QString typed = def.ConvertiFromInputDati(form, nullptr);
                    QCOMPARE(int(def.TestaValore(typed)), 0);
                    QVERIFY2(CDecimal(typed) == CDecimal(stored),
                        qPrintable(where + " typed " + form + " read " + typed));
                }
            }
        }
    }
}

void TipoDefCampoConversioniTest::writtenNumberIsReadWholeOrNull_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // Null: the regional marks.
    QTest::addColumn<QChar>("decimal");
    // "null": not read.
    QTest::addColumn<QString>("read");
    const QString english = QStringLiteral("en_US");
    const QString swiss = QStringLiteral("de_CH");
    // A default QChar is the null character, which asks readWrittenNumber for the marks of the
    // region.
    const QChar regional;
    const QChar comma = QLatin1Char(',');
    const QChar point = QLatin1Char('.');
    // QString compares a null text and an empty one as equal, so a plain comparison could not
    // demand null. This word marks the rows where the result must be null.
    const QString null = QStringLiteral("null");
    QTest::newRow("exponent") << english << "1e-7" << regional << "0.0000001";
    QTest::newRow("exponent, decimal given") << english << "2,5E-3" << comma << "0.0025";
    QTest::newRow("grouped") << english << "-1,234.50" << regional << "-1234.50";
    // The comma groups in English and must be followed by three digits. Dropping it regardless
    // would turn a ten-millionth into 1.
    QTest::newRow("comma that groups, cut groups") << english << "0,0000001" << regional << null;
    // Under an English set-up the apostrophe is no group mark, unlike the case with no set-up at
    // all.
    QTest::newRow("apostrophe where it does not group")
        << english << "1'000.50" << regional << null;
    QTest::newRow("Swiss typed apostrophe") << swiss << "1'000.50" << regional << "1000.50";
    QTest::newRow("currency before") << swiss << "CHF 1'000.50" << regional << "1000.50";
    QTest::newRow("currency sign after")
        << english << QString::fromUtf8("12 €") << regional << "12";
    QTest::newRow("letters joined") << english << "12abc" << regional << null;
    // Three capitals are taken as a currency code and dropped, even when joined to the figure. One
    // capital, four capitals or lower-case letters are not, and the whole text is refused.
    QTest::newRow("code joined") << english << "USD12" << regional << "12";
    QTest::newRow("code joined, decimal given") << english << "USD12" << point << "12";
    QTest::newRow("code joined after") << swiss << "12.50EUR" << regional << "12.50";
    QTest::newRow("lower-case letters joined") << english << "usd12" << regional << null;
    QTest::newRow("capital joined") << english << "12E" << regional << null;
    QTest::newRow("four capitals joined") << english << "USDX12" << regional << null;
    // A plus in front is accepted and dropped. A sign after the figure, or two signs together,
    // makes the text unreadable.
    QTest::newRow("plus") << english << "+1,234.50" << regional << "1234.50";
    QTest::newRow("plus, own form") << swiss << "+12.5" << regional << "12.5";
    QTest::newRow("plus, decimal given") << english << "+1'234.50" << point << "1234.50";
    QTest::newRow("plus, figure alone, decimal given") << english << "+12.50" << point << "12.50";
    QTest::newRow("plus and a code") << english << "USD +12" << point << "12";
    QTest::newRow("plus and minus") << english << "+-5" << point << null;
    QTest::newRow("plus after") << english << "5+" << regional << null;
    QTest::newRow("no computation") << english << "1+2" << regional << null;
    QTest::newRow("sign after") << english << "5.00-" << regional << null;
    // With the decimal mark given, the regional marks give way: under an English set-up the comma
    // is the decimal here, and blanks or apostrophes group.
    QTest::newRow("blank groups, decimal given")
        << english << QString::fromUtf8("1\u00a0234,50") << comma << "1234.50";
    QTest::newRow("apostrophe groups, decimal given")
        << english << QString::fromUtf8("1\u2019234.5") << point << "1234.5";
    // Refused rather than read as 1250, since the point cannot be the decimal mark once the comma
    // has been given as such.
    QTest::newRow("point where the comma is the decimal") << english << "12.50" << comma << null;
    QTest::newRow("two group marks") << english << "1.234'567,5" << comma << null;
    QTest::newRow("word") << english << "soon" << regional << null;
}

// Numbers a script or a file gives as text: the figure written, or nothing.
void TipoDefCampoConversioniTest::writtenNumberIsReadWholeOrNull()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QChar, decimal);
    QFETCH(QString, read);
    RegionalSetup setup(locale);
    const QString number = TipoDefCampo::readWrittenNumber(text, decimal);
    // isNull() and not isEmpty(): callers can tell an unreadable text from any other result by
    // null alone.
    if (read == QLatin1String("null"))
        QVERIFY2(number.isNull(), qPrintable(number));
    else
        QCOMPARE(number, read);
}

void TipoDefCampoConversioniTest::typedExponentIsRead_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The column has 12 decimals, so 1.2 times ten to the minus 7 is stored with all twelve:
    // 0.000000120000.
    QTest::newRow("shown by an older version") << QString() << "1.20000E-7"
                                               << "0.000000120000";
    QTest::newRow("lower case") << QString() << "1.2e-7"
                                << "0.000000120000";
    QTest::newRow("positive exponent") << QString() << "1.5E3"
                                       << "1500.000000000000";
    QTest::newRow("negative mantissa") << QString() << "-2.5E-11"
                                       << "-0.000000000025";
    QTest::newRow("regional comma") << "de_DE"
                                    << "1,2E-7"
                                    << "0.000000120000";
    // Far below the twelfth decimal, the value rounds to zero and is stored as the empty text.
    QTest::newRow("below the decimals") << QString() << "1E-20"
                                        << "";
    // Group marks are read before the exponent is applied: 1234.5 divided by 100 is 12.345. The
    // group has to be whole; "1'00e3" is refused in the rows for typed amounts.
    QTest::newRow("grouped mantissa") << QString() << "1'234.5E-2"
                                      << "12.345000000000";
}

void TipoDefCampoConversioniTest::typedExponentIsRead()
{
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    RegionalSetup setup(locale);
    const TipoDefCampo def = definition(TVC_NUMERO, 12);
    QString value = def.ConvertiFromInputDati(typed, nullptr);
    // Called for its rewriting of the value. A refusal would show in the next comparison, because
    // the text would lack the twelve decimals.
    def.TestaValore(value);
    QCOMPARE(value, stored);
}

// A value below a millionth in a column of many decimals: the text it is
// stored as reads back as the same number from XML and in a copy between
// tables, whose cleaning ends a number at its first letter.
void TipoDefCampoConversioniTest::smallNumberKeepsItsValueThroughXmlAndCopies()
{
    RegionalSetup setup { QString() };
    for (const QString& value : { "0.00000012", "-0.0000001", "0.000000000003" }) {
        // The range crosses the point where the smallest value appears: 0.000000000003 rounds to
        // zero with 7 to 11 decimals and is kept from 12 on.
        for (int decimals = 7; decimals <= 14; ++decimals) {
            const TipoDefCampo def = definition(TVC_NUMERO, decimals);
            QString stored = value;
            // Each value must be accepted here, whereas the round trip through show and type back
            // skips refused ones.
            QCOMPARE(int(def.TestaValore(stored)), 0);
            const CDecimal expected
                = CDecimal(value).Arrotonda(CArrotonda(decimals, CArrotonda::ARROT_HALF_UP));
            const QString where = QStringLiteral("%1 with %2 decimals stored as %3")
                                      .arg(value)
                                      .arg(decimals)
                                      .arg(stored);
            QVERIFY2(CDecimal(stored) == expected, qPrintable(where));
            // Written out and read in by the same definition, so a notation that one side writes
            // and the other cannot read shows up as another number.
            const QString fromXml = def.ConvertiFromXML(def.ConvertiPerOutputXML(stored, nullptr));
            QVERIFY2(CDecimal(fromXml) == expected, qPrintable(where + " read from XML " + fromXml));
            const QString copied = def.ConvertiFromInternal(stored);
            QVERIFY2(CDecimal(copied) == expected, qPrintable(where + " copied " + copied));
        }
    }
}

void TipoDefCampoConversioniTest::forEditor_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    const QString none;
    const QString swiss = QStringLiteral("de_CH");
    QTest::newRow("text") << 0 << none << "a b"
                          << "a b";
    // Zeros at the end are cut, but the decimals are not rounded to the zero decimals of this
    // definition.
    QTest::newRow("number trailing zeros") << 2 << none << "12.34500"
                                           << "12.345";
    // The cut stops at two decimals: 12.000 becomes 12.00, not 12.
    QTest::newRow("number keeps two decimals") << 2 << none << "12.000"
                                               << "12.00";
    QTest::newRow("number german point") << 1 << "de_DE"
                                         << "1234.5"
                                         << "1234,5";
    // Group marks are left out for editing even where ConvertiPerOutput shows them.
    QTest::newRow("number never grouped") << 2 << "de_CH"
                                          << "1234567.25"
                                          << "1234567.25";
    // The year is written in full, so typing the text back does not depend on how a two-digit year
    // is completed.
    QTest::newRow("date with a four-digit year") << 3 << swiss << "20090706"
                                                 << "06.07.2009";
    QTest::newRow("time with milliseconds") << 4 << none << "123456789"
                                            << "12:34:56.789";
    // Parts that are zero are dropped from the end: first the milliseconds, then the seconds.
    // Hours and minutes stay, so the end of the day is 24:00, which converts back to 240000000
    // when typed.
    QTest::newRow("time with seconds") << 4 << none << "123456000"
                                       << "12:34:56";
    QTest::newRow("time of hours and minutes") << 4 << none << "123400000"
                                               << "12:34";
    QTest::newRow("end of day") << 4 << none << "240000000"
                                << "24:00";
    QTest::newRow("bool") << 5 << none << "1"
                          << "Yes";
    // A date-time goes to the editor unchecked, whatever its text is.
    QTest::newRow("iso date-time") << 6 << none << "x"
                                   << "x";
    QTest::newRow("html") << 22 << none << "<p>x</p>"
                          << "<p>x</p>";
    // An attachment has no text to edit, which matches the typed direction, where the result is
    // empty as well.
    QTest::newRow("mime") << 24 << none << mimeHtml << "";
    QTest::newRow("unnamed type") << 8 << none << "x"
                                  << "";
}

void TipoDefCampoConversioniTest::forEditor()
{
    QFETCH(int, tipo);
    QFETCH(QString, locale);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    RegionalSetup setup(locale);
    QCOMPARE(definition(tipo).ConvertiPerInputDati(value, nullptr), expected);
}

void TipoDefCampoConversioniTest::forOutput_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << 0 << 0 << "a"
                          << "#.00"
                          << "a";
    // Without a pattern the third decimal stays although the definition has two: showing a value
    // does not round it to the column's decimals.
    QTest::newRow("amount grouped") << 2 << 2 << "1234567.891"
                                    << ""
                                    << "1'234'567.891";
    // The pattern sets the decimals, and an amount is grouped although the pattern has no group
    // mark. A number with such a pattern, in the next row, is not grouped.
    QTest::newRow("amount by pattern") << 2 << 2 << "1234.567"
                                       << "#.00"
                                       << "1'234.57";
    QTest::newRow("number by pattern") << 1 << 2 << "1234.567"
                                       << "#.0"
                                       << "1234.6";
    // Rounded to the pattern's two decimals the value is zero, and a zero is shown as nothing, not
    // as 0.00.
    QTest::newRow("number rounding to zero") << 1 << 2 << "0.001"
                                             << "0.00"
                                             << "";
    QTest::newRow("date by format") << 3 << 0 << "20040301"
                                    << "dd-mm-yyyy"
                                    << "01-03-2004";
    // A stored date is eight digits. Other text is shown as nothing rather than as a wrong date.
    QTest::newRow("date not digits") << 3 << 0 << "2004-03-01"
                                     << "dd-mm-yyyy"
                                     << "";
    // Six digits are enough: the missing milliseconds are shown as 000.
    QTest::newRow("time by format") << 4 << 0 << "083328"
                                    << "hh:mm:ss.zzz"
                                    << "08:33:28.000";
    QTest::newRow("bool") << 5 << 0 << "1"
                          << ""
                          << "Yes";
    QTest::newRow("iso date-time") << 6 << 0 << "2024-01-02T03:04:05"
                                   << ""
                                   << "2024-01-02T03:04:05";
    // What is shown for an attachment is its content type, not its data.
    QTest::newRow("html content type") << 22 << 0 << mimeHtml << ""
                                       << "text/html";
    QTest::newRow("mime content type") << 24 << 0 << mimeHtml << ""
                                       << "text/html";
    // Just the entry "_0" is looked up, so another key gives nothing even with a content type in
    // it.
    QTest::newRow("mime other key only")
        << 24 << 0 << "{\"_attachements\":{\"k\":{\"contentType\":\"image/png\"}}}"
        << ""
        << "";
    QTest::newRow("mime not json") << 24 << 0 << "plain"
                                   << ""
                                   << "";
    QTest::newRow("unnamed type") << 9 << 0 << "x"
                                  << ""
                                  << "";
}

void TipoDefCampoConversioniTest::forOutput()
{
    QFETCH(int, tipo);
    QFETCH(int, decimals);
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // With no set-up the results are fixed, such as the apostrophe as group mark in the expected
    // texts.
    RegionalSetup setup { QString() };
    QCOMPARE(definition(tipo, decimals).ConvertiPerOutput(value, format, nullptr), expected);
}

void TipoDefCampoConversioniTest::cleaningAndXml_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("internal");
    QTest::addColumn<QString>("fromXml");
    QTest::addColumn<QString>("toXml");
    // Control characters are removed on the way in. On the way out to XML the text is passed as it
    // is.
    QTest::newRow("text") << 0 << "a\tb"
                          << "ab"
                          << "ab"
                          << "a\tb";
    // Reading stops at the second decimal point, so 12.34 is left of " 12.34.56"; the blank in
    // front is dropped.
    QTest::newRow("number") << 1 << " 12.34.56"
                            << "12.34"
                            << "12.34"
                            << " 12.34.56";
    QTest::newRow("amount") << 2 << "-12a3"
                            << "-12"
                            << "-12"
                            << "-12a3";
    // XML gets the date with dashes. Reading accepts both forms and brings them to eight digits.
    QTest::newRow("date") << 3 << "20110712"
                          << "20110712"
                          << "20110712"
                          << "2011-07-12";
    // Output expects the stored form: a date that already has dashes is written as nothing,
    // although the same text can be read.
    QTest::newRow("date with dashes") << 3 << "2011-07-12"
                                      << "20110712"
                                      << "20110712"
                                      << "";
    // Without a day there is no whole date, so nothing is read, not even the year and month.
    QTest::newRow("date too short") << 3 << "2011-07"
                                    << ""
                                    << ""
                                    << "";
    QTest::newRow("time") << 4 << "032104555"
                          << "032104555"
                          << "032104555"
                          << "03:21:04.555";
    // As with dates, separators are accepted on the way in, while a stored value that still has
    // them is written as nothing.
    QTest::newRow("time with colons") << 4 << "08:33:28.000"
                                      << "083328000"
                                      << "083328000"
                                      << "";
    // False is stored as the empty text, so "0" is not its stored form: both reading conversions
    // turn it into 1, unlike ConvertiFromInputDati, which takes a typed 0 as false.
    QTest::newRow("bool") << 5 << "0"
                          << "1"
                          << "1"
                          << "0";
    // Html and types without a name pass unchanged in all three directions, so a tab survives here
    // that text would lose.
    QTest::newRow("html") << 22 << "a\tb"
                          << "a\tb"
                          << "a\tb"
                          << "a\tb";
    QTest::newRow("unnamed type") << 7 << "a\tb"
                                  << "a\tb"
                                  << "a\tb"
                                  << "a\tb";
    QTest::newRow("empty") << 3 << ""
                           << ""
                           << ""
                           << "";
}

void TipoDefCampoConversioniTest::cleaningAndXml()
{
    QFETCH(int, tipo);
    QFETCH(QString, value);
    QFETCH(QString, internal);
    QFETCH(QString, fromXml);
    QFETCH(QString, toXml);
    // Runs under whatever set-up is in force: the internal and XML forms are expected to be the
    // same in every region.
    const TipoDefCampo def = definition(tipo);
    QCOMPARE(def.ConvertiFromInternal(value), internal);
    QCOMPARE(def.ConvertiFromXML(value), fromXml);
    QCOMPARE(def.ConvertiPerOutputXML(value, nullptr), toXml);
}

KIVARA_REGISTER_TEST(TipoDefCampoConversioniTest)

#include "tst_tipodefcampo_conversioni.moc"
