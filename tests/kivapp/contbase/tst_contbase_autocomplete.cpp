/*
 * Builds small accounting books in memory, fills their tables with known rows and checks which
 * completion proposals the engine gives for a cell and a typed text. A request goes from a cell
 * position through GetSmartFills into a KivPairModel, whose keys are compared in order with the
 * expected list; GetSmartFillsAttribute tells separately how the cell is to be completed, for
 * example with which separator. Each test builds its own book, so changes to tables, settings or
 * the open invoice list stay inside it. A book has to pass valido() before its engine is used.
 */
#include "base/services/infomessages.h"
#include "base/tables/smartfillattribute.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/regionalsetup.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// The tests use table 100 for accounts, 103 for transactions, 106 for the budget and 110 for VAT
// codes; 1001 is a table made by CreateTabDatiEsempi. The other arguments are the same for every
// test, so results differ by table, row and column alone.
TabDatiPosition cell(int tabella, int riga, int colonna)
{
    return TabDatiPosition(tabella, 1, riga, colonna, TabDatiPosition::SourceEdit);
}

// The rows give each filter something to leave out: a disabled account (3000), segments of two
// levels, the empty segment, a commented group (#H) and a disabled VAT code (V2). Changing a row
// here shifts the expected lists of several tests.
struct Libro : LibroContabile
{
    explicit Libro(const OpzioniCreaCartella& opzioni = opzioniDoppiaIva())
        : LibroContabile(opzioni)
    {
        // An unusable book is left unfilled. The QVERIFY on valido() at the start of each test
        // then stops it before motore is touched.
        if (!valido())
            return;
        svuota(motore->tabConti);
        // These ten rows take the indexes 0 to 9, so the group G1 added next is row 10, the index
        // accountsAndSegments relies on. Entries with two texts have no third one, and value(2)
        // then yields an empty string instead of failing.
        for (const auto& conto :
            QList<QStringList> { { "1000", "Cash" }, { "1020", "Bank" }, { "1100", "Customers" },
                { "3000", "Closed", "2" }, { ".P1", "Project one" }, { ".Q2", "Quality" },
                { ":A", "Alpha" }, { ":B", "Beta" }, { "::AX", "Sub" }, { ":{}", "No segment" } })
            aggiungi(motore->tabConti,
                { { 1011, conto.value(0) }, { 1012, conto.value(1) }, { 1021, conto.value(2) } });
        aggiungi(motore->tabConti, { { 1010, QStringLiteral("G1") } });
        aggiungi(motore->tabConti, { { 1010, QStringLiteral("#H") } });
        svuota(motore->tabIvaCod);
        aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("V8") }, { 1012, QStringLiteral("VAT 8") } });
        // The "2" in column 1027 disables V2: the transactions' VAT column leaves it out, while
        // the accounts' VAT column still lists it.
        aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("V2") }, { 1012, QStringLiteral("VAT 2") },
                { 1027, QStringLiteral("2") } });
        aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral(":EX") }, { 1012, QStringLiteral("Export") } });
        // Descriptions, document numbers and dates are proposed from existing transactions, so the
        // table starts empty and each test adds just the rows it counts on.
        svuota(motore->tabMov);
    }

    QStringList keys(
        const TabDatiPosition& p, const QString& testo, int cursore = -1, bool filtra = true)
    {
        KivPairModel model;
        // A negative cursor stands for the end of the text. "1000:A" is thus asked at position 6,
        // in the segment part, unless the test passes another position such as 2, which lies in
        // the account part.
        motore->GetSmartFills(p, testo, cursore < 0 ? testo.size() : cursore, filtra, model);
        return model.kivGetKeys({});
    }

    // The question is always put for row 0, even when the table has no rows; the tests here expect
    // the attributes to follow from the table and the column.
    SmartFillAttribute attributes(int tabella, int colonna)
    {
        SmartFillAttribute a;
        motore->GetSmartFillsAttribute(cell(tabella, 0, colonna), a);
        return a;
    }
};

} // namespace

