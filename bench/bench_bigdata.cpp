// Prints the times of the large-book timing self-test: a double-entry book
// of 100,000 transactions and its opening balances as text are generated,
// opened in a document window and put through the test's thirteen
// operations, each printed beside the limit the test gives it. Meant for a
// Release build (`make bench`); "--smoke" uses 1,000 transactions, and
// "--write DIR" only writes the book and its text into DIR/unittest/, for
// running the test class by hand.
#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "bench/doppiabooks.h"
#include "devtools/testsuite.h"
#include "devtools/testunit/base/bigdata_test.h"
#include "system/cstart.h"
#include "tests/support/documentfile.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/mainwindow/programsetup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int NcdData = 1010, NcdDoc = 1011, NcdDescrizione = 1012, NcdDare = 1350, NcdAvere = 1351,
              NcdImporto = 1352, NcdCc1 = 1020;
constexpr int NcdConto = 1011, NcdDesConto = 1012, NcdClasse = 1013;

const char* const descrizioni[] = { "Acquisto materiale", "Vendita merce", "Spese natale",
    "Pagamento fornitore", "Incasso cliente", "Regali di natale", "Affitto ufficio", "Stipendi",
    "Interessi bancari", "Assicurazione" };

// The test's limits, in the order it runs its functions.
const struct
{
    const char* function;
    int limit;
} limits[] = { { "testTimeToOpenFile", 6000 }, { "testTimeToRecheckAccounting", 8000 },
    { "testTimeToAccountCard", 6000 }, { "testTimeToAccountingReport", 18000 },
    { "testTimeToFindAllText", 7000 }, { "testTimeToFindNextText", 5000 },
    { "testTimeToFindPreviousText", 5000 }, { "testTimeToReplaceAllText", 7000 },
    { "testTimeToImportAccountBalances", 24000 }, { "testTimeToGetSmartFillDescrMov", 400 },
    { "testTimeToGetSmartFillAccount", 200 }, { "testTimeToChangeDefaultStyle", 4000 },
    { "testTimeToChangeZoom", 2500 } };

void appendRow(KDTabDati* tabella, const QList<QPair<int, QString>>& campi)
{
    auto riga = std::make_unique<TipoRiga>();
    for (const auto& campo : campi)
        riga->CampoDatiSet(campo.first, campo.second);
    tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
}

// Accounts 100000 to 499000 by thousands (330000 among them), twenty cost
// centres, and transactions numbered "P-00001" onwards, with the two the
// test seeks by number planted in a smaller book; every fifth carries a
// description with "natale".
bool writeBook(const QString& folder, int transactions)
{
    DoppiaBooks books;
    QRandomGenerator rng(173);
    if (!makeDoppiaBooks(books, 0, 0, rng))
        return false;
    ContDoppia* m = books.motore;
    m->datiBaseConta.DataInizio = QStringLiteral("20260101");
    m->datiBaseConta.DataFine = QStringLiteral("20261231");
    QStringList conti;
    for (int k = 0; k < 400; ++k) {
        const QString id = QString::number(100000 + k * 1000);
        conti << id;
        appendRow(m->tabConti,
            { { NcdConto, id }, { NcdDesConto, QStringLiteral("Conto %1").arg(id) },
                { NcdClasse, QString::number(1 + k / 100) } });
    }
    for (int c = 1; c <= 20; ++c)
        appendRow(m->tabConti,
            { { NcdConto, QStringLiteral(".CC%1").arg(c) },
                { NcdDesConto, QStringLiteral("Centro %1").arg(c) } });
    for (int i = 0; i < transactions; ++i) {
        const int dare = rng.bounded(conti.size());
        const int avere = (dare + 1 + rng.bounded(conti.size() - 1)) % conti.size();
        QString doc = QStringLiteral("P-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        if (i == transactions / 3)
            doc = QStringLiteral("P-35775");
        else if (i == transactions / 2)
            doc = QStringLiteral("P-51128");
        QList<QPair<int, QString>> campi { { NcdData,
                                               QStringLiteral("2026%1%2")
                                                   .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                                   .arg(1 + i % 28, 2, 10, QLatin1Char('0')) },
            { NcdDoc, doc }, { NcdDescrizione, QString::fromUtf8(descrizioni[i % 10]) },
            { NcdDare, conti.at(dare) }, { NcdAvere, conti.at(avere) },
            { NcdImporto, benchAmountText(rng.bounded(1u, 1000000u)) } };
        if (i % 7 == 0)
            campi.append({ NcdCc1, QStringLiteral("CC%1").arg(1 + i % 20) });
        appendRow(m->tabMov, campi);
    }
    m->RicalcolaTutto();
    QDir().mkpath(folder);
    if (!writeDocumentFile(*books.cartella, folder + QStringLiteral("test_bigdata_veltrisca.ac2")))
        return false;
    QFile aperture(folder + QStringLiteral("test_bigdata_veltrisca_aperture.txt"));
    if (!aperture.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = "Account\tOpening\n";
    for (int k = 0; k < conti.size(); ++k)
        text += conti.at(k).toUtf8() + '\t' + benchAmountText(rng.bounded(1u, 100000u)).toUtf8()
            + '\n';
    return aperture.write(text) == text.size();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ProgramSetup::registerServices();
    const QStringList args = app.arguments();
    const bool smoke = args.contains(QStringLiteral("--smoke"));
    const int transactions = smoke ? 1000 : 100000;
    const int write = args.indexOf(QStringLiteral("--write"));

    const CStart start;
    ToolMgr::Start();
    QTemporaryDir dir;
    const QString base = write > 0 && write + 1 < args.size()
        ? QDir(args.at(write + 1)).absolutePath() + QLatin1Char('/')
        : dir.path() + QLatin1Char('/');
    if (!writeBook(base + QStringLiteral("unittest/"), transactions)) {
        std::fprintf(stderr, "the book could not be written\n");
        return 1;
    }
    if (write > 0) {
        std::printf(
            "book of %d transactions written into %sunittest/\n", transactions, qPrintable(base));
        ToolMgr::Stop();
        return 0;
    }
    TestSuite::getInstance()->setTestBaseDir(base);
    int failed = 0;
    {
        QMdiArea area;
        area.resize(1200, 900);
        ToolMgr::SetWinMgr(new KDWindowMangager(&area, &area));
        area.show();
        TestBigData test;
        QMap<QString, qlonglong> times;
        QObject::connect(&test, &TestBigData::testFunctionTerminated,
            [&times](bool, const QString& function, qlonglong elapsed) {
                times.insert(function, elapsed);
            });
        // Qt Test's own report stays quiet; its verdict counts only in the
        // smoke run, where every limit is far off.
        failed = QTest::qExec(&test, { QStringLiteral("bench"), QStringLiteral("-silent") });
        ToolMgr::SetWinMgr(nullptr);
        std::printf("%d transactions:\n", transactions);
        for (const auto& l : limits) {
            if (!times.contains(QString::fromLatin1(l.function))) {
                std::printf("  %-34s did not run\n", l.function);
                ++failed;
                continue;
            }
            std::printf("  %-34s %6lld ms (limit %d ms)\n", l.function,
                times.value(QString::fromLatin1(l.function)), l.limit);
        }
    }
    ToolMgr::Stop();
    return smoke && failed ? 1 : 0;
}
