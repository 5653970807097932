/*
 * Runs the cell command of the accounting tables on real documents and compares cells, messages
 * and undo results with expected texts. Libro builds the document with a known set of VAT codes
 * and no transactions, and turns table, row, column and typed text into a request for the engine.
 * Each test makes its own Libro, so rows and messages do not pass from one test to another. Inside
 * a test the order matters, because a run often reads what the run before it wrote.
 */
#include "base/commands/strueseguimacro.h"
#include "base/services/tipomessaggio.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/regionalsetup.h"

#include <QTest>

namespace {

// In the calls table 100 is the accounts, 103 the transactions and 106 the budget. Rows count from
// 0 and columns are given by field number.
struct Libro : LibroContabile
{
    static OpzioniCreaCartella opzioni()
    {
        // Static because the result is passed to the base constructor, before there is a Libro to
        // call it on.
        OpzioniCreaCartella o = opzioniDoppiaIva();
        o.conTabBudget = true;
        return o;
    }

    Libro()
        : LibroContabile(opzioni())
    {
        // Without a document there are no tables to fill. The object stays invalid, which is why
        // every test checks valido() before anything else.
        if (!valido())
            return;
        // Emptied so that the first row a test adds is row 0, the number the tests then use.
        svuota(motore->tabMov);
        svuota(motore->tabIvaCod);
        // The three codes share the rate 7.7 and differ in 1018, which is 1, left out and 2.
        // vatOnAmount depends on that: N77 takes the VAT off, G77 adds it and T100 is refused.
        aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("N77") }, { 1016, QStringLiteral("7.7") },
                { 1018, QStringLiteral("1") }, { 1017, QStringLiteral("2200") } });
        aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("G77") }, { 1016, QStringLiteral("7.7") },
                { 1017, QStringLiteral("2200") } });
        aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("T100") }, { 1016, QStringLiteral("7.7") },
                { 1018, QStringLiteral("2") }, { 1017, QStringLiteral("2200") } });
    }

    // Used directly where a test needs what the engine writes back into the request, such as
    // rowAfter or macroText.
    StruEseguiMacro request(int tabella, int riga, int colonna, const QString& testo = QString())
    {
        StruEseguiMacro m;
        m.position = TabDatiPosition(tabella, 1, riga, colonna, TabDatiPosition::SourceMacro);
        m.inputText = testo;
        return m;
    }

    // The request is local, so only the answer comes back. True does not prove that a cell
    // changed: nextDay and invertSign both have runs that succeed and leave the cell empty.
    bool run(int tabella, int riga, int colonna, const QString& testo = QString())
    {
        StruEseguiMacro m = request(tabella, riga, colonna, testo);
        return motore->EseguiMacro(m);
    }

    QString mov(int riga, int ncd) const { return cella(motore->tabMov, riga, ncd); }
    bool undo() { return cartella->GetStoriaUndo().UndoOperazione(); }
};

} // namespace

// The cell command of accounting tables, each run one undo step.
class ContBaseComandiCellaTest : public QObject
{
    Q_OBJECT

private slots:
    void nextDay();
    void progressiveNumbers();
    void recurringTransactions();
    void recurringNumberRule();
    void similarDescription();
    void vatOnAmount();
    void invertSign();
    void descriptions();
};

void ContBaseComandiCellaTest::nextDay()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    // The last day of a year makes the step carry over into month and year: 20231231 must give
    // 20240101. Row 1 has no date, so the day has to come from row 0.
    LibroContabile::aggiungi(mov, { { 1010, QStringLiteral("20231231") } });
    LibroContabile::aggiungi(mov, { { 1012, QStringLiteral("x") } });
    QVERIFY(libro.run(103, 1, 1010));
    QCOMPARE(libro.mov(1, 1010), QStringLiteral("20240101"));
    QVERIFY(libro.undo());
    QCOMPARE(libro.mov(1, 1010), QString());
    // A text that is not the day written gives no next day, and is named.
    const RegionalSetup swiss(QStringLiteral("de_CH"));
    // Cleared so that the messages read in the loop can only come from the loop.
    libro.messaggi.ClearList(libro.cartella.get(), true);
    // Apart from 99.99.99, which has the right form but no such day, these texts hold the digits
    // of a date with wrong or extra characters. A reader that dropped what it does not know would
    // accept them: 31122023x would become 31122023.
    const QStringList noDays { "99.99.99", "31x12x2023", "2023-12-31", "31122023x", "31.12.2x.023",
        "3.1.12.2023" };
    for (const QString& typed : noDays) {
        QVERIFY2(!libro.run(103, 1, 1010, typed), qPrintable(typed));
        QCOMPARE(libro.mov(1, 1010), QString());
        const QList<TipoMessaggio> named = libro.messaggiDi(mov, 1);
        QVERIFY2(!named.isEmpty(), qPrintable(typed));
        // Messages add up over the loop, so the last one is compared, and its valore must be the
        // text of this round.
        QCOMPARE(named.last().testo, QStringLiteral("Invalid date"));
        QCOMPARE(named.last().valore, typed);
    }
    // The typed date wins over the one above: the day after 30.12.2023 is expected, not 20240101.
    QVERIFY(libro.run(103, 1, 1010, QStringLiteral("30.12.2023")));
    QCOMPARE(libro.mov(1, 1010), QStringLiteral("20231231"));
    QVERIFY(libro.undo());
    // No date above: nothing happens.
    QVERIFY(!libro.run(103, 0, 1016));
    // Row 0 has nothing in 1015 to continue from, yet the command answers true and writes nothing.
    QVERIFY(libro.run(103, 1, 1015));
    QCOMPARE(libro.mov(1, 1015), QString());
}

