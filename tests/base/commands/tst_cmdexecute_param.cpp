/*
 * Checks how command parameters are read and what running a command does with them. The first
 * class feeds run arguments, one quoted string or numbered fields into CmdExecute_param, then
 * compares the members and the parameters map that come out; it also covers the option letters and
 * the text SetError builds. The second class hands such an object to CCmdExecute::Execute, which
 * writes the error, the answer and the handled flag back into it, and some tests then read the log
 * file. Extraction has to come before Execute, and an executor used twice remembers the command
 * before.
 */
#include "base/commands/ccmdexecute.h"
#include "base/import/cmdexecute_param.h"
#include "base/services/msgmgr.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/scopedmanagers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class CmdExecuteParamTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    // Qt Test pairs a slot with the one of the same name plus _data: the _data slot fills a table,
    // and the test then runs once per row. Renaming one of the two without the other breaks the
    // pair.
    void runArguments_data();
    void runArguments();
    void laterNameReplacesEarlier();
    void namesOption_data();
    void namesOption();
    void setBoolFromOptions_data();
    void setBoolFromOptions();
    void getBoolFromOptions_data();
    void getBoolFromOptions();
    void parameterText_data();
    void parameterText();
    void fieldMapFromFieldOne();
    void setError_data();
    void setError();
};

void CmdExecuteParamTest::defaults()
{
    const CmdExecute_param p;
    QVERIFY(p.parameters.isEmpty());
    QVERIFY(p.fileArguments.isEmpty());
    QVERIFY(p.cmdMode);
    QVERIFY(p.namesAreXml);
    QVERIFY(p.recordUndo);
    QVERIFY(!p.startedFromCommandLine);
    QVERIFY(!p.exitAfterCommand);
    QVERIFY(!p.handled);
    QCOMPARE(p.errorCode, 0);
    QVERIFY(p.errorText.isEmpty());
    // HasCommands follows the command text, so an object that has read nothing reports no command.
    QVERIFY(!p.HasCommands());
}

// Plain string literals streamed into a row are stored as QString, which is why they fit the
// QString columns. The column names must match the QFETCH names in runArguments exactly.
void CmdExecuteParamTest::runArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("exit");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("open and exit")
        << QStringList { "-cmd=file_open", "-cmd_file=/tmp/a b.ac2", "-cmd_exit=1" } << "file_open"
        << "/tmp/a b.ac2" << true << QStringList();
    // Only the name before the equals sign is lower-cased. The value keeps its capitals, which
    // matters because command names are compared with case.
    QTest::newRow("name lower-cased, value kept") << QStringList { "-CMD=File_Open" } << "File_Open"
                                                  << "" << false << QStringList();
    // The split is at the first equals sign: "-cmd_file=/x/a=b.ac2" gives the name cmd_file and
    // the value "/x/a=b.ac2".
    QTest::newRow("value keeps later equals signs") << QStringList { "-cmd_file=/x/a=b.ac2" } << ""
                                                    << "/x/a=b.ac2" << false << QStringList();
    // One dash is removed, so the name becomes "-cmd" and not "cmd". The command stays empty, yet
    // the argument does not count as a file either.
    QTest::newRow("two dashes keep one") << QStringList { "--cmd=file_open" } << ""
                                         << "" << false << QStringList();
    // Run arguments are not trimmed: the first character is a blank, so the whole text, blank
    // included, goes to the files. Numbered fields behave differently, see fieldMapFromFieldOne.
    QTest::newRow("blank before dash is a file")
        << QStringList { " -cmd=file_open", "b.ac2" } << ""
        << "" << false << QStringList { " -cmd=file_open", "b.ac2" };
    // The value is compared as text and not converted, so neither "true" nor "01" asks for an
    // exit.
    QTest::newRow("exit only for exactly 1") << QStringList { "-cmd_exit=true", "-cmd=x" } << "x"
                                             << "" << false << QStringList();
    QTest::newRow("exit 01") << QStringList { "-cmd_exit=01" } << ""
                             << "" << false << QStringList();
    QTest::newRow("empty arguments ignored, files in order")
        << QStringList { "", "one.ac2", "", "two.ac2" } << ""
        << "" << false << QStringList { "one.ac2", "two.ac2" };
    QTest::newRow("accented file name")
        << QStringList { QString::fromUtf8("-cmd_file=test_éàè.ac2") } << ""
        << QString::fromUtf8("test_éàè.ac2") << false << QStringList();
}

