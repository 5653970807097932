#include "base/files/tipolockfile.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/journal/budgetbooks.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Long enough for a sanitised build to start and stop; a run that waits for
// a person never ends and is stopped here.
constexpr int kRunBoundMs = 60000;

struct BatchRun
{
    bool finished = false;
    int exitCode = -1;
    QString standardError;
    QString standardOutput;
};

// The program itself, built beside the test runner, offscreen and without
// standard input, as a script or a scheduler would start it. "-NAME" in
// `environment` removes a variable, "NAME=value" sets one.
BatchRun runProgram(const QStringList& args, const QStringList& environmentChanges = {},
    const QString& workingFolder = QString())
{
    BatchRun run;
    const QString program
        = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("kivara"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("KIVARA_CMD_PW"));
    for (const QString& change : environmentChanges) {
        if (change.startsWith(QLatin1Char('-')))
            environment.remove(change.mid(1));
        else
            environment.insert(
                change.section(QLatin1Char('='), 0, 0), change.section(QLatin1Char('='), 1));
    }
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, args);
    if (!process.waitForStarted(kRunBoundMs))
        return run;
    run.finished = process.waitForFinished(kRunBoundMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    run.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class BatchRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badOptionWithCommand_data();
    void badOptionWithCommand();
    void commandTable_data();
    void commandTable();
    void queryAnswersNothingOnTheCommandLine_data();
    void queryAnswersNothingOnTheCommandLine();
    void importNamesRefusedValuesAndRefusesAQuoteNeverClosed();
    void bookAnotherProcessHoldsIsNeverSavedOver_data();
    void bookAnotherProcessHoldsIsNeverSavedOver();
    void endlessBudgetFormulaOfADailyRowHoldsNoExport();
};

void BatchRunTest::initTestCase()
{
    QVERIFY2(QFile::exists(QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("kivara"))),
        "the program is built beside the tests");
}

void BatchRunTest::badOptionWithCommand_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorText");

    const QStringList missingFile { "-cmd=file_open", "-cmd_file=missing.ac2", "-cmd_exit=1" };
    // The error, then the document manager's reason.
    const QString notFound = QStringLiteral("005: COMMAND ERROR:File not found: missing.ac2\r\n"
                                            "\"missing.ac2\" Error: cannot open file due to "
                                            "'No such file or directory'.");
    // "%dir" is a fresh temporary folder.
    // A failed command ends with status 1; the log gives its number.
    QTest::newRow("log file") << missingFile << "%dir/run.log" << 1 << notFound;
    QTest::newRow("no log file") << missingFile << "" << 1 << notFound;
    QTest::newRow("log file that cannot be written")
        << missingFile << "%dir/no such folder/run.log" << 1 << notFound;
    QTest::newRow("command without error")
        << QStringList { "-cmd=set_language", "-cmd_p1=en", "-cmd_exit=1" } << "%dir/run.log" << 0
        << "";
    // The export's period and VAT options are options of the run.
    QTest::newRow("export period and VAT options") << QStringList { "-period_begin=20240101",
        "-period_end=20241231", "-period_all", "-vat_op=A", "-vat_text=V81", "-group_text=G",
        "-vat_sort=Code", "-cmd=set_language", "-cmd_p1=en", "-cmd_exit=1" }
                                                   << "%dir/run.log" << 0 << "";
    // Misspelt options used to be passed over: the run went on without them.
    QTest::newRow("unknown option")
        << QStringList { "-bogusopt=3", "-cmd=set_language", "-cmd_p1=en", "-cmd_exit=1" }
        << "%dir/run.log" << 4 << "";
    QTest::newRow("misspelt exit, no window waits")
        << QStringList { "-cmd=set_language", "-cmd_p1=en", "-cmd_exti=1" } << "%dir/run.log" << 4
        << "";
}

