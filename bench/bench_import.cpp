// Prints the speed of the transactions import on a double-entry file with
// VAT: 100,000 text lines read, mapped to columns and checked, and 10,000
// rows appended with the duplicates check, VAT data and completion to a
// file of 100,000 transactions. Meant for a Release build (`make bench`);
// "--smoke" runs small sizes so that the test run notices a benchmark that
// stopped working.
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/tables/listacontcampo.h"
#include "bench/doppiabooks.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

QByteArray transactionsText(int lines)
{
    QByteArray text("Date\tDescription\tExternalReference\tAccountDebit\tAccountCredit\tAmount\t"
                    "VatCode\n");
    for (int i = 0; i < lines; ++i) {
        text += QStringLiteral("2026-%1-%2\tImported %3\tREF%3\t%4\t%5\t%6\t%7\n")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .arg(1000 + i % 20)
                    .arg(1001 + i % 19)
                    .arg(benchAmountText(quint32(100 + i * 7 % 99999)))
                    .arg(i % 2 ? QStringLiteral("V81") : QString())
                    .toUtf8();
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    const int transactions = smoke ? 1000 : 100000;
    const int textLines = smoke ? 1000 : 100000;
    const int appended = smoke ? 200 : 10000;

    DoppiaBooks books;
    if (!makeVatBooks(books, 40, transactions)) {
        std::fprintf(stderr, "the double-entry file with VAT could not be created\n");
        return 1;
    }
    ContDoppia* motore = books.motore;
    motore->RicalcolaTutto();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("transactions.txt"));
    QFile file(path);
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(transactionsText(textLines)) < 0)
        return 1;
    file.close();

    QElapsedTimer timer;
    timer.start();
    DefStrutDatiExport params;
    params.fileName = path;
    params.separator = QChar();
    ListaContCampo lines;
    ContCampo columnMap;
    RigaList rows;
    const bool read = TipoFileImporta::FileReadInListaCC(params, lines);
    TipoFileImporta::ListaCC_CreaNdcField(motore->tabMov, lines, columnMap);
    TipoFileImporta::ListaCC_ConvertiInRigaList(motore->tabMov, lines, columnMap, rows);
    TipoFileImporta::RigaList_VerificaDati(motore->tabMov, DefStrutDatiExport::Tab, rows, true);
    const double readMs = timer.nsecsElapsed() / 1e6;

    CD_ImportaMovimenti import(motore, path, false);
    import.params.excludeCopies = true;
    import.params.autocompleteRows = true;
    motore->datiBaseConta.utenteModificaIvaImportoBaseIs = true;
    for (int i = 0; i < appended && i < rows.count(); ++i)
        import.rows.AddRiga(*rows.at(i), true);
    const int before = motore->tabMov->GetNrRighe();
    timer.restart();
    import.AggiungiRighe_TabMov();
    const double appendMs = timer.nsecsElapsed() / 1e6;
    const int added = motore->tabMov->GetNrRighe() - before;

    std::printf("%d text lines read, mapped and checked: %.1f ms (target under 1000 ms)\n",
        rows.count(), readMs);
    std::printf("%d rows appended with duplicates check, VAT data and completion to %d "
                "transactions: %.1f ms (target under 2000 ms)\n",
        added, before, appendMs);
    if (!read || rows.count() != textLines || added != qMin(appended, textLines)) {
        std::fprintf(stderr, "the text was not read or the rows were not appended whole\n");
        return 1;
    }
    return 0;
}
