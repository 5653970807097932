/*
 * Checks how auto-backup copies are named and which copy is offered for a file that may need
 * recovery. Both tests are table driven: each row fills a new temporary folder with small files,
 * then calls a static function of the manager, so no manager object is needed. The naming test
 * depends on names alone, while the recovery test also sets file times and a stored list of files.
 * Because a creation time cannot be set, the other times are placed relative to the one the file
 * system gives.
 */
#include "base/services/impostazionibase.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Far outside the offsets used by the rows, which run from -100 to 20 seconds, so it cannot be
// taken for a real time.
constexpr int NoFile = -1000000;

// Writes a four-byte file and gives it the wanted last change. An existing file is truncated, not
// replaced by a new one, which lets newestCopyOffered() call this twice on a copy. Returns false
// if any step fails, so callers must check it.
bool touch(const QString& path, const QDateTime& modified)
{
    QFile file(path);
    // Flushed first: a write left in the buffer would stamp the time again on close.
    if (!file.open(QIODevice::WriteOnly) || file.write("copy") != 4 || !file.flush())
        return false;
    // QFile can set the time only while the file is open, so this comes before the close in the
    // destructor.
    return file.setFileTime(modified, QFileDevice::FileModificationTime);
}

} // namespace

class AutoBackupCopyNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void nextCopyName_data();
    void nextCopyName();
    void newestCopyOffered_data();
    void newestCopyOffered();
};

void AutoBackupCopyNamesTest::nextCopyName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");

    const QString file = QStringLiteral("books.ac2");
    QTest::newRow("first copy") << file << QStringList() << "books.ac2.autosave";
    // The copy without a number counts as 1, so the next one is 2.
    QTest::newRow("after the first")
        << file << QStringList { "books.ac2.autosave" } << "books.ac2.autosave2";
    QTest::newRow("after a numbered one")
        << file << QStringList { "books.ac2.autosave7" } << "books.ac2.autosave8";
    // The numbers are compared as numbers and gaps are not filled: 10, 1 and 2 give 11. Compared
    // as text, autosave2 would come after autosave10 and the answer would be wrong.
    QTest::newRow("largest number counts")
        << file
        << QStringList { "books.ac2.autosave10", "books.ac2.autosave", "books.ac2.autosave2" }
        << "books.ac2.autosave11";
    // None of these counts: no number after the suffix, text after the number, the file itself,
    // other letter case, another base name, a folder. The result is therefore the first copy's
    // name.
    QTest::newRow("names that are no copies")
        << file
        << QStringList { "books.ac2.autosaveX", "books.ac2.autosave2.bak", "books.ac2",
               "Books.ac2.autosave4", "books.ac2x.autosave5", "dir:books.ac2.autosave6" }
        << "books.ac2.autosave";
    // Read as a wildcard, [v1] would match the single letter v, so the first name would count as
    // copy 9 and give 10. Taken literally only the second name belongs to the file, and 3 gives 4.
    QTest::newRow("pattern characters are literal")
        << QStringLiteral("Conti (2024)+[v1].ac2")
        << QStringList { "Conti (2024)+v.ac2.autosave9", "Conti (2024)+[v1].ac2.autosave3" }
        << "Conti (2024)+[v1].ac2.autosave4";
}

void AutoBackupCopyNamesTest::nextCopyName()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, present);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One time for all files, so only their names can decide the result.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString& name : qAsConst(present)) {
        // "dir:" marks a folder, which is no copy whatever its name.
        if (name.startsWith(QLatin1String("dir:")))
            QVERIFY(QDir(dir.path()).mkdir(name.mid(4)));
        else
            QVERIFY(touch(dir.filePath(name), now));
    }
    const QString file = dir.filePath(fileName);
    // A full path goes in and a full path in the same folder comes out.
    QCOMPARE(KivCartMgr::AutoBackupNewFileName(file), dir.filePath(expected));
    // Only a name is made.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), present.size());
}

