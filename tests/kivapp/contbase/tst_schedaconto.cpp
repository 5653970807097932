/*
 * Fills small accounting books, computes account cards from their journal and compares the card
 * table with the expected rows, column by column. CardBook supplies the usual book; a test may add
 * postings, recalculate, and then call SchedaConto_Calcola for the account in csConto or
 * SchedaConto_CreaSchede for a list of accounts. Both write to the engine's one card table, so a
 * new run replaces the rows of the last, and columns needed for a comparison are copied first.
 * Further tests cover how the accounts of a large book are grouped to share journals, the warnings
 * when a stored balance disagrees, and a journal that is busy.
 */
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QTest>

namespace {

// A double-entry year: cash opens at 100, then a sale, a deposit to the
// bank and a second sale. The bank has no opening balance; 4000 is never
// used.
struct CardBook : JournalBooks
{
    // The base class is built from the options before CardBook has members of its own, which is
    // why options() is static and the budget choice is passed straight through it.
    explicit CardBook(bool budget = false)
        : JournalBooks(options(budget))
    {
        // Without an engine the book stays empty instead of crashing here. The tests check
        // valido() before they touch motore.
        if (!motore)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
        motore->datiBaseConta.DataFine = QStringLiteral("20201231");
        conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" }, { 1024, "100" } });
        conto({ { 1011, "2000" }, { 1012, "Bank" }, { 1013, "1" } });
        conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
        conto({ { 1011, "4000" }, { 1012, "Unused" }, { 1013, "3" } });
        // In a posting 1350 is the debit account, 1351 the credit account and 1352 the amount. For
        // the cash account 1000 the three rows mean 100 + 50 = 150, 150 - 30 = 120 and 120 + 20 =
        // 140, the figures its card must show.
        mov({ { 1010, "20200105" }, { 1012, "Sale A" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "50" } });
        mov({ { 1010, "20200210" }, { 1012, "Deposit" }, { 1350, "2000" }, { 1351, "1000" },
            { 1352, "30" } });
        mov({ { 1010, "20200315" }, { 1012, "Sale B" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "20" } });
        // A card of the whole year is checked against the balance stored in the accounts table, so
        // the balances have to be calculated before a card is computed. A test that adds postings
        // later must recalculate again.
        motore->RicalcolaTutto();
    }

    static OpzioniCreaCartella options(bool budget)
    {
        OpzioniCreaCartella o = opzioniDoppiaIva();
        o.conTabBudget = budget;
        return o;
    }

    KDTabDati* card() const { return motore->tabSchedaConto; }

    // Empty cells stay in the list as empty strings, so an index found in one column is the row
    // number and can be used in another column.
    QStringList column(int ncd) const
    {
        QStringList out;
        for (int i = 0; i < card()->GetNrRighe(); ++i)
            out << cella(card(), i, ncd);
        return out;
    }

    // Entries as the selection list makes them: the id, its sort key and
    // the row of the account in the accounts table.
    SchedaConto_Parametri accounts(const QStringList& ids) const
    {
        // The record comes back with csConto empty. Tests of SchedaConto_Calcola set it
        // themselves, while SchedaConto_CreaSchede works from the list.
        SchedaConto_Parametri p;
        for (const QString& id : ids) {
            int riga = -1;
            ContBase::TrovaConto(motore->tabConti, id, riga);
            ContCampo voce;
            voce.CampoDatiSet(ClasseListaConti::NcdId, id);
            voce.CampoDatiSet(ClasseListaConti::NcdSortKey, id);
            voce.CampoDatiSet(ClasseListaConti::NcdPosizione, QString::number(riga));
            p.listaConti.Aggiungi(voce);
        }
        return p;
    }

    // The cards of `ids` in a book that empty rows make large enough for
    // two groups of cards, with a journal held that serves none of them.
    SchedaConto_Parametri largeBookAccounts(const QStringList& ids)
    {
        // The rows go straight into the base list after the balances were calculated. They carry
        // no account and no amount, so the figures of the cards do not change; they just bring the
        // table to 25000 rows. Extra postings must be added and recalculated before this call.
        RigaList* righe = motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
        while (righe->count() < 25000)
            righe->AddRiga(TipoRiga(), true);
        SchedaConto_Parametri p = accounts(ids);
        // With this set, an account that has no postings, such as 4000, still gets a card and
        // therefore a place in a group.
        p.ancheSenzaMovimento = true;
        // The journal built here is limited to 9999, an account that the books do not contain, so
        // the cards cannot be served from it. Had the whole journal been held instead,
        // SchedaConto_GruppiConti would return no groups and the tests of grouping would have
        // nothing to compare.
        JournalTransactionsParam altro = JournalTransactionsParam::GetParamSchedaConto();
        altro.periodoBudget = p.periodo;
        altro.soloConti = { QStringLiteral("9999") };
        otherJournalHeld = !motore->GetJournalTransactions(altro, true)->IsInterrupted();
        return p;
    }

