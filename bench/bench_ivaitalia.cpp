// Prints the time of the Italian VAT journal, of the year's sales register and
// of the whole year's registers by month with the annual settlement on the
// 100,000-transaction double-entry file with VAT, its codes given the Italian
// groups (recoverable codes purchases, due codes sales), in wall and
// processor time; meant for a Release build (`make bench`). "--smoke" runs a
// small file so that the test run notices a benchmark that stopped working.
#include "bench/doppiabooks.h"
#include "bench/timing.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/registriivaitalia.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"

#include <QCoreApplication>
#include <QSharedPointer>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int accounts = smoke ? 20 : 200;
    const int transactions = smoke ? 500 : 100000;

    DoppiaBooks books;
    if (!makeVatBooks(books, accounts, transactions)) {
        std::fprintf(stderr, "the double-entry file with VAT could not be created\n");
        return 1;
    }
    ContDoppia* motore = books.motore;
    for (auto& riga : motore->tabIvaCod->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
        riga->CampoDatiSet(1013,
            riga->CampoDatiGetString(1015).isEmpty() ? QStringLiteral("A-IM")
                                                     : QStringLiteral("V-IM"));
    motore->RicalcolaTutto();

    auto dati = QSharedPointer<DatiContribuente>::create();
    ReportIvaItalia_Parametri parametri;
    RegistriIvaItalia registri(motore, dati, parametri);
    bool calcolato = false;
    const Timing tCalcola = timed([&] { calcolato = registri.elencoRegistrazioni.Calcola(); });
    const int righe = registri.elencoRegistrazioni.ContaRighePeriodo(parametri.periodo, QString());

    parametri.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20261231"));
    Report::DocumentNode documento;
    Report::CssStyleSheet sheet;
    bool stampato = false;
    const Timing tVendite = timed([&] {
        registri.ApplicaStile(sheet, parametri.ccMargini);
        stampato = registri.StampaRegistro(documento, QStringLiteral("Vendite"));
        registri.StampaTabellaTotaliAliquoteIva(documento, QStringLiteral("Vendite"));
        registri.StampaTabellaTotaliCodiciIva(documento, QStringLiteral("Vendite"));
    });

    // The whole year by month with the annual settlement, as the menu prints
    // it for a book with monthly payments.
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    dati->liqTipoVersamento = QStringLiteral("1");
    parametri.registroRichiesto = QLatin1String(ReportIvaItalia::REGISTRO_UNICO);
    Report::DocumentNode anno;
    Report::CssStyleSheet sheetAnno;
    bool annoStampato = false;
    const Timing tAnno = timed([&] { annoStampato = registri.Stampa(anno, sheetAnno); });

    std::printf(
        "double-entry file with VAT: %d transactions over %d accounts\n", transactions, accounts);
    std::printf("Italian VAT journal: %d rows, %.1f ms (cpu %.1f ms)\n", righe, tCalcola.wall,
        tCalcola.cpu);
    std::printf("sales register of the year: %d rows, %.1f ms (cpu %.1f ms)\n",
        registri.righe.count(), tVendite.wall, tVendite.cpu);
    std::printf("whole year by month with the annual settlement: %d parts, %.1f ms (cpu %.1f ms)\n",
        int(anno.GetChilds().size()), tAnno.wall, tAnno.cpu);
    if (!calcolato || !stampato || righe == 0 || !annoStampato) {
        std::fprintf(stderr, "the Italian VAT journal or the sales register is missing\n");
        return 1;
    }
    return 0;
}
