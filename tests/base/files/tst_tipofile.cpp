/*
 * Exercises a file object that reads from a device in larger pieces, writes so that the document
 * is replaced on Close, and can lock the file by name. Most tests put known bytes on disk with
 * plain QFile helpers and check what the object returns, or write through the object and compare
 * the raw bytes, so an error in reading cannot hide the same error in writing. The lock and
 * failed-save tests also run code in a child process, because locks between processes and a
 * process-wide size limit cannot be checked from inside the test process alone. Each test starts
 * with an empty folder of its own.
 */
#include "base/files/tipofile.h"
#include "base/files/tipolockfile.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/childprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace {

// QFile closes when the helper returns, so the bytes are on disk for whoever opens the name next.
// A failed check here marks the test as failed but does not stop the caller.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The file object: byte order of its typed values, reads past the end,
// atomic saves that never leave a damaged file, text files and locks.
class TipoFileTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder for each test and each data row. Tests that list the folder to find
        // leftover temporary files depend on no earlier test having left anything there.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
    }

    void readsLittleEndianValues_data();
    void readsLittleEndianValues();
    void writesLittleEndianValues();
    void readPastEndConsumesAndFails();
    void readsStopAtTheSizeTheFileHadWhenOpened();
    void readsMatchTheFileAcrossSeeksAndSizes();
    void operationsWithoutDevice();
    void complementRestoresOnSecondPass();
    void readContCampoUndoesComplement();
    void saveReplacesOnlyOnClose();
    void abandonedSaveKeepsOldFile();
    void saveWithoutTemporaryFileNeverHalfWritesTheDocument();
    void openWithEmptyNameKeepsError();
    void readQStringDecodes_data();
    void readQStringDecodes();
    void writeQStringRoundTrip();
    void recognisesQtResource_data();
    void recognisesQtResource();
    void lockRefusedWhileOpenOrMissing();
    void lockSeenByOtherProcess();
    void lockFollowsReplacedFile();

private:
    QString path(const QString& name) const { return dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir;
};

void TipoFileTest::readsLittleEndianValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The width picks the read method; -4 stands for the unsigned 4-byte read.
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("int16 max") << QByteArray::fromHex("ff7f") << 2 << qint64(32767);
    QTest::newRow("int16 min") << QByteArray::fromHex("0080") << 2 << qint64(-32768);
    QTest::newRow("int16 -2") << QByteArray::fromHex("feff") << 2 << qint64(-2);
    QTest::newRow("int32 -2") << QByteArray::fromHex("feffffff") << 4 << qint64(-2);
    // Four different bytes show the order: 01 02 03 04 must become 0x04030201. The other rows
    // would not all notice swapped bytes, as ff ff ff ff reads the same both ways.
    QTest::newRow("int32 order") << QByteArray::fromHex("01020304") << 4 << qint64(0x04030201);
    // The same bytes read as a signed number would give -1, so this row keeps the unsigned read
    // apart from the signed one.
    QTest::newRow("uint32 max") << QByteArray::fromHex("ffffffff") << -4 << qint64(4294967295LL);
    QTest::newRow("int8") << QByteArray::fromHex("ff") << 1 << qint64(-1);
}

void TipoFileTest::readsLittleEndianValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, width);
    QFETCH(qint64, expected);
    writeFile(path(QStringLiteral("v.bin")), bytes);
    TipoFile file(path(QStringLiteral("v.bin")));
    QVERIFY(file.Open(TipoFile::OpenRead));
    qint64 value = 0;
    if (width == 1) {
        qint8 v;
        QVERIFY(file.ReadInt8(v));
        value = v;
    } else if (width == 2) {
        qint16 v;
        QVERIFY(file.ReadInt16(v));
        value = v;
    } else if (width == 4) {
        qint32 v;
        QVERIFY(file.ReadInt32(v));
        value = v;
    } else {
        quint32 v;
        QVERIFY(file.ReadUInt32(v));
        value = v;
    }
    QCOMPARE(value, expected);
    // Starts at 5 so that the 0 expected below proves that a failed read overwrites the caller's
    // variable.
    qint8 more = 5;
    QVERIFY(!file.ReadInt8(more));
    QCOMPARE(more, qint8(0));
}

