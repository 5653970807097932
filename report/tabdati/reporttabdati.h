// The printout of a data table as a report document, the way its view shows
// it: the page header with the file, document and table header texts, one
// report table per section of the table (account cards make one section per
// account, each with its caption and column headers), one numbered report row
// per printed table row with its style, mark and page break, the page footer
// with date, time and page number, and the style sheet that renders the
// view's page setup. Prints the columns of the view passed in the selection,
// and only the selection's rows and columns when asked.
//
// One object builds one document: construct, SetParametri, SetSoloSelezione,
// CreaDocumento, destroy. The table must outlive it and must not change while
// the document is built. Main thread.
#pragma once

#include "base/tables/defstrutabstampa.h"
#include "base/tables/tabdatiselection.h"
#include "base/tables/tipocolonna.h"
#include "report/tabdati/textformat.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <unordered_map>
#include <utility>
#include <vector>

class KDTabDati;
class LangModule;
class QSizeF;
class TipoRiga;
struct QtMarginsF;

namespace Report {

class CssStyleSheet;
class DocumentNode;
class INode;
class TableNode;

class ReportTabDati
{
public:
    // The classes of the nodes built here, which the style sheet refers to.
    static const QString& CLASS_FILE_HEADER();
    static const QString& CLASS_FILE_HEADER_1();
    static const QString& CLASS_FILE_HEADER_2();
    static const QString& CLASS_CART_HEADER();
    static const QString& CLASS_CART_HEADER_1();
    static const QString& CLASS_CART_HEADER_2();
    static const QString& CLASS_TAB_HEADER();
    static const QString& CLASS_TAB_HEADER_1();
    static const QString& CLASS_TAB_HEADER_2();
    static const QString& CLASS_COL_HEADER_ROWR();
    static const QString& CLASS_COL_HEADER_1();
    static const QString& CLASS_COL_HEADER_2();
    static const QString& CLASS_COL_ROW_NR();
    static const QString& CLASS_NEG_AMOUNT();
    static const QString& CLASS_URL_LINK();
    static const QString& CLASS_PAGE_BREAK();
    static const QString& CLASS_TABLE_CAPTION();
    static const QString& CLASS_TABLE_CAPTION_1();
    static const QString& CLASS_TABLE_CAPTION_2();
    static const QString& CLASS_PFOOT_PAGENR();
    static const QString& CLASS_PFOOT_DATETIME();
    static const QString& CLASS_PFOOT_LEFTBOX();
    // The layout symbol shared by all report tables of a printout, so that
    // the tables of successive sections get the same column widths.
    static const QString& CLASS_TABLE_LAY_SYM();

    // Default print settings; the table must outlive the builder.
    ReportTabDati(KDTabDati& table, const TabDatiSelection& selection, const QString& title1,
        const QString& title2, const LangModule* language);

    // Fills the document and the style sheet. The printer margins (points)
    // are those the printer cannot print on; the page size is not used.
    virtual bool CreaDocumento(DocumentNode* document, CssStyleSheet* sheet, const QSizeF& pageSize,
        const QtMarginsF& printerMargins);
    // 1 landscape, 2 portrait.
    virtual int OrientamentoPagina() const;
    // Also takes the caption text: the settings' own or the table's header.
    virtual void SetParametri(const DefStruTabStampa& settings);
    virtual void SetSoloSelezione(bool only) { soloSelezione = only; }
    // The table's header followed by its period, when it has one.
    virtual QString TitoloReport() const;

    // Only the rows from `first` to `last` of those chosen otherwise; when
    // `continued`, the part follows the one before it in a document of its
    // own, so the section in force at `first` is no new outline entry.
    // `section` is that section's header row (RigheSezione), -1 for none:
    // the rows before it are not read again for each part.
    void SetParte(int first, int last, bool continued, int section)
    {
        parteDa = first;
        parteA = last;
        parteSeguente = continued;
        parteSezione = section;
    }
    // The table's section-header rows as RigheSezione gave them, kept by the
    // caller: a table laid out part by part is not searched for them again
    // for each part.
    void SetRigheSezione(const std::vector<int>* rows) { righeSezione = rows; }

    // The cells the column measure of a table laid out part by part has
    // met. Column widths come from each cell's style and text alone, so a
    // document that only measures leaves out each row whose every cell is
    // like one measured in an earlier part, but the first row of each report
    // table. Cells are alike with the same table and row classes, column,
    // cell classes and text; with `digitsAlike` (the fonts give every digit
    // one width), ASCII texts that differ in their digits alone as well.
    class MeasuredCells
    {
    public:
        // `context` stands for the table and row classes, `kind` for the
        // cell's classes.
        bool Contains(quint64 context, int column, char kind, const QString& text) const;
        // Noted for the part being built, which counts once it is measured.
        void Add(quint64 context, int column, char kind, const QString& text);
        void PartMeasured(bool digitsAlike);

