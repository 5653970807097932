// Writes reports as a PDF file through libHaru: each WriteDoc lays one
// document out on the PDF device into new pages (numbers continuing over the
// documents when asked) and adds its outline; the first save finalizes the
// file (outline, internal links) and later documents are
// refused.
//
// Errors: libHaru's error handler logs each error and throws a PdfException
// for all but those of outside data (undecodable images, unusable font
// files), which only cost that image or font. The exception leaves the
// device operation and the layout; each public operation that reaches
// libHaru catches it and records the error. Only the first error counts and
// it stays until ClearError: WriteDoc and Save then fail.
//
// Runs in the caller's thread.
#pragma once

#include "report/devices/pdfencoding.h"
#include "report/document/docoutline.h"
#include "report/layout/layoutcontext.h"
#include "report/outputs/ireportpdfout.h"

#include <QLocale>
#include <QTemporaryFile>

#include <hpdf.h>

#include <deque>
#include <memory>

namespace Report {

class PageCompressor;
class PdfDevice;
struct SpilledContent;

// libHaru's error callback: logs the error and throws a PdfException for
// all but the errors of undecodable images and unusable font files.
void pdf_error_handler(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData);
// libHaru's name of an error code, for the log.
QString pdf_error_no_to_text(unsigned long errorNumber);

class ReportPdfOut : public IReportPdfOut
{
    Q_OBJECT

public:
    static const QSizeF DEFAULT_PAGE_SIZE;

    ReportPdfOut();
    // Russian, Arabic, Chinese, Japanese and Korean take their own character
    // set for the outline and the document information.
    explicit ReportPdfOut(QLocale::Language language);
    ~ReportPdfOut() override;

    QString GetError() const override;
    QList<LayoutMsg> GetLayoutMessages() const override;
    bool HasError() const override;
    bool WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        IFileProvider* fileProvider) override;

    bool Save(const QString& fileName) override;
    bool Save(QIODevice* device) override;
    void SetEmbedExternalFonts(bool embed) override;
    void SetEnableExternalFonts(bool enable) override;
    void SetApplicationFontFolder(const QString& folder) override;
    void SetDefaultPageSize(QSizeF size) override;
    void SetPrefixNumbering(QString prefix) override { prefixNumbering = prefix; }
    void SetStartNumbering(int start) override { startNumbering = start; }
    void SetInfoAuthor(const QString& text) override;
    void SetInfoDate(const QDateTime& dateTime) override;
    void SetInfoCreator(const QString& text) override;
    void SetInfoTitle(const QString& text) override;
    void SetInfoSubject(const QString& text) override;
    void SetInfoKeywords(const QString& text) override;
    void SetPermissions(bool edit, bool annotate) override;
    void SetProgrPageNumber(bool progressive) override { progrPageNumber = progressive; }
    void InsertTitleInBookmarks(bool insert) override { titleInBookmarks = insert; }
    void InsertBookmarks(bool insert) override { bookmarks = insert; }
    void OpenOutline(const QString& title) override;
    void CloseOutline() override;
    void BeginTableParts() override;
    void EndTableParts() override;
    bool WriteDocButLastPage(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        const INode*& lastRow) override;
    bool MeasureDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet) override;
    bool MeasuredDigitsAlike() const override { return partsDigitsChecked && !partsDigitsUnlike; }

    void SetInfo(HPDF_InfoType infoType, const QString& text);
    // Without one, each file gets a random owner password.
    void SetOwnerPassword(const QString& password) { ownerPassword = password; }
    // Finalizes without writing.
    void ClosePdf();
    bool CreateDocOutline(PdfDevice* device, HPDF_Outline parent, const IBaseOutline* entry);
    // Also clears libHaru's pending error.
    void ClearError();
    // The first error counts; the data of a later one is released.
    void SaveError(unsigned long errorNumber, unsigned long detailNumber, void* data);

    PdfDevice* GetDevice() const { return device.get(); }
    // The document being written; it stays the output's.
    HPDF_Doc GetPdfDoc() const { return doc; }

public slots:
    void CancelTask() override;

signals:
    void TaskCanceled();

private:
    void Init(PdfEncoding::CharacterSet set);
    void finalize();
    // With `lastRow`, as WriteDocButLastPage.
    bool writeDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        IFileProvider* fileProvider, const INode** lastRow);
    // Steps of writeDoc that a libHaru error leaves: layout, pages, outline.
    void layOutAndDraw(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        IFileProvider* fileProvider, const INode** lastRow);
    // A drawn page's content goes to the spill file, from which libHaru
    // reads it back (compressing it) when the file is saved: the pages of
    // a long export do not stay in memory. A page whose drawing state is
    // still open, or without a usable spill file, stays in memory.
    void spillPage(HPDF_Page page);
    // The page's content object as the save writes it goes to the spill
    // file, its stream following once the compressor has compressed it, and
    // the object keeps only where: false when it stays as it is.
    bool writeAheadContent(HPDF_PageAttr attr);
    // Writes the streams compressed meanwhile after their objects, waiting
    // until no more than `waiting` are left to compress.
    void takeCompressed(size_t waiting);
    // A page that is no longer drawn on keeps its dictionary only as the
    // bytes the save writes for it, the page's objects freed: thousands of
    // pages of a long export would otherwise hold some 4 kB each until the
    // save. A page still waiting for its links, or holding anything the save
    // writes otherwise than now (strings it may encrypt), stays as it is.
    void writeAheadPage(HPDF_Page page);
    // The finished page, written ahead once another page is added: until
    // then the device still reads the current page's state.
    void addPage(const QSizeF& size);
    // Records libHaru's pending error, if any.
    void recordPendingError();

    unsigned long errorNumber = 0;
    unsigned long detailNumber = 0;
    void* errorData = nullptr;
    HPDF_Doc doc = nullptr;
    std::unique_ptr<PdfDevice> device;
    QSizeF defaultPageSize;
    PdfEncoding::CharacterSet charSet = PdfEncoding::Default;
    bool titleInBookmarks = false;
    bool bookmarks = true;
    DocOutline outlineRoot;
    IBaseOutline* currentOutline = &outlineRoot;
    bool progrPageNumber = true;
    int pagesWritten = 0;
    int docBookmarkCounter = 0;
    bool finalized = false;
    int startNumbering = 1;
    QString prefixNumbering;
    QString ownerPassword;
    QList<LayoutMsg> layoutMessages;
    std::unique_ptr<QTemporaryFile> spillFile;
    bool spillUnusable = false;
    // What the pages whose content is written ahead are left to draw on.
    HPDF_Stream closedStream = nullptr;
    HPDF_Page finishedPage = nullptr;
    // The content objects written ahead whose streams are being compressed,
    // oldest first, with their length objects.
    struct CompressingContent
    {
        HPDF_Dict object;
        HPDF_Number length;
    };
    std::unique_ptr<PageCompressor> compressor;
    std::deque<CompressingContent> compressing;
    // The parts of one table: their shared column widths, whether they are
    // being written and were measured, how many are and their first page
    // number and pages.
    LayoutContext::TableColLayouts partColumns;
    bool inTableParts = false;
    bool partsMeasured = false;
    bool partsDigitsChecked = false;
    bool partsDigitsUnlike = false;
    int partsWritten = 0;
    // The first part made an outline entry of its own, open until the last.
    bool partsEntry = false;
    int partsStart = 0;
    int partsPages = 0;
};

} // namespace Report