// Writes one value after another and compares the whole file, so a wrong width anywhere shifts all
// that follows. Each line of the expected hex belongs to one write, in the same order.
void TipoFileTest::writesLittleEndianValues()
{
    const QString name = path(QStringLiteral("w.bin"));
    TipoFile file(name);
    QVERIFY(file.Open(TipoFile::OpenWrite));
    QVERIFY(file.WriteInt16(qint16(-2)));
    QVERIFY(file.WriteInt32(qint32(-2)));
    QVERIFY(file.WriteUInt32(quint32(0xA1B2C3D4)));
    QVERIFY(file.WriteInt8(qint8(-128)));
    const unsigned short units[] = { 0x0041, 0x20AC };
    QVERIFY(file.WriteUtf16(units, 2));
    QVERIFY(file.WriteEOL());
    // The flag selects the encoding: the same letter takes two bytes, c3 a9, as UTF-8 and the
    // single byte e9 as Latin-1.
    QVERIFY(file.WriteQString(QStringLiteral("\u00e9"), true));
    QVERIFY(file.WriteQString(QStringLiteral("\u00e9"), false));
    // The text ends at the zero byte, so "zz" is dropped. The byte ff is not valid UTF-8 and comes
    // out as the replacement character U+FFFD, written as ef bf bd.
    QVERIFY(file.WriteQString(QByteArray("a\xff\0zz", 5), true));
    QVERIFY(file.Close());
    QCOMPARE(readFile(name),
        QByteArray::fromHex("feff"
                            "feffffff"
                            "d4c3b2a1"
                            "80"
                            "4100ac20"
                            "0d0a"
                            "c3a9"
                            "e9"
                            "61efbfbd"));
}

// Every length read from a file is checked against the size it had when
// opened, bytes added to it since included.
void TipoFileTest::readsStopAtTheSizeTheFileHadWhenOpened()
{
    const QString name = path(QStringLiteral("growing.bin"));
    writeFile(name, QByteArray(100, 'a'));
    TipoFile file(name);
    QVERIFY(file.Open(TipoFile::OpenRead));
    {
        // The inner block closes this second QFile, so the 50 new bytes are on disk before the
        // first read.
        QFile more(name);
        QVERIFY(more.open(QIODevice::Append));
        QCOMPARE(more.write(QByteArray(50, 'b')), qint64(50));
    }
    char bytes[100];
    // 96 and 4 bytes use up exactly the 100 that were there at opening. The next read must fail
    // although the file on disk now has 150 bytes.
    QVERIFY(file.ReadBytes(bytes, 96));
    QVERIFY(file.ReadBytes(bytes, 4));
    QCOMPARE(QByteArray(bytes, 4), QByteArray(4, 'a'));
    QVERIFY(!file.ReadBytes(bytes, 10));
    qint8 next;
    QVERIFY(!file.ReadInt8(next));
}

// A read that asks for too much empties the output and also uses up what was left: after asking
// for 6 of 4 bytes, not even a single byte can be read until the reader seeks back.
void TipoFileTest::readPastEndConsumesAndFails()
{
    writeFile(path(QStringLiteral("short.bin")), QByteArray::fromHex("01020304"));
    TipoFile file(path(QStringLiteral("short.bin")));
    QVERIFY(file.Open(TipoFile::OpenRead));
    QByteArray out("junk");
    QVERIFY(!file.ReadByteArray(out, 6));
    QVERIFY(out.isEmpty());
    // The end of the file is no error of the device: its code and text are
    // what the caller gets.
    QCOMPARE(file.GetErrorCode(), int(QFileDevice::NoError));
    QCOMPARE(file.GetErrorText(), QFile().errorString());
    qint8 next;
    QVERIFY(!file.ReadInt8(next));
    QCOMPARE(file.GetErrorCode(), int(QFileDevice::NoError));
    QCOMPARE(file.GetErrorText(), QFile().errorString());
    // A length taken from a damaged file is never allocated before it is checked.
    QVERIFY(file.SeekTo(0));
    QVERIFY(!file.ReadByteArray(out, INT_MAX));
    QVERIFY(out.isEmpty());
}

