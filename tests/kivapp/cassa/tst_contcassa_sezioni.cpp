/*
 * Tests how the Section column, field 4, is filled in a document's accounts and categories tables,
 * and when the engine asks first. Most tests build a document with the fixture, replace a table's
 * rows through setRows, call EnhancedReportGruppi_InizializzaColSezioni and read the result back
 * with rowsOf. PromptScript installs its answers globally, so it has to exist before a call that
 * may ask. The chiedi flag goes in and comes back: true allows a question, and it returns false
 * after a question was answered or found nobody to answer it.
 */
#include "base/document/ipreferiti.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stilemodifica.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "tests/kivapp/cassa/cassafixture.h"

#include <QTest>

namespace {

// Answers the engine's questions from a script for the holder's life.
class PromptScript
{
public:
    explicit PromptScript(std::initializer_list<IUserPrompt::Risposta> risposte)
    {
        // Queues the answers in order as replies to questions, so a test with one answer expects
        // the engine to ask at most once.
        auto prompt = std::make_unique<ScriptedUserPrompt>();
        for (const auto r : risposte) {
            ScriptedUserPrompt::Risposta risposta;
            risposta.tipo = ScriptedUserPrompt::TipoQuestion;
            risposta.pulsante = r;
            prompt->Aggiungi(risposta);
        }
        // The raw pointer is taken before the move, since prompt is empty afterwards. It doesn't
        // own the object and is good only while that prompt stays installed.
        answerer = prompt.get();
        IUserPrompt::Set(std::move(prompt));
    }
    // Clearing the global prompt keeps leftover answers from reaching the next test. Call asked()
    // before this point.
    ~PromptScript() { IUserPrompt::Set(nullptr); }
    int asked() const { return answerer->Domande().size(); }

private:
    ScriptedUserPrompt* answerer;
};

// Rows given as "id" (account or cost centre), "#group" or "'description"
// (a text row); "" an empty row. Written without the engine's hooks.
void setRows(KDTabDati* tabella, const QStringList& righe)
{
    RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
    // A new document's tables may already hold rows, so the list is emptied first and the test's
    // rows start at index 0.
    lista->EveryDelete();
    for (const QString& r : righe) {
        TipoRiga riga;
        // The first character picks the field: "#1" stores "1" in 1010, "'Costs" stores "Costs" in
        // 1012, and ".C1" has no prefix and goes whole into 1011.
        if (r.startsWith(QLatin1Char('#')))
            riga.CampoDatiSet(1010, r.mid(1));
        else if (r.startsWith(QLatin1Char('\'')))
            riga.CampoDatiSet(1012, r.mid(1));
        else if (!r.isEmpty())
            riga.CampoDatiSet(1011, r);
        lista->AddRiga(riga, true);
    }
}

// Each row as its section and its id, group or description: "*|'ESTATE".
QStringList rowsOf(KDTabDati* tabella)
{
    QStringList esito;
    const RigaList* lista = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < lista->count(); ++i) {
        const TipoRiga& riga = *lista->at(i);
        // The id wins over the group and the group over the description, so a row with both an id
        // and a description shows just the id. An empty row without a section comes out as "|".
        QString testo = riga.CampoDatiGetString(1011);
        if (testo.isEmpty() && !riga.CampoDatiGetString(1010).isEmpty())
            testo = QLatin1Char('#') + riga.CampoDatiGetString(1010);
        if (testo.isEmpty() && !riga.CampoDatiGetString(1012).isEmpty())
            testo = QLatin1Char('\'') + riga.CampoDatiGetString(1012);
        esito << riga.CampoDatiGetString(4) + QLatin1Char('|') + testo;
    }
    return esito;
}

} // namespace

