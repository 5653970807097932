/*
 * Tests the library document and its engine FBiblio, in which loans (table 105) tie items (110) to
 * contacts (100) by their ids. Most tests build a library, fill its tables with setLibraryRows,
 * then change cells or call the engine and read the cells back. The book lookup is followed in two
 * halves: EseguiMacro stores the typed code and sends a request, which ScopedBooks records, and
 * the test later delivers the answer by hand, in the order it chooses. Messages are read from a
 * MsgMgr that must be set through ScopedManagers before the engine reports anything. The reading
 * of answers and the check of ISBN digits are also tested directly on BooksAnswer, without a
 * document.
 */
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartellareader.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/infomessage.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/tipocolonna.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/booksanswer.h"
#include "system/cdate.h"
#include "tests/kivapp/flex/library.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using Rows = QList<QMap<int, QString>>;
Q_DECLARE_METATYPE(Rows)

namespace {

// Column numbers, not positions. The same number serves several tables: RowId is the id of an item
// in table 110 and of a contact in table 100.
constexpr int RowId = 100;
constexpr int Notes = 103;
constexpr int Date = 3400;
constexpr int Due = 3403;
constexpr int Returned = 3405;
// Holds the due date of the item's open loan, not the day it came back; it is emptied once the
// loan has a return date.
constexpr int ItemReturn = 3352;
// This column and ItemsId are the links of a loan: they hold the RowId of a contact and of an
// item.
constexpr int ContactsId = 3800;
constexpr int ItemsId = 3802;
constexpr int Isbn = 3335;
constexpr int Title = 3305;
constexpr int SubTitle = 3306;
constexpr int Author = 3307;
constexpr int Year = 3324;

QString cell(KDTabDati* table, int row, int ncd)
{
    // The result of the read is ignored, so a comparison with an empty text does not tell an empty
    // cell from a read that failed and left v alone.
    QString v;
    table->CampoDatiGet(row, ncd, v);
    return v;
}

void write(KDTabDati* table, int row, int ncd, QString value)
{
    // A failure here leaves only this helper. The test is marked as failed but its next lines
    // still run.
    QVERIFY2(table->CampoDatiSet(row, ncd, value), qPrintable(value));
}

int visibleCount(const ColonnaList& view)
{
    int n = 0;
    for (int i = 0; i < view.length(); ++i)
        n += view.GetColonnaAtPosition(i).IsVisible() ? 1 : 0;
    return n;
}

QStringList texts(const MsgMgr& messages)
{
    QStringList out;
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        out.append(m.testo);
    return out;
}

QString volume(const QString& info)
{
    // The text goes in as raw JSON members, so a caller can close the volume and open another: a
    // text ending in }},{"volumeInfo":{"title":"B" gives a list of two volumes while totalItems
    // stays 1.
    return QStringLiteral("{\"totalItems\":1,\"items\":[{\"volumeInfo\":{%1}}]}").arg(info);
}

// Cancels the progress after a number of row notifications, as Escape does.
class CancellingBiblio : public FBiblio
{
public:
    using FBiblio::FBiblio;
    bool ChangeNotifyRigaAfter(int tabella, int riga, TabDatiPosition::SourceRequest s) override
    {
        // The test for equality cancels once, at the chosen notification, and the row in hand is
        // still passed on to the base class. With -1 the counter, which starts at 0, never
        // matches.
        if (++notified == cancelAfter && ToolMgr::waitTool)
            ToolMgr::waitTool->Cancel();
        return FBiblio::ChangeNotifyRigaAfter(tabella, riga, s);
    }
    int cancelAfter = -1;
    int notified = 0;
};

} // namespace

class FBiblioTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test and data row, also after a failure, so a date set by one
    // test does not reach the next.
    void cleanup() { CDate::SetTodayForTest(QDate()); }

    void newLibraryHasItsTablesAndViews();
    void readingWithoutATableFails_data();
    void readingWithoutATableFails();
    void openLoans_data();
    void openLoans();
    void itemReturnDateFollowsItsLoan();
    void itemsDueListsOverdueLoansOnly();
    void informationOfLoansItemsAndContacts();
    void recheckCanBeCancelled();

    void checkDigits_data();
    void checkDigits();
    void answersAreRead_data();
    void answersAreRead();
    void lookupFillsTheRowThatAsked_data();
    void lookupFillsTheRowThatAsked();
    void lookupNeedsAServiceAndGoesStraightOut();
    void lateAnswersFindTheirRow();
    void otherColumnsRunTheBaseCommands();
};