// The completion lists and attributes of the cells of accounting files.
class ContBaseAutocompleteTest : public QObject
{
    Q_OBJECT

private slots:
    void attributes();
    void accountsAndSegments();
    void emptySegmentWithEitherSeparator_data();
    void emptySegmentWithEitherSeparator();
    void vatCodes();
    void documentNumbersAndRecurringCodes();
    void descriptions();
    void dates();
    void documentTypes();
    void fixedLists();
    void invoicesCanBeSwitchedOff();
    void budgetCellsReadNoTransactionRowOfTheirIndex();
    void budgetAndRecurringInvoicesFollowTheirOwnRow();
    void engineColumns();
};

void ContBaseAutocompleteTest::attributes()
{
    Libro libro;
    QVERIFY(libro.valido());
    SmartFillAttribute a = libro.attributes(110, 1017);
    QVERIFY(a.multiPart && a.completion && a.replaceWithKey);
    QCOMPARE(a.separator, QChar(':'));
    // A description is free text: it is completed, but the chosen key does not replace the content
    // as it does for a code column.
    a = libro.attributes(103, 1012);
    QVERIFY(a.completion && !a.replaceWithKey && !a.multiPart);
    a = libro.attributes(120, 1111);
    QVERIFY(a.completion && a.replaceWithKey);
    a = libro.attributes(100, 1999);
    QVERIFY(!a.completion);

    // The setting changes the separator of account segments only. Document types (1030) keep the
    // colon and column 1062 of the accounts keeps the semicolon, so a separator must not be taken
    // from this setting for every multi-part column.
    libro.motore->datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti = true;
    QCOMPARE(libro.attributes(103, 1011).separator, QChar('-'));
    a = libro.attributes(103, 1030);
    QCOMPARE(a.separator, QChar(':'));
    QVERIFY(a.multiPart);
    QCOMPARE(libro.attributes(100, 1062).separator, QChar(';'));

    // A memorized-texts table of another table is no transaction table.
    KDTabDati* esempi = libro.cartella->CreateTabDatiEsempi(100);
    // The number 1001 does not settle what the table holds: here it belongs to texts of the
    // accounts table, whereas budgetAndRecurringInvoicesFollowTheirOwnRow gets the same number for
    // texts of the transactions. The engine has to look at the table the texts were made for.
    QVERIFY(esempi);
    QVERIFY(!libro.motore->IsTabExempiMov(1001));
    QVERIFY(!libro.attributes(1001, 1012).completion);
    QVERIFY(libro.keys(cell(1001, 0, 1010), QStringLiteral("1")).isEmpty());
}

void ContBaseAutocompleteTest::accountsAndSegments()
{
    Libro libro;
    QVERIFY(libro.valido());
    // Accounts without cost centres, segments and disabled accounts.
    QCOMPARE(libro.keys(cell(107, 0, 1015), QStringLiteral("1")),
        (QStringList { "1000", "1020", "1100" }));
    // The typed text is also compared with the description, without regard to case: "bank" finds
    // "Bank", and the key 1020 is what gets proposed.
    QCOMPARE(libro.keys(cell(107, 0, 1015), QStringLiteral("bank")), QStringList { "1020" });
    // The part under the cursor: segments of level 1, never the empty one;
    // once a key matches, the whole list is given.
    QCOMPARE(
        libro.keys(cell(110, 0, 1017), QStringLiteral("1000:A")), (QStringList { ":A", ":B" }));
    QCOMPARE(libro.keys(cell(110, 0, 1017), QStringLiteral("1000:alp")), QStringList { ":A" });
    QCOMPARE(libro.keys(cell(110, 0, 1017), QStringLiteral("1000:")), (QStringList { ":A", ":B" }));
    // Each separator before the cursor goes one level down. After "1000:A:" the level 2 segment
    // "::AX" is offered as ":AX", with one colon, because the text before it already holds the
    // rest.
    QCOMPARE(libro.keys(cell(110, 0, 1017), QStringLiteral("1000:A:")), QStringList { ":AX" });
    // With the cursor at 2 the part being completed is "1000", not "A". It matches a key, so the
    // whole account list comes back rather than the segments.
    QCOMPARE(libro.keys(cell(110, 0, 1017), QStringLiteral("1000:A"), 2),
        (QStringList { "1000", "1020", "1100" }));
    // Cost centres 1, a leading minus kept in front of each proposal.
    QCOMPARE(libro.keys(cell(103, 0, 1020), QStringLiteral("-p")), (QStringList { "-P1", "-Q2" }));
    QCOMPARE(libro.keys(cell(103, 0, 1020), QStringLiteral("-qual")), QStringList { "-Q2" });
    // Column 1021 takes another kind of cost centre than 1020. Project one and its key would match
    // "p", but its row starts with a single dot and belongs to column 1020, so nothing is offered.
    QCOMPARE(libro.keys(cell(103, 0, 1021), QStringLiteral("p")), QStringList {});
    // Groups: not the commented ones; unfiltered when the editor asks for all.
    QCOMPARE(libro.keys(cell(100, 0, 1014), QStringLiteral("X"), -1, false), QStringList { "G1" });
    // The edited group row is offered too; the table checks tell of a group
    // in itself.
    QCOMPARE(libro.cella(libro.motore->tabConti, 10, 1010), QStringLiteral("G1"));
    QCOMPARE(libro.keys(cell(100, 10, 1014), QStringLiteral("G"), -1, false), QStringList { "G1" });
}

