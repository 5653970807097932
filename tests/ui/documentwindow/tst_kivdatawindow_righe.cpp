/*
 * Drives the row commands of a document window (extract, sort, paste, find, add, mark) on a
 * four-row table and checks the outcome by reading column 10 back from the document. Window puts
 * the book into a WindowFixture and opens it; a test then places the current cell or a selection
 * and calls the command. Extractions write to table 1000, while sorting, pasting and editing
 * change table 100 in place. Settings travel through favourites held by the document, written
 * before a run and read after it. A command that opens a dialog blocks, so its answerEachModal
 * handler is set first.
 */
#include "base/commands/copiarighebuffer.h"
#include "base/commands/estrairighe.h"
#include "base/commands/estrairighe_parametri.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/strucampichiavisort.h"
#include "devtools/testregistry.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgestrai.h"
#include "ui/dialogs/dlgordinarighe.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTest>

namespace {

constexpr int Items = 100;
constexpr int Result = 1000;
// Unlike "OrdinaRighe_100", this favourites id carries no table number. A run without the dialog
// therefore needs its source table in the stored parameters, which storeDefaultSource puts there.
const QString ExtractId = QStringLiteral("EstraiRighe_Items");

// "pear" stands in rows 0 and 2 on purpose: an extraction on it must give two rows, and a sort
// must put the two side by side.
DocumentBuilder itemsBook()
{
    DocumentBuilder builder;
    builder.systemKeys().table(Items, QStringLiteral("Items"));
    for (const char* valore : { "pear", "apple", "pear", "fig" })
        builder.row({ { 10, QLatin1String(valore) } });
    return builder;
}

// Reads the base row list in its own order, not through the view, so a comparison with the result
// checks the order of the rows as well as their content.
QStringList column10(KDTabDati* tabella)
{
    QStringList valori;
    const RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        valori.append(righe->at(i)->CampoDatiGetString(10));
    return valori;
}

// Asks the document for the favourites anew on each call, so a test sees what the run stored and
// not an object it still holds itself.
EstraiRighe_Parametri storedDefault(KivCartella* documento, const QString& id)
{
    EstraiRighe_Parametri parametri;
    documento->GetKivAction()->EstraiRighe_Preferiti(id).GetParametriPreferito(
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), parametri);
    return parametri;
}

// Stores a default favourite that extracts from the table, as a run with
// the dialog leaves it.
void storeDefaultSource(KivCartella* documento, const QString& id, int tabella)
{
    IPreferiti preferiti = documento->GetKivAction()->EstraiRighe_Preferiti(id);
    EstraiRighe_Parametri parametri;
    // Only the table id is set. The condition is left out, so a reset run has to build it from the
    // current cell.
    parametri.tabDatiId = tabella;
    preferiti.SetParametriPreferito(QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), parametri);
    preferiti.Salva(false);
}

// Keeps plain pointers and deletes nothing. The fixture is passed by reference and has to be
// declared before the Window, so that it outlives it.
struct Window
{
    explicit Window(WindowFixture& f)
    {
        documento = f.add(itemsBook());
        window = f.manager->createNewKivWindow(documento);
        // Stays null when no window could be made; a test that starts with QVERIFY(w.vista) stops
        // there instead of using the null pointer.
        vista = window ? window->CurrentTabDatiView() : nullptr;
    }
    // Both ends are included: select(1, 2) takes rows 1 and 2. Only the selection changes,
    // replacing the earlier one; the current cell stays where it was, as the selection model keeps
    // the two apart.
    void select(int firstRow, int lastRow)
    {
        QAbstractItemModel* model = vista->GetTableView()->model();
        vista->GetTableView()->selectionModel()->select(
            QItemSelection(model->index(firstRow, 0), model->index(lastRow, 0)),
            QItemSelectionModel::ClearAndSelect);
    }
    KivCartella* documento = nullptr;
    KivDataWindow* window = nullptr;
    TabDatiView* vista = nullptr;
};

} // namespace