void ContBaseComandiCellaTest::progressiveNumbers()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    // The highest number is deliberately not in the last row. For inv-009 the result is INV-011,
    // one above 010: neither 010, which is taken, nor 008 after the row above. Letter case and
    // zero padding follow the column.
    LibroContabile::aggiungi(mov, { { 1019, QStringLiteral("INV-010") } });
    LibroContabile::aggiungi(mov, { { 1019, QStringLiteral("INV-007") } });
    LibroContabile::aggiungi(mov, {});
    StruEseguiMacro m = libro.request(103, 2, 1019, QStringLiteral("inv-009"));
    QVERIFY(libro.motore->EseguiMacro(m));
    QCOMPARE(m.rowAfter, 2);
    QCOMPARE(libro.mov(2, 1019), QStringLiteral("INV-011"));
    // Nothing typed: the value above continues.
    LibroContabile::aggiungi(mov, {});
    QVERIFY(libro.run(103, 3, 1019));
    QCOMPARE(libro.mov(3, 1019), QStringLiteral("INV-012"));
    // An empty column starts at 1; so does an empty invoice number.
    QVERIFY(libro.run(103, 0, 1031));
    QCOMPARE(libro.mov(0, 1031), QStringLiteral("1"));
    // The budget's document column numbers the same way.
    KDTabDati* budget = libro.motore->tabBudget;
    QVERIFY(budget);
    LibroContabile::svuota(budget);
    LibroContabile::aggiungi(budget, { { 1011, QStringLiteral("B7") } });
    LibroContabile::aggiungi(budget, {});
    QVERIFY(libro.run(106, 1, 1011));
    QCOMPARE(libro.cella(budget, 1, 1011), QStringLiteral("B8"));
}

void ContBaseComandiCellaTest::recurringTransactions()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    // Without a rule row this 7 would be continued to 8. The DOCNUM row has to override it.
    LibroContabile::aggiungi(mov, { { 1011, QStringLiteral("7") } });
    LibroContabile::aggiungi(
        mov, { { 1010, QStringLiteral("20240105") }, { 1352, QStringLiteral("250.00") } });
    LibroContabile::aggiungi(mov, { { 1012, QStringLiteral("after") } });
    RigaList* ricorrenti = mov->GetRigheMap(RigaList::ListaTemplates);
    // The fields are 1011, 1012, 1350 and 1352; r.value() gives an empty text where a list is
    // shorter. Three rows match "rent" once case and the trailing space are ignored, but the one
    // starting with ** is not pasted, and \* stands for a literal star. The DOCNUM row after them
    // must have no effect.
    for (const auto& r : QList<QStringList> { { "DOCNUM", "R-1" }, { "RENT", "Rent", "1000", "" },
             { "rent ", "**note", "", "" }, { "RENT", "\\*total", "2000", "99.00" },
             { "DOCNUM", "0" } }) {
        TipoRiga riga;
        riga.CampoDatiSet(1011, r.value(0));
        riga.CampoDatiSet(1012, r.value(1));
        riga.CampoDatiSet(1350, r.value(2));
        riga.CampoDatiSet(1352, r.value(3));
        ricorrenti->AddRiga(riga, true);
    }
    StruEseguiMacro m = libro.request(103, 1, 1011, QStringLiteral("rent"));
    QVERIFY(libro.motore->EseguiMacro(m));
    QCOMPARE(m.rowAfter, 1);
    // Two rows are pasted and the first one fills row 1 itself, so 3 rows become 4 and "after"
    // moves from row 2 to row 3.
    QCOMPARE(mov->GetNrRighe(), 4);
    QCOMPARE(libro.mov(1, 1012), QStringLiteral("Rent"));
    QCOMPARE(libro.mov(2, 1012), QStringLiteral("*total"));
    QCOMPARE(libro.mov(3, 1012), QStringLiteral("after"));
    for (int r : { 1, 2 }) {
        QCOMPARE(libro.mov(r, 1010), QStringLiteral("20240105"));
        // The rule of the DOCNUM row before the code's rows.
        QCOMPARE(libro.mov(r, 1011), QStringLiteral("R-1"));
    }
    // The amount typed stays where the pasted row has none.
    QCOMPARE(libro.mov(1, 1352), QStringLiteral("250.00"));
    QCOMPARE(libro.mov(2, 1352), QStringLiteral("99.00"));
    QCOMPARE(libro.mov(2, 1350), QStringLiteral("2000"));

    // One undo step takes the whole paste back.
    QVERIFY(libro.undo());
    QCOMPARE(mov->GetNrRighe(), 3);
    QCOMPARE(libro.mov(1, 1012), QString());
    QCOMPARE(libro.mov(1, 1352), QStringLiteral("250.00"));

    // No recurring row has this code: the command fails, adds no row and leaves a message.
    QVERIFY(!libro.run(103, 1, 1011, QStringLiteral("NONE")));
    QCOMPARE(mov->GetNrRighe(), 3);
    QVERIFY(!libro.messaggi.GetListaMessaggi().isEmpty());
}

