/*
 * Checks how values pass between scripts, the program's internal form and the user's regional
 * form. Most tests set up regional marks, evaluate one expression on the Converter object and
 * compare its result as text; others call the C++ tools directly or convert a bank statement.
 * Where messages matter, a test installs its own message manager first, because a value that can't
 * be read gives an empty result and the reason appears only there. The regional set-up is shared
 * program state and so has to be in place before the script runs.
 */
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jsdataconvertionfunctions.h"
#include "kivapp/filtri/jsscripts/jsdataconvertiontools.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QJSEngine>
#include <QTest>

#include <memory>

using JsScripts::JsDataConvertionFunctions;
using JsScripts::JsDataConvertionTools;

namespace {

// A regional set-up with "'" grouping, "." decimals and a two-digit year.
struct SwissSetup
{
    // The member is built before the constructor's body runs, so these three values are set after
    // the en_US set-up is in place. Assigned earlier, they could be lost to it.
    SwissSetup()
        : regional(QStringLiteral("en_US"))
    {
        CStart::setupInt->groupSeparator = QLatin1Char('\'');
        CStart::setupInt->decimalPoint = QLatin1Char('.');
        CStart::setupInt->shortDateFormat = QStringLiteral("dd.MM.yy");
    }
    RegionalSetup regional;
};

struct ConverterEngine
{
    ConverterEngine()
    {
        // The converter's parent is the engine, so the engine deletes it and the garbage collector
        // leaves it alone.
        engine.globalObject().setProperty(
            QStringLiteral("Converter"), engine.newQObject(new JsDataConvertionFunctions(&engine)));
    }

    // Gives each result as text, so rows expect "true" or "-1" for booleans and numbers. An
    // exception becomes its error text, which fails the comparison and is logged as well.
    QString text(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result.toString();
    }

    QJSEngine engine;
};

} // namespace

// Conversions between the script form, the internal form and the user's form.
class JsDataConvertionFunctionsTest : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
    void valuesReadWholeOrNamed_data();
    void valuesReadWholeOrNamed();
    void toolsForTheOtherObjects();
    void mt940StatementAsArrays();
};

