/*
 * Checks the pages and dialogs that extract, sort and select rows, over a small table with one
 * column of each tested type. Pages and dialogs hold the caller's parameters by reference:
 * AggiornaDatiDialog fills the widgets from them, LeggiDatiDialog or accept writes the widgets
 * back, and some buttons write at once. Tests look widgets up by object name, change them as a
 * user would and compare the parameters. The later tests go through EditorEstraiRighe and a real
 * window, where a handler has to be installed before the call that opens the modal dialog. The
 * last one compares the rows extracted through the dialog with those of a direct extraction.
 */
#include "base/commands/estrairighe.h"
#include "base/commands/estrairighe_parametri.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/windowfixture.h"
#include "ui/dialogs/dlgestrai.h"
#include "ui/dialogs/dlgordinarighe.h"
#include "ui/dialogs/dlgselezionarighe.h"
#include "ui/dialogs/tabestraifiltra.h"
#include "ui/dialogs/tabestraiordina.h"
#include "ui/documentwindow/editorestrairighe.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

constexpr int Items = 100;
// These are column numbers, not positions: Name comes first in the view but has number 20.
// Conditions and sort keys store these numbers, and a sort key of 0 means none.
enum : int { Name = 20, Qty = 21, Amount = 22, Date = 23, Done = 24, Nameless = 25 };

// Four rows over a text, number, amount, date and true/false column.
DocumentBuilder itemsBuilder()
{
    DocumentBuilder builder;
    // Favourites are kept in the system keys.
    builder.systemKeys().table(Items, QStringLiteral("Items"));
    // Values are in the stored form: dates as year, month, day digits, amounts with a point, true
    // as "1" and false as an empty text.
    const char* const rows[][5] = {
        { "pear", "3", "10.00", "20260105", "1" },
        { "apple", "12", "5.50", "20260210", "" },
        { "fig", "7", "30.00", "20260301", "1" },
        { "plum", "1", "8.25", "20260115", "" },
    };
    for (const auto& row : rows)
        builder.row({ { Name, QLatin1String(row[0]) }, { Qty, QLatin1String(row[1]) },
            { Amount, QLatin1String(row[2]) }, { Date, QLatin1String(row[3]) },
            { Done, QLatin1String(row[4]) } });
    return builder;
}

// The five columns, the amount one only when asked, and one without a name.
void addColumns(KDTabDati* tabella, bool withAmount = true)
{
    // The order of these calls is the order in which the tests expect the combo boxes to list the
    // columns.
    tabella->AppendColonna(TipoColonna(QStringLiteral("Name"), Name, TipoDefCampo(TVC_TESTO), 0));
    tabella->AppendColonna(TipoColonna(QStringLiteral("Qty"), Qty, TipoDefCampo(TVC_NUMERO), 0));
    if (withAmount)
        tabella->AppendColonna(
            TipoColonna(QStringLiteral("Amount"), Amount, TipoDefCampo(TVC_IMPORTO), 0));
    tabella->AppendColonna(TipoColonna(QStringLiteral("Date"), Date, TipoDefCampo(TVC_DATA), 0));
    tabella->AppendColonna(TipoColonna(QStringLiteral("Done"), Done, TipoDefCampo(TVC_BOOL), 0));
    // The column has a number but no title. The filter page leaves it out, while the sort page and
    // the row selection dialog offer it as a single space.
    tabella->AppendColonna(TipoColonna(QString(), Nameless, TipoDefCampo(TVC_TESTO), 0));
}

// Builds a document that belongs to the caller and has no window. Pages and dialogs get its raw
// pointer, so a test declares the book before them.
std::unique_ptr<KivCartella> itemsBook(bool withAmount = true)
{
    std::unique_ptr<KivCartella> libro = itemsBuilder().build();
    if (libro)
        addColumns(libro->GetTabDati(Items), withAmount);
    return libro;
}

// Parameters tied to the Items table, with all else at its default. Pages built on them take their
// columns from that table.
EstraiRighe_Parametri forItems()
{
    EstraiRighe_Parametri parametri;
    parametri.tabDatiId = Items;
    return parametri;
}

// Builds one condition. op is 1 for And and 2 for Or, like the positions in the operator box.
// confrontoNumerico keeps its default, so a test that extracts without a page, or compares that
// flag, has to set it itself.
EstraiRighe_Condizione condition(int ncd, int comparison, int op, const QString& text)
{
    EstraiRighe_Condizione c;
    c.campoChiave = ncd;
    c.tipoConfronto = comparison;
    c.tipoOperatore = op;
    c.testoConfronto = text;
    return c;
}

// The four widgets of one filter row, found by object name; n counts from 0, so row 1 is
// operator1ComboBox, field1ComboBox, condition1ComboBox and value1LineEdit. The pointers are
// looked up once: after rows were added or removed, make a new Row.
struct Row
{
    Row(QWidget* page, int n)
    {
        const QString i = QString::number(n);
        op = page->findChild<QComboBox*>(QStringLiteral("operator") + i + QStringLiteral("ComboBox"));
        field = page->findChild<QComboBox*>(QStringLiteral("field") + i + QStringLiteral("ComboBox"));
        comparison = page->findChild<QComboBox*>(
            QStringLiteral("condition") + i + QStringLiteral("ComboBox"));
        value = page->findChild<QLineEdit*>(QStringLiteral("value") + i + QStringLiteral("LineEdit"));
    }
    // A row counts only when all four widgets are found, so a half-built one is reported as
    // missing.
    bool exists() const { return op && field && comparison && value; }
    // Changing the index emits the combo's signal, so the page reacts as it does to a user's
    // choice. A text that is not in the list gives -1 and leaves nothing chosen. The same holds
    // for compare().
    void choose(const QString& column) { field->setCurrentIndex(field->findText(column)); }
    void compare(const QString& text) { comparison->setCurrentIndex(comparison->findText(text)); }
    QComboBox* op = nullptr;
    QComboBox* field = nullptr;
    QComboBox* comparison = nullptr;
    QLineEdit* value = nullptr;
};

QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

// Reads the Name values in the order of the table's base row list, so comparing two results checks
// the sorting along with the selection.
QStringList names(KDTabDati* tabella)
{
    QStringList valori;
    const RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        valori.append(righe->at(i)->CampoDatiGetString(Name));
    return valori;
}

// Compares two sets of conditions field by field and puts the first difference into why. The flag
// for ignoring case is not compared.
bool sameConditions(const EstraiRighe_Parametri& a, const EstraiRighe_Parametri& b, QString& why)
{
    // With equal key lists, each number looked up below is present on both sides.
    if (a.mapCondizioni.keys() != b.mapCondizioni.keys()) {
        why = QStringLiteral("numbers differ");
        return false;
    }
    for (int n : a.mapCondizioni.keys()) {
        const EstraiRighe_Condizione& x = a.mapCondizioni[n];
        const EstraiRighe_Condizione& y = b.mapCondizioni[n];
        // The first condition's operator is not read by the filter; the page
        // sets And as soon as it has a column.
        const bool op = n == 0 || x.tipoOperatore == y.tipoOperatore;
        if (x.campoChiave != y.campoChiave || x.tipoConfronto != y.tipoConfronto || !op
            || x.testoConfronto != y.testoConfronto || x.confrontoNumerico != y.confrontoNumerico) {
            // Each side reads column/comparison/operator/'text', with the first argument's side in
            // front.
            why = QStringLiteral("condition %1: %2/%3/%4/'%5' against %6/%7/%8/'%9'")
                      .arg(n)
                      .arg(x.campoChiave)
                      .arg(x.tipoConfronto)
                      .arg(x.tipoOperatore)
                      .arg(x.testoConfronto)
                      .arg(y.campoChiave)
                      .arg(y.tipoConfronto)
                      .arg(y.tipoOperatore)
                      .arg(y.testoConfronto);
            return false;
        }
    }
    return true;
}

} // namespace

class TabEstraiTest : public QObject
{
    Q_OBJECT

private slots:
    void aFilterPageWithoutConditionsShowsThreeEmptyRows();
    void choosingColumnsSetsTheOperatorsAndReadsOnlyRowsWithAColumn();
    void fiveConditionsMakeFiveRowsAndClearAllEmptiesThemAtOnce();
    void fillingWithFewerConditionsRemovesTheRowsBeyond();
    void conditionsOutsideTheViewOrRangeAreDropped();
    void datesShowInTheUsersFormAndStoreInternal_data();
    void datesShowInTheUsersFormAndStoreInternal();
    void withoutAnAmountColumnTheTotalRowIsOff();
    void theSortPageKeysAndNumberRule();
    void directionClicksAndClearAllWriteAtOnce();
    void theSelectedRowsOptionOfEachDialog();
    void theRowSelectionDialog();
    void randomParametersRoundTripThroughThePages();
    void cancellingTheEditorKeepsTheCallersParameters();
    void editingAFavouriteTakesTheNameAsTheIdAndKeepsIt();
    void theWindowsDialogExtractsAsTheParametersDo();
};

// Covers the empty state: three blank rows are there to fill in, and reading them back must not
// produce conditions.
void TabEstraiTest::aFilterPageWithoutConditionsShowsThreeEmptyRows()
{
    auto libro = itemsBook();
    EstraiRighe_Parametri parametri = forItems();
    TabEstraiFiltra page(libro.get(), parametri, nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("Extract"));
    for (int n = 0; n < 3; ++n) {
        Row row(&page, n);
        QVERIFY(row.exists());
        QCOMPARE(row.field->currentIndex(), 0);
        QCOMPARE(row.field->currentText(), QString());
        // The comparison is preset although the row is off, so choosing a column is enough for a
        // complete condition.
        QCOMPARE(row.comparison->currentText(), QStringLiteral("= Equal"));
        QVERIFY(row.value->text().isEmpty());
        QVERIFY(!row.comparison->isEnabled());
        QVERIFY(!row.value->isEnabled());
    }
    // Rows count from 0, so this would be a fourth one.
    QVERIFY(!Row(&page, 3).exists());
    // Only named columns are offered, in view order.
    QCOMPARE(comboTexts(Row(&page, 0).field),
        (QStringList { QString(), "Name", "Qty", "Amount", "Date", "Done" }));
    QCOMPARE(Row(&page, 0).comparison->count(), 12);
    QCOMPARE(comboTexts(Row(&page, 1).op), (QStringList { QString(), "And", "Or" }));
    // Nothing comes before the first row that an operator could join it to. isHidden is asked
    // instead of isVisible because the page itself is not shown, and then isVisible is false for
    // all its children.
    QVERIFY(Row(&page, 0).op->isHidden());
    QVERIFY(!Row(&page, 1).op->isHidden());
    QVERIFY(page.findChild<QLabel*>()->text().contains(QStringLiteral("Items")));
    // Reading succeeds without a single column; rows with no column are skipped and are not an
    // error.
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(parametri.mapCondizioni.isEmpty());
}