void TipoFileTest::readsMatchTheFileAcrossSeeksAndSizes()
{
    // Larger than what the reader takes from the device at a time, so that
    // reads and seeks fall inside, across and beyond what it holds.
    QByteArray bytes(300 * 1024 + 17, Qt::Uninitialized);
    // 7 * i alone repeats every 256 bytes, so data from a wrong block could look right. The second
    // term shifts the pattern: byte 0 is 0, byte 256 is 1 and byte 65536 is 5.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    const QString name = path(QStringLiteral("big.bin"));
    writeFile(name, bytes);
    TipoFile file(name);
    QVERIFY(file.Open(TipoFile::OpenRead));
    // Each step: a seek (-1 for none), then a read of that many bytes.
    const struct {
        qint64 seek;
        int size;
    } steps[] = { { -1, 10 }, { -1, 65526 }, { -1, 1 }, { -1, 70000 }, { 5, 3 }, { -1, 65536 },
        { 65530, 12 }, { 200000, 65535 }, { 131072, 1 }, { 1000, 140000 }, { 307180, 20 },
        { 0, 0 }, { 100, 65536 * 3 } };
    // The steps build on each other, since a seek of -1 goes on where the last read ended. The
    // first two end exactly at 65536, the third takes the one byte after it, and { 65530, 12 }
    // crosses that point after a seek. The step of size 0 must succeed and leave the offset alone.
    for (const auto& step : steps) {
        if (step.seek >= 0)
            QVERIFY(file.SeekTo(step.seek));
        const qint64 at = file.GetFileOffset();
        QByteArray read;
        QVERIFY2(file.ReadByteArray(read, step.size), qPrintable(QString::number(at)));
        QCOMPARE(read, bytes.mid(int(at), step.size));
        QCOMPARE(file.GetFileOffset(), at + step.size);
    }
    // Byte by byte to the end, then nothing more.
    QVERIFY(file.SeekTo(bytes.size() - 70000));
    QByteArray tail;
    char c = 0;
    while (file.ReadNextChar(c))
        tail.append(c);
    QCOMPARE(tail, bytes.right(70000));
    qint8 past = 1;
    QVERIFY(!file.ReadInt8(past));
    // A read that runs past the end fails whole and leaves the reader at the end.
    QVERIFY(file.SeekTo(bytes.size() - 4));
    QByteArray cut;
    QVERIFY(!file.ReadByteArray(cut, 5));
    QCOMPARE(file.GetFileOffset(), qint64(bytes.size()));
}

// Without Open, a write of nothing (a null pointer or size 0) still succeeds, while a write of
// real data fails. Reads give zero, the offset is -1, and Close succeeds without creating the
// file.
void TipoFileTest::operationsWithoutDevice()
{
    TipoFile file(path(QStringLiteral("none.bin")));
    const char data[] = "abcde";
    QVERIFY(file.WriteBytes(nullptr, 5));
    QVERIFY(file.WriteBytes(data, 0));
    QVERIFY(!file.WriteBytes(data, 5));
    QVERIFY(!file.WriteInt8(qint8(1)));
    char c = 'x';
    QVERIFY(!file.ReadNextChar(c));
    QCOMPARE(c, '\0');
    QCOMPARE(file.GetFileOffset(), qint64(-1));
    QVERIFY(!file.SeekTo(0));
    QVERIFY(file.Close());
    QVERIFY(!QFile::exists(path(QStringLiteral("none.bin"))));
}

// Flips every bit of the given number of units, writes a zero unit after them and returns a
// pointer to that zero. The buffer therefore needs one unit more than the count: here the count is
// 2, the array has 3, and 0x1234 is overwritten. Flipping twice restores the text, 0x0041 to
// 0xFFBE and back.
void TipoFileTest::complementRestoresOnSecondPass()
{
    unsigned short units[3] = { 0x0041, 0xFFFF, 0x1234 };
    unsigned short* end = TipoFile::bitwiseComplement(units, 2);
    QCOMPARE(end, units + 2);
    QCOMPARE(units[0], (unsigned short)0xFFBE);
    QCOMPARE(units[1], (unsigned short)0x0000);
    QCOMPARE(units[2], (unsigned short)0);
    TipoFile::bitwiseComplement(units, 2);
    QCOMPARE(units[0], (unsigned short)0x0041);
    QCOMPARE(units[1], (unsigned short)0xFFFF);
}