    private:
        struct Cell
        {
            quint64 context;
            int column;
            char kind;
            QString text;
        };
        // One cell of each kind met, by its hash: alike cells hash alike.
        using Cells = std::unordered_multimap<quint64, Cell>;
        bool digitsCount(char kind, const QString& text) const;
        quint64 hashOf(quint64 context, int column, char kind, const QString& text) const;
        bool alike(
            const Cell& cell, quint64 context, int column, char kind, const QString& text) const;
        static bool holds(const Cells& cells, quint64 hash, const MeasuredCells& rule,
            quint64 context, int column, char kind, const QString& text);

        bool digitsAlike = false;
        Cells measured;
        Cells added;
    };
    void SetMeasuredCells(MeasuredCells* cells) { measuredCells = cells; }

    void StampaIntestazionePag(DocumentNode* document);
    void StampaPiePagina(DocumentNode* document);
    // False only for a null parent. Sets the active ranges itself.
    bool StampaTabella(INode* parent, bool onlySelection);
    // Not yet appended anywhere; the caller owns it.
    TableNode* CreaNuovaTabella();
    void StampaIntestazioneCol(TableNode* table);
    // The trailing flag changes nothing.
    void StampaRiga(TableNode* table, const TipoRiga& row, int rowIndex, bool);
    void PreparaStili(CssStyleSheet* sheet, const QtMarginsF& printerMargins);
    // Field 905 of the table's first section-header row; 0 without one.
    int GetLineeMinSezione() const;
    // The table's section-header rows, ascending.
    static std::vector<int> RigheSezione(KDTabDati& table);
    // The table row printed as `row` in the document of a part; -1 for
    // another node.
    int RigaDelNodo(const INode* row) const;

    void SetRangeRighe(int first, int last);
    void SetRangeColonne(int first, int last);
    void ResetRangeRighe();
    void ResetRangeColonne();

    // 1, 2, 3 ... to URLs in the order first asked; empty for an empty URL.
    QString GetUrlLinkNumber(const QString& url);

private:
    // A column of the active range, with its cell text format parsed once
    // and the class lists its cells share instead of each making its own.
    struct PrintedColumn
    {
        TipoColonna colonna;
        bool formatted = false;
        TextFormat format;
        QStringList classi;
        QStringList classiNegativo;
        // The last value converted for output and its text: the rows of a
        // card or a journal repeat their neighbours' dates and accounts.
        mutable QString ultimoValore;
        mutable QString ultimoTesto;
        // A date column's texts by stored date: a book's rows hold a few
        // hundred days, each written out through the locale's format.
        mutable QHash<QString, QString> testiDate;
    };

    // A printed cell's text as StampaRiga writes it.
    struct CellText
    {
        QString text;
        const QString* link = nullptr;
        // The row holds a value: the cell gets a text node, even empty.
        bool given = false;
        bool negative = false;
    };

    const std::vector<PrintedColumn>& printedColumns();
    // Whether the measure still needs the row, noting its cells when it does.
    bool measureNeeded(const TableNode& table, quint64 rowClasses, const QString& number,
        const CellText* cells, int count);
    static const TipoRiga* primaSezione(KDTabDati& table);
    void addRowStyles(CssStyleSheet& sheet) const;
    void addColumnStyles(CssStyleSheet& sheet) const;

    QString testoTabella;
    KDTabDati& table;
    ColonnaList vista;
    int selPrimaRiga;
    int selUltimaRiga;
    int selPrimaColonna;
    int selUltimaColonna;
    bool tuttaTabella;
    DefStruTabStampa parametri;
    const LangModule* language;
    QString titolo1;
    QString titolo2;
    bool soloSelezione = false;
    int primaColonnaAttiva = 0;
    int ultimaColonnaAttiva = TabDatiSelection::Fine;
    int primaRigaAttiva = 0;
    int ultimaRigaAttiva = TabDatiSelection::Fine;
    // The "rs" class names given to rows, each stored once: the rows of one
    // style share its text, and the style sheet finds them by that text.
    QSet<QString> classiStileRiga;
    QMap<QString, int> linkNumbers;
    int parteDa = 0;
    int parteA = -1;
    bool parteSeguente = false;
    int parteSezione = -1;
    const std::vector<int>* righeSezione = nullptr;
    std::vector<PrintedColumn> colonneStampate;
    bool colonneStampateValide = false;
    // Of a part only: a whole table needs no way back to its rows. In the
    // order printed, each node with its table row.
    std::vector<std::pair<const INode*, int>> righeDeiNodi;
    MeasuredCells* measuredCells = nullptr;
    const TableNode* measuredTable = nullptr;
    // By the classes of the report tables met, joined.
    QHash<QString, quint64> tableClasses;
    quint64 measuredTableClasses = 0;
};

} // namespace Report
