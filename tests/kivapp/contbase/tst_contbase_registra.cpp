/*
 * Posts amounts into the totals of a small accounting book, reads the cells back as text and takes
 * the amounts out again to see them return to their former state. The fixture builds the book,
 * parses a free-standing transaction row into a record and posts that record to its VAT account,
 * segments, cost centres and item. Some tests call the posting functions directly with fixed
 * numbers; the item, write-back and random tests go through a parsed record. Parsing has to come
 * before posting, which reads its amounts and account rows from the record. Each test builds its
 * own book, so no totals carry over.
 */
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/rowparse/tipomovcalciva.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// The totals columns of the accounts table and the current quantity of items.
const int colonneTotali[] = { 1025, 1026, 1027, 1030, 1031, 1032, 1035 };

// A book with a known set of accounts, VAT codes and items, whose ids the tests rely on. The
// unnamed namespace keeps it apart from the different struct of the same name in
// tst_contbase_righe.cpp.
struct Libro : LibroContabile
{
    static OpzioniCreaCartella opzioni()
    {
        OpzioniCreaCartella o = opzioniDoppiaIva();
        o.conTabArticoli = true;
        return o;
    }

    Libro()
        : LibroContabile(opzioni())
    {
        // A constructor has no result to return, so a book that could not be created is left alone
        // here, and the tests ask valido() before they use motore.
        if (!valido())
            return;
        LibroContabile::svuota(motore->tabConti);
        // The leading characters are part of the id. ":A" and "::B" are segments of the first and
        // second place; ".P1" is a cost centre that a transaction row names without its prefix, as
        // "P1" or "-P1".
        for (const char* id : { "1000", "2001", "2200", ":A", "::B", ":C", ".P1", ",P2", ";P3" })
            LibroContabile::aggiungi(motore->tabConti, { { 1011, QLatin1String(id) } });
        LibroContabile::svuota(motore->tabIvaCod);
        // V8 is an 8 percent code whose VAT goes to account 2001 and, through the second half of
        // the id, to segment ":A".
        LibroContabile::aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("V8") }, { 1016, QStringLiteral("8.00") },
                { 1017, QStringLiteral("2001:A") } });
        // D8 names two segments, so one posted VAT amount reaches three rows: 2200, ":A" and
        // "::B".
        LibroContabile::aggiungi(motore->tabIvaCod,
            { { 1011, QStringLiteral("D8") }, { 1015, QStringLiteral("1") },
                { 1016, QStringLiteral("7.70") }, { 1017, QStringLiteral("2200:A:B") } });
        LibroContabile::svuota(motore->tabItems);
        LibroContabile::aggiungi(motore->tabItems,
            { { 1011, QStringLiteral("I1") }, { 1050, QStringLiteral("3.5000") } });
        // I2 gets no quantity, so the random test also covers a cell that has to return to its
        // unset state, which a zero would not match.
        LibroContabile::aggiungi(motore->tabItems, { { 1011, QStringLiteral("I2") } });
    }

    int rigaConto(const QString& id) const
    {
        int riga = -1;
        ContBase::TrovaConto(motore->tabConti, id, riga);
        return riga;
    }

    // Every total as text: the totals must come back exactly, not only in value.
    QStringList totali() const
    {
        // Rows come in table order and the items last, so two lists can be compared entry by
        // entry. Nine accounts with seven columns and two items give 9 x 7 + 2 = 65 entries.
        QStringList t;
        for (int r = 0; r < motore->tabConti->GetNrRighe(); ++r) {
            for (const int ncd : colonneTotali)
                t << cella(motore->tabConti, r, ncd);
        }
        for (int r = 0; r < motore->tabItems->GetNrRighe(); ++r)
            t << cella(motore->tabItems, r, 1050);
        return t;
    }

    // Builds a record as an engine would for the shared part of a row. The VAT amounts are worked
    // out first, because the record is then filled from the same row. The cost centre amount comes
    // from the caller and is set before the steps that decide what is posted.
    TipoMovBase parse(TipoRiga& riga, const QString& importo, const QString& importoCC) const
    {
        TipoMovCalcIva calc(motore);
        calc.CalcolaImportiIva(riga, importo);
        TipoMovBase record;
        record.AzzeraValori(0);
        record.Riempi_Inizio(riga, motore);
        for (TipoMovBaseConto* cc : { &record.cc1, &record.cc2, &record.cc3 })
            cc->csImporto = importoCC;
        record.Riempi_DovrebbeRegistrareConti(riga, motore->datiBaseConta);
        // The row belongs to no table, so the position is a nominal one: transactions table 103,
        // row 0, no column and no source.
        record.Riempi_Fine(
            TabDatiPosition(103, 1, 0, -1, TabDatiPosition::SourceNone), riga, motore);
        return record;
    }

    // What an engine posts of the shared part of a row.
    void registra(const TipoMovBase& record, bool aggiungi, ContBase::TipoRegistra tipo)
    {
        // Both strings are output arguments, overwritten by the reads below. A read that returns
        // false means that this part of the record posts nothing.
        QString importo;
        QString divisa;
        if (record.GetImportoRegistraContoIva(importo, divisa)) {
            // QVERIFY leaves through a plain return, which is why registra has to be a void
            // function. After a failed check the rest of the record is not posted.
            QVERIFY(motore->RegistraMovPositivoNegativo(
                importo, record.contoIva.nrTabConto, record.contoIva.nrRigaConto, aggiungi, tipo));
            // The account and its segments are posted by separate calls. For "2001:A" the call
            // above reaches 2001 by its row number, and this one finds ":A" from the text of the
            // id.
            motore->RegistraMovSegmento(
                record.contoIva.csContoSenzaCommento, importo, aggiungi, tipo);
        }
        const struct
        {
            // Pairs each reader with the cost centre it reads, so one loop serves the three. The
            // cc members refer into record, which outlives the table.
            bool (TipoMovBase::*leggi)(QString&, QString&) const;
            const TipoMovBaseConto& cc;
        } centri[] = { { &TipoMovBase::GetImportoRegistraCC1, record.cc1 },
            { &TipoMovBase::GetImportoRegistraCC2, record.cc2 },
            { &TipoMovBase::GetImportoRegistraCC3, record.cc3 } };
        for (const auto& c : centri) {
            if ((record.*c.leggi)(importo, divisa))
                QVERIFY(motore->RegistraMovPositivoNegativo(
                    importo, c.cc.nrTabConto, c.cc.nrRigaConto, aggiungi, tipo));
        }
        // The result is not checked: the call also returns false when the item amount is empty, as
        // itemQuantity shows.
        motore->TipoMovBase_RegistraItems(record, aggiungi);
    }
};

} // namespace

