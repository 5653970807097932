/*
 * Creates books with different options and checks the columns the engine gives to the VAT fields
 * of transactions, the VAT codes table and the items table. The options go into a LibroContabile,
 * which builds the file; the tests then read its engine. Two helpers reduce a column list to its
 * field numbers, in order, either all of them or the visible ones. Options must be complete before
 * the book is built, and columns must be created again after a setting changes.
 */
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/errcdset.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QTest>

namespace {

// Keeps the order of the columns, so comparing the result with a list checks the sequence as well
// as the set of fields.
QList<int> numeri(const ColonnaList& lista)
{
    QList<int> campi;
    for (int i = 0; i < lista.length(); ++i)
        campi << lista.GetColonnaAtPosition(i).GetNrCampoDati();
    return campi;
}

// An empty result means that every column is hidden or that there are none; compare with numeri()
// to tell the two apart.
QList<int> visibili(const ColonnaList& lista)
{
    QList<int> campi;
    for (int i = 0; i < lista.length(); ++i) {
        if (lista.GetColonnaAtPosition(i).IsVisible())
            campi << lista.GetColonnaAtPosition(i).GetNrCampoDati();
    }
    return campi;
}

} // namespace

// The VAT columns of transactions, the VAT codes table and the items table as
// a new file gets them, with the rules their definitions carry.
class ContBaseTabelleIvaTest : public QObject
{
    Q_OBJECT

private slots:
    void vatColumnsFollowFileOptions();
    void vatCodesTable();
    void itemsTable_data();
    void itemsTable();
};

void ContBaseTabelleIvaTest::vatColumnsFollowFileOptions()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    // Three decimals differ from the two expected of other columns below. A column that took its
    // decimals from the wrong setting would show up.
    opzioni.decimaliImporto = 3;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    ColonnaList colonne = libro.motore->CreateCampiIvaMov();
    QCOMPARE(numeri(colonne),
        QList<int>(
            { 1111, 1131, 1110, 1112, 1119, 1100, 1115, 1114, 1120, 1116, 1126, 1117, 1118 }));
    // The columns exist but all start hidden; numeri() above has shown that the list itself is not
    // empty.
    QCOMPARE(visibili(colonne), QList<int>());
    for (const int ncd : { 1111, 1110, 1114 })
        QVERIFY(colonne.GetColonnaByNcd(ncd).GetDefCampo().maiuscolo);
    for (const int ncd : { 1100, 1115, 1126, 1117 })
        QCOMPARE(colonne.GetColonnaByNcd(ncd).GetDefCampo().arrotonda.decimals(), 3);
    // These columns keep two decimals and round half up, even though the amounts of this book have
    // three.
    for (const int ncd : { 1112, 1119, 1116 }) {
        const CArrotonda a = colonne.GetColonnaByNcd(ncd).GetDefCampo().arrotonda;
        QCOMPARE(a.decimals(), 2);
        QCOMPARE(a.roundType(), int(CArrotonda::ARROT_HALF_UP));
    }
    // Protected as long as the user may not edit it; the second half of the test switches the
    // option on and expects the protection gone.
    QVERIFY(colonne.GetColonnaByNcd(1131).IsDiSistemaProtetto());
    QCOMPARE(colonne.GetColonnaByNcd(1111).GetAllineamento(), 2);
    // The limit of this column lies below 101, so the value must be refused as too high and not
    // cut down.
    QString valore = QStringLiteral("101");
    QCOMPARE(colonne.GetColonnaByNcd(1116).GetDefCampo().TestaValore(valore), ERRCD_SUPERIOREMAX);
    valore = QStringLiteral("3");
    QCOMPARE(colonne.GetColonnaByNcd(1131).GetDefCampo().TestaValore(valore), ERRCD_SUPERIOREMAX);

    libro.motore->datiBaseConta.ConContiMinuscolo = true;
    libro.motore->datiBaseConta.utenteModificaIvaImportoBaseIs = true;
    // The list made before does not follow the changed settings. The columns have to be created
    // again for the two options to reach their definitions.
    colonne = libro.motore->CreateCampiIvaMov();
    QVERIFY(!colonne.GetColonnaByNcd(1114).GetDefCampo().maiuscolo);
    QVERIFY(!colonne.GetColonnaByNcd(1131).IsDiSistemaProtetto());
}

