// Prints the time of the budget step of a journal build: a Budget table of
// 1,000 rows repeated monthly over one year (12,000 budget lines), 100 of
// them with a formula that asks the budget balance of the month before;
// meant for a Release build (`make bench`). "--smoke" runs a small table so
// that the test run notices a benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/doppiaba/contdoppia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <memory>

// Builds a double-entry file in memory with 40 accounts and a filled Budget table, then times a
// single GetJournalTransactions call with the budget added. Rows go straight into the tables'
// lists, so the engine recalculates once before the clock starts, which keeps that work out of the
// figure. The line counts are checked after printing, and a mismatch ends the program with 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int rows = smoke ? 50 : 1000;
    // One row in ten: 100 of 1000, or 5 of 50 in the smoke run. The step used below, rows /
    // withFormula, needs at least 10 rows, or it would divide by zero.
    const int withFormula = rows / 10;
    const int accounts = 40;

    OpzioniCreaCartella opzioni(CartellaAppDes(100, 100, 100));
    opzioni.lingua = QLocale::c();
    opzioni.conTabBudget = true;
    auto cartella = std::make_unique<KivCartella>(opzioni);
    auto* motore = new ContDoppia(cartella.get(), opzioni);
    cartella->SetKivAction(motore);
    if (!cartella->CreateAllDataUnits(opzioni) || !motore->tabBudget) {
        std::fprintf(stderr, "the file with a Budget table could not be created\n");
        return 1;
    }
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    const auto appendRow = [](KDTabDati* tabella, const QList<QPair<int, QString>>& campi) {
        auto riga = std::make_unique<TipoRiga>();
        for (const auto& campo : campi)
            riga->CampoDatiSet(campo.first, campo.second);
        tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
    };
    const auto accountId = [](int i) { return QString::number(1000 + i); };
    motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    motore->tabBudget->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    for (int i = 0; i < accounts; ++i)
        appendRow(
            motore->tabConti, { { 1011, accountId(i) }, { 1013, QString::number(1 + i % 4) } });
    QRandomGenerator rng(106);
    for (int i = 0; i < rows; ++i) {
        const int dare = rng.bounded(accounts);
        // The offset runs from 1 to 39, so the result never equals dare: with dare 39, offset 1
        // gives 0 and offset 39 gives 38.
        const int avere = (dare + 1 + rng.bounded(accounts - 1)) % accounts;
        // Days stop at 28, which every month has, so each monthly repeat falls on a real date.
        QList<QPair<int, QString>> campi {
            { 1010, QStringLiteral("202601%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')) },
            { 1061, QStringLiteral("M") }, { 1350, accountId(dare) }, { 1351, accountId(avere) }
        };
        // Rows 0, 10, 20 and so on get a formula in place of a fixed amount; it names the row's
        // own dare account.
        if (i % (rows / withFormula) == 0)
            campi.append({ 1066,
                QStringLiteral("Number(debit(budgetBalance('%1', 'MP'))) + 1")
                    .arg(accountId(dare)) });
        else
            campi.append({ 1352, QString::number(rng.bounded(1, 100000)) });
        appendRow(motore->tabBudget, campi);
    }
    motore->RicalcolaTutto();

    JournalTransactionsParam param;
    param.addBudget = true;
    QElapsedTimer timer;
    timer.start();
    const auto journal = motore->GetJournalTransactions(param, true);
    const qint64 ns = timer.nsecsElapsed();

    std::printf("budget table: %d rows repeated monthly, %d with a formula\n", rows, withFormula);
    std::printf("budget step: %.3f s, %d budget lines, %d journal lines\n", ns / 1e9,
        journal->budgetLines.count(), journal->lines.count());
    // Twelve repeats within the year and two journal lines for each: 1000 rows must give 12000 and
    // 24000.
    if (journal->IsInterrupted() || journal->budgetLines.count() != 12 * rows
        || journal->lines.count() != 2 * 12 * rows) {
        std::fprintf(stderr, "the journal does not hold two lines per budget line\n");
        return 1;
    }
    return 0;
}
