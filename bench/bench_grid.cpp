// Prints how long the grid of a double-entry Transactions table takes to
// build (model, columns, row heights) and to answer every role of one
// screen of cells; meant for a Release build (`make bench`). "--smoke" runs
// small books so that the test run notices a benchmark that stopped working.
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/rigalist.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Id of the table under test, shared by makeBooks, which fills it, and main, which shows it.
constexpr int Transactions = 103;

// Books of the document builder with `count` transactions of every kind of
// cell: dates, documents, descriptions, accounts, amounts; some rows styled,
// marked as errors or protected.
std::unique_ptr<KivCartella> makeBooks(int count)
{
    std::unique_ptr<KivCartella> books = DocumentBuilder().programEngine().build();
    if (!books)
        return nullptr;
    KDTabDati* table = books->GetTabDati(Transactions);
    // Column numbers are looked up by XML name once, before the loop, so that the lookup is not
    // repeated for every row.
    const auto ncd
        = [table](const char* name) { return table->GetColonnaNcdByXmlName(QLatin1String(name)); };
    const int date = ncd("Date");
    const int doc = ncd("Doc");
    const int description = ncd("Description");
    const int debit = ncd("AccountDebit");
    const int credit = ncd("AccountCredit");
    const int amount = ncd("Amount");
    RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    rows->listaRighe.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<TipoRiga>();
        // Dates start again after 365 rows: row 364 falls on 30 December 2024 and row 365 is back
        // on 1 January.
        row->CampoDatiSet(
            date, QDate(2024, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyyMMdd")));
        row->CampoDatiSet(doc, QString::number(i + 1));
        row->CampoDatiSet(description, QStringLiteral("Transaction number %1").arg(i));
        // The remainder is appended as text, not added: row 27 debits account 1027 and credits
        // 302.
        row->CampoDatiSet(debit, QStringLiteral("10%1").arg(i % 40));
        row->CampoDatiSet(credit, QStringLiteral("30%1").arg(i % 25));
        // The part after the point is not padded, so row 9005 gets 5.5 and not 5.05.
        row->CampoDatiSet(amount, QStringLiteral("%1.%2").arg(i % 9000).arg(i % 100));
        // The three intervals are different primes, so the marks seldom meet: row 0 carries all of
        // them, and the next row with two is 97 * 211 = 20467.
        if (i % 97 == 0)
            row->stileNr = 1024 + 120;
        if (i % 211 == 0)
            row->tipoErrore = TipoRiga::ErroreAvviso;
        if (i % 503 == 0)
            row->protezione = TipoRiga::Protetta;
        rows->listaRighe.push_back(std::move(row));
    }
    return books;
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the QApplication is made, as Qt picks its platform plugin there; with it
    // the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramSetup::registerServices();
    const bool smoke = app.arguments().contains(QStringLiteral("--smoke"));
    const int count = smoke ? 2000 : 100000;

    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    ScopedManagers managers;
    // Both objects are declared before managers and so outlive it, since locals are destroyed in
    // reverse order.
    managers.set(&messages).set(&settings);

    const std::unique_ptr<KivCartella> books = makeBooks(count);
    if (!books) {
        std::fprintf(stderr, "the double-entry books could not be made\n");
        return 1;
    }
    KDTabDati* table = books->GetTabDati(Transactions);

    QElapsedTimer timer;
    timer.start();
    // Only the construction is timed as building; sizing, showing and the first events come after
    // the figure is taken.
    auto view = std::make_unique<TabDatiView>(table, nullptr);
    const double buildMs = timer.nsecsElapsed() / 1e6;
    view->resize(1400, 900);
    view->show();
    // Lets the pending show and layout events run, so that the row positions asked for below
    // belong to the final size.
    QCoreApplication::processEvents();

    KivTableView* grid = view->GetTableView();
    KivTableModel* model = view->GetKivTableModel();
    const int first = qMax(0, grid->rowAt(0));
    int last = grid->rowAt(grid->viewport()->height() - 1);
    // rowAt gives -1 when the rows end above the bottom of the viewport, and then the last row of
    // the model is taken. With an empty model last stays -1, the loops do nothing and the program
    // exits with 1.
    if (last < 0)
        last = model->rowCount() - 1;
    const QList<int> roles { Qt::DisplayRole, Qt::EditRole, Qt::FontRole, Qt::TextAlignmentRole,
        Qt::BackgroundRole, Qt::ForegroundRole, KivTableModel::ColonnaRole,
        KivTableModel::TableIdRole, KivTableModel::KivActionRole, KivTableModel::StileRigaRole,
        KivTableModel::NewPageRole, KivTableModel::BlockReasonRole, KivTableModel::FitHeightRole,
        KivTableModel::RawValueRole };
    int cells = 0;
    // Starts above any real time, so the first round always replaces it. The best of five rounds
    // is kept, which leaves out chance delays and the cost of first calls.
    double screenMs = 1e9;
    for (int round = 0; round < 5; ++round) {
        // Reset each round, so the count printed is that of one screen and not of five.
        cells = 0;
        timer.restart();
        for (int r = first; r <= last; ++r) {
            for (int c = 0; c < model->columnCount(); ++c) {
                if (grid->isColumnHidden(c))
                    continue;
                const QModelIndex index = model->index(r, c);
                // The answers are dropped, as only the model's work is measured, not the painting.
                // With 14 roles, 300 visible cells make 4200 calls a round.
                for (int role : roles)
                    model->data(index, role);
                ++cells;
            }
        }
        screenMs = std::min(screenMs, timer.nsecsElapsed() / 1e6);
    }

    std::printf("grid over %d transactions\n", count);
    std::printf("  building the Transactions view: %.1f ms (goal under 200 ms)\n", buildMs);
    std::printf("  data() of one screen, %d cells x %d roles: %.2f ms (goal under 5 ms)\n", cells,
        int(roles.size()), screenMs);
    // The goals are only printed: a slow run still exits with 0, and only a screen without cells
    // counts as a failure.
    return cells > 0 ? 0 : 1;
}