void BatchRunTest::badOptionWithCommand()
{
    QFETCH(QStringList, command);
    QFETCH(QString, log);
    QFETCH(int, exitCode);
    QFETCH(QString, errorText);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    log.replace(QLatin1String("%dir"), dir.path());
    QStringList args = command;
    if (!log.isEmpty())
        args << QStringLiteral("-log_file=") + log;

    const BatchRun run = runProgram(args);
    QVERIFY2(run.finished, "the batch run did not end by itself");
    QCOMPARE(run.exitCode, exitCode);

    QStringList unknown;
    for (const QString& arg : command) {
        const QString name = arg.mid(1).section(QLatin1Char('='), 0, 0);
        if (name == QLatin1String("bogusopt") || name == QLatin1String("cmd_exti"))
            unknown << QStringLiteral("Unknown command-line option: ") + name;
    }
    if (!unknown.isEmpty()) {
        // Nothing runs: no log, only the options named on standard error.
        QVERIFY(!QFile::exists(log));
        QCOMPARE(run.standardError, unknown.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return;
    }

    const QString expected = errorText.isEmpty() ? QString() : errorText + QLatin1String("\r\n");
    const bool logWritable = !log.isEmpty() && !log.contains(QLatin1String("no such folder"));
    if (log.isEmpty() || logWritable) {
        // The run tells by its status; what it says goes to the log alone.
        if (logWritable)
            QCOMPARE(fileText(log), expected);
        QVERIFY2(run.standardError.isEmpty(), qPrintable(run.standardError));
        QVERIFY2(run.standardOutput.isEmpty(), qPrintable(run.standardOutput));
        return;
    }
    // A log file that cannot be written: standard error carries what it
    // would hold.
    QString lines = expected;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QVERIFY2(run.standardError.contains(lines), qPrintable(run.standardError));
    QVERIFY(!QFile::exists(log));
    QVERIFY2(
        run.standardError.contains(QStringLiteral("The log file %1 could not be written").arg(log)),
        qPrintable(run.standardError));
}

void BatchRunTest::commandTable_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<int>("exitCode");
    // The log's first lines, and what the run printed on standard output.
    QTest::addColumn<QStringList>("logStart");
    QTest::addColumn<QString>("output");
    // The rows of the book afterwards; -1: the file is unchanged byte for byte.
    QTest::addColumn<int>("rows");

    // "%book" a book of 3 rows, "%accented" the same under an accented name,
    // "%protected" one with a password, "%temp" one in the temporary folder,
    // "%pw" a file holding the password, "%plain" a file that is no folder,
    // "%damaged" a book cut short,
    // "%dir" the books' folder, holding a file of one row "rows.txt";
    // "%work" (the working folder) holds a "rows.txt" of two rows.
    const QString table = QStringLiteral("-cmd_table=Items");
    QTest::newRow("open an accented name")
        << QStringList { "-cmd=file_open", "-cmd_file=%accented" } << QStringList() << 0
        << QStringList() << "" << -1;
    // A query's answer stays inside the program: neither the log nor
    // standard output gets it.
    QTest::newRow("query") << QStringList { "-cmd=get_cell", "-cmd_file=%book", table,
        "-cmd_column=Account", "-cmd_row=2" }
                           << QStringList() << 0 << QStringList { "" } << "" << -1;
    QTest::newRow("table information")
        << QStringList { "-cmd=get_tableinfo", "-cmd_file=%accented", table } << QStringList() << 0
        << QStringList { "" } << "" << -1;
    QTest::newRow("query without a table")
        << QStringList { "-cmd=get_line", "-cmd_file=%book", "-cmd_row=1" } << QStringList() << 1
        << QStringList { "004: COMMAND ERROR:Parameter not valid: cmd_table" } << "" << -1;
    QTest::newRow("command in another case")
        << QStringList { "-cmd=File_Open", "-cmd_file=%accented" } << QStringList() << 2
        << QStringList { "002: COMMAND ERROR:Command not valid: File_Open" } << "" << -1;
    QTest::newRow("command in another case, missing file")
        << QStringList { "-cmd=File_Open", "-cmd_file=%dir/none.ac2" } << QStringList() << 1
        << QStringList { "005: COMMAND ERROR:File not found: %dir/none.ac2" } << "" << -1;
    QTest::newRow("row not found")
        << QStringList { "-cmd=get_line", "-cmd_file=%book", table, "-cmd_row=+99999999999" }
        << QStringList() << 1 << QStringList { "008: COMMAND ERROR:Row not found" } << "" << -1;
    QTest::newRow("protected, no password")
        << QStringList { "-cmd=get_tableinfo", "-cmd_file=%protected", table } << QStringList() << 1
        << QStringList { "005: COMMAND ERROR:File not found: %protected", "Invalid password" } << ""
        << -1;
    QTest::newRow("damaged book") << QStringList { "-cmd=get_tableinfo", "-cmd_file=%damaged",
        table } << QStringList() << 1
                                  << QStringList { "005: COMMAND ERROR:File not found: %damaged" }
                                  << "" << -1;
    QTest::newRow("protected, wrong password")
        << QStringList { "-cmd=get_tableinfo", "-cmd_file=%protected", "-cmd_pw=Wrong1", table }
        << QStringList() << 1
        << QStringList { "005: COMMAND ERROR:File not found: %protected", "Invalid password" } << ""
        << -1;
    QTest::newRow("protected, password file") << QStringList { "-cmd=deletelines",
        "-cmd_file=%protected", "-cmd_pw_file=%pw", table, "-cmd_p1=1" }
                                              << QStringList() << 0 << QStringList() << "" << 2;
    QTest::newRow("protected, environment")
        << QStringList { "-cmd=deletelines", "-cmd_file=%protected", table, "-cmd_p1=1",
               "-cmd_p2=2" }
        << QStringList { "KIVARA_CMD_PW=Secret7" } << 0 << QStringList() << "" << 1;
    QTest::newRow("delete rows of the accented book")
        << QStringList { "-cmd=deletelines", "-cmd_file=%accented", table, "-cmd_p1=3" }
        << QStringList() << 0 << QStringList() << "" << 2;
    QTest::newRow("import, relative to the book's folder")
        << QStringList { "-cmd=import", "-cmd_file=%book", table, "-cmd_p1=rows.txt" }
        << QStringList() << 0 << QStringList() << "" << 4;
    QTest::newRow("book in the temporary folder saved where named")
        << QStringList { "-cmd=deletelines", "-cmd_file=%temp", table, "-cmd_p1=1" }
        << QStringList() << 0 << QStringList() << "" << 2;
    // Its file is the book still: an export beside it goes there, and none
    // replaces it.
    QTest::newRow("export of a copy from the temporary folder over its book")
        << QStringList { "-cmd=export", "-cmd_file=%temp", "-cmd_p2=html", "-export_include=l",
               "-cmd_p1=temp.ac2" }
        << QStringList() << 1
        << QStringList { "011: COMMAND ERROR:File not written: %temp",
               "\"%temp\" Impossible to give a file the same name as an open file" }
        << "" << -1;
    QTest::newRow("table of a copy from the temporary folder over its book")
        << QStringList { "-cmd=export", "-cmd_file=%temp", table, "-cmd_p2=jcsv",
               "-cmd_p1=temp.ac2" }
        << QStringList() << 1
        << QStringList { "011: COMMAND ERROR:File not written: %temp",
               "\"%temp\" Impossible to give a file the same name as an open file" }
        << "" << -1;
    QTest::newRow("save as into a missing folder")
        << QStringList { "-cmd=file_saveas", "-cmd_file=%book", "-cmd_p1=%dir/missing/copy.ac2" }
        << QStringList() << 1
        << QStringList { "011: COMMAND ERROR:File not written: %dir/missing/copy.ac2" } << "" << -1;
    QTest::newRow("export to a path that cannot be written")
        << QStringList { "-cmd=export", "-cmd_file=%book", "-cmd_p2=jcsv",
               "-cmd_p1=%plain/out.jcsv" }
        << QStringList() << 1
        << QStringList { "011: COMMAND ERROR:File not written: %plain/out.jcsv" } << "" << -1;
    QTest::newRow("unknown export format")
        << QStringList { "-cmd=export", "-cmd_file=%book", table, "-cmd_p2=csv", "-cmd_p1=x.csv" }
        << QStringList() << 1 << QStringList { "004: COMMAND ERROR:Parameter not valid: csv" } << ""
        << -1;
    // Where the run must choose the offscreen platform itself, a window
    // would wait for nobody: it ends with its command as with "cmd_exit".
    QTest::newRow("without cmd_exit and without a display")
        << QStringList { "-cmd=deletelines", "-cmd_file=%book", table, "-cmd_p1=1", "%noexit" }
        << QStringList { "-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM" } << 0 << QStringList()
        << "" << 2;
    QTest::newRow("without a display")
        << QStringList { "-cmd=get_cell", "-cmd_file=%book", table, "-cmd_column=Account",
               "-cmd_row=Account=1002" }
        << QStringList { "-DISPLAY", "-WAYLAND_DISPLAY", "-QT_QPA_PLATFORM" } << 0
        << QStringList { "" } << "" << -1;
    QTest::newRow("very long file name")
        << QStringList { "-cmd=file_open", "-cmd_file=" + QString(5000, QLatin1Char('x')) }
        << QStringList() << 1
        << QStringList { "005: COMMAND ERROR:File not found: " + QString(5000, QLatin1Char('x')) }
        << "" << -1;
}

