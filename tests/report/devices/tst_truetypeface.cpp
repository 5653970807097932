/*
 * Compares what TrueTypeFace::Read finds in a font file with what QRawFont says of the same file.
 * The fonts are installed ones or are made here: a DejaVu file is split into its tables, some are
 * replaced, removed or cut, and the rest is put together again and written to a temporary folder.
 * Both answers are turned into one line of text, so that a missing face compares like any other.
 * Files that Read declines are also given to a PdfFontManager, which must still agree with the raw
 * font.
 */
#include "devtools/testregistry.h"
#include "report/devices/truetypeface.h"
#include "tests/report/devices/pdftestsupport.h"

#include <QDirIterator>
#include <QRawFont>
#include <QStandardPaths>
#include <QTest>
#include <QtEndian>

#include <map>

using namespace Report;

namespace {

using FaceTables = std::map<QByteArray, QByteArray>;

// One entry for nameTableOf, with its numbers as they go into the file. The text is plain Unicode
// here and gets its byte form from the platform.
struct FaceNameRecord
{
    quint16 platform;
    quint16 encoding;
    quint16 language;
    quint16 nameId;
    QString text;
};

// The casts to char keep the low eight bits, so 0x0409 goes in as 04 09 and bits above the
// sixteenth are dropped.
void appendBigEndian16(QByteArray& data, quint32 value)
{
    data.append(char(value >> 8)).append(char(value));
}

void appendBigEndian32(QByteArray& data, quint32 value)
{
    appendBigEndian16(data, value >> 16);
    appendBigEndian16(data, value & 0xffff);
}

// The tables of a face of a TrueType file; empty when it is none.
FaceTables faceTablesOf(const QByteArray& data, int faceOffset = 0)
{
    FaceTables tables;
    if (data.size() < faceOffset + 12)
        return tables;
    // The directory follows a 12 byte header, 16 bytes to a table: tag, checksum, offset, length.
    // Offsets count from the start of the file even for a later face of a collection, so
    // faceOffset is not added to them.
    const int count = qFromBigEndian<quint16>(data.constData() + faceOffset + 4);
    for (int i = 0; i < count; ++i) {
        const char* entry = data.constData() + faceOffset + 12 + i * 16;
        const quint32 offset = qFromBigEndian<quint32>(entry + 8);
        const quint32 length = qFromBigEndian<quint32>(entry + 12);
        tables[QByteArray(entry, 4)] = data.mid(int(offset), int(length));
    }
    return tables;
}

// A collection of the faces, or a single font file of one face.
QByteArray fontFileOf(const QList<FaceTables>& faces)
{
    // The file is laid out as collection header, then all directories, then all bodies. A
    // directory needs the offsets of its bodies, so the sizes are summed first: two faces of 10
    // tables have a header of 20 bytes, directories at 20 and 192, and bodies from 364.
    const bool collection = faces.size() > 1;
    QByteArray file;
    int directoryEnd = collection ? 12 + 4 * faces.size() : 0;
    QList<int> directoryStarts;
    for (const FaceTables& tables : faces) {
        directoryStarts << directoryEnd;
        directoryEnd += 12 + 16 * int(tables.size());
    }
    if (collection) {
        file.append("ttcf");
        appendBigEndian32(file, 0x00010000);
        appendBigEndian32(file, quint32(faces.size()));
        for (const int start : directoryStarts)
            appendBigEndian32(file, quint32(start));
    }
    QByteArray bodies;
    QByteArray directories;
    for (const FaceTables& tables : faces) {
        appendBigEndian32(directories, 0x00010000);
        appendBigEndian16(directories, quint32(tables.size()));
        // The three search fields, and the checksum of each table below, stay zero: the tests
        // count on both readers accepting that.
        appendBigEndian16(directories, 0);
        appendBigEndian16(directories, 0);
        appendBigEndian16(directories, 0);
        // The map is sorted by tag, which is the order a TrueType directory has to be in.
        for (const auto& table : tables) {
            directories.append(table.first);
            appendBigEndian32(directories, 0);
            appendBigEndian32(directories, quint32(directoryEnd + bodies.size()));
            appendBigEndian32(directories, quint32(table.second.size()));
            bodies.append(table.second);
            // Fills up to a multiple of 4: 10 bytes get 2 more, 12 get none. The length written
            // above leaves the filling out, and the next offset includes it.
            bodies.append(QByteArray((4 - bodies.size() % 4) % 4, '\0'));
        }
    }
    return file + directories + bodies;
}

QByteArray nameTableOf(const QList<FaceNameRecord>& records)
{
    QByteArray table;
    QByteArray strings;
    appendBigEndian16(table, 0);
    appendBigEndian16(table, quint32(records.size()));
    // Strings start after the 6 byte header and 12 bytes for each record: at 18 for one record.
    // The offset in a record counts from there, so it is taken before its text is appended.
    appendBigEndian16(table, quint32(6 + 12 * records.size()));
    for (const FaceNameRecord& record : records) {
        QByteArray text;
        for (const QChar c : record.text) {
            // Platform 1 has one byte to a character, the others two, big end first: "Name" takes
            // 4 bytes or 8.
            if (record.platform == 1)
                text.append(char(c.unicode()));
            else
                appendBigEndian16(text, c.unicode());
        }
        appendBigEndian16(table, record.platform);
        appendBigEndian16(table, record.encoding);
        appendBigEndian16(table, record.language);
        appendBigEndian16(table, record.nameId);
        appendBigEndian16(table, quint32(text.size()));
        appendBigEndian16(table, quint32(strings.size()));
        strings.append(text);
    }
    return table + strings;
}

QByteArray madeFontBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString writeMadeFont(const QTemporaryDir& folder, const QString& name, const QByteArray& data)
{
    const QString path = QDir(folder.path()).filePath(name);
    QFile file(path);
    // Failure gives an empty path. On success the file is closed on return, so the caller can read
    // it at once.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

// What the raw font of the file says of it, in the same terms; none when
// it is no font to the raw font.
std::optional<TrueTypeFace> rawFontFace(const QString& path)
{
    QRawFont raw;
    raw.loadFromFile(path, 10, QFont::PreferDefaultHinting);
    if (!raw.isValid())
        return std::nullopt;
    // The weight class is the two bytes at 4, hence the least size of 6. It goes through the same
    // QtWeight as the reader's type offers, with the raw font's weight passed along.
    const QByteArray os2 = raw.fontTable("OS/2");
    const int weight = os2.size() < 6
        ? raw.weight()
        : TrueTypeFace::QtWeight(qFromBigEndian<quint16>(os2.constData() + 4), raw.weight());
    return TrueTypeFace { raw.familyName(), weight, raw.style() };
}

QString faceText(const std::optional<TrueTypeFace>& face)
{
    if (!face)
        return QStringLiteral("none");
    return QStringLiteral("%1 / %2 / %3").arg(face->family).arg(face->weight).arg(face->style);
}

} // namespace

Q_DECLARE_METATYPE(QList<FaceNameRecord>)

class TrueTypeFaceTest : public QObject
{
    Q_OBJECT

private slots:
    void installedFontsReadAsTheirRawFonts();
    void namesAndStylesReadAsTheRawFontReadsThem_data();
    void namesAndStylesReadAsTheRawFontReadsThem();
    void collectionGivesItsFirstFace();
    void unsoundFilesAreLeftToTheRawFont_data();
    void unsoundFilesAreLeftToTheRawFont();
};

void TrueTypeFaceTest::installedFontsReadAsTheirRawFonts()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    // Folders can overlap and links can lead to one file; canonical paths in a set have each font
    // compared once.
    QSet<QString> paths;
    for (const QString& folder : qAsConst(folders)) {
        QDirIterator it(folder, { QStringLiteral("*.ttf"), QStringLiteral("*.ttc") }, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext())
            paths.insert(QFileInfo(it.next()).canonicalFilePath());
    }
    int read = 0;
    for (const QString& path : qAsConst(paths)) {
        const std::optional<TrueTypeFace> face = TrueTypeFace::Read(path);
        if (!face)
            continue;
        ++read;
        const QString raw = faceText(rawFontFace(path));
        QVERIFY2(faceText(face) == raw, qPrintable(path + ": " + faceText(face) + " / " + raw));
    }
    // The test fonts are among them, each read without the raw font.
    const QStringList testFonts { "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
        "DejaVuSansMono-Bold.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf" };
    // A reader that declined every file would pass the loop above without comparing anything; this
    // count rules that out.
    QVERIFY(read >= testFonts.size());
    for (const QString& name : testFonts)
        QVERIFY2(TrueTypeFace::Read(PdfTest::dejaVuFolder() + '/' + name), qPrintable(name));
}

