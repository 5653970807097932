/*
 * Checks the TipoFile functions that treat names as plain text and those that touch the disk:
 * listings, folders, temporary names, renaming and the backup made around a save. The text checks
 * are table driven: a slot ending in _data fills rows, and the slot of the same name without it
 * runs once per row. The disk checks, apart from the one on a protected file, share one temporary
 * folder for the whole run, so the files they create have names of their own. Listings come back
 * in a ContCampo, one path per numbered field. Several checks tell a null QString from an empty
 * one, as the two mean different things.
 */
#include "base/files/tipofile.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Opening with WriteOnly truncates, so an existing file ends up with exactly these bytes. A failed
// check marks the running test as failed but returns only from this helper; the caller carries on.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also proves
// that the file is there.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The listed fields as paths relative to the folder, in field order.
QStringList relativeEntries(const ContCampo& list, const QString& folder, int from)
{
    // Starts at `from` because a listing appends after the fields already in use. When `from` lies
    // above the highest used field the result is empty.
    QStringList entries;
    for (int ncd = from; ncd <= list.QueryMaxNcdUsed(); ++ncd)
        entries << QDir(folder).relativeFilePath(list.CampoDatiGetString(ncd));
    return entries;
}

} // namespace

// File names, folders, listings and the two-step backup copy of the file
// object.
class TipoFilePathsTest : public QObject
{
    Q_OBJECT

private slots:
    void shortensForDisplay_data();
    void shortensForDisplay();
    void changesExtension_data();
    void changesExtension();
    void splitsNames();
    void resolvesAgainstBaseFile_data();
    void resolvesAgainstBaseFile();
    void removesFolderOnlyAtSeparator_data();
    void removesFolderOnlyAtSeparator();
    void cleansTextForFileName();
    void fileOperations();
    void listsAfterHighestField();
    void listsRecursivelyDepthFirst();
    void createsFolderTree();
    void tempFileNameIsReserved();
    void backupCopyInTwoSteps();
    void backupOfProtectedFileFails();
    void renameRefusedWhileOpen();

private:
    // Lives as long as the test object, so what one slot leaves behind is still there when the
    // next one runs.
    QTemporaryDir dir;
};

void TipoFilePathsTest::shortensForDisplay_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");
    const QString macName = QStringLiteral(
        "/Users/user/Documents/Accounting/2017/Company Limited/Year end/books-2017.ac2");
    // Drops the 11 characters of "/Users/user" and leaves a path of 66 characters.
    const QString withoutHome = macName.mid(11);
    // The 39 characters exceed the limit of 30. The drive root stays and the tail begins at a
    // folder name: 3 characters, 3 dots and 22 more give 28, which is below the limit rather than
    // filling it.
    QTest::newRow("backslashes") << QStringLiteral("/home/x")
                                 << QStringLiteral("C:\\Data\\Accounts\\2017\\Company\\books.ac2")
                                 << 30 << QStringLiteral("C:\\...2017\\Company\\books.ac2");
    // Only the 66 characters left without the home folder are measured: 3 from the start, 3 dots
    // and the last 54 make exactly 60. Here the cut falls inside a folder name.
    QTest::newRow("home removed and cut") << QStringLiteral("/Users/user") << macName << 60
                                          << QStringLiteral("/Do...") + withoutHome.right(54);
    // A limit of 0 means no cutting, yet the home folder is still taken off.
    QTest::newRow("no limit") << QStringLiteral("/Users/user") << macName << 0 << withoutHome;
    // The limit of 5 is raised to 20, which leaves 3 + 3 + 14 characters of the original 31.
    QTest::newRow("small limit means 20")
        << QStringLiteral("/home/x") << QStringLiteral("/aaaa/bbbb/cccc/dddd/eeee/f.ac2") << 5
        << QStringLiteral("/aa...ddd/eeee/f.ac2");
    // The name has 8 characters: a length equal to the limit is not cut.
    QTest::newRow("exactly the limit") << QStringLiteral("/home/x") << QStringLiteral("/a/b.ac2")
                                       << 8 << QStringLiteral("/a/b.ac2");
}

void TipoFilePathsTest::shortensForDisplay()
{
    QFETCH(QString, home);
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);
    // The home folder comes from the environment, so HOME is swapped for the one call. It is put
    // back before the first check, because a failing QCOMPARE returns at once and would leave the
    // changed value to the tests that follow.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toLocal8Bit());
    const QString shortened = TipoFile::AccorciaFileName(name, maxLength);
    qputenv("HOME", oldHome);
    QCOMPARE(shortened, expected);
    if (maxLength > 0)
        QVERIFY(shortened.size() <= qMax(maxLength, 20));
}

