/*
 * Builds contact rows by hand, gives them to DlgGoogleCommit and checks the dialog from outside,
 * without showing it. Rows come from change(), which fills in the names, the change type, the send
 * mark and optionally the stored XML. What the user would see is read through the model of the
 * dialog's tree view, one role at a time. What the caller would get is read from
 * getContactsToSend(), where the send mark carries the user's choice.
 */
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/flex/addressbook.h"
#include "ui/dialogs/dlggooglecommit.h"

#include <QCheckBox>
#include <QDomDocument>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

using Conv = GContacts_RigaConverter;

namespace {

// The change type and the send mark go into the row's notes, the names into its data. The mark
// starts as "1", so a row begins ticked. The XML field is set just when stored is given, so other
// rows have no earlier state to be compared with.
TipoRiga change(const QString& type, const QString& first, const QString& family, const QString& stored = QString())
{
    TipoRiga r;
    r.CampoDatiSet(Conv::NcdFirstName, first);
    r.CampoDatiSet(Conv::NcdFamilyName, family);
    r.ContNotesSet(Conv::NcdNotesChangeType, type);
    r.ContNotesSet(Conv::NcdNotesSendMark, QStringLiteral("1"));
    if (!stored.isEmpty())
        r.CampoDatiSet(Conv::NcdGoogleXml, stored);
    return r;
}

} // namespace

class DlgGoogleCommitTest : public QObject
{
    Q_OBJECT

private slots:
    void showsEachChange();
    void selectAllTicksEveryRow();
    void formShape();
    void markupInAContactShowsAsTyped();
};

