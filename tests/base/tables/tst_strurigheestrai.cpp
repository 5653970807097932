/*
 * Runs single cell values through StruRigheEstrai conditions and compares sort keys, with no table
 * involved. The condition test is data-driven: each row fills a fresh condition, which is
 * evaluated twice, once as set and once with its result inverted. The other tests look at a
 * condition's defaults, at the order and equality of TipoContRigaSort keys in both directions, and
 * at the operator texts, including numbers outside the named operators.
 */
#include "base/tables/strurigheestrai.h"
#include "base/tables/tipocontrigasort.h"
#include "devtools/testregistry.h"

#include <QTest>

class StruRigheEstraiConditionTest : public QObject
{
    Q_OBJECT

private slots:
    void condition_data();
    void condition();
    void inversion();
    void sortKeys();
    void operatorTexts_data();
    void operatorTexts();
};

void StruRigheEstraiConditionTest::condition_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("result");

    QTest::newRow("equal text") << 1 << "a2" << false << "a2" << true;
    // The value is the left operand and testo the right one: a10 is greater than a9 because the
    // digits count as the numbers 10 and 9. Character by character a10 would come first, since 1
    // sorts before 9.
    QTest::newRow("natural order greater") << 3 << "a9" << false << "a10" << true;
    QTest::newRow("natural order not less") << 4 << "a9" << false << "a10" << false;
    QTest::newRow("leading zeros equal") << 1 << "a7" << false << "a007" << true;
    // The row name is the question asked, not its answer: -12.50 is below -12, so type 3 gives
    // false.
    QTest::newRow("numeric -12.50 above -12") << 3 << "-12" << true << "-12.50" << false;
    QTest::newRow("numeric -14 above -12") << 3 << "-12" << true << "-14" << false;
    QTest::newRow("numeric -10 above -12") << 3 << "-12" << true << "-10" << true;
    QTest::newRow("numeric 0 above -12") << 3 << "-12" << true << "0" << true;
    QTest::newRow("numeric 10 above -12") << 3 << "-12" << true << "10" << true;
    QTest::newRow("numeric not text order") << 3 << "9" << true << "10" << true;
    QTest::newRow("text order of numbers") << 3 << "9.5" << false << "10" << true;
    QTest::newRow("numeric empty is 0.00") << 9 << "" << true << "0.00" << true;
    QTest::newRow("numeric 0.01 not empty") << 9 << "" << true << "0.01" << false;
    QTest::newRow("text 0 not empty") << 9 << "" << false << "0" << false;
    // A value that is no number is only ever different from a number.
    QTest::newRow("no number not equal") << 1 << "5" << true << "abc" << false;
    QTest::newRow("no number different") << 2 << "5" << true << "abc" << true;
    QTest::newRow("no number not greater or equal") << 5 << "5" << true << "abc" << false;
    QTest::newRow("no number not less or equal") << 6 << "5" << true << "abc" << false;
    QTest::newRow("whole word at the end") << 7 << "kiv" << false << "a.kiv" << true;
    QTest::newRow("digit glued to word") << 7 << "kiv" << false << "1kiv" << false;
    QTest::newRow("starts with empty text") << 11 << "" << false << "abc" << true;
    // Type numbers that stand for no comparison give false and, because condition() repeats each
    // row inverted, must give true with invertResult set.
    QTest::newRow("type 0") << 0 << "" << false << "x" << false;
    QTest::newRow("unknown type") << 99 << "" << false << "x" << false;
    QTest::newRow("negative type") << -1 << "" << false << "" << false;
}

void StruRigheEstraiConditionTest::condition()
{
    QFETCH(int, tipo);
    QFETCH(QString, testo);
    QFETCH(bool, numeric);
    QFETCH(QString, value);
    QFETCH(bool, result);
    StruRigheEstrai condition;
    condition.tipoConfronto = static_cast<StruRigheEstrai::tipiConfronto>(tipo);
    condition.testoConfronto = testo;
    condition.confrontoNumerico = numeric;
    condition.findWord = tipo == StruRigheEstrai::contiene;
    QCOMPARE(condition.CondizioneVera(value), result);
    condition.invertResult = true;
    QCOMPARE(condition.CondizioneVera(value), !result);
}

