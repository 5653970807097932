/*
 * Checks how a TipoDefCampo describes a column type and how it tests values for it. The _data
 * slots build rows of types, limits and values, and Qt Test runs the slot of the matching name
 * once per row. The central path is TestaValore: it takes the value by reference, may rewrite it
 * to the form to be stored, and returns a code with 0 for accepted, so both the code and the text
 * left behind are compared. The other tests cover the defaults, the type names, the messages for
 * the codes and the per-type checks called directly.
 */
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "system/textdef.h"

#include <QTest>

namespace {
// Builds a text of count nines, the largest whole number of that length: digits(3, "-") gives
// -999. The rows at the size limit use it to step over the limit by one digit.
QString digits(int count, const QString& sign = QString())
{
    return sign + QString(count, QLatin1Char('9'));
}
} // namespace

// Q_OBJECT stands in a source file here, so the generated .moc has to be included after the class
// or the program does not link. A slot ending in _data feeds the slot named before the suffix, so
// the two must be renamed together.
class TipoDefCampoTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void descriptions();
    void messages_data();
    void messages();
    void testaValore_data();
    void testaValore();
    void textWithoutLimitIsCutAtTenMillion();
    void perTypeChecksIgnoreTheColumnType();
};

// Values must follow the order and the types of the addColumn calls. Type numbers without a name,
// such as 7 and 100, are expected to fall back to a maximum length of 0 and to count as numeric.
void TipoDefCampoTest::defaults_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("lunMax");
    QTest::addColumn<bool>("numeric");
    QTest::newRow("text") << 0 << 1024 << false;
    QTest::newRow("number") << 1 << 256 << true;
    QTest::newRow("amount") << 2 << 256 << true;
    QTest::newRow("date") << 3 << 256 << true;
    QTest::newRow("time") << 4 << 0 << true;
    QTest::newRow("true/false") << 5 << 5 << true;
    QTest::newRow("date-time") << 6 << 0 << true;
    QTest::newRow("unnamed type") << 7 << 0 << true;
    // IsNumeric() is false for text, html and mime. Dates, times and true/false count as numeric
    // too, so the answer does not mean that the value is a number.
    QTest::newRow("html") << 22 << 0 << false;
    QTest::newRow("mime") << 24 << 0 << false;
    QTest::newRow("beyond mime") << 100 << 0 << true;
}

void TipoDefCampoTest::defaults()
{
    QFETCH(int, tipo);
    QFETCH(int, lunMax);
    QFETCH(bool, numeric);
    // The braces matter: with parentheses the line would declare a function taking a parameter
    // named tipo, not an object.
    const TipoDefCampo def { TipoValoreCampo(tipo) };
    QCOMPARE(int(def.tipo), tipo);
    QCOMPARE(def.lunMax, lunMax);
    QCOMPARE(def.IsNumeric(), numeric);
    QCOMPARE(def.arrotonda, CArrotonda(0, CArrotonda::ARROT_HALF_UP));
    QCOMPARE(def.lunMinControllo, 0);
    QCOMPARE(def.extraNumero, 0);
    QVERIFY(!def.maiuscolo);
    QVERIFY(def.valMin.isEmpty() && def.valMax.isEmpty());
    QVERIFY(def.extraTesto1.isEmpty() && def.extraTesto2.isEmpty());
}

void TipoDefCampoTest::descriptions()
{
    const QStringList expected { "Text", "Number", "Amount", "Date", "Time", "True/False" };
    // The loop index is the type number, so the list has to stay in the order of the types.
    for (int tipo = 0; tipo < expected.size(); ++tipo)
        QCOMPARE(TipoDefCampo::GetDescrizione(tipo), expected.at(tipo));
    QCOMPARE(TipoDefCampo::GetDescrizione(22), QStringLiteral("Html"));
    QCOMPARE(TipoDefCampo::GetDescrizione(24), QStringLiteral("Mime"));
    // These numbers lie just beside the named types, and -1 below them all: each must give an
    // empty text. The message carries the number because the loop runs inside a single test.
    for (int tipo : { 6, 7, 23, 25, -1 })
        QVERIFY2(TipoDefCampo::GetDescrizione(tipo).isEmpty(), qPrintable(QString::number(tipo)));

    QCOMPARE(TipoDefCampo::GetTestoBool(true, nullptr), QStringLiteral("Yes"));
    QCOMPARE(TipoDefCampo::GetTestoBool(false, nullptr), QStringLiteral("No"));
}

