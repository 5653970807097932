/*
 * Runs QtTarArchive on archives that TarFixtureWriter builds and stores as files. Sound archives
 * are read plain and gzipped, and each entry is compared with the bytes put in. Damaged ones must
 * make Open() fail with the expected error, yet entries listed before the damage may still be
 * read. Most archives go through writeArchive() into m_dir, a folder that all tests of the object
 * share; readsEntries() uses its own because it also checks that nothing else appears there.
 */
#include "devtools/testregistry.h"
#include "qtrelated/qttararchive.h"
#include "tests/qtrelated/tarfixturewriter.h"

#include <QDir>
#include <QMap>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

using EntryMap = QMap<QString, QByteArray>;
// Lets Qt Test store the map in a column. The alias is needed because the comma in QMap<QString,
// QByteArray> would split the macro's argument.
Q_DECLARE_METATYPE(EntryMap)

namespace {

// The pattern repeats every 23 bytes. As 512 is no multiple of 23, data read one block too early
// or too late differs from what is expected.
QByteArray bytesOf(int count, char first)
{
    QByteArray data(count, '\0');
    for (int i = 0; i < count; ++i)
        data[i] = static_cast<char>(first + i % 23);
    return data;
}

// A header block that the reader would list if it took it for a header.
QByteArray ghostHeader()
{
    TarFixtureWriter ghost;
    ghost.addFile("ghost.txt", "boo");
    // Just the header block, without the "boo" that it announces.
    return ghost.body().left(512);
}

} // namespace

class QtTarArchiveReaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readsEntries_data();
    void readsEntries();
    void rejectsDamagedArchives_data();
    void rejectsDamagedArchives();
    void entriesBeforeTheDamageStay();
    void readEntryErrorsKeepTheReaderUsable();
    void reopeningRereadsTheList();
    void parsesOctalSizes_data();
    void parsesOctalSizes();

private:
    QString writeArchive(const QString& name, const QByteArray& bytes);

    QTemporaryDir m_dir;
};

// Qt Test runs this slot before the others and skips them if it fails, so they can rely on the
// folder.
void QtTarArchiveReaderTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// An empty result means that writing failed. A name used again replaces the earlier file, as the
// rows of rejectsDamagedArchives() do with theirs.
QString QtTarArchiveReaderTest::writeArchive(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir.filePath(name);
    return TarFixtureWriter::writeFile(path, bytes) ? path : QString();
}