void FBiblioTest::newLibraryHasItsTablesAndViews()
{
    std::unique_ptr<KivCartella> library = newLibrary();
    QVERIFY(library);
    FBiblio* engine = libraryOf(library.get());
    QVERIFY(engine);
    QCOMPARE(library->GetTabellaIniziale(), 105);
    // The tabs follow the display order.
    QList<int> order;
    for (KDTabDati* t : library->GetTabDatiList(false, false)) {
        // The system table is no part of the tabs, so it is left out of both the order and the
        // check for one starting row.
        if (t->GetId() == KivCartella::IdTabellaSysKey)
            continue;
        order.append(t->GetId());
        QCOMPARE(t->GetNrRighe(), 1);
    }
    // The list may come in another order than the tabs, so it is sorted by display order before it
    // is compared.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return library->GetTabDati(a)->GetOrdineVisualizzazione()
            < library->GetTabDati(b)->GetOrdineVisualizzazione();
    });
    QCOMPARE(order, QList<int>({ 107, 100, 110, 105, 108 }));
    // The engine keeps its own pointers to these tables; they must be the document's tables and
    // not copies.
    QCOMPARE(engine->tabDatiLoans, library->GetTabDati(105));
    QCOMPARE(engine->tabDatiItems, library->GetTabDati(110));

    KDTabDati* contacts = library->GetTabDati(100);
    QCOMPARE(visibleCount(contacts->GetVisteList().GetVista(1)), 10);
    const ColonnaList complete = contacts->GetVisteList().GetVista(2);
    // The complete view hides nothing, while the basic view of the same table shows ten columns.
    QCOMPARE(visibleCount(complete), complete.length());
    QVERIFY(complete.NcdExist(200) && complete.NcdExist(201));
    QCOMPARE(contacts->GetColonna(3248).GetNomeCampoXML(), QStringLiteral("CountryCode"));

    KDTabDati* items = library->GetTabDati(110);
    QCOMPARE(visibleCount(items->GetVisteList().GetVista(1)), 14);
    QCOMPARE(items->GetColonna(ItemReturn).GetIntestazione1(), QStringLiteral("D.Return"));

    KDTabDati* loans = library->GetTabDati(105);
    const ColonnaList base = loans->GetVisteList().GetVista(1);
    // Four of the twelve columns are in the view but hidden.
    QCOMPARE(base.length(), 12);
    QCOMPARE(visibleCount(base), 8);
    QCOMPARE(loans->GetColonna(Returned).GetIntestazione1(), QStringLiteral("Return"));
    // The descriptions come from the linked tables only.
    for (int ncd : { 3801, 3803 })
        QVERIFY2(loans->GetColonna(ncd).IsDiSistemaProtetto(), qPrintable(QString::number(ncd)));
    // The item id itself stays open to typing, because it is what links the loan to its item.
    QVERIFY(!loans->GetColonna(3802).IsDiSistemaProtetto());
}

void FBiblioTest::readingWithoutATableFails_data()
{
    QTest::addColumn<int>("removed");
    // Zero removes nothing. This row shows that the same steps do read a whole library, so the
    // failures of the other rows come from the missing table.
    QTest::newRow("none") << 0;
    QTest::newRow("items") << 110;
    QTest::newRow("loans") << 105;
    QTest::newRow("contacts") << 100;
}

void FBiblioTest::readingWithoutATableFails()
{
    QFETCH(int, removed);
    std::unique_ptr<KivCartella> saved = newLibrary();
    QVERIFY(saved);
    // Gives the file a value to find again, so that the successful case proves more than a
    // non-null result.
    setLibraryRows(saved->GetTabDati(110), { { { RowId, "B7" }, { Title, "Ossi" } } });
    if (removed)
        saved->DeleteKivDataUnit(removed, false);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("library.ac2"));
    QVERIFY(writeDocumentFile(*saved, path));
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    KivCartMgr mgr;
    KivCartella* read = mgr.LeggiDaFile(path, QString(), false);
    // A library without one of its three main tables must be refused as a whole, not opened in
    // part.
    if (removed) {
        QVERIFY(!read);
        return;
    }
    QVERIFY(read);
    FBiblio* engine = libraryOf(read);
    QVERIFY(engine);
    QCOMPARE(engine->tabDatiItems, read->GetTabDati(110));
    // The title is copied out before the document is released, because the comparison comes after
    // the release.
    const QString title = cell(read->GetTabDati(110), 0, Title);
    mgr.RilasciaKivCartella(read, false);
    QCOMPARE(title, QStringLiteral("Ossi"));
}

void FBiblioTest::openLoans_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("contact");
    QTest::addColumn<QList<int>>("rows");
    // An empty item or contact sets no condition. The expected numbers are row numbers in the
    // loans table that openLoans fills.
    QTest::newRow("all open") << ""
                              << "" << QList<int> { 0, 3, 4 };
    // Ids are matched without regard to case: ab12 finds AB12 and, below, c2 finds C2.
    QTest::newRow("item in another case") << "ab12"
                                          << "" << QList<int> { 0 };
    QTest::newRow("contact") << ""
                             << "c2" << QList<int> { 3, 4 };
    // Both conditions must hold: C2 has rows 3 and 4, but only row 4 is for X9.
    QTest::newRow("item and contact") << "X9"
                                      << "C2" << QList<int> { 4 };
    QTest::newRow("returned item") << "R1"
                                   << "" << QList<int> {};
}

