// A new user types into cells of a flexible table and of the transactions of
// an accounting file, in their windows: the completion list under the
// editor holds the proposals of the typed text, and an entry chosen with the
// keyboard is what the cell stores.
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/flex.h"
#include "system/cdate.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivcompleter.h"
#include "ui/widgets/kivlineedit.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/smartlistmodel.h"

#include <QTest>

#include <tuple>

namespace {

// Table number and column keys; the rows of the document and the appended columns have to use the
// same ones.
constexpr int Items = 200;
constexpr int Name = 11;
constexpr int Since = 20;

// The grid of one table in its document window, and the editor of a cell.
struct Grid
{
    // Leaves the three pointers null when there is no window or the table cannot be shown, so a
    // test checks view before it calls edit, which relies on model and grid.
    Grid(KivDataWindow* window, int table)
    {
        view = window ? window->ShowKivDataUnit(table, -1, 0) : nullptr;
        if (view) {
            grid = view->GetTableView();
            model = view->GetKivTableModel();
        }
    }

    // Opens the cell's editor through the view and returns it, or null when the cell has no index
    // or its editor is not a KivLineEdit. The view owns the editor, so fetch it anew for another
    // cell and do not use it once the edit has ended.
    KivLineEdit* edit(int row, int ncd) const
    {
        const QModelIndex index = model->indexNcd(row, ncd);
        if (!index.isValid())
            return nullptr;
        grid->setFocus();
        grid->setCurrentIndex(index);
        grid->edit(index);
        // indexWidget also returns an open editor, which is how the widget made by edit is
        // reached.
        auto* editor = qobject_cast<KivLineEdit*>(grid->indexWidget(index));
        // With the old text selected, the first key typed replaces it; the second edit of the
        // debit cell starts on 1020 and needs this.
        if (editor)
            editor->selectAll();
        return editor;
    }

    // Reads the keys in the order of the list model, whether or not the popup is visible; the
    // editor must have a completer.
    static QStringList proposals(KivLineEdit* editor)
    {
        QStringList out;
        const SmartListModel* list = editor->getKivCompleter()->getListModel();
        for (int r = 0; r < list->rowCount(); ++r)
            out.append(list->kivGetKey(r));
        return out;
    }

    TabDatiView* view = nullptr;
    KivTableView* grid = nullptr;
    KivTableModel* model = nullptr;
};

// Overrides today's date for one scope. The destructor sets a null date, which also happens when a
// failed check returns from the test early.
struct FixedToday
{
    explicit FixedToday(const QDate& date) { CDate::SetTodayForTest(date); }
    ~FixedToday() { CDate::SetTodayForTest(QDate()); }
};

// Reads the cell from the table and not from the editor, so a match proves that the entry was
// committed.
QString stored(KDTabDati* table, int row, int ncd)
{
    QString value;
    table->CampoDatiGet(row, ncd, value);
    return value;
}

} // namespace

// Both tests type, compare the list, commit with Return and then read the table. The first Down
// enters the list at its first entry, so reaching the second entry takes two.
class CompletionTypingTest : public QObject
{
    Q_OBJECT

private slots:
    void flexibleTableProposesItsValuesAndDates();
    void transactionsProposeAccountsFromTheChart();
};

