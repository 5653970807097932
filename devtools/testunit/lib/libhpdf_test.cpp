/*
 * Reads the program's PNG icon from its resources into memory and checks that libharu turns it
 * into an image of a new document.
 */
#include "devtools/testunit/lib/libhpdf_test.h"

#include "base/app/pr2app.h"
#include "devtools/testregistry.h"

#include <QFile>
#include <QTest>

#include <hpdf.h>

#include <memory>

void TestLibHpdf::testPng()
{
    QFile imageFile(QString(Pr2App::ICON_RESOURCE_PATH) + QLatin1String("kivara.png"));
    QVERIFY(imageFile.open(QIODevice::ReadOnly));

    const QByteArray imageData = imageFile.readAll();
    // Frees the document when the test ends, also when a failed QVERIFY returns early.
    const std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)> hdlPdf(
        HPDF_New(nullptr, nullptr), &HPDF_Free);
    QVERIFY(hdlPdf);

    HPDF_Image pdfImg = HPDF_LoadPngImageFromMem(hdlPdf.get(),
        reinterpret_cast<const HPDF_BYTE*>(imageData.constData()), HPDF_UINT(imageData.size()));
    QVERIFY(pdfImg);
}

KIVARA_REGISTER_SELFTEST(TestLibHpdf)