// Changes the rows as a user would and checks two things: how widgets react to each other, and how
// page rows turn into numbered conditions.
void TabEstraiTest::choosingColumnsSetsTheOperatorsAndReadsOnlyRowsWithAColumn()
{
    auto libro = itemsBook();
    EstraiRighe_Parametri parametri = forItems();
    TabEstraiFiltra page(libro.get(), parametri, nullptr);
    Row first(&page, 0), second(&page, 1), third(&page, 2);
    first.choose(QStringLiteral("Name"));
    QCOMPARE(first.op->currentText(), QStringLiteral("And"));
    QVERIFY(first.comparison->isEnabled() && first.value->isEnabled());
    // The first row is left without a column again: only the second counts.
    first.field->setCurrentIndex(0);
    // Taking the column away also takes back the And that choosing it had set.
    QCOMPARE(first.op->currentIndex(), 0);
    second.choose(QStringLiteral("Qty"));
    QCOMPARE(second.op->currentText(), QStringLiteral("And"));
    // Index 2 is Or, after the blank entry and And.
    second.op->setCurrentIndex(2);
    second.compare(QStringLiteral("> Greater"));
    second.value->setText(QStringLiteral("5"));
    third.choose(QStringLiteral("Name"));
    third.value->setText(QStringLiteral("typed before"));
    third.compare(QStringLiteral("Not empty"));
    // "Not empty" needs no value, so the field goes off, but the text typed before stays in it and
    // is still read below.
    QVERIFY(!third.value->isEnabled());
    QVERIFY(third.comparison->isEnabled());

    QVERIFY(page.LeggiDatiDialog());
    // Conditions are numbered without gaps: page rows 1 and 2 become conditions 0 and 1, because
    // row 0 has no column.
    QCOMPARE(parametri.mapCondizioni.keys(), (QList<int> { 0, 1 }));
    const EstraiRighe_Condizione a = parametri.mapCondizioni[0];
    QCOMPARE(a.campoChiave, int(Qty));
    // The operator moves along with its row, even though the row has become the first condition.
    QCOMPARE(a.tipoOperatore, 2);
    QCOMPARE(a.tipoConfronto, int(StruRigheEstrai::maggiore));
    // The page derives this flag from the column's type: on for the number column here, off for
    // the text column below.
    QVERIFY(a.confrontoNumerico);
    // The stored text is in the column's own form, so the test asks only that something was
    // stored.
    QVERIFY(!a.testoConfronto.isEmpty());
    const EstraiRighe_Condizione b = parametri.mapCondizioni[1];
    QCOMPARE(b.campoChiave, int(Name));
    QCOMPARE(b.tipoConfronto, int(StruRigheEstrai::nonVuoto));
    QCOMPARE(b.testoConfronto, QStringLiteral("typed before"));
    QVERIFY(!b.confrontoNumerico);
    // Nothing on the page was set for this; ignoring case is what a condition read from it gets.
    QVERIFY(b.findCaseInsenstive);
}

// Shows that the page grows beyond its three rows, and that "clear all" changes the parameters
// without waiting for the dialog to be accepted.
void TabEstraiTest::fiveConditionsMakeFiveRowsAndClearAllEmptiesThemAtOnce()
{
    auto libro = itemsBook();
    EstraiRighe_Parametri parametri = forItems();
    for (int n = 0; n < 5; ++n)
        parametri.AppendCondizione(condition(Name, StruRigheEstrai::contiene, 1,
            QStringLiteral("v%1").arg(n)));
    DlgEstrai dialog(libro.get(), parametri, nullptr);
    // Tab 0 is the filter page and tab 1 the sort page. The cast gives null for another type,
    // which the next check catches.
    auto* page = qobject_cast<TabEstraiFiltra*>(dialog.tabWidget()->widget(0));
    QVERIFY(page);
    for (int n = 0; n < 5; ++n) {
        Row row(page, n);
        QVERIFY2(row.exists(), qPrintable(QString::number(n)));
        QCOMPARE(row.field->currentText(), QStringLiteral("Name"));
        QCOMPARE(row.value->text(), QStringLiteral("v%1").arg(n));
    }
    QVERIFY(!Row(page, 5).exists());

    page->findChild<QPushButton*>(QStringLiteral("clearAllPushButton"))->click();
    // No LeggiDatiDialog has run since the click, so the button itself must have written to the
    // parameters.
    QVERIFY(parametri.mapCondizioni.isEmpty());
    // Checked without a turn of the event loop, so the extra rows must leave the page at once.
    // Widgets merely waiting for deleteLater would still be found.
    QVERIFY(!Row(page, 3).exists());
    QCOMPARE(Row(page, 0).field->currentIndex(), 0);
    QVERIFY(Row(page, 0).value->text().isEmpty());
    dialog.reject();
    // Rejecting does not bring the conditions back. Callers that need this work through
    // EditorEstraiRighe, tested further down.
    QVERIFY(parametri.mapCondizioni.isEmpty());

    // Add makes row 3 with its names, read like the others.
    page->findChild<QPushButton*>(QStringLiteral("addPushButton"))->click();
    Row added(page, 3);
    QVERIFY(added.exists());
    added.choose(QStringLiteral("Qty"));
    QCOMPARE(added.op->currentText(), QStringLiteral("And"));
    // The new row is the only one with a column, so page row 3 becomes condition 0.
    QVERIFY(page->LeggiDatiDialog());
    QCOMPARE(parametri.mapCondizioni.size(), 1);
    QCOMPARE(parametri.mapCondizioni[0].campoChiave, int(Qty));
}

// Refills an existing page with less than it shows. Rows left over from the earlier fill would be
// read back as conditions that no longer exist.
void TabEstraiTest::fillingWithFewerConditionsRemovesTheRowsBeyond()
{
    auto libro = itemsBook();
    EstraiRighe_Parametri parametri = forItems();
    for (int n = 0; n < 5; ++n)
        parametri.AppendCondizione(condition(Name, StruRigheEstrai::uguale, 1, QStringLiteral("x")));
    TabEstraiFiltra page(libro.get(), parametri, nullptr);
    QVERIFY(Row(&page, 4).exists());
    parametri.mapCondizioni.clear();
    parametri.AppendCondizione(condition(Qty, StruRigheEstrai::minore, 1, QStringLiteral("4")));
    // The page refers to the same parameters object, so the change above reaches the widgets only
    // with this call.
    page.AggiornaDatiDialog();
    // One condition needs one row, but the page goes back to its usual three and not below.
    QVERIFY(!Row(&page, 3).exists());
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(parametri.mapCondizioni.size(), 1);
    QCOMPARE(parametri.mapCondizioni[0].campoChiave, int(Qty));
}

