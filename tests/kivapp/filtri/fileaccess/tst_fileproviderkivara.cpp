/*
 * Builds a temporary folder tree and a small document, then checks what FileProviderKivara serves
 * for a reference string and with which error text it refuses. The tests prepare a Folders, set a
 * document and mostly a script folder on a provider, and pass references through read(), which
 * folds success and failure into one comparable string. The provider keeps its document and script
 * folder between calls, so the tests that change them depend on the order of their steps. The last
 * two tests check the reference count of a managed document and script loading through JsTools.
 */
#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/jsscripts/jstools.h"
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

// Gives the JSON text that goes into the attachment cell of a "Documents" row, so the rows hold
// the form that CampoMimeType itself writes instead of a hand-written string.
QString attachment(CampoMimeType::ContentType type, const QString& text)
{
    CampoMimeType value;
    value.SetAttachmentType(type, QString());
    value.SetAttachment(text, QString());
    return value.ToJson();
}

QString imageAttachment()
{
    // Width and height differ, so a test that reads the image back would notice if they were
    // swapped.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    CampoMimeType value;
    value.SetAttachmentType(CampoMimeType::ContentTypePng, QString());
    value.SetAttachment(image, QString());
    return value.ToJson();
}

bool write(const QString& path, const QByteArray& bytes)
{
    // Makes the missing parent folders first, because QFile creates the file but no folder. The
    // "app" and "app/lib" folders of Folders come into being only through this line.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure, as does a file that can't be opened. The file is closed
    // when it goes out of scope, so the bytes are on disk for the next reader.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a reference gives: its bytes, or "!" and the error.
QString read(FileProviderKivara& provider, const QString& reference)
{
    QIODevice* device = provider.GetDevice(reference);
    // The error text is taken right after the failed call, before another request can change it.
    // The "!" keeps a refusal apart from an empty file, which gives an empty string.
    if (!device)
        return QLatin1Char('!') + provider.ErrorString();
    // A device that was handed out but doesn't open has its own text, so it can't be mistaken for
    // one of the provider's refusals.
    if (!device->open(QIODevice::ReadOnly))
        return QStringLiteral("!not readable");
    return QString::fromUtf8(device->readAll());
}

// A document in a folder of its own, beside a folder standing for the rest
// of the disk.
struct Folders
{
    Folders()
    {
        // Creates "book" and "book/sub" in one call; the QTemporaryDir itself exists already.
        QDir(root.path()).mkpath(QStringLiteral("book/sub"));
        QDir(root.path()).mkdir(QStringLiteral("outside"));
        book = QDir(root.path()).filePath(QStringLiteral("book"));
        outside = QDir(root.path()).filePath(QStringLiteral("outside"));
        write(QDir(book).filePath("a.txt"), "inside");
        write(QDir(book).filePath("sub/b.txt"), "nested");
        write(QDir(outside).filePath("secret.txt"), "secret");
        app = QDir(root.path()).filePath(QStringLiteral("app"));
        write(QDir(app).filePath("s.js"), "script");
        write(QDir(app).filePath("lib/l.js"), "library");
        // The link's name lies inside the document's folder while its target lies outside. A check
        // of the name alone would let it through, so the "link to outside" row needs this file.
        QFile::link(QDir(outside).filePath("secret.txt"), QDir(book).filePath("link.txt"));
        // Under 100 stands the name that follows "documents:" in a reference, under 105 the
        // attachment's JSON. The first name has accented letters, so the lookup is also tried with
        // text beyond ASCII.
        cartella = DocumentBuilder()
                       .table(60, QStringLiteral("Documents"))
                       .row({ { 100, QStringLiteral("test_file_x_éàè") },
                           { 105, attachment(CampoMimeType::ContentTypeText, "text_file_x") } })
                       .row({ { 100, QStringLiteral("img") }, { 105, imageAttachment() } })
                       .build();
        // The document has no file name, so its folder comes from this default; "file:document"
        // leads here. When the build fails, the pointer stays null and the tests stop at their own
        // check of it.
        if (cartella)
            cartella->PathCartella_SetDefault(book);
    }

    // Declared first and therefore destroyed last: the document is gone before the temporary tree
    // is removed from disk.
    QTemporaryDir root;
    QString book;
    QString outside;
    QString app;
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
    void attachedJpgIsReencoded();
    void hostsAndLocalPaths();
    void withoutDocumentNothingIsServed();
    void holdsAManagedDocument();
    void loadJsFileReadsThroughTheProvider();
};

// ROOT in a row stands for the temporary folder, whose path isn't known while the rows are made.
// The test function puts in the real path in both the reference and the expected text.
void FileProviderKivaraTest::references_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("result");
    QTest::newRow("attachment") << "documents:test_file_x_éàè"
                                << "text_file_x";
    QTest::newRow("attachment not found")
        << "documents:not_found"
        << "!Error reading device 'documents:not_found', Document not found";
    QTest::newRow("empty id") << "documents:"
                              << "!Error reading device 'documents:', Document not found";
    QTest::newRow("document host") << "file:document/a.txt"
                                   << "inside";
    QTest::newRow("nested") << "file:document/sub/b.txt"
                            << "nested";
    // Dots are allowed as long as the result stays inside: "sub/../a.txt" comes down to "a.txt" in
    // the document's folder. The next row climbs out with the same means and is refused.
    QTest::newRow("dot-dot inside") << "file:document/sub/../a.txt"
                                    << "inside";
    QTest::newRow("dot-dot outside")
        << "file:document/../outside/secret.txt"
        << "!Error reading device 'file:document/../outside/secret.txt', Access denied";
    QTest::newRow("link to outside")
        << "file:document/link.txt"
        << "!Error reading device 'file:document/link.txt', Access denied";
    // An absolute path needs no host. It is served when it lies in the document's folder or the
    // script's, and its refusal has a shorter text than that of a "file:" reference.
    QTest::newRow("absolute inside") << "ROOT/book/a.txt"
                                     << "inside";
    QTest::newRow("absolute in script") << "ROOT/app/s.js"
                                        << "script";
    QTest::newRow("absolute outside") << "ROOT/outside/secret.txt"
                                      << "!Access denied 'ROOT/outside/secret.txt'";
    QTest::newRow("system file") << "/etc/passwd"
                                 << "!Access denied '/etc/passwd'";
    // The host without a path leads to the folder, which exists and is permitted, so the error
    // speaks of the file type and not of access.
    QTest::newRow("folder itself")
        << "file:document"
        << "!Error reading device 'file:document', File open error 'Not a regular file'";
    // A name without scheme or host is looked up in the script's folder, here "app/s.js". The
    // "empty host" row below ends at the same file.
    QTest::newRow("relative name") << "s.js"
                                   << "script";
    QTest::newRow("script host") << "file:script/lib/l.js"
                                 << "library";
    QTest::newRow("empty host") << "file:/s.js"
                                << "script";
    // The folder holds "s.js", but the provider adds no suffix to "s".
    QTest::newRow("not completed") << "file:script/s"
                                   << "!Error reading device 'file:script/s', File not found";
    // The content is in the reference itself: %2C becomes the comma and %20 the blank, and no
    // folder is involved.
    QTest::newRow("data") << "data:text/plain,Hello%2C%20World!"
                          << "Hello, World!";
    // Host names are matched with their case, so "SCRIPT" is an unknown host although "script" is
    // set.
    QTest::newRow("capital host")
        << "file:SCRIPT/s.js"
        << "!Error reading device 'file:SCRIPT/s.js', Host not found or host's path empty";
    QTest::newRow("missing") << "file:document/none.txt"
                             << "!Error reading device 'file:document/none.txt', File not found";
}