void TipoFileTest::readContCampoUndoesComplement()
{
    // Field 3 = "Ab": number, length low, length high, text units.
    const unsigned short plain[] = { 3, 2, 0, 'A', 'b' };
    QByteArray complemented;
    // Builds the stored form by hand, low byte first: the unit 3 becomes 0xFFFC and is stored as
    // fc ff.
    for (unsigned short u : plain) {
        const unsigned short c = u ^ 0xFFFF;
        complemented.append(char(c & 0xFF)).append(char(c >> 8));
    }
    writeFile(path(QStringLiteral("map.bin")), complemented + QByteArray::fromHex("0300"));
    TipoFile file(path(QStringLiteral("map.bin")));
    QVERIFY(file.Open(TipoFile::OpenRead));
    ContCampo map;
    // An entry from before the read. The count of 1 below shows that reading replaces the map's
    // content and does not add to it.
    map.CampoDatiSet(9, QStringLiteral("old"));
    QVERIFY(file.ReadContCampo(map, 5, true));
    QCOMPARE(map.count(), 1);
    QCOMPARE(map.CampoDatiGetString(3), QStringLiteral("Ab"));
    // One unit cannot hold an entry: the map does not decode.
    QVERIFY(!file.ReadContCampo(map, 1, false));

    // A record that runs across what the reader takes from the device at a
    // time reads the same.
    const int before = 64 * 1024 - 6;
    writeFile(path(QStringLiteral("across.bin")), QByteArray(before, 'p') + complemented);
    TipoFile across(path(QStringLiteral("across.bin")));
    QVERIFY(across.Open(TipoFile::OpenRead));
    QByteArray padding;
    QVERIFY(across.ReadByteArray(padding, before));
    QVERIFY(across.ReadContCampo(map, 5, true));
    QCOMPARE(map.count(), 1);
    QCOMPARE(map.CampoDatiGetString(3), QStringLiteral("Ab"));
    QCOMPARE(across.GetFileOffset(), qint64(before + 10));
}

// Until Close, anyone who opens the name sees the old content; afterwards they see the new one,
// and no temporary file stays in the folder.
void TipoFileTest::saveReplacesOnlyOnClose()
{
    const QString name = path(QStringLiteral("doc.ac2"));
    writeFile(name, "old content");
    {
        TipoFile file(name);
        QVERIFY(file.Open(TipoFile::OpenWrite));
        QVERIFY(file.WriteQString(QStringLiteral("new"), true));
        QCOMPARE(readFile(name), QByteArray("old content"));
        QVERIFY(file.Close());
        QCOMPARE(readFile(name), QByteArray("new"));
    }
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("doc.ac2") });
}

void TipoFileTest::abandonedSaveKeepsOldFile()
{
    const QString name = path(QStringLiteral("doc.ac2"));
    writeFile(name, "good");
    {
        TipoFile file(name);
        QVERIFY(file.Open(TipoFile::OpenWrite));
        QVERIFY(file.WriteQString(QStringLiteral("half"), true));
        // Destroyed without Close: a save that stopped halfway.
    }
    QCOMPARE(readFile(name), QByteArray("good"));
    {
        TipoFile file(name);
        QVERIFY(file.Open(TipoFile::OpenWrite));
        QVERIFY(file.WriteQString(QStringLiteral("half"), true));
        // Cancelling ends the write at once, so the Close after it has nothing to put in place and
        // still reports success.
        file.CancelWrite();
        QVERIFY(!file.IsOpenWrite());
        QVERIFY(file.Close());
    }
    QCOMPARE(readFile(name), QByteArray("good"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList { QStringLiteral("doc.ac2") });
}

void TipoFileTest::saveWithoutTemporaryFileNeverHalfWritesTheDocument()
{
    // The document itself may be written, its folder may not. Written in
    // place, a save that fails part-way (here at a file-size limit, as on a
    // full disk) would already have destroyed the old document; the save is
    // refused instead and the document stays whole.
    const QString folder = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(folder));
    const QString name = folder + QStringLiteral("/doc.ac2");
    writeFile(name, "good");
    QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x6666)));
    QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
    // QTemporaryDir creates its folder for the owner alone. Opening the path to other users makes
    // sure that it is the locked folder which refuses the new file.
    QVERIFY(QFile::setPermissions(dir->path(), QFileDevice::Permissions(0x7755)));
    // The limit is set in a child because it holds for a whole process and would otherwise hit the
    // later tests too. The result is true when the save failed with one of the two expected
    // reasons.
    const bool failed = runInChildProcess(
        [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            // 1024 bytes against the 64 KB written below, so the limit is certain to be passed. By
            // default SIGXFSZ would end the process; with the signal ignored, the write fails with
            // EFBIG instead.
            const rlimit limite { 1024, 1024 };
            if (::setrlimit(RLIMIT_FSIZE, &limite) != 0)
                return false;
            TipoFile file(name);
            const bool aperto = file.Open(TipoFile::OpenWrite);
            const QByteArray contenuto(64 * 1024, 'x');
            const bool scritto = file.WriteByteArray(contenuto);
            const bool chiuso = file.Close();
            // Told, never a success, in the system's words (the folder refuses
            // the new file, or under root the size limit stops the write).
            const QString text = file.GetErrorText();
            // The save may fail at any of the three steps, so one false among them is enough. The
            // error text must still be there after Close.
            return !(aperto && scritto && chiuso)
                && (text == TipoFile::SystemReason(EACCES) || text == TipoFile::SystemReason(EFBIG));
        },
        true);
    // Comes before the checks, because a failed QVERIFY leaves the function at once and a folder
    // without write permission could not be emptied when the temporary folder is removed.
    QFile::setPermissions(folder, QFileDevice::Permissions(0x7700));
    QVERIFY(failed);
    QCOMPARE(readFile(name), QByteArray("good"));
}

