#include "base/document/ipreferiti.h"
#include "base/tables/colonnevistecontainer.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/strustampaetichette.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/modalanswer.h"
#include "ui/kivapp/flex/dlgrubricastampa.h"
#include "ui/kivapp/flex/etichettecreator.h"
#include "ui/kivapp/flex/tabdisponicampilabel.h"
#include "ui/kivapp/flex/tabstampalabel.h"

#include <QComboBox>
#include <QListView>
#include <QTest>

namespace {

struct Shown
{
    QString table;
    int fields = -1;
};

// Accepts the next label print dialog, noting the table it opened on and
// the number of fields it offered.
void acceptLabelDialog(Shown* shown)
{
    answerModal([shown](QWidget* modal) {
        auto* dialog = qobject_cast<DlgRubricaStampa*>(modal);
        if (!dialog)
            return false;
        shown->table = dialog->tabStampa->tableComboBox->currentText();
        shown->fields = dialog->tabCampi->fieldsListView->model()->rowCount();
        dialog->accept();
        return true;
    });
}

TabDatiSelection wholeTable()
{
    return TabDatiSelection(ColonnaList(), 0, TabDatiSelection::Fine, 0, TabDatiSelection::Fine);
}

QString tableName(KivCartella* book, int id)
{
    return id > 0 ? book->GetTabDati(id)->GetName() : QStringLiteral("(Current)");
}

int fieldCount(KivCartella* book, int id)
{
    return book->GetTabDati(id)->GetVisteList().GetListaCampi().length();
}

} // namespace

// The label report creator's editing of the printing parameters through the
// label print dialog, on the contacts table of an address book.
class EtichetteCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogOpensOnTheStoredTable_data();
    void dialogOpensOnTheStoredTable();
    void favouriteOfAMissingTableOpensOnCurrent();
};

void EtichetteCreatorTest::dialogOpensOnTheStoredTable_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shownTable");
    QTest::addColumn<int>("fieldsOf");
    QTest::addColumn<int>("afterOk");

    // No table chosen binds the dialog to the table printing started from.
    QTest::newRow("none") << -1 << 100 << 100 << 100;
    QTest::newRow("groups") << 107 << 107 << 107 << 107;
    // A table deleted since keeps its id: nothing matches it, so the
    // dialog offers "(Current)" and Ok stores that.
    QTest::newRow("deleted") << 9999 << 0 << 100 << 0;
}

void EtichetteCreatorTest::dialogOpensOnTheStoredTable()
{
    QFETCH(int, stored);
    QFETCH(int, shownTable);
    QFETCH(int, fieldsOf);
    QFETCH(int, afterOk);

    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    EtichetteCreator creator(book->GetKivAction(), book->GetTabDati(100), wholeTable());
    StruStampaEtichette p = creator.GetStruStampaEtichette();
    p.tabDatiIdEtichette = stored;
    creator.SetStruStampaEtichette(p);

    Shown shown;
    acceptLabelDialog(&shown);
    QVERIFY(creator.ModificaParametri(nullptr));
    QCOMPARE(shown.table, tableName(book.get(), shownTable));
    QCOMPARE(shown.fields, fieldCount(book.get(), fieldsOf));
    QCOMPARE(creator.GetStruStampaEtichette().tabDatiIdEtichette, afterOk);
}

void EtichetteCreatorTest::favouriteOfAMissingTableOpensOnCurrent()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KivAction* application = book->GetKivAction();
    EtichetteCreator creator(application, book->GetTabDati(100), wholeTable());
    IPreferiti favourites
        = application->PreferitiGetParam(QStringLiteral("RubricaStampaEtichette"));
    StruStampaEtichette stored = creator.GetStruStampaEtichette();
    stored.tabDatiIdEtichette = 9999;
    QVERIFY(favourites.SetParametriPreferito(QStringLiteral("Old table"), stored));

    QString name = QStringLiteral("Old table");
    Shown shown;
    acceptLabelDialog(&shown);
    QVERIFY(creator.ModificaPreferito(favourites, name, nullptr));
    QCOMPARE(shown.table, QStringLiteral("(Current)"));
    QCOMPARE(creator.GetStruStampaEtichette().tabDatiIdEtichette, 0);
}

KIVARA_REGISTER_TEST(EtichetteCreatorTest)
#include "tst_etichettecreator.moc"
