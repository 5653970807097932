/*
 * Drives the columns setup dialog on a view built in memory and compares the controls, the list's
 * model and the column copy given by Colonne(). ColumnsFixture opens the dialog on baseView() or a
 * changed copy of it and collects the messages reported meanwhile. Tests edit through get(),
 * type() and finish(), then bring about a save by selecting another row or clicking Ok. Where the
 * new column dialog is expected, its answer is set up with answerModal before the click, since the
 * click returns after that dialog has closed.
 */
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnalist.h"
#include "devtools/testregistry.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/dlglistacampi.h"
#include "ui/dialogs/dlgnuovocampo.h"
#include "ui/widgets/kivcombobox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Text is the default type, so tests name a type just where it matters.
TipoColonna column(const QString& name, int ncd, TipoValoreCampo type = TVC_TESTO)
{
    return TipoColonna(name, ncd, TipoDefCampo(type), 0);
}

// The view "Base": Date (system column, 101), Description (102), Amount
// (103), Notes (104, hidden).
ColonnaList baseView()
{
    ColonnaList vista;
    // The view's name ends up in window titles, as in "Columns setup [Items - Base]" and "New
    // column [Base]".
    vista.SetNomeVista(QStringLiteral("Base"), false);
    vista.SetNrVista(1);
    TipoColonna data = column(QStringLiteral("Date"), 101, TVC_DATA);
    data.SetDiSistema(true);
    data.SetDiSistemaProtetto(true);
    vista.append(data);
    vista.append(column(QStringLiteral("Description"), 102));
    vista.append(column(QStringLiteral("Amount"), 103, TVC_IMPORTO));
    TipoColonna note = column(QStringLiteral("Notes"), 104);
    note.SetVisible(false);
    vista.append(note);
    return vista;
}

// Holds one open dialog together with the message list it reports to. A test may have two of these
// at once, each with its own messages.
struct ColumnsFixture
{
    explicit ColumnsFixture(int row = 0, const ColonnaList& vista = baseView())
    {
        // Set before the dialog is created, so that anything reported from its constructor on
        // lands in this object's list.
        managers.set(&messages);
        dialog = std::make_unique<DlgListaCampi>(vista, row, QStringLiteral("Items"), nullptr);
        list = dialog->findChild<QListView*>(QStringLiteral("columns"));
        model = qobject_cast<QStandardItemModel*>(list->model());
        ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // Shown without exec(), so the test goes on running and clicks the controls itself. It
        // also gives meaning to the later check that Ok made the dialog invisible.
        dialog->show();
    }

    // Finds a control by object name. A wrong name ends the run through qFatal, so callers can use
    // the result without testing for null.
    template <typename T> T* get(const char* name) const
    {
        T* found = dialog->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    // Changes the current row as a click in the list would, which also makes the dialog save the
    // column it is leaving.
    void select(int row) { list->setCurrentIndex(model->index(row, 0)); }

    // Typed and left, as the user does.
    void finish(const char* edit, const QString& text)
    {
        QLineEdit* line = get<QLineEdit>(edit);
        line->setText(text);
        // setText() does not send editingFinished, so the signal is sent by name to run the checks
        // that follow leaving the field.
        QMetaObject::invokeMethod(line, "editingFinished");
    }

    // Sends real key events, which makes the line edit report a user's edit; setText() would not.
    // Selecting all first lets the first key replace the old text. An empty text would send no key
    // and leave the field as it was.
    void type(const char* edit, const QString& text)
    {
        QLineEdit* line = get<QLineEdit>(edit);
        line->selectAll();
        QTest::keyClicks(line, text);
    }

    // The names as the list shows them, top to bottom. Comparing them with order() proves that
    // list and column copy agree.
    QStringList listed() const
    {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->item(r)->text();
        return out;
    }

    // The names by position in the dialog's own copy. A deleted column stays in that copy with an
    // empty name, so it is written as "-" to keep its place visible.
    QStringList order() const
    {
        QStringList out;
        const ColonnaList& c = dialog->Colonne();
        for (int i = 0; i < c.length(); ++i)
            out << (c.GetColonnaAtPosition(i).IsCancellata()
                    ? QStringLiteral("-")
                    : c.GetColonnaAtPosition(i).GetNomeCampo());
        return out;
    }

    // Messages pile up during a test, so each expected list repeats the earlier ones; an unchanged
    // list proves that nothing new was reported.
    QStringList texts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out << m.testo;
        return out;
    }

