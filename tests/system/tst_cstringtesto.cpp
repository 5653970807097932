#include "devtools/testregistry.h"
#include "system/cstringtesto.h"

#include <QLocale>
#include <QTest>

namespace {
int sign(int v)
{
    return (v > 0) - (v < 0);
}
} // namespace

// The expected orders hold both under a real collation and under the plain
// code-point order of the C locale the tests run in.
class CStringTestoTest : public QObject
{
    Q_OBJECT

private slots:
    void compareString_data();
    void compareString();
    void compareStringIsAntisymmetric();
    void cLocaleOrdersByLetters_data();
    void cLocaleOrdersByLetters();
    void compareStringAlphaNumeric_data();
    void compareStringAlphaNumeric();
    void findText_data();
    void findText();
    void replaceAllOccurence_data();
    void replaceAllOccurence();
    void replaceFirstOccurence_data();
    void replaceFirstOccurence();
    void getToken_data();
    void getToken();
    void smallHelpers();
    void getFixedLength_data();
    void getFixedLength();
    void getCamelCasedString_data();
    void getCamelCasedString();
};

void CStringTestoTest::compareString_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");

    QTest::newRow("both empty") << QString() << QString() << true << 0;
    QTest::newRow("null and zero-length") << QString() << QStringLiteral("") << true << 0;
    QTest::newRow("empty before blank") << QString() << QStringLiteral(" ") << true << -1;
    QTest::newRow("empty before digit") << QString() << QStringLiteral("4") << true << -1;
    QTest::newRow("letter after empty") << QStringLiteral("X") << QString() << true << 1;
    QTest::newRow("plain order") << QStringLiteral("abc") << QStringLiteral("abd") << true << -1;
    QTest::newRow("equal") << QStringLiteral("Konto") << QStringLiteral("Konto") << true << 0;
    QTest::newRow("case ignored") << QStringLiteral("mar") << QStringLiteral("MAR") << false << 0;
    QTest::newRow("accented case ignored")
        << QString::fromUtf8("élan") << QString::fromUtf8("ÉLAN") << false << 0;
    QTest::newRow("sharp s upper-cases to SS")
        << QString::fromUtf8("straße") << QStringLiteral("STRASSE") << false << 0;
    QTest::newRow("case ignored still orders")
        << QStringLiteral("abc") << QStringLiteral("ABD") << false << -1;
}

void CStringTestoTest::compareString()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    QCOMPARE(sign(CStringTesto::compareString(a, b, caseSensitive)), expected);
}

void CStringTestoTest::compareStringIsAntisymmetric()
{
    const QStringList texts { QString(), QStringLiteral(" "), QStringLiteral("4"),
        QStringLiteral("a10"), QStringLiteral("a9"), QStringLiteral("X"), QStringLiteral("mara"),
        QStringLiteral("ma") };
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            for (bool cs : { true, false }) {
                QCOMPARE(sign(CStringTesto::compareString(a, b, cs)),
                    -sign(CStringTesto::compareString(b, a, cs)));
                QCOMPARE(sign(CStringTesto::compareStringAlphaNumeric(a, b, cs)),
                    -sign(CStringTesto::compareStringAlphaNumeric(b, a, cs)));
            }
        }
    }
}

void CStringTestoTest::cLocaleOrdersByLetters_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");

    // The C locale's code-unit order would put every upper-case letter
    // first; the texts still sort by their letters, lower case first.
    QTest::newRow("mar before MAR") << QStringLiteral("mar") << QStringLiteral("MAR") << true << -1;
    QTest::newRow("aa before Kiv") << QStringLiteral("aa") << QStringLiteral("Kiv") << true << -1;
    QTest::newRow("kiv before Kiv") << QStringLiteral("kiv") << QStringLiteral("Kiv") << true << -1;
    QTest::newRow("accent beside its letter")
        << QString::fromUtf8("\u00e9t\u00e9") << QStringLiteral("fa") << false << -1;
}

void CStringTestoTest::cLocaleOrdersByLetters()
{
    if (QLocale().language() != QLocale::C)
        QFAIL("the tests run under the C locale");
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    QCOMPARE(sign(CStringTesto::compareString(a, b, caseSensitive)), expected);
    QCOMPARE(sign(CStringTesto::compareStringAlphaNumeric(a, b, caseSensitive)), expected);
}

