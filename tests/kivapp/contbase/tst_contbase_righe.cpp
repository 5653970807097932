/*
 * Checks how the engine reacts to edits in the VAT code and items tables: the errors it finds, the
 * messages it attaches, the cells it fills in and the flags it raises for a later recalculation.
 * Information panels, the cleaning of typed text and the columns of the VAT views are covered too.
 * The tests put rows into emptied tables, hand the engine a position or a row, then read back
 * records, cells, messages or html. The rows must be there first, because duplicates, groups and
 * accounts are looked up in the tables. Flags in datiBaseConta stay raised until a test clears
 * them.
 */
#include "base/services/infomessages.h"
#include "base/tables/colonnalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/rowparse/tipomovbase.h"
#include "kivapp/contbase/rowparse/tiporigacodiva.h"
#include "kivapp/contbase/rowparse/tiporigaitems.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QTest>

#include <algorithm>

namespace {

// Describes a cell as the target of an edit. Among the table numbers passed here, 100 is accounts,
// 103 transactions, 106 budget, 107 items and 110 VAT codes.
TabDatiPosition posizione(int tabella, int riga, int colonna)
{
    return TabDatiPosition(tabella, 1, riga, colonna, TabDatiPosition::SourceEdit);
}

// A double-entry book with four known accounts and empty VAT code and items tables, which the
// tests fill themselves. Row numbers matter: 2200 is row 0, and several tests refer to it by that
// number.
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
        // Without a valid book there are no tables to fill. The tests stop at their own valido()
        // check.
        if (!valido())
            return;
        LibroContabile::svuota(motore->tabConti);
        // The 12.00 in column 1025 is the balance that the account line of the information panel
        // has to show.
        LibroContabile::aggiungi(motore->tabConti,
            { { 1011, QStringLiteral("2200") }, { 1012, QStringLiteral("VAT due") },
                { 1025, QStringLiteral("12.00") } });
        // The "2" in column 1021 marks 3000 as an account not to be used: it is found, but a VAT
        // code that points to it gets an error.
        LibroContabile::aggiungi(
            motore->tabConti, { { 1011, QStringLiteral("3000") }, { 1021, QStringLiteral("2") } });
        LibroContabile::aggiungi(motore->tabConti,
            { { 1011, QStringLiteral(":A") }, { 1012, QStringLiteral("Segment A") } });
        LibroContabile::aggiungi(motore->tabConti,
            { { 1011, QStringLiteral("::B") }, { 1012, QStringLiteral("Segment B") } });
        LibroContabile::svuota(motore->tabIvaCod);
        LibroContabile::svuota(motore->tabItems);
    }

    // Reads the row afresh and checks it on each call, so a cell changed between two calls shows
    // in the second record.
    TipoRigaCodIva codice(int r)
    {
        TipoRiga riga;
        motore->tabIvaCod->RigaGet(r, riga);
        TipoRigaCodIva record;
        motore->TipoIva_RiempiTipoIva(r, riga, record);
        return record;
    }

    // The same for an item row. The checks of its account end up in the nested conto part of the
    // record.
    TipoRigaItems item(int r)
    {
        TipoRiga riga;
        motore->tabItems->RigaGet(r, riga);
        TipoRigaItems record;
        motore->TipoRigaItems_RiempiTipoItem(r, riga, record);
        return record;
    }
};

} // namespace

// Rows of the VAT codes and items tables checked as they change, the
// information panel of accounting rows, and the cleaning of typed values.
class ContBaseRigheTest : public QObject
{
    Q_OBJECT

private slots:
    void vatCodeRowChecks();
    void vatCodeEditMarksRecheck();
    void itemRowChecks();
    void itemEdits();
    void informationPanels();
    void accountLineCurrencies();
    void inputCleaning_data();
    void inputCleaning();
    void viewServices();
    void vatViewSets();
};