// The favourites of the enhanced reports and the filling of the Section
// column that the report with groups follows.
class ContCassaSezioniTest : public QObject
{
    Q_OBJECT

private slots:
    void favouritesByExactId();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there.
    void fillingTheSections_data();
    void fillingTheSections();
    void titleRowIsBoldAndLarger();
    void cashBookAccountsGetOnlyTheirFirstRow();
    void existingSectionsAreKeptWithoutQuestion();
    void declinedQuestionChangesNothing_data();
    void declinedQuestionChangesNothing();
    void emptyTableStillShowsTheColumn();
    void undoRestoresTheTableInOneStep();
};

void ContCassaSezioniTest::favouritesByExactId()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    QVERIFY(m);
    const struct
    {
        const char* id;
        const char* descrizione;
    } attesi[] = { { "ReportEnhancedSemplice", "Enhanced Report" },
        { "ReportEnhancedSempliceGruppiJC", "Enhanced Report with groups" } };
    for (const auto& a : attesi) {
        const IPreferiti preferiti = m->PreferitiGetParam(QLatin1String(a.id));
        QCOMPARE(preferiti.Id(), QLatin1String(a.id));
        QCOMPARE(preferiti.Descrizione(), QLatin1String(a.descrizione));
    }
    // Letter case counts: another id is the accounting base's.
    QVERIFY(m->PreferitiGetParam(QStringLiteral("reportenhancedsemplice")).Id()
        != QLatin1String("ReportEnhancedSemplice"));
}

void ContCassaSezioniTest::fillingTheSections_data()
{
    // The rows before and after the call are written in the notations of setRows and rowsOf. A "*"
    // in front of the bar marks the row that opens a section.
    QTest::addColumn<int>("tabella");
    QTest::addColumn<QStringList>("prima");
    QTest::addColumn<QStringList>("dopo");

    // The title is compared without regard to case, so the row keeps its own spelling and no row
    // is added.
    QTest::newRow("categories under their title, any case")
        << 101 << QStringList { "'Operating Result", "3000", "4000" }
        << QStringList { "*|'Operating Result", "|3000", "|4000" };
    QTest::newRow("categories without a title row")
        << 101 << QStringList { "3000", "4000" }
        << QStringList { "*|'OPERATING RESULT", "|", "|3000", "|4000" };
    // The empty row already there serves as the gap under the title: two rows become three, not
    // four.
    QTest::newRow("title before an empty first row needs no empty row")
        << 101 << QStringList { "", "3000" } << QStringList { "*|'OPERATING RESULT", "|", "|3000" };
    // A text row that doesn't match is no title. It stays unmarked as an ordinary row below the
    // new title and its empty row.
    QTest::newRow("another title: the table title goes on top")
        << 101 << QStringList { "'Costs", "3000" }
        << QStringList { "*|'OPERATING RESULT", "|", "|'Costs", "|3000" };
    // Ids such as ".C1" open a second section. Its mark lands on the empty row before them, so
    // only the title and its gap are added and five rows become seven.
    QTest::newRow("accounts, then cost centres under an empty row")
        << 100 << QStringList { "1000", "1020", "", ".C1", ".C2" }
        << QStringList { "*|'ESTATE", "|", "|1000", "|1020", "*|", "|.C1", "|.C2" };
    // With a text row right above the cost centres, the mark goes to that row and the empty row
    // above it stays unmarked.
    QTest::newRow("accounts, then cost centres under their title")
        << 100 << QStringList { "'Estate", "1000", "", "'Cost centres", ".C1" }
        << QStringList { "*|'Estate", "|1000", "|", "*|'Cost centres", "|.C1" };
    // Without a gap between 1000 and .C1 an empty row is inserted to carry the mark, so two rows
    // become five.
    QTest::newRow("cost centres right after accounts get a new row")
        << 100 << QStringList { "1000", ".C1" }
        << QStringList { "*|'ESTATE", "|", "|1000", "*|", "|.C1" };
    // The row just before ";P" is a group, not a text or empty row, so a marked empty row is
    // inserted between them. The later group "#2" gets no mark.
    QTest::newRow("groups end the search for a title")
        << 100 << QStringList { "'Estate", "1000", "#1", ";P", "#2" }
        << QStringList { "*|'Estate", "|1000", "|#1", "*|", "|;P", "|#2" };
    QTest::newRow("only text rows, the first described one is the title")
        << 100 << QStringList { "", "'estate", "'Notes" }
        << QStringList { "|", "*|'estate", "|'Notes" };
    QTest::newRow("only text rows of another title")
        << 101 << QStringList { "'Notes" } << QStringList { "*|'OPERATING RESULT", "|", "|'Notes" };
}

