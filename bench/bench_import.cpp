// Prints the speed of the transactions import on a double-entry file with
// VAT: 100,000 text lines read, mapped to columns and checked, and 10,000
// rows appended with the duplicates check, VAT data and completion to a
// file of 100,000 transactions; and of a file of 100,000 transactions
// merged whole into a book without transactions, its accounts converted
// through a column of matches, with the recalculation. Meant for a Release build (`make bench`);
// "--smoke" runs small sizes so that the test run notices a benchmark that
// stopped working.
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/listacontcampo.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "bench/doppiabooks.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/contbase/import/contaimportatuttoconverti.h"
#include "tests/support/documentfile.h"
#include "ui/programsetup.h"

#include <QApplication>
#include <QDir>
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

// The source saved as a file, its accounts given a match column; the
// book holds the converted chart and no transactions.
bool mergeWhole(int transactions, const QString& folder, double& ms, int& merged)
{
    QRandomGenerator rng(7);
    DoppiaBooks source;
    DoppiaBooks book;
    if (!makeDoppiaBooks(source, 40, transactions, rng) || !makeDoppiaBooks(book, 40, 0, rng))
        return false;
    constexpr int match = 4096;
    source.motore->tabConti->AppendColonna(
        TipoColonna(QStringLiteral("NewNumber"), match, TipoDefCampo(TVC_TESTO), 300));
    for (auto& row : source.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
        row->CampoDatiSet(match, QLatin1Char('N') + row->CampoDatiGetString(1011));
    for (auto& row : book.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
        row->CampoDatiSet(1011, QLatin1Char('N') + row->CampoDatiGetString(1011));
    const QString path = QDir(folder).filePath(QStringLiteral("source.ac2"));
    if (!writeDocumentFile(*source.cartella, path))
        return false;
    MsgMgr messages;
    KivCartMgr manager;
    MsgMgr* previousMessages = ToolMgr::msgMgr;
    KivCartMgr* previousManager = ToolMgr::cartMgr;
    ToolMgr::msgMgr = &messages;
    ToolMgr::cartMgr = &manager;
    QElapsedTimer timer;
    timer.start();
    bool done = false;
    {
        ContaImportaTuttoConverti merge(book.motore, path);
        merge.params.convertAccountNumber = true;
        merge.params.conversionType = Param_ImportaTutto::InSorgente;
        merge.params.columnAccountsConversion = QStringLiteral("NewNumber");
        done = merge.Importa(false);
    }
    ms = timer.nsecsElapsed() / 1e6;
    merged = book.motore->tabMov->GetNrRighe();
    ToolMgr::msgMgr = previousMessages;
    ToolMgr::cartMgr = previousManager;
    return done && !book.motore->datiBaseConta.DeveRicalcolareTutto
        && book.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)
               ->at(0)
               ->CampoDatiGetString(1350)
               .startsWith(QLatin1Char('N'));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The engines of the document types, for the merged file.
    ProgramSetup::registerServices();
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
    params.csFileName = path;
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

    double mergeMs = 0;
    int merged = 0;
    if (!mergeWhole(transactions, dir.path(), mergeMs, merged) || merged != transactions) {
        std::fprintf(stderr, "the file was not merged whole with its accounts converted\n");
        return 1;
    }
    std::printf("file of %d transactions merged whole, accounts converted, recalculated: "
                "%.1f ms (target under 5000 ms)\n",
        merged, mergeMs);
    return 0;
}