void ContBaseRigheTest::vatCodeRowChecks()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* iva = libro.motore->tabIvaCod;
    // "S21" and "s21" differ in case alone and must count as the same code.
    const int s21 = LibroContabile::aggiungi(iva, { { 1011, QStringLiteral("S21") } });
    LibroContabile::aggiungi(iva, { { 1011, QStringLiteral("s21") } });
    // A correct row: the account exists, the segment is split off, and group G is defined by the
    // row added next. The lookup therefore does not depend on the order of the rows.
    const int s22 = LibroContabile::aggiungi(iva,
        { { 1011, QStringLiteral("S22") }, { 1017, QStringLiteral("2200:A") },
            { 1013, QStringLiteral("G") } });
    // This row defines group G and also adds up into G. The expected error is that the two are
    // equal, not that the group is missing.
    const int gruppo = LibroContabile::aggiungi(iva,
        { { 1010, QStringLiteral("G") }, { 1013, QStringLiteral("G") },
            { 1012, QStringLiteral("Group G") } });
    // A row with a rate but no code, group or account is not an error.
    const int vuota = LibroContabile::aggiungi(iva, { { 1016, QStringLiteral("8") } });
    // Brackets turn the account into a comment, so 9999 is not looked up. The next row has the
    // same account without brackets and is reported.
    const int commentato = LibroContabile::aggiungi(iva, { { 1017, QStringLiteral("[9999]") } });
    const int mancante = LibroContabile::aggiungi(iva, { { 1017, QStringLiteral("9999") } });
    // Two faults in one row: it has both a code and a group name, and its account 3000 is not to
    // be used.
    const int disabilitato = LibroContabile::aggiungi(iva,
        { { 1011, QStringLiteral("K") }, { 1010, QStringLiteral("H") },
            { 1017, QStringLiteral("3000") } });

    QVERIFY(libro.codice(s21).errCodiceDoppio);
    // "2200:A" is split at the colon: csContoIva keeps 2200, and the table number 100 tells that
    // it was found among the accounts.
    const TipoRigaCodIva buono = libro.codice(s22);
    QCOMPARE(buono.tipoErrore, 0);
    QCOMPARE(buono.csContoIva, QStringLiteral("2200"));
    QCOMPARE(buono.nrTabContoIva, 100);
    QCOMPARE(buono.nrRigaGr, gruppo);
    const TipoRigaCodIva g = libro.codice(gruppo);
    QVERIFY(g.errGruppoEGrUguale);
    QVERIFY(!g.errGruppoNonTrovato);
    QCOMPARE(libro.codice(vuota).tipoErrore, 0);
    QCOMPARE(libro.codice(commentato).tipoErrore, 0);
    QVERIFY(libro.codice(mancante).errContoIvaNonTrovato);
    TipoRigaCodIva d = libro.codice(disabilitato);
    QVERIFY(d.errContoIvaNonUsare);
    QVERIFY(d.errGruppoConCodice);

    // Filling the record finds the errors; this call turns them into messages on the row. The
    // account comes first and the code with group second, each with its own column or value.
    QVERIFY(libro.motore->TipoIva_VisualizzaErrori(d));
    const QList<TipoMessaggio> lista = libro.messaggiDi(iva, disabilitato);
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista.at(0).testo, QString(ContaMsg(ContaMsg::errContoNonUsare, -1)));
    QCOMPARE(lista.at(0).nrColonna, 1017);
    QCOMPARE(lista.at(1).testo, QString(ContaMsg(ContaMsg::errCodIvaENomeGruppo, -1)));
    QCOMPARE(lista.at(1).valore, QStringLiteral("K"));

    // The minus as segment separator.
    libro.motore->datiBaseConta.usaSegnoMenoComeSeparatoreSegmenti = true;
    // Writes the cell directly, without telling the engine, so the new result comes from reading
    // the row again. With the setting on, "2200-A" is split at the minus and gives 2200, as
    // "2200:A" did before.
    iva->GetRigheMap(1)->CampoDatiSet(s22, 1017, QStringLiteral("2200-A"));
    QCOMPARE(libro.codice(s22).csContoIva, QStringLiteral("2200"));
}

