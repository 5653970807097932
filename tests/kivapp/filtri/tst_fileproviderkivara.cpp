/*
 * Feeds references to FileProviderKivara and compares what comes back, either the bytes or the
 * error text. Folders sets up a temporary disk tree with a document whose default folder is book,
 * and read folds a device or a failure into one string, so a table row needs only a reference and
 * its expected string. The later tests cover what the table can't: image bytes, a provider with no
 * document or one without its table, reference counting under a manager, and LoadJsFile, which
 * takes the same references.
 */
#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileproviderkivara.h"
#include "kivapp/filtri/jstools.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/managerfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The type is set before the text. The JSON string goes as it is into column 105 of a Documents
// row.
QString attachment(CampoMimeType::ContentType type, const QString& text)
{
    CampoMimeType value;
    value.SetAttachmentType(type, QString());
    value.SetAttachment(text, QString());
    return value.ToJson();
}

QString imageAttachment()
{
    // Unequal sides make a swapped width and height show up when attachedImageIsPng compares the
    // size.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    CampoMimeType value;
    value.SetAttachmentType(CampoMimeType::ContentTypePng, QString());
    value.SetAttachment(image, QString());
    return value.ToJson();
}

bool write(const QString& path, const QByteArray& bytes)
{
    // Opening for writing creates a file but not its folder, so the parents are made first. A
    // short write counts as failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a reference gives: its bytes, or "!" and the error.
QString read(FileProviderKivara& provider, const QString& reference)
{
    QIODevice* device = provider.GetDevice(reference);
    // A null device is the sign of failure; the error is fetched at once, before another GetDevice
    // call.
    if (!device)
        return QLatin1Char('!') + provider.ErrorString();
    if (!device->open(QIODevice::ReadOnly))
        return QStringLiteral("!not readable");
    // Decoding as UTF-8 suits the text cases only. Image bytes would not survive it, so
    // attachedImageIsPng reads its device itself.
    return QString::fromUtf8(device->readAll());
}

// A document in a folder of its own, beside a folder standing for the rest
// of the disk.
struct Folders
{
    Folders()
    {
        // mkpath creates book and sub in one call.
        QDir(root.path()).mkpath(QStringLiteral("book/sub"));
        QDir(root.path()).mkdir(QStringLiteral("outside"));
        book = QDir(root.path()).filePath(QStringLiteral("book"));
        outside = QDir(root.path()).filePath(QStringLiteral("outside"));
        write(QDir(book).filePath("a.txt"), "inside");
        write(QDir(book).filePath("sub/b.txt"), "nested");
        write(QDir(outside).filePath("secret.txt"), "secret");
        // The link's own path lies in book but its target lies in outside, so a check of the path
        // text alone would let it through.
        QFile::link(QDir(outside).filePath("secret.txt"), QDir(book).filePath("link.txt"));
        // Column 100 holds the id that follows "documents:" in a reference, column 105 the
        // attachment. The two rows give one text and one image.
        cartella = DocumentBuilder()
                       .table(60, QStringLiteral("Documents"))
                       .row({ { 100, QStringLiteral("test_file_x_éàè") },
                           { 105, attachment(CampoMimeType::ContentTypeText, "text_file_x") } })
                       .row({ { 100, QStringLiteral("img") }, { 105, imageAttachment() } })
                       .build();
        // A constructor can't return a failure, so a failed build leaves cartella null and each
        // test checks it before use. The default folder is what "file:document" stands for.
        if (cartella)
            cartella->PathCartella_SetDefault(book);
    }

    // Members are destroyed in reverse order: the document goes first, and only then is the folder
    // tree removed from disk.
    QTemporaryDir root;
    QString book;
    QString outside;
    std::unique_ptr<KivCartella> cartella;
};

} // namespace

// The provider that scripts and HTML reports read the document's
// attachments and folder through, and nothing else.
class FileProviderKivaraTest : public QObject
{
    Q_OBJECT

private slots:
    void references_data();
    void references();
    void attachedImageIsPng();
    void withoutDocumentNothingIsServed();
    void holdsAManagedDocument();
    void loadJsFileReadsThroughTheProvider();
};

