/*
 * Checks how AppCommonFileTypes turns a type number, a text or a list into a description,
 * extensions and filter strings, and how its static helpers judge and rewrite file names. A slot
 * ending in _data fills a table, and the slot it is named after runs once for each row. Types
 * travel through these tables as int, which lets rows hold numbers such as 26 and -1.
 * SecureExtensions takes its list from the program-wide settings in ToolMgr, so the last slot
 * installs a settings object for a moment and takes it out again before comparing.
 */
#include "base/services/appcommonfiletypes.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QTest>

using FT = AppCommonFileTypes;

class AppCommonFileTypesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with descriptors() by name alone, so renaming one of a pair without
    // the other leaves QFETCH without its table.
    void descriptors_data();
    void descriptors();
    void fromText_data();
    void fromText();
    void fromListLowersExtensions();
    void filterStrings();
    void isFileType_data();
    void isFileType();
    void setSuffix_data();
    void setSuffix();
    void secureExtensionsFollowSettings();
};

void AppCommonFileTypesTest::descriptors_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("nameFilter");

    // The comparisons respect order: in ISO 20022 these three follow xml, in Archive they stand
    // before zip.
    const QStringList tar { "tar", "tar.gz", "tgz" };
    // The expected filter has a blank after each pattern, the last included, so a filter built
    // without the trailing blank fails here.
    QTest::newRow("all") << int(FT::AllFiles) << "All files" << QStringList { "*" } << "* ";
    QTest::newRow("ascii") << int(FT::Ascii) << "Ascii" << QStringList { "txt", "csv" }
                           << "*.txt *.csv ";
    // Csv and Ascii hold the same two extensions in opposite order. The order matters because
    // Extention() returns the first, csv here and txt for Ascii.
    QTest::newRow("csv") << int(FT::Csv) << "Csv" << QStringList { "csv", "txt" } << "*.csv *.txt ";
    // An extension with a full stop of its own stands as it is.
    QTest::newRow("tar") << int(FT::Tar) << "Tar" << tar << "*.tar tar.gz *.tgz ";
    QTest::newRow("mt940") << int(FT::Mt940) << "MT940" << QStringList { "*" } << "* ";
    QTest::newRow("iso20022") << int(FT::Iso20022) << "ISO 20022" << QStringList { "xml" } + tar
                              << "*.xml *.tar tar.gz *.tgz ";
    QTest::newRow("script") << int(FT::Script) << "Script" << QStringList { "js", "rcc", "sqpa" }
                            << "*.js *.rcc *.sqpa ";
    QTest::newRow("qrc") << int(FT::Qrc) << "Resource Collection File" << QStringList { "qrc" }
                         << "*.qrc ";
    QTest::newRow("archive") << int(FT::Archive) << "Archive" << tar + QStringList { "zip" }
                             << "*.tar tar.gz *.tgz *.zip ";
    QTest::newRow("xslt") << int(FT::Xslt) << "Xslt" << QStringList { "xslt", "xsl" }
                          << "*.xslt *.xsl ";
    // Numbers outside the known types are expected to act like AllFiles instead of giving an empty
    // descriptor.
    QTest::newRow("after last") << 26 << "All files" << QStringList { "*" } << "* ";
    QTest::newRow("negative") << -1 << "All files" << QStringList { "*" } << "* ";
}

void AppCommonFileTypesTest::descriptors()
{
    QFETCH(int, type);
    QFETCH(QString, description);
    QFETCH(QStringList, extensions);
    QFETCH(QString, nameFilter);

    const FT fileType(static_cast<FT::FileType>(type));
    QCOMPARE(fileType.Description(), description);
    QCOMPARE(fileType.Extentions(), extensions);
    // first() needs a list that is not empty, and the rows above all give at least one extension.
    // The empty case is tested through fromText(), which has a column of its own for the first
    // extension.
    QCOMPARE(fileType.Extention(), extensions.first());
    QCOMPARE(fileType.NameFilter(), nameFilter);
    // A dialog with the filter shows a file of each one-part extension; a
    // pattern of several parts stands as written and matches that name.
    const QStringList patterns = nameFilter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& extension : extensions) {
        // For Tar the patterns are *.tar, tar.gz and *.tgz: tar is tried as statement.tar, while
        // tar.gz is tried as the bare name, since statement.tar.gz would match none of the three.
        const bool parts = extension.contains(QLatin1Char('.'));
        QVERIFY2(
            QDir::match(patterns, parts ? extension : QStringLiteral("statement.") + extension),
            qPrintable(extension));
    }
}

