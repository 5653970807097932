/*
 * Checks DlgDoppiabaseStampaColonne, a dialog that offers the columns of one report group as a
 * checkable tree and edits the ListaColonneReport handed to it. The tests open a set of books,
 * prepare a list, build the dialog on a group and tick or untick entries through the item model.
 * They then call accept() or reject() directly, so no window has to be shown. The result is read
 * from the same list object, which accept() updates and reject() leaves as it was. Entries are
 * found by the column id stored under Qt::UserRole, not by their visible text.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"
#include "tests/ui/kivapp/doppiaba/gruppibooks.h"
#include "ui/kivapp/doppiaba/dlgdoppiabasestampacolonne.h"

#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

namespace {

using Chooser = DlgDoppiabaseStampaColonne;

QStringList topNodes(Chooser& c)
{
    QStringList out;
    for (int r = 0; r < c.model()->rowCount(); ++r)
        out << c.model()->item(r)->text();
    return out;
}

// The entry of a top node with that id, or null.
QStandardItem* entry(Chooser& c, const QString& node, const QString& id)
{
    for (int r = 0; r < c.model()->rowCount(); ++r) {
        QStandardItem* top = c.model()->item(r);
        // The whole title has to match, so an id that sits under another top node is not found
        // here.
        if (top->text() != node)
            continue;
        for (int i = 0; i < top->rowCount(); ++i)
            if (top->child(i)->data(Qt::UserRole).toString() == id)
                return top->child(i);
    }
    return nullptr;
}

// Keeps the order of the list, so a comparison with the result checks the position of the columns
// as well as their presence.
QStringList ids(const ListaColonneReport& lista, const QString& gruppo)
{
    QStringList out;
    for (const ColonnaReport& c : lista.listaColonne)
        if (c.grColonna == gruppo)
            out << c.idColonna;
    return out;
}

// Titles exactly as the tree shows them. entry() compares them in full, so a reworded title makes
// it return null.
const QString tableNode = QStringLiteral("Accounts Table Columns");
const QString amountsNode = QStringLiteral("Accounting Amounts [A]");

} // namespace

// The column chooser: the tree offered per file and group, what OK adds and
// removes, and a Cancel that changes nothing.
class DlgDoppiabaseStampaColonneTest : public QObject
{
    Q_OBJECT

private slots:
    void notesOfADoubleEntryFileOfferTableColumnsOnly();
    void tableColumnBecomesATextColumnAtTheEnd();
    void amountsFollowTheCatalogue();
    void hiddenColumnShowsCheckedAndKeepsItsSettings();
    void cancelChangesNothing();
    void incomeExpenseNotesOfferNothing();
};

// The NOTES group has a single top node, already expanded, and no amounts node. Ticking one entry
// and accepting must add that column and nothing else.
void DlgDoppiabaseStampaColonneTest::notesOfADoubleEntryFileOfferTableColumnsOnly()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista;
    Chooser c(b.motore, lista, QStringLiteral("NOTES"), nullptr);
    QCOMPARE(topNodes(c), QStringList { tableNode });
    QVERIFY(c.tree()->isExpanded(c.model()->index(0, 0)));
    QStandardItem* descrizione = entry(c, tableNode, QStringLiteral("VIRTUAL_DESCRIPTION"));
    // On failure QVERIFY returns from the test, so the lines below can use the pointer without a
    // null check.
    QVERIFY(descrizione);
    QCOMPARE(descrizione->text(), QStringLiteral("Description"));
    QVERIFY(entry(c, tableNode, QStringLiteral("VIRTUAL_ACCOUNT")));
    QVERIFY(entry(c, tableNode, QStringLiteral("VIRTUAL_ACCOUNTGROUP")));
    // Every other column of the table is offered as a text column.
    for (int i = 0; i < c.model()->item(0)->rowCount(); ++i) {
        const QString id = c.model()->item(0)->child(i)->data(Qt::UserRole).toString();
        QVERIFY2(id.startsWith(QLatin1String("VIRTUAL_")) || id.startsWith("TEXT_COLUMN::"),
            qPrintable(id));
    }
    // Sets the state on the model item itself; accept() then reads the tree and writes the list.
    descrizione->setCheckState(Qt::Checked);
    c.accept();
    QCOMPARE(ids(lista, QStringLiteral("NOTES")), QStringList { "VIRTUAL_DESCRIPTION" });
}

// A table column without a VIRTUAL_ id is stored as a text column. The list starts with ACTUAL, so
// the new column has to come second, after what was already there.
void DlgDoppiabaseStampaColonneTest::tableColumnBecomesATextColumnAtTheEnd()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista;
    lista.ColonnaAggiungi(ColonnaReport::CreaColonna(
        QStringLiteral("ACTUAL"), QStringLiteral("BALANCE"), nullptr, true));
    Chooser c(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    // Takes the first text column the table offers, whichever it is; the loop ends as soon as
    // testo is set. The test therefore depends on no particular column name.
    QStandardItem* testo = nullptr;
    QStandardItem* top = c.model()->item(0);
    for (int i = 0; i < top->rowCount() && !testo; ++i)
        if (top->child(i)->data(Qt::UserRole).toString().startsWith("TEXT_COLUMN::"))
            testo = top->child(i);
    QVERIFY(testo);
    const QString id = testo->data(Qt::UserRole).toString();
    QCOMPARE(id, "TEXT_COLUMN::" + testo->text());
    // The entry carries a second value next to its id, under Qt::UserRole + 1. It must be positive
    // and must reach the ncd field of the saved column.
    const int ncd = testo->data(Qt::UserRole + 1).toInt();
    QVERIFY(ncd > 0);
    testo->setCheckState(Qt::Checked);
    c.accept();
    QCOMPARE(ids(lista, QStringLiteral("BALANCE")), (QStringList { "ACTUAL", id }));
    QCOMPARE(lista.listaColonne.back().ncd, ncd);
    QCOMPARE(lista.listaColonne.back().gr2Colonna, QStringLiteral("COLTEXT"));
}

// Runs the same checks on two kinds of books. The account currency amount may appear only in the
// multi-currency case, while the three top nodes are the same in both.
void DlgDoppiabaseStampaColonneTest::amountsFollowTheCatalogue()
{
    struct Caso
    {
        OpzioniCreaCartella opzioni;
        bool valuta;
    };
    for (const Caso& caso : { Caso { JournalBooks::opzioniDoppiaIva(), false },
             Caso { JournalBooks::opzioniMultidivisa(), true } }) {
        JournalBooks b(caso.opzioni);
        QVERIFY(b.valido());
        ListaColonneReport lista;
        Chooser c(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
        QCOMPARE(topNodes(c),
            (QStringList { tableNode, amountsNode, QStringLiteral("Budget Amounts [B]") }));
        QStandardItem* valuta = entry(c, amountsNode, QStringLiteral("ACTUAL_FOREIGNCURRENCY"));
        // The entry must be absent when caso.valuta is false, so a null pointer is the expected
        // result there and the block below is skipped.
        QCOMPARE(valuta != nullptr, caso.valuta);
        if (valuta) {
            QVERIFY(valuta->font().bold());
            QCOMPARE(valuta->text(), QStringLiteral("Amount in account currency"));
        }
        QStandardItem* attuale = entry(c, amountsNode, QStringLiteral("ACTUAL"));
        QVERIFY(attuale);
        QVERIFY(attuale->font().bold());
        QCOMPARE(attuale->text(), QStringLiteral("Current"));
        QStandardItem* percento = entry(c, amountsNode, QStringLiteral("ACTUAL_ROWPERCENTAGE"));
        QVERIFY(percento);
        // Bold tells some entries from others: ACTUAL is bold and its row percentage is not.
        QVERIFY(!percento->font().bold());
        // Not offered for BALANCE, although a PL list can hold this column, as the next test
        // shows.
        QVERIFY(!entry(c, amountsNode, QStringLiteral("ACTUAL_YTD")));
        QVERIFY(entry(c, QStringLiteral("Budget Amounts [B]"), QStringLiteral("BUDGET_PREVYEAR")));
    }
}

// A tick means that the column is in the list, not that it is visible. ACTUAL is created hidden,
// with the last argument false, so accepting an untouched tree must neither remove it, nor show
// it, nor rebuild it with default headers.
void DlgDoppiabaseStampaColonneTest::hiddenColumnShowsCheckedAndKeepsItsSettings()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista;
    ColonnaReport nascosta = ColonnaReport::CreaColonna(
        QStringLiteral("ACTUAL"), QStringLiteral("PL"), nullptr, false);
    nascosta.intestazione1 = QStringLiteral("Mine");
    lista.ColonnaAggiungi(nascosta);
    lista.ColonnaAggiungi(ColonnaReport::CreaColonna(
        QStringLiteral("ACTUAL_YTD"), QStringLiteral("PL"), nullptr, true));
    {
        Chooser c(b.motore, lista, QStringLiteral("PL"), nullptr);
        QCOMPARE(entry(c, amountsNode, QStringLiteral("ACTUAL"))->checkState(), Qt::Checked);
        c.accept();
        QVERIFY(lista.ColonnaEsiste(QStringLiteral("ACTUAL"), QStringLiteral("PL")));
        QVERIFY(!lista.ColonnaVisibile(QStringLiteral("ACTUAL"), QStringLiteral("PL")));
        // The custom header proves that the stored column was kept; a newly created one would not
        // carry "Mine".
        QCOMPARE(lista.listaColonne.front().intestazione1, QStringLiteral("Mine"));
    }
    // A second chooser reads the list as the first one left it. Only now is the hidden column
    // really removed, by unticking it, and ACTUAL_YTD stays.
    Chooser c(b.motore, lista, QStringLiteral("PL"), nullptr);
    entry(c, amountsNode, QStringLiteral("ACTUAL"))->setCheckState(Qt::Unchecked);
    c.accept();
    QCOMPARE(ids(lista, QStringLiteral("PL")), QStringList { "ACTUAL_YTD" });
}

// Makes one change of each kind, a removal and an addition, before rejecting. The list is compared
// as XML text, so a changed setting would show up too, not just a changed id.
void DlgDoppiabaseStampaColonneTest::cancelChangesNothing()
{
    GruppiBooks b;
    QVERIFY(b.valido());
    ListaColonneReport lista;
    lista.ColonnaAggiungi(ColonnaReport::CreaColonna(
        QStringLiteral("ACTUAL"), QStringLiteral("BALANCE"), nullptr, true));
    const QString prima = lista.ToXml().ownerDocument().toString();
    Chooser c(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    entry(c, amountsNode, QStringLiteral("ACTUAL"))->setCheckState(Qt::Unchecked);
    entry(c, amountsNode, QStringLiteral("ACTUAL_OPENING"))->setCheckState(Qt::Checked);
    c.reject();
    QCOMPARE(lista.ToXml().ownerDocument().toString(), prima);
}

// In these books the NOTES group has no top node at all. Accepting the empty tree must work and
// add nothing, while BALANCE in the same books still begins with the table columns.
void DlgDoppiabaseStampaColonneTest::incomeExpenseNotesOfferNothing()
{
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    QVERIFY(b.motore->IsCassaOSemplice());
    ListaColonneReport lista;
    {
        Chooser c(b.motore, lista, QStringLiteral("NOTES"), nullptr);
        QCOMPARE(c.model()->rowCount(), 0);
        c.accept();
        QVERIFY(lista.listaColonne.empty());
    }
    Chooser c(b.motore, lista, QStringLiteral("BALANCE"), nullptr);
    // value(0) gives an empty string when there are no nodes, so the comparison fails instead of
    // the index going out of range.
    QCOMPARE(topNodes(c).value(0), tableNode);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(DlgDoppiabaseStampaColonneTest)
#include "tst_dlgdoppiabasestampacolonne.moc"
