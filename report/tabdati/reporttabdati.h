// The printout of a data table as a report document: the page header with
// the document's header texts, the table's title, one report table with the
// column headers and the cells in their display form, and the page footer
// with the print date and the page number. Prints the columns of a view
// selection, and only its rows and columns when asked. Main thread.
#pragma once

#include "base/tables/defstrutabstampa.h"
#include "base/tables/tabdatiselection.h"

#include <QString>

class KDTabDati;
class LangModule;
class QSizeF;
struct QtMarginsF;

namespace Report {

class CssStyleSheet;
class DocumentNode;

class ReportTabDati
{
public:
    // The left box of the page footer, the print date and time, the page number.
    static const QString& CLASS_PFOOT_LEFTBOX();
    static const QString& CLASS_PFOOT_DATETIME();
    static const QString& CLASS_PFOOT_PAGENR();

    // Default print settings; the table must outlive the builder.
    ReportTabDati(KDTabDati& table, const TabDatiSelection& selection, const QString& headerLeft,
        const QString& headerRight, const LangModule* language);

    void SetParametri(const DefStruTabStampa& settings) { parametri = settings; }
    // True: only the selection's rows and columns; false: every row over
    // all the selection view's columns.
    void SetSoloSelezione(bool only) { soloSelezione = only; }
    // Only the rows from `first` to `last` of those chosen above, without
    // the title when `continued`: a part of the table printed as a document
    // of its own after the part before it.
    void SetParte(int first, int last, bool continued)
    {
        parteDa = first;
        parteA = last;
        parteSeguente = continued;
    }

    // Fills the empty document and style sheet for the page size and the
    // printer's unprintable margins (both in points).
    bool CreaDocumento(DocumentNode* document, CssStyleSheet* styles, const QSizeF& page,
        const QtMarginsF& margins) const;

private:
    void addPageHeader(DocumentNode& document) const;
    void addPageFooter(DocumentNode& document) const;
    void addTable(DocumentNode& document) const;
    void addStyles(CssStyleSheet& styles, const QSizeF& page, const QtMarginsF& margins) const;

    KDTabDati& table;
    TabDatiSelection selection;
    QString headerLeft;
    QString headerRight;
    const LangModule* language;
    DefStruTabStampa parametri;
    bool soloSelezione = false;
    int parteDa = 0;
    int parteA = -1;
    bool parteSeguente = false;
};

} // namespace Report