// Each slot that needs a window builds its own fixture and document, so no slot depends on the
// rows or favourites another one left.
class KivDataWindowRigheTest : public QObject
{
    Q_OBJECT

private slots:
    void resettingOnOneCellExtractsItsValue();
    void resettingOnSeveralCellsExtractsTheSelection();
    void theDialogAddsATotalRow();
    void copiedRowsOfTheLastTableArePasted();
    void sortingWithTheSystemFavouriteTakesTheCurrentColumnAndUndoes();
    void sortingGoesThroughTheViewsRules();
    void withoutASourceTableNothingRuns_data();
    void withoutASourceTableNothingRuns();
    void theCardOfAValueMovesToItsRow();
    void findNextFromTheWindowMovesToTheMatch();
    void extractionParametersSurviveTheirXml();
    void addRowGoesToTheCurrentView();
    void copyFromAboveBoldAndMarksGoToTheCurrentView();
};

void KivDataWindowRigheTest::resettingOnOneCellExtractsItsValue()
{
    WindowFixture f;
    Window w(f);
    QVERIFY(w.vista);
    // Needed because this run has no dialog: without a stored source table the command returns
    // false, as withoutASourceTableNothingRuns shows.
    storeDefaultSource(w.documento, ExtractId, Items);
    // Row 2, column 10 holds "pear", the value the reset turns into the condition.
    w.vista->SetCurrentPosition(2, 10);
    QVERIFY(w.window->EstraiRigheVisualizza(ExtractId,
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET),
        KivDataWindow::VisualizzaDaPreferito));
    // The run was asked for with the reset id, but the parameters it builds are read back under
    // the plain default id.
    const EstraiRighe_Parametri salvati = storedDefault(w.documento, ExtractId);
    QCOMPARE(salvati.mapCondizioni.size(), 1);
    const EstraiRighe_Condizione condizione = salvati.mapCondizioni.first();
    QCOMPARE(condizione.campoChiave, 10);
    QCOMPARE(condizione.tipoConfronto, 1);
    QCOMPARE(condizione.tipoOperatore, 1);
    QCOMPARE(condizione.testoConfronto, QStringLiteral("pear"));

    KDTabDati* risultato = w.documento->GetTabDati(Result);
    QVERIFY(risultato);
    // The condition on "pear" matches source rows 0 and 2, so the new table has two rows.
    QCOMPARE(column10(risultato), (QStringList { "pear", "pear" }));
    QCOMPARE(w.window->CurrentTabDatiView()->GetKivDataUnit(), risultato);
    // The new table remembers the favourite it came from, under the default id and not the reset
    // id used for the call.
    QCOMPARE(risultato->GetPreferitiClassId(), ExtractId);
    QCOMPARE(risultato->GetPreferitiParamId(), QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT));
    // The source is untouched.
    QCOMPARE(
        column10(w.documento->GetTabDati(Items)), (QStringList { "pear", "apple", "pear", "fig" }));
}

