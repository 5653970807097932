#include "report/devices/pdfdevice.h"

#include "base/files/ifileprovider.h"
#include "report/devices/pdffont.h"
#include "report/devices/pdfimage.h"

#include <QByteArray>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QVarLengthArray>
#include <QtGlobal>

#include <hpdf_consts.h>
#include <hpdf_doc.h>
#include <hpdf_font.h>
#include <hpdf_mmgr.h>
#include <hpdf_pages.h>
#include <hpdf_utils.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Report {

namespace {

// A4 portrait, for a page side that is no length at all.
constexpr double a4Width = 595.2755994913236;
constexpr double a4Height = 841.8897764234434;

bool finite(double a)
{
    return std::isfinite(a);
}

bool finite(const QPointF& p)
{
    return finite(p.x()) && finite(p.y());
}

bool finite(const QRectF& r)
{
    return finite(r.x()) && finite(r.y()) && finite(r.width()) && finite(r.height());
}

// A side goes to libHaru as it is, which refuses those outside 3 to 14400
// points. One that is no number would pass that check and be written into
// the file as such: the page takes the fallback side instead.
float pageSide(double side, double fallback)
{
    if (std::isnan(side))
        return float(fallback);
    return float(side);
}

// Negative or no number: NaN fails both comparisons.
bool invalidPageSize(const QSizeF& size)
{
    return !(size.width() >= 0) || !(size.height() >= 0);
}

// The size libHaru sets a font at; 0 for one that is no number, which
// would pass libHaru's check and be written into the file as such.
double drawableSize(double size)
{
    return finite(size) ? size : 0;
}

// A size libHaru refuses to set a font at.
bool refusedSize(double size)
{
    return finite(size) && (size <= 0 || size > HPDF_MAX_FONTSIZE);
}

HPDF_PageAttr attrOf(HPDF_Page page)
{
    return static_cast<HPDF_PageAttr>(page->attr);
}

// libHaru's operators for drawing a text, written as the library writes
// them and leaving the state it leaves: a whole-book PDF draws millions of
// texts, and each of the library's calls validated the page, cleared a
// buffer of 512 bytes and measured what it had composed. Where the
// library's checks would refuse the operator, the library's own call
// raises its error.
constexpr HPDF_UINT drawingModes = HPDF_GMODE_PAGE_DESCRIPTION | HPDF_GMODE_TEXT_OBJECT;

class OperatorText
{
public:
    // Not value-initialised: the buffer is never read past what is written.
    OperatorText() {}