    // With no column shown the label holds a placeholder that is not a number, and toInt() turns
    // it into 0.
    int shownNcd() const { return get<QLabel>("columnNumber")->text().toInt(); }

    // Members are destroyed in reverse order, so the dialog goes first, then the managers, and
    // last the message list they point to. Keep this order.
    MsgMgr messages;
    ScopedManagers managers;
    std::unique_ptr<DlgListaCampi> dialog;
    // These three point to objects found through the dialog and are valid just as long as it
    // lives.
    QListView* list = nullptr;
    QStandardItemModel* model = nullptr;
    QPushButton* ok = nullptr;
};

const QString NameMsg = QStringLiteral("Name is empty or already exists");
const QString XmlMsg = QStringLiteral("Name Xml is empty or already exists");

} // namespace

// The columns setup of a view: the properties of the column shown, names
// checked against the other columns, new columns through the new column
// dialog, deletion, order and visibility, and Ok that closes without a
// refused column.
class DlgListaCampiTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheGivenRow_data();
    void opensOnTheGivenRow();
    void showsTheColumnsProperties();
    void systemColumnsKeepTheirBaseProperties();
    void namesAreCheckedWithoutRegardToCase();
    void okWithARefusedColumnClosesWithoutIt();
    void movingOnFromARefusedColumnStaysOnIt();
    void widthInCentimetres_data();
    void widthInCentimetres();
    void unknownStyleShowsTheDefaultStyle();
    void typeNotOfferedIsKept();
    void savedPropertiesReachTheCopy();
    void headerTypedThenOkIsSaved();
    void addProposesFreeNumberAndName();
    void addInsertsAtTheCurrentRow();
    void cancelledAddAddsNothing();
    void deleteKeepsTheColumnMarked();
    void deletingTheLastRowsAndSystemColumns();
    void moveUpAndDown();
    void uncheckingAnItemHidesTheColumn();
    void droppedItemMovesTheColumn();
    void lockedModeHidesAddAndDelete();
};

void DlgListaCampiTest::opensOnTheGivenRow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("ncd");
    // A negative row falls back to the first column, number 101. A row past the end, such as 9 of
    // 4, shows no column at all, which the 0 stands for.
    QTest::newRow("negative") << -3 << 101;
    QTest::newRow("second") << 1 << 102;
    QTest::newRow("beyond") << 9 << 0;
}

void DlgListaCampiTest::opensOnTheGivenRow()
{
    QFETCH(int, row);
    ColumnsFixture f(row);
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Columns setup [Items - Base]"));
    QCOMPARE(f.listed(), (QStringList { "Date", "Description", "Amount", "Notes" }));
    QTEST(f.shownNcd(), "ncd");
    QFETCH(int, ncd);
    if (ncd == 0) {
        QCOMPARE(f.get<QLabel>("columnNumber")->text(), QStringLiteral("<columnnumber>"));
        // Nothing shown is no system column: its controls stay enabled.
        for (const char* name : { "header", "name", "xmlName", "maxValue" })
            QVERIFY2(f.get<QLineEdit>(name)->isEnabled(), name);
        QVERIFY(f.get<KivComboBox>("type")->isEnabled());
        QVERIFY(f.get<QCheckBox>("protected")->isEnabled());
        QVERIFY(f.get<QCheckBox>("allCaps")->isEnabled());
        // Ok with nothing shown changes nothing, also after typing: what was
        // typed belongs to no column, and the dialog closes.
        f.type("header", QStringLiteral("Typed"));
        f.ok->click();
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        // The typed text makes Ok attempt a save. It is refused once for the missing name, and the
        // dialog closes all the same.
        QCOMPARE(f.texts(), QStringList { NameMsg });
        QCOMPARE(f.order(), (QStringList { "Date", "Description", "Amount", "Notes" }));
        QCOMPARE(f.dialog->Colonne().GetColonnaByNcd(102).GetIntestazione1(),
            QStringLiteral("Description"));
    }
}