    // Set by largeBookAccounts when its journal was built without interruption. The tests verify
    // it before they rely on the groups.
    bool otherJournalHeld = false;
};

} // namespace

// Account cards computed from the journal of a real double-entry book.
class SchedaContoTest : public QObject
{
    Q_OBJECT

private slots:
    // No book is shared between the tests: one that needs a book builds its own, so changed
    // balances, flags and held journals end with it.
    void oneAccountCard();
    void periodGivesCarryForward();
    void severalAccountsEachGetACard_data();
    void severalAccountsEachGetACard();
    void cardsOfALargeBookReadTheJournalsOfTheirGroups();
    void groupsKeepRowsTypedInAnotherCase();
    void writtenGroupsHoldAnEvenShareOfTheLines();
    void accountWithoutMovementAlone();
    void balanceMismatchAsksForRecheck();
    void eachBalanceMismatchWarns_data();
    void eachBalanceMismatchWarns();
    void budgetCard();
    void busyJournalIsReported();
    void splitTransactionContraAccounts();
    void contraAccountCleaning_data();
    void contraAccountCleaning();
};

void SchedaContoTest::oneAccountCard()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p = b.accounts({ "1000" });
    p.csConto = QStringLiteral("1000");
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    QVERIFY(p.lastIsConMovimento);
    KDTabDati* t = b.card();
    QCOMPARE(t->GetIdTabellaOrigine(), 103);
    QCOMPARE(b.column(1012),
        (QStringList { "Initial balance", "Sale A", "Deposit", "Sale B", "Total transactions" }));
    // The card's own two rows take the limits of the year as dates: the opening its first day, the
    // totals its last.
    QCOMPARE(b.column(1010),
        (QStringList { "20200101", "20200105", "20200210", "20200315", "20201231" }));
    // Debits and credits are added up apart in the totals row: 50 + 20 = 70 here and 30 in the
    // next column. With the opening, 100 + 70 - 30 = 140, the last balance.
    QCOMPARE(b.column(1360), (QStringList { "", "50.00", "", "20.00", "70.00" }));
    QCOMPARE(b.column(1361), (QStringList { "", "", "30.00", "", "30.00" }));
    QCOMPARE(b.column(1362), (QStringList { "100.00", "150.00", "120.00", "140.00", "140.00" }));
    // The contra account is the other side as seen from the cash: the deposit debits 2000 and
    // credits 1000, so its row shows 2000, while the two sales show 3000.
    QCOMPARE(b.column(1355), (QStringList { "", "3000", "2000", "3000", "" }));
    QCOMPARE(b.column(1358), (QStringList { "", "Sales", "Bank", "Sales", "" }));
    QCOMPARE(b.column(1364), (QStringList { "", "1000", "1000", "1000", "" }));
    // Each row still carries the transaction's columns and the journal's,
    // the card's own written among them.
    QCOMPARE(b.column(1352), (QStringList { "", "50", "30", "20", "" }));
    QCOMPARE(b.column(1351), (QStringList { "", "3000", "1000", "3000", "" }));
    QCOMPARE(b.column(JournalTransactions::JDate),
        (QStringList { "20200101", "20200105", "20200210", "20200315", "20201231" }));
    QCOMPARE(b.column(JournalTransactions::JCContraAccountDes),
        (QStringList { "", "Sales", "Bank", "Sales", "" }));
    QCOMPARE(b.column(JournalTransactions::JBalance),
        (QStringList { "100.00", "150.00", "120.00", "140.00", "140.00" }));
    // The codes follow the kind of row: 1 on the opening, 3 on the postings, 6 on the totals.
    QCOMPARE(b.column(JournalTransactions::JOperationType),
        (QStringList { "1", "3", "3", "3", "6" }));
    // The opening and totals rows are the card's own; the postings stay as
    // their transactions are.
    for (int i = 0; i < t->GetNrRighe(); ++i) {
        const bool propria = i == 0 || i == t->GetNrRighe() - 1;
        QCOMPARE(t->GetRigheMap(KDTabDati::ListaBase)->at(i)->protezione != TipoRiga::NonProtetta,
            propria);
    }
    // The card agrees with the recalculated balance: no recheck asked.
    QVERIFY(!b.motore->datiBaseConta.DeveRicalcolareTutto);
    QVERIFY(b.messaggiDi(b.motore->tabConti, 0).isEmpty());

    // Computing again replaces the rows rather than adding to them.
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    QCOMPARE(t->GetNrRighe(), 5);
}

