// A report output that writes PDF files: one or more documents, each with
// its pages, outline branch and continuing page numbers, then one save.
#pragma once

#include "report/outputs/ireportout.h"

#include <QSizeF>

class QDateTime;
class QIODevice;

namespace Report {

class IReportPdfOut : public IReportOut
{
    Q_OBJECT

public:
    using IReportOut::IReportOut;
    ~IReportPdfOut() override;

    // A new PDF output; the caller owns it.
    static IReportPdfOut* CreateEngine();

    // An existing file is replaced only by a complete new one.
    virtual bool Save(const QString& fileName) = 0;
    virtual bool Save(QIODevice* device) = 0;
    virtual void SetEmbedExternalFonts(bool embed) = 0;
    virtual void SetEnableExternalFonts(bool enable) = 0;
    virtual void SetApplicationFontFolder(const QString& folder) = 0;
    // Points; a side that is not positive restores A4 portrait.
    virtual void SetDefaultPageSize(QSizeF size) = 0;
    virtual void SetPrefixNumbering(QString prefix) = 0;
    virtual void SetStartNumbering(int start) = 0;
    virtual void SetInfoAuthor(const QString& text) = 0;
    virtual void SetInfoDate(const QDateTime& dateTime) = 0;
    virtual void SetInfoCreator(const QString& text) = 0;
    virtual void SetInfoTitle(const QString& text) = 0;
    virtual void SetInfoSubject(const QString& text) = 0;
    virtual void SetInfoKeywords(const QString& text) = 0;
    // Both false: neither encrypted nor restricted. Otherwise printing and
    // copying, plus editing (first) and annotating (second).
    virtual void SetPermissions(bool edit, bool annotate) = 0;
    // Page numbers continue across the documents of the file.
    virtual void SetProgrPageNumber(bool progressive) = 0;
    // Each document gets an outline entry with its title holding its outline.
    virtual void InsertTitleInBookmarks(bool insert) = 0;
    // The file carries the outline and opens showing it.
    virtual void InsertBookmarks(bool insert) = 0;
    // A grouping entry without destination that holds what follows.
    virtual void OpenOutline(const QString& title) = 0;
    virtual void CloseOutline() = 0;

    // One long table written as documents of its own, each the rows up to
    // a forced page break, so that its nodes and views never exist all at
    // once: between these calls the documents' tables share their column
    // widths (measured over every part with MeasureDoc first), and each
    // document after the first continues the one before: its pages number
    // on and it gets no outline entry of its own.
    virtual void BeginTableParts() = 0;
    virtual void EndTableParts() = 0;
    // For a part cut anywhere in a table: writes the document's pages but
    // its last, which the next part lays out again, starting after
    // `lastRow`, the last body row of a table written. With one page, the
    // page is written and `lastRow` is null.
    virtual bool WriteDocButLastPage(
        const DocumentNode& document, const ICssStyleSheet* styleSheet, const INode*& lastRow)
        = 0;
    // Feeds the column widths of the document's tables; writes nothing.
    virtual bool MeasureDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet) = 0;
    // Since BeginTableParts: true once the text cells measured showed fonts
    // and none gave two digits different widths, so that cells whose texts
    // differ in their digits alone measure alike.
    virtual bool MeasuredDigitsAlike() const = 0;
};

} // namespace Report
