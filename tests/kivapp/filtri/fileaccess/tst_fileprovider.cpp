/*
 * Checks how FileProvider turns a reference (a "data:" text, a "file:host/path", a plain path or a
 * registered protocol) into a readable device, a local path or an error text. Most tests build a
 * Tree of folders and links in a temporary folder, let setUp() open part of it to a provider, and
 * compare the outcome of read() as one byte array, where a leading "!" marks an error.
 * RootedProvider adds a default host for references without one, and TestProtocol stands behind
 * the registered protocols and counts its calls. Host and folders have to be registered before the
 * first reading that needs them.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileprovider.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Missing parent folders are made first, so a test may name a file in a folder that does not exist
// yet. Existing content is replaced, and a short write counts as failure.
bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a reference gives: its bytes, or "!" and the error.
QByteArray read(FileProvider& provider, const QString& reference)
{
    // GetDevice hands out a device that is not open yet, so it is opened here. On null the error
    // text is fetched at once, before another call on the provider can replace it.
    QIODevice* device = provider.GetDevice(reference);
    if (!device)
        return '!' + provider.ErrorString().toUtf8();
    if (!device->open(QIODevice::ReadOnly))
        return "!not readable";
    return device->readAll();
}

// A host folder "root", an allowed folder "open", a sibling "open2" sharing
// its prefix, a folder "closed", and links between them.
struct Tree
{
    Tree()
    {
        // The temporary folder may itself be reached through a link. With the canonical path as
        // base, the prefixes that allowed() compares match what canonicalFilePath() returns for
        // the files inside.
        base = QDir(dir.path()).canonicalPath();
        for (const char* folder : { "root/sub", "open", "open2", "closed" })
            QDir(base).mkpath(QString::fromLatin1(folder));
        write(base + "/root/a.txt", "root-a");
        write(base + "/root/sub/b.txt", "root-b");
        write(base + "/open/o.txt", "open-o");
        write(base + "/open2/s.txt", "sibling");
        write(base + "/closed/c.txt", "closed-c");
        write(base + "/top.txt", "top");
        // The first two links lie in the root but lead out of it into "closed"; the next two lie
        // in "closed" but lead to open places. Together they tell a check of the written path from
        // a check of the place it leads to. The last link has no target at all.
        QFile::link(base + "/closed/c.txt", base + "/root/out.txt");
        QFile::link(base + "/closed", base + "/root/closedlink");
        QFile::link(base + "/root/a.txt", base + "/closed/in.txt");
        QFile::link(base + "/open", base + "/closed/openlink");
        QFile::link(base + "/root/missing.txt", base + "/root/dangling.txt");
    }

    // Opens "root" as a host and "open" as an allowed folder; "open2", "closed" and top.txt stay
    // shut. The provider is given paths inside this tree, so the tree has to outlive the readings.
    void setUp(FileProvider& provider) const
    {
        provider.RegisterFileHost(QStringLiteral("root"), base + "/root");
        provider.AddAllowedLocalFolderAccess(base + "/open");
    }

    // Whether a canonical path lies in the host root or the allowed folder.
    bool allowed(const QString& canonical) const
    {
        // The slash is added before the prefix is compared, otherwise "/open2/s.txt" would pass as
        // part of "/open". The folder itself also counts, and the empty canonical path of a
        // missing file matches neither folder.
        for (const QString& folder : { base + "/root", base + "/open" }) {
            if (canonical == folder || canonical.startsWith(folder + '/'))
                return true;
        }
        return false;
    }

    // Removes the folder and its content when the Tree goes out of scope.
    QTemporaryDir dir;
    QString base;
};

// A provider whose default host is "root".
class RootedProvider : public FileProvider
{
public:
    RootedProvider()
        : FileProvider(nullptr)
    {
        // Just the name is set here. The host of that name gets its folder later, in
        // Tree::setUp(), so a RootedProvider without that call has a default host that leads
        // nowhere.
        defaultHost = QStringLiteral("root");
    }
};

// Echoes the part after the colon as the bytes and records each call, so a test can see what was
// asked and whether the provider asked at all. One object can serve several protocols, as
// protocols() does with "test" and "documents".
class TestProtocol : public IProtocolProvider
{
public:
    using IProtocolProvider::IProtocolProvider;
    QString ErrorString() const override { return QStringLiteral("no such thing"); }
    bool ReadDataDevice(const QString& rest, QByteArray& out) override
    {
        ++reads;
        lastRest = rest;
        // The bytes are filled in even when the call then fails for a text starting with "x", so a
        // caller has to go by the returned value and not by the content of `out`.
        out = rest.toUtf8();
        return !rest.startsWith(QLatin1Char('x'));
    }
    QString ToLocalFile(const QString&) override { return QString(); }
    int reads = 0;
    QString lastRest;
};

} // namespace

// The resolver of script and report file references.
class FileProviderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in "_data" first and then runs the slot of the same name once
    // for each row it added. The two names have to stay paired.
    void dataReferences_data();
    void dataReferences();
    void references_data();
    void references();
    void onlyInsideOpenFolders();
    void allowedFolderAddedAndRemoved();
    void theProgramsDataFoldersAreOpen();
    void readOnceKeepsItsBytes();
    void protocols();
    void localFiles_data();
    void localFiles();
    void oddFilesAreRefused();
    void parsing();
};

void FileProviderTest::dataReferences_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QByteArray>("result");
    QTest::newRow("percent") << "data:text/plain,Hello%2C%20World!" << QByteArray("Hello, World!");
    QTest::newRow("empty") << "data:," << QByteArray();
    // An escaped comma does not separate the header from the data: "%2C" is still an escape when
    // the comma is looked for, so this reference has none.
    QTest::newRow("no comma") << "data:Hello%2C%20World!"
                              << QByteArray("!Error reading device 'data:Hello%2C%20World!', "
                                            "Invalid data url scheme");
    QTest::newRow("nothing") << "data:"
                             << QByteArray(
                                    "!Error reading device 'data:', Invalid data url scheme");
    QTest::newRow("base64") << "data:text/plain;base64,SGVsbG8=" << QByteArray("Hello");
    // The base64 mark is matched by case. In capitals it is an unknown parameter, and the data
    // comes back as the plain text it is written in.
    QTest::newRow("BASE64 is text") << "data:text/plain;BASE64,SGVsbG8=" << QByteArray("SGVsbG8=");
    // Characters outside the base64 alphabet are skipped: the line break falls out between "SGVs"
    // (Hel) and "bG8=" (lo). In the next row "$" falls out likewise, and the missing "=" at the
    // end does no harm.
    QTest::newRow("line-wrapped base64") << "data:;base64,SGVs\r\nbG8=" << QByteArray("Hello");
    QTest::newRow("base64 with stray characters") << "data:;base64,SGV$sbG8" << QByteArray("Hello");
    // An escape needs two characters after the percent sign. With none or one left at the end, the
    // text is kept as it stands; two characters that are no hex digits make the whole reference an
    // error.
    QTest::newRow("lone trailing percent") << "data:,50%" << QByteArray("50%");
    QTest::newRow("percent and one character at the end") << "data:,50%4" << QByteArray("50%4");
    // Decoded, it would give a byte the reference never named.
    QTest::newRow("bad hex")
        << "data:,%zz1"
        << QByteArray("!Error reading device 'data:,%zz1', Invalid escape in data url");
    // The first comma ends the header, later ones belong to the data.
    QTest::newRow("comma in data") << "data:,a,b" << QByteArray("a,b");
    QTest::newRow("capital DATA") << "DATA:,x" << QByteArray("!Protocol unknown 'DATA:,x'");
    QTest::newRow("empty without a default host")
        << "" << QByteArray("!Host not found or host's path empty");
}

void FileProviderTest::dataReferences()
{
    QFETCH(QString, reference);
    QFETCH(QByteArray, result);
    FileProvider provider(nullptr);
    QCOMPARE(read(provider, reference), result);
    // A data reference has no place on disk, so each row must give an empty local path, including
    // those that read well and the empty reference, which finds no host here.
    QVERIFY(provider.ToLocalFile(reference, QString()).isEmpty());
}

void FileProviderTest::references_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("result");
    QTest::newRow("host") << "file:root/a.txt"
                          << "root-a";
    QTest::newRow("nested") << "file:root/sub/b.txt"
                            << "root-b";
    QTest::newRow("relative") << "a.txt"
                              << "root-a";
    // The text before the first slash is the host. Here it is empty, so the default host "root"
    // takes its place and the file is root/sub/b.txt.
    QTest::newRow("empty host") << "file:/sub/b.txt"
                                << "root-b";
    // Without a slash the reference names the host's own folder. That folder exists and is open,
    // so the refusal comes from the file kind and not from the access check.
    QTest::newRow("host alone")
        << "file:root"
        << "!Error reading device 'file:root', File open error 'Not a regular file'";
    QTest::newRow("no completion") << "file:root/a"
                                   << "!Error reading device 'file:root/a', File not found";
    QTest::newRow("capital protocol") << "FILE:root/a.txt"
                                      << "!Protocol unknown 'FILE:root/a.txt'";
    QTest::newRow("capital host")
        << "file:ROOT/a.txt"
        << "!Error reading device 'file:ROOT/a.txt', Host not found or host's path empty";
    // closed/c.txt exists, so "Access denied" shows that the place was judged, not that the file
    // was missing. An error for a "file:" reference repeats the reference; one for a relative
    // path, as in the next row, does not.
    QTest::newRow("leaves the root")
        << "file:root/../closed/c.txt"
        << "!Error reading device 'file:root/../closed/c.txt', Access denied";
    QTest::newRow("relative leaves") << "../top.txt"
                                     << "!Access denied";
    // The root folder of the default host, which is no file.
    QTest::newRow("empty") << ""
                           << "!File open error 'Not a regular file'";
    QTest::newRow("unknown protocol") << "http://x/y"
                                      << "!Protocol unknown 'http://x/y'";
    // A name of 5000 characters is longer than usual file systems permit and must end as an
    // ordinary missing file.
    QTest::newRow("long") << QString(5000, QLatin1Char('a')) << "!File not found";
}

void FileProviderTest::references()
{
    QFETCH(QString, reference);
    QFETCH(QString, result);
    Tree tree;
    // A provider whose default host is "root".
    RootedProvider rooted;
    tree.setUp(rooted);
    // read() returns bytes, which are turned into text here because the rows hold their expected
    // results as QString.
    QCOMPARE(QString::fromUtf8(read(rooted, reference)), result);
}

void FileProviderTest::onlyInsideOpenFolders()
{
    Tree tree;
    // References built from the parts of the tree: relative ones, with
    // "..", through links, into the sibling, and absolute ones.
    const QStringList parts { "a.txt", "sub", "sub/b.txt", "..", "../open", "../open/o.txt",
        "../open2/s.txt", "../closed/c.txt", "out.txt", "closedlink", "closedlink/c.txt",
        "closedlink/in.txt", "closedlink/openlink/o.txt", "../top.txt", "dangling.txt", "." };
    QStringList references;
    for (const QString& a : parts) {
        // Each part gives five references, and each ordered pair of parts two more, a relative and
        // an absolute one. With 16 parts that is 16 * 5 + 16 * 16 * 2 = 592, plus the five single
        // ones below.
        references << a << QStringLiteral("file:root/") + a << tree.base + "/root/" + a
                   << tree.base + "/open/" + a << tree.base + "/closed/" + a;
        for (const QString& b : parts)
            references << a + '/' + b << tree.base + "/root/" + a + '/' + b;
    }
    references << tree.base + "/open2/s.txt" << tree.base + "/open" << tree.base << "/etc/passwd"
               << ":/no/such/resource";
    int served = 0;
    for (const QString& reference : references) {
        // A new provider for each reference keeps the rounds apart: a provider remembers bytes it
        // has read, and an error text from an earlier round could mislead the failure message.
        RootedProvider rooted;
        tree.setUp(rooted);
        // Where the reference leads.
        QString target = reference;
        // The expected place is worked out without the provider. "file:root/" has 10 characters,
        // so mid(10) leaves the path inside the host; relative references start at the default
        // host's folder, and absolute ones stay as they are.
        if (reference.startsWith(QLatin1String("file:root/")))
            target = tree.base + "/root/" + reference.mid(10);
        else if (QDir::isRelativePath(reference))
            target = tree.base + "/root/" + reference;
        const QFileInfo info(target);
        // The target is not cleaned beforehand, so the system follows a link before it applies
        // "..": "closedlink/../open/o.txt" ends in open/o.txt, not in root/open/o.txt. So
        // closedlink/in.txt is expected to be served, as it leads to root/a.txt, while out.txt is
        // expected to be refused, as it leads into "closed".
        const bool expected = info.isFile() && tree.allowed(info.canonicalFilePath());
        QIODevice* device = rooted.GetDevice(reference);
        QVERIFY2(bool(device) == expected, qPrintable(reference + " " + rooted.ErrorString()));
        if (device) {
            // Counted because a provider that refuses everything, paired with an expectation that
            // is false throughout, would pass the comparison. The bounds below demand more than 20
            // references of each outcome.
            ++served;
            QVERIFY(device->open(QIODevice::ReadOnly));
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(device->readAll(), file.readAll());
        }
    }
    // Both outcomes were reached many times.
    QVERIFY2(served > 20 && served < references.size() - 20, qPrintable(QString::number(served)));
}

void FileProviderTest::allowedFolderAddedAndRemoved()
{
    Tree tree;
    // setUp() is left out on purpose: neither "root" nor "open" is open in this test until a line
    // below says so.
    FileProvider provider(nullptr);
    const QString file = tree.base + "/closed/c.txt";
    // The same reference is read again after the folder has been added, so a refusal must not be
    // remembered the way bytes are.
    QCOMPARE(read(provider, file), "!Access denied '" + file.toUtf8() + "'");
    // The folder is added with ".." in its path and removed further down by its plain path. Both
    // spellings have to mean the same entry.
    provider.AddAllowedLocalFolderAccess(tree.base + "/closed/../closed");
    QCOMPARE(read(provider, file), QByteArray("closed-c"));
    // Opening a folder does not open the one above it.
    QCOMPARE(read(provider, tree.base + "/top.txt"),
        "!Access denied '" + tree.base.toUtf8() + "/top.txt'");
    QVERIFY(!provider.IsLocaleFileAccessAllowed(tree.base + "/open2/s.txt"));
    provider.RemoveAllowedLocalFolderAccess(tree.base + "/closed");
    QVERIFY(!provider.IsLocaleFileAccessAllowed(tree.base + "/closed/in.txt"));
    // An empty folder opens nothing, not even the working folder.
    const QString previous = QDir::currentPath();
    // An empty path taken as relative would mean the working folder, so that is set to a folder
    // with a known file. "none" does not exist, and Qt gives a missing folder an empty canonical
    // path, which could lead to the same mistake.
    QDir::setCurrent(tree.base + "/closed");
    provider.AddAllowedLocalFolderAccess(QString());
    provider.AddAllowedLocalFolderAccess(tree.base + "/none");
    // The answer is stored and the working folder put back before it is checked: a failing QVERIFY
    // leaves the function at once, and the working folder belongs to the whole process. c.txt also
    // lies in the folder removed above, so "false" confirms the removal too.
    const bool cwd = provider.IsLocaleFileAccessAllowed(tree.base + "/closed/c.txt");
    QDir::setCurrent(previous);
    QVERIFY(!cwd);
    // A folder named by a link counts where the link leads.
    provider.RegisterFileHost(QStringLiteral("l"), tree.base + "/closed/openlink");
    // Neither "closed" nor "open" is an allowed folder at this point, so it is the registration of
    // the host that opened the folder at the end of the link.
    QCOMPARE(read(provider, QStringLiteral("file:l/o.txt")), QByteArray("open-o"));
}

// Add-ons read the program's data folders (their own files, the portal's
// cache), and only those of the whole home.
void FileProviderTest::theProgramsDataFoldersAreOpen()
{
    const QString data
        = QStandardPaths::standardLocations(QStandardPaths::AppDataLocation).value(0);
    const QString local
        = QStandardPaths::standardLocations(QStandardPaths::AppLocalDataLocation).value(0);
    // value(0) of an empty list is an empty string, which QDir would take as the working folder;
    // the test stops here instead of writing there.
    QVERIFY(!data.isEmpty() && !local.isEmpty());
    // On some platforms both locations are the same folder, hence the different file names. The
    // subfolder keeps the clean-up away from the program's real data.
    const QString inData = QDir(data).filePath(QStringLiteral("tst_fileprovider/app.txt"));
    const QString inLocal = QDir(local).filePath(QStringLiteral("tst_fileprovider/local.txt"));
    QVERIFY(write(inData, "app data"));
    QVERIFY(write(inLocal, "local data"));
    // A guard and not plain code at the end, because a failing check returns early and would leave
    // the files in the user's data folder. Where both locations are one folder, the second removal
    // finds nothing to do.
    const auto cleanUp = qScopeGuard([&]() {
        QDir(QFileInfo(inData).absolutePath()).removeRecursively();
        QDir(QFileInfo(inLocal).absolutePath()).removeRecursively();
    });
    Tree tree;
    FileProvider provider(nullptr);
    QCOMPARE(read(provider, inData), QByteArray("app data"));
    QCOMPARE(read(provider, inLocal), QByteArray("local data"));
    // The counterpart: a file outside the data folders is still refused by the same provider.
    const QString file = tree.base + "/closed/c.txt";
    QCOMPARE(read(provider, file), "!Access denied '" + file.toUtf8() + "'");
}

// The bytes are kept under the text of the reference after the first reading, so neither a changed
// nor a deleted file alters what that reference gives from this provider.
void FileProviderTest::readOnceKeepsItsBytes()
{
    Tree tree;
    FileProvider provider(nullptr);
    tree.setUp(provider);
    QCOMPARE(read(provider, QStringLiteral("file:root/a.txt")), QByteArray("root-a"));
    QVERIFY(write(tree.base + "/root/a.txt", "changed"));
    QCOMPARE(read(provider, QStringLiteral("file:root/a.txt")), QByteArray("root-a"));
    QVERIFY(QFile::remove(tree.base + "/root/a.txt"));
    // The file is gone by now, so this device can come just from the kept bytes.
    QIODevice* device = provider.GetDevice(QStringLiteral("file:root/a.txt"));
    QVERIFY(device);
    // A buffer written to changes neither the cache nor other buffers.
    QVERIFY(device->open(QIODevice::WriteOnly));
    device->write("XXXXXX");
    device->close();
    QCOMPARE(read(provider, QStringLiteral("file:root/a.txt")), QByteArray("root-a"));
    QVERIFY(provider.ErrorString().isEmpty());
    // Another spelling of the same file is another reference.
    QCOMPARE(read(provider, QStringLiteral("file:root/./a.txt")),
        QByteArray("!Error reading device 'file:root/./a.txt', File not found"));
}

void FileProviderTest::protocols()
{
    FileProvider provider(nullptr);
    for (const QString& name : { "file", "FILE", "Data", "data" }) {
        // "file" and "data" are reserved in any mix of case, for registering as well as for
        // removing. The error text names the protocol in lower case, whichever way it was written.
        QVERIFY(!provider.RegisterProtocolProvider(name, nullptr));
        QCOMPARE(provider.ErrorString(), "Protocol '" + name.toLower() + ":' is reserved");
        QVERIFY(!provider.RemoveProtocolProvider(name));
    }
    QCOMPARE(read(provider, QStringLiteral("data:,still")), QByteArray("still"));

    TestProtocol test(nullptr);
    // The name is registered as "Test" but answers to "test:". Names are lowered on registration
    // and removal, while the protocol in a reference is compared as written, so "Test:abc" stays
    // unknown below.
    QVERIFY(provider.RegisterProtocolProvider(QStringLiteral("Test"), &test));
    QCOMPARE(read(provider, QStringLiteral("test:abc")), QByteArray("abc"));
    QCOMPARE(read(provider, QStringLiteral("test:abc")), QByteArray("abc"));
    // The second reading of "test:abc" came from the kept bytes, so the protocol was asked once.
    QCOMPARE(test.reads, 1);
    QCOMPARE(read(provider, QStringLiteral("test:xyz")),
        QByteArray("!Error reading device 'test:xyz', no such thing"));
    QCOMPARE(
        read(provider, QStringLiteral("Test:abc")), QByteArray("!Protocol unknown 'Test:abc'"));
    // A null provider reserves the name without serving it. The error then says "not enabled",
    // which differs from the "unknown" of a name that was not registered.
    QVERIFY(provider.RegisterProtocolProvider(QStringLiteral("off"), nullptr));
    QCOMPARE(read(provider, QStringLiteral("off:a")), QByteArray("!Protocol 'off' not enabled"));

    // A host rooted in "documents:" asks the documents protocol.
    QVERIFY(provider.RegisterFileHost(QStringLiteral("att"), QStringLiteral("documents:box")));
    // The host can be registered before its protocol has a provider. This reference fails now and
    // succeeds after the registration below, so the failure is not kept.
    QCOMPARE(read(provider, QStringLiteral("file:att/x.txt")),
        QByteArray("!Error reading device 'file:att/x.txt', Protocol 'documents' not enabled"));
    QVERIFY(provider.RegisterProtocolProvider(FileProvider::PROTOCOL_DOCUMENTS(), &test));
    // The folder of the host and the path of the reference are joined with a slash, "box" and
    // "x.txt" giving "box/x.txt", and that is what the protocol receives as its rest.
    QCOMPARE(read(provider, QStringLiteral("file:att/x.txt")), QByteArray("box/x.txt"));
    QCOMPARE(test.lastRest, QStringLiteral("box/x.txt"));
    // "test:new" has not been read before. An earlier reference such as "test:abc" could be
    // answered from kept bytes and would not show that the protocol is gone.
    QVERIFY(provider.RemoveProtocolProvider(QStringLiteral("TEST")));
    QCOMPARE(
        read(provider, QStringLiteral("test:new")), QByteArray("!Protocol unknown 'test:new'"));

    // A PNG as a data reference.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    // The bytes must come back as encoded, with zeros and line ends untouched; the media type in
    // the header does not cause the image to be decoded.
    QCOMPARE(read(provider,
                 QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64())),
        png);
}

// Columns: the reference, the base it is resolved against, the expected path and the expected
// error. "ROOT" stands for the host folder, whose path is known only once the tree exists. An
// empty error means that the error text is not compared.
void FileProviderTest::localFiles_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("error");
    QTest::newRow("host") << "file:root/a.txt"
                          << ""
                          << "ROOT/a.txt"
                          << "";
    QTest::newRow("host alone") << "file:root"
                                << ""
                                << "ROOT"
                                << "";
    // The base supplies what the reference lacks: "a.txt" against "file:root" is file:root/a.txt.
    // In the next row the base is just the protocol, so "root" becomes the host.
    QTest::newRow("against host base") << "a.txt"
                                       << "file:root"
                                       << "ROOT/a.txt"
                                       << "";
    QTest::newRow("base is protocol") << "root"
                                      << "file"
                                      << "ROOT"
                                      << "";
    QTest::newRow("default host") << "sub/b.txt"
                                  << ""
                                  << "ROOT/sub/b.txt"
                                  << "";
    // The path is cleaned as text and returned although it lies in no open folder and need not
    // exist. A path from ToLocalFile therefore says nothing about whether the file may be read.
    QTest::newRow("absolute") << "/x/../y"
                              << ""
                              << "/y"
                              << "";
    // Reading knows "data:", but this call answers as for an unknown protocol, since there is no
    // file behind it. "documents:" is known and gets a different error.
    QTest::newRow("data") << "data:,x"
                          << ""
                          << ""
                          << "Protocol unknown 'data:,x'";
    QTest::newRow("documents") << "documents:x"
                               << ""
                               << ""
                               << "Not a local file";
    QTest::newRow("no host") << "file:none/a"
                             << ""
                             << ""
                             << "Host not found or host's path empty";
}

void FileProviderTest::localFiles()
{
    QFETCH(QString, reference);
    QFETCH(QString, base);
    QFETCH(QString, result);
    QFETCH(QString, error);
    Tree tree;
    RootedProvider provider;
    tree.setUp(provider);
    result.replace(QLatin1String("ROOT"), tree.base + "/root");
    QCOMPARE(provider.ToLocalFile(reference, base), result);
    if (!error.isEmpty())
        QCOMPARE(provider.ErrorString(), error);
}

void FileProviderTest::oddFilesAreRefused()
{
    Tree tree;
    FileProvider provider(nullptr);
    tree.setUp(provider);
    // A pipe would block the reader until someone writes.
    const QString fifo = tree.base + "/root/pipe";
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), { fifo }), 0);
    // The two error forms differ: for an absolute path the text quotes the path and adds the
    // reason, for a "file:" reference it quotes the reference and puts the reason inside the
    // quotes.
    QCOMPARE(read(provider, fifo), "!File open error '" + fifo.toUtf8() + "', Not a regular file");
    QCOMPARE(read(provider, QStringLiteral("file:root/pipe")),
        QByteArray("!Error reading device 'file:root/pipe', File open error 'Not a regular file'"));
    // A device reached through a link inside the root is judged where it leads.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), tree.base + "/root/zero"));
    QCOMPARE(read(provider, QStringLiteral("file:root/zero")),
        QByteArray("!Error reading device 'file:root/zero', Access denied"));
    // With /dev allowed, the access check lets the link pass, and the check of the file kind has
    // to stop it: /dev/zero has no end, so reading it all would not return.
    provider.AddAllowedLocalFolderAccess(QStringLiteral("/dev"));
    QCOMPARE(read(provider, QStringLiteral("file:root/zero")),
        QByteArray("!Error reading device 'file:root/zero', File open error 'Not a regular file'"));
    const QString big = tree.base + "/root/big.bin";
    {
        // The block closes the file before it is read. resize() sets the length without writing
        // data, so one byte over the limit is reached quickly and, on many file systems, without
        // using that much disk space.
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(FileProvider::MaxFileSize + 1));
    }
    QCOMPARE(read(provider, big), "!File open error '" + big.toUtf8() + "', File too large");
    const QString unreadable = tree.base + "/root/locked.txt";
    QVERIFY(write(unreadable, "x"));
    QFile::setPermissions(unreadable, QFileDevice::Permissions());
    // The superuser can open a file without permissions, and then there is nothing to test. Being
    // a skip, this ends the function, so checks placed after it would not run in that case.
    if (QFile(unreadable).open(QIODevice::ReadOnly))
        QSKIP("running with rights that read every file");
    // The reason at the end comes from the system and can vary, so just the beginning is compared.
    QVERIFY(read(provider, QStringLiteral("file:root/locked.txt"))
                .startsWith("!Error reading device 'file:root/locked.txt', File open error '"));
}

void FileProviderTest::parsing()
{
    // Both outputs start filled, so an output left untouched would show up as "old" where an empty
    // string is expected.
    QString a = QStringLiteral("old");
    QString b = QStringLiteral("old");
    FileProvider::ParseProtocol(QStringLiteral("plain"), a, b);
    QCOMPARE(a, QString());
    QCOMPARE(b, QStringLiteral("plain"));
    // The split is made at the first colon, and later ones stay in the rest. Without a colon the
    // protocol is empty and the whole text is the rest.
    FileProvider::ParseProtocol(QStringLiteral("file:x:y"), a, b);
    QCOMPARE(a, QStringLiteral("file"));
    QCOMPARE(b, QStringLiteral("x:y"));
    FileProvider::ParseHost(QStringLiteral("host"), a, b);
    QCOMPARE(a, QStringLiteral("host"));
    QCOMPARE(b, QString());
    // One leading slash is consumed as the end of an empty host; the remaining "p/q" keeps its own
    // slash and is relative to the host's folder.
    FileProvider::ParseHost(QStringLiteral("/p/q"), a, b);
    QCOMPARE(a, QString());
    QCOMPARE(b, QStringLiteral("p/q"));
}

KIVARA_REGISTER_TEST(FileProviderTest)
#include "tst_fileprovider.moc"