void FileProviderKivaraTest::references()
{
    QFETCH(QString, reference);
    QFETCH(QString, result);
    Folders f;
    QVERIFY(f.cartella);
    // The temporary folder may itself be reached through a link. Its resolved path goes into both
    // strings, so the error must repeat the reference exactly as it was passed.
    const QString root = QDir(f.root.path()).canonicalPath();
    reference.replace(QLatin1String("ROOT"), root);
    result.replace(QLatin1String("ROOT"), root);
    // Declared after the Folders, so the provider is destroyed while the document it was given
    // still exists.
    FileProviderKivara provider(nullptr);
    provider.SetKivCartella(f.cartella.get());
    provider.SetScriptRootPath(f.app);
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
    // The first bytes of the PNG signature show the format; decoding the whole then shows that the
    // 3 by 2 picture arrived complete.
    QVERIFY(bytes.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(bytes).size(), QSize(3, 2));
}

void FileProviderKivaraTest::attachedJpgIsReencoded()
{
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    CampoMimeType value;
    value.SetAttachmentType(CampoMimeType::ContentTypeJpg, QString());
    value.SetAttachment(image, QString());
    // One row holds a valid picture, the other text that isn't JSON, so a broken cell is tried in
    // a table that otherwise works.
    std::unique_ptr<KivCartella> cartella
        = DocumentBuilder()
              .table(60, QStringLiteral("Documents"))
              .row({ { 100, QStringLiteral("photo") }, { 105, value.ToJson() } })
              .row({ { 100, QStringLiteral("bad") }, { 105, QStringLiteral("{not json") } })
              .build();
    QVERIFY(cartella);
    FileProviderKivara provider(nullptr);
    provider.SetKivCartella(cartella.get());
    QIODevice* device = provider.GetDevice(QStringLiteral("documents:photo"));
    QVERIFY(device);
    QVERIFY(device->open(QIODevice::ReadOnly));
    const QByteArray bytes = device->readAll();
    // FF D8 opens a JPEG stream. Only the size is compared afterwards, since JPEG loses detail and
    // exact pixels can't be expected.
    QVERIFY(bytes.startsWith("\xFF\xD8"));
    QCOMPARE(QImage::fromData(bytes, "JPG").size(), QSize(5, 4));
    // A cell that is no attachment gives no bytes, and no failure.
    QCOMPARE(read(provider, QStringLiteral("documents:bad")), QString());
}