    OperatorText& real(HPDF_REAL value)
    {
        at = HPDF_FToA(at, value, end);
        return *this;
    }
    OperatorText& text(const char* s, size_t length)
    {
        std::memcpy(at, s, length);
        at += length;
        return *this;
    }
    template <size_t N>
    OperatorText& text(const char (&s)[N])
    {
        return text(s, N - 1);
    }
    // False, with the page's error raised, where the stream refuses it.
    bool writeInto(HPDF_Page page) const
    {
        if (HPDF_Stream_Write(attrOf(page)->stream, reinterpret_cast<const HPDF_BYTE*>(buffer),
                HPDF_UINT(at - buffer))
            == HPDF_OK)
            return true;
        HPDF_CheckError(page->error);
        return false;
    }

private:
    char buffer[HPDF_TMP_BUF_SIZ];
    char* const end = buffer + HPDF_TMP_BUF_SIZ - 1;
    char* at = buffer;
};

// The page's graphics state keeps a colour, a font or a line setting until
// it changes: each is written only when it does. A table of many cells
// would otherwise repeat them for every text and border.
void setRgb(HPDF_Page page, const QColor& color, bool fill)
{
    const auto r = HPDF_REAL(color.redF());
    const auto g = HPDF_REAL(color.greenF());
    const auto b = HPDF_REAL(color.blueF());
    HPDF_GState state = attrOf(page)->gstate;
    HPDF_ColorSpace& space = fill ? state->cs_fill : state->cs_stroke;
    HPDF_RGBColor& now = fill ? state->rgb_fill : state->rgb_stroke;
    if (space == HPDF_CS_DEVICE_RGB && now.r == r && now.g == g && now.b == b)
        return;
    if (HPDF_Page_CheckState(page, drawingModes) != HPDF_OK)
        return;
    if (!(r >= 0 && r <= 1 && g >= 0 && g <= 1 && b >= 0 && b <= 1)) {
        if (fill)
            HPDF_Page_SetRGBFill(page, r, g, b);
        else
            HPDF_Page_SetRGBStroke(page, r, g, b);
        return;
    }
    OperatorText op;
    op.real(r).text(" ").real(g).text(" ").real(b);
    if (fill)
        op.text(" rg\012");
    else
        op.text(" RG\012");
    if (!op.writeInto(page))
        return;
    now.r = r;
    now.g = g;
    now.b = b;
    space = HPDF_CS_DEVICE_RGB;
}

void setFill(HPDF_Page page, const QColor& color)
{
    setRgb(page, color, true);
}

void setStroke(HPDF_Page page, const QColor& color)
{
    setRgb(page, color, false);
}

void setFontAndSize(HPDF_Page page, HPDF_Font font, HPDF_REAL size)
{
    HPDF_GState state = attrOf(page)->gstate;
    if (state->font == font && state->font_size == size)
        return;
    if (HPDF_Page_CheckState(page, drawingModes) != HPDF_OK)
        return;
    const char* name = nullptr;
    if (HPDF_Font_Validate(font) && size > 0 && size <= HPDF_MAX_FONTSIZE
        && page->mmgr == font->mmgr)
        name = HPDF_Page_GetLocalFontName(page, font);
    // The page's own short names, which need no escapes.
    const size_t length = name ? strnlen(name, 32) : 0;
    bool plain = length > 0 && length < 32;
    for (size_t i = 0; plain && i < length; ++i)
        plain = !HPDF_NEEDS_ESCAPE(HPDF_BYTE(name[i]));
    if (!plain) {
        HPDF_Page_SetFontAndSize(page, font, size);
        return;
    }
    OperatorText op;
    if (!op.text("/").text(name, length).text(" ").real(size).text(" Tf\012").writeInto(page))
        return;
    state->font = font;
    state->font_size = size;
    state->writing_mode = static_cast<HPDF_FontAttr>(font->attr)->writing_mode;
}

void beginText(HPDF_Page page)
{
    if (HPDF_Page_CheckState(page, HPDF_GMODE_PAGE_DESCRIPTION) != HPDF_OK)
        return;
    if (!OperatorText().text("BT\012").writeInto(page))
        return;
    HPDF_PageAttr attr = attrOf(page);
    attr->gmode = HPDF_GMODE_TEXT_OBJECT;
    attr->text_pos = HPDF_Point { 0, 0 };
    attr->text_matrix = HPDF_TransMatrix { 1, 0, 0, 1, 0, 0 };
}

void endText(HPDF_Page page)
{
    if (HPDF_Page_CheckState(page, HPDF_GMODE_TEXT_OBJECT) != HPDF_OK)
        return;
    if (!OperatorText().text("ET\012").writeInto(page))
        return;
    HPDF_PageAttr attr = attrOf(page);
    attr->text_pos = HPDF_Point { 0, 0 };
    attr->gmode = HPDF_GMODE_PAGE_DESCRIPTION;
}

// The longest text shown here rather than by the library: its escaped
// bytes go into room on the stack.
constexpr int ShownLength = 200;

// The library's showing of a text in a font of one byte a character:
// nothing for a text whose width is nil, else its bytes escaped as the
// library escapes them, and the text's place moved on by its width.
void showText(HPDF_Page page, const char* text, int length)
{
    if (HPDF_Page_CheckState(page, HPDF_GMODE_TEXT_OBJECT) != HPDF_OK)
        return;
    HPDF_PageAttr attr = attrOf(page);
    HPDF_GState state = attr->gstate;
    HPDF_Font font = state->font;
    const HPDF_FontType type
        = font && font->attr ? static_cast<HPDF_FontAttr>(font->attr)->type : HPDF_FONT_TYPE0_CID;
    if (!text || length > ShownLength || type == HPDF_FONT_TYPE0_CID
        || type == HPDF_FONT_TYPE0_TT) {
        HPDF_Page_ShowText(page, text);
        return;
    }
    if (length <= 0)
        return;
    const HPDF_TextWidth measured
        = HPDF_Font_TextWidth(font, reinterpret_cast<const HPDF_BYTE*>(text), HPDF_UINT(length));
    HPDF_REAL width = 0;
    width += state->word_space * HPDF_REAL(measured.numspace);
    width += HPDF_REAL(measured.width) * state->font_size / 1000;
    width += state->char_space * HPDF_REAL(measured.numchars);
    HPDF_CheckError(page->error);
    if (width == 0)
        return;
    char shown[2 + 4 * ShownLength + 4];
    char* at = shown;
    *at++ = '(';
    for (int i = 0; i < length; ++i) {
        const auto c = HPDF_BYTE(text[i]);
        if (HPDF_NEEDS_ESCAPE(c)) {
            *at++ = '\\';
            *at++ = char('0' + (c >> 6));
            *at++ = char('0' + ((c >> 3) & 7));
            *at++ = char('0' + (c & 7));
        } else {
            *at++ = char(c);
        }
    }
    std::memcpy(at, ") Tj\012", 5);
    at += 5;
    if (HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>(shown),
            HPDF_UINT(at - shown))
        != HPDF_OK) {
        HPDF_CheckError(page->error);
        return;
    }
    const HPDF_TransMatrix& m = attr->text_matrix;
    if (state->writing_mode == HPDF_WMODE_HORIZONTAL) {
        attr->text_pos.x += width * m.a;
        attr->text_pos.y += width * m.b;
    } else {
        attr->text_pos.x -= width * m.b;
        attr->text_pos.y -= width * m.a;
    }
}

