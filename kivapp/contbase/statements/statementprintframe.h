#pragma once

#include "base/tables/marginistampa.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class ContBase;
class DatiStileReport;
class IStyleBuilder;
class KDTabDati;
class KivCartella;
struct QtMarginsF;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// The page frame every accounting statement shares: margins adapted to the
// output device, the chosen report style, page header and footer, the cover
// page and the text attachments of the Documents table. Each statement
// decides which lines it prints; these helpers write them the same way.
// Stateless; GUI thread.
class StatementPrintFrame
{
public:
    // One line of the header or the cover page; an empty test node sets none.
    struct Line
    {
        QString text;
        QString cssClass;
        QString testNode;
    };

    // The four header lines of a statement's options, the fourth already
    // chosen for the report period.
    using HeaderLines = std::array<QString, 4>;

    StatementPrintFrame() = delete;

    // Each page margin (points) in millimetres against the option's own,
    // the larger one, when the options adapt their margins; otherwise, and
    // for zero page margins, the options' margins. The options stay as they
    // are.
    static MarginiStampa AdaptedMargins(const MarginiStampa& options, const QtMarginsF& page);
    // The builder of the chosen style, or null when the options have none
    // with that id.
    static const IStyleBuilder* ChosenBuilder(const DatiStileReport& style);
    // One rule per row style of the table; nothing for a null table.
    static void AddRowStyles(Report::CssStyleSheet& sheet, KDTabDati* table);

    // "landscape" as soon as either column list of a statement with groups
    // has seven visible columns, else "portrait".
    static QString AutomaticOrientation(int visibleBalanceColumns, int visibleProfitLossColumns);
    // The colours of one report column: "tbody td.<id>.instant" for a
    // balance-sheet column, "td.<id>.duration" for a profit-and-loss one;
    // nothing when both colours are empty.
    static void AddColumnColours(Report::CssStyleSheet& sheet, const QString& idColonna,
        const QString& coloreTesto, const QString& coloreSfondo, bool balanceSheet);
    // The period line of the statements with groups: the computed data's
    // period description, else the name of the file's accounting period,
    // else its dates.
    static QString PeriodLine(const QString& description, ContBase* engine);

    // A paragraph in the page header, also for an empty text.
    static void AddHeaderLine(Report::DocumentNode& document, const Line& line);
    // Each header line with text, classes "header1" to "header4", marked
    // "page_header1" to "page_header4" when asked.
    static void AddPageHeader(
        Report::DocumentNode& document, const HeaderLines& lines, bool withTestNodes);
    // True when no header line has text, so the page header can be hidden.
    static bool IsEmpty(const HeaderLines& lines);
    // Hides the page header when it is empty and the footer when it shows
    // neither the print date nor page numbers.
    static void HideEmptyPageParts(const IStyleBuilder& builder, Report::CssStyleSheet& sheet,
        bool headerEmpty, bool withDate, bool withPageNumbers);
    // The left box, the print date (today when asked) and the page number
    // between dashes (when asked).
    static void AddPageFooter(Report::DocumentNode& document, bool withDate, bool withPageNumbers);
    // A cover-page section with the lines, ended by a page break.
    static void AddCoverPage(Report::DocumentNode& document, const QList<Line>& lines);
    // The cover lines of a statement without groups: the first two lines
    // always, the third and fourth when they have text.
    static QList<Line> CoverPageLines(const HeaderLines& lines);
    // The HTML and plain-text attachments of the Documents table rows with
    // these RowIds, each after a page break, in the order given. Rows,
    // cells and attachments that cannot be printed are skipped.
    static void AddAttachments(Report::DocumentNode& document, Report::CssStyleSheet& sheet,
        KivCartella* cartella, const QStringList& rowIds);
};
