// A book with one table for the tests of the table printout, and helpers that
// build its report document and read the nodes back.
#pragma once

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tabdatiselection.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/inode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/tabdati/reporttabdati.h"
#include "tests/base/export/exportdocument.h"

#include <QSizeF>
#include <QStringList>

#include <memory>

namespace printtest {

constexpr int TableId = 103;
constexpr int ColDate = 1011;
constexpr int ColDescription = 1012;
constexpr int ColAmount = 1013;
constexpr int ColNumber = 1014;
constexpr int ColNote = 1015;
// Cells that turn a row into a section, filled by addSection. None of these ids is a column of the
// view.
constexpr int NcdKind = 3;
constexpr int NcdSectionTitle = 903;
constexpr int NcdSectionHeader = 904;
constexpr int NcdSectionLines = 905;

using exporttest::bookOptions;

// A column whose first header is its name followed by "Head".
inline TipoColonna column(int ncd, const QString& name, TipoValoreCampo type, int width = 300)
{
    TipoColonna colonna = exporttest::column(ncd, name, type, width);
    // "Date" gets the heading "DateHead", so a test can tell a printed heading from the column's
    // name.
    colonna.SetIntestazione1(name + QStringLiteral("Head"));
    return colonna;
}

// A table "Transactions" whose view holds Date, Description, Amount (right
// aligned), Number and Note; rows are added by the tests.
struct PrintBook
{
    PrintBook()
        : cartella(bookOptions())
    {
        cartella.SetKivAction(new KivAction(&cartella, bookOptions()));
        cartella.SysKey_CreateUnit();
        // The struct keeps only a plain pointer and never deletes the table itself; the table is
        // handed to the book by AddKivDataUnit below.
        table = new KDTabDati(&cartella, TableId);
        table->SetName(QStringLiteral("Transactions"));
        table->SetNameXML(QStringLiteral("Transactions"));
        cartella.AddKivDataUnit(table);
        // This view is not entered in the table's own list of views here. It reaches the builder
        // through the selection that whole() makes.
        vista.SetNrVista(1);
        vista.append(column(ColDate, QStringLiteral("Date"), TVC_DATA));
        vista.append(column(ColDescription, QStringLiteral("Description"), TVC_TESTO));
        TipoColonna amount = column(ColAmount, QStringLiteral("Amount"), TVC_IMPORTO);
        amount.SetAllineamento(1);
        vista.append(amount);
        vista.append(column(ColNumber, QStringLiteral("Number"), TVC_NUMERO));
        vista.append(column(ColNote, QStringLiteral("Note"), TVC_TESTO));
    }

    // Takes pairs of column id and text; columns not named stay unset. The reference points to the
    // row on the heap, so it remains valid while more rows are added, as long as the row stays in
    // the list.
    TipoRiga& addRow(const QList<QPair<int, QString>>& cells)
    {
        auto row = std::make_unique<TipoRiga>();
        for (const auto& cell : cells)
            row->CampoDatiSet(cell.first, cell.second);
        RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
        rows->listaRighe.push_back(std::move(row));
        // The local pointer is empty after the move, so the row has to be reached through the
        // list.
        return *rows->listaRighe.back();
    }

    TipoRiga& addDataRow(const QString& description)
    {
        return addRow({ { ColDescription, description } });
    }

    // The stored row is changed through the reference from addRow. A wanted column header leaves
    // its cell unset; only false writes a marker. For example, addSection("Q1", false) sets three
    // cells: kind, title and the marker.
    TipoRiga& addSection(const QString& title, bool columnHeader = true, bool newPage = false)
    {
        TipoRiga& row
            = addRow({ { NcdKind, QStringLiteral("SECTION_HEADER") }, { NcdSectionTitle, title } });
        if (!columnHeader)
            row.CampoDatiSet(NcdSectionHeader, QStringLiteral("NO_INTCOLSEZ"));
        row.nuovaPagina = newPage;
        return row;
    }

    TabDatiSelection whole() const
    {
        // Both ranges run from 0 to Fine instead of a number, so a test needs no row or column
        // counts.
        return TabDatiSelection(vista, 0, TabDatiSelection::Fine, 0, TabDatiSelection::Fine);
    }

    KivCartella cartella;
    KDTabDati* table = nullptr;
    ColonnaList vista;
    // Printout reads these while it is constructed, so a test has to change them before building
    // one.
    DefStruTabStampa settings;
};

// One built document with its style sheet.
struct Printout
{
    Printout(PrintBook& book, const TabDatiSelection& selection, bool onlySelection,
        const QtMarginsF& printerMargins = QtMarginsF(),
        const QString& title1 = QStringLiteral("Left title"),
        const QString& title2 = QStringLiteral("Right title"))
        : builder(*book.table, selection, title1, title2, book.cartella.LangCurrent())
    {
        // Settings and selection mode must be in place before CreaDocumento, which fills the
        // document and the sheet in this same constructor.
        builder.SetParametri(book.settings);
        builder.SetSoloSelezione(onlySelection);
        // The outcome is only stored, not checked: a test should verify built before it reads the
        // nodes.
        built = builder.CreaDocumento(&document, &sheet, QSizeF(595.28, 841.89), printerMargins);
    }

    QList<const Report::TableNode*> tables() const
    {
        // Only direct children of the document are looked at, so a table nested in another node is
        // not found. The pointers are borrowed and end with this Printout.
        QList<const Report::TableNode*> found;
        for (const Report::INode* child : document.GetChilds())
            if (const auto* t = dynamic_cast<const Report::TableNode*>(child))
                found << t;
        return found;
    }

    Report::ReportTabDati builder;
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    bool built = false;
};

// The texts under a node, in document order, joined without separator.
inline QString textOf(const Report::INode* node)
{
    return node->GetText();
}

// One text per cell of a row.
inline QStringList cellTexts(const Report::INode* row)
{
    // An empty cell still adds an empty string, so an index here is the cell's position in the
    // row. A cell spanning several columns counts once.
    QStringList texts;
    for (const Report::INode* cell : row->GetChilds())
        texts << textOf(cell);
    return texts;
}

inline QStringList columnClasses(const Report::TableNode* table)
{
    QStringList classes;
    // GetColumn gives null past the last column, which ends the loop. A column without classes
    // adds an empty string, so the list has one entry per column.
    for (unsigned short i = 0; const Report::TableColumnNode* c = table->GetColumn(i); ++i)
        classes << c->GetClasses().join(QLatin1Char(' '));
    return classes;
}

// Returns a reference to a list held by the table's nodes, so the table must outlive its use.
inline const QList<Report::INode*>& headRows(const Report::TableNode* table)
{
    return table->GetHeader()->GetChilds();
}

// The caption's section, or null when the table has none.
inline const Report::INode* caption(const Report::TableNode* table)
{
    // The caption node is expected even in a table without a caption; its empty child list is what
    // tells the two apart.
    const QList<Report::INode*>& childs = table->GetCaption()->GetChilds();
    return childs.isEmpty() ? nullptr : childs.first();
}

} // namespace printtest
