// The data analysis dialog: steps from the selected cells, the live
// search, grouping and the copies of the filtered table.
#include "devtools/dlganalizzadati.h"
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// A model with the given header and rows, cells separated by "|".
void fill(QStandardItemModel& model, const QStringList& header, const QStringList& rows)
{
    // The columns exist even when no row follows: header "A", "B" with an empty row list gives 0
    // rows by 2 columns, which the clipboard test relies on.
    model.setColumnCount(header.size());
    model.setHorizontalHeaderLabels(header);
    for (const QString& row : rows) {
        QList<QStandardItem*> items;
        // Empty parts are kept, so "|{x}" becomes an empty cell followed by "{x}".
        for (const QString& cell : row.split(QLatin1Char('|')))
            items.append(new QStandardItem(cell));
        // The model takes ownership of the items, so they are not deleted here.
        model.appendRow(items);
    }
}

QStringList lines(const QAbstractItemModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString());
    return texts;
}

QStringList column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, column).data().toString());
    return texts;
}

// Makes the cells current and selected, the first one current.
void select(DlgAnalizzaDati& dialog, const QList<QPair<int, int>>& cells)
{
    QTableView* table = dialog.tableView;
    table->selectionModel()->clearSelection();
    for (int i = 0; i < cells.size(); ++i) {
        // The index comes from the model the view holds at this moment, since grouping swaps that
        // model. Cells are therefore given in rows and columns as shown, not in those of the
        // source.
        const QModelIndex index = table->model()->index(cells.at(i).first, cells.at(i).second);
        if (i == 0)
            table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        else
            table->selectionModel()->select(index, QItemSelectionModel::Select);
    }
}

// Calling the slot by name reaches it whatever its access. The dialog lives in the same thread, so
// the slot has finished when this returns and its effect can be checked at once. A wrong name
// fails the QVERIFY, which leaves this helper but not the calling test.
void run(DlgAnalizzaDati& dialog, const char* slot)
{
    QVERIFY(QMetaObject::invokeMethod(&dialog, slot));
}

QString rtfOf(const QMimeData* data)
{
    return QString::fromLatin1(data->data(QStringLiteral("text/rtf")));
}

} // namespace

class DlgAnalizzaDatiTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void proposals_data();
    void proposals();
    void stepsFromTheSelectedCells();
    void textStepsAskWithTheProposal();
    void liveSearchReplacesItselfWhileLast();
    void predefinedListsAndRemovingAllSteps();
    void groupingListsEachValueOnceAndEnds();
    void copiesOfTheFilteredTable();
    void htmlCopyReadsBackAsTheFilteredTable();
};

// QTest runs this before each test function and each data row, so no check can pass on clipboard
// content left by an earlier one.
void DlgAnalizzaDatiTest::init()
{
    QApplication::clipboard()->clear();
}

void DlgAnalizzaDatiTest::proposals_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("common");
    QTest::addColumn<QString>("start");
    // Letters compare by case: "C" and "c" differ, which leaves "assa" as the longest shared
    // piece, and the shared start ends after "C", where "o" meets "a".
    QTest::newRow("case kept") << "Conto cassa"
                               << "Cassa"
                               << "assa"
                               << "C";
    // "abc" and "xyz" are both shared and equally long. The one that stands first in the first
    // argument is taken, although the second argument has them the other way round.
    QTest::newRow("first found wins") << "abcxyz"
                                      << "xyzabc"
                                      << "abc"
                                      << "";
    QTest::newRow("prefix") << QStringLiteral("Contabilit\u00e0") << "Conto"
                            << "Cont"
                            << "Cont";
    // This row and the next swap the arguments, so that the end of the shorter text is met on
    // either side.
    QTest::newRow("shorter first") << "Conto"
                                   << "Conto cassa"
                                   << "Conto"
                                   << "Conto";
    QTest::newRow("shorter second") << "Conto cassa"
                                    << "Conto"
                                    << "Conto"
                                    << "Conto";
    QTest::newRow("nothing shared") << "abc"
                                    << "xyz"
                                    << ""
                                    << "";
    // The shared piece need not begin either text, but a differing first letter leaves no common
    // start.
    QTest::newRow("other start") << "abc"
                                 << "xbc"
                                 << "bc"
                                 << "";
    QTest::newRow("empty") << ""
                           << "abc"
                           << ""
                           << "";
}

