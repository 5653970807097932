#include "base/export/exportspool.h"
#include "devtools/testregistry.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

namespace {

// TMPDIR pointing into the test's own folder while it lives.
struct TemporaryFolderSwap
{
    explicit TemporaryFolderSwap(const QString& path)
        : before(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", path.toLocal8Bit());
    }
    ~TemporaryFolderSwap()
    {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }
    QByteArray before;
};

// Files this process holds open in the folder. Linux may make a temporary
// file without a name in its folder, so the listing alone would not see it.
int openFilesIn(const QString& folder)
{
    int count = 0;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString target = QFileInfo(descriptors.filePath(fd)).symLinkTarget();
        if (target.startsWith(folder + QLatin1Char('/')))
            ++count;
    }
    return count;
}

} // namespace

// Where an export's table texts wait for the file's head: in memory while
// small, in one temporary file once large, and always given back whole.
class ExportSpoolTest : public QObject
{
    Q_OBJECT

private slots:
    void textComesBackWhole_data();
    void textComesBackWhole();
};

void ExportSpoolTest::textComesBackWhole_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("onDisk");
    QTest::newRow("small, in memory") << 10 << false;
    // About 6 MB: past the memory the spool keeps.
    QTest::newRow("large, on disk") << 100000 << true;
}

void ExportSpoolTest::textComesBackWhole()
{
    QFETCH(int, lines);
    QFETCH(bool, onDisk);
    QTemporaryDir temp;
    const TemporaryFolderSwap swap(temp.path());
    QString expected;
    {
        ExportSpool spool;
        QTextStream out(&spool);
        out.setCodec("UTF-8");
        for (int i = 0; i < lines; ++i) {
            const QString line = QString::fromUtf8("<Row>%1 Caf\xc3\xa9 \xe2\x82\xac ").arg(i)
                + QString(40, QLatin1Char('x')) + QLatin1Char('\n');
            out << line;
            expected += line;
        }
        out.flush();
        QVERIFY(spool.IsGood());
        QCOMPARE(openFilesIn(temp.path()), onDisk ? 1 : 0);

        QByteArray copied;
        QBuffer device(&copied);
        device.open(QIODevice::WriteOnly);
        QVERIFY(spool.CopyTo(&device));
        QCOMPARE(copied, expected.toUtf8());
        QCOMPARE(spool.ReadAllText(), expected);
        // Texts written after a copy follow the earlier ones.
        out << "end";
        out.flush();
        QVERIFY(spool.ReadAllText().endsWith(QLatin1String("xxx\nend")));
    }
    // The temporary file goes with the spool.
    QCOMPARE(openFilesIn(temp.path()), 0);
    QCOMPARE(QDir(temp.path()).entryList(QDir::Files).size(), 0);
}

KIVARA_REGISTER_TEST(ExportSpoolTest)
#include "tst_exportspool.moc"
