#include "base/document/ipreferiti.h"
#include "base/tables/appextention.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/iparametrieditor.h"
#include "ui/dialogs/tabpreferito.h"
#include "ui/dialogs/tabselezionadalista.h"
#include "ui/kivapp/contbase/dlgsingleentryjournal.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

ListaContCampo choices(const QList<QPair<QString, QString>>& entries)
{
    ListaContCampo lista;
    for (const auto& entry : entries) {
        ContCampo campo;
        campo.CampoDatiSet(1, entry.first);
        campo.CampoDatiSet(3, entry.second);
        lista.AddContCampo(campo);
    }
    return lista;
}

QListView* listOf(QWidget* page)
{
    return page->findChild<QListView*>(QStringLiteral("fieldsList"));
}

QString currentKey(QListView* view)
{
    const QModelIndex index = view->currentIndex();
    return index.isValid() ? static_cast<KivPairModel*>(view->model())->kivGetKey(index.row())
                           : QStringLiteral("<none>");
}

// The settings of the single-entry journal, as the window's editor of its
// favourite opens them; false when cancelled.
bool editSingleEntryJournal(KivDataWindow& window, ContBase* motore)
{
    const std::unique_ptr<IParametriEditor> editor(
        window.PreferitiGetEditor(QStringLiteral("SingleEntryJournal")));
    IPreferiti preferiti = motore->SingleEntryJournal_Preferiti();
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    return editor && editor->ModificaPreferito(preferiti, id, &window);
}

} // namespace

class TabSelezionaDaListaTest : public QObject
{
    Q_OBJECT

private slots:
    void picksAnEntryAndKeepsAnUnknownKey_data();
    void picksAnEntryAndKeepsAnUnknownKey();
    void journalKeepsItsSortColumnThroughOkAndReopening();
    void anotherFavouriteBringsItsOwnSortColumn();
};

void TabSelezionaDaListaTest::picksAnEntryAndKeepsAnUnknownKey_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<QString>("read");
    QTest::newRow("given key current") << "20"
                                       << "20" << -1 << "20";
    QTest::newRow("another row chosen") << "20"
                                        << "20" << 0 << "10";
    // A key not in the list: no current row, and OK keeps it.
    QTest::newRow("unknown key stays") << "99"
                                       << "<none>" << -1 << "99";
    // Two entries share a key: the first one is current.
    QTest::newRow("first of equal keys") << "30"
                                         << "30" << -1 << "30";
}

void TabSelezionaDaListaTest::picksAnEntryAndKeepsAnUnknownKey()
{
    QFETCH(QString, given);
    QFETCH(QString, current);
    QFETCH(int, chosenRow);
    QFETCH(QString, read);
    TabSelezionaDaLista page(choices({ { "10", "Date" }, { "20", "Description" },
                                 { "30", "Amount" }, { "30", "Amount again" } }),
        given, nullptr);
    QCOMPARE(page.windowTitle(), QStringLiteral("Sort column"));
    QListView* view = listOf(&page);
    QCOMPARE(view->model()->rowCount(), 4);
    QCOMPARE(view->modelColumn(), 1);
    QCOMPARE(currentKey(view), current);
    if (current == QLatin1String("30"))
        QCOMPARE(view->currentIndex().row(), 2);
    if (chosenRow >= 0)
        view->setCurrentIndex(view->model()->index(chosenRow, 1));
    static_cast<TabWidgetBase&>(page).AggiornaDatiDialog();
    QVERIFY(static_cast<TabWidgetBase&>(page).LeggiDatiDialog());
    QCOMPARE(page.ChiaveScelta(), read);
    QCOMPARE(page.GetSelezione(),
        current == QLatin1String("<none>") && chosenRow < 0 ? QStringList() : QStringList { read });
}