void CStringTestoTest::compareStringAlphaNumeric_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");

    QTest::newRow("both empty") << QString() << QString() << true << 0;
    QTest::newRow("empty first") << QString() << QStringLiteral("4") << true << -1;
    QTest::newRow("empty second") << QStringLiteral(" ") << QString() << true << 1;
    QTest::newRow("numbers by value") << QStringLiteral("a10") << QStringLiteral("a9") << true << 1;
    QTest::newRow("leading zeros ignored")
        << QStringLiteral("a007") << QStringLiteral("a7") << true << 0;
    QTest::newRow("longer text after prefix")
        << QStringLiteral("mar") << QStringLiteral("ma") << true << 1;
    QTest::newRow("prefix before longer")
        << QStringLiteral("mar") << QStringLiteral("mara") << true << -1;
    QTest::newRow("letters compared as words")
        << QStringLiteral("mar") << QStringLiteral("nn") << true << -1;
    QTest::newRow("digit before letter")
        << QStringLiteral("0") << QStringLiteral("X") << true << -1;
    QTest::newRow("letter after digit") << QStringLiteral("a") << QStringLiteral("1") << true << 1;
    QTest::newRow("case ignored") << QStringLiteral("a") << QStringLiteral("A") << false << 0;
    QTest::newRow("numbers then rest")
        << QStringLiteral("x2y") << QStringLiteral("x2z") << true << -1;
    QTest::newRow("number then longer rest")
        << QStringLiteral("x10b") << QStringLiteral("x010") << true << 1;
    // Digit runs past the 32-bit range are still compared by value.
    QTest::newRow("beyond 32 bits, wrap would give 0")
        << QStringLiteral("n4294967296") << QStringLiteral("n0") << true << 1;
    QTest::newRow("beyond 64 bits") << QStringLiteral("x12345678901234567890")
                                    << QStringLiteral("x12345678901234567891") << true << -1;
    QTest::newRow("more digits is larger")
        << QStringLiteral("99999999999") << QStringLiteral("100000000000") << true << -1;
    QTest::newRow("long run of zeros")
        << QStringLiteral("000000000000000000000000001") << QStringLiteral("1") << true << 0;
    QTest::newRow("all zeros equal zero")
        << QStringLiteral("v000000000000000000000") << QStringLiteral("v0") << true << 0;
    QTest::newRow("arabic-indic digits by value")
        << QString::fromUtf8("a\u0661\u0660") << QStringLiteral("a9") << true << 1;
    QTest::newRow("fullwidth equals ascii")
        << QString::fromUtf8("a\uFF13") << QStringLiteral("a3") << true << 0;
}

void CStringTestoTest::compareStringAlphaNumeric()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    QCOMPARE(sign(CStringTesto::compareStringAlphaNumeric(a, b, caseSensitive)), expected);
}

void CStringTestoTest::findText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<bool>("expected");

    const QString t = QStringLiteral("Testo da cercare per provare se funziona");
    QTest::newRow("part of word") << t << QStringLiteral("cerca") << true << false << true;
    QTest::newRow("part of word, whole") << t << QStringLiteral("cerca") << true << true << false;
    QTest::newRow("case ignored") << t << QStringLiteral("testo") << false << false << true;
    QTest::newRow("case kept") << t << QStringLiteral("testo") << true << false << false;
    QTest::newRow("whole inside") << t << QStringLiteral("da") << true << true << true;
    QTest::newRow("whole at start") << t << QStringLiteral("Testo") << true << true << true;
    QTest::newRow("whole at end") << t << QStringLiteral("funziona") << true << true << true;
    QTest::newRow("only first occurrence judged")
        << QStringLiteral("cercare cerca") << QStringLiteral("cerca") << true << true << false;
    QTest::newRow("punctuation bounds a word")
        << QStringLiteral("(abc).") << QStringLiteral("abc") << true << true << true;
    QTest::newRow("underscore bounds a word")
        << QStringLiteral("a_b") << QStringLiteral("b") << true << true << true;
    QTest::newRow("accented letter joins a word")
        << QString::fromUtf8("èda") << QStringLiteral("da") << true << true << false;
    QTest::newRow("empty text") << QString() << QStringLiteral("a") << true << false << false;
    QTest::newRow("empty searched") << QStringLiteral("a") << QString() << true << false << false;
}

void CStringTestoTest::findText()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);
    QFETCH(bool, expected);
    QCOMPARE(CStringTesto::FindText(text, find, caseSensitive, wholeWord), expected);
}

