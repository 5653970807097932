/*
 * Drives the report-layout document as a user would, on a document built by the program's own
 * catalogue. A Layout fixture owns the document and its message list; tests load rows into table
 * 100, call the ContProsp1 engine and read back cells and messages. Column 1010 holds a row's own
 * group code and column 1014 the code of the group it belongs to, so the rows form a tree. Rows
 * loaded by righe() raise no notifications, so a test that wants findings for them has to call
 * RicalcolaTutto or Rinomina.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <memory>

namespace {

// A new layout document made by the program's catalogue, with its own
// message list.
struct Layout
{
    // The message list is installed before the document is built, so whatever the build reports
    // lands there too. When the build or the cast fails, motore and tabella stay null instead of
    // crashing here; each test therefore begins with QVERIFY(l.tabella).
    Layout()
    {
        gestori.set(&messaggi);
        cartella = DocumentBuilder(CartellaAppDes(100, 500, 100)).programEngine().build();
        motore = cartella ? dynamic_cast<ContProsp1*>(cartella->GetKivAction()) : nullptr;
        tabella = motore ? motore->GetTabProsp() : nullptr;
    }

    // Replaces the rows by these, without notifications.
    void righe(const QList<QList<QPair<int, QString>>>& righe)
    {
        // Needs a non-null tabella. Values go straight into the row objects and not through the
        // table's CampoDatiSet, so tests write codes in their stored form, trimmed and in upper
        // case.
        RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
        lista->clear();
        for (const auto& campi : righe) {
            TipoRiga r;
            for (const auto& c : campi)
                r.CampoDatiSet(c.first, c.second);
            lista->AddRiga(r, true);
        }
    }

    QString cella(int riga, int ncd) const
    {
        // The result of the read is dropped: v starts empty, so an unset field compares as an
        // empty string.
        QString v;
        tabella->CampoDatiGet(riga, ncd, v);
        return v;
    }

    // Flattens each message to text|value|row|column, for example "Totalization group not
    // found|X|0|0", so that one list comparison checks content, place, number and order of the
    // findings.
    QStringList testi() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
            out << m.testo + QLatin1Char('|') + m.valore + QLatin1Char('|')
                    + QString::number(m.nrRiga) + QLatin1Char('|') + QString::number(m.nrColonna);
        return out;
    }

    // The order of these members matters. They are destroyed from last to first, so the document
    // goes before the managers, and the message list, to which gestori was given a pointer, goes
    // last. The two raw pointers at the end own nothing.
    MsgMgr messaggi;
    ScopedManagers gestori;
    std::unique_ptr<KivCartella> cartella;
    ContProsp1* motore = nullptr;
    KDTabDati* tabella = nullptr;
};

TabDatiPosition cella(int riga, int ncd)
{
    return TabDatiPosition(100, 1, riga, ncd, TabDatiPosition::SourceRequest(0));
}

// Keys come out in model order, so comparing the list also checks the sorting of the offers.
QStringList chiavi(const KivPairModel& model)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.kivGetKey(i);
    return out;
}

} // namespace

// The logic of the report-layout document: its table, the check of its group
// structure, renaming of group codes and the codes offered while typing.
class ContProsp1Test : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHasTheLayoutTable();
    void groupCodesAreTrimmedAndUpperCase();
    void structureCheck_data();
    void structureCheck();
    void smartFills();
    void renameChangesEveryReferenceInOneUndoStep();
    void renameToAnExistingCodeAsksFirst();
    void renameLeavesNoStaleFindings();
};

void ContProsp1Test::newDocumentHasTheLayoutTable()
{
    Layout l;
    QVERIFY(l.tabella);
    QCOMPARE(l.cartella->GetTabDati(100), l.tabella);
    QCOMPARE(l.tabella->GetRigheMap(KDTabDati::ListaBase)->count(), 1);
    QCOMPARE(l.tabella->NrCampoChiaveGet(), 1010);
    const ColonnaList campi = l.tabella->GetVisteList().GetListaCampi();
    // The column number is passed as the failure text, since the loop would otherwise not tell
    // which column is missing.
    for (const int ncd : { 4, 1010, 1011, 1012, 1014, 1018, 1019, 1020 })
        QVERIFY2(campi.NcdExist(ncd), qPrintable(QString::number(ncd)));
    QVERIFY(campi.GetColonnaByNcd(4).IsVisible());
    QVERIFY(!campi.GetColonnaByNcd(1011).IsVisible());
    QCOMPARE(campi.GetColonnaByNcd(1018).GetNomeCampoXML(), QStringLiteral("ReportTotalsOnly"));
    QCOMPARE(campi.GetColonnaByNcd(1014).GetAllineamento(), 2);
    QVERIFY(campi.GetColonnaByNcd(1019).IsDiSistema());
    QCOMPARE(l.cartella->GetTabellaIniziale(), 100);
    // Completion while typing is tied to the column: the belongs-to code in 1014 has it, the free
    // text in 1012 does not.
    SmartFillAttribute attributo;
    l.motore->GetSmartFillsAttribute(cella(0, 1014), attributo);
    QVERIFY(attributo.completion);
    SmartFillAttribute altro;
    l.motore->GetSmartFillsAttribute(cella(0, 1012), altro);
    QVERIFY(!altro.completion);
}

void ContProsp1Test::groupCodesAreTrimmedAndUpperCase()
{
    Layout l;
    QVERIFY(l.tabella);
    // Written through the table this time, because the clean-up of codes happens on that path: "
    // a1 " is stored as "A1".
    QString valore = QStringLiteral(" a1 ");
    QVERIFY(l.tabella->CampoDatiSet(0, 1010, valore));
    QCOMPARE(l.cella(0, 1010), QStringLiteral("A1"));
    valore = QStringLiteral("  tot ");
    QVERIFY(l.tabella->CampoDatiSet(0, 1014, valore));
    QCOMPARE(l.cella(0, 1014), QStringLiteral("TOT"));
    // The belongs-to code names no group: reported at the row.
    QVERIFY(l.testi().contains("Totalization group not found|TOT|0|0"));
    // Free text has to keep its blanks and its case, so the clean-up must stay limited to the code
    // columns.
    valore = QStringLiteral(" Text ");
    QVERIFY(l.tabella->CampoDatiSet(0, 1012, valore));
    QCOMPARE(l.cella(0, 1012), QStringLiteral(" Text "));
}

// Expected findings use the form built by testi(). A missing group is reported at column 0 of the
// row that names it, a loop at column 1014. In the two-level case both findings carry row 0,
// because A leads to G and it is G's row that names the missing X. In the duplicate case the
// second A refers to the first one, which has no parent, so the walk ends and no loop is found.
void ContProsp1Test::structureCheck_data()
{
    using Righe = QList<QList<QPair<int, QString>>>;
    QTest::addColumn<Righe>("righe");
    QTest::addColumn<QStringList>("attesi");
    // A and B belong to T, which the last row defines, so a group may stand below its members. An
    // empty belongs-to code refers to nothing and is no finding.
    QTest::newRow("sound tree") << Righe({ { { 1010, "A" }, { 1014, "T" } },
        { { 1010, "B" }, { 1014, "T" } }, { { 1012, "text" }, { 1014, "" } }, { { 1010, "T" } } })
                                << QStringList();
    QTest::newRow("missing group")
        << Righe({ { { 1010, "A" }, { 1014, "X" } }, { { 1012, "t" }, { 1014, "Y" } } })
        << QStringList(
               { "Totalization group not found|X|0|0", "Totalization group not found|Y|1|0" });
    // A group row with a missing parent is reported at each level it reaches.
    QTest::newRow("missing group at two levels")
        << Righe({ { { 1010, "G" }, { 1014, "X" } }, { { 1010, "A" }, { 1014, "G" } } })
        << QStringList(
               { "Totalization group not found|X|0|0", "Totalization group not found|X|0|0" });
    QTest::newRow("self member")
        << Righe({ { { 1010, "A" }, { 1014, "A" } } })
        << QStringList({ "Infinite loop: impossible to calculate totals|A|0|1014" });
    // A leads to B and B back to A. The loop is reported once, at the first row, and not again for
    // the second.
    QTest::newRow("two-group loop")
        << Righe({ { { 1010, "A" }, { 1014, "B" } }, { { 1010, "B" }, { 1014, "A" } } })
        << QStringList({ "Infinite loop: impossible to calculate totals|A|0|1014" });
    // Duplicate codes: references go to the first row carrying the code.
    QTest::newRow("duplicate codes")
        << Righe({ { { 1010, "A" } }, { { 1010, "A" }, { 1014, "A" } } }) << QStringList();
}

void ContProsp1Test::structureCheck()
{
    using Righe = QList<QList<QPair<int, QString>>>;
    QFETCH(Righe, righe);
    QFETCH(QStringList, attesi);
    Layout l;
    QVERIFY(l.tabella);
    l.righe(righe);
    // A copy by value, taken before the check runs, to have something to compare with afterwards.
    const RigaList prima = *l.tabella->GetRigheMap(KDTabDati::ListaBase);
    l.motore->RicalcolaTutto();
    QCOMPARE(l.testi(), attesi);
    // The check changes nothing in the table.
    const RigaList* dopo = l.tabella->GetRigheMap(KDTabDati::ListaBase);
    // The counts are compared first so that at(i) stays within both lists.
    QCOMPARE(dopo->count(), prima.count());
    for (int i = 0; i < prima.count(); ++i)
        for (const int ncd : { 900, 1010, 1014 })
            QCOMPARE(dopo->at(i)->CampoDatiGetString(ncd), prima.at(i)->CampoDatiGetString(ncd));
}

void ContProsp1Test::smartFills()
{
    Layout l;
    QVERIFY(l.tabella);
    // AX begins with the typed letter like A1 and A2, but has 1021 set and no text in 1012; the
    // group offers below must leave it out.
    l.righe({ { { 1010, "A1" }, { 1012, "Assets" } }, { { 1010, "A2" }, { 1012, "Bank" } },
        { { 1010, "AX" }, { 1021, "1" } }, { { 1010, "B" }, { 1012, "Other" } } });
    KivPairModel sezioni;
    // The fourth argument decides whether the typed text narrows the list: with true, "0" leaves
    // "01" to "04"; with false the whole list comes back, beginning with "*".
    l.motore->GetSmartFills(cella(0, 4), QStringLiteral("0"), 1, true, sezioni);
    QCOMPARE(chiavi(sezioni), QStringList({ "01", "02", "03", "04" }));
    KivPairModel tutte;
    l.motore->GetSmartFills(cella(0, 4), QStringLiteral("0"), 1, false, tutte);
    QVERIFY(tutte.rowCount() > 8);
    QCOMPARE(tutte.kivGetKey(0), QStringLiteral("*"));
    QVERIFY(chiavi(tutte).contains("#X"));

    KivPairModel gruppi;
    // A lower-case "a" finds upper-case codes. B fails on the prefix, and the value shown beside a
    // code is the row's text from 1012.
    l.motore->GetSmartFills(cella(0, 1014), QStringLiteral("a"), 1, true, gruppi);
    QCOMPARE(chiavi(gruppi), QStringList({ "A1", "A2" }));
    QCOMPARE(gruppi.kivGetValue(1), QStringLiteral("Bank"));
    KivPairModel altre;
    l.motore->GetSmartFills(cella(0, 1012), QStringLiteral("a"), 1, true, altre);
    QCOMPARE(altre.rowCount(), 0);
}

void ContProsp1Test::renameChangesEveryReferenceInOneUndoStep()
{
    Layout l;
    QVERIFY(l.tabella);
    l.righe({ { { 1012, "a" }, { 1014, "G" } }, { { 1012, "b" }, { 1014, "G" } },
        { { 1010, "G" }, { 1014, "T" } }, { { 1010, "H" }, { 1014, "T" } }, { { 1010, "T" } } });
    // Renaming is offered just on a filled 1010 cell: row 0 has no code of its own, and 1014 of
    // row 2 is a reference, not a definition.
    QVERIFY(l.motore->Rinomina_IsAvailable(cella(2, 1010)));
    QVERIFY(!l.motore->Rinomina_IsAvailable(cella(0, 1010)));
    QVERIFY(!l.motore->Rinomina_IsAvailable(cella(2, 1014)));
    // A name of blanks is empty once trimmed and must be refused without touching the cell.
    QVERIFY(!l.motore->Rinomina(cella(2, 1010), QStringLiteral("  ")));
    QCOMPARE(l.cella(2, 1010), QStringLiteral("G"));

    // The new name is cleaned like typed input, " g2 " becoming "G2". Rows 0 and 1 referred to G
    // and follow; row 3 refers to T and must not change.
    QVERIFY(l.motore->Rinomina(cella(2, 1010), QStringLiteral(" g2 ")));
    QCOMPARE(l.cella(2, 1010), QStringLiteral("G2"));
    QCOMPARE(l.cella(0, 1014), QStringLiteral("G2"));
    QCOMPARE(l.cella(1, 1014), QStringLiteral("G2"));
    QCOMPARE(l.cella(3, 1014), QStringLiteral("T"));
    // A single undo has to restore the definition and both references, so the rename must be
    // recorded as one operation.
    QVERIFY(l.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(l.cella(2, 1010), QStringLiteral("G"));
    QCOMPARE(l.cella(0, 1014), QStringLiteral("G"));
    QCOMPARE(l.cella(1, 1014), QStringLiteral("G"));
    QVERIFY(l.cartella->GetStoriaUndo().RedoOperazione());
    QCOMPARE(l.cella(1, 1014), QStringLiteral("G2"));

    // A protected reference stops the rename before anything changes.
    RigaList* righe = l.tabella->GetRigheMap(KDTabDati::ListaBase);
    // The row is copied out, marked and written back. Row 0 refers to G2 at this point, after the
    // redo.
    TipoRiga protetta;
    righe->RigaGet(0, protetta);
    protetta.protezione = TipoRiga::Protetta;
    righe->RigaSet(0, protetta);
    QVERIFY(!l.motore->Rinomina(cella(2, 1010), QStringLiteral("K")));
    // Neither the definition nor the unprotected reference in row 1 may change, which rules out a
    // rename that stops halfway.
    QCOMPARE(l.cella(2, 1010), QStringLiteral("G2"));
    QCOMPARE(l.cella(1, 1014), QStringLiteral("G2"));
}

void ContProsp1Test::renameToAnExistingCodeAsksFirst()
{
    Layout l;
    QVERIFY(l.tabella);
    l.righe({ { { 1012, "a" }, { 1014, "G" } }, { { 1010, "G" } }, { { 1010, "H" } },
        { { 1010, "K" } } });
    auto scripted = std::make_unique<ScriptedUserPrompt>();
    // Ownership moves to IUserPrompt::Set below, so this plain pointer is kept to add answers and
    // count questions; it is valid until the prompt is replaced.
    ScriptedUserPrompt* domande = scripted.get();
    // Answers are used in the order added: the first rename is cancelled, the second confirmed.
    domande->AggiungiAnnulla(ScriptedUserPrompt::TipoContinue);
    ScriptedUserPrompt::Risposta si;
    si.tipo = ScriptedUserPrompt::TipoContinue;
    si.pulsante = IUserPrompt::RispostaOk;
    domande->Aggiungi(si);
    IUserPrompt::Set(std::move(scripted));
    QVERIFY(!l.motore->Rinomina(cella(1, 1010), QStringLiteral("H")));
    QCOMPARE(l.cella(0, 1014), QStringLiteral("G"));
    // After the confirmation rows 1 and 2 both carry H, and the reference in row 0 moves from G to
    // H.
    QVERIFY(l.motore->Rinomina(cella(1, 1010), QStringLiteral("H")));
    QCOMPARE(l.cella(0, 1014), QStringLiteral("H"));
    QCOMPARE(domande->Domande().size(), 2);
    // A rename to the same code, which one row holds, goes through the same
    // question and writes the same values.
    domande->Aggiungi(si);
    QVERIFY(l.motore->Rinomina(cella(3, 1010), QStringLiteral(" k ")));
    QCOMPARE(domande->Domande().size(), 3);
    QCOMPARE(l.cella(3, 1010), QStringLiteral("K"));
    QCOMPARE(l.cella(0, 1014), QStringLiteral("H"));
    // Removes the scripted prompt so that later tests do not meet it; domande must not be used
    // from here on.
    IUserPrompt::Set(nullptr);
}

void ContProsp1Test::renameLeavesNoStaleFindings()
{
    Layout l;
    QVERIFY(l.tabella);
    // Row 0 names X, which no row defines, so the recalculation must first produce the finding
    // that the rename then has to remove.
    l.righe({ { { 1012, "a" }, { 1014, "X" } }, { { 1010, "G" } } });
    l.motore->RicalcolaTutto();
    QVERIFY2(!l.testi().filter("Totalization group not found|X|0").isEmpty(),
        qPrintable(l.testi().join('\n')));
    // Renamed to the missing code, the group now answers the row.
    QVERIFY(l.motore->Rinomina(cella(1, 1010), QStringLiteral("X")));
    QCOMPARE(l.cella(1, 1010), QStringLiteral("X"));
    // No RicalcolaTutto is called after the rename: Rinomina itself has to bring the findings up
    // to date.
    QVERIFY2(l.testi().filter("Totalization group not found").isEmpty(),
        qPrintable(l.testi().join('\n')));
}

KIVARA_REGISTER_TEST(ContProsp1Test)
#include "tst_contprosp1.moc"
