/*
 * Runs the archive reader against sample files on disk: opening them, then counting, listing and
 * extracting their entries, with gzip-compressed archives among the counted and listed ones. Qt
 * Test calls initTestCase before the test methods, which need the directory it stores. They share
 * nothing else, since each opens its own archives.
 */
#include "devtools/testunit/qtrelated/qttararchive_test.h"

#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "qtrelated/qttararchive.h"

#include <QTest>
#include <QTextCodec>

namespace {

// Decodes names and texts with accented letters from UTF-8, whatever the system locale.
QString uText(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void TestQtTarArchive::initTestCase()
{
    // The parts are joined without a separator, so the base directory has to end in one.
    tarFilesDir = TestSuite::getInstance()->getTestBaseDir() + QStringLiteral("unittest/tarfiles/");
}

void TestQtTarArchive::testOpen()
{
    // Besides a plain name, Open has to cope with accents in file and folder names and with a
    // doubled slash in the path.
    const QStringList validFiles {
        tarFilesDir + QStringLiteral("TarFile1.tar"),
        tarFilesDir + uText("TarFile2-l'èüé.tar"),
        tarFilesDir + uText("Folder-l'éöüè//TarFile2-l'èüé.tar"),
        tarFilesDir + uText("Folder üöä//TarFile üöä.tar"),
    };
    for (const QString& fileName : validFiles) {
        QtTarArchive tarFile(fileName);
        QVERIFY2(tarFile.Open(), fileName.toUtf8().constData());
    }

    // Open has to report failure for a directory, for a missing file and for a file that is no
    // archive.
    const QStringList invalidFiles {
        tarFilesDir,
        tarFilesDir + QStringLiteral("file inesistente"),
        tarFilesDir + QStringLiteral("InvalidArchive.txt"),
    };
    for (const QString& fileName : invalidFiles) {
        QtTarArchive tarFile(fileName);
        QVERIFY2(!tarFile.Open(), fileName.toUtf8().constData());
    }
}

void TestQtTarArchive::testEntryCount()
{
    QtTarArchive tarFile(tarFilesDir + QStringLiteral("TarFile1.tar"));
    tarFile.Open();
    // QCOMPARE wants both sides to have the same type, hence the unsigned long literals.
    QCOMPARE(tarFile.EntryCount(), 1ul);

    QtTarArchive tarFile2(tarFilesDir + QStringLiteral("TarFile3.tar"));
    tarFile2.Open();
    QCOMPARE(tarFile2.EntryCount(), 4ul);

    QtTarArchive tarFile3(tarFilesDir + QStringLiteral("TgzFile1.tgz"));
    tarFile3.Open();
    QCOMPARE(tarFile3.EntryCount(), 10ul);

    QtTarArchive tarFile4(tarFilesDir + QStringLiteral("TgzFile2.tar.gz"));
    tarFile4.Open();
    QCOMPARE(tarFile4.EntryCount(), 2ul);
}

void TestQtTarArchive::testGetEntryList()
{
    QtTarArchive tarFile(tarFilesDir + QStringLiteral("TarFile1.tar"));
    tarFile.Open();
    QStringList entryList = tarFile.GetEntryList();
    QCOMPARE((int)entryList.size(), 1);
    QCOMPARE(entryList.front(), QStringLiteral("Esempio.txt"));

    QtTarArchive tarFile2(tarFilesDir + QStringLiteral("TarFile3.tar"));
    tarFile2.Open();
    entryList = tarFile2.GetEntryList();
    QCOMPARE((int)entryList.size(), 4);
    // Looked up by name, so the order of the entries may vary; an entry in a folder is listed with
    // its path.
    QVERIFY(entryList.contains(QStringLiteral("Esempio.txt")));
    QVERIFY(entryList.contains(uText("Esempio-èüé.txt")));
    QVERIFY(entryList.contains(QStringLiteral("Un'altro esempio.txt")));
    QVERIFY(entryList.contains(QStringLiteral("Folder/Esempio in cartella.txt")));

    QtTarArchive tarFile3(tarFilesDir + QStringLiteral("TgzFile2.tar.gz"));
    tarFile3.Open();
    entryList = tarFile3.GetEntryList();
    QCOMPARE((int)entryList.size(), 2);
    QVERIFY(entryList.contains(QStringLiteral(
        "camt053r308605581_3071391871/camt053r308605581_3071391871-20130306001203000500005.tiff")));
    QVERIFY(entryList.contains(
        QStringLiteral("camt053r308605581_3071391871/camt053r308605581_3071391871.xml")));
}

void TestQtTarArchive::testReadEntry()
{
    QByteArray data;

    QtTarArchive tarFile(tarFilesDir + QStringLiteral("TarFile1.tar"));
    tarFile.Open();
    QVERIFY(tarFile.ReadEntry(QStringLiteral("Esempio.txt"), data));
    // Qt picks the codec from a byte order mark at the start of the data and falls back to Latin-1
    // without one.
    QTextCodec* decoder = QTextCodec::codecForUtfText(data);
    QCOMPARE(decoder->toUnicode(data), QStringLiteral("Ma che bella l'estate!"));

    QtTarArchive tarFile2(tarFilesDir + QStringLiteral("TarFile3.tar"));
    tarFile2.Open();
    // The buffer still holds the previous entry, so ReadEntry must replace its contents, not
    // append to them.
    QVERIFY(tarFile2.ReadEntry(uText("Esempio-èüé.txt"), data));
    decoder = QTextCodec::codecForUtfText(data);
    QCOMPARE(decoder->toUnicode(data), uText("Questo esempio contiene caratteri accentati èüé."));

    QVERIFY(tarFile2.ReadEntry(QStringLiteral("Folder/Esempio in cartella.txt"), data));
    decoder = QTextCodec::codecForUtfText(data);
    QCOMPARE(decoder->toUnicode(data), QStringLiteral("Questo esempio si trova in una cartella."));

    // A backslash in the requested name must find the same entry as the forward slash above.
    QVERIFY(tarFile2.ReadEntry(QStringLiteral("Folder\\Esempio in cartella.txt"), data));
    decoder = QTextCodec::codecForUtfText(data);
    QCOMPARE(decoder->toUnicode(data), QStringLiteral("Questo esempio si trova in una cartella."));

    // An empty name and an unknown one are reported through the return value.
    QVERIFY(!tarFile.ReadEntry(QString(), data));
    QVERIFY(!tarFile.ReadEntry(QStringLiteral("entry inesistente"), data));
}

KIVARA_REGISTER_SELFTEST(TestQtTarArchive)