void ContBaseAutocompleteTest::emptySegmentWithEitherSeparator_data()
{
    // QFETCH finds these columns by name and type, so a change here has to be repeated in the test
    // function, and the values of each row must keep this order.
    QTest::addColumn<bool>("meno");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("attese");
    // Only the key ":{}" is taken out; with the minus as separator the
    // empty segment is proposed as "-{}" and stays.
    QTest::newRow("colon") << false << "1000:" << QStringList { ":A", ":B" };
    QTest::newRow("minus") << true << "1000-" << QStringList { "-A", "-B", "-{}" };
}

void ContBaseAutocompleteTest::emptySegmentWithEitherSeparator()
{
    QFETCH(bool, meno);
    QFETCH(QString, testo);
    QFETCH(QStringList, attese);
    Libro libro;
    QVERIFY(libro.valido());
    // The book is built first and the setting changed afterwards, so the separator has to be read
    // when the proposals are made, not when the tables are filled.
    libro.motore->datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti = meno;
    QStringList chiavi = libro.keys(cell(110, 0, 1017), testo);
    // Both lists are sorted because this test is about which segments are offered; the order in
    // which they come is left open.
    chiavi.sort();
    attese.sort();
    QCOMPARE(chiavi, attese);
}

void ContBaseAutocompleteTest::vatCodes()
{
    Libro libro;
    QVERIFY(libro.valido());
    const TabDatiPosition codice = cell(103, 0, 1111);
    // "v" matches V8 and V2 by key, whatever the case, but V2 is disabled and drops out.
    QCOMPARE(libro.keys(codice, QStringLiteral("v")), QStringList { "V8" });
    QCOMPARE(libro.keys(codice, QStringLiteral("-V")), QStringList { "-V8" });
    // Column 1110 takes the codes that start with a colon and offers them without it, so ":EX"
    // becomes "EX". Text already in the cell is kept in front, as "A1 EX" shows for "A1 ".
    QCOMPARE(libro.keys(cell(103, 0, 1110), QString()), QStringList { "EX" });
    QCOMPARE(libro.keys(cell(103, 0, 1110), QStringLiteral("A1 ")), QStringList { "A1 EX" });
    // Double entry: the accounts' VAT code lists every code, disabled too.
    QCOMPARE(libro.keys(cell(100, 0, 1042), QString()), (QStringList { ":EX", "V2", "V8" }));

    // Without a VAT codes table: the texts already used in the column.
    LibroContabile::aggiungi(libro.motore->tabMov, { { 1111, QStringLiteral("OLD") } });
    // The pointer is kept aside so that the book gets its table back once the checks without it
    // are done.
    KDTabDati* iva = libro.motore->tabIvaCod;
    libro.motore->tabIvaCod = nullptr;
    // Row 5 does not exist, so no transaction counts as the cell's own and the "OLD" of row 0
    // stays in the list. The accounts' VAT column has no such fallback and stays empty.
    QCOMPARE(libro.keys(cell(103, 5, 1111), QStringLiteral("o")), QStringList { "OLD" });
    QVERIFY(libro.keys(cell(100, 0, 1042), QString()).isEmpty());
    libro.motore->tabIvaCod = iva;
}

