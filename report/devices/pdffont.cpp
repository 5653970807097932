/*
 * Stores the libHaru handles as given, neither checking nor freeing them; a null font handle makes
 * Valid() return false.
 */
#include "report/devices/pdffont.h"

namespace Report {

PdfFont::PdfFont(HPDF_Doc document, HPDF_Font handle, const QString& family, double size, bool bold,
    bool italic, PdfEncoding::CharacterSet charSet)
    : DeviceFont(family, size, bold, italic)
    , charSet(charSet)
    , document(document)
    , handle(handle)
    , rawBold(bold)
    , rawItalic(italic)
{
}

} // namespace Report