void ContBaseRigheTest::vatCodeEditMarksRecheck()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* iva = libro.motore->tabIvaCod;
    const int r = LibroContabile::aggiungi(iva, { { 1011, QStringLiteral("V1") } });
    const int gruppo = LibroContabile::aggiungi(iva, { { 1010, QStringLiteral("G") } });
    // Differs from "V1" in case alone, so the first row has an error waiting to be found when it
    // is checked.
    LibroContabile::aggiungi(iva, { { 1011, QStringLiteral("v1") } });
    DatiBaseConta& dati = libro.motore->datiBaseConta;

    // With false the call announces an edit still to come: nothing is checked and no flag is
    // raised, although the row already has a duplicate code.
    libro.motore->ChangeNotifyTabIva(false, posizione(110, r, 1011));
    QVERIFY(!dati.DeveRicalcolareTutto);
    QCOMPARE(int(iva->GetTipoErroreRiga(r)), 0);
    // After the edit the row is checked and gets error type 2 and one message. Column 1026 does
    // not affect the accounting, so no full recalculation is asked for.
    libro.motore->ChangeNotifyTabIva(true, posizione(110, r, 1026));
    QVERIFY(!dati.DeveRicalcolareTutto);
    QCOMPARE(int(iva->GetTipoErroreRiga(r)), 2);
    QCOMPARE(libro.messaggiDi(iva, r).size(), 1);
    // The rate in column 1016 matters just where the row has a code: the group row leaves the flag
    // down, while the row with "V1" raises it.
    libro.motore->ChangeNotifyTabIva(true, posizione(110, gruppo, 1016));
    QVERIFY(!dati.DeveRicalcolareTutto);
    libro.motore->ChangeNotifyTabIva(true, posizione(110, r, 1016));
    QVERIFY(dati.DeveRicalcolareTutto);
    // The flag has to be lowered by hand, or the next check would pass on the value left from the
    // step before.
    dati.DeveRicalcolareTutto = false;
    // When a whole row changes, the recalculation is asked for even though this row has no code.
    libro.motore->ChangeNotifyTabIva(
        true, posizione(110, gruppo, TabDatiPosition::ColonnaRigaIntera));
    QVERIFY(dati.DeveRicalcolareTutto);
}

void ContBaseRigheTest::itemRowChecks()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* items = libro.motore->tabItems;
    LibroContabile::aggiungi(libro.motore->tabIvaCod, { { 1011, QStringLiteral("V8") } });
    // The segment is dropped from the account, leaving 2200 in row 0, and V8 is the first row of
    // the VAT table. The second item repeats the id in lower case and makes this one a duplicate.
    const int i1 = LibroContabile::aggiungi(items,
        { { 1011, QStringLiteral("I1") }, { 1015, QStringLiteral("2200:A") },
            { 1016, QStringLiteral("V8") } });
    LibroContabile::aggiungi(items, { { 1011, QStringLiteral("i1") } });
    // The account in brackets is skipped without an error. V9 and the group "NONE" do not exist,
    // which leaves exactly two errors for the message list below.
    const int altro = LibroContabile::aggiungi(items,
        { { 1011, QStringLiteral("I3") }, { 1015, QStringLiteral("[9999]") },
            { 1016, QStringLiteral("V9") }, { 1013, QStringLiteral("NONE") } });
    const TipoRigaItems a = libro.item(i1);
    QVERIFY(a.errItemDoppio);
    QCOMPARE(a.conto.csConto, QStringLiteral("2200"));
    QCOMPARE(a.conto.nrRigaConto, 0);
    QCOMPARE(a.nrRigaCodIva, 0);
    TipoRigaItems b = libro.item(altro);
    QVERIFY(!b.conto.errContoNonTrovato);
    QVERIFY(b.errCodIvaNonTrovato);
    QVERIFY(b.errGruppoNonTrovato);
    QCOMPARE(b.tipoErrore, 2);

    // The messages follow a fixed order, the VAT code in column 1016 before the group in 1013.
    QVERIFY(libro.motore->TipoRigaItems_VisualizzaErrori(b));
    const QList<TipoMessaggio> lista = libro.messaggiDi(items, altro);
    QCOMPARE(lista.size(), 2);
    QCOMPARE(lista.at(0).nrColonna, 1016);
    QCOMPARE(lista.at(1).nrColonna, 1013);
}