void TipoDefCampoTest::messages_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    // Shared by the codes that have no text of their own. Code 3 is among them, although the
    // attachment check does return it.
    const QString undefined = QStringLiteral("Undefined error");
    QTest::newRow("unknown type") << 1 << "AppMsg::ERR_SCONOSCIUTOCAMPODATI"
                                  << "Error: unknown column type";
    QTest::newRow("column not found")
        << 2 << "AppMsg::ERR_LOCKCOL"
        << "Column not found: probably relates to a file created with a previous version";
    QTest::newRow("bad attachment") << 3 << "AppMsg::ERR_SCONOSCIUTO" << undefined;
    QTest::newRow("below minimum") << 4 << "AppMsg::ERR_INFERIOREMIN"
                                   << "Lower value has reached minimum allowed";
    QTest::newRow("above maximum") << 5 << "AppMsg::ERR_SUPERIOREMAX"
                                   << "Upper value has reached maximum allowed";
    QTest::newRow("bad date") << 6 << "AppMsg::ERR_DATAINESATTA"
                              << "Invalid date";
    QTest::newRow("not a number") << 7 << "AppMsg::ERR_VALNUMERICO"
                                  << "Must be a numeric value";
    QTest::newRow("bad time") << 8 << "AppMsg::ERR_ORAINESATTA"
                              << "Invalid time";
    QTest::newRow("too long") << 9 << "AppMsg::ERR_MAXLUNCAMPO"
                              << "Row length has reached maximum allowed: data not saved";
    // 0 stands for an accepted value; 10 and -1 lie just outside the codes 1 to 9 and must fall
    // back in the same way.
    QTest::newRow("valid") << 0 << "AppMsg::ERR_SCONOSCIUTO" << undefined;
    QTest::newRow("past the codes") << 10 << "AppMsg::ERR_SCONOSCIUTO" << undefined;
    QTest::newRow("negative") << -1 << "AppMsg::ERR_SCONOSCIUTO" << undefined;
}

void TipoDefCampoTest::messages()
{
    QFETCH(int, code);
    QFETCH(QString, id);
    QFETCH(QString, text);
    const TextDef message = TipoDefCampo::GetResourceMessErr(ErrCDSet(code));
    QCOMPARE(message.id(), id);
    QCOMPARE(message.source(), text);
    QCOMPARE(QString(message), text);
}

