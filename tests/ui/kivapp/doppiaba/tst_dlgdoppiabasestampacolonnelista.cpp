/*
 * Checks DlgDoppiabaseStampaColonneLista, which edits the report columns of one group as table
 * rows, together with the two dialogs it opens: the column chooser and the column properties. Most
 * tests start from mixed(), build the editor on a group, click its buttons by object name and
 * compare the list with an expected order. When a change reaches the list depends on its kind: a
 * move or a drag is saved at once, while a removal or an edited property waits for accept() or for
 * the next save. A save puts the edited group's columns behind those of the other groups. Modal
 * dialogs are answered by a handler that has to be installed before the click that opens them.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"
#include "tests/support/modalanswer.h"
#include "tests/ui/kivapp/doppiaba/gruppibooks.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonne.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonnelista.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonneprop.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <iterator>

namespace {

using Editor = DlgDoppiabaseStampaColonneLista;

// A visible column with default settings; the last argument true is what makes it visible.
ColonnaReport column(const char* id, const char* group)
{
    return ColonnaReport::CreaColonna(QLatin1String(id), QLatin1String(group), nullptr, true);
}

// The list as "group:id" in order.
QStringList order(const ListaColonneReport& lista)
{
    QStringList out;
    for (const ColonnaReport& c : lista.listaColonne)
        out << c.grColonna + QLatin1Char(':') + c.idColonna;
    return out;
}

// Text form of a whole list. Comparing two of them covers the settings of the columns, which
// order() leaves out.
QString xml(const ListaColonneReport& lista)
{
    return lista.ToXml().toElement().ownerDocument().toString();
}

// Looks the button up by object name among all descendants. An unknown name gives null, and the
// callers use the result directly, so the names must match those in the dialog.
QPushButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QPushButton*>(QLatin1String(name));
}

// Balance sheet, profit and loss, balance sheet again, and notes.
ListaColonneReport mixed()
{
    // BALANCE is split on purpose: its columns are at positions 0, 2 and 3, with PL at 1 and NOTES
    // at 4. In an editor for BALANCE they become rows 0, 1 and 2. Because of the gap, any save of
    // that group changes the overall order and can be noticed.
    ListaColonneReport lista;
    lista.listaColonne
        = { column(ColonnaReport::COL_VIRTUAL_DESCRIPTION, ColonnaReport::GR_BALANCE),
              column(ColonnaReport::COL_ACTUAL, ColonnaReport::GR_PL),
              column(ColonnaReport::COL_ACTUAL, ColonnaReport::GR_BALANCE),
              column(ColonnaReport::COL_ACTUAL_OPENING, ColonnaReport::GR_BALANCE),
              column(ColonnaReport::COL_VIRTUAL_DESCRIPTION, ColonnaReport::GR_NOTES) };
    // Position 2 is BALANCE:ACTUAL, shown as row 1 in the BALANCE editor. Its three headers are
    // fixed here because the tests on the header text rely on them.
    auto attuale = std::next(lista.listaColonne.begin(), 2);
    attuale->intestazione1 = QStringLiteral("<columnname>");
    attuale->intestazione2 = QStringLiteral("<none>");
    attuale->intestazione3 = QStringLiteral("<period>");
    return lista;
}

// The first balance sheet column, wherever saving put it.
ColonnaReport firstOfBalance(const ListaColonneReport& lista)
{
    // After a save the group sits behind the others, so front() may belong to another group;
    // searching by group avoids that.
    for (const ColonnaReport& c : lista.listaColonne) {
        if (c.grColonna == QLatin1String(ColonnaReport::GR_BALANCE))
            return c;
    }
    return ColonnaReport();
}

// The buttons work on the current row, so a test calls this before clicking. The column matters
// only for the double click test.
void select(Editor& editor, int row, int column = 0)
{
    editor.table()->setCurrentIndex(editor.model()->index(row, column));
}

} // namespace

// The column list editor of one group: rows, buttons, order, removal, the
// chooser and the properties dialog.
class DlgDoppiabaseStampaColonneListaTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyGroupDisablesRowButtons();
    // QTest pairs this slot with the next one by the _data suffix and runs the test once for each
    // row added here.
    void unchangedOkKeepsTheListAsItWas_data();
    void unchangedOkKeepsTheListAsItWas();
    void movesStopAtTheEndsAndStayInTheListOnCancel();
    void aRowDraggedByItsHeaderIsSaved();
    void rowsShowNamesHeadersAndTotal();
    void propertiesApplyToTheRowOnlyAfterOk();
    void doubleClickOnColorsOpensTheColorsPage();
    void invalidColourKeptUntilEdited();
    void removalReachesTheListAtOk();
    void addOpensTheChooserOnTheSavedRows();
};

// With no rows, the buttons that need a row are disabled, while Add and Remove stay enabled.
// Remove must then do nothing, and OK must leave the list exactly as it was.
void DlgDoppiabaseStampaColonneListaTest::emptyGroupDisablesRowButtons()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    // NOTES has only the last column of mixed(), so dropping it leaves that group empty.
    lista.listaColonne.pop_back();
    const QString prima = xml(lista);
    Editor editor(b.motore, lista, QStringLiteral("NOTES"), nullptr);
    QCOMPARE(editor.model()->rowCount(), 0);
    QVERIFY(!button(&editor, "pushButtonEditColumn")->isEnabled());
    QVERIFY(!button(&editor, "pushButtonUp")->isEnabled());
    QVERIFY(!button(&editor, "pushButtonDown")->isEnabled());
    QVERIFY(button(&editor, "pushButtonAddColumn")->isEnabled());
    QVERIFY(button(&editor, "pushButtonRemoveColumn")->isEnabled());
    button(&editor, "pushButtonRemoveColumn")->click();
    editor.accept();
    QCOMPARE(xml(lista), prima);
}

void DlgDoppiabaseStampaColonneListaTest::unchangedOkKeepsTheListAsItWas_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QStringList>("atteso");
    // The edited group's columns move behind the other groups' columns.
    QTest::newRow("balance") << QStringLiteral("BALANCE")
                             << QStringList { "PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION",
                                    "BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL",
                                    "BALANCE:ACTUAL_OPENING" };
    // PL:ACTUAL moves from position 1 to the end, and the other four keep their relative order.
    QTest::newRow("pl") << QStringLiteral("PL")
                        << QStringList { "BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL",
                               "BALANCE:ACTUAL_OPENING", "NOTES:VIRTUAL_DESCRIPTION",
                               "PL:ACTUAL" };
    // The only NOTES column is already last, so here a save changes nothing in the order.
    QTest::newRow("notes") << QStringLiteral("NOTES") << order(mixed());
}

// Opening the editor and pressing OK without a change may regroup the columns but must not lose a
// setting, either in the edited group or in the others.
void DlgDoppiabaseStampaColonneListaTest::unchangedOkKeepsTheListAsItWas()
{
    QFETCH(QString, gruppo);
    QFETCH(QStringList, atteso);
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    // The first column belongs to BALANCE, so its settings pass through the editor rows in one run
    // and are merely carried along in the other two. The colours are written as "#rrggbb" because
    // the editor writes the background back in that form.
    lista.listaColonne.front().coloreTesto = QStringLiteral("#aa0000");
    lista.listaColonne.front().coloreSfondo = QStringLiteral("#00bb00");
    lista.listaColonne.front().stampaSoloTotale = true;
    // Copied after the settings are made and before the editor exists, so it holds the values to
    // be expected.
    ListaColonneReport prima = lista;
    Editor editor(b.motore, lista, gruppo, nullptr);
    editor.accept();
    QCOMPARE(order(lista), atteso);
    // Each column comes back with every setting it had.
    for (const ColonnaReport& c : lista.listaColonne) {
        // The order may differ, so columns are paired by id and group. The id alone is not enough:
        // ACTUAL occurs in both BALANCE and PL.
        const auto stessa = std::find_if(prima.listaColonne.begin(), prima.listaColonne.end(),
            [&c](const ColonnaReport& p) {
                return p.idColonna == c.idColonna && p.grColonna == c.grColonna;
            });
        QVERIFY(stessa != prima.listaColonne.end());
        // Each column is put alone in a list of its own, so that the XML of the pair can be
        // compared without regard to position.
        ListaColonneReport una, altra;
        una.listaColonne = { c };
        altra.listaColonne = { *stessa };
        QCOMPARE(xml(una), xml(altra));
    }
}

// A move past either end does nothing, and the current row stays where it is. A real move is
// written to the list immediately, and so Cancel does not take it back.
void DlgDoppiabaseStampaColonneListaTest::movesStopAtTheEndsAndStayInTheListOnCancel()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    QCOMPARE(editor.model()->rowCount(), 3);
    select(editor, 2);
    button(&editor, "pushButtonDown")->click();
    QCOMPARE(editor.table()->currentIndex().row(), 2);
    select(editor, 0);
    button(&editor, "pushButtonUp")->click();
    QCOMPARE(editor.table()->currentIndex().row(), 0);
    // Also shows that the two blocked moves saved nothing: a save would have brought the BALANCE
    // columns together at the end.
    QCOMPARE(order(lista), order(mixed()));

    // Row 0 is still current, so VIRTUAL_DESCRIPTION goes to row 1, and the selection follows it.
    button(&editor, "pushButtonDown")->click();
    QCOMPARE(editor.table()->currentIndex().row(), 1);
    QCOMPARE(editor.model()->item(1, 0)->data(Editor::RuoloId).toString(),
        QStringLiteral("VIRTUAL_DESCRIPTION"));
    // The group's columns follow the other groups' columns, in the order shown.
    const QStringList mosso { "PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL",
        "BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL_OPENING" };
    QCOMPARE(order(lista), mosso);
    // Moves ACTUAL_OPENING from row 2 to row 1, which pushes VIRTUAL_DESCRIPTION to the end.
    select(editor, 2);
    button(&editor, "pushButtonUp")->click();
    QCOMPARE(editor.table()->currentIndex().row(), 1);
    const QStringList ancora { "PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL",
        "BALANCE:ACTUAL_OPENING", "BALANCE:VIRTUAL_DESCRIPTION" };
    QCOMPARE(order(lista), ancora);
    // The list must still have the order of the last move, although the editor was cancelled.
    editor.reject();
    QCOMPARE(order(lista), ancora);
}

// Dragging a header changes only the visual order of a view. The editor has to turn it into an
// order of the list, and it does so at once, without OK.
void DlgDoppiabaseStampaColonneListaTest::aRowDraggedByItsHeaderIsSaved()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    // Takes the section shown at position 2, ACTUAL_OPENING, to position 0; the other two rows
    // shift down by one.
    editor.table()->verticalHeader()->moveSection(2, 0);
    QCOMPARE(order(lista),
        (QStringList { "PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL_OPENING",
            "BALANCE:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL" }));
    // Reloaded in the saved order, each row where it is shown.
    QCOMPARE(editor.model()->item(0, 0)->data(Editor::RuoloId).toString(),
        QStringLiteral("ACTUAL_OPENING"));
    // The header is back in its natural order. If the drag were still in effect on top of the
    // reloaded rows, the saved order would be applied twice.
    QCOMPARE(editor.table()->verticalHeader()->visualIndex(2), 2);
    QCOMPARE(editor.table()->currentIndex().row(), 0);
}

// Column 0 shows the name with the letter of its amount group, column 1 the headers in use, and
// column 2 the colours.
void DlgDoppiabaseStampaColonneListaTest::rowsShowNamesHeadersAndTotal()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    auto budget = column(ColonnaReport::COL_BUDGET, ColonnaReport::GR_BALANCE);
    budget.intestazione1 = budget.intestazione2 = budget.intestazione3 = QStringLiteral("<none>");
    budget.stampaSoloTotale = true;
    // Added behind the NOTES column, yet it is row 3 here because the editor counts only its own
    // group.
    lista.listaColonne.push_back(budget);
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    QStandardItemModel* m = editor.model();
    QCOMPARE(m->rowCount(), 4);
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Colors"));
    QCOMPARE(m->item(1, 0)->text(), "[A] " + column("ACTUAL", "BALANCE").nomeColonna);
    QCOMPARE(m->item(3, 0)->text(), "[B] " + budget.nomeColonna);
    QCOMPARE(m->item(1, 1)->text(), QStringLiteral("<columnname>, <period>"));
    QCOMPARE(m->item(3, 1)->text(), QStringLiteral("<total>"));
    QCOMPARE(m->item(1, 0)->checkState(), Qt::Checked);
    // The name cannot be typed over in the table.
    QVERIFY(!(m->item(1, 0)->flags() & Qt::ItemIsEditable));
}

// A change in the properties dialog passes through two confirmations: its own OK updates the row,
// and the editor's OK updates the list. Cancelling the properties leaves even the row untouched.
void DlgDoppiabaseStampaColonneListaTest::propertiesApplyToTheRowOnlyAfterOk()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    select(editor, 1);
    // Cancel in the properties dialog changes nothing.
    answerModal([](QWidget* modal) {
        auto* prop = qobject_cast<DlgDoppiabaseStampaColonneProp*>(modal);
        // Another dialog may be the modal one, so the handler returns false unless it was given
        // the properties dialog.
        if (!prop)
            return false;
        prop->findChild<QCheckBox*>(QStringLiteral("visibleCheckBox"))->setChecked(false);
        prop->reject();
        return true;
    });
    button(&editor, "pushButtonEditColumn")->click();
    QCOMPARE(editor.model()->item(1, 0)->checkState(), Qt::Checked);
    // Starts at -1, which is no page, so the check for 0 also proves that the dialog was opened
    // and the handler ran.
    int pagina = -1;
    answerModal([&pagina](QWidget* modal) {
        auto* prop = qobject_cast<DlgDoppiabaseStampaColonneProp*>(modal);
        if (!prop)
            return false;
        pagina = prop->tabWidget()->currentIndex();
        prop->findChild<QCheckBox*>(QStringLiteral("visibleCheckBox"))->setChecked(false);
        prop->findChild<QCheckBox*>(QStringLiteral("onlyTotalCheckBox"))->setChecked(true);
        prop->accept();
        return true;
    });
    button(&editor, "pushButtonEditColumn")->click();
    QCOMPARE(pagina, 0);
    QCOMPARE(editor.model()->item(1, 0)->checkState(), Qt::Unchecked);
    QCOMPARE(editor.model()->item(1, 1)->text(), QStringLiteral("<columnname>, <period>, <total>"));
    // The row is already unticked, but the list still has the column visible until the editor is
    // accepted.
    QVERIFY(lista.ColonnaVisibile(QStringLiteral("ACTUAL"), QStringLiteral("BALANCE")));
    editor.accept();
    // Hidden, not removed.
    QVERIFY(lista.ColonnaEsiste(QStringLiteral("ACTUAL"), QStringLiteral("BALANCE")));
    QVERIFY(!lista.ColonnaVisibile(QStringLiteral("ACTUAL"), QStringLiteral("BALANCE")));
}

// A double click opens the properties on a page that depends on the column: the colours column
// leads to page 1, the headers column to page 0.
void DlgDoppiabaseStampaColonneListaTest::doubleClickOnColorsOpensTheColorsPage()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    for (int colonna : { 2, 1 }) {
        int pagina = -1;
        answerModal([&pagina](QWidget* modal) {
            auto* prop = qobject_cast<DlgDoppiabaseStampaColonneProp*>(modal);
            if (!prop)
                return false;
            pagina = prop->tabWidget()->currentIndex();
            prop->reject();
            return true;
        });
        select(editor, 0, colonna);
        // Emits the signal of the table directly in place of a mouse double click, so no row has
        // to be visible on screen.
        emit editor.table()->doubleClicked(editor.model()->index(0, colonna));
        QCOMPARE(pagina, colonna == 2 ? 1 : 0);
    }
}

// A text colour that is not a valid colour survives an unchanged OK of the editor, and is cleared
// once the properties dialog has been accepted for its row, even with nothing altered there. The
// background behaves differently, as the last part shows.
void DlgDoppiabaseStampaColonneListaTest::invalidColourKeptUntilEdited()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    lista.listaColonne.front().coloreTesto = QStringLiteral("not a colour");
    {
        Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
        QCOMPARE(editor.model()->item(0, 2)->text(), QStringLiteral("not a colour"));
        editor.accept();
        // The save moved BALANCE to the end, so the column is no longer at the front of the list.
        QCOMPARE(firstOfBalance(lista).coloreTesto, QStringLiteral("not a colour"));
    }
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    select(editor, 0);
    answerModal([](QWidget* modal) {
        auto* prop = qobject_cast<DlgDoppiabaseStampaColonneProp*>(modal);
        if (!prop)
            return false;
        prop->accept();
        return true;
    });
    button(&editor, "pushButtonEditColumn")->click();
    // QString() equals any empty text in a comparison, so this only asks that nothing is left in
    // the cell.
    QCOMPARE(editor.model()->item(0, 2)->text(), QString());
    editor.accept();
    QCOMPARE(firstOfBalance(lista).coloreTesto, QString());

    // The background is read back as shown: a name that is no colour is
    // dropped at once, a colour name is written as "#rrggbb".
    for (const auto& [stored, back] : { std::pair<QString, QString> { "not a colour", "" },
             std::pair<QString, QString> { "red", "#ff0000" } }) {
        // Sets the background of the first BALANCE column only and stops there, the same column
        // that firstOfBalance() reads afterwards.
        for (ColonnaReport& c : lista.listaColonne) {
            if (c.grColonna == QLatin1String(ColonnaReport::GR_BALANCE)) {
                c.coloreSfondo = stored;
                break;
            }
        }
        Editor unchanged(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
        unchanged.accept();
        QCOMPARE(firstOfBalance(lista).coloreSfondo, back);
    }
}

// Remove takes the row out of the table at once, from three rows to two, but the column stays in
// the list until OK.
void DlgDoppiabaseStampaColonneListaTest::removalReachesTheListAtOk()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    select(editor, 1);
    button(&editor, "pushButtonRemoveColumn")->click();
    QCOMPARE(editor.model()->rowCount(), 2);
    QVERIFY(lista.ColonnaEsiste(QStringLiteral("ACTUAL"), QStringLiteral("BALANCE")));
    editor.accept();
    QCOMPARE(order(lista),
        (QStringList { "PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION", "BALANCE:VIRTUAL_DESCRIPTION",
            "BALANCE:ACTUAL_OPENING" }));
}

// Add has to save the pending rows before it opens the chooser, because the chooser works on the
// list and not on the table. The test leaves a removal pending, adds a column and checks the
// merged result.
void DlgDoppiabaseStampaColonneListaTest::addOpensTheChooserOnTheSavedRows()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista = mixed();
    Editor editor(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    // The move gives ACTUAL, VIRTUAL_DESCRIPTION, ACTUAL_OPENING; the removal of row 2 then leaves
    // the first two.
    select(editor, 0);
    button(&editor, "pushButtonDown")->click();
    select(editor, 2);
    button(&editor, "pushButtonRemoveColumn")->click();
    // Becomes true only if the handler met the chooser and found ACTUAL_OPENING offered but
    // unticked, so it covers both conditions.
    bool visto = false;
    answerModal([&visto](QWidget* modal) {
        auto* scelta = qobject_cast<DlgDoppiabaseStampaColonne*>(modal);
        if (!scelta)
            return false;
        // The removal was saved before the chooser opened.
        QStandardItemModel* m = scelta->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->item(r)->rowCount(); ++c) {
                QStandardItem* voce = m->item(r)->child(c);
                const QString id = voce->data(Qt::UserRole).toString();
                if (id == QLatin1String("ACTUAL_OPENING"))
                    visto = voce->checkState() == Qt::Unchecked;
                if (id == QLatin1String("ACTUAL_PREVYEAR"))
                    voce->setCheckState(Qt::Checked);
            }
        scelta->accept();
        return true;
    });
    button(&editor, "pushButtonAddColumn")->click();
    QVERIFY(visto);
    // Two rows were left after the removal, and the chooser added ACTUAL_PREVYEAR as the third.
    QCOMPARE(editor.model()->rowCount(), 3);
    QCOMPARE(editor.table()->currentIndex().row(), 0);
    editor.accept();
    // The added column stands between ACTUAL and VIRTUAL_DESCRIPTION, not at the end of the group,
    // and the move made before it is kept.
    QCOMPARE(order(lista),
        (QStringList { "PL:ACTUAL", "NOTES:VIRTUAL_DESCRIPTION", "BALANCE:ACTUAL",
            "BALANCE:ACTUAL_PREVYEAR", "BALANCE:VIRTUAL_DESCRIPTION" }));
}

KIVARA_REGISTER_TEST(DlgDoppiabaseStampaColonneListaTest)
#include "tst_dlgdoppiabasestampacolonnelista.moc"
