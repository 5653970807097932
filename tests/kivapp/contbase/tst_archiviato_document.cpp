/*
 * Checks that the document meant as input for an export test opens as an accounting file with
 * tables in it. One writer function, scriviDocumento, is passed both to the row builder and to the
 * opener, so the rows and the opened document share one recipe. The checks then go from the
 * document to its engine's type and on to its tables.
 */
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "tests/support/documentfile.h"

#include <QTest>

namespace {

// The export-parameters self-test's document: a double-entry accounting
// file with the tables its engine makes.
bool scriviDocumento(const QString& percorso)
{
    const auto documento = DocumentBuilder(CartellaAppDes(100, 100, 100))
                               .language(QLocale(QLocale::English))
                               .programEngine()
                               .build();
    return documento && writeDocumentFile(*documento, percorso);
}

} // namespace

class ArchiviaToTestDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void documentIsAnAccountingFile_data();
    void documentIsAnAccountingFile();
};

void ArchiviaToTestDocumentTest::documentIsAnAccountingFile_data()
{
    addTestDocumentRows(QStringLiteral("test_archivia_to.ac2"), scriviDocumento);
}

void ArchiviaToTestDocumentTest::documentIsAnAccountingFile()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(
        path, QStringLiteral("test_archivia_to.ac2"), scriviDocumento);
    KivCartella* cartella = documento.get();
    // QVERIFY leaves the test function when it fails, so the lines below use the pointer just when
    // a document was opened.
    QVERIFY(cartella);
    QVERIFY(dynamic_cast<ContBase*>(cartella->GetKivAction()));
    // Tables for an export to write, the transactions among them.
    QVERIFY(cartella->GetTabDatiList(false, false).size() > 1);
    QVERIFY(cartella->GetTabDati(103));
}

KIVARA_REGISTER_TEST(ArchiviaToTestDocumentTest)
#include "tst_archiviato_document.moc"