void FBiblioTest::openLoans()
{
    QFETCH(QString, item);
    QFETCH(QString, contact);
    QFETCH(QList<int>, rows);
    std::unique_ptr<KivCartella> library = newLibrary();
    KDTabDati* loans = library->GetTabDati(105);
    setLibraryRows(loans,
        { { { ItemsId, "AB12" }, { ContactsId, "C1" }, { Due, "20240110" } },
            { { ItemsId, "R1" }, { ContactsId, "C1" }, { Due, "20240110" },
                { Returned, "20240105" } },
            // Without a due date a loan is never open.
            { { ItemsId, "N1" }, { ContactsId, "C1" } },
            { { ItemsId, "B3" }, { ContactsId, "C2" }, { Due, "20240301" } },
            { { ItemsId, "X9" }, { ContactsId, "C2" }, { Due, "20240201" } } });
    // Of the five loans, row 1 is left out because it was returned and row 2 because it has no due
    // date, which leaves 0, 3 and 4.
    const RigaList open = libraryOf(library.get())->GetListaBooksDaRitornare(item, contact);
    QList<int> found;
    for (int i = 0; i < open.count(); ++i) {
        const TipoRiga* r = open.at(i);
        QCOMPARE(r->posizioneOrigine().nrTabella, 105);
        found.append(r->posizioneOrigine().nrRiga);
        int index = -1;
        // The rows in the result keep the unique number of the loan they stand for, so the loan
        // can be found in its table again. Both ways back, by origin and by number, must lead to
        // the same row.
        QVERIFY(loans->GetRigheMap(RigaList::ListaBase)->GetNrRiga(r->nrUnico, index));
        QCOMPARE(index, r->posizioneOrigine().nrRiga);
    }
    // The result keeps the order of the table and is not sorted by date: B3, due in March, comes
    // before X9, due in February.
    QCOMPARE(found, rows);
}

void FBiblioTest::itemReturnDateFollowsItsLoan()
{
    std::unique_ptr<KivCartella> library = newLibrary();
    KDTabDati* items = library->GetTabDati(110);
    KDTabDati* loans = library->GetTabDati(105);
    // B8 starts with a date of its own and no loan, to show that changes to other loans leave it
    // alone.
    setLibraryRows(items, { { { RowId, "B7" } }, { { RowId, "B8" }, { ItemReturn, "20240909" } } });
    setLibraryRows(loans, { { { ItemsId, "B7" }, { Date, "20240101" } }, { { ItemsId, "Q1" } } });

    // From here on only loan cells are written; the item's date has to follow through the engine.
    write(loans, 0, Due, QStringLiteral("20240115"));
    QCOMPARE(cell(items, 0, ItemReturn), QStringLiteral("20240115"));
    // A return date closes the loan, so the item loses its date although the due date is still
    // there.
    write(loans, 0, Returned, QStringLiteral("20240112"));
    QCOMPARE(cell(items, 0, ItemReturn), QString());
    // Taking the return date away opens the loan again, and the item gets the due date back from
    // the loan.
    write(loans, 0, Returned, QString());
    QCOMPARE(cell(items, 0, ItemReturn), QStringLiteral("20240115"));
    write(loans, 0, Due, QString());
    QCOMPARE(cell(items, 0, ItemReturn), QString());
    // A loan of an unknown item changes no item.
    write(loans, 1, Due, QStringLiteral("20240120"));
    QCOMPARE(cell(items, 0, ItemReturn), QString());
    QCOMPARE(cell(items, 1, ItemReturn), QStringLiteral("20240909"));
}