void KivDataWindowRigheTest::resettingOnSeveralCellsExtractsTheSelection()
{
    WindowFixture f;
    Window w(f);
    w.select(1, 2);
    // Shared by value with the handler, so the flag exists for as long as the handler does,
    // whenever that runs.
    auto offered = std::make_shared<bool>(false);
    answerEachModal(f.area.get(), 1, [offered](QWidget* modal, int) {
        auto* dialogo = qobject_cast<DlgEstrai*>(modal);
        auto* selezione
            = dialogo ? dialogo->findChild<QCheckBox*>(QStringLiteral("copiaSelezione")) : nullptr;
        // Another modal than the expected one is confirmed, so the run does not hang; the test
        // then fails on the flag below.
        if (!selezione) {
            confirmModal(modal);
            return;
        }
        *offered = selezione->isEnabled();
        selezione->setChecked(true);
        dialogo->accept();
    });
    QVERIFY(w.window->EstraiRigheVisualizza(ExtractId,
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET),
        KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(*offered);
    // With the selection copied, the current cell adds no condition to the stored parameters.
    QVERIFY(storedDefault(w.documento, ExtractId).mapCondizioni.isEmpty());
    KDTabDati* risultato = w.documento->GetTabDati(Result);
    QCOMPARE(column10(risultato), (QStringList { "apple", "pear" }));
    // A table made from a selection carries no favourites class, unlike the one made from a
    // condition in the test above.
    QVERIFY(risultato->GetPreferitiClassId().isEmpty());
}

void KivDataWindowRigheTest::theDialogAddsATotalRow()
{
    WindowFixture f;
    Window w(f);
    w.vista->SetCurrentPosition(0, 10);
    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) {
        auto* dialogo = qobject_cast<DlgEstrai*>(modal);
        auto* totale = dialogo
            ? dialogo->findChild<QCheckBox*>(QStringLiteral("aggiungiRigaTotale"))
            : nullptr;
        if (!totale) {
            confirmModal(modal);
            return;
        }
        totale->setChecked(true);
        dialogo->accept();
    });
    QVERIFY(w.window->EstraiRigheVisualizza(ExtractId,
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET),
        KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(storedDefault(w.documento, ExtractId).aggiungiRigaTotale);
    KDTabDati* risultato = w.documento->GetTabDati(Result);
    QVERIFY(risultato);
    // The two "pear" rows come first; the total row has no text in column 10 and so gives the
    // empty third entry.
    QCOMPARE(column10(risultato), (QStringList { "pear", "pear", QString() }));
    TipoRiga totale;
    // Index 2 is the row after the two extracted ones. Its key in column 2 is what marks it as the
    // total.
    QVERIFY(risultato->RigaGet(2, totale));
    QCOMPARE(totale.CampoDatiGetString(2), EstraiRighe::RigaTotaleKey());
}

void KivDataWindowRigheTest::copiedRowsOfTheLastTableArePasted()
{
    WindowFixture f;
    // Declared before managers and so destroyed after it: the buffer is still alive for as long as
    // managers refers to it.
    CopiaRigheBuffer buffer;
    ScopedManagers managers;
    managers.set(&buffer);
    Window a(f);
    DocumentBuilder other;
    // The second document uses the same table id 100, so the id alone cannot tell the rows of the
    // two documents apart.
    other.table(Items, QStringLiteral("Other"));
    for (const char* valore : { "oak", "elm", "ash" })
        other.row({ { 10, QLatin1String(valore) } });
    KivCartella* secondo = f.add(other);
    KivDataWindow* finestra = f.manager->createNewKivWindow(secondo);
    QVERIFY(finestra && finestra->CurrentTabDatiView());

    // Copy rows in the first window, then in the second.
    a.select(0, 1);
    a.vista->RigheCopyAction();
    QCOMPARE(buffer.count(), 2);
    TabDatiView* b = finestra->CurrentTabDatiView();
    QAbstractItemModel* model = b->GetTableView()->model();
    b->GetTableView()->selectionModel()->select(
        QItemSelection(model->index(1, 0), model->index(2, 0)), QItemSelectionModel::ClearAndSelect);
    b->RigheCopyAction();
    // Still 2 and not 4: a copy replaces what the buffer held, even when it comes from another
    // window.
    QCOMPARE(buffer.count(), 2);

    // Insert copied rows in the first: the second table's rows alone.
    QVERIFY(a.vista->RighePaste(4));
    QCOMPARE(column10(a.documento->GetTabDati(Items)),
        (QStringList { "pear", "apple", "pear", "fig", "elm", "ash" }));
}

