/*
 * Checks how TipoFileParsec turns ContCampo maps into a stream of records and back. A current
 * record is a header of 10 bytes followed by a payload of 16 bit units, which flag 1 stores
 * complemented. The helpers build such bytes by hand, so reading is tested apart from the writer,
 * while the write tests compare with literal bytes. A stream is opened, advanced with
 * ReadNextStru, and then asked for the id, level and map of the record just read. The tests use
 * the same file name, each writing it anew.
 */
#include "base/files/tipofileparsec.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <utility>

namespace {

QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// The cast keeps the low 16 bits, so complemented units above 0x7FFF come out with their bits
// intact.
QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<qint16>(qint16(value), bytes.data());
    return bytes;
}

QByteArray le32(int value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(value, bytes.data());
    return bytes;
}

// A record of the current layout with the given header fields and payload units.
QByteArray record(
    int id, int level, int flag, const QVector<ushort>& units, int reserved = 0, int length = -1)
{
    // Little endian: id in 2 bytes, level and flag in 1 each, length in 4, reserved in 2. The
    // length counts units, not bytes. With -1 it is taken from the payload; another value makes a
    // header that does not fit what follows.
    QByteArray bytes = le16(id) + char(level) + char(flag)
        + le32(length < 0 ? units.size() : length) + le16(reserved);
    for (ushort u : units)
        bytes += le16(flag == 1 ? ushort(~u) : u);
    return bytes;
}

QVector<ushort> field(int ncd, const QString& text)
{
    // An entry is the field number, the text length, a zero unit and then one unit per UTF-16 code
    // unit, so field(1, "ok") has 5 units.
    QVector<ushort> units { ushort(ncd), ushort(text.size()), 0 };
    for (QChar c : text)
        units << c.unicode();
    return units;
}

} // namespace

// The record stream of document files: the exact bytes of a record, both
// payload encodings, the older layout, and damaged records.
class TipoFileParsecTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(dir.isValid()); }

    void writesRecordBytes();
    void writesEmptyAndControlRecords();
    void readsPayloadsByFlag_data();
    void readsPayloadsByFlag();
    void refusesDamagedRecords_data();
    void refusesDamagedRecords();
    void readsOldLayoutWithComplementSwitches();
    void readsRepeatedShortRecords();

private:
    QString path() const { return dir.filePath(QStringLiteral("records.ac2")); }
    QTemporaryDir dir;
};

void TipoFileParsecTest::writesRecordBytes()
{
    ContCampo map;
    map.CampoDatiSet(1, QStringLiteral("X"));
    map.CampoDatiSet(2, QStringLiteral("YZ"));
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenWrite));
    file.livelloScrittura = 2;
    QVERIFY(file.WriteStru(map, 7));
    QVERIFY(file.Close());
    const QByteArray bytes = readFile(path());
    // Id 7, level 2, flag 1, then a length of 9 units: 3 + 1 for X and 3 + 2 for YZ.
    QCOMPARE(bytes.left(10), QByteArray::fromHex("07000201090000000000"));
    // The letter X is 0x0058, its complement 0xFFA7, stored low byte first as a7 ff.
    const QByteArray x = QByteArray::fromHex("fefffeffffffa7ff");
    const QByteArray yz = QByteArray::fromHex("fdfffdffffffa6ffa5ff");
    // The order of the fields within the payload is left open, so both are accepted.
    QVERIFY(bytes.mid(10) == x + yz || bytes.mid(10) == yz + x);

    QVERIFY(file.Open(TipoFile::OpenRead));
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 7);
    QCOMPARE(file.GetLivello(), 2);
    QVERIFY(file.GetContCampo().ContentIsSame(map));
}

void TipoFileParsecTest::writesEmptyAndControlRecords()
{
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenWrite));
    // An empty map is written as a header alone, with flag 0 and length 0.
    QVERIFY(file.WriteStru(ContCampo(), 5));
    file.livelloScrittura = 0x1FF;
    QVERIFY(file.WriteStruControl(1102));
    file.livelloScrittura = -1;
    QVERIFY(file.WriteStru(9999));
    QVERIFY(file.Close());
    const QByteArray bytes = readFile(path());
    QCOMPARE(bytes.left(10), QByteArray::fromHex("05000000000000000000"));
    // Only the low byte of the write level is stored.
    QCOMPARE(bytes.mid(10, 4), QByteArray::fromHex("4e04ff01"));
    QCOMPARE(bytes.right(10), QByteArray::fromHex("0f27ff00000000000000"));

    QVERIFY(file.Open(TipoFile::OpenRead));
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 5);
    QVERIFY(file.GetContCampo().isEmpty());
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 1102);
    // The stored byte ff is read as a signed value, so the 0x1FF set before writing comes back as
    // -1.
    QCOMPARE(file.GetLivello(), -1);
    QCOMPARE(file.GetContCampo().count(), 1);
    // A control record carries its own id as text in field 9999.
    QCOMPARE(file.GetContCampo().CampoDatiGetString(9999), QStringLiteral("1102"));
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 9999);
    QCOMPARE(file.GetLivello(), -1);
    // The end of the stream looks like a failed read: false, id 0 and an error text.
    QVERIFY(!file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 0);
    QVERIFY(!file.GetErrorText().isEmpty());
}

void TipoFileParsecTest::readsPayloadsByFlag_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("complemented") << 1;
    QTest::newRow("plain") << 0;
    // record() complements for flag 1 only, so this payload lies plain in the file and must be
    // read that way.
    QTest::newRow("unknown flag is plain") << 2;
}