void ContBaseAutocompleteTest::documentNumbersAndRecurringCodes()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    for (const char* doc : { "INV-010", "INV-007", "12" })
        LibroContabile::aggiungi(mov, { { 1011, QLatin1String(doc) } });
    // The recurring transactions live in a second row list of the same table, so adding them
    // leaves the ordinary transactions as they are.
    RigaList* ricorrenti = mov->GetRigheMap(RigaList::ListaTemplates);
    for (const auto& r : QList<QStringList> { { "DOCNUM", "0" }, { "rent", "*Rent" },
             { "RENT", "Rent part" }, { "SAL", "Salary" }, { "SAL", "Tax" } }) {
        TipoRiga riga;
        riga.CampoDatiSet(1011, r.value(0));
        riga.CampoDatiSet(1012, r.value(1));
        ricorrenti->AddRiga(riga, true);
    }
    KivPairModel model;
    libro.motore->GetSmartFills(cell(103, 0, 1011), QString(), 0, true, model);
    // The next number is taken per prefix from the highest one: 12 gives 13, and INV-010 gives
    // INV-011 with its zeros although INV-007 was entered later. DOCNUM is no proposal. "rent" and
    // "RENT" merge into one upper-case key that runs as a macro, their first row having a
    // description with a star, while the two SAL rows stay two proposals.
    QCOMPARE(model.kivGetKeys({}), (QStringList { "13", "INV-011", "RENT", "SAL", "SAL" }));
    QVERIFY(!model.kivHasFlag(1, stringPair::ExecuteMacro));
    QVERIFY(model.kivHasFlag(2, stringPair::ExecuteMacro));
    QCOMPARE(libro.keys(cell(103, 0, 1011), QStringLiteral("in")), QStringList { "INV-011" });
    QCOMPARE(libro.keys(cell(103, 0, 1019), QString()), QStringList {});
}

void ContBaseAutocompleteTest::descriptions()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    for (const char* des : { "Rent", "Checkbook", "Rent", "Phone" })
        LibroContabile::aggiungi(mov, { { 1012, QLatin1String(des) } });
    // The latest first, each once, the cell's own row left out.
    QCOMPARE(libro.keys(cell(103, 3, 1012), QString()), (QStringList { "Rent", "Checkbook" }));
    // A leading "#" switches from the used descriptions to the commands, so Checkbook is not
    // offered here. Row 9 lies past the last row, hence no description is left out as the cell's
    // own.
    QCOMPARE(
        libro.keys(cell(103, 9, 1012), QStringLiteral("#ch")), (QStringList { "#checkbalance" }));
    QCOMPARE(libro.keys(cell(103, 9, 1012), QStringLiteral("ch")), QStringList { "Checkbook" });
    // Once a command is followed by its argument, the first word alone is matched, so the command
    // remains proposed.
    QCOMPARE(libro.keys(cell(103, 9, 1012), QStringLiteral("#checkbalance 1000")),
        QStringList { "#checkbalance" });
}

void ContBaseAutocompleteTest::dates()
{
    // Day, month and year are read and written in the order of this locale, so it has to be in
    // force before the first proposal is asked for.
    const RegionalSetup regional(QStringLiteral("de_CH"));
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::aggiungi(mov, { { 1010, QStringLiteral("20240315") } });
    LibroContabile::aggiungi(mov, {});
    // Missing parts come from the date of the row before, 15 March 2024: "1.2" only lacks the year
    // and keeps its digits as typed, "20" gets month and year and becomes 20.03.2024. The 31st of
    // February does not exist and yields nothing.
    QCOMPARE(libro.keys(cell(103, 1, 1010), QStringLiteral("1.2")), QStringList { "1.2.2024" });
    QCOMPARE(libro.keys(cell(103, 1, 1010), QStringLiteral("20")), QStringList { "20.03.2024" });
    QCOMPARE(libro.keys(cell(103, 1, 1010), QStringLiteral("31.2")), QStringList {});
    // A date shown with its month's name, as a cell being edited holds it,
    // is proposed in the regional digits, never as a mix of both.
    for (const char* locale : { "de_CH", "C" }) {
        const RegionalSetup other { QLatin1String(locale) };
        const QStringList proposte = libro.keys(cell(103, 1, 1010), QStringLiteral("31 Mar 2024"));
        // Only letters in a proposal are ruled out; the test does not require that there is a
        // proposal under either locale.
        for (const QString& proposta : proposte)
            QVERIFY2(!proposta.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))),
                qPrintable(QString::fromLatin1(locale) + QLatin1String(": ") + proposta));
    }
}