void AppCommonFileTypesTest::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("extensions");
    QTest::addColumn<QString>("first");

    QTest::newRow("one") << "pdf"
                         << "Pdf" << QStringList { "pdf" } << "pdf";
    // The description keeps both blanks and capitalises only the first letter of the whole text,
    // giving "Txt  csv". The list is lower-cased and has no empty entry for the gap between the
    // blanks.
    QTest::newRow("several, mixed case") << "TXT  Csv"
                                         << "Txt  csv" << QStringList { "txt", "csv" } << "txt";
    // With no extensions at all, Extention() has to give an empty string and not reach into the
    // empty list.
    QTest::newRow("empty") << ""
                           << "" << QStringList() << "";
}

void AppCommonFileTypesTest::fromText()
{
    QFETCH(QString, text);
    QFETCH(QString, description);
    QFETCH(QStringList, extensions);
    QFETCH(QString, first);

    const FT fileType(text);
    QCOMPARE(fileType.Description(), description);
    QCOMPARE(fileType.Extentions(), extensions);
    QCOMPARE(fileType.Extention(), first);
}

void AppCommonFileTypesTest::fromListLowersExtensions()
{
    // Only the extensions are lowered; the description is kept as passed, capitals included.
    const FT fileType(QStringList { "JSON", "Txt" }, QStringLiteral("My Data"));
    QCOMPARE(fileType.Description(), QStringLiteral("My Data"));
    QCOMPARE(fileType.Extentions(), (QStringList { "json", "txt" }));
    QCOMPARE(fileType.FileFilterString(), QStringLiteral("My Data (*.json *.txt )"));
}

void AppCommonFileTypesTest::filterStrings()
{
    QCOMPARE(FT(FT::Pdf).FileFilterString(), QStringLiteral("Pdf (*.pdf )"));
    // Two semicolons separate the entries of a Qt file dialog filter. The blank before each
    // closing bracket comes from the name filter.
    QCOMPARE(FT(FT::Pdf).FileFilterString(FT::AddAllFilesFilter),
        QStringLiteral("Pdf (*.pdf );;All files (* )"));
    // Further types are appended in the order of the list. The description of Document is read
    // from the object, so this check fixes the patterns but not that wording.
    QCOMPARE(FT(FT::Document).FileFilterString(QList<FT::FileType> { FT::Xml, FT::AllFiles }),
        FT(FT::Document).Description()
            + QStringLiteral(" (*.ac2 *.sqp );;Xml (*.xml );;All files (* )"));
    QCOMPARE(FT(FT::DocumentNative).Extentions(), QStringList { "ac2" });
    // An empty list adds neither a separator nor a further filter.
    QCOMPARE(FT(FT::Text).FileFilterString(QList<FT::FileType>()), QStringLiteral("Text (*.txt )"));
}

