#include "devtools/testunit/system/cstringnumero_test.h"

#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"

#include <QTest>

void TestCStringNumero::camelCase()
{
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("apertura dopo;qu_a"), false),
        QStringLiteral("Apertura Dopo;Qu_a"));
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("APERTURA DOPO;qu_a"), false),
        QStringLiteral("APERTURA DOPO;Qu_a"));
    QCOMPARE(CStringTesto::GetCamelCasedString(QStringLiteral("APERTURA DOPO;qu_a"), true),
        QStringLiteral("Apertura Dopo;Qu_a"));
}

void TestCStringNumero::chineseNumberToOccidental()
{
    QString ch;
    ch.append(QChar(0xFF0D));
    for (ushort c = 0xFF10; c <= 0xFF19; ++c)
        ch.append(QChar(c));
    QCOMPARE(QStringLiteral("-0123456789"), CStringNumero::LocalNumberToAnsiNumber(ch, QChar()));

    ch.clear();
    for (ushort c = 0x0660; c <= 0x0669; ++c)
        ch.append(QChar(c));
    QCOMPARE(QStringLiteral("0123456789"), CStringNumero::LocalNumberToAnsiNumber(ch, QChar()));

    ch.clear();
    for (ushort c = 0x06F0; c <= 0x06F9; ++c)
        ch.append(QChar(c));
    QCOMPARE(QStringLiteral("0123456789"), CStringNumero::LocalNumberToAnsiNumber(ch, QChar()));
}

void TestCStringNumero::convFromli()
{
    QString cs1;
    cs1 = CStringNumero::ConvFromInt(15, false);
    QCOMPARE(cs1, QStringLiteral("15"));
    cs1 = CStringNumero::ConvFromInt(-15, false);
    QCOMPARE(cs1, QStringLiteral("-15"));
    cs1 = CStringNumero::ConvFromInt(0, false);
    QCOMPARE(cs1, QStringLiteral(""));
    cs1 = CStringNumero::ConvFromInt(0, true);
    QCOMPARE(cs1, QStringLiteral("0"));
}

