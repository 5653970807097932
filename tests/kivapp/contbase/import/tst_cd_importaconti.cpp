/*
 * Drives the merge of imported accounts and categories into a book's table, then compares the
 * table, the undo history, the messages and the stored options with what is expected. The usual
 * path builds a book, fills import.rows and calls AggiungiRighe_TabConti on table 100 or 101; the
 * tests of file sources go through Importa_AC2 or ImportaTxtColHeader, which read the source
 * before they merge. An import built with an options record merges without asking, while one built
 * without it goes to the dialog, so an ImportPrompt has to stand ready before the merge.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/contbase/import/cd_importaconti.h"
#include "tests/kivapp/contbase/import/importbook.h"
#include "devtools/outsidetempfolder.h"

#include <QTest>

namespace {

// Numbers under which the cells are written and read back. Account, Description and Opening serve
// the accounts table 100 and the categories table 101 alike.
enum : int {
    Section = 4,
    Group = 1010,
    Account = 1011,
    Description = 1012,
    Gr = 1014,
    Opening = 1024,
    Balance = 1025,
    OpeningCurrency = 1051,
};

// The first two numbers pick the kind of book: 100 with 110 or 120 is double entry without or with
// foreign currencies, 110 with 100 is income and expense, which has the categories table 101 as
// well.
const CartellaAppDes doubleEntry(100, 110, 100);
const CartellaAppDes multiCurrency(100, 120, 100);
const CartellaAppDes incomeExpense(110, 100, 100);

void addRow(RigaList& rows, const LibroContabile::Riga& fields)
{
    TipoRiga row;
    for (const auto& f : fields)
        row.CampoDatiSet(f.first, f.second);
    rows.AddRiga(row, true);
}

// Rows of accounts, one "account:description" text each.
void addAccounts(RigaList& rows, const QStringList& accounts)
{
    // The account ends at the first colon and everything after it is description, so an account
    // that contains a colon cannot be written this way. A text without a colon gives an empty
    // description.
    for (const QString& a : accounts)
        addRow(rows,
            { { Account, a.section(QLatin1Char(':'), 0, 0) },
                { Description, a.section(QLatin1Char(':'), 1) } });
}

} // namespace

// Accounts and categories merged into a chart: matching, order of the new
// rows, what a match takes over, the options and their dialog, the sources.
class CD_ImportaContiTest : public QObject
{
    Q_OBJECT

private slots:
    void newAccountsKeepTheImportedOrder_data();
    void newAccountsKeepTheImportedOrder();
    void newAccountsAreToldToTheEngineWhereTheyLie_data();
    void newAccountsAreToldToTheEngineWhereTheyLie();
    void groupsAndSectionsMatchByTheirOwnKeys();
    void costCentresSkippedWhenExcluded();
    void matchedRowsTakeDescriptionAndOpeningAsChosen();
    void openingNeverReplacedInCategories();
    void multiCurrencyTakesOpeningCurrency();
    void undoRestoresTheWholeTable();
    void cancelledDialogChangesAndStoresNothing();
    void optionsAreKeptPerSourceFile();
    void accountingFileAndTextGiveOneChart();
    void sourceThatIsNoAccountingFileIsRefused();
    void unreadableTextMergesNothing();
    void positionFinders();
};

void CD_ImportaContiTest::newAccountsKeepTheImportedOrder_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("between matches")
        << QStringList { "100", "110" } << QStringList { "100", "105", "110" }
        << QStringList { "100", "105", "110" };
    // Nothing has matched yet when 050 and 060 arrive, so they go in at 0 and 1. The match 110
    // then lies at index 3, which puts 120 at index 4.
    QTest::newRow("before the first match at the top")
        << QStringList { "100", "110" } << QStringList { "050", "060", "110", "120" }
        << QStringList { "050", "060", "100", "110", "120" };
    // 3, 1, 2 must come back unsorted: the new rows follow the import, not the account numbers.
    QTest::newRow("into an empty table")
        << QStringList {} << QStringList { "3", "1", "2" } << QStringList { "3", "1", "2" };
    // 300 matches at index 2, then 100 at index 0, so 150 goes in at index 1, ahead of 200, and
    // not behind 300.
    QTest::newRow("a match further up moves the insertion back")
        << QStringList { "100", "200", "300" } << QStringList { "300", "100", "150" }
        << QStringList { "100", "150", "200", "300" };
}

void CD_ImportaContiTest::newAccountsKeepTheImportedOrder()
{
    QFETCH(QStringList, table);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, result);
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    for (const QString& a : table)
        book.add(100, { { Account, a }, { Description, QStringLiteral("old ") + a } });
    ImportaConti_Parametri options;
    CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), options, false);
    for (const QString& a : imported)
        addAccounts(import.rows, { a + QStringLiteral(":new ") + a });
    QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
    QCOMPARE(book.column(100, Account), result);
    // Matched rows took the imported description, new rows came with theirs.
    QStringList described;
    // A table row missing from the import, such as 200 in the last data row, must keep its old
    // text. This relies on the default options replacing descriptions and adding new accounts.
    for (const QString& a : result)
        described << (imported.contains(a) ? QStringLiteral("new ") + a
                                           : QStringLiteral("old ") + a);
    QCOMPARE(book.column(100, Description), described);
}

void CD_ImportaContiTest::newAccountsAreToldToTheEngineWhereTheyLie_data()
{
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("result");
    // 115 goes in at index 2, then 105 in front of it at index 1: index 2
    // is then 110, a row not inserted, and 115 lies at index 3.
    QTest::newRow("a later insertion above an earlier one")
        << QStringList { "100", "110" } << QStringList { "110", "115", "100", "105" }
        << QStringList { "100", "105", "110", "115" };
    // A blank imported row moves the position past the end of the table.
    QTest::newRow("past the end of the table")
        << QStringList {} << QStringList { "", "", "120" } << QStringList { "120" };
}

// The engine keeps each account's balance from its opening once told of the
// row: every inserted account must be told where it lies.
void CD_ImportaContiTest::newAccountsAreToldToTheEngineWhereTheyLie()
{
    QFETCH(QStringList, table);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, result);
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    for (const QString& a : table)
        book.add(100, { { Account, a } });
    ImportaConti_Parametri options;
    options.opSostSaldoAper = false;
    CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), options, false);
    QStringList balances;
    for (const QString& a : imported) {
        // Each inserted account has its own number as opening, 115.00 for 115, so a balance that
        // ends up on another row cannot pass for the right one. Matched rows bring none.
        const QString opening = table.contains(a) ? QString() : a + QStringLiteral(".00");
        addRow(import.rows, { { Account, a }, { Opening, a.isEmpty() ? QString() : opening } });
    }
    // The first data row expects "", "105.00", "", "115.00". Were the engine told of 115 at its
    // first index, 2, the last balance would stay empty.
    for (const QString& a : result)
        balances << (table.contains(a) ? QString() : a + QStringLiteral(".00"));
    QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
    QCOMPARE(book.column(100, Account), result);
    QCOMPARE(book.column(100, Balance), balances);
}

void CD_ImportaContiTest::groupsAndSectionsMatchByTheirOwnKeys()
{
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    // One row of each kind. A section row is found by its mark and description together, an
    // account row by its account, a group row by its group; the imported rows carry an extra key
    // to show that it is ignored.
    book.add(100, { { Section, "*" }, { Description, "Balance sheet" } });
    book.add(100, { { Account, "1000" }, { Description, "Cash" }, { Gr, "10" } });
    book.add(100, { { Group, "10" }, { Description, "Liquidity" } });
    ImportaConti_Parametri options;
    CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), options, false);
    // A group row with an account is matched by its group only.
    addRow(
        import.rows, { { Group, "10" }, { Account, "1000" }, { Description, "Current assets" } });
    addRow(import.rows, { { Section, "*" }, { Description, "Balance sheet" }, { Account, "X" } });
    addRow(import.rows, { { Section, "*" }, { Description, "Income statement" } });
    QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
    // "Current assets" lands on the group row while account 1000 stays "Cash". The first "*" row
    // then matches at index 0, so "Income statement", with the same mark but another description,
    // is new and goes in at index 1.
    QCOMPARE(book.column(100, Description),
        QStringList({ "Balance sheet", "Income statement", "Cash", "Current assets" }));
    // A key that did not decide the match is not copied either: neither X nor the group row's 1000
    // may show up here.
    QCOMPARE(book.column(100, Account), QStringList({ "", "", "1000", "" }));
    QCOMPARE(book.column(100, Section), QStringList({ "*", "*", "", "" }));
}

void CD_ImportaContiTest::costCentresSkippedWhenExcluded()
{
    for (const bool include : { false, true }) {
        ImportBook book(doubleEntry);
        QVERIFY(book.valido());
        book.add(100, { { Account, ".P1" }, { Description, "Project 1" } });
        ImportaConti_Parametri options;
        options.opCentriCosto = include;
        CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), options, false);
        // A leading point, comma or semicolon marks a cost centre. With the option off such rows
        // are passed over altogether, so .P1 is not renamed although it matches, while the plain
        // account 1000 is still added.
        addAccounts(import.rows, { ".P1:Renamed", ",P2:Second", ";P3:Third", "1000:Cash" });
        QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
        if (include) {
            QCOMPARE(book.column(100, Account), QStringList({ ".P1", ",P2", ";P3", "1000" }));
            QCOMPARE(book.cella(book.table(100), 0, Description), QStringLiteral("Renamed"));
        } else {
            QCOMPARE(book.column(100, Account), QStringList({ ".P1", "1000" }));
            QCOMPARE(book.cella(book.table(100), 0, Description), QStringLiteral("Project 1"));
        }
    }
}

void CD_ImportaContiTest::matchedRowsTakeDescriptionAndOpeningAsChosen()
{
    // Bits 0, 1 and 2 of the mask stand for description, opening and new accounts. Mask 6, for
    // example, keeps "Cash", empties the opening of 1000 and adds 1020.
    for (int mask = 0; mask < 8; ++mask) {
        const bool description = mask & 1;
        const bool opening = mask & 2;
        const bool addNew = mask & 4;
        ImportBook book(doubleEntry);
        QVERIFY(book.valido());
        book.add(100, { { Account, "1000" }, { Description, "Cash" }, { Opening, "10.00" } });
        ImportaConti_Parametri options;
        options.opSostDescrizione = description;
        options.opSostSaldoAper = opening;
        options.opAggNuovi = addNew;
        CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), options, false);
        // An empty imported opening is written too.
        addRow(import.rows, { { Account, "1000" }, { Description, "Petty cash" } });
        addRow(import.rows, { { Account, "1020" }, { Description, "Bank" }, { Opening, "5.00" } });
        QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
        const QString at = QStringLiteral("mask %1").arg(mask);
        QVERIFY2(book.cella(book.table(100), 0, Description)
                == QLatin1String(description ? "Petty cash" : "Cash"),
            qPrintable(at));
        QVERIFY2(book.cella(book.table(100), 0, Opening) == QLatin1String(opening ? "" : "10.00"),
            qPrintable(at));
        // Account 1020 is the one unmatched row, so it appears for masks 4 to 7 and is dropped
        // without an error for the others.
        QVERIFY2(book.column(100, Account)
                == (addNew ? QStringList({ "1000", "1020" }) : QStringList({ "1000" })),
            qPrintable(at));
        // Nothing written, nothing inserted: no undo step.
        QVERIFY2(book.undoCount() == (mask == 0 ? 0 : 1), qPrintable(at));
    }
}

void CD_ImportaContiTest::openingNeverReplacedInCategories()
{
    ImportBook book(incomeExpense);
    QVERIFY(book.valido());
    QVERIFY(book.table(101));
    book.add(101, { { Account, "S" }, { Description, "Sales" }, { Opening, "7.00" } });
    // The answer switches the replacement of openings on, yet 7.00 must survive: for categories
    // the rule has to hold after the dialog too, not just through the hidden choice.
    ImportPrompt answers;
    answers.accept<ImportaConti_Parametri>(
        [](ImportaConti_Parametri& p) { p.opSostSaldoAper = true; });
    CD_ImportaConti import(book.motore, QStringLiteral("categories.txt"), false);
    import.toCategories = true;
    addRow(import.rows, { { Account, "S" }, { Description, "Revenue" }, { Opening, "99.00" } });
    QVERIFY(import.AggiungiRighe_TabConti(book.table(101)));
    QCOMPARE(book.cella(book.table(101), 0, Description), QStringLiteral("Revenue"));
    QCOMPARE(book.cella(book.table(101), 0, Opening), QStringLiteral("7.00"));
    // The dialog was told to hide the choice.
    QCOMPARE(answers.prompt->RichiesteOpzioni().size(), 1);
    QCOMPARE(answers.prompt->RichiesteOpzioni().at(0).first, IImportaMovPrompt::Opzioni::Conti);
    QVERIFY(answers.prompt->RichiesteOpzioni().at(0).second.nascondiApertura);
}

void CD_ImportaContiTest::multiCurrencyTakesOpeningCurrency()
{
    ImportBook book(multiCurrency);
    QVERIFY(book.valido());
    QVERIFY(book.motore->datiBaseConta.ConMultidivisa);
    book.add(100,
        { { Account, "1000" }, { Description, "Cash" }, { 1050, "CHF" },
            { OpeningCurrency, "1.00" }, { Opening, "1.00" } });
    ImportaConti_Parametri options;
    CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), options, false);
    // Both openings come in, but a match in a multi-currency book takes the one in account
    // currency, 250.00. The opening in base currency stays at 1.00 and is not set to 300.00.
    addRow(
        import.rows, { { Account, "1000" }, { OpeningCurrency, "250.00" }, { Opening, "300.00" } });
    QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
    QCOMPARE(book.cella(book.table(100), 0, OpeningCurrency), QStringLiteral("250.00"));
    QCOMPARE(book.cella(book.table(100), 0, Opening), QStringLiteral("1.00"));
}

void CD_ImportaContiTest::undoRestoresTheWholeTable()
{
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    book.add(100, { { Account, "100" }, { Description, "A" }, { Opening, "1.00" } });
    book.add(100, { { Account, "110" }, { Description, "B" } });
    // With the balances the engine keeps, as an undo gives them back.
    book.motore->RicalcolaTutto();
    const QStringList before = book.dump(100);
    ImportaConti_Parametri options;
    CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), options, false);
    addRow(import.rows, { { Account, "100" }, { Description, "A2" }, { Opening, "2.00" } });
    addAccounts(import.rows, { "105:New", "110:B2", "120:Last" });
    QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
    QCOMPARE(book.column(100, Account), QStringList({ "100", "105", "110", "120" }));
    // A single step has to cover everything the merge did: the new description and opening of 100,
    // the new description of 110 and the inserted rows 105 and 120.
    QCOMPARE(book.undoCount(), 1);
    QCOMPARE(book.cartella->GetStoriaUndo().GetStringUndo(), QStringLiteral("Import accounts"));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.dump(100), before);
}

void CD_ImportaContiTest::cancelledDialogChangesAndStoresNothing()
{
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    book.add(100, { { Account, "100" }, { Description, "A" } });
    const QStringList before = book.dump(100);
    ImportPrompt answers;
    answers.cancel();
    CD_ImportaConti import(book.motore, QStringLiteral("chart.ac2"), false);
    addAccounts(import.rows, { "100:Changed", "200:New" });
    QVERIFY(!import.AggiungiRighe_TabConti(book.table(100)));
    // The count shows that the dialog really was reached. Without it an import that failed earlier
    // would pass the checks below as well.
    QCOMPARE(answers.asked(), 1);
    QCOMPARE(book.dump(100), before);
    QCOMPARE(book.undoCount(), 0);
    ImportaConti_Parametri stored;
    // Options are stored in the book under a key that ends in the source's file name. The lookup
    // returning false means that the cancelled dialog left no entry behind.
    QVERIFY(!stored.SysKey_GetValue(book.cartella.get(), QStringLiteral("IMPORTACONTA_CONTI"),
        QStringLiteral("FILENAME_chart.ac2")));
}

void CD_ImportaContiTest::optionsAreKeptPerSourceFile()
{
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    ImportPrompt answers;
    answers.accept<ImportaConti_Parametri>([](ImportaConti_Parametri& p) {
        p.opAggNuovi = false;
        p.opCentriCosto = false;
    });
    {
        // No rows are given: an accepted dialog stores its options even when there is nothing to
        // merge. The block ends this import before the next one is built, so the values can reach
        // it just through the book.
        CD_ImportaConti import(book.motore, QStringLiteral("a.ac2"), false);
        QVERIFY(import.AggiungiRighe_TabConti(book.table(100)));
    }
    CD_ImportaConti same(book.motore, QStringLiteral("a.ac2"), false);
    QVERIFY(!same.params.opAggNuovi);
    QVERIFY(!same.params.opCentriCosto);
    QCOMPARE(same.params.fileName, QStringLiteral("a.ac2"));
    CD_ImportaConti other(book.motore, QStringLiteral("b.ac2"), false);
    // Adding new accounts is on by default, so true here means that the choice made for a.ac2 did
    // not spill over to b.ac2.
    QVERIFY(other.params.opAggNuovi);
    // The constructor without dialog neither reads nor asks.
    CD_ImportaConti quiet(book.motore, QStringLiteral("a.ac2"), ImportaConti_Parametri(), false);
    QVERIFY(quiet.params.opAggNuovi);
    QVERIFY(quiet.AggiungiRighe_TabConti(book.table(100)));
    // Still one question: building an import asks nothing, and the merge of quiet went through
    // without the dialog.
    QCOMPARE(answers.asked(), 1);
}

void CD_ImportaContiTest::accountingFileAndTextGiveOneChart()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    ImportBook source(doubleEntry);
    QVERIFY(source.valido());
    source.add(100, { { Account, "1000" }, { Description, "Cash" }, { Opening, "12.50" } });
    source.add(100, { { Account, "1020" }, { Description, "Bank" } });
    source.add(100, { { Group, "10" }, { Description, "Liquidity" } });
    const QString file = folder.filePath(QStringLiteral("source.ac2"));
    QVERIFY(source.save(file));
    const QString text = folder.filePath(QStringLiteral("source.txt"));
    // Tab-separated, with the column names in the first line. The last row has an empty account
    // and the group 10 in the fourth column, so it must become a group row like the one saved in
    // the book.
    QVERIFY(writeText(text,
        "Account\tDescription\tOpening\tGroup\n1000\tCash\t12.50\t\n1020\tBank\t\t\n"
        "\tLiquidity\t\t10\n"));

    QStringList charts;
    for (const bool fromFile : { true, false }) {
        ImportBook book(doubleEntry);
        book.add(100, { { Account, "1000" }, { Description, "Old cash" } });
        ImportPrompt answers;
        answers.accept<ImportaConti_Parametri>();
        CD_ImportaConti import(book.motore, fromFile ? file : text, false);
        QVERIFY(fromFile ? import.Importa_AC2(book.table(100))
                         : import.ImportaTxtColHeader(book.table(100)));
        charts << QStringList { book.column(100, Account).join(QLatin1Char(',')),
            book.column(100, Description).join(QLatin1Char(',')),
            book.column(100, Opening).join(QLatin1Char(',')) }
                      .join(QLatin1Char('|'));
    }
    // Account 1000 was there before and takes "Cash" and 12.50 from the source; the other two rows
    // follow it. The empty third account belongs to the group row.
    QCOMPARE(charts.at(0), QStringLiteral("1000,1020,|Cash,Bank,Liquidity|12.50,,"));
    QCOMPARE(charts.at(1), charts.at(0));
}

void CD_ImportaContiTest::sourceThatIsNoAccountingFileIsRefused()
{
    OutsideTempFolder folder;
    QVERIFY(folder.isValid());
    // A book of a kind without accounting. It opens and saves like the others, so the refusal
    // below has to come from its type and not from a damaged file.
    ImportBook rates(CartellaAppDes(100, 200, 100), false);
    QVERIFY(rates.cartella);
    const QString file = folder.filePath(QStringLiteral("rates.ac2"));
    QVERIFY(rates.save(file));
    const QString garbage = folder.filePath(QStringLiteral("garbage.ac2"));
    QVERIFY(writeText(garbage, "not a book at all"));

    ImportBook book(doubleEntry);
    book.add(100, { { Account, "1000" }, { Description, "Cash" } });
    const QStringList before = book.dump(100);
    ImportPrompt answers;
    {
        CD_ImportaConti import(book.motore, file, false);
        QVERIFY(!import.Importa_AC2(book.table(100)));
    }
    QVERIFY2(book.messageTexts().contains(
                 QStringLiteral("This file is not a double-entry accounting=") + file),
        qPrintable(book.messageTexts().join(QLatin1Char('\n'))));
    {
        CD_ImportaConti import(book.motore, garbage, false);
        QVERIFY(!import.Importa_AC2(book.table(100)));
    }
    // Both sources are refused before the options are asked for; no answer is scripted for this
    // prompt.
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(book.dump(100), before);
    QCOMPARE(book.undoCount(), 0);
    // The sources went back to the manager.
    QCOMPARE(book.manager.GetKivCartellaCount(), 0);
}

void CD_ImportaContiTest::unreadableTextMergesNothing()
{
    ImportBook book(doubleEntry);
    book.add(100, { { Account, "1000" }, { Description, "Cash" } });
    const QStringList before = book.dump(100);
    ImportPrompt answers;
    answers.accept<ImportaConti_Parametri>();
    CD_ImportaConti import(book.motore, QStringLiteral("/nonexistent/accounts.txt"), false);
    // True although the file cannot be read: the failure shows in the message, and the merge
    // simply runs with no rows. A caller cannot tell from the result whether anything was
    // imported.
    QVERIFY(import.ImportaTxtColHeader(book.table(100)));
    QVERIFY(book.messageTexts().join(QLatin1Char('\n')).contains(QLatin1String("File not found")));
    QCOMPARE(book.dump(100), before);
    QCOMPARE(book.undoCount(), 0);
}

void CD_ImportaContiTest::positionFinders()
{
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    KDTabDati* accounts = book.table(100);
    // With an empty table both finders answer 0, the one valid place to insert.
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoConto(0, "1000", "10", accounts), 0);
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoGruppo("10", accounts), 0);
    // Rows 0 and 1 are the accounts of group 10, row 2 is its group row, row 3 the account of
    // group 20 and row 4 that group's row. The finders return an index to insert at and leave the
    // table as it is.
    book.add(100, { { Account, "1000" }, { Gr, "10" } });
    book.add(100, { { Account, "1020" }, { Gr, "10" } });
    book.add(100, { { Group, "10" }, { Gr, "1" } });
    book.add(100, { { Account, "2000" }, { Gr, "20" } });
    book.add(100, { { Group, "20" }, { Gr, "1" } });
    // After the accounts that sort before it.
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoConto(0, "1010", "10", accounts), 1);
    // Past its group's accounts the group row itself decides.
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoConto(0, "1500", "10", accounts), 2);
    // No row knows group 99, so the answer is the row count, 5, which means appending.
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoConto(0, "3000", "99", accounts), 5);
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoGruppo("10", accounts), 2);
    // There is no row for group 1 itself. The answer lies right behind row 2, the first row whose
    // Gr is 1, and not behind row 4, which has the same Gr.
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoGruppo("1", accounts), 3);
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoGruppo("20", accounts), 4);
    QCOMPARE(CD_ImportaConti::ControllaRigaInserimentoGruppo("none", accounts), 5);
}

// The class is defined in a .cpp, so its moc output has to be included below; without it the
// meta-object that lists the test slots would be missing at link time.
KIVARA_REGISTER_TEST(CD_ImportaContiTest)
#include "tst_cd_importaconti.moc"