void AppCommonFileTypesTest::isFileType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("expected");

    QTest::newRow("document") << "books.ac2" << int(FT::Document) << true;
    QTest::newRow("document in capitals") << "/home/u/BOOKS.AC2" << int(FT::Document) << true;
    QTest::newRow("second document type") << "old.sqp" << int(FT::Document) << true;
    // DocumentNative holds ac2 alone, while Document accepts sqp as well.
    QTest::newRow("native is not second type") << "old.sqp" << int(FT::DocumentNative) << false;
    QTest::newRow("no full stop") << "README" << int(FT::Text) << false;
    QTest::newRow("no full stop, any file") << "README" << int(FT::AllFiles) << false;
    // The star of AllFiles does not work as a wildcard in this check: even an ordinary name gives
    // false, so IsFileType cannot serve as a test that accepts anything.
    QTest::newRow("any file, ordinary name") << "a.txt" << int(FT::AllFiles) << false;
    QTest::newRow("tar.gz in capitals") << "x.TAR.GZ" << int(FT::Tar) << true;
    // The complete suffix is 2019.csv, which ends in csv and so matches.
    QTest::newRow("last of several suffixes") << "ledger.2019.csv" << int(FT::Csv) << true;
    // The complete suffix need only end in the extension.
    QTest::newRow("suffix merely ending in tar") << "song.guitar" << int(FT::Tar) << true;
    QTest::newRow("suffix merely ending in txt") << "notes.atxt" << int(FT::Text) << true;
    QTest::newRow("suffix ending otherwise") << "notes.txta" << int(FT::Text) << false;
    // The full stop belongs to the folder. The file name itself, readme, has no suffix, so the
    // path must be removed before the suffix is looked for.
    QTest::newRow("folder with a full stop") << "/tmp/a.txt/readme" << int(FT::Text) << false;
    // The complete suffix is 053.tgz, and tgz is in the Iso20022 list next to xml.
    QTest::newRow("iso20022 archive") << "camt.053.tgz" << int(FT::Iso20022) << true;
}

void AppCommonFileTypesTest::isFileType()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(bool, expected);

    QCOMPARE(FT::IsFileType(name, static_cast<FT::FileType>(type)), expected);
}

void AppCommonFileTypesTest::setSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    QTest::newRow("replaced") << "report.txt" << int(FT::Pdf) << "report.pdf";
    QTest::newRow("appended") << "report" << int(FT::Pdf) << "report.pdf";
    // SetSuffix replaces what follows the last full stop, so 2019 stays, whereas IsFileType looks
    // at the complete suffix.
    QTest::newRow("only the last suffix") << "ledger.2019.csv" << int(FT::Xml) << "ledger.2019.xml";
    // The result is a bare file name. A caller that wants to stay in the same folder has to put
    // the path back.
    QTest::newRow("folder dropped") << "/tmp/out/report.txt" << int(FT::Html) << "report.html";
    QTest::newRow("first extension") << "data" << int(FT::Tar) << "data.tar";
    // The first extension of Mt940 is the star, and it is put in as plain text.
    QTest::newRow("any file") << "/tmp/stmt.sta" << int(FT::Mt940) << "stmt.*";
}

void AppCommonFileTypesTest::setSuffix()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, expected);

    QCOMPARE(FT::SetSuffix(name, static_cast<FT::FileType>(type)), expected);
}

void AppCommonFileTypesTest::secureExtensionsFollowSettings()
{
    // Needs a state without program-wide settings: the list is then empty, while the description
    // is still there. A test that left its settings installed would make this line fail.
    QVERIFY(!ToolMgr::impostazioniBase);
    QCOMPARE(FT(FT::SecureExtensions).Extentions(), QStringList());
    QCOMPARE(FT(FT::SecureExtensions).Description(), QStringLiteral("Files with secure extention"));

    ImpostazioniBase settings;
    // The two blanks are deliberate input: the gap must not turn into an empty extension.
    settings.SecureFileExt = QStringLiteral("pdf  png");
    // Declared after settings and therefore destroyed before it, so the object handed over
    // outlives the holder.
    ScopedManagers managers;
    managers.set(&settings);
    // A failing QCOMPARE or QVERIFY leaves the slot at once. The answers are therefore collected
    // while the settings are installed and checked after restore().
    const QStringList extensions = FT(FT::SecureExtensions).Extentions();
    const bool isPng = FT::IsFileType(QStringLiteral("scan.PNG"), FT::SecureExtensions);
    const bool isExe = FT::IsFileType(QStringLiteral("tool.exe"), FT::SecureExtensions);
    managers.restore();
    QCOMPARE(extensions, (QStringList { "pdf", "png" }));
    QVERIFY(isPng);
    QVERIFY(!isExe);
}

// The moc include below is needed because a class with Q_OBJECT is declared in a source file.
KIVARA_REGISTER_TEST(AppCommonFileTypesTest)

#include "tst_filetypes.moc"