// The move to the text's place as the library works it out from the text
// matrix, in single precision and in its order, then the text.
void textOut(HPDF_Page page, HPDF_REAL xAbs, HPDF_REAL yAbs, const char* text, int length)
{
    if (HPDF_Page_CheckState(page, HPDF_GMODE_TEXT_OBJECT) != HPDF_OK)
        return;
    HPDF_TransMatrix& m = attrOf(page)->text_matrix;
    if (m.a == 0) {
        HPDF_Page_TextOut(page, xAbs, yAbs, text);
        return;
    }
    const HPDF_REAL dx = xAbs - m.x;
    const HPDF_REAL dy = yAbs - m.y;
    const HPDF_REAL y = (dy - m.b * dx / m.a) / (m.d - m.b * m.c / m.a);
    const HPDF_REAL x = (dx - m.c * y) / m.a;
    OperatorText op;
    if (!op.real(x).text(" ").real(y).text(" Td\012").writeInto(page))
        return;
    m.x += x * m.a + y * m.c;
    m.y += y * m.d + x * m.b;
    attrOf(page)->text_pos = HPDF_Point { m.x, m.y };
    showText(page, text, length);
}

void setLineWidth(HPDF_Page page, HPDF_REAL width)
{
    if (HPDF_Page_GetLineWidth(page) != width)
        HPDF_Page_SetLineWidth(page, width);
}

// A dash of at most one length, none for a solid line.
void setDash(HPDF_Page page, const HPDF_UINT16* pattern, HPDF_UINT count)
{
    const HPDF_DashMode now = HPDF_Page_GetDash(page);
    if (now.num_ptn == count && now.phase == 0 && (count == 0 || now.ptn[0] == pattern[0]))
        return;
    HPDF_Page_SetDash(page, pattern, count, 0);
}

// libHaru sums widths in single precision: a width measured for a text must
// still take the whole text.
constexpr double fitTolerance = 0.001;

bool drawsFill(const QColor& color)
{
    return color.isValid() && color.alpha() != 0;
}

// A run's bytes in its font's set, ended by a NUL, as libHaru reads a text:
// up to its first NUL. The plain ASCII of most report text, which every set
// keeps as it is, goes into room on the stack: each cell is measured and
// drawn several times.
class RunBytes
{
public:
    RunBytes(const QString& text, QTextCodec* codec)
    {
        if (!codec || !PdfEncoding::IsAscii(text)) {
            PdfEncoding::Encode(text, &encoded, codec);
            begin = encoded.constData();
            count = int(qstrlen(begin));
            return;
        }
        const int n = text.size();
        ascii.resize(n + 1);
        for (int i = 0; i < n; ++i)
            ascii[i] = char(text.at(i).unicode());
        ascii[n] = '\0';
        begin = ascii.constData();
        count = int(qstrlen(begin));
    }

    const char* data() const { return begin; }
    const HPDF_BYTE* bytes() const { return reinterpret_cast<const HPDF_BYTE*>(begin); }
    int size() const { return count; }

private:
    QVarLengthArray<char, 256> ascii;
    QByteArray encoded;
    const char* begin = nullptr;
    int count = 0;
};

} // namespace

struct PdfDevice::ConcatLine
{
    std::array<std::uint32_t, 6> bits {};
    // 0 for an empty slot.
    std::uint8_t size = 0;
    // Six numbers of at most 12 characters, their spaces and " cm".
    char text[91];
};

namespace {

constexpr int ConcatSlotBits = 10;

// The operator's text as libHaru composes it, its numbers formatted as the
// library formats them; false where it would not fit the slot.
bool composeConcat(const HPDF_REAL (&m)[6], char* out, std::uint8_t& size, int room)
{
    char buffer[HPDF_TMP_BUF_SIZ];
    std::memset(buffer, 0, sizeof(buffer));
    char* const end = buffer + HPDF_TMP_BUF_SIZ - 1;
    char* p = buffer;
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            *p++ = ' ';
        p = HPDF_FToA(p, m[i], end);
    }
    HPDF_StrCpy(p, " cm\012", end);
    const size_t length = std::strlen(buffer);
    if (length == 0 || length > size_t(room))
        return false;
    std::memcpy(out, buffer, length);
    size = std::uint8_t(length);
    return true;
}

} // namespace

PdfDevice::PdfLink::PdfLink(const QString& name, HPDF_Page page, const HPDF_Rect& rect)
    : name(name)
    , page(page)
    , rect(rect)
{
}