void DlgAnalizzaDatiTest::proposals()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, common);
    QFETCH(QString, start);
    // Both functions are static and need no dialog. The text steps offer the same kind of result
    // as their proposal, as textStepsAskWithTheProposal checks.
    QCOMPARE(DlgAnalizzaDati::TrovaMassimaStringaComune(a, b), common);
    QCOMPARE(DlgAnalizzaDati::TrovaMassimaStringaInizio(a, b), start);
}

void DlgAnalizzaDatiTest::stepsFromTheSelectedCells()
{
    // Declared before the dialog, the model is destroyed after it; the dialog works on this model
    // and does not outlive it.
    QStandardItemModel model;
    fill(model, { "Lingua", "Testo" }, { "it|Uno", "de|Eins", "it|Due", "fr|Un%1" });
    DlgAnalizzaDati dialog(model, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Verifica traduzioni"));
    QTableView* table = dialog.tableView;
    const QAbstractItemModel* steps = dialog.listViewFiltri->model();

    // Without a current cell nothing is added.
    run(dialog, "on_btnVisualizza_clicked");
    QCOMPARE(steps->rowCount(), 0);

    select(dialog, { { 0, 0 }, { 1, 0 }, { 2, 0 } });
    run(dialog, "on_btnVisualizza_clicked");
    // The step names the column by its header and lists the selected texts joined by "o", repeated
    // values included: "it" was selected twice and appears twice.
    QCOMPARE(lines(steps), QStringList { "Visualizza 'Lingua' 'it' o 'de' o 'it'" });
    QCOMPARE(column(table->model(), 0), QStringList({ "it", "de", "it" }));

    // Row 1 here is the second row still shown, "de|Eins"; the "fr" row is already filtered out.
    select(dialog, { { 1, 1 } });
    run(dialog, "on_btnNascondi_clicked");
    QCOMPARE(lines(steps).last(), QStringLiteral("Nascondi 'Testo' 'Eins'"));
    QCOMPARE(column(table->model(), 1), QStringList({ "Uno", "Due" }));

    // A current cell with nothing selected: a show step without texts.
    select(dialog, { { 0, 1 } });
    // Clearing the selection leaves the current index in place, so the step still has a column,
    // but no texts.
    table->selectionModel()->clearSelection();
    run(dialog, "on_btnVisualizza_clicked");
    QCOMPARE(lines(steps).last(), QStringLiteral("Visualizza 'Testo' ''"));
    // A show step keeps the rows that match one of its texts; with no texts no row can match.
    QCOMPARE(table->model()->rowCount(), 0);

    // Removing the last step goes back to the cell it was added from.
    run(dialog, "on_btnAnnulla_clicked");
    QCOMPARE(steps->rowCount(), 2);
    QCOMPARE(table->model()->rowCount(), 2);
    // The removed step was added with cell (0, 1) current. The table was empty in between, so the
    // position has to come from what was remembered with the step.
    QCOMPARE(table->currentIndex().row(), 0);
    QCOMPARE(table->currentIndex().column(), 1);
    run(dialog, "on_btnAnnulla_clicked");
    run(dialog, "on_btnAnnulla_clicked");
    QCOMPARE(steps->rowCount(), 0);
    QCOMPARE(table->model()->rowCount(), 4);
    // No steps left: nothing happens.
    run(dialog, "on_btnAnnulla_clicked");
    QCOMPARE(steps->rowCount(), 0);

    // A "%" in a cell is not taken for a place holder.
    select(dialog, { { 3, 1 } });
    run(dialog, "on_btnVisualizza_clicked");
    QCOMPARE(lines(steps), QStringList { "Visualizza 'Testo' 'Un%1'" });
}

void DlgAnalizzaDatiTest::textStepsAskWithTheProposal()
{
    QStandardItemModel model;
    fill(model, { "Conto", "Nome" },
        { "1|Conto cassa", "2|Cassa", "3|Banca", "4|Contabilit\u00e0" });
    DlgAnalizzaDati dialog(model, nullptr);
    QTableView* table = dialog.tableView;
    const QAbstractItemModel* steps = dialog.listViewFiltri->model();

    QString prompt;
    QString proposal;
    // Arms the reply to the next input dialog. It must be called before the slot runs, because the
    // slot blocks while the dialog is open. The typed text is captured by value, since the
    // argument is a temporary that is gone when the reply runs; prompt and proposal are captured
    // by reference to bring the results out.
    const auto answer = [&prompt, &proposal](const QString& typed) {
        answerModalOf<QInputDialog>([&prompt, &proposal, typed](QInputDialog* input) {
            prompt = input->labelText();
            proposal = input->textValue();
            // A null text means cancel, so a test can still type an empty one.
            if (typed.isNull()) {
                input->reject();
                return;
            }
            input->setTextValue(typed);
            input->accept();
        });
    };

    select(dialog, { { 0, 1 }, { 1, 1 } });
    answer(QStringLiteral("  assa "));
    run(dialog, "on_btnVisualizzaContengono_clicked");
    QCOMPARE(prompt, QStringLiteral("Visualizze stringhe che contengono:"));
    QCOMPARE(proposal, QStringLiteral("assa"));
    // The typed "  assa " arrives in the step without its outer blanks.
    QCOMPARE(lines(steps), QStringList { "Visualizza 'Nome' contiene 'assa'" });
    QCOMPARE(column(table->model(), 1), QStringList({ "Conto cassa", "Cassa" }));

    // Cancelled: nothing changes.
    select(dialog, { { 0, 1 } });
    answer(QString());
    run(dialog, "on_btnNascondiInizianoPer_clicked");
    QCOMPARE(prompt, QStringLiteral("Nascondi stringhe che iniziano per:"));
    // With a single cell selected the whole cell text is proposed.
    QCOMPARE(proposal, QStringLiteral("Conto cassa"));
    QCOMPARE(steps->rowCount(), 1);

    run(dialog, "on_btnRipristina_clicked");
    select(dialog, { { 0, 1 }, { 3, 1 } });
    answer(QStringLiteral("Cont"));
    run(dialog, "on_btnNascondiInizianoPer_clicked");
    QCOMPARE(proposal, QStringLiteral("Cont"));
    QCOMPARE(lines(steps), QStringList { "Nascondi 'Nome' inizia per 'Cont'" });
    QCOMPARE(column(table->model(), 1), QStringList({ "Cassa", "Banca" }));

    // An empty first cell leaves the proposal empty whatever follows.
    model.item(2, 1)->setText(QString());
    // Source row 2 is shown as row 1 now that the two "Cont" rows are hidden. The emptied cell is
    // therefore selected first and "Cassa" second.
    select(dialog, { { 1, 1 }, { 0, 1 } });
    answer(QStringLiteral("x"));
    run(dialog, "on_btnVisualizzaInizianoPer_clicked");
    QCOMPARE(prompt, QStringLiteral("Visualizze stringhe che iniziano per:"));
    QCOMPARE(proposal, QString());
}

void DlgAnalizzaDatiTest::liveSearchReplacesItselfWhileLast()
{
    QStandardItemModel model;
    fill(model, { "A", "B" }, { "abc|x", "xyz|ABX", "q|r" });
    DlgAnalizzaDati dialog(model, nullptr);
    dialog.show();
    const QAbstractItemModel* steps = dialog.listViewFiltri->model();
    QTest::keyClicks(dialog.lineEditTestoFiltro, QStringLiteral("a"));
    QTest::keyClicks(dialog.lineEditTestoFiltro, QStringLiteral("b"));
    QTest::qWait(100);
    // The search waits for a pause in the typing: shortly after the second key there is no step
    // yet.
    QCOMPARE(steps->rowCount(), 0);
    // Polls until the delayed step arrives instead of relying on an exact delay.
    QTRY_COMPARE(steps->rowCount(), 1);
    // Both keys ended in one step with the whole text. The "*" stands where a column name would,
    // as the search covers all columns; "ABX" in the second column matches too.
    QCOMPARE(lines(steps), QStringList { "Visualizza '*' contiene 'ab'" });
    QCOMPARE(dialog.tableView->model()->rowCount(), 2);
    // Leaves time for a late step, such as one from the first key, which would raise the count to
    // 2.
    QTest::qWait(600);
    QCOMPARE(steps->rowCount(), 1);

    // After another step a new search follows it and the earlier one stays.
    select(dialog, { { 1, 0 } });
    run(dialog, "on_btnNascondi_clicked");
    dialog.lineEditTestoFiltro->setText(QStringLiteral("c"));
    QTRY_COMPARE(steps->rowCount(), 3);
    QCOMPARE(lines(steps),
        QStringList({ "Visualizza '*' contiene 'ab'", "Nascondi 'A' 'xyz'",
            "Visualizza '*' contiene 'c'" }));
    // "ab" leaves the rows "abc" and "xyz", the hide step removes "xyz", and "abc" contains "c".
    QCOMPARE(column(dialog.tableView->model(), 0), QStringList { "abc" });
}

void DlgAnalizzaDatiTest::predefinedListsAndRemovingAllSteps()
{
    QStandardItemModel model;
    fill(model, { "A" }, { "a", "b", "c" });
    DlgAnalizzaDati dialog(model, nullptr);
    // A predefined filter is a named list of steps built without any selection, so the column is
    // given by its number, 0 for "A".
    OperazioneFiltroDati hideA;
    hideA.tipo = OperazioneFiltroDati::Nascondi;
    hideA.confronto = OperazioneFiltroDati::Uguale;
    hideA.testi = QStringList { "a" };
    hideA.colonna = 0;
    dialog.AddFiltroPredefinito(QStringLiteral("Senza a"), { hideA });
    QListView* predefined = dialog.listViewFiltriPredefiniti;
    QCOMPARE(lines(predefined->model()), QStringList { "Senza a" });
    // The double click is simulated by calling its slot with the index of the entry; the argument
    // type has to match the slot's signature.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "on_listViewFiltriPredefiniti_doubleClicked",
        Q_ARG(QModelIndex, predefined->model()->index(0, 0))));
    // The step of the predefined filter joins the ordinary list and is worded like one added by
    // button, with the header "A" in place of column 0.
    QCOMPARE(lines(dialog.listViewFiltri->model()), QStringList { "Nascondi 'A' 'a'" });
    QCOMPARE(column(dialog.tableView->model(), 0), QStringList({ "b", "c" }));
    run(dialog, "on_btnRipristina_clicked");
    QCOMPARE(dialog.listViewFiltri->model()->rowCount(), 0);
    QCOMPARE(dialog.tableView->model()->rowCount(), 3);
}

