// Prints the time and peak memory of building the computed journal of the
// double-entry benchmark file (the file of bench_doppia: 100,000 transactions
// over 200 accounts) with the preset of account cards; meant for a Release
// build (`make bench`). "--smoke" runs a small file so that the test run
// notices a benchmark that stopped working.
#include "base/document/kivcartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/doppiaba/contdoppia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QString accountId(int i)
{
    return QString::number(1000 + i);
}

QString amountText(quint32 cents)
{
    return QString::number(cents / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
}

void appendRow(KDTabDati* tabella, const QList<QPair<int, QString>>& campi)
{
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    auto riga = std::make_unique<TipoRiga>();
    for (const auto& campo : campi)
        riga->CampoDatiSet(campo.first, campo.second);
    righe->listaRighe.push_back(std::move(riga));
}

// Peak resident memory of the process in MB, from the kernel; -1 unknown.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& riga : status.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;

    OpzioniCreaCartella opzioni(CartellaAppDes(100, 100, 100));
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    auto* motore = new ContDoppia(cartella.get(), opzioni);
    cartella->SetKivAction(motore);
    if (!cartella->CreateAllDataUnits(opzioni)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    KDTabDati* conti = motore->tabConti;
    KDTabDati* mov = motore->tabMov;
    conti->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    mov->GetRigheMap(KDTabDati::ListaBase)->listaRighe.clear();
    QRandomGenerator rng(42);
    for (int i = 0; i < accounts; ++i)
        appendRow(conti,
            { { 1011, accountId(i) }, { 1012, QStringLiteral("Account %1").arg(i) },
                { 1013, QString::number(1 + i % 4) } });
    for (int i = 0; i < transactions; ++i) {
        const int dare = rng.bounded(accounts);
        const int avere = (dare + 1 + rng.bounded(accounts - 1)) % accounts;
        appendRow(mov,
            { { 1010,
                  QStringLiteral("2026%1%2")
                      .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                      .arg(1 + i % 28, 2, 10, QLatin1Char('0')) },
                { 1350, accountId(dare) }, { 1351, accountId(avere) },
                { 1352, amountText(rng.bounded(1u, 1000000u)) } });
    }
    motore->RicalcolaTutto();
    const double primaMb = peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    const auto journal
        = motore->GetJournalTransactions(JournalTransactionsParam::GetParamSchedaConto(), true);
    const qint64 ns = timer.nsecsElapsed();

    std::printf("double-entry file: %d transactions over %d accounts\n", transactions, accounts);
    std::printf("journal build: %.3f s, %d lines\n", ns / 1e9, journal->lines.count());
    std::printf("peak memory: %.0f MB (%.0f MB before the build)\n", peakMegabytes(), primaMb);
    if (journal->IsInterrupted() || journal->lines.count() != 2 * transactions) {
        std::fprintf(stderr, "the journal does not hold two lines per transaction\n");
        return 1;
    }
    return 0;
}