PdfDevice::PdfDevice(HPDF_Doc doc, PdfEncoding::CharacterSet charSet)
    : doc(doc)
    , charSet(charSet)
{
    LoadUtf8Resources();
}

PdfDevice::~PdfDevice()
{
    for (HPDF_GState state : freeStates)
        HPDF_FreeMem(stateMemory, state);
}

// The document's fields read as libHaru's own checks read them: every view
// drawn asks for the page several times, and each of the library's calls
// validated the document twice over.
bool PdfDevice::usable() const
{
    return doc && doc->sig_bytes == HPDF_SIG_BYTES && doc->error.error_no == HPDF_OK;
}

HPDF_Page PdfDevice::GetCurrentPage() const
{
    if (!usable())
        return nullptr;
    // The library raises its error for a document without a catalog.
    return doc->catalog ? doc->cur_page : HPDF_GetCurrentPage(doc);
}

HPDF_Page PdfDevice::preparedPage() const
{
    HPDF_Page page = GetCurrentPage();
    if (!page || page == originMoved)
        return page;
    setOriginPos(page);
    return usable() ? page : nullptr;
}

void PdfDevice::setOriginPos(HPDF_Page page) const
{
    if (!page || page == originMoved)
        return;
    originMoved = page;
    HPDF_Page_Concat(page, 1, 0, 0, 1, 0, HPDF_Page_GetHeight(page));
}

void PdfDevice::LoadChineseResources() const
{
    if (chineseLoaded || !usable())
        return;
    chineseLoaded = true;
    HPDF_UseCNSEncodings(doc);
    HPDF_UseCNSFonts(doc);
}

void PdfDevice::LoadJapaneseResources() const
{
    if (japaneseLoaded || !usable())
        return;
    japaneseLoaded = true;
    HPDF_UseJPEncodings(doc);
    HPDF_UseJPFonts(doc);
}

void PdfDevice::LoadKoreanResources() const
{
    if (koreanLoaded || !usable())
        return;
    koreanLoaded = true;
    HPDF_UseKREncodings(doc);
    HPDF_UseKRFonts(doc);
}

void PdfDevice::LoadUtf8Resources() const
{
    if (utf8Loaded || !usable())
        return;
    utf8Loaded = true;
    HPDF_UseUTFEncodings(doc);
}

HPDF_Page PdfDevice::AddPage(const QSizeF& size)
{
    if (invalidPageSize(size))
        qWarning("Report layout: invalid page size");
    if (!usable())
        return nullptr;
    HPDF_Page page = HPDF_AddPage(doc);
    if (page) {
        HPDF_Page_SetWidth(page, pageSide(size.width(), a4Width));
        HPDF_Page_SetHeight(page, pageSide(size.height(), a4Height));
    }
    return usable() ? page : nullptr;
}

void PdfDevice::SetPageSize(const QSizeF& size)
{
    HPDF_Page page = GetCurrentPage();
    if (!page)
        return;
    if (invalidPageSize(size))
        qWarning("Report layout: invalid page size");
    const HPDF_REAL before = HPDF_Page_GetHeight(page);
    HPDF_Page_SetWidth(page, pageSide(size.width(), a4Width));
    HPDF_Page_SetHeight(page, pageSide(size.height(), a4Height));
    // An origin already moved with the old height moves by the difference:
    // moving it by the whole height again would put everything above the
    // page.
    if (page != originMoved)
        setOriginPos(page);
    else if (HPDF_Page_GetHeight(page) != before)
        HPDF_Page_Concat(page, 1, 0, 0, 1, 0, HPDF_Page_GetHeight(page) - before);
}

void PdfDevice::SetApplicationFontFolder(const QString& folder)
{
    fontManager.setApplicationFontFolder(folder);
}

void PdfDevice::SetFileProvider(IFileProvider* provider)
{
    fileProvider = provider;
}

IBaseFont* PdfDevice::GetFont(const QString& family, double size, bool bold, bool italic) const
{
    return GetPdfFont(
        family.isEmpty() ? QStringLiteral("helvetica") : family, size, bold, italic, QString());
}

IBaseImage* PdfDevice::GetImage(const QString& path) const
{
    if (PdfImage* known = images.value(path))
        return known;
    QIODevice* data = fileProvider ? fileProvider->GetDevice(path) : nullptr;
    auto image = data ? std::make_unique<PdfImage>(doc, data) : std::make_unique<PdfImage>(doc);
    image->setPath(path);
    PdfImage* result = image.get();
    ownedImages.push_back(std::move(image));
    images.insert(path, result);
    return result;
}

bool PdfDevice::emulatedBold(const IBaseFont* requested, const PdfFont* font) const
{
    return requested->IsBold() && !font->IsRawFontBold();
}