void CStringTestoTest::replaceAllOccurence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWord");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty text") << QString() << QStringLiteral("a") << QStringLiteral("b") << true
                                << false << QString();
    QTest::newRow("empty searched") << QStringLiteral("abc") << QString() << QStringLiteral("x")
                                    << true << false << QStringLiteral("abc");
    QTest::newRow("searched longer than text")
        << QStringLiteral("ab") << QStringLiteral("abc") << QStringLiteral("x") << true << false
        << QStringLiteral("ab");
    QTest::newRow("empty replacement removes all")
        << QStringLiteral("aaa") << QStringLiteral("a") << QString() << true << false << QString();
    QTest::newRow("empty replacement keeps the rest")
        << QStringLiteral("xaby ab") << QStringLiteral("ab") << QString() << true << false
        << QStringLiteral("xy ");
    QTest::newRow("replacement not searched again")
        << QStringLiteral("ab") << QStringLiteral("a") << QStringLiteral("aa") << true << false
        << QStringLiteral("aab");
    QTest::newRow("whole words, punctuation after stays")
        << QStringLiteral("abc abc. xabc abc") << QStringLiteral("abc") << QStringLiteral("X")
        << true << true << QStringLiteral("X abc. xabc X");
    QTest::newRow("whole words, tab after stays")
        << QStringLiteral("abc\tabc") << QStringLiteral("abc") << QStringLiteral("X") << true
        << true << QStringLiteral("abc\tX");
    QTest::newRow("case ignored with accents")
        << QString::fromUtf8("Émile émile") << QString::fromUtf8("émile") << QStringLiteral("x")
        << false << false << QStringLiteral("x x");
    QTest::newRow("pattern characters are plain")
        << QStringLiteral("a.c abc") << QStringLiteral(".") << QStringLiteral("!") << true << false
        << QStringLiteral("a!c abc");
}

void CStringTestoTest::replaceAllOccurence()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWord);
    QFETCH(QString, expected);
    const QString before = text;
    QCOMPARE(
        CStringTesto::replaceAllOccurence(text, what, with, caseSensitive, wholeWord), expected);
    QCOMPARE(text, before);
}

void CStringTestoTest::replaceFirstOccurence_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first only") << QStringLiteral("a-a") << QStringLiteral("a")
                                << QStringLiteral("b") << QStringLiteral("b-a");
    QTest::newRow("case-sensitive") << QStringLiteral("Aa") << QStringLiteral("a")
                                    << QStringLiteral("b") << QStringLiteral("Ab");
    QTest::newRow("path base") << QStringLiteral("C:/Temp/temp.ac2") << QStringLiteral("C:/Temp")
                               << QString() << QStringLiteral("/temp.ac2");
    QTest::newRow("absent") << QStringLiteral("abc") << QStringLiteral("x") << QStringLiteral("y")
                            << QStringLiteral("abc");
    QTest::newRow("empty searched")
        << QStringLiteral("abc") << QString() << QStringLiteral("y") << QStringLiteral("abc");
    QTest::newRow("empty text") << QString() << QStringLiteral("a") << QStringLiteral("y")
                                << QString();
}

void CStringTestoTest::replaceFirstOccurence()
{
    QFETCH(QString, text);
    QFETCH(QString, what);
    QFETCH(QString, with);
    QFETCH(QString, expected);
    QCOMPARE(CStringTesto::replaceFirstOccurence(text, what, with), expected);
}

void CStringTestoTest::getToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("isNull");

    const QChar semi = QLatin1Char(';');
    QTest::newRow("first") << QStringLiteral("AAAA;Conto") << 0 << semi << QStringLiteral("AAAA")
                           << false;
    QTest::newRow("last") << QStringLiteral("AAAA;Conto") << 1 << semi << QStringLiteral("Conto")
                          << false;
    QTest::newRow("past the end") << QStringLiteral("AAAA;Conto") << 2 << semi << QString() << true;
    QTest::newRow("negative") << QStringLiteral("AAAA;Conto") << -1 << semi << QString() << true;
    QTest::newRow("empty middle field")
        << QStringLiteral("a;;b") << 1 << semi << QString() << false;
    QTest::newRow("field after empty one")
        << QStringLiteral("a;;b") << 2 << semi << QStringLiteral("b") << false;
    QTest::newRow("trailing empty field")
        << QStringLiteral("a;") << 1 << semi << QString() << false;
    QTest::newRow("no separator") << QStringLiteral("a/b") << 0 << semi << QStringLiteral("a/b")
                                  << false;
    QTest::newRow("empty text") << QString() << 0 << semi << QString() << true;
}

