/*
 * Checks the account card (120), budget (106) and VAT report (111) tables that the double-entry
 * engine sets up, in four variants with and without VAT and multi-currency. The data functions
 * turn the list of variants into rows of expected columns and settings; the tests then build a
 * real file for each row and read its tables back through small helpers that reduce views to lists
 * of numbers. Two further tests add the budget to an existing file and compare files before and
 * after saving. Prompt and language are shared by the whole process, so they are reset after each
 * test.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

using Campi = QList<int>;

// The number is the second part of the file type and decides on VAT and multi-currency; the budget
// flag decides whether the file starts with a budget table. The language is fixed because some
// tests compare English texts.
OpzioniCreaCartella opzioni(int numero, bool budget = true)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, numero, 100);
    o.lingua = QLocale(QLocale::English, QLocale::UnitedStates);
    o.utenteModificaIvaImportoBaseIs = false;
    o.conTabBudget = budget;
    return o;
}

// The caller owns the file and must keep it while it uses the tables and the engine read from it,
// which are plain pointers.
std::unique_ptr<KivCartella> nuovo(const OpzioniCreaCartella& o)
{
    return DocumentBuilder(o).programEngine().build();
}

// Null for a null file as well as for an engine of another class, so one QVERIFY on the result
// covers both.
ContDoppia* motore(const KivCartella* cartella)
{
    return cartella ? qobject_cast<ContDoppia*>(cartella->GetKivAction()) : nullptr;
}

// Keeps the order of the list. Tests on column order compare the result as it is, those on
// visibility sort it first.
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

// Works on its own copy. Sorted lists compare regardless of order, yet a repeated column still
// counts: 1010, 1010 differs from a single 1010.
Campi ordinati(Campi campi)
{
    std::sort(campi.begin(), campi.end());
    return campi;
}

// Numbers come in the order of the views, not sorted, so a comparison also checks that order.
Campi numeriViste(const KDTabDati* tabella)
{
    Campi nr;
    for (int i = 0; i < tabella->GetVisteList().CountViste(); ++i)
        nr << tabella->GetVisteList().GetVistaAt(i).GetNrVista();
    return nr;
}

// Finds a table by its exact XML name and not by its id, so that the id itself can be checked
// after reopening. Null when no table has the name.
KDTabDati* perNomeXml(const KivCartella& cartella, const QString& nome)
{
    for (KDTabDati* t : cartella.GetTabDatiList(false, true)) {
        if (t->GetNameXML() == nome)
            return t;
    }
    return nullptr;
}

// Lets an expected list be written as one sum: when the condition is false the empty list adds
// nothing.
Campi seSi(bool condizione, const Campi& c)
{
    return condizione ? c : Campi();
}

// The visible columns of the transactions form in each variant.
const Campi movDati { 1010, 1011, 1012 };
// The short VAT set is for the account card, the full one below for the budget. The full one has
// the same seven columns plus 1131, 1115, 1114 and 1126.
const Campi ivaParz { 1111, 1112, 1119, 1100, 1116, 1117, 1118 };
const Campi ivaTutti { 1111, 1131, 1115, 1100, 1112, 1119, 1114, 1116, 1126, 1117, 1118 };

// The number builds the file while the two flags only steer what is expected of it, so they must
// agree.
struct Variante
{
    const char* nome;
    int numero;
    bool iva;
    bool multi;
};

// An entry added here gets its rows in the view and settings tests and a pass of the save test;
// the other tests name their file types themselves.
const Variante varianti[] = {
    { "plain", 100, false, false },
    { "VAT", 110, true, false },
    { "multi-currency", 120, false, true },
    { "multi-currency with VAT", 130, true, true },
};

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data has filled
// in.
class ContDoppiaDerivedTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void viewsOfEachVariant_data();
    void viewsOfEachVariant();
    void tableSettingsAndViewOrder_data();
    void tableSettingsAndViewOrder();
    void accountCardOwnColumnsFollowNotes_data();
    void accountCardOwnColumnsFollowNotes();
    void vatReportColumnSettings();
    void budgetAddedLaterIsTheSameTable();
    void savedAndReopenedByXmlName();
};

// Qt Test calls this after every test function and every data row, also when a check failed and
// returned early. Without it the scripted prompt of the budget test would still be installed for
// the tests that follow.
void ContDoppiaDerivedTablesTest::cleanup()
{
    IUserPrompt::Set(nullptr);
    LanguageDll::ReleaseInstance();
}

// One row stands for one view of one table in one variant. The values streamed by riga must follow
// the order and types of the columns added here.
void ContDoppiaDerivedTablesTest::viewsOfEachVariant_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("vista");
    QTest::addColumn<Campi>("visibili");
    QTest::addColumn<bool>("orizzontale");
    for (const Variante& v : varianti) {
        // Sorts the expected columns, so the lists below can be written in any order. The row name
        // tells variant, table and view, such as "VAT table 120 view 14".
        const auto riga = [&](int tabella, int vista, const Campi& visibili, bool orizzontale) {
            QTest::addRow("%s table %d view %d", v.nome, tabella, vista)
                << v.numero << tabella << vista << ordinati(visibili) << orizzontale;
        };
        // Account card.
        const Campi scheda
            = movDati + Campi { 1355, 1360, 1361, 1362 } + seSi(v.multi, { 1375, 1376, 1377 });
        // Plain files show 3 + 4 = 7 columns in portrait; multi-currency adds three more, and
        // these 10 need landscape.
        riga(120, 1, scheda, v.multi);
        // Each of these views shows a single group of three amounts, so it has 7 columns again and
        // stays in portrait.
        if (v.multi) {
            riga(120, 16, movDati + Campi { 1355, 1360, 1361, 1362 }, false);
            riga(120, 17, movDati + Campi { 1355, 1375, 1376, 1377 }, false);
            riga(120, 18, movDati + Campi { 1355, 1378, 1379, 1380 }, false);
        }
        // The seven VAT columns bring the view to 14, or 17 with multi-currency, so it is
        // landscape in both cases.
        if (v.iva)
            riga(120, 14, scheda + ivaParz, true);
        riga(120, 15, scheda + Campi { 1020, 1021, 1022 }, v.multi);
        riga(120, 12, scheda + Campi { 1031, 1016 }, v.multi);

        // Budget: the budget form shows dates, accounts and amount.
        const Campi budget = Campi { 1010, 1060, 1061, 1012, 1350, 1351, 1352 }
            + seSi(v.multi, { 1371, 1370, 1372 });
        // Multi-currency alone makes this view landscape; the three VAT columns do not.
        riga(106, 1,
            budget + Campi { 1064 } + seSi(v.multi, { 1065 }) + seSi(v.iva, { 1111, 1112, 1117 }),
            v.multi);
        if (v.iva)
            riga(106, 14, budget + ivaTutti, true);
        riga(106, 15, budget + Campi { 1020, 1021, 1022 }, v.multi);
        // With VAT this view shows 1111 and 1112 but, unlike the base view, not 1117.
        riga(106, 20,
            budget + Campi { 1035, 1036, 1037, 1066, 1064 } + seSi(v.multi, { 1067, 1065 })
                + seSi(v.iva, { 1111, 1112 }),
            v.multi);

        // VAT report: no accounts or amounts, its own three amounts.
        if (v.iva) {
            const Campi riassunto = movDati + Campi { 1111, 1100, 1112, 1132, 1133, 1134 };
            riga(111, 1, riassunto, v.multi);
            // Built from scratch and not from riassunto, because it leaves out 1010, 1011, 1111
            // and 1112.
            riga(111, 15, Campi { 1012, 1100, 1132, 1133, 1134 }, v.multi);
            riga(111, 12, riassunto + Campi { 1117 }, v.multi);
            riga(111, 13, riassunto + Campi { 1116, 1117, 1118, 1119 }, v.multi);
            riga(111, 14, riassunto + Campi { 1131, 1115, 1119, 1114, 1116, 1126, 1117, 1118 },
                true);
            // Exists just with multi-currency, the one case where 1137 to 1140 are visible.
            if (v.multi)
                riga(111, 16,
                    Campi { 1012, 1111, 1100, 1112, 1132, 1133, 1134, 1137, 1138, 1139, 1140 },
                    true);
        }
    }
}

// Every row builds its own file, so no row depends on what another did. The expected list arrives
// sorted; the actual one is sorted here.
void ContDoppiaDerivedTablesTest::viewsOfEachVariant()
{
    QFETCH(int, numero);
    QFETCH(int, tabella);
    QFETCH(int, vista);
    QFETCH(Campi, visibili);
    QFETCH(bool, orizzontale);
    const auto cartella = nuovo(opzioni(numero));
    KDTabDati* t = cartella->GetTabDati(tabella);
    QVERIFY(t);
    QVERIFY(t->GetVisteList().VistaExist(vista));
    const ColonnaList v = t->GetVisteList().GetVista(vista);
    QCOMPARE(ordinati(colonne(v, true)), visibili);
    QCOMPARE(v.GetDefStruTabStampa().stOrizzontale, orizzontale);
    // Every view holds the same columns as the base view.
    QCOMPARE(colonne(v, false), colonne(t->GetVisteList().GetVista(1), false));
}

// The list of views is in display order: with VAT and multi-currency the account card has 1, 16,
// 17, 18, 14, 15, 12.
void ContDoppiaDerivedTablesTest::tableSettingsAndViewOrder_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("tabella");
    QTest::addColumn<QString>("nomeXml");
    QTest::addColumn<Campi>("viste");
    QTest::addColumn<bool>("derivata");
    QTest::addColumn<int>("ordine");
    QTest::addColumn<int>("righe");
    for (const Variante& v : varianti) {
        QTest::addRow("%s account card", v.nome)
            << v.numero << 120 << QStringLiteral("AccountCard")
            << Campi { 1 } + seSi(v.multi, { 16, 17, 18 }) + seSi(v.iva, { 14 }) + Campi { 15, 12 }
            << true << 30 << 0;
        // The budget holds data of its own, so it is not marked as derived, and it starts with one
        // row where the other two tables start empty.
        QTest::addRow("%s budget", v.nome)
            << v.numero << 106 << QStringLiteral("Budget")
            << Campi { 1 } + seSi(v.iva, { 14 }) + Campi { 15, 20 } << false << 4 << 1;
        if (v.iva)
            QTest::addRow("%s VAT report", v.nome)
                << v.numero << 111 << QStringLiteral("VatReport")
                << Campi { 1, 15, 12, 13, 14 } + seSi(v.multi, { 16 }) << true << 31 << 0;
    }
}

void ContDoppiaDerivedTablesTest::tableSettingsAndViewOrder()
{
    QFETCH(int, numero);
    QFETCH(int, tabella);
    QFETCH(QString, nomeXml);
    QFETCH(Campi, viste);
    QFETCH(bool, derivata);
    QFETCH(int, ordine);
    QFETCH(int, righe);
    const auto cartella = nuovo(opzioni(numero));
    ContDoppia* m = motore(cartella.get());
    QVERIFY(m);
    KDTabDati* t = cartella->GetTabDati(tabella);
    QVERIFY(t);
    // The engine keeps its own pointer to each table; it must lead to the very table the file
    // gives for that id, not to a copy.
    QCOMPARE(t,
        tabella == 120       ? m->tabSchedaConto
            : tabella == 106 ? m->tabBudget
                             : m->tabRiassuntoIva);
    QCOMPARE(t->GetNameXML(), nomeXml);
    QCOMPARE(numeriViste(t), viste);
    QCOMPARE(t->GetVisteList().GetDefaultNrVista(), 1);
    // One flag settles four things: a derived table is saved without its rows, is hidden and
    // follows table 103, while the budget is saved with rows, is visible and follows none.
    QCOMPARE(t->IsSalvaSenzaRighe(), derivata);
    QCOMPARE(t->IsSalvaConRighe(), !derivata);
    QCOMPARE(t->IsVisibile(), !derivata);
    QCOMPARE(t->GetIdTabellaSeguita(), derivata ? 103 : 0);
    QCOMPARE(t->GetOrdineVisualizzazione(), ordine);
    QCOMPARE(t->GetNrRighe(), righe);
    QCOMPARE(t->NrCampoChiaveGet(), 0);
    QVERIFY(!t->IsTabProtetta());
    // Each view prints its own name as title.
    for (const int nr : viste) {
        const ColonnaList v = t->GetVisteList().GetVista(nr);
        QVERIFY(!v.GetNomeVista().isEmpty());
        QCOMPARE(v.GetDefStruTabStampa().csIntestTab1, v.GetNomeVista());
    }
}

// Each expected list runs from the notes column 1026 through the card's own columns to 1350, the
// first column after them. Including both ends shows that nothing else slipped in between.
void ContDoppiaDerivedTablesTest::accountCardOwnColumnsFollowNotes_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("minuscolo");
    QTest::addColumn<Campi>("dopoNote");
    const Campi proprie { 1026, 1364, 1355, 1358, 1360, 1361, 1362 };
    QTest::newRow("plain") << 100 << false << proprie + Campi { 1350 };
    QTest::newRow("lower case allowed") << 110 << true << proprie + Campi { 1350 };
    QTest::newRow("multi-currency")
        << 120 << false << proprie + Campi { 1375, 1376, 1377, 1378, 1379, 1380, 1350 };
}

void ContDoppiaDerivedTablesTest::accountCardOwnColumnsFollowNotes()
{
    QFETCH(int, numero);
    QFETCH(bool, minuscolo);
    QFETCH(Campi, dopoNote);
    OpzioniCreaCartella o = opzioni(numero, false);
    o.conContiMinuscolo = minuscolo;
    const auto cartella = nuovo(o);
    KDTabDati* t = cartella->GetTabDati(120);
    QVERIFY(t);
    const ColonnaList lista = t->GetVisteList().GetVista(1);
    const Campi tutte = colonne(lista, false);
    const int note = tutte.indexOf(1026);
    // Rejects a missing column, where indexOf gives -1, as well as notes in first position.
    QVERIFY(note > 0);
    // Compares in order and over the length of the expected list: 8 columns normally, 14 with the
    // six of multi-currency.
    QCOMPARE(tutte.mid(note, dopoNote.size()), dopoNote);

    // Looks the column up on each call, so the checks below need only its number.
    const auto col = [&](int ncd) { return t->GetVisteList().GetColonna(ncd); };
    for (const int ncd : { 1364, 1355 })
        QCOMPARE(col(ncd).GetDefCampo().maiuscolo, !minuscolo);
    // Of the three amounts the outer two are protected, while 1361 is a system column without
    // protection.
    QVERIFY(col(1360).IsDiSistemaProtetto());
    QVERIFY(col(1362).IsDiSistemaProtetto());
    QVERIFY(col(1361).IsDiSistema());
    QVERIFY(!col(1361).IsDiSistemaProtetto());
    QCOMPARE(col(1360).GetDefCampo().tipo, TVC_IMPORTO);
    QCOMPARE(col(1364).GetNomeCampoXML(), QStringLiteral("AccountSelected"));
    // The comparison is exact, so the space at the end counts.
    QCOMPARE(col(1364).GetDescrizione(), QStringLiteral("Account selected "));
    QCOMPARE(col(1355).GetNomeCampoXML(), QStringLiteral("ContraAccount"));
}

// Uses the variant with both VAT and multi-currency, where the report has all its own columns, and
// runs once for each setting of lower-case accounts.
void ContDoppiaDerivedTablesTest::vatReportColumnSettings()
{
    for (const bool minuscolo : { false, true }) {
        OpzioniCreaCartella o = opzioni(130, false);
        o.conContiMinuscolo = minuscolo;
        const auto cartella = nuovo(o);
        KDTabDati* t = cartella->GetTabDati(111);
        QVERIFY(t);
        const Campi tutte = colonne(t->GetVisteList().GetVista(1), false);
        // The report's own columns must close the list in this order: two, then three amounts,
        // then four for multi-currency, nine in all.
        QCOMPARE(tutte.mid(tutte.size() - 9),
            Campi({ 1135, 1136, 1132, 1133, 1134, 1137, 1138, 1139, 1140 }));
        // Upper case is forced in these two unless the file allows lower case in accounts.
        for (const int ncd : { 1135, 1136 })
            QCOMPARE(t->GetVisteList().GetColonna(ncd).GetDefCampo().maiuscolo, !minuscolo);
        for (const int ncd : { 1132, 1137, 1140 })
            QVERIFY(t->GetVisteList().GetColonna(ncd).IsDiSistemaProtetto());
    }
}

// Two files of the same type differ just in the budget flag. The one that starts without gets the
// table later and must end up with the same views as the other.
void ContDoppiaDerivedTablesTest::budgetAddedLaterIsTheSameTable()
{
    const auto conBudget = nuovo(opzioni(130, true));
    const auto senza = nuovo(opzioni(130, false));
    ContDoppia* m = motore(senza.get());
    QVERIFY(m);
    QVERIFY(!m->tabBudget);
    // Adding the table asks the user, so the OK answer has to be queued and the prompt installed
    // before the call.
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt::Risposta ok;
    ok.pulsante = IUserPrompt::RispostaOk;
    prompt->Aggiungi(ok);
    IUserPrompt::Set(std::move(prompt));
    QVERIFY(m->AggiungiFunzionalita_TabellaBudget_Aggiungi());
    KDTabDati* aggiunta = senza->GetTabDati(106);
    QVERIFY(aggiunta);
    QCOMPARE(m->tabBudget, aggiunta);
    const KDTabDati* attesa = conBudget->GetTabDati(106);
    // Comes before the loop, which reads from the added table each view number found in the
    // expected one.
    QCOMPARE(numeriViste(aggiunta), numeriViste(attesa));
    for (const int nr : numeriViste(attesa)) {
        QCOMPARE(colonne(aggiunta->GetVisteList().GetVista(nr), true),
            colonne(attesa->GetVisteList().GetVista(nr), true));
    }
    QCOMPARE(aggiunta->GetOrdineVisualizzazione(), 4);
}

// Writes each variant to disk, reads it into a fresh file and compares the three tables, so that
// nothing the views define is lost on the way.
void ContDoppiaDerivedTablesTest::savedAndReopenedByXmlName()
{
    for (const Variante& v : varianti) {
        const OpzioniCreaCartella o = opzioni(v.numero);
        const auto cartella = nuovo(o);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("derived.ac2"));
        QVERIFY(writeDocumentFile(*cartella, path));

        KivCartella letta(o);
        // The engine is attached before reading, with the same options as the saved file, so its
        // table pointers can be checked after loading.
        letta.SetKivAction(GruppiApplicazioni::CreaKivAction(&letta, o));
        QString errore;
        QVERIFY2(readDocumentFile(letta, path, &errore), qPrintable(errore));
        ContDoppia* lm = motore(&letta);
        QVERIFY(lm);
        QStringList nomi { QStringLiteral("AccountCard"), QStringLiteral("Budget") };
        // The report is looked for in VAT files only; in the others it must not appear after
        // reading either.
        if (v.iva)
            nomi << QStringLiteral("VatReport");
        else
            QVERIFY(!perNomeXml(letta, QStringLiteral("VatReport")));
        for (const QString& nome : nomi) {
            const KDTabDati* prima = perNomeXml(*cartella, nome);
            const KDTabDati* dopo = perNomeXml(letta, nome);
            // Both must be found before they are used below; the message names variant and table,
            // as the loops give no data row to tell them apart.
            QVERIFY2(prima && dopo, qPrintable(QStringLiteral("%1 %2").arg(v.nome, nome)));
            QCOMPARE(dopo->GetId(), prima->GetId());
            QCOMPARE(dopo->IsSalvaSenzaRighe(), prima->IsSalvaSenzaRighe());
            QCOMPARE(dopo->GetIdTabellaSeguita(), prima->GetIdTabellaSeguita());
            QCOMPARE(dopo->GetOrdineVisualizzazione(), prima->GetOrdineVisualizzazione());
            QCOMPARE(dopo->GetNrRighe(), prima->GetNrRighe());
            QCOMPARE(numeriViste(dopo), numeriViste(prima));
            for (const int nr : numeriViste(prima)) {
                const ColonnaList a = prima->GetVisteList().GetVista(nr);
                const ColonnaList b = dopo->GetVisteList().GetVista(nr);
                // Not sorted on either side, so the order of all columns must survive, and then
                // that of the visible ones.
                QCOMPARE(colonne(b, false), colonne(a, false));
                QCOMPARE(colonne(b, true), colonne(a, true));
                QCOMPARE(
                    b.GetDefStruTabStampa().stOrizzontale, a.GetDefStruTabStampa().stOrizzontale);
                QCOMPARE(b.GetNomeVistaXML(), a.GetNomeVistaXML());
            }
        }
        // After reading, the engine must point to tables of the file just read.
        QCOMPARE(lm->tabSchedaConto, letta.GetTabDati(120));
        QCOMPARE(lm->tabRiassuntoIva, letta.GetTabDati(111));
    }
}

KIVARA_REGISTER_TEST(ContDoppiaDerivedTablesTest)
#include "tst_contdoppia_derivate.moc"
