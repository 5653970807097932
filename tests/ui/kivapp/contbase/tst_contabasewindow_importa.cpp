/*
 * Drives the import command of the accounting windows through its dialogs and compares the table
 * of transactions it leaves behind. Generators turn one list of movements into tab or semicolon
 * text, Book supplies a fresh accounting file with one row of its own, and importThroughWindow
 * answers the dialogs and tells whether the options dialog was reached. dump then flattens the
 * table to strings, so imports of different forms can be compared as lists. Fresh books keep the
 * runs apart; the last test imports twice into one book on purpose, to meet its own rows as
 * duplicates.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/iimportamovprompt.h"
#include "base/services/imessageprompt.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/contbase/contbase.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/contbase/cassabasewindow.h"
#include "ui/kivapp/contbase/dlgimportaincontabilita.h"
#include "ui/kivapp/contbase/dlgimportamov.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"
#include "ui/prompt/dialogimportamovprompt.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

enum : int { Date = 1010, Description = 1012, Debit = 1350, Credit = 1351, Amount = 1352 };

// Everything is kept as text: date as eight digits, year first, amount with a point and two
// decimals.
struct Movement
{
    QString date;
    QString description;
    QString debit;
    QString credit;
    QString amount;
};

// Twenty movements between four accounts over January 2023.
QList<Movement> movements()
{
    QList<Movement> out;
    const char* const accounts[] = { "1000", "2000", "3000", "4000" };
    // i = 0 gives 20230101, 1000 to 2000, 10.00; i = 19 gives 20230120, 4000 to 1000, 67.33. The
    // cents are padded, as in 13.07 for i = 1, and debit and credit never coincide.
    for (int i = 0; i < 20; ++i)
        out.append({ QStringLiteral("202301%1").arg(1 + i, 2, 10, QLatin1Char('0')),
            QStringLiteral("Movement %1").arg(i), QLatin1String(accounts[i % 4]),
            QLatin1String(accounts[(i + 1) % 4]),
            QStringLiteral("%1.%2").arg(10 + i * 3).arg(i * 7 % 100, 2, 10, QLatin1Char('0')) });
    return out;
}

// Form 0 turns 20230105 into 2023-01-05, form 1 into 05.01.2023; other values return it unchanged.
// The input must be eight digits, as it is cut by position.
QString dated(const QString& date, int form)
{
    const QString y = date.left(4), m = date.mid(4, 2), d = date.right(2);
    switch (form) {
    case 0:
        return y + QLatin1Char('-') + m + QLatin1Char('-') + d;
    case 1:
        return d + QLatin1Char('.') + m + QLatin1Char('.') + y;
    default:
        return date;
    }
}

// Double entry by column names; income and expense as Income, Account and
// ContraAccount (a debit is income on its account).
QByteArray columnsText(bool doubleEntry)
{
    // Only the header follows the kind of book; the rows are the same text, so the debit account
    // falls under Account and the credit account under Category.
    QByteArray text = doubleEntry ? "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
                                  : "Date\tDescription\tAccount\tCategory\tIncome\n";
    for (const Movement& m : movements())
        text += QStringList { dated(m.date, 0), m.description, m.debit, m.credit, m.amount }
                    .join(QLatin1Char('\t'))
                    .toUtf8()
            + '\n';
    return text;
}

QByteArray incomeExpenseText(bool header, int dateForm, bool withAccounts)
{
    QByteArray text;
    if (header)
        text = withAccounts ? "Date;Description;Income;Expenses;Account;ContraAccount\n"
                            : "Date;Description;Income;Expenses\n";
    for (const Movement& m : movements()) {
        // The amount goes under Income and Expenses stays empty: 2023-01-01;Movement
        // 0;10.00;;1000;2000 with accounts, and without them the line ends after the separator
        // that follows Income.
        QStringList fields { dated(m.date, dateForm), m.description, m.amount, QString() };
        if (withAccounts)
            fields << m.debit << m.credit;
        text += fields.join(QLatin1Char(';')).toUtf8() + '\n';
    }
    return text;
}

// The transactions of a file, row by row, every field.
QStringList dump(KDTabDati* table)
{
    QStringList out;
    for (int r = 0; r < table->GetNrRighe(); ++r) {
        TipoRiga row;
        table->RigaGet(r, row);
        QStringList fields;
        // The column number goes in with the value, so a right value in the wrong column also
        // shows as a difference.
        for (const ContCampo::Voce c : row.contDati)
            fields << QStringLiteral("%1=%2").arg(c.ncd).arg(c.valore);
        out << fields.join(QLatin1Char(' '));
    }
    return out;
}

struct Book : LibroContabile
{
    explicit Book(const OpzioniCreaCartella& options)
        : LibroContabile(options)
    {
        // The constructor cannot report a failure, so it stops here before using the missing
        // engine; tests call valido() for that.
        if (!motore)
            return;
        gestori.set(&manager);
        // One known row remains, so an import of n movements must give n + 1 rows, with the
        // imported ones starting at index 1.
        svuota(motore->tabMov);
        aggiungi(motore->tabMov, { { Date, "20221231" }, { Description, "before" } });
        for (const char* conto : { "1000", "2000", "3000", "4000" })
            aggiungi(motore->tabConti,
                { { 1011, conto }, { 1012, QStringLiteral("Account ") + conto } });
        // The import has to be undoable: the first test takes it back in one step.
        cartella->GetStoriaUndo().SetNrMaxUndo(20);
    }
    KivCartMgr manager;
};

OpzioniCreaCartella incomeExpense()
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(110, 100, 100);
    o.lingua = QLocale::c();
    return o;
}

// Runs the window's import: the kind, the source, the file (none for the
// clipboard) and "Import to accounting" accepted as offered, with the
// transactions already in the file left out when `excludeCopies`.
bool importThroughWindow(
    ContaBaseWindow& window, int kind, const QString& path, bool excludeCopies = false)
{
    QAction* import = window.findChild<QAction*>(QStringLiteral("importaAction"));
    if (!import)
        return false;
    bool sawOptions = false;
    // The clipboard leaves out the file dialog, so two dialogs are to be answered instead of
    // three.
    const int modals = path.isEmpty() ? 2 : 3;
    answerEachModal(&window, modals, [&](QWidget* modal, int index) {
        if (auto* first = qobject_cast<DlgImportaInContabilita*>(modal)) {
            auto* tipo = first->findChild<QComboBox*>(QStringLiteral("tipo"));
            tipo->setCurrentIndex(tipo->findData(kind));
            first->findChild<QCheckBox*>(QStringLiteral("clipboard"))->setChecked(path.isEmpty());
            first->findChild<QCheckBox*>(QStringLiteral("utf8"))->setChecked(true);
            // Queued, so the dialog closes after this answer has returned and not in the middle of
            // it.
            QMetaObject::invokeMethod(first, "accept", Qt::QueuedConnection);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(path);
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
        } else if (auto* options = qobject_cast<DlgImportaMov*>(modal)) {
            // The result is true only if this dialog came up with the right title; a run that
            // stops earlier leaves it false.
            sawOptions = options->windowTitle() == QLatin1String("Import to accounting");
            // The files hold no document numbers; none is proposed to them.
            if (auto* doc = options->findChild<QComboBox*>(QStringLiteral("startDoc")))
                doc->setCurrentIndex(doc->findData(QString()));
            if (excludeCopies)
                options->findChild<QCheckBox*>(QStringLiteral("excludeCopies"))->setChecked(true);
            QMetaObject::invokeMethod(options, "accept", Qt::QueuedConnection);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // An unexpected dialog is rejected so that the run ends instead of waiting for an
            // answer.
            Q_UNUSED(index)
            dialog->reject();
        }
    });
    import->trigger();
    return sawOptions;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// Records the text of each message dialog the message manager shows.
class RecordingPrompt : public IMessagePrompt
{
public:
    explicit RecordingPrompt(QStringList* shown)
        : shown(shown)
    {
    }
    bool ShowMessage(const TipoMessaggio& m) override
    {
        shown->append(m.testo);
        return false;
    }

private:
    // Not owned: the list belongs to the test, which reads it after the import.
    QStringList* shown;
};

} // namespace

// The accounting windows' import of transactions from text, tried as a user
// would: the same movements give the same table whatever form they come in.
class ContaBaseWindowImportaTest : public QObject
{
    Q_OBJECT

private slots:
    // Set is static, so the prompt would outlive a test function if cleanup did not clear it.
    void init() { IImportaMovPrompt::Set(std::make_unique<DialogImportaMovPrompt>()); }
    void cleanup() { IImportaMovPrompt::Set(nullptr); }
    void doubleEntryColumnsAndIncomeExpenseGiveOneTable();
    void incomeExpenseBookColumnsAndIncomeExpenseGiveOneTable();
    void incomeExpenseTextWithAndWithoutHeader();
    void bankStatementInMt940AndCamtGivesOneTable();
    void everyMessageOfAnImportShowsItsDialog();
};

void ContaBaseWindowImportaTest::doubleEntryColumnsAndIncomeExpenseGiveOneTable()
{
    QTemporaryDir dir;
    const QString columns = dir.filePath(QStringLiteral("columns.txt"));
    QVERIFY(writeFile(columns, columnsText(true)));

    Book first(LibroContabile::opzioniDoppiaIva());
    QVERIFY(first.valido());
    const QStringList before = dump(first.motore->tabMov);
    DoppiaBaseWindow window(first.cartella.get(), nullptr);
    QVERIFY(
        importThroughWindow(window, DlgImportaInContabilita::MovimentiConIntestazione, columns));
    const QStringList imported = dump(first.motore->tabMov);
    QCOMPARE(imported.size(), 21);

    Book second(LibroContabile::opzioniDoppiaIva());
    DoppiaBaseWindow other(second.cartella.get(), nullptr);
    // The clipboard must be filled before the import opens; an empty path then makes
    // importThroughWindow tick the clipboard box. The text has the same movements with semicolons
    // and accounts.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(incomeExpenseText(true, 0, true)));
    QVERIFY(importThroughWindow(other, DlgImportaInContabilita::EntrateUscite, QString()));
    QCOMPARE(dump(second.motore->tabMov), imported);

    // One step must remove all twenty rows, which shows that the import is a single operation.
    first.cartella->GetStoriaUndo().UndoOperazione();
    QCOMPARE(dump(first.motore->tabMov), before);
}

void ContaBaseWindowImportaTest::incomeExpenseBookColumnsAndIncomeExpenseGiveOneTable()
{
    QTemporaryDir dir;
    const QString columns = dir.filePath(QStringLiteral("columns.txt"));
    QVERIFY(writeFile(columns, columnsText(false)));
    const QString lines = dir.filePath(QStringLiteral("lines.csv"));
    QVERIFY(writeFile(lines, incomeExpenseText(true, 0, true)));

    Book first(incomeExpense());
    QVERIFY(first.valido());
    CassaBaseWindow window(first.cartella.get(), nullptr);
    QVERIFY(
        importThroughWindow(window, DlgImportaInContabilita::MovimentiConIntestazione, columns));
    const QStringList imported = dump(first.motore->tabMov);
    QCOMPARE(imported.size(), 21);

    Book second(incomeExpense());
    CassaBaseWindow other(second.cartella.get(), nullptr);
    QVERIFY(importThroughWindow(other, DlgImportaInContabilita::EntrateUscite, lines));
    QCOMPARE(dump(second.motore->tabMov), imported);
}

void ContaBaseWindowImportaTest::incomeExpenseTextWithAndWithoutHeader()
{
    // Form 1 writes day before month: 02.01.2023 has to be 2 January, which a month-first region
    // would read as 1 February.
    RegionalSetup regional(QStringLiteral("de_CH"));
    QTemporaryDir dir;
    QStringList reference;
    for (int form = 0; form < 3; ++form) {
        for (const bool header : { true, false }) {
            // The flag prints as 1 or 0, so f01.txt is form 0 with a header and the six files do
            // not overwrite each other.
            const QString path = dir.filePath(QStringLiteral("f%1%2.txt").arg(form).arg(header));
            QVERIFY(writeFile(path, incomeExpenseText(header, form, false)));
            Book book(incomeExpense());
            CassaBaseWindow window(book.cartella.get(), nullptr);
            QVERIFY(importThroughWindow(window, DlgImportaInContabilita::EntrateUscite, path));
            const QStringList table = dump(book.motore->tabMov);
            QCOMPARE(table.size(), 21);
            // The first file, ISO dates with header, sets the reference for the five that follow.
            if (reference.isEmpty())
                reference = table;
            QCOMPARE(table, reference);
        }
    }
    // Six equal tables could all be wrong in the same way, so one date is checked by value. Row 0
    // is the book's own, row 1 the first movement.
    QVERIFY2(reference.at(1).contains(QLatin1String("1010=20230101")), qPrintable(reference.at(1)));
}

void ContaBaseWindowImportaTest::bankStatementInMt940AndCamtGivesOneTable()
{
    const QString folder = TestSuite::getInstance()->getTestBaseDir() + QLatin1String("statements/");
    QStringList tables;
    for (const char* file : { "statement.mt940", "statement.camt053.xml" }) {
        Book book(LibroContabile::opzioniDoppiaIva());
        QVERIFY(book.valido());
        DoppiaBaseWindow window(book.cartella.get(), nullptr);
        QVERIFY(importThroughWindow(
            window, DlgImportaInContabilita::EstrattoBancario, folder + QLatin1String(file)));
        KDTabDati* table = book.motore->tabMov;
        QCOMPARE(table->GetNrRighe(), 9);
        QStringList rows;
        for (int r = 1; r < table->GetNrRighe(); ++r) {
            QStringList fields;
            // Only these columns must agree between the two formats; differences elsewhere in a
            // row are not looked at.
            for (const int ncd : { Date, Description, Debit, Credit, Amount })
                fields << book.cella(table, r, ncd);
            rows << fields.join(QLatin1Char('|'));
        }
        tables << rows.join(QLatin1Char('\n'));
        // Opening balance and movements give the closing balance.
        for (const TipoMessaggio& m : book.messaggi.GetListaMessaggi())
            QVERIFY2(!m.testo.contains(QLatin1String("change of balance")), qPrintable(m.testo));
    }
    QCOMPARE(tables.at(1), tables.at(0));
    // Checked by value as well: money received has [A] as debit and [CA] as credit, money paid has
    // them the other way round.
    QVERIFY2(tables.at(0).startsWith(QLatin1String("20230103|Sales Miller|[A]|[CA]|250.00\n"
                                                   "20230105|Rent|[CA]|[A]|120.50")),
        qPrintable(tables.at(0)));
}

// An import is no check of the whole file: each transaction it leaves out as
// already there shows its own dialog, and none is only counted in the panel.
void ContaBaseWindowImportaTest::everyMessageOfAnImportShowsItsDialog()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("referenced.txt"));
    QByteArray text = "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tExternalReference\n";
    // Each arg call fills the lowest marker wherever it occurs, so the first puts i into date,
    // description and reference. i = 3 gives 2023-01-03, Payment 3, 30.00, REF3.
    for (int i = 1; i <= 3; ++i)
        text += QStringLiteral("2023-01-0%1\tPayment %1\t1000\t2000\t%2.00\tREF%1\n")
                    .arg(i)
                    .arg(i * 10)
                    .toUtf8();
    QVERIFY(writeFile(path, text));
    Book book(LibroContabile::opzioniDoppiaIva());
    QVERIFY(book.valido());
    DoppiaBaseWindow window(book.cartella.get(), nullptr);
    QVERIFY(importThroughWindow(window, DlgImportaInContabilita::MovimentiConIntestazione, path));
    QCOMPARE(book.motore->tabMov->GetNrRighe(), 4);

    QStringList shown;
    book.messaggi.SetSuonoOn(false);
    book.messaggi.SetMessagePrompt(std::make_unique<RecordingPrompt>(&shown));
    // The first import's messages are dropped, so the counts below belong to the repeated one.
    book.messaggi.ClearList(true);
    QVERIFY(
        importThroughWindow(window, DlgImportaInContabilita::MovimentiConIntestazione, path, true));
    QCOMPARE(book.motore->tabMov->GetNrRighe(), 4);
    QStringList listed;
    for (const TipoMessaggio& m : book.messaggi.GetListaMessaggi())
        listed.append(m.testo);
    const QString copy = QStringLiteral(
        "Transactions with same values 'External reference, Date, Amount' not imported");
    // One message for each of the three rows: all have the reference, date and amount of a row
    // already there.
    QCOMPARE(listed.count(copy), 3);
    QCOMPARE(shown.count(copy), 3);
    // Same texts in the same order: nothing was listed without being shown, or shown without being
    // listed.
    QCOMPARE(shown, listed);
}

KIVARA_REGISTER_TEST(ContaBaseWindowImportaTest)
#include "tst_contabasewindow_importa.moc"