void JsDataConvertionFunctionsTest::conversions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // Zero is written as an empty text in the internal form, the same as a value that can't be
    // read.
    QTest::newRow("number 0") << "Converter.toInternalNumberFormat(0)"
                              << "";
    QTest::newRow("number 1.5") << "Converter.toInternalNumberFormat(1.5)"
                                << "1.5";
    // Plain decimals whatever the size: tables read no exponent form.
    QTest::newRow("tiny number") << "Converter.toInternalNumberFormat(1e-7)"
                                 << "0.0000001";
    QTest::newRow("tiny negative") << "Converter.toInternalNumberFormat(-2.5e-10)"
                                   << "-0.00000000025";
    QTest::newRow("huge number") << "Converter.toInternalNumberFormat(1e21)"
                                 << "1000000000000000000000";
    // The apostrophe is the grouping mark of this set-up and falls away, while the final zero
    // stays: the digits are taken over as typed.
    QTest::newRow("grouped text") << "Converter.toInternalNumberFormat(\"1'234.50\")"
                                  << "1234.50";
    // The second argument names the decimal mark and overrules the region. With the comma as
    // decimal, the point in '1.234,50' can only be grouping.
    QTest::newRow("comma separator") << "Converter.toInternalNumberFormat('1.234,50', ',')"
                                     << "1234.50";
    QTest::newRow("object") << "Converter.toInternalNumberFormat({})"
                            << "";
    QTest::newRow("undefined") << "Converter.toInternalNumberFormat(undefined)"
                               << "";
    // Two decimals are the default, so 1234.567 is rounded up to 1'234.57.
    QTest::newRow("locale number") << "Converter.toLocaleNumberFormat('1234.567')"
                                   << "1'234.57";
    // The arguments after the value are the number of decimals and whether a zero is shown. Left
    // out, a zero appears as "0.00", as the next row shows.
    QTest::newRow("locale zero hidden") << "Converter.toLocaleNumberFormat('0', 2, false)"
                                        << "";
    QTest::newRow("locale zero shown") << "Converter.toLocaleNumberFormat('0')"
                                       << "0.00";
    QTest::newRow("locale from number") << "Converter.toLocaleNumberFormat(-1234.5, 1)"
                                        << "-1'234.5";
    QTest::newRow("locale garbage") << "Converter.toLocaleNumberFormat(null)"
                                    << "";
    QTest::newRow("internal date empty") << "Converter.toInternalDateFormat('')"
                                         << "";
    // A number isn't taken for a date, even when its digits would form one.
    QTest::newRow("internal date number") << "Converter.toInternalDateFormat(20240131)"
                                          << "";
    QTest::newRow("internal date undefined") << "Converter.toInternalDateFormat(undefined)"
                                             << "";
    // Script months count from 0, so this is 31 January, late in the evening of local time. Going
    // through UTC could move it to another day in some time zones.
    QTest::newRow("internal date of Date")
        << "Converter.toInternalDateFormat(new Date(2024, 0, 31, 23, 30))"
        << "2024-01-31";
    // The typed date follows the dd.MM.yy of the set-up, and the year 24 is read as 2024.
    QTest::newRow("internal date typed") << "Converter.toInternalDateFormat('31.01.24')"
                                         << "2024-01-31";
    // The regional format has a two-digit year, but the output shows all four digits.
    QTest::newRow("locale date four-digit year") << "Converter.toLocaleDateFormat('2024-01-31')"
                                                 << "31.01.2024";
    QTest::newRow("locale date format")
        << "Converter.toLocaleDateFormat('2024-01-31', 'yyyy/MM/dd')"
        << "2024/01/31";
    QTest::newRow("locale date of number") << "Converter.toLocaleDateFormat(5)"
                                           << "";
    // A point is accepted between hours and minutes, and the seconds are filled in.
    QTest::newRow("internal time") << "Converter.toInternalTimeFormat('14.30')"
                                   << "14:30:00";
    // Midnight gives an empty text, as zero does for numbers.
    QTest::newRow("internal time zero") << "Converter.toInternalTimeFormat('00:00')"
                                        << "";
    QTest::newRow("locale time") << "Converter.toLocaleTimeFormat('14:30:00')"
                                 << "14:30";
    // Digits are compared by their value, so 2 comes before 10; plain text order would put 'a10'
    // first.
    QTest::newRow("natural order") << "Converter.naturalCompare('a2', 'a10') < 0"
                                   << "true";
    QTest::newRow("case ignored") << "Converter.naturalCompare('abc', 'ABC', false)"
                                  << "0";
    QTest::newRow("case kept") << "Converter.naturalCompare('abc', 'ABC') !== 0"
                               << "true";
    QTest::newRow("xml compact") << "Converter.xmlToJson('<a><b>1</b></a>', 0).indexOf('\\n')"
                                 << "-1";
    QTest::newRow("xml indented") << "Converter.xmlToJson('<a><b>1</b></a>').indexOf('\\n') > 0"
                                  << "true";
    // An unclosed element throws no script error but gives an object with one empty key.
    QTest::newRow("xml broken") << "Converter.xmlToJson('<a>', 0)"
                                << "{\"\":{}}";
    // The position is greater than 0 because other text comes before the element in the result.
    QTest::newRow("json to xml") << "Converter.jsonToXml('{\"a\": {\"#text\": \"x\"}}')"
                                    ".indexOf('<a>x</a>') > 0"
                                 << "true";
}

void JsDataConvertionFunctionsTest::conversions()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // The regional marks come first, then the engine, and both are made anew for each row, so no
    // row sees what another left behind.
    SwissSetup swiss;
    ConverterEngine c;
    QCOMPARE(c.text(code), expected);
}

