/*
 * Checks which names the file provider turns into a readable device and which it refuses with a
 * null pointer. Qt Test calls init before and cleanup after each test method, so every method
 * starts with a newly read document and a new provider, and nothing set on one provider reaches
 * the next test. Most tests follow one path: ask for a device by name, check the pointer, then
 * read the content through a helper and compare it. The fixture files hold a text close to their
 * own name, so opening the wrong file shows up as a different text.
 */
#include "devtools/testunit/kivapp/filtri/fileprovider_test.h"

#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"

#include <QImage>
#include <QTest>
#include <QTextStream>

namespace {

// Relative to the test base folder. The closing slash matters, as subfolder and file names are
// appended directly.
const char fixtures[] = "unittest/base/fileprovider/";

// The result is joined to relative paths without a separator in between, so it has to end with
// one.
QString baseDir()
{
    return TestSuite::getInstance()->getTestBaseDir();
}

} // namespace

// The folder guard is set up before the document is read, because the document's name, and with it
// the folder for "file:document" names, must already be right at that point. The provider comes
// last, as it needs the document.
void TestFileProvider::init()
{
    fuoriTemp = std::make_unique<OutsideTempFolder>();
    bc1 = ToolMgr::cartMgr->LeggiDaFile(
        baseDir() + fixtures + "document/test_fileprovider.ac2", QString(), false);
    // A failed check returns from init at once, leaving fileProvider1 null. The tests check that
    // pointer again before using it.
    QVERIFY(bc1);
    fileProvider1 = new FileProviderKivara(nullptr);
    fileProvider1->SetKivCartella(bc1);
    // Names under "file:script" and names without a prefix are looked up below this folder.
    fileProvider1->SetScriptRootPath(baseDir() + fixtures + "script");
}

// Undoes init in reverse: first the provider, which refers to the document, then the document, and
// last the folder guard. The pointers are set back to null so that no later call sees a released
// object.
void TestFileProvider::cleanup()
{
    delete fileProvider1;
    fileProvider1 = nullptr;
    // The document is null if reading it failed. Deleting a null provider needs no such test.
    if (bc1)
        ToolMgr::cartMgr->RilasciaKivCartella(bc1, false);
    bc1 = nullptr;
    fuoriTemp.reset();
}