// Qt Test runs references() once for each row. ROOT stands for the temporary folder, whose path is
// known only at run time, and is replaced in both columns.
void FileProviderKivaraTest::references_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("result");
    QTest::newRow("attachment") << "documents:test_file_x_éàè"
                                << "text_file_x";
    QTest::newRow("attachment not found") << "documents:not_found"
                                          << "!Document not found";
    QTest::newRow("empty id") << "documents:"
                              << "!Document not found";
    QTest::newRow("document host") << "file:document/a.txt"
                                   << "inside";
    QTest::newRow("nested") << "file:document/sub/b.txt"
                            << "nested";
    // Dot-dot is not refused as such, only where it leads out: book/sub/../a.txt is still
    // book/a.txt.
    QTest::newRow("dot-dot inside") << "file:document/sub/../a.txt"
                                    << "inside";
    // The error shows the joined path with its dot-dot kept: "file:document" has become ROOT/book
    // and the rest follows unchanged.
    QTest::newRow("dot-dot outside") << "file:document/../outside/secret.txt"
                                     << "!Access denied 'ROOT/book/../outside/secret.txt'";
    // The error names the link, not the file it leads to.
    QTest::newRow("link to outside") << "file:document/link.txt"
                                     << "!Access denied 'ROOT/book/link.txt'";
    // Absolute paths are judged by where they lie, so one inside the document's folder works like
    // a "file:document" reference.
    QTest::newRow("absolute inside") << "ROOT/book/a.txt"
                                     << "inside";
    QTest::newRow("absolute outside") << "ROOT/outside/secret.txt"
                                      << "!Access denied 'ROOT/outside/secret.txt'";
    QTest::newRow("system file") << "/etc/passwd"
                                 << "!Access denied '/etc/passwd'";
    // With no file name after the host, the error quotes the reference as given; a missing file,
    // as in the last row, is quoted with its full path.
    QTest::newRow("folder itself") << "file:document"
                                   << "!File not found 'file:document'";
    // A bare name is not looked up in the document's folder.
    QTest::newRow("relative name") << "a.txt"
                                   << "!Protocol unknown 'a.txt'";
    QTest::newRow("other host") << "file:script/a.txt"
                                << "!Protocol unknown 'file:script/a.txt'";
    QTest::newRow("missing") << "file:document/none.txt"
                             << "!File not found 'ROOT/book/none.txt'";
}

void FileProviderKivaraTest::references()
{
    QFETCH(QString, reference);
    QFETCH(QString, result);
    Folders f;
    QVERIFY(f.cartella);
    // The temporary folder may itself be reached through a link, as under /var on macOS. The
    // expected errors need the resolved path, or they would differ from the provider's.
    const QString root = QDir(f.root.path()).canonicalPath();
    reference.replace(QLatin1String("ROOT"), root);
    result.replace(QLatin1String("ROOT"), root);
    FileProviderKivara provider(nullptr);
    provider.SetKivCartella(f.cartella.get());
    QCOMPARE(read(provider, reference), result);
}

void FileProviderKivaraTest::attachedImageIsPng()
{
    Folders f;
    QVERIFY(f.cartella);
    FileProviderKivara provider(nullptr);
    provider.SetKivCartella(f.cartella.get());
    QIODevice* device = provider.GetDevice(QStringLiteral("documents:img"));
    QVERIFY(device);
    QVERIFY(device->open(QIODevice::ReadOnly));
    const QByteArray bytes = device->readAll();
    // The hex escape ends at P, which is no hex digit, so this is the byte 0x89 followed by the
    // letters PNG.
    QVERIFY(bytes.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(bytes).size(), QSize(3, 2));
}