PdfDevice::TextRuns PdfDevice::textRuns(const IBaseFont* font, const QString& raw) const
{
    // Most report text is plain ASCII, which the first set holds whole.
    if (PdfEncoding::IsAscii(raw) && !raw.contains(QLatin1Char('\t'))) {
        const PdfFont* whole = GetPdfFont(font->GetFamilyName(), font->GetSize(), font->IsBold(),
            font->IsItalic(), PdfEncoding::ForSet(PdfEncoding::CentralEurope, this));
        if (!whole || !whole->Valid())
            return {};
        return { { raw, whole } };
    }
    QString text = raw;
    // The faces have no glyph for a tab: it would vanish between two words.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QList<PdfEncoding::Run> runs = PdfEncoding::SplitRuns(text);
    if (runs.size() <= 1) {
        const PdfFont* whole = GetPdfFont(font, text);
        if (!whole || !whole->Valid())
            return {};
        return { { text, whole } };
    }
    TextRuns out;
    out.reserve(runs.size());
    for (const PdfEncoding::Run& run : runs) {
        const PdfFont* each = GetPdfFont(font->GetFamilyName(), font->GetSize(), font->IsBold(),
            font->IsItalic(), PdfEncoding::ForSet(run.set, this));
        if (!each || !each->Valid())
            return {};
        out.push_back({ text.mid(run.from, run.length), each });
    }
    return out;
}

double PdfDevice::runWidth(const IBaseFont* requested, const TextRun& run) const
{
    const double size = drawableSize(run.font->GetSize());
    if (size == 0)
        return 0;
    const RunBytes bytes(run.text, PdfEncoding::GetCodec(run.font->GetCharSet()));
    // Measured on the font rather than the page, so that measuring writes
    // nothing into the page; the spacing is the page's, as for drawing.
    HPDF_Page page = GetCurrentPage();
    const double charSpace = page ? HPDF_Page_GetCharSpace(page) : 0;
    const double wordSpace = page ? HPDF_Page_GetWordSpace(page) : 0;
    const HPDF_TextWidth measured = HPDF_Font_TextWidth(
        HPDF_Font(run.font->GetHandle()), bytes.bytes(), HPDF_UINT(bytes.size()));
    double width = measured.width * size / 1000 + charSpace * measured.numchars
        + wordSpace * measured.numspace;
    if (emulatedBold(requested, run.font))
        width += EMULATED_BOLD_CHAR_SPACE_ADJ * run.text.size();
    return width;
}

QSizeF PdfDevice::GetTextMeasure(const IBaseFont* font, const QString& text) const
{
    if (!font || !usable())
        return QSizeF(0, 0);
    const TextRuns runs = textRuns(font, text);
    if (runs.empty())
        return QSizeF(0, 0);
    const double size = drawableSize(runs.front().font->GetSize());
    if (refusedSize(size)) {
        refuseSize(*runs.front().font);
        return QSizeF(0, 0);
    }
    if (size == 0)
        return QSizeF(0, 0);
    double width = 0;
    for (const TextRun& run : runs)
        width += runWidth(font, run);
    return QSizeF(width, size);
}

void PdfDevice::refuseSize(const PdfFont& font) const
{
    // Measured as drawn: setting the font on the page lets libHaru refuse
    // the size, which fails the file.
    if (HPDF_Page page = GetCurrentPage())
        HPDF_Page_SetFontAndSize(page, HPDF_Font(font.GetHandle()), HPDF_REAL(font.GetSize()));
}

int PdfDevice::runExtend(const IBaseFont* requested, const TextRun& run, double width) const
{
    const double size = drawableSize(run.font->GetSize());
    const RunBytes bytes(run.text, PdfEncoding::GetCodec(run.font->GetCharSet()));
    HPDF_Page page = GetCurrentPage();
    double charSpace = page ? HPDF_Page_GetCharSpace(page) : 0;
    const double wordSpace = page ? HPDF_Page_GetWordSpace(page) : 0;
    if (emulatedBold(requested, run.font))
        charSpace += EMULATED_BOLD_CHAR_SPACE_ADJ;
    const HPDF_BYTE* data = bytes.bytes();
    const HPDF_Font handle = HPDF_Font(run.font->GetHandle());
    const HPDF_UINT fitting = HPDF_Font_MeasureText(handle, data, HPDF_UINT(bytes.size()),
        HPDF_REAL(std::clamp(width, -1e9, 1e9) + fitTolerance), HPDF_REAL(size),
        HPDF_REAL(charSpace), HPDF_REAL(wordSpace), HPDF_FALSE, nullptr);
    if (fitting == 0)
        return -1;
    return int(HPDF_Font_TextWidth(handle, data, fitting).numchars);
}

