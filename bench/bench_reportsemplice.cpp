// Prints the time of the income-and-expense report on a cash book: its data
// (Calcola) and its two tables, once with the journal still to build and
// once with the engine's cached journal; meant for a Release build (`make
// bench`). "--smoke" runs a small book so that the test run notices a
// benchmark that stopped working.
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/statements/reportsemplice.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "report/document/documentnode.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Adds a row made of (field number, text) pairs straight to the base list of the table. Nothing is
// recalculated here, so the caller does that once after its last row.
void appendRow(KDTabDati* tabella, const QList<QPair<int, QString>>& campi)
{
    auto riga = std::make_unique<TipoRiga>();
    for (const auto& campo : campi)
        riga->CampoDatiSet(campo.first, campo.second);
    // The move hands the row to the list; riga is null afterwards.
    tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe.push_back(std::move(riga));
}

// Every transaction carries a category, so the report asks nothing.
std::unique_ptr<KivCartella> makeCashBook(int categories, int transactions)
{
    OpzioniCreaCartella opzioni;
    opzioni.tipo = CartellaAppDes(130, 100, 100);
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    cartella->GetDatiBase().SetTipo(opzioni.tipo);
    auto* motore = new ContCassa(cartella.get(), opzioni);
    cartella->SetKivAction(motore);
    // On failure the caller gets null, and main ends with exit code 1.
    if (!cartella->CreateAllDataUnits(opzioni))
        return nullptr;
    // Rows that the creation may have put in are dropped, so both tables hold only what is added
    // below.
    motore->tabCategorie->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    motore->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    // Numbers run from 3000 to 3000 + categories - 1, 3199 in a full run; the transactions draw
    // from the same range, so each finds its category.
    for (int i = 0; i < categories; ++i)
        appendRow(motore->tabCategorie,
            { { 1011, QString::number(3000 + i) }, { 1014, QStringLiteral("C") } });
    // Carries in 1010 the "C" that the category rows hold in 1014. It has no 1011 number, so no
    // transaction refers to it.
    appendRow(motore->tabCategorie, { { 1010, QStringLiteral("C") } });
    // The fixed seed gives the same book on every run, so timings can be compared; adding or
    // reordering draws changes the book.
    QRandomGenerator rng(45);
    for (int i = 0; i < transactions; ++i) {
        // i = 13 gives 20260214. Days stop at 28 to be valid in every month, and the dates are not
        // ascending: i = 12 gives 20260113, after 20261212.
        const QString data = QStringLiteral("2026%1%2")
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        // The upper bound is excluded, so amounts go from 0.01 to 9999.99 and are never zero.
        const quint32 cents = rng.bounded(1u, 1000000u);
        // The amount is put together from whole cents, with no floating point: 12305 becomes
        // "123.05", where the padding keeps the zero. It goes into either 1351 or 1352, never
        // both.
        appendRow(motore->tabMov,
            { { 1010, data }, { 1350, QString::number(3000 + rng.bounded(categories)) },
                { rng.bounded(2) ? 1351 : 1352,
                    QString::number(cents / 100) + QLatin1Char('.')
                        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0')) } });
    }
    motore->RicalcolaTutto();
    return cartella;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int transactions = smoke ? 500 : 100000;
    const int categories = smoke ? 20 : 200;
    auto cartella = makeCashBook(categories, transactions);
    if (!cartella) {
        std::fprintf(stderr, "the cash book could not be created\n");
        return 1;
    }
    auto* motore = qobject_cast<ContCassa*>(cartella->GetKivAction());
    ReportSempliceOpzioni opzioni(cartella.get());
    std::printf("income-and-expense report: cash book of %d transactions, %d categories\n",
        transactions, categories);
    // The names are only printed; the order makes them true. Each run has a new report on the same
    // engine, so the second finds the journal left by the first.
    for (const char* run : { "journal built", "journal cached" }) {
        ReportSemplice report(motore, opzioni);
        report.SetSenzaUtente(true);
        QElapsedTimer timer;
        timer.start();
        if (!report.Calcola() || !report.GetDifferenza().isEmpty()) {
            std::fprintf(stderr, "the report did not balance\n");
            return 1;
        }
        // The timer keeps running, so the tables' share is the difference: 30 ms here and 50 ms in
        // total print as 20 ms for the tables.
        const qint64 dataNs = timer.nsecsElapsed();
        Report::DocumentNode documento;
        report.Stampa_Tabelle(documento);
        const qint64 totalNs = timer.nsecsElapsed();
        std::printf("%s: Calcola %.2f ms, tables %.2f ms, together %.2f ms (goal 80 ms)\n", run,
            dataNs / 1e6, (totalNs - dataNs) / 1e6, totalNs / 1e6);
    }
    // The goal is only printed; a slow run still returns 0.
    return 0;
}