void JsDataConvertionFunctionsTest::valuesReadWholeOrNamed_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // The message that names the value left out; empty when it was read.
    QTest::addColumn<QString>("named");
    // "swiss" is no locale name but a key of this test, which picks SwissSetup; another value goes
    // to RegionalSetup as it is.
    const QString swiss = QStringLiteral("swiss");
    const QString english = QStringLiteral("en_US");
    const QString number = QStringLiteral("Must be a numeric value");
    const QString date = QStringLiteral("Invalid date");
    const QString c = QStringLiteral("Converter.");

    QTest::newRow("exponent text") << swiss << c + "toInternalNumberFormat('1e-7')"
                                   << "0.0000001"
                                   << "";
    QTest::newRow("exponent text, English") << english << c + "toInternalNumberFormat('1e-7')"
                                            << "0.0000001"
                                            << "";
    QTest::newRow("exponent text, decimal given")
        << swiss << c + "toInternalNumberFormat('2.5E-3', '.')"
        << "0.0025"
        << "";
    // With English marks the comma groups thousands, and seven digits after it are no group.
    // Dropping the comma would turn the small figure into 1, so the value is refused.
    QTest::newRow("decimal comma where the comma groups")
        << english << c + "toInternalNumberFormat('0,0000001')"
        << "" << number;
    QTest::newRow("English grouping") << english << c + "toInternalNumberFormat('1,234.50')"
                                      << "1234.50"
                                      << "";
    QTest::newRow("apostrophe where it does not group")
        << english << c + "toInternalNumberFormat(\"1'000.50\")"
        << "" << number;
    QTest::newRow("currency around the figure")
        << swiss << c + "toInternalNumberFormat(\"CHF 1'234.50\")"
        << "1234.50"
        << "";
    // Letters after the figure make it unreadable, whereas a currency code before it is accepted,
    // with a blank or joined as in 'USD12'.
    QTest::newRow("letters joined to the figure") << swiss << c + "toInternalNumberFormat('12abc')"
                                                  << "" << number;
    QTest::newRow("plus, decimal given")
        << swiss << c + "toInternalNumberFormat(\"+1'234.50\", '.')"
        << "1234.50"
        << "";
    QTest::newRow("plus, figure alone") << swiss << c + "toInternalNumberFormat('+12.50', '.')"
                                        << "12.50"
                                        << "";
    QTest::newRow("plus, regional marks") << english << c + "toInternalNumberFormat('+1,234.50')"
                                          << "1234.50"
                                          << "";
    QTest::newRow("currency code joined") << swiss << c + "toInternalNumberFormat('USD12', '.')"
                                          << "12"
                                          << "";
    // The text isn't evaluated: neither 3 nor 12 comes out, but the message.
    QTest::newRow("no computation") << swiss << c + "toInternalNumberFormat('1+2')"
                                    << "" << number;
    QTest::newRow("blank groups, decimal given")
        << swiss << c + "toInternalNumberFormat('1 234,50', ',')"
        << "1234.50"
        << "";
    // The point would be a grouping mark here, but two digits follow it and not three. Reading on
    // would make 1250 out of 12.50.
    QTest::newRow("point where the comma is the decimal")
        << swiss << c + "toInternalNumberFormat('12.50', ',')"
        << "" << number;
    // A minus is not accepted behind the figure, so the amount can't lose its sign unnoticed.
    QTest::newRow("sign after the figure") << swiss << c + "toInternalNumberFormat('5,00-', ',')"
                                           << "" << number;
    QTest::newRow("not a number") << swiss << c + "toInternalNumberFormat(NaN)"
                                  << "" << number;

    QTest::newRow("typed date") << swiss << c + "toInternalDateFormat('31.12.23')"
                                << "2023-12-31"
                                << "";
    QTest::newRow("typed date and time") << swiss << c + "toInternalDateFormat('31.12.2023 10:15')"
                                         << "2023-12-31"
                                         << "";
    // The given format replaces the regional one, and its small "mm" stands for the month. Without
    // the format the same text is among the refused dates below.
    QTest::newRow("typed date in a given format")
        << swiss << c + "toInternalDateFormat('2023-12-31', 'yyyy-mm-dd')"
        << "2023-12-31"
        << "";
    // Each of these fails for its own reason, such as a foreign separator, a stray character or a
    // day that February doesn't have. The typed text is part of the row's name, so a failure shows
    // which one it was.
    for (const char* typed : { "31x12x2023", "2023-12-31", "31122023x", "31.12.2x.023",
             "3.1.12.2023", "31.02.24", "soon" })
        QTest::addRow("typed date %s", typed)
            << swiss << c + QStringLiteral("toInternalDateFormat('%1')").arg(typed) << "" << date;
    // Here the input is the internal form and not the user's. A time after the "T" is allowed and
    // left out of the result.
    QTest::newRow("ISO date-time") << swiss << c + "toLocaleDateFormat('2024-01-10T10:15:00Z')"
                                   << "10.01.2024"
                                   << "";
    QTest::newRow("ISO date with a letter") << swiss << c + "toLocaleDateFormat('2024-01-1x0')"
                                            << "" << date;
    // The date part alone would be valid, but an impossible time makes the whole value unreadable.
    QTest::newRow("ISO time out of range") << swiss << c + "toLocaleDateFormat('2024-01-10T25:99')"
                                           << "" << date;

    // A typed time's fraction of a second is its decimals, kept to the
    // millisecond.
    QTest::newRow("time in tenths") << swiss << c + "toInternalTimeFormat('12:30:45.5')"
                                    << "12:30:45.500"
                                    << "";
    QTest::newRow("time in hundredths") << swiss << c + "toInternalTimeFormat('12:30:45.05')"
                                        << "12:30:45.050"
                                        << "";
    QTest::newRow("time in thousandths") << swiss << c + "toInternalTimeFormat('12:30:45.005')"
                                         << "12:30:45.005"
                                         << "";
    // The fourth decimal is cut off, not rounded: .1255 gives .125 and not .126.
    QTest::newRow("time finer than a millisecond")
        << swiss << c + "toInternalTimeFormat('12:30:45.1255')"
        << "12:30:45.125"
        << "";
}