void FBiblioTest::itemsDueListsOverdueLoansOnly()
{
    // Fixes today, so that what counts as overdue does not depend on the day the test runs.
    CDate::SetTodayForTest(QDate(2024, 3, 10));
    std::unique_ptr<KivCartella> library = newLibrary();
    FBiblio* engine = libraryOf(library.get());
    KDTabDati* loans = library->GetTabDati(105);

    // With nothing overdue the call still succeeds and makes the table, which then holds one empty
    // row.
    QVERIFY(engine->ListItemsDue());
    KDTabDati* due = library->GetTabDati(1000);
    QVERIFY(due);
    QCOMPARE(due->GetIdTabellaOrigine(), 105);
    QCOMPARE(due->GetNrRighe(), 1);
    QVERIFY(due->GetRigheMap(RigaList::ListaBase)->at(0)->IsRigaVuota());

    setLibraryRows(loans,
        { { { ItemsId, "L" }, { Due, "20240305" } }, { { ItemsId, "T" }, { Due, "20240310" } },
            { { ItemsId, "E" }, { Due, "20240201" } }, { { ItemsId, "F" }, { Due, "20240401" } },
            { { ItemsId, "R" }, { Due, "20240101" }, { Returned, "20240102" } },
            { { ItemsId, "M" }, { Due, "20240305" } } });
    QVERIFY(engine->ListItemsDue());
    // The second call fills the same table again instead of making another, so the pointer taken
    // above stays good.
    QCOMPARE(library->GetTabDati(1000), due);
    QStringList ids;
    for (int i = 0; i < due->GetNrRighe(); ++i) {
        ids.append(cell(due, i, ItemsId));
        QVERIFY(due->IsRigaProtetta(i));
    }
    // Sorted by due date: E (1 February) comes before L and M, which share 5 March and keep the
    // order they have in the loans.
    QCOMPARE(ids, QStringList({ "E", "L", "M" }));
}

void FBiblioTest::informationOfLoansItemsAndContacts()
{
    std::unique_ptr<KivCartella> library = newLibrary();
    FBiblio* engine = libraryOf(library.get());
    setLibraryRows(library->GetTabDati(110),
        { { { RowId, "B7" }, { Title, "Ossi" }, { Notes, "Signed copy" } } });
    setLibraryRows(library->GetTabDati(100), { { { RowId, "C1" }, { 3101, "Ada" } } });
    KDTabDati* loans = library->GetTabDati(105);
    // B7 is on loan twice at the same time and C1 has two loans. Those are the cases that the
    // error and the list of loans below rest on.
    setLibraryRows(loans,
        { { { ItemsId, "B7" }, { ContactsId, "C1" }, { Due, "20240110" } },
            { { ItemsId, "B7" }, { ContactsId, "C2" }, { Due, "20240120" } },
            { { ItemsId, "B8" }, { ContactsId, "C1" }, { Due, "20240120" } } });
    RigaList archived;
    TipoRiga before;
    before.CampoDatiSet(ItemsId, QStringLiteral("B7"));
    before.CampoDatiSet(ContactsId, QStringLiteral("C1"));
    archived.AddRiga(before, true);
    // An earlier loan of B7 to C1, now in the archive. It is what brings up the warning that this
    // contact already took the item.
    loans->GetRigheMap(RigaList::ListaArchivio)->AddRighe(archived, true);

    auto infoOf = [&](int table, int row, InfoMessages& info) {
        engine->RecuperaInfo(
            info, TabDatiPosition(table, RigaList::ListaBase, row, 0, TabDatiPosition::SourceNone));
    };
    InfoMessages first;
    infoOf(105, 0, first);
    QStringList errors, warnings, values;
    int loansOfC1 = 0;
    for (int i = 0; i < first.count(); ++i) {
        const InfoMessage& m = first.at(i);
        // The level is tested first, so an error or a warning that happens to contain ;B is not
        // counted as a loan of C1.
        if (m.level == InfoMessage::Error)
            errors.append(m.descr);
        else if (m.level == InfoMessage::Warning)
            warnings.append(m.descr);
        else if (m.value == QLatin1String("Notes"))
            values.append(m.descr);
        else if (m.descr.contains(QLatin1String(";B")))
            ++loansOfC1;
    }
    QCOMPARE(errors, QStringList({ "Same value:'B7'already used in another row" }));
    QCOMPARE(warnings, QStringList({ "Same items:'B7' already taken" }));
    QCOMPARE(values, QStringList({ "Signed copy" }));
    // C1 has B7 on row 0 and B8 on row 2.
    QCOMPARE(loansOfC1, 2);

    // The second borrower had it once only; B8 is lent once.
    InfoMessages third;
    // Row 2 lends B8 to C1. The item has no other loan and the archive holds only B7, so neither
    // the error nor the warning may appear.
    infoOf(105, 2, third);
    for (int i = 0; i < third.count(); ++i)
        QCOMPARE(third.at(i).level, InfoMessage::Info);

    InfoMessages item;
    infoOf(110, 0, item);
    QStringList itemLines;
    for (int i = 0; i < item.count(); ++i)
        itemLines.append(item.at(i).descr);
    QVERIFY2(
        itemLines.contains(QStringLiteral("Ossi;Signed copy")), qPrintable(itemLines.join('|')));
    // Picks the lines that end in a borrower's id and a semicolon. There is one for each of the
    // two current loans of B7, and the archived one adds none.
    const QStringList borrowers = itemLines.filter(QRegularExpression(";C[12];$"));
    QCOMPARE(borrowers.size(), 2);

    InfoMessages contact;
    infoOf(100, 0, contact);
    int lines = 0;
    for (int i = 0; i < contact.count(); ++i)
        lines += contact.at(i).descr.contains(QLatin1String(" B")) ? 1 : 0;
    // Both loans of C1, B7 and B8, each on a line of its own.
    QCOMPARE(lines, 2);

    // The overdue list's rows are loans too.
    CDate::SetTodayForTest(QDate(2024, 6, 1));
    QVERIFY(engine->ListItemsDue());
    InfoMessages due;
    infoOf(1000, 0, due);
    bool twice = false;
    for (int i = 0; i < due.count(); ++i)
        twice = twice
            || due.at(i).descr == QLatin1String("Same value:'B7'already used in another row");
    QVERIFY(twice);
}

