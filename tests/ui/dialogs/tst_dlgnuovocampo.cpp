/*
 * Drives the new column dialog on a proposed column and checks what reaches that column on Ok, on
 * a refusal and on cancel. Each test makes a fresh NewColumnFixture, edits the dialog's widgets,
 * then accepts or rejects and reads the same TipoColonna back. Until Ok succeeds, edits live in
 * the widgets only, which is why the tests compare the column and the widgets separately. Refusals
 * are read from the fixture's MsgMgr.
 */
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnalist.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/dlgnuovocampo.h"
#include "ui/widgets/kivcombobox.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A view "Base" with a text column "Description" (102) and an amount
// column "Amount" (103), and the column the columns setup would propose.
struct NewColumnFixture
{
    // The proposed column is not appended to the view, so its own name is no duplicate and Ok
    // accepts it unchanged. The dialog is not shown here: most tests need only its result, and the
    // one that checks visibility shows it itself.
    explicit NewColumnFixture(const QString& proposto = QStringLiteral("NewColumn3"))
        : colonna(proposto, 4096, TipoDefCampo(TVC_TESTO), 0)
    {
        managers.set(&messages);
        vista.SetNomeVista(QStringLiteral("Base"), false);
        vista.append(TipoColonna(QStringLiteral("Description"), 102, TipoDefCampo(TVC_TESTO), 0));
        vista.append(TipoColonna(QStringLiteral("Amount"), 103, TipoDefCampo(TVC_IMPORTO), 0));
        dialog = std::make_unique<DlgNuovoCampo>(colonna, vista, nullptr);
        name = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        xml = dialog->findChild<QLineEdit*>(QStringLiteral("xmlNameEdit"));
        type = dialog->findChild<KivComboBox*>(QStringLiteral("typeCombo"));
        ok = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"))
                 ->button(QDialogButtonBox::Ok);
    }

    // Typed into the name and left, as the user does.
    void typeName(const QString& text)
    {
        name->setText(text);
        QMetaObject::invokeMethod(name, "editingFinished");
    }

    // QVERIFY2 returns from this helper only. With an unknown text the test is marked as failed,
    // but the caller goes on with the type selected before.
    void chooseType(const QString& text)
    {
        const int i = type->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        type->setCurrentIndex(i);
    }

    QStringList texts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out << m.testo;
        return out;
    }

    // The order matters at destruction, which runs backwards: the dialog goes first, while the
    // column and view it was built on still exist, and the MsgMgr outlives the managers that point
    // to it.
    MsgMgr messages;
    ScopedManagers managers;
    ColonnaList vista;
    TipoColonna colonna;
    std::unique_ptr<DlgNuovoCampo> dialog;
    QLineEdit* name = nullptr;
    QLineEdit* xml = nullptr;
    KivComboBox* type = nullptr;
    QPushButton* ok = nullptr;
};

} // namespace

// The new column dialog: the proposed name, the XML name copied once from
// the first new name, the refused names that keep it open, and the width,
// alignment and decimals each value type gives.
class DlgNuovoCampoTest : public QObject
{
    Q_OBJECT

private slots:
    void opensOnTheProposedColumn();
    void firstNewNameBecomesTheXmlNameOnce();
    void unchangedNameKeepsTheAutomaticXmlName();
    void refusedNamesKeepTheDialogOpen_data();
    void refusedNamesKeepTheDialogOpen();
    void typeSetsWidthAlignmentAndDecimals_data();
    void typeSetsWidthAlignmentAndDecimals();
    void cancelLeavesTheColumnAlone();
};

void DlgNuovoCampoTest::opensOnTheProposedColumn()
{
    NewColumnFixture f;
    QCOMPARE(f.name->text(), QStringLiteral("NewColumn3"));
    // The whole name is selected, so the first key typed replaces the proposal.
    QCOMPARE(f.name->selectedText(), QStringLiteral("NewColumn3"));
    QCOMPARE(f.xml->text(), QStringLiteral("NewColumn3"));
    QCOMPARE(f.type->currentText(), QStringLiteral("Text"));
    // One entry for each row of the type table further down; a new type needs a row there as well.
    QCOMPARE(f.type->count(), 7);
    QCOMPARE(f.dialog->windowTitle(), QStringLiteral("New column [Base]"));
}

// "Due date" is copied to the XML name and "Paid on" no longer is, so the two names differ when Ok
// stores them. The XML field shows the text as typed; conversion to a field name happens only on
// the way into the column.
void DlgNuovoCampoTest::firstNewNameBecomesTheXmlNameOnce()
{
    NewColumnFixture f;
    f.typeName(QStringLiteral("Due date"));
    QCOMPARE(f.xml->text(), QStringLiteral("Due date"));
    f.typeName(QStringLiteral("Paid on"));
    QCOMPARE(f.xml->text(), QStringLiteral("Due date"));
    f.ok->click();
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    // Stored as field names; header and description as typed.
    QCOMPARE(f.colonna.GetNomeCampo(),
        CStringConversione::ConvertiPerNomeCampo(QStringLiteral("Paid on")));
    QCOMPARE(f.colonna.GetNomeCampoXML(),
        CStringConversione::ConvertiPerNomeCampo(QStringLiteral("Due date")));
    QCOMPARE(f.colonna.GetIntestazione1(), QStringLiteral("Paid on"));
    QCOMPARE(f.colonna.GetDescrizione(), QStringLiteral("Paid on"));
    QCOMPARE(f.colonna.GetNrCampoDati(), 4096);
}