void KivDataWindowRigheTest::sortingWithTheSystemFavouriteTakesTheCurrentColumnAndUndoes()
{
    WindowFixture f;
    Window w(f);
    // The current column, 10, is what the system favourite sorts by; the stored nrCampo[0] is
    // checked against it further down.
    w.vista->SetCurrentPosition(0, 10);
    const QString id = QStringLiteral("OrdinaRighe_100");
    const QString sistema
        = w.documento->GetKivAction()->OrdinaRighe_Preferiti(id).GetPreferitoDiSistema();
    // Run as the table view's sort action runs it: with its settings dialog,
    // which takes the table from the favourites id.
    bool asked = false;
    answerEachModal(f.area.get(), 1, [&asked](QWidget* modal, int) {
        auto* dialogo = qobject_cast<DlgOrdinaRighe*>(modal);
        // Stays true once the sort dialog has been seen, whatever modal comes after it.
        asked = asked || dialogo;
        if (dialogo)
            dialogo->accept();
        else
            confirmModal(modal);
    });
    QVERIFY(w.window->OrdinaRigheVisualizza(
        id, sistema, KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito));
    QVERIFY(asked);
    QCOMPARE(
        column10(w.documento->GetTabDati(Items)), (QStringList { "apple", "fig", "pear", "pear" }));
    EstraiRighe_Parametri salvati;
    w.documento->GetKivAction()->OrdinaRighe_Preferiti(id).GetParametriPreferito(sistema, salvati);
    QCOMPARE(salvati.struSort.nrCampo[0], 10);
    // Undo and redo from the window's menu entries, which name the step.
    QString text;
    // UndoEnabled also fills text with the menu entry's words, which the next check reads.
    QVERIFY(w.window->UndoEnabled(text));
    QVERIFY2(text.startsWith(QLatin1String("&Undo")), qPrintable(text));
    w.window->Undo();
    QCOMPARE(
        column10(w.documento->GetTabDati(Items)), (QStringList { "pear", "apple", "pear", "fig" }));
    QVERIFY(w.window->RedoEnabled(text));
    w.window->Redo();
    QCOMPARE(
        column10(w.documento->GetTabDati(Items)), (QStringList { "apple", "fig", "pear", "pear" }));
    // Undone again, what is left to undo is the dialog's edit of the favourite.
    const int steps = w.documento->GetStoriaUndo().GetUndoCount();
    w.window->Undo();
    QCOMPARE(
        column10(w.documento->GetTabDati(Items)), (QStringList { "pear", "apple", "pear", "fig" }));
    QCOMPARE(w.documento->GetStoriaUndo().GetUndoCount(), steps - 1);
}

void KivDataWindowRigheTest::sortingGoesThroughTheViewsRules()
{
    WindowFixture f;
    Window w(f);
    QVERIFY(w.vista);
    StruCampiChiaviSort criterio;
    // Entry 0 is the first sort key; here it is column 10.
    criterio.nrCampo[0] = 10;

    // A protected table keeps its order and says why.
    KDTabDati* items = w.documento->GetTabDati(Items);
    items->SetTabProtetta(true);
    w.vista->RigheSort(criterio);
    QCOMPARE(column10(items), (QStringList { "pear", "apple", "pear", "fig" }));
    // Exactly one message: the refusal is reported once, and the order checked above shows that no
    // row moved.
    QCOMPARE(f.messages.GetListaMessaggi().size(), 1);
    QCOMPARE(f.messages.GetListaMessaggi().first().testo, QString(AppMsg(AppMsg::ERR_TABPROT, -1)));
    // Without this the range sort below would be refused as well.
    items->SetTabProtetta(false);

    // A range criterion with several rows selected sorts those rows alone.
    w.select(1, 3);
    criterio.usaIntervallo = true;
    w.vista->RigheSort(criterio);
    QCOMPARE(column10(items), (QStringList { "pear", "apple", "fig", "pear" }));
    // RigheSort writes the range it took from the selection back into the caller's criterion, so
    // the object holds rows 1 and 3 after the call.
    QCOMPARE(criterio.primaRiga, 1);
    QCOMPARE(criterio.ultimaRiga, 3);
}