void DlgAnalizzaDatiTest::groupingListsEachValueOnceAndEnds()
{
    QStandardItemModel model;
    fill(model, { "Lingua", "Testo" }, { "it|Uno", "de|Eins", "it|Due", "fr|Un", "en|One" });
    DlgAnalizzaDati dialog(model, nullptr);
    QTableView* table = dialog.tableView;
    const QAbstractItemModel* steps = dialog.listViewFiltri->model();
    // Kept to tell the two states apart: while grouped the view holds another model, and ending
    // the grouping must bring back this very one.
    const QAbstractItemModel* filtered = table->model();
    // With "en" hidden beforehand, the groups show whether they are built from the filtered rows
    // or from the source.
    select(dialog, { { 4, 0 } });
    run(dialog, "on_btnNascondi_clicked");

    select(dialog, { { 0, 0 } });
    run(dialog, "on_btnRaggruppa_clicked");
    QVERIFY(table->model() != filtered);
    QCOMPARE(lines(steps), QStringList({ "Nascondi 'Lingua' 'en'", "Raggruppato" }));
    // Grouping goes by the column of the current cell. The shown values it, de, it, fr become one
    // sorted row each, and "en" is missing because its row is hidden.
    QCOMPARE(column(table->model(), 0), QStringList({ "de", "fr", "it" }));
    // A column that is not grouped shows "*", though the values behind it differ, such as "Uno"
    // and "Due" for "it".
    QCOMPARE(column(table->model(), 1), QStringList({ "*", "*", "*" }));
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Testo"));
    // Grouped a second time: nothing changes.
    select(dialog, { { 0, 1 } });
    run(dialog, "on_btnRaggruppa_clicked");
    QCOMPARE(column(table->model(), 0), QStringList({ "de", "fr", "it" }));

    // The copy of the context menu reads the grouped cells.
    select(dialog, { { 0, 0 }, { 0, 1 } });
    run(dialog, "on_contextMenu_copy");
    // The context menu copy puts a line break between the two cells, although they share a row.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("de\n*"));

    // "Rimuovi ultimo" first only ends the grouping, then removes the step.
    run(dialog, "on_btnAnnulla_clicked");
    QCOMPARE(table->model(), filtered);
    // The "Raggruppato" line marks the grouping and goes with it; the filter steps before it stay.
    QCOMPARE(lines(steps), QStringList { "Nascondi 'Lingua' 'en'" });
    run(dialog, "on_btnAnnulla_clicked");
    QCOMPARE(steps->rowCount(), 0);

    // Grouping again recomputes from the rows shown now; "Espandi" ends it.
    select(dialog, { { 0, 1 } });
    run(dialog, "on_btnRaggruppa_clicked");
    // Grouped by "Testo" this time, and with no step left, the five source rows have five
    // different texts.
    QCOMPARE(table->model()->rowCount(), 5);
    run(dialog, "on_btnEspandi_clicked");
    QCOMPARE(table->model(), filtered);
    QCOMPARE(steps->rowCount(), 0);
}