void TipoFilePathsTest::changesExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << QStringLiteral("books") << QStringLiteral("csv")
                          << QStringLiteral("books.csv");
    QTest::newRow("replaced") << QStringLiteral("books.ac2") << QStringLiteral("csv")
                              << QStringLiteral("books.csv");
    QTest::newRow("last of two") << QStringLiteral("report.2017.txt") << QStringLiteral("csv")
                                 << QStringLiteral("report.2017.csv");
    // The last dot is searched in the whole text, folders included. In a.b/c it belongs to the
    // folder, so everything after it, the file name too, gives way to csv.
    QTest::newRow("dot in folder")
        << QStringLiteral("a.b/c") << QStringLiteral("csv") << QStringLiteral("a.csv");
    // An empty extension removes the old one but keeps the dot.
    QTest::newRow("empty extension")
        << QStringLiteral("books.ac2") << QString() << QStringLiteral("books.");
}

void TipoFilePathsTest::changesExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    // The name is changed in place. The return value tells whether there was a name to change: an
    // empty one is refused and stays empty.
    QVERIFY(TipoFile::CambiaEstensione(name, extension));
    QCOMPARE(name, expected);
    QString empty;
    QVERIFY(!TipoFile::CambiaEstensione(empty, extension));
    QVERIFY(empty.isEmpty());
}

void TipoFilePathsTest::splitsNames()
{
    const QString archive = QStringLiteral("/data/archive.tar.gz");
    // The extension starts at the first dot of the file name, while EstraiFileName with true drops
    // only what follows the last one. For archive.tar.gz both results contain "tar", so joining
    // them does not give back the name.
    QCOMPARE(TipoFile::EstraiEstensione(archive), QStringLiteral("tar.gz"));
    QCOMPARE(TipoFile::EstraiFileName(archive, true), QStringLiteral("archive.tar"));
    QCOMPARE(TipoFile::EstraiFileName(archive, false), QStringLiteral("archive.tar.gz"));
    QVERIFY(TipoFile::EstraiFileName(QString(), false).isNull());
    QVERIFY(TipoFile::EstraiEstensione(QStringLiteral("/data/README")).isEmpty());
    // The root keeps its slash, but a leading "./" counts as no folder, just like a bare name:
    // both give a null path.
    QCOMPARE(TipoFile::EstraiPath(QStringLiteral("/books.ac2")), QStringLiteral("/"));
    QVERIFY(TipoFile::EstraiPath(QStringLiteral("./books.ac2")).isNull());
    QVERIFY(TipoFile::EstraiPath(QStringLiteral("books.ac2")).isNull());
    QVERIFY(TipoFile::GetNomeFileCompleto(QString()).isNull());
    // With one argument the name comes back as it is: ".." is not resolved and the last slash
    // stays.
    QCOMPARE(TipoFile::GetNomeFileCompleto(QStringLiteral("a/../b/")), QStringLiteral("a/../b/"));
    QCOMPARE(TipoFile::AggiungiPath(QStringLiteral("/abs/x.ac2"), QStringLiteral("/other")),
        QStringLiteral("/abs/x.ac2"));
}

void TipoFilePathsTest::resolvesAgainstBaseFile_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("complete");
    QTest::addColumn<QString>("relative");
    // The complete name is trimmed before it is joined to the folder of the base file. The
    // relative one has no folder to lose and keeps its blanks.
    QTest::newRow("relative name")
        << QStringLiteral("/data/books.ac2") << QStringLiteral(" docs/invoice.pdf ")
        << QStringLiteral("/data/docs/invoice.pdf") << QStringLiteral(" docs/invoice.pdf ");
    QTest::newRow("absolute name")
        << QStringLiteral("/data/books.ac2") << QStringLiteral("/data/docs/invoice.pdf")
        << QStringLiteral("/data/docs/invoice.pdf") << QStringLiteral("docs/invoice.pdf");
    // A drive letter makes a name absolute also on a system without drives, so it is not put
    // behind /data.
    QTest::newRow("drive letter") << QStringLiteral("/data/books.ac2")
                                  << QStringLiteral("C:/x/y.pdf") << QStringLiteral("C:/x/y.pdf")
                                  << QStringLiteral("C:/x/y.pdf");
    // A file outside the base folder keeps its full path; no ".." steps are built to reach it.
    QTest::newRow("other folder") << QStringLiteral("/data/books.ac2")
                                  << QStringLiteral("/other/y.pdf")
                                  << QStringLiteral("/other/y.pdf")
                                  << QStringLiteral("/other/y.pdf");
    QTest::newRow("base without folder") << QStringLiteral("books.ac2") << QStringLiteral("y.pdf")
                                         << QStringLiteral("y.pdf") << QStringLiteral("y.pdf");
}