void ContBaseTabelleIvaTest::vatCodesTable()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    // Chosen to be 4 so that column 1021 can be seen to follow the currency decimals, checked
    // further down.
    opzioni.decimaliDivisa = 4;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    KDTabDati* iva = libro.motore->tabIvaCod;
    QVERIFY(iva);
    // A new file gets the VAT codes table with a single row, and field 1011 is the key.
    QCOMPARE(iva->GetNrRighe(), 1);
    QCOMPARE(iva->NrCampoChiaveGet(), 1011);
    const ColonneVisteContainer& viste = iva->GetVisteList();
    QVERIFY(viste.VistaExist(1));
    QVERIFY(viste.VistaExist(10));
    QCOMPARE(viste.GetDefaultNrVista(), 1);
    QCOMPARE(visibili(viste.GetVista(1)),
        QList<int>({ 1010, 1011, 1012, 1013, 1022, 1015, 1018, 1016, 1019, 1026, 1017 }));
    // View 10 has the columns of view 1 in the same order plus four more: 1027, 1023, 1021 and
    // 1020.
    QCOMPARE(visibili(viste.GetVista(10)),
        QList<int>({ 1010, 1011, 1012, 1027, 1013, 1022, 1023, 1015, 1018, 1016, 1019, 1026, 1017,
            1021, 1020 }));
    const ColonnaList campi = viste.GetVista(10);
    QCOMPARE(campi.GetColonnaByNcd(1021).GetDefCampo().arrotonda.decimals(), 4);
    // One hundredth above 100, to test the upper limit closely.
    QString valore = QStringLiteral("100.01");
    QCOMPARE(campi.GetColonnaByNcd(1026).GetDefCampo().TestaValore(valore), ERRCD_SUPERIOREMAX);
    valore = QStringLiteral("3");
    QCOMPARE(campi.GetColonnaByNcd(1027).GetDefCampo().TestaValore(valore), ERRCD_SUPERIOREMAX);

    // A file without VAT has no VAT codes table.
    OpzioniCreaCartella senzaIva = LibroContabile::opzioniDoppiaIva();
    senzaIva.tipo = CartellaAppDes(100, 100, 130);
    LibroContabile semplice(senzaIva);
    QVERIFY(semplice.valido());
    // Checked from both sides: the engine has no pointer to the table, and the document has no
    // table 110 either.
    QVERIFY(!semplice.motore->tabIvaCod);
    QVERIFY(!semplice.cartella->GetTabDati(110));
}

void ContBaseTabelleIvaTest::itemsTable_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QList<int>>("campi");
    QTest::addColumn<QList<int>>("importi");
    QTest::newRow("no VAT, one currency")
        << 100
        << QList<int>({ 1010, 1011, 1012, 103, 1013, 1014, 1015, 1018, 1019, 1020, 1040, 1041, 1042,
               1050, 1051, 1052 })
        << QList<int>({ 1010, 1011, 1012, 1013, 1018, 1040, 1041, 1042, 1050, 1051, 1052 });
    // Compared with the first row, the fields 1016, 1017, 1043, 1044, 1053 and 1054 are added. All
    // but 1016 are also visible in view 12.
    QTest::newRow("VAT and several currencies")
        << 130
        << QList<int>({ 1010, 1011, 1012, 103, 1013, 1014, 1015, 1017, 1016, 1018, 1019, 1020, 1040,
               1041, 1042, 1043, 1044, 1050, 1051, 1052, 1053, 1054 })
        << QList<int>({ 1010, 1011, 1012, 1013, 1017, 1018, 1040, 1041, 1042, 1043, 1044, 1050,
               1051, 1052, 1053, 1054 });
}

void ContBaseTabelleIvaTest::itemsTable()
{
    QFETCH(int, numero);
    QFETCH(QList<int>, campi);
    QFETCH(QList<int>, importi);
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(100, numero, 130);
    // The table has to be asked for before the book is built, since the constructor creates the
    // tables.
    opzioni.conTabArticoli = true;
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    KDTabDati* items = libro.motore->tabItems;
    QVERIFY(items);
    const ColonneVisteContainer& viste = items->GetVisteList();
    QCOMPARE(viste.GetDefaultNrVista(), 1);
    const ColonnaList base = viste.GetVista(1);
    QCOMPARE(numeri(base), campi);
    QCOMPARE(visibili(viste.GetVista(12)), importi);
    // Stored with four decimals but shown with the format 0.00, so the display has fewer decimals
    // than the stored value may have.
    for (const int ncd : { 1019, 1020, 1040, 1041, 1050, 1051 }) {
        const TipoColonna c = base.GetColonnaByNcd(ncd);
        QCOMPARE(c.GetDefCampo().arrotonda.decimals(), 4);
        QCOMPARE(c.GetFormato(), QStringLiteral("0.00"));
    }
    QCOMPARE(base.GetColonnaByNcd(1042).GetDefCampo().arrotonda.decimals(), 2);
    QVERIFY(base.GetColonnaByNcd(1050).IsDiSistemaProtetto());
    // Column 1043 is there just in the file with several currencies, hence the condition; it
    // carries 12 decimals.
    if (numero == 130)
        QCOMPARE(base.GetColonnaByNcd(1043).GetDefCampo().arrotonda.decimals(), 12);
}

KIVARA_REGISTER_TEST(ContBaseTabelleIvaTest)
#include "tst_contbase_tabelleiva.moc"