void DlgListaCampiTest::showsTheColumnsProperties()
{
    ColonnaList vista = baseView();
    // This is a copy, so the changes below reach the view through ColonnaReplace() and not before.
    TipoColonna amount = vista.GetColonnaByNcd(103);
    amount.SetIntestazione2(QStringLiteral("CHF"));
    amount.SetFormato(QStringLiteral("#,##0.00"));
    amount.SetStileNr(120 | 1024);
    amount.SetWordWrap(true);
    amount.SetExcludeFromPrint(true);
    amount.DefCampo().lunMax = 12;
    amount.DefCampo().valMax = QStringLiteral("1000");
    amount.DefCampo().arrotonda.setDecimals(3);
    vista.ColonnaReplace(amount, false);
    ColumnsFixture f(2, vista);
    QCOMPARE(f.get<QLineEdit>("header")->text(), QStringLiteral("Amount"));
    QCOMPARE(f.get<QLineEdit>("header2")->text(), QStringLiteral("CHF"));
    QCOMPARE(f.get<QLineEdit>("format")->text(), QStringLiteral("#,##0.00"));
    // Widths are stored in hundredths of a centimetre: a stored 250 shows as 2.50.
    QCOMPARE(f.get<QDoubleSpinBox>("width")->value(), amount.GetLargUnit() / 100.0);
    QCOMPARE(f.get<KivComboBox>("style")->currentText(), QStringLiteral("12 points bold"));
    QCOMPARE(f.get<KivComboBox>("alignment")->currentText(), QStringLiteral("Right"));
    QCOMPARE(f.get<KivComboBox>("type")->currentText(), QStringLiteral("Amount"));
    QVERIFY(f.get<QCheckBox>("wordWrap")->isChecked());
    QVERIFY(f.get<QCheckBox>("excludeFromPrint")->isChecked());
    QCOMPARE(f.get<QSpinBox>("maxLength")->value(), 12);
    QCOMPARE(f.get<QSpinBox>("maxLength")->maximum(), 65536);
    QCOMPARE(f.get<QLineEdit>("maxValue")->text(), QStringLiteral("1000"));
    QCOMPARE(f.get<QSpinBox>("decimals")->value(), 3);
    QCOMPARE(f.shownNcd(), 103);
    const QString tip = f.model->item(2)->toolTip();
    // Neither a description nor an XML name was set, and both lines fall back on the column's
    // name.
    QCOMPARE(tip, QStringLiteral("Description: Amount\nXml name: Amount"));
    QVERIFY(f.get<QPushButton>("deleteColumn")->isEnabled());
}

void DlgListaCampiTest::systemColumnsKeepTheirBaseProperties()
{
    ColumnsFixture f(0);
    for (const char* name : { "name", "xmlName", "maxValue", "minValue" })
        QVERIFY2(!f.get<QLineEdit>(name)->isEnabled(), name);
    for (const char* name : { "maxLength", "minLength", "decimals" })
        QVERIFY2(!f.get<QSpinBox>(name)->isEnabled(), name);
    QVERIFY(!f.get<KivComboBox>("type")->isEnabled());
    QVERIFY(!f.get<QCheckBox>("allCaps")->isEnabled());
    QVERIFY(!f.get<QCheckBox>("protected")->isEnabled());
    QVERIFY(!f.get<QPushButton>("deleteColumn")->isEnabled());
    // What concerns the display stays open to change even on a system column.
    QVERIFY(f.get<QLineEdit>("header")->isEnabled());
    // The locks must follow the column shown: moving to an ordinary one has to lift them again.
    f.select(1);
    QVERIFY(f.get<QLineEdit>("name")->isEnabled());
    QVERIFY(f.get<QCheckBox>("protected")->isEnabled());
    QVERIFY(f.get<QPushButton>("deleteColumn")->isEnabled());
}

