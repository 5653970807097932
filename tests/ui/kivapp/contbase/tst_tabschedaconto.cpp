/*
 * Checks the account selection page, the options page and the "Account cards" dialog over a small
 * book. The helpers work on the list view's model, with the account id in Qt::UserRole and the
 * mark in Qt::CheckStateRole, so they see the rows that the current kind and search leave. A
 * change of kind goes into the SchedaConto_Parametri at once, while the selection and the options
 * go there when LeggiDatiDialog() runs or OK is pressed. For this reason selected() asks the page
 * and ids() asks the record.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/contbase/dlgschedaconto.h"
#include "ui/kivapp/contbase/tabschedacontobase.h"
#include "ui/kivapp/contbase/tabschedacontoopzioni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// Accounts 1000 "Cash", 1010 "Bank (a+b)", 2000 "Loans" under group A,
// cost centre .CC and segment :S.
struct CardBook : JournalBooks
{
    // The options choose the type of file. The default is double entry, and kindsOfTheFile()
    // passes another type to compare the kinds offered. Without an engine no rows are added.
    explicit CardBook(const OpzioniCreaCartella& o = opzioniDoppiaIva())
        : JournalBooks(o)
    {
        if (!motore)
            return;
        // The order of these calls matters: the tests expect the list to show the accounts, the
        // centre and the segment in the order in which they are added here.
        conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" }, { 1014, "A" } });
        // Parentheses and plus are special characters in a regular expression. The search test
        // types them to prove that they are matched as plain text.
        conto({ { 1011, "1010" }, { 1012, "Bank (a+b)" }, { 1013, "1" }, { 1014, "A" } });
        conto({ { 1011, "2000" }, { 1012, "Loans" }, { 1013, "2" }, { 1014, "A" } });
        // A group has its id in 1010 and no account number in 1011, so it is missing from the
        // default list, which holds accounts, centres and segments.
        conto({ { 1010, "A" }, { 1012, "Group A" } });
        // Centre and segment are rows of the same table, with their id in the same column as an
        // account number. Just the leading "." or ":" sets them apart.
        conto({ { 1011, ".CC" }, { 1012, "Centre" } });
        conto({ { 1011, ":S" }, { 1012, "Segment" } });
    }
};

// Gives null for a name that is not found, so the names used must match the object names in the
// pages.
template <typename W> W* child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QLatin1String(name));
}

// The shown rows as "id:state", state 0 unchecked, 1 partial, 2 checked.
QStringList shown(TabSchedaContoBase& page)
{
    QStringList out;
    // Rows hidden by the kind or by the search are missing from this model, so the result is what
    // a user would see, in the same order.
    QAbstractItemModel* m = child<QListView>(page, "accountsListView")->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex i = m->index(r, 0);
        out << i.data(Qt::UserRole).toString() + QLatin1Char(':')
                + QString::number(i.data(Qt::CheckStateRole).toInt());
    }
    return out;
}

// Sets the mark through the model, and the select-all row is brought up to date with it. An id
// that is not listed at the moment is skipped without an error, so a test has to check the
// outcome.
void check(TabSchedaContoBase& page, const QString& id, Qt::CheckState state = Qt::Checked)
{
    QAbstractItemModel* m = child<QListView>(page, "accountsListView")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data(Qt::UserRole).toString() == id)
            m->setData(m->index(r, 0), state, Qt::CheckStateRole);
}

// Asks the page for its present selection, before anything is stored in the record. The select-all
// row does not appear among the ids.
QStringList selected(TabSchedaContoBase& page)
{
    ListaContCampo lista;
    page.GetListaContiSelezionati(lista);
    QStringList out;
    for (int i = 0; i < lista.count(); ++i)
        out << lista.GetReturnValueAtIndex(i);
    return out;
}

// Reads the stored selection, which follows the marks on the page only once the page has been
// read.
QStringList ids(const SchedaConto_Parametri& p)
{
    QStringList out;
    for (int i = 0; i < p.listaConti.entries.count(); ++i)
        out << p.listaConti.entries.GetReturnValueAtIndex(i);
    return out;
}

QString xml(const ParametriDlgXML& record)
{
    // The element is imported with its children into a document of its own, and the text of that
    // document stands for the whole record.
    QDomDocument doc;
    doc.appendChild(doc.importNode(record.ToXml(), true));
    return doc.toString();
}

} // namespace

// The pages of the "Account cards" dialog: the account selection and the
// options, and the dialog itself.
class TabSchedaContoTest : public QObject
{
    Q_OBJECT

private slots:
    void kindsOfTheFile();
    void defaultKindListsAccountsCentresAndSegments();
    void selectAllFollowsTheMarks();
    void searchMatchesLiterallyAndDropsHiddenMarks();
    void confirmingAQueryOnlyRecordClearsTheQuery();
    void doubleClickChecksAndConfirms();
    void emptySelectionIsRefused();
    void optionsOfferDateColumnsAndVisibleViews();
    void optionsNormaliseWhatIsNotOffered();
    void untouchedDialogHandsBackTheRecord_data();
    void untouchedDialogHandsBackTheRecord();
};

// The kinds offered depend on the type of file: seven for double entry, with "Classes" at the end,
// and six for the other type, which speaks of "Accounts/Categories". Later tests pick a kind by
// its index, so they rely on this order.
void TabSchedaContoTest::kindsOfTheFile()
{
    CardBook doppia;
    QVERIFY(doppia.valido());
    SchedaConto_Parametri p;
    TabSchedaContoBase page(doppia.motore, p, nullptr);
    auto* kinds = child<QComboBox>(page, "filterComboBox");
    QCOMPARE(kinds->count(), 7);
    QCOMPARE(kinds->itemText(6), QStringLiteral("Classes"));
    QCOMPARE(kinds->itemText(2), QStringLiteral("Accounts; Cost centers; Segments"));
    QCOMPARE(page.windowTitle(), QStringLiteral("Accounts"));

    CardBook cassa(JournalBooks::opzioniEntrateUscite());
    QVERIFY(cassa.valido());
    SchedaConto_Parametri q;
    TabSchedaContoBase altra(cassa.motore, q, nullptr);
    auto* altri = child<QComboBox>(altra, "filterComboBox");
    QCOMPARE(altri->count(), 6);
    QCOMPARE(altri->itemText(0), QStringLiteral("Accounts/Categories"));
    QCOMPARE(altra.windowTitle(), QStringLiteral("Accounts/Categories"));
}

// The record holds a number for the kind, the combo box an index. Across these tests 31 goes with
// index 2, 1 with index 0 and 192 with index 5.
void TabSchedaContoTest::defaultKindListsAccountsCentresAndSegments()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p;
    QCOMPARE(p.tipoContiVisualizza, 31);
    TabSchedaContoBase page(b.motore, p, nullptr);
    QCOMPARE(child<QComboBox>(page, "filterComboBox")->currentIndex(), 2);
    QCOMPARE(shown(page),
        QStringList({ "_selectAll_:0", "1000:0", "1010:0", "2000:0", ".CC:0", ":S:0" }));
    // Groups: no select-all row; the kind goes into the record at once.
    child<QComboBox>(page, "filterComboBox")->setCurrentIndex(5);
    QCOMPARE(p.tipoContiVisualizza, 192);
    // The loop below would pass on an empty list, so there must be rows first.
    QVERIFY(!shown(page).isEmpty());
    for (const QString& row : shown(page))
        QVERIFY2(row.startsWith(QLatin1String("Gr=")), qPrintable(row));
}

// The select-all row has three states. With one of three accounts marked it is 1, partial, and
// with three of three it is 2, checked. Setting it works in the other direction and marks or
// clears the accounts below it.
void TabSchedaContoTest::selectAllFollowsTheMarks()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p;
    // Kind 1 lists just the three accounts, so three marks are enough for the full state. Under
    // the default kind the centre and the segment would have to be marked too.
    p.tipoContiVisualizza = 1;
    TabSchedaContoBase page(b.motore, p, nullptr);
    QCOMPARE(child<QComboBox>(page, "filterComboBox")->currentIndex(), 0);
    check(page, "1000");
    QCOMPARE(shown(page).first(), QStringLiteral("_selectAll_:1"));
    check(page, "1010");
    check(page, "2000");
    QCOMPARE(shown(page).first(), QStringLiteral("_selectAll_:2"));
    QCOMPARE(selected(page), QStringList({ "1000", "1010", "2000" }));
    check(page, "_selectAll_", Qt::Unchecked);
    QVERIFY(selected(page).isEmpty());
    QVERIFY(page.IsSelezioneContiVuota());
    check(page, "_selectAll_");
    QCOMPARE(selected(page), QStringList({ "1000", "1010", "2000" }));
    // A kind that hides a marked row drops it from the result.
    child<QComboBox>(page, "filterComboBox")->setCurrentIndex(4);
    QVERIFY(page.IsSelezioneContiVuota());
}

// The search ignores case and takes the text literally: "(A+B" finds "Bank (a+b)", although as a
// regular expression its parenthesis would be unclosed.
void TabSchedaContoTest::searchMatchesLiterallyAndDropsHiddenMarks()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p;
    TabSchedaContoBase page(b.motore, p, nullptr);
    check(page, "1000");
    auto* search = child<QLineEdit>(page, "searchLineEdit");
    // Key clicks reach the field as typing does, one character after the other, so the list also
    // passes through the shorter searches "(" and "(A".
    QTest::keyClicks(search, QStringLiteral("(A+B"));
    QCOMPARE(shown(page), QStringList({ "1010:0" }));
    QTest::keyClicks(search, QStringLiteral(")"));
    QCOMPARE(shown(page), QStringList({ "1010:0" }));
    check(page, "1010");
    // The cleared search shows every row again; 1000 was hidden and lost its mark.
    search->clear();
    QCOMPARE(selected(page), QStringList({ "1010" }));
    // "(Select all)" under a search checks the hidden rows too.
    QTest::keyClicks(search, QStringLiteral("loans"));
    QCOMPARE(shown(page), QStringList({ "2000:0" }));
    search->clear();
    search->setText(QString());
    // This search keeps the select-all row in the list, while "loans" left 2000 alone. "Segment"
    // has no "a", so :S is hidden when the row is marked and is still found in the selection
    // afterwards.
    QTest::keyClicks(search, QStringLiteral("a"));
    check(page, "_selectAll_");
    search->clear();
    QVERIFY(selected(page).contains(QStringLiteral("1000")));
    QVERIFY(selected(page).contains(QStringLiteral(":S")));
}

// A record may carry a typed query in place of account ids. The page puts it into the search
// field, where "1000|2000" is taken literally and matches no row. Reading the page then clears
// both the flag and the text, even though no account is stored in their place.
void TabSchedaContoTest::confirmingAQueryOnlyRecordClearsTheQuery()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p;
    p.usaTestoInputConti = true;
    p.csTestoInputConti = QStringLiteral("1000|2000");
    {
        // The inner block ends the life of the first page before p is filled again, so two pages
        // do not share the record.
        TabSchedaContoBase page(b.motore, p, nullptr);
        QCOMPARE(child<QLineEdit>(page, "searchLineEdit")->text(), QStringLiteral("1000|2000"));
        QVERIFY(shown(page).isEmpty());
        QVERIFY(page.LeggiDatiDialog());
        QVERIFY(!p.usaTestoInputConti);
        QVERIFY(p.csTestoInputConti.isEmpty());
        QVERIFY(ids(p).isEmpty());
    }
    // A selection made over the query is stored without it.
    p.usaTestoInputConti = true;
    p.csTestoInputConti = QStringLiteral("1000|2000");
    TabSchedaContoBase page(b.motore, p, nullptr);
    auto* search = child<QLineEdit>(page, "searchLineEdit");
    // Without this the typed letters would be added to the query, giving "1000|2000cash", which
    // finds nothing.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("cash"));
    check(page, "1000");
    QVERIFY(page.LeggiDatiDialog());
    QVERIFY(!p.usaTestoInputConti);
    QVERIFY(p.csTestoInputConti.isEmpty());
    QCOMPARE(ids(p), QStringList({ "1000" }));
}

// Calls the handler directly with an index. An invalid one, as from a click beside the rows, must
// neither mark anything nor ask the dialog to close. A valid one marks its row and emits
// chiudiDialog once.
void TabSchedaContoTest::doubleClickChecksAndConfirms()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p;
    TabSchedaContoBase page(b.motore, p, nullptr);
    QSignalSpy chiudi(&page, &TabWidgetBase::chiudiDialog);
    QAbstractItemModel* m = child<QListView>(page, "accountsListView")->model();
    page.ChiudiDialogo(QModelIndex());
    QCOMPARE(chiudi.count(), 0);
    // Row 0 is the select-all row and row 1 is account 1000, so row 2 is 1010.
    page.ChiudiDialogo(m->index(2, 0));
    QCOMPARE(chiudi.count(), 1);
    QCOMPARE(selected(page), QStringList({ "1010" }));
}

// OK with no account marked brings a message and keeps the dialog open. The result stays 0, so a
// caller does not take it for a confirmation.
void TabSchedaContoTest::emptySelectionIsRefused()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p;
    DlgSchedaConto dialog(b.motore, p, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Account cards"));
    QString message;
    // The callback just keeps the text and closes the box. The comparison is left to the test
    // function, because a failing QCOMPARE returns from the function it stands in and this one
    // must return a bool.
    answerModal([&message](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        message = box->text();
        box->accept();
        return true;
    });
    // Shown and not executed: OK is refused here, so exec() would not return.
    dialog.show();
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    // Runs the event loop until the box has been answered, and fails after a timeout if no box
    // appears.
    QTRY_VERIFY(!message.isEmpty());
    QCOMPARE(message, QStringLiteral("No account selected.\nSelect at least one account."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    dialog.hide();
}

// The expected entries are worked out from the engine's own tables, so the test holds if columns
// or views are added. Both lists have one more entry than their source, "None" for the sorting and
// "(Default)" for the view.
void TabSchedaContoTest::optionsOfferDateColumnsAndVisibleViews()
{
    CardBook b;
    QVERIFY(b.valido());
    KDTabDati* scheda = b.motore->tabSchedaConto;
    QVERIFY(scheda && scheda->GetVisteList().CountViste() > 0);
    // A second view, hidden.
    ColonnaList nascosta = scheda->GetVisteList().GetVistaAt(0);
    nascosta.SetNrVista(scheda->GetVisteList().GetNuovoNrVista());
    nascosta.SetVisibile(false);
    scheda->GetVisteList().AppendVista(nascosta);
    SchedaConto_Parametri p;
    TabSchedaContoOpzioni page(b.motore, p, nullptr);
    auto* sort = child<QComboBox>(page, "sortComboBox");
    QCOMPARE(sort->itemText(0), QStringLiteral("None"));
    const ColonnaList& colonne = b.motore->tabMov->GetVisteList().GetListaCampi();
    QStringList date;
    for (int i = 0; i < colonne.length(); ++i)
        if (colonne.GetColonnaAtPosition(i).GetDefCampo().tipo == TVC_DATA)
            date << QLatin1Char('[') + colonne.GetColonnaAtPosition(i).GetNomeCampo()
                    + QLatin1Char(']');
    QCOMPARE(sort->count(), date.size() + 1);
    // Entry 0 is "None", so entry i belongs to date column i - 1. Only the bracketed field name at
    // the end is compared, not the text before it.
    for (int i = 1; i < sort->count(); ++i)
        QVERIFY2(sort->itemText(i).endsWith(date.at(i - 1)), qPrintable(sort->itemText(i)));
    auto* view = child<QComboBox>(page, "viewComboBox");
    QCOMPARE(view->itemText(0), QStringLiteral("(Default)"));
    QCOMPARE(view->count(), scheda->GetVisteList().CountVisteVisibili() + 1);
    // Defaults: the date column, the default view, 3 lines.
    QVERIFY(sort->currentText().endsWith(QLatin1String("[Date]")));
    QCOMPARE(view->currentIndex(), 0);
    QCOMPARE(child<QSpinBox>(page, "linesbeforeSpinBox")->value(), 3);
    QVERIFY(child<QCheckBox>(page, "oneAccountCheckBox")->isChecked());
    QVERIFY(child<QCheckBox>(page, "repeatHeadersCheckBox")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "includeAccountsCheckBox")->isChecked());
    // isHidden() is asked because the page is never shown: isVisible() would be false for every
    // widget on it, hidden on purpose or not.
    QVERIFY(child<QCheckBox>(page, "includePreviousYearCheckBox")->isHidden());
    QVERIFY(child<QCheckBox>(page, "hideClosedInvoicesCheckBox")->isHidden());
}

// Values that the lists do not offer select entry 0, and each entry 0 has its own stored value:
// "None" is written as 0, "(Default)" as -1.
void TabSchedaContoTest::optionsNormaliseWhatIsNotOffered()
{
    CardBook b;
    QVERIFY(b.valido());
    SchedaConto_Parametri p;
    p.periodo.ncdCampoPerSort = 1012; // the description: no date
    p.nrVistaSelezionata = 999;
    TabSchedaContoOpzioni page(b.motore, p, nullptr);
    QCOMPARE(child<QComboBox>(page, "sortComboBox")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(page, "viewComboBox")->currentIndex(), 0);
    // 21 is one above the limit and comes back as 20.
    child<QSpinBox>(page, "linesbeforeSpinBox")->setValue(21);
    QVERIFY(page.LeggiDatiDialog());
    QCOMPARE(p.periodo.ncdCampoPerSort, 0);
    QCOMPARE(p.nrVistaSelezionata, -1);
    QCOMPARE(p.lineeMinSez, 20);
}

void TabSchedaContoTest::untouchedDialogHandsBackTheRecord_data()
{
    QTest::addColumn<int>("caso");
    QTest::newRow("defaults") << 0;
    QTest::newRow("every field set") << 1;
    QTest::newRow("values not offered") << 2;
}

// Only the marked accounts need a list of their own: conti holds the ids expected after OK, and
// atteso covers the rest of the record. OK is pressed with nothing else changed.
void TabSchedaContoTest::untouchedDialogHandsBackTheRecord()
{
    QFETCH(int, caso);
    CardBook b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    SchedaConto_Parametri p;
    QStringList conti;
    if (caso == 1) {
        p.listaConti.AddItem(QStringLiteral("1010"));
        p.listaConti.AddItem(QStringLiteral("2000"));
        conti = QStringList({ "1010", "2000" });
        // Kind 1 lists both accounts added above. Under a kind that hid them, their marks would be
        // dropped.
        p.tipoContiVisualizza = 1;
        p.ordinaAlfabetico = true;
        p.conFinePagina = false;
        p.stIntColSez = false;
        p.ancheSenzaMovimento = true;
        p.lineeMinSez = 7;
        p.periodo.periodoSpecificato = true;
        p.periodo.csPeriodo_DataInizio = QStringLiteral("20260301");
        p.periodo.csPeriodo_DataFine = QStringLiteral("20260331");
    } else if (caso == 2) {
        p.listaConti.AddItem(QStringLiteral("1000"));
        p.listaConti.AddItem(QStringLiteral("9999"));
        conti = QStringList({ "1000" });
        // atteso is not corrected for this number below, so the dialog is expected to hand 77 back
        // as it came.
        p.tipoContiVisualizza = 77;
        p.lineeMinSez = 45;
        p.nrVistaSelezionata = 999;
        p.periodo.ncdCampoPerSort = 1012;
    } else {
        // Even the default case needs an account, because OK with an empty selection is refused
        // and exec() would not end.
        p.listaConti.AddItem(QStringLiteral("1000"));
        conti = QStringList({ "1000" });
    }
    SchedaConto_Parametri atteso;
    // Taken before the dialog exists, because from then on p may be changed.
    atteso.FromXml(p.ToXml());
    if (caso == 2) {
        atteso.lineeMinSez = 20;
        atteso.nrVistaSelezionata = -1;
        atteso.periodo.ncdCampoPerSort = 0;
    }
    DlgSchedaConto dialog(b.motore, p, nullptr);
    // Prepared before exec(), which blocks until the dialog is closed.
    answerModal([](QWidget* modal) {
        auto* d = qobject_cast<DlgSchedaConto*>(modal);
        if (!d)
            return false;
        d->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QCOMPARE(dialog.exec(), 1);
    // An account gone from the chart is not listed and so not selected.
    QCOMPARE(ids(p), conti);
    // The ids have been compared above. Giving p the expected list takes the accounts out of the
    // XML comparison, which in case 2 would otherwise differ by the missing 9999.
    p.listaConti = atteso.listaConti;
    QCOMPARE(xml(p), xml(atteso));
}

KIVARA_REGISTER_TEST(TabSchedaContoTest)
#include "tst_tabschedaconto.moc"
