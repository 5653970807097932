/*
 * Writes a 100-byte header through the storage functions, reads it back and checks which files are
 * refused. A header goes out with its checksum filled in, and reading computes the sum again and
 * compares it with the stored one. The damage tests first write a good file, then replace it with
 * altered or shortened bytes and expect the read to fail with an error text. All of them use one
 * file name in one folder, so each test writes its own file before reading.
 */
#include "base/files/cartellaappdes.h"
#include "base/files/strufileheader.h"
#include "base/files/tipofileparsec.h"
#include "base/storage/storagetype.h"
#include "devtools/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fields not set here keep their defaults. The storage version is one of them: its default of
// 500 is part of the expected checksum and shows up as the bytes f4 01 00 00.
StruFileHeader header110()
{
    StruFileHeader header;
    header.gruppo = 100;
    header.numero = 110;
    header.versioneTipo = 100;
    header.versioneSistema = 0;
    header.codePage = 0;
    return header;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with content that is not empty.
QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content. A failed check returns from this helper alone: the test is marked as
// failed, but its caller runs on.
void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

} // namespace

// The 100-byte header of document files: its checksum, its exact bytes, and
// that any change to the checked bytes is refused.
class StruFileHeaderTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); }

    void checksum_data();
    void checksum();
    void writesExactBytes();
    void refusesChangedBytes();
    void refusesSumBeyond32Bits();
    void refusesShortFiles_data();
    void refusesShortFiles();
    void typeAlwaysHasVersion100();

private:
    QString path() const { return dir.filePath(QStringLiteral("h.ac2")); }
    // Lives as long as the test object, so the folder and the file in it carry over from one test
    // to the next.
    QTemporaryDir dir;
};

void StruFileHeaderTest::checksum_data()
{
    QTest::addColumn<int>("firstReservedByte");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("all zero") << 0 << qint64(827);
    // Reserved bytes are added as signed values: FF lowers the sum from 827 to 826, while 7F
    // raises it by 127 to 954.
    QTest::newRow("byte FF counts -1") << 0xFF << qint64(826);
    QTest::newRow("byte 7F") << 0x7F << qint64(954);
}

void StruFileHeaderTest::checksum()
{
    QFETCH(int, firstReservedByte);
    QFETCH(qint64, expected);
    StruFileHeader header = header110();
    header.riservati[0] = char(firstReservedByte);
    QCOMPARE(header.CalcolaThisCRC(), expected);
}

void StruFileHeaderTest::writesExactBytes()
{
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenWrite));
    StruFileHeader header = header110();
    QVERIFY(StorageType::WriteStuctFileHeader(file, header));
    QCOMPARE(file.GetFileOffset(), qint64(100));
    QVERIFY(file.Close());
    // Writing stores the computed sum in the caller's header too, not just in the file.
    QCOMPARE(header.checksum, quint32(827));
    const QByteArray bytes = readFile(path());
    QCOMPARE(bytes.size(), 100);
    // Four little-endian numbers of 4 bytes come first: 100, 110, 100 and 500 (0x01f4). The
    // checksum at offset 76 is 827, or 0x033b, hence 3b 03 00 00.
    QCOMPARE(bytes.left(28),
        QByteArray::fromHex("640000006e00000064000000f4010000") + QByteArray(12, '\0'));
    QCOMPARE(bytes.mid(28, 48), QByteArray(48, '\0'));
    QCOMPARE(bytes.mid(76, 4), QByteArray::fromHex("3b030000"));
    QCOMPARE(bytes.mid(80), QByteArray(20, '\0'));

    QVERIFY(file.Open(TipoFile::OpenRead));
    StruFileHeader read;
    QVERIFY(StorageType::ReadStuctFileHeader(file, read));
    QCOMPARE(file.GetFileOffset(), qint64(100));
    QCOMPARE(read.numero, quint32(110));
    QCOMPARE(read.versioneStorage, quint32(500));
    QCOMPARE(read.checksum, quint32(827));
}

