// Prints the speed of the transactions import on a double-entry file with
// VAT: 100,000 text lines read, mapped to columns and checked, and 10,000
// rows appended with the duplicates check, VAT data and completion to a
// file of 100,000 transactions; of a file of 100,000 transactions merged
// whole into a book without transactions, its accounts converted through a
// column of matches, with the recalculation; and of 10,000 movements of a
// bank statement read as MT940 and as camt.053 and converted into postings.
// Meant for a Release build (`make bench`); "--smoke" runs small sizes so
// that the test run notices a benchmark that stopped working.
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/listacontcampo.h"
#include "bench/doppiabooks.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/contbase/import/contaimportatuttoconverti.h"
#include "tests/support/documentfile.h"
#include "ui/mainwindow/programsetup.h"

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

// The amount of movement i in cents: every third a debit.
qint64 movementCents(int i)
{
    const qint64 cents = qint64(1 + i % 997) * 100 + i % 100;
    return i % 3 ? cents : -cents;
}

// The closing balance of the statement that opens at 0.
QString closingBalance(int movements, QChar decimal)
{
    qint64 total = 0;
    for (int i = 0; i < movements; ++i)
        total += movementCents(i);
    return QStringLiteral("%1%2%3")
        .arg(total / 100)
        .arg(decimal)
        .arg(total % 100, 2, 10, QLatin1Char('0'));
}

// One statement of that many movements, as MT940 and as camt.053.
QString mt940Text(int movements)
{
    QString text = QStringLiteral(":20:BENCH\n:25:CH9300762011623852957\n:28C:1\n"
                                  ":60F:C260101EUR0,00\n");
    for (int i = 0; i < movements; ++i)
        text += QStringLiteral(":61:26%1%2%3%4,%5NTRFNONREF\n:86:?20PAYMENT %6?21INVOICE %6\n")
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i % 3 ? QLatin1Char('C') : QLatin1Char('D'))
                    .arg(1 + i % 997)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i);
    return text + QStringLiteral(":62F:C261231EUR") + closingBalance(movements, QLatin1Char(','))
        + QLatin1Char('\n');
}

QByteArray camtText(int entries)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document "
                      "xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\"><BkToCstmrStmt>"
                      "<GrpHdr><MsgId>BENCH</MsgId></GrpHdr><Stmt><Acct><Id><IBAN>"
                      "CH9300762011623852957</IBAN></Id></Acct><Bal><Tp><CdOrPrtry><Cd>OPBD</Cd>"
                      "</CdOrPrtry></Tp><Amt>0.00</Amt></Bal><Bal><Tp><CdOrPrtry><Cd>CLBD</Cd>"
                      "</CdOrPrtry></Tp><Amt>"
        + closingBalance(entries, QLatin1Char('.')).toUtf8() + "</Amt></Bal>";
    for (int i = 0; i < entries; ++i)
        text += QStringLiteral("<Ntry><Amt Ccy=\"EUR\">%1.%2</Amt><CdtDbtInd>%3</CdtDbtInd>"
                               "<BookgDt><Dt>2026-%4-%5</Dt></BookgDt><AcctSvcrRef>R%6"
                               "</AcctSvcrRef><NtryDtls><TxDtls><RltdPties><Dbtr><Nm>PAYER %6"
                               "</Nm></Dbtr></RltdPties><RmtInf><Ustrd>INVOICE %6</Ustrd>"
                               "</RmtInf></TxDtls></NtryDtls></Ntry>")
                    .arg(1 + i % 997)
                    .arg(i % 100, 2, 10, QLatin1Char('0'))
                    .arg(i % 3 ? QStringLiteral("CRDT") : QStringLiteral("DBIT"))
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(i)
                    .toUtf8();
    return text + "</Stmt></BkToCstmrStmt></Document>";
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

    // Statements read into rows of a double-entry book and converted.
    const int movements = smoke ? 500 : 10000;
    const QString mt940 = mt940Text(movements);
    CD_ImportaMovimenti fromMt940(motore, QString(), false);
    timer.restart();
    const bool mt940Read = fromMt940.MT940_LeggiDati(mt940, false);
    fromMt940.RigaListEntrateUscite_ConvertiPerDoppia();
    const double mt940Ms = timer.nsecsElapsed() / 1e6;
    const QByteArray camt = camtText(movements);
    CD_ImportaMovimenti fromCamt(motore, QString(), false);
    timer.restart();
    const bool camtRead = fromCamt.Iso20022_LeggiDati(camt, false);
    fromCamt.RigaListEntrateUscite_ConvertiPerDoppia();
    const double camtMs = timer.nsecsElapsed() / 1e6;
    std::printf("MT940 of %d movements read and converted: %.1f ms (target under 1000 ms)\n",
        fromMt940.rows.count(), mt940Ms);
    std::printf("camt.053 of %d entries read and converted: %.1f ms (target under 1000 ms)\n",
        fromCamt.rows.count(), camtMs);
    if (!mt940Read || !camtRead || fromMt940.rows.count() != movements
        || fromCamt.rows.count() != movements) {
        std::fprintf(stderr, "a statement was not read whole\n");
        return 1;
    }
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
