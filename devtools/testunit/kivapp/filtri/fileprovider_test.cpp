#include "devtools/testunit/kivapp/filtri/fileprovider_test.h"

#include "base/app/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"

#include <QImage>
#include <QTest>
#include <QTextStream>

namespace {

const char fixtures[] = "unittest/base/fileprovider/";

QString baseDir()
{
    return TestSuite::getInstance()->getTestBaseDir();
}

} // namespace

void TestFileProvider::init()
{
    fuoriTemp = std::make_unique<OutsideTempFolder>();
    bc1 = ToolMgr::cartMgr->LeggiDaFile(
        baseDir() + fixtures + "document/test_fileprovider.ac2", QString(), false);
    QVERIFY(bc1);
    fileProvider1 = new FileProviderKivara(nullptr);
    fileProvider1->SetKivCartella(bc1);
    fileProvider1->SetScriptRootPath(baseDir() + fixtures + "script");
}

void TestFileProvider::cleanup()
{
    delete fileProvider1;
    fileProvider1 = nullptr;
    if (bc1)
        ToolMgr::cartMgr->RilasciaKivCartella(bc1, false);
    bc1 = nullptr;
    fuoriTemp.reset();
}

QString TestFileProvider::ReadText(QIODevice* device)
{
    if (!device || !device->open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    return stream.readAll();
}

QByteArray TestFileProvider::ReadData(QIODevice* device)
{
    if (!device || !device->open(QIODevice::ReadOnly))
        return QByteArray();
    return device->readAll();
}

bool TestFileProvider::checkDevices(const QList<QPair<QString, QString>>& cases)
{
    IFileProvider* provider = fileProvider1;
    for (const auto& c : cases) {
        QIODevice* device = provider->GetDevice(c.first);
        const QByteArray name = c.first.toUtf8();
        if (c.second.isNull()) {
            if (!QTest::qVerify(!device, "!device", name.constData(), __FILE__, __LINE__))
                return false;
            continue;
        }
        if (!QTest::qVerify(device, "device", name.constData(), __FILE__, __LINE__))
            return false;
        if (!QTest::qCompare(ReadText(device), c.second, "ReadText(device)", name.constData(),
                __FILE__, __LINE__))
            return false;
    }
    return true;
}

void TestFileProvider::testGetDeviceRelativeToScript()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);
    const QString none;
    QVERIFY(checkDevices({ { "", none }, { "file:script", none }, { "file:script/not_found", none },
        { "file:script/test_file_1", none }, { "file:script/test_file_2", none },
        { "file:script/test_file_2.txt", "text_file_2" }, { "test_file_2.txt", "text_file_2" },
        { "file:script/test_file_2 space.txt", "text_file_2 space" },
        { "file:script/test_file_2_éàè.txt", "text_file_2_éàè" },
        { "file:script/subfolder/test_file_21.txt", "text_file_21" },
        { "file:script/subfolder/subfolder2/test_file_221.txt", "text_file_221" },
        { "file:script/subfolder/test_file_21 space.txt", "text_file_21 space" },
        { "file:script/subfolder/test_file_21_éàè.txt", "text_file_21_éàè" },
        { "file:script/subfolder abc/test_file_22.txt", "text_file_22" },
        { "file:script/subfolder abc/test_file_22 space.txt", "text_file_22 space" },
        { "file:script/subfolder abc/test_file_22_éàè.txt", "text_file_22_éàè" },
        { "file:script/subfolder_éàè/test_file_23.txt", "text_file_23" },
        { "file:script/subfolder_éàè/test_file_23 space.txt", "text_file_23 space" },
        { "file:script/subfolder_éàè/test_file_23_éàè.txt", "text_file_23_éàè" },
        { "file:script", none },
        { "file:script/subfolder/subfolder2/test_file_221.txt", "text_file_221" } }));
}