// A row holds the archive and the entries expected from it. Folders and other special members are
// missing from the map because the reader must not list them.
void QtTarArchiveReaderTest::readsEntries_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<EntryMap>("entries");

    {
        TarFixtureWriter tar;
        // An empty entry has no data block, so the next header follows at once; skipping a block
        // here would lose the second file.
        tar.addFile("empty.txt", QByteArray());
        tar.addFile("after-empty.txt", "next");
        QTest::newRow("empty entry")
            << tar.archive()
            << EntryMap { { "empty.txt", QByteArray() }, { "after-empty.txt", "next" } };
    }
    {
        TarFixtureWriter tar;
        // 512 bytes fill one block without padding, 513 take two with 511 zeros. The file after
        // them is found only if both were measured correctly.
        tar.addFile("block.bin", bytesOf(512, 'a'));
        tar.addFile("block-and-one.bin", bytesOf(513, 'b'));
        tar.addFile("last.txt", "last");
        QTest::newRow("512 and 513 bytes")
            << tar.archive()
            << EntryMap { { "block.bin", bytesOf(512, 'a') },
                   { "block-and-one.bin", bytesOf(513, 'b') }, { "last.txt", "last" } };
    }
    {
        TarFixtureWriter tar;
        tar.addFolder("docs/");
        tar.addFile("docs/inner.txt", "inside");
        QTest::newRow("folder") << tar.archive() << EntryMap { { "docs/inner.txt", "inside" } };
    }
    {
        // The name of the long-name block stands for the one of the header after it.
        const QByteArray longName = "deep/" + QByteArray(70, 'n') + "/statement.xml";
        const QByteArray longFolder = QByteArray(90, 'f') + "/";
        TarFixtureWriter tar;
        // The name has 5 + 70 + 14 = 89 bytes, 90 with its zero byte, which gives the size
        // "00000000132". These are 11 characters; the twelfth byte of the field stays zero from
        // the empty block.
        tar.addRaw("././@LongLink", 'L',
            QByteArray::number(longName.size() + 1, 8).rightJustified(11, '0'), longName + '\0');
        tar.addFile("deep/nnnn", bytesOf(700, 'x'));
        // A long folder name must not carry over to the file after it.
        tar.addRaw("././@LongLink", 'L',
            QByteArray::number(longFolder.size() + 1, 8).rightJustified(11, '0'),
            longFolder + '\0');
        // Type '5' makes this a folder; the shortened name has no slash at its end.
        tar.addFolder(longFolder.left(50));
        tar.addFile("short.txt", "s");
        QTest::newRow("long names")
            << tar.archive()
            << EntryMap { { QString::fromLatin1(longName), bytesOf(700, 'x') },
                   { "short.txt", "s" } };
    }
    {
        // Taken for headers, the data blocks would list ghost.txt (a global
        // header of this kind opens every archive that git writes).
        TarFixtureWriter tar;
        // Octal 1000 is 512, exactly the one block that ghostHeader() returns.
        tar.addRaw("PaxHeader", 'x', "00000001000", ghostHeader());
        tar.addRaw("GlobalHeader", 'g', "00000001000", ghostHeader());
        tar.addRaw("LongLink", 'K', "00000001000", ghostHeader());
        // A link may state a size but carries no data here. Skipping 512 bytes for it would
        // swallow the header of real.txt, so the size counts for the three members above and not
        // for this one.
        tar.addRaw("link", '2', "00000001000", QByteArray());
        tar.addFile("real.txt", "real");
        QTest::newRow("data of other entry types is skipped")
            << tar.archive() << EntryMap { { "real.txt", "real" } };
    }
    {
        TarFixtureWriter tar;
        // Both the list and the reading must settle on the second file, and the name counts once.
        tar.addFile("same.txt", "first");
        tar.addFile("same.txt", "second");
        QTest::newRow("later entry replaces earlier")
            << tar.archive() << EntryMap { { "same.txt", "second" } };
    }
    {
        TarFixtureWriter tar;
        // In code page 850 the bytes 82, 8A and 81 are é, è and ü. The second name starts with the
        // UTF-8 byte order mark, which must not remain in the name returned.
        tar.addFile(QByteArray("Caf\x82-\x8a\x81.txt"), "cp850");
        tar.addFile(QByteArray("\xEF\xBB\xBFna\xC3\xAFve.txt"), "utf8");
        QTest::newRow("name encodings") << tar.archive()
                                        << EntryMap { { QString::fromUtf8("Café-èü.txt"), "cp850" },
                                               { QString::fromUtf8("naïve.txt"), "utf8" } };
    }
    {
        TarFixtureWriter tar;
        // The reader passes on such names unchanged, so a listed name is not yet a path to write
        // to.
        tar.addFile("../escape.txt", "up");
        tar.addFile("/absolute.txt", "root");
        QTest::newRow("names stay names")
            << tar.archive() << EntryMap { { "../escape.txt", "up" }, { "/absolute.txt", "root" } };
    }
}

void QtTarArchiveReaderTest::readsEntries()
{
    QFETCH(QByteArray, archive);
    QFETCH(EntryMap, entries);

    // The same bytes in both forms, so a difference in the result can only come from the
    // unpacking.
    const QList<QPair<QString, QByteArray>> forms {
        { QStringLiteral("plain.tar"), archive },
        { QStringLiteral("packed.tgz"), TarFixtureWriter::gzip(archive) },
    };
    QTemporaryDir dir;
    for (const auto& form : forms) {
        const QString path = dir.filePath(form.first);
        QVERIFY(TarFixtureWriter::writeFile(path, form.second));
        QtTarArchive reader(path);
        QVERIFY2(reader.Open(), qPrintable(form.first + QLatin1Char(' ') + reader.GetLastError()));
        QCOMPARE(reader.EntryCount(), static_cast<unsigned long>(entries.size()));
        // keys() is sorted, so the reader's list has to be as well: after-empty.txt comes before
        // empty.txt although it was added second.
        QCOMPARE(reader.GetEntryList(), entries.keys());

        // Backwards, so every read has to start again from the beginning.
        const QStringList names = entries.keys();
        for (auto name = names.crbegin(); name != names.crend(); ++name) {
            // Old content shows whether ReadEntry() replaces the buffer or only appends to it.
            QByteArray data("stale");
            QVERIFY2(reader.ReadEntry(*name, data), qPrintable(*name + reader.GetLastError()));
            QCOMPARE(data, entries.value(*name));
        }
    }
    // Reading never unpacks anything.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ QStringLiteral("packed.tgz"), QStringLiteral("plain.tar") }));
}

