#include "base/models/kivtablemodel.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "devtools/examples/examplebooks.h"
#include "devtools/testregistry.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/managerfixture.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QItemSelection>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Cells as a user types them into one row: (field number, text).
using Typed = QList<QPair<int, QString>>;

// Typing through the model notifies the engine cell by cell and ends each
// cell as the grid does; false when the first failing cell is refused.
bool typeRow(KivTableModel& model, int row, const Typed& cells)
{
    for (const auto& cell : cells) {
        const QModelIndex index = model.index(row, model.indexNcd(0, cell.first).column());
        if (!index.isValid() || !model.setData(index, cell.second, Qt::EditRole))
            return false;
    }
    return true;
}

QStringList totalsAndOpenings(ContDoppia* motore)
{
    QStringList out = snapshot(motore);
    out << QStringLiteral("openings=")
            + motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString();
    return out;
}

// What the incremental postings left differs from a full recalculation:
// the differing entries, empty when they agree. The recalculation stays.
QString againstRecalculation(ContDoppia* motore)
{
    const QStringList prima = totalsAndOpenings(motore);
    motore->RicalcolaTutto();
    const QStringList dopo = totalsAndOpenings(motore);
    QStringList diverse;
    for (int i = 0; i < qMax(prima.size(), dopo.size()); ++i)
        if (prima.value(i) != dopo.value(i))
            diverse << prima.value(i) + QStringLiteral(" -> ") + dopo.value(i);
    return diverse.join(QLatin1Char('\n'));
}

// What a recheck changes, empty when the program asks for one already.
QString unaskedDifferences(ContDoppia* motore)
{
    const bool asked = motore->datiBaseConta.DeveRicalcolareTutto;
    const QString diverse = againstRecalculation(motore);
    return asked ? QString() : diverse;
}

struct Books
{
    Books()
    {
        messaggi.SetTestMode(true);
        gestori.set(&messaggi).set(&impostazioni);
    }
    MsgMgr messaggi;
    ImpostazioniBase impostazioni;
    ScopedManagers gestori;
};

std::unique_ptr<KivCartella> newBook(int tipo)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, tipo, 100);
    o.lingua = QLocale::c();
    return DocumentBuilder(o).programEngine().build();
}

// A new book of the kind `tipo` with an empty chart, typed into through the
// table models.
struct EmptyChart
{
    explicit EmptyChart(int tipo = 100)
        : cartella(newBook(tipo))
        , motore(engineOf(cartella))
    {
        if (!motore)
            return;
        motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->clear();
        conti = std::make_unique<KivTableModel>(motore->tabConti, nullptr);
        mov = std::make_unique<KivTableModel>(motore->tabMov, nullptr);
    }
    Books b;
    std::unique_ptr<KivCartella> cartella;
    ContDoppia* motore;
    std::unique_ptr<KivTableModel> conti;
    std::unique_ptr<KivTableModel> mov;
};

// A date as typed into a cell.
QString typedDate()
{
    return CStringNumero::ConvSNumToIntDate_YearThousand(QStringLiteral("20260110"), QString());
}

// A small chart as a user types it, row by row, the openings typed on the
// account rows before the group rows they add into exist.
QList<Typed> gettingStartedChart()
{
    const auto account = [](const char* id, const char* descrizione, const char* classe,
                             const char* gr, const char* apertura = "") {
        Typed c { { 1011, QLatin1String(id) }, { 1012, QLatin1String(descrizione) } };
        // The opening before the class and group on one row, after them on the others.
        if (*apertura && id[1] == '0')
            c << qMakePair(1024, QLatin1String(apertura));
        c << qMakePair(1013, QLatin1String(classe)) << qMakePair(1014, QLatin1String(gr));
        if (*apertura && id[1] != '0')
            c << qMakePair(1024, QLatin1String(apertura));
        return c;
    };
    const auto group = [](const char* id, const char* descrizione, const char* gr) {
        Typed c { { 1010, QLatin1String(id) }, { 1012, QLatin1String(descrizione) } };
        if (*gr)
            c << qMakePair(1014, QLatin1String(gr));
        return c;
    };
    const auto heading = [](const char* descrizione) {
        return Typed { { 1012, QLatin1String(descrizione) } };
    };
    return {
        heading("ASSETS"),
        account("1000", "Cash", "1", "10", "500.00"),
        account("1020", "Bank", "1", "10", "10000.00"),
        account("1100", "Customers", "1", "10"),
        group("10", "Current assets", "1"),
        account("1500", "Equipment", "1", "1"),
        group("1", "Total assets", "00"),
        heading("LIABILITIES"),
        account("2000", "Suppliers", "2", "2"),
        account("2100", "Bank loan", "2", "2"),
        account("2800", "Equity", "2", "2", "-10500.00"),
        group("2", "Total liabilities", "00"),
        heading("EXPENSES"),
        account("3000", "Purchases", "3", "3"),
        account("3200", "Rent", "3", "3"),
        account("3500", "Wages", "3", "3"),
        group("3", "Total expenses", "02"),
        heading("INCOME"),
        account("4000", "Sales", "4", "4"),
        account("4100", "Services", "4", "4"),
        account("4800", "Interest", "4", "4"),
        group("4", "Total income", "02"),
        group("02", "Profit or loss", "00"),
        group("00", "Difference, zero", ""),
    };
}