void TestFileProvider::testGetDeviceRelativeToDocument()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);
    const QString none;
    QVERIFY(checkDevices({ { "", none }, { "file:document", none },
        { "file:document/not_found", none }, { "file:document/test_file_1", none },
        { "file:document/test_file_1", none }, { "file:document/test_file_1.txt", "text_file_1" },
        { "test_file_1.txt", none }, { "file:document/test_file_1 space.txt", "text_file_1 space" },
        { "file:document/test_file_1_éàè.txt", "text_file_1_éàè" },
        { "file:document/subfolder/test_file_11.txt", "text_file_11" },
        { "file:document/subfolder/subfolder2/test_file_111.txt", "text_file_111" },
        { "file:document/subfolder/test_file_11 space.txt", "text_file_11 space" },
        { "file:document/subfolder/test_file_11_éàè.txt", "text_file_11_éàè" },
        { "file:document/subfolder abc/test_file_12.txt", "text_file_12" },
        { "file:document/subfolder abc/test_file_12 space.txt", "text_file_12 space" },
        { "file:document/subfolder abc/test_file_12_éàè.txt", "text_file_12_éàè" },
        { "file:document/subfolder_éàè/test_file_13.txt", "text_file_13" },
        { "file:document/subfolder_éàè/test_file_13 space.txt", "text_file_13 space" },
        { "file:document/subfolder_éàè/test_file_13_éàè.txt", "text_file_13_éàè" },
        { "file:document/not_found", none },
        { "file:document/subfolder_éàè/test_file_13_éàè.txt", "text_file_13_éàè" } }));
}

void TestFileProvider::testGetDeviceFromData()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);
    IFileProvider* provider = fileProvider1;
    QVERIFY(!provider->GetDevice(QStringLiteral("data:")));
    QVERIFY(!provider->GetDevice(QStringLiteral("data:Hello%2C%20World!")));
    QIODevice* device = provider->GetDevice(QStringLiteral("data:,"));
    QVERIFY(device);
    QByteArray data = ReadData(device);
    QVERIFY(data.isEmpty());
    device = provider->GetDevice(QStringLiteral("data:text/plain,Hello%2C%20World!"));
    QVERIFY(device);
    data = ReadData(device);
    QCOMPARE(data, QByteArray("Hello, World!"));

    const QByteArray base64 = "iVBORw0KGgoAAAANSUhEUgAAAAUAAAAFCAYAAACNbyblAAAAHElEQVQI12P4//8/"
                              "w38GIAXDIBKE0DHxgljNBAAO9TXL0Y4OHwAAAABJRU5ErkJggg==";
    const QByteArray expectedBase64 = QByteArray::fromBase64(base64);
    device = provider->GetDevice(QStringLiteral("data:image/png;base64,") + base64);
    QVERIFY(device);
    data = ReadData(device);
    QCOMPARE(data, expectedBase64);
    const QImage img = QImage::fromData(data);
    QVERIFY(!img.isNull());
    QCOMPARE(img.width(), 5);
    QCOMPARE(img.height(), 5);
}

void TestFileProvider::testGetDeviceFromDocuments()
{
    QVERIFY(fileProvider1);
    QVERIFY(bc1);
    const QString none;
    QVERIFY(checkDevices({ { "", none }, { "documents:", none }, { "documents:not_found", none },
        { "documents:test_file_x", "text_file_x" },
        { "documents:test_file_x space", "text_file_x space" },
        { "documents:test_file_x_éàè", "text_file_x_éàè" }, { "documents:", none },
        { "documents:test_file_x", "text_file_x" } }));
}

void TestFileProvider::testGetDeviceAbsolutePath()
{
    QVERIFY(fileProvider1);
    IFileProvider* provider = fileProvider1;
    const QString outside = baseDir() + fixtures + "test_file.txt";
    const QString inside = baseDir() + fixtures + "other/test_file_3.txt";
    QVERIFY(!provider->GetDevice(outside));
    QVERIFY(!provider->GetDevice(inside));
    fileProvider1->AddAllowedLocalFolderAccess(baseDir() + fixtures + "other");
    // Allowing a folder does not allow its parent.
    QVERIFY(!provider->GetDevice(outside));
    QVERIFY(provider->GetDevice(inside));
}

void TestFileProvider::testToLocaleFile()
{
    QVERIFY(fileProvider1);
    const QString baseTestDir = baseDir();
    const QString localeFile
        = fileProvider1->ToLocalFile(QStringLiteral("file:document"), QString());
    QCOMPARE(localeFile, baseTestDir + fixtures + "document");
}

KIVARA_REGISTER_SELFTEST(TestFileProvider)