// Posting the amounts of transaction rows into the totals of accounts,
// segments, cost centres and items, and taking them out again.
class ContBaseRegistraTest : public QObject
{
    Q_OBJECT

private slots:
    void negativeAmountGoesToCredit();
    void periodTotals();
    void segmentsOfAnId();
    void categoriesWinForSegments();
    void itemQuantity();
    void amountsWrittenBackIntoRow();
    void postingAndRemovingLeavesTotalsUnchanged();
};

void ContBaseRegistraTest::negativeAmountGoesToCredit()
{
    Libro libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    const int r = libro.rigaConto(QStringLiteral("1000"));
    // A positive amount goes to the debit column 1026 and a negative one, without its sign, to the
    // credit column 1027. The balance in 1025 follows: 100.00, then 100 - 50 = 50.00.
    QVERIFY(m->RegistraMovPositivoNegativo(
        QStringLiteral("100"), 100, r, true, ContBase::REGISTRA_TOTALI));
    QCOMPARE(libro.cella(m->tabConti, r, 1026), QStringLiteral("100.00"));
    QCOMPARE(libro.cella(m->tabConti, r, 1025), QStringLiteral("100.00"));
    QVERIFY(m->RegistraMovPositivoNegativo(
        QStringLiteral("-50"), 100, r, true, ContBase::REGISTRA_TOTALI));
    QCOMPARE(libro.cella(m->tabConti, r, 1027), QStringLiteral("50.00"));
    QCOMPARE(libro.cella(m->tabConti, r, 1025), QStringLiteral("50.00"));
    // Taking out repeats the amount with its original sign and passes false. The credit falls from
    // 50.00 to nothing and the cell must become blank, not "0.00".
    QVERIFY(m->RegistraMovPositivoNegativo(
        QStringLiteral("-50"), 100, r, false, ContBase::REGISTRA_TOTALI));
    QCOMPARE(libro.cella(m->tabConti, r, 1027), QString());
    QCOMPARE(libro.cella(m->tabConti, r, 1025), QStringLiteral("100.00"));

    // An empty amount and REGISTRA_NESSUNO have nothing to post and count as success. Table 103
    // holds no accounts, so posting to it is refused.
    QVERIFY(m->RegistraMovPositivo(QString(), 100, r, true, ContBase::REGISTRA_TOTALI));
    QVERIFY(m->RegistraMovPositivo(QStringLiteral("1"), 100, r, true, ContBase::REGISTRA_NESSUNO));
    QVERIFY(!m->RegistraMovPositivo(QStringLiteral("1"), 103, r, true, ContBase::REGISTRA_TOTALI));
    // A double-entry file has no categories table.
    QVERIFY(!m->RegistraMovNegativo(QStringLiteral("1"), 101, r, true, ContBase::REGISTRA_TOTALI));
    // The budget is one signed column: -7 stays -7.00 and is not split into debit and credit.
    QVERIFY(m->RegistraMovBudget(QStringLiteral("-7"), 100, r, true));
    QCOMPARE(libro.cella(m->tabConti, r, 1035), QStringLiteral("-7.00"));
}

