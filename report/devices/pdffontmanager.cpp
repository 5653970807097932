/*
 * Builds one list of font files from several folders and picks the entry that best fits a
 * requested family, weight and style. The first findFont call triggers the scan; each later one
 * only walks the list. The order of scanning matters, because on equal scores the earlier entry
 * wins: Type 1 files come first, then TrueType files, in both cases starting from the application
 * folder.
 */
#include "report/devices/pdffontmanager.h"

#include "report/devices/truetypeface.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRawFont>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtEndian>

#include <optional>

namespace Report {

namespace {

// Case is left alone here, so callers must compare without it: "DejaVu Sans-Mono" becomes
// "DejaVuSansMono".
QString normalisedFamily(QString family)
{
    static const QRegularExpression separators(QStringLiteral("[ -]"));
    return family.remove(separators);
}

// The weight class of the font's OS/2 table on Qt's scale: the raw font
// tells only bold or not, so a light face would pass for a regular one.
int fontWeight(const QRawFont& raw)
{
    // The weight class is the big-endian 16-bit value at offset 4, so six bytes must be there; a
    // shorter or absent table falls back to Qt's own weight.
    const QByteArray os2 = raw.fontTable("OS/2");
    if (os2.size() < 6)
        return raw.weight();
    return TrueTypeFace::QtWeight(qFromBigEndian<quint16>(os2.constData() + 4), raw.weight());
}

// An oblique face matches neither request and so earns no style points.
bool styleMatches(const PdfFontManager::PdfFontItem& item, bool italic)
{
    return italic ? item.style == QFont::StyleItalic : item.style == QFont::StyleNormal;
}

} // namespace

PdfFontManager::PdfFontItem::PdfFontItem(
    const QString& path, const QString& family, int weight, QFont::Style style)
    : valid(true)
    , path(path)
    , family(family)
    , style(style)
    , weight(weight)
{
}

PdfFontManager::~PdfFontManager() = default;

void PdfFontManager::loadFonts()
{
    if (loaded)
        return;
    // Set before scanning, so a scan that finds nothing is not repeated on every search.
    loaded = true;
    loadFontsType1();
    loadFontsTrueType();
}

void PdfFontManager::loadFontsType1()
{
    if (!applicationFontFolder.isEmpty())
        addFonts(applicationFontFolder, { QStringLiteral("*.pfa"), QStringLiteral("*.pfb") });
}

void PdfFontManager::loadFontsTrueType()
{
    const QStringList filters { QStringLiteral("*.ttf"), QStringLiteral("*.ttc") };
    if (!applicationFontFolder.isEmpty())
        addFonts(applicationFontFolder, filters);
    // A file reached through two of these folders is listed twice, which changes no result, as
    // findFont keeps the first of equals.
    addFonts(QStandardPaths::writableLocation(QStandardPaths::FontsLocation), filters);
    addFonts(QStringLiteral("/Library/Fonts"), filters);
    addFonts(QDir::homePath() + QStringLiteral("/Library/Fonts"), filters);
}

void PdfFontManager::addFonts(const QString& folder, const QStringList& filters)
{
    if (!QFileInfo(folder).isDir())
        return;
    QStringList paths;
    QDirIterator it(folder, filters, QDir::Files);
    while (it.hasNext())
        paths << QFileInfo(it.next()).absoluteFilePath();
    for (const QString& path : qAsConst(paths)) {
        if (path.contains(QLatin1String("seguiemj.ttf")))
            continue;
        // Qt's loader is only the fallback for files this reader declines.
        if (const std::optional<TrueTypeFace> face = TrueTypeFace::Read(path)) {
            fontItems.append(PdfFontItem(path, face->family, face->weight, face->style));
            continue;
        }
        QRawFont raw;
        raw.loadFromFile(path, 10, QFont::PreferDefaultHinting);
        if (raw.isValid())
            fontItems.append(PdfFontItem(path, raw.familyName(), fontWeight(raw), raw.style()));
    }
}

PdfFontManager::PdfFontItem PdfFontManager::findFont(const QString& family, bool bold, bool italic)
{
    loadFonts();
    PdfFontItem best;
    int bestScore = 0;
    for (const PdfFontItem& item : qAsConst(fontItems)) {
        const int score = fontMatch(item, family, bold, italic);
        // Strictly greater: a score of 0 never replaces the invalid default, and ties keep the
        // earlier file.
        if (score > bestScore) {
            best = item;
            bestScore = score;
        }
    }
    return best;
}

int PdfFontManager::fontMatch(
    const PdfFontItem& item, const QString& family, bool bold, bool italic)
{
    if (normalisedFamily(item.family).compare(normalisedFamily(family), Qt::CaseInsensitive) != 0)
        return 0;
    int score;
    // For a bold request, weight 75 gives 4, 63 gives 3 and 50 gives 2. With the style's 2 points,
    // a regular italic (2 + 2) ties with a bold upright (4) when bold italic is wanted.
    if (bold)
        score = item.weight == QFont::Bold ? 4 : (item.weight > 62 ? 3 : 2);
    else
        score = item.weight == QFont::Normal ? 4 : (item.weight < QFont::Normal ? 3 : 2);
    if (styleMatches(item, italic))
        score += 2;
    return score;
}

int PdfFontManager::simpleFontMatch(
    const PdfFontItem& item, const QString& family, bool bold, bool italic)
{
    const QString requested = normalisedFamily(family);
    int score;
    if (item.family.compare(requested, Qt::CaseInsensitive) == 0)
        score = 16;
    else if (item.family.startsWith(requested, Qt::CaseInsensitive)
             || requested.startsWith(item.family, Qt::CaseInsensitive))
        score = 8;
    else
        return 0;
    // Weight and style add at most 4, so a prefix match ends at 12 at most, below the 16 of an
    // equal name.
    if (bold)
        score += item.weight == QFont::Bold ? 2 : (item.weight > 62 ? 1 : 0);
    else
        score += item.weight == QFont::Normal ? 2 : (item.weight < QFont::Normal ? 1 : 0);
    if (styleMatches(item, italic))
        score += 2;
    return score;
}

} // namespace Report