int PdfDevice::GetTextExtend(const IBaseFont* font, const QString& text, double width) const
{
    if (!font || !usable())
        return text.size();
    const TextRuns runs = textRuns(font, text);
    const double size = runs.empty() ? 0 : drawableSize(runs.front().font->GetSize());
    if (refusedSize(size))
        refuseSize(*runs.front().font);
    if (size == 0 || refusedSize(size) || !finite(width))
        return text.size();
    int count = 0;
    double left = width;
    for (int r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const double runW = runWidth(font, run);
        if (r + 1 < runs.size() && runW <= left + fitTolerance) {
            count += run.text.size();
            left -= runW;
            continue;
        }
        const int fits = runExtend(font, run, left);
        if (fits < 0 && r == 0)
            return text.size();
        count += std::max(fits, 0);
        break;
    }
    // Characters of the library and of the text may differ (composed
    // accents, surrogate pairs); never split a pair nor run past the end.
    count = std::clamp(count, 1, int(text.size()));
    if (count < text.size() && text.at(count - 1).isHighSurrogate())
        count = count > 1 ? count - 1 : count + 1;
    return count;
}

double PdfDevice::GetTextLeading(const IBaseFont* font) const
{
    if (!font || !font->GetHandle() || !usable())
        return 0;
    const double size = drawableSize(font->GetSize());
    const HPDF_Box box = HPDF_Font_GetBBox(HPDF_Font(font->GetHandle()));
    return size + size * (box.top + box.bottom) / 1000;
}

double PdfDevice::GetTextBaseLine(const IBaseFont* font) const
{
    if (!font || !font->GetHandle() || !usable())
        return 0;
    return drawableSize(font->GetSize()) * HPDF_Font_GetAscent(HPDF_Font(font->GetHandle())) / 1000;
}

void PdfDevice::DrawText(
    const QString& text, const QRectF& rect, const IBaseFont* font, const QColor& color, bool)
{
    if (!font || !usable() || !finite(rect.topLeft()))
        return;
    const TextRuns runs = textRuns(font, text);
    HPDF_Page page = preparedPage();
    if (runs.empty() || !page)
        return;
    // One baseline for every run of the line.
    const double baseline = GetTextBaseLine(runs.front().font);
    const auto y = HPDF_REAL(-(rect.y() + baseline));
    double x = rect.x();
    for (const TextRun& run : runs) {
        const double size = run.font->GetSize();
        if (!finite(size))
            return;
        const RunBytes bytes(run.text, PdfEncoding::GetCodec(run.font->GetCharSet()));
        const HPDF_REAL savedCharSpace = HPDF_Page_GetCharSpace(page);
        const bool bold = emulatedBold(font, run.font);
        const bool italic = font->IsItalic() && !run.font->IsRawFontItalic();
        setFontAndSize(page, HPDF_Font(run.font->GetHandle()), HPDF_REAL(size));
        setFill(page, color);
        beginText(page);
        if (bold) {
            HPDF_Page_SetTextRenderingMode(page, HPDF_FILL_THEN_STROKE);
            setLineWidth(page, EMULATED_BOLD_LINE_WIDTH);
            setStroke(page, color);
            HPDF_Page_SetCharSpace(page, savedCharSpace + EMULATED_BOLD_CHAR_SPACE_ADJ);
        }
        if (italic) {
            // The slanted matrix carries the position: one operator places
            // and slants the run.
            HPDF_Page_SetTextMatrix(page, 1, 0, EMULATED_ITALIC_SLANT, 1, HPDF_REAL(x), y);
            HPDF_Page_ShowText(page, bytes.data());
        } else {
            textOut(page, HPDF_REAL(x), y, bytes.data(), bytes.size());
        }
        if (bold) {
            HPDF_Page_SetCharSpace(page, savedCharSpace);
            // Later text of the same view is not bold.
            HPDF_Page_SetTextRenderingMode(page, HPDF_FILL);
        }
        endText(page);
        if (runs.size() > 1)
            x += runWidth(font, run);
    }
}

void PdfDevice::DrawLine(
    QColor color, double width, LineStyle style, const QPointF& from, const QPointF& to)
{
    if (!finite(from) || !finite(to) || !finite(width))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    setStroke(page, color);
    setLineWidth(page, HPDF_REAL(width));
    if (HPDF_Page_GetLineCap(page) != HPDF_ROUND_END)
        HPDF_Page_SetLineCap(page, HPDF_ROUND_END);
    static const HPDF_UINT16 dashed[] = { 3 };
    static const HPDF_UINT16 dotted[] = { 1 };
    if (style == DashedLine)
        setDash(page, dashed, 1);
    else if (style == DottedLine)
        setDash(page, dotted, 1);
    else
        setDash(page, nullptr, 0);
    HPDF_Page_MoveTo(page, HPDF_REAL(from.x()), HPDF_REAL(-from.y()));
    HPDF_Page_LineTo(page, HPDF_REAL(to.x()), HPDF_REAL(-to.y()));
    HPDF_Page_Stroke(page);
}