// Feeds the page one condition with an unknown column, one with an unknown comparison and one with
// a column it does not offer. Only the second survives the reading.
void TabEstraiTest::conditionsOutsideTheViewOrRangeAreDropped()
{
    auto libro = itemsBook();
    EstraiRighe_Parametri parametri = forItems();
    parametri.AppendCondizione(condition(999, StruRigheEstrai::uguale, 1, QStringLiteral("x")));
    parametri.AppendCondizione(condition(Name, 42, 1, QStringLiteral("y")));
    parametri.AppendCondizione(condition(Nameless, StruRigheEstrai::uguale, 2, QStringLiteral("z")));
    TabEstraiFiltra page(libro.get(), parametri, nullptr);
    Row outside(&page, 0), badComparison(&page, 1), nameless(&page, 2);
    // The row stays in its place and is blank; the following conditions do not move up on the
    // page.
    QCOMPARE(outside.field->currentIndex(), 0);
    QVERIFY(outside.value->text().isEmpty());
    QCOMPARE(badComparison.field->currentText(), QStringLiteral("Name"));
    // An unknown comparison leaves the box without a choice, whereas the column is kept.
    QCOMPARE(badComparison.comparison->currentIndex(), -1);
    QCOMPARE(nameless.field->currentIndex(), 0);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(parametri.mapCondizioni.size(), 1);
    QCOMPARE(parametri.mapCondizioni[0].campoChiave, int(Name));
    // With nothing chosen the comparison is read as 0, outside the 1 to 12 that the round-trip
    // test below uses.
    QCOMPARE(parametri.mapCondizioni[0].tipoConfronto, 0);
}

// One locale writes the day first, the other the month, so a mix-up of the two would show.
void TabEstraiTest::datesShowInTheUsersFormAndStoreInternal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("de_CH") << "de_CH";
    QTest::newRow("en_US") << "en_US";
}

void TabEstraiTest::datesShowInTheUsersFormAndStoreInternal()
{
    QFETCH(QString, locale);
    // A named object, so that it lasts until the end of the test, and created before the book so
    // that all that follows works under this locale.
    const RegionalSetup regione(locale);
    auto libro = itemsBook();
    const QString internal = QStringLiteral("20260131");
    const TipoDefCampo data(TVC_DATA);
    // What this locale shows for the date, whatever its year form.
    const QString form = data.ConvertiPerInputDati(internal, libro->LangCurrent());
    // If the shown form equalled the stored one, the checks below would pass without any
    // conversion. The day 31 cannot be taken for a month.
    QVERIFY2(form != internal && form.contains(QStringLiteral("31")), qPrintable(form));

    EstraiRighe_Parametri parametri = forItems();
    parametri.AppendCondizione(condition(Date, StruRigheEstrai::maggioreUguale, 1, internal));
    TabEstraiFiltra page(libro.get(), parametri, nullptr);
    QCOMPARE(Row(&page, 0).value->text(), form);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(parametri.mapCondizioni[0].testoConfronto, internal);
    // Dates compare as numbers because year, month and day digits sort the same way in both:
    // 20260131 is less than 20260210. The flag was not set on the condition above, so it comes
    // from the page.
    QVERIFY(parametri.mapCondizioni[0].confrontoNumerico);

    // The same date through the row selection dialog, which has its own value field and writes to
    // the filter when accepted.
    StruRigheEstrai filtro;
    filtro.campoChiave = Date;
    filtro.tipoConfronto = StruRigheEstrai::uguale;
    filtro.testoConfronto = internal;
    ColonnaList colonne = libro->GetTabDati(Items)->GetVisteList().GetVista(0);
    DlgSelezionaRighe dialog(filtro, libro.get(), colonne, nullptr);
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("valueLineEdit"))->text(), form);
    dialog.accept();
    QCOMPARE(filtro.testoConfronto, internal);
    QVERIFY(filtro.confrontoNumerico);
}

// A total row needs an amount column to add up. The test compares a table without one to a table
// that has it.
void TabEstraiTest::withoutAnAmountColumnTheTotalRowIsOff()
{
    auto libro = itemsBook(false);
    EstraiRighe_Parametri parametri = forItems();
    parametri.aggiungiRigaTotale = true;
    TabEstraiFiltra page(libro.get(), parametri, nullptr);
    auto* totale = page.findChild<QCheckBox*>(QStringLiteral("aggiungiRigaTotale"));
    QVERIFY(!totale->isEnabled());
    // Building the page already clears the flag in the caller's parameters, before anything is
    // read back.
    QVERIFY(!parametri.aggiungiRigaTotale);

    auto conImporto = itemsBook();
    // Set again because the first page has switched it off.
    parametri.aggiungiRigaTotale = true;
    TabEstraiFiltra other(conImporto.get(), parametri, nullptr);
    auto* box = other.findChild<QCheckBox*>(QStringLiteral("aggiungiRigaTotale"));
    QVERIFY(box->isEnabled() && box->isChecked());
}

