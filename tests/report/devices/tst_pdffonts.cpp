/*
 * Checks how a requested family, weight and style end up as a font in a PDF. The work is tested in
 * three layers: scoring one font item against a request, scanning folders into an ordered item
 * list, and asking a PdfDevice for a font that libHaru then uses. The scoring tests build items by
 * hand and need no font on disk. The device tests copy or alter a font in a temporary folder,
 * point the device at it before the first request, and compare the face name libHaru reports.
 * Several of them also draw and save, because an unusable font may show its error only then.
 */
#include "devtools/testregistry.h"
#include "report/devices/pdfdevice.h"
#include "report/devices/pdfexception.h"
#include "report/devices/pdffont.h"
#include "report/devices/pdffontmanager.h"
#include "tests/report/devices/pdftestsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

using namespace Report;
using Item = PdfFontManager::PdfFontItem;

class PdfFontsTest : public QObject
{
    Q_OBJECT

private slots:
    void matchIgnoresSpacesHyphensAndCase_data();
    void matchIgnoresSpacesHyphensAndCase();
    void simpleMatchScoresFamilyPrefixWeightAndStyle_data();
    void simpleMatchScoresFamilyPrefixWeightAndStyle();
    void scanTakesTheFoldersInOrderAndPrefersTheNearestWeight();
    void builtinFacesByFamilyAndSet_data();
    void builtinFacesByFamilyAndSet();
    void trueTypeFontServesEveryCharacterSet();
    void unusableFontFilesFallBackAndAreReported_data();
    void unusableFontFilesFallBackAndAreReported();
    void typeOneFontWithItsMetricsIsUsed();
    void disabledExternalFontsUseBuiltinFaces();
    void repeatedRequestsGetTheFontTheirOwnRequestGets();

private:
    // Gives the name libHaru holds for the font, or an empty string for a null font or one without
    // a handle. A comparison then fails with a readable value instead of crashing the run.
    static QString faceName(const IBaseFont* font)
    {
        return font && font->GetHandle()
            ? QString::fromLatin1(HPDF_Font_GetFontName(HPDF_Font(font->GetHandle())))
            : QString();
    }
};

// Weights are on the 0 to 99 scale of QFont in Qt 5: 25 light, 50 normal, 63 demi-bold, 75 bold.
// Styles are the QFont::Style values 0 normal, 1 italic, 2 oblique. A full match scores 6; a near
// weight loses one point, a weight from the other side loses two, and a wrong style loses two.
void PdfFontsTest::matchIgnoresSpacesHyphensAndCase_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("score");
    QTest::newRow("hyphen, case") << "DejaVu Sans" << 50 << 0 << "dejavu-sans" << false << false
                                  << 6;
    // A different family gives 0 even though weight and style fit, so those two can never carry a
    // font of the wrong family.
    QTest::newRow("other family") << "DejaVu Serif" << 50 << 0 << "DejaVu Sans" << false << false
                                  << 0;
    QTest::newRow("bold exact") << "F" << 75 << 0 << "F" << true << false << 6;
    // Demi-bold serves a bold request better than regular does: 5 against the 4 of the next row.
    QTest::newRow("bold near") << "F" << 63 << 0 << "F" << true << false << 5;
    QTest::newRow("bold from regular") << "F" << 50 << 0 << "F" << true << false << 4;
    QTest::newRow("regular exact") << "F" << 50 << 0 << "F" << false << false << 6;
    QTest::newRow("regular from light") << "F" << 25 << 0 << "F" << false << false << 5;
    QTest::newRow("regular from bold") << "F" << 75 << 0 << "F" << false << false << 4;
    QTest::newRow("italic") << "F" << 50 << 1 << "F" << false << true << 6;
    // Oblique earns nothing for an italic request. It scores 4, the same as an upright face would
    // lose for its style.
    QTest::newRow("oblique is no italic") << "F" << 50 << 2 << "F" << false << true << 4;
    QTest::newRow("italic for regular") << "F" << 50 << 1 << "F" << false << false << 4;
}