void TestCStringNumero::convToFromNum()
{
    QString cs1;
    CArrotonda arrotonda;
    arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_UP);

    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.41"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.4), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.415), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.42"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.425), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.43"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.355018587), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.36"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(-22.294981412639405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("-22.29"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, QStringLiteral("0.05"), false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.43), arrotonda, QStringLiteral("0.05"), false);
    QCOMPARE(cs1, QStringLiteral("123.45"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("120.00"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(152.43), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("150.00"));

    arrotonda = CArrotonda(0, CArrotonda::ARROT_HALF_UP);
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.5), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("124"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.2), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("120"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(152.43), arrotonda, QStringLiteral("10"), false);
    QCOMPARE(cs1, QStringLiteral("150"));

    arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4);
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.355018587), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.36"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(-22.294981412639405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("-22.30"));

    arrotonda = CArrotonda(2, CArrotonda::ARROT_HALF_EVEN);
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.405), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.4), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.40"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.415), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.42"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(123.425), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123.42"));
    cs1 = CStringNumero::ConvFromNum(CDecimal(1234567890123456.0), arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("1234567890123456.00"));
    CDecimal decimal;
    decimal.SetFromChar("123456789012345678901234567890.12");
    cs1 = CStringNumero::ConvFromNum(decimal, arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123456789012345678901234567890.12"));
    decimal.SetFromChar("123456789012345678901234567890.123");
    cs1 = CStringNumero::ConvFromNum(decimal, arrotonda, false);
    QCOMPARE(cs1, QStringLiteral("123456789012345678901234567890.12"));
    decimal.SetFromChar("123456789012345678901234567890123");
    cs1 = CStringNumero::ConvFromNum(decimal, arrotonda, false);
    QCOMPARE(cs1, QString());

    cs1 = QStringLiteral("1.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), 1L);
    QCOMPARE(CStringNumero::ConvToi(cs1), 1);
    QCOMPARE(CStringNumero::ConvTod(cs1), 1.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(1.0));
    cs1 = QStringLiteral("-1.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), -1L);
    QCOMPARE(CStringNumero::ConvToi(cs1), -1);
    QCOMPARE(CStringNumero::ConvTod(cs1), -1.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(-1.0));
    cs1 = QStringLiteral("123.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), 123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), 123);
    QCOMPARE(CStringNumero::ConvTod(cs1), 123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(123.0));
    cs1 = QStringLiteral("-123.00000000");
    QCOMPARE(CStringNumero::ConvToli(cs1), -123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), -123);
    QCOMPARE(CStringNumero::ConvTod(cs1), -123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(-123.0));
    cs1 = QStringLiteral("123");
    QCOMPARE(CStringNumero::ConvToli(cs1), 123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), 123);
    QCOMPARE(CStringNumero::ConvTod(cs1), 123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(123.0));
    cs1 = QStringLiteral("-123");
    QCOMPARE(CStringNumero::ConvToli(cs1), -123L);
    QCOMPARE(CStringNumero::ConvToi(cs1), -123);
    QCOMPARE(CStringNumero::ConvTod(cs1), -123.0);
    QCOMPARE(CStringNumero::ConvToDecimal(cs1), CDecimal(-123.0));
}

void TestCStringNumero::convToSNum()
{
    const QChar comma = QLatin1Char(',');
    const QChar point = QLatin1Char('.');
    const QChar apostrophe = QLatin1Char('\'');
    QString cs1;

    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1234,56"), point);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1'234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1.234"));
    cs1 = CStringNumero::ConvIntNumToSNum(QStringLiteral("1.234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1.234"));

    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234.56"), point, comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), point, apostrophe);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), comma, point);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), point, apostrophe);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1'234,56"), comma, apostrophe);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1.234,56"), comma, point);
    QCOMPARE(cs1, QStringLiteral("1234.56"));

    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1234,56"), point);
    QCOMPARE(cs1, QStringLiteral("123456"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1'234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
    cs1 = CStringNumero::ConvIntImportoToSNum(QStringLiteral("1.234,56"), comma);
    QCOMPARE(cs1, QStringLiteral("1234.56"));
}

void TestCStringNumero::ImportoAddiziona()
{
    const CArrotonda arrotonda(2, CArrotonda::ARROT_HALF_UP);
    QString cs;

    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    cs = CStringNumero::ImportoAddiziona(QStringLiteral("0.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoAddiziona(
        QStringLiteral("10.00"), QStringLiteral("0.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("10.00"));
}

void TestCStringNumero::ImportoSetNumber()
{
    const CArrotonda arrotonda(2, CArrotonda::ARROT_HALF_UP);
    QString cs;

    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviSostituisci);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviSottrai);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviAggiungi);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda, tipoScriviCancella);
    QCOMPARE(cs, QStringLiteral(""));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviSostituisci);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviSottrai);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviAggiungi);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSetNumber(
        QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda, tipoScriviCancella);
    QCOMPARE(cs, QStringLiteral(""));
}

void TestCStringNumero::ImportoSottrae()
{
    const CArrotonda arrotonda(2, CArrotonda::ARROT_HALF_UP);
    QString cs;

    cs = CStringNumero::ImportoSottrae(QStringLiteral("10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("5.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-15.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("10.00"), QStringLiteral("-5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("15.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("-10.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-15.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("0.00"), QStringLiteral("5.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("-5.00"));
    cs = CStringNumero::ImportoSottrae(QStringLiteral("10.00"), QStringLiteral("0.00"), arrotonda);
    QCOMPARE(cs, QStringLiteral("10.00"));
}

void TestCStringNumero::ImportoInvertiSegno()
{
    QString cs;
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("12.34"));
    QCOMPARE(cs, QStringLiteral("-12.34"));
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("-12.34"));
    QCOMPARE(cs, QStringLiteral("12.34"));
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("00"));
    QCOMPARE(cs, QStringLiteral("-00"));
    cs = CStringNumero::ImportoInvertiSegno(QStringLiteral("-00"));
    QCOMPARE(cs, QStringLiteral("00"));
}

void TestCStringNumero::ImportoGetSign()
{
    QCOMPARE(1, CStringNumero::ImportoGetSign(QStringLiteral("12.34")));
    QCOMPARE(-1, CStringNumero::ImportoGetSign(QStringLiteral("-12.34")));
    QCOMPARE(0, CStringNumero::ImportoGetSign(QStringLiteral("0")));
}