void QtTarArchiveReaderTest::rejectsDamagedArchives_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // "*": any text, as long as there is one (the compression library's own).
    QTest::addColumn<QString>("error");

    // a.txt takes a header and six data blocks (3000 bytes, padded to 3072), b.txt a header and
    // one. The first rows below damage this archive.
    TarFixtureWriter valid;
    valid.addFile("a.txt", bytesOf(3000, 'a'));
    valid.addFile("b.txt", "b");
    const QByteArray archive = valid.archive();

    QTest::newRow("empty file") << QByteArray() << "invalid block size";
    QTest::newRow("short text") << QByteArray("not an archive\n") << "invalid block size";
    // Leaves the header of a.txt and the first 512 of its 3000 bytes.
    QTest::newRow("cut inside data") << archive.left(1024) << "invalid block size";
    // All entries are whole, but without the two zero blocks the archive still counts as damaged.
    QTest::newRow("no end block") << valid.body() << "invalid block size";
    // Ten bytes of gzip header and 30 bytes of packed data remain.
    QTest::newRow("cut gzip") << TarFixtureWriter::gzip(archive).left(40) << "*";
    {
        QByteArray corrupt = TarFixtureWriter::gzip(archive);
        // The gzip header ends with byte 9, so this changes the packed data and not the signature
        // by which the format is known.
        corrupt[12] = static_cast<char>(corrupt[12] ^ 0x55);
        corrupt[13] = static_cast<char>(corrupt[13] ^ 0x55);
        QTest::newRow("corrupt gzip") << corrupt << "*";
    }
    {
        // A size that is no number runs past the end of the archive.
        TarFixtureWriter tar;
        tar.addRaw("bad.txt", '0', "0000001x000", "data");
        QTest::newRow("size not octal") << tar.archive() << "invalid block size";
    }
    {
        TarFixtureWriter tar;
        // Eleven sevens are 8589934591, which needs 33 bits.
        tar.addRaw("huge.txt", '0', "77777777777", "data");
        QTest::newRow("size beyond 32 bits") << tar.archive() << "invalid block size";
    }
    {
        // Nearly 4 GB announced in a few blocks: read to the end, never allocated.
        TarFixtureWriter tar;
        // 4294967294 is the largest size that ToOct() returns as a number, so this one passes the
        // parsing and fails only when the data runs out.
        tar.addRaw("big.txt", '0', "37777777776", "data");
        QTest::newRow("size beyond the archive") << tar.archive() << "invalid block size";
    }
    {
        // Byte 99 of the long-name block is part of the name.
        TarFixtureWriter tar;
        // 5 + 120 + 14 = 139 bytes, well past byte 99, while the 89 and 91 bytes used in
        // readsEntries_data() are accepted.
        tar.addLongNameFile("deep/" + QByteArray(120, 'n') + "/statement.xml", "x");
        QTest::newRow("long name of 100 bytes") << tar.archive() << "invalid long name block";
    }
}

// Open() has to fail for each row. Afterwards a.txt may be readable or not, depending on where the
// damage lies, but a part of it must never come back as success.
void QtTarArchiveReaderTest::rejectsDamagedArchives()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);

    const QString path = writeArchive(QStringLiteral("damaged.tar"), bytes);
    QVERIFY(!path.isEmpty());
    QtTarArchive reader(path);
    QVERIFY(!reader.Open());
    if (error == QLatin1String("*"))
        QVERIFY(!reader.GetLastError().isEmpty());
    else
        QCOMPARE(reader.GetLastError(), error);
    // What is offered of a damaged archive is whole or refused.
    QByteArray data;
    if (reader.ReadEntry(QStringLiteral("a.txt"), data))
        QCOMPARE(data, bytesOf(3000, 'a'));
    else
        QVERIFY(data.isEmpty());
}

// A failed Open() doesn't empty the reader: what was listed up to the damage stays in the list and
// can be read.
void QtTarArchiveReaderTest::entriesBeforeTheDamageStay()
{
    TarFixtureWriter valid;
    valid.addFile("a.txt", bytesOf(3000, 'a'));
    valid.addFile("b.txt", "b");
    const QString path = writeArchive(QStringLiteral("noend.tar"), valid.body());
    QVERIFY(!path.isEmpty());
    QtTarArchive reader(path);
    QVERIFY(!reader.Open());
    QCOMPARE(reader.GetLastError(), QStringLiteral("invalid block size"));
    QCOMPARE(reader.GetEntryList(), (QStringList { "a.txt", "b.txt" }));
    QByteArray data;
    QVERIFY(reader.ReadEntry(QStringLiteral("b.txt"), data));
    QCOMPARE(data, QByteArray("b"));
}