void TipoFilePathsTest::resolvesAgainstBaseFile()
{
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(QString, complete);
    QFETCH(QString, relative);
    QCOMPARE(TipoFile::GetNomeFileCompleto(base, name), complete);
    QCOMPARE(TipoFile::GetNomeFileRelativo(base, name), relative);
}

void TipoFilePathsTest::removesFolderOnlyAtSeparator_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    QTest::newRow("other case") << QStringLiteral("C:/TEMP/sub/temp.ac2")
                                << QStringLiteral("c:/temp") << QStringLiteral("sub/temp.ac2");
    // Only a forward slash separates folders here, so a name written with backslashes is left
    // whole.
    QTest::newRow("backslashes") << QStringLiteral("C:\\Temp\\temp.ac2")
                                 << QStringLiteral("C:\\Temp\\")
                                 << QStringLiteral("C:\\Temp\\temp.ac2");
    QTest::newRow("trailing slashes")
        << QStringLiteral("/data/sub//") << QStringLiteral("/data") << QStringLiteral("sub");
    // As text C:/Temp is the beginning of C:/Temporary, but no slash follows it. Without that
    // condition the result would be orary/temp.ac2.
    QTest::newRow("longer folder name")
        << QStringLiteral("C:/Temporary/temp.ac2") << QStringLiteral("C:/Temp")
        << QStringLiteral("C:/Temporary/temp.ac2");
    // QCOMPARE takes a null and an empty QString as equal, so this row accepts either.
    QTest::newRow("folder itself")
        << QStringLiteral("/data") << QStringLiteral("/data") << QString();
}

void TipoFilePathsTest::removesFolderOnlyAtSeparator()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(TipoFile::RimuoviPath(name, folder), expected);
}

void TipoFilePathsTest::cleansTextForFileName()
{
    // A slash becomes a hyphen and a double quote a single one; the other characters replaced here
    // become one blank each. The length and the outer blanks stay as they were.
    QCOMPARE(TipoFile::PulisciPerFileName(QStringLiteral("Balance 31/12/2017")),
        QStringLiteral("Balance 31-12-2017"));
    QCOMPARE(TipoFile::PulisciPerFileName(QStringLiteral(" a\\b:c*d?e\"f<g>h|i ")),
        QStringLiteral(" a b c d e'f g h i "));
}

void TipoFilePathsTest::fileOperations()
{
    const QString name = dir.filePath(QStringLiteral("a.ac2"));
    const QString other = dir.filePath(QStringLiteral("b.ac2"));
    QVERIFY(!TipoFile::Exists(name));
    QVERIFY(!TipoFile::Exists(QString()));
    // A missing file has size 0 and a null time, and removing it counts as success because the
    // wanted state is already reached.
    QCOMPARE(TipoFile::GetFileSize(name), qint64(0));
    QVERIFY(TipoFile::GetFileTime(name).isNull());
    QVERIFY(TipoFile::Remove(name));
    QVERIFY(TipoFile::Delete(QString()));
    writeFile(name, "12345");
    writeFile(other, "b");
    QVERIFY(TipoFile::Exists(name));
    QCOMPARE(TipoFile::GetFileSize(name), qint64(5));
    QCOMPARE(TipoFile::GetFileTime(name).size(), 14);
    // Rename does not overwrite. A refused call leaves the content of the target alone, and the
    // target has to be deleted before the same call succeeds.
    QVERIFY(!TipoFile::Rename(name, other));
    QCOMPARE(readFile(other), QByteArray("b"));
    QVERIFY(TipoFile::Delete(other));
    QVERIFY(TipoFile::Rename(name, other));
    QVERIFY(!TipoFile::Exists(name));
    QVERIFY(!TipoFile::ChDir(QString()));
    // The working folder belongs to the whole process, so it is kept here and set back at the end.
    const QString cwd = TipoFile::GetCwd();
    QVERIFY(TipoFile::ChDir(dir.path()));
    // The temporary folder may be reached through a symbolic link, so both sides are resolved
    // before they are compared.
    QCOMPARE(QFileInfo(TipoFile::GetCwd()).canonicalFilePath(),
        QFileInfo(dir.path()).canonicalFilePath());
    QVERIFY(TipoFile::ChDir(cwd));
}