// An empty name makes Open fail without setting an error, so callers cannot count on a code or a
// text in that case. A missing file does set a code.
void TipoFileTest::openWithEmptyNameKeepsError()
{
    TipoFile missing(path(QStringLiteral("missing.bin")));
    QVERIFY(!missing.Open(TipoFile::OpenRead));
    QVERIFY(missing.GetErrorCode() != 0);
    TipoFile file(QString {});
    QVERIFY(!file.Open(TipoFile::OpenRead));
    QVERIFY(!file.Open(TipoFile::OpenWrite));
    QCOMPARE(file.GetErrorCode(), 0);
    QVERIFY(file.GetErrorText().isEmpty());
}

// A byte order mark decides the encoding even when the flag says otherwise. Without one, the flag
// asks for UTF-8. Bytes that are not valid UTF-8 are read as Latin-1 in both cases, so a lone e9
// still gives the accented letter.
void TipoFileTest::readQStringDecodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("expected");
    const QString ae = QStringLiteral("A\u00e9");
    QTest::newRow("utf8 mark") << QByteArray::fromHex("efbbbf41c3a9") << false << ae;
    QTest::newRow("utf16le mark") << QByteArray::fromHex("fffe4100e900") << false << ae;
    QTest::newRow("utf16be mark") << QByteArray::fromHex("feff004100e9") << false << ae;
    QTest::newRow("bad utf8 after mark") << QByteArray::fromHex("efbbbf41e9") << false << ae;
    QTest::newRow("utf8 without mark") << QByteArray::fromHex("41c3a9") << true << ae;
    QTest::newRow("bad utf8 without mark") << QByteArray::fromHex("41e9") << true << ae;
    // Without a mark and without the flag, the text is Latin-1 and stops at the first zero byte,
    // so the 42 after it is lost.
    QTest::newRow("latin1 to first zero") << QByteArray::fromHex("41e90042") << false << ae;
    QTest::newRow("odd byte little endian")
        << QByteArray::fromHex("fffe410042") << false << QStringLiteral("AB");
    // A missing last byte counts as zero. With the high byte first, 41 becomes 0x4100; in the
    // little-endian row above, 42 becomes 0x0042, which is "B".
    QTest::newRow("odd byte big endian")
        << QByteArray::fromHex("feff004141") << false << QStringLiteral("A\u4100");
    QTest::newRow("one byte") << QByteArray("x") << true << QStringLiteral("x");
    QTest::newRow("empty") << QByteArray() << true << QString();
}

void TipoFileTest::readQStringDecodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, utf8);
    QFETCH(QString, expected);
    const QString name = path(QStringLiteral("text.txt"));
    writeFile(name, bytes);
    // Old content, to show that the result replaces it. A failed read must empty it as well.
    QString out = QStringLiteral("stale");
    QVERIFY(TipoFile::ReadQString(name, out, utf8));
    QCOMPARE(out, expected);
    QVERIFY(!TipoFile::ReadQString(path(QStringLiteral("missing.txt")), out, utf8));
    QVERIFY(out.isEmpty());
}

void TipoFileTest::writeQStringRoundTrip()
{
    const QString name = path(QStringLiteral("text.txt"));
    // The euro sign does not exist in Latin-1, so the text can only come back whole if both
    // directions use UTF-8.
    const QString text = QStringLiteral("Konto \u00fcbertrag \u20ac");
    QVERIFY(TipoFile::WriteQString(name, text, true));
    QString out;
    QVERIFY(TipoFile::ReadQString(name, out));
    QCOMPARE(out, text);
    QVERIFY(!TipoFile::WriteQString(path(QStringLiteral("no/such/folder.txt")), text, true));
}