void PdfFontsTest::matchIgnoresSpacesHyphensAndCase()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(QString, requested);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, score);
    // The score has to come from family, weight and style alone; the path is the same in each row.
    const Item item(QStringLiteral("/f.ttf"), family, weight, QFont::Style(style));
    QCOMPARE(PdfFontManager::fontMatch(item, requested, bold, italic), score);
}

// This scoring also accepts a family name that merely begins the other one. A full match is 20, a
// prefix match with everything else exact is 12, and weight and style cost the same one or two
// points as in the stricter match. The same family in the wrong weight, at 18, therefore still
// beats a well-fitting relative.
void PdfFontsTest::simpleMatchScoresFamilyPrefixWeightAndStyle_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("score");
    QTest::newRow("same family, all exact") << "DejaVu" << 50 << 0 << "dejavu" << false << false << 20;
    QTest::newRow("request's hyphen dropped") << "DejaVuSans" << 75 << 1 << "dejavu-sans" << true << true
                                              << 20;
    // Only the request is normalised: the stored space keeps the names apart.
    QTest::newRow("item's space kept") << "DejaVu Sans" << 50 << 0 << "DejaVuSans" << false << false << 0;
    // The prefix rule works in both directions: here the item's name is the shorter one, in the
    // next row the request's.
    QTest::newRow("item begins the request") << "DejaVu" << 50 << 0 << "DejaVuSans" << false << false << 12;
    QTest::newRow("request begins the item") << "DejaVu Sans Mono" << 50 << 0 << "dejavu" << false << false
                                             << 12;
    QTest::newRow("bold near") << "F" << 63 << 0 << "F" << true << false << 19;
    QTest::newRow("bold from regular") << "F" << 50 << 0 << "F" << true << false << 18;
    QTest::newRow("regular from light") << "F" << 25 << 0 << "F" << false << false << 19;
    QTest::newRow("regular from bold") << "F" << 75 << 0 << "F" << false << false << 18;
    QTest::newRow("oblique is no italic") << "F" << 50 << 2 << "F" << false << true << 18;
    QTest::newRow("italic for regular") << "F" << 50 << 1 << "F" << false << false << 18;
    // Neither name begins the other, so exact weight and style count for nothing.
    QTest::newRow("another family") << "Serif" << 50 << 0 << "Sans" << false << false << 0;
}

void PdfFontsTest::simpleMatchScoresFamilyPrefixWeightAndStyle()
{
    QFETCH(QString, family);
    QFETCH(int, weight);
    QFETCH(int, style);
    QFETCH(QString, requested);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, score);
    const Item item(QStringLiteral("/f.ttf"), family, weight, QFont::Style(style));
    QCOMPARE(PdfFontManager::simpleFontMatch(item, requested, bold, italic), score);
}