// Eight transactions over the chart's accounts, one typed row each.
QList<Typed> gettingStartedTransactions()
{
    const char* righe[][3] = { { "1000", "4000", "120.00" }, { "3000", "1020", "450.50" },
        { "1100", "4100", "800.00" }, { "3200", "1020", "1200.00" }, { "1020", "1100", "800.00" },
        { "3500", "1000", "300.00" }, { "1500", "2000", "2500.00" }, { "1020", "4800", "3.70" } };
    const QString data = typedDate();
    QList<Typed> out;
    for (const auto& riga : righe)
        out << Typed { { 1010, data },
            { 1012, QStringLiteral("Transaction %1").arg(out.size() + 1) },
            { 1350, QLatin1String(riga[0]) }, { 1351, QLatin1String(riga[1]) },
            { 1352, QLatin1String(riga[2]) } };
    return out;
}

// The chart and its transactions typed into a new book; false when a cell
// was refused.
bool typeGettingStarted(EmptyChart& book)
{
    const QList<Typed> chart = gettingStartedChart();
    for (int r = 0; r < chart.size(); ++r)
        if (!typeRow(*book.conti, r, chart.at(r)))
            return false;
    const QList<Typed> movimenti = gettingStartedTransactions();
    for (int r = 0; r < movimenti.size(); ++r)
        if (!typeRow(*book.mov, r, movimenti.at(r)))
            return false;
    return true;
}

// The row of the chart whose Group is `codice`.
int groupRow(ContDoppia* motore, const QString& codice)
{
    for (int r = 0; r < motore->tabConti->GetNrRighe(); ++r)
        if (cell(motore->tabConti, r, 1010) == codice)
            return r;
    return -1;
}

} // namespace

// The Totals table and the group rows kept up to date edit by edit, as a
// full recalculation leaves them.
class ContDoppiaTotalsTest : public QObject
{
    Q_OBJECT

private slots:
    void chartTypedRowByRowKeepsTheTotalsRight_data();
    void chartTypedRowByRowKeepsTheTotalsRight();
    void rowThatIsAlsoAGroupPostsNoOpening_data();
    void rowThatIsAlsoAGroupPostsNoOpening();
    void idChangedOnARowThatIsAlsoAGroupAsksForARecheck();
    void removedRowsLeaveTheGroupRowsRight();
    void groupRowEditsLeaveARecheckOrAskForOne_data();
    void groupRowEditsLeaveARecheckOrAskForOne();
    void randomGroupEditsLeaveARecheckOrAskForOne();
    void exampleCompanyGroupEditsLeaveARecheckOrAskForOne_data();
    void exampleCompanyGroupEditsLeaveARecheckOrAskForOne();
};

void ContDoppiaTotalsTest::chartTypedRowByRowKeepsTheTotalsRight_data()
{
    QTest::addColumn<int>("tipo");
    QTest::newRow("double entry") << 100;
    QTest::newRow("with VAT") << 110;
}

