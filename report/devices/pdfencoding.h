// The character sets in which report text reaches the PDF library: each set
// pairs a Qt codec with the name of libHaru's encoder. A text gets the first
// code page, in a fixed order, that can encode all of it; CJK sets need the
// document's CJK resources, which the choice loads through the PDF device.
// Values are copied freely; the set table is filled once and then only read,
// by the one thread that writes PDF files.
#pragma once

#include <QList>

class QByteArray;
class QString;
class QTextCodec;

namespace Report {

class PdfDevice;

class PdfEncoding
{
public:
    enum CharacterSet {
        Default = 0,
        CentralEurope = 1,
        Cyrillic = 2,
        Arabic = 3,
        Greek = 4,
        Hebrew = 5,
        Thai = 6,
        Vietnamese = 7,
        Chinese = 8,
        Japanese = 9,
        Korean = 10,
        // The set of TrueType fonts; never chosen for a text.
        Utf8 = 13,
    };

    PdfEncoding();
    // A null codec takes the set's own.
    PdfEncoding(CharacterSet set, QTextCodec* codec);

    CharacterSet GetCharSet() const { return charSet; }
    // The libHaru encoder; "CP1252" for sets outside 2 to 13.
    const char* GetCharSetName() const;
    bool Encode(const QString& text, QByteArray* bytes) const;

    // Converts the text in composed normal form; characters the codec cannot
    // encode become its substitute and the result is false. The empty text
    // is encodable; without a codec nothing is produced and the result is
    // false. `bytes` may be null to ask only.
    static bool Encode(const QString& text, QByteArray* bytes, QTextCodec* codec);
    static bool EncodeUTF8(const QString& text, QByteArray* bytes);
    // Plain ASCII: the first candidate set, Windows-1252, holds it as it is,
    // without its codec; most report text is.
    static bool IsAscii(const QString& text);
    static QTextCodec* GetCodec(int set);
    static const char* GetCharSetName(int set);
    // The first of the sets 1 to 10 that encodes the whole text, else the
    // default set. A CJK set loads the device's resources for it.
    static PdfEncoding GetEncoding(const QString& text, const PdfDevice* device, int set = Default);
    static const PdfEncoding& defaultEncoding();
    // The set by number, with its codec; CJK sets load the device's
    // resources as for a chosen text.
    static PdfEncoding ForSet(int set, const PdfDevice* device);

    // A stretch of a text that one set encodes.
    struct Run
    {
        int from;
        int length;
        CharacterSet set;
    };
    // The text cut where no one set encodes its characters together: one
    // run when some set encodes the whole text (the set GetEncoding gives),
    // else runs in the single-byte sets wherever they serve, so that Latin
    // letters beside Greek or Cyrillic ones are not printed in a CJK face.
    // A character no set encodes stays with the run before it.
    static QList<Run> SplitRuns(const QString& text);

private:
    CharacterSet charSet;
    QTextCodec* codec;
};

} // namespace Report