void ContBaseRegistraTest::periodTotals()
{
    Libro libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    const int r = libro.rigaConto(QStringLiteral("1000"));
    // Opening amounts are netted in one column, 30 - 10 = 20.00, unlike the period amounts below,
    // which stay split into 30.00 debit and 10.00 credit.
    m->RegistraMovPositivoNegativo(
        QStringLiteral("30"), 100, r, true, ContBase::REGISTRA_INIZIOPERIODO);
    m->RegistraMovPositivoNegativo(
        QStringLiteral("-10"), 100, r, true, ContBase::REGISTRA_INIZIOPERIODO);
    QCOMPARE(libro.cella(m->tabConti, r, 1030), QStringLiteral("20.00"));
    m->RegistraMovPositivoNegativo(QStringLiteral("30"), 100, r, true, ContBase::REGISTRA_PERIODO);
    m->RegistraMovPositivoNegativo(QStringLiteral("-10"), 100, r, true, ContBase::REGISTRA_PERIODO);
    QCOMPARE(libro.cella(m->tabConti, r, 1031), QStringLiteral("30.00"));
    QCOMPARE(libro.cella(m->tabConti, r, 1032), QStringLiteral("10.00"));
    // Neither kind of posting may touch the current balance.
    QCOMPARE(libro.cella(m->tabConti, r, 1025), QString());
}