void TipoFileParsecTest::readsPayloadsByFlag()
{
    QFETCH(int, flag);
    writeFile(path(),
        record(3, 1, flag, field(4, QStringLiteral("Abc")) + field(32700, QStringLiteral("z"))));
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenRead));
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetContCampo().CampoDatiGetString(4), QStringLiteral("Abc"));
    QCOMPARE(file.GetContCampo().CampoDatiGetString(32700), QStringLiteral("z"));
}

void TipoFileParsecTest::refusesDamagedRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Bytes consumed after the sound first record, 10 being the header alone; -1 where the
    // position is not checked.
    QTest::addColumn<qint64>("offsetAfter");
    const QVector<ushort> payload = field(1, QStringLiteral("ok"));
    QTest::newRow("reserved field") << record(3, 1, 1, payload, 1) << qint64(10);
    // Fails before any payload byte is read.
    QTest::newRow("length past end") << record(3, 1, 1, payload, 0, 6) << qint64(10);
    // Doubled to bytes, this length no longer fits a signed 32 bit integer.
    QTest::newRow("huge length") << record(3, 1, 1, payload, 0, 0x7FFFFFFF) << qint64(10);
    // The entry claims 9 characters where a single unit is left.
    QTest::newRow("entry longer than payload")
        << record(3, 1, 0, QVector<ushort> { 1, 9, 0, 'a' }) << qint64(-1);
    QTest::newRow("header cut") << record(3, 1, 1, payload).left(7) << qint64(-1);
}

void TipoFileParsecTest::refusesDamagedRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, offsetAfter);
    // A sound record comes first, so its id and map would show if the failed read left them in
    // place.
    writeFile(path(), record(2, 0, 1, field(5, QStringLiteral("first"))) + bytes);
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenRead));
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 2);
    QVERIFY(!file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 0);
    QCOMPARE(file.GetLivello(), 0);
    QVERIFY(file.GetContCampo().isEmpty());
    // A damaged record is no error of the device, also where the file ends early.
    QCOMPARE(file.GetErrorCode(), 0);
    // The first record takes 26 bytes: 10 of header and 8 units of 2 bytes.
    if (offsetAfter >= 0)
        QCOMPARE(file.GetFileOffset(), 26 + offsetAfter);
}

void TipoFileParsecTest::readsOldLayoutWithComplementSwitches()
{
    // The older header has 8 bytes: id, level, payload size in bytes and a zero, 2 bytes each.
    auto old = [](int id, int level, const QByteArray& payload) -> QByteArray {
        return le16(id) + le16(level) + le16(payload.size()) + le16(0) + payload;
    };
    // Field code 2 is field 1, code 4 field 3.
    QByteArray complemented = QByteArray("\x01\x02"
                                         "AB",
        4);
    for (char& c : complemented)
        c = char(~uchar(c));
    // Record 900 switches complementing on and 901 switches it off; neither is handed to the
    // caller. left(8) keeps only the header, which still announces 7 bytes, so a reader that
    // skipped a payload here would lose its place before record 10.
    const QByteArray bytes = old(900, 0, QByteArray("ignored")).left(8)
        + old(10, 0x0102, complemented) + old(901, 0, QByteArray())
        + old(11, 3,
            QByteArray("\x01\x04"
                       "cd",
                4));
    writeFile(path(), bytes);
    TipoFileParsec file(path());
    // The version selects the older layout; it is set before Open, which keeps it.
    file.SetStorageVersion(300);
    QVERIFY(file.Open(TipoFile::OpenRead));
    QCOMPARE(file.GetStorageVersion(), 300);
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 10);
    // The level was written as 0x0102, and only its low byte counts.
    QCOMPARE(file.GetLivello(), 2);
    QCOMPARE(file.GetContCampo().CampoDatiGetString(1), QStringLiteral("AB"));
    QVERIFY(file.ReadNextStru());
    QCOMPARE(file.GetIdStru(), 11);
    QCOMPARE(file.GetContCampo().CampoDatiGetString(3), QStringLiteral("cd"));
    QVERIFY(!file.ReadNextStru());
}

KIVARA_REGISTER_TEST(TipoFileParsecTest)

// Every row's block opens with the same short record: each such record reads
// as its own units say, one unit apart or in the other encoding, and a map
// taken from the stream and written leaves the records read after it.
void TipoFileParsecTest::readsRepeatedShortRecords()
{
    struct Letto
    {
        int ncd;
        QString testo;
        int flag;
    };
    // Beside equal neighbours stand rows that differ in the last digit, the field number or the
    // encoding, and then a longer text, so a result carried over from an earlier record would
    // show.
    const QVector<Letto> records { { 9999, "1103", 1 }, { 9999, "1103", 1 }, { 9999, "1104", 1 },
        { 9998, "1103", 1 }, { 9999, "1103", 0 }, { 9999, "1103", 1 },
        { 9999, QString(20, 'x'), 1 }, { 9999, QString(20, 'x'), 1 } };
    QByteArray bytes;
    for (const Letto& r : records)
        bytes += record(1103, 3, r.flag, field(r.ncd, r.testo));
    writeFile(path(), bytes);
    TipoFileParsec file(path());
    QVERIFY(file.Open(TipoFile::OpenRead));
    for (const Letto& r : records) {
        QVERIFY(file.ReadNextStru());
        // The map is moved out of the stream and then changed. Later rows must show neither
        // "written" nor the extra field 1, which count() and the text check in the next rounds
        // would reveal.
        ContCampo preso = std::move(file.GetContCampo());
        QCOMPARE(preso.count(), 1);
        QCOMPARE(preso.CampoDatiGetString(r.ncd), r.testo);
        preso.CampoDatiSet(r.ncd, QStringLiteral("written"));
        preso.CampoDatiSet(1, QStringLiteral("added"));
    }
    QVERIFY(!file.ReadNextStru());
}

#include "tst_tipofileparsec.moc"