void SchedaContoTest::periodGivesCarryForward()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p = b.accounts({ "1000" });
    p.csConto = QStringLiteral("1000");
    // Postings before the period are folded into the carry forward: 100 + 50 from Sale A gives 150
    // on 1 February, and the deposit leaves 120. Sale B falls in March and stays off the card.
    p.periodo.SetPeriodo(QStringLiteral("20200201"), QStringLiteral("20200229"));
    // The record is passed by reference and SchedaConto_Calcola writes the sort field back as
    // 1010. Starting from 0 makes that visible in the check below.
    p.periodo.ncdCampoPerSort = 0;
    // A stored balance that differs must not matter on a card of a period.
    QString altro = QStringLiteral("1.00");
    // Field 1025 is the stored balance that a card of the whole year is compared with. Here it
    // says 1.00 against 120.00 on the card, and still no recheck may be asked, since a part of the
    // year need not end at the year's balance.
    b.motore->tabConti->CampoDatiSet(0, 1025, altro);
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    QCOMPARE(b.column(1012),
        (QStringList { "Carry forward", "Deposit", "Total transactions [February 2020]" }));
    QCOMPARE(b.column(1010), (QStringList { "20200201", "20200210", "20200229" }));
    QCOMPARE(b.column(1362), (QStringList { "150.00", "120.00", "120.00" }));
    QCOMPARE(p.periodo.ncdCampoPerSort, 1010);
    QVERIFY(!b.motore->datiBaseConta.DeveRicalcolareTutto);
    QVERIFY(b.card()->GetHeader().endsWith(QStringLiteral("]")));
}

void SchedaContoTest::severalAccountsEachGetACard_data()
{
    QTest::addColumn<bool>("ancheSenzaMovimento");
    QTest::addColumn<QStringList>("markers");
    QTest::addColumn<QStringList>("descriptions");

    // These are the expected values of field 3: SECTION_HEADER opens a card, NOPRINT stands
    // between two cards, and the cards' other rows leave the field empty.
    const QString s = QStringLiteral("SECTION_HEADER");
    const QString n = QStringLiteral("NOPRINT");
    // 3000 before 4000 before 1000 in the list; the accounts table orders
    // them 1000, 2000, 3000, 4000.
    QTest::newRow("accounts without movement left out")
        << false << QStringList { s, "", "", "", "", "", n, s, "", "", "" }
        << QStringList { "1000 Cash", "Initial balance", "Sale A", "Deposit", "Sale B",
               "Total transactions", "", "3000 Sales", "Sale A", "Sale B", "Total transactions" };
    // Account 4000 adds three rows to the 11 above: the separator, its section title and a totals
    // row. It has no opening amount, so no "Initial balance" row comes before the totals; the same
    // holds for 3000.
    QTest::newRow("also without movement")
        << true << QStringList { s, "", "", "", "", "", n, s, "", "", "", n, s, "" }
        << QStringList { "1000 Cash", "Initial balance", "Sale A", "Deposit", "Sale B",
               "Total transactions", "", "3000 Sales", "Sale A", "Sale B", "Total transactions", "",
               "4000 Unused", "Total transactions" };
}