// The program as a script runs it, on books written here; the file on disk
// changes only when the command saves.
void BatchRunTest::commandTable()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, environment);
    QFETCH(int, exitCode);
    QFETCH(QStringList, logStart);
    QFETCH(QString, output);
    QFETCH(int, rows);

    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    const QString accented
        = f.doc(QString::fromUtf8("unittest/test_apri_file_con_éàè_accenti.ac2"));
    const QString protectedBook = f.doc(QStringLiteral("protected.ac2"));
    const QString temp = QDir(f.tmp).filePath(QStringLiteral("temp.ac2"));
    QVERIFY(itemsbook::writeItemsBook(book, 3));
    QVERIFY(itemsbook::writeItemsBook(accented, 3));
    QVERIFY(itemsbook::writeItemsBook(protectedBook, 3, QStringLiteral("Secret7")));
    QVERIFY(itemsbook::writeItemsBook(temp, 3));
    const QString pw = f.doc(QStringLiteral("pw.txt"));
    QVERIFY(cartmgrtest::writeBytes(pw, "Secret7\n"));
    const QString damaged = f.doc(QStringLiteral("damaged.ac2"));
    QVERIFY(cartmgrtest::writeBytes(damaged, cartmgrtest::readBytes(book).left(300)));
    const QString plain = f.doc(QStringLiteral("plain"));
    QVERIFY(cartmgrtest::writeBytes(plain, "x"));
    const QString work = f.doc(QStringLiteral("work"));
    QVERIFY(QDir().mkpath(work));
    QVERIFY(cartmgrtest::writeBytes(QDir(work).filePath(QStringLiteral("rows.txt")),
        "Account\tDate\n5000\t20260301\n5001\t20260302\n"));
    QVERIFY(cartmgrtest::writeBytes(
        f.doc(QStringLiteral("rows.txt")), "Account\tDate\n6000\t20260301\n"));
    const QString log = f.doc(QStringLiteral("run.log"));

    const auto place = [&](QString text) {
        return text.replace(QLatin1String("%book"), book)
            .replace(QLatin1String("%accented"), accented)
            .replace(QLatin1String("%protected"), protectedBook)
            .replace(QLatin1String("%temp"), temp)
            .replace(QLatin1String("%pw"), pw)
            .replace(QLatin1String("%plain"), plain)
            .replace(QLatin1String("%damaged"), damaged)
            .replace(QLatin1String("%dir"), f.docs);
    };
    const bool exit = args.removeAll(QStringLiteral("%noexit")) == 0;
    QString target;
    for (QString& arg : args) {
        arg = place(arg);
        if (arg.startsWith(QLatin1String("-cmd_file=")))
            target = arg.mid(10);
    }
    args << "-log_file=" + log;
    if (exit)
        args << QStringLiteral("-cmd_exit=1");
    const QByteArray before = cartmgrtest::readBytes(target);

    const BatchRun run = runProgram(args, environment, work);
    QVERIFY2(run.finished, "the batch run did not end by itself");
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.standardOutput, output);
    const QStringList lines = fileText(log).split(QLatin1String("\r\n"));
    for (int i = 0; i < logStart.size(); ++i)
        QCOMPARE(lines.value(i), place(logStart.at(i)));
    for (const QString& text : { fileText(log), run.standardError, run.standardOutput })
        QVERIFY2(!text.contains(QLatin1String("Secret7")), qPrintable(text));

    if (rows < 0)
        QCOMPARE(cartmgrtest::readBytes(target), before);
    else
        QCOMPARE(itemsbook::itemRows(
                     target, target == protectedBook ? QStringLiteral("Secret7") : QString()),
            rows);
}