// Openings are typed on the account rows before the group rows they add
// into exist; after every cell the totals are those of a recalculation.
void ContDoppiaTotalsTest::chartTypedRowByRowKeepsTheTotalsRight()
{
    QFETCH(int, tipo);
    EmptyChart book(tipo);
    ContDoppia* motore = book.motore;
    QVERIFY(motore);
    KivTableModel& conti = *book.conti;
    const QList<Typed> chart = gettingStartedChart();
    for (int r = 0; r < chart.size(); ++r)
        for (const auto& c : chart.at(r)) {
            QVERIFY2(typeRow(conti, r, { c }), qPrintable(QString::number(r)));
            const QString diverse = againstRecalculation(motore);
            QVERIFY2(diverse.isEmpty(),
                qPrintable(
                    QStringLiteral("row %1 field %2:\n%3").arg(r).arg(c.first).arg(diverse)));
        }

    KivTableModel& mov = *book.mov;
    const QList<Typed> movimenti = gettingStartedTransactions();
    for (int r = 0; r < movimenti.size(); ++r) {
        QVERIFY2(typeRow(mov, r, movimenti.at(r)), qPrintable(QString::number(r)));
        const QString diverse = againstRecalculation(motore);
        QVERIFY2(diverse.isEmpty(), qPrintable(diverse));
    }
    QCOMPARE(total(motore, QStringLiteral("1"), 1024), QStringLiteral("10500.00"));
    QVERIFY(total(motore, QStringLiteral("00"), 1025).isEmpty());
}

void ContDoppiaTotalsTest::rowThatIsAlsoAGroupPostsNoOpening_data()
{
    QTest::addColumn<Typed>("edits");
    QTest::addColumn<bool>("posted");
    // The last edit asks for a recheck.
    QTest::addColumn<bool>("recheck");
    // Row 1 holds account 1000, class 1, opening 500.
    // Leaving the group gives the row its own sums back only through a
    // recheck, which the program asks for where transactions post to it.
    const QList<QPair<const char*, Typed>> rows {
        { "group code typed on the account", { { 1010, QStringLiteral("9") } } },
        { "group code typed and cleared again",
            { { 1010, QStringLiteral("9") }, { 1010, QString() } } },
        { "opening typed on a row that is also a group",
            { { 1010, QStringLiteral("9") }, { 1024, QStringLiteral("700.00") } } },
        { "class typed on a row that is also a group",
            { { 1010, QStringLiteral("9") }, { 1013, QStringLiteral("2") } } },
        { "class cleared and typed on a row that is also a group",
            { { 1010, QStringLiteral("9") }, { 1013, QString() }, { 1013, QStringLiteral("1") } } },
    };
    for (const bool posted : { false, true })
        for (const auto& row : rows)
            QTest::addRow("%s%s", row.first, posted ? ", with a transaction" : "")
                << row.second << posted
                << (posted && row.second.last() == qMakePair(1010, QString()));
}

// An account row that also holds a group code is a group row to the totals:
// a recalculation posts no opening of it, nor do the edits on the way.
void ContDoppiaTotalsTest::rowThatIsAlsoAGroupPostsNoOpening()
{
    QFETCH(Typed, edits);
    QFETCH(bool, posted);
    QFETCH(bool, recheck);
    EmptyChart book;
    ContDoppia* motore = book.motore;
    QVERIFY(motore);
    KivTableModel& conti = *book.conti;
    QVERIFY(typeRow(conti, 0,
        { { 1011, QStringLiteral("2800") }, { 1013, QStringLiteral("2") },
            { 1014, QStringLiteral("9") }, { 1024, QStringLiteral("-500.00") } }));
    QVERIFY(typeRow(conti, 1,
        { { 1011, QStringLiteral("1000") }, { 1013, QStringLiteral("1") },
            { 1024, QStringLiteral("500.00") } }));
    if (posted) {
        QVERIFY(typeRow(*book.mov, 0,
            { { 1010, typedDate() }, { 1350, QStringLiteral("2800") },
                { 1351, QStringLiteral("1000") }, { 1352, QStringLiteral("3.70") } }));
    }
    QVERIFY(againstRecalculation(motore).isEmpty());
    for (int i = 0; i < edits.size(); ++i) {
        QVERIFY(typeRow(conti, 1, { edits.at(i) }));
        const bool asked = recheck && i == edits.size() - 1;
        QCOMPARE(motore->datiBaseConta.DeveRicalcolareTutto, asked);
        const QString diverse = againstRecalculation(motore);
        QVERIFY2(asked || diverse.isEmpty(), qPrintable(diverse));
    }
}

