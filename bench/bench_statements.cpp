// Prints the time of the balance sheet and income statement with groups on
// the double-entry benchmark file (100,000 transactions over 200 accounts,
// grouped under sections "1" to "4"), by quarters: from the data update to
// the finished report document, once with the journal built and once from
// the engine's cached journal, and then its layout into PDF pages; meant for
// a Release build
// (`make bench`). "--smoke" runs a small file so that the test run notices a
// benchmark that stopped working.
#include "bench/doppiabooks.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/statements/reportcalcolaserie.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/outputs/reportpdfout.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int subgroups = 5;

// Each class becomes a section of its accounts under five groups; assets
// and liabilities add into "01", expenses and revenues into "02", both
// into "00".
void groupChart(ContDoppia* motore)
{
    RigaList* righe = motore->tabConti->GetRigheMap(KDTabDati::ListaBase);
    std::vector<std::unique_ptr<TipoRiga>> conti;
    for (auto& riga : righe->listaRighe)
        conti.push_back(std::move(riga));
    righe->listaRighe.clear();
    const auto append = [righe](const QList<QPair<int, QString>>& campi) {
        auto riga = std::make_unique<TipoRiga>();
        for (const auto& campo : campi)
            riga->CampoDatiSet(campo.first, campo.second);
        righe->listaRighe.push_back(std::move(riga));
    };
    for (int classe = 1; classe <= 4; ++classe) {
        const QString c = QString::number(classe);
        append({ { 4, c }, { 1012, QStringLiteral("Class ") + c } });
        int n = 0;
        for (auto& conto : conti) {
            if (conto && conto->CampoDatiGetString(1013) == c) {
                conto->CampoDatiSet(1014, QStringLiteral("G%1%2").arg(classe).arg(n++ % subgroups));
                righe->listaRighe.push_back(std::move(conto));
            }
        }
        for (int g = 0; g < subgroups; ++g)
            append({ { 1010, QStringLiteral("G%1%2").arg(classe).arg(g) },
                { 1012, QStringLiteral("Group %1.%2").arg(classe).arg(g) }, { 1014, c } });
        append({ { 1010, c }, { 1012, QStringLiteral("Total ") + c },
            { 1014, classe <= 2 ? QStringLiteral("01") : QStringLiteral("02") } });
        if (classe == 2)
            append({ { 1010, QStringLiteral("01") }, { 1014, QStringLiteral("00") } });
    }
    append({ { 1010, QStringLiteral("02") }, { 1014, QStringLiteral("00") } });
    append({ { 1010, QStringLiteral("00") } });
}

// Milliseconds from the data update to the finished document; the number
// of tables printed.
double timeRun(ReportSezioniDoppiaGruppi& report, int& tabelle)
{
    report.GetCalcolaSerie().calculated = false;
    QElapsedTimer timer;
    timer.start();
    report.AggiornaDatiReport_Normale();
    Report::DocumentNode documento;
    Report::CssStyleSheet stile;
    report.Stampa(documento, stile);
    const double ms = timer.nsecsElapsed() / 1e6;
    tabelle = 0;
    for (const Report::INode* figlio : documento.GetChilds()) {
        if (dynamic_cast<const Report::TableNode*>(figlio))
            ++tabelle;
    }
    return ms;
}

// Milliseconds to lay the computed statement out into PDF pages; the size
// of the file.
double timeLayout(ReportSezioniDoppiaGruppi& report, qint64& bytes)
{
    Report::DocumentNode documento;
    Report::CssStyleSheet stile;
    report.Stampa(documento, stile);
    QElapsedTimer timer;
    timer.start();
    Report::ReportPdfOut out;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const bool scritto = out.WriteDoc(documento, &stile, nullptr) && out.Save(&buffer);
    const double ms = timer.nsecsElapsed() / 1e6;
    bytes = scritto ? buffer.size() : 0;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;

    QRandomGenerator rng(42);
    DoppiaBooks books;
    if (!makeDoppiaBooks(books, accounts, transactions, rng)) {
        std::fprintf(stderr, "the double-entry file could not be created\n");
        return 1;
    }
    ContDoppia* motore = books.motore;
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    groupChart(motore);
    motore->RicalcolaTutto();

    ReportBilancioPerGruppi_Parametri opzioni(books.cartella.get(), 24000);
    opzioni.paramContiPeriodo.tipoSuddivisione = 1;
    opzioni.paramContiPeriodo.contiPeriodiNrMesi = 3;
    ReportSezioniDoppiaGruppi report(motore, opzioni, 24000);
    int tabelle = 0;
    const double primo = timeRun(report, tabelle);
    const double secondo = timeRun(report, tabelle);

    std::printf("double-entry file: %d transactions over %d accounts\n", transactions, accounts);
    std::printf("statement with groups by quarters, journal built: %.1f ms\n", primo);
    std::printf(
        "statement with groups by quarters, cached journal: %.1f ms (target under 200 ms)\n",
        secondo);
    qint64 bytes = 0;
    const double layout = timeLayout(report, bytes);
    std::printf("statement with groups by quarters, laid out into PDF pages: %.1f ms (%lld bytes)\n",
        layout, static_cast<long long>(bytes));
    // One table for each of the four sections.
    if (report.Errori() || tabelle < 4 || bytes == 0) {
        std::fprintf(stderr, "the statement is incomplete or reports errors\n");
        return 1;
    }
    return 0;
}