void BatchRunTest::queryAnswersNothingOnTheCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("cell") << QStringList { "-cmd=get_cell", "-cmd_column=Account", "-cmd_row=2" };
    QTest::newRow("line") << QStringList { "-cmd=get_line", "-cmd_row=1" };
    QTest::newRow("table information") << QStringList { "-cmd=get_tableinfo" };
    QTest::newRow("last error") << QStringList { "-cmd=get_lasterror" };
}

// The answer is for a program that runs the command itself: the command
// line gets the status alone.
void BatchRunTest::queryAnswersNothingOnTheCommandLine()
{
    QFETCH(QStringList, args);
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    args << "-cmd_file=" + book << QStringLiteral("-cmd_table=Items")
         << QStringLiteral("-cmd_exit=1");
    const BatchRun run = runProgram(args);
    QVERIFY2(run.finished, "the batch run did not end by itself");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.standardOutput, QString());
    QCOMPARE(run.standardError, QString());
}

// A batch import used to store what it could cut out of each value and say
// nothing; a quote never closed made the rest of the file one description
// and ended with 0.
void BatchRunTest::importNamesRefusedValuesAndRefusesAQuoteNeverClosed()
{
    // The book lies outside the temporary folder the program is given, so it
    // opens under its own name.
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    {
        std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
        QVERIFY(libro);
        QVERIFY(writeDocumentFile(*libro, book));
    }
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    const QString log = f.doc(QStringLiteral("run.log"));
    QVERIFY(cartmgrtest::writeBytes(
        rows, "Date\tDescription\tAmount\n2017-03-01\tfine\t10\n2017-03-02\tcut\t12x.5\n"));
    const BatchRun run = runProgram({ "-cmd=import", "-cmd_file=" + book, "-cmd_table=Transactions",
        "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    QVERIFY2(run.finished, "the batch run did not end by itself");
    QVERIFY2(run.exitCode == 0, qPrintable(fileText(log)));
    QVERIFY2(fileText(log).contains(QStringLiteral("\"12x.5\" Must be a numeric value")),
        qPrintable(fileText(log)));

    QVERIFY(cartmgrtest::writeBytes(rows,
        "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
        "20240105\t\"Rent, January\t1000\t2000\t100.00\n"
        "20240106\tPhone\t1000\t2000\t20.00\n"
        "20240107\tPaper\t1000\t2000\t30.00\n"));
    // The rows as the file holds them, asked in this process.
    const auto lineCount = [&book]() {
        CmdExecute_param p;
        p.ExtractParameters_FromRunArg({ "-cmd=get_tableinfo", "-cmd_file=" + book,
            "-cmd_table=Transactions", "-cmd_exit=1" });
        p.startedFromCommandLine = true;
        CCmdExecute().Execute(p);
        return p.answer.section(QLatin1String("\r\n"), 0, 0);
    };
    const QString before = lineCount();
    QVERIFY2(before.startsWith(QLatin1String("LineCount\t")), qPrintable(before));
    const BatchRun quoted = runProgram({ "-cmd=import", "-cmd_file=" + book,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    QVERIFY2(quoted.finished, "the batch run did not end by itself");
    QVERIFY2(quoted.exitCode != 0, qPrintable(fileText(log)));
    QVERIFY2(fileText(log).contains(QLatin1String("line 2")), qPrintable(fileText(log)));
    QCOMPARE(lineCount(), before);
}

void BatchRunTest::bookAnotherProcessHoldsIsNeverSavedOver_data()
{
    QTest::addColumn<QStringList>("command");
    // The rows of the book once the run could save; -1 once an export
    // could replace it.
    QTest::addColumn<int>("saved");
    // "%book" is the book held, "%other" another book, "%rows" rows to import.
    QTest::newRow("save") << QStringList { "-cmd=file_save", "-cmd_file=%book" } << 2;
    QTest::newRow("import") << QStringList { "-cmd=import", "-cmd_file=%book", "-cmd_table=Items",
        "-cmd_p1=%rows" } << 3;
    // A script copying another book over it.
    QTest::newRow("save as over it")
        << QStringList { "-cmd=file_saveas", "-cmd_file=%other", "-cmd_p1=%book" } << 5;
    QTest::newRow("export of another book over it")
        << QStringList { "-cmd=export", "-cmd_file=%other", "-cmd_p2=html", "-export_include=l",
               "-cmd_p1=%book" }
        << -1;
    QTest::newRow("export of a table over it") << QStringList { "-cmd=export", "-cmd_file=%other",
        "-cmd_table=Items", "-cmd_p2=jcsv", "-cmd_p1=%book" }
                                               << -1;
}

// This process holds the book's lock, as the instance that has it open
// does: the run saves nothing over it, says why and ends with an error.
void BatchRunTest::bookAnotherProcessHoldsIsNeverSavedOver()
{
    QFETCH(QStringList, command);
    QFETCH(int, saved);
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    const QString other = f.doc(QStringLiteral("other.ac2"));
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    const QString log = f.doc(QStringLiteral("run.log"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    QVERIFY(itemsbook::writeItemsBook(other, 5));
    QVERIFY(cartmgrtest::writeBytes(rows, "Account\tDate\n3000\t2026-02-01\n"));
    QStringList args;
    for (QString arg : command)
        args << arg.replace(QLatin1String("%book"), book)
                    .replace(QLatin1String("%other"), other)
                    .replace(QLatin1String("%rows"), rows);
    args << QStringLiteral("-log_file=") + log << QStringLiteral("-cmd_exit=1");
    QVERIFY(cartmgrtest::writeBytes(log, QByteArray()));
    const QByteArray before = cartmgrtest::readBytes(book);
    const QStringList files = QDir(f.docs).entryList(QDir::Files | QDir::Hidden, QDir::Name);

    {
        TipoLockFile held(book);
        QVERIFY(held.Lock());
        const BatchRun run = runProgram(args);
        QVERIFY2(run.finished, "the batch run did not end by itself");
        const QString text = fileText(log);
        QVERIFY2(run.exitCode == 1, qPrintable(text));
        QVERIFY2(text.startsWith(QStringLiteral("011: COMMAND ERROR:File not written: ") + book),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\"%1\" File is opened in read only mode").arg(book)),
            qPrintable(text));
        QCOMPARE(cartmgrtest::readBytes(book), before);
        QCOMPARE(QDir(f.docs).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
        QCOMPARE(itemsbook::itemRows(other), 5);
    }
    // Let go, the book is saved or exported over: the run reached the write.
    const BatchRun run = runProgram(args);
    QVERIFY2(run.exitCode == 0, qPrintable(fileText(log)));
    QCOMPARE(itemsbook::itemRows(book), saved);
}

// An endless formula on a budget row repeated every day of the year held a
// PDF export for minutes, each of its evaluations waiting out the limit.
void BatchRunTest::endlessBudgetFormulaOfADailyRowHoldsNoExport()
{
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("budget.ac2"));
    {
        BudgetBooks b;
        QVERIFY(b.valido());
        b.budget({ { 1010, "20260101" }, { 1350, "4000" }, { 1351, "1000" }, { 1061, "D" },
            { 1066, "while (true) {}" } });
        // The year 2026 goes into the file with the base data.
        b.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(writeDocumentFile(*b.cartella, book));
    }
    const QString pdf = f.doc(QStringLiteral("budget.pdf"));
    const QString log = f.doc(QStringLiteral("run.log"));
    const BatchRun run = runProgram({ "-cmd=export", "-cmd_file=" + book, "-cmd_p2=pdf",
        "-cmd_p1=" + pdf, "-log_file=" + log, "-cmd_exit=1" });
    QVERIFY2(run.finished, "the batch run did not end by itself");
    const QString written = fileText(log);
    QVERIFY2(run.exitCode == 0, qPrintable(written));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The stopped formula gives its rows no amount and says nothing.
    QVERIFY2(!written.contains(QLatin1String("[Budget:")), qPrintable(written));
}

KIVARA_REGISTER_TEST(BatchRunTest)

#include "tst_batchrun.moc"