void AutoBackupCopyNamesTest::newestCopyOffered_data()
{
    // Whether the stored auto-backup list contains the file; without that no copy is offered.
    QTest::addColumn<bool>("listed");
    // The file's last change in seconds after the first copy was created;
    // NoFile: the file does not exist.
    QTest::addColumn<int>("fileTime");
    // Copy suffixes after "books.ac2", with the last change of each in
    // seconds after its own creation.
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QList<int>>("copyChanged");
    QTest::addColumn<QString>("expected");
    // Where the file system keeps no creation time, the last change stands for it.
    QTest::addColumn<QString>("expectedWithoutCreationTime");

    const QStringList one { ".autosave" };
    QTest::newRow("newer copy") << true << -10 << one << QList<int> { 0 } << ".autosave"
                                << ".autosave";
    // The copy has to be strictly newer: at equal times nothing is offered.
    QTest::newRow("same time") << true << 0 << one << QList<int> { 0 } << ""
                               << "";
    QTest::newRow("older copy") << true << 10 << one << QList<int> { 0 } << ""
                                << "";
    // The file changed at 10, the copy was created at 0 and changed at 20. By creation 0 is before
    // 10 and nothing is offered; by last change 20 is after 10 and the copy is.
    QTest::newRow("created before the file changed, changed after")
        << true << 10 << one << QList<int> { 20 } << ""
        << ".autosave";
    // The reverse case: created at 0, after the file's -10, but changed at -20, before it.
    QTest::newRow("created after the file changed, changed before")
        << true << -10 << one << QList<int> { -20 } << ".autosave"
        << "";
    // With no file there is no time to compare, so even a copy with an old last change is offered.
    QTest::newRow("file gone") << true << NoFile << one << QList<int> { -20 } << ".autosave"
                               << ".autosave";
    QTest::newRow("not in the list") << false << -10 << one << QList<int> { 0 } << ""
                                     << "";
    QTest::newRow("no copy") << true << -10 << QStringList() << QList<int>() << ""
                             << "";
    // The number decides, not the age: autosave2 is made last here, yet autosave10 is offered.
    QTest::newRow("largest number wins")
        << true << -100 << QStringList { ".autosave", ".autosave10", ".autosave2" }
        << QList<int> { 0, 0, 0 } << ".autosave10"
        << ".autosave10";
    // A copy of "books.ac2.autosave.x" is not a copy of "books.ac2".
    QTest::newRow("copy of another file")
        << true << -100 << QStringList { ".autosave.x.autosave3", ".autosave" }
        << QList<int> { 0, 0 } << ".autosave"
        << ".autosave";
}

void AutoBackupCopyNamesTest::newestCopyOffered()
{
    QFETCH(bool, listed);
    QFETCH(int, fileTime);
    QFETCH(QStringList, copies);
    QFETCH(QList<int>, copyChanged);
    QFETCH(QString, expected);
    QFETCH(QString, expectedWithoutCreationTime);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("books.ac2"));
    QDateTime firstCreated;
    bool creationKept = true;
    for (int i = 0; i < copies.size(); ++i) {
        const QString copy = file + copies.at(i);
        // Made first only to learn its creation time; the second touch() then sets the last change
        // relative to that.
        QVERIFY(touch(copy, QDateTime::currentDateTime()));
        QDateTime created = QFileInfo(copy).birthTime();
        // birthTime() is invalid where the file system records none. One such copy is enough to
        // switch the row to its other expected result.
        if (!created.isValid()) {
            creationKept = false;
            created = QFileInfo(copy).lastModified();
        }
        if (i == 0)
            firstCreated = created;
        QVERIFY(touch(copy, created.addSecs(copyChanged.at(i))));
    }
    // A row without copies still needs a base time for the file.
    if (!firstCreated.isValid())
        firstCreated = QDateTime::currentDateTime();
    if (fileTime != NoFile)
        QVERIFY(touch(file, firstCreated.addSecs(fileTime)));

    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    // The unlisted case stores the path with an x added, so a comparison of beginnings only would
    // wrongly find it.
    settings.ListaFileUltimiUsati_Set(1,
        listed ? QStringList { dir.filePath(QStringLiteral("other.ac2")), file }
               : QStringList { file + QStringLiteral("x") });
    settings.WriteFileAutoBackupToProfile();
    // The list is taken from the stored settings, as another instance left it.
    settings.ListaFileUltimiUsati_Set(1, QStringList());

    const QString offered = creationKept ? expected : expectedWithoutCreationTime;
    QCOMPARE(KivCartMgr::AutoBackupFindFile(file), offered.isEmpty() ? QString() : file + offered);
    // The list was emptied in memory, so finding the file in it again shows that the search
    // reloaded the stored list and kept the entry.
    QCOMPARE(settings.ListaFileUltimiUsati_Get(1).contains(file), listed);
}

KIVARA_REGISTER_TEST(AutoBackupCopyNamesTest)

#include "tst_kivcartmgr_autobackup.moc"