void FBiblioTest::recheckCanBeCancelled()
{
    MsgMgr messages;
    WaitTool progress;
    // The recheck is cancelled through the wait tool, so one has to be set; without it
    // CancellingBiblio would only count.
    ScopedManagers managers;
    managers.set(&messages).set(&progress);
    OpzioniCreaCartella o(CartellaAppDes(400, 140, 100));
    o.lingua = QLocale(QLocale::English);
    KivCartella library(o);
    // The library is put together by hand, because the engine has to be the counting subclass. It
    // is set before the tables are created.
    auto* engine = new CancellingBiblio(&library, o);
    library.SetKivAction(engine);
    QVERIFY(library.CreateAllDataUnits(o));
    engine->cancelAfter = 2;
    engine->RicalcolaTutto();
    // The counter is not reset before this run, so the 2 also shows that creating the tables
    // notified no row. The recheck stops at the very row on which it was cancelled.
    QCOMPARE(engine->notified, 2);
    QCOMPARE(texts(messages).last(), QStringLiteral("Recalculation interrupted"));
    // Listed with the library it stopped on.
    QCOMPARE(messages.GetListaMessaggi().last().cartella, &library);
    engine->cancelAfter = -1;
    engine->notified = 0;
    engine->RicalcolaTutto();
    // The cancellation does not carry over: the next recheck runs to its end, and its five
    // notifications fit five tables with one row each.
    QCOMPARE(engine->notified, 5);
}

void FBiblioTest::checkDigits_data()
{
    QTest::addColumn<QString>("isbn");
    QTest::addColumn<bool>("wellFormed");
    // With weights 1 and 3 in turn the first twelve digits add up to 93, so 7 is the digit that
    // makes 100. The 8 of the next row makes 101 and fails.
    QTest::newRow("isbn-13") << "9780306406157" << true;
    QTest::newRow("isbn-13 wrong digit") << "9780306406158" << false;
    // With weights from 10 down to 1 the sum is 132, which is 12 times 11. A last digit of 3 gives
    // 133 and fails.
    QTest::newRow("isbn-10") << "0306406152" << true;
    // X stands for 10 and is accepted in the last place only: the sum here is 209, or 19 times 11.
    QTest::newRow("isbn-10 with X") << "080442957X" << true;
    QTest::newRow("isbn-10 lower x") << "080442957x" << true;
    QTest::newRow("isbn-10 wrong") << "0306406153" << false;
    QTest::newRow("X not last") << "08044295X7" << false;
    QTest::newRow("twelve") << "978030640615" << false;
    QTest::newRow("letters") << "97803064061AB" << false;
    QTest::newRow("empty") << "" << false;
}

void FBiblioTest::checkDigits()
{
    QFETCH(QString, isbn);
    QFETCH(bool, wellFormed);
    QCOMPARE(BooksAnswer::IsbnWellFormed(isbn), wellFormed);
}