// The debit and credit of a row that is also a group hold the group's sums,
// so the transactions that post to its old id are looked up.
void ContDoppiaTotalsTest::idChangedOnARowThatIsAlsoAGroupAsksForARecheck()
{
    EmptyChart book;
    ContDoppia* motore = book.motore;
    QVERIFY(motore);
    KivTableModel& conti = *book.conti;
    QVERIFY(typeRow(conti, 0, { { 1011, QStringLiteral("4000") }, { 1013, QStringLiteral("4") } }));
    QVERIFY(typeRow(*book.mov, 0,
        { { 1010, typedDate() }, { 1350, QStringLiteral("4000") },
            { 1352, QStringLiteral("3.70") } }));
    QVERIFY(typeRow(conti, 0, { { 1010, QStringLiteral("00") } }));
    QVERIFY(againstRecalculation(motore).isEmpty());
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    QVERIFY(typeRow(conti, 0, { { 1011, QStringLiteral("1020") } }));
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTutto);
}

// Removing account rows through the model takes their amounts out of the
// group rows at once, and so does bringing them back with undo.
void ContDoppiaTotalsTest::removedRowsLeaveTheGroupRowsRight()
{
    EmptyChart book;
    ContDoppia* motore = book.motore;
    QVERIFY(motore);
    KivTableModel& conti = *book.conti;
    QVERIFY(typeRow(conti, 0,
        { { 1011, QStringLiteral("1000") }, { 1013, QStringLiteral("1") },
            { 1014, QStringLiteral("1") }, { 1024, QStringLiteral("500.00") } }));
    QVERIFY(typeRow(conti, 1,
        { { 1011, QStringLiteral("1020") }, { 1013, QStringLiteral("1") },
            { 1014, QStringLiteral("1") }, { 1024, QStringLiteral("300.00") } }));
    QVERIFY(typeRow(conti, 2, { { 1010, QStringLiteral("1") } }));
    QCOMPARE(cell(motore->tabConti, 2, 1024), QStringLiteral("800.00"));
    QVERIFY(conti.removeRows(0, 1));
    QCOMPARE(cell(motore->tabConti, 1, 1024), QStringLiteral("300.00"));
    QVERIFY(againstRecalculation(motore).isEmpty());
}

void ContDoppiaTotalsTest::groupRowEditsLeaveARecheckOrAskForOne_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("ncd");
    QTest::addColumn<QString>("typed");
    // Field 0: the whole row emptied, as by pasting an empty row over it.
    QTest::newRow("expenses' group code erased") << "3" << 1010 << "";
    QTest::newRow("liabilities' group code erased") << "2" << 1010 << "";
    QTest::newRow("expenses' group code renamed") << "3" << 1010 << "7";
    QTest::newRow("expenses' Gr erased") << "3" << 1014 << "";
    QTest::newRow("expenses' Gr changed") << "3" << 1014 << "00";
    QTest::newRow("expenses' row emptied") << "3" << 0 << "";
    QTest::newRow("profit or loss row emptied") << "02" << 0 << "";
}

// A group row's code or Gr decides where its members' sums go: after the
// edit the tables are those of a recheck, or the program asks for one.
void ContDoppiaTotalsTest::groupRowEditsLeaveARecheckOrAskForOne()
{
    QFETCH(QString, group);
    QFETCH(int, ncd);
    QFETCH(QString, typed);
    EmptyChart book;
    ContDoppia* motore = book.motore;
    QVERIFY(motore);
    QVERIFY(typeGettingStarted(book));
    QVERIFY(againstRecalculation(motore).isEmpty());
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    const int r = groupRow(motore, group);
    QVERIFY(r >= 0);
    if (ncd == 0)
        book.conti->resetRowsConUndo({ book.conti->index(r, 0) }, AppText::UNDO_RIGHECANCELLA);
    else
        QVERIFY(typeRow(*book.conti, r, { { ncd, typed } }));
    const QString diverse = unaskedDifferences(motore);
    QVERIFY2(diverse.isEmpty(), qPrintable(diverse));
}