void ContBaseRigheTest::itemEdits()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* items = libro.motore->tabItems;
    RigaList* righe = items->GetRigheMap(1);
    DatiBaseConta& dati = libro.motore->datiBaseConta;
    // Row 0 is the model for new items and also holds the quantities used further down.
    LibroContabile::aggiungi(items,
        { { 1011, QStringLiteral("I1") }, { 1013, QStringLiteral("G") },
            { 1017, QStringLiteral("EUR") }, { 1040, QStringLiteral("10") },
            { 1050, QStringLiteral("15.0000") } });
    // A blank row between the model and the new item: the copied values must come from further up,
    // past this row.
    LibroContabile::aggiungi(items, {});
    const int nuova = LibroContabile::aggiungi(items, { { 1011, QStringLiteral("I2") } });
    const int conDescrizione = LibroContabile::aggiungi(
        items, { { 1011, QStringLiteral("I4") }, { 1012, QStringLiteral("has text") } });

    // Typing an id into a new row copies the group and the currency from the nearest filled item
    // above, here I1.
    libro.motore->ChangeNotifyTabItems(true, posizione(107, nuova, 1011));
    QVERIFY(dati.DeveRicalcolareTotali);
    QCOMPARE(libro.cella(items, nuova, 1013), QStringLiteral("G"));
    QCOMPARE(libro.cella(items, nuova, 1017), QStringLiteral("EUR"));
    // A row that already has a description does not count as new, so its group stays blank even
    // though the item above now has one.
    libro.motore->ChangeNotifyTabItems(true, posizione(107, conDescrizione, 1011));
    QCOMPARE(libro.cella(items, conDescrizione, 1013), QString());

    // The begin quantity from 10 to 25 on a current quantity of 15.
    libro.motore->ChangeNotifyTabItems(false, posizione(107, 0, 1040));
    QCOMPARE(libro.cella(items, 0, 1050), QStringLiteral("5.0000"));
    righe->CampoDatiSet(0, 1040, QStringLiteral("25"));
    libro.motore->ChangeNotifyTabItems(true, posizione(107, 0, 1040));
    QCOMPARE(libro.cella(items, 0, 1050), QStringLiteral("30.0000"));

    // Cleared because the edits above raised it. A new description in 1012 changes no total, while
    // a change in 1019 does ask for new totals.
    dati.DeveRicalcolareTotali = false;
    libro.motore->ChangeNotifyTabItems(true, posizione(107, 0, 1012));
    QVERIFY(!dati.DeveRicalcolareTotali);
    libro.motore->ChangeNotifyTabItems(true, posizione(107, 0, 1019));
    QVERIFY(dati.DeveRicalcolareTotali);
}

void ContBaseRigheTest::informationPanels()
{
    Libro libro;
    QVERIFY(libro.valido());
    KDTabDati* iva = libro.motore->tabIvaCod;
    LibroContabile::aggiungi(
        iva, { { 1010, QStringLiteral("G") }, { 1012, QStringLiteral("Group G") } });
    // The code points to an account and to a group, so the panel can show the descriptions of both
    // and not just their ids.
    const int r = LibroContabile::aggiungi(iva,
        { { 1011, QStringLiteral("V8") }, { 1017, QStringLiteral("2200") },
            { 1013, QStringLiteral("G") }, { 1018, QStringLiteral("1") } });
    InfoMessages info;
    libro.motore->RecuperaInfoIvaCod(info, posizione(110, r, 1011));
    QString html = info.ToHtml();
    QVERIFY(html.contains(QLatin1String("VAT due")));
    QVERIFY(html.contains(QLatin1String("Group G")));

    // While a full recalculation is pending, the panel must warn that its figures may be out of
    // date.
    libro.motore->datiBaseConta.DeveRicalcolareTutto = true;
    InfoMessages tipo;
    libro.motore->RecuperaInfoIvaCod(tipo, posizione(110, r, 1018));
    html = tipo.ToHtml();
    QVERIFY(html.contains(QLatin1String("recheck the accounting")));
    // A "%1" left in the html would mean that a text was shown without its argument filled in.
    QVERIFY(!html.contains(QLatin1String("%1")));
    QVERIFY(html.contains(QLatin1String("1 = Transaction amount is net of VAT/Sales tax")));

    // An account line: the amount with its sign, the balance of the account.
    TipoMovBaseConto conto;
    // The record is filled by hand, as if parsing had found account 2200 in row 0. The amount is
    // stored without a sign and segnoNegativo carries it, so the panel must show -100.00.
    conto.csConto = QStringLiteral("2200");
    conto.nrRigaConto = 0;
    conto.nrTabConto = 100;
    conto.csImporto = QStringLiteral("100.00");
    conto.segnoNegativo = true;
    InfoMessages righe;
    libro.motore->RecuperaInfoMov_Conto(righe, posizione(103, 0, 1114), conto);
    // Segment A occurs in both ids but must be listed once. B, which is in the second id, comes
    // after it.
    libro.motore->RecuperaInfoMov_Segmenti(
        righe, { QStringLiteral("1000:A"), QStringLiteral("2000:A:B") });
    TipoMovBase movimento;
    // Both errors are set, but the panel reports just the disabled code, since the comparison with
    // that code's parameters adds nothing then.
    movimento.errCodIvaDisabilitato = true;
    movimento.errDatiIvaDiversiDaRigaCodice = true;
    movimento.csCodIva = QStringLiteral("X8");
    libro.motore->RecuperaInfoMov_Errori(righe, posizione(103, 0, 1111), movimento);
    html = righe.ToHtml();
    QVERIFY(html.contains(QLatin1String("-100.00")));
    QVERIFY(html.contains(QLatin1String("12.00")));
    QCOMPARE(html.count(QLatin1String("Segment A")), 1);
    QVERIFY(html.indexOf(QLatin1String("Segment A")) < html.indexOf(QLatin1String("Segment B")));
    QVERIFY(html.contains(QLatin1String("cannot be used")));
    QVERIFY(!html.contains(QLatin1String("parameters are different")));

    // An item whose account is missing: the panel says so plainly.
    const int item = LibroContabile::aggiungi(libro.motore->tabItems,
        { { 1011, QStringLiteral("I1") }, { 1015, QStringLiteral("9999") },
            { 1016, QStringLiteral("V8") } });
    InfoMessages articolo;
    libro.motore->RecuperaInfoItems(articolo, posizione(107, item, 1015));
    html = articolo.ToHtml();
    // The comparison is case-sensitive: the capital "A" keeps this text apart from the VAT account
    // message, which has "account" in lower case.
    QVERIFY(html.contains(QLatin1String("Account not found")));
    QVERIFY(!html.contains(QLatin1String("VAT/Sales tax account not found")));
}

