/*
 * Exercises a page that edits two maps of numbered fields, keys and texts, in one table: row r
 * stands for field r + 1, with the key in column 0 and its text in column 1. Changes stay in the
 * table until LeggiDatiDialog writes them into the maps, so a test edits, reads the page and then
 * looks at the maps. Adding and renaming ask for a key in modal boxes. Their answers come from a
 * shared queue that must be filled and installed before the click that opens the first box.
 */
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"
#include "ui/editors/tabtesti.h"

#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Takes explicit numbers so that a test can leave gaps: the pairs 1 and 3 give a map without field
// 2.
ContCampo fields(const QList<QPair<int, QString>>& pairs)
{
    ContCampo campi;
    for (const auto& p : pairs)
        campi.CampoDatiSet(p.first, p.second);
    return campi;
}

// A cell without an item and one with empty text compare alike, so a test can expect QString()
// without knowing which of them the page made.
QString cell(QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

// One modal answer after another: an input dialog gets the text and Ok
// (a null text cancels it); a message box is recorded and closed.
struct Answers
{
    // Consumed from the front, one for an input dialog. Null and empty differ here: QString()
    // cancels, while "" would be entered as an empty key.
    QStringList inputs;
    // What the dialogs held when they opened, before the answer replaced it. This shows what the
    // page offers after a refusal.
    QStringList prefilled;
    QStringList messages;
};

// The count covers boxes of both kinds. Two refused keys and an accepted one make five: three
// input dialogs and two messages. The handler holds its own share of the answers, so they stay
// alive as long as it does.
void answerAll(std::shared_ptr<Answers> answers, int times)
{
    answerModalRepeatedly(times, [answers](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            answers->messages << box->text();
            box->accept();
            return true;
        }
        auto* input = qobject_cast<QInputDialog*>(modal);
        // With the queue empty the dialog is left untouched and reported as not answered.
        if (!input || answers->inputs.isEmpty())
            return false;
        answers->prefilled << input->textValue();
        const QString text = answers->inputs.takeFirst();
        // Tests for null and not for empty, so that blank entries still reach the page's own
        // check.
        if (text.isNull()) {
            input->reject();
            return true;
        }
        input->setTextValue(text);
        input->accept();
        return true;
    });
}

} // namespace

// The texts page offscreen: pairs by field number, keys added, removed and
// renamed through its own buttons and boxes.
class TabTestiTest : public QObject
{
    Q_OBJECT

private slots:
    void showsRowsByFieldNumber();
    void removingRenumbers();
    void addingChecksTheKey();
    void renamingChecksTheKey();
    void keysLockedForReports();
    void farNumbersKeepTheirRows();
};