void TipoFilePathsTest::listsAfterHighestField()
{
    const QString folder = dir.filePath(QStringLiteral("list"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Sub")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/other")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/.hidden")));
    for (const char* file : { "b.AC2", "a.ac2", "c.txt", ".h.ac2" })
        writeFile(folder + QLatin1Char('/') + QLatin1String(file), "x");
    ContCampo list;
    // Fields 1 to 5 are taken, so the two files must land in 6 and 7 and the two folders in 8 and
    // 9.
    for (int ncd = 1; ncd <= 5; ++ncd)
        list.CampoDatiSet(ncd, QStringLiteral("kept"));
    QVERIFY(TipoFile::GetFileList(folder, QStringLiteral("*.ac2"), list, false));
    // The outer brackets are needed: without them the preprocessor would split the macro argument
    // at the comma inside the braces.
    QCOMPARE(relativeEntries(list, folder, 6),
        (QStringList { QStringLiteral("a.ac2"), QStringLiteral("b.AC2") }));
    // The order ignores case: by character code the capital S of Sub would come before other.
    QVERIFY(TipoFile::GetDirList(folder, QStringLiteral("*"), list));
    QCOMPARE(relativeEntries(list, folder, 8),
        (QStringList { QStringLiteral("other"), QStringLiteral("Sub") }));
    QCOMPARE(list.CampoDatiGetString(5), QStringLiteral("kept"));
    QVERIFY(QFileInfo(list.CampoDatiGetString(6)).isAbsolute());
    ContCampo none;
    // A missing folder is no error: the call succeeds and adds nothing, so success does not prove
    // that the folder exists.
    QVERIFY(TipoFile::GetFileList(
        dir.filePath(QStringLiteral("missing")), QStringLiteral("*"), none, true));
    QCOMPARE(none.QueryMaxNcdUsed(), 0);
}

void TipoFilePathsTest::listsRecursivelyDepthFirst()
{
    const QString folder = dir.filePath(QStringLiteral("tree"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/a/deep")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/b")));
    for (const char* file : { "z.ac2", "a/y.ac2", "a/deep/x.ac2", "b/w.ac2", "b/skip.txt" })
        writeFile(folder + QLatin1Char('/') + QLatin1String(file), "x");
    // A link back to the top would make the walk endless.
    QVERIFY(QFile::link(folder, folder + QStringLiteral("/b/loop")));
    ContCampo list;
    QVERIFY(TipoFile::GetFileList(folder, QStringLiteral("*.AC2"), list, true));
    // The files of a folder come before those of its subfolders, hence z.ac2 first although a
    // sorts earlier.
    QCOMPARE(relativeEntries(list, folder, 1),
        (QStringList { QStringLiteral("z.ac2"), QStringLiteral("a/y.ac2"),
            QStringLiteral("a/deep/x.ac2"), QStringLiteral("b/w.ac2") }));
}

void TipoFilePathsTest::createsFolderTree()
{
    const QString tree = dir.filePath(QStringLiteral("one/two/three"));
    // CreateDir makes one level only, and one/two is not there yet. Once the tree exists the same
    // call succeeds, as a folder already present counts as done.
    QVERIFY(!TipoFile::CreateDir(tree));
    QVERIFY(TipoFile::CreateDirTree(tree));
    QVERIFY(QFileInfo(tree).isDir());
    QVERIFY(TipoFile::CreateDir(tree));
    QVERIFY(!TipoFile::CreateDir(QString()));
    QVERIFY(!TipoFile::CreateDirTree(QString()));
}

void TipoFilePathsTest::tempFileNameIsReserved()
{
    // An empty prefix is replaced by kivtemp.
    const QString first = TipoFile::getTempFileName(dir.path(), QString());
    const QString second = TipoFile::getTempFileName(dir.path(), QStringLiteral("imp"));
    QVERIFY(QFileInfo(first).fileName().startsWith(QLatin1String("kivtemp.")));
    QVERIFY(QFileInfo(second).fileName().startsWith(QLatin1String("imp.")));
    QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    // The name is held by an existing file until the caller removes it, so
    // nobody can put a link there to where the caller would then write.
    QVERIFY(QFile::exists(first));
    QVERIFY(!QFile::link(dir.filePath(QStringLiteral("elsewhere")), first));
    QVERIFY(first != second);
    QVERIFY(
        TipoFile::getTempFileName(dir.filePath(QStringLiteral("missing")), QString()).isEmpty());
}