// Leaving the field with the proposed name does not count as the first new name, so "Total" still
// replaces the automatic XML name afterwards.
void DlgNuovoCampoTest::unchangedNameKeepsTheAutomaticXmlName()
{
    NewColumnFixture f;
    f.typeName(QStringLiteral("NewColumn3"));
    QCOMPARE(f.xml->text(), QStringLiteral("NewColumn3"));
    f.typeName(QStringLiteral("Total"));
    QCOMPARE(f.xml->text(), QStringLiteral("Total"));
}

void DlgNuovoCampoTest::refusedNamesKeepTheDialogOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("message");
    const QString nameMsg = QStringLiteral("Name is empty or already exists");
    const QString xmlMsg = QStringLiteral("Name Xml is empty or already exists");
    // "X" clashes with nothing in the view, so only the name can cause the refusal. The XML rows
    // use "Total" as a valid name for the same reason.
    QTest::newRow("empty name") << QString() << QStringLiteral("X") << nameMsg;
    QTest::newRow("name in other case")
        << QStringLiteral("DESCRIPTION") << QStringLiteral("X") << nameMsg;
    QTest::newRow("empty xml") << QStringLiteral("Total") << QString() << xmlMsg;
    // The fixture's columns are built without a separate XML name, yet "amount" is expected to
    // clash with the "Amount" column.
    QTest::newRow("xml in other case")
        << QStringLiteral("Total") << QStringLiteral("amount") << xmlMsg;
}

void DlgNuovoCampoTest::refusedNamesKeepTheDialogOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, xml);
    NewColumnFixture f;
    // A copy, because the dialog works on f.colonna itself and a wrong write would otherwise
    // change both sides of the comparison.
    const TipoColonna before = f.colonna;
    f.dialog->show();
    f.name->setText(name);
    f.xml->setText(xml);
    f.ok->click();
    QVERIFY(f.dialog->isVisible());
    // Rejected is also the result of a dialog that was never closed, so this only rules out an
    // accept; the visibility check shows that it is still open.
    QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
    // value(0) gives an empty string when no message came, so the test fails with a comparison
    // instead of reading past the end of the list.
    QTEST(f.texts().value(0), "message");
    QCOMPARE(f.texts().size(), 1);
    // Nothing written; the typed texts stay for mending.
    QCOMPARE(f.colonna.GetNomeCampo(), before.GetNomeCampo());
    QCOMPARE(f.colonna.GetNomeCampoXML(), before.GetNomeCampoXML());
    QCOMPARE(f.name->text(), name);
    QCOMPARE(f.xml->text(), xml);
    f.dialog->hide();
}

// Number and Amount are the only rows that set decimals and alignment 1. For Amount the width goes
// from 400 to 250, the alignment from 0 to 1 and the decimals from 5 to 2; for Date only the width
// changes, to 200, and the 5 stays.
void DlgNuovoCampoTest::typeSetsWidthAlignmentAndDecimals_data()
{
    QTest::addColumn<QString>("type");
    // Held as plain int and compared with the cast enum value, so renumbering the value types
    // breaks these rows.
    QTest::addColumn<int>("valueType");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("decimals");
    // The proposed text column: width 400, left, the default 2 decimals set
    // to 5 below so that "kept" shows.
    QTest::newRow("Text") << "Text" << 0 << 400 << 0 << 5;
    QTest::newRow("Number") << "Number" << 1 << 250 << 1 << 2;
    QTest::newRow("Amount") << "Amount" << 2 << 250 << 1 << 2;
    QTest::newRow("Date") << "Date" << 3 << 200 << 0 << 5;
    QTest::newRow("Time") << "Time" << 4 << 120 << 0 << 5;
    QTest::newRow("True/False") << "True/False" << 5 << 100 << 0 << 5;
    QTest::newRow("Mime") << "Mime" << 24 << 400 << 0 << 5;
}

void DlgNuovoCampoTest::typeSetsWidthAlignmentAndDecimals()
{
    QFETCH(QString, type);
    NewColumnFixture f;
    // Set after the dialog was built but before Ok. The 5 differs from the 2 that the numeric
    // types write, so a kept value and a written one cannot be confused.
    f.colonna.DefCampo().arrotonda.setDecimals(5);
    f.colonna.DefCampo().lunMax = 33;
    f.colonna.SetVisible(false);
    f.chooseType(type);
    f.ok->click();
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QTEST(int(f.colonna.GetDefCampo().tipo), "valueType");
    QTEST(f.colonna.GetLargUnit(), "width");
    QTEST(f.colonna.GetAllineamento(), "alignment");
    QTEST(f.colonna.GetDefCampo().arrotonda.decimals(), "decimals");
    // What the dialog does not set stays.
    QCOMPARE(f.colonna.GetDefCampo().lunMax, 33);
    QVERIFY(!f.colonna.IsVisible());
    QCOMPARE(f.colonna.GetNrCampoDati(), 4096);
}

// Both edits would show if the dialog wrote early: Amount would bring width 250 in place of 400,
// and the name would be "Other".
void DlgNuovoCampoTest::cancelLeavesTheColumnAlone()
{
    NewColumnFixture f;
    f.typeName(QStringLiteral("Other"));
    f.chooseType(QStringLiteral("Amount"));
    f.dialog->reject();
    QCOMPARE(f.colonna.GetNomeCampo(), QStringLiteral("NewColumn3"));
    QCOMPARE(int(f.colonna.GetDefCampo().tipo), int(TVC_TESTO));
    QCOMPARE(f.colonna.GetLargUnit(), 400);
}

KIVARA_REGISTER_TEST(DlgNuovoCampoTest)
#include "tst_dlgnuovocampo.moc"