void KivDataWindowRigheTest::withoutASourceTableNothingRuns_data()
{
    QTest::addColumn<bool>("sort");
    QTest::newRow("extraction reset") << false;
    QTest::newRow("sort by the system favourite") << true;
}

// A favourite that names no table to work on runs nothing, without its
// dialog; the current table is not put in its place.
void KivDataWindowRigheTest::withoutASourceTableNothingRuns()
{
    QFETCH(bool, sort);
    WindowFixture f;
    Window w(f);
    QVERIFY(w.vista);
    // The same cell as in the one-cell reset test. Only the stored source table is left out, so
    // that alone makes the run refuse.
    w.vista->SetCurrentPosition(2, 10);
    bool asked = false;
    answerEachModal(f.area.get(), 1, [&asked](QWidget* modal, int) {
        asked = true;
        confirmModal(modal);
    });
    if (sort) {
        const QString id = QStringLiteral("OrdinaRighe_100");
        IPreferiti preferiti = w.documento->GetKivAction()->OrdinaRighe_Preferiti(id);
        const QString sistema = preferiti.GetPreferitoDiSistema();
        EstraiRighe_Parametri parametri;
        // The stored parameters ask for the dialog but name no table. The refusal has to come
        // before the dialog opens, and the 100 in the favourites id does not count as a source
        // here.
        parametri.apriDialogoImpostazioni = true;
        QVERIFY(preferiti.SetParametriPreferito(sistema, parametri));
        preferiti.Salva(false);
        QVERIFY(
            !w.window->OrdinaRigheVisualizza(id, sistema, KivDataWindow::VisualizzaDaPreferito));
    } else {
        QVERIFY(!w.window->EstraiRigheVisualizza(ExtractId,
            QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET),
            KivDataWindow::VisualizzaDaPreferito));
    }
    QVERIFY(!asked);
    QVERIFY(!w.documento->GetTabDati(Result));
    QCOMPARE(
        column10(w.documento->GetTabDati(Items)), (QStringList { "pear", "apple", "pear", "fig" }));
}

void KivDataWindowRigheTest::findNextFromTheWindowMovesToTheMatch()
{
    WindowFixture f;
    Window w(f);
    w.vista->SetCurrentPosition(0, 10);
    // The search request is static state of ToolMgr, shared beyond this test, so it is kept here
    // and put back.
    const StruFindReplace before = ToolMgr::GetDatiFind();
    StruFindReplace request(Items, false);
    request.findText = QStringLiteral("fig");
    ToolMgr::SetDatiFind(request);
    w.window->TestoFindNext();
    // Put back before the comparison, because a failing QCOMPARE returns from the function at once
    // and would skip it.
    ToolMgr::SetDatiFind(before);
    QCOMPARE(w.vista->GetTableView()->currentIndex().row(), 3);
}

void KivDataWindowRigheTest::theCardOfAValueMovesToItsRow()
{
    WindowFixture f;
    Window w(f);
    // The cell at row 2, column 10 holds "pear", so the card extracts source rows 0 and 2. Source
    // row 2 becomes row 1 of the result, and that is the row expected to be current.
    w.window->SchedaVisualizza(Items, 2, 10, QString());
    KDTabDati* risultato = w.documento->GetTabDati(Result);
    QVERIFY(risultato);
    QCOMPARE(column10(risultato), (QStringList { "pear", "pear" }));
    TabDatiView* mostrata = w.window->CurrentTabDatiView();
    QCOMPARE(mostrata->GetKivDataUnit(), risultato);
    QCOMPARE(mostrata->currentRow(), 1);

    // A table the document does not have gives an empty value, whose card
    // the current table's rows are searched for.
    QVERIFY(w.window->ShowKivDataUnit(Items));
    w.window->SchedaVisualizza(999, 0, 10, QString());
    KDTabDati* vuoto = w.documento->GetTabDati(Result);
    QVERIFY(vuoto);
    QCOMPARE(w.window->CurrentTabDatiView()->GetKivDataUnit(), vuoto);
    // None of the four rows has an empty value in column 10, so the result is a table without rows
    // and not a missing one.
    QCOMPARE(vuoto->GetNrRighe(), 0);
}