void TipoDefCampoTest::testaValore_data()
{
    QTest::addColumn<int>("tipo");
    // -1 keeps the type's default maximum length.
    QTest::addColumn<int>("lunMax");
    QTest::addColumn<int>("lunMinControllo");
    QTest::addColumn<bool>("maiuscolo");
    QTest::addColumn<QString>("valMin");
    QTest::addColumn<QString>("valMax");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("stored");

    // Fills the columns with the default settings, in the order declared above: no limits, no
    // upper case, zero decimals.
    auto row = [](const char* name, int tipo, const QString& value, int code,
                   const QString& stored) -> QTestData& {
        return QTest::newRow(name)
            << tipo << -1 << 0 << false << QString() << QString() << 0 << value << code << stored;
    };
    // The minimum comes before the maximum; an empty text means no limit on that side.
    auto limited = [](const char* name, int tipo, const QString& min, const QString& max,
                       const QString& value, int code, const QString& stored) -> QTestData& {
        return QTest::newRow(name)
            << tipo << -1 << 0 << false << min << max << 0 << value << code << stored;
    };
    auto rounded = [](const char* name, int decimals, const QString& value, int code,
                       const QString& stored) -> QTestData& {
        return QTest::newRow(name) << 1 << -1 << 0 << false << QString() << QString() << decimals
                                   << value << code << stored;
    };

    // Every type accepts the empty value, even an unknown one.
    for (int tipo : { 0, 1, 3, 4, 5, 6, 22, 24, 7, 100 })
        QTest::addRow("empty, type %d", tipo) << tipo << -1 << 0 << false << QString() << QString()
                                              << 0 << QString() << 0 << QString();

    // Text: cut, upper case and limits compared as texts.
    QTest::newRow("text cut to the maximum")
        << 0 << 5 << 0 << false << QString() << QString() << 0 << "abcdefgh" << 0 << "abcde";
    // The value has five UTF-16 units: a, b, two for the emoji, c. A cut at 3 would leave half of
    // the emoji, so the cut moves back to 2.
    QTest::newRow("text cut keeps surrogate pairs whole")
        << 0 << 3 << 0 << false << QString() << QString() << 0 << QString::fromUtf8("ab\U0001F600c")
        << 0 << "ab";
    QTest::newRow("text upper case") << 0 << -1 << 0 << true << QString() << QString() << 0
                                     << "caffè" << 0 << QString::fromUtf8("CAFFÈ");
    // Below lunMinControllo neither upper case nor limits apply: "ab" has 2 of 3 characters and
    // stays as it is. With "abc" in the next row both apply, and "ABC" sorts below "M", hence code
    // 4.
    QTest::newRow("text below the check length skips the rest")
        << 0 << -1 << 3 << true << "M" << QString() << 0 << "ab" << 0 << "ab";
    QTest::newRow("text at the check length is checked")
        << 0 << -1 << 3 << true << "M" << QString() << 0 << "abc" << 4 << "ABC";
    // Upper case comes before the limits and is not undone by a refusal: "cat" becomes "CAT",
    // which sorts after "B".
    QTest::newRow("text upper case kept when refused")
        << 0 << -1 << 0 << true << QString() << "B" << 0 << "cat" << 5 << "CAT";
    // The first characters decide: "1" sorts before "9", whatever the numbers are.
    limited("text 10 sorts below a maximum of 9", 0, QString(), "9", "10", 0, "10");
    limited("text 10 sorts below a minimum of 9", 0, "9", QString(), "10", 4, "10");
    limited("text equal to the limits", 0, "abc", "abc", "abc", 0, "abc");
    limited("text above the maximum", 0, QString(), "abc", "abd", 5, "abd");

    // Number and amount: decimals, limits compared as numbers, length of the stored text.
    row("number zero", 1, "0", 0, "");
    // Zero is stored as the empty text, with or without decimals or a sign.
    row("number zero with decimals", 1, "0.00", 0, "");
    row("number minus zero", 2, "-0", 0, "");
    // Needs decimal arithmetic: as a double, 1.005 lies slightly below the half and would round to
    // 1.00.
    rounded("number rounded half up", 2, "1.005", 0, "1.01");
    rounded("number padded to the decimals", 2, "12", 0, "12.00");
    rounded("number rounding to zero", 2, "0.004", 0, "");
    // The room for whole digits depends on the decimals: 24 digits fit with 2 decimals, 28 with
    // none. One digit more is refused and left without padding, with code 5 for a positive number
    // and 4 for a negative one.
    rounded("24 digits with 2 decimals", 2, digits(24), 0, digits(24) + ".00");
    rounded("25 digits with 2 decimals", 2, digits(25), 5, digits(25));
    rounded("24 digits negative with 2 decimals", 2, digits(24, "-"), 0, digits(24, "-") + ".00");
    rounded("25 digits negative with 2 decimals", 2, digits(25, "-"), 4, digits(25, "-"));
    rounded("28 digits with 0 decimals", 0, digits(28), 0, digits(28));
    rounded("29 digits with 0 decimals", 0, digits(29), 5, digits(29));
    rounded("29 digits negative with 0 decimals", 0, digits(29, "-"), 4, digits(29, "-"));
    rounded("30 digits negative with 0 decimals", 0, digits(30, "-"), 4, digits(30, "-"));
    rounded("beyond 34 digits is too large, not empty", 0, digits(36) + "1", 5, digits(36) + "1");
    limited("number equal to the minimum", 1, "5", "9", "5", 0, "5");
    limited("number equal to the maximum", 2, "5", "9", "9.0", 0, "9");
    limited("number 10 above a maximum of 9", 1, QString(), "9", "10", 5, "10");
    limited("number below the minimum", 1, "-5", QString(), "-5.01", 4, "-5.01");
    // Zero is accepted although 0 is below the minimum of 5, and is stored as the empty text.
    limited("zero passes any minimum", 1, "5", QString(), "0.0", 0, "");
    row("number that is text", 1, "abc", 7, "abc");
    // The check expects a decimal point. Regional marks have to be turned into it beforehand, by
    // ConvertiFromInputDati.
    row("number with a comma", 2, "1,5", 7, "1,5");
    row("number infinity", 1, "Infinity", 7, "Infinity");
    row("number not-a-number word", 2, "NaN", 7, "NaN");

    // Dates are checked and normalised by the calendar.
    row("leap day", 3, "20240229", 0, "20240229");
    row("no leap day", 3, "20230229", 6, "20230229");
    row("date all zeros", 3, "00000000", 0, "");
    // A text with a character no stored date has is refused as written,
    // never emptied without a word.
    row("date with letters", 3, "2024o101", 6, "2024o101");
    row("date not a number", 3, "2024-01-01x", 6, "2024-01-01x");
    row("date negative", 3, "-20240101", 6, "-20240101");

    // Times.
    row("end of day", 4, "240000000", 0, "240000000");
    // Hour 24 is valid just as the end of the day: a single minute or millisecond more makes it an
    // invalid time.
    row("hour 24 and a millisecond", 4, "240000001", 8, "240000001");
    row("hour 24 and a minute", 4, "240100000", 8, "240100000");
    row("hour 25", 4, "250000000", 8, "250000000");
    row("minute 60", 4, "126000000", 8, "126000000");
    row("second 60", 4, "123460000", 8, "123460000");
    row("time with milliseconds", 4, "123456789", 0, "123456789");
    row("time of hours and minutes", 4, "1230", 0, "1230");
    row("time of zeros", 4, "000000000", 0, "");
    row("time not starting with a digit", 4, "ab", 0, "");
    // The parts are read as the integers they begin with, the value as it is.
    row("time with letters", 4, "24ab00000", 0, "24ab00000");
    row("time of digits and letters", 4, "1234ab", 0, "1234ab");
    row("time with a letter in the minutes", 4, "1261x", 8, "1261x");
    row("time longer than nine digits", 4, "1234567890", 0, "1234567890");

    // True/False.
    row("false as 0", 5, "0", 0, "");
    row("false as blanks and zeros", 5, "  000  ", 0, "");
    row("true as 10", 5, "10", 0, "1");
    row("true as x", 5, "x", 0, "1");
    // The check reads zeros and blanks as false. The word no becomes the empty text earlier, in
    // ConvertiFromInputDati, so typed text has to pass through that first.
    row("the word No is true here", 5, "No", 0, "1");

    // Date-time in ISO form.
    row("iso date-time", 6, "2024-01-02T03:04:05", 0, "2024-01-02T03:04:05");
    row("iso month 13", 6, "2024-13-02T03:04:05", 6, "2024-13-02T03:04:05");
    row("iso words", 6, "yesterday", 6, "yesterday");

    // Attachments.
    row("html plain text", 22, "<p>plain</p>", 3, "");
    // A refused attachment is emptied as well, whereas a refused number or date keeps its text.
    row("mime plain text", 24, "plain", 3, "");
    row("mime json", 24, "{\"a\":\"1\"}", 0, "{\"a\":\"1\"}");
    row("html json array", 22, "[]", 0, "[]");

    // Types without a check.
    row("type 7", 7, "x", 1, "x");
    row("type 23", 23, "x", 1, "x");
    row("type 100", 100, "x", 1, "x");
}

