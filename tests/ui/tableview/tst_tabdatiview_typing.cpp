// Typing into the grid must reach a document exactly as writing the same
// values through the table's checked write does, and every typed step must
// undo.
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "system/languagedll.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

namespace {

constexpr int Transactions = 103;
// The order matters: cells are typed in this sequence with Tab between them, and Return ends the
// last one. The names are the XML names by which the columns are looked up, and the prefix
// "Account" decides which fields get an account number.
const QStringList FieldNames { QStringLiteral("Date"), QStringLiteral("Doc"),
    QStringLiteral("Description"), QStringLiteral("AccountDebit"), QStringLiteral("AccountCredit"),
    QStringLiteral("Amount") };

// One cell to fill: the column's number in the table and the text for it. The text is kept in the
// typed form because the written document has to start from the same keystrokes and convert them
// itself.
struct Entry
{
    int ncd;
    // As the user types it: the editor form.
    QString typed;
};
using Transaction = QList<Entry>;

const LangModule* language()
{
    return LanguageDll::GetInstance()->GetActiveLanguageModule();
}

// Builds the same transactions for the same seed, so a failing run can be repeated. The column's
// type decides the form of each text; the table is read for its column definitions and not
// changed.
QList<Transaction> randomTransactions(KDTabDati* table, quint32 seed, int count)
{
    QRandomGenerator random(seed);
    const QStringList accounts { QStringLiteral("1000"), QStringLiteral("1020"),
        QStringLiteral("2000"), QStringLiteral("3000"), QStringLiteral("6000") };
    QList<Transaction> out;
    for (int i = 0; i < count; ++i) {
        Transaction t;
        for (const QString& name : FieldNames) {
            const int ncd = table->GetColonnaNcdByXmlName(name);
            const TipoColonna column = table->GetColonna(ncd);
            QString typed;
            switch (column.GetDefCampo().tipo) {
            case TVC_DATA: {
                // bounded(365) gives 0 to 364, and 2024 is a leap year, so the dates run from 1
                // January to 30 December 2024.
                const QDate date = QDate(2024, 1, 1).addDays(random.bounded(365));
                typed = column.GetDefCampo().ConvertiPerInputDati(
                    date.toString(QStringLiteral("yyyyMMdd")), language());
                break;
            }
            case TVC_IMPORTO:
                // The whole part runs from 1 to 9999, so an amount is never zero, and the cents
                // are padded to two digits: 42 and 7 give "42.07".
                typed = QStringLiteral("%1.%2")
                            .arg(1 + random.bounded(9999))
                            .arg(random.bounded(100), 2, 10, QLatin1Char('0'));
                break;
            default:
                // Account fields draw from the fixed list above; other texts name their
                // transaction, as "t0x512" for the first one.
                typed = name.startsWith(QLatin1String("Account"))
                    ? accounts.at(random.bounded(accounts.size()))
                    : QStringLiteral("t%1x%2").arg(i).arg(random.bounded(1000));
                break;
            }
            t.append({ ncd, typed });
        }
        out.append(t);
    }
    return out;
}

// Every table of the document, row by row, field by field, with the row's
// error state: what the two ways of writing must agree on.
QStringList snapshot(KivCartella& doc)
{
    QStringList out;
    for (KDTabDati* table : doc.GetTabDatiList(false, true)) {
        const ColonnaList& campi = table->GetVisteList().GetListaCampi();
        for (int r = 0; r < table->GetNrRighe(); ++r) {
            QStringList cells;
            for (int c = 0; c < campi.length(); ++c) {
                QString value;
                table->CampoDatiGet(r, campi.GetColonnaAtPosition(c).GetNrCampoDati(), value);
                cells.append(value);
            }
            // A line reads "103/0 e0: a|b|c": table id, row, error state, cells. The cells are
            // filled in last, so a percent sign in a value cannot be taken for a placeholder.
            out.append(QStringLiteral("%1/%2 e%3: %4")
                           .arg(table->GetId())
                           .arg(r)
                           .arg(int(table->GetTipoErroreRiga(r)))
                           .arg(cells.join(QLatin1Char('|'))));
        }
    }
    return out;
}

QStringList messagesOf(const MsgMgr& messages, KivCartella* doc)
{
    // Both documents report to the same message manager, so the list is asked for one document at
    // a time. Value and text go into a single arg call, which keeps a "%4" inside a value from
    // being replaced.
    QStringList out;
    for (const TipoMessaggio& m : messages.GetListaMessaggi(doc))
        out.append(
            QStringLiteral("%1:%2 %3 %4").arg(m.nrRiga).arg(m.nrColonna).arg(m.valore, m.testo));
    return out;
}

} // namespace