void DlgGoogleCommitTest::showsEachChange()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    const ColonnaList& columns = book->GetTabDati(100)->GetVisteList().GetListaCampi();
    const QString stored = QStringLiteral("<entry><gd:name><gd:givenName>Old</gd:givenName>"
                                          "<gd:familyName>Rossi</gd:familyName></gd:name></entry>");
    RigaList rows;
    // The four rows cover the cases of the first column: "0" reads Added in dark green, "1" reads
    // Modified, "2" is red, and "7" is a kind with no label or colour that still gets its row.
    rows.AddRiga(change("0", "Ada", "Rossi"), false);
    TipoRiga modified = change("1", "", "Rossi", stored);
    // Against the stored entry two fields now differ: the first name went from "Old" to empty and
    // the home e-mail from empty to "a@x". The family name is "Rossi" on both sides.
    modified.CampoDatiSet(Conv::NcdEmailHome, "a@x");
    rows.AddRiga(modified, false);
    rows.AddRiga(change("2", "Bea", ""), false);
    rows.AddRiga(change("7", "", ""), false);
    RigaList groups;
    DlgGoogleCommit dialog(rows, groups, columns, nullptr);
    QAbstractItemModel* model = dialog.findChild<QTreeView*>()->model();
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 4);
    // Asks the model as the view would, so text, colour and tooltip are checked without painting
    // anything.
    auto cell = [&](int r, int c, int role) { return model->data(model->index(r, c), role); };
    QCOMPARE(cell(0, 0, Qt::DisplayRole).toString(), QStringLiteral("Added"));
    QCOMPARE(cell(0, 1, Qt::DisplayRole).toString(), QStringLiteral("Rossi Ada"));
    QCOMPARE(cell(0, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
    QCOMPARE(cell(1, 0, Qt::DisplayRole).toString(), QStringLiteral("Modified"));
    // The name is the family name, a space and the first name. With one part empty the space must
    // go too, hence "Rossi" and "Bea" without blanks around them.
    QCOMPARE(cell(1, 1, Qt::DisplayRole).toString(), QStringLiteral("Rossi"));
    QCOMPARE(cell(2, 1, Qt::DisplayRole).toString(), QStringLiteral("Bea"));
    QCOMPARE(cell(2, 0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    QCOMPARE(cell(3, 0, Qt::DisplayRole).toString(), QString());
    QVERIFY(!cell(3, 0, Qt::ForegroundRole).isValid());
    QVERIFY(!cell(0, 0, Qt::ToolTipRole).isValid());
    QVERIFY(!cell(3, 0, Qt::ToolTipRole).isValid());
    // The first name emptied and an e-mail added: quotes stand for the empty values.
    const QString tip = cell(1, 0, Qt::ToolTipRole).toString();
    // A tooltip row holds the old value in italics, a spacer cell and the new value. Here "Old"
    // became empty.
    QVERIFY2(tip.contains("<i>Old</i></td><td nowrap='nowrap'>&nbsp;</td><td nowrap='nowrap'>&quot;&quot;</td>"),
        qPrintable(tip));
    QVERIFY2(tip.contains("<i>&quot;&quot;</i></td><td nowrap='nowrap'>&nbsp;</td><td nowrap='nowrap'>a@x</td>"),
        qPrintable(tip));
    // Two rows for two changed fields: the unchanged family name must not be listed.
    QCOMPARE(tip.count("<tr>"), 2);
    QCOMPARE(cell(1, 1, Qt::ToolTipRole).toString(), tip);

    // A row of unknown kind can still be unticked, and the choice comes back.
    QVERIFY(model->setData(model->index(3, 0), Qt::Unchecked, Qt::CheckStateRole));
    // The tick belongs to column 0, so the name column has to refuse a check state.
    QVERIFY(!model->setData(model->index(3, 1), Qt::Unchecked, Qt::CheckStateRole));
    const RigaList back = dialog.getContactsToSend();
    // Unticking does not take a row out of the result. All four come back, and the caller must
    // look at the mark, empty or "1", to know which to send.
    QCOMPARE(back.count(), 4);
    QString mark;
    back.at(3)->ContNotesGet(Conv::NcdNotesSendMark, mark);
    QVERIFY(mark.isEmpty());
    back.at(0)->ContNotesGet(Conv::NcdNotesSendMark, mark);
    QCOMPARE(mark, QStringLiteral("1"));

    // Without changes the dialog must still open and give back an empty list.
    DlgGoogleCommit empty(RigaList(), groups, columns, nullptr);
    QCOMPARE(empty.findChild<QTreeView*>()->model()->rowCount(), 0);
    QCOMPARE(empty.getContactsToSend().count(), 0);
}

void DlgGoogleCommitTest::selectAllTicksEveryRow()
{
    RigaList rows;
    rows.AddRiga(change("0", "Ada", "Rossi"), false);
    rows.AddRiga(change("3", "Bea", "Neri"), false);
    RigaList groups;
    DlgGoogleCommit dialog(rows, groups, ColonnaList(), nullptr);
    QCheckBox* all = dialog.findChild<QCheckBox*>();
    QVERIFY(all);
    QCOMPARE(all->text(), QStringLiteral("Select all"));
    // Both rows came in with the mark "1", so the box starts ticked. Unticking it first is
    // therefore a real change of state, without which no toggled signal would be sent.
    QVERIFY(all->isChecked());
    // Fetches the rows again at each call, so the marks are those of the moment and not of an
    // earlier copy.
    auto marks = [&]() {
        QStringList out;
        const RigaList back = dialog.getContactsToSend();
        for (int i = 0; i < back.count(); ++i) {
            QString m;
            back.at(i)->ContNotesGet(Conv::NcdNotesSendMark, m);
            out << m;
        }
        return out;
    };
    all->setChecked(false);
    QCOMPARE(marks(), QStringList({ "", "" }));
    all->setChecked(true);
    QCOMPARE(marks(), QStringList({ "1", "1" }));
}

void DlgGoogleCommitTest::formShape()
{
    RigaList groups;
    DlgGoogleCommit dialog(RigaList(), groups, ColonnaList(), nullptr);
    const QSizePolicy policy = dialog.sizePolicy();
    QCOMPARE(policy.horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(policy.verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(policy.horizontalStretch(), 0);
    QCOMPARE(policy.verticalStretch(), 0);
    QVERIFY(!policy.hasHeightForWidth());
    QVERIFY(dialog.windowTitle().endsWith(QStringLiteral(" - Commit changes")));
    // Translating again gives the form's own texts: an empty title, the
    // check box text untouched.
    dialog.retranslateUi();
    // The constructor's title is lost here, so code that calls retranslateUi() has to set the
    // title again afterwards.
    QCOMPARE(dialog.windowTitle(), QString());
    QCOMPARE(dialog.findChild<QCheckBox*>()->text(), QStringLiteral("Select all"));
}

// The tooltip is rich text: a contact's text holding markup must neither
// vanish nor add rows or formatting of its own.
void DlgGoogleCommitTest::markupInAContactShowsAsTyped()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    const ColonnaList& columns = book->GetTabDati(100)->GetVisteList().GetListaCampi();
    const QString stored = QStringLiteral("<entry><gd:name><gd:givenName>Old</gd:givenName>"
                                          "<gd:familyName>Rossi</gd:familyName></gd:name></entry>");
    RigaList rows;
    // Put in unescaped, this name would close its cell and row and open a second row with "Fake",
    // and <ann@x> would vanish as an unknown tag.
    rows.AddRiga(change("1", "Ann <ann@x> </td></tr><tr><td>Fake", "Rossi", stored), false);
    RigaList groups;
    DlgGoogleCommit dialog(rows, groups, columns, nullptr);
    QAbstractItemModel* model = dialog.findChild<QTreeView*>()->model();
    const QString tip = model->data(model->index(0, 0), Qt::ToolTipRole).toString();
    // Qt uses this test to choose between rich and plain tooltips. If it failed, the user would
    // see the table tags as text.
    QVERIFY(Qt::mightBeRichText(tip));
    QTextDocument shown;
    // Rendering the tip and reading back plain text checks what the user sees, whatever way of
    // escaping is used.
    shown.setHtml(QStringLiteral("<table>") + tip + QStringLiteral("</table>"));
    QVERIFY2(shown.toPlainText().contains(QStringLiteral("Ann <ann@x> </td></tr><tr><td>Fake")),
        qPrintable(shown.toPlainText()));
    // One field changed, so one row. The "<tr>" inside the name must be escaped and not add to the
    // count.
    QCOMPARE(tip.count("<tr>"), 1);
}

KIVARA_REGISTER_TEST(DlgGoogleCommitTest)
#include "tst_dlggooglecommit.moc"
