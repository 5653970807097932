/*
 * Sends up to twenty random row commands to a double-entry transactions table and applies the
 * expected effect of each one to a plain list of rows. After a command the table must equal the
 * list, and the computed accounts and totals must equal those of a full recalculation. At the end
 * the recorded undo steps are undone one by one, and the table must be back at its starting state.
 * The seed drives the random choices, so adding or moving a call to the generator changes all the
 * sequences that follow.
 */
#include "base/commands/copiarighebuffer.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/rigalist.h"
#include "base/tables/stilemodifica.h"
#include "base/undo/storiaundo.h"
#include "base/values/strucampichiavisort.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// The fields a user types into a transaction.
const QList<int> UserFields { 1010, 1012, 1350, 1351, 1352 };

// A transaction as the plain list model keeps it.
struct Row
{
    // Keyed by field number. QMap keeps its keys sorted, so values() lists the fields in the same
    // order for table rows and for predicted rows.
    QMap<int, QString> fields;
    int style = 0;
    bool locked = false;
};

// Every field is present with empty text. A missing key would shorten the line made by describe()
// and no longer match a blank row read by rowOf().
Row emptyRow()
{
    Row row;
    for (int ncd : UserFields)
        row.fields[ncd] = QString();
    return row;
}

// Takes over only the user fields, the style and the protection; other fields of the row are not
// compared. Any protection other than NonProtetta counts as locked.
Row rowOf(KDTabDati* table, int r)
{
    TipoRiga riga;
    table->RigaGet(r, riga);
    Row row;
    for (int ncd : UserFields)
        row.fields[ncd] = riga.CampoDatiGetString(ncd);
    row.style = riga.stileNr;
    row.locked = riga.protezione != TipoRiga::NonProtetta;
    return row;
}

// Turns rows into text so that a failed comparison can print them. A blank, unlocked row in style
// 0 reads "|||||0|-".
QStringList describe(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& row : rows) {
        QStringList cells = row.fields.values();
        cells.append(QString::number(row.style));
        cells.append(row.locked ? QStringLiteral("P") : QStringLiteral("-"));
        out.append(cells.join(QLatin1Char('|')));
    }
    return out;
}

QList<Row> rowsOf(KDTabDati* table)
{
    QList<Row> rows;
    for (int r = 0; r < table->GetNrRighe(); ++r)
        rows.append(rowOf(table, r));
    return rows;
}

// Every computed row of the accounts and totals, to compare with a full
// recalculation.
QStringList totals(ContDoppia* engine)
{
    QStringList out;
    for (KDTabDati* t : { engine->tabConti, engine->tabTotali }) {
        // A table the engine does not have is skipped and adds no lines.
        if (!t)
            continue;
        for (int r = 0; r < t->GetNrRighe(); ++r) {
            TipoRiga riga;
            t->RigaGet(r, riga);
            QString text;
            riga.contDati.ConvToString(text, QLatin1Char('\t'), false, 0);
            out.append(text);
        }
    }
    return out;
}

} // namespace

// Random sequences of row commands on a double-entry transactions table,
// each checked against a plain list of the rows and against a full
// recalculation of the engine; undoing them all gives back the table.
class TabDatiViewSequenzeTest : public QObject
{
    Q_OBJECT

private slots:
    void randomCommandsMatchTheListAndUndoCompletely_data();
    void randomCommandsMatchTheListAndUndoCompletely();
};