void DlgListaCampiTest::namesAreCheckedWithoutRegardToCase()
{
    ColumnsFixture f(1);
    // Differs from column 103 "Amount" in case alone and still counts as taken. A refusal puts the
    // old name back in the field and leaves the copy as it was.
    f.finish("name", QStringLiteral("AMOUNT"));
    QCOMPARE(f.texts(), QStringList { NameMsg });
    QCOMPARE(f.get<QLineEdit>("name")->text(), QStringLiteral("Description"));
    QCOMPARE(
        f.dialog->Colonne().GetColonnaByNcd(102).GetNomeCampo(), QStringLiteral("Description"));

    // The XML name clashes with that of "Notes", which was not set apart and so equals the
    // column's name.
    f.finish("xmlName", QStringLiteral("notes"));
    QCOMPARE(f.texts(), (QStringList { NameMsg, XmlMsg }));
    QCOMPARE(f.get<QLineEdit>("xmlName")->text(), QStringLiteral("Description"));

    // Its own name in other case is its own.
    f.finish("name", QStringLiteral("DESCRIPTION"));
    // Still two messages: a column must be left out when its own name is compared with the others.
    QCOMPARE(f.texts().size(), 2);
    QCOMPARE(
        f.dialog->Colonne().GetColonnaByNcd(102).GetNomeCampo(), QStringLiteral("DESCRIPTION"));
    QCOMPARE(f.model->item(1)->text(), QStringLiteral("DESCRIPTION"));
    f.finish("name", QStringLiteral("Text"));
    QCOMPARE(f.model->item(1)->text(), QStringLiteral("Text"));
}

void DlgListaCampiTest::okWithARefusedColumnClosesWithoutIt()
{
    ColumnsFixture f(1);
    // Typed but not left: the save after Ok refuses the name, reports it and
    // the dialog still closes; the caller gets the column as it was.
    f.get<QLineEdit>("name")->setText(QStringLiteral("notes"));
    f.type("header", QStringLiteral("Text"));
    f.ok->click();
    QVERIFY(!f.dialog->isVisible());
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.texts(), QStringList { NameMsg });
    const TipoColonna saved = f.dialog->Colonne().GetColonnaByNcd(102);
    QCOMPARE(saved.GetNomeCampo(), QStringLiteral("Description"));
    // A refused name holds back the whole column, so the header "Text", valid in itself, is not
    // saved either.
    QCOMPARE(saved.GetIntestazione1(), QStringLiteral("Description"));
}

void DlgListaCampiTest::movingOnFromARefusedColumnStaysOnIt()
{
    ColumnsFixture f(1);
    f.get<QLineEdit>("name")->setText(QStringLiteral("Amount"));
    f.type("header", QStringLiteral("X"));
    // Leaving row 1 tries to save it. As "Amount" is taken, the save is refused and the selection
    // has to go back, so that list and form keep showing the same column.
    f.select(3);
    QCOMPARE(f.texts(), QStringList { NameMsg });
    QCOMPARE(f.shownNcd(), 102);
    QCOMPARE(f.list->currentIndex().row(), 1);
}

void DlgListaCampiTest::widthInCentimetres_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("shown");
    QTest::addColumn<int>("back");
    // In binary floating point 2.55 * 100 comes to 254.99999999999997 and 0.29 * 100 to
    // 28.999999999999996. Cutting off the fraction would store 254 and 28, so the value has to be
    // rounded.
    QTest::newRow("2.55 is 255") << 400 << 2.55 << 2.55 << 255;
    QTest::newRow("0.29 is 29") << 400 << 0.29 << 0.29 << 29;
    // A typed value below zero means that the width is left alone. The stored 12000 would be 120
    // cm, the field stops at 99.99, and the next save writes 9999.
    QTest::newRow("above 9999") << 12000 << -1.0 << 99.99 << 9999;
    QTest::newRow("plain") << 250 << 3.5 << 3.5 << 350;
}

void DlgListaCampiTest::widthInCentimetres()
{
    QFETCH(int, stored);
    QFETCH(double, typed);
    ColonnaList vista = baseView();
    TipoColonna colonna = vista.GetColonnaByNcd(102);
    colonna.SetLargUnit(stored);
    vista.ColonnaReplace(colonna, false);
    ColumnsFixture f(1, vista);
    auto* width = f.get<QDoubleSpinBox>("width");
    // In the other case a header is typed instead, so that there is a change to save and the
    // limited width is written back.
    if (typed >= 0)
        width->setValue(typed);
    else
        f.type("header", QStringLiteral("Wide"));
    QTEST(width->value(), "shown");
    f.ok->click();
    QTEST(f.dialog->Colonne().GetColonnaByNcd(102).GetLargUnit(), "back");
}