void QtTarArchiveReaderTest::readEntryErrorsKeepTheReaderUsable()
{
    const QString missing = m_dir.filePath(QStringLiteral("missing.tar"));
    QtTarArchive absent(missing);
    QVERIFY(!absent.Open());
    QCOMPARE(absent.GetLastError(), QStringLiteral("failed to open file '%1'").arg(missing));

    // Only some message is required here, not a certain text.
    QtTarArchive folder(m_dir.path());
    QVERIFY(!folder.Open());
    QVERIFY(!folder.GetLastError().isEmpty());

    TarFixtureWriter tar;
    tar.addFolder("dir/");
    tar.addFile("dir/file.txt", "content");
    QtTarArchive reader(writeArchive(QStringLiteral("usable.tar"), tar.archive()));
    QVERIFY(reader.Open());

    QByteArray data("stale");
    QVERIFY(!reader.ReadEntry(QString(), data));
    QCOMPARE(reader.GetLastError(), QStringLiteral("invalid or empty file name"));
    QVERIFY(data.isEmpty());

    // The failed call before has emptied the buffer, so it is filled again to show that this
    // failure clears it too.
    data = "stale";
    QVERIFY(!reader.ReadEntry(QStringLiteral("dir\\other.txt"), data));
    // The message has a slash where the call had a backslash: names are converted before the
    // lookup, which is why "dir\\file.txt" is found below.
    QCOMPARE(reader.GetLastError(), QStringLiteral("entry 'dir/other.txt' not found in archive"));
    QVERIFY(data.isEmpty());

    // The archive contains this folder, but a folder is no entry that can be read.
    QVERIFY(!reader.ReadEntry(QStringLiteral("dir"), data));
    QVERIFY(reader.ReadEntry(QStringLiteral("dir\\file.txt"), data));
    QCOMPARE(data, QByteArray("content"));
}

void QtTarArchiveReaderTest::reopeningRereadsTheList()
{
    TarFixtureWriter first;
    first.addFile("one.txt", "1");
    first.addFile("two.txt", "2");
    const QString path = writeArchive(QStringLiteral("reopen.tar"), first.archive());
    QtTarArchive reader(path);
    QVERIFY(reader.Open());
    // Opening again without Close() must start a new list; adding to the old one would give 4
    // entries.
    QVERIFY(reader.Open());
    QCOMPARE(reader.EntryCount(), 2ul);

    TarFixtureWriter second;
    second.addFile("three.txt", "3");
    // The file changes while the reader is open. The next Open() has to read it from disk and drop
    // one.txt and two.txt.
    QVERIFY(TarFixtureWriter::writeFile(path, second.archive()));
    QVERIFY(reader.Open());
    QCOMPARE(reader.GetEntryList(), QStringList { QStringLiteral("three.txt") });

    // A closed reader refuses instead of touching a released stream.
    reader.Close();
    QByteArray data;
    QVERIFY(!reader.ReadEntry(QStringLiteral("three.txt"), data));
    QVERIFY(!reader.GetLastError().isEmpty());
    // Close() isn't final: the reader keeps its path and can be opened again.
    QVERIFY(reader.Open());
    QVERIFY(reader.ReadEntry(QStringLiteral("three.txt"), data));
    QCOMPARE(data, QByteArray("3"));
}

void QtTarArchiveReaderTest::parsesOctalSizes_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<uint>("value");

    // Octal 1750 is 512 + 448 + 40 = 1000.
    QTest::newRow("zero padded") << QByteArray("00000001750\0", 12) << 1000u;
    // Spaces are skipped even between digits, leaving octal 123, which is 83. The literal has 11
    // characters; its own closing zero is the twelfth.
    QTest::newRow("spaces anywhere") << QByteArray("  12 3     ", 12) << 0123u;
    // Two literals, because "\07" in one would be read as a single escape. Reading past the zero
    // byte would give octal 77 instead of 7.
    QTest::newRow("zero byte ends") << QByteArray("7\0"
                                                  "7",
        3) << 7u;
    QTest::newRow("all zero bytes") << QByteArray(12, '\0') << 0u;
    // Thirteen characters: the first twelve give 1, all of them would give 15.
    QTest::newRow("only the first 12 count") << QByteArray("0000000000017") << 1u;
    QTest::newRow("largest") << QByteArray("37777777776") << 4294967294u;
    QTest::newRow("not a digit") << QByteArray("00000000008") << QtTarArchive::InvalidNumber;
    // The largest 32-bit number, 4294967295, counts as invalid, so a valid size can't be mistaken
    // for the error value.
    QTest::newRow("marker itself") << QByteArray("37777777777") << QtTarArchive::InvalidNumber;
    // Twelve digits without a closing byte. The value is 2 to the power of 33, which would wrap to
    // 0 in 32 bits and pass for an empty file.
    QTest::newRow("beyond 32 bits") << QByteArray("100000000000") << QtTarArchive::InvalidNumber;
}

void QtTarArchiveReaderTest::parsesOctalSizes()
{
    QFETCH(QByteArray, field);
    QFETCH(uint, value);
    // ToOct() is told to read 12 bytes, but some rows are shorter; the added zeros keep it inside
    // the buffer and end the number.
    field.append(QByteArray(16, '\0'));
    // The parsing needs no open archive, so a reader without a path will do.
    QCOMPARE(QtTarArchive(QString()).ToOct(field.constData(), 12), value);
}

KIVARA_REGISTER_TEST(QtTarArchiveReaderTest)

#include "tst_qttararchive.moc"
