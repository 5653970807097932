/*
 * Builds a document with three text attachments and checks that each is found again by its row id
 * with its text unchanged. The writer goes to the shared document helpers together with a file
 * name, once to make the rows and once to open the document of a row; writer and test share the
 * ids and column numbers below.
 */
#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"

#include <QTest>

// The document of the file provider self-test, written from its
// definition: three text attachments in its Documents table.
namespace {

constexpr int documentsTable = 60, ncdRowId = 100, ncdAttachments = 105;

// A plain id, one with a space and one with accented letters; the literals are read as UTF-8 in
// both places.
const char* const attachments[] = { "test_file_x", "test_file_x space", "test_file_x_éàè" };

QString textAttachment(const QString& text)
{
    CampoMimeType value;
    value.SetAttachmentType(CampoMimeType::ContentTypeText, QString());
    value.SetAttachment(text, QString());
    return value.ToJson();
}

bool writeFileProviderDocument(const QString& path)
{
    DocumentBuilder builder;
    builder.programEngine();
    const std::unique_ptr<KivCartella> cartella = builder.build();
    KDTabDati* documents = cartella ? cartella->CreateTabDatiDocuments() : nullptr;
    // Covers a failed build as well as a missing table, so nothing is written in either case.
    if (!documents)
        return false;
    for (const char* id : attachments) {
        const QString rowId = QString::fromUtf8(id);
        TipoRiga riga;
        riga.CampoDatiSet(ncdRowId, rowId);
        // mid(5) drops "test_", so the row "test_file_x" holds "text_file_x". Each text differs,
        // which exposes swapped rows.
        riga.CampoDatiSet(ncdAttachments, textAttachment(QStringLiteral("text_") + rowId.mid(5)));
        documents->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
    }
    return writeDocumentFile(*cartella, path);
}

} // namespace

class FileProviderDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void attachmentsStored_data();
    void attachmentsStored();
};

void FileProviderDocumentsTest::attachmentsStored_data()
{
    addTestDocumentRows(QStringLiteral("test_fileprovider.ac2"), writeFileProviderDocument,
        QStringLiteral("unittest/base/fileprovider/document/"));
}

void FileProviderDocumentsTest::attachmentsStored()
{
    QFETCH(QString, path);
    const OpenedTestDocument documento(
        path, QStringLiteral("test_fileprovider.ac2"), writeFileProviderDocument);
    QVERIFY(documento.get());
    KDTabDati* documents = documento.get()->GetTabDati(documentsTable);
    QVERIFY(documents);
    for (const char* id : attachments) {
        int row = -1;
        // Rows are looked up by id, so their order in the table does not matter.
        QVERIFY(documents->GetNrRiga(ncdRowId, QString::fromUtf8(id), row));
        QString cell;
        documents->CampoDatiGet(row, ncdAttachments, cell);
        CampoMimeType attachment;
        attachment.FromJson(cell);
        QCOMPARE(attachment.GetAttachmentString(QString()),
            QStringLiteral("text_") + QString::fromUtf8(id).mid(5));
    }
}

KIVARA_REGISTER_TEST(FileProviderDocumentsTest)
#include "tst_fileprovider_documents.moc"