void TipoFilePathsTest::backupCopyInTwoSteps()
{
    const QString name = dir.filePath(QStringLiteral("books.ac2"));
    const QString backup = name + QStringLiteral(".bak");
    // No file to copy gives an empty name that is not null; null is the answer when the copy
    // fails, as backupOfProtectedFileFails checks. A caller that tests isEmpty() alone cannot tell
    // the two apart.
    const QString nothing = TipoFile::CreaCopiaBackupStep1(name);
    QVERIFY(nothing.isEmpty());
    QVERIFY(!nothing.isNull());

    writeFile(name, "first");
    // This backup must outlive step 1 and the save, and give way only in step 2.
    writeFile(backup, "older backup");
    const QString copy = TipoFile::CreaCopiaBackupStep1(name);
    QVERIFY(!copy.isEmpty());
    QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(name).absolutePath());
    // The name a save writes into, a dot and six random letters or digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^books\\.ac2\\.saving\\.[A-Za-z0-9]{6}$"))
                 .match(QFileInfo(copy).fileName())
                 .hasMatch(),
        qPrintable(copy));
    // Each save keeps its own copy.
    const QString other = TipoFile::CreaCopiaBackupStep1(name);
    QVERIFY(!other.isEmpty() && other != copy);
    QVERIFY(QFile::remove(other));
    QCOMPARE(readFile(copy), QByteArray("first"));
    // A save writes a new file and renames it over the old one.
    const QString saved = dir.filePath(QStringLiteral("new content"));
    writeFile(saved, "second");
    // std::rename replaces an existing target, which QFile::rename refuses to do.
    QVERIFY(std::rename(QFile::encodeName(saved).constData(), QFile::encodeName(name).constData())
        == 0);
    QCOMPARE(readFile(backup), QByteArray("older backup"));
    TipoFile::CreaCopiaBackupStep2(copy, name);
    QCOMPARE(readFile(backup), QByteArray("first"));
    QVERIFY(!QFile::exists(copy));
    // An empty copy name, as step 1 gives for a file that does not exist yet, makes step 2 leave
    // the backup alone.
    TipoFile::CreaCopiaBackupStep2(QString(), name);
    QCOMPARE(readFile(backup), QByteArray("first"));
    // What remains is books.ac2 and its .bak; a leftover .saving copy would match books* too and
    // raise the count.
    QCOMPARE(QDir(dir.path()).entryList({ QStringLiteral("books*") }, QDir::Files).size(), 2);
}

void TipoFilePathsTest::backupOfProtectedFileFails()
{
    // A folder of its own, open to everybody, so that what stops the copy is the file and not its
    // folder. Each hexadecimal digit holds read, write and execute for one of owner, current user,
    // group and others.
    QTemporaryDir shared;
    QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
    const QString name = QDir(shared.path()).filePath(QStringLiteral("books.ac2"));
    writeFile(name, "content");
    QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x4444)));
    QVERIFY(runInChildProcess(
        [&] {
            return TipoFile::IsProtected(name) && TipoFile::CreaCopiaBackupStep1(name).isNull();
        },
        true));
    // The file itself is the only entry, so a failed step 1 leaves no partial copy behind.
    QCOMPARE(QDir(shared.path()).entryList(QDir::Files).size(), 1);
}

void TipoFilePathsTest::renameRefusedWhileOpen()
{
    const QString name = dir.filePath(QStringLiteral("open.ac2"));
    writeFile(name, "x");
    TipoFile file(name);
    QVERIFY(file.Exists());
    QVERIFY(file.Open(TipoFile::OpenRead));
    // While the file is open the call is refused and the old name stays. After Close it is
    // accepted, but it only points the object at another name: nothing moves on disk, so Exists()
    // is false at the end.
    QVERIFY(!file.SetNomeFile(dir.filePath(QStringLiteral("other.ac2"))));
    QCOMPARE(file.GetNomeFileCompleto(), name);
    QVERIFY(file.Close());
    QVERIFY(file.SetNomeFile(dir.filePath(QStringLiteral("other.ac2"))));
    QVERIFY(!file.Exists());
}

KIVARA_REGISTER_TEST(TipoFilePathsTest)

#include "tst_tipofile_paths.moc"
