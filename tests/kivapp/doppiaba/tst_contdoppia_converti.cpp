// Conversions into new double-entry files through the document manager:
// the old file stays as it was, the new one balances.
#include "base/services/msgmgr.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

// Holds the managers a conversion works with and the file it creates. The destructor body runs
// while all members still exist, so the new file is released with both managers alive. The member
// gestori is declared after the two managers whose addresses it gets, and so is destroyed before
// them.
struct Conversione
{
    Conversione() { gestori.set(&documenti).set(&messaggi); }
    ~Conversione()
    {
        // Stays idle when the conversion gave nothing or none was run.
        if (nuova)
            documenti.RilasciaKivCartella(nuova, false);
    }

    // Converts into the plain double-entry type, taking the options from the cash file and
    // replacing just the type. The result is kept in nuova for the destructor to release, so call
    // this once per object: a second call would overwrite the pointer to the first file. Returns
    // null both when no file was created and when its engine is not a ContDoppia.
    ContDoppia* daCassa(ContCassa* cassa)
    {
        OpzioniCreaCartella opzioni(cassa->GetCartella(), 0);
        opzioni.tipo = CartellaAppDes(100, 100, 100);
        nuova = ContDoppia::ConvertiDaCassa_CreaNuova(cassa, opzioni, false);
        return nuova ? qobject_cast<ContDoppia*>(nuova->GetKivAction()) : nullptr;
    }

    KivCartMgr documenti;
    MsgMgr messaggi;
    ScopedManagers gestori;
    KivCartella* nuova = nullptr;
};

// Returns the first row whose 1011 equals the id exactly, or -1 when there is none.
int rowOf(KDTabDati* tabella, const QString& id)
{
    for (int i = 0; i < tabella->GetNrRighe(); ++i)
        if (cell(tabella, i, 1011) == id)
            return i;
    return -1;
}

} // namespace

class ContDoppiaConvertTest : public QObject
{
    Q_OBJECT

private slots:
    void cashBookBecomesBalancedBooks();
    void incomeAndExpenseSidesAndClasses();
    void intoAndOutOfMultiCurrency();
    void otherTargetGroupGivesNothing();
};