void KivDataWindowRigheTest::extractionParametersSurviveTheirXml()
{
    EstraiRighe_Parametri parametri;
    parametri.tabDatiId = 100;
    parametri.copiaSelezione = true;
    EstraiRighe_Condizione condizione;
    condizione.campoChiave = 12;
    // The text holds the characters that XML has to escape, so a writer that put them out raw
    // would not give the same text back.
    condizione.testoConfronto = QStringLiteral("a <b> & \"c\"");
    parametri.AppendCondizione(condizione);
    // The same condition twice: both are kept, under the keys 0 and 1, and not merged into one.
    parametri.AppendCondizione(condizione);
    parametri.struSort.nrCampo[0] = 12;
    parametri.struSort.ascendente[0] = false;
    EstraiRighe_Parametri letti;
    letti.FromXml(parametri.ToXml());
    QCOMPARE(letti.tabDatiId, 100);
    QVERIFY(letti.copiaSelezione);
    QCOMPARE(letti.mapCondizioni.keys(), (QList<int> { 0, 1 }));
    QCOMPARE(letti.mapCondizioni.value(1).testoConfronto, condizione.testoConfronto);
    QCOMPARE(letti.struSort.nrCampo[0], 12);
    QVERIFY(!letti.struSort.ascendente[0]);
    // InitValues has to undo what FromXml filled in, so it is tried on the object that was just
    // read.
    letti.InitValues();
    QVERIFY(letti.mapCondizioni.isEmpty());
    QCOMPARE(letti.struSort.nrCampo[0], 0);
}

void KivDataWindowRigheTest::addRowGoesToTheCurrentView()
{
    WindowFixture f;
    Window w(f);
    QVERIFY(w.vista);
    QAbstractItemModel* model = w.vista->GetTableView()->model();
    w.vista->GetTableView()->selectionModel()->select(
        QItemSelection(model->index(1, 0), model->index(2, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Two rows are selected, so two empty rows are added. They go in below the selection, between
    // row 2 and "fig".
    w.window->RigheAddOne();
    QCOMPARE(column10(w.documento->GetTabDati(Items)),
        (QStringList { "pear", "apple", "pear", "", "", "fig" }));
}

void KivDataWindowRigheTest::copyFromAboveBoldAndMarksGoToTheCurrentView()
{
    WindowFixture f;
    Window w(f);
    QVERIFY(w.vista);
    KivTableView* grid = w.vista->GetTableView();
    QAbstractItemModel* model = grid->model();
    // The view's column 0 shows table column 10, so the command copies "apple" from row 1 over the
    // "pear" of row 2.
    grid->setCurrentIndex(model->index(2, 0));
    w.window->CampoRiprendiDaSopra();
    QCOMPARE(column10(w.documento->GetTabDati(Items)),
        (QStringList { "pear", "apple", "apple", "fig" }));
    w.window->StileSetBold();
    QVERIFY(StileRiga::IsStileNrBold(w.window->GetCurrentStile()));

    grid->setCurrentIndex(model->index(3, 0));
    w.window->SetMarkColor(QColor(Qt::yellow), MarksDetails::backgroundColor);
    // Moves away from the marked row 3 first; otherwise the final check would hold without any
    // search.
    grid->setCurrentIndex(model->index(0, 0));
    w.window->FindNextMark();
    QCOMPARE(grid->currentIndex().row(), 3);
}

KIVARA_REGISTER_TEST(KivDataWindowRigheTest)
#include "tst_kivdatawindow_righe.moc"
