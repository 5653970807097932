#include "base/app/impostazionibase.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool touch(const QString& path, const QDateTime& modified)
{
    QFile file(path);
    // Flushed first: a write left in the buffer would stamp the time again on close.
    if (!file.open(QIODevice::WriteOnly) || file.write("copy") != 4 || !file.flush())
        return false;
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
    QTest::newRow("after the first")
        << file << QStringList { "books.ac2.autosave" } << "books.ac2.autosave2";
    QTest::newRow("after a numbered one")
        << file << QStringList { "books.ac2.autosave7" } << "books.ac2.autosave8";
    QTest::newRow("largest number counts")
        << file
        << QStringList { "books.ac2.autosave10", "books.ac2.autosave", "books.ac2.autosave2" }
        << "books.ac2.autosave11";
    QTest::newRow("names that are no copies")
        << file
        << QStringList { "books.ac2.autosaveX", "books.ac2.autosave2.bak", "books.ac2",
               "Books.ac2.autosave4", "books.ac2x.autosave5", "dir:books.ac2.autosave6" }
        << "books.ac2.autosave";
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
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString& name : qAsConst(present)) {
        // "dir:" marks a folder, which is no copy whatever its name.
        if (name.startsWith(QLatin1String("dir:")))
            QVERIFY(QDir(dir.path()).mkdir(name.mid(4)));
        else
            QVERIFY(touch(dir.filePath(name), now));
    }
    const QString file = dir.filePath(fileName);
    QCOMPARE(KivCartMgr::AutoBackupNewFileName(file), dir.filePath(expected));
    // Only a name is made.
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), present.size());
}

void AutoBackupCopyNamesTest::newestCopyOffered_data()
{
    QTest::addColumn<bool>("listed");
    // Seconds after a fixed start; -1: the file does not exist.
    QTest::addColumn<int>("fileTime");
    // Copy suffixes after "books.ac2" with their modification times.
    QTest::addColumn<QStringList>("copies");
    QTest::addColumn<QList<int>>("copyTimes");
    QTest::addColumn<QString>("expected");

    const QStringList one { ".autosave" };
    QTest::newRow("newer copy") << true << 10 << one << QList<int> { 20 } << ".autosave";
    QTest::newRow("same time") << true << 10 << one << QList<int> { 10 } << "";
    QTest::newRow("older copy") << true << 10 << one << QList<int> { 5 } << "";
    QTest::newRow("file gone") << true << -1 << one << QList<int> { 5 } << ".autosave";
    QTest::newRow("not in the list") << false << 10 << one << QList<int> { 20 } << "";
    QTest::newRow("no copy") << true << 10 << QStringList() << QList<int>() << "";
    QTest::newRow("largest number wins")
        << true << 10 << QStringList { ".autosave", ".autosave10", ".autosave2" }
        << QList<int> { 30, 20, 40 } << ".autosave10";
    // A copy of "books.ac2.autosave.x" is not a copy of "books.ac2".
    QTest::newRow("copy of another file")
        << true << 10 << QStringList { ".autosave.x.autosave3", ".autosave" }
        << QList<int> { 20, 20 } << ".autosave";
}

void AutoBackupCopyNamesTest::newestCopyOffered()
{
    QFETCH(bool, listed);
    QFETCH(int, fileTime);
    QFETCH(QStringList, copies);
    QFETCH(QList<int>, copyTimes);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("books.ac2"));
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1000);
    if (fileTime >= 0)
        QVERIFY(touch(file, start.addSecs(fileTime)));
    for (int i = 0; i < copies.size(); ++i)
        QVERIFY(touch(file + copies.at(i), start.addSecs(copyTimes.at(i))));

    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&settings);
    settings.ListaFileUltimiUsati_Set(1,
        listed ? QStringList { dir.filePath(QStringLiteral("other.ac2")), file }
               : QStringList { file + QStringLiteral("x") });
    settings.WriteFileAutoBackupToProfile();
    // The list is taken from the stored settings, as another instance left it.
    settings.ListaFileUltimiUsati_Set(1, QStringList());

    QCOMPARE(
        KivCartMgr::AutoBackupFindFile(file), expected.isEmpty() ? QString() : file + expected);
    QCOMPARE(settings.ListaFileUltimiUsati_Get(1).contains(file), listed);
}

KIVARA_REGISTER_TEST(AutoBackupCopyNamesTest)

#include "tst_kivcartmgr_autobackup.moc"