void ContBaseRigheTest::accountLineCurrencies()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    // This type of book has accounts in several currencies, which the check of ConMultidivisa
    // confirms before the test relies on it.
    opzioni.tipo = CartellaAppDes(100, 130, 130);
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    QVERIFY(libro.motore->datiBaseConta.ConMultidivisa);
    libro.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    LibroContabile::svuota(libro.motore->tabConti);
    // The balance, budget and currency balance have different values, and so have the two amounts
    // in conto. Each number found in the html therefore shows which field it came from.
    LibroContabile::aggiungi(libro.motore->tabConti,
        { { 1011, QStringLiteral("1000") }, { 1012, QStringLiteral("Cash") },
            { 1025, QStringLiteral("5.55") }, { 1035, QStringLiteral("7.77") },
            { 1052, QStringLiteral("9.99") } });
    TipoMovBaseConto conto;
    conto.csConto = QStringLiteral("1000");
    conto.nrRigaConto = 0;
    conto.nrTabConto = 100;
    conto.csImporto = QStringLiteral("4.44");
    conto.csImportoDivisa = QStringLiteral("3.33");
    // Changes the shared conto and asks for a fresh panel, so the calls differ in the table and
    // currency alone.
    const auto html = [&](int tabella, const QString& divisa) {
        conto.csDivisa = divisa;
        InfoMessages info;
        libro.motore->RecuperaInfoMov_Conto(info, posizione(tabella, 0, 1350), conto);
        return info.ToHtml();
    };
    // A currency other than the base one shows the most: both amounts and both balances, 4.44 with
    // 5.55 and 3.33 with 9.99.
    QString riga = html(103, QStringLiteral("EUR"));
    for (const char* atteso : { "Cash", "EUR", "4.44", "5.55", "3.33", "9.99" })
        QVERIFY2(riga.contains(QLatin1String(atteso)), atteso);
    // In the base currency: the currency, but no amounts in it.
    riga = html(103, QStringLiteral("CHF"));
    QVERIFY(riga.contains(QLatin1String("CHF")));
    QVERIFY(!riga.contains(QLatin1String("3.33")) && !riga.contains(QLatin1String("9.99")));
    // A budget row: the budget as balance, no amounts in the currency.
    riga = html(106, QStringLiteral("EUR"));
    QVERIFY(riga.contains(QLatin1String("7.77")) && !riga.contains(QLatin1String("5.55")));
    QVERIFY(!riga.contains(QLatin1String("3.33")) && !riga.contains(QLatin1String("9.99")));
}