void TabDatiViewSequenzeTest::randomCommandsMatchTheListAndUndoCompletely_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 1u, 2u, 3u, 4u })
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TabDatiViewSequenzeTest::randomCommandsMatchTheListAndUndoCompletely()
{
    QFETCH(quint32, seed);
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    CopiaRigheBuffer buffer;
    // Declared after the three objects it refers to, so it is destroyed before them.
    ScopedManagers managers;
    managers.set(&messages).set(&settings).set(&buffer);

    auto books = newBooks();
    ContDoppia* engine = engineOf(books);
    QVERIFY(engine);
    KDTabDati* conti = engine->tabConti;
    KDTabDati* mov = engine->tabMov;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("100"));
    account(conti, 1, QStringLiteral("1020"), QStringLiteral("1"));
    account(conti, 2, QStringLiteral("2000"), QStringLiteral("2"));
    account(conti, 3, QStringLiteral("3000"), QStringLiteral("4"));
    const QStringList ids { "1000", "1020", "2000", "3000" };
    QRandomGenerator rng(seed);
    for (int r = 0; r < 8; ++r) {
        // The second account is 1 to 3 places further round the list of four, so it always differs
        // from the first: with `dare` 3 and a draw of 1, (3 + 1 + 1) % 4 gives 1, that is account
        // 1020 against 3000.
        const int dare = rng.bounded(4);
        transaction(mov, r, ids.at(dare), ids.at((dare + 1 + rng.bounded(3)) % 4),
            QStringLiteral("%1.%2").arg(rng.bounded(1, 900)).arg(rng.bounded(10, 99)));
        set(mov, r, 1012, QStringLiteral("t%1").arg(r));
    }
    // Calculates once before the first command, so that the comparisons start from up-to-date
    // totals.
    engine->RicalcolaTutto();
    // The limit must cover all steps the loop records, or the final undo could not reach the
    // start: 20 commands of one step each fit in 30.
    books->GetStoriaUndo().SetNrMaxUndo(30);

    TabDatiView view(mov, nullptr);
    view.resize(900, 500);
    view.show();
    KivTableModel* model = view.GetKivTableModel();
    KivTableView* grid = view.GetTableView();
    // The view positions of the fields copy from above may take.
    QList<int> userColumns;
    // Collects view positions, not field numbers. Protected columns are left out because copying
    // from above skips them, and the list would then predict a change that does not happen.
    for (int c = 0; c < model->columnCount(); ++c) {
        if (UserFields.contains(model->retrieveColonna(c).GetNrCampoDati())
            && !view.colonnaProtetta(c))
            userColumns.append(c);
    }
    QVERIFY(!userColumns.isEmpty());

    const QList<Row> initial = rowsOf(mov);
    QList<Row> expected = initial;
    // Only steps recorded after this point are undone at the end.
    const int startSteps = books->GetStoriaUndo().GetUndoCount();

    const auto selectRows = [&](int first, int last) {
        grid->setCurrentIndex(model->index(first, 0));
        grid->selectionModel()->select(
            QItemSelection(model->index(first, 0), model->index(last, 0)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // Asks the predicted list and not the table, so the expectation stays independent of the code
    // being tested. Both ends are included.
    const auto anyLocked = [&](int first, int last) {
        for (int r = first; r <= last; ++r)
            if (expected.at(r).locked)
                return true;
        return false;
    };

    int changing = 0;
    for (int step = 0; step < 20; ++step) {
        const QStringList before = describe(rowsOf(mov));
        const int n = expected.size();
        // Picks one to three rows, cut off at the end of the table: with 8 rows and `first` 7,
        // `last` is 7 too. The delete case never leaves fewer than two rows, so the range for
        // `first` is never empty.
        const int first = rng.bounded(n);
        const int last = qMin(n - 1, first + rng.bounded(3));
        const int count = last - first + 1;
        QString command;
        // Draws 0 to 8, and 8 reaches the default case. A `continue` inside the switch continues
        // the outer loop: that step is used up without any comparison.
        switch (rng.bounded(9)) {
        case 0:
            command = QStringLiteral("insert %1..%2").arg(first).arg(last);
            selectRows(first, last);
            view.RigheInsert();
            // Blank rows go above the selection, as many as were selected, even when some of those
            // are locked.
            for (int i = 0; i < count; ++i)
                expected.insert(first, emptyRow());
            break;
        case 1:
            command = QStringLiteral("add %1..%2").arg(first).arg(last);
            selectRows(first, last);
            view.RigheAdd();
            // Here the blank rows go below the selection, at last + 1.
            for (int i = 0; i < count; ++i)
                expected.insert(last + 1, emptyRow());
            break;
        case 2:
            command = QStringLiteral("delete %1..%2").arg(first).arg(last);
            if (n - count < 2)
                continue;
            selectRows(first, last);
            view.RigheDelete();
            // One locked row makes the view refuse the whole deletion, so the list stays as it is.
            if (!anyLocked(first, last))
                expected.erase(expected.begin() + first, expected.begin() + last + 1);
            break;
        case 3: {
            command = QStringLiteral("duplicate %1..%2").arg(first).arg(last);
            selectRows(first, last);
            view.RigheDuplica();
            QList<Row> copies = expected.mid(first, count);
            // Inserting from the last copy to the first at one fixed position keeps their order.
            // For rows 2..3, the copy of 3 goes in at 4, then the copy of 2 pushes it to 5. Copies
            // keep the style but lose the protection.
            for (int i = copies.size() - 1; i >= 0; --i) {
                copies[i].locked = false;
                expected.insert(last + 1, copies.at(i));
            }
            break;
        }
        case 4: {
            // May equal n, which means pasting below the last row.
            const int at = rng.bounded(n + 1);
            command = QStringLiteral("copy %1..%2 paste at %3").arg(first).arg(last).arg(at);
            selectRows(first, last);
            view.RigheCopyAction();
            QList<Row> copies = expected.mid(first, count);
            grid->clearSelection();
            view.RighePaste(at);
            for (int i = copies.size() - 1; i >= 0; --i) {
                copies[i].locked = false;
                expected.insert(at, copies.at(i));
            }
            break;
        }
        case 5: {
            const bool lock = rng.bounded(2) == 0;
            command = QStringLiteral("%1 %2..%3")
                          .arg(lock ? "protect" : "unprotect")
                          .arg(first)
                          .arg(last);
            selectRows(first, last);
            view.RigheProtezioneImposta(lock ? TipoRiga::Protetta : TipoRiga::NonProtetta);
            for (int r = first; r <= last; ++r)
                expected[r].locked = lock;
            break;
        }
        case 6: {
            command = QStringLiteral("sort on amounts");
            StruCampiChiaviSort criterio;
            criterio.nrCampo[0] = 1352;
            // Sorts the whole table through the document, ignoring the rows picked above.
            books->TabDatiRigheSortConUndo(mov, criterio);
            QList<TipoRiga> before;
            for (const Row& row : qAsConst(expected)) {
                TipoRiga riga;
                for (auto it = row.fields.cbegin(); it != row.fields.cend(); ++it)
                    riga.CampoDatiSet(it.key(), it.value());
                before.append(riga);
            }
            QList<int> order;
            for (int i = 0; i < before.size(); ++i)
                order.append(i);
            // Sorts row numbers, not rows, so that style and protection travel with the fields:
            // `order` starting with 2 puts the old row 2 first. It must be stable, because rows
            // with equal amounts, such as several blank ones, have to keep their order.
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return criterio.IsLess(before.at(a).contDati, before.at(b).contDati);
            });
            QList<Row> sorted;
            for (int i : order)
                sorted.append(expected.at(i));
            expected = sorted;
            break;
        }
        case 7: {
            command = QStringLiteral("12 points bold %1..%2").arg(first).arg(last);
            selectRows(first, last);
            view.StileSet12PointsBold();
            StileModifica change;
            change.SetTipo(120);
            change.SetBold(true);
            for (int r = first; r <= last; ++r)
                expected[r].style = change.Applica(expected[r].style);
            break;
        }
        default: {
            if (first == 0)
                continue;
            // These index userColumns, not the view, and give a block of one or two fields. If the
            // two fields sit at view positions 4 and 6, a column the list does not track lies
            // between them, and the step is dropped.
            const int left = rng.bounded(userColumns.size());
            const int right = qMin(userColumns.size() - 1, left + rng.bounded(2));
            command = QStringLiteral("copy from above %1..%2").arg(first).arg(last);
            grid->setCurrentIndex(model->index(first, userColumns.at(left)));
            grid->selectionModel()->select(QItemSelection(model->index(first, userColumns.at(left)),
                                               model->index(last, userColumns.at(right))),
                QItemSelectionModel::ClearAndSelect);
            // Only when the block's view columns are all fields the list keeps.
            if (userColumns.at(right) - userColumns.at(left) != right - left)
                continue;
            view.CampoRiprendiDaSopra();
            if (!anyLocked(first, last)) {
                for (int r = first; r <= last; ++r)
                    for (int c = left; c <= right; ++c) {
                        const int ncd = model->retrieveColonna(userColumns.at(c)).GetNrCampoDati();
                        // The source is always row first - 1, which lies outside the loop and so
                        // is never overwritten. A locked row in the block refuses the whole copy.
                        expected[r].fields[ncd] = expected.at(first - 1).fields.value(ncd);
                    }
            }
            break;
        }
        }
        // Both texts come from the table, so only commands that really altered it are counted;
        // unprotecting rows that were already free is not.
        const QStringList after = describe(rowsOf(mov));
        if (after != before)
            ++changing;
        QCOMPARE(after, describe(expected));
        // Must be read before RicalcolaTutto: these are the totals as the command left them. Read
        // afterwards, the recalculation would only be compared with itself.
        const QStringList now = totals(engine);
        engine->RicalcolaTutto();
        QVERIFY2(totals(engine) == now, qPrintable(command));
    }

    // Most commands must have done something, or the sequence proves little.
    QVERIFY2(changing >= 10, qPrintable(QString::number(changing)));
    // Can be larger than `changing`, since a command may record a step without altering the
    // compared rows. A smaller number would mean that some change cannot be undone.
    const int steps = books->GetStoriaUndo().GetUndoCount() - startSteps;
    QVERIFY(steps >= changing);
    for (int i = 0; i < steps; ++i)
        QVERIFY(books->GetStoriaUndo().UndoOperazione());
    QCOMPARE(describe(rowsOf(mov)), describe(initial));
}

KIVARA_REGISTER_TEST(TabDatiViewSequenzeTest)
#include "tst_tabdatiview_sequenze.moc"