void SchedaContoTest::severalAccountsEachGetACard()
{
    QFETCH(bool, ancheSenzaMovimento);
    QFETCH(QStringList, markers);
    QFETCH(QStringList, descriptions);
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p = b.accounts({ "3000", "4000", "1000" });
    p.ancheSenzaMovimento = ancheSenzaMovimento;
    // These three switch the layout off, and the section rows below must show it: no page break,
    // NO_INTCOLSEZ in field 904 and an empty 905. The second run at the end leaves the defaults
    // and expects the opposite: a page break, an empty 904 and 3 in field 905.
    p.conFinePagina = false;
    p.stIntColSez = false;
    p.lineeMinSez = 0;
    QVERIFY(b.motore->SchedaConto_CreaSchede(p));
    // The caller's record stays as it was.
    QVERIFY(p.csConto.isEmpty());
    // The cards come out with 1000 first, yet the list must still begin with 3000, so the ordering
    // may not be done on the caller's list.
    QCOMPARE(p.listaConti.entries.GetReturnValueAtIndex(0), QStringLiteral("3000"));

    QCOMPARE(b.column(1012), descriptions);
    QCOMPARE(b.column(3), markers);
    const RigaList* righe = b.card()->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga& r = *righe->at(i);
        // Rows with an empty marker belong to the cards themselves; the checks below concern the
        // marker rows.
        if (r.CampoDatiGetString(3).isEmpty())
            continue;
        // Marker rows are added rows, as the opening and totals rows are.
        QCOMPARE(r.valore8, 2);
        QCOMPARE(int(r.protezione), int(TipoRiga::Protetta));
        if (r.CampoDatiGetString(3) != QLatin1String("SECTION_HEADER"))
            continue;
        // The section title is stored twice, in field 903 and as the description that the table
        // shows.
        QCOMPARE(r.CampoDatiGetString(903), r.CampoDatiGetString(1012));
        QCOMPARE(r.CampoDatiGetString(904), QStringLiteral("NO_INTCOLSEZ"));
        QVERIFY(r.CampoDatiGetString(905).isEmpty());
        QVERIFY(!r.nuovaPagina);
    }
    // Several accounts: the table carries the generic card title.
    QCOMPARE(b.card()->GetHeader(), QStringLiteral("Account card"));
    QCOMPARE(b.card()->GetAttribute(10), QString());

    // Default layout: a page break before each section and a minimum of lines.
    SchedaConto_Parametri q = b.accounts({ "1000", "3000" });
    QVERIFY(b.motore->SchedaConto_CreaSchede(q));
    const TipoRiga& sezione = *b.card()->GetRigheMap(KDTabDati::ListaBase)->at(0);
    QCOMPARE(sezione.CampoDatiGetString(3), QStringLiteral("SECTION_HEADER"));
    QVERIFY(sezione.nuovaPagina);
    QCOMPARE(sezione.CampoDatiGetString(905), QStringLiteral("3"));
    QVERIFY(sezione.CampoDatiGetString(904).isEmpty());
}

void SchedaContoTest::cardsOfALargeBookReadTheJournalsOfTheirGroups()
{
    CardBook b;
    QVERIFY(b.valido());
    const QStringList conti { "1000", "2000", "3000", "4000" };
    SchedaConto_Parametri p = b.largeBookAccounts(conti);
    QVERIFY(b.otherJournalHeld);
    // Even shares of the journal lines, not of the accounts: the cash's
    // opening and three postings fill a group, the others share one.
    const QHash<QString, QSet<QString>> gruppi = b.motore->SchedaConto_GruppiConti(p, conti);
    // The cash has four journal lines. The others have three between them, one for 2000, two for
    // 3000 and none for 4000, which is why they fit into a single group.
    QCOMPARE(gruppi.value("1000"), QSet<QString>({ "1000" }));
    QCOMPARE(gruppi.value("2000"), QSet<QString>({ "2000", "3000", "4000" }));
    // The hash gives for an account the whole set of its group, so the members of a group must get
    // equal sets.
    QCOMPARE(gruppi.value("4000"), gruppi.value("2000"));
    // "Gr=1" is not an account of the book. One such entry is enough to make the result empty,
    // which means the cards are not split into groups.
    QVERIFY(b.motore->SchedaConto_GruppiConti(p, { "1000", "Gr=1" }).isEmpty());

    QVERIFY(b.motore->SchedaConto_CreaSchede(p));
    // Copied now, because the run with the whole journal below writes to the same table.
    const QStringList descrizioni = b.column(1012);
    const QStringList saldi = b.column(1362);
    QVERIFY(descrizioni.contains("Deposit"));
    QVERIFY(saldi.contains("120.00") || saldi.contains("120"));

    // With the whole journal held the cards read it, and come out the same.
    JournalTransactionsParam intero = JournalTransactionsParam::GetParamSchedaConto();
    // The period must be that of the cards, or the held journal would not be the one they look
    // for.
    intero.periodoBudget = p.periodo;
    QVERIFY(!b.motore->GetJournalTransactions(intero, true)->IsInterrupted());
    // An empty result here shows that a held journal covering every account is preferred to
    // building one for each group.
    QVERIFY(b.motore->SchedaConto_GruppiConti(p, conti).isEmpty());
    QVERIFY(b.motore->SchedaConto_CreaSchede(p));
    QCOMPARE(b.column(1012), descrizioni);
    QCOMPARE(b.column(1362), saldi);
}