void ContBaseComandiCellaTest::recurringNumberRule()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::aggiungi(mov, { { 1011, QStringLiteral("A-4") } });
    LibroContabile::aggiungi(mov, {});
    RigaList* ricorrenti = mov->GetRigheMap(RigaList::ListaTemplates);
    // Rows are kept in the order of the calls, and a rule counts for the codes that come after it.
    const auto add = [&](const char* codice, const char* des) {
        TipoRiga riga;
        riga.CampoDatiSet(1011, QLatin1String(codice));
        riga.CampoDatiSet(1012, QLatin1String(des));
        ricorrenti->AddRiga(riga, true);
    };
    // A rule of 0 means no number: the cell ends up empty instead of going on to A-5.
    add("DOCNUM", "0");
    add("X", "Pay");
    add("Y", "Other");
    QVERIFY(libro.run(103, 1, 1011, QStringLiteral("x")));
    QCOMPARE(libro.mov(1, 1011), QString());
    // Without a rule the number above continues.
    ricorrenti->clear();
    add("Y", "Other");
    QVERIFY(libro.run(103, 1, 1011, QStringLiteral("Y")));
    QCOMPARE(libro.mov(1, 1011), QStringLiteral("A-5"));
}

void ContBaseComandiCellaTest::similarDescription()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    // "rent" matches the start of both descriptions. The accounts are copied from the match, but
    // not its 900.00, because row 2 already has an amount of its own.
    LibroContabile::aggiungi(mov,
        { { 1012, QStringLiteral("Rent") }, { 1350, QStringLiteral("6000") },
            { 1351, QStringLiteral("1020") }, { 1352, QStringLiteral("900.00") } });
    LibroContabile::aggiungi(
        mov, { { 1012, QStringLiteral("Rent office") }, { 1350, QStringLiteral("6100") } });
    LibroContabile::aggiungi(mov, { { 1352, QStringLiteral("50.00") } });
    QVERIFY(libro.run(103, 2, 1012, QStringLiteral("rent")));
    QCOMPARE(libro.mov(2, 1012), QStringLiteral("Rent"));
    QCOMPARE(libro.mov(2, 1350), QStringLiteral("6000"));
    QCOMPARE(libro.mov(2, 1351), QStringLiteral("1020"));
    QCOMPARE(libro.mov(2, 1352), QStringLiteral("50.00"));
    QVERIFY(!libro.run(103, 2, 1012, QStringLiteral("nothing")));

    // The shortest description wins; among equal ones the latest row.
    const RigaList& righe = *mov->GetRigheMap(RigaList::ListaBase);
    TipoRiga trovata;
    QVERIFY(ContBase::EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(
        righe, 1, QStringLiteral("RENT"), trovata));
    QCOMPARE(trovata.CampoDatiGetString(1352), QStringLiteral("50.00"));
    // With 2 passed, row 2 cannot be its own match, so the older "Rent" of row 0 with 900.00 is
    // found. With -1 no row is left out.
    QVERIFY(ContBase::EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(
        righe, 2, QStringLiteral("rent"), trovata));
    QCOMPARE(trovata.CampoDatiGetString(1352), QStringLiteral("900.00"));
    // The trailing space counts: "Rent" does not begin with "Rent ", so only "Rent office" is
    // left.
    QVERIFY(ContBase::EseguiMacroMov_CercaRigaConDesUguale_TrovaRiga(
        righe, -1, QStringLiteral("Rent "), trovata));
    QCOMPARE(trovata.CampoDatiGetString(1350), QStringLiteral("6100"));

    // Every description begins with the empty text: the smallest one is
    // taken, among equal ones the latest row.
    LibroContabile::aggiungi(mov, { { 1352, QStringLiteral("70.00") } });
    QVERIFY(libro.run(103, 3, 1012, QString()));
    QCOMPARE(libro.mov(3, 1012), QStringLiteral("Rent"));
    QCOMPARE(libro.mov(3, 1350), QStringLiteral("6000"));
    QCOMPARE(libro.mov(3, 1352), QStringLiteral("70.00"));
}