void CmdExecuteParamTest::runArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, command);
    QFETCH(QString, fileName);
    QFETCH(bool, exit);
    QFETCH(QStringList, files);

    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(args);
    QCOMPARE(p.command, command);
    QCOMPARE(p.fileName, fileName);
    QCOMPARE(p.exitAfterCommand, exit);
    QCOMPARE(p.fileArguments, files);
    // File arguments alone do not make a command: for "one.ac2" and "two.ac2" this must be false.
    QCOMPARE(p.HasCommands(), !command.isEmpty());
}

void CmdExecuteParamTest::laterNameReplacesEarlier()
{
    CmdExecute_param p;
    // The names cmd_p1 and CMD_P1 fall on the same key once lower-cased, so the second value
    // replaces the first.
    p.ExtractParameters_FromRunArg({ "-cmd_p1=first", "-nonetwork", "-CMD_P1=second",
        "-cmd_table=Accounts", "-cmd_column=Description", "-cmd_row=Account=1000", "-cmd_pw=secret",
        "-cmd_p2=html", "-cmd_p3=three", "-log_file=log.txt", "-cmd_op=Aa" });
    QCOMPARE(p.param1, QStringLiteral("second"));
    // A switch without an equals sign is stored with an empty value. The test for the key is
    // needed because value() returns an empty string for a missing key too.
    QVERIFY(p.parameters.contains(QStringLiteral("nonetwork")));
    QCOMPARE(p.parameters.value(QStringLiteral("nonetwork")), QString());
    QCOMPARE(p.table, QStringLiteral("Accounts"));
    QCOMPARE(p.column, QStringLiteral("Description"));
    // The first equals sign ends the name cmd_row, so the value can itself be a "column=value"
    // pair.
    QCOMPARE(p.row, QStringLiteral("Account=1000"));
    QCOMPARE(p.password, QStringLiteral("secret"));
    QCOMPARE(p.param2, QStringLiteral("html"));
    QCOMPARE(p.param3, QStringLiteral("three"));
    QCOMPARE(p.logFile, QStringLiteral("log.txt"));
    QCOMPARE(p.options, QStringLiteral("Aa"));
    // Many parameters were read, but none of them is cmd, and only that one makes HasCommands
    // true.
    QVERIFY(!p.HasCommands());
}

void CmdExecuteParamTest::namesOption_data()
{
    QTest::addColumn<QString>("arg");
    QTest::addColumn<bool>("xmlNames");
    QTest::newRow("absent") << "" << true;
    QTest::newRow("a") << "-cmd_names=a" << false;
    // With both cases present the result is the same as for "a" alone, in line with
    // SetBoolFromOptions, where lower case wins.
    QTest::newRow("Aa") << "-cmd_names=Aa" << false;
    // Letters that do not include an "a" leave the default, true, as it was.
    QTest::newRow("other letters") << "-cmd_names=xyz" << true;
}

void CmdExecuteParamTest::namesOption()
{
    QFETCH(QString, arg);
    QFETCH(bool, xmlNames);
    CmdExecute_param p;
    // The "absent" row becomes an empty list, so the default is checked without any argument being
    // read.
    p.ExtractParameters_FromRunArg(arg.isEmpty() ? QStringList() : QStringList { arg });
    QCOMPARE(p.namesAreXml, xmlNames);
}

void CmdExecuteParamTest::setBoolFromOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("upper sets") << "xAy" << false << true;
    QTest::newRow("lower clears") << "a" << true << false;
    // Starting from false makes the order visible: if the upper case letter won, the flag would
    // end as true.
    QTest::newRow("lower wins") << "aA" << false << false;
    // Without the letter the flag is left alone, so one row starts from true and one from false to
    // show that no fixed value is written.
    QTest::newRow("neither keeps true") << "bc" << true << true;
    QTest::newRow("neither keeps false") << "" << false << false;
}