class TabDatiViewTypingTest : public QObject
{
    Q_OBJECT

private slots:
    void typedEqualsWritten_data();
    void typedEqualsWritten();
    void dateEditorShowsTheDateAsTheGridDoes();
    void amountThatIsNoNumberIsRefused_data();
    void amountThatIsNoNumberIsRefused();
};

void TabDatiViewTypingTest::typedEqualsWritten_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 1u, 7u, 2024u })
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Two documents built alike receive the same texts, one through key presses in the grid, the other
// through the table's write, cell by cell in step. They must end with equal contents, error states
// and messages; afterwards the typed one is undone back to its start.
void TabDatiViewTypingTest::typedEqualsWritten()
{
    QFETCH(quint32, seed);
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    // The largest history limit is set before the documents are built, because the end of the test
    // takes back 24 steps, one for each typed cell.
    settings.MaxUndo = StoriaUndo::NrMaxUndoLimite;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    const auto typedDoc = DocumentBuilder().programEngine().build();
    const auto writtenDoc = DocumentBuilder().programEngine().build();
    QVERIFY(typedDoc && writtenDoc);
    KDTabDati* typedTable = typedDoc->GetTabDati(Transactions);
    KDTabDati* writtenTable = writtenDoc->GetTabDati(Transactions);
    QVERIFY(typedTable && writtenTable);
    const QStringList before = snapshot(*typedDoc);
    // Equal starting points are a precondition: without them the comparison after typing would say
    // nothing about the two ways of writing.
    QCOMPARE(snapshot(*writtenDoc), before);

    // Four transactions of six fields: within what the history keeps.
    const QList<Transaction> transactions = randomTransactions(typedTable, seed, 4);

    TabDatiView view(typedTable, nullptr);
    view.resize(1200, 600);
    view.show();
    KivTableView* grid = view.GetTableView();
    KivTableModel* model = view.GetKivTableModel();
    const int stepsBefore = typedDoc->GetStoriaUndo().GetUndoCount();
    int typedSteps = 0;
    for (const Transaction& t : transactions) {
        // Each transaction goes on the empty bottom line.
        const int row = typedTable->GetNrRighe();
        // The model shows one row more than the table has, and that extra line has the index
        // GetNrRighe(). The row is read once per transaction, since the table grows by it while
        // its cells are typed.
        QCOMPARE(model->rowCount(), row + 1);
        for (int i = 0; i < t.size(); ++i) {
            const QModelIndex cell = model->indexNcd(row, t.at(i).ncd);
            const QModelIndex target = model->index(row, cell.column());
            grid->setCurrentIndex(target);
            const QString text = t.at(i).typed;
            // The first key goes to the grid, which must open the editor with it; the rest goes to
            // the editor. For "1000" the grid gets "1" and the editor "000".
            QTest::keyClick(grid, text.at(0).toLatin1());
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(target));
            QVERIFY2(editor, qPrintable(QStringLiteral("no editor at %1").arg(t.at(i).ncd)));
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, i + 1 < t.size() ? Qt::Key_Tab : Qt::Key_Return);
            // Tab or Return must have closed the editor before the two documents are compared; an
            // editor still open would mean a value not yet committed.
            QVERIFY(!grid->indexWidget(target));
            ++typedSteps;

            // The same value written through the table's checked write.
            if (row >= writtenTable->GetNrRighe())
                QVERIFY(writtenTable->RigaAppend());
            // The typed text is in the editor's form, so it is converted to the stored form by the
            // column's own definition, in the same language that produced the typed dates.
            QString value = writtenTable->GetColonna(t.at(i).ncd)
                                .GetDefCampo()
                                .ConvertiFromInputDati(text, language());
            writtenTable->CampoDatiSet(row, t.at(i).ncd, value);
            writtenDoc->ChangeNotifyAfterCommand(true);
        }
    }
    QCOMPARE(typedTable->GetNrRighe(), writtenTable->GetNrRighe());
    QCOMPARE(snapshot(*typedDoc), snapshot(*writtenDoc));
    QCOMPARE(messagesOf(messages, typedDoc.get()), messagesOf(messages, writtenDoc.get()));
    // Guards against an empty success: two documents that had both ignored the input would be
    // equal as well.
    QVERIFY(snapshot(*typedDoc) != before);

    // One step per typed cell, and all of them take the books back.
    QCOMPARE(typedDoc->GetStoriaUndo().GetUndoCount(), stepsBefore + typedSteps);
    // Each call must find a step to undo; after the last one the snapshot, error states included,
    // has to match the one taken before typing.
    for (int i = 0; i < typedSteps; ++i)
        QVERIFY(typedDoc->GetStoriaUndo().UndoOperazione());
    QCOMPARE(snapshot(*typedDoc), before);
    // The model has to follow the undo too: the added rows are gone, and the empty bottom line is
    // still there.
    QCOMPARE(model->rowCount(), typedTable->GetNrRighe() + 1);
}