void TestCStringNumero::ImportoSetSegnoNegativo()
{
    QString cs;
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("12.34"));
    QCOMPARE(cs, QStringLiteral("-12.34"));
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("-12.34"));
    QCOMPARE(cs, QStringLiteral("-12.34"));
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("00"));
    QCOMPARE(cs, QStringLiteral("-00"));
    cs = CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("-00"));
    QCOMPARE(cs, QStringLiteral("-00"));
}

void TestCStringNumero::ImportoSetSegnoPositivo()
{
    QString cs;
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("12.34"));
    QCOMPARE(cs, QStringLiteral("12.34"));
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("-12.34"));
    QCOMPARE(cs, QStringLiteral("12.34"));
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("--00"));
    QCOMPARE(cs, QStringLiteral("00"));
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("00"));
    QCOMPARE(cs, QStringLiteral("00"));
    cs = CStringNumero::ImportoSetSegnoPositivo(QStringLiteral("-AA"));
    QCOMPARE(cs, QStringLiteral("AA"));
}

void TestCStringNumero::importoTogliDecimaliZero()
{
    QString csBase = QStringLiteral("12.34500000000000000");
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 2), QStringLiteral("12.345"));
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 3), QStringLiteral("12.345"));
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 0), QStringLiteral("12.345"));
    csBase = QStringLiteral("12.00000000000000");
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, 0), QStringLiteral("12"));
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(csBase, -2), csBase);
}

void TestCStringNumero::CStringTestoGetToken()
{
    QString csBase = QStringLiteral("AAAA;Conto");
    QString csTest;
    csTest = CStringTesto::GetToken(csBase, 0, QLatin1Char(';'));
    QCOMPARE(csTest, QStringLiteral("AAAA"));
    csTest = CStringTesto::GetToken(csBase, 1, QLatin1Char(';'));
    QCOMPARE(csTest, QStringLiteral("Conto"));

    csBase = QString::fromUtf8("ddd/aaa/333/qqq");
    csTest = CStringTesto::GetToken(csBase, 1, QLatin1Char('/'));
    QCOMPARE(csTest, QStringLiteral("aaa"));
    csTest = CStringTesto::GetToken(csBase, 3, QLatin1Char('/'));
    QCOMPARE(csTest, QStringLiteral("qqq"));
    csTest = CStringTesto::GetToken(csBase, 5, QLatin1Char('/'));
    QCOMPARE(csTest, QString());
    csTest = CStringTesto::GetToken(csBase, 0, QLatin1Char(';'));
    QCOMPARE(csTest, csBase);
    csTest = CStringTesto::GetToken(csBase, 1, QLatin1Char(';'));
    QCOMPARE(csTest, QString());
}

void TestCStringNumero::convToFromUTF8()
{
    const char literal[] = "Text \xC3\xA9\xC3\xBC\xC3\xA8#";
    QByteArray cs1 = QString::fromUtf8(literal).toUtf8();
    QByteArray cs2(literal);
    QCOMPARE(cs1, cs2);
}

void TestCStringNumero::findChar()
{
    QString cs1 = QString::fromUtf8("abc /\xC3\xA8 123 abc");
    QVERIFY(cs1.contains(QLatin1Char('a')));
    QVERIFY(cs1.contains(QString::fromUtf8("\xC3\xA8")));
    QVERIFY(cs1.contains(QLatin1Char('3')));
    QVERIFY(cs1.contains(QLatin1Char('/')));
    QVERIFY(!cs1.contains(QLatin1Char(']')));
    QVERIFY(!cs1.contains(QLatin1Char('d')));

    int pos = cs1.indexOf(QLatin1Char('a'));
    QCOMPARE(pos, 0);
    pos = cs1.indexOf(QLatin1Char('/'));
    QCOMPARE(pos, 4);
    pos = cs1.indexOf(QString::fromUtf8("\xC3\xA8"));
    QCOMPARE(pos, 5);
    pos = 4;
    pos = cs1.indexOf(QLatin1Char('a'), pos);
    QCOMPARE(pos, 11);
}

