#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "devtools/examples/examplebooks.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/support/managerfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace cambiesempio {

enum : int {
    Currency = 1010,
    Multiplier = 1013,
    Rate = 1014,
    Reference = 1018,
    Date = 1019,
};

void write(KDTabDati* table, int row, int ncd, const QString& text)
{
    while (table->GetNrRighe() <= row)
        table->RigaAppend();
    QString value = text;
    QVERIFY2(table->CampoDatiSet(row, ncd, value),
        qPrintable(QStringLiteral("%1/%2/%3").arg(table->GetId()).arg(row).arg(ncd)));
}

} // namespace cambiesempio

using namespace cambiesempio;

// The rate history of the multi-currency example book, as a user types a
// dated rate into it.
class ContDoppiaExampleRatesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void datedRateAgainstTheUndatedMultiplier_data();
    void datedRateAgainstTheUndatedMultiplier();

private:
    // The example books as the program writes them, once for the class.
    QTemporaryDir examples;
};

void ContDoppiaExampleRatesTest::initTestCase()
{
    QVERIFY(examples.isValid());
    cartmgrtest::ManagerFixture f;
    QString error;
    QVERIFY2(ExampleBooks::Scrivi(examples.path(), &error), qPrintable(error));
}

void ContDoppiaExampleRatesTest::datedRateAgainstTheUndatedMultiplier_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("different");
    // The book keeps "1": the same number, however it is written.
    QTest::newRow("1") << "1" << false;
    QTest::newRow("1.00") << "1.00" << false;
    QTest::newRow("100") << "100" << true;
    QTest::newRow("-1") << "-1" << true;
    // The currency brings the book's 1; cleared, or zero, it is another.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("0") << "0" << true;
}

// Equal multipliers are no error; a different one is, and the row's
// messages are that error only.
void ContDoppiaExampleRatesTest::datedRateAgainstTheUndatedMultiplier()
{
    QFETCH(QString, typed);
    QFETCH(bool, different);
    cartmgrtest::ManagerFixture f;
    // Messages replaced as the program replaces them, not kept as a log.
    f.messages.SetTestMode(false);
    KivCartella* book = f.mgr->LeggiDaFile(
        QDir(examples.path()).filePath(QStringLiteral("en/trading-currencies.ac2")), QString(),
        false);
    QVERIFY(book);
    auto* engine = qobject_cast<ContDoppia*>(book->GetKivAction());
    QVERIFY(engine && engine->tabCambi);
    KDTabDati* rates = engine->tabCambi;
    QString stored;
    rates->CampoDatiGet(0, Multiplier, stored);
    QCOMPARE(stored, QStringLiteral("1"));
    const int row = rates->GetNrRighe();
    write(rates, row, Reference, QStringLiteral("CHF"));
    write(rates, row, Currency, QStringLiteral("EUR"));
    write(rates, row, Date, QStringLiteral("20170301"));
    write(rates, row, Multiplier, typed);
    for (const char* rate : { "0.81", "0.82", "0.83" })
        write(rates, row, Rate, QLatin1String(rate));
    QCOMPARE(int(rates->GetTipoErroreRiga(row)),
        int(different ? TipoRiga::ErroreErrore : TipoRiga::ErroreNessuno));
    int shown = 0;
    int other = 0;
    for (const TipoMessaggio& m : f.messages.GetListaMessaggi(book))
        if (m.nrRiga == row && m.dataUnit == rates)
            ++(m.testo
                        == QLatin1String(
                            "Warning: historical exchange rate with different multiplier")
                    ? shown
                    : other);
    QCOMPARE(other, 0);
    QCOMPARE(shown > 0, different);
    f.mgr->RilasciaKivCartella(book, false);
}

KIVARA_REGISTER_TEST(ContDoppiaExampleRatesTest)
#include "tst_contdoppia_cambiesempio.moc"