void ContBaseRigheTest::inputCleaning_data()
{
    // The column names and types must match the QFETCH calls in inputCleaning, since Qt Test looks
    // them up by name.
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<bool>("segnoCC");
    QTest::addColumn<QString>("digitato");
    QTest::addColumn<QString>("pulito");
    // The leading minus is removed first and the bracket after it, one pass each. "-[1000" loses
    // both, but "[-1000" in the next row does not start with a minus, so it loses the bracket and
    // keeps "-1000".
    QTest::newRow("account minus and bracket") << 100 << 1011 << false << "-[1000"
                                               << "1000";
    QTest::newRow("bracket before minus") << 100 << 1011 << false << "[-1000"
                                          << "-1000";
    // An account id that starts with a cost centre prefix may not have a minus after it, since the
    // minus gives the sign where a transaction names the centre. The next row shows that several
    // are removed.
    QTest::newRow("cost centre minus") << 100 << 1011 << false << ".-P1"
                                       << ".P1";
    QTest::newRow("cost centre minuses") << 100 << 1011 << false << ",--X"
                                         << ",X";
    // The group column loses its colon while others keep it, as the row for column 1022 of the VAT
    // table shows.
    QTest::newRow("Gr colon") << 100 << 1014 << false << "10:2"
                              << "102";
    QTest::newRow("VAT Gr colon") << 110 << 1013 << false << "10:2"
                                  << "102";
    QTest::newRow("VAT Gr1 keeps colon") << 110 << 1022 << false << "10:2"
                                         << "10:2";
    // In the VAT table itself the code is a plain name, so the minus and both brackets go. In a
    // transaction the minus is kept, because there it reverses the VAT.
    QTest::newRow("VAT code") << 110 << 1011 << false << "-[V80]"
                              << "V80";
    // The column already tells which kind of cost centre is meant, so the prefix is dropped.
    QTest::newRow("cost centre prefix") << 103 << 1020 << false << ".P1"
                                        << "P1";
    QTest::newRow("cost centre minus kept") << 103 << 1020 << false << "-P1"
                                            << "-P1";
    // With segnoCC on, the centre takes its sign from the amount, and a minus of its own is
    // removed. With it off, the same "-P1" is kept.
    QTest::newRow("cost centre sign follows amount") << 103 << 1020 << true << "-P1"
                                                     << "P1";
    // Kept for the column's check, which refuses it: cleaned off, the amount
    // would be stored with the other sign.
    QTest::newRow("double-entry amount keeps its minus") << 103 << 1352 << false << "-100"
                                                         << "-100";
    QTest::newRow("double-entry amount in currency keeps its minus")
        << 103 << 1371 << false << "-100"
        << "-100";
    QTest::newRow("VAT code reverses") << 103 << 1111 << false << "-V80"
                                       << "-V80";
    // The literal is split because a hex escape takes in every hex digit after it; written
    // together, the "1" would become part of the escape.
    QTest::newRow("full-width colon") << 103 << 1111 << false
                                      << QString::fromUtf8("V\xEF\xBC\x9A"
                                                           "1")
                                      << "V:1";
    QTest::newRow("full-width digits")
        << 100 << 1011 << false << QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x90 ") << "10";
    // The leading space goes but the colon stays, since it separates the account from its segment.
    QTest::newRow("segments kept") << 103 << 1350 << false << " 1000:A"
                                   << "1000:A";
    QTest::newRow("section everywhere")
        << 162 << 4 << false << QString::fromUtf8(" \xE3\x80\x82x") << ".x";
    // A column outside the cleaning rules comes back exactly as typed, trailing space included.
    QTest::newRow("other column untouched")
        << 105 << 1014 << false << QString::fromUtf8("\xEF\xBC\x91 ")
        << QString::fromUtf8("\xEF\xBC\x91 ");
}

void ContBaseRigheTest::inputCleaning()
{
    QFETCH(int, tabella);
    QFETCH(int, colonna);
    QFETCH(bool, segnoCC);
    QFETCH(QString, digitato);
    QFETCH(QString, pulito);
    Libro libro;
    QVERIFY(libro.valido());
    libro.motore->datiBaseConta.segnoCCisSegnoImporto = segnoCC;
    // The text is cleaned in place. QFETCH made digitato a local copy, so the data row itself is
    // not changed.
    libro.motore->ChangeNotifyTestValore_Pulisci(posizione(tabella, 0, colonna), digitato);
    QCOMPARE(digitato, pulito);
}

