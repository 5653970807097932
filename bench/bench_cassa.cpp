// Prints the time of a full recalculation of an income-expense file and of
// a cash book, and of one edited transaction (before and after notification
// plus the recalculation after the command, running balance included);
// meant for a Release build (`make bench`). "--smoke" runs small files so
// that the test run notices a benchmark that stopped working.
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cassa/contcassa.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// Times two kinds of book in turn, an income-expense file and a cash book, both handled by
// ContCassa. For each, makeBook fills the tables with random rows behind the engine's back, then
// run measures one full recalculation and a series of single edits on the same document. The full
// recalculation has to come first, because the appended rows have not been computed until then. A
// nonzero difference at the end makes the run fail.
struct Size
{
    // Accounts and categories together: 200 gives 50 accounts and 150 categories in the
    // income-expense file, but 200 categories and no accounts in the cash book.
    int ids;
    int transactions;
    int edits;
};

QString amountText(quint32 cents)
{
    // Works on whole cents, so no rounding enters, and pads the remainder to two digits: 123405
    // becomes "1234.05" and 7 becomes "0.07".
    return QString::number(cents / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

void appendRow(KDTabDati* tabella, const QList<QPair<int, QString>>& campi)
{
    auto riga = std::make_unique<TipoRiga>();
    for (const auto& campo : campi)
        riga->CampoDatiSet(campo.first, campo.second);
    tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
}

// Rows are appended without the engine, which the benchmark then runs.
std::unique_ptr<KivCartella> makeBook(bool cassa, const Size& size, QRandomGenerator& rng)
{
    OpzioniCreaCartella opzioni;
    opzioni.tipo = CartellaAppDes(cassa ? 130 : 110, 100, 100);
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    // The engine reads its variant from the document's type.
    cartella->GetDatiBase().SetTipo(opzioni.tipo);
    auto* motore = new ContCassa(cartella.get(), opzioni);
    cartella->SetKivAction(motore);
    if (!cartella->CreateAllDataUnits(opzioni))
        return nullptr;
    const int conti = cassa ? 0 : size.ids / 4;
    const int categorie = size.ids - conti;
    // The accounts table is touched only for the income-expense file, here and below. Clearing
    // leaves just the rows added by this function.
    if (!cassa)
        motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    motore->tabCategorie->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    motore->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    for (int i = 0; i < conti; ++i)
        appendRow(motore->tabConti,
            { { 1011, QString::number(1000 + i) }, { 1014, QStringLiteral("A") } });
    // This row holds in 1010 the same "A" that the account rows hold in 1014; the categories are
    // closed in the same way with "C".
    if (!cassa)
        appendRow(motore->tabConti, { { 1010, QStringLiteral("A") } });
    for (int i = 0; i < categorie; ++i)
        appendRow(motore->tabCategorie,
            { { 1011, QString::number(3000 + i) }, { 1014, QStringLiteral("C") } });
    appendRow(motore->tabCategorie, { { 1010, QStringLiteral("C") } });
    for (int i = 0; i < size.transactions; ++i) {
        // Month and day advance together, so the dates are valid but not in order: row 1 is
        // 20260202, row 12 is 20260113.
        const QString data = QStringLiteral("2026%1%2")
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        // The amount, from 0.01 to 9999.99, goes into one of the two columns with even chance,
        // never into both.
        QList<QPair<int, QString>> campi { { 1010, data },
            { 1350, QString::number(3000 + rng.bounded(categorie)) },
            { rng.bounded(2) ? 1351 : 1352, amountText(rng.bounded(1u, 1000000u)) } };
        // Guarded because a cash book has no accounts to draw from: conti is 0 there.
        if (!cassa)
            campi.append({ 1357, QString::number(1000 + rng.bounded(conti)) });
        appendRow(motore->tabMov, campi);
    }
    return cartella;
}

bool run(bool cassa, const Size& size, QRandomGenerator& rng)
{
    auto cartella = makeBook(cassa, size, rng);
    if (!cartella) {
        std::fprintf(stderr, "the file could not be created\n");
        return false;
    }
    auto* motore = qobject_cast<ContCassa*>(cartella->GetKivAction());
    KDTabDati* mov = motore->tabMov;
    // Processor time beside the elapsed time: on a busy machine only the
    // former tells what the code costs.
    QElapsedTimer timer;
    timer.start();
    std::clock_t cpu = std::clock();
    motore->RicalcolaTutto();
    const qint64 fullNs = timer.nsecsElapsed();
    const double fullCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;

    timer.restart();
    cpu = std::clock();
    // The recalculation is asked for after every single edit, not once after the loop, so that the
    // average below is the cost of one edit with its own recalculation.
    for (int i = 0; i < size.edits; ++i) {
        QString importo = amountText(rng.bounded(1u, 1000000u));
        mov->CampoDatiSet(rng.bounded(size.transactions), 1351, importo);
        motore->ChangeNotifyAfterCommand(true);
    }
    const qint64 editNs = timer.nsecsElapsed();
    const double editCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;

    std::printf("%s: %d transactions over %d accounts and categories\n",
        cassa ? "cash book" : "income-expense file", size.transactions, size.ids);
    std::printf("full recalculation: %.3f s (processor %.3f s)\n", fullNs / 1e9, fullCpu);
    // Nanoseconds to milliseconds, then per edit: 40,000,000 ns over 20 edits prints 2.00 ms.
    std::printf("one edit with its recalculation: %.2f ms (processor %.2f ms, %d edits)\n",
        editNs / 1e6 / size.edits, editCpu * 1e3 / size.edits, size.edits);
    // Read after the edits, so it covers the state they leave as well as the full recalculation.
    // The times are already printed by then.
    if (!motore->datiBaseConta.DifferenzaMovimenti.IsZero()) {
        std::fprintf(stderr, "accounts and categories differ\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const Size size = smoke ? Size { 20, 500, 10 } : Size { 200, 100000, 20 };
    QRandomGenerator rng(42);
    // Both books draw from one seeded generator, so the second one's rows depend on how many
    // numbers the first used. If the first fails, the cash book is not run.
    return run(false, size, rng) && run(true, size, rng) ? 0 : 1;
}