void FileProviderKivaraTest::hostsAndLocalPaths()
{
    Folders f;
    QVERIFY(f.cartella);
    FileProviderKivara provider(nullptr);
    // Neither a document nor a script folder is set yet, so a relative name has nothing to be
    // resolved against.
    QCOMPARE(read(provider, QStringLiteral("s.js")),
        QStringLiteral("!Host not found or host's path empty"));
    provider.SetKivCartella(f.cartella.get());
    QCOMPARE(provider.ToLocalFile(QStringLiteral("file:document"), QString()), f.book);
    QCOMPARE(provider.ToLocalFile(QStringLiteral("file:document/a.txt"), QString()),
        f.book + QStringLiteral("/a.txt"));
    // An attachment lives in a table cell and has no path on disk: the result is empty and the
    // reason is in ErrorString().
    QVERIFY(provider.ToLocalFile(QStringLiteral("documents:img"), QString()).isEmpty());
    QCOMPARE(provider.ErrorString(), QStringLiteral("Not a local file"));

    // A folder that does not exist leaves the host empty.
    provider.SetScriptRootPath(QDir(f.root.path()).filePath(QStringLiteral("none")));
    QCOMPARE(read(provider, QStringLiteral("s.js")),
        QStringLiteral("!Host not found or host's path empty"));
    provider.SetScriptRootPath(f.app);
    QCOMPARE(read(provider, QStringLiteral("s.js")), QStringLiteral("script"));
    // The path below the script's folder comes back in canonical form, so the expected value is
    // built from the canonical path too.
    QCOMPARE(provider.ToLocalFile(QStringLiteral("lib/l.js"), QString()),
        QDir(f.app).canonicalPath() + QStringLiteral("/lib/l.js"));
    // An empty path takes the script's folder away again, and a file served a moment ago is no
    // longer found.
    provider.SetScriptRootPath(QString());
    QCOMPARE(read(provider, QStringLiteral("lib/l.js")),
        QStringLiteral("!Host not found or host's path empty"));

    // A script inside a package reads its companions from the resources.
    const QString resource = QStringLiteral(":/kivara/kivapp/scripts/scripttemplate.js");
    QVERIFY(QFileInfo::exists(resource));
    // The resource exists, yet it is refused while no script folder is set. The same path is
    // served below, once the script's folder is the resource folder that holds it.
    QVERIFY(read(provider, resource).startsWith(QStringLiteral("!Access denied")));
    provider.SetScriptRootPath(QStringLiteral(":/kivara/kivapp/scripts"));
    QVERIFY(!read(provider, QStringLiteral("scripttemplate.js")).startsWith(QLatin1Char('!')));
    QVERIFY(!read(provider, resource).startsWith(QLatin1Char('!')));
    // Starting from ":/kivara/kivapp/scripts" this name ends at ":/kivara/kivapp/none.js", outside
    // the script's folder. Just the "!" is checked, as the wording of the refusal doesn't matter
    // here.
    QVERIFY(read(provider, QStringLiteral("../scripts/../../kivapp/none.js"))
                .startsWith(QLatin1Char('!')));

    // A document never saved still has its default folder; without one it
    // has no folder at all.
    QVERIFY(f.cartella->GetNomeFile().isEmpty());
    provider.SetKivCartella(f.cartella.get());
    QCOMPARE(read(provider, QStringLiteral("file:document/sub/b.txt")), QStringLiteral("nested"));
    std::unique_ptr<KivCartella> unsaved = DocumentBuilder().build();
    QVERIFY(unsaved);
    provider.SetKivCartella(unsaved.get());
    QVERIFY(provider.ToLocalFile(QStringLiteral("file:document"), QString()).isEmpty());
    QCOMPARE(provider.ErrorString(), QStringLiteral("Host not found or host's path empty"));
}