void TipoDefCampoTest::testaValore()
{
    QFETCH(int, tipo);
    QFETCH(int, lunMax);
    QFETCH(int, lunMinControllo);
    QFETCH(bool, maiuscolo);
    QFETCH(QString, valMin);
    QFETCH(QString, valMax);
    QFETCH(int, decimals);
    QFETCH(QString, value);
    QFETCH(int, code);
    QFETCH(QString, stored);

    TipoDefCampo def { TipoValoreCampo(tipo) };
    // 0 is a setting of its own, so a negative number marks the rows that keep the default.
    if (lunMax >= 0)
        def.lunMax = lunMax;
    def.lunMinControllo = lunMinControllo;
    def.maiuscolo = maiuscolo;
    def.SetValMin(valMin);
    def.SetValMax(valMax);
    def.arrotonda.setDecimals(decimals);
    QCOMPARE(int(def.TestaValore(value)), code);
    QCOMPARE(value, stored);
}

void TipoDefCampoTest::textWithoutLimitIsCutAtTenMillion()
{
    TipoDefCampo def(TVC_TESTO);
    // 0 does not mean an empty cell: the text is then cut at ten million characters. The test
    // starts one above that, then goes one below, where nothing may be cut.
    def.lunMax = 0;
    QString value(10000001, QLatin1Char('a'));
    QCOMPARE(int(def.TestaValore(value)), 0);
    QCOMPARE(value.size(), 10000000);
    value.chop(1);
    QCOMPARE(int(def.TestaValore(value)), 0);
    QCOMPARE(value.size(), 9999999);
}

// The method called decides which check runs, not tipo. The other settings still count: TestaTesto
// on a number column cuts 300 characters to that column's lunMax of 256.
void TipoDefCampoTest::perTypeChecksIgnoreTheColumnType()
{
    const TipoDefCampo text(TVC_TESTO);
    QString value = QStringLiteral("0.00");
    QCOMPARE(int(text.TestaNumero(value)), 0);
    QCOMPARE(value, QString());
    value = QStringLiteral("x");
    QCOMPARE(int(text.TestaMimeType(value)), 3);
    QCOMPARE(value, QString());

    const TipoDefCampo number(TVC_NUMERO);
    value = QString(300, QLatin1Char('z'));
    QCOMPARE(int(number.TestaTesto(value)), 0);
    QCOMPARE(value.size(), 256);
}

KIVARA_REGISTER_TEST(TipoDefCampoTest)

#include "tst_tipodefcampo.moc"
