#pragma once

#include "base/export/convertertobase.h"
#include "report/tabdati/reporttabdati.h"

#include <QSizeF>

#include <memory>
#include <vector>

namespace Report {
class IReportPdfOut;
class TreeArena;
} // namespace Report

// Writes the exported tables, and any report documents handed to it, into
// one PDF through the report engine: a cover page with the header texts
// (when asked), then each table laid out as its printout, groups of tables
// as bookmark groups. It writes nothing into the text streams; the pages
// stay in the engine until WriteAll saves them. Main thread.
class ConverterToPdf : public ConverterToBase
{
public:
    // Sets up the engine and lays out the cover page.
    explicit ConverterToPdf(const ConvertTo_Parametri& param);
    ~ConverterToPdf() override;

    // The writer the export drivers create for PDF; registered at start-up.
    static ConverterToBase* Create(const ConvertTo_Parametri& param);

    bool Add_Doc(Report::DocumentNode& document, Report::CssStyleSheet& styles) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;
    // Saves the PDF and reports the engine's layout messages.
    bool WriteAll(QIODevice* device, KivCartella* cartella) override;
    bool Open_Gruppo_Tabelle(const QString& nome) override;
    bool Close_Gruppo_Tabelle() override;
    void SetTitle(const QString& titolo) override;
    void SetAuthor(const QString& autore);
    void SetCreator(const QString& creatore);
    void SetKeywords(const QString& parole);
    virtual QString GetError() const;

    void InsertBookmarks(bool insert);
    bool Add_Pagina_Iniziale();
    // Does nothing: the index is laid out with the cover page.
    bool Add_Pagina_Indice();
    // The rule every table document gets: a left page margin of 20 mm.
    static void Add_Tab_Styles(Report::CssStyleSheet& styles);

private:
    struct TablePrint;
    // Rows `da` to `a` of a table laid out as a document of their own (all
    // rows when `a` is below `da`), `seguente` after the part before;
    // `sezione` the section-header row in force at `da`, -1 for none;
    // `sezioni` the table's section-header rows, null when not worked out.
    struct Part
    {
        int da = 0;
        int a = -1;
        bool seguente = false;
        int sezione = -1;
        const std::vector<int>* sezioni = nullptr;
    };
    enum class Step { Measure, Write, WriteButLastPage };

    std::unique_ptr<Report::IReportPdfOut> engine;
    // The trees of one table part at a time.
    std::unique_ptr<Report::TreeArena> partTrees;

    QSizeF pageSize(bool landscape) const;
    TablePrint tablePrint(KDTabDati& tabella, int vista) const;
    // The part of rows `da` to `a`, `sezioni` the table's section-header rows.
    static Part partOf(int da, int a, bool seguente, const std::vector<int>& sezioni);
    // With WriteButLastPage, `ultimaScritta` gets the last row written.
    // `styles` is the sheet of the parts of one filling of the table: the
    // first part makes it, the others take it as it is. A measure with
    // `measured` leaves out the rows an earlier part measured alike.
    bool layOutPart(const TablePrint& t, const Part& parte, Step passo,
        std::unique_ptr<Report::CssStyleSheet>& styles, int* ultimaScritta,
        Report::ReportTabDati::MeasuredCells* measured = nullptr);
    // Whether rows past the first part's start a page, so that a table with
    // sections is laid out part by part.
    static bool startsPages(const TablePrint& t);
    // The last row of the part that starts at `da`, `intera` when the row
    // after it starts a page or none follows, so that its last page is
    // written with it.
    static int partEnd(const TablePrint& t, int da, const std::vector<int>& sezioni, bool& intera);
    bool layOut(const Report::DocumentNode& document, const Report::CssStyleSheet& styles,
        const QSizeF& page);
};
