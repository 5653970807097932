// Prints the speed of the table view's row commands on double-entry books:
// one completion-list update per keystroke in an account cell, the search
// over the chart with the accounting request alone, the next progressive
// number over the transactions, sorting the
// transactions, inserting 1,000 rows as one undo step and extracting the
// transactions by two conditions, sorted, with a total row. Meant for a Release
// build (`make bench`); "--smoke" runs small books so that the test run
// notices a benchmark that stopped working.
#include "base/commands/estrairighe.h"
#include "base/commands/estrairighe_parametri.h"
#include "base/commands/smartfillbase.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/undo/storiaundo.h"
#include "base/values/strucampichiavisort.h"
#include "bench/doppiabooks.h"
#include "bench/timing.h"
#include "platform/hugepageheap.h"
#include "ui/mainwindow/programsetup.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivcompleter.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/smartlistmodel.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

namespace {

constexpr int DebitAccount = 1350;
constexpr int Date = 1010;

// The accounts of the chart whose number begins with the typed text, as an
// engine's smart fill gives them: the list's own cost at a known size.
class ChartProposals : public KivAction
{
public:
    explicit ChartProposals(KDTabDati* conti)
        : KivAction(nullptr, OpzioniCreaCartella())
        , conti(conti)
    {
    }
    void GetSmartFills(
        const TabDatiPosition&, const QString& testo, int, bool, KivPairModel& model) override
    {
        for (int r = 0; r < conti->GetNrRighe(); ++r) {
            TipoRiga riga;
            conti->RigaGet(r, riga);
            const QString id = riga.CampoDatiGetString(1011);
            if (id.startsWith(testo))
                model.kivAddPair(id, riga.CampoDatiGetString(1012));
        }
    }

private:
    KDTabDati* conti;
};

// Average time of one keystroke typed into an editor completing through
// `engine`, and the proposals left after the last one.
Timing timeTyping(KivAction* engine, const TabDatiPosition& cell, int& proposals)
{
    QWidget host;
    host.resize(600, 400);
    auto* edit = new KivLineEdit(&host);
    auto* completer = new KivCompleter(edit, TVC_TESTO, cell, engine);
    edit->setKivCompleter(completer);
    host.show();
    edit->setFocus();
    const QString typed = QStringLiteral("1234");
    const Timing all = timed([&]() {
        for (int round = 0; round < 5; ++round) {
            edit->clear();
            QTest::keyClicks(edit, typed);
        }
    });
    proposals = completer->getListModel()->rowCount();
    const int keys = 5 * typed.size();
    return { all.wall / keys, all.cpu / keys };
}

} // namespace