void ContCassaSezioniTest::fillingTheSections()
{
    QFETCH(int, tabella);
    QFETCH(QStringList, prima);
    QFETCH(QStringList, dopo);
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    KDTabDati* t = file->GetTabDati(tabella);
    QVERIFY(m && t);
    setRows(t, prima);
    PromptScript risposte { IUserPrompt::RispostaYes };
    bool chiedi = true;
    QVERIFY(m->EnhancedReportGruppi_InizializzaColSezioni(t, chiedi));
    // The flag comes back false, so a caller that passes it on to the next table doesn't ask a
    // second time.
    QVERIFY(!chiedi);
    // One question covers the whole table, also when it gets two section marks.
    QCOMPARE(risposte.asked(), 1);
    QCOMPARE(rowsOf(t), dopo);
    QVERIFY(file->IsModified());
}

void ContCassaSezioniTest::titleRowIsBoldAndLarger()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    setRows(m->tabCategorie, { "3000" });
    // The expected style is computed by applying the same change to style 0, which avoids a fixed
    // style number here. The check against 0 below rules out a match of two default styles.
    StileModifica stile;
    stile.SetTipo(100);
    stile.SetBold(true);
    // The table held one filled row, so the title and an empty row go above it, and that row moves
    // from index 0 to index 2.
    QCOMPARE(m->EnhancedReportGruppi_InizializzaColSezioni_AggiungiTitoloTabella(
                 m->tabCategorie, QStringLiteral("TITLE")),
        2);
    TipoRiga titolo;
    QVERIFY(m->tabCategorie->RigaGet(0, titolo));
    QCOMPARE(titolo.stileNr, stile.Applica(0));
    QVERIFY(titolo.stileNr != 0);
    QCOMPARE(titolo.CampoDatiGetString(1012), QStringLiteral("TITLE"));
}

void ContCassaSezioniTest::cashBookAccountsGetOnlyTheirFirstRow()
{
    auto file = newIncomeExpense(130, 100);
    ContCassa* m = cassaOf(file);
    const QStringList prima = rowsOf(m->tabConti);
    QCOMPARE(prima.size(), 3);
    // Hides the Section column first, so that the check at the end can tell whether the call
    // showed it.
    QVERIFY(m->tabConti->GetVisteList().SetColonnaVisibileInVista(1, 4, false));
    // Resets the flag after the setup, so that IsModified below reflects the call alone.
    m->tabConti->SetModified(false);
    // The caller clears the question for a cash book's accounts.
    bool chiedi = false;
    QVERIFY(m->EnhancedReportGruppi_InizializzaColSezioni(m->tabConti, chiedi));
    QStringList dopo = prima;
    dopo[0] = QLatin1Char('*') + dopo[0];
    QCOMPARE(rowsOf(m->tabConti), dopo);
    // Nothing else: the column stays as it was shown.
    QVERIFY(!m->tabConti->GetVisteList().GetVista(1).GetColonnaByNcd(4).IsVisible());
    QVERIFY(!m->tabConti->IsModified());
}

