/*
 * Creates double-entry accounting documents from creation options and compares their tables with
 * lists written out here: which tables exist, their columns, views, fixed rows and what a cell
 * accepts. Small helpers reduce a table or view to a list of field or view numbers, so one
 * comparison covers content and order together. The expected lists are joined from pieces that
 * depend on two flags, VAT and several currencies, which follow from the middle number of the
 * document type. The last two tests also write the document to a temporary folder and read it into
 * a second one. The translator is shared by the whole process and is released after each test.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/carrotonda.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using Campi = QList<int>;

// Only the middle number of the type varies: 110 has VAT, 120 has currencies, 130 has both and 100
// has neither. The language is fixed to US English because the tests compare names and
// descriptions with English literals.
OpzioniCreaCartella opzioni(int numero)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, numero, 100);
    o.lingua = QLocale(QLocale::English, QLocale::UnitedStates);
    o.utenteModificaIvaImportoBaseIs = false;
    return o;
}

std::unique_ptr<KivCartella> nuovo(const OpzioniCreaCartella& o)
{
    return DocumentBuilder(o).programEngine().build();
}

// Gives null both when the document was not built and when its engine is of another class, so one
// QVERIFY on the result covers both before the engine is used.
ContDoppia* motore(const std::unique_ptr<KivCartella>& cartella)
{
    return cartella ? qobject_cast<ContDoppia*>(cartella->GetKivAction()) : nullptr;
}

// Lists field numbers in column order, with hidden columns unless soloVisibili is set. A column
// that is missing, added or moved therefore changes the result.
Campi colonne(const ColonnaList& lista, bool soloVisibili)
{
    Campi ncd;
    for (int i = 0; i < lista.length(); ++i) {
        const TipoColonna c = lista.GetColonnaAtPosition(i);
        if (!soloVisibili || c.IsVisible())
            ncd << c.GetNrCampoDati();
    }
    return ncd;
}

// Keeps the order in which the views are stored, which is not numeric: an accounts table with
// currencies gives 1, 12, 17, 19, 13, 14, 18, 16.
Campi numeriViste(const KDTabDati* tabella)
{
    Campi nr;
    for (int i = 0; i < tabella->GetVisteList().CountViste(); ++i)
        nr << tabella->GetVisteList().GetVistaAt(i).GetNrVista();
    return nr;
}

// Here vista is the number of the view, such as 12, and not its position in the list as GetVistaAt
// takes it.
Campi visibili(const KDTabDati* tabella, int vista)
{
    return colonne(tabella->GetVisteList().GetVista(vista), true);
}

bool orizzontale(const KDTabDati* tabella, int vista)
{
    return tabella->GetVisteList().GetVista(vista).GetDefStruTabStampa().stOrizzontale;
}

// Lets an expected list be written as one sum. When the condition is false the piece is empty and
// the order of the others is unchanged.
Campi seSi(bool condizione, const Campi& c)
{
    return condizione ? c : Campi();
}

// Adds one entry per row, empty cells included, so an index in the result is also the row number.
QStringList colonnaTesti(KDTabDati* tabella, int ncd)
{
    QStringList out;
    for (int i = 0; i < tabella->GetNrRighe(); ++i) {
        // Declared inside the loop so that a cell that yields nothing gives an empty text and not
        // the text of the row before.
        QString testo;
        tabella->CampoDatiGet(i, ncd, testo);
        out << testo;
    }
    return out;
}

// Builds no Budget table, as if the document could not take it.
class ContDoppiaSenzaBudget : public ContDoppia
{
public:
    using ContDoppia::ContDoppia;
    KDTabDati* CreateUnitBudget() const override { return nullptr; }
};

// Field numbers that open the full column lists of the accounts and totals tables. Most views hide
// them; the main accounts view shows 4.
const Campi base { 1, 2, 4 };

} // namespace

// Each test builds its own document, so no test relies on what another left behind. A slot ending
// in _data supplies the rows for the slot of the same name, which reads them with QFETCH under the
// same column names.
class ContDoppiaTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void tableSetOfEachType_data();
    void tableSetOfEachType();
    void tableSetWithBudgetAndItems();
    void refusedTableFailsTheNewFile();
    void optionsTheFileCannotFollowAreTakenSilently_data();
    void optionsTheFileCannotFollowAreTakenSilently();
    void accountsColumnsAndViews_data();
    void accountsColumnsAndViews();
    void accountsColumnSettings();
    void accountsWithAddressesLowerCaseAndBudget();
    void transactionsColumnsAndViews_data();
    void transactionsColumnsAndViews();
    void transactionsValueRules();
    void totalsTableFixedRows();
    void exchangeRatesTable();
    void newFileSavesAndReloads();
    void textsFollowTheLanguageOfCreation();
};

// Qt Test calls this after each test function and each data row, even a failed one. Without it the
// German translator loaded by the last test could remain active after a check there stops the
// function early.
void ContDoppiaTablesTest::cleanup()
{
    LanguageDll::ReleaseInstance();
}

// Types 140 and 150 carry the same flags as 120 and 130, so the same set of tables is expected for
// them.
void ContDoppiaTablesTest::tableSetOfEachType_data()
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

void ContDoppiaTablesTest::tableSetOfEachType()
{
    QFETCH(int, numero);
    QFETCH(bool, conIva);
    QFETCH(bool, multi);
    const auto cartella = nuovo(opzioni(numero));
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    QCOMPARE(m->datiBaseConta.TipoContabilita, 1);
    QCOMPARE(m->datiBaseConta.ConIva, conIva);
    QCOMPARE(m->datiBaseConta.ConMultidivisa, multi);
    QVERIFY(!m->cambioDivisa2Pronto);
    QCOMPARE(cartella->GetTabellaIniziale(), 103);

    Campi ids;
    Campi ordini;
    for (int i = 0; i < cartella->GetKivDataUnitCount(); ++i) {
        const KivDataUnit* unit = cartella->GetKivDataUnitAt(i);
        if (unit->GetId() == 50)
            continue; // the system keys
        // The two lists are filled side by side: ids records the sequence of the units in the
        // document, ordini the number that decides where each is displayed.
        ids << unit->GetId();
        ordini << unit->GetOrdineVisualizzazione();
    }
    // The two VAT tables are not neighbours: 110 comes before the exchange rates, 111 closes the
    // list. Type 130 gives 100, 103, 150, 110, 105, 120, 111, while type 120 gives 100, 103, 150,
    // 105, 120.
    QCOMPARE(ids,
        Campi({ 100, 103, 150 }) + seSi(conIva, Campi({ 110 })) + seSi(multi, Campi({ 105 }))
            + Campi({ 120 }) + seSi(conIva, Campi({ 111 })));
    // Matches the ids one to one: 150 has order 5, 110 has 6, 105 has 7, 120 has 30 and 111 has
    // 31. A table that is left out leaves a gap and the others keep their numbers.
    QCOMPARE(ordini,
        Campi({ 1, 3, 5 }) + seSi(conIva, Campi({ 6 })) + seSi(multi, Campi({ 7 })) + Campi({ 30 })
            + seSi(conIva, Campi({ 31 })));
    QCOMPARE(m->tabConti, cartella->GetTabDati(100));
    QCOMPARE(m->tabMov, cartella->GetTabDati(103));
    QCOMPARE(m->tabTotali, cartella->GetTabDati(150));
    // Types without currencies have no table 105, so there this line requires the engine's pointer
    // to agree with the lookup of an absent table.
    QCOMPARE(m->tabCambi, cartella->GetTabDati(105));
    for (KDTabDati* t : { m->tabConti, m->tabMov, m->tabTotali }) {
        QVERIFY(t->IsSalvaConRighe());
        QVERIFY(t->IsVisibile());
        QCOMPARE(t->GetVisteList().GetDefaultNrVista(), 1);
    }
}

void ContDoppiaTablesTest::tableSetWithBudgetAndItems()
{
    OpzioniCreaCartella o = opzioni(130);
    o.conTabBudget = true;
    o.conTabArticoli = true;
    o.conColonneDatev = true;
    const auto cartella = nuovo(o);
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    Campi ids;
    Campi ordini;
    // Skips the system keys by position, where tableSetOfEachType skips them by id. The list below
    // has no 50, so the test fails if they are not the first unit.
    for (int i = 1; i < cartella->GetKivDataUnitCount(); ++i) {
        ids << cartella->GetKivDataUnitAt(i)->GetId();
        ordini << cartella->GetKivDataUnitAt(i)->GetOrdineVisualizzazione();
    }
    QCOMPARE(ids, Campi({ 100, 103, 150, 106, 107, 110, 105, 120, 111 }));
    // Creation and display order differ here: the budget table 106 is created after the totals
    // table 150 but has order 4 against 5, so it is displayed before it.
    QCOMPARE(ordini, Campi({ 1, 3, 5, 4, 8, 6, 7, 30, 31 }));
    QVERIFY(m->ColonneDatevExist());
}

void ContDoppiaTablesTest::refusedTableFailsTheNewFile()
{
    MsgMgr messaggi;
    messaggi.SetTestMode(true);
    // Declared after messaggi and so destroyed before it, which keeps the message manager alive
    // for as long as managers may refer to it.
    ScopedManagers managers;
    managers.set(&messaggi);
    OpzioniCreaCartella o = opzioni(100);
    o.conTabBudget = true;
    // Assembled by hand and not through nuovo(), because the engine has to be the subclass that
    // refuses the budget table.
    KivCartella cartella(o);
    auto* m = new ContDoppiaSenzaBudget(&cartella, o);
    // The engine has to be in place before the units are created, since the budget table is
    // requested from its CreateUnitBudget.
    cartella.SetKivAction(m);
    QVERIFY(!cartella.CreateAllDataUnits(o));
    QVERIFY(!m->tabBudget);
    QVERIFY(!cartella.GetTabDati(106));
    // One refused table must produce exactly one message, and that message must be tied to this
    // document.
    QCOMPARE(messaggi.GetListaMessaggi().size(), 1);
    QCOMPARE(messaggi.GetListaMessaggi().first().cartella, &cartella);
}

// Each row spoils one option and leaves the other two at usable values, so a failure points to a
// single option.
void ContDoppiaTablesTest::optionsTheFileCannotFollowAreTakenSilently_data()
{
    QTest::addColumn<int>("decimali");
    QTest::addColumn<int>("decimaliDivisa");
    QTest::addColumn<int>("arrotondamento");
    QTest::newRow("amount decimals too many") << 40 << 2 << int(CArrotonda::ARROT_HALF_UP);
    QTest::newRow("currency decimals negative") << 2 << -1 << int(CArrotonda::ARROT_HALF_UP);
    QTest::newRow("unknown rounding") << 2 << 2 << 99;
}

void ContDoppiaTablesTest::optionsTheFileCannotFollowAreTakenSilently()
{
    QFETCH(int, decimali);
    QFETCH(int, decimaliDivisa);
    QFETCH(int, arrotondamento);
    MsgMgr messaggi;
    messaggi.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messaggi);
    // Type 130 has both currencies and VAT, so the exchange rate table 105 and the VAT table 111
    // must appear in spite of the unusable option.
    OpzioniCreaCartella o = opzioni(130);
    o.decimaliImporto = decimali;
    o.decimaliDivisa = decimaliDivisa;
    o.tipoArrotondamento = arrotondamento;
    o.conIndirizziInTabConti = true;
    const auto cartella = nuovo(o);
    QVERIFY(cartella);
    QVERIFY(cartella->GetTabDati(105));
    QVERIFY(cartella->GetTabDati(111));
    // Silently means that the document is complete and that not a single message was recorded.
    QCOMPARE(messaggi.GetListaMessaggi().size(), 0);
}

// The counts follow from the pieces of the expected list: VAT adds 2 columns to the 28 plain ones,
// currencies add 1 + 2 + 3 + 7 = 13, and both together give 28 + 2 + 13 = 43.
void ContDoppiaTablesTest::accountsColumnsAndViews_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("conIva");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("quante");
    QTest::newRow("plain") << 100 << false << false << 28;
    QTest::newRow("VAT") << 110 << true << false << 30;
    QTest::newRow("currencies") << 120 << false << true << 41;
    QTest::newRow("currencies and VAT") << 130 << true << true << 43;
}

void ContDoppiaTablesTest::accountsColumnsAndViews()
{
    QFETCH(int, numero);
    QFETCH(bool, conIva);
    QFETCH(bool, multi);
    QFETCH(int, quante);
    const auto cartella = nuovo(opzioni(numero));
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    KDTabDati* conti = m->tabConti;
    QCOMPARE(conti->GetNameXML(), QStringLiteral("Accounts"));
    QCOMPARE(conti->NrCampoChiaveGet(), 1011);
    // A new accounts table starts with a single row, and the next check requires that row to be
    // empty.
    QCOMPARE(conti->GetNrRighe(), 1);
    QVERIFY(conti->GetRigheMap(KDTabDati::ListaBase)->at(0)->IsRigaVuota());
    QVERIFY(!conti->IsTabProtetta());

    // Every view holds all the columns in this same order; views differ in which ones are visible,
    // not in which ones exist. A new column has to be added here and in the counts of the data
    // rows.
    const Campi attese = base + Campi({ 1010, 1011, 1012, 103, 1021 })
        + seSi(multi, Campi({ 1062 })) + seSi(conIva, Campi({ 1042, 1017 }))
        + Campi({ 1040, 1041, 1013, 1014, 1015, 1016 }) + seSi(multi, Campi({ 1050, 1051 }))
        + Campi({ 1024, 1026, 1027 }) + seSi(multi, Campi({ 1060, 1061, 1052 })) + Campi({ 1025 })
        + seSi(multi, Campi({ 1053, 1054, 1055, 1056, 1057, 1058, 1059 }))
        + Campi({ 1035, 1036, 1037, 1038, 1039, 1030, 1031, 1032, 1034, 1033 });
    // Tests the expected list itself, so a slip in one of its conditional pieces shows up before
    // the table is blamed for it.
    QCOMPARE(attese.size(), quante);
    for (int i = 0; i < conti->GetVisteList().CountViste(); ++i)
        QCOMPARE(colonne(conti->GetVisteList().GetVistaAt(i), false), attese);

    QCOMPARE(numeriViste(conti),
        Campi({ 1, 12 }) + seSi(multi, Campi({ 17, 19 })) + Campi({ 13, 14, 18, 16 }));
    // The currency columns fall in two places, 1050 and 1051 after 1014 and 1052 after 1024, so
    // the two cases are written out as whole lists.
    QCOMPARE(visibili(conti, 1),
        multi ? Campi({ 4, 1010, 1011, 1012, 1013, 1014, 1050, 1051, 1024, 1052, 1025 })
              : Campi({ 4, 1010, 1011, 1012, 1013, 1014, 1024, 1025 }));
    QCOMPARE(visibili(conti, 12), Campi({ 1011, 1012, 1024, 1026, 1027, 1025 }));
    QCOMPARE(visibili(conti, 13), Campi({ 1011, 1012, 1025, 1035, 1036 }));
    QCOMPARE(visibili(conti, 14), Campi({ 1011, 1012, 1025, 1037, 1038 }));
    QCOMPARE(visibili(conti, 18),
        Campi({ 1011, 1012, 103, 1021 }) + seSi(multi, Campi({ 1062 }))
            + seSi(conIva, Campi({ 1042, 1017 })) + Campi({ 1040, 1041 }));
    QCOMPARE(visibili(conti, 16), Campi({ 1010, 1011, 1012, 1025 }));
    if (multi) {
        QCOMPARE(visibili(conti, 17), Campi({ 1011, 1012, 1050, 1052, 1025, 1053, 1054 }));
        QCOMPARE(visibili(conti, 19), Campi({ 1011, 1012, 1055, 1056, 1057, 1058, 1059 }));
    }
    for (const int vista : numeriViste(conti)) {
        // Views 17 and 19 exist only with currencies, so the flag really decides for view 1 alone:
        // landscape with currencies, portrait without.
        const bool attesa = multi && (vista == 1 || vista == 17 || vista == 19);
        QCOMPARE(orizzontale(conti, vista), attesa);
    }
    const QStringList nomi { "Base", "Transaction", "Budget", "Previous", "Other", "Print" };
    QStringList trovati;
    // Listed in the order of nomi, since the names found are compared as one list. The document is
    // in English, so the XML name and the displayed name must be equal; with a translation they
    // differ.
    for (const int vista : { 1, 12, 13, 14, 18, 16 }) {
        const ColonnaList v = conti->GetVisteList().GetVista(vista);
        QCOMPARE(v.GetNomeVistaXML(), v.GetNomeVista());
        QCOMPARE(v.GetDefStruTabStampa().csIntestTab1, v.GetNomeVista());
        QVERIFY(v.IsDiSistema());
        trovati << v.GetNomeVistaXML();
    }
    QCOMPARE(trovati, nomi);
}

void ContDoppiaTablesTest::accountsColumnSettings()
{
    const auto cartella = nuovo(opzioni(130));
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    KDTabDati* conti = m->tabConti;
    const auto colonna = [conti](int ncd) { return conti->GetColonna(ncd); };
    // Opening in base currency follows from the opening in currency.
    QVERIFY(colonna(1024).IsDiSistemaProtetto());
    // Without a budget table 1035 can be edited. accountsWithAddressesLowerCaseAndBudget expects
    // it to be protected once that table exists.
    QVERIFY(!colonna(1051).IsDiSistemaProtetto());
    QVERIFY(!colonna(1035).IsDiSistemaProtetto());
    for (const int ncd : { 1026, 1027, 1025, 1052, 1053, 1059, 1036, 1038, 1030, 1033 })
        QVERIFY2(colonna(ncd).IsDiSistemaProtetto(), qPrintable(QString::number(ncd)));
    QCOMPARE(colonna(1050).GetAllineamento(), 2);
    QCOMPARE(colonna(1013).GetAllineamento(), 2);
    // Compared with the engine's own currency rounding and not with a fixed number, so the check
    // holds if the default decimals change.
    QCOMPARE(colonna(1051).GetDefCampo().arrotonda.decimals(),
        m->datiBaseConta.ArrotondaDivisa.decimals());
    const TipoColonna disabilita = colonna(1021);
    QCOMPARE(disabilita.GetNomeCampoXML(), QStringLiteral("Disable"));
    QCOMPARE(disabilita.GetDescrizione(), QStringLiteral("Disable account or group"));
    QCOMPARE(colonna(1059).GetIntestazione1(), QStringLiteral("Calclulated balance"));
    QCOMPARE(colonna(1062).GetNomeCampoXML(), QStringLiteral("AccountExchangeDifference"));

    // What the user types is checked by the columns' definitions.
    const struct
    {
        int ncd;
        QString scritto;
        bool accettato;
        QString memorizzato;
    } casi[] = {
        { 1011, "abc", true, "ABC" },
        { 1050, "eur", true, "EUR" },
        { 1013, "12", true, "1" },
        { 1014, QString(300, QLatin1Char('g')), true, QString(256, QLatin1Char('G')) },
        { 1021, "3", false, "" },
        { 1021, "-1", false, "" },
        { 1021, "2", true, "2" },
        { 1021, "0", true, "" },
    };
    // All cases write to row 0 in sequence, so order matters for field 1021: 3 and -1 are refused
    // and leave it empty, 2 is stored, and 0 is accepted but reads back as an empty text. Field
    // 1013 keeps one character, so 12 becomes 1, and 1014 cuts 300 letters to 256.
    for (const auto& c : casi) {
        QString valore = c.scritto;
        QString prima;
        // Read before the attempt, because a refused text must leave the cell exactly as it was.
        conti->CampoDatiGet(0, c.ncd, prima);
        QCOMPARE(conti->CampoDatiSet(0, c.ncd, valore), c.accettato);
        QString letto;
        conti->CampoDatiGet(0, c.ncd, letto);
        QCOMPARE(letto, c.accettato ? c.memorizzato : prima);
    }

    // The print view widens two columns and leaves the group out of print.
    const ColonnaList stampa = conti->GetVisteList().GetVista(16);
    QVERIFY(stampa.GetColonnaByNcd(1010).IsExcludeFromPrint());
    QCOMPARE(stampa.GetColonnaByNcd(1012).GetLargUnit(), 900);
    QCOMPARE(stampa.GetColonnaByNcd(1025).GetLargUnit(), 320);
    // The same columns in the main view keep their own settings, 600 against 900 and 250 against
    // 320, which shows that width and print exclusion belong to the view and not to the field.
    const ColonnaList principale = conti->GetVisteList().GetVista(1);
    QVERIFY(!principale.GetColonnaByNcd(1010).IsExcludeFromPrint());
    QCOMPARE(principale.GetColonnaByNcd(1012).GetLargUnit(), 600);
    QCOMPARE(principale.GetColonnaByNcd(1025).GetLargUnit(), 250);
}

void ContDoppiaTablesTest::accountsWithAddressesLowerCaseAndBudget()
{
    OpzioniCreaCartella o = opzioni(100);
    o.conIndirizziInTabConti = true;
    o.conContiMinuscolo = true;
    o.conTabBudget = true;
    const auto cartella = nuovo(o);
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    KDTabDati* conti = m->tabConti;
    const Campi tutte = colonne(conti->GetVisteList().GetVista(1), false);
    // The address option appends its 27 columns behind the 28 plain ones: index 27 is still 1033,
    // the last plain column, and index 28 is 1100, the first added one.
    QCOMPARE(tutte.size(), 28 + 27);
    QCOMPARE(tutte.at(27), 1033);
    QCOMPARE(tutte.at(28), 1100);
    QCOMPARE(numeriViste(conti), Campi({ 1, 12, 13, 14, 18, 16, 21 }));
    QVERIFY(orizzontale(conti, 21));
    QVERIFY(visibili(conti, 21).contains(1116));
    // The budget table turns this column from an editable into a protected one.
    QVERIFY(m->tabConti->GetColonna(1035).IsDiSistemaProtetto());
    // With the lower case option these fields must not raise the letter, as they otherwise do when
    // abc becomes ABC. A single letter also fits 1013, which keeps one character.
    for (const int ncd : { 1010, 1011, 1013, 1014 }) {
        QString valore = QStringLiteral("a");
        QVERIFY(conti->CampoDatiSet(0, ncd, valore));
        QCOMPARE(valore, QStringLiteral("a"));
    }
    // The option reaches the account field of the transactions too, which otherwise turns x1 into
    // X1.
    QString conto = QStringLiteral("x");
    QVERIFY(m->tabMov->CampoDatiSet(0, 1350, conto));
    QCOMPARE(conto, QStringLiteral("x"));
}

// VAT adds 13 columns and currencies add 4, and the two do not influence each other: 34 + 13 + 4 =
// 51.
void ContDoppiaTablesTest::transactionsColumnsAndViews_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("conIva");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("quante");
    QTest::newRow("plain") << 100 << false << false << 34;
    QTest::newRow("VAT") << 110 << true << false << 47;
    QTest::newRow("currencies") << 120 << false << true << 38;
    QTest::newRow("currencies and VAT") << 130 << true << true << 51;
}

void ContDoppiaTablesTest::transactionsColumnsAndViews()
{
    QFETCH(int, numero);
    QFETCH(bool, conIva);
    QFETCH(bool, multi);
    QFETCH(int, quante);
    const auto cartella = nuovo(opzioni(numero));
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    KDTabDati* mov = m->tabMov;
    QCOMPARE(mov->GetNameXML(), QStringLiteral("Transactions"));
    QCOMPARE(mov->NrCampoChiaveGet(), 0);
    QCOMPARE(mov->GetNrRighe(), 1);
    QCOMPARE(colonne(mov->GetVisteList().GetVista(1), false).size(), quante);

    QCOMPARE(numeriViste(mov), Campi({ 1 }) + seSi(conIva, Campi({ 14 })) + Campi({ 15, 12, 13 }));
    // Every view of this table starts from these columns, 6 without currencies and 9 with them,
    // and adds its own.
    const Campi visibiliBase = Campi({ 1010, 1011, 1012, 1350, 1351 })
        + seSi(multi, Campi({ 1371, 1370, 1372 })) + Campi({ 1352 });
    QCOMPARE(visibili(mov, 1), visibiliBase + seSi(conIva, Campi({ 1111, 1112, 1117 })));
    if (conIva) {
        QCOMPARE(visibili(mov, 14),
            visibiliBase
                + Campi({ 1111, 1131, 1112, 1119, 1100, 1115, 1114, 1116, 1126, 1117, 1118 }));
        QVERIFY(orizzontale(mov, 14));
    }
    QCOMPARE(visibili(mov, 15), visibiliBase + Campi({ 1020, 1021, 1022 }));
    // Checked by number and membership only, so the place of 1031 and 1016 among the others is
    // left open. With currencies the view has 9 + 2 = 11 visible columns.
    const Campi scadenze = visibili(mov, 12);
    QCOMPARE(scadenze.size(), visibiliBase.size() + 2);
    QVERIFY(scadenze.contains(1031) && scadenze.contains(1016));
    QCOMPARE(visibili(mov, 13), visibiliBase + Campi({ 1050, 1051 }));
    // View 14 is left out because it is landscape whenever it exists, even without currencies.
    for (const int vista : { 1, 15, 12, 13 })
        QCOMPARE(orizzontale(mov, vista), multi);
    QCOMPARE(mov->GetVisteList().GetVista(15).GetNomeVistaXML(), QStringLiteral("CostCenters"));
    QCOMPARE(mov->GetVisteList().GetVista(12).GetNomeVistaXML(), QStringLiteral("DueDates"));
    QCOMPARE(mov->GetVisteList().GetVista(13).GetNomeVistaXML(), QStringLiteral("Lock"));
    // The blank at the end belongs to the compared heading.
    QCOMPARE(mov->GetColonna(1350).GetIntestazione1(), QStringLiteral("Debit A/C "));
}

void ContDoppiaTablesTest::transactionsValueRules()
{
    const auto cartella = nuovo(opzioni(130));
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    KDTabDati* mov = m->tabMov;
    const struct
    {
        int ncd;
        QString scritto;
        bool accettato;
        QString memorizzato;
    } casi[] = {
        // A typed negative amount or rate is refused: the cell keeps what it
        // had rather than storing the other sign.
        { 1352, "7", true, "7.00" },
        { 1352, "-5", false, "7.00" },
        { 1371, "7", true, "7.00" },
        { 1371, "-5", false, "7.00" },
        { 1372, "-1", false, "" },
        { 1373, "-100", true, "-100.000000000000" },
        // A rate typed in a row of the base currency is 1; one of a currency
        // without rates is kept as typed, to its 12 decimals.
        { 1372, "1.5", true, "1" },
        { 1370, "usd", true, "USD" },
        { 1372, "1.1234567890123456", true, "1.123456789012" },
        { 1350, "x1", true, "X1" },
    };
    // The cases share row 0 and build on each other, so their order must stay. The refused -5 has
    // to find the 7.00 stored just before. The rate 1.5 becomes 1 while no currency is entered;
    // once 1370 holds USD, the long rate is kept and cut to 1.123456789012. Here memorizzato is
    // the expected content after a refusal as well.
    for (const auto& c : casi) {
        QString valore = c.scritto;
        QCOMPARE(mov->CampoDatiSet(0, c.ncd, valore), c.accettato);
        QString letto;
        mov->CampoDatiGet(0, c.ncd, letto);
        QCOMPARE(letto, c.memorizzato);
    }
    // The display format shows 6 decimals although the cell stores up to 12, so format and stored
    // precision are checked apart.
    QCOMPARE(mov->GetColonna(1372).GetFormato(), QStringLiteral("0.000000"));
    QCOMPARE(mov->GetColonna(1373).GetFormato(), QStringLiteral("0.00"));
    QVERIFY(mov->GetColonna(1373).IsDiSistemaProtetto());
    QCOMPARE(mov->GetColonna(1370).GetAllineamento(), 2);
}

void ContDoppiaTablesTest::totalsTableFixedRows()
{
    const auto cartella = nuovo(opzioni(100));
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    KDTabDati* totali = m->tabTotali;
    QVERIFY(totali);
    QCOMPARE(totali->GetNameXML(), QStringLiteral("Totals"));
    QVERIFY(totali->IsTabProtetta());
    QCOMPARE(totali->NrCampoChiaveGet(), 1010);
    // Twelve groups and a closing row without one, 13 rows in all. The position in this list is
    // the row number that the later checks use.
    QCOMPARE(colonnaTesti(totali, 1010),
        QStringList({ "1", "2", "01", "3", "4", "02", "00", "5", "6", "7", "8", "9", "" }));
    // The entries name other rows of column 1010: 1 and 2 point to 01, 3 and 4 point to 02, and 01
    // and 02 both point to 00. The remaining rows point nowhere.
    QCOMPARE(colonnaTesti(totali, 1014),
        QStringList({ "01", "01", "00", "02", "02", "00", "", "", "", "", "", "", "" }));
    QStringList tieni;
    for (int i = 0; i < 12; ++i)
        tieni << QStringLiteral("1");
    tieni << QString();
    QCOMPARE(colonnaTesti(totali, 1019), tieni);
    const QStringList descrizioni = colonnaTesti(totali, 1012);
    QCOMPARE(descrizioni.at(0), QStringLiteral("Total Assets"));
    QCOMPARE(descrizioni.at(5), QStringLiteral("Loss(+)  Profit(-) from Profit & Loss Statement"));
    QCOMPARE(descrizioni.at(6), QStringLiteral("Difference should be = 0 (or empty)"));
    QCOMPARE(descrizioni.at(11), QStringLiteral("Total class 9"));
    // The joined text is empty only if the cell is empty in every row, so one comparison covers
    // the whole column.
    for (const int ncd : { 1018, 1020, 1024, 1025 })
        QCOMPARE(colonnaTesti(totali, ncd).join(QString()), QString());
    // Here 1024 is a row style, unrelated to the field 1024 in the line above. The closing empty
    // row must have it too.
    for (int i = 0; i < totali->GetNrRighe(); ++i)
        QCOMPARE(totali->GetStileNrRiga(i), 1024);

    const struct
    {
        const char* gruppo;
        int riga;
    } chiavi[] = { { ContDoppia::TOT_TEIDDIFF, 6 }, { ContDoppia::TOT_TEIDUT1, 2 },
        { ContDoppia::TOT_TEIDUT2, 5 }, { ContDoppia::TOT_TEID1, 0 }, { ContDoppia::TOT_TEID4, 4 },
        { ContDoppia::TOT_TEID5, 7 }, { ContDoppia::TOT_TEID9, 11 } };
    // Ties the constants of the engine to the rows: each must be found as a key in column 1010 at
    // the given position. Moving a fixed row or changing its group breaks this check.
    for (const auto& c : chiavi) {
        // Starts at -1 because 0 is a valid answer, expected for TOT_TEID1; a row number that was
        // never set cannot pass for it.
        int riga = -1;
        QVERIFY(totali->GetNrRiga(1010, QString::fromLatin1(c.gruppo), riga));
        QCOMPARE(riga, c.riga);
    }

    QCOMPARE(numeriViste(totali), Campi({ 1, 12 }));
    QCOMPARE(visibili(totali, 1), Campi({ 1010, 1012, 1014, 1024, 1025 }));
    QCOMPARE(visibili(totali, 12), Campi({ 1010, 1012, 1014, 1024, 1025, 1018, 1019, 1020 }));
    QCOMPARE(colonne(totali->GetVisteList().GetVista(1), false),
        base + Campi({ 1010, 1012, 1014, 1024, 1025, 1018, 1019, 1020 }));
    QVERIFY(totali->GetColonna(1010).GetDefCampo().maiuscolo);
    QVERIFY(totali->GetColonna(1014).GetDefCampo().maiuscolo);
    QVERIFY(totali->GetColonna(1010).IsDiSistemaProtetto());
    QVERIFY(!totali->GetColonna(1012).IsDiSistemaProtetto());
    QVERIFY(totali->GetColonna(1025).IsDiSistemaProtetto());
    QCOMPARE(totali->GetColonna(1018).GetIntestazione1(), QStringLiteral("Tot"));
    QVERIFY(totali->GetColonna(1012).IsDiSistema());
    // The report columns are neither system columns nor protected; both views agree.
    for (const int vista : { 1, 12 }) {
        const ColonnaList& lista = totali->GetVisteList().GetVista(vista);
        for (const int ncd : { 1018, 1019, 1020 }) {
            const TipoColonna c = lista.GetColonnaByNcd(ncd);
            // Makes sure the lookup returned the requested column before its flags are judged, as
            // the negated checks below could also hold for some other column.
            QCOMPARE(c.GetNrCampoDati(), ncd);
            QVERIFY2(
                !c.IsDiSistema() && !c.IsDiSistemaProtetto(), qPrintable(QString::number(ncd)));
            QCOMPARE(c.GetAllineamento(), 2);
        }
    }
}

void ContDoppiaTablesTest::exchangeRatesTable()
{
    // Type 120 has currencies without VAT, which is enough for the exchange rate table to exist.
    const auto cartella = nuovo(opzioni(120));
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    KDTabDati* cambi = m->tabCambi;
    QVERIFY(cambi);
    QCOMPARE(cambi->NrCampoChiaveGet(), 1010);
    QCOMPARE(cambi->GetNrRighe(), 1);
    QCOMPARE(numeriViste(cambi), Campi({ 1, 13, 12 }));
    QVERIFY(!visibili(cambi, 1).contains(1019));
    QVERIFY(visibili(cambi, 13).contains(1019));
    const Campi completa = visibili(cambi, 12);
    for (const int ncd : { 1020, 1016, 1017, 1019, 1022 })
        QVERIFY(completa.contains(ncd));
    // Even the view with the most detail leaves these two columns hidden.
    QVERIFY(!completa.contains(1012) && !completa.contains(1021));
}

void ContDoppiaTablesTest::newFileSavesAndReloads()
{
    OpzioniCreaCartella o = opzioni(130);
    o.conTabBudget = true;
    const auto cartella = nuovo(o);
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    QString conto = QStringLiteral("1000");
    // Gives the file one value that no new document contains, so that finding it again proves the
    // cell was saved and read.
    QVERIFY(m->tabConti->CampoDatiSet(0, 1011, conto));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("new.ac2"));
    QVERIFY(writeDocumentFile(*cartella, path));

    KivCartella letta(o);
    // The second document gets an engine but no call to CreateAllDataUnits, so its tables are
    // expected to come from reading the file.
    letta.SetKivAction(GruppiApplicazioni::CreaKivAction(&letta, o));
    QString errore;
    QVERIFY2(readDocumentFile(letta, path, &errore), qPrintable(errore));
    auto* lm = qobject_cast<ContDoppia*>(letta.GetKivAction());
    QVERIFY(lm);
    QCOMPARE(letta.GetTabellaIniziale(), 103);
    // The tables of type 130 with a budget. Table 107 is missing because the items option is not
    // set.
    for (const int id : { 100, 103, 150, 106, 110, 105, 120, 111 }) {
        KDTabDati* prima = cartella->GetTabDati(id);
        KDTabDati* dopo = letta.GetTabDati(id);
        // Has to come before the comparisons, which use the pointer.
        QVERIFY2(dopo, qPrintable(QString::number(id)));
        QCOMPARE(dopo->GetNameXML(), prima->GetNameXML());
        QCOMPARE(dopo->GetOrdineVisualizzazione(), prima->GetOrdineVisualizzazione());
        QCOMPARE(dopo->IsTabProtetta(), prima->IsTabProtetta());
        QCOMPARE(numeriViste(dopo), numeriViste(prima));
        // Walking the views of the first document is enough, since the line above has shown that
        // both hold the same numbers in the same order.
        for (const int vista : numeriViste(prima)) {
            QCOMPARE(colonne(dopo->GetVisteList().GetVista(vista), false),
                colonne(prima->GetVisteList().GetVista(vista), false));
            QCOMPARE(visibili(dopo, vista), visibili(prima, vista));
            QCOMPARE(orizzontale(dopo, vista), orizzontale(prima, vista));
        }
        QCOMPARE(dopo->GetNrRighe(), prima->GetNrRighe());
    }
    // After reading, the engine must point to the table of its own document, because the checks
    // below reach the rows through it.
    QCOMPARE(lm->tabTotali, letta.GetTabDati(150));
    QCOMPARE(colonnaTesti(lm->tabTotali, 1012), colonnaTesti(m->tabTotali, 1012));
    QCOMPARE(lm->tabTotali->GetStileNrRiga(3), 1024);
    QString letto;
    lm->tabConti->CampoDatiGet(0, 1011, letto);
    QCOMPARE(letto, conto);
    int riga = -1;
    // Finding a total by its group must work on the loaded rows too, and 02 must be in row 5 as in
    // a new document.
    QVERIFY(lm->tabTotali->GetNrRiga(1010, QStringLiteral("02"), riga));
    QCOMPARE(riga, 5);
}

void ContDoppiaTablesTest::textsFollowTheLanguageOfCreation()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The whole source text, semicolons included, is the key of a translation, so an entry must
    // repeat it exactly and keep the same number of parts.
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    de.append({ QStringLiteral("DoppiaText"), QStringLiteral("Totals;Totals"), QString(),
        { QStringLiteral("Summen;Summen") } });
    de.append({ QStringLiteral("DoppiaText"), QStringLiteral("Total Assets"), QString(),
        { QStringLiteral("Total Aktiven") } });
    de.append({ QStringLiteral("ContaText"), QStringLiteral("Transaction;Transaction"), QString(),
        { QStringLiteral("Buchung;Buchung") } });
    // Three parts in one text: the checks below find Debit unchanged as the XML name of field 1026
    // and the third part, Summe Soll, as its description.
    de.append(
        { QStringLiteral("DoppiaText"), QStringLiteral("Debit;Debit;Total debit transactions"),
            QString(), { QStringLiteral("Soll;Soll;Summe Soll") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de);
    QVERIFY(!qm.isEmpty());
    // Must be loaded before the document is built, because names and row texts are taken when the
    // tables are created.
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));

    OpzioniCreaCartella o = opzioni(100);
    o.lingua = QLocale(QLocale::German, QLocale::Germany);
    const auto cartella = nuovo(o);
    ContDoppia* m = motore(cartella);
    QVERIFY(m);
    // The XML name stays English while the displayed name is translated, so the names used for
    // identification do not depend on the language of creation.
    QCOMPARE(m->tabTotali->GetNameXML(), QStringLiteral("Totals"));
    QCOMPARE(m->tabTotali->GetName(), QStringLiteral("Summen"));
    QCOMPARE(colonnaTesti(m->tabTotali, 1012).first(), QStringLiteral("Total Aktiven"));
    const ColonnaList movimento = m->tabConti->GetVisteList().GetVista(12);
    QCOMPARE(movimento.GetNomeVistaXML(), QStringLiteral("Transaction"));
    QCOMPARE(movimento.GetNomeVista(), QStringLiteral("Buchung"));
    const TipoColonna dare = m->tabConti->GetColonna(1026);
    QCOMPARE(dare.GetNomeCampoXML(), QStringLiteral("Debit"));
    QCOMPARE(dare.GetDescrizione(), QStringLiteral("Summe Soll"));

    // The texts written into the rows stay when the program speaks another language.
    const QString path = dir.filePath(QStringLiteral("de.ac2"));
    QVERIFY(writeDocumentFile(*cartella, path));
    // Removes the German translator before reading. The options below still ask for German, but
    // the text Total Aktiven can then come only from the rows in the file.
    LanguageDll::ReleaseInstance();
    KivCartella letta(o);
    letta.SetKivAction(GruppiApplicazioni::CreaKivAction(&letta, o));
    QVERIFY(readDocumentFile(letta, path));
    QCOMPARE(colonnaTesti(letta.GetTabDati(150), 1012).first(), QStringLiteral("Total Aktiven"));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in a source
// file, and it has to follow the class definition.
KIVARA_REGISTER_TEST(ContDoppiaTablesTest)
#include "tst_contdoppia_tabelle.moc"