// Lays out fonts in the application folder and two user folders, loads them once, and checks first
// the order of the list and then what a search picks from it. Copies of the same two faces are
// used throughout, so items differ in file name and place, and equal scores arise on purpose.
void PdfFontsTest::scanTakesTheFoldersInOrderAndPrefersTheNearestWeight()
{
    const QString sans = PdfTest::dejaVuFolder() + "/DejaVuSans.ttf";
    const QString bold = PdfTest::dejaVuFolder() + "/DejaVuSans-Bold.ttf";
    QTemporaryDir application;
    // The user's folders lie in the test run's own home.
    const QString user = QStandardPaths::writableLocation(QStandardPaths::FontsLocation);
    const QString homeLibrary = QDir::homePath() + QStringLiteral("/Library/Fonts");
    // Runs on each way out, including the early return of a failed QVERIFY. It deletes both
    // folders with all they contain, so the test depends on a home directory set aside for the
    // run.
    const auto removeUserFolders = qScopeGuard([&] {
        QDir(user).removeRecursively();
        QDir(homeLibrary).removeRecursively();
    });
    QVERIFY(QDir().mkpath(user) && QDir().mkpath(homeLibrary));
    QVERIFY(QDir(user).mkpath(QStringLiteral("deep/er")));
    QVERIFY(QDir(application.path()).mkpath(QStringLiteral("sub")));
    const QString deep = QDir(user).filePath(QStringLiteral("deep/er"));

    QVERIFY(PdfTest::copyFont(sans, application.path(), "first.ttf"));
    // The content is a valid font and only the suffix is wrong, so its absence from the list shows
    // that the suffix decides.
    QVERIFY(PdfTest::copyFont(sans, application.path(), "notes.txt"));
    // A light face that the raw font would report as regular.
    QVERIFY(PdfTest::copyFont(sans, application.path(), "a-light.ttf"));
    // The next step patches the file in place and needs write permission, which a copy of an
    // installed font may lack.
    QFile::setPermissions(
        QDir(application.path()).filePath("a-light.ttf"), QFile::ReadOwner | QFile::WriteOwner);
    // Weight class 200 means extra-light, and the item is expected to carry that weight further
    // down.
    QVERIFY(PdfTest::setOs2Field(QDir(application.path()).filePath("a-light.ttf"), 4, 200));
    // Copied under the .pfb suffix and without a metrics file: the scan lists a Type 1 font all
    // the same. Whether it can be used shows only when a device asks for it.
    QVERIFY(QFile::copy(PdfTest::urwFolder() + "/NimbusSans-Regular.t1",
        QDir(application.path()).filePath(QStringLiteral("nimbus.pfb"))));
    // The application folder is searched without its subfolders.
    QVERIFY(PdfTest::copyFont(bold, QDir(application.path()).filePath("sub"), "hidden.ttf"));
    QVERIFY(QFile::copy(PdfTest::urwFolder() + "/NimbusSans-Regular.t1",
        QDir(application.path()).filePath(QStringLiteral("sub/nimbus.pfb"))));
    QVERIFY(PdfTest::copyFont(bold, user, "user.ttf"));
    // No folder is searched with its subfolders.
    QVERIFY(PdfTest::copyFont(sans, deep, "a.ttf"));
    // The same bold face as user.ttf, in a folder searched later. The two score alike, which sets
    // up the tie checked at the end.
    QVERIFY(PdfTest::copyFont(bold, homeLibrary, "last.ttf"));

    PdfFontManager manager;
    // The folder has to be set before loadFonts, which does the search.
    manager.setApplicationFontFolder(application.path());
    manager.loadFonts();
    QStringList found;
    for (const Item& item : manager.items())
        found << QFileInfo(item.path).fileName();
    // Type 1 fonts first; then TrueType folder by folder, each in directory
    // order.
    QCOMPARE(found.mid(0, 1), QStringList { "nimbus.pfb" });
    // The order of these two files within their folder depends on the file system, so they are
    // compared as a set.
    QCOMPARE(QSet<QString>(found.begin() + 1, found.begin() + 3),
        (QSet<QString> { "first.ttf", "a-light.ttf" }));
    // Taking the rest of the list to its end also proves what is missing: notes.txt, both files in
    // sub and the one in deep/er.
    QCOMPARE(found.mid(3), (QStringList { "user.ttf", "last.ttf" }));
    // The names were collected in item order, so an index into found is valid for items() as well.
    QCOMPARE(manager.items().at(found.indexOf("a-light.ttf")).weight, int(QFont::ExtraLight));

    // Equal scores keep the file found first.
    const Item boldItem = manager.findFont(QStringLiteral("dejavu sans"), true, false);
    QCOMPARE(boldItem.weight, int(QFont::Bold));
    // user.ttf and last.ttf hold the same face, and the folder searched earlier wins.
    QCOMPARE(boldItem.path, QDir(user).filePath("user.ttf"));
    const Item regular = manager.findFont(QStringLiteral("DejaVu-Sans"), false, false);
    // The extra-light file may come first in the list, but the exact weight outranks it, so the
    // result does not depend on directory order.
    QCOMPARE(regular.path, QDir(application.path()).filePath("first.ttf"));
    // A family nobody has gives an invalid item rather than the nearest font, which leaves the
    // fallback to the caller.
    QVERIFY(!manager.findFont(QStringLiteral("Nowhere"), false, false).valid);
}

