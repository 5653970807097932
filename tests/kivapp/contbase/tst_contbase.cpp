/*
 * Tests the accounting engine on documents built in memory, table by table. A test makes a
 * Documento, adds the few tables it needs, and either sets the engine's table pointers by hand or
 * lets VerifyLettoTuttoDaFile bind them. Features are then switched on by string key or called
 * directly, and the effect is read back from columns, rows and the flags in datiBaseConta. The
 * German language file is compiled once into a directory shared by the tests, while the loaded
 * language is released after each of them.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/languagedll.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTranslator>
#include <QTest>

#include <memory>

namespace {

// Lets a test choose the accounting type: the value is written after the base constructor has run,
// so it replaces whatever type that constructor left in datiBaseConta.
class MotoreProva : public ContBase
{
public:
    MotoreProva(KivCartella* cartella, const OpzioniCreaCartella& opzioni, int tipo)
        : ContBase(cartella, opzioni)
    {
        datiBaseConta.TipoContabilita = tipo;
    }
};

// A cartella with its engine attached, as one fixture. The cartella is held by the unique_ptr;
// motore is a plain pointer for the tests' use, which this struct does not delete after handing it
// to SetKivAction.
struct Documento
{
    explicit Documento(
        int tipo = 1, const QLocale& lingua = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        OpzioniCreaCartella opzioni;
        opzioni.lingua = lingua;
        opzioni.conContiMinuscolo = true;
        opzioni.utenteModificaIvaImportoBaseIs = false;
        cartella = std::make_unique<KivCartella>(opzioni);
        motore = new MotoreProva(cartella.get(), opzioni, tipo);
        cartella->SetKivAction(motore);
    }

    // Builds a table with one view of text columns, each named after its number, so 1010 becomes
    // "C1010". Tests rely on that name to tell a column made here from one made by the engine. The
    // table joins the cartella, but no engine pointer is set here: the caller assigns it or calls
    // VerifyLettoTuttoDaFile.
    KDTabDati* aggiungiTabella(int id, const QList<int>& campi, int nrVista = 1)
    {
        auto* tabella = new KDTabDati(cartella.get(), id);
        ColonnaList vista;
        for (const int ncd : campi)
            vista.append(
                TipoColonna(QStringLiteral("C%1").arg(ncd), ncd, TipoDefCampo(TVC_TESTO), 0));
        vista.SetNrVista(nrVista);
        tabella->GetVisteList().SetVista(vista);
        cartella->AddKivDataUnit(tabella);
        return tabella;
    }

    std::unique_ptr<KivCartella> cartella;
    MotoreProva* motore = nullptr;
};

// Flattens the engine's list of available functions into strings of the form key|text|order, taken
// from fields 1, 3 and 4. A whole menu can then be compared in one step, order of the entries
// included.
QStringList voci(ContBase* motore)
{
    ListaContCampo lista;
    motore->AggiungiFunzionalita_FunzioniDisponibili(lista);
    QStringList out;
    // The loop has no bound of its own: it ends at the first index for which GetContCampoAtIndex
    // returns false.
    for (int i = 0;; ++i) {
        ContCampo voce;
        if (!lista.GetContCampoAtIndex(i, voce))
            break;
        QString chiave, testo, ordine;
        voce.CampoDatiGet(1, chiave);
        voce.CampoDatiGet(3, testo);
        voce.CampoDatiGet(4, ordine);
        out << chiave + QLatin1Char('|') + testo + QLatin1Char('|') + ordine;
    }
    return out;
}

} // namespace

class ContBaseEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void construction();
    void functionsMenu_data();
    void functionsMenu();
    void unknownKeysDoNothing_data();
    void unknownKeysDoNothing();
    void addressColumnsStep();
    void quantityColumnsStep();
    void datevColumns();
    void datevWithoutAccountsTable();
    void tablePointersAfterReading();
    void clearSectionCodes();
    void clearFeatureData();
    void singleEntryJournalFavouritesTitle();

private:
    // Has to outlive initTestCase: functionsMenu loads the German file from this directory and the
    // title test compiles a further one into it. QTemporaryDir deletes the directory when the test
    // object goes.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void ContBaseEngineTest::initTestCase()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(!compileTranslation(m_dir->path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"),
        tsModuleInfo(QStringLiteral("de_DE"), QString()))
                 .isEmpty());
}

// Qt Test calls this after each test function and after each data row, so the German translator
// loaded for one row of functionsMenu is not carried into the next row.
void ContBaseEngineTest::cleanup()
{
    LanguageDll::ReleaseInstance();
}

void ContBaseEngineTest::construction()
{
    Documento doc;
    ContBase* m = doc.motore;
    QCOMPARE(doc.cartella->GetTabellaIniziale(), 103);
    QCOMPARE(m->GetCartella(), doc.cartella.get());
    QVERIFY(m->datiBaseConta.ConContiMinuscolo);
    // A new engine has no tables bound. These pointers stay null until a test assigns them or
    // VerifyLettoTuttoDaFile finds the tables in the cartella.
    for (KDTabDati* t : { m->tabBudget, m->tabConti, m->tabCategorie, m->tabMov, m->tabIvaCod,
             m->tabCambi, m->tabItems, m->tabSchedaConto, m->tabRiassuntoIva, m->tabTotali })
        QVERIFY(!t);
    QVERIFY(!m->listaFattureAperteValida && !m->mapFattureValida);
    QVERIFY(m->journal.isNull());
    // The spare journal answers busy requests: empty and marked incomplete.
    QVERIFY(m->journalRiserva && m->journalRiserva->IsInterrupted());
    QCOMPARE(m->journalRiserva->lines.count(), 0);
    // One permit is free, so construction does not leave the journal locked.
    QCOMPARE(m->journalSemaforo.available(), 1);
    QVERIFY(m->listaCartAnnoPrec.isEmpty());
    QCOMPARE(m->listaMovAnnoPrec.count(), 0);
}

// The columns describe the state of the engine, and attese is the exact list expected for it. The
// number that closes each string rises through every list, for example 100, 102, 103, so the lists
// also fix the order of the entries.
void ContBaseEngineTest::functionsMenu_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("tedesco");
    QTest::addColumn<bool>("iva");
    QTest::addColumn<bool>("blocco");
    QTest::addColumn<bool>("budget");
    QTest::addColumn<bool>("articoli");
    QTest::addColumn<QStringList>("attese");

    const QString indirizzi
        = QStringLiteral("indirizziInTabContiAdd|Add Address columns in Accounts table|100");
    const QString budgetAdd = QStringLiteral("tabBudgetAdd|Add Budget table|102");
    const QString iva = QStringLiteral("utenteModificaIvaImportoBaseIs|Make editable the VAT "
                                       "Amount Type column in the Transactions table|103");
    const QString datev = QStringLiteral("addColDatev|Add Datev columns in Accounts table|110");
    const QString budgetVia = QStringLiteral("tabBudgetRimuovi|Remove Budget table|200");
    const QString articoliVia = QStringLiteral("tabItemsRimuovi|Remove Items table|201");

    QTest::newRow("plain double entry")
        << 1 << false << false << false << false << false << QStringList { indirizzi, budgetAdd };
    QTest::newRow("VAT") << 1 << false << true << false << false << false
                         << QStringList { indirizzi, budgetAdd, iva };
    // Same VAT setting as the row above, but a lock date takes the VAT entry away and leaves the
    // list of the plain document.
    QTest::newRow("VAT, transactions locked")
        << 1 << false << true << true << false << false << QStringList { indirizzi, budgetAdd };
    QTest::newRow("German double entry") << 1 << true << false << false << false << false
                                         << QStringList { indirizzi, budgetAdd, datev };
    // A German document is not enough for the Datev entry: with type 2 in place of type 1 it is
    // gone.
    QTest::newRow("German income and expense")
        << 2 << true << false << false << false << false << QStringList { indirizzi, budgetAdd };
    // An existing budget table swaps the add entry (102) for the remove entry (200). Items behave
    // differently: the rows without an items table offer no entry to add one.
    QTest::newRow("budget and items") << 1 << false << false << false << true << true
                                      << QStringList { indirizzi, budgetVia, articoliVia };
}

void ContBaseEngineTest::functionsMenu()
{
    QFETCH(int, tipo);
    QFETCH(bool, tedesco);
    QFETCH(bool, iva);
    QFETCH(bool, blocco);
    QFETCH(bool, budget);
    QFETCH(bool, articoli);
    QFETCH(QStringList, attese);

    // The German rows get both the language file, loaded before the document is made, and a German
    // locale in the document's options. Their expected texts are still the English ones.
    if (tedesco)
        QVERIFY(LanguageDll::GetInstance()->LoadTranslator(
            m_dir->filePath(QStringLiteral("kiv8000de.qm"))));
    Documento doc(tipo,
        tedesco ? QLocale(QLocale::German, QLocale::Germany)
                : QLocale(QLocale::English, QLocale::UnitedStates));
    doc.motore->datiBaseConta.ConIva = iva;
    if (blocco)
        doc.motore->datiBaseConta.BloccoRegistrazioni_ActualDate = QStringLiteral("20240101");
    // The budget row sets the flag as well as the table pointer, whereas the items row sets the
    // pointer alone.
    if (budget) {
        doc.motore->datiBaseConta.ConTabBudget = true;
        doc.motore->tabBudget = doc.aggiungiTabella(106, { 1010 });
    }
    if (articoli)
        doc.motore->tabItems = doc.aggiungiTabella(107, { 1010 });
    QCOMPARE(voci(doc.motore), attese);
}

// The second row is the real key addColDatev with a capital first letter, which shows that keys
// are matched with their case.
void ContBaseEngineTest::unknownKeysDoNothing_data()
{
    QTest::addColumn<QString>("chiave");
    QTest::newRow("empty") << QString();
    QTest::newRow("other case") << QStringLiteral("AddColDatev");
    QTest::newRow("unknown") << QStringLiteral("nothing");
}

// An unknown key must return false and leave no trace: the column count stays at 2, the Datev flag
// stays off and the table is not marked as modified.
void ContBaseEngineTest::unknownKeysDoNothing()
{
    QFETCH(QString, chiave);
    Documento doc;
    KDTabDati* conti = doc.aggiungiTabella(100, { 1010, 1011 });
    doc.motore->tabConti = conti;
    QVERIFY(!doc.motore->AggiungiFunzionalita_Esegui(chiave));
    QCOMPARE(conti->GetVisteList().GetListaCampi().length(), 2);
    QVERIFY(!doc.motore->datiBaseConta.ConColonneDatev);
    QVERIFY(!conti->IsModified());
}

void ContBaseEngineTest::addressColumnsStep()
{
    Documento doc;
    KDTabDati* conti = doc.aggiungiTabella(100, { 1010, 1011, 1012 });
    doc.motore->tabConti = conti;
    QVERIFY(doc.motore->AggiungiFunzionalita_Esegui(QStringLiteral("indirizziInTabContiAdd")));
    QVERIFY(doc.motore->datiBaseConta.ConIndirizziInTabConti);
    // Held by reference, so the counts at the end of the test see what the second request did to
    // the same container. The views taken from it below are copies of one moment.
    const ColonneVisteContainer& viste = conti->GetVisteList();
    // The step adds 27 columns to the 3 already there. It also makes a second view named Address,
    // where the address columns are shown and the account columns hidden; the first view gets the
    // new columns too, but hidden.
    QCOMPARE(viste.GetListaCampi().length(), 3 + 27);
    QCOMPARE(viste.CountViste(), 2);
    const ColonnaList indirizzo = viste.GetVistaAt(1);
    QCOMPARE(indirizzo.GetNomeVista(), QStringLiteral("Address"));
    QVERIFY(indirizzo.GetColonnaByNcd(1104).IsVisible());
    QVERIFY(!indirizzo.GetColonnaByNcd(1010).IsVisible());
    QVERIFY(!viste.GetVistaAt(0).GetColonnaByNcd(1104).IsVisible());

    // Once on, the entry is gone and asking again adds nothing.
    QVERIFY(!voci(doc.motore).join(QString()).contains(QStringLiteral("indirizziInTabContiAdd")));
    doc.motore->AggiungiFunzionalita_Esegui(QStringLiteral("indirizziInTabContiAdd"));
    QCOMPARE(viste.GetListaCampi().length(), 30);
    QCOMPARE(viste.CountViste(), 2);
}

void ContBaseEngineTest::quantityColumnsStep()
{
    Documento doc;
    // Column 1038 is in the table beforehand. The step must not make it twice: 2 columns plus 3
    // new ones give 5, and 1038 still carries the name C1038 given by aggiungiTabella, while 1035
    // and 1037 come with the engine's XML names.
    KDTabDati* mov = doc.aggiungiTabella(103, { 1010, 1038 });
    doc.motore->tabMov = mov;
    QVERIFY(doc.motore->AggiungiFunzionalita_Esegui(QStringLiteral("colonnaQuantitaAggiungi")));
    QVERIFY(doc.motore->datiBaseConta.ConColonneQuantita);
    const ColonnaList campi = mov->GetVisteList().GetListaCampi();
    QCOMPARE(campi.length(), 5);
    QCOMPARE(campi.GetColonnaByNcd(1038).GetNomeCampo(), QStringLiteral("C1038"));
    QCOMPARE(campi.GetColonnaByNcd(1035).GetNomeCampoXML(), QStringLiteral("Quantity"));
    QCOMPARE(campi.GetColonnaByNcd(1037).GetNomeCampoXML(), QStringLiteral("UnitPrice"));
}

void ContBaseEngineTest::datevColumns()
{
    Documento doc;
    KDTabDati* conti = doc.aggiungiTabella(100, { 1010, 1011 });
    // Another file made the automatic column and then hid it in the other view.
    ColonnaList altro = conti->GetVisteList().GetListaCampi();
    TipoColonna automatica(QStringLiteral("Auto"), 4096, TipoDefCampo(TVC_BOOL), 0);
    automatica.SetNomeCampoXML(QStringLiteral("DatevAuto"));
    automatica.SetVisible(false);
    altro.append(automatica);
    // The list is a copy of the table's fields, and the view number decides where it goes. As 18
    // differs from the 1 given by aggiungiTabella, SetVista adds a second view and leaves the
    // first in place.
    altro.SetNrVista(18);
    conti->GetVisteList().SetVista(altro);
    doc.motore->tabConti = conti;
    // The automatic column 4096 alone does not count as having the Datev columns, so the step
    // below still has something to create.
    QVERIFY(!doc.motore->ColonneDatevExist());

    QVERIFY(doc.motore->AggiungiFunzionalita_Esegui(QStringLiteral("addColDatev")));
    QVERIFY(doc.motore->ColonneDatevExist());
    QVERIFY(doc.motore->datiBaseConta.ConColonneDatev);
    QVERIFY(conti->IsModified());
    const ColonnaList vista18 = conti->GetVisteList().GetVista(18);
    // Column 4096 was already there but hidden; the step shows it again in view 18 instead of
    // adding another.
    QVERIFY(vista18.GetColonnaByNcd(4096).IsVisible());
    const TipoColonna conto = vista18.GetColonnaByNcd(4097);
    QCOMPARE(conto.GetNomeCampoXML(), QStringLiteral("DatevAccount"));
    QCOMPARE(conto.GetIntestazione1(), QStringLiteral("Datev Account"));
    QCOMPARE(conto.GetDescrizione(), QStringLiteral("Datev Account"));
    QCOMPARE(int(conto.GetDefCampo().tipo), int(TVC_TESTO));
    QCOMPARE(conto.GetLargUnit(), 400);
    QVERIFY(conto.IsVisible());
    // The new column reaches the other views too.
    QVERIFY(conti->GetVisteList().GetVista(1).GetColonnaByNcd(4097).IsValid());

    // A second request changes nothing.
    const int colonne = conti->GetVisteList().GetListaCampi().length();
    // Called directly and not through the key, so the protection against double columns is shown
    // to lie in the creation itself and not in the handling of keys.
    doc.motore->ColonneDatevCreate();
    QCOMPARE(conti->GetVisteList().GetListaCampi().length(), colonne);
}

// With tabConti null the creation returns without effect. The flag must stay off too, or the
// settings would claim columns that no table has.
void ContBaseEngineTest::datevWithoutAccountsTable()
{
    Documento doc;
    doc.motore->ColonneDatevCreate();
    QVERIFY(!doc.motore->ColonneDatevExist());
    QVERIFY(!doc.motore->datiBaseConta.ConColonneDatev);
}

// Adds tables in stages to separate two results of the call: which pointers get bound, and whether
// the set is complete. With 100, 103 and 105 it returns false but binds them; adding 120 is still
// not enough; with 150 it returns true.
void ContBaseEngineTest::tablePointersAfterReading()
{
    Documento doc;
    KDTabDati* conti = doc.aggiungiTabella(100, { 1010 });
    KDTabDati* mov = doc.aggiungiTabella(103, { 1010 });
    KDTabDati* cambi = doc.aggiungiTabella(105, { 1010 });
    // Bound even when the file lacks tables that double entry needs.
    QVERIFY(!doc.motore->VerifyLettoTuttoDaFile());
    QVERIFY(!doc.motore->tabSchedaConto);
    QCOMPARE(doc.motore->tabConti, conti);
    KDTabDati* scheda = doc.aggiungiTabella(120, { 1010 });
    QVERIFY(!doc.motore->VerifyLettoTuttoDaFile());
    KDTabDati* totali = doc.aggiungiTabella(150, { 1010 });
    QVERIFY(doc.motore->VerifyLettoTuttoDaFile());
    QCOMPARE(doc.motore->tabSchedaConto, scheda);
    QCOMPARE(doc.motore->tabTotali, totali);
    QCOMPARE(doc.motore->tabConti, conti);
    QCOMPARE(doc.motore->tabMov, mov);
    QCOMPARE(doc.motore->tabCambi, cambi);
    // Budget, VAT codes and categories are optional: the call above returned true without them.
    // Their pointers remain null, so code that uses them has to expect that.
    QVERIFY(!doc.motore->tabBudget && !doc.motore->tabIvaCod && !doc.motore->tabCategorie);
}

// Covers how each section code is cleared: 1, 2 and 4 become "*", 3 becomes empty, while an empty
// code, "*" and an unknown code such as "x" stay as they are.
void ContBaseEngineTest::clearSectionCodes()
{
    Documento doc;
    KDTabDati* conti = doc.aggiungiTabella(100, { 4 });
    RigaList* righe = conti->GetRigheMap(RigaList::ListaBase);
    for (const char* codice : { "", "1", "2", "*", "3", "4", "x" }) {
        TipoRiga riga;
        riga.CampoDatiSet(4, QString::fromLatin1(codice));
        righe->AddRiga(riga, true);
    }
    ContBase::Cancella_DatiColonneSezioni(conti);
    // A null table is accepted and does nothing, so a caller need not check for a table that the
    // document lacks.
    ContBase::Cancella_DatiColonneSezioni(nullptr);
    QStringList codici;
    for (int i = 0; i < righe->count(); ++i) {
        QString codice;
        righe->CampoDatiGet(i, 4, codice);
        codici << codice;
    }
    QCOMPARE(codici, QStringList({ "", "*", "*", "*", "", "*", "x" }));
}

// Fills one account row and one transaction row with the same mark in many fields, runs three
// clearings in turn and checks what is left of it. The rows hold more fields than their tables
// have columns (one each), so the clearing is seen to act on row values by number, whether or not
// a column exists.
void ContBaseEngineTest::clearFeatureData()
{
    Documento doc;
    doc.motore->datiBaseConta.ContoIva = QStringLiteral("2200");
    doc.motore->datiBaseConta.RoundingIva = QStringLiteral("0.05");
    doc.motore->datiBaseConta.CC2_RegIva_usaImporto = 2;
    KDTabDati* conti = doc.aggiungiTabella(100, { 1011 });
    KDTabDati* mov = doc.aggiungiTabella(103, { 1010 });
    doc.motore->tabConti = conti;
    doc.motore->tabMov = mov;
    TipoRiga conto;
    for (const int ncd : { 1011, 1042, 1017, 1100, 1102, 1116, 1122, 1134 })
        conto.CampoDatiSet(ncd, QStringLiteral("v"));
    conti->GetRigheMap(RigaList::ListaBase)->AddRiga(conto, true);
    TipoRiga movimento;
    for (const int ncd : { 1010, 1111, 1206, 1205, 1123, 1038, 1035, 1037 })
        movimento.CampoDatiSet(ncd, QStringLiteral("v"));
    mov->GetRigheMap(RigaList::ListaBase)->AddRiga(movimento, true);

    // No categories or budget table: they are skipped.
    doc.motore->Cancella_DatiColonneIva();
    doc.motore->Cancella_DatiIndirizziTabConti();
    doc.motore->Cancella_DatiColonneQuantita();

    QVERIFY(doc.motore->datiBaseConta.ContoIva.isEmpty());
    QVERIFY(doc.motore->datiBaseConta.RoundingIva.isEmpty());
    QCOMPARE(doc.motore->datiBaseConta.CC2_RegIva_usaImporto, 0);
    // Returns, in ascending order, the numbers from 1000 to 1299 whose value in the first row is
    // not empty. Going through the whole range also reveals a field that was filled by mistake,
    // not just one that was left uncleared.
    auto valori = [](KDTabDati* tabella) {
        QList<int> pieni;
        TipoRiga riga;
        tabella->GetRigheMap(RigaList::ListaBase)->RigaGet(0, riga);
        for (int ncd = 1000; ncd < 1300; ++ncd)
            if (!riga.CampoDatiGetString(ncd).isEmpty())
                pieni << ncd;
        return pieni;
    };
    // The address clearing leaves the organisation, family name and code 1.
    QCOMPARE(valori(conti), QList<int>({ 1011, 1102, 1116, 1122 }));
    QCOMPARE(valori(mov), QList<int>({ 1010, 1123 }));

    TipoRiga riga;
    // The numbers sit on both sides of the range's ends: 1349 and 1500 must survive, while 1350,
    // 1420 and 1499 must go, so both ends belong to the cleared range.
    for (const int ncd : { 1349, 1350, 1420, 1499, 1500 })
        riga.CampoDatiSet(ncd, QStringLiteral("1"));
    ContBase::Cancella_DatiNcd1350(riga);
    QCOMPARE(riga.CampoDatiGetString(1349), QStringLiteral("1"));
    QCOMPARE(riga.CampoDatiGetString(1500), QStringLiteral("1"));
    QVERIFY(!riga.IsCampoDatiUsed(1350, 1420, 1499));
}

// The title is translated as the engine's own text, not as a catalogue text.
void ContBaseEngineTest::singleEntryJournalFavouritesTitle()
{
    // The same source text gets a different translation in each of two contexts. The title shows
    // which context the engine looks in: had it used ContaText, the result would be "Catalogue
    // title".
    const QString qm = compileTranslation(m_dir->path(), QStringLiteral("journaltitle"),
        QStringLiteral("de_DE"),
        { { QStringLiteral("ContBase"), QStringLiteral("Single entry journal"), QString(),
              { QStringLiteral("Engine title") } },
            { QStringLiteral("ContaText"), QStringLiteral("Single entry journal"), QString(),
                { QStringLiteral("Catalogue title") } } });
    QVERIFY(!qm.isEmpty());
    QTranslator traduttore;
    QVERIFY(traduttore.load(qm));
    QCoreApplication::installTranslator(&traduttore);
    Documento doc;
    const QString titolo = doc.motore->SingleEntryJournal_Preferiti().Descrizione();
    // Removed before the comparison, because a failing QCOMPARE leaves the function at once and
    // skips the statements after it.
    QCoreApplication::removeTranslator(&traduttore);
    QCOMPARE(titolo, QStringLiteral("Engine title"));
}

KIVARA_REGISTER_TEST(ContBaseEngineTest)

#include "tst_contbase.moc"