// A card matches its account in any case, so a row typed "bank" must stay
// in the journal of the group of "BANK".
void SchedaContoTest::groupsKeepRowsTypedInAnotherCase()
{
    CardBook b;
    QVERIFY(b.valido());
    // The new account differs from 2000 "Bank" by its id, "BANK". It takes one posting typed in
    // capitals and one in small letters, and both belong on its card.
    b.conto({ { 1011, "BANK" }, { 1012, "Bank in capitals" }, { 1013, "1" } });
    b.mov({ { 1010, "20200401" }, { 1012, "Typed upper" }, { 1350, "BANK" }, { 1351, "3000" },
        { 1352, "10" } });
    b.mov({ { 1010, "20200402" }, { 1012, "Typed lower" }, { 1350, "bank" }, { 1351, "3000" },
        { 1352, "5" } });
    b.motore->RicalcolaTutto();
    const QStringList conti { "1000", "2000", "3000", "BANK" };
    SchedaConto_Parametri p = b.largeBookAccounts(conti);
    QVERIFY(b.otherJournalHeld);
    const QHash<QString, QSet<QString>> gruppi = b.motore->SchedaConto_GruppiConti(p, conti);
    // The list asks for "BANK" alone, so "bank" can come into the set just from the way the row
    // was typed. If it were missing, the journal limited to that group would drop the posting and
    // the card would lose it without any error.
    QVERIFY(gruppi.value("BANK").contains("bank"));
    QVERIFY(!gruppi.value("1000").contains("bank"));

    QVERIFY(b.motore->SchedaConto_CreaSchede(p));
    const QStringList descrizioni = b.column(1012);
    QVERIFY(descrizioni.contains("Typed lower"));
    // The card made from groups is compared with one made from the whole journal, where no row can
    // be lost through the choice of a group.
    JournalTransactionsParam intero = JournalTransactionsParam::GetParamSchedaConto();
    intero.periodoBudget = p.periodo;
    QVERIFY(!b.motore->GetJournalTransactions(intero, true)->IsInterrupted());
    QVERIFY(b.motore->SchedaConto_CreaSchede(p));
    QCOMPARE(descrizioni, b.column(1012));
}

// Where a few accounts take most postings, groups of as many accounts each
// would hold most lines in a few groups: a writer that writes each card as
// it is made reads the journals of groups cut by the lines instead, whether
// or not the cards start pages.
void SchedaContoTest::writtenGroupsHoldAnEvenShareOfTheLines()
{
    CardBook b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "5000" }, { 1012, "Loan" }, { 1013, "2" } });
    b.conto({ { 1011, "6000" }, { 1012, "Rent" }, { 1013, "3" } });
    b.conto({ { 1011, "7000" }, { 1012, "Fees" }, { 1013, "4" } });
    b.conto({ { 1011, "8000" }, { 1012, "Power" }, { 1013, "3" } });
    // Ten equal sales load two accounts heavily: 1000 goes from 3 postings to 13 and 3000 from 2
    // to 12, while the accounts from 5000 to 8000 get one each below.
    for (int i = 0; i < 10; ++i)
        b.mov({ { 1010, "20200401" }, { 1012, "Sale" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "5" } });
    b.mov({ { 1010, "20200501" }, { 1012, "Rent" }, { 1350, "6000" }, { 1351, "5000" },
        { 1352, "7" } });
    b.mov({ { 1010, "20200601" }, { 1012, "Power" }, { 1350, "8000" }, { 1351, "7000" },
        { 1352, "9" } });
    b.motore->RicalcolaTutto();
    const QStringList conti { "1000", "2000", "3000", "4000", "5000", "6000", "7000", "8000" };
    SchedaConto_Parametri p = b.largeBookAccounts(conti);
    QVERIFY(b.otherJournalHeld);
    // Lines 13, 1, 12, 0, 1, 1, 1, 1: eight shares of at most 4.
    const QList<QStringList> gruppi {
        { "1000" }, { "2000" }, { "3000" }, { "4000", "5000", "6000", "7000", "8000" } };
    // The lines add up to 30, and 30 / 8 = 3.75 rounds up to shares of 4. Account 1000 with 13
    // lines fills a group alone. 2000 has one line, but together with the 12 of 3000 it would pass
    // the limit, so both stand alone. The last five have 0 + 1 + 1 + 1 + 1 = 4 and fit together.
    const QHash<QString, QSet<QString>> perScheda = b.motore->SchedaConto_GruppiPezzi(p, conti);
    for (const QStringList& gruppo : gruppi)
        for (const QString& conto : gruppo)
            QCOMPARE(perScheda.value(conto), QSet<QString>(gruppo.cbegin(), gruppo.cend()));
    // Changed on a copy, so the groups compared differ in the page break setting and in nothing
    // else.
    SchedaConto_Parametri senzaPagine = p;
    senzaPagine.conFinePagina = false;
    QCOMPARE(b.motore->SchedaConto_GruppiPezzi(senzaPagine, conti), perScheda);
}

