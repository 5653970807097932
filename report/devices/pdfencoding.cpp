/*
 * Picks a character set that can hold a text and converts the text to that set's bytes. Each set
 * pairs a Qt codec, which makes the bytes, with a libHaru encoder name, under which the font reads
 * them. GetEncoding and SplitRuns test the sets in ascending number with Encode, so the order of
 * the enumeration decides which set wins. Codecs and encodings are made on first use and kept in
 * static tables shared by all devices.
 */
#include "report/devices/pdfencoding.h"

#include "report/devices/pdfdevice.h"

#include <QByteArray>
#include <QString>
#include <QTextCodec>

#include <array>

namespace Report {

namespace {

// Has to agree with GetCharSetName set by set: bytes made by Windows-1251 are read through CP1251,
// and a mismatch would print other characters.
const char* codecName(int set)
{
    switch (set) {
    case PdfEncoding::Cyrillic:
        return "Windows-1251";
    case PdfEncoding::Arabic:
        return "Windows-1256";
    case PdfEncoding::Greek:
        return "Windows-1253";
    case PdfEncoding::Hebrew:
        return "Windows-1255";
    case PdfEncoding::Thai:
        return "TIS-620";
    case PdfEncoding::Vietnamese:
        return "Windows-1258";
    case PdfEncoding::Chinese:
        return "GBK";
    case PdfEncoding::Japanese:
        return "EUC-JP";
    case PdfEncoding::Korean:
        return "EUC-KR";
    case PdfEncoding::Utf8:
        return "UTF-8";
    default:
        // The central-European set keeps Windows-1252 as well.
        return "Windows-1252";
    }
}

// The shared encoding of a set, built when first asked for. The number is used as an index
// unchecked, so callers must stay within Default to Korean.
const PdfEncoding& candidate(int set)
{
    static std::array<PdfEncoding, 11> candidates;
    // A separate flag is needed because an unfilled element is already a working encoding, only
    // one for the default set.
    static std::array<bool, 11> ready {};
    if (!ready[set]) {
        candidates[set] = PdfEncoding(PdfEncoding::CharacterSet(set), nullptr);
        ready[set] = true;
    }
    return candidates[set];
}

} // namespace

PdfEncoding::PdfEncoding()
    : charSet(Default)
    , codec(GetCodec(Default))
{
}

PdfEncoding::PdfEncoding(CharacterSet set, QTextCodec* codec)
    : charSet(set)
    , codec(codec ? codec : GetCodec(set))
{
}

const char* PdfEncoding::GetCharSetName() const
{
    return GetCharSetName(charSet);
}

const char* PdfEncoding::GetCharSetName(int set)
{
    switch (set) {
    case Cyrillic:
        return "CP1251";
    case Arabic:
        return "CP1256";
    case Greek:
        return "CP1253";
    case Hebrew:
        return "CP1255";
    case Thai:
        return "ISO8859-11";
    case Vietnamese:
        return "CP1258";
    case Chinese:
        return "GBK-EUC-H";
    case Japanese:
        return "EUC-H";
    case Korean:
        return "KSC-EUC-H";
    case Utf8:
        return "UTF-8";
    default:
        return "CP1252";
    }
}

bool PdfEncoding::Encode(const QString& text, QByteArray* bytes) const
{
    return Encode(text, bytes, codec);
}

// Tells whether the codec can hold the whole text and, if asked, delivers the bytes. Callers that
// only test a set pass null for the bytes.
bool PdfEncoding::Encode(const QString& text, QByteArray* bytes, QTextCodec* codec)
{
    if (bytes)
        bytes->clear();
    if (text.isEmpty())
        return true;
    if (!codec)
        return false;
    // Every codec of the sets keeps ASCII as it is, and ICU's converters
    // are slow to set up for the short texts of a report.
    if (IsAscii(text)) {
        if (bytes)
            *bytes = text.toLatin1();
        return true;
    }
    // Composing first lets more texts fit: "e" followed by a combining acute becomes one "é",
    // which Windows-1252 has, while it has no combining acute.
    const QString composed = text.normalized(QString::NormalizationForm_C);
    const bool ok = codec->canEncode(composed);
    // Filled even when the result is false; the codec then puts substitutes for what it cannot
    // encode.
    if (bytes)
        *bytes = codec->fromUnicode(composed);
    return ok;
}

bool PdfEncoding::EncodeUTF8(const QString& text, QByteArray* bytes)
{
    if (bytes)
        *bytes = text.toUtf8();
    return true;
}

bool PdfEncoding::IsAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

QTextCodec* PdfEncoding::GetCodec(int set)
{
    // Looking a codec up by name costs more than measuring the text, and
    // every text measured asks; Qt keeps its codecs for the program's life.
    static std::array<QTextCodec*, Utf8 + 1> codecs {};
    // An unknown number must become a valid index before the table is read.
    if (set < 0 || set > Utf8)
        set = Default;
    // A codec Qt does not have stays null and is looked up again next time; Encode then rejects
    // non-ASCII text for that set.
    if (!codecs[set])
        codecs[set] = QTextCodec::codecForName(codecName(set));
    return codecs[set];
}

PdfEncoding PdfEncoding::GetEncoding(const QString& text, const PdfDevice* device, int)
{
    if (IsAscii(text))
        return candidate(CentralEurope);
    // The single-byte sets come before the CJK ones. GBK also contains the Russian letters, so
    // trying it earlier would print Russian text with a Chinese face.
    for (int set = CentralEurope; set <= Korean; ++set) {
        const PdfEncoding& encoding = candidate(set);
        if (!Encode(text, nullptr, encoding.codec))
            continue;
        // The CJK encoders and faces must be enabled in the document before a font is requested
        // with them. Without a device only the choice is made.
        if (device) {
            if (set == Chinese)
                device->LoadChineseResources();
            else if (set == Japanese)
                device->LoadJapaneseResources();
            else if (set == Korean)
                device->LoadKoreanResources();
        }
        return encoding;
    }
    // No set holds the whole text, so converting it with this encoding leaves substitutes.
    return defaultEncoding();
}

const PdfEncoding& PdfEncoding::defaultEncoding()
{
    return candidate(Default);
}

PdfEncoding PdfEncoding::ForSet(int set, const PdfDevice* device)
{
    if (set < Default || set > Korean)
        return defaultEncoding();
    if (device) {
        if (set == Chinese)
            device->LoadChineseResources();
        else if (set == Japanese)
            device->LoadJapaneseResources();
        else if (set == Korean)
            device->LoadKoreanResources();
    }
    return candidate(set);
}

// Cuts a text into adjoining runs that cover it from start to end, each with one set. Positions
// and lengths count UTF-16 units. No resources are loaded here.
QList<PdfEncoding::Run> PdfEncoding::SplitRuns(const QString& text)
{
    const auto whole = [&text](int set) {
        return QList<Run> { { 0, int(text.size()), CharacterSet(set) } };
    };
    if (text.isEmpty() || IsAscii(text))
        return whole(CentralEurope);
    // A text goes whole to the first set that holds all of it; only a text
    // no set holds is cut, so that no character prints as a substitute.
    for (int set = CentralEurope; set <= Korean; ++set) {
        if (Encode(text, nullptr, candidate(set).codec))
            return whole(set);
    }
    // Bit n stands for set n.
    constexpr unsigned singleByte = ((1u << (Chinese)) - 1) & ~1u;
    constexpr unsigned every = ((1u << (Korean + 1)) - 1) & ~1u;
    QList<Run> runs;
    // The sets that can still serve the whole current run. It is zero only before the first
    // character.
    unsigned mask = 0;
    int from = 0;
    const auto setOf = [](unsigned bits) {
        for (int set = CentralEurope; set <= Korean; ++set) {
            if (bits & (1u << set))
                return CharacterSet(set);
        }
        return Default;
    };
    for (int i = 0; i < text.size();) {
        // A surrogate pair is tested and kept as one character; cutting between its halves would
        // destroy it.
        const int width
            = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
            ? 2
            : 1;
        const QString character = text.mid(i, width);
        unsigned bits = 0;
        const QChar::Category category = text.at(i).category();
        if (text.at(i).unicode() < 0x80 || category == QChar::Mark_NonSpacing
            || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing) {
            // ASCII and combining marks fit everywhere, so they never start a new run and a mark
            // stays with its base letter.
            bits = every;
        } else {
            for (int set = CentralEurope; set <= Korean; ++set) {
                if (set == Chinese && (bits & singleByte))
                    break;
                if (Encode(character, nullptr, candidate(set).codec))
                    bits |= 1u << set;
            }
            // A CJK set serves only what no single-byte set encodes (the
            // loop stops before them when one does).
            if (bits == 0)
                bits = mask ? mask : every;
        }
        // A cut is made when no set is left in common. For a Russian letter, a space and a Hebrew
        // letter, the space keeps the mask at Cyrillic and the Hebrew letter shares nothing with
        // it: the runs are 0 to 1 as Cyrillic and 2 as Hebrew.
        if (mask && !(mask & bits)) {
            runs.append({ from, i - from, setOf(mask) });
            from = i;
            mask = bits;
        } else {
            mask = mask ? (mask & bits) : bits;
        }
        i += width;
    }
    runs.append({ from, int(text.size()) - from, setOf(mask) });
    // A single run here still has something its CJK set cannot encode, or the first loop would
    // have returned. GetEncoding finds no set either and gives the default one.
    if (runs.size() == 1 && runs.first().set >= Chinese)
        return whole(GetEncoding(text, nullptr).GetCharSet());
    return runs;
}

} // namespace Report