// Goes from no document to a document, back to none, and then to a document without the table.
// Each state has its own error, and nothing from the earlier document may still be served.
void FileProviderKivaraTest::withoutDocumentNothingIsServed()
{
    Folders f;
    QVERIFY(f.cartella);
    FileProviderKivara provider(nullptr);
    QCOMPARE(read(provider, QStringLiteral("documents:test_file_x_éàè")),
        QStringLiteral("!Error reading device 'documents:test_file_x_éàè', Reference not valid"));
    provider.SetKivCartella(f.cartella.get());
    QCOMPARE(read(provider, QStringLiteral("file:document/a.txt")), QStringLiteral("inside"));
    provider.SetKivCartella(nullptr);
    QCOMPARE(read(provider, QStringLiteral("file:document/a.txt")),
        QStringLiteral(
            "!Error reading device 'file:document/a.txt', Host not found or host's path empty"));
    // The file is still on disk, but with the document gone no permitted folder contains it, so
    // its absolute path is refused.
    QCOMPARE(read(provider, QDir(f.book).filePath("sub/b.txt")),
        QStringLiteral("!Access denied '") + QDir(f.book).filePath("sub/b.txt") + "'");

    // Without a "Documents" table the error names the table, which differs from "Document not
    // found" for a missing row.
    std::unique_ptr<KivCartella> noTable = DocumentBuilder().build();
    QVERIFY(noTable);
    provider.SetKivCartella(noTable.get());
    QCOMPARE(read(provider, QStringLiteral("documents:x")),
        QStringLiteral("!Error reading device 'documents:x', Table Documents missing"));
}

void FileProviderKivaraTest::holdsAManagedDocument()
{
    cartmgrtest::ManagerFixture fixture;
    // release() gives up the unique_ptr's ownership, because the manager takes the document over.
    // A second owner here would delete it twice.
    KivCartella* cartella = DocumentBuilder().build().release();
    QVERIFY(fixture.mgr->AddKivCartella(cartella));
    // Stands for the reference of an open window. With the provider's own reference the count is
    // 2, after the window's release 1, and after the provider's end the document is deleted.
    cartella->ReferenceAdd();
    // QPointer turns null when the document is deleted, so the test can ask whether it still
    // exists without touching freed memory.
    QPointer<KivCartella> watch(cartella);
    {
        // The inner block ends the provider's life at a known point, between the checks before and
        // after.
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
    // Here the unique_ptr in Folders is the owner, so the provider must leave the lifetime alone,
    // and the count stays at 0.
    QCOMPARE(f.cartella->ReferenceCount(), 0);
}

void FileProviderKivaraTest::loadJsFileReadsThroughTheProvider()
{
    Folders f;
    QVERIFY(f.cartella);
    // The file begins with the three bytes of the UTF-8 byte order mark. The comparison below
    // shows that the mark isn't part of the loaded text, where it would stand before "var".
    QVERIFY(write(QDir(f.book).filePath("bom.js"),
        "\xEF\xBB\xBF"
        "var s = 'é';"));
    // Starts with other content to show that a load replaces the text and doesn't append to it.
    QString text = QStringLiteral("old");
    QVERIFY(JsScripts::JsTools::LoadJsFile(
        f.cartella.get(), QStringLiteral("file:document/bom.js"), text));
    QCOMPARE(text, QStringLiteral("var s = 'é';"));
    QVERIFY(JsScripts::JsTools::LoadJsFile(
        f.cartella.get(), QStringLiteral("documents:test_file_x_éàè"), text));
    QCOMPARE(text, QStringLiteral("text_file_x"));
    // After a refusal the text must be empty. It held "text_file_x" from the call before, which a
    // caller could otherwise run as if it were the refused file.
    QVERIFY(!JsScripts::JsTools::LoadJsFile(
        f.cartella.get(), QStringLiteral("file:document/../outside/secret.txt"), text));
    QVERIFY(text.isEmpty());
    QVERIFY(!JsScripts::JsTools::LoadJsFile(nullptr, QStringLiteral("documents:x"), text));
}

KIVARA_REGISTER_TEST(FileProviderKivaraTest)
#include "tst_fileproviderkivara.moc"