// With no locale set (LANG=C) a date cell opens for editing in the form the
// grid shows ("5 Jan 2024"), not as eight digits, and reads back unchanged.
void TabDatiViewTypingTest::dateEditorShowsTheDateAsTheGridDoes()
{
    // Set before the document and the view are made, and, being declared first, it outlasts both.
    const RegionalSetup c(QStringLiteral("C"));
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    const auto doc = DocumentBuilder().programEngine().build();
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(Transactions);
    const int ncd = table->GetColonnaNcdByXmlName(QStringLiteral("Date"));
    QString date = QStringLiteral("20240105");
    QVERIFY(table->CampoDatiSet(0, ncd, date));
    TabDatiView view(table, nullptr);
    view.resize(1200, 600);
    view.show();
    KivTableView* grid = view.GetTableView();
    const QModelIndex cell = view.GetKivTableModel()->indexNcd(0, ncd);
    QVERIFY(cell.isValid());
    const QString shown = cell.data(Qt::DisplayRole).toString();
    // Checks the grid's own form first. Otherwise the comparison with the editor would also pass
    // if both showed eight digits.
    QVERIFY2(shown.contains(QLatin1String("Jan")), qPrintable(shown));
    grid->setCurrentIndex(cell);
    // Opened by a call and not by a key, as a typed character would change the text that is to be
    // compared with the grid's.
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    QVERIFY(editor);
    QCOMPARE(editor->text(), shown);
    // Return commits the untouched text, so "5 Jan 2024" has to be read back as 20240105; a form
    // that could be shown but not read would change the stored date here.
    QTest::keyClick(editor, Qt::Key_Return);
    QString stored;
    table->CampoDatiGet(0, ncd, stored);
    QCOMPARE(stored, QStringLiteral("20240105"));
}

void TabDatiViewTypingTest::amountThatIsNoNumberIsRefused_data()
{
    // "stored" is what the cell must hold afterwards. The cell starts at 1000.00, so that value in
    // a row means the text is refused; an accepted text must therefore never come to 1000.00.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A letter O for a zero, a letter before the digits, a sign inside, two
    // decimal marks: the reading would keep some of the digits.
    QTest::newRow("letter O for a zero") << "1O00.00" << "1000.00";
    QTest::newRow("letter before") << "V81" << "1000.00";
    QTest::newRow("minus inside") << "10-5" << "1000.00";
    QTest::newRow("two decimal marks") << "1,234.56" << "1000.00";
    QTest::newRow("currency sign") << "$12" << "1000.00";
    // Without the "#" this would read as 1000, the value already in the cell, so here the message
    // has to show the refusal and not the value.
    QTest::newRow("punctuation inside") << "1#000" << "1000.00";
    QTest::newRow("closing bracket") << "5)" << "1000.00";
    // The user's form: de_CH groups with an apostrophe and has a point.
    QTest::newRow("plain") << "250.5" << "250.50";
    QTest::newRow("grouped") << "1'250.50" << "1250.50";
    // A sum is worked out before it is stored: 100+50 becomes 150.00.
    QTest::newRow("expression") << "100+50" << "150.00";
}