// Traces a small cash book by hand: opening 50, income 100, expense 30, so the cash account must
// close at 50 + 100 - 30 = 120 in both files.
void ContDoppiaConvertTest::cashBookBecomesBalancedBooks()
{
    auto file = newIncomeExpense(130, 100);
    ContCassa* cassa = cassaOf(file);
    QVERIFY(cassa);
    putCell(cassa->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(cassa->tabCategorie, 1, 1011, QStringLiteral("4000"));
    // Row and id of the cash account are asked from the engine, so the test does not depend on
    // where the template puts it.
    const int contoCassa = cassa->GetContoCassa_Riga();
    putCell(cassa->tabConti, contoCassa, 1024, QStringLiteral("50"));
    KDTabDati* mov = cassa->tabMov;
    putCell(mov, 0, 1010, QStringLiteral("20260110"));
    // In the cash book 1350 holds the category, 1351 the income and 1352 the expense. After
    // conversion the same numbers hold the two accounts and the amount.
    putCell(mov, 0, 1350, QStringLiteral("3000"));
    putCell(mov, 0, 1351, QStringLiteral("100"));
    putCell(mov, 1, 1010, QStringLiteral("20260111"));
    putCell(mov, 1, 1350, QStringLiteral("4000"));
    putCell(mov, 1, 1352, QStringLiteral("30"));
    cassa->RicalcolaTutto();
    const QString id = cassa->GetContoCassa_ID();

    Conversione c;
    ContDoppia* doppia = c.daCassa(cassa);
    QVERIFY(doppia);
    // Every transaction has both sides, so the books balance.
    KDTabDati* nuovi = doppia->tabMov;
    QCOMPARE(nuovi->GetNrRighe(), 2);
    // Income raises cash, so the cash account goes to 1350 and the category to 1351. The expense
    // in the next row is the other way round.
    QCOMPARE(cell(nuovi, 0, 1350), id);
    QCOMPARE(cell(nuovi, 0, 1351), QStringLiteral("3000"));
    QCOMPARE(cell(nuovi, 1, 1350), QStringLiteral("4000"));
    QCOMPARE(cell(nuovi, 1, 1351), id);
    // The cash book's opening has no other side: only it stays unbalanced.
    QVERIFY(doppia->datiBaseConta.DifferenzaDareAvere.IsZero());
    // The closing balances leave the same 50 over: 120 for cash, -100 for 3000 and 30 for 4000.
    QCOMPARE(total(doppia, QStringLiteral("00"), 1024), QStringLiteral("50.00"));
    QVERIFY(ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(cassa, doppia, true));
    const int r = rowOf(doppia->tabConti, id);
    QVERIFY(r >= 0);
    QCOMPARE(cell(doppia->tabConti, r, 1013), QStringLiteral("1"));
    QCOMPARE(cell(doppia->tabConti, r, 1025), QStringLiteral("120.00"));
    // The category stands on the 1351 side, which lowers a balance, so income of 100 shows as
    // -100.
    QCOMPARE(cell(doppia->tabConti, rowOf(doppia->tabConti, QStringLiteral("3000")), 1025),
        QStringLiteral("-100.00"));
    // The old file is untouched and the new one carries no lock.
    QCOMPARE(cellOf(cassa->tabConti, contoCassa, 1025), QStringLiteral("120.00"));
    QVERIFY(doppia->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    QVERIFY(doppia->datiBaseConta.NomeFileAnnoPrecedente.isEmpty());
}

// Here the rows name their account in 1357, and the ids of accounts and categories are set by hand
// so that each expected side and class can be told apart.
void ContDoppiaConvertTest::incomeAndExpenseSidesAndClasses()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* cassa = cassaOf(file);
    QVERIFY(cassa);
    putCell(cassa->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(cassa->tabConti, 1, 1011, QStringLiteral("2000"));
    putCell(cassa->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(cassa->tabCategorie, 1, 1011, QStringLiteral("4000"));
    // The expense budget is negative in the cash book; the converted account must carry it as plus
    // 200.
    putCell(cassa->tabCategorie, 1, 1035, QStringLiteral("-200"));
    KDTabDati* mov = cassa->tabMov;
    // Writes one row on account 1000. An empty amount leaves its cell untouched, so a row has
    // income or expense but not both.
    const auto riga
        = [&](int r, const QString& categoria, const QString& entrate, const QString& uscite) {
              putCell(mov, r, 1010, QStringLiteral("20260110"));
              putCell(mov, r, 1357, QStringLiteral("1000"));
              putCell(mov, r, 1350, categoria);
              if (!entrate.isEmpty())
                  putCell(mov, r, 1351, entrate);
              if (!uscite.isEmpty())
                  putCell(mov, r, 1352, uscite);
          };
    riga(0, QStringLiteral("3000"), QStringLiteral("100"), QString());
    riga(1, QStringLiteral("4000"), QString(), QStringLiteral("40"));
    // A transfer between two accounts.
    riga(2, QStringLiteral("2000"), QStringLiteral("25"), QString());
    // Account 1000 ends at 100 - 40 + 25 = 85. The transfer has an account id in the category
    // column and takes its 25 from 2000.
    cassa->RicalcolaTutto();

    Conversione c;
    ContDoppia* doppia = c.daCassa(cassa);
    QVERIFY(doppia);
    KDTabDati* nuovi = doppia->tabMov;
    QCOMPARE(cell(nuovi, 0, 1350), QStringLiteral("1000"));
    QCOMPARE(cell(nuovi, 0, 1351), QStringLiteral("3000"));
    QCOMPARE(cell(nuovi, 0, 1352), QStringLiteral("100.00"));
    QCOMPARE(cell(nuovi, 1, 1350), QStringLiteral("4000"));
    QCOMPARE(cell(nuovi, 1, 1351), QStringLiteral("1000"));
    QCOMPARE(cell(nuovi, 1, 1352), QStringLiteral("40.00"));
    KDTabDati* conti = doppia->tabConti;
    QCOMPARE(cell(conti, rowOf(conti, QStringLiteral("1000")), 1013), QStringLiteral("1"));
    QCOMPARE(cell(conti, rowOf(conti, QStringLiteral("2000")), 1013), QStringLiteral("2"));
    QCOMPARE(cell(conti, rowOf(conti, QStringLiteral("2000")), 1025), QStringLiteral("-25.00"));
    // Categories become accounts of their own: income gets class 4, expense class 3.
    QCOMPARE(cell(conti, rowOf(conti, QStringLiteral("3000")), 1013), QStringLiteral("4"));
    const int spese = rowOf(conti, QStringLiteral("4000"));
    QCOMPARE(cell(conti, spese, 1013), QStringLiteral("3"));
    // Compared as numbers, so the count of decimals in the cell does not matter.
    QCOMPARE(CDecimal(cell(conti, spese, 1035)), CDecimal(QStringLiteral("200")));
    // No opening was entered in this file, so nothing is one-sided: 85 - 25 - 100 + 40 = 0.
    QVERIFY(!doppia->Verifica_CiSonoSbilanci());
    QVERIFY(ContBase::ConvertiInNuova_Verifica_SaldiContiUguali(cassa, doppia, true));
}

// Both conversions change the same books in place, one after the other, so no new file and no
// Conversione object are needed.
void ContDoppiaConvertTest::intoAndOutOfMultiCurrency()
{
    auto cartella = newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    // Must be set before converting: this is the currency expected in the accounts and
    // transactions below.
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    account(m->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("70"));
    account(m->tabConti, 1, QStringLiteral("2000"), QStringLiteral("2"), QStringLiteral("-70"));
    transaction(m->tabMov, 0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("10"));
    m->tabMov->RigaAppend();
    m->ConvertiNuova_ConvertiDatiInMultidivisa();
    QCOMPARE(cell(m->tabConti, 0, 1050), QStringLiteral("CHF"));
    // The account currency is the base currency, so the opening is the same in both columns.
    QCOMPARE(cell(m->tabConti, 0, 1051), cell(m->tabConti, 0, 1024));
    QCOMPARE(cell(m->tabMov, 0, 1370), QStringLiteral("CHF"));
    // With a rate of 1 the currency amount equals the base amount, 10 in this row.
    QCOMPARE(cell(m->tabMov, 0, 1372), QStringLiteral("1.00"));
    QCOMPARE(cell(m->tabMov, 0, 1371), cell(m->tabMov, 0, 1352));
    // A row without amount gets no currency.
    QVERIFY(cell(m->tabMov, 1, 1370).isEmpty());

    // Filled by hand so that the way back has a setting to clear, besides the cells.
    m->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8000");
    m->ConvertiNuova_ConvertiDatiSenzaMultidivisa();
    QVERIFY(m->datiBaseConta.ContoUtiliDiCambio.isEmpty());
    for (const int ncd : { 1370, 1371, 1372 })
        QVERIFY(cell(m->tabMov, 0, ncd).isEmpty());
    QVERIFY(cell(m->tabConti, 0, 1050).isEmpty());
    QVERIFY(cell(m->tabConti, 0, 1051).isEmpty());
}

// A type whose first number is not the 100 of double-entry must give null and leave no file behind
// in the manager; a type that differs in the second number is converted.
void ContDoppiaConvertTest::otherTargetGroupGivesNothing()
{
    Conversione c;
    auto cartella = newBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    CartellaAppDes tabelle(400, 100, 100);
    QVERIFY(!m->ConvertiInNuova(tabelle));
    // Checked before the second conversion, which creates a file of its own.
    QCOMPARE(c.documenti.GetListaCartelle().count(), 0);
    // Into a double-entry type with VAT: the rows come along.
    transaction(m->tabMov, 0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("10"));
    CartellaAppDes conIva(100, 110, 100);
    // Stored straight in the fixture, whose destructor then releases it. The lambda builds the
    // options in place, with the books above as source.
    c.nuova = m->ConvertiNuova_InDoppia(
        [&] {
            OpzioniCreaCartella o(cartella.get(), 0);
            o.tipo = conIva;
            return o;
        }(),
        false);
    QVERIFY(c.nuova);
    auto* nuovo = qobject_cast<ContDoppia*>(c.nuova->GetKivAction());
    QVERIFY(nuovo && nuovo->datiBaseConta.ConIva);
    QCOMPARE(cell(nuovo->tabMov, 0, 1352), QStringLiteral("10.00"));
}

// The class has Q_OBJECT in a .cpp file, so the moc output is included below, after the class
// definition; without it the meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(ContDoppiaConvertTest)
#include "tst_contdoppia_converti.moc"
