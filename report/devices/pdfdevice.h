// The drawing device that draws a laid-out report into a libHaru document.
// Layout coordinates (points, y downwards from the page's top-left corner)
// are mapped onto each page once its origin has been moved to the top-left
// corner. Text is converted per text to the character set of the font chosen
// for it; fonts come from the font folders or are built-in faces; images are
// read through the file provider only.
//
// Errors: the document's error handler (see ReportPdfOut) throws a
// PdfException for every libHaru error but those of outside data
// (undecodable images, unusable font files); the exception leaves the device
// operation and the layout. Those it lets pass cost that image or font only:
// the device resets them and goes on. A font whose licence forbids embedding
// is caught here and costs that font only. While an error is pending the
// device calls nothing more of libHaru. Page sides and font sizes go to
// libHaru as they are, which refuses those out of its range; only values
// that are no number are kept from it, since its checks let them pass.
//
// The document belongs to the caller. One thread.
#pragma once

#include "report/devices/ibasedevice.h"
#include "report/devices/pdfencoding.h"
#include "report/devices/pdffontmanager.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QVarLengthArray>

#include <hpdf.h>
#include <hpdf_gstate.h>

#include <memory>
#include <vector>

namespace Report {

class PdfFont;
class PdfImage;

class PdfDevice : public IBaseDevice
{
public:
    struct PdfLink
    {
        PdfLink(const QString& name, HPDF_Page page, const HPDF_Rect& rect);

        QString name;
        HPDF_Page page;
        HPDF_Rect rect;
    };

    static constexpr float EMULATED_BOLD_CHAR_SPACE_ADJ = 0.18f;
    static constexpr float EMULATED_BOLD_LINE_WIDTH = 0.31371f;
    static constexpr float EMULATED_ITALIC_SLANT = 0.3333f;

    explicit PdfDevice(HPDF_Doc doc, PdfEncoding::CharacterSet charSet = PdfEncoding::Default);
    ~PdfDevice() override;

    IBaseFont* GetFont(const QString& family, double size, bool bold, bool italic) const override;
    IBaseImage* GetImage(const QString& path) const override;
    QSizeF GetTextMeasure(const IBaseFont* font, const QString& text) const override;
    int GetTextExtend(const IBaseFont* font, const QString& text, double width) const override;
    double GetTextLeading(const IBaseFont* font) const override;
    double GetTextBaseLine(const IBaseFont* font) const override;
    void DrawText(const QString& text, const QRectF& rect, const IBaseFont* font,
        const QColor& color, bool clip) override;
    void DrawLine(QColor color, double width, LineStyle style, const QPointF& from,
        const QPointF& to) override;
    void DrawFill(const QColor& color, const QRectF& rect) override;
    void DrawEllipse(const QColor& color, const QRectF& rect) override;
    void DrawImage(const IBaseImage* image, const QRectF& rect, bool stretch, bool clip) override;
    void ConcatTransformation(const QTransform& transform) override;
    void SaveTransformation() override;
    void RestoreTrasformation() override;
    void SetClip(const QRectF& rect) override;
    void SetFileProvider(IFileProvider* provider) override;
    void CreateBookmark(const QString& name, const QPointF& pos) override;
    void CreateLink(const QString& name, const QRectF& rect) override;
    void CreateUrlLink(const QString& url, const QRectF& rect) override;

    // A new current page. A negative side or one that is no number is
    // warned of; libHaru refuses a side outside 3 to 14400 points, and one
    // that is no number takes the A4 side.
    virtual HPDF_Page AddPage(const QSizeF& size);
    // Recorded only: TrueType fonts are always embedded.
    virtual void SetEmbedExternalFonts(bool embed) { embedExternalFonts = embed; }
    // Off: only the built-in faces.
    virtual void SetEnableExternalFonts(bool enable) { enableExternalFonts = enable; }
    virtual void SetApplicationFontFolder(const QString& folder);
    // Resizes the current page before anything is drawn on it.
    virtual void SetPageSize(const QSizeF& size);
    // Connects the internal links; once, after the last page.
    virtual void Finalize();
    virtual void ConnectLinks();

    HPDF_Page GetCurrentPage() const;
    // Whether an internal link starting on the page still waits for its
    // annotation (made when the links are connected).
    bool HasPendingLinks(HPDF_Page page) const { return linkPages.contains(page); }
    // Null for a name never bookmarked.
    HPDF_Destination GetBookmark(const QString& name) const { return bookmarks.value(name); }
    // Families found as files that could not be used.
    QSet<QString> GetReplacedFonts() const { return replacedFonts; }

