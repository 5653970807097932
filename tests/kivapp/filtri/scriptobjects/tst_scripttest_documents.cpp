/*
 * Builds small accounting books from fixed tables and checks that each can be opened with all its
 * rows. The tables of accounts and transactions feed one writer, and the list of documents pairs a
 * file name with the function that writes it under its rounding options. The data function makes
 * two cases of each document, one with the path of the stored file and one with an empty path, and
 * the test opens both with the same name and writer and compares row counts with the tables.
 */
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/documentfile.h"

#include <QTest>

// The accounting documents of the script API self-tests, written from
// their definition: eight accounts and six transactions of 2024, whose
// balances the test scripts check.
namespace {

constexpr int Data = 1010, Doc = 1011, Descrizione = 1012, Dare = 1350, Avere = 1351,
              Importo = 1352;

const char* const conti[][2] = { { "1000", "Cash" }, { "1020", "Bank" }, { "2000", "Suppliers" },
    { "3000", "Sales" }, { "4000", "Salaries" }, { "4100", "Expenses" }, { "5000", "Other" },
    { "6000", "Reserve" } };

// The fourth and fifth values are the two accounts, the last the amount. Counting the first
// account as plus and the second as minus, 1000 ends at 1000.00 - 75.50 = 924.50 and 2000 at
// 120.25 - 120.25 = 0.
const char* const movimenti[][5] = { { "20240105", "Capital in cash", "1000", "3000", "1000.00" },
    { "20240110", "Sale", "1020", "3000", "500.00" },
    { "20240115", "Salary", "4000", "1020", "250.00" },
    { "20240120", "Office", "4100", "1000", "75.50" },
    { "20240201", "Supplier invoice", "4100", "2000", "120.25" },
    { "20240215", "Supplier payment", "2000", "1020", "120.25" } };

bool writeBook(const QString& path, const OpzioniCreaCartella& opzioni)
{
    JournalBooks b(opzioni);
    if (!b.valido())
        return false;
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20240101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20241231");
    // In an account row 1011 takes the account number, while in a transaction the same number is
    // the document number.
    for (const auto& c : conti)
        b.conto({ { 1011, QLatin1String(c[0]) }, { 1012, QLatin1String(c[1]) } });
    int doc = 0;
    for (const auto& m : movimenti)
        b.mov({ { Data, QLatin1String(m[0]) }, { Doc, QString::number(++doc) },
            { Descrizione, QLatin1String(m[1]) }, { Dare, QLatin1String(m[2]) },
            { Avere, QLatin1String(m[3]) }, { Importo, QLatin1String(m[4]) } });
    // Recalculated once the last row is in and before the write, so the file holds a book
    // calculated from all its rows.
    b.motore->tabMov->SetModified(true, true);
    b.motore->RicalcolaTutto();
    b.cartella->SysKey_SetSysKeyConValoriVariabili();
    return writeDocumentFile(*b.cartella, path);
}

bool writeDefault(const QString& path)
{
    return writeBook(path, JournalBooks::opzioniDoppiaIva());
}

// Amounts to two decimals, rounded half up.
bool writeHalfUp2(const QString& path)
{
    OpzioniCreaCartella opzioni = JournalBooks::opzioniDoppiaIva();
    opzioni.decimaliImporto = 2;
    opzioni.tipoArrotondamento = CArrotonda::ARROT_HALF_UP;
    return writeBook(path, opzioni);
}

// The writers are plain function pointers, so each set of options needs a function of its own that
// takes just the path.
const struct
{
    const char* name;
    bool (*write)(const QString&);
} documents[] = { { "ch.kivara.test.script.objectscb.ac2", writeDefault },
    { "ch.kivara.test.script.objects.ac2", writeDefault },
    { "ch.kivara.test.script.sdecimal.halfup2.ac2", writeHalfUp2 } };

} // namespace

class ScriptTestDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void booksStored_data();
    void booksStored();
};

void ScriptTestDocumentsTest::booksStored_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("document");
    for (int i = 0; i < int(std::size(documents)); ++i) {
        const QString name = QString::fromLatin1(documents[i].name);
        const QString stored = TestSuite::getInstance()->getTestBaseDir()
            + QStringLiteral("unittest/scripts/") + name;
        // Rewriting comes before the cases run, so they open the new files. A write that fails
        // leaves this function at once.
        if (qEnvironmentVariableIntValue("KIVARA_WRITE_FIXTURES") == 1)
            QVERIFY(documents[i].write(stored));
        QTest::newRow(qPrintable(name + QStringLiteral(" stored"))) << stored << i;
        QTest::newRow(qPrintable(name + QStringLiteral(" written now"))) << QString() << i;
    }
}

void ScriptTestDocumentsTest::booksStored()
{
    QFETCH(QString, path);
    QFETCH(int, document);
    const OpenedTestDocument opened(
        path, QString::fromLatin1(documents[document].name), documents[document].write);
    QVERIFY(opened.get());
    KDTabDati* accounts = opened.get()->GetTabDati(100);
    KDTabDati* transactions = opened.get()->GetTabDati(103);
    QVERIFY(accounts && transactions);
    // The expected counts follow the tables: a row added there makes the stored books fail until
    // they are written again with KIVARA_WRITE_FIXTURES=1.
    QCOMPARE(accounts->GetNrRighe(), int(std::size(conti)));
    QCOMPARE(transactions->GetNrRighe(), int(std::size(movimenti)));
}

KIVARA_REGISTER_TEST(ScriptTestDocumentsTest)
#include "tst_scripttest_documents.moc"
