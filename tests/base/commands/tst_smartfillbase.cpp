#include "base/commands/smartfillbase.h"
#include "base/models/kivpairmodel.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"

#include <QTest>

namespace {

constexpr int Id = 1011;
constexpr int Des = 1012;
constexpr int Off = 1021;

RigaList rows(const QList<QStringList>& definizione)
{
    RigaList lista;
    for (const QStringList& r : definizione) {
        TipoRiga riga;
        riga.CampoDatiSet(Id, r.value(0));
        riga.CampoDatiSet(Des, r.value(1));
        riga.CampoDatiSet(Off, r.value(2));
        lista.AddRiga(riga, true);
    }
    return lista;
}

QStringList keys(const KivPairModel& model)
{
    return model.kivGetKeys({});
}

const RigaList chart = rows({ { "2000", "Suppliers" }, { "1020", "Bank" }, { "1000", "Cash" },
    { "3000", "Closed", "2" }, { ".P1", "Project one" }, { ":A", "Segment A" },
    { "::AX", "Segment AX" }, { "9", "Nine" }, { "1020", "Bank again" } });

} // namespace

// The search behind every completion list, and progressive numbers.
class SmartFillBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void search_data();
    void search();
    void secondSearchAddsOnce();
    void emptyResultKeepsModel();
    void nextValue_data();
    void nextValue();
    void nextValueOfColumn();
};

void SmartFillBaseTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("excluded");
    QTest::addColumn<QString>("prefixChar");
    QTest::addColumn<int>("prefixCount");
    QTest::addColumn<QString>("keyPrefix");
    QTest::addColumn<bool>("showAll");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<QStringList>("expected");

    // Keys by prefix in natural order, each once, disabled rows left out.
    QTest::newRow("prefix") << "10"
                            << ".:"
                            << "" << 1 << "" << false << 0 << QStringList { "1000", "1020" };
    QTest::newRow("all in natural order")
        << ""
        << ".:"
        << "" << 1 << "" << false << 0 << QStringList { "9", "1000", "1020", "2000" };
    // No key begins with the text: the descriptions are searched.
    QTest::newRow("description") << "bank"
                                 << ".:"
                                 << "" << 1 << "" << false << 0 << QStringList { "1020" };
    QTest::newRow("show all when one key matches")
        << "20"
        << ".:"
        << "" << 1 << "" << true << 0 << QStringList { "9", "1000", "1020", "2000" };
    QTest::newRow("show all without match") << "zz"
                                            << ".:"
                                            << "" << 1 << "" << true << 0 << QStringList {};
    QTest::newRow("cost centre with key prefix")
        << "p"
        << ""
        << "." << 1 << "-" << false << 0 << QStringList { "-P1" };
    QTest::newRow("level-2 segments only")
        << ""
        << ""
        << ":" << 2 << ":" << false << 0 << QStringList { ":AX" };
    QTest::newRow("limit") << ""
                           << ".:"
                           << "" << 1 << "" << false << 2 << QStringList { "1020", "2000" };
}

void SmartFillBaseTest::search()
{
    QFETCH(QString, text);
    QFETCH(QString, excluded);
    QFETCH(QString, prefixChar);
    QFETCH(int, prefixCount);
    QFETCH(QString, keyPrefix);
    QFETCH(bool, showAll);
    QFETCH(int, maxEntries);
    QFETCH(QStringList, expected);

    ParamAddToListBox r(&chart, text, Id, Des);
    r.disableColumn = Off;
    r.excludedStarts = excluded;
    if (!prefixChar.isEmpty())
        r.prefixChar = prefixChar.at(0);
    r.prefixCount = prefixCount;
    r.keyPrefix = keyPrefix;
    r.showAll = showAll;
    r.maxEntries = maxEntries;
    KivPairModel model;
    SmartFillBase::TrovaRighe(r, model);
    QCOMPARE(keys(model), expected);
    if (!expected.isEmpty())
        QVERIFY(!model.kivGetValue(0).isEmpty());
}

void SmartFillBaseTest::secondSearchAddsOnce()
{
    const RigaList lastYear = rows({ { "1000", "Old cash" }, { "1100", "Debtors" } });
    ParamAddToListBox r(&chart, QStringLiteral("1"), Id, Des);
    r.pairFlags = stringPair::ExecuteMacro;
    KivPairModel model;
    SmartFillBase::TrovaRighe(r, model);
    r.rowList = &lastYear;
    SmartFillBase::TrovaRighe(r, model);
    QCOMPARE(keys(model), (QStringList { "1000", "1020", "1100" }));
    QCOMPARE(model.kivGetValue(0), QStringLiteral("Cash"));
    QVERIFY(model.kivHasFlag(2, stringPair::ExecuteMacro));
}

void SmartFillBaseTest::emptyResultKeepsModel()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("kept"), QStringLiteral("value"));
    ParamAddToListBox r(&chart, QStringLiteral("nothing like this"), Id, Des);
    SmartFillBase::TrovaRighe(r, model);
    QCOMPARE(keys(model), QStringList { "kept" });
    ParamAddToListBox missing(nullptr, QString(), Id, Des);
    SmartFillBase::TrovaRighe(missing, model);
    QCOMPARE(model.rowCount(), 1);
}

void SmartFillBaseTest::nextValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("next");
    QTest::newRow("padded") << "INV-009"
                            << "INV-010";
    QTest::newRow("carry") << "A099"
                           << "A100";
    QTest::newRow("longer") << "999"
                            << "1000";
    QTest::newRow("zeros") << "0009"
                           << "0010";
    QTest::newRow("no number") << "ABC"
                               << "ABC1";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("beyond 64 bits") << "99999999999999999999"
                                    << "100000000000000000000";
}

void SmartFillBaseTest::nextValue()
{
    QFETCH(QString, value);
    QFETCH(QString, next);
    QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(value), next);
}

void SmartFillBaseTest::nextValueOfColumn()
{
    const RigaList docs = rows({ { "INV-010" }, { "INV-007" }, { "12" }, { "9" }, { "" } });
    QCOMPARE(SmartFillBase::GetValoriAlphaNumMax(docs, Id), (QStringList { "12", "INV-010" }));
    QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(docs, Id, QStringLiteral("INV-009")),
        QStringLiteral("INV-011"));
    QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(docs, Id, QString()), QStringLiteral("13"));
    QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(docs, Id, QStringLiteral("CR-1")),
        QStringLiteral("CR-1"));
    QCOMPARE(SmartFillBase::GetNextValoreAlphaNum(RigaList(), Id, QString()), QString());
}

KIVARA_REGISTER_TEST(SmartFillBaseTest)
#include "tst_smartfillbase.moc"