void TabTestiTest::showsRowsByFieldNumber()
{
    ContCampo keys = fields({ { 1, "A" }, { 3, "C" } });
    ContCampo texts = fields({ { 1, "alpha" }, { 3, "gamma" }, { 5, "above" } });
    TabKivCartellaTesti page(keys, texts, nullptr);
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("textTable"));
    QVERIFY(table);
    QCOMPARE(page.windowTitle(), QStringLiteral("Texts"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    // The highest key sets the number of rows: keys 1 and 3 give three rows, and text 5 adds none.
    QCOMPARE(table->rowCount(), 3);
    // Field 2 is in neither map but still gets its row, which keeps field 3 in row 2.
    QCOMPARE(cell(table, 1, 0), QString());
    QCOMPARE(cell(table, 2, 1), QStringLiteral("gamma"));
    // Keys cannot be typed over in the table. They change only through the rename box, where they
    // are checked.
    QVERIFY(!(table->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table->item(0, 1)->flags() & Qt::ItemIsEditable);
    // Running it again shows the same rows.
    page.AggiornaDatiDialog();
    QCOMPARE(table->rowCount(), 3);

    // The user's edit is a change; a cleared text loses its field, keeps its key.
    QSignalSpy changed(&page, &TabTesti::testoChanged);
    // Setting an item's text raises the table's change signal, as a finished edit by the user
    // does.
    table->item(0, 1)->setText(QString());
    QCOMPARE(changed.count(), 1);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(keys.CampoDatiGetString(1), QStringLiteral("A"));
    QCOMPARE(keys.CampoDatiGetString(3), QStringLiteral("C"));
    // The blank row in the middle must not turn into a field when the page is read.
    QVERIFY(!keys.Ncds().contains(2));
    QVERIFY(!texts.Ncds().contains(1));
    QCOMPARE(texts.CampoDatiGetString(3), QStringLiteral("gamma"));
    // Above the highest key a text is neither shown nor kept.
    QVERIFY(!texts.Ncds().contains(5));
}

void TabTestiTest::removingRenumbers()
{
    ContCampo keys = fields({ { 1, "A" }, { 2, "B" }, { 3, "C" } });
    ContCampo texts = fields({ { 1, "a" }, { 2, "b" }, { 3, "c" } });
    TabTesti page(keys, texts, nullptr);
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("textTable"));
    // Nothing selected: nothing removed.
    table->clearSelection();
    page.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
    QCOMPARE(table->rowCount(), 3);
    table->setCurrentCell(0, 1);
    // Selecting in the text column is enough: key and text of the row go together.
    table->item(0, 1)->setSelected(true);
    page.findChild<QPushButton*>(QStringLiteral("removeButton"))->click();
    QCOMPARE(table->rowCount(), 2);
    // Cancelled dialogs leave the maps as they are until the page is read.
    QCOMPARE(keys.CampoDatiGetString(1), QStringLiteral("A"));
    page.LeggiDatiDialog();
    // Fields are numbered by row on reading, so B moves from 2 to 1 and C from 3 to 2, with their
    // texts, and field 3 disappears.
    QCOMPARE(keys.CampoDatiGetString(1), QStringLiteral("B"));
    QCOMPARE(keys.CampoDatiGetString(2), QStringLiteral("C"));
    QCOMPARE(texts.CampoDatiGetString(2), QStringLiteral("c"));
    QVERIFY(!keys.Ncds().contains(3));
}

void TabTestiTest::addingChecksTheKey()
{
    ContCampo keys = fields({ { 1, "Name" } });
    ContCampo texts;
    TabKivCartellaTesti page(keys, texts, nullptr);
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("textTable"));
    auto answers = std::make_shared<Answers>();
    // Blanks only are refused as empty, "Name" is taken by field 1, and "name" passes because the
    // comparison minds the case.
    answers->inputs = QStringList { "   ", "Name", "name" };
    answerAll(answers, 5);
    page.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    QCOMPARE(answers->messages,
        (QStringList { "Key can't be empty", "Key is already used" }));
    // The rejected text is offered again.
    QCOMPARE(answers->prefilled, (QStringList { "", "", "Name" }));
    // Only the accepted key has added a row. The two refusals left none behind.
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(cell(table, 1, 0), QStringLiteral("name"));
    // A new row may have no item in its text column yet, so one is made when it is missing.
    table->item(1, 1) ? table->item(1, 1)->setText("typed")
                      : table->setItem(1, 1, new QTableWidgetItem("typed"));
    page.LeggiDatiDialog();
    QCOMPARE(keys.CampoDatiGetString(2), QStringLiteral("name"));
    QCOMPARE(texts.CampoDatiGetString(2), QStringLiteral("typed"));

    // Cancel adds nothing.
    answers->inputs = QStringList { QString() };
    // The same record is used again with a new queue. Its null entry cancels the single dialog.
    answerAll(answers, 1);
    page.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
    QCOMPARE(table->rowCount(), 2);
}