void ContBaseRegistraTest::segmentsOfAnId()
{
    Libro libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    const int a = libro.rigaConto(QStringLiteral(":A"));
    const int b = libro.rigaConto(QStringLiteral("::B"));
    const int c = libro.rigaConto(QStringLiteral(":C"));
    // "Q" has no account in the book. The call still succeeds, and the segments that do exist get
    // their amount.
    QVERIFY(m->RegistraMovSegmento(
        QStringLiteral("2200:A:B:Q"), QStringLiteral("5"), true, ContBase::REGISTRA_TOTALI));
    QCOMPARE(libro.cella(m->tabConti, a, 1025), QStringLiteral("5.00"));
    QCOMPARE(libro.cella(m->tabConti, b, 1025), QStringLiteral("5.00"));
    // An empty first segment is skipped.
    m->RegistraMovSegmento(
        QStringLiteral("2200::B"), QStringLiteral("5"), true, ContBase::REGISTRA_TOTALI);
    QCOMPARE(libro.cella(m->tabConti, a, 1025), QStringLiteral("5.00"));
    QCOMPARE(libro.cella(m->tabConti, b, 1025), QStringLiteral("10.00"));
    // Only ten segments are posted: ":C" at the eleventh place is not.
    m->RegistraMovSegmento(
        QStringLiteral("2200:::::::::::C"), QStringLiteral("5"), true, ContBase::REGISTRA_TOTALI);
    QCOMPARE(libro.cella(m->tabConti, c, 1025), QString());
    // With one colon fewer C is within the ten places, yet ":C" still gets nothing. The number of
    // colons is part of the id: ":C" stands for the first place, as "::B" does for the second.
    m->RegistraMovSegmento(
        QStringLiteral("2200::::::::::C"), QStringLiteral("5"), true, ContBase::REGISTRA_TOTALI);
    QCOMPARE(libro.cella(m->tabConti, c, 1025), QString());
    // In the first place ":C" is found, which shows that the blanks above came from the position.
    // The negative amount goes to credit, as it does for a plain account.
    m->RegistraMovSegmento(
        QStringLiteral("2200:C"), QStringLiteral("-5"), true, ContBase::REGISTRA_TOTALI);
    QCOMPARE(libro.cella(m->tabConti, c, 1027), QStringLiteral("5.00"));
}

void ContBaseRegistraTest::categoriesWinForSegments()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    // This type of book has a categories table beside the accounts, which the fixture's
    // double-entry book lacks.
    opzioni.tipo = CartellaAppDes(110, 110, 130);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // The same id stands in both tables, so the order of the lookup alone decides where the amount
    // goes.
    const int conto = LibroContabile::aggiungi(m->tabConti, { { 1011, QStringLiteral(":A") } });
    const int categoria
        = LibroContabile::aggiungi(m->tabCategorie, { { 1011, QStringLiteral(":A") } });
    m->RegistraMovSegmento(
        QStringLiteral("3000:A"), QStringLiteral("4"), true, ContBase::REGISTRA_TOTALI);
    QCOMPARE(libro.cella(m->tabCategorie, categoria, 1025), QStringLiteral("4.00"));
    QCOMPARE(libro.cella(m->tabConti, conto, 1025), QString());
}

void ContBaseRegistraTest::itemQuantity()
{
    Libro libro;
    QVERIFY(libro.valido());
    TipoRiga riga;
    // The minus before the item id reverses the quantity: 3.5 - 2 = 1.5 when posted, and 3.5 again
    // when taken out.
    riga.CampoDatiSet(1038, QStringLiteral("-I1"));
    riga.CampoDatiSet(1035, QStringLiteral("2"));
    TipoMovBase record = libro.parse(riga, QString(), QString());
    QVERIFY(libro.motore->TipoMovBase_RegistraItems(record, true));
    QCOMPARE(libro.cella(libro.motore->tabItems, 0, 1050), QStringLiteral("1.5000"));
    QVERIFY(libro.motore->TipoMovBase_RegistraItems(record, false));
    QCOMPARE(libro.cella(libro.motore->tabItems, 0, 1050), QStringLiteral("3.5000"));
    // Without a quantity there is nothing to post, and the call says so by returning false.
    record.item.csImporto.clear();
    QVERIFY(!libro.motore->TipoMovBase_RegistraItems(record, true));
}