void DlgListaCampiTest::unknownStyleShowsTheDefaultStyle()
{
    ColonnaList vista = baseView();
    TipoColonna colonna = vista.GetColonnaByNcd(102);
    colonna.SetStileNr(1024);
    vista.ColonnaReplace(colonna, false);
    ColumnsFixture f(1, vista);
    QCOMPARE(f.get<KivComboBox>("style")->currentText(), QStringLiteral("Default style"));
    // An unknown style number must not add an entry of its own to the box.
    QCOMPARE(f.get<KivComboBox>("style")->count(), 17);
    f.type("header", QStringLiteral("Styled"));
    f.ok->click();
    // Changing the header alone is enough to replace the unknown 1024 by 0, since a save writes
    // the style shown.
    QCOMPARE(f.dialog->Colonne().GetColonnaByNcd(102).GetStileNr(), 0);
}

void DlgListaCampiTest::typeNotOfferedIsKept()
{
    ColonnaList vista = baseView();
    vista.append(column(QStringLiteral("Changed at"), 105, TVC_DATAORA));
    vista.append(column(QStringLiteral("Page"), 106, TVC_HTML));
    ColumnsFixture f(4, vista);
    // The box has no entry for this type, so nothing is selected. A save in this state must leave
    // the stored type alone.
    QCOMPARE(f.get<KivComboBox>("type")->currentIndex(), -1);
    f.type("header", QStringLiteral("When"));
    // Saves row 4 by moving on, while Ok below saves row 5, so both ways of saving are covered.
    f.select(5);
    QCOMPARE(f.get<KivComboBox>("type")->currentIndex(), -1);
    f.type("header", QStringLiteral("Html"));
    f.ok->click();
    QCOMPARE(int(f.dialog->Colonne().GetColonnaByNcd(105).GetDefCampo().tipo), int(TVC_DATAORA));
    QCOMPARE(f.dialog->Colonne().GetColonnaByNcd(105).GetIntestazione1(), QStringLiteral("When"));
    QCOMPARE(int(f.dialog->Colonne().GetColonnaByNcd(106).GetDefCampo().tipo), int(TVC_HTML));
}

void DlgListaCampiTest::savedPropertiesReachTheCopy()
{
    ColumnsFixture f(1);
    f.type("header2", QStringLiteral("Second"));
    f.type("format", QStringLiteral("upper"));
    f.finish("description", QStringLiteral("What it is"));
    // Alignment is stored as the index itself, 2. Style and type are looked up: index 3 of the
    // styles gives 80 | 2048 and index 1 of the types gives TVC_NUMERO.
    f.get<KivComboBox>("alignment")->setCurrentIndex(2);
    f.get<KivComboBox>("style")->setCurrentIndex(3);
    f.get<KivComboBox>("type")->setCurrentIndex(1);
    f.get<QSpinBox>("maxLength")->setValue(40);
    f.get<QSpinBox>("minLength")->setValue(2);
    f.get<QSpinBox>("decimals")->setValue(4);
    f.type("maxValue", QStringLiteral("99.5"));
    f.type("minValue", QStringLiteral("-1"));
    f.get<QCheckBox>("allCaps")->click();
    f.get<QCheckBox>("wordWrap")->click();
    f.get<QCheckBox>("protected")->click();
    f.get<QCheckBox>("excludeFromPrint")->click();
    f.finish("xmlName", QStringLiteral("What"));
    // Leaving the column saves it and coming back loads it again, so the controls checked at the
    // end are filled from the saved copy.
    f.select(2);
    f.select(1);
    const TipoColonna c = f.dialog->Colonne().GetColonnaByNcd(102);
    QCOMPARE(c.GetIntestazione2(), QStringLiteral("Second"));
    QCOMPARE(c.GetFormato(), QStringLiteral("upper"));
    QCOMPARE(c.GetDescrizione(), QStringLiteral("What it is"));
    QCOMPARE(c.GetAllineamento(), 2);
    QCOMPARE(c.GetStileNr(), 80 | 2048);
    QCOMPARE(int(c.GetDefCampo().tipo), int(TVC_NUMERO));
    QCOMPARE(c.GetDefCampo().lunMax, 40);
    QCOMPARE(c.GetDefCampo().lunMinControllo, 2);
    QCOMPARE(c.GetDefCampo().arrotonda.decimals(), 4);
    // The decimals can be read in two ways, through the rounding and through the column, and both
    // must give the 4 that was set.
    QCOMPARE(c.GetDefCampoDecimali(), 4);
    // The limits are kept as text, just as typed.
    QCOMPARE(c.GetDefCampo().valMax, QStringLiteral("99.5"));
    QCOMPARE(c.GetDefCampo().valMin, QStringLiteral("-1"));
    QVERIFY(c.GetDefCampo().maiuscolo);
    QVERIFY(c.IsWordWrap());
    QVERIFY(c.IsUserProtetto());
    QVERIFY(c.IsExcludeFromPrint());
    QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("What"));
    QCOMPARE(
        f.model->item(1)->toolTip(), QStringLiteral("Description: What it is\nXml name: What"));
    // The shown column comes back as saved.
    QCOMPARE(f.get<QLineEdit>("header2")->text(), QStringLiteral("Second"));
    QCOMPARE(f.get<KivComboBox>("type")->currentText(), QStringLiteral("Number"));
}