void TabTestiTest::renamingChecksTheKey()
{
    ContCampo keys = fields({ { 1, "A" }, { 2, "B" } });
    ContCampo texts = fields({ { 1, "a" }, { 2, "b" } });
    TabKivCartellaTesti page(keys, texts, nullptr);
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("textTable"));
    QSignalSpy changed(&page, &TabTesti::testoChanged);
    auto answers = std::make_shared<Answers>();
    // "B" belongs to the other row and is refused, then "A", the row's own key, is accepted: two
    // input dialogs and one message make the three boxes.
    answers->inputs = QStringList { "B", "A" };
    answerAll(answers, 3);
    // Emitting the signal stands in for a double click without needing mouse positions.
    emit table->itemDoubleClicked(table->item(0, 0));
    // Another row's key is refused; its own unchanged key is accepted.
    QCOMPARE(answers->messages, QStringList { "Key is already used" });
    QCOMPARE(answers->prefilled, (QStringList { "A", "B" }));
    QCOMPARE(cell(table, 0, 0), QStringLiteral("A"));

    answers->inputs = QStringList { "Z" };
    answerAll(answers, 1);
    emit table->itemDoubleClicked(table->item(0, 0));
    QCOMPARE(cell(table, 0, 0), QStringLiteral("Z"));
    // Only a lower bound, as the earlier acceptance of the unchanged key may have signalled too.
    QVERIFY(changed.count() >= 1);
    // A double click on a text only edits it.
    emit table->itemDoubleClicked(table->item(0, 1));
    // No answer is queued for this click, and the message count stays at the one refusal from
    // before.
    QCOMPARE(answers->messages.size(), 1);
}

void TabTestiTest::keysLockedForReports()
{
    ContCampo keys = fields({ { 1, "Title" } });
    ContCampo texts = fields({ { 1, "Report" } });
    TabTesti page(keys, texts, nullptr);
    // Locks the keys in three places: both buttons are disabled, and a rename ends in a message.
    // Texts stay editable.
    page.SetKeyAddDeleteEnabled(false);
    QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("addButton"))->isEnabled());
    QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("removeButton"))->isEnabled());
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("textTable"));
    auto answers = std::make_shared<Answers>();
    // The queue is empty on purpose: only a message box can be answered here, not a dialog asking
    // for a key.
    answerAll(answers, 1);
    emit table->itemDoubleClicked(table->item(0, 0));
    QCOMPARE(answers->messages, QStringList { "Key can't be changed" });
    table->item(0, 1)->setText(QStringLiteral("Changed"));
    page.LeggiDatiDialog();
    QCOMPARE(keys.CampoDatiGetString(1), QStringLiteral("Title"));
    QCOMPARE(texts.CampoDatiGetString(1), QStringLiteral("Changed"));
}

// A key numbered far beyond the others: every number up to it gets its row,
// so that every pair comes back under its own number.
void TabTestiTest::farNumbersKeepTheirRows()
{
    ContCampo keys = fields({ { 1, "A" }, { 32000, "Far" } });
    ContCampo texts = fields({ { 1, "a" }, { 32000, "far" } });
    TabTesti page(keys, texts, nullptr);
    auto* table = page.findChild<QTableWidget*>(QStringLiteral("textTable"));
    // Two keys, but 32000 rows: field 32000 has to stand in row 31999 to keep its number.
    QCOMPARE(table->rowCount(), 32000);
    QCOMPARE(cell(table, 1, 0), QString());
    QCOMPARE(cell(table, 31999, 0), QStringLiteral("Far"));
    page.LeggiDatiDialog();
    QCOMPARE(keys.CampoDatiGetString(32000), QStringLiteral("Far"));
    QCOMPARE(texts.CampoDatiGetString(32000), QStringLiteral("far"));
    // The 31998 blank rows between the two keys read back as no text.
    QCOMPARE(keys.CampoDatiGetString(2), QString());
}

KIVARA_REGISTER_TEST(TabTestiTest)
#include "tst_tabtesti.moc"