void StruFileHeaderTest::refusesChangedBytes()
{
    TipoFileParsec writer(path());
    QVERIFY(writer.Open(TipoFile::OpenWrite));
    StruFileHeader header = header110();
    QVERIFY(StorageType::WriteStuctFileHeader(writer, header));
    QVERIFY(writer.Close());
    const QByteArray good = readFile(path());
    for (int offset = 0; offset < 100; ++offset) {
        QByteArray bytes = good;
        // Flipping one bit changes the byte by 16 up or down, so a single change cannot cancel
        // itself out in the sum.
        bytes[offset] = char(bytes.at(offset) ^ 0x10);
        writeFile(path(), bytes);
        TipoFileParsec file(path());
        QVERIFY(file.Open(TipoFile::OpenRead));
        StruFileHeader read;
        const bool accepted = StorageType::ReadStuctFileHeader(file, read);
        // Bytes 0 to 75 go into the sum and 76 to 79 hold it, so a change in either breaks the
        // match. The last 20 bytes are not covered, and a change there is accepted.
        QVERIFY2(accepted == (offset >= 80), qPrintable(QString::number(offset)));
        if (!accepted)
            QVERIFY(!file.GetErrorText().isEmpty());
    }
    writeFile(path(), good);
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenRead));
    StruFileHeader read;
    QVERIFY(StorageType::ReadStuctFileHeader(file, read));
}

// The whole sum must equal the stored value: a sum beyond 32 bits, of
// which only the low 32 bits can be stored, never does.
void StruFileHeaderTest::refusesSumBeyond32Bits()
{
    TipoFileParsec writer(path());
    QVERIFY(writer.Open(TipoFile::OpenWrite));
    StruFileHeader header = header110();
    header.riservato1 = 0xFFFFFFFF;
    header.riservato2 = 0xFFFFFFFF;
    QVERIFY(header.CalcolaThisCRC() > qint64(0xFFFFFFFF));
    // Writing does not refuse such a header; the mismatch comes out when it is read.
    QVERIFY(StorageType::WriteStuctFileHeader(writer, header));
    QVERIFY(writer.Close());
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenRead));
    StruFileHeader read;
    QVERIFY(!StorageType::ReadStuctFileHeader(file, read));
}

void StruFileHeaderTest::refusesShortFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("empty") << 0;
    // Everything the checksum covers is present here, yet the read must fail: the full 100 bytes
    // are required.
    QTest::newRow("checked part only") << 80;
    QTest::newRow("90 bytes") << 90;
    QTest::newRow("99 bytes") << 99;
}

void StruFileHeaderTest::refusesShortFiles()
{
    QFETCH(int, size);
    TipoFileParsec writer(path());
    QVERIFY(writer.Open(TipoFile::OpenWrite));
    StruFileHeader header = header110();
    QVERIFY(StorageType::WriteStuctFileHeader(writer, header));
    QVERIFY(writer.Close());
    // The old content is read completely before writeFile opens the same name and empties it.
    writeFile(path(), readFile(path()).left(size));
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenRead));
    StruFileHeader read;
    QVERIFY(!StorageType::ReadStuctFileHeader(file, read));
    QVERIFY(!file.GetErrorText().isEmpty());
}

void StruFileHeaderTest::typeAlwaysHasVersion100()
{
    StruFileHeader header;
    header.gruppo = 130;
    header.numero = 100;
    // The type's version does not come from this field: 200 is stored here and 100 is expected
    // below.
    header.versioneTipo = 200;
    const CartellaAppDes tipo = header.GetCartellaAppDes();
    QCOMPARE(tipo.gruppo, 130);
    QCOMPARE(tipo.numero, 100);
    QCOMPARE(tipo.versione, 100);
    QCOMPARE(StruFileHeader().versioneStorage, quint32(500));
    QCOMPARE(StruFileHeader().sottoVersione, quint32(0));
}

KIVARA_REGISTER_TEST(StruFileHeaderTest)

#include "tst_strufileheader.moc"