void SchedaContoTest::accountWithoutMovementAlone()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p = b.accounts({ "4000" });
    // An account without movement is left out when others have a card, but alone it still gets
    // one, with just a totals row. A single card has no section row either: the account's name
    // goes into the header of the table.
    QVERIFY(b.motore->SchedaConto_CreaSchede(p));
    QCOMPARE(b.column(1012), QStringList { "Total transactions" });
    QCOMPARE(b.column(3), QStringList { "" });
    QCOMPARE(b.card()->GetHeader(), QStringLiteral("4000 Unused"));

    // The query text replaces the list: one card for a group of accounts.
    SchedaConto_Parametri q = b.accounts({ "4000", "2000" });
    // With this flag set the text decides: 2000 and 4000 are joined into one card with one totals
    // row, although the list would have asked for two cards.
    q.usaTestoInputConti = true;
    q.csTestoInputConti = QStringLiteral("2000|4000");
    QVERIFY(b.motore->SchedaConto_CreaSchede(q));
    // The first row is skipped, so its text is not tested here; what matters is that the deposit
    // of 2000 and a single totals row follow.
    QCOMPARE(b.column(1012).mid(1), (QStringList { "Deposit", "Total transactions" }));
}

void SchedaContoTest::balanceMismatchAsksForRecheck()
{
    CardBook b;
    QVERIFY(b.valido());
    int riga = -1;
    QVERIFY(ContBase::TrovaConto(b.motore->tabConti, QStringLiteral("1000"), riga));
    QString altro = QStringLiteral("999.00");
    // This has to come after the recalculation in the constructor, which sets the same field. The
    // stored 999.00 now stands against 140.00 from the postings.
    b.motore->tabConti->CampoDatiSet(riga, 1025, altro);
    SchedaConto_Parametri p = b.accounts({ "1000" });
    p.csConto = QStringLiteral("1000");
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    // The card keeps the figure worked out from the postings; the differing stored balance leads
    // to a warning on the account's row and to the recheck flag, not to another total.
    QCOMPARE(b.column(1362).last(), QStringLiteral("140.00"));
    QVERIFY(b.motore->datiBaseConta.DeveRicalcolareTutto);
    const QList<TipoMessaggio> avvisi = b.messaggiDi(b.motore->tabConti, riga);
    QCOMPARE(avvisi.size(), 1);
}

void SchedaContoTest::eachBalanceMismatchWarns_data()
{
    QTest::addColumn<bool>("saldo");
    QTest::addColumn<bool>("saldoDivisa");
    QTest::addColumn<int>("avvisi");
    QTest::newRow("both agree") << false << false << 0;
    QTest::newRow("balance differs") << true << false << 1;
    QTest::newRow("balance in currency differs") << false << true << 1;
    QTest::newRow("both differ") << true << true << 2;
}