// Rows pair a request with the built-in face expected for it. The family chooses among serif, sans
// and fixed-width faces for Latin text, while the character set of the text takes over for Chinese
// and Japanese.
void PdfFontsTest::builtinFacesByFamilyAndSet_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("face");
    const QString chinese = QStringLiteral("\u8d44\u4ea7");
    QTest::newRow("serif") << "serif"
                           << "x" << false << false << "Times-Roman";
    QTest::newRow("times bold italic") << "Times New Roman"
                                       << "x" << true << true << "Times-BoldItalic";
    QTest::newRow("sans-serif") << "sans-serif"
                                << "x" << false << false << "Helvetica";
    // An unknown family falls back to Helvetica but keeps the requested weight.
    QTest::newRow("unknown bold") << "Nowhere"
                                  << "x" << true << false << "Helvetica-Bold";
    QTest::newRow("courier italic") << "Courier New"
                                    << "x" << false << true << "Courier-Oblique";
    // The family is matched as given: quoted it is no serif.
    QTest::newRow("quoted serif") << " 'serif'"
                                  << "x" << false << false << "Helvetica";
    // Symbol is a single face among the standard PDF fonts, so the bold flag must not alter its
    // name.
    QTest::newRow("symbol") << "Symbol"
                            << "x" << true << false << "Symbol";
    // DejaVu Sans is present in the test's font folder, yet Chinese text is expected to leave it
    // for a built-in Chinese face. Weight then picks between two families, SimSun and SimHei.
    QTest::newRow("chinese regular") << "DejaVu Sans" << chinese << false << false << "SimSun";
    QTest::newRow("chinese bold") << "DejaVu Sans" << chinese << true << false << "SimHei";
    // Kana are in GBK as well: the first set that holds the text wins.
    QTest::newRow("kana") << "x" << QStringLiteral("\u3072\u3089\u304c\u306a") << false << false
                          << "SimSun";
    // Half-width kana are not in GBK, so unlike the row above this text gets past the Chinese set
    // and reaches a Japanese face.
    QTest::newRow("half-width kana")
        << "x" << QStringLiteral("\uff76\uff85") << false << false << "MS-PMincho";
}