void DlgListaCampiTest::headerTypedThenOkIsSaved()
{
    ColumnsFixture f(2);
    f.type("header", QStringLiteral("Sum"));
    f.ok->click();
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.dialog->Colonne().GetColonnaByNcd(103).GetIntestazione1(), QStringLiteral("Sum"));
}

void DlgListaCampiTest::addProposesFreeNumberAndName()
{
    ColonnaList vista = baseView();
    // With NewColumn and NewColumn1 taken, the next free name is NewColumn2. With 4096 and 4097
    // taken, the next free number is 4098.
    vista.append(column(QStringLiteral("NewColumn"), 4096));
    vista.append(column(QStringLiteral("NewColumn1"), 4097));
    ColumnsFixture f(1, vista);
    QString proposed;
    QString title;
    // The handler runs inside the click below, while proposed and title are still alive, so
    // capturing them by reference is sound. It returns false for a window other than the new
    // column dialog.
    answerModal([&proposed, &title](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNuovoCampo*>(modal);
        if (!dialog)
            return false;
        title = dialog->windowTitle();
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    f.get<QPushButton>("addColumn")->click();
    QCOMPARE(title, QStringLiteral("New column [Base]"));
    QCOMPARE(proposed, QStringLiteral("NewColumn2"));
    QVERIFY(f.dialog->Colonne().NcdExist(4098));
    QCOMPARE(f.dialog->Colonne().GetColonnaByNcd(4098).GetLargUnit(), 400);
    QCOMPARE(f.shownNcd(), 4098);
    // The new column takes the current row and becomes the current one; "Description" moves down
    // to row 2.
    QCOMPARE(f.list->currentIndex().row(), 1);
}

void DlgListaCampiTest::addInsertsAtTheCurrentRow()
{
    ColumnsFixture f(2);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNuovoCampo*>(modal);
        if (!dialog)
            return false;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        name->setText(QStringLiteral("Price"));
        // The name was set by code, so the signal that the user's leaving the field would send is
        // sent here.
        QMetaObject::invokeMethod(name, "editingFinished");
        auto* type = dialog->findChild<KivComboBox*>(QStringLiteral("typeCombo"));
        // Chosen by its visible text, so the test does not depend on the order of the types.
        type->setCurrentIndex(type->findText(QStringLiteral("Amount")));
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    f.get<QPushButton>("addColumn")->click();
    QCOMPARE(f.listed(), (QStringList { "Date", "Description", "Price", "Amount", "Notes" }));
    QCOMPARE(f.order(), f.listed());
    // The view's own numbers are 101 to 104, and the first added column gets 4096.
    const TipoColonna price = f.dialog->Colonne().GetColonnaByNcd(4096);
    // The width depends on the type: 250 for an amount, against 400 for the column accepted as
    // proposed in the test above.
    QCOMPARE(price.GetLargUnit(), 250);
    QCOMPARE(price.GetAllineamento(), 1);
    QCOMPARE(f.get<QLineEdit>("name")->text(), QStringLiteral("Price"));
}

void DlgListaCampiTest::cancelledAddAddsNothing()
{
    ColumnsFixture f(1);
    answerModal([](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNuovoCampo*>(modal);
        if (dialog)
            dialog->reject();
        return dialog != nullptr;
    });
    f.get<QPushButton>("addColumn")->click();
    // length() also counts columns marked as deleted, so 4 shows that the cancelled column left no
    // trace of that kind either.
    QCOMPARE(f.dialog->Colonne().length(), 4);
    QCOMPARE(f.shownNcd(), 102);
}

void DlgListaCampiTest::deleteKeepsTheColumnMarked()
{
    ColumnsFixture f(1);
    f.type("header", QStringLiteral("Typed before delete"));
    f.get<QPushButton>("deleteColumn")->click();
    QCOMPARE(f.listed(), (QStringList { "Date", "Amount", "Notes" }));
    // The row below moves up into the gap and is shown, here "Amount". The unsaved header does not
    // stop the deletion.
    QCOMPARE(f.shownNcd(), 103);
    f.ok->click();
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    // The deleted column can still be found by its number. It is marked, hidden and without names,
    // so the caller can tell which column was removed.
    const TipoColonna gone = f.dialog->Colonne().GetColonnaByNcd(102);
    QVERIFY(gone.IsCancellata());
    QVERIFY(gone.GetNomeCampo().isEmpty());
    QVERIFY(gone.GetNomeCampoXML().isEmpty());
    QVERIFY(!gone.IsVisible());
    QCOMPARE(f.dialog->Colonne().length(), 4);
    // Listed columns first, the deleted one after them.
    QCOMPARE(f.order(), (QStringList { "Date", "Amount", "Notes", "-" }));
}

void DlgListaCampiTest::deletingTheLastRowsAndSystemColumns()
{
    ColumnsFixture f(3);
    f.get<QPushButton>("deleteColumn")->click();
    // Nothing follows the last row, so the selection goes to the one above, from row 3 to row 2.
    QCOMPARE(f.list->currentIndex().row(), 2);
    QCOMPARE(f.shownNcd(), 103);
    f.get<QPushButton>("deleteColumn")->click();
    f.get<QPushButton>("deleteColumn")->click();
    QCOMPARE(f.listed(), QStringList { "Date" });
    // The system column stays, through the button's state or the message.
    QMetaObject::invokeMethod(f.dialog.get(), "CancellaCampo");
    // A disabled button ignores click(), so the slot was called by name to reach its own check.
    QCOMPARE(f.texts(), QStringList { QStringLiteral("System column: cannot delete") });
    QCOMPARE(f.listed(), QStringList { "Date" });

    ColonnaList one;
    one.SetNomeVista(QStringLiteral("One"), false);
    one.append(column(QStringLiteral("Only"), 102));
    // A second dialog beside the first, with a message list that starts empty, so the system
    // column message above does not appear in g.texts().
    ColumnsFixture g(0, one);
    g.get<QPushButton>("deleteColumn")->click();
    QVERIFY(g.listed().isEmpty());
    QVERIFY(g.dialog->Colonne().GetColonnaByNcd(102).IsCancellata());
    // With the list empty the pages stay enabled; what is typed there is
    // refused once and then a column can be added.
    QVERIFY(g.get<QLineEdit>("header")->isEnabled());
    g.type("header", QStringLiteral("Typed"));
    // No answer is set up for this click: the refused save must stop it before the new column
    // dialog opens.
    g.get<QPushButton>("addColumn")->click();
    QCOMPARE(g.texts(), QStringList { NameMsg });
    // Proves that the second click really opened the dialog, as the refused text no longer stands
    // in the way.
    bool asked = false;
    answerModal([&asked](QWidget* modal) {
        auto* dialog = qobject_cast<DlgNuovoCampo*>(modal);
        if (!dialog)
            return false;
        asked = true;
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    g.get<QPushButton>("addColumn")->click();
    QVERIFY(asked);
    QCOMPARE(g.listed(), QStringList { "NewColumn" });
    // A new column starts with its name as its header.
    QCOMPARE(
        g.dialog->Colonne().GetColonnaByNcd(4096).GetIntestazione1(), QStringLiteral("NewColumn"));
}

void DlgListaCampiTest::moveUpAndDown()
{
    ColumnsFixture f(0);
    // The first row cannot go higher, so the order must stay as it is.
    f.get<QPushButton>("moveUp")->click();
    QCOMPARE(f.order(), (QStringList { "Date", "Description", "Amount", "Notes" }));
    f.get<QPushButton>("moveDown")->click();
    QCOMPARE(f.order(), (QStringList { "Description", "Date", "Amount", "Notes" }));
    QCOMPARE(f.listed(), f.order());
    // The selection follows the moved column, so a further click would move the same one.
    QCOMPARE(f.list->currentIndex().row(), 1);
    QCOMPARE(f.shownNcd(), 101);
    f.select(3);
    f.get<QPushButton>("moveDown")->click();
    QCOMPARE(f.order(), (QStringList { "Description", "Date", "Amount", "Notes" }));
    f.get<QPushButton>("moveUp")->click();
    QCOMPARE(f.order(), (QStringList { "Description", "Date", "Notes", "Amount" }));
    // "Notes" is now in row 2 and still the column shown.
    QCOMPARE(f.shownNcd(), 104);
    // With a column deleted the list still gives the order.
    f.select(0);
    // Removes "Description" and leaves Date, Notes, Amount. Moving row 2 up then gives Date,
    // Amount, Notes, with the deleted column still behind them.
    f.get<QPushButton>("deleteColumn")->click();
    f.select(2);
    f.get<QPushButton>("moveUp")->click();
    QCOMPARE(f.listed(), (QStringList { "Date", "Amount", "Notes" }));
    QCOMPARE(f.order(), (QStringList { "Date", "Amount", "Notes", "-" }));
}

void DlgListaCampiTest::uncheckingAnItemHidesTheColumn()
{
    ColumnsFixture f(1);
    f.model->item(1)->setCheckState(Qt::Unchecked);
    // The tick in the list reaches the copy at once, without Ok, and the check box of the form
    // follows because this column is the one shown.
    QVERIFY(!f.dialog->Colonne().GetColonnaByNcd(102).IsVisible());
    QVERIFY(!f.get<QCheckBox>("visible")->isChecked());
    // Row 3 is not the column shown, so this tick must change column 104 and leave the form alone.
    // The click below then finds the box still unticked and turns column 102 on again.
    f.model->item(3)->setCheckState(Qt::Checked);
    QVERIFY(f.dialog->Colonne().GetColonnaByNcd(104).IsVisible());
    f.get<QCheckBox>("visible")->click();
    QVERIFY(f.dialog->Colonne().GetColonnaByNcd(102).IsVisible());
    QCOMPARE(f.model->item(1)->checkState(), Qt::Checked);
    // A save of the shown column keeps what the list set.
    f.model->item(1)->setCheckState(Qt::Unchecked);
    f.type("header", QStringLiteral("Hidden"));
    f.ok->click();
    QVERIFY(!f.dialog->Colonne().GetColonnaByNcd(102).IsVisible());
}

void DlgListaCampiTest::droppedItemMovesTheColumn()
{
    ColumnsFixture f(0);
    // What a move drag of "Date" onto the gap above "Notes" does to the
    // list's model: the drop inserts a copy, then the drag removes the
    // source row.
    const QModelIndex from = f.model->index(0, 0);
    // mimeData() hands over a new object that the caller has to delete.
    std::unique_ptr<QMimeData> data(f.model->mimeData({ from }));
    // After the drop the list briefly holds five rows, Date, Description, Amount, Date, Notes,
    // with one column in it twice. Removing row 0 leaves the moved copy.
    QVERIFY(f.model->dropMimeData(data.get(), Qt::MoveAction, 3, 0, QModelIndex()));
    QVERIFY(f.model->removeRow(0));
    QCOMPARE(f.listed(), (QStringList { "Description", "Amount", "Date", "Notes" }));
    QCOMPARE(f.order(), f.listed());
    // The dropped copy still stands for its column.
    f.model->item(2)->setCheckState(Qt::Unchecked);
    // The link from item to column has to survive the trip through the mime data, or a tick on the
    // moved item would reach no column or the wrong one.
    QVERIFY(!f.dialog->Colonne().GetColonnaByNcd(101).IsVisible());
    QVERIFY(f.list->dragEnabled());
    QCOMPARE(f.list->dragDropMode(), QAbstractItemView::InternalMove);
}

void DlgListaCampiTest::lockedModeHidesAddAndDelete()
{
    ColumnsFixture f(1);
    f.dialog->SetColonneBloccate(true);
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
    QVERIFY(f.get<QPushButton>("addColumn")->isHidden());
    QVERIFY(f.get<QPushButton>("deleteColumn")->isHidden());
    f.dialog->SetColonneBloccate(false);
    // Unlocking has to bring the button back, so the mode can be switched while the dialog is
    // open.
    QVERIFY(!f.get<QPushButton>("addColumn")->isHidden());
}

KIVARA_REGISTER_TEST(DlgListaCampiTest)
#include "tst_dlglistacampi.moc"