void ContBaseComandiCellaTest::vatOnAmount()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* mov = libro.motore->tabMov;
    // A negative amount shows that the sign is kept. At 7.7 percent, 107.70 / 1.077 gives 100.00,
    // and G77 then works back from that 100.00 to 107.70. The code is written as the table spells
    // it, not as typed.
    LibroContabile::aggiungi(mov, { { 1352, QStringLiteral("-107.70") } });
    QVERIFY(libro.run(103, 0, 1111, QStringLiteral("n77")));
    QCOMPARE(libro.mov(0, 1352), QStringLiteral("-100.00"));
    QCOMPARE(libro.mov(0, 1111), QStringLiteral("N77"));
    QVERIFY(libro.run(103, 0, 1111, QStringLiteral("G77")));
    QCOMPARE(libro.mov(0, 1352), QStringLiteral("-107.70"));
    QVERIFY(!libro.run(103, 0, 1111, QStringLiteral("T100")));
    // An empty text is the code asked for: no VAT can be computed, the row
    // stays as it is.
    QVERIFY(!libro.run(103, 0, 1111, QString()));
    QCOMPARE(libro.mov(0, 1352), QStringLiteral("-107.70"));
    QCOMPARE(libro.mov(0, 1111), QStringLiteral("G77"));
    // The new row has no amount, so there is nothing to compute from, even with a valid code.
    LibroContabile::aggiungi(mov, {});
    QVERIFY(!libro.run(103, 1, 1111, QStringLiteral("G77")));
}

void ContBaseComandiCellaTest::invertSign()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* conti = libro.motore->tabConti;
    LibroContabile::svuota(conti);
    LibroContabile::aggiungi(conti, { { 1011, QStringLiteral("1000") } });
    LibroContabile::aggiungi(
        conti, { { 1011, QStringLiteral("1020") }, { 1024, QStringLiteral("100.00") } });
    // An empty amount has no sign to turn: the command succeeds and must not write a zero.
    QVERIFY(libro.run(100, 0, 1024));
    QCOMPARE(libro.cella(conti, 0, 1024), QString());
    QVERIFY(libro.run(100, 1, 1024));
    QCOMPARE(libro.cella(conti, 1, 1024), QStringLiteral("-100.00"));
    // The typed amount replaces the one in the cell before the sign is turned, and is written with
    // two decimals: -12.5 gives 12.50.
    QVERIFY(libro.run(100, 1, 1024, QStringLiteral("-12.5")));
    QCOMPARE(libro.cella(conti, 1, 1024), QStringLiteral("12.50"));
    QVERIFY(!libro.run(100, 1, 1025));
}

void ContBaseComandiCellaTest::descriptions()
{
    Libro libro;
    QVERIFY(libro.valido());
    LibroContabile::aggiungi(libro.motore->tabMov, { { 1111, QStringLiteral("N77") } });
    LibroContabile::aggiungi(libro.motore->tabMov, { { 1111, QStringLiteral("T100") } });
    // Returns whether the command is available for the cell, and hands out its description through
    // testo before the request goes out of scope.
    const auto describe = [&](int tabella, int riga, int colonna, QString& testo) {
        StruEseguiMacro m = libro.request(tabella, riga, colonna);
        const bool risposta = libro.motore->EseguiMacroEnabled(m);
        testo = m.macroText;
        return risposta;
    };
    QString testo;
    QVERIFY(describe(103, 0, 1010, testo));
    QVERIFY(testo.contains(QLatin1String("increase date by a day")));
    // A %1 left in the text would mean that its placeholder was never filled in.
    QVERIFY(!testo.contains(QLatin1String("%1")));
    QVERIFY(describe(103, 0, 1111, testo));
    QVERIFY(testo.contains(QLatin1String("subtract")));
    // The description agrees with the command itself: T100 is refused here as it is in
    // vatOnAmount.
    QVERIFY(!describe(103, 1, 1111, testo));
    QVERIFY(!describe(103, 0, 1017, testo));
    LibroContabile::svuota(libro.motore->tabConti);
    LibroContabile::aggiungi(libro.motore->tabConti, { { 1011, QStringLiteral("1000") } });
    testo.clear();
    // Availability and text are separate answers: turning the sign is offered without a
    // description.
    QVERIFY(describe(100, 0, 1024, testo));
    QVERIFY(testo.isEmpty());
}

KIVARA_REGISTER_TEST(ContBaseComandiCellaTest)
#include "tst_contbase_comandicella.moc"