void PdfFontsTest::builtinFacesByFamilyAndSet()
{
    QFETCH(QString, family);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, face);
    // Declared before the document and the device, so the folder is deleted only after both are
    // gone.
    QTemporaryDir fonts;
    QVERIFY(PdfTest::copyFont(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf", fonts.path(), "a.ttf"));
    PdfTest::Document document;
    PdfDevice device(document.doc);
    device.SetApplicationFontFolder(fonts.path());
    device.AddPage(QSizeF(200, 200));
    const PdfFont* font = device.GetPdfFont(family, 10, bold, italic, text);
    QVERIFY(font);
    QCOMPARE(faceName(font), face);
    // Falling back to a built-in face is not in itself a replacement to report, not even for the
    // unknown family.
    QVERIFY(device.GetReplacedFonts().isEmpty());
    // Drawing and saving make libHaru use the font together with its encoder, so a pair that does
    // not fit would show up here as an error.
    device.DrawText(text, QRectF(10, 10, 100, 20), font, Qt::black, false);
    QCOMPARE(HPDF_GetError(document.doc), HPDF_STATUS(HPDF_OK));
    QVERIFY(!document.Save().isEmpty());
}

// One TrueType font record serves Latin, Cyrillic and emoji text, because it is made with the
// UTF-8 encoder. Pointer comparison shows that the device hands out the same record again instead
// of building one per character set.
void PdfFontsTest::trueTypeFontServesEveryCharacterSet()
{
    QTemporaryDir fonts;
    QVERIFY(PdfTest::copyFont(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf", fonts.path(), "a.ttf"));
    PdfTest::Document document;
    PdfDevice device(document.doc);
    device.SetApplicationFontFolder(fonts.path());
    device.AddPage(QSizeF(200, 200));
    const QString family = QStringLiteral("DejaVu Sans");
    PdfFont* latin = device.GetPdfFont(family, 10, false, false, QStringLiteral("abc"));
    QVERIFY(latin);
    QCOMPARE(int(latin->GetCharSet()), int(PdfEncoding::Utf8));
    QVERIFY(faceName(latin).contains(QLatin1String("DejaVuSans")));
    QCOMPARE(device.GetPdfFont(family, 10, false, false, QStringLiteral("\u0411\u0430")), latin);
    QCOMPARE(device.GetPdfFont(family, 10, false, false, QStringLiteral("\U0001F600")), latin);
    // Another size, even a hair away, is another font.
    QVERIFY(device.GetPdfFont(family, 10.0000001, false, false, QString()) != latin);
    // The request without a text shares the record made for the request with one.
    QCOMPARE(device.GetFont(family, 10, false, false), latin);
}

// The change column says what is done to the file before the device sees it. The reported column
// says whether the family must appear among the replaced fonts, and fails marks the case where the
// request throws.
void PdfFontsTest::unusableFontFilesFallBackAndAreReported_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<bool>("fails");
    QTest::newRow("forbids embedding") << "locked.ttf"
                                       << "fsType" << true << false;
    // The font itself is untouched here; only the capital suffix differs, and that is enough for
    // the fallback and the report.
    QTest::newRow("suffix in capitals") << "upper.TTF"
                                        << "" << true << false;
    // Forbids embedding like the first row, but its family maps to a standard face, so using that
    // face is not reported.
    QTest::newRow("standard family") << "times.ttf"
                                     << "standard" << false << false;
    QTest::newRow("glyphs cut off") << "cut.ttf"
                                    << "truncate" << false << false;
    // Files that are no usable font fall back silently, in contrast to an intact font that may not
    // be embedded.
    QTest::newRow("header only") << "head.ttf"
                                 << "header" << false << false;
    QTest::newRow("not a font") << "noise.ttf"
                                << "noise" << false << false;
    // libHaru cannot open the metrics file: that error fails the file.
    QTest::newRow("type 1 without metrics") << "lonely.pfb"
                                            << "type1" << false << true;
}

// Prepares one font file as the row demands, then requests its family. The request ends in one of
// three ways: an exception, a built-in face, or, for the truncated file, whatever face libHaru
// accepts. The last two must leave the document able to draw and save.
void PdfFontsTest::unusableFontFilesFallBackAndAreReported()
{
    QFETCH(QString, fileName);
    QFETCH(QString, change);
    QFETCH(bool, reported);
    QFETCH(bool, fails);
    QTemporaryDir fonts;
    const QString path = QDir(fonts.path()).filePath(fileName);
    QString family = QStringLiteral("DejaVu Sans");
    if (change == QLatin1String("type1")) {
        QVERIFY(QFile::copy(PdfTest::urwFolder() + "/NimbusSans-Regular.t1", path));
        family = QStringLiteral("Nimbus Sans");
    } else {
        QVERIFY(QFile::copy(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf", path));
    }
    // QFile::copy takes over the permissions of its source, and an installed font is often
    // read-only. Patching, resizing and overwriting below all need write access.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    // An fsType of 2 is the OpenType mark for a font that may not be embedded without permission.
    // The standard row needs it too, so that its fallback has the same cause and only the report
    // differs.
    if (change == QLatin1String("fsType") || change == QLatin1String("standard"))
        QVERIFY(PdfTest::setFsType(path, 2));
    if (change == QLatin1String("standard")) {
        // The same font under a family every reader has a face for.
        QVERIFY(PdfTest::renameFamily(
            path, QStringLiteral("DejaVu Sans"), QStringLiteral("Times Roman")));
        family = QStringLiteral("Times Roman");
    }
    // Multiplied before dividing: in integers, 95 / 100 on its own would be 0 and empty the file.
    if (change == QLatin1String("truncate"))
        QVERIFY(QFile::resize(path, QFileInfo(path).size() * 95 / 100));
    if (change == QLatin1String("header"))
        QVERIFY(QFile::resize(path, 300));
    if (change == QLatin1String("noise")) {
        QFile noise(path);
        QVERIFY(noise.open(QIODevice::WriteOnly | QIODevice::Truncate));
        noise.write(QByteArray(5000, '\x5a'));
    }
    PdfTest::Document document;
    PdfDevice device(document.doc);
    device.SetApplicationFontFolder(fonts.path());
    device.AddPage(QSizeF(200, 200));
    // The exception leaves the error set in the libHaru document. The row stops here because
    // drawing and saving would run into that same error.
    if (fails) {
        QVERIFY_EXCEPTION_THROWN(
            device.GetPdfFont(family, 10, false, false, QStringLiteral("x")), PdfException);
        QVERIFY(HPDF_GetError(document.doc) != HPDF_OK);
        return;
    }
    const PdfFont* font = device.GetPdfFont(family, 10, false, false, QStringLiteral("x"));
    QVERIFY(font);
    // libHaru takes a font whose glyph data is cut off; the file then still saves.
    if (change != QLatin1String("truncate")) {
        QCOMPARE(faceName(font),
            change == QLatin1String("standard") ? QStringLiteral("Times-Roman")
                                                : QStringLiteral("Helvetica"));
        // The whole set is compared, so a second name reported by mistake fails as well.
        QCOMPARE(device.GetReplacedFonts(), reported ? QSet<QString> { family } : QSet<QString>());
    }
    // Shows that the rejected file left no error behind in the document that would spoil later
    // output.
    device.DrawText(QStringLiteral("still here"), QRectF(10, 10, 100, 20), font, Qt::black, false);
    QCOMPARE(HPDF_GetError(document.doc), HPDF_STATUS(HPDF_OK));
    QVERIFY(!document.Save().isEmpty());
}

// A Type 1 font works through single-byte encoders, so unlike the TrueType case each character set
// needs a record of its own.
void PdfFontsTest::typeOneFontWithItsMetricsIsUsed()
{
    QTemporaryDir fonts;
    QVERIFY(QFile::copy(PdfTest::urwFolder() + "/NimbusSans-Regular.t1",
        QDir(fonts.path()).filePath(QStringLiteral("nimbus.pfb"))));
    // The metrics file shares the base name nimbus with the font file. Without it the same kind of
    // font ends in the exception expected for lonely.pfb.
    QVERIFY(QFile::copy(PdfTest::urwFolder() + "/NimbusSans-Regular.afm",
        QDir(fonts.path()).filePath(QStringLiteral("nimbus.afm"))));
    PdfTest::Document document;
    PdfDevice device(document.doc);
    device.SetApplicationFontFolder(fonts.path());
    device.AddPage(QSizeF(200, 200));
    PdfFont* latin = device.GetPdfFont(QStringLiteral("Nimbus Sans"), 10, false, false, "abc");
    QVERIFY(latin);
    QCOMPARE(faceName(latin), QStringLiteral("NimbusSans-Regular"));
    // The record carries the set of the encoder it was made with, so a
    // Cyrillic text gets a font made with the Cyrillic encoder.
    QCOMPARE(int(latin->GetCharSet()), int(PdfEncoding::CentralEurope));
    const QString russian = QStringLiteral("\u0411\u0430\u043b");
    PdfFont* cyrillic = device.GetPdfFont(QStringLiteral("Nimbus Sans"), 10, false, false, russian);
    QVERIFY(cyrillic && cyrillic != latin);
    QCOMPARE(int(cyrillic->GetCharSet()), int(PdfEncoding::Cyrillic));
    // Asks libHaru itself for the encoder, so the set kept in the record and the one really in use
    // can't drift apart unnoticed.
    QCOMPARE(QString::fromLatin1(HPDF_Font_GetEncodingName(HPDF_Font(cyrillic->GetHandle()))),
        QStringLiteral("CP1251"));
    QVERIFY(device.GetReplacedFonts().isEmpty());
}

void PdfFontsTest::disabledExternalFontsUseBuiltinFaces()
{
    QTemporaryDir fonts;
    QVERIFY(PdfTest::copyFont(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf", fonts.path(), "a.ttf"));
    PdfTest::Document document;
    PdfDevice device(document.doc);
    device.SetApplicationFontFolder(fonts.path());
    // Set before the first request. The folder holds a matching font, so Helvetica below can only
    // come from the switch.
    device.SetEnableExternalFonts(false);
    device.AddPage(QSizeF(200, 200));
    const PdfFont* font = device.GetPdfFont(QStringLiteral("DejaVu Sans"), 10, false, false, "a");
    QCOMPARE(faceName(font), QStringLiteral("Helvetica"));
    // Leaving out external fonts by choice is not reported as a replacement.
    QVERIFY(device.GetReplacedFonts().isEmpty());
}

// Guards against a remembered answer being given to a request that only resembles the remembered
// one. Family, size, weight, style and the set of the text must all take part in telling requests
// apart.
void PdfFontsTest::repeatedRequestsGetTheFontTheirOwnRequestGets()
{
    // Requests that differ in one thing each, asked over and over, as the
    // texts of a table ask: each gets its own face.
    PdfTest::Document document;
    PdfDevice device(document.doc);
    device.SetEnableExternalFonts(false);
    device.AddPage(QSizeF(200, 200));
    struct Request
    {
        const char* family;
        double size;
        bool bold;
        bool italic;
        QString text;
        const char* face;
        int charSet;
    };
    const QString cyrillic = QStringLiteral("\u0411\u0430");
    // The first request is the base, and each other one differs from it in a single thing: bold,
    // italic, the text's set, the size, the family. Any two differ in face, set or size, so the
    // checks below would notice a mix-up between them.
    const QList<Request> requests {
        { "Helvetica", 10, false, false, "1.00", "Helvetica", PdfEncoding::CentralEurope },
        { "Helvetica", 10, true, false, "1.00", "Helvetica-Bold", PdfEncoding::CentralEurope },
        { "Helvetica", 10, false, true, "1.00", "Helvetica-Oblique", PdfEncoding::CentralEurope },
        { "Helvetica", 10, false, false, cyrillic, "Helvetica", PdfEncoding::Cyrillic },
        { "Helvetica", 12, false, false, "1.00", "Helvetica", PdfEncoding::CentralEurope },
        { "serif", 10, false, false, "1.00", "Times-Roman", PdfEncoding::CentralEurope },
    };
    // Keeps the pointers of the first pass. Later passes must return the very same records, so
    // these have to stay alive as long as the device does.
    QList<PdfFont*> first;
    for (const Request& r : requests)
        first << device.GetPdfFont(QString::fromLatin1(r.family), r.size, r.bold, r.italic, r.text);
    // Every request right after every other, so that each pair differing in
    // one thing alone (the set, the family) meets back to back.
    for (int before = 0; before < requests.size(); ++before) {
        // With before at 3 the order is 3, 0, 1, 2, 3, 4, 5: the Cyrillic request is followed at
        // once by the base request, which differs in the set alone. With before at 5 the same
        // happens for the family, and at 0 the base request is repeated directly.
        for (const int at : { before, 0, 1, 2, 3, 4, 5 }) {
            const Request& r = requests.at(at);
            PdfFont* font
                = device.GetPdfFont(QString::fromLatin1(r.family), r.size, r.bold, r.italic, r.text);
            QVERIFY(font);
            QCOMPARE(font, first.at(at));
            QCOMPARE(faceName(font), QString::fromLatin1(r.face));
            QCOMPARE(int(font->GetCharSet()), r.charSet);
            QCOMPARE(font->GetSize(), r.size);
        }
    }
}

KIVARA_REGISTER_TEST(PdfFontsTest)
#include "tst_pdffonts.moc"
