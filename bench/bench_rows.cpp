// Prints the speed of the table view's row commands on double-entry books:
// one completion-list update per keystroke in an account cell, sorting the
// transactions and inserting 1,000 rows as one undo step. Meant for a Release
// build (`make bench`); "--smoke" runs small books so that the test run
// notices a benchmark that stopped working.
#include "base/models/kivtablemodel.h"
#include "base/tables/strucampichiavisort.h"
#include "base/undo/storiaundo.h"
#include "bench/doppiabooks.h"
#include "ui/kivaraplugins/kivcompleter.h"
#include "ui/kivaraplugins/kivlineedit.h"
#include "ui/kivaraplugins/kivtableview.h"
#include "ui/kivaraplugins/smartlistmodel.h"
#include "ui/tabdatiview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

namespace {

constexpr int DebitAccount = 1350;
constexpr int Date = 1010;

double msSince(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool smoke = app.arguments().contains(QStringLiteral("--smoke"));
    const int accounts = 2000;
    const int transactions = smoke ? 2000 : 100000;
    const int inserted = 1000;

    QRandomGenerator rng(47);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "cannot create the books\n");
        return 1;
    }
    books.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    KDTabDati* mov = books.motore->tabMov;

    // Completion: keystrokes typed into an account cell of the transactions.
    QWidget host;
    host.resize(600, 400);
    auto* edit = new KivLineEdit(&host);
    auto* completer = new KivCompleter(edit, TVC_TESTO,
        TabDatiPosition(
            mov->GetId(), KDTabDati::ListaBase, 0, DebitAccount, TabDatiPosition::SourceEdit),
        books.motore);
    edit->setKivCompleter(completer);
    host.show();
    edit->setFocus();
    const QString typed = QStringLiteral("1234");
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < 5; ++round) {
        edit->clear();
        QTest::keyClicks(edit, typed);
    }
    const double perKey = msSince(timer) / (5 * typed.size());
    std::printf("completion update, %d accounts: %.3f ms per keystroke (%d proposals)\n", accounts,
        perKey, completer->getListModel()->rowCount());

    TabDatiView view(mov, nullptr);
    view.resize(1000, 700);
    view.show();

    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = Date;
    criterio.ascendente[0] = false;
    timer.restart();
    books.cartella->TabDatiRigheSortConUndo(mov, criterio);
    std::printf("sort of %d transactions: %.1f ms\n", transactions, msSince(timer));

    const int steps = books.cartella->GetStoriaUndo().GetUndoCount();
    view.GetTableView()->setCurrentIndex(view.GetKivTableModel()->index(transactions / 2, 0));
    timer.restart();
    view.RigheInsert(false, inserted);
    const double insertMs = msSince(timer);
    const int added = mov->GetNrRighe() - transactions;
    const int undoSteps = books.cartella->GetStoriaUndo().GetUndoCount() - steps;
    std::printf("insert of %d rows: %.1f ms, %d undo step(s)\n", added, insertMs, undoSteps);
    if (added != inserted || undoSteps != 1) {
        std::fprintf(stderr, "the rows were not inserted as one step\n");
        return 1;
    }
    return 0;
}