void ContCassaSezioniTest::existingSectionsAreKeptWithoutQuestion()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    setRows(m->tabCategorie, { "3000", "4000" });
    // One section on any row is enough to leave the table alone; here it is the second row, while
    // the first stays empty.
    m->tabCategorie->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(1, 4, QStringLiteral("3"));
    // A question would use up this No and raise the count, so the zero below proves that none was
    // put. The flag then stays true for the next table.
    PromptScript risposte { IUserPrompt::RispostaNo };
    bool chiedi = true;
    const int passi = file->GetStoriaUndo().GetUndoCount();
    QVERIFY(m->EnhancedReportGruppi_InizializzaColSezioni(m->tabCategorie, chiedi));
    QCOMPARE(risposte.asked(), 0);
    QVERIFY(chiedi);
    QCOMPARE(rowsOf(m->tabCategorie), (QStringList { "|3000", "3|4000" }));
    QCOMPARE(file->GetStoriaUndo().GetUndoCount(), passi);
}

void ContCassaSezioniTest::declinedQuestionChangesNothing_data()
{
    QTest::addColumn<int>("risposta");
    QTest::addColumn<bool>("conRisposta");
    QTest::newRow("no") << int(IUserPrompt::RispostaNo) << true;
    QTest::newRow("cancel") << int(IUserPrompt::RispostaCancel) << true;
    // The 0 is a filler that is never read, because conRisposta is false and no prompt gets
    // installed.
    QTest::newRow("nobody to answer") << 0 << false;
}

void ContCassaSezioniTest::declinedQuestionChangesNothing()
{
    QFETCH(int, risposta);
    QFETCH(bool, conRisposta);
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    setRows(m->tabCategorie, { "3000" });
    // Held in a pointer so that the script can be left out for one case, yet lives to the end of
    // the test in the others.
    std::unique_ptr<PromptScript> risposte;
    if (conRisposta)
        risposte = std::make_unique<PromptScript>(
            std::initializer_list<IUserPrompt::Risposta> { IUserPrompt::Risposta(risposta) });
    bool chiedi = true;
    QVERIFY(!m->EnhancedReportGruppi_InizializzaColSezioni(m->tabCategorie, chiedi));
    QVERIFY(!chiedi);
    QCOMPARE(rowsOf(m->tabCategorie), QStringList { "|3000" });
    // The flag carries the answer: the accounts are not asked again.
    QVERIFY(m->EnhancedReportGruppi_InizializzaColSezioni(m->tabConti, chiedi));
}

void ContCassaSezioniTest::emptyTableStillShowsTheColumn()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    setRows(m->tabCategorie, {});
    QVERIFY(m->tabCategorie->GetVisteList().SetColonnaVisibileInVista(1, 4, false));
    // With the flag false the engine goes ahead without asking, so no script is needed.
    bool chiedi = false;
    QVERIFY(m->EnhancedReportGruppi_InizializzaColSezioni(m->tabCategorie, chiedi));
    QCOMPARE(m->tabCategorie->GetNrRighe(), 0);
    QVERIFY(m->tabCategorie->GetVisteList().GetVista(1).GetColonnaByNcd(4).IsVisible());
    QVERIFY(!m->EnhancedReportGruppi_InizializzaColSezioni(nullptr, chiedi));
}

void ContCassaSezioniTest::undoRestoresTheTableInOneStep()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* m = cassaOf(file);
    // These rows bypass the undo history, and the cost centre right after the account makes the
    // call insert rows as well as write marks. The single undo step has to cover both.
    setRows(m->tabConti, { "1000", ".C1" });
    const QStringList prima = rowsOf(m->tabConti);
    StoriaUndo& storia = file->GetStoriaUndo();
    QVERIFY(storia.isActiveUndo());
    const int passi = storia.GetUndoCount();
    bool chiedi = false;
    QVERIFY(m->EnhancedReportGruppi_InizializzaColSezioni(m->tabConti, chiedi));
    QVERIFY(rowsOf(m->tabConti) != prima);
    QCOMPARE(storia.GetUndoCount(), passi + 1);
    QCOMPARE(storia.GetStringUndo(), QStringLiteral("Change sections"));
    QVERIFY(storia.UndoOperazione());
    QCOMPARE(rowsOf(m->tabConti), prima);
}

KIVARA_REGISTER_TEST(ContCassaSezioniTest)

#include "tst_contcassa_sezioni.moc"