void TabSelezionaDaListaTest::journalKeepsItsSortColumnThroughOkAndReopening()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    DoppiaBaseWindow window(libro.cartella.get(), nullptr);

    // The sort page lists the transactions' columns, the date current.
    QString chosen;
    QString tabText;
    QString initial;
    QString firstKey = QStringLiteral("<unset>");
    int rows = 0;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<DlgSingleEntryJournal*>(modal);
        auto* page = modal->findChild<TabSelezionaDaLista*>();
        if (!dialog || !page)
            return false;
        QListView* view = listOf(page);
        auto* model = static_cast<KivPairModel*>(view->model());
        tabText = dialog->tabWidget()->tabText(dialog->tabWidget()->indexOf(page));
        initial = currentKey(view);
        rows = model->rowCount();
        firstKey = model->kivGetKey(0);
        chosen = model->kivGetKey(rows - 1);
        view->setCurrentIndex(model->index(rows - 1, 1));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        return true;
    });
    QVERIFY(editSingleEntryJournal(window, libro.motore));
    QCOMPARE(tabText, QStringLiteral("Sort column"));
    QCOMPARE(initial, QStringLiteral("1010"));
    QVERIFY(rows > 2);
    QVERIFY(firstKey.isEmpty());
    QVERIFY(!chosen.isEmpty() && chosen != QLatin1String("1010"));
    SingleEntryJournal_Param stored;
    QVERIFY(libro.motore->SingleEntryJournal_Preferiti().GetParametriPreferito(
        QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT), stored));
    QCOMPARE(stored.periodo.ncdCampoPerSort, chosen.toInt());

    QString reopened;
    answerModal([&](QWidget* modal) {
        auto* page = modal->findChild<TabSelezionaDaLista*>();
        if (!page)
            return false;
        reopened = currentKey(listOf(page));
        return false;
    });
    QVERIFY(!editSingleEntryJournal(window, libro.motore));
    QCOMPARE(reopened, chosen);
}

void TabSelezionaDaListaTest::anotherFavouriteBringsItsOwnSortColumn()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    ListaContCampo colonne;
    AppExtention::GetListaCampiPerSort(libro.motore->tabMov, colonne, true);
    const QString other = colonne.GetReturnValueAtIndex(colonne.count() - 1);
    QVERIFY(!other.isEmpty() && other != QLatin1String("1010"));
    IPreferiti store = libro.motore->SingleEntryJournal_Preferiti();
    SingleEntryJournal_Param byDate;
    byDate.periodo.ncdCampoPerSort = 1010;
    QVERIFY(store.SetParametriPreferito(QStringLiteral("By date"), byDate));
    SingleEntryJournal_Param byOther;
    byOther.periodo.ncdCampoPerSort = other.toInt();
    QVERIFY(store.SetParametriPreferito(QStringLiteral("By other"), byOther));

    SingleEntryJournal_Param record = byDate;
    DlgSingleEntryJournal dialog(libro.motore, record, nullptr);
    dialog.addTabPreferito(store, QStringLiteral("By date"), record);
    const auto sortPage = [&dialog]() -> TabSelezionaDaLista* {
        for (int i = 0; i < dialog.tabWidget()->count(); ++i)
            if (auto* page = qobject_cast<TabSelezionaDaLista*>(dialog.tabWidget()->widget(i)))
                return page;
        return nullptr;
    };
    QVERIFY(sortPage());
    QCOMPARE(currentKey(listOf(sortPage())), QStringLiteral("1010"));
    QVERIFY(dialog.tabPreferito()->CaricaPreferito(QStringLiteral("By other")));
    QCOMPARE(currentKey(listOf(sortPage())), other);
    QCOMPARE(sortPage()->windowTitle(), QStringLiteral("Sort column"));
    dialog.leggiDatiDialog();
    QCOMPARE(record.periodo.ncdCampoPerSort, other.toInt());
}

KIVARA_REGISTER_TEST(TabSelezionaDaListaTest)
#include "tst_tabselezionadalista.moc"