// Covers which columns can be sort keys, when the number box applies and how keys are read back,
// including keys the view does not have.
void TabEstraiTest::theSortPageKeysAndNumberRule()
{
    auto libro = itemsBook();
    EstraiRighe_Parametri parametri = forItems();
    TabEstraiOrdina page(libro.get(), parametri, nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("Sort"));
    auto* key1 = page.findChild<QComboBox*>(QStringLiteral("field1ComboBox"));
    auto* key2 = page.findChild<QComboBox*>(QStringLiteral("field2ComboBox"));
    auto* number1 = page.findChild<QCheckBox*>(QStringLiteral("number1CheckBox"));
    auto* number2 = page.findChild<QCheckBox*>(QStringLiteral("number2CheckBox"));
    // Widget names count the keys from 1, the arrays in struSort from 0: field1ComboBox belongs to
    // nrCampo[0].
    for (int k = 1; k <= 3; ++k) {
        const QString i = QString::number(k);
        QCOMPARE(page.findChild<QComboBox*>("field" + i + "ComboBox")->currentIndex(), 0);
        QVERIFY(page.findChild<QRadioButton*>("ascending" + i + "RadioButton")->isChecked());
        QVERIFY(!page.findChild<QRadioButton*>("descending" + i + "RadioButton")->isChecked());
        auto* number = page.findChild<QCheckBox*>("number" + i + "CheckBox");
        // Without a column the box is checked but cannot be changed.
        QVERIFY(number->isChecked() && !number->isEnabled());
    }
    // Every column is offered, the nameless one as a blank, once each also
    // after several fills.
    page.AggiornaDatiDialog();
    // Refills the page twice; a fill that did not empty the boxes first would list each column
    // again.
    page.CancellaTuttiCampiChiave();
    // The empty first entry means no key, while the nameless column shows as one space, so the two
    // remain different texts.
    QCOMPARE(comboTexts(key1),
        (QStringList { QString(), "Name", "Qty", "Amount", "Date", "Done", " " }));

    key1->setCurrentIndex(key1->findText(QStringLiteral("Name")));
    // A text column leaves the choice to the user. An amount always sorts as a number, so its box
    // is fixed.
    QVERIFY(number1->isEnabled() && number1->isChecked());
    key2->setCurrentIndex(key2->findText(QStringLiteral("Amount")));
    QVERIFY(!number2->isEnabled() && number2->isChecked());
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(parametri.struSort.nrCampo[0], int(Name));
    // The checked box counts only where it can be changed: Name gets alfanumerico, while Amount
    // does not, although its box is checked as well.
    QVERIFY(parametri.struSort.alfanumerico[0]);
    QCOMPARE(parametri.struSort.nrCampo[1], int(Amount));
    QVERIFY(!parametri.struSort.alfanumerico[1]);
    QCOMPARE(parametri.struSort.nrCampo[2], 0);

    // A key outside the view reads back as none; a nameless key as itself.
    parametri.struSort.nrCampo[0] = 999;
    parametri.struSort.nrCampo[1] = Nameless;
    page.AggiornaDatiDialog();
    QCOMPARE(key1->currentIndex(), 0);
    QCOMPARE(key2->currentText(), QStringLiteral(" "));
    QVERIFY(page.LeggiDatiDialog());
    // The unknown column 999 is replaced by 0 on reading and is not carried along unseen.
    QCOMPARE(parametri.struSort.nrCampo[0], 0);
    QCOMPARE(parametri.struSort.nrCampo[1], int(Nameless));
}

// Checks that the sort dialog's direction buttons and its "clear all" reach the parameters before
// it is accepted, and that rejecting it does not take them back.
void TabEstraiTest::directionClicksAndClearAllWriteAtOnce()
{
    auto libro = itemsBook();
    EstraiRighe_Parametri parametri = forItems();
    parametri.struSort.nrCampo[0] = Name;
    parametri.struSort.nrCampo[1] = Qty;
    DlgOrdinaRighe dialog(libro.get(), parametri, nullptr);
    auto* down2 = dialog.findChild<QRadioButton*>(QStringLiteral("descending2RadioButton"));
    auto* up2 = dialog.findChild<QRadioButton*>(QStringLiteral("ascending2RadioButton"));
    // Uses click() and not setChecked(), as the writing is tied to the user's click. Widget 2
    // writes to index 1.
    down2->click();
    QVERIFY(!parametri.struSort.ascendente[1]);
    QVERIFY(down2->isChecked() && !up2->isChecked());
    // A second click on the chosen direction leaves it on.
    down2->click();
    QVERIFY(down2->isChecked() && !up2->isChecked());
    QVERIFY(!parametri.struSort.ascendente[1]);
    dialog.findChild<QPushButton*>(QStringLiteral("clearAllPushButton"))->click();
    // "Clear all" removes the keys at once but leaves the directions alone, as the last check of
    // this test shows.
    QCOMPARE(parametri.struSort.nrCampo[0], 0);
    QCOMPARE(parametri.struSort.nrCampo[1], 0);
    dialog.reject();
    QVERIFY(!parametri.struSort.ascendente[1]);
}