    // Each once per device.
    void LoadChineseResources() const;
    void LoadJapaneseResources() const;
    void LoadKoreanResources() const;
    void LoadUtf8Resources() const;

    // The font that draws the text: cached, from a font file, or built in.
    PdfFont* GetPdfFont(
        const QString& family, double size, bool bold, bool italic, const QString& text) const;
    PdfFont* GetPdfFont(const IBaseFont* font, const QString& text) const;
    PdfFont* GetPdfFont(const QString& family, double size, bool bold, bool italic,
        const PdfEncoding& encoding) const;
    PdfFont* GetFontFromCache(const QString& family, double size, bool bold, bool italic,
        PdfEncoding::CharacterSet charSet) const;

private:
    bool usable() const;
    // The current page with its origin at the top-left corner; null when
    // nothing may be drawn.
    HPDF_Page preparedPage() const;
    void setOriginPos(HPDF_Page page) const;
    QPointF toPagePoint(const QPointF& pos) const;
    bool emulatedBold(const IBaseFont* requested, const PdfFont* font) const;
    // A stretch of a text with the font that prints it: one for most texts,
    // several where no one character set holds the whole text. Tabs are
    // spaces here, as the layout treats white space.
    struct TextRun
    {
        QString text;
        const PdfFont* font;
    };
    using TextRuns = QVarLengthArray<TextRun, 1>;
    TextRuns textRuns(const IBaseFont* font, const QString& text) const;
    // The run's width with the page's spacing; 0 for a font that draws
    // nothing.
    double runWidth(const IBaseFont* requested, const TextRun& run) const;
    // How many characters of the run fit into the width; -1 when the
    // library measures nothing.
    int runExtend(const IBaseFont* requested, const TextRun& run, double width) const;
    PdfFont* LoadTtfFont(const PdfFontManager::PdfFontItem& item, const QString& family,
        double size, bool bold, bool italic) const;
    PdfFont* LoadType1Font(const PdfFontManager::PdfFontItem& item, const QString& family,
        double size, bool bold, bool italic, const PdfEncoding& encoding) const;
    PdfFont* GetBuiltinFont(const QString& family, double size, bool bold, bool italic,
        const PdfEncoding& encoding) const;
    // A font file libHaru could not use: its error is cleared and the file
    // is not tried again.
    void dropFontFileError(const QString& path) const;
    // Lets libHaru refuse the font's size on the current page.
    void refuseSize(const PdfFont& font) const;
    // libHaru's "cm" operator on the page, its text written again from what
    // the same six numbers gave before: a long table writes a few hundred
    // matrices millions of times, each number formatted and copied anew by
    // the library.
    void concat(HPDF_Page page, const HPDF_REAL (&m)[6]) const;
    struct ConcatLine;
    // libHaru's "q" and "Q" on the page, the saved states' records kept for
    // the next save instead of allocated and freed for every view drawn.
    void saveState(HPDF_Page page);
    void restoreState(HPDF_Page page);

    HPDF_Doc doc;
    IFileProvider* fileProvider = nullptr;
    QMap<QString, HPDF_Destination> bookmarks;
    QList<PdfLink> links;
    QSet<HPDF_Page> linkPages;
    bool embedExternalFonts = true;
    bool enableExternalFonts = true;
    PdfEncoding::CharacterSet charSet;
    mutable bool chineseLoaded = false;
    mutable bool japaneseLoaded = false;
    mutable bool koreanLoaded = false;
    mutable bool utf8Loaded = false;
    mutable std::vector<std::unique_ptr<PdfFont>> fonts;
    struct FontRequest
    {
        QString family;
        double size = 0;
        bool bold = false;
        bool italic = false;
        PdfEncoding::CharacterSet charSet = PdfEncoding::Default;
        PdfFont* font = nullptr;
    };
    mutable FontRequest lastFontRequest;
    mutable QMap<QString, PdfImage*> images;
    mutable std::vector<std::unique_ptr<PdfImage>> ownedImages;
    mutable QHash<QString, QString> loadedFontFiles;
    // Files libHaru refused, not read again.
    mutable QSet<QString> refusedFontFiles;
    mutable QSet<QString> replacedFonts;
    // Pages are drawn one after the other: only the current page is ever
    // prepared, and it keeps its moved origin to the end.
    mutable HPDF_Page originMoved = nullptr;
    mutable PdfFontManager fontManager;
    mutable std::vector<ConcatLine> concatLines;
    // Records of the document's memory, freed with the device.
    std::vector<HPDF_GState> freeStates;
    HPDF_MMgr stateMemory = nullptr;
};

} // namespace Report