void DlgAnalizzaDatiTest::copiesOfTheFilteredTable()
{
    QStandardItemModel model;
    fill(model, { "A", "B" },
        { "x|y", QStringLiteral("a\nb|c\\d"), QStringLiteral("\u00e9|\u0100"), "|{x}", "hid|den" });
    DlgAnalizzaDati dialog(model, nullptr);
    select(dialog, { { 4, 0 } });
    run(dialog, "on_btnNascondi_clicked");
    // Grouped or not, the copy is of the filtered rows.
    select(dialog, { { 0, 0 } });
    run(dialog, "on_btnRaggruppa_clicked");
    run(dialog, "on_btnCopyToClipboard_clicked");
    // The clipboard owns this object and may replace it at the next copy, so the checks after
    // later copies fetch it again.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    // Cells are separated by tabs and rows by line feeds, with none at the end. The cell with a
    // line break is quoted, as it would otherwise read as two rows; the backslash needs no quotes.
    QCOMPARE(data->text(), QStringLiteral("A\tB\nx\ty\n\"a\nb\"\tc\\d\n\u00e9\t\u0100\n\t{x}"));
    // In HTML the tags separate the cells, so the line break stays as it is and no quotes are
    // added.
    QCOMPARE(data->html(),
        QStringLiteral(
            "<html><body><table><tr><td>A</td><td>B</td></tr><tr><td>x</td><td>y</td></tr>"
            "<tr><td>a\nb</td><td>c\\d</td></tr><tr><td>\u00e9</td><td>\u0100</td></tr>"
            "<tr><td></td><td>{x}</td></tr></table></body></html>"));
    QCOMPARE(rtfOf(data),
        QStringLiteral("\\trowd \n\\intbl A \\cell \n\\intbl B \\cell \n\\row \n"
                       "\\trowd \n\\intbl x \\cell \n\\intbl y \\cell \n\\row \n"
                       "\\trowd \n\\intbl a\nb \\cell \n\\intbl c\\\\d \\cell \n\\row \n"
                       "\\trowd \n\\intbl \u00e9 \\cell \n\\intbl \\u256? \\cell \n\\row \n"
                       "\\trowd \n\\intbl \\cell \n\\intbl \\{x\\} \\cell \n\\row \n"));
    QCOMPARE(
        data->data(QStringLiteral("kivAppName")), QCoreApplication::applicationName().toLatin1());
    QCOMPARE(data->data(QStringLiteral("kivAppPid")),
        QByteArray::number(QCoreApplication::applicationPid()));
    // The table id is the address of the dialog as a decimal number; with the process id beside
    // it, it tells this dialog from others.
    QCOMPARE(data->data(QStringLiteral("kivTableId")),
        QByteArray::number(reinterpret_cast<quintptr>(&dialog)));

    // A table without rows gives its header; without columns nothing.
    QStandardItemModel headerOnly;
    fill(headerOnly, { "A", "B" }, {});
    DlgAnalizzaDati second(headerOnly, nullptr);
    run(second, "on_btnCopyToClipboard_clicked");
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral("A\tB"));
    QStandardItemModel nothing;
    DlgAnalizzaDati third(nothing, nullptr);
    run(third, "on_btnCopyToClipboard_clicked");
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), QString());
    // Without columns the text is empty, but the RTF still holds the start and end of one row.
    QCOMPARE(rtfOf(QApplication::clipboard()->mimeData()), QStringLiteral("\\trowd \n\\row \n"));
}