void CmdExecuteParamTest::setBoolFromOptions()
{
    QFETCH(QString, options);
    QFETCH(bool, before);
    QFETCH(bool, after);
    bool flag = before;
    CmdExecute_param::SetBoolFromOptions(options, QLatin1Char('A'), flag);
    QCOMPARE(flag, after);
    // The first call may have changed the flag, so it is put back before the second. Both calls
    // must agree, because the letter passed in may have either case.
    flag = before;
    CmdExecute_param::SetBoolFromOptions(options, QLatin1Char('a'), flag);
    QCOMPARE(flag, after);
}

void CmdExecuteParamTest::getBoolFromOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("defined");
    QTest::addColumn<bool>("value");
    // Upper case wins here, where the setter lets lower case win.
    QTest::newRow("both") << "aA" << true << true;
    QTest::newRow("upper") << "xA" << true << true;
    QTest::newRow("lower") << "a" << true << false;
    // Value() is false both for a lower case letter and for no letter at all. Only IsDefined()
    // tells the two apart, so both are compared.
    QTest::newRow("neither") << "bcB" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void CmdExecuteParamTest::getBoolFromOptions()
{
    QFETCH(QString, options);
    QFETCH(bool, defined);
    QFETCH(bool, value);
    const TriStateBool got = CmdExecute_param::GetBoolFromOptions(options, QLatin1Char('A'));
    QCOMPARE(got.IsDefined(), defined);
    QCOMPARE(got.Value(), value);
    QCOMPARE(CmdExecute_param::GetBoolFromOptions(options, QLatin1Char('a')), got);
}

void CmdExecuteParamTest::parameterText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("param1");
    QTest::addColumn<QStringList>("names");

    // Without the C++ escapes the third parameter reads -cmd_p1="say \"hi\"", which yields: say
    // "hi". Double blanks, a tab and a line end all separate parameters, and blanks inside quotes
    // do not. "-X=a=b" ends as the key x with the value "a=b".
    QTest::newRow("quoted blanks and escaped quotes")
        << "-cmd=get_cell  -cmd_file=\"/tmp/my book.ac2\"\t-cmd_p1=\"say \\\"hi\\\"\"\r\n-X=a=b"
        << "get_cell"
        << "/tmp/my book.ac2"
        << "say \"hi\"" << QStringList { "cmd", "cmd_file", "cmd_p1", "x" };
    // The quote is never closed, so "-cmd_p1=y" becomes part of the file name; param1 stays empty
    // and cmd_p1 is not among the names.
    QTest::newRow("unbalanced quote runs to the end") << "-cmd=x -cmd_file=\"open end -cmd_p1=y"
                                                      << "x"
                                                      << "open end -cmd_p1=y"
                                                      << "" << QStringList { "cmd", "cmd_file" };
    QTest::newRow("a name given twice") << "-cmd=a -cmd=b"
                                        << "b"
                                        << ""
                                        << "" << QStringList { "cmd" };
    QTest::newRow("only blanks") << " \t \n "
                                 << ""
                                 << ""
                                 << "" << QStringList();
}

void CmdExecuteParamTest::parameterText()
{
    QFETCH(QString, text);
    QFETCH(QString, command);
    QFETCH(QString, fileName);
    QFETCH(QString, param1);
    QFETCH(QStringList, names);
    CmdExecute_param p;
    p.ExtractParameters_FromString(text);
    QCOMPARE(p.command, command);
    QCOMPARE(p.fileName, fileName);
    QCOMPARE(p.param1, param1);
    // The lists are compared in order, so the expected names have to stand sorted, as in the data
    // rows.
    QCOMPARE(p.parameters.keys(), names);
    // Only the first row has a parameter x; the other rows would fail this comparison.
    if (names.contains(QLatin1String("x")))
        QCOMPARE(p.parameters.value(QStringLiteral("x")), QStringLiteral("a=b"));
}