// Gives an empty string for a null device or one that cannot be opened. The callers expect
// non-empty text, so such a failure still makes their comparison fail.
QString TestFileProvider::ReadText(QIODevice* device)
{
    if (!device || !device->open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(device);
    // Set explicitly because the accented fixture texts would otherwise be decoded with the codec
    // of the system locale.
    stream.setCodec("UTF-8");
    return stream.readAll();
}

// Counterpart of ReadText for content that must stay byte for byte, such as an image. An empty
// result can also mean a failed open, so callers check the pointer first.
QByteArray TestFileProvider::ReadData(QIODevice* device)
{
    if (!device || !device->open(QIODevice::ReadOnly))
        return QByteArray();
    return device->readAll();
}

void TestFileProvider::testGetDeviceRelativeToScript()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);

    QIODevice* device = fileProvider1->GetDevice(QStringLiteral(""));
    QVERIFY(!device);
    // A folder is not a file, so the prefix alone gives no device.
    device = fileProvider1->GetDevice(QStringLiteral("file:script"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:script/not_found"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:script/test_file_1"));
    QVERIFY(!device);
    // The file exists only with its extension, as the lookup two steps below shows. A missing .txt
    // is not filled in.
    device = fileProvider1->GetDevice(QStringLiteral("file:script/test_file_2"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:script/test_file_2.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_2"));
    // Without a prefix the name is taken relative to the script folder and reaches the same file
    // as "file:script/test_file_2.txt".
    device = fileProvider1->GetDevice(QStringLiteral("test_file_2.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_2"));
    // Spaces and accented letters are written as they are, without percent encoding. The same
    // three spellings, plain, with a space and accented, return for each folder below.
    device = fileProvider1->GetDevice(QStringLiteral("file:script/test_file_2 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_2 space"));
    device = fileProvider1->GetDevice(QStringLiteral("file:script/test_file_2_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_2_éàè"));
    device = fileProvider1->GetDevice(QStringLiteral("file:script/subfolder/test_file_21.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_21"));
    // Two folder levels down, to show that the depth is not limited to one.
    device = fileProvider1->GetDevice(
        QStringLiteral("file:script/subfolder/subfolder2/test_file_221.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_221"));
    device
        = fileProvider1->GetDevice(QStringLiteral("file:script/subfolder/test_file_21 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_21 space"));
    device = fileProvider1->GetDevice(QStringLiteral("file:script/subfolder/test_file_21_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_21_éàè"));
    // Now the folder name contains the space, alone and then together with the special file names.
    device = fileProvider1->GetDevice(QStringLiteral("file:script/subfolder abc/test_file_22.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_22"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:script/subfolder abc/test_file_22 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_22 space"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:script/subfolder abc/test_file_22_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_22_éàè"));
    device = fileProvider1->GetDevice(QStringLiteral("file:script/subfolder_éàè/test_file_23.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_23"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:script/subfolder_éàè/test_file_23 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_23 space"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:script/subfolder_éàè/test_file_23_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_23_éàè"));
    // Repeats one refusal and one success after many lookups, so that a result remembered from an
    // earlier call would be noticed.
    device = fileProvider1->GetDevice(QStringLiteral("file:script"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(
        QStringLiteral("file:script/subfolder/subfolder2/test_file_221.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_221"));
}

// Mirrors the script test for names below the folder of the loaded document, with the same mix of
// spaces, accents and subfolders. The difference lies in names without a prefix.
void TestFileProvider::testGetDeviceRelativeToDocument()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);

    QIODevice* device = fileProvider1->GetDevice(QStringLiteral(""));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:document"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:document/not_found"));
    QVERIFY(!device);
    // As with scripts, the name without its extension is refused.
    device = fileProvider1->GetDevice(QStringLiteral("file:document/test_file_1"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:document/test_file_1"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:document/test_file_1.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_1"));
    // The file exists in the document folder, as just shown, but a name without a prefix is
    // searched for under the script folder and so finds nothing here.
    device = fileProvider1->GetDevice(QStringLiteral("test_file_1.txt"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("file:document/test_file_1 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_1 space"));
    device = fileProvider1->GetDevice(QStringLiteral("file:document/test_file_1_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_1_éàè"));
    device = fileProvider1->GetDevice(QStringLiteral("file:document/subfolder/test_file_11.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_11"));
    // Nested folders work below the document just as they do below the script.
    device = fileProvider1->GetDevice(
        QStringLiteral("file:document/subfolder/subfolder2/test_file_111.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_111"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:document/subfolder/test_file_11 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_11 space"));
    device
        = fileProvider1->GetDevice(QStringLiteral("file:document/subfolder/test_file_11_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_11_éàè"));
    device
        = fileProvider1->GetDevice(QStringLiteral("file:document/subfolder abc/test_file_12.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_12"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:document/subfolder abc/test_file_12 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_12 space"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:document/subfolder abc/test_file_12_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_12_éàè"));
    device
        = fileProvider1->GetDevice(QStringLiteral("file:document/subfolder_éàè/test_file_13.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_13"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:document/subfolder_éàè/test_file_13 space.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_13 space"));
    device = fileProvider1->GetDevice(
        QStringLiteral("file:document/subfolder_éàè/test_file_13_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_13_éàè"));
    // A miss between two hits must not disturb the lookup that follows.
    device = fileProvider1->GetDevice(QStringLiteral("file:document/not_found"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(
        QStringLiteral("file:document/subfolder_éàè/test_file_13_éàè.txt"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_13_éàè"));
}

// Content is carried in the name itself, so no file is involved. The first comma separates the
// media type from the data; without it there is no device.
void TestFileProvider::testGetDeviceFromData()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);

    QIODevice* device = fileProvider1->GetDevice(QStringLiteral("data:"));
    QVERIFY(!device);
    // A percent-encoded comma does not end the media type: no data part.
    device = fileProvider1->GetDevice(QStringLiteral("data:Hello%2C%20World!"));
    QVERIFY(!device);
    // Here the comma is present and both parts are empty. This is valid: a device is returned and
    // it holds zero bytes, which is not the same as a null pointer.
    device = fileProvider1->GetDevice(QStringLiteral("data:,"));
    QVERIFY(device);
    QByteArray data = ReadData(device);
    QVERIFY(data.isEmpty());
    // The data part is percent-decoded: %2C becomes a comma and %20 a space, giving "Hello,
    // World!".
    device = fileProvider1->GetDevice(QStringLiteral("data:text/plain,Hello%2C%20World!"));
    QVERIFY(device);
    data = ReadData(device);
    QCOMPARE(data, QByteArray("Hello, World!"));

    const QByteArray base64 = "iVBORw0KGgoAAAANSUhEUgAAAAUAAAAFCAYAAACNbyblAAAAHElEQVQI12P4//8/"
                              "w38GIAXDIBKE0DHxgljNBAAO9TXL0Y4OHwAAAABJRU5ErkJggg==";
    // Decoded by Qt, independently of the provider, to have the bytes to compare with.
    const QByteArray expectedBase64 = QByteArray::fromBase64(base64);
    // The base64 marker before the comma selects the other decoding. Read as percent-encoded text,
    // the data would come back still encoded and the comparison would fail.
    device = fileProvider1->GetDevice(QStringLiteral("data:image/png;base64,") + base64);
    QVERIFY(device);
    data = ReadData(device);
    QCOMPARE(data, expectedBase64);
    // Loading the bytes as an image confirms that the result is usable, with the expected size of
    // 5 by 5 pixels.
    const QImage img = QImage::fromData(data);
    QVERIFY(!img.isNull());
    QCOMPARE(img.width(), 5);
    QCOMPARE(img.height(), 5);
}

// Names after "documents:" refer to attachments stored with the loaded document, not to files in
// its folder, so they are written here without an extension.
void TestFileProvider::testGetDeviceFromDocuments()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);

    QIODevice* device = fileProvider1->GetDevice(QStringLiteral(""));
    QVERIFY(!device);
    // The prefix without a name selects no attachment, and neither does an unknown name.
    device = fileProvider1->GetDevice(QStringLiteral("documents:"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("documents:not_found"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("documents:test_file_x"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_x"));
    device = fileProvider1->GetDevice(QStringLiteral("documents:test_file_x space"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_x space"));
    device = fileProvider1->GetDevice(QStringLiteral("documents:test_file_x_éàè"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_x_éàè"));
    // Asked again after successful reads: the bare prefix must still be refused and must not
    // return the last attachment.
    device = fileProvider1->GetDevice(QStringLiteral("documents:"));
    QVERIFY(!device);
    device = fileProvider1->GetDevice(QStringLiteral("documents:test_file_x"));
    QVERIFY(device);
    QCOMPARE(ReadText(device), QStringLiteral("text_file_x"));
}

// Absolute paths are refused until their folder has been allowed. The permission is held by the
// provider, and since init builds a new one for each test it does not carry over.
void TestFileProvider::testGetDeviceAbsolutePath()
{
    QVERIFY(fileProvider1);

    const QString outside = baseDir() + fixtures + "test_file.txt";
    const QString inside = baseDir() + fixtures + "other/test_file_3.txt";
    QIODevice* device = fileProvider1->GetDevice(outside);
    QVERIFY(!device);
    // The same path is opened further down, so this refusal comes from the missing permission and
    // not from a missing file.
    device = fileProvider1->GetDevice(inside);
    QVERIFY(!device);
    // From here on only the subfolder "other" is open. The path in inside lies in it, the one in
    // outside lies one level above.
    fileProvider1->AddAllowedLocalFolderAccess(baseDir() + fixtures + "other");
    // Allowing a folder does not allow its parent.
    device = fileProvider1->GetDevice(outside);
    QVERIFY(!device);
    device = fileProvider1->GetDevice(inside);
    // Only the presence of a device is checked here; its content is not read.
    QVERIFY(device);
}

// Translating a name to a path also works for a bare folder, although GetDevice gives no device
// for it. The result has no closing slash.
void TestFileProvider::testToLocaleFile()
{
    QVERIFY(fileProvider1);
    const QString baseTestDir = baseDir();
    const QString localeFile
        = fileProvider1->ToLocalFile(QStringLiteral("file:document"), QString());
    // The paths are compared as text, so the document must have kept the folder it was read from,
    // spelled in the same way as the base folder.
    QCOMPARE(localeFile, baseTestDir + fixtures + "document");
}

KIVARA_REGISTER_SELFTEST(TestFileProvider)