// The steps build on one another: the date committed in row 1 is the base for "+1" in row 2, so
// their order matters.
void CompletionTypingTest::flexibleTableProposesItsValuesAndDates()
{
    const RegionalSetup regional(QStringLiteral("de_CH"));
    // Today lies in June while the date in the table is in March, so a completion counted from
    // today would show in the month.
    const FixedToday today(QDate(2024, 6, 10));
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    WindowFixture f;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    DocumentBuilder builder;
    // The semicolon separates two values in one cell: plum and apple count on their own, and "p"
    // matches the first. The third row is empty, to be typed into.
    builder.systemKeys()
        .engine([](KivCartella* c, const OpzioniCreaCartella& o) { return new Flex(c, o); })
        .table(Items, QStringLiteral("Items"))
        .row({ { Name, QStringLiteral("plum;apple") }, { Since, QStringLiteral("20240315") } })
        .row({ { Name, QStringLiteral("pear") } })
        .row({});
    KivCartella* doc = f.add(builder);
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(Items);
    ColonnaList view;
    view.SetNrVista(1);
    table->GetVisteList().SetVista(view);
    // The columns are appended before the window is made, so that the grid can find them by key.
    for (const auto& c : { std::make_tuple("Name", Name, TVC_TESTO),
             std::make_tuple("Since", Since, TVC_DATA) }) {
        TipoColonna column(
            QString::fromLatin1(std::get<0>(c)), std::get<1>(c), TipoDefCampo(std::get<2>(c)), 200);
        column.SetNomeCampoXML(QString::fromLatin1(std::get<0>(c)));
        table->AppendColonna(column);
    }
    KivDataWindow* window = f.manager->createNewKivWindow(doc);
    Grid g(window, Items);
    QVERIFY(g.view);

    // The column's other values beginning with the typed letter.
    KivLineEdit* editor = g.edit(2, Name);
    QVERIFY(editor);
    QVERIFY(editor->getKivCompleter());
    QTest::keyClicks(editor, QStringLiteral("p"));
    // The order follows the values, not the rows: pear stands in the second row, plum in the
    // first.
    QCOMPARE(Grid::proposals(editor), (QStringList { "pear", "plum" }));
    QVERIFY(editor->getKivCompleter()->isPopupVisible());
    // The first proposal is already filled into the line before a key moves the selection.
    QCOMPARE(editor->text(), QStringLiteral("pear"));
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(editor->text(), QStringLiteral("plum"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(stored(table, 2, Name), QStringLiteral("plum"));

    // A day completes from the date above; "+1" counts from it.
    editor = g.edit(1, Since);
    QVERIFY(editor);
    QVERIFY(editor->getKivCompleter());
    QTest::keyClicks(editor, QStringLiteral("5"));
    // "5" takes month and year from 20240315 in the row above, which gives 5.03.24, stored as
    // 20240305.
    QCOMPARE(Grid::proposals(editor), QStringList { "5.03.24" });
    // Return without Down takes over the completed text.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(stored(table, 1, Since), QStringLiteral("20240305"));

    editor = g.edit(2, Since);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("+1"));
    // One day after the 20240305 just stored in the row above, not after today's 10 June.
    QCOMPARE(Grid::proposals(editor), QStringList { "06.03.24" });
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(editor->text(), QStringLiteral("06.03.24"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(stored(table, 2, Since), QStringLiteral("20240306"));
}

void CompletionTypingTest::transactionsProposeAccountsFromTheChart()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    WindowFixture f;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    KivCartella* doc = f.add(DocumentBuilder(LibroContabile::opzioniDoppiaIva()).programEngine());
    QVERIFY(doc);
    KDTabDati* accounts = doc->GetTabDati(100);
    KDTabDati* transactions = doc->GetTabDati(103);
    QVERIFY(accounts && transactions);
    // The comparisons below name the complete list of proposals, so the chart has to hold just the
    // accounts added here.
    LibroContabile::svuota(accounts);
    // ".P1" is the cost centre among them and is expected to be missing from the proposals.
    for (const auto& a : QList<QStringList> { { "1000", "Cash" }, { "1020", "Bank" },
             { "1030", "Savings bank" }, { "2000", "Suppliers" }, { ".P1", "Project one" } })
        LibroContabile::aggiungi(accounts, { { 1011, a.value(0) }, { 1012, a.value(1) } });
    // The key is looked up by XML name, so the test does not depend on its number; the check stops
    // a failed lookup before a cell is edited.
    const int debit = transactions->GetColonnaNcdByXmlName(QStringLiteral("AccountDebit"));
    QVERIFY(debit > 0);
    KivDataWindow* window = f.manager->createNewKivWindow(doc);
    Grid g(window, 103);
    QVERIFY(g.view);

    KivLineEdit* editor = g.edit(0, debit);
    QVERIFY(editor);
    QVERIFY(editor->getKivCompleter());
    QTest::keyClicks(editor, QStringLiteral("10"));
    // Once a key matches, the whole chart but cost centres is offered.
    QCOMPARE(Grid::proposals(editor), (QStringList { "1000", "1020", "1030", "2000" }));
    // 2000 is listed although it does not begin with 10, while the line itself is completed to the
    // first matching key.
    QCOMPARE(editor->text(), QStringLiteral("1000"));
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(editor->text(), QStringLiteral("1020"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(stored(transactions, 0, debit), QStringLiteral("1020"));

    // A word of the description is found as a second chance.
    editor = g.edit(0, debit);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("bank"));
    // No key begins with "bank", so the descriptions decide, ignoring case: Bank gives 1020 and
    // Savings bank gives 1030, while Cash and Suppliers drop out.
    QCOMPARE(Grid::proposals(editor), (QStringList { "1020", "1030" }));
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(editor->text(), QStringLiteral("1030"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(stored(transactions, 0, debit), QStringLiteral("1030"));
}

KIVARA_REGISTER_TEST(CompletionTypingTest)
#include "tst_completiontyping.moc"