void CmdExecuteParamTest::fieldMapFromFieldOne()
{
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg({ "-cmd_p2=kept" });
    ContCampo fields;
    fields.CampoDatiSet(1, QStringLiteral("-cmd=file_open"));
    // Blanks around a field are dropped before the dash is looked for, and the name is
    // lower-cased. The blank inside "a b.ac2" stays without quotes, since a field holds a single
    // parameter.
    fields.CampoDatiSet(2, QStringLiteral("  -CMD_FILE=a b.ac2 "));
    fields.CampoDatiSet(3, QStringLiteral("-cmd_exit=1"));
    // A gap in the numbers is passed over.
    fields.CampoDatiSet(5, QStringLiteral("--cmd_p1=x"));
    p.ExtractParameters_FromContCampo(fields);
    QCOMPARE(p.command, QStringLiteral("file_open"));
    QCOMPARE(p.fileName, QStringLiteral("a b.ac2"));
    QVERIFY(p.exitAfterCommand);
    // As with run arguments only one dash is removed, so the key keeps the other one and param1 is
    // not set.
    QCOMPARE(p.parameters.value(QStringLiteral("-cmd_p1")), QStringLiteral("x"));
    // What was read before stays.
    QCOMPARE(p.param2, QStringLiteral("kept"));
    // Four parameters come from the fields (cmd, cmd_file, cmd_exit and "-cmd_p1") and one,
    // cmd_p2, from the arguments read before.
    QCOMPARE(p.parameters.size(), 5);
}

void CmdExecuteParamTest::setError_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("arg");
    QTest::addColumn<QString>("text");
    // The number is padded to three digits in the text, 5 giving "005", while errorCode keeps the
    // plain number.
    QTest::newRow("file") << 5 << "b.ac2"
                          << "005: COMMAND ERROR:File not found: b.ac2";
    QTest::newRow("column") << 7 << "Amount"
                            << "007: COMMAND ERROR:Column not found: Amount";
    // The text for this code has no place for an argument, so "x" is dropped and not appended.
    QTest::newRow("row, no marker") << 8 << "x"
                                    << "008: COMMAND ERROR:Row not found";
    QTest::newRow("command") << 2 << "nope"
                             << "002: COMMAND ERROR:Command not valid: nope";
    // An argument that looks like a marker must come through unchanged and must not be taken for a
    // second place to fill.
    QTest::newRow("marker in argument kept") << 4 << "%2"
                                             << "004: COMMAND ERROR:Parameter not valid: %2";
    // A code without a text still gets its number and prefix; the argument is lost.
    QTest::newRow("unknown code") << 123 << "x"
                                  << "123: COMMAND ERROR:";
}

void CmdExecuteParamTest::setError()
{
    QFETCH(int, code);
    QFETCH(QString, arg);
    QFETCH(QString, text);
    CmdExecute_param p;
    // An error set first shows that the second call replaces both the code and the text.
    p.SetError(1, QStringLiteral("earlier"));
    p.SetError(code, arg);
    QCOMPARE(p.errorCode, code);
    QCOMPARE(p.errorText, text);
}

class CCmdExecuteTest : public QObject
{
    Q_OBJECT

private slots:
    void unknownCommandIsAnError_data();
    void unknownCommandIsAnError();
    void fileNotOpened();
    void lastErrorOfPreviousCommand();
    void logFileHoldsError();
    void logFileHoldsMessages_data();
    void logFileHoldsMessages();
};

void CCmdExecuteTest::unknownCommandIsAnError_data()
{
    QTest::addColumn<QString>("command");
    // Execute compares command names with case: "File_Open" is not file_open, although parameter
    // names may be written in either case.
    QTest::newRow("other case") << "File_Open";
    QTest::newRow("misspelt") << "file_opn";
}

void CCmdExecuteTest::unknownCommandIsAnError()
{
    QFETCH(QString, command);
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg({ "-cmd=" + command, "-cmd_exit=1" });
    CCmdExecute executor;
    // Execute changes the object it is given, so the results are read from p itself.
    executor.Execute(p);
    QCOMPARE(p.errorCode, int(CCmdExecute::ERR_CMDCOMANDONONVALIDO));
    QCOMPARE(p.errorText, "002: COMMAND ERROR:Command not valid: " + command);
    QVERIFY(!p.handled);
    QVERIFY(executor.documentsToShow().isEmpty());
}