void StruRigheEstraiConditionTest::inversion()
{
    StruRigheEstrai condition;
    QCOMPARE(condition.tipoConfronto, StruRigheEstrai::nessunConfronto);
    QVERIFY(!condition.invertResult && !condition.confrontoNumerico);
    QCOMPARE(condition.campoChiave, 0);
    condition.invertResult = true;
    // With no comparison chosen the plain result is false, so inversion alone makes it true, even
    // for a null string.
    QVERIFY(condition.CondizioneVera(QString()));
    condition.tipoConfronto = StruRigheEstrai::sempre;
    QVERIFY(!condition.CondizioneVera(QString()));
}

void StruRigheEstraiConditionTest::sortKeys()
{
    const TipoContRigaSort downA(QStringLiteral("abc"), false, false);
    const TipoContRigaSort downB(QStringLiteral("abc"), false, false);
    QVERIFY(downA == downB);
    // Equal descending keys must not be greater than each other. If descending were just the
    // negated ascending test, both directions would hold and a sort would lose its strict order.
    QVERIFY(!(downA > downB) && !(downB > downA));

    const TipoContRigaSort five(CDecimal(5), false);
    const TipoContRigaSort seven(CDecimal(7), false);
    // With the second argument false the order is reversed: 5 counts as greater than 7, so an
    // ascending sort of the keys puts 7 first.
    QVERIFY(five > seven);
    QVERIFY(!(seven > five));
    QVERIFY(TipoContRigaSort(CDecimal(7), true) > TipoContRigaSort(CDecimal(5), true));
    QVERIFY(TipoContRigaSort(CDecimal(QStringLiteral("5.00")), true)
        == TipoContRigaSort(CDecimal(5), true));

    // Ordering is natural whatever the flag; equality follows the left key's flag.
    const TipoContRigaSort a10(QStringLiteral("a10"), true, false);
    const TipoContRigaSort a9(QStringLiteral("a9"), true, false);
    QVERIFY(a10 > a9);
    QVERIFY(TipoContRigaSort(QStringLiteral("a9"), false, false)
        > TipoContRigaSort(QStringLiteral("a10"), false, false));
    const TipoContRigaSort natural(QStringLiteral("a01"), true, true);
    const TipoContRigaSort plain(QStringLiteral("a01"), true, false);
    const TipoContRigaSort other(QStringLiteral("a1"), true, true);
    // The third argument is the flag for equality: with it a01 equals a1, as the leading zero is
    // ignored. With plain on the left the flag is false and the texts differ.
    QVERIFY(natural == other);
    QVERIFY(!(plain == other));
    // The flag relaxes the comparison of digits, not of letter case.
    QVERIFY(!(TipoContRigaSort(QStringLiteral("abc"), true, true)
        == TipoContRigaSort(QStringLiteral("ABC"), true, true)));
}

void StruRigheEstraiConditionTest::operatorTexts_data()
{
    QTest::addColumn<int>("operatore");
    QTest::addColumn<QString>("text");
    QTest::newRow("and") << int(StruRigheEstrai::operatoreAnd) << "And";
    QTest::newRow("or") << int(StruRigheEstrai::operatoreOr) << "Or";
    QTest::newRow("not") << int(StruRigheEstrai::operatoreNot) << "Not";
    // Numbers without an operator give an empty text, not some default operator.
    QTest::newRow("below") << -1 << "";
    QTest::newRow("above") << 3 << "";
}

void StruRigheEstraiConditionTest::operatorTexts()
{
    QFETCH(int, operatore);
    QFETCH(QString, text);
    QCOMPARE(StruRigheEstrai::GetTipoOperatore(operatore), text);
}

KIVARA_REGISTER_TEST(StruRigheEstraiConditionTest)

#include "tst_strurigheestrai.moc"