void FileProviderKivaraTest::withoutDocumentNothingIsServed()
{
    Folders f;
    QVERIFY(f.cartella);
    FileProviderKivara provider(nullptr);
    QCOMPARE(read(provider, QStringLiteral("documents:test_file_x_éàè")),
        QStringLiteral("!Reference not valid"));
    provider.SetKivCartella(f.cartella.get());
    QCOMPARE(read(provider, QStringLiteral("file:document/a.txt")), QStringLiteral("inside"));
    // Setting null must take the folder away again, although the same reference worked just
    // before.
    provider.SetKivCartella(nullptr);
    QCOMPARE(read(provider, QStringLiteral("file:document/a.txt")),
        QStringLiteral("!Host not found or host's path empty"));
    // The file exists, but without a document there is no folder to measure an absolute path
    // against.
    QCOMPARE(read(provider, QDir(f.book).filePath("a.txt")),
        QStringLiteral("!Host not found or host's path empty"));

    // A document without the Documents table gives an error of its own, distinct from an id that
    // is not found.
    std::unique_ptr<KivCartella> noTable = DocumentBuilder().build();
    QVERIFY(noTable);
    provider.SetKivCartella(noTable.get());
    QCOMPARE(
        read(provider, QStringLiteral("documents:x")), QStringLiteral("!Table Documents missing"));
}

void FileProviderKivaraTest::holdsAManagedDocument()
{
    cartmgrtest::ManagerFixture fixture;
    // The unique_ptr gives up the document here, because from now on the reference count decides
    // how long it lives.
    KivCartella* cartella = DocumentBuilder().build().release();
    QVERIFY(fixture.mgr->AddKivCartella(cartella));
    // The test plays the window and takes the first reference. The provider makes it 2, the
    // release below brings it back to 1, and the end of the inner block to 0.
    cartella->ReferenceAdd();
    // A QPointer turns null when its object is destroyed, so the deletion can be checked without
    // touching freed memory.
    QPointer<KivCartella> watch(cartella);
    {
        FileProviderKivara provider(nullptr);
        provider.SetKivCartella(cartella);
        QCOMPARE(cartella->ReferenceCount(), 2);
        // The window lets it go; the provider still holds it.
        fixture.mgr->RilasciaKivCartella(cartella, false);
        QVERIFY(watch);
        QCOMPARE(cartella->ReferenceCount(), 1);
    }
    // The last reference went with the provider.
    QVERIFY(!watch);

    // A document nobody manages is only read, never counted.
    Folders f;
    QVERIFY(f.cartella);
    FileProviderKivara provider(nullptr);
    provider.SetKivCartella(f.cartella.get());
    QCOMPARE(f.cartella->ReferenceCount(), 0);
}

void FileProviderKivaraTest::loadJsFileReadsThroughTheProvider()
{
    Folders f;
    QVERIFY(f.cartella);
    // The file begins with the UTF-8 byte order mark. It must not reach the script text, which is
    // expected to start at "var".
    QVERIFY(write(QDir(f.book).filePath("bom.js"),
        "\xEF\xBB\xBF"
        "var s = 'é';"));
    // The old content shows that a load replaces the text instead of adding to it.
    QString text = QStringLiteral("old");
    QVERIFY(JsScripts::JsTools::LoadJsFile(
        f.cartella.get(), QStringLiteral("file:document/bom.js"), text));
    QCOMPARE(text, QStringLiteral("var s = 'é';"));
    QVERIFY(JsScripts::JsTools::LoadJsFile(
        f.cartella.get(), QStringLiteral("documents:test_file_x_éàè"), text));
    QCOMPARE(text, QStringLiteral("text_file_x"));
    // text still holds "text_file_x" from the load above, so the check for empty proves that a
    // failed load clears it.
    QVERIFY(!JsScripts::JsTools::LoadJsFile(
        f.cartella.get(), QStringLiteral("file:document/../outside/secret.txt"), text));
    QVERIFY(text.isEmpty());
    QVERIFY(!JsScripts::JsTools::LoadJsFile(nullptr, QStringLiteral("documents:x"), text));
}

KIVARA_REGISTER_TEST(FileProviderKivaraTest)
#include "tst_fileproviderkivara.moc"