void ContBaseRigheTest::viewServices()
{
    QVERIFY(ContBase::IsContoCentroDiCosto(QStringLiteral(";P3")));
    QVERIFY(!ContBase::IsContoCentroDiCosto(QString()));
    QString testo = QStringLiteral("-[V8]");
    // In the code column the clicked text is reduced to the bare code, so the minus and the
    // brackets go.
    QVERIFY(ContBase::NotifyMouseDblClk_isRiassuntoIva(103, 1111, testo));
    QCOMPARE(testo, QStringLiteral("V8"));
    // Column 1016 holds no code. The click is still accepted, but the "V8" left in testo must be
    // cleared.
    QVERIFY(ContBase::NotifyMouseDblClk_isRiassuntoIva(110, 1016, testo));
    QCOMPARE(testo, QString());
    testo = QStringLiteral("x");
    // For the accounts table the click is refused and the text stays as it was.
    QVERIFY(!ContBase::NotifyMouseDblClk_isRiassuntoIva(100, 1111, testo));
    QCOMPARE(testo, QStringLiteral("x"));

    Libro libro;
    QVERIFY(libro.valido());
    QString didascalia;
    QVERIFY(libro.motore->NotifyVScrollThumbTrack(100, 0, didascalia));
    // The caption ends with the id and description of the row at that position. Only the end is
    // compared, so the text before the colon is left open.
    QVERIFY(didascalia.endsWith(QLatin1String(": 2200  VAT due")));
    QVERIFY(!libro.motore->NotifyVScrollThumbTrack(150, 0, didascalia));
}

void ContBaseRigheTest::vatViewSets()
{
    // Both settings run the same checks, as they decide whether column 1131 can be edited and in
    // which views it appears.
    for (const bool modificabile : { false, true }) {
        Libro libro;
        QVERIFY(libro.valido());
        // Has to be set before CreateCampiIvaMov, which uses it to decide whether column 1131 is
        // protected.
        libro.motore->datiBaseConta.utenteModificaIvaImportoBaseIs = modificabile;
        ColonnaList colonne = libro.motore->CreateCampiIvaMov();
        // Adds a visible column that the VAT set does not supply, to see what the views do with
        // it: the minimal one leaves it visible, the other two hide it.
        colonne.append(TipoColonna(QStringLiteral("CC"), 1113, TipoDefCampo(TVC_NUMERO), 0));
        colonne.SetColonnaVisibile(1113, true);
        QCOMPARE(colonne.GetColonnaByNcd(1131).IsDiSistemaProtetto(), !modificabile);
        // Collects the field numbers of the visible columns and sorts them, so the comparison does
        // not depend on their order in the view.
        const auto visibili = [](const ColonnaList& vista) {
            QList<int> campi;
            for (int i = 0; i < vista.length(); ++i) {
                if (vista.GetColonnaAtPosition(i).IsVisible())
                    campi << vista.GetColonnaAtPosition(i).GetNrCampoDati();
            }
            std::sort(campi.begin(), campi.end());
            return campi;
        };
        // Each view works on its own copy, so the columns shown or hidden by one do not affect the
        // next.
        ColonnaList minimo = colonne;
        libro.motore->ShowTabMovColonneIvaMinimo(minimo);
        QList<int> attesi = { 1111, 1112, 1113, 1117 };
        if (modificabile)
            attesi << 1131;
        std::sort(attesi.begin(), attesi.end());
        QCOMPARE(visibili(minimo), attesi);

        ColonnaList parziale = colonne;
        libro.motore->ShowTabMovColonneIvaParz(parziale);
        attesi = { 1100, 1111, 1112, 1116, 1117, 1118, 1119 };
        if (modificabile)
            attesi << 1131;
        std::sort(attesi.begin(), attesi.end());
        QCOMPARE(visibili(parziale), attesi);

        // The complete view shows 1131 under both settings, so its expected list has no condition.
        ColonnaList tutti = colonne;
        libro.motore->ShowTabMovColonneIvaTutti(tutti);
        QCOMPARE(visibili(tutti),
            QList<int>({ 1100, 1111, 1112, 1114, 1115, 1116, 1117, 1118, 1119, 1126, 1131 }));
    }
}

// As in the other test file, the moc output has to be included after the class for Q_OBJECT to
// work in a .cpp file.
KIVARA_REGISTER_TEST(ContBaseRigheTest)
#include "tst_contbase_righe.moc"