// A multi-currency card checks its balance and its balance in account
// currency each on its own.
void SchedaContoTest::eachBalanceMismatchWarns()
{
    QFETCH(bool, saldo);
    QFETCH(bool, saldoDivisa);
    QFETCH(int, avvisi);
    // Built from JournalBooks directly, since CardBook is tied to the options of a book without
    // currencies.
    JournalBooks b(JournalBooks::opzioniMultidivisa());
    QVERIFY(b.valido());
    QVERIFY(b.motore->datiBaseConta.ConMultidivisa);
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20201231");
    b.conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" }, { 1050, "CHF" } });
    b.conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" }, { 1050, "CHF" } });
    // Base currency, account and posting all use CHF at rate 1, so the balance and the balance in
    // account currency are both 50. The untouched book therefore agrees in both, and a warning can
    // come just from the values changed below.
    b.mov({ { 1010, "20200105" }, { 1012, "Sale" }, { 1350, "1000" }, { 1351, "3000" },
        { 1370, "CHF" }, { 1371, "50" }, { 1352, "50" }, { 1372, "1" } });
    b.motore->RicalcolaTutto();
    // Cleared after the recalculation, so that the flag checked at the end was set by the card and
    // not by an earlier step.
    b.motore->datiBaseConta.DeveRicalcolareTutto = false;
    int riga = -1;
    QVERIFY(ContBase::TrovaConto(b.motore->tabConti, QStringLiteral("1000"), riga));
    QString altro = QStringLiteral("999.00");
    // Each of the two stored balances is spoilt on its own: 1025 is the balance and 1052 the one
    // in account currency. A difference in both must give two warnings, so the first may not end
    // the checking.
    if (saldo)
        b.motore->tabConti->CampoDatiSet(riga, 1025, altro);
    if (saldoDivisa)
        b.motore->tabConti->CampoDatiSet(riga, 1052, altro);
    // Messages left by the earlier steps would be counted with the warnings, so the list is
    // emptied right before the card is computed.
    b.messaggi.ClearList(true);
    SchedaConto_Parametri p;
    ContCampo voce;
    voce.CampoDatiSet(ClasseListaConti::NcdId, QStringLiteral("1000"));
    voce.CampoDatiSet(ClasseListaConti::NcdSortKey, QStringLiteral("1000"));
    voce.CampoDatiSet(ClasseListaConti::NcdPosizione, QString::number(riga));
    p.listaConti.Aggiungi(voce);
    p.csConto = QStringLiteral("1000");
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    QCOMPARE(b.messaggiDi(b.motore->tabConti, riga).size(), avvisi);
    QCOMPARE(b.motore->datiBaseConta.DeveRicalcolareTutto, avvisi > 0);
}

void SchedaContoTest::budgetCard()
{
    CardBook b(true);
    QVERIFY(b.valido());
    QVERIFY(b.motore->tabBudget);
    // Emptying the table first makes "Plan" the sole budget posting, whatever rows the table
    // started with.
    LibroContabile::svuota(b.motore->tabBudget);
    LibroContabile::aggiungi(b.motore->tabBudget,
        { { 1010, "20200601" }, { 1012, "Plan" }, { 1350, "1000" }, { 1351, "3000" },
            { 1352, "200" } });
    b.motore->RicalcolaTutto();
    SchedaConto_Parametri p = b.accounts({ "1000" });
    p.csConto = QStringLiteral("1000");
    // Here 2 selects the budget as source. The card then names 106 as its table of origin, where
    // the card of actual transactions in oneAccountCard names 103.
    p.originType = 2;
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    QCOMPARE(b.card()->GetIdTabellaOrigine(), 106);
    QVERIFY(b.card()->GetHeader().startsWith(QStringLiteral("[Budget] 1000")));
    // Actual transactions stay off a budget card.
    QVERIFY(b.column(1012).filter(QStringLiteral("Sale")).isEmpty());
    // The planned 200 is not part of the actual balance of 140, so a budget card must not be
    // checked against the stored balance and ask for a recheck.
    QVERIFY(!b.motore->datiBaseConta.DeveRicalcolareTutto);
}

void SchedaContoTest::busyJournalIsReported()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p = b.accounts({ "1000", "3000" });
    QVERIFY(b.motore->SchedaConto_CreaSchede(p));
    // Taken before the failed attempt, so that both the rows on show and the number of tables can
    // be compared afterwards.
    const QStringList shown = b.column(1012);
    const int tables = b.cartella->GetKivDataUnitCount();

    // While another build holds the journal the cards are not made, the
    // shown ones stay and no temporary table is left behind.
    QVERIFY(b.motore->journalSemaforo.tryAcquire());
    // Taking the semaphore is not enough by itself: with a journal still held the cards could be
    // read from it. Clearing it forces a new build, which finds the semaphore taken.
    b.motore->journal.clear();
    const bool fatto = b.motore->SchedaConto_CreaSchede(p);
    // Released before the first check, because QVERIFY leaves the function when it fails and the
    // semaphore would then stay taken.
    b.motore->journalSemaforo.release();
    QVERIFY(!fatto);
    QCOMPARE(b.column(1012), shown);
    QCOMPARE(b.cartella->GetKivDataUnitCount(), tables);
}