void FBiblioTest::answersAreRead_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("authors");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("pages");
    // The kinds are passed as plain int, so the enum needs no registration as a Qt metatype for
    // the test table.
    const int found = BooksAnswer::Found;
    const int invalid = BooksAnswer::Invalid;
    const int none = BooksAnswer::NoEntry;
    // Several authors are joined with a semicolon, and a full date is cut to its year.
    QTest::newRow("two volumes, the first counts")
        << volume("\"title\":\"A\",\"authors\":[\"Ann\",\"Bob\"],\"publishedDate\":\"2004-05-17\","
                  "\"pageCount\":321}},{\"volumeInfo\":{\"title\":\"B\"")
               .toUtf8()
        << found << "Ann;Bob"
        << "2004"
        << "321";
    QTest::newRow("a year") << volume("\"publishedDate\":\"2004\"").toUtf8() << found << ""
                            << "2004"
                            << "";
    // A month without a day is not a full date, so the text is kept as it came.
    QTest::newRow("year and month")
        << volume("\"publishedDate\":\"2004-05\"").toUtf8() << found << ""
        << "2004-05"
        << "";
    // It has the length of a full date but month 13, so no year can be taken from it and the
    // result is 0.
    QTest::newRow("ten characters, no date")
        << volume("\"publishedDate\":\"2004-13-45\"").toUtf8() << found << ""
        << "0"
        << "";
    // Authors that are not a list count as none and do not spoil the answer; a page count given as
    // text is accepted.
    QTest::newRow("authors a number")
        << volume("\"authors\":7,\"pageCount\":\"12\"").toUtf8() << found << ""
        << ""
        << "12";
    QTest::newRow("no entry") << QByteArray("{\"totalItems\":0}") << none << ""
                              << ""
                              << "";
    QTest::newRow("no count") << QByteArray("{\"kind\":\"books\"}") << none << ""
                              << ""
                              << "";
    // A count that is no number reads as 0, as does the count of a
    // document that is no object.
    QTest::newRow("count a string")
        << QByteArray("{\"totalItems\":\"1\",\"items\":[{}]}") << none << ""
        << ""
        << "";
    // A count of at least one promises a volume. If none can be found the answer is invalid, which
    // is not the same as having no entry.
    QTest::newRow("items not a list")
        << QByteArray("{\"totalItems\":1,\"items\":{}}") << invalid << ""
        << ""
        << "";
    QTest::newRow("no volume") << QByteArray("{\"totalItems\":2,\"items\":[]}") << invalid << ""
                               << ""
                               << "";
    QTest::newRow("an array") << QByteArray("[1,2]") << none << ""
                              << ""
                              << "";
    QTest::newRow("empty") << QByteArray() << invalid << ""
                           << ""
                           << "";
    QTest::newRow("not JSON") << QByteArray("<html>") << invalid << ""
                              << ""
                              << "";
    // The text is well-formed JSON with a count of 0 and would read as no entry if it were
    // shorter. Invalid therefore shows that the size alone rules it out.
    QTest::newRow("too large") << QByteArray("{\"totalItems\":0,\"x\":\"")
            + QByteArray(BooksAnswer::MaxBytes, 'a') + QByteArray("\"}")
                               << invalid << ""
                               << ""
                               << "";
}

void FBiblioTest::answersAreRead()
{
    QFETCH(QByteArray, body);
    QFETCH(int, kind);
    QFETCH(QString, authors);
    QFETCH(QString, year);
    QFETCH(QString, pages);
    const BooksAnswer answer = BooksAnswer::Read(body);
    QCOMPARE(int(answer.kind), kind);
    QCOMPARE(answer.authors, authors);
    QCOMPARE(answer.publicationYear, year);
    QCOMPARE(answer.pageCount, pages);
    // Only the row with two volumes contains "B" as a whole text, so the title is checked there:
    // it must come from the first volume.
    if (kind == BooksAnswer::Found && body.contains("\"B\""))
        QCOMPARE(answer.title, QStringLiteral("A"));
}

void FBiblioTest::lookupFillsTheRowThatAsked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("title");
    // The message also selects the checks: empty means the row is filled, a single hyphen means
    // nothing changes and nothing is reported, and any other text is the exact message expected.
    QTest::addColumn<QString>("message");
    QTest::newRow("found")
        << "978-0-306-40615-7" << 0
        << volume("\"title\":\"Ossi\",\"authors\":[\"E. M.\"],\"publishedDate\":\"1925-06-01\"")
        << "Ossi"
        << "";
    QTest::newRow("no entry, well formed") << "9780306406157" << 0 << "{\"totalItems\":0}"
                                           << "Old title"
                                           << "ISBN 9780306406157: No entry in the database";
    // Without its hyphen the code has twelve characters. It is sent all the same, and its form
    // only decides between "not valid" and "No entry" once the answer has no book.
    QTest::newRow("no entry, twelve characters") << "978-030640615" << 0 << "{\"totalItems\":0}"
                                                 << "Old title"
                                                 << "ISBN 978030640615 not valid";
    QTest::newRow("letters and 40 characters")
        << "ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ" << 0 << "{\"totalItems\":0}"
        << "Old title"
        << "ISBN ABCDEFGHIJABCDEFGHIJABCDEFGHIJABCDEFGHIJ not valid";
    // The error number and the address with the bare code appear in the message; the empty body is
    // not reported as an unreadable answer.
    QTest::newRow("connection error")
        << "9780306406157" << 203 << ""
        << "Old title"
        << "Connection error (203) for request https://books.example/v?q=isbn:9780306406157";
    // Answers that cannot be used change nothing and report nothing.
    QTest::newRow("not JSON") << "9780306406157" << 0 << "<html>"
                              << "Old title"
                              << "-";
    QTest::newRow("no volume") << "9780306406157" << 0 << "{\"totalItems\":3,\"items\":[]}"
                               << "Old title"
                               << "-";
}

