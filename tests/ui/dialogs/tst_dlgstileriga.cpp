/*
 * Follows a style number through the list: the number passed to the constructor selects a row,
 * each row keeps its own number under Qt::UserRole, and GetStile() returns the number of the
 * chosen row after acceptance. The number is the point size times ten with flag bits for bold and
 * italic, so 8 points is 80 and 12 points bold is 120 | 1024.
 */
#include "base/services/impostazionibase.h"
#include "base/tables/stileriga.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/dlgstileriga.h"

#include <QListWidget>
#include <QTest>

// The row style dialog: every style listed in its own font, the given one
// current, and what Ok and a double click give back.
class DlgStileRigaTest : public QObject
{
    Q_OBJECT

private slots:
    void listsEveryStyleInItsOwnFont();
    void givenStyleIsCurrent_data();
    void givenStyleIsCurrent();
    void doubleClickChoosesAndAccepts();
};

void DlgStileRigaTest::listsEveryStyleInItsOwnFont()
{
    ImpostazioniBase settings;
    // The same 150 is passed to GetFont below, so the listed fonts must follow the zoom in the
    // settings.
    settings.Zoom = 150;
    ScopedManagers managers;
    managers.set(&settings);
    const DlgStileRiga dialog(0, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Modify style"));
    const QListWidget* list = dialog.listWidget();
    QCOMPARE(list->count(), 17);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Default style"));
    QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 0);
    QSet<QString> looks;
    for (int r = 0; r < list->count(); ++r) {
        const QListWidgetItem* item = list->item(r);
        const int style = item->data(Qt::UserRole).toInt();
        const QFont expected = StileRiga::GetFont(style, 150);
        QCOMPARE(item->font().pointSizeF(), expected.pointSizeF());
        QCOMPARE(item->font().bold(), StileRiga::IsStileNrBold(style));
        QCOMPARE(item->font().italic(), StileRiga::IsStileNrItalic(style));
        // Size, bold and italic form one key, such as "12/1/0". Seventeen rows give sixteen keys,
        // so one pair of rows shares a look.
        looks.insert(QStringLiteral("%1/%2/%3")
                         .arg(item->font().pointSizeF())
                         .arg(item->font().bold())
                         .arg(item->font().italic()));
    }
    // The sixteen sized styles each look different.
    QCOMPARE(looks.size(), 16);
    QCOMPARE(list->item(1)->text(), QStringLiteral("8 points"));
    QCOMPARE(list->item(1)->data(Qt::UserRole).toInt(), 80);
}

void DlgStileRigaTest::givenStyleIsCurrent_data()
{
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("result");
    QTest::newRow("default") << 0 << 0 << 0;
    QTest::newRow("12 points bold") << (120 | StileRiga::BitBold) << 10 << (120 | 1024);
    // A flag without a size matches no row: the current row is -1 and accepting gives style 0. The
    // unknown number 77 ends the same way.
    QTest::newRow("bold bit alone") << StileRiga::BitBold << -1 << 0;
    QTest::newRow("unknown") << 77 << -1 << 0;
}

void DlgStileRigaTest::givenStyleIsCurrent()
{
    QFETCH(int, given);
    DlgStileRiga dialog(given, nullptr);
    QTEST(dialog.listWidget()->currentRow(), "row");
    dialog.accept();
    QTEST(dialog.GetStile(), "result");
}

void DlgStileRigaTest::doubleClickChoosesAndAccepts()
{
    DlgStileRiga dialog(0, nullptr);
    dialog.show();
    QListWidget* list = dialog.listWidget();
    QListWidgetItem* item = list->item(16);
    // The item rectangle is in viewport coordinates, so the last row must be scrolled into view
    // before its centre is taken, or the click could miss it.
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // An item view takes a double click on the item the press was on.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.GetStile(), 140 | StileRiga::BitBold | StileRiga::BitItalic);
}

KIVARA_REGISTER_TEST(DlgStileRigaTest)
#include "tst_dlgstileriga.moc"