void ContBaseAutocompleteTest::documentTypes()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    for (const char* tipo : { "10:A", "10:B", "20:C", "10:A" })
        LibroContabile::aggiungi(mov, { { 1030, QLatin1String(tipo) } });
    const QStringList tutti = libro.keys(cell(103, 0, 1030), QStringLiteral("1"));
    // Typing "1" still brings "02", so the text does not narrow the list to keys containing it.
    // The total of eighteen also shows that the type entered twice, 10:A, adds no second entry.
    QCOMPARE(tutti.mid(0, 3), (QStringList { "01", "02", "10" }));
    QCOMPARE(tutti.size(), 18);
    // After the separator only second parts used with type 10 follow, each once; the C of "20:C"
    // is left out.
    QCOMPARE(libro.keys(cell(103, 0, 1030), QStringLiteral("10:")), (QStringList { ":A", ":B" }));
}

void ContBaseAutocompleteTest::fixedLists()
{
    Libro libro;
    QVERIFY(libro.valido());
    // Order counts here, and so does the empty key that clears the cell: it closes the list of
    // column 1061 but opens that of 1062.
    QCOMPARE(libro.keys(cell(106, 0, 1061), QString()),
        (QStringList { "M", "3M", "6M", "Y", "D", "W", "ME", "3ME", "YE", "" }));
    QCOMPARE(libro.keys(cell(106, 0, 1062), QString()), (QStringList { "", "1", "2" }));
    KivPairModel model;
    libro.motore->GetSmartFills(cell(110, 0, 1018), QString(), 0, true, model);
    QCOMPARE(model.kivGetValue(1), QStringLiteral("Transaction amount is net of VAT/Sales tax"));
    // The model is used again, so it is emptied first and the keys checked next can come from the
    // second request alone.
    model.clear();
    libro.motore->GetSmartFills(cell(100, 0, 1021), QString(), 0, true, model);
    QCOMPARE(model.kivGetKeys({}), (QStringList { "", "1", "2" }));
    QCOMPARE(model.kivGetValue(2), QStringLiteral("Account cannot be used"));
}

void ContBaseAutocompleteTest::invoicesCanBeSwitchedOff()
{
    Libro libro;
    QVERIFY(libro.valido());
    TipoRiga fattura;
    fattura.CampoDatiSet(1031, QStringLiteral("F-1"));
    fattura.CampoDatiSet(904, QStringLiteral("F-1 Customer"));
    libro.motore->listaFattureAperte.AddRiga(fattura, true);
    // Set after the list is filled, this marks it as up to date, so the engine proposes these
    // invoices and does not depend on transactions that would produce them.
    libro.motore->listaFattureAperteValida = true;
    LibroContabile::aggiungi(libro.motore->tabMov, { { 1350, QStringLiteral("1100") } });
    KivPairModel model;
    libro.motore->GetSmartFills(cell(103, 0, 1031), QString(), 0, true, model);
    QCOMPARE(model.kivGetKeys({}), QStringList { "F-1" });
    QVERIFY(model.kivHasFlag(0, stringPair::ExecuteMacro));
    // Switched off for suppliers: no list for customers either.
    libro.motore->datiBaseConta.Fornitori.autoCompleteInvoiceDataIsDisabled = true;
    QVERIFY(libro.keys(cell(103, 0, 1031), QString()).isEmpty());
}

