// Prints the time of a full recalculation of a double-entry file and of
// posting one edited transaction; meant for a Release build (`make bench`).
// "--smoke" runs a small file so that the test run notices a benchmark that
// stopped working. "--ledger FILE" also writes the same books as a plain
// journal, for a comparison with other accounting tools.
#include "base/document/kivcartella.h"
#include "base/document/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/doppiaba/contdoppia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

struct Size
{
    int accounts;
    int transactions;
    int edits;
};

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    QString ledgerFile;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--ledger") == 0)
            ledgerFile = QString::fromLocal8Bit(argv[i + 1]);
    const Size size = smoke ? Size { 20, 500, 50 } : Size { 200, 100000, 2000 };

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
    for (int i = 0; i < size.accounts; ++i)
        appendRow(conti,
            { { 1011, accountId(i) }, { 1012, QStringLiteral("Account %1").arg(i) },
                { 1013, QString::number(1 + i % 4) } });
    std::unique_ptr<QTextStream> ledger;
    QFile file(ledgerFile);
    if (!ledgerFile.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ledger = std::make_unique<QTextStream>(&file);
    for (int i = 0; i < size.transactions; ++i) {
        const int dare = rng.bounded(size.accounts);
        const int avere = (dare + 1 + rng.bounded(size.accounts - 1)) % size.accounts;
        const QString importo = amountText(rng.bounded(1u, 1000000u));
        const QString data = QStringLiteral("2026%1%2")
                                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                 .arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        appendRow(mov,
            { { 1010, data }, { 1350, accountId(dare) }, { 1351, accountId(avere) },
                { 1352, importo } });
        if (ledger)
            *ledger << data.left(4) << '/' << data.mid(4, 2) << '/' << data.mid(6) << " T" << i
                    << "\n    A" << accountId(dare) << "  " << importo << "\n    A"
                    << accountId(avere) << "\n\n";
    }
    if (ledger) {
        ledger->flush();
        std::printf("journal written to %s\n", qPrintable(ledgerFile));
    }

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
    for (int i = 0; i < size.edits; ++i) {
        QString importo = amountText(rng.bounded(1u, 1000000u));
        mov->CampoDatiSet(rng.bounded(size.transactions), 1352, importo);
    }
    const qint64 editNs = timer.nsecsElapsed();
    const double editCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;

    QString saldoTotale;
    motore->tabTotali->CampoDatiGet(6, 1025, saldoTotale);
    std::printf(
        "double-entry file: %d transactions over %d accounts\n", size.transactions, size.accounts);
    std::printf("full recalculation: %.3f s (processor %.3f s)\n", fullNs / 1e9, fullCpu);
    std::printf("incremental posting: %.2f us per edited row (processor %.2f us, %d edits)\n",
        editNs / 1e3 / size.edits, editCpu * 1e6 / size.edits, size.edits);
    std::printf("difference row \"00\" balance: \"%s\"\n", qPrintable(saldoTotale));
    if (!saldoTotale.isEmpty() || !motore->datiBaseConta.DifferenzaDareAvere.IsZero()) {
        std::fprintf(stderr, "the books do not balance\n");
        return 1;
    }
    return 0;
}