int main(int argc, char** argv)
{
    // The library runs here on the heap the program starts with.
    HugePageHeap::RestartWithHugePages(argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The table view makes its favourites actions as the program does.
    ProgramSetup::registerServices();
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

    // Completion: keystrokes typed into an account cell of the transactions,
    // through the program's engine and through plain prefix proposals.
    const TabDatiPosition cell(
        mov->GetId(), KDTabDati::ListaBase, 0, DebitAccount, TabDatiPosition::SourceEdit);
    int proposals = 0;
    Timing perKey = timeTyping(books.motore, cell, proposals);
    std::printf("completion update through the engine, %d accounts: %.3f ms per keystroke, "
                "cpu %.3f ms (%d proposals)\n",
        accounts, perKey.wall, perKey.cpu, proposals);
    ChartProposals chart(books.motore->tabConti);
    perKey = timeTyping(&chart, cell, proposals);
    std::printf("completion update of prefix proposals, %d accounts: %.3f ms per keystroke, "
                "cpu %.3f ms (%d proposals)\n",
        accounts, perKey.wall, perKey.cpu, proposals);

    // The search alone, with the accounting request of an account cell.
    const QStringList keystrokes { "", "1", "12", "123", "1234", "bank", "x" };
    int found = 0;
    const Timing search = timed([&]() {
        for (int round = 0; round < 20; ++round) {
            for (const QString& typed : keystrokes) {
                ParamAddToListBox r(
                    books.motore->tabConti->GetRigheMap(KDTabDati::ListaBase), typed, 1011, 1012);
                r.ncdCercaIn = { 1012, 1011 };
                r.ncdDisabilitato = 1021;
                r.primiCaratteriEsclusi = QStringLiteral(".,;:");
                r.maxElementi = 200;
                r.tutteLeRighe = true;
                KivPairModel model;
                SmartFillBase::TrovaRighe(r, model);
                found += model.rowCount();
            }
        }
    });
    const int searches = 20 * keystrokes.size();
    std::printf("search over %d accounts with the full request: %.3f ms per keystroke, "
                "cpu %.3f ms (target 2 ms, %d proposals in all)\n",
        accounts, search.wall / searches, search.cpu / searches, found);

    // Document numbers of two kinds in every transaction.
    RigaList* movimenti = mov->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < movimenti->count(); ++i)
        movimenti->listaRighe[i]->CampoDatiSet(1011,
            i % 3 == 0 ? QString::number(i)
                       : QStringLiteral("INV-%1").arg(i, 6, 10, QLatin1Char('0')));
    QString next;
    const Timing numbering = timed([&]() {
        next = SmartFillBase::GetNextValoreAlphaNum(
            *mov->GetRigheMap(KDTabDati::ListaBase), 1011, QString());
    });
    std::printf("next progressive number over %d transactions: %.1f ms, cpu %.1f ms "
                "(target 30 ms, %s)\n",
        mov->GetNrRighe(), numbering.wall, numbering.cpu, qPrintable(next));
    if (found == 0) {
        std::fprintf(stderr, "the search found no account\n");
        return 1;
    }

    TabDatiView view(mov, nullptr);
    view.resize(1000, 700);
    view.show();

    StruCampiChiaviSort criterio;
    criterio.nrCampo[0] = Date;
    criterio.ascendente[0] = false;
    const Timing sort = timed([&]() { books.cartella->TabDatiRigheSortConUndo(mov, criterio); });
    std::printf(
        "sort of %d transactions: %.1f ms, cpu %.1f ms\n", transactions, sort.wall, sort.cpu);

    const int steps = books.cartella->GetStoriaUndo().GetUndoCount();
    view.GetTableView()->setCurrentIndex(view.GetKivTableModel()->index(transactions / 2, 0));
    const Timing insert = timed([&]() { view.RigheInsert(false, inserted); });
    const int added = mov->GetNrRighe() - transactions;
    const int undoSteps = books.cartella->GetStoriaUndo().GetUndoCount() - steps;
    std::printf("insert of %d rows: %.1f ms, cpu %.1f ms, %d undo step(s)\n", added, insert.wall,
        insert.cpu, undoSteps);
    if (added != inserted || undoSteps != 1) {
        std::fprintf(stderr, "the rows were not inserted as one step\n");
        return 1;
    }

    // The transactions with a debit account and a date, by date, totalled.
    EstraiRighe_Parametri parametri;
    EstraiRighe_Condizione conto;
    conto.campoChiave = DebitAccount;
    conto.tipoConfronto = StruRigheEstrai::nonVuoto;
    parametri.AppendCondizione(conto);
    EstraiRighe_Condizione data;
    data.campoChiave = Date;
    data.tipoConfronto = StruRigheEstrai::nonVuoto;
    data.tipoOperatore = EstraiRighe_Condizione::operatoreAnd;
    parametri.AppendCondizione(data);
    parametri.struSort.nrCampo[0] = Date;
    parametri.aggiungiRigaTotale = true;
    KDTabDati* estratte = nullptr;
    const Timing extract = timed([&]() { estratte = EstraiRighe(parametri).Estrai(mov); });
    const int rows = estratte ? estratte->GetNrRighe() : 0;
    std::printf("extraction of %d transactions by two conditions, sorted, with a total row: "
                "%.1f ms, cpu %.1f ms (%d rows, target %.0f ms at 100,000)\n",
        mov->GetNrRighe(), extract.wall, extract.cpu, rows, WindowTargetMs);
    TipoRiga totale;
    if (rows < 2 || !estratte->RigaGet(rows - 1, totale)
        || totale.CampoDatiGetString(2) != EstraiRighe::RigaTotaleKey()) {
        std::fprintf(stderr, "the extraction lost its rows or its total\n");
        return 1;
    }
    return 0;
}