// A pasted amount that is no number in the user's form is refused with a
// message on the cell, which keeps its value; typed, the same.
void TabDatiViewTypingTest::amountThatIsNoNumberIsRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const RegionalSetup swiss(QStringLiteral("de_CH"));
    MsgMgr messages;
    messages.SetTestMode(true);
    ImpostazioniBase settings;
    ScopedManagers managers;
    managers.set(&messages).set(&settings);
    const auto doc = DocumentBuilder().programEngine().build();
    QVERIFY(doc);
    KDTabDati* table = doc->GetTabDati(Transactions);
    const int ncd = table->GetColonnaNcdByXmlName(QStringLiteral("Amount"));
    QString amount = QStringLiteral("1000.00");
    QVERIFY(table->CampoDatiSet(0, ncd, amount));
    TabDatiView view(table, nullptr);
    view.resize(1200, 600);
    view.show();
    KivTableView* grid = view.GetTableView();
    KivTableModel* model = view.GetKivTableModel();
    const QModelIndex cell = model->indexNcd(0, ncd);
    QVERIFY(cell.isValid());
    const bool refused = stored == QLatin1String("1000.00");
    // Collects the messages on row 0 of the Amount column, each with the value it complains about,
    // so that the refused text can be looked for. It reads the list anew at each call because the
    // paste below may add to it.
    const auto cellMessages = [&] {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi(doc.get()))
            if (m.nrRiga == 0 && m.nrColonna == ncd)
                out << m.testo + QLatin1Char(' ') + m.valore;
        return out;
    };

    // The editor takes every key, a full stop as the system decimal point:
    // a key it dropped would make the text another figure ("1O00.00" as
    // 100.00). The whole text reaches the cell's check.
    QString taken = typed;
    // What the editor should show: where the system's decimal point is a comma, a typed "250.5"
    // appears as "250,5"; elsewhere the text stays as it is.
    taken.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    QVERIFY(editor);
    // The editor opens with the cell's present amount, which has to go or the keys would be added
    // to it.
    editor->clear();
    QTest::keyClicks(editor, typed);
    QCOMPARE(editor->text(), taken);
    QTest::keyClick(editor, Qt::Key_Return);
    QString value;
    table->CampoDatiGet(0, ncd, value);
    QCOMPARE(value, stored);
    const QStringList named = cellMessages();
    // A refusal gives exactly one message, and it carries the whole entered text and not a
    // shortened one. An accepted text gives none.
    if (refused)
        QVERIFY2(named.size() == 1 && named.at(0).contains(taken), qPrintable(named.join('\n')));
    else
        QVERIFY2(named.isEmpty(), qPrintable(named.join('\n')));

    // Pasted, the same.
    const int namedBefore = cellMessages().size();
    // Back to the starting value: after an accepted "250.5" the cell already holds 250.50, and a
    // paste that did nothing would pass unnoticed.
    QString back = QStringLiteral("1000.00");
    QVERIFY(table->CampoDatiSet(0, ncd, back));
    const QModelIndex pasteAt = model->indexNcd(0, ncd);
    QGuiApplication::clipboard()->setText(typed);
    QModelIndex last;
    model->pasteFromClipboard(pasteAt, QItemSelection(), last, false);
    table->CampoDatiGet(0, ncd, value);
    QCOMPARE(value, stored);
    // The message from typing stays in the list, so a refused paste takes the count from 1 to 2,
    // while an accepted one leaves it at 0.
    QVERIFY2(cellMessages().size() == namedBefore + (refused ? 1 : 0),
        qPrintable(cellMessages().join('\n')));
}

KIVARA_REGISTER_TEST(TabDatiViewTypingTest)
#include "tst_tabdatiview_typing.moc"
