// The archives that the reader's self-test opens are made here from their
// definition. The test checks the committed files against it; with
// KIVARA_WRITE_FIXTURES=1 in the environment it writes them instead.
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "tests/qtrelated/tarfixturewriter.h"

#include <QFile>
#include <QObject>
#include <QTest>
#include <QTextCodec>

#include <cstdio>

namespace {

// Names inside the archives use this DOS code page, one byte per accented letter: é becomes 0x82.
// codecForName returns null for a codec Qt lacks, so the Qt build has to include this one.
QByteArray cp850(const char* utf8)
{
    return QTextCodec::codecForName("CP 850")->fromUnicode(QString::fromUtf8(utf8));
}

// File contents use Latin-1, where é is 0xE9, so name and text of one entry differ in encoding.
QByteArray latin1(const char* utf8)
{
    return QString::fromUtf8(utf8).toLatin1();
}

QByteArray tarFile1()
{
    TarFixtureWriter tar;
    tar.addFile("Esempio.txt", "Ma che bella l'estate!");
    return tar.archive();
}

QByteArray tarFile2()
{
    TarFixtureWriter tar;
    tar.addFile(cp850("Esempio-l'èüé.txt"), latin1("Un archivio con un nome accentato: l'èüé.\n"));
    return tar.archive();
}

QByteArray tarFileUmlaut()
{
    TarFixtureWriter tar;
    tar.addFile(
        cp850("Beispiel üöä.txt"), latin1("Ein Archiv in einem Ordner mit Umlauten: üöä.\n"));
    return tar.archive();
}

QByteArray tarFile3()
{
    TarFixtureWriter tar;
    // This text does not go through latin1(), so its è stays two UTF-8 bytes, while the next entry
    // stores è as one byte.
    tar.addFile("Esempio.txt", "Questo è il primo esempio.\n");
    tar.addFile(
        cp850("Esempio-èüé.txt"), latin1("Questo esempio contiene caratteri accentati èüé."));
    tar.addFile("Un'altro esempio.txt", "Un altro esempio, con l'apostrofo nel nome.\n");
    tar.addFolder("Folder/");
    tar.addFile("Folder/Esempio in cartella.txt", "Questo esempio si trova in una cartella.");
    return tar.archive();
}

QByteArray tgzFile1()
{
    TarFixtureWriter tar;
    tar.addFolder("Righe/");
    // File 1 has 3 lines and 45 bytes; file 10 has 300 lines and 5292 bytes, which take eleven tar
    // blocks of 512 bytes.
    for (int file = 1; file <= 10; ++file) {
        QByteArray text;
        // Sizes from a few bytes to several blocks.
        for (int line = 1; line <= file * file * 3; ++line)
            text
                += "File " + QByteArray::number(file) + ", riga " + QByteArray::number(line) + "\n";
        // Padding to two digits makes the name order equal the number order: File02 comes before
        // File10.
        const QByteArray name
            = QByteArray("Righe/File") + QByteArray::number(file).rightJustified(2, '0') + ".txt";
        tar.addFile(name, text);
    }
    return TarFixtureWriter::gzip(tar.archive());
}

QByteArray tgzFile2()
{
    const QByteArray folder = "camt053r308605581_3071391871/";
    // The length is passed because the data holds zero bytes; read as a C string it would end
    // after the first three characters.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    // Together with the header this makes 708 bytes: one full tar block and 196 bytes of a second,
    // so the padding after the data matters too.
    for (int i = 0; i < 700; ++i)
        tiff += static_cast<char>(i % 251);
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n"
                           "  <BkToCstmrStmt>\n"
                           "    <GrpHdr><MsgId>3071391871</MsgId></GrpHdr>\n"
                           "  </BkToCstmrStmt>\n"
                           "</Document>\n";
    TarFixtureWriter tar;
    tar.addFolder(folder);
    tar.addFile(folder + "camt053r308605581_3071391871-20130306001203000500005.tiff", tiff);
    tar.addFile(folder + "camt053r308605581_3071391871.xml", xml);
    return TarFixtureWriter::gzip(tar.archive());
}

} // namespace

class QtTarArchiveFixtureFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void filesMatchTheirDefinition_data();
    void filesMatchTheirDefinition();
};

void QtTarArchiveFixtureFilesTest::filesMatchTheirDefinition_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");

    // The name serves both as the row label and as the path below the fixture folder, so renaming
    // a row moves its file.
    const auto add = [](const char* name, const QByteArray& bytes) {
        QTest::newRow(name) << QString::fromUtf8(name) << bytes;
    };
    add("TarFile1.tar", tarFile1());
    add("TarFile2-l'èüé.tar", tarFile2());
    // Same bytes as the row above; what differs is the path, which now has accents in the folder
    // as well.
    add("Folder-l'éöüè/TarFile2-l'èüé.tar", tarFile2());
    add("Folder üöä/TarFile üöä.tar", tarFileUmlaut());
    add("TarFile3.tar", tarFile3());
    add("TgzFile1.tgz", tgzFile1());
    add("TgzFile2.tar.gz", tgzFile2());
    add("InvalidArchive.txt", "Questo file non è un archivio tar.\n");
}

void QtTarArchiveFixtureFilesTest::filesMatchTheirDefinition()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);

    const QString path = TestSuite::getInstance()->getTestBaseDir()
        + QStringLiteral("unittest/tarfiles/") + fileName;
    // An unset or non-numeric variable reads as 0, which leaves the files untouched. After
    // writing, the test still goes on to read the file back and compare it.
    if (qEnvironmentVariableIntValue("KIVARA_WRITE_FIXTURES") == 1)
        QVERIFY(TarFixtureWriter::writeFile(path, bytes));

    // The path goes to the C library as UTF-8 bytes, so the accented names open only where it
    // accepts UTF-8.
    std::FILE* file = std::fopen(path.toUtf8().constData(), "rb");
    QVERIFY2(file, path.toUtf8().constData());
    QByteArray stored;
    char buffer[4096];
    size_t got = 0;
    // fread returns 0 at the end and on an error alike; a read that breaks off shows up as a
    // mismatch below.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        stored.append(buffer, static_cast<int>(got));
    // Closed before the comparison, because a failing QCOMPARE returns from the function at once.
    std::fclose(file);
    QCOMPARE(stored, bytes);
}

KIVARA_REGISTER_TEST(QtTarArchiveFixtureFilesTest)

#include "tst_qttararchive_fixtures.moc"