// Both dialogs can be limited to the selected rows, but each has its own check box, and the box
// works only after the caller has announced a selection with AbilitaSelezione.
void TabEstraiTest::theSelectedRowsOptionOfEachDialog()
{
    auto libro = itemsBook();
    {
        EstraiRighe_Parametri parametri = forItems();
        DlgEstrai dialog(libro.get(), parametri, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Extract and sort rows"));
        QCOMPARE(dialog.tabWidget()->count(), 2);
        QCOMPARE(dialog.tabWidget()->tabText(1), QStringLiteral("Sort"));
        auto* filtro = dialog.tabWidget()->widget(0)->findChild<QCheckBox*>(
            QStringLiteral("copiaSelezione"));
        auto* ordina = dialog.tabWidget()->widget(1)->findChild<QCheckBox*>(
            QStringLiteral("ordinaSelezione"));
        QVERIFY(!filtro->isEnabled());
        // The combined dialog limits the rows on its filter page, so the sort page's own box is
        // hidden there.
        QVERIFY(ordina->isHidden());
        dialog.AbilitaSelezione(true);
        QVERIFY(filtro->isEnabled());
        filtro->setChecked(true);
        dialog.accept();
        // This box is written on accept, unlike the buttons that write at once.
        QVERIFY(parametri.copiaSelezione);
    }
    {
        EstraiRighe_Parametri parametri = forItems();
        parametri.copiaSelezione = true;
        DlgOrdinaRighe dialog(libro.get(), parametri, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sort rows"));
        QCOMPARE(dialog.tabWidget()->count(), 1);
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("ordinaSelezione"));
        QVERIFY(!box->isHidden());
        QVERIFY(!box->isEnabled());
        // Opening the sort dialog already carries copiaSelezione over to the sort's own flag,
        // although the box is still disabled.
        QVERIFY(parametri.struSort.usaIntervallo);
        dialog.AbilitaSelezione(true);
        QVERIFY(box->isEnabled());
        box->setChecked(false);
        dialog.accept();
        // One box drives two flags: unchecking it has to clear both copiaSelezione and
        // usaIntervallo.
        QVERIFY(!parametri.copiaSelezione);
        QVERIFY(!parametri.struSort.usaIntervallo);
    }
}

// The dialog chooses between all rows, the selected rows and a filter. Each block starts from a
// different filter and covers one of the three starting choices.
void TabEstraiTest::theRowSelectionDialog()
{
    auto libro = itemsBook();
    ColonnaList colonne = libro->GetTabDati(Items)->GetVisteList().GetVista(0);
    auto radio = [](QDialog& d, const char* name) {
        return d.findChild<QRadioButton*>(QLatin1String(name));
    };
    {
        StruRigheEstrai filtro;
        DlgSelezionaRighe dialog(filtro, libro.get(), colonne, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Extract rows"));
        // A fresh filter has neither row flag set, which means filtering by a column.
        QVERIFY(radio(dialog, "filterRadioButton")->isChecked());
        auto* campo = dialog.findChild<QComboBox*>(QStringLiteral("fieldComboBox"));
        auto* confronto = dialog.findChild<QComboBox*>(QStringLiteral("conditionComboBox"));
        auto* valore = dialog.findChild<QLineEdit*>(QStringLiteral("valueLineEdit"));
        QVERIFY(campo->isEnabled());
        QCOMPARE(campo->currentIndex(), 0);
        // No comparison is preset here, unlike on the filter page, which starts with "= Equal".
        QCOMPARE(confronto->currentIndex(), -1);
        QVERIFY(valore->text().isEmpty());
        // The box states the opposite of the stored flag: checked means findCaseInsensitive is
        // off.
        QVERIFY(dialog.findChild<QCheckBox*>(QStringLiteral("matchCaseCheckBox"))->isChecked());
        QCOMPARE(comboTexts(campo).last(), QStringLiteral(" "));
        // This dialog writes "Not Empty" where the filter page has "Not empty". The tests find
        // entries by exact text, so the two spellings are not interchangeable.
        QCOMPARE(confronto->itemText(5), QStringLiteral("Not Empty"));
        // "Empty" keeps the value; the nameless column is chosen like any.
        campo->setCurrentIndex(campo->count() - 1);
        confronto->setCurrentIndex(confronto->findText(QStringLiteral("Empty")));
        QVERIFY(valore->isEnabled());
        valore->setText(QStringLiteral("kept"));
        dialog.findChild<QCheckBox*>(QStringLiteral("matchCaseCheckBox"))->setChecked(false);
        dialog.accept();
        QCOMPARE(filtro.campoChiave, int(Nameless));
        // Both sides are cast to int so that the comparison has a single type.
        QCOMPARE(int(filtro.tipoConfronto), int(StruRigheEstrai::vuoto));
        QCOMPARE(filtro.testoConfronto, QStringLiteral("kept"));
        QVERIFY(filtro.findCaseInsensitive);
        QVERIFY(!filtro.tutteRighe && !filtro.righeSelezionate);
    }
    {
        StruRigheEstrai filtro;
        filtro.tutteRighe = true;
        DlgSelezionaRighe dialog(filtro, libro.get(), colonne, nullptr);
        // With all rows chosen the filter's fields are off, and switching to the filter turns them
        // on again.
        QVERIFY(radio(dialog, "allRowsRadioButton")->isChecked());
        QVERIFY(!dialog.findChild<QComboBox*>(QStringLiteral("fieldComboBox"))->isEnabled());
        radio(dialog, "filterRadioButton")->setChecked(true);
        QVERIFY(dialog.findChild<QComboBox*>(QStringLiteral("fieldComboBox"))->isEnabled());
        dialog.reject();
        // The radio button was changed, but rejecting leaves the filter as it was.
        QVERIFY(filtro.tutteRighe);
    }
    {
        StruRigheEstrai filtro;
        filtro.tutteRighe = true;
        filtro.righeSelezionate = true;
        filtro.campoChiave = 999;
        DlgSelezionaRighe dialog(filtro, libro.get(), colonne, nullptr);
        // When both flags are set, the selected rows win, and accepting then leaves only that flag
        // on.
        QVERIFY(radio(dialog, "selectedRowsRadioButton")->isChecked());
        dialog.findChild<QCheckBox*>(QStringLiteral("matchCaseCheckBox"))->setChecked(true);
        dialog.accept();
        // As on the sort page, an unknown column is shown as none and stored as 0.
        QCOMPARE(filtro.campoChiave, 0);
        QVERIFY(!filtro.tutteRighe && filtro.righeSelezionate);
        QVERIFY(!filtro.findCaseInsensitive);
    }
}

// Fills the dialog with random parameters, accepts it untouched and expects the same parameters
// back, under both locales.
void TabEstraiTest::randomParametersRoundTripThroughThePages()
{
    for (const char* locale : { "de_CH", "en_US" }) {
        const RegionalSetup regione { QLatin1String(locale) };
        auto libro = itemsBook();
        const ColonnaList vista = libro->GetTabDati(Items)->GetVisteList().GetVista(0);
        const int colonne[] = { Name, Qty, Amount, Date, Done };
        // The fixed seed gives the same values on each run and for each locale, so the round named
        // in a failure can be repeated.
        QRandomGenerator rng(20261219);
        for (int round = 0; round < 40; ++round) {
            EstraiRighe_Parametri parametri = forItems();
            // The bound is exclusive: 0 to 8 conditions, which covers the empty page, its three
            // fixed rows and the rows added beyond them.
            const int count = rng.bounded(9);
            for (int n = 0; n < count; ++n) {
                const int ncd = colonne[rng.bounded(5)];
                const TipoDefCampo def = vista.GetColonnaByNcd(ncd).GetDefCampo();
                QString value;
                switch (def.tipo) {
                case TVC_DATA:
                    // Month and day are padded to two digits, so 3 and 7 give "20260307". The days
                    // end at 28, which each month has.
                    value = QStringLiteral("2026%1%2")
                                .arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0'))
                                .arg(rng.bounded(1, 29), 2, 10, QLatin1Char('0'));
                    break;
                case TVC_BOOL:
                    value = rng.bounded(2) ? QStringLiteral("1") : QString();
                    break;
                case TVC_TESTO:
                    value = QStringLiteral("text %1").arg(rng.bounded(100));
                    break;
                default:
                    // Number and amount columns get two decimals, as in "42.17"; the second part
                    // runs from 10 to 99 and needs no padding.
                    value = QStringLiteral("%1.%2").arg(rng.bounded(1000)).arg(rng.bounded(10, 100));
                }
                // The pages store values in the form the column gives them.
                value = def.ConvertiFromInputDati(
                    def.ConvertiPerInputDati(value, libro->LangCurrent()), libro->LangCurrent());
                // Upper bounds are exclusive, so this draws the comparisons 1 to 12 and the
                // operators And (1) and Or (2).
                EstraiRighe_Condizione c = condition(
                    ncd, rng.bounded(1, 13), rng.bounded(1, 3), value);
                // The page sets this from the column's type, so the expected side must do the same
                // or the comparison would fail.
                c.confrontoNumerico = def.IsNumeric();
                parametri.AppendCondizione(c);
            }
            for (int k = 0; k < 3; ++k) {
                // Keys are drawn independently, so the same column may come up twice and must come
                // back twice.
                parametri.struSort.nrCampo[k] = colonne[rng.bounded(5)];
                parametri.struSort.ascendente[k] = rng.bounded(2) == 0;
            }
            // The copy must be taken first, as the dialog works on parametri itself.
            const EstraiRighe_Parametri prima = parametri;
            DlgEstrai dialog(libro.get(), parametri, nullptr);
            dialog.accept();
            QString why;
            QVERIFY2(sameConditions(prima, parametri, why),
                qPrintable(QStringLiteral("%1, round %2: %3").arg(locale).arg(round).arg(why)));
            // alfanumerico is left out here; the page sets it from the column's type and the
            // number box.
            for (int k = 0; k < 3; ++k) {
                QCOMPARE(parametri.struSort.nrCampo[k], prima.struSort.nrCampo[k]);
                QCOMPARE(parametri.struSort.ascendente[k], prima.struSort.ascendente[k]);
            }
        }
    }
}

// The dialog's buttons write at once and reject does not undo them. This test checks that the
// editor keeps such changes away from its own parameters when the user cancels.
void TabEstraiTest::cancellingTheEditorKeepsTheCallersParameters()
{
    WindowFixture f;
    DocumentBuilder builder = itemsBuilder();
    KivCartella* libro = f.add(builder);
    QVERIFY(libro);
    addColumns(libro->GetTabDati(Items));
    EditorEstraiRighe editor(libro);
    // A reference to the editor's own parameters: the assignment sets what the dialog will open
    // with, and the checks at the end see what the editor has kept.
    EstraiRighe_Parametri& parametri = editor.GetParametri();
    parametri = forItems();
    parametri.AppendCondizione(condition(Name, StruRigheEstrai::uguale, 1, QStringLiteral("fig")));
    parametri.struSort.nrCampo[0] = Qty;
    const EstraiRighe_Parametri prima = parametri;
    // Installed before the editor is called, because ModificaParametri returns only once its
    // dialog has been closed.
    answerEachModal(f.area.get(), 1, [](QWidget* modal, int) {
        auto* dialog = qobject_cast<DlgEstrai*>(modal);
        // Another modal window is closed too, so that the test goes on to its checks and does not
        // wait forever.
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        dialog->findChild<QPushButton*>(QStringLiteral("clearAllPushButton"))->click();
        dialog->findChild<QRadioButton*>(QStringLiteral("descending1RadioButton"))->click();
        dialog->reject();
    });
    QVERIFY(!editor.ModificaParametri(f.area.get()));
    QString why;
    QVERIFY2(sameConditions(prima, parametri, why), qPrintable(why));
    // The direction had its ascending default, so the click on "descending" must have left no
    // trace.
    QVERIFY(parametri.struSort.ascendente[0]);
    QCOMPARE(parametri.struSort.nrCampo[0], int(Qty));
}

// Edits a favourite whose name is the list id itself, once cancelled and once accepted. The name
// is passed by reference and must come back unchanged both times.
void TabEstraiTest::editingAFavouriteTakesTheNameAsTheIdAndKeepsIt()
{
    WindowFixture f;
    KivCartella* libro = f.add(itemsBuilder());
    QVERIFY(libro);
    addColumns(libro->GetTabDati(Items));
    const QString id = QStringLiteral("EstraiRighe_Items");
    IPreferiti preferiti = libro->GetKivAction()->EstraiRighe_Preferiti(id);
    for (const bool accetta : { false, true }) {
        EditorEstraiRighe editor(libro);
        // Shared with the handler, so the text stays valid whichever of the two lives longer.
        auto seen = std::make_shared<QString>();
        answerEachModal(f.area.get(), 1, [seen, accetta](QWidget* modal, int) {
            *seen = QLatin1String(modal->metaObject()->className());
            auto* dialog = qobject_cast<DlgEstrai*>(modal);
            if (!dialog) {
                confirmModal(modal);
                return;
            }
            if (accetta)
                dialog->accept();
            else
                dialog->reject();
        });
        // The name serves as the favourites id: its table is the one the
        // dialog opens on, from an empty favourite name.
        QString nome = id;
        QCOMPARE(editor.ModificaPreferito(preferiti, nome, f.area.get()), accetta);
        // Shows that the extract dialog was really the one answered; any other window would have
        // been confirmed without notice.
        QCOMPARE(*seen, QStringLiteral("DlgEstrai"));
        QCOMPARE(nome, id);
        // Only the accepted round has to leave the parameters on the Items table.
        if (accetta)
            QCOMPARE(editor.GetParametri().tabDatiId, int(Items));
    }
}

// Sets up one extraction twice, through the window's dialog and as parameters in code, and expects
// the same rows in the same order.
void TabEstraiTest::theWindowsDialogExtractsAsTheParametersDo()
{
    WindowFixture f;
    KivCartella* libro = f.add(itemsBuilder());
    QVERIFY(libro);
    addColumns(libro->GetTabDati(Items));
    KivDataWindow* window = f.manager->createNewKivWindow(libro);
    QVERIFY(window && window->CurrentTabDatiView());
    window->CurrentTabDatiView()->SetCurrentPosition(0, Name);

    // Through the dialog: Qty > 5 or Name = plum, sorted by Done descending,
    // then by Amount.
    auto seen = std::make_shared<QString>();
    answerEachModal(f.area.get(), 1, [seen](QWidget* modal, int) {
        *seen = QLatin1String(modal->metaObject()->className());
        auto* dialog = qobject_cast<DlgEstrai*>(modal);
        if (!dialog) {
            confirmModal(modal);
            return;
        }
        QWidget* filtro = dialog->tabWidget()->widget(0);
        // Removes whatever the dialog opened with, so that only the conditions set here count. The
        // rows are looked up after it, since clearing can remove rows.
        filtro->findChild<QPushButton*>(QStringLiteral("clearAllPushButton"))->click();
        Row first(filtro, 0), second(filtro, 1);
        first.choose(QStringLiteral("Qty"));
        first.compare(QStringLiteral("> Greater"));
        first.value->setText(QStringLiteral("5"));
        second.choose(QStringLiteral("Name"));
        // Has to follow the choice of the column, which sets the operator to And.
        second.op->setCurrentIndex(second.op->findText(QStringLiteral("Or")));
        // The comparison is left at the preset "= Equal".
        second.value->setText(QStringLiteral("plum"));
        QWidget* ordina = dialog->tabWidget()->widget(1);
        auto* key1 = ordina->findChild<QComboBox*>(QStringLiteral("field1ComboBox"));
        key1->setCurrentIndex(key1->findText(QStringLiteral("Done")));
        ordina->findChild<QRadioButton*>(QStringLiteral("descending1RadioButton"))->click();
        auto* key2 = ordina->findChild<QComboBox*>(QStringLiteral("field2ComboBox"));
        key2->setCurrentIndex(key2->findText(QStringLiteral("Amount")));
        dialog->accept();

    });
    const QString id = QStringLiteral("EstraiRighe_Items");
    const bool run = window->EstraiRigheVisualizza(id,
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT_RESET),
        KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito);
    QCOMPARE(*seen, QStringLiteral("DlgEstrai"));
    QVERIFY(run);
    KDTabDati* risultato = libro->GetTabDati(1000);
    QVERIFY(risultato);
    // Copied as plain names before the direct extraction runs, so the comparison does not depend
    // on what that does to the document's tables.
    const QStringList fromDialog = names(risultato);

    EstraiRighe_Parametri parametri = forItems();
    parametri.AppendCondizione(condition(Qty, StruRigheEstrai::maggiore, 1, QStringLiteral("5")));
    // There is no page here to set this from the column. Compared as text, "12" comes before "5"
    // and apple would drop out.
    parametri.mapCondizioni[0].confrontoNumerico = true;
    // The operator 2 joins this condition to the one before it with Or, as chosen in the dialog.
    parametri.AppendCondizione(condition(Name, StruRigheEstrai::uguale, 2, QStringLiteral("plum")));
    parametri.struSort.nrCampo[0] = Done;
    parametri.struSort.ascendente[0] = false;
    parametri.struSort.nrCampo[1] = Amount;
    EstraiRighe direct(parametri);
    KDTabDati* atteso = direct.Estrai(libro->GetTabDati(Items));
    QVERIFY(atteso);
    // Apple (12) and fig (7) pass by quantity, plum by name; Done first.
    QCOMPARE(fromDialog, names(atteso));
    // Pear is the one left out: its quantity is 3 and its name is not plum.
    QCOMPARE(fromDialog.size(), 3);
    // Fig is the only extracted row with Done set, so descending order puts it first. Apple (5.50)
    // and plum (8.25) tie on Done and follow by amount.
    QCOMPARE(fromDialog.first(), QStringLiteral("fig"));
}

KIVARA_REGISTER_TEST(TabEstraiTest)
#include "tst_tabestrai.moc"
