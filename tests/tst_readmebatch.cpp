/*
 * Takes the program's README as test input, so that its commands, chart and invoice cannot drift
 * away from what the program does. The helpers in readmebatchtest parse README.md afresh on each
 * call and report a missing section through an error text or an empty result, which the tests
 * check before going on. One test class runs the shell commands as child processes against the
 * built program. The other works in-process: it builds documents, types the README's data into
 * their tables, lets the engine react and compares cells.
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/invoices.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace readmebatchtest {

// Long enough for a sanitised build to start and stop.
constexpr int kRunBoundMs = 60000;

// One shell command with the exit status it must end with; batchExamples fills it and
// everyExampleEndsWithItsStatus runs it.
struct Example
{
    QString command;
    int status = -1;
};

// The command examples of the README's batch section, in their order: each
// line of a code block that starts the program, with the exit status that
// the comment line above it gives ("... status N ..."), which holds for the
// commands up to the next such comment.
QList<Example> batchExamples(QString* error)
{
    // The path is joined from adjacent literals at compile time, so KIVARA_SOURCE_DIR must itself
    // be a string literal.
    QFile file(QStringLiteral(KIVARA_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("README.md cannot be read");
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const int start = lines.indexOf(QStringLiteral("## Batch commands"));
    if (start < 0) {
        *error = QStringLiteral("README.md has no section \"## Batch commands\"");
        return {};
    }
    // The word boundaries and the digits are both needed: "ends with status 2:" gives 2, while
    // "status codes" gives no match and leaves the expected status as it was.
    static const QRegularExpression status(QStringLiteral("\\bstatus (\\d+)\\b"));
    QList<Example> examples;
    // -1 means that no status has been read yet. The pattern captures digits without a sign, so no
    // README comment can produce it.
    int expected = -1;
    // The section ends at the next "## " heading. A "### " heading does not end it, since its
    // third character is not a space.
    for (int i = start + 1; i < lines.size() && !lines.at(i).startsWith(QLatin1String("## "));
         ++i) {
        if (!lines.at(i).startsWith(QLatin1String("    ")))
            continue;
        QString line = lines.at(i).mid(4);
        if (line.startsWith(QLatin1Char('#'))) {
            const QRegularExpressionMatch match = status.match(line);
            if (match.hasMatch())
                expected = match.captured(1).toInt();
            continue;
        }
        if (!line.startsWith(QLatin1String("./build/release/kivara ")))
            continue;
        // Joins a command continued over several lines: the backslash is dropped and the next line
        // is added without its indentation, so "kivara a \" followed by "b" becomes "kivara a b".
        // The space before the backslash is what keeps the words apart. Advancing i here also
        // keeps the outer loop from reading the continuation as a line of its own.
        while (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
            line.chop(1);
            line += lines.at(++i).trimmed();
        }
        // A command that comes before any status comment is an error rather than a skipped
        // example, so a new README command cannot go untested unnoticed.
        if (expected < 0) {
            *error = QStringLiteral("no exit status is given for: ") + line;
            return {};
        }
        examples.append({ line, expected });
    }
    if (examples.isEmpty())
        *error = QStringLiteral("the batch section shows no command");
    return examples;
}

// The rows of the README's example chart, the table after its "<!-- chart -->"
// line: each row its cells by column name.
QList<QMap<QString, QString>> chartRows(QString* error)
{
    QFile file(QStringLiteral(KIVARA_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("README.md cannot be read");
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    int i = 0;
    while (i < lines.size() && lines.at(i).trimmed() != QLatin1String("<!-- chart -->"))
        ++i;
    // The marker must be followed by the header line and the separator line. This also catches a
    // missing marker, because i then equals lines.size(). A table without data rows passes and
    // gives an empty list, which the caller's check on the number of rows rejects.
    if (i + 2 >= lines.size()) {
        *error = QStringLiteral("README.md shows no example chart");
        return {};
    }
    const auto cells = [](const QString& line) {
        // The outer pipes give an empty part at each end: "| 1 | Cash |" splits into "", " 1 ", "
        // Cash " and "", and the first and last are removed. The line therefore needs its outer
        // pipes, or real cells would be lost.
        QStringList parti = line.trimmed().split(QLatin1Char('|'));
        parti.removeFirst();
        parti.removeLast();
        for (QString& p : parti)
            p = p.trimmed();
        return parti;
    };
    const QStringList names = cells(lines.at(i + 1));
    QList<QMap<QString, QString>> rows;
    // Skips marker, header and separator: with the marker at index 10 the first data row is at 13.
    // The first line that does not start with a pipe ends the table.
    for (i += 3; i < lines.size() && lines.at(i).trimmed().startsWith(QLatin1Char('|')); ++i) {
        const QStringList values = cells(lines.at(i));
        QMap<QString, QString> row;
        // A row shorter than the header lacks the remaining keys, while a cell left blank is
        // present with an empty value.
        for (int c = 0; c < names.size() && c < values.size(); ++c)
            row.insert(names.at(c), values.at(c));
        rows.append(row);
    }
    return rows;
}

// The README's example invoice, the indented line after its "<!-- invoice -->"
// line.
QString invoiceExample()
{
    QFile file(QStringLiteral(KIVARA_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The marker must be the whole line, without surrounding spaces. If it is missing or is the
    // last line, the result is empty, and the caller's test for an opening brace fails.
    const int i = lines.indexOf(QStringLiteral("<!-- invoice -->"));
    return i >= 0 && i + 1 < lines.size() ? lines.at(i + 1).trimmed() : QString();
}

} // namespace readmebatchtest

// Every command example of the README's batch section, run as written by a
// shell in a fresh folder where "build/release" is this build's folder (the
// program and the example books the build writes), in the README's order.
class ReadmeBatchTest : public QObject
{
    Q_OBJECT

private slots:
    void everyExampleEndsWithItsStatus();
};

void ReadmeBatchTest::everyExampleEndsWithItsStatus()
{
    QString error;
    const QList<readmebatchtest::Example> examples = readmebatchtest::batchExamples(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // One folder serves all the examples, so a later command finds the files that an earlier one
    // left in it.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("build")));
    // The link makes "./build/release/kivara" resolve from the temporary folder. Its parent
    // "build" has to exist first, and whatever a command writes under build/release lands in the
    // real build folder.
    QVERIFY(QFile::link(QCoreApplication::applicationDirPath(),
        QDir(work.path()).filePath(QStringLiteral("build/release"))));
    QVERIFY(QFile::exists(QDir(work.path()).filePath(QStringLiteral("build/release/kivara"))));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A value set in the environment of whoever runs the tests would otherwise reach the commands
    // and could change their exit status. An example can still set the variable in its own command
    // line.
    environment.remove(QStringLiteral("KIVARA_CMD_PW"));
    for (const readmebatchtest::Example& example : examples) {
        QProcess shell;
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(work.path());
        // A command that tries to read input gets end of file at once instead of waiting for the
        // time limit.
        shell.setStandardInputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), example.command });
        QVERIFY2(shell.waitForStarted(readmebatchtest::kRunBoundMs), qPrintable(example.command));
        const bool ended = shell.waitForFinished(readmebatchtest::kRunBoundMs);
        // The shell is stopped and waited for before the check below, because a failing QVERIFY2
        // returns from the method at once.
        if (!ended) {
            shell.kill();
            shell.waitForFinished();
        }
        QVERIFY2(ended && shell.exitStatus() == QProcess::NormalExit,
            qPrintable(QStringLiteral("did not end by itself: ") + example.command));
        const QString said = QString::fromUtf8(shell.readAllStandardError());
        QVERIFY2(shell.exitCode() == example.status,
            qPrintable(QStringLiteral("%1\nexited with %2 instead of %3\n%4")
                           .arg(example.command)
                           .arg(shell.exitCode())
                           .arg(example.status)
                           .arg(said)));
    }
}

KIVARA_REGISTER_TEST(ReadmeBatchTest)

// The README's example chart typed cell by cell into a new double-entry book
// with VAT, as its first steps say, under the column names it uses: the sums
// of its group rows, and the sections its enhanced balance sheet fills.
class ReadmeStepsTest : public QObject
{
    Q_OBJECT

private slots:
    void typedChartAddsUpAndGetsItsSections();
    void typedInvoiceFillsItsRow();
};

void ReadmeStepsTest::typedChartAddsUpAndGetsItsSections()
{
    QString error;
    const QList<QMap<QString, QString>> rows = readmebatchtest::chartRows(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(rows.size() >= 10);

    OpzioniCreaCartella opzioni;
    opzioni.tipo = CartellaAppDes(100, 110, 100);
    // The expected texts below are English with a decimal point, so the language is fixed here and
    // not left to the machine's settings.
    opzioni.lingua = QLocale::c();
    auto cartella = DocumentBuilder(opzioni).programEngine().build();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->datiBaseConta.ConIva);
    KDTabDati* conti = motore->tabConti;
    conti->GetRigheMap(RigaList::ListaBase)->EveryDelete();
    // The columns by the names the grid shows.
    QMap<QString, int> colonne;
    for (const int ncd : { 1010, 1011, 1012, 1013, 1014 }) {
        QVERIFY(conti->ExistColonna(ncd));
        colonne.insert(conti->GetColonna(ncd).GetIntestazione1(), ncd);
    }
    for (int r = 0; r < rows.size(); ++r)
        for (auto it = rows.at(r).cbegin(); it != rows.at(r).cend(); ++it) {
            // An unknown title must be caught before the lookup, as value() would return column 0
            // for it. Cells are typed in the sorted order of their titles, which is how QMap
            // iterates, and not in the README's column order.
            QVERIFY2(colonne.contains(it.key()), qPrintable(it.key()));
            set(conti, r, colonne.value(it.key()), it.value());
        }
    transaction(motore->tabMov, 0, QStringLiteral("1020"), QStringLiteral("4000"),
        QStringLiteral("500.00"));
    transaction(motore->tabMov, 1, QStringLiteral("3000"), QStringLiteral("2000"),
        QStringLiteral("120.00"));
    motore->RicalcolaTutto();

    // Finds the first row whose column 1010 holds the group and returns its column 1025. The
    // "<missing>" text tells an absent row from one with an empty sum.
    const auto saldo = [&](const char* gruppo) {
        for (int r = 0; r < conti->GetNrRighe(); ++r)
            if (cell(conti, r, 1010) == QLatin1String(gruppo))
                return cell(conti, r, 1025);
        return QStringLiteral("<missing>");
    };
    QCOMPARE(saldo("1"), QStringLiteral("500.00"));
    QCOMPARE(saldo("2"), QStringLiteral("-120.00"));
    QCOMPARE(saldo("3"), QStringLiteral("120.00"));
    QCOMPARE(saldo("4"), QStringLiteral("-500.00"));
    // The two postings give 500 in group 1, -120 in 2, 120 in 3 and -500 in 4. Group 02 sums the
    // last two, 120 - 500 = -380, and group 00 comes to 500 - 120 - 380 = 0.
    QCOMPARE(saldo("02"), QStringLiteral("-380.00"));
    QVERIFY2(saldo("00").isEmpty() || CDecimal(saldo("00")).IsZero(), qPrintable(saldo("00")));

    auto domande = std::make_unique<ScriptedUserPrompt>();
    // Ownership moves to IUserPrompt below, so a plain pointer is kept for reading the questions
    // asked. It is used only until the prompt is taken out again.
    ScriptedUserPrompt* utente = domande.get();
    utente->Aggiungi({ ScriptedUserPrompt::TipoQuestion, IUserPrompt::RispostaYes, {}, {} });
    IUserPrompt::Set(std::move(domande));
    const bool riempito = motore->BilReportSezioniDoppia_InizializzaColSezioni();
    QStringList chiesto;
    for (const ScriptedUserPrompt::Domanda& d : utente->Domande())
        chiesto << d.messaggio;
    // The scripted prompt is removed before the checks, since a failing one returns early and
    // would leave it installed for later tests.
    IUserPrompt::Set(nullptr);
    QVERIFY(riempito);
    QCOMPARE(chiesto.size(), 1);
    QVERIFY2(chiesto.first().contains(QStringLiteral(
                 "No sections in accounting plan.\nDo you want to have them automatically added?")),
        qPrintable(chiesto.first()));
    // "section|description" of every row, and where the titles stand.
    QStringList tutte;
    QMap<QString, int> posizione;
    for (int r = 0; r < conti->GetNrRighe(); ++r) {
        tutte << cell(conti, r, 4) + QLatin1Char('|') + cell(conti, r, 1012);
        // If a description occurs more than once, the last row with it wins.
        posizione.insert(cell(conti, r, 1012), r);
    }
    const QString elenco = tutte.join(QLatin1Char('\n'));
    for (const char* attesa : { "1|ASSETS", "2|LIABILITIES", "3|EXPENSES", "4|INCOME",
             "*|Balance", "*|Income statement" })
        QVERIFY2(tutte.contains(QLatin1String(attesa)), qPrintable(attesa + QStringLiteral("\n") + elenco));
    // The balance sheet's title before its first account, the income
    // statement's before the expenses, both bold.
    QVERIFY2(posizione.value(QStringLiteral("Balance")) < posizione.value(QStringLiteral("Cash")),
        qPrintable(elenco));
    QVERIFY2(posizione.value(QStringLiteral("Income statement"))
            < posizione.value(QStringLiteral("EXPENSES")),
        qPrintable(elenco));
    QVERIFY2(posizione.value(QStringLiteral("Total liabilities"))
            < posizione.value(QStringLiteral("Income statement")),
        qPrintable(elenco));
    for (const QString& titolo : { QStringLiteral("Balance"), QStringLiteral("Income statement") })
        QCOMPARE(conti->GetRigheMap(RigaList::ListaBase)->at(posizione.value(titolo))->stileNr,
            StileRiga::StileNrGetDefaultBold());
}

// The README's invoice typed into the Data cell of a new invoices file's
// first row, then its description typed over.
void ReadmeStepsTest::typedInvoiceFillsItsRow()
{
    const QString json = readmebatchtest::invoiceExample();
    QVERIFY2(json.startsWith(QLatin1Char('{')), qPrintable(json));
    OpzioniCreaCartella opzioni(CartellaAppDes(400, 400, 100));
    opzioni.lingua = QLocale::c();
    auto cartella = DocumentBuilder(opzioni).programEngine().build();
    auto* motore = cartella ? qobject_cast<Invoices*>(cartella->GetKivAction()) : nullptr;
    QVERIFY(motore);
    KDTabDati* fatture = motore->tabInvoices;
    QVERIFY(fatture);
    QMap<QString, int> colonne;
    for (const int ncd : { 100, 102, 3601, 3609, 3619, 3800 }) {
        QVERIFY(fatture->ExistColonna(ncd));
        colonne.insert(fatture->GetColonna(ncd).GetIntestazione1(), ncd);
    }
    // Imitates an edit in the grid: the value is stored first and the change is then notified, so
    // the handler finds the new text in the cell. The row must exist before at(0) is called.
    const auto scrivi = [&](const QString& nome, const QString& valore) {
        ensureRows(fatture, 1);
        fatture->GetRigheMap(KDTabDati::ListaBase)->listaRighe.at(0)->CampoDatiSet(
            colonne.value(nome), valore);
        cartella->GetKivAction()->ChangeNotifyCampoAfter(TabDatiPosition(
            fatture->GetId(), 0, 0, colonne.value(nome), TabDatiPosition::SourceEdit));
    };
    for (const char* nome : { "Id", "Date", "Description", "Data", "Total Amount" })
        QVERIFY2(colonne.contains(QLatin1String(nome)), qPrintable(colonne.keys().join(',')));
    scrivi(QStringLiteral("Data"), json);
    QCOMPARE(cell(fatture, 0, 100), QStringLiteral("1"));
    QCOMPARE(cell(fatture, 0, 102), QStringLiteral("Garden work"));
    QCOMPARE(cell(fatture, 0, 3800), QStringLiteral("C1"));
    QCOMPARE(cell(fatture, 0, 3609), QStringLiteral("320.00"));
    // The change now goes the other way, from a cell into the invoice's JSON. The quotes in the
    // searched text make sure that the whole value was replaced, and the total must stay at
    // 320.00.
    scrivi(QStringLiteral("Description"), QStringLiteral("Garden and roof"));
    QVERIFY2(motore->Invoice_Get(0).contains(QStringLiteral("\"Garden and roof\"")),
        qPrintable(motore->Invoice_Get(0)));
    QCOMPARE(cell(fatture, 0, 3609), QStringLiteral("320.00"));
}

KIVARA_REGISTER_TEST(ReadmeStepsTest)
#include "tst_readmebatch.moc"