void FBiblioTest::lookupFillsTheRowThatAsked()
{
    QFETCH(QString, typed);
    QFETCH(int, error);
    QFETCH(QString, body);
    QFETCH(QString, title);
    QFETCH(QString, message);
    ScopedBooks service;
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> library = newLibrary();
    library->GetStoriaUndo().SetNrMaxUndo(10);
    FBiblio* engine = libraryOf(library.get());
    KDTabDati* items = library->GetTabDati(110);
    // The lookup is asked for row 1, so row 0 shows whether an answer ends up in the wrong row.
    setLibraryRows(items,
        { { { RowId, "A" } },
            { { RowId, "B" }, { Title, "Old title" }, { SubTitle, "Old subtitle" } } });

    StruEseguiMacro macro;
    macro.position
        = TabDatiPosition(110, RigaList::ListaBase, 1, Isbn, TabDatiPosition::SourceMacro);
    macro.inputText = typed;
    QVERIFY(engine->EseguiMacro(macro));
    QVERIFY(service.last);
    QCOMPARE(int(service.last->requests.size()), 1);
    // The request carries the code without hyphens, while the cell keeps it as it was typed.
    QString sent = typed;
    sent.remove(QLatin1Char('-'));
    QCOMPARE(service.last->requests[0].query, QStringLiteral("isbn:") + sent);
    QCOMPARE(cell(items, 1, Isbn), typed);
    // Counted after the macro and before the answer, so that the comparisons below measure only
    // what the answer adds.
    const int stepsBefore = library->GetStoriaUndo().GetUndoCount();

    service.last->answer(0, error, body);
    QCOMPARE(cell(items, 1, Title), title);
    QCOMPARE(cell(items, 0, Title), QString());
    if (message.isEmpty()) {
        // The answer has no subtitle, so the old one is cleared and not left beside the new title.
        QCOMPARE(cell(items, 1, SubTitle), QString());
        QCOMPARE(cell(items, 1, Author), QStringLiteral("E. M."));
        QCOMPARE(cell(items, 1, Year), QStringLiteral("1925"));
        QCOMPARE(library->GetStoriaUndo().GetUndoCount(), stepsBefore + 1);
        // All the cells filled by the answer form one undo step. Taking it back restores the title
        // but leaves the typed code, which was stored before.
        QVERIFY(library->GetStoriaUndo().UndoOperazione());
        QCOMPARE(cell(items, 1, Title), QStringLiteral("Old title"));
        QCOMPARE(cell(items, 1, Isbn), typed);
    } else if (message == QLatin1String("-")) {
        QCOMPARE(cell(items, 1, SubTitle), QStringLiteral("Old subtitle"));
        QVERIFY(messages.GetListaMessaggi().isEmpty());
        QCOMPARE(library->GetStoriaUndo().GetUndoCount(), stepsBefore);
    } else {
        QCOMPARE(cell(items, 1, SubTitle), QStringLiteral("Old subtitle"));
        QCOMPARE(texts(messages), QStringList({ message }));
        // The message points to the cell that asked, so the user can be led to it.
        QCOMPARE(messages.GetListaMessaggi().first().nrRiga, 1);
        QCOMPARE(messages.GetListaMessaggi().first().nrColonna, Isbn);
    }
}

void FBiblioTest::lookupNeedsAServiceAndGoesStraightOut()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    StruEseguiMacro macro;
    macro.position
        = TabDatiPosition(110, RigaList::ListaBase, 0, Isbn, TabDatiPosition::SourceMacro);
    macro.inputText = QStringLiteral("9780306406157");
    {
        // A deployment without a books service.
        ScopedBooks service { QString() };
        std::unique_ptr<KivCartella> library = newLibrary();
        QVERIFY(libraryOf(library.get())->EseguiMacro(macro));
        QVERIFY(service.last);
        // The code is stored and the command succeeds, but no request goes out; the message is the
        // only sign.
        QVERIFY(service.last->requests.empty());
        QCOMPARE(texts(messages), QStringList({ "No books service is set up." }));
        QCOMPARE(cell(library->GetTabDati(110), 0, Isbn), macro.inputText);
    }
    // Removes the message of the first part, so that the later check for an empty list covers the
    // second part alone.
    messages.ClearList();
    // With a service the code is sent at once, nobody asked, on every run.
    auto* prompt = new ScriptedUserPrompt;
    // Ownership passes to IUserPrompt here, so the plain pointer is used only until Set(nullptr)
    // below.
    IUserPrompt::Set(std::unique_ptr<IUserPrompt>(prompt));
    ScopedBooks service(QStringLiteral("other.example"));
    std::unique_ptr<KivCartella> library = newLibrary();
    FBiblio* engine = libraryOf(library.get());
    QVERIFY(engine->EseguiMacro(macro));
    QVERIFY(engine->EseguiMacro(macro));
    // The same code asked twice gives two requests: an earlier one does not stand in for the next.
    QCOMPARE(int(service.last->requests.size()), 2);
    QCOMPARE(service.last->requests[1].query, QStringLiteral("isbn:9780306406157"));
    QVERIFY(prompt->Domande().isEmpty());
    QVERIFY(messages.GetListaMessaggi().isEmpty());
    IUserPrompt::Set(nullptr);

    // Only hyphens: the cell keeps them, nothing is sent.
    macro.inputText = QStringLiteral("--");
    QVERIFY(engine->EseguiMacro(macro));
    QCOMPARE(int(service.last->requests.size()), 2);
    QCOMPARE(cell(library->GetTabDati(110), 0, Isbn), QStringLiteral("--"));
}

