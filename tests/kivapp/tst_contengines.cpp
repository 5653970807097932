/*
 * Builds documents with the program's own engine and checks what it makes of their type and
 * options: which tables exist and in what order, which columns they have, and which settings are
 * kept or changed. The helpers turn a group and number into creation options and flatten the
 * result into lists of ids. Expected lists are joined from shared blocks, with the parts for VAT
 * and foreign currency added on a condition. Order counts in these comparisons, so a moved column
 * fails just like a missing one. Every test builds its own documents, so they can run in any
 * order.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <memory>

namespace {

using Campi = QList<int>;

// The version is fixed at 100. The language is set so that the document does not depend on the
// machine's locale, as names are compared as English text.
OpzioniCreaCartella opzioni(int gruppo, int numero)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(gruppo, numero, 100);
    o.lingua = QLocale(QLocale::English, QLocale::UnitedStates);
    return o;
}

Campi idTabelle(const KivCartella& cartella)
{
    Campi ids;
    for (int i = 0; i < cartella.GetKivDataUnitCount(); ++i)
        ids << cartella.GetKivDataUnitAt(i)->GetId();
    return ids;
}

// A null table gives an empty list, so a missing table shows up as a failed comparison and not as
// a crash. The ids are read by position, which keeps the column order.
Campi campi(const KDTabDati* tabella)
{
    Campi ncd;
    if (!tabella)
        return ncd;
    const ColonnaList& lista = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < lista.length(); ++i)
        ncd << lista.GetColonnaAtPosition(i).GetNrCampoDati();
    return ncd;
}

// Blocks of column ids shared by the expected lists below. The order is that of the tables, not
// numeric, so sorting a block breaks the tests. A change to base, divisa or iva reaches both the
// transactions and the budget checks.
const Campi base { 1, 2, 4 };
const Campi movBase { 1010, 1015, 1018, 1011, 1019, 1030, 1024, 1031, 1033, 1027, 1032, 1012,
    1026 };
const Campi iva { 1111, 1131, 1110, 1112, 1119, 1100, 1115, 1114, 1120, 1116, 1126, 1117, 1118 };
const Campi coda { 1020, 1028, 1021, 1029, 1022, 1025, 1016, 1034, 1017, 1050, 1052, 1051, 1053 };
const Campi divisa { 1371, 1370, 1372, 1373 };
// This list and the next are whole tables, with 1, 2 and 4 already in front, so they are compared
// without base.
const Campi ivaCod { 1, 2, 4, 1010, 1011, 1012, 1027, 1013, 1022, 1023, 1015, 1018, 1016, 1019,
    1026, 1017, 1021, 1020 };
const Campi cambi { 1, 2, 4, 1019, 1018, 1010, 1011, 1020, 1012, 1013, 1014, 1015, 1016, 1017, 1022,
    1021 };

// Lets an optional block be joined inside one expression: with false it adds nothing, so 50 +
// seSi(false, 110) stays a list holding just 50.
Campi seSi(bool condizione, const Campi& c)
{
    return condizione ? c : Campi();
}

} // namespace

class ContEnginesCreationTest : public QObject
{
    Q_OBJECT

private slots:
    void doubleEntryTables_data();
    void doubleEntryTables();
    void incomeExpenseTables_data();
    void incomeExpenseTables();
    void budgetTableOnRequest();
    void vatReportBecomesMarkedCashBook();
    void inconsistentOptionsFallBack();
};

// The two flags state what a number should switch on. 120 and 140 expect the same settings, as do
// 130 and 150.
void ContEnginesCreationTest::doubleEntryTables_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("conIva");
    QTest::addColumn<bool>("multi");
    QTest::newRow("100/100") << 100 << false << false;
    QTest::newRow("100/110") << 110 << true << false;
    QTest::newRow("100/120") << 120 << false << true;
    QTest::newRow("100/130") << 130 << true << true;
    QTest::newRow("100/140") << 140 << false << true;
    QTest::newRow("100/150") << 150 << true << true;
}

void ContEnginesCreationTest::doubleEntryTables()
{
    QFETCH(int, numero);
    QFETCH(bool, conIva);
    QFETCH(bool, multi);
    const auto cartella = DocumentBuilder(opzioni(100, numero)).programEngine().build();
    QVERIFY(cartella);
    // The cast gives null if the document type led to another kind of engine, so it is checked
    // before any member is read.
    auto* motore = qobject_cast<ContDoppia*>(cartella->GetKivAction());
    QVERIFY(motore);
    QVERIFY(motore->IsDoppia());
    // The engine returns itself for its own kind and null for the other, so callers can test the
    // kind without a cast.
    QCOMPARE(motore->GetContDoppia(), motore);
    QVERIFY(!motore->GetContCassa());
    QCOMPARE(motore->datiBaseConta.ConIva, conIva);
    QCOMPARE(motore->datiBaseConta.ConMultidivisa, multi);
    QCOMPARE(cartella->GetTabellaIniziale(), 103);

    // Optional tables have fixed places: 110 and 105 come before 120, and 111 after it. For
    // 100/150 the list is 50, 100, 103, 150, 110, 105, 120, 111.
    QCOMPARE(idTabelle(*cartella),
        Campi({ 50, 100, 103, 150 }) + seSi(conIva, Campi({ 110 })) + seSi(multi, Campi({ 105 }))
            + Campi({ 120 }) + seSi(conIva, Campi({ 111 })));
    QCOMPARE(motore->tabConti, cartella->GetTabDati(100));
    QCOMPARE(motore->tabMov, cartella->GetTabDati(103));
    // The engine's pointer and the document's lookup must agree in every data row, also where
    // table 110 is not made.
    QCOMPARE(motore->tabIvaCod, cartella->GetTabDati(110));
    QCOMPARE(motore->tabCambi, cartella->GetTabDati(105));
    QVERIFY(!motore->tabBudget);

    // Only the number is checked here: 28 columns, 2 more with VAT and 13 more with foreign
    // currency, so 100/150 has 43.
    QCOMPARE(campi(motore->tabConti).size(), 28 + (conIva ? 2 : 0) + (multi ? 13 : 0));
    // The currency block goes in before 1352 and the VAT block before the tail. Without both there
    // are 3 + 13 + 4 + 1 + 13 = 34 columns; with both, 4 + 13 more make 51.
    QCOMPARE(campi(motore->tabMov),
        base + movBase + Campi({ 1350, 1356, 1351, 1357 }) + seSi(multi, divisa) + Campi({ 1352 })
            + seSi(conIva, iva) + coda);
    if (conIva)
        QCOMPARE(campi(motore->tabIvaCod), ivaCod);
    if (multi)
        QCOMPARE(campi(motore->tabCambi), cambi);

    // Names come from the catalogue; the key columns are the account and the code.
    QCOMPARE(motore->tabConti->GetNameXML(), QStringLiteral("Accounts"));
    QCOMPARE(motore->tabMov->GetNameXML(), QStringLiteral("Transactions"));
    QCOMPARE(motore->tabConti->NrCampoChiaveGet(), 1011);
    // A new accounts table is not empty: it starts with one row.
    QCOMPARE(motore->tabConti->GetRigheMap(RigaList::ListaBase)->count(), 1);
    const TipoColonna importo = motore->tabMov->GetVisteList().GetColonna(1352);
    QCOMPARE(importo.GetNomeCampoXML(), QStringLiteral("Amount"));
    // The lower limit is held as text, so it is compared with the string and not with a number.
    QCOMPARE(importo.GetDefCampo().valMin, QStringLiteral("0"));
    QVERIFY(importo.IsDiSistema());
}

void ContEnginesCreationTest::incomeExpenseTables_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("conIva");
    QTest::addColumn<bool>("multi");
    // Both groups expect the same flags for a number, so the loop gives eight rows, with tags such
    // as 130/110.
    for (const int gruppo : { 110, 130 }) {
        QTest::addRow("%d/100", gruppo) << gruppo << 100 << false << false;
        QTest::addRow("%d/110", gruppo) << gruppo << 110 << true << false;
        QTest::addRow("%d/140", gruppo) << gruppo << 140 << false << true;
        QTest::addRow("%d/150", gruppo) << gruppo << 150 << true << true;
    }
}

void ContEnginesCreationTest::incomeExpenseTables()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(bool, conIva);
    QFETCH(bool, multi);
    const auto cartella = DocumentBuilder(opzioni(gruppo, numero)).programEngine().build();
    QVERIFY(cartella);
    auto* motore = qobject_cast<ContCassa*>(cartella->GetKivAction());
    QVERIFY(motore);
    // Group 110 is the simple kind and 130 the cash book. One of the two holds, never both, and
    // IsCassaOSemplice covers either.
    const bool semplice = gruppo == 110;
    QCOMPARE(motore->IsSemplice(), semplice);
    QCOMPARE(motore->IsCassa(), !semplice);
    QCOMPARE(motore->GetContCassa(), motore);
    QVERIFY(!motore->GetContDoppia());
    QVERIFY(motore->IsCassaOSemplice());
    QCOMPARE(motore->datiBaseConta.ConIva, conIva);
    QCOMPARE(motore->datiBaseConta.ConMultidivisa, multi);
    QVERIFY(motore->datiBaseConta.segnoCCisSegnoImporto);

    // Here 101 comes before 100, and foreign currency adds no table: 105 is absent, unlike in
    // double entry.
    QCOMPARE(idTabelle(*cartella),
        Campi({ 50, 101, 100, 103, 120 }) + seSi(conIva, Campi({ 110, 111 })));
    QCOMPARE(motore->tabCategorie->GetNameXML(), QStringLiteral("Categories"));
    // The full column sets are checked with the income-and-expense tables.
    QCOMPARE(campi(motore->tabCategorie).size(),
        25 + (semplice ? 0 : 1) + (conIva ? 2 : 0) + (multi ? 3 : 0));
    QCOMPARE(campi(motore->tabConti).size(), 26 + (conIva ? 2 : 0) + (multi ? 4 : 0));
    QCOMPARE(motore->tabCategorie->GetVisteList().GetColonna(1011).GetNomeCampoXML(),
        QStringLiteral("Category"));
    // 1357 and 1358 belong to the simple kind, 1353 to the cash book. 1360 needs foreign currency
    // in either kind, while 1361 needs the cash book as well.
    QCOMPARE(campi(motore->tabMov),
        base + movBase + Campi({ 1351, 1352 }) + seSi(multi, Campi({ 1360 }))
            + seSi(semplice, Campi({ 1357, 1358 })) + Campi({ 1350, 1356, 1364 })
            + seSi(!semplice, Campi({ 1353 })) + seSi(!semplice && multi, Campi({ 1361 }))
            + seSi(conIva, iva) + coda);
    if (conIva)
        QCOMPARE(campi(motore->tabIvaCod), ivaCod);
    // The cash book's own account is kept by the program.
    QCOMPARE(motore->tabConti->GetVisteList().GetColonna(1010).IsDiSistemaProtetto(), !semplice);
}

void ContEnginesCreationTest::budgetTableOnRequest()
{
    // Number 130 switches on both VAT and foreign currency, so the budget table is seen with both
    // optional blocks.
    OpzioniCreaCartella o = opzioni(100, 130);
    o.conTabBudget = true;
    const auto doppia = DocumentBuilder(o).programEngine().build();
    QVERIFY(doppia);
    auto* motore = qobject_cast<ContDoppia*>(doppia->GetKivAction());
    QCOMPARE(idTabelle(*doppia), Campi({ 50, 100, 103, 150, 106, 110, 105, 120, 111 }));
    QCOMPARE(motore->tabBudget, doppia->GetTabDati(106));
    QCOMPARE(motore->tabBudget->GetNameXML(), QStringLiteral("Budget"));
    // The tail is written out because it is shorter than coda: it ends at 1017, without 1050 to
    // 1053.
    QCOMPARE(campi(motore->tabBudget),
        base
            + Campi({ 1010, 1060, 1061, 1063, 1062, 1015, 1018, 1011, 1019, 1030, 1024, 1031, 1033,
                1027, 1032, 1038, 1012, 1026, 1350, 1356, 1351, 1357, 1035, 1036, 1037, 1067 })
            + divisa + Campi({ 1066, 1352, 1065, 1064 }) + iva
            + Campi({ 1020, 1028, 1021, 1029, 1022, 1025, 1016, 1034, 1017 }));

    OpzioniCreaCartella c = opzioni(130, 100);
    c.conTabBudget = true;
    const auto cassa = DocumentBuilder(c).programEngine().build();
    QVERIFY(cassa);
    // The place of 106 depends on the engine: last in the cash book, but before 110 in double
    // entry.
    QCOMPARE(idTabelle(*cassa), Campi({ 50, 101, 100, 103, 120, 106 }));
    QCOMPARE(campi(cassa->GetTabDati(106)).size(), 40);
}

void ContEnginesCreationTest::vatReportBecomesMarkedCashBook()
{
    const OpzioniCreaCartella o = opzioni(135, 100);
    const auto cartella = DocumentBuilder(o).programEngine().build();
    QVERIFY(cartella);
    auto* motore = qobject_cast<ContCassa*>(cartella->GetKivAction());
    QVERIFY(motore);
    QVERIFY(motore->IsCassa());
    QVERIFY(motore->datiBaseConta.ConIva);
    // 135/100 does not remain the document's type: it is stored as 130/110, a cash book with VAT.
    // Attribute 2000 carries the mark of what was asked for.
    QVERIFY(cartella->GetDatiBase().GetTipo() == CartellaAppDes(130, 110, 100));
    QCOMPARE(cartella->GetDatiBase().GetTipo().versione, 100);
    QCOMPARE(cartella->GetAttribute(2000), QStringLiteral("DICHIVA"));
    QVERIFY(cartella->GetTabDati(110));
}

void ContEnginesCreationTest::inconsistentOptionsFallBack()
{
    // Declared before the managers object, so it is destroyed after it and stays valid while it is
    // installed.
    MsgMgr messaggi;
    ScopedManagers managers;
    managers.set(&messaggi);

    OpzioniCreaCartella o = opzioni(130, 110);
    // The checks below show different outcomes for these requests: the three numbers are kept as
    // given, the address choice is switched off, and the items table is made.
    o.decimaliImporto = -4;
    o.decimaliDivisa = 99;
    o.tipoArrotondamento = 17;
    o.conIndirizziInTabConti = true;
    o.conColonneDatev = true;
    o.conTabArticoli = true;
    const auto cartella = DocumentBuilder(o).programEngine().build();
    // The message list is still read after this, since messaggi keeps what was posted during the
    // build.
    managers.restore();

    QVERIFY(cartella);
    auto* motore = qobject_cast<ContCassa*>(cartella->GetKivAction());
    QVERIFY(motore);
    QCOMPARE(cartella->GetDatiBase().GetArrotondaImporto().decimals(), -4);
    // A rounding type outside the four known ones is kept: it rounds half to even.
    QCOMPARE(cartella->GetDatiBase().GetArrotondaImporto().roundType(), 17);
    // The currency decimals are the options' own; any count rounds safely.
    QCOMPARE(motore->datiBaseConta.ArrotondaDivisa.decimals(), 99);
    QVERIFY(!motore->datiBaseConta.ConIndirizziInTabConti);
    // The Datev choice is kept; an income-expense file gets no Datev columns.
    QVERIFY(motore->datiBaseConta.ConColonneDatev);
    QVERIFY(!motore->ColonneDatevExist());
    // The Items table is made as asked, with the VAT code of the file type.
    QCOMPARE(motore->tabItems, cartella->GetTabDati(107));
    // 103 is a column number here; the same number is also the id of the transactions table, and
    // the two are not to be mixed up.
    QCOMPARE(campi(motore->tabItems),
        Campi({ 1010, 1011, 1012, 103, 1013, 1014, 1015, 1016, 1018, 1019, 1020, 1040, 1041, 1042,
            1050, 1051, 1052 }));
    QVERIFY(!motore->tabConti->GetVisteList().ColonnaExist(1100));
    // The options the file cannot follow are taken without a message.
    QCOMPARE(messaggi.GetListaMessaggi().size(), 0);
}

KIVARA_REGISTER_TEST(ContEnginesCreationTest)
#include "tst_contengines.moc"