// Random edits of group codes, Gr, ids, openings and whole rows of the typed
// chart: after each one the tables are those of a recheck, or the program
// asks for one.
void ContDoppiaTotalsTest::randomGroupEditsLeaveARecheckOrAskForOne()
{
    EmptyChart book;
    ContDoppia* motore = book.motore;
    QVERIFY(motore);
    QVERIFY(typeGettingStarted(book));
    KivTableModel& conti = *book.conti;
    KDTabDati* tabella = motore->tabConti;
    const QStringList codici { QString(), QStringLiteral("1"), QStringLiteral("10"),
        QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("02"),
        QStringLiteral("00"), QStringLiteral("7") };
    const QStringList conto { QString(), QStringLiteral("1000"), QStringLiteral("3000"),
        QStringLiteral("4100"), QStringLiteral("9000") };
    QRandomGenerator rng(20261231);
    const auto pick = [&rng](const QStringList& l) { return l.at(rng.bounded(l.size())); };
    int compared = 0;
    for (int step = 0; step < 300; ++step) {
        const int r = rng.bounded(tabella->GetNrRighe());
        const int op = rng.bounded(8);
        QString what;
        if (op < 3) {
            const QString codice = pick(codici);
            what = QStringLiteral("Group %1").arg(codice);
            QVERIFY(typeRow(conti, r, { { 1010, codice } }));
        } else if (op < 5) {
            const QString codice = pick(codici);
            what = QStringLiteral("Gr %1").arg(codice);
            QVERIFY(typeRow(conti, r, { { 1014, codice } }));
        } else if (op == 5) {
            const QString id = pick(conto);
            what = QStringLiteral("Account %1").arg(id);
            // An id another row holds is refused: nothing changed.
            typeRow(conti, r, { { 1011, id } });
        } else if (op == 6) {
            what = QStringLiteral("row emptied");
            conti.resetRowsConUndo({ conti.index(r, 0) }, AppText::UNDO_RIGHECANCELLA);
        } else {
            // Another row's content over this one, as a paste of a row does.
            const int from = rng.bounded(tabella->GetNrRighe());
            what = QStringLiteral("row %1 copied over it").arg(from);
            TipoRiga riga;
            QVERIFY(tabella->RigaGet(from, riga));
            riga.CampoDatiSet(1011, QString());
            book.cartella->TabDatiSalvaRigaConUndoEConNotify(tabella, r, riga);
            book.cartella->ChangeNotifyAfterCommand(true);
        }
        if (!motore->datiBaseConta.DeveRicalcolareTutto)
            ++compared;
        const QString diverse = unaskedDifferences(motore);
        QVERIFY2(diverse.isEmpty(),
            qPrintable(
                QStringLiteral("step %1, row %2, %3:\n%4").arg(step).arg(r).arg(what, diverse)));
    }
    // Most steps must reach the comparison, or the walk checks nothing.
    QVERIFY2(compared >= 150, qPrintable(QString::number(compared)));
}

void ContDoppiaTotalsTest::exampleCompanyGroupEditsLeaveARecheckOrAskForOne_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("paste");
    QTest::newRow("revenue's group code erased") << "3" << false;
    QTest::newRow("liabilities' group code erased") << "20" << false;
    QTest::newRow("empty row pasted over revenue's") << "3" << true;
}

// The example company book as a new user edits it: its Profit or loss and
// difference rows are those of a recheck after the edit.
void ContDoppiaTotalsTest::exampleCompanyGroupEditsLeaveARecheckOrAskForOne()
{
    QFETCH(QString, group);
    QFETCH(bool, paste);
    QTemporaryDir examples;
    QVERIFY(examples.isValid());
    cartmgrtest::ManagerFixture f;
    QString error;
    QVERIFY2(ExampleBooks::Scrivi(examples.path(), &error), qPrintable(error));
    KivCartella* books = f.mgr->LeggiDaFile(
        QDir(examples.path()).filePath(QStringLiteral("en/company-vat.ac2")), QString(), false);
    QVERIFY(books);
    const auto release = qScopeGuard([&f, books]() { f.mgr->RilasciaKivCartella(books, false); });
    auto* motore = qobject_cast<ContDoppia*>(books->GetKivAction());
    QVERIFY(motore);
    QVERIFY(againstRecalculation(motore).isEmpty());
    KivTableModel conti(motore->tabConti, nullptr);
    const int r = groupRow(motore, group);
    QVERIFY(r >= 0);
    if (paste) {
        // The chart has no empty row: one at its end to copy.
        const int vuota = motore->tabConti->GetNrRighe();
        motore->tabConti->RigaAppend();
        conti.copyToClipboard(vuota, vuota, 0, conti.columnCount() - 1);
        QModelIndex fine;
        QCOMPARE(conti.pasteFromClipboard(conti.index(r, 0), QItemSelection(), fine, false),
            int(KivTableModel::pasteOk));
        QVERIFY(cell(motore->tabConti, r, 1010).isEmpty());
    } else {
        QVERIFY(typeRow(conti, r, { { 1010, QString() } }));
    }
    const QString diverse = unaskedDifferences(motore);
    QVERIFY2(diverse.isEmpty(), qPrintable(diverse));
}

KIVARA_REGISTER_TEST(ContDoppiaTotalsTest)
#include "tst_contdoppia_totali.moc"