void CStringTestoTest::getToken()
{
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QChar, separator);
    QFETCH(QString, expected);
    QFETCH(bool, isNull);
    const QString token = CStringTesto::GetToken(text, index, separator);
    QCOMPARE(token, expected);
    QCOMPARE(token.isNull(), isNull);
}

void CStringTestoTest::smallHelpers()
{
    const QChar quote = QLatin1Char('"');
    QCOMPARE(CStringTesto::GetTextDelimited(QString(), quote, false), QString());
    QCOMPARE(CStringTesto::GetTextDelimited(QString(), quote, true), QStringLiteral("\"\""));
    QCOMPARE(CStringTesto::GetTextDelimited(QStringLiteral("a\"b"), quote, false),
        QStringLiteral("\"a\"b\""));

    QCOMPARE(
        CStringTesto::KeepOnlySpecifiedChar(QStringLiteral("dd.mm.yyyy"), QStringLiteral("dmy")),
        QStringLiteral("ddmmyyyy"));
    QCOMPARE(CStringTesto::KeepOnlySpecifiedChar(QStringLiteral("AbC"), QStringLiteral("abc")),
        QStringLiteral("b"));
    QCOMPARE(CStringTesto::KeepOnlySpecifiedChar(QStringLiteral("abc"), QString()), QString());

    QCOMPARE(
        CStringTesto::WithoutControlChar(QStringLiteral("a\r\nb\x01\x1f")), QStringLiteral("ab"));
    // U+0000, U+0020 and U+007F are not control characters here.
    const QString kept = QStringLiteral("a") + QChar(0) + QStringLiteral(" \x7f");
    QCOMPARE(CStringTesto::WithoutControlChar(kept), kept);
}

void CStringTestoTest::getFixedLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");

    QTest::newRow("cut") << QStringLiteral("2011") << 2 << QStringLiteral("20");
    QTest::newRow("padded one past the width") << QStringLiteral("2") << 2 << QStringLiteral("2..");
    QTest::newRow("padded two") << QStringLiteral("ab") << 4 << QStringLiteral("ab...");
    QTest::newRow("same length") << QStringLiteral("ab") << 2 << QStringLiteral("ab");
    QTest::newRow("negative") << QStringLiteral("ab") << -1 << QStringLiteral("ab");
    QTest::newRow("cut to nothing") << QStringLiteral("ab") << 0 << QString();
    QTest::newRow("empty padded") << QString() << 1 << QStringLiteral("..");
}

void CStringTestoTest::getFixedLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(CStringTesto::GetFixedLength(text, length, QLatin1Char('.')), expected);
}

void CStringTestoTest::getCamelCasedString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lowerOthers");
    QTest::addColumn<QString>("expected");

    QTest::newRow("words") << QStringLiteral("apertura dopo;qu_a") << false
                           << QStringLiteral("Apertura Dopo;Qu_a");
    QTest::newRow("others kept") << QStringLiteral("APERTURA DOPO;qu_a") << false
                                 << QStringLiteral("APERTURA DOPO;Qu_a");
    QTest::newRow("others lowered")
        << QStringLiteral("APERTURA DOPO;qu_a") << true << QStringLiteral("Apertura Dopo;Qu_a");
    QTest::newRow("digit starts a word")
        << QStringLiteral("1abc2def") << false << QStringLiteral("1Abc2Def");
    QTest::newRow("accented letters")
        << QString::fromUtf8("élan ÉTÉ") << true << QString::fromUtf8("Élan Été");
    QTest::newRow("length kept for sharp s")
        << QString::fromUtf8("ßtraße") << true << QString::fromUtf8("ßtraße");
    QTest::newRow("empty") << QString() << true << QString();
}

void CStringTestoTest::getCamelCasedString()
{
    QFETCH(QString, text);
    QFETCH(bool, lowerOthers);
    QFETCH(QString, expected);
    QCOMPARE(CStringTesto::GetCamelCasedString(text, lowerOthers), expected);
}

KIVARA_REGISTER_TEST(CStringTestoTest)

#include "tst_cstringtesto.moc"