void SchedaContoTest::splitTransactionContraAccounts()
{
    CardBook b;
    QVERIFY(b.valido());
    // One receipt into cash split over two credit rows.
    b.mov({ { 1010, "20200401" }, { 1012, "Split" }, { 1350, "1000" }, { 1352, "100" } });
    b.mov({ { 1010, "20200401" }, { 1012, "Split sales" }, { 1351, "3000" }, { 1352, "60" } });
    b.mov({ { 1010, "20200401" }, { 1012, "Split bank" }, { 1351, "2000" }, { 1352, "40" } });
    // A second split, into the bank: the sales card names two contra accounts.
    b.mov({ { 1010, "20200402" }, { 1012, "Into bank" }, { 1350, "2000" }, { 1352, "30" } });
    b.mov({ { 1010, "20200402" }, { 1012, "Bank sales" }, { 1351, "3000" }, { 1352, "20" } });
    b.mov({ { 1010, "20200402" }, { 1012, "Bank cash" }, { 1351, "1000" }, { 1352, "10" } });
    b.motore->RicalcolaTutto();

    SchedaConto_Parametri p = b.accounts({ "1000" });
    p.csConto = QStringLiteral("1000");
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    const int split = b.column(1012).indexOf(QStringLiteral("Split"));
    // A missing row would give -1, and the first row of the cash card is its opening balance, so a
    // valid position is above 0. The sales card has no opening, which is why 0 is accepted there.
    QVERIFY(split > 0);
    // Two accounts face the 100 of the cash, so no single one can be named: the field shows [*]
    // and both description columns stay empty.
    QCOMPARE(b.column(1355).at(split), QStringLiteral("[*]"));
    QCOMPARE(b.column(1358).at(split), QString());
    QCOMPARE(b.column(JournalTransactions::JCContraAccountDes).at(split), QString());
    // The cash stood at 140 after the three postings of the basic book, and 140 + 100 = 240.
    QCOMPARE(b.column(1362).at(split), QStringLiteral("240.00"));
    QCOMPARE(b.column(JournalTransactions::JBalance).at(split), QStringLiteral("240.00"));

    // The list still holds the entry of 1000; the card that comes out is that of the account in
    // csConto.
    p.csConto = QStringLiteral("3000");
    QVERIFY(b.motore->SchedaConto_Calcola(p));
    const int sales = b.column(1012).indexOf(QStringLiteral("Split sales"));
    QVERIFY(sales >= 0);
    // Seen from the sales row there is one account on the other side, the cash, so it can be
    // named. The brackets mark a contra account found through the split; a posting with both
    // accounts on its row shows the plain id.
    QCOMPARE(b.column(1355).at(sales), QStringLiteral("[1000]"));
    QCOMPARE(
        ContBase::SchedaConto_PulisciContoCtrp(b.column(1355).at(sales)), QStringLiteral("1000"));
    // The second split leads from the same card to the bank, so the contra account is worked out
    // for each transaction and not once for the account.
    QCOMPARE(b.column(1355).at(b.column(1012).indexOf(QStringLiteral("Bank sales"))),
        QStringLiteral("[2000]"));
}

void SchedaContoTest::contraAccountCleaning_data()
{
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("commented") << "[1000]"
                               << "1000";
    // The star stands for several accounts and is no id, so nothing may remain of it, whereas
    // [1000] loses just its brackets and a plain 2000 passes unchanged.
    QTest::newRow("several") << "[*]"
                             << "";
    QTest::newRow("plain") << "2000"
                           << "2000";
    QTest::newRow("empty") << ""
                           << "";
}

void SchedaContoTest::contraAccountCleaning()
{
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    // The function is static and works on the text alone, so this test needs no book.
    QCOMPARE(ContBase::SchedaConto_PulisciContoCtrp(testo), atteso);
}

KIVARA_REGISTER_TEST(SchedaContoTest)

#include "tst_schedaconto.moc"