void CCmdExecuteTest::fileNotOpened()
{
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg({ "-cmd=file_open", "-cmd_file=missing.ac2" });
    CCmdExecute executor;
    executor.Execute(p);
    QCOMPARE(p.errorCode, int(CCmdExecute::ERR_CMDFILENONTROVATO));
    QCOMPARE(p.errorText, QStringLiteral("005: COMMAND ERROR:File not found: missing.ac2"));
    QVERIFY(executor.documentsToShow().isEmpty());

    // A known command that names no file does nothing and sets no error.
    CmdExecute_param q;
    q.ExtractParameters_FromRunArg({ "-cmd=calc_all" });
    executor.Execute(q);
    // The same executor has just failed with a missing file, so 0 also shows that one run's error
    // does not reach the next object.
    QCOMPARE(q.errorCode, 0);
}

void CCmdExecuteTest::lastErrorOfPreviousCommand()
{
    CCmdExecute executor;
    CmdExecute_param first;
    // This run is meant to fail: the error it leaves in the executor is what get_lasterror reports
    // next.
    first.ExtractParameters_FromRunArg({ "-cmd=file_save", "-cmd_file=x.ac2" });
    executor.Execute(first);

    CmdExecute_param ask;
    ask.ExtractParameters_FromRunArg({ "-cmd=get_lasterror" });
    executor.Execute(ask);
    QVERIFY(ask.handled);
    // The answer holds four parts separated by tabs: the plain code 5, the error text with its
    // padded "005", and two that are empty here.
    QCOMPARE(ask.answer, QStringLiteral("5\t005: COMMAND ERROR:File not found: x.ac2\t\t"));
    // Asking does not replace the remembered command.
    QCOMPARE(executor.lastParameters().command, QStringLiteral("file_save"));
}

void CCmdExecuteTest::logFileHoldsError()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("log.txt"));
    QFile old(log);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Longer than the new text, so leftovers would show if the log were written over the old file
    // without emptying it first.
    old.write("old content that must go\r\n");
    old.close();

    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(
        { "-cmd=file_open", QString::fromUtf8("-cmd_file=fé.ac2"), "-log_file=" + log });
    CCmdExecute executor;
    executor.Execute(p);
    QFile file(log);
    // Opened without QIODevice::Text, so the line end is compared as the bytes "\r\n" on every
    // platform. The accented name checks that the log is written as UTF-8.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
        QString::fromUtf8("005: COMMAND ERROR:File not found: fé.ac2\r\n"));
}

void CCmdExecuteTest::logFileHoldsMessages_data()
{
    QTest::addColumn<bool>("cmdMode");
    QTest::newRow("command line clears earlier messages") << true;
    QTest::newRow("bound command keeps them") << false;
}

void CCmdExecuteTest::logFileHoldsMessages()
{
    QFETCH(bool, cmdMode);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared before managers, so it is destroyed after it and outlives the object that holds its
    // address.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    messages.Aggiungi(QStringLiteral("earlier message"), nullptr);

    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(
        { "-cmd=calc_all", "-log_file=" + dir.filePath(QStringLiteral("log.txt")) });
    // Extraction leaves cmdMode at its default, true, so the second row has to switch it off
    // before Execute.
    p.cmdMode = cmdMode;
    CCmdExecute executor;
    executor.Execute(p);
    // Put back before the checks, because a failing QVERIFY or QCOMPARE leaves the function at
    // once.
    managers.restore();

    QFile file(dir.filePath(QStringLiteral("log.txt")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // The earlier message may appear only when cmdMode is false; with true, Execute must have
    // cleared it.
    QCOMPARE(log.contains(QLatin1String("earlier message")), !cmdMode);
    // In command mode the log can be empty once the messages are cleared; any content has to end
    // with a full line.
    QVERIFY(log.isEmpty() || log.endsWith(QLatin1String("\r\n")));
}

// The .moc include below is needed because classes with Q_OBJECT are defined in this .cpp file,
// and it has to come after them.
KIVARA_REGISTER_TEST(CmdExecuteParamTest)
KIVARA_REGISTER_TEST(CCmdExecuteTest)

#include "tst_cmdexecute_param.moc"