// The file must start with "qres" in lower case, followed by a version of four bytes, high byte
// first. That makes 8 bytes the shortest accepted file. Versions 0 and 256 are refused. The sizes
// are passed explicitly because the literals contain zero bytes, where QByteArray would otherwise
// stop.
void TipoFileTest::recognisesQtResource_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("expected");
    QTest::newRow("version 1") << QByteArray("qres\0\0\0\x01rest", 12) << true;
    QTest::newRow("version 3 exactly 8 bytes") << QByteArray("qres\0\0\0\x03", 8) << true;
    QTest::newRow("seven bytes") << QByteArray("qres\0\0\0", 7) << false;
    QTest::newRow("version 0") << QByteArray("qres\0\0\0\0", 8) << false;
    QTest::newRow("version 256") << QByteArray("qres\0\0\x01\0", 8) << false;
    QTest::newRow("other magic") << QByteArray("qreS\0\0\0\x01", 8) << false;
}

void TipoFileTest::recognisesQtResource()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, expected);
    writeFile(path(QStringLiteral("r.rcc")), bytes);
    QCOMPARE(TipoFile::IsQtResourceFile(path(QStringLiteral("r.rcc"))), expected);
}

void TipoFileTest::lockRefusedWhileOpenOrMissing()
{
    TipoFile missing(path(QStringLiteral("missing.ac2")));
    QVERIFY(!missing.Lock());
    QVERIFY(missing.UnLock());
    // A file that does not exist counts as protected.
    QVERIFY(TipoFile::IsProtected(path(QStringLiteral("missing.ac2"))));

    const QString name = path(QStringLiteral("doc.ac2"));
    writeFile(name, "x");
    TipoFile file(name);
    QVERIFY(file.Open(TipoFile::OpenRead));
    QVERIFY(!file.Lock());
    QVERIFY(!file.IsLocked());
    QVERIFY(file.Close());
    QVERIFY(file.Lock());
    // Locking again through the object that already holds the lock succeeds, unlike a second lock
    // object on the same name.
    QVERIFY(file.Lock());
    // Opening releases the lock.
    QVERIFY(file.Open(TipoFile::OpenRead));
    QVERIFY(!file.IsLocked());
}

void TipoFileTest::lockSeenByOtherProcess()
{
    const QString name = path(QStringLiteral("doc.ac2"));
    writeFile(name, "x");
    TipoFile holder(name);
    QVERIFY(holder.Lock());
    // A second lock fails in this process too, and closing another
    // descriptor of the file does not drop the first.
    {
        TipoLockFile second(name);
        QVERIFY(!second.Lock());
        // On POSIX systems, a plain fcntl lock is lost as soon as the process closes any
        // descriptor of the file. The block closes this one before the child tries, so the child's
        // refusal shows that the lock survived.
        QFile other(name);
        QVERIFY(other.open(QIODevice::ReadOnly));
    }
    QVERIFY(runInChildProcess([&] { return !TipoLockFile(name).Lock(); }, false));
    QVERIFY(holder.UnLock());
    // After UnLock the same attempt succeeds, which shows that the refusal before came from the
    // lock and not from the file.
    QVERIFY(runInChildProcess([&] { return TipoLockFile(name).Lock(); }, false));
}

void TipoFileTest::lockFollowsReplacedFile()
{
    const QString name = path(QStringLiteral("doc.ac2"));
    writeFile(name, "old");
    TipoFile file(name);
    QVERIFY(file.Lock());
    // Another program replaces the file by a new one under the same name.
    TipoFile writer(name);
    QVERIFY(writer.Open(TipoFile::OpenWrite));
    QVERIFY(writer.WriteQString(QStringLiteral("new"), true));
    QVERIFY(writer.Close());
    // The old lock still belongs to the replaced file, so the new file under this name is free for
    // others.
    QVERIFY(runInChildProcess([&] { return TipoLockFile(name).Lock(); }, false));
    // Lock cannot simply answer that it is already held: it has to take the file that now bears
    // the name, and the child's refusal on the next line proves that it did.
    QVERIFY(file.Lock());
    QVERIFY(runInChildProcess([&] { return !TipoLockFile(name).Lock(); }, false));
}

KIVARA_REGISTER_TEST(TipoFileTest)

#include "tst_tipofile.moc"