void FBiblioTest::lateAnswersFindTheirRow()
{
    ScopedBooks service;
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    std::unique_ptr<KivCartella> library = newLibrary();
    FBiblio* engine = libraryOf(library.get());
    KDTabDati* items = library->GetTabDati(110);
    setLibraryRows(items, { { { RowId, "A" } }, { { RowId, "B" } }, { { RowId, "C" } } });
    // QVERIFY inside the lambda leaves the lambda only, as it does in write.
    auto ask = [&](int row, const QString& isbn) {
        StruEseguiMacro macro;
        macro.position
            = TabDatiPosition(110, RigaList::ListaBase, row, Isbn, TabDatiPosition::SourceMacro);
        macro.inputText = isbn;
        QVERIFY(engine->EseguiMacro(macro));
    };
    ask(0, QStringLiteral("1111111111"));
    ask(1, QStringLiteral("2222222222"));
    ask(2, QStringLiteral("3333333333"));
    // Rows come in above, and the third code is changed before its answer.
    QVERIFY(items->RigheInsert(0, 2));
    write(items, 4, Isbn, QStringLiteral("4444444444"));
    // The answers arrive out of order: the second request first, then the third, then a connection
    // error for the first.
    service.last->answer(1, 0, volume("\"title\":\"Second\""));
    service.last->answer(2, 0, volume("\"title\":\"Third\""));
    service.last->answer(0, 5, QString());
    QCOMPARE(cell(items, 2, Title), QString());
    QCOMPARE(cell(items, 3, Title), QStringLiteral("Second"));
    // Row 4 now holds 4444444444, not the code that was asked for, so the title Third is dropped
    // without a message.
    QCOMPARE(cell(items, 4, Title), QString());
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    // The error of the first request is reported at row 2, where A stands now, and not at row 0,
    // where it was asked.
    QCOMPARE(messages.GetListaMessaggi().first().nrRiga, 2);
    // The row that asked is gone: the answer is dropped.
    QVERIFY(items->RigheDelete(3, 1));
    service.last->answer(1, 0, volume("\"title\":\"Again\""));
    for (int i = 0; i < items->GetNrRighe(); ++i)
        QVERIFY(cell(items, i, Title) != QLatin1String("Again"));
}

void FBiblioTest::otherColumnsRunTheBaseCommands()
{
    ScopedBooks service;
    std::unique_ptr<KivCartella> library = newLibrary();
    FBiblio* engine = libraryOf(library.get());
    setLibraryRows(library->GetTabDati(100), { { { 3101, "Ada Lovelace" } } });
    StruEseguiMacro names;
    names.position
        = TabDatiPosition(100, RigaList::ListaBase, 0, 3101, TabDatiPosition::SourceMacro);
    names.inputText = QStringLiteral("Ada Lovelace");
    QVERIFY(engine->EseguiMacro(names));
    // The full name typed in 3101 also fills 3103 with the last name, which shows that commands on
    // other tables still work through FBiblio.
    QCOMPARE(cell(library->GetTabDati(100), 0, 3103), QStringLiteral("Lovelace"));
    StruEseguiMacro title;
    title.position
        = TabDatiPosition(110, RigaList::ListaBase, 0, Title, TabDatiPosition::SourceMacro);
    title.inputText = QStringLiteral("9780306406157");
    // The text is a well-formed ISBN, but the column is the title, so the command is refused and
    // nothing is sent.
    QVERIFY(!engine->EseguiMacro(title));
    QVERIFY(!service.last || service.last->requests.empty());
    // The command's hint on the ISBN column.
    StruEseguiMacro hint;
    hint.position
        = TabDatiPosition(110, RigaList::ListaBase, 0, Isbn, TabDatiPosition::SourceMacro);
    // No code has been typed here: the command is offered by its column, and the call writes the
    // hint into the structure it is given.
    QVERIFY(engine->EseguiMacroEnabled(hint));
    QVERIFY(hint.macroText.contains(QLatin1String("Get book data from internet")));
}

KIVARA_REGISTER_TEST(FBiblioTest)
#include "tst_fbiblio.moc"