// A value a script gives is read whole, or left out and named in a message.
void JsDataConvertionFunctionsTest::valuesReadWholeOrNamed()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QFETCH(QString, named);
    // The messages object is declared before the managers that refer to it, so it outlives them.
    // The display is switched off so that no message is shown during the test.
    MsgMgr messages;
    messages.SetMsgDisplay(false);
    ScopedManagers managers;
    managers.set(&messages);
    // Exactly one of the two is created, and the pointers keep it alive until the end of the test,
    // beyond the if block that makes it.
    std::unique_ptr<SwissSetup> swiss;
    std::unique_ptr<RegionalSetup> other;
    if (locale == QLatin1String("swiss"))
        swiss = std::make_unique<SwissSetup>();
    else
        other = std::make_unique<RegionalSetup>(locale);
    ConverterEngine c;
    QCOMPARE(c.text(code), expected);
    const QList<TipoMessaggio> listed = messages.GetListaMessaggi();
    if (named.isEmpty()) {
        // The failure text can be evaluated even when the check passes. value(0) gives an empty
        // message for an empty list, where first() would have nothing to return.
        QVERIFY2(listed.isEmpty(), qPrintable(listed.value(0).testo));
    } else {
        // One bad value must give exactly one message, so a conversion that reports the same fault
        // twice fails here.
        QCOMPARE(listed.size(), 1);
        QCOMPARE(listed.first().testo, named);
    }
}

void JsDataConvertionFunctionsTest::toolsForTheOtherObjects()
{
    SwissSetup swiss;
    QJSEngine engine;
    // This form has no dashes, "20240229", unlike the "2024-01-31" that the Converter gives to
    // scripts. The day exists because 2024 is a leap year.
    QCOMPARE(JsDataConvertionTools::toKivaraDateFormat(QJSValue(QStringLiteral("2024-02-29"))),
        QStringLiteral("20240229"));
    // A day that does not exist is no date.
    QCOMPARE(JsDataConvertionTools::toKivaraDateFormat(QJSValue(QStringLiteral("2023-02-30"))),
        QString());
    // Month 11 is December. Five minutes past midnight in local time must stay on the 31st.
    QCOMPARE(JsDataConvertionTools::toKivaraDateFormat(
                 engine.evaluate(QStringLiteral("new Date(2024, 11, 31, 0, 5)"))),
        QStringLiteral("20241231"));
    QCOMPARE(JsDataConvertionTools::toKivaraDateFormat(QJSValue(5)), QString());
    QCOMPARE(JsDataConvertionTools::toKivaraNumberFormat(QJSValue(2.25), QString()),
        QStringLiteral("2.25"));
}

void JsDataConvertionFunctionsTest::mt940StatementAsArrays()
{
    MsgMgr messages;
    messages.SetMsgDisplay(false);
    ScopedManagers managers;
    managers.set(&messages);
    ConverterEngine e;
    // Set as a property, so the line ends reach the converter as real characters without a second
    // round of escaping in script text.
    e.engine.globalObject().setProperty(QStringLiteral("statement"),
        QStringLiteral(":20:X\r\n:25:CH1234\r\n:60F:C230101EUR100,00\r\n"
                       ":61:2301050104C1234,56NTRF\r\n:86:Salary\r\nJanuary\r\n"
                       ":61:230106D10,NCHG\r\n:86:Fees\r\n:62F:C230106EUR1324,56\r\n"));
    // The first entry carries the dates 230105 and 0104, and the second of them is used:
    // 2023-01-04. The text comes joined by a blank and again with its line break. The credit C
    // fills the fourth column, the debit D the fifth, where "10," becomes 10.00.
    QCOMPARE(e.text(QStringLiteral("JSON.stringify(Converter.mt940ToArray(statement))")),
        QStringLiteral("[[\"2023-01-04\",\"Salary January\",\"Salary\\nJanuary\",\"1234.56\",\"\"],"
                       "[\"2023-01-06\",\"Fees\",\"Fees\",\"\",\"10.00\"]]"));
    // A text that is no statement gives an empty array, so a script can loop over the result
    // without checking it first.
    QCOMPARE(e.text(QStringLiteral("JSON.stringify(Converter.mt940ToArray('no statement'))")),
        QStringLiteral("[]"));
    QVERIFY(!messages.GetListaMessaggi().isEmpty());
    QCOMPARE(messages.GetListaMessaggi().last().testo, QStringLiteral("Invalid file format"));
    // The user is told, also with the display switched off before.
    QVERIFY(messages.IsMsgDisplay());
    // A damaged entry must still give an array and not a script error, so only the opening bracket
    // is compared.
    QCOMPARE(e.text(QStringLiteral("JSON.stringify(Converter.mt940ToArray(':61:garbage\\n:86:'))"))
                 .left(1),
        QStringLiteral("["));
}

KIVARA_REGISTER_TEST(JsDataConvertionFunctionsTest)
#include "tst_jsdataconvertionfunctions.moc"
