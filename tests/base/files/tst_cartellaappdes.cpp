/*
 * Checks a type made of three numbers, which is built from dotted text or from the numbers
 * themselves, written back as text and compared. Each test function takes its rows from the
 * function of the same name ending in _data. The selection rows run the conversion both ways, so a
 * change to how zero is written has to fit how an empty part is read.
 */
#include "base/files/cartellaappdes.h"
#include "devtools/testregistry.h"

#include <QTest>

class CartellaAppDesTest : public QObject
{
    Q_OBJECT

private slots:
    void fromText_data();
    void fromText();
    void selectionValue_data();
    void selectionValue();
    void equalityIgnoresVersion_data();
    void equalityIgnoresVersion();
};

// The parts are taken by position, so a missing or empty one counts as 0 and does not shift the
// others: ".5.100" gives 0, 5, 100. A part counts up to its first non-digit, so "400abc" is 400
// and "x" is 0.
void CartellaAppDesTest::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("versione");

    QTest::newRow("full") << QStringLiteral("100.110.100") << 100 << 110 << 100;
    QTest::newRow("no version") << QStringLiteral("100.110") << 100 << 110 << 0;
    QTest::newRow("empty version") << QStringLiteral("100.110.") << 100 << 110 << 0;
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
    QTest::newRow("empty group") << QStringLiteral(".5.100") << 0 << 5 << 100;
    QTest::newRow("not a number") << QStringLiteral("x.110.100") << 0 << 110 << 100;
    QTest::newRow("leading number") << QStringLiteral("400abc.100.100") << 400 << 100 << 100;
    QTest::newRow("extra part ignored") << QStringLiteral("1.2.3.4") << 1 << 2 << 3;
    QTest::newRow("negative") << QStringLiteral("-1.2.3") << -1 << 2 << 3;
}

void CartellaAppDesTest::fromText()
{
    QFETCH(QString, text);
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(int, versione);

    const CartellaAppDes tipo(text);
    QCOMPARE(tipo.gruppo, gruppo);
    QCOMPARE(tipo.numero, numero);
    QCOMPARE(tipo.versione, versione);
}

// A zero is written as an empty part while both dots stay: 100, 110, 0 becomes "100.110.", not
// "100.110.0". The dots keep the positions, which is why three zeros still give "..".
void CartellaAppDesTest::selectionValue_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("versione");
    QTest::addColumn<QString>("text");

    QTest::newRow("full") << 100 << 110 << 100 << QStringLiteral("100.110.100");
    QTest::newRow("zero version") << 100 << 110 << 0 << QStringLiteral("100.110.");
    QTest::newRow("zero group") << 0 << 5 << 100 << QStringLiteral(".5.100");
    QTest::newRow("all zero") << 0 << 0 << 0 << QStringLiteral("..");
    QTest::newRow("negative") << -1 << 2 << 3 << QStringLiteral("-1.2.3");
}

void CartellaAppDesTest::selectionValue()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(int, versione);
    QFETCH(QString, text);

    const CartellaAppDes tipo(gruppo, numero, versione);
    QCOMPARE(tipo.GetSelectionValue(), text);
    // The text reads back as the same three numbers.
    const CartellaAppDes back(text);
    QCOMPARE(back.gruppo, gruppo);
    QCOMPARE(back.numero, numero);
    QCOMPARE(back.versione, versione);
}

void CartellaAppDesTest::equalityIgnoresVersion_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");

    // In the rows below, the middle number or the first one alone is enough to make two values
    // unequal.
    QTest::newRow("same") << QStringLiteral("100.110.100") << QStringLiteral("100.110.100") << true;
    QTest::newRow("version differs")
        << QStringLiteral("100.110.100") << QStringLiteral("100.110") << true;
    QTest::newRow("number differs")
        << QStringLiteral("100.110.100") << QStringLiteral("100.120.100") << false;
    QTest::newRow("group differs")
        << QStringLiteral("100.110.100") << QStringLiteral("110.110.100") << false;
}

void CartellaAppDesTest::equalityIgnoresVersion()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);

    QCOMPARE(CartellaAppDes(a) == CartellaAppDes(b), equal);
    // Both operators and both orders of the operands are checked, so that != stays the exact
    // opposite of == and neither side's version counts.
    QCOMPARE(CartellaAppDes(a) != CartellaAppDes(b), !equal);
    QCOMPARE(CartellaAppDes(b) == CartellaAppDes(a), equal);
}

KIVARA_REGISTER_TEST(CartellaAppDesTest)

#include "tst_cartellaappdes.moc"