void PdfDevice::DrawFill(const QColor& color, const QRectF& rect)
{
    if (!drawsFill(color) || !finite(rect))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    setFill(page, color);
    HPDF_Page_Rectangle(page, HPDF_REAL(rect.x()), HPDF_REAL(-rect.y() - rect.height()),
        HPDF_REAL(rect.width()), HPDF_REAL(rect.height()));
    HPDF_Page_Fill(page);
}

void PdfDevice::DrawEllipse(const QColor& color, const QRectF& rect)
{
    if (!drawsFill(color) || !finite(rect))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    setFill(page, color);
    HPDF_Page_Ellipse(page, HPDF_REAL(rect.x() + rect.width() / 2),
        HPDF_REAL(-(rect.y() + rect.height() / 2)), HPDF_REAL(std::abs(rect.width()) / 2),
        HPDF_REAL(std::abs(rect.height()) / 2));
    HPDF_Page_Fill(page);
}

void PdfDevice::DrawImage(const IBaseImage* image, const QRectF& rect, bool, bool)
{
    if (!finite(rect))
        return;
    if (!image || !image->Valid()) {
        DrawImagePlaceholder(image, rect);
        return;
    }
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    HPDF_Page_DrawImage(page, HPDF_Image(image->GetHandle()), HPDF_REAL(rect.x()),
        HPDF_REAL(-rect.y() - rect.height()), HPDF_REAL(rect.width()), HPDF_REAL(rect.height()));
}

void PdfDevice::ConcatTransformation(const QTransform& t)
{
    if (!finite(t.m11()) || !finite(t.m12()) || !finite(t.m21()) || !finite(t.m22())
        || !finite(t.dx()) || !finite(t.dy()))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    const HPDF_REAL m[6] = { HPDF_REAL(t.m11()), HPDF_REAL(-t.m12()), HPDF_REAL(-t.m21()),
        HPDF_REAL(t.m22()), HPDF_REAL(t.dx()), HPDF_REAL(-t.dy()) };
    concat(page, m);
}

void PdfDevice::concat(HPDF_Page page, const HPDF_REAL (&m)[6]) const
{
    if (HPDF_Page_CheckState(page, HPDF_GMODE_PAGE_DESCRIPTION) != HPDF_OK)
        return;
    if (concatLines.empty())
        concatLines.resize(size_t(1) << ConcatSlotBits);
    std::array<std::uint32_t, 6> bits;
    std::memcpy(bits.data(), m, sizeof(m));
    std::uint32_t hash = 0;
    for (const std::uint32_t b : bits)
        hash = (hash ^ b) * 0x9E3779B1u;
    ConcatLine& line = concatLines[hash >> (32 - ConcatSlotBits)];
    if (line.size == 0 || line.bits != bits) {
        line.size = 0;
        if (!composeConcat(m, line.text, line.size, int(sizeof(line.text)))) {
            HPDF_Page_Concat(page, m[0], m[1], m[2], m[3], m[4], m[5]);
            return;
        }
        line.bits = bits;
    }
    auto* attr = static_cast<HPDF_PageAttr>(page->attr);
    if (HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>(line.text), line.size)
        != HPDF_OK) {
        HPDF_CheckError(page->error);
        return;
    }
    // libHaru's own arithmetic, in single precision and in its order: links
    // and bookmarks are placed by this matrix.
    HPDF_TransMatrix& tm = attr->gstate->trans_matrix;
    const HPDF_TransMatrix was = tm;
    const HPDF_REAL a = m[0], b = m[1], c = m[2], d = m[3], x = m[4], y = m[5];
    tm.a = was.a * a + was.b * c;
    tm.b = was.a * b + was.b * d;
    tm.c = was.c * a + was.d * c;
    tm.d = was.c * b + was.d * d;
    tm.x = was.x + x * was.a + y * was.c;
    tm.y = was.y + x * was.b + y * was.d;
}

void PdfDevice::SaveTransformation()
{
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    if (HPDF_Page_GetGStateDepth(page) >= HPDF_LIMIT_MAX_GSTATE)
        qWarning("LibHaru: maximum state depth achieved");
    saveState(page);
}

