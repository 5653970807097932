// Finds font files for the PDF device by family name: Type 1 fonts (with
// their metrics file beside them) in the application font folder, TrueType
// fonts and collections in the application folder, the user's fonts folder,
// "/Library/Fonts" and the home folder's "Library/Fonts", each in directory
// order, without subfolders. The folders are
// scanned once, on the first search; a file that cannot be read as a font
// is left out. Used by the one thread of its device.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace Report {

class PdfFontManager
{
public:
    // One font file found by the scan; weights on Qt's scale (50 normal, 75 bold).
    struct PdfFontItem
    {
        PdfFontItem() = default;
        PdfFontItem(const QString& path, const QString& family, int weight, QFont::Style style);

        bool valid = false;
        QString path;
        QString family;
        QFont::Style style = QFont::StyleNormal;
        int weight = QFont::Normal;
    };

    PdfFontManager() = default;
    virtual ~PdfFontManager();

    // Seen only by a scan not yet made.
    void setApplicationFontFolder(const QString& folder) { applicationFontFolder = folder; }
    void loadFonts();
    // The best-scoring file, the first of equal ones; invalid when no family matches.
    PdfFontItem findFont(const QString& family, bool bold, bool italic);
    // 0 for another family (spaces, hyphens and case ignored), else 2 to 6
    // by how near weight and style come.
    static int fontMatch(const PdfFontItem& item, const QString& family, bool bold, bool italic);
    // A looser score, not used by findFont: 16 for the same family (only the
    // request's spaces and hyphens dropped), 8 when one name begins the other,
    // else 0; then up to 2 for the weight and 2 for the style.
    static int simpleFontMatch(const PdfFontItem& item, const QString& family, bool bold, bool italic);

    const QList<PdfFontItem>& items() const { return fontItems; }

private:
    void loadFontsType1();
    void loadFontsTrueType();
    void addFonts(const QString& folder, const QStringList& filters);

    QString applicationFontFolder;
    bool loaded = false;
    QList<PdfFontItem> fontItems;
};

} // namespace Report
