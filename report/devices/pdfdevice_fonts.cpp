// Font resolution of the PDF device: cache, font files, built-in faces.
#include "report/devices/pdfdevice.h"
#include "report/devices/pdfexception.h"
#include "report/devices/pdffont.h"

#include <QRegularExpression>

namespace Report {

namespace {

// Families every PDF reader has a face for: their replacement is no loss
// worth reporting.
bool isStandardFamily(const QString& family)
{
    static const char* const standard[]
        = { "Helvetica", "Arial", "Courier", "Times", "serif", "sans-serif" };
    for (const char* name : standard) {
        // Only the start of the name is compared, so "Times New Roman" and "Arial Narrow" count as
        // standard too.
        if (family.startsWith(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Names the built-in face for a character set, family and style. A CJK set decides before the
// family is looked at, because its encoder needs a face of the same script. The family prefixes
// matter for the other sets only, and a family that matches none of them gets Helvetica.
const char* builtinFace(const QString& family, int set, bool bold, bool italic)
{
    // Regular, bold, italic, bold italic.
    using Faces = const char* const[4];
    static Faces korean = { "DotumChe", "DotumChe,Bold", "DotumChe,Italic", "DotumChe,BoldItalic" };
    // libHaru's name; a misspelt one would fail the whole file.
    static Faces japanese
        = { "MS-PMincho", "MS-PMincho,Bold", "MS-PMincho,Italic", "MS-PMincho,BoldItalic" };
    // SimHei takes the bold places here: bold italic gives index 3 and so "SimHei,Italic".
    static Faces chinese = { "SimSun", "SimHei", "SimSun,Italic", "SimHei,Italic" };
    static Faces courier = { "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique" };
    static Faces times = { "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic" };
    static Faces symbol = { "Symbol", "Symbol", "Symbol", "Symbol" };
    static Faces dingbats = { "ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats" };
    static Faces helvetica
        = { "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique" };
    // Bold adds 1 and italic adds 2, so italic alone is 2 and both together are 3. Every table
    // above has to keep that order.
    const int index = (bold ? 1 : 0) + (italic ? 2 : 0);
    const auto starts = [&family](const char* prefix) {
        return family.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    };
    if (set == PdfEncoding::Korean)
        return korean[index];
    if (set == PdfEncoding::Japanese)
        return japanese[index];
    if (set == PdfEncoding::Chinese)
        return chinese[index];
    if (starts("courier"))
        return courier[index];
    // "sans-serif" does not start with "serif", so it passes this test and ends at Helvetica, as
    // "Arial" does.
    if (starts("times") || starts("serif"))
        return times[index];
    if (starts("symbol"))
        return symbol[index];
    if (starts("zapfdingbats"))
        return dingbats[index];
    return helvetica[index];
}

bool isCjk(int set)
{
    return set == PdfEncoding::Chinese || set == PdfEncoding::Japanese
        || set == PdfEncoding::Korean;
}

} // namespace

PdfFont* PdfDevice::GetPdfFont(const IBaseFont* font, const QString& text) const
{
    if (!font)
        return nullptr;
    return GetPdfFont(
        font->GetFamilyName(), font->GetSize(), font->IsBold(), font->IsItalic(), text);
}

// The text only serves to choose the encoding. The state is checked first because that choice may
// already load CJK resources into the document.
PdfFont* PdfDevice::GetPdfFont(
    const QString& family, double size, bool bold, bool italic, const QString& text) const
{
    if (!usable())
        return nullptr;
    return GetPdfFont(family, size, bold, italic, PdfEncoding::GetEncoding(text, this));
}

// Tries the cache, then a font file, then a built-in face, and stores what it made in the list of
// fonts. That list owns the fonts: callers get a borrowed pointer that lasts as long as the device
// and must not delete it. Null means that nothing can be drawn with this request.
PdfFont* PdfDevice::GetPdfFont(
    const QString& family, double size, bool bold, bool italic, const PdfEncoding& encoding) const
{
    if (!usable())
        return nullptr;
    const PdfEncoding::CharacterSet set = encoding.GetCharSet();
    if (PdfFont* cached = GetFontFromCache(family, size, bold, italic, set))
        return cached;
    // CJK sets skip the font files and go straight to the built-in faces.
    if (enableExternalFonts && !isCjk(set)) {
        const PdfFontManager::PdfFontItem item = fontManager.findFont(family, bold, italic);
        PdfFont* loaded = nullptr;
        if (item.valid
            && (item.path.endsWith(QLatin1String("ttf"))
                || item.path.endsWith(QLatin1String("ttc"))))
            loaded = LoadTtfFont(item, family, size, bold, italic);
        else if (item.valid
            && (item.path.endsWith(QLatin1String("pfa"))
                || item.path.endsWith(QLatin1String("pfb"))))
            loaded = LoadType1Font(item, family, size, bold, italic, encoding);
        if (loaded) {
            fonts.emplace_back(loaded);
            return loaded;
        }
        // Loading may have left the document in an error state, and the built-in face would need
        // another libHaru call.
        if (!usable())
            return nullptr;
        // A valid item without a loaded font means that a file was found but refused, or has a
        // suffix neither branch takes. A family with no file at all is not recorded.
        if (item.valid && !isStandardFamily(family))
            replacedFonts.insert(family);
    }
    PdfFont* builtin = GetBuiltinFont(family, size, bold, italic, encoding);
    // A null result is not stored, so the next request for the same font tries again.
    if (builtin)
        fonts.emplace_back(builtin);
    return builtin;
}

PdfFont* PdfDevice::GetFontFromCache(const QString& family, double size, bool bold, bool italic,
    PdfEncoding::CharacterSet charSet) const
{
    // Fonts are only ever added, so the first font a request found stays its
    // answer; most texts in a row ask for the font the one before did.
    FontRequest& last = lastFontRequest;
    // The cheap comparisons come first and the string comparison last, since this runs for each
    // font lookup.
    if (last.font && last.size == size && last.bold == bold && last.italic == italic
        && last.charSet == charSet && last.family == family)
        return last.font;
    for (const auto& font : fonts) {
        // A UTF-8 font answers for whatever set is asked: a TrueType font made for an English text
        // also serves a Russian one of the same family, size and style. Other fonts must match the
        // set exactly, because their text is converted to that set's bytes.
        if (font->GetSize() == size && font->IsBold() == bold && font->IsItalic() == italic
            && font->GetFamilyName() == family
            && (font->GetCharSet() == charSet || font->GetCharSet() == PdfEncoding::Utf8)) {
            // The set stored is the one requested, not the font's own, so that the next text of
            // the same set hits the shortcut even when a UTF-8 font answered. The raw pointer
            // stays valid when the list grows, since only the owning pointers move.
            last = { family, size, bold, italic, charSet, font.get() };
            return font.get();
        }
    }
    return nullptr;
}

void PdfDevice::dropFontFileError(const QString& path) const
{
    HPDF_ResetError(doc);
    refusedFontFiles.insert(path);
}

// Makes a font from a TrueType file or collection. It takes no encoding because the font is always
// made with the UTF-8 encoder, whichever set the text asked for.
PdfFont* PdfDevice::LoadTtfFont(const PdfFontManager::PdfFontItem& item, const QString& family,
    double size, bool bold, bool italic) const
{
    if (refusedFontFiles.contains(item.path))
        return nullptr;
    // Keyed by path, not by size or style: the same file at 10 and 12 points is read once and
    // gives two PdfFont objects that share libHaru's font name.
    QString name = loadedFontFiles.value(item.path);
    if (name.isEmpty()) {
        const QByteArray path = item.path.toUtf8();
        const char* loaded = nullptr;
        // Embedding is always on: a file without its fonts shows other faces.
        try {
            if (item.path.endsWith(QLatin1String("ttf")))
                loaded = HPDF_LoadTTFontFromFile(doc, path.constData(), HPDF_TRUE);
            else if (item.path.endsWith(QLatin1String("ttc")))
                loaded = HPDF_LoadTTFontFromFile2(doc, path.constData(), 0, HPDF_TRUE);
        } catch (const PdfException& e) {
            // A font whose licence forbids embedding costs only this font;
            // every other error fails the file.
            if (e.errorNumber != HPDF_TTF_CANNOT_EMBEDDING_FONT)
                throw;
        }
        // A font libHaru cannot read in a way the error handler lets pass:
        // only this font is lost.
        if (!loaded) {
            // The caught licence exception ends here as well. Its error is still set in the
            // document and has to be cleared before the built-in face is requested.
            dropFontFileError(item.path);
            return nullptr;
        }
        name = QString::fromLatin1(loaded);
        loadedFontFiles.insert(item.path, name);
    }
    // libHaru knows the "UTF-8" encoder only after it has been enabled for the document, so this
    // has to come before the font is requested.
    LoadUtf8Resources();
    HPDF_Font handle = HPDF_GetFont(doc, name.toLatin1().constData(), "UTF-8");
    if (!handle) {
        dropFontFileError(item.path);
        return nullptr;
    }
    auto* font = new PdfFont(doc, handle, family, size, bold, italic, PdfEncoding::Utf8);
    // The constructor got the style that was requested; these two record the style the file really
    // has, which can differ. A weight of 75 counts as bold, 74 does not.
    font->SetRawFontBold(item.weight > 74);
    font->SetRawFontItalic(item.style == QFont::StyleItalic);
    return font;
}

// Makes a font from a Type 1 file and its metrics file. Unlike a TrueType font it is bound to one
// character set, so the same file yields a separate PdfFont for each set used.
PdfFont* PdfDevice::LoadType1Font(const PdfFontManager::PdfFontItem& item, const QString& family,
    double size, bool bold, bool italic, const PdfEncoding& encoding) const
{
    if (refusedFontFiles.contains(item.path))
        return nullptr;
    QString name = loadedFontFiles.value(item.path);
    if (name.isEmpty()) {
        static const QRegularExpression suffix(QStringLiteral("(\\.pfa|\\.pfb)"));
        QString metrics = item.path;
        // The metrics are expected beside the font under the same name: "fonts/a.pfb" is loaded
        // with "fonts/a.afm".
        metrics.replace(suffix, QStringLiteral(".afm"));
        const char* loaded = HPDF_LoadType1FontFromFile(
            doc, metrics.toUtf8().constData(), item.path.toUtf8().constData());
        if (!loaded) {
            dropFontFileError(item.path);
            return nullptr;
        }
        name = QString::fromLatin1(loaded);
        // Stored before the encoder is tried, so a later request with another set reuses the
        // loaded file.
        loadedFontFiles.insert(item.path, name);
    }
    HPDF_Font handle = HPDF_GetFont(doc, name.toLatin1().constData(), encoding.GetCharSetName());
    if (!handle) {
        // Only this encoder is refused; the file may serve others.
        HPDF_ResetError(doc);
        return nullptr;
    }
    // Text drawn with it is converted for the encoder it was made with.
    auto* font = new PdfFont(doc, handle, family, size, bold, italic, encoding.GetCharSet());
    font->SetRawFontBold(item.weight > 74);
    font->SetRawFontItalic(item.style == QFont::StyleItalic);
    return font;
}

// The last resort of the lookup: there is no further fallback, and a null from here goes back to
// the caller of GetPdfFont.
PdfFont* PdfDevice::GetBuiltinFont(
    const QString& family, double size, bool bold, bool italic, const PdfEncoding& encoding) const
{
    const int set = encoding.GetCharSet();
    HPDF_Font handle
        = HPDF_GetFont(doc, builtinFace(family, set, bold, italic), encoding.GetCharSetName());
    if (!handle) {
        // An error the handler let pass: the text has no font.
        HPDF_ResetError(doc);
        return nullptr;
    }
    return new PdfFont(doc, handle, family, size, bold, italic, encoding.GetCharSet());
}

} // namespace Report