void DlgAnalizzaDatiTest::htmlCopyReadsBackAsTheFilteredTable()
{
    QStandardItemModel model;
    // Values that raw HTML would change: a tag and "&" would be read as markup, and double,
    // leading or trailing blanks would collapse.
    const QStringList rows = { "Conto|<b>1</b> & 2", "Cassa|it's  two", " lead|trail ", "Banca|x" };
    fill(model, { "Nome", "Valore" }, rows);
    DlgAnalizzaDati dialog(model, nullptr);
    select(dialog, { { 3, 0 } });
    run(dialog, "on_btnNascondi_clicked");
    // Sorting after the filter step checks that the copy follows the order of the view; " lead"
    // comes first because a blank sorts before letters.
    dialog.tableView->sortByColumn(0, Qt::AscendingOrder);
    run(dialog, "on_btnCopyToClipboard_clicked");

    QTextDocument document;
    document.setHtml(QApplication::clipboard()->mimeData()->html());
    QTextTable* table = nullptr;
    // Qt reads an HTML table as a QTextTable frame under the root frame; the first one found is
    // the copy.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    }
    QVERIFY(table);
    const QAbstractItemModel* shown = dialog.tableView->model();
    // One more row than the view, because row 0 of the copy is the header. Hence row - 1 below.
    QCOMPARE(table->rows(), shown->rowCount() + 1);
    QCOMPARE(table->columns(), shown->columnCount());
    for (int row = 0; row < table->rows(); ++row) {
        for (int col = 0; col < table->columns(); ++col) {
            const QTextTableCell cell = table->cellAt(row, col);
            QTextCursor cursor = cell.firstCursorPosition();
            // Stretches the cursor from the start to the end of the cell, so that selectedText
            // gives its whole content.
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            // Blanks that come back as non-breaking spaces count as plain ones, since the model
            // holds plain ones.
            const QString text = cursor.selectedText().replace(QChar(0xa0), QLatin1Char(' '));
            const QString expected = row == 0 ? shown->headerData(col, Qt::Horizontal).toString()
                                              : shown->index(row - 1, col).data().toString();
            QCOMPARE(text, expected);
        }
    }
}

// The class has Q_OBJECT and is defined in a .cpp file, so its .moc has to be included below for
// the meta-object code to be compiled.
KIVARA_REGISTER_TEST(DlgAnalizzaDatiTest)
#include "tst_dlganalizzadati.moc"
