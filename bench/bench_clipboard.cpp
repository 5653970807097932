// Prints the time of copying a block of 10,000 rows by 10 columns in every
// clipboard format, of pasting it back as one undo step, and of finding all
// matches over 100,000 transactions; meant for a Release build (`make bench`).
// "--smoke" runs small sizes so that the test run notices a benchmark that
// stopped working.
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/findmgr.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/storiaundo.h"
#include "bench/doppiabooks.h"
#include "tests/support/documentbuilder.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QRect>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// Builds a typed table in memory, copies all of it to the clipboard, pastes it below itself and
// then searches a separate set of double-entry books, timing these three operations. The static
// ToolMgr pointers are set to local services before the document is built. The paste reads what
// the copy left on the clipboard, so the copy must come first and nothing may replace the
// clipboard content in between. A wrong result ends the run with exit code 1, whereas the time
// targets are only printed.
constexpr int Columns = 10;
constexpr int BlockTable = 100;

// Wall time and processor time of one piece of work, both in milliseconds.
struct Figure
{
    double ms;
    double cpu;
};

template <typename Work> Figure timed(Work work)
{
    QElapsedTimer timer;
    timer.start();
    // std::clock counts the processor time of the whole process, so work spread over threads can
    // show more of it than wall time. With CLOCKS_PER_SEC at 1000000, 250000 ticks become 250 ms.
    const std::clock_t cpu = std::clock();
    work();
    return { timer.nsecsElapsed() / 1e6, double(std::clock() - cpu) / CLOCKS_PER_SEC * 1000 };
}

// A document with one table of text, amount and date columns and `rows`
// rows.
std::unique_ptr<KivCartella> makeBlockDocument(int rows)
{
    DocumentBuilder builder;
    builder.systemKeys().table(BlockTable, QStringLiteral("Block"));
    // The fixed seed repeats the same amounts in each run, which keeps timings comparable.
    QRandomGenerator rng(7);
    for (int r = 0; r < rows; ++r) {
        DocumentBuilder::Row row;
        for (int c = 0; c < Columns; ++c) {
            QString value;
            // The remainder of c by 3 decides the kind of value, and the column types set further
            // down must follow the same rule: columns 1, 4 and 7 hold amounts, 2, 5 and 8 dates,
            // the others text.
            if (c % 3 == 1)
                value = benchAmountText(rng.bounded(1u, 100000000u));
            else if (c % 3 == 2)
                value = QStringLiteral("2026%1%2")
                            .arg(1 + r % 12, 2, 10, QLatin1Char('0'))
                            .arg(1 + r % 28, 2, 10, QLatin1Char('0'));
            else
                value = QStringLiteral("Text %1 & <%2> \"q\"").arg(r).arg(c);
            row.append({ 1010 + c, value });
        }
        builder.row(row);
    }
    std::unique_ptr<KivCartella> cartella = builder.build();
    KDTabDati* table = cartella ? cartella->GetTabDati(BlockTable) : nullptr;
    if (!table)
        return nullptr;
    ColonnaList base;
    base.SetNrVista(1);
    table->GetVisteList().SetVista(base);
    for (int c = 0; c < Columns; ++c) {
        const TipoValoreCampo type = c % 3 == 1 ? TVC_IMPORTO : c % 3 == 2 ? TVC_DATA : TVC_TESTO;
        TipoDefCampo def(type);
        if (type == TVC_IMPORTO)
            def.arrotonda.setDecimals(2);
        // The number 1010 + c must match the one the row values were stored under, as it ties the
        // column to its data.
        TipoColonna column(QStringLiteral("C%1").arg(c), 1010 + c, def, 300);
        column.SetNomeCampoXML(QStringLiteral("C%1").arg(c));
        table->AppendColonna(column);
    }
    return cartella;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this has to be set
    // before; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool smoke = app.arguments().contains(QStringLiteral("--smoke"));
    const int rows = smoke ? 200 : 10000;
    const int transactions = smoke ? 2000 : 100000;

    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    FindMgr finds;
    ToolMgr::msgMgr = &messages;
    ToolMgr::impostazioniBase = &settings;
    ToolMgr::findMgr = &finds;

    const std::unique_ptr<KivCartella> document = makeBlockDocument(rows);
    if (!document) {
        std::fprintf(stderr, "the block document could not be created\n");
        return 1;
    }
    KivCartella& cartella = *document;
    KDTabDati* table = cartella.GetTabDati(BlockTable);
    KivTableModel model(table, nullptr);

    const Figure copy = timed([&]() { model.copyToClipboard(0, rows - 1, 0, Columns - 1); });
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    qint64 bytes = 0;
    for (const QString& format : mime->formats())
        bytes += mime->data(format).size();
    std::printf("copy %d rows x %d columns, %d formats, %.1f MB: %.0f ms, cpu %.0f ms"
                " (target < 1000 ms)\n",
        rows, Columns, int(mime->formats().size()), bytes / 1e6, copy.ms, copy.cpu);

    // Pasted at the empty bottom line: every row is appended and written.
    const int undoBefore = cartella.GetStoriaUndo().GetUndoCount();
    QModelIndex last;
    int result = -1;
    const Figure paste = timed([&]() {
        result = model.pasteFromClipboard(model.index(rows, 0), QItemSelection(), last, false);
    });
    const int steps = cartella.GetStoriaUndo().GetUndoCount() - undoBefore;
    std::printf(
        "paste %d rows x %d columns back below the table: %.0f ms, cpu %.0f ms, %d undo step"
        " (target < 2000 ms)\n",
        rows, Columns, paste.ms, paste.cpu, steps);
    QString first;
    QString copied;
    table->CampoDatiGet(0, 1011, first);
    // Row indexes start at 0, so the copy of row 0 lands at index rows. Field 1011 is column 1, an
    // amount; the check below also demands a non-empty original, or two empty reads would pass as
    // equal.
    table->CampoDatiGet(rows, 1011, copied);
    if (result != KivTableModel::pasteOk || steps != 1 || table->GetNrRighe() != 2 * rows
        || first.isEmpty() || first != copied) {
        std::fprintf(stderr, "the paste did not give the block back in one undo step\n");
        return 1;
    }

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, 200, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    KivTableModel movModel(books.motore->tabMov, nullptr);
    StruFindReplace request(books.motore->tabMov->GetId(), false);
    request.findText = QStringLiteral("1017");
    int found = 0;
    const Figure find = timed([&]() { found = movModel.testoFindAll(request, QRect(), false); });
    std::printf("find all \"%s\" over %d transactions: %d found, %.0f ms, cpu %.0f ms"
                " (target < 300 ms)\n",
        qPrintable(request.findText), transactions, found, find.ms, find.cpu);
    if (found == 0) {
        std::fprintf(stderr, "find all found nothing\n");
        return 1;
    }
    // The services are locals of main, so the global pointers are cleared while the objects still
    // exist. The models and the document are destroyed after this, with the pointers already null.
    ToolMgr::findMgr = nullptr;
    ToolMgr::impostazioniBase = nullptr;
    ToolMgr::msgMgr = nullptr;
    return 0;
}