void PdfDevice::saveState(HPDF_Page page)
{
    if (HPDF_Page_CheckState(page, HPDF_GMODE_PAGE_DESCRIPTION) != HPDF_OK)
        return;
    auto* attr = static_cast<HPDF_PageAttr>(page->attr);
    HPDF_GState current = attr->gstate;
    // libHaru refuses the save beyond its limit itself.
    if (!current || current->depth >= HPDF_LIMIT_MAX_GSTATE
        || (stateMemory && stateMemory != page->mmgr)) {
        HPDF_Page_GSave(page);
        return;
    }
    HPDF_GState state = nullptr;
    if (!freeStates.empty()) {
        state = freeStates.back();
        freeStates.pop_back();
    } else {
        state = static_cast<HPDF_GState>(HPDF_GetMem(page->mmgr, sizeof(HPDF_GState_Rec)));
        if (!state) {
            HPDF_CheckError(page->error);
            return;
        }
        stateMemory = page->mmgr;
    }
    // The library copies every setting of the state into the new one.
    *state = *current;
    state->prev = current;
    state->depth = current->depth + 1;
    if (HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>("q\012"), 2)
        != HPDF_OK) {
        freeStates.push_back(state);
        HPDF_CheckError(page->error);
        return;
    }
    attr->gstate = state;
}

void PdfDevice::RestoreTrasformation()
{
    if (HPDF_Page page = GetCurrentPage())
        restoreState(page);
}

void PdfDevice::restoreState(HPDF_Page page)
{
    if (HPDF_Page_CheckState(page, HPDF_GMODE_PAGE_DESCRIPTION) != HPDF_OK)
        return;
    auto* attr = static_cast<HPDF_PageAttr>(page->attr);
    HPDF_GState saved = attr->gstate;
    // Without a saved state libHaru raises its error.
    if (!saved || !saved->prev || (stateMemory && stateMemory != page->mmgr)) {
        HPDF_Page_GRestore(page);
        return;
    }
    // As the library, the state goes before the operator is written. A
    // record the library allocated is the document's memory as well.
    attr->gstate = saved->prev;
    stateMemory = page->mmgr;
    freeStates.push_back(saved);
    if (HPDF_Stream_Write(attr->stream, reinterpret_cast<const HPDF_BYTE*>("Q\012"), 2)
        != HPDF_OK)
        HPDF_CheckError(page->error);
}

void PdfDevice::SetClip(const QRectF& rect)
{
    if (!finite(rect))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    HPDF_Page_Rectangle(page, HPDF_REAL(rect.x()), HPDF_REAL(-rect.y() - rect.height()),
        HPDF_REAL(rect.width()), HPDF_REAL(rect.height()));
    HPDF_Page_Clip(page);
    HPDF_Page_EndPath(page);
}

QPointF PdfDevice::toPagePoint(const QPointF& pos) const
{
    HPDF_Page page = GetCurrentPage();
    if (!page)
        return QPointF(0, 0);
    const HPDF_TransMatrix m = HPDF_Page_GetTransMatrix(page);
    const double x = pos.x();
    const double y = -pos.y();
    return QPointF(m.a * x + m.c * y + m.x, m.b * x + m.d * y + m.y);
}

void PdfDevice::CreateBookmark(const QString& name, const QPointF& pos)
{
    if (bookmarks.contains(name) || !finite(pos))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    HPDF_Destination destination = HPDF_Page_CreateDestination(page);
    if (!destination)
        return;
    HPDF_Destination_SetFitH(destination, HPDF_REAL(toPagePoint(pos).y() + 30));
    if (usable())
        bookmarks.insert(name, destination);
}

void PdfDevice::CreateLink(const QString& name, const QRectF& rect)
{
    if (!finite(rect))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    const QPointF p1 = toPagePoint(rect.topLeft());
    const QPointF p2 = toPagePoint(rect.bottomRight());
    linkPages.insert(page);
    links.append(PdfLink(name, page,
        HPDF_Rect { HPDF_REAL(p1.x()), HPDF_REAL(p2.y()), HPDF_REAL(p2.x()), HPDF_REAL(p1.y()) }));
}

void PdfDevice::CreateUrlLink(const QString& url, const QRectF& rect)
{
    if (!finite(rect))
        return;
    HPDF_Page page = preparedPage();
    if (!page)
        return;
    const QPointF p1 = toPagePoint(rect.topLeft());
    const QPointF p2 = toPagePoint(rect.bottomRight());
    const HPDF_Rect area { HPDF_REAL(p1.x()), HPDF_REAL(p2.y()), HPDF_REAL(p2.x()),
        HPDF_REAL(p1.y()) };
    HPDF_Annotation annotation = HPDF_Page_CreateURILinkAnnot(page, area, url.toUtf8().constData());
    if (annotation)
        HPDF_LinkAnnot_SetBorderStyle(annotation, 0, 0, 0);
}

void PdfDevice::ConnectLinks()
{
    for (const PdfLink& link : qAsConst(links)) {
        if (!usable())
            return;
        if (HPDF_Destination destination = bookmarks.value(link.name))
            HPDF_Page_CreateLinkAnnot(link.page, link.rect, destination);
    }
    links.clear();
    linkPages.clear();
}

void PdfDevice::Finalize()
{
    ConnectLinks();
}

} // namespace Report
