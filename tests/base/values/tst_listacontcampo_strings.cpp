/*
 * Checks the splitting of a text into lines and the reading of a string list by an index that may
 * lie outside it. The splitting cases come from a table, one run per row; the reads are compared
 * directly.
 */
#include "devtools/testregistry.h"
#include "system/listastringutils.h"

#include <QTest>

class ListaStringUtilsTest : public QObject
{
    Q_OBJECT

private slots:
    void fromString_data();
    void fromString();
    void getSafely();
};

void ListaStringUtilsTest::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QStringList>("expected");
    // A line counts only once a break ends it, so the c after the last break is left out. A
    // maximum of 0 sets no limit.
    QTest::newRow("no final break") << "a\nb\nc" << 0 << QStringList { "a", "b" };
    QTest::newRow("final break") << "a\nb\nc\n" << 0 << QStringList { "a", "b", "c" };
    QTest::newRow("maximum one") << "a\nb\nc" << 1 << QStringList { "a" };
    QTest::newRow("maximum beyond the lines") << "a\nb\n" << 5 << QStringList { "a", "b" };
    QTest::newRow("no break at all") << "abc" << 0 << QStringList();
    QTest::newRow("empty") << "" << 0 << QStringList();
    // \r\n and \n\r are one break each, but \r\r is two, which gives the empty line between c and
    // d.
    QTest::newRow("pairs and lone breaks") << "a\r\nb\n\rc\r\rd\n"
                                           << 0 << QStringList { "a", "b", "c", "", "d" };
    QTest::newRow("empty lines") << "\n\n" << 0 << QStringList { "", "" };
}

void ListaStringUtilsTest::fromString()
{
    QFETCH(QString, text);
    QFETCH(int, max);
    QFETCH(QStringList, expected);
    QCOMPARE(ListaStringUtils::fromString(text, max), expected);
}

void ListaStringUtilsTest::getSafely()
{
    const QStringList list { "a", "b" };
    QCOMPARE(ListaStringUtils::getSafely(list, 0), QStringLiteral("a"));
    QCOMPARE(ListaStringUtils::getSafely(list, 1), QStringLiteral("b"));
    // An index before the start or past the end gives an empty string, as does any read from an
    // empty list.
    QCOMPARE(ListaStringUtils::getSafely(list, -1), QString());
    QCOMPARE(ListaStringUtils::getSafely(list, 2), QString());
    QCOMPARE(ListaStringUtils::getSafely(QStringList(), 0), QString());
}

KIVARA_REGISTER_TEST(ListaStringUtilsTest)

#include "tst_listacontcampo_strings.moc"