void TrueTypeFaceTest::namesAndStylesReadAsTheRawFontReadsThem_data()
{
    // Only the family has an expected value in the rows. Weight and style are held against the raw
    // font, so the rows on slope and weight need no numbers of their own.
    QTest::addColumn<QList<FaceNameRecord>>("names");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("weightClass");
    QTest::addColumn<QString>("family");
    const QString win = QStringLiteral("Win Face");
    const QString mac = QStringLiteral("Mac Face");
    const QList<FaceNameRecord> both { { 1, 0, 0, 1, mac }, { 3, 1, 0x409, 1, win } };
    QTest::newRow("Windows before Macintosh") << both << 0x40 << 400 << win;
    QTest::newRow("Macintosh only")
        << QList<FaceNameRecord> { { 1, 0, 0, 1, mac } } << 0x40 << 400 << mac;
    QTest::newRow("Macintosh Roman in another language")
        << QList<FaceNameRecord> { { 1, 0, 2, 1, mac } } << 0x40 << 400 << mac;
    QTest::newRow("Macintosh in another script")
        << QList<FaceNameRecord> { { 1, 1, 11, 1, mac }, { 0, 3, 0, 1, QStringLiteral("U") } }
        << 0x40 << 400 << "U";
    QTest::newRow("Windows in German only")
        << QList<FaceNameRecord> { { 3, 1, 0x407, 1, QStringLiteral("Schrift") } } << 0x40 << 400
        << "Schrift";
    // 0x409 and 0x809 are both English: the low ten bits, the language without its region, are 9
    // in each. That record wins though it is neither first nor last.
    QTest::newRow("English after German")
        << QList<FaceNameRecord> { { 3, 1, 0x407, 1, QStringLiteral("Schrift") },
               { 3, 1, 0x809, 1, win }, { 3, 1, 0x40c, 1, QStringLiteral("Police") } }
        << 0x40 << 400 << win;
    QTest::newRow("first of two other languages") << QList<FaceNameRecord> {
        { 3, 1, 0x407, 1, QStringLiteral("Schrift") }, { 3, 1, 0x40c, 1, QStringLiteral("Police") }
    } << 0x40 << 400 << "Schrift";
    QTest::newRow("Macintosh before Windows in German") << QList<FaceNameRecord> {
        { 3, 1, 0x407, 1, QStringLiteral("Schrift") }, { 1, 0, 0, 1, mac }
    } << 0x40 << 400 << mac;
    QTest::newRow("Windows symbol encoding")
        << QList<FaceNameRecord> { { 3, 0, 0x409, 1, QStringLiteral("Symbols") } } << 0x40 << 400
        << "Symbols";
    QTest::newRow("Windows encoding of no name")
        << QList<FaceNameRecord> { { 3, 3, 0x409, 1, QStringLiteral("Big5") }, { 1, 0, 0, 1, mac } }
        << 0x40 << 400 << mac;
    QTest::newRow("Unicode platform only")
        << QList<FaceNameRecord> { { 0, 3, 0, 1, QStringLiteral("Uni") } } << 0x40 << 400 << "Uni";
    QTest::newRow("typographic family") << QList<FaceNameRecord> { { 3, 1, 0x409, 1, win },
        { 3, 1, 0x409, 16, QStringLiteral("Typo") } }
                                        << 0x40 << 400 << "Typo";
    QTest::newRow("family of weight, width and slope") << QList<FaceNameRecord> {
        { 3, 1, 0x409, 1, win }, { 3, 1, 0x409, 16, QStringLiteral("Typo") },
        { 3, 1, 0x409, 21, QStringLiteral("Wws") }
    } << 0x40 << 400 << "Wws";
    // Differs from the row before only in bit 0x100 of the selection. With it set, name 21 is
    // passed over and name 16 is the family.
    QTest::newRow("marked weight, width and slope") << QList<FaceNameRecord> {
        { 3, 1, 0x409, 1, win }, { 3, 1, 0x409, 16, QStringLiteral("Typo") },
        { 3, 1, 0x409, 21, QStringLiteral("Wws") }
    } << 0x140 << 400 << "Typo";
    // Whatever is not printable ASCII becomes a question mark, so the tab turns into one as well.
    QTest::newRow("characters past ASCII")
        << QList<FaceNameRecord> { { 3, 1, 0x409, 1, QStringLiteral("Caf\u00e9 \u6587\ttab") } }
        << 0x40 << 400 << "Caf? ??tab";
    QTest::newRow("Macintosh bytes past ASCII")
        << QList<FaceNameRecord> { { 1, 0, 0, 1, QStringLiteral("Caf\u00e9") } } << 0x40 << 400
        << "Caf?";
    QTest::newRow("ends at a zero")
        << QList<FaceNameRecord> { { 3, 1, 0x409, 1, QStringLiteral("Cut") + QChar(0) + "off" } }
        << 0x40 << 400 << "Cut";
    QTest::newRow("italic") << both << 0x01 << 400 << win;
    QTest::newRow("oblique") << both << 0x200 << 400 << win;
    QTest::newRow("bold") << both << 0x20 << 700 << win;
    QTest::newRow("bold, weight class out of range") << both << 0x21 << 0 << win;
    QTest::newRow("regular, weight class out of range") << both << 0x40 << 1001 << win;
    QTest::newRow("thin") << both << 0x40 << 100 << win;
    QTest::newRow("semibold marked bold") << both << 0x20 << 600 << win;
    QTest::newRow("black") << both << 0x40 << 900 << win;
}