void TestCStringNumero::findTesto()
{
    QString cs1 = QStringLiteral("Testo da cercare per provare se funziona");
    QVERIFY(cs1.contains(QStringLiteral("da cercare")));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("cercare")));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("testo"), false, false));
    QVERIFY(!CStringTesto::FindText(cs1, QStringLiteral("testo"), true, false));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("da"), true, true));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("cerca"), true, false));
    QVERIFY(!CStringTesto::FindText(cs1, QStringLiteral("cerca"), true, true));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("Testo"), true, true));
    QVERIFY(CStringTesto::FindText(cs1, QStringLiteral("funziona"), true, true));
}

void TestCStringNumero::len()
{
    QString cs1;
    QCOMPARE(cs1.length(), 0);
    cs1 = QStringLiteral("Questa stringa ha 30 caratteri");
    QCOMPARE(cs1.length(), 30);
    cs1 = QString::fromUtf8("E questa \xC3\xA8 di 16");
    int a = cs1.length();
    QCOMPARE(a, 16);
}

void TestCStringNumero::replace()
{
    QString cs1 = QStringLiteral("salari Salari ffffsalaridddd");
    QString cs2;
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), false, false);
    QCOMPARE(cs2, QStringLiteral("x x ffffxdddd"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), true, false);
    QCOMPARE(cs2, QStringLiteral("x Salari ffffxdddd"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), true, true);
    QCOMPARE(cs2, QStringLiteral("x Salari ffffsalaridddd"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("salari"), QStringLiteral("x"), false, true);
    QCOMPARE(cs2, QStringLiteral("x x ffffsalaridddd"));

    cs1 = QStringLiteral("a");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("a"), QStringLiteral("ciao"), true, true);
    QCOMPARE(cs2, QStringLiteral("ciao"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("A"), QStringLiteral("ciao"), true, true);
    QCOMPARE(cs2, QStringLiteral("a"));

    cs1 = QStringLiteral("salari Salari (*) ffffsalaridddd");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("salari Salari / ffffsalaridddd"));

    cs1 = QStringLiteral("cc (*)\bAd ccc/(*)\bAdccc ccc/(*)\badccc (*)\bad");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\b"), QStringLiteral("//"), false, false);
    QCOMPARE(cs2, QStringLiteral("cc //Ad ccc///Adccc ccc///adccc //ad"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), false, false);
    QCOMPARE(cs2, QStringLiteral("cc // ccc///ccc ccc///ccc //"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), true, false);
    QCOMPARE(cs2, QStringLiteral("cc (*)\bAd ccc/(*)\bAdccc ccc///ccc //"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), false, true);
    QCOMPARE(cs2, QStringLiteral("cc // ccc/(*)\bAdccc ccc/(*)\badccc //"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bad"), QStringLiteral("//"), true, true);
    QCOMPARE(cs2, QStringLiteral("cc (*)\bAd ccc/(*)\bAdccc ccc/(*)\badccc //"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bAd"), QStringLiteral("//"), true, true);
    QCOMPARE(cs2, QStringLiteral("cc // ccc/(*)\bAdccc ccc/(*)\badccc (*)\bad"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("(*)\bAd"), QStringLiteral("//"), true, false);
    QCOMPARE(cs2, QStringLiteral("cc // ccc///ccc ccc/(*)\badccc (*)\bad"));

    cs1 = QStringLiteral("c*...**.c*..c");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("c*c"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("c*...**.c*..c"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("*"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("c/...//.c/..c"));
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("c*"), QStringLiteral("/"), false, false);
    QCOMPARE(cs2, QStringLiteral("/...**./..c"));

    cs1 = QStringLiteral("\t");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("\t"), QStringLiteral("aaa"), false, false);
    QCOMPARE(cs2, QStringLiteral("aaa"));
    cs1 = QStringLiteral("\\t");
    cs2 = CStringTesto::replaceAllOccurence(
        cs1, QStringLiteral("\\"), QStringLiteral("aaa"), false, false);
    QCOMPARE(cs2, QStringLiteral("aaat"));
}

void TestCStringNumero::insert()
{
    QString cs1 = QString::fromUtf8("salari");
    cs1.insert(2, QLatin1Char('a'));
    QCOMPARE(cs1, QStringLiteral("saalari"));
    cs1 = QString::fromUtf8("salari");
    cs1.insert(2, QString::fromUtf8("lito sui "));
    QCOMPARE(cs1, QStringLiteral("salito sui lari"));
}

KIVARA_REGISTER_TEST(TestCStringNumero)
