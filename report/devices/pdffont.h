// A font of the PDF device: the libHaru font made for a request, the
// character set whose codec converts text drawn with it, and whether the
// face itself is bold or italic; when the request asks for more, the device
// emulates the style.
#pragma once

#include "report/devices/devicefont.h"
#include "report/devices/pdfencoding.h"

#include <hpdf.h>

namespace Report {

class PdfFont : public DeviceFont
{
public:
    // The face is taken to carry the requested style until told otherwise.
    PdfFont(HPDF_Doc document, HPDF_Font handle, const QString& family, double size, bool bold,
        bool italic, PdfEncoding::CharacterSet charSet);

    void* GetHandle() const override { return handle; }
    bool Valid() const override { return handle != nullptr; }

    PdfEncoding::CharacterSet GetCharSet() const { return charSet; }
    HPDF_Doc GetDocument() const { return document; }
    bool IsRawFontBold() const { return rawBold; }
    bool IsRawFontItalic() const { return rawItalic; }
    void SetRawFontBold(bool bold) { rawBold = bold; }
    void SetRawFontItalic(bool italic) { rawItalic = italic; }

private:
    PdfEncoding::CharacterSet charSet;
    HPDF_Doc document;
    HPDF_Font handle;
    bool rawBold;
    bool rawItalic;
};

} // namespace Report