void TrueTypeFaceTest::namesAndStylesReadAsTheRawFontReadsThem()
{
    QFETCH(QList<FaceNameRecord>, names);
    QFETCH(int, selection);
    QFETCH(int, weightClass);
    QFETCH(QString, family);
    FaceTables tables = faceTablesOf(madeFontBytes(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf"));
    // Checked before the tables are changed, since operator[] would quietly add an empty table
    // where one is absent, and the writes at 4 and 62 need a real one.
    QVERIFY(tables.count("OS/2") && tables.count("name"));
    tables["name"] = nameTableOf(names);
    QByteArray& os2 = tables["OS/2"];
    qToBigEndian<quint16>(quint16(weightClass), os2.data() + 4);
    qToBigEndian<quint16>(quint16(selection), os2.data() + 62);
    QTemporaryDir folder;
    const QString path = writeMadeFont(folder, QStringLiteral("made.ttf"), fontFileOf({ tables }));
    const std::optional<TrueTypeFace> face = TrueTypeFace::Read(path);
    QVERIFY(face);
    QCOMPARE(face->family, family);
    QCOMPARE(faceText(face), faceText(rawFontFace(path)));
}

void TrueTypeFaceTest::collectionGivesItsFirstFace()
{
    const FaceTables bold
        = faceTablesOf(madeFontBytes(PdfTest::dejaVuFolder() + "/DejaVuSans-Bold.ttf"));
    const FaceTables serif
        = faceTablesOf(madeFontBytes(PdfTest::dejaVuFolder() + "/DejaVuSerif.ttf"));
    QTemporaryDir folder;
    // Both orders are tried, so a reader that settles on one of the two fonts whatever their place
    // fails in one round.
    for (const auto& faces :
        { QList<FaceTables> { bold, serif }, QList<FaceTables> { serif, bold } }) {
        const QByteArray data = fontFileOf(faces);
        QVERIFY(data.startsWith("ttcf"));
        const QString path = writeMadeFont(folder, QStringLiteral("both.ttc"), data);
        const std::optional<TrueTypeFace> face = TrueTypeFace::Read(path);
        QVERIFY(face);
        QCOMPARE(face->family, faces.first() == bold ? "DejaVu Sans" : "DejaVu Serif");
        QCOMPARE(faceText(face), faceText(rawFontFace(path)));
    }
}

void TrueTypeFaceTest::unsoundFilesAreLeftToTheRawFont_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("cut off") << "cut";
    QTest::newRow("header only") << "header";
    QTest::newRow("not a font") << "noise";
    QTest::newRow("empty") << "empty";
    QTest::newRow("no OS/2 table") << "no OS/2";
    QTest::newRow("short OS/2 table") << "short OS/2";
    QTest::newRow("no name table") << "no name";
    QTest::newRow("name outside its table") << "bad name";
    QTest::newRow("no glyph outlines") << "no glyf";
    QTest::newRow("collection of no face") << "empty collection";
}

void TrueTypeFaceTest::unsoundFilesAreLeftToTheRawFont()
{
    QFETCH(QString, change);
    const QByteArray original = madeFontBytes(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf");
    FaceTables tables = faceTablesOf(original);
    QVERIFY(!tables.empty());
    QByteArray data = original;
    if (change == QLatin1String("cut"))
        data.chop(data.size() / 20);
    else if (change == QLatin1String("header"))
        data.truncate(300);
    else if (change == QLatin1String("noise"))
        data = QByteArray(5000, '\x5a');
    else if (change == QLatin1String("empty"))
        data.clear();
    else if (change == QLatin1String("empty collection"))
        data = QByteArray("ttcf\0\1\0\0\0\0\0\0", 12) + original;
    // The rest of the word is the tag to remove, as "no glyf" removes glyf. The blank in the
    // prefix keeps "noise" out of this.
    if (change.startsWith(QLatin1String("no ")))
        tables.erase(change.mid(3).toLatin1());
    if (change == QLatin1String("short OS/2")) {
        // 80 bytes still hold the weight class at 4 and the selection at 62, but a version 1 table
        // has 86, so only its length gives it away.
        qToBigEndian<quint16>(quint16(1), tables["OS/2"].data());
        tables["OS/2"].truncate(80);
    }
    // The one record promises 8 bytes of text from 18 on, but the table ends at 20.
    if (change == QLatin1String("bad name"))
        tables["name"] = nameTableOf({ { 3, 1, 0x409, 1, QStringLiteral("Name") } }).left(20);
    if (change.startsWith(QLatin1String("no ")) || change.contains(QLatin1String("OS/2"))
        || change == QLatin1String("bad name"))
        data = fontFileOf({ tables });
    QTemporaryDir folder;
    const QString path = writeMadeFont(folder, QStringLiteral("odd.ttf"), data);
    QVERIFY(!path.isEmpty());
    QCOMPARE(faceText(TrueTypeFace::Read(path)), QStringLiteral("none"));
    // Still as it was: the font manager asks the raw font.
    PdfFontManager manager;
    manager.setApplicationFontFolder(folder.path());
    manager.loadFonts();
    const std::optional<TrueTypeFace> raw = rawFontFace(path);
    // The folder holds this one file, so the manager lists one font when the raw font accepts it
    // and none otherwise. The count also guards first() below.
    QCOMPARE(manager.items().size(), raw ? 1 : 0);
    if (raw) {
        const PdfFontManager::PdfFontItem& item = manager.items().first();
        QCOMPARE(faceText(TrueTypeFace { item.family, item.weight, item.style }), faceText(raw));
    }
}

KIVARA_REGISTER_TEST(TrueTypeFaceTest)
#include "tst_truetypeface.moc"
