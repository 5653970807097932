/*
 * Builds an accounting document for the type in a data row, writes it to a temporary file and
 * reads that file into a second document made from the same options. A row may name one table to
 * be left out of the file. The read must then fail with a fixed error text, while a file with
 * nothing left out must be read without failure.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"

#include <QTemporaryDir>
#include <QTest>

// An accounting file opens only with the tables its engine works with: a
// file without accounts or transactions (or the VAT codes, exchange rates or
// categories its type needs) is refused with the reason.
class ContBaseFileCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void fileNeedsTheTablesOfItsType_data();
    void fileNeedsTheTablesOfItsType();
};

void ContBaseFileCheckTest::fileNeedsTheTablesOfItsType_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("missing");
    QTest::addColumn<bool>("usable");
    // A 0 under missing means that no table is dropped, so such a row checks the plain round trip
    // of writing and reading.
    QTest::newRow("double entry, whole") << 100 << 100 << 0 << true;
    QTest::newRow("double entry without accounts") << 100 << 100 << 100 << false;
    QTest::newRow("double entry without transactions") << 100 << 100 << 103 << false;
    QTest::newRow("double entry with VAT, whole") << 100 << 110 << 0 << true;
    QTest::newRow("double entry without VAT codes") << 100 << 110 << 110 << false;
    QTest::newRow("multi-currency without exchange rates") << 100 << 120 << 105 << false;
    QTest::newRow("income and expense, whole") << 110 << 100 << 0 << true;
    QTest::newRow("income and expense without categories") << 110 << 100 << 101 << false;
    QTest::newRow("income and expense without transactions") << 110 << 100 << 103 << false;
}

void ContBaseFileCheckTest::fileNeedsTheTablesOfItsType()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(int, missing);
    QFETCH(bool, usable);
    const DocumentBuilder builder(CartellaAppDes(gruppo, numero, 100));
    // The engine is requested on a copy, so builder keeps its state and its options serve again
    // for the document that reads the file.
    std::unique_ptr<KivCartella> cartella = DocumentBuilder(builder).programEngine().build();
    QVERIFY(cartella);
    if (missing != 0) {
        KDTabDati* tabella = cartella->GetTabDati(missing);
        QVERIFY2(tabella, "the engine makes the table that the row drops");
        // A table stored by neither flag is not written.
        tabella->SetSalvaConRighe(false);
        tabella->SetSalvaSenzaRighe(false);
    }
    // The directory is deleted with its content when dir goes out of scope, so dir has to live
    // until the read is done.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("books.ac2"));
    QVERIFY(writeDocumentFile(*cartella, path));

    // This document gets an engine of the same type, but the test creates no tables in it.
    KivCartella letta(builder.options());
    letta.SetKivAction(GruppiApplicazioni::CreaKivAction(&letta, builder.options()));
    QVERIFY(letta.GetKivAction());
    QString errore;
    QCOMPARE(readDocumentFile(letta, path, &errore), usable);
    if (!usable)
        QCOMPARE(errore, QStringLiteral("The file lacks tables that its type of document needs"));
}

KIVARA_REGISTER_TEST(ContBaseFileCheckTest)
#include "tst_contbase_filecheck.moc"
