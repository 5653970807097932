// Images of the PDF device: any bytes served for an image either become an
// image libHaru draws or the placeholder, and the document still saves.
#include "fuzz/fuzzsupport.h"

#include "base/files/ifileprovider.h"
#include "report/devices/ibaseimage.h"
#include "report/devices/pdfdevice.h"

#include <QBuffer>
#include <QRectF>

#include <hpdf.h>

namespace {

// Serves the raw input as the content of whatever file name the PDF device asks for, draws the
// resulting image on one page and saves the document in memory. The provider lends out its own
// single buffer, so it has to outlive the device that reads through it.
class BytesProvider : public IFileProvider
{
public:
    explicit BytesProvider(const QByteArray& data) { buffer.setData(data); }
    QIODevice* GetDevice(const QString&) override { return &buffer; }

private:
    QBuffer buffer;
};

// Returning normally lets libHaru carry on after an error, which stays recorded in the document
// for HPDF_GetError to find.
void ignoreError(HPDF_STATUS, HPDF_STATUS, void*) { }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    BytesProvider provider(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    HPDF_Doc doc = HPDF_New(ignoreError, nullptr);
    {
        // The inner block destroys the device before the document handle it draws on is saved and
        // freed.
        Report::PdfDevice device(doc);
        device.SetEnableExternalFonts(false);
        device.SetFileProvider(&provider);
        device.AddPage(QSizeF(200, 200));
        const Report::IBaseImage* image = device.GetImage(QStringLiteral("image"));
        if (!image || !image->Exist())
            FuzzSupport::fail("pdfimage", QStringLiteral("served data gave no image"));
        device.DrawImage(image, QRectF(10, 10, 50, 50), false, false);
        if (HPDF_GetError(doc) != HPDF_OK)
            FuzzSupport::fail("pdfimage", QStringLiteral("an image left an error behind"));
    }
    if (HPDF_SaveToStream(doc) != HPDF_OK)
        FuzzSupport::fail("pdfimage", QStringLiteral("the document did not save"));
    HPDF_Free(doc);
    return 0;
}
