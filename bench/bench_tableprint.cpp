// Prints what building the printout of a table costs, without its layout:
// the report document of the Transactions table of the double-entry
// benchmark file (100,000 transactions) over ten printed columns, then its
// style sheet alone, with the peak memory; the targets are 0.8 s and 20 ms on
// one core. Meant for a Release build (`make bench`); "--smoke" runs a small
// file so that the test run notices a benchmark that stopped working.
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/tabdatiselection.h"
#include "base/tables/tipocolonna.h"
#include "bench/doppiabooks.h"
#include "bench/peakmemory.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/tabdati/reporttabdati.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSizeF>

#include <cstdio>
#include <cstring>

namespace {

constexpr int PrintedColumns = 10;

// Ten columns of the view, hidden ones shown, as a user sets up a wide
// printout.
ColonnaList printedView(KDTabDati& table)
{
    const ColonnaList view = table.GetVisteList().GetVista(0);
    ColonnaList ten = view;
    ten.clearColonne();
    for (int c = 0; c < view.length() && ten.length() < PrintedColumns; ++c) {
        TipoColonna colonna = view.GetColonnaAtPosition(c);
        colonna.SetVisible(true);
        colonna.SetExcludeFromPrint(false);
        ten.append(colonna);
    }
    return ten;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    KDTabDati& table = *books.motore->tabMov;
    const ColonnaList view = printedView(table);
    const TabDatiSelection selection(view, 0, TabDatiSelection::Fine, 0, TabDatiSelection::Fine);
    const double beforeMb = peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    Report::ReportTabDati builder(table, selection, QStringLiteral("Books"), QStringLiteral("2026"),
        books.cartella->LangCurrent());
    builder.SetParametri(view.GetDefStruTabStampa());
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    builder.CreaDocumento(&document, &sheet, QSizeF(595.28, 841.89), QtMarginsF());
    const qint64 documentNs = timer.nsecsElapsed();

    timer.restart();
    Report::CssStyleSheet alone;
    builder.PreparaStili(&alone, QtMarginsF());
    const qint64 stylesNs = timer.nsecsElapsed();

    int rows = 0;
    for (const Report::INode* child : document.GetChilds())
        if (const auto* t = dynamic_cast<const Report::TableNode*>(child))
            rows += t->GetChilds().size();
    std::printf(
        "transactions table: %d rows, %d printed columns\n", table.GetNrRighe(), view.length());
    std::printf("document build: %.3f s (target 0.8 s), %d report rows\n", documentNs / 1e9, rows);
    std::printf("style sheet: %.2f ms (target 20 ms)\n", stylesNs / 1e6);
    std::printf("peak memory: %.0f MB (%.0f MB before the build)\n", peakMegabytes(), beforeMb);
    if (view.length() != PrintedColumns || rows != table.GetNrRighe()) {
        std::fprintf(stderr, "the printout does not hold every row over ten columns\n");
        return 1;
    }
    return 0;
}