void ContBaseAutocompleteTest::budgetCellsReadNoTransactionRowOfTheirIndex()
{
    // A budget row's index names no transaction: the transaction of the same
    // index is neither left out of the lists nor taken as the cell's row.
    Libro libro;
    QVERIFY(libro.valido());
    LibroContabile::aggiungi(libro.motore->tabMov,
        { { 1012, QStringLiteral("Rent") }, { 1350, QStringLiteral("1100") },
            { 1026, QStringLiteral("North") } });
    // Account 1100 counts as a customer from here on. Column 2015 of an invoice names its account,
    // so F-1100 belongs to that customer and F-1200 does not.
    libro.motore->datiBaseConta.Clienti.csGruppo = QStringLiteral("1100");
    for (const char* conto : { "1100", "1200" }) {
        TipoRiga fattura;
        fattura.CampoDatiSet(1031, QStringLiteral("F-%1").arg(QLatin1String(conto)));
        fattura.CampoDatiSet(2015, QLatin1String(conto));
        libro.motore->listaFattureAperte.AddRiga(fattura, true);
    }
    libro.motore->listaFattureAperteValida = true;
    // In the transactions table the cell's own row counts.
    QCOMPARE(libro.keys(cell(103, 0, 1012), QString()), QStringList {});
    // Transaction 0 has 1100 as its debit account, which narrows the two open invoices to F-1100.
    QCOMPARE(libro.keys(cell(103, 0, 1031), QString()), QStringList { "F-1100" });

    // The same row index in the budget is not the cell's own transaction, so "Rent" is offered
    // here although the cell of transaction 0 leaves it out.
    QCOMPARE(libro.keys(cell(106, 0, 1012), QString()), QStringList { "Rent" });
    // Not the invoices of transaction 0's customer: this file has no budget
    // rows to read.
    QCOMPARE(libro.keys(cell(106, 0, 1031), QString()), QStringList {});
    // A text column ("Notes") lists the transactions' values.
    QCOMPARE(libro.keys(cell(103, 0, 1026), QString()), QStringList {});
    QCOMPARE(libro.keys(cell(106, 0, 1026), QString()), QStringList { "North" });
}

void ContBaseAutocompleteTest::budgetAndRecurringInvoicesFollowTheirOwnRow()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    // The budget table is created together with the book, so the option has to be set before Libro
    // is built.
    opzioni.conTabBudget = true;
    Libro libro(opzioni);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    QVERIFY(m->tabBudget);
    KDTabDati* esempi = libro.cartella->CreateTabDatiEsempi(103);
    QVERIFY(esempi && m->IsTabExempiMov(1001));
    m->datiBaseConta.Clienti.csGruppo = QStringLiteral("1100");
    for (const char* conto : { "1100", "1200" }) {
        TipoRiga fattura;
        fattura.CampoDatiSet(1031, QStringLiteral("F-%1").arg(QLatin1String(conto)));
        fattura.CampoDatiSet(2015, QLatin1String(conto));
        m->listaFattureAperte.AddRiga(fattura, true);
    }
    m->listaFattureAperteValida = true;
    // Transaction 0 names the customer; the budget and recurring rows 0 name
    // none and row 1 names it as credit account.
    LibroContabile::aggiungi(m->tabMov, { { 1350, QStringLiteral("1100") } });
    // Both tables get the same two rows: row 0 has the non-customer account 1000 as debit, row 1
    // the customer 1100 as credit. Row 0 therefore offers all invoices and row 1 only F-1100,
    // whatever transaction 0 says.
    for (KDTabDati* tabella : { m->tabBudget, esempi }) {
        LibroContabile::svuota(tabella);
        LibroContabile::aggiungi(tabella, { { 1350, QStringLiteral("1000") } });
        LibroContabile::aggiungi(tabella, { { 1351, QStringLiteral("1100") } });
    }
    const QStringList tutte { "F-1100", "F-1200" };
    for (int tabella : { 106, 1001 }) {
        QCOMPARE(libro.keys(cell(tabella, 0, 1031), QString()), tutte);
        QCOMPARE(libro.keys(cell(tabella, 1, 1031), QString()), QStringList { "F-1100" });
        // A row past the table's end names nothing to read.
        QCOMPARE(libro.keys(cell(tabella, 5, 1031), QString()), QStringList {});
    }
}