void ContBaseRegistraTest::amountsWrittenBackIntoRow()
{
    Libro libro;
    QVERIFY(libro.valido());
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("20240101"));
    riga.CampoDatiSet(1111, QStringLiteral("V8"));
    riga.CampoDatiSet(1020, QStringLiteral("-P1"));
    // At 8 percent included in the amount, 108.00 holds 108 x 8 / 108 = 8.00 of VAT. The minus of
    // "-P1" turns the cost centre amount of 100.00 into -100.00.
    TipoMovBase record = libro.parse(riga, QStringLiteral("108.00"), QStringLiteral("100.00"));
    QVERIFY(libro.motore->ChangeNotifyMov_RiempiCampiExtra_Base(riga, record));
    QCOMPARE(riga.CampoDatiGetString(1205), QStringLiteral("8.00"));
    QCOMPARE(riga.CampoDatiGetString(1207), QStringLiteral("-100.00"));
    // The result tells whether the row changed. The second call finds the same values already
    // there and returns false.
    QVERIFY(!libro.motore->ChangeNotifyMov_RiempiCampiExtra_Base(riga, record));

    // A VAT account that is not posted empties the column.
    record.nonRegistrare = true;
    QVERIFY(libro.motore->ChangeNotifyMov_RiempiCampiExtra_Base(riga, record));
    QCOMPARE(riga.CampoDatiGetString(1205), QString());
    QCOMPARE(riga.CampoDatiGetString(1207), QString());

    // A cost centre no longer posted empties the column it left.
    riga.CampoDatiSet(1207, QStringLiteral("-100.00"));
    record.nonRegistrare = false;
    record.cc1.registra = false;
    QVERIFY(libro.motore->ChangeNotifyMov_RiempiCampiExtra_Base(riga, record));
    QCOMPARE(riga.CampoDatiGetString(1207), QString());
}

void ContBaseRegistraTest::postingAndRemovingLeavesTotalsUnchanged()
{
    Libro libro;
    QVERIFY(libro.valido());
    const QStringList prima = libro.totali();
    // A fixed seed gives the same rows on each run, so a failure can be repeated.
    QRandomGenerator caso(20240521);
    // Besides plain codes the list has an empty one, one reversed by a minus, one in brackets and
    // "Q9", which is not in the VAT table. The lists below mix usual and odd values in the same
    // way.
    const QStringList codici = { QString(), QStringLiteral("V8"), QStringLiteral("D8"),
        QStringLiteral("-V8"), QStringLiteral("[V8]"), QStringLiteral("Q9") };
    const QStringList centri = { QString(), QStringLiteral("P1"), QStringLiteral("-P1"),
        QStringLiteral("NONE"), QStringLiteral("[P1]") };
    const QStringList items
        = { QString(), QStringLiteral("I1"), QStringLiteral("-I1"), QStringLiteral("I2") };

    // The kind is kept with the record because the amount must be taken out of the same columns it
    // was put into.
    struct Registrata
    {
        TipoMovBase record;
        ContBase::TipoRegistra tipo;
    };
    QList<Registrata> registrate;
    for (int i = 0; i < 300; ++i) {
        TipoRiga riga;
        riga.CampoDatiSet(1010, QStringLiteral("20240101"));
        riga.CampoDatiSet(1111, codici.at(caso.bounded(codici.size())));
        riga.CampoDatiSet(1020, centri.at(caso.bounded(centri.size())));
        riga.CampoDatiSet(1021, centri.at(caso.bounded(centri.size())));
        riga.CampoDatiSet(1038, items.at(caso.bounded(items.size())));
        riga.CampoDatiSet(1035, QString::number(caso.bounded(-500, 500) / 100.0, 'f', 2));
        // Three decimals are one more than the totals show, so rounding must give the same result
        // on the way in and on the way out.
        const QString importo = QString::number(caso.bounded(-2000000, 2000000) / 1000.0, 'f', 3);
        // The upper bound is excluded, so the kinds drawn are 1 to 3.
        const auto tipo = ContBase::TipoRegistra(caso.bounded(1, 4));
        const TipoMovBase record = libro.parse(riga, importo, importo);

        // One row posted and taken out again changes nothing.
        const QStringList adesso = libro.totali();
        libro.registra(record, true, tipo);
        libro.registra(record, false, tipo);
        QCOMPARE(libro.totali(), adesso);

        libro.registra(record, true, tipo);
        registrate.append({ record, tipo });
    }
    // Guards the final comparison, which would also pass if the 300 rows had posted nothing.
    QVERIFY(libro.totali() != prima);
    // Taken out in another order than they came, all rows leave the totals as
    // they were before the first.
    while (!registrate.isEmpty()) {
        const Registrata r = registrate.takeAt(caso.bounded(registrate.size()));
        libro.registra(r.record, false, r.tipo);
    }
    QCOMPARE(libro.totali(), prima);
}

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class.
KIVARA_REGISTER_TEST(ContBaseRegistraTest)
#include "tst_contbase_registra.moc"