void ContBaseAutocompleteTest::engineColumns()
{
    // Double entry: debit and credit accounts, segments by the cursor.
    Libro libro;
    QVERIFY(libro.valido());
    SmartFillAttribute a = libro.attributes(103, 1351);
    QVERIFY(a.multiPart && a.completion && a.replaceWithKey);
    // "cus" is found in the description Customers and gives the key 1100. The budget's account
    // columns answer the same way, down to the segments.
    QCOMPARE(libro.keys(cell(103, 0, 1350), QStringLiteral("cus")), QStringList { "1100" });
    QCOMPARE(libro.keys(cell(106, 0, 1351), QStringLiteral("1000:al")), QStringList { ":A" });
    // Other cells still reach the accounting base.
    QCOMPARE(libro.keys(cell(103, 0, 1111), QStringLiteral("v")), QStringList { "V8" });

    // Currencies: those of the exchange rates, their references and the base one.
    OpzioniCreaCartella multi = LibroContabile::opzioniDoppiaIva();
    // This type yields a book with an exchange rate table, which the currency list needs; the
    // check on tabCambi guards the use of it below.
    multi.tipo = CartellaAppDes(100, 130, 130);
    LibroContabile divise(multi);
    QVERIFY(divise.valido());
    QVERIFY(divise.motore->tabCambi);
    divise.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    LibroContabile::svuota(divise.motore->tabCambi);
    LibroContabile::aggiungi(divise.motore->tabCambi,
        { { 1010, QStringLiteral("EUR") }, { 1011, QStringLiteral("Euro") },
            { 1018, QStringLiteral("USD") } });
    KivPairModel valute;
    divise.motore->GetSmartFills(cell(103, 0, 1370), QString(), 0, true, valute);
    // Three sources meet in one sorted list: CHF is the base currency, EUR the code of the rate
    // row and USD that row's reference currency.
    QCOMPARE(valute.kivGetKeys({}), (QStringList { "CHF", "EUR", "USD" }));
    QCOMPARE(valute.kivGetValue(0), QStringLiteral("Basic Currency"));

    // Income and expense: categories, and the information of VAT codes.
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(110, 110, 100);
    LibroContabile cassa(opzioni);
    QVERIFY(cassa.valido());
    QVERIFY(cassa.motore->IsCassaOSemplice());
    QVERIFY(cassa.motore->tabCategorie);
    LibroContabile::svuota(cassa.motore->tabCategorie);
    LibroContabile::aggiungi(cassa.motore->tabCategorie,
        { { 1011, QStringLiteral("E10") }, { 1012, QStringLiteral("Rent") } });
    KivPairModel model;
    cassa.motore->GetSmartFills(cell(103, 0, 1350), QStringLiteral("e"), 1, true, model);
    QCOMPARE(model.kivGetKeys({}), QStringList { "E10" });
    SmartFillAttribute c;
    cassa.motore->GetSmartFillsAttribute(cell(103, 0, 1350), c);
    QVERIFY(c.multiPart && c.completion);
    KDTabDati* iva = cassa.motore->tabIvaCod;
    QVERIFY(iva);
    const int r = LibroContabile::aggiungi(
        iva, { { 1011, QStringLiteral("V1") }, { 1017, QStringLiteral("E10") } });
    InfoMessages info;
    cassa.motore->RecuperaInfo(info, cell(110, r, 1011));
    QVERIFY(info.ToHtml().contains(QLatin1String("Rent")));
    const int m = LibroContabile::aggiungi(cassa.motore->tabMov,
        { { 1010, QStringLiteral("20240105") }, { 1350, QStringLiteral("E10") },
            { 1352, QStringLiteral("10.00") } });
    InfoMessages movimento;
    cassa.motore->RecuperaInfo(movimento, cell(103, m, 1350));
    QVERIFY(movimento.ToHtml().contains(QLatin1String("Rent")));
}

// The moc file is included after the class because Q_OBJECT is used in a source file, and the
// generated code needs the full class definition.
KIVARA_REGISTER_TEST(ContBaseAutocompleteTest)
#include "tst_contbase_autocomplete.moc"
