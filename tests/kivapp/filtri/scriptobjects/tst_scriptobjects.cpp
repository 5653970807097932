/*
 * Runs small scripts in a QScriptEngine that carries the Kivara object and compares the text they
 * give with what is expected. Most tests build an ObjectsEngine, which installs scripted file
 * dialogs and a file provider rooted in a temporary folder, then pass code to text() and look at
 * the disk, the wait tool or the messages. Dialog answers are queued or a fake dialog object is
 * installed before the script runs, because the script meets them through program-wide prompts.
 * Those prompts are shared state, so they are set back to null when a test ends.
 */
#include "base/files/ifileprovider.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/iscriptdialogs.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertionfunctions.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertiontools.h"
#include "kivapp/filtri/scriptobjects/scriptui.h"
#include "tests/kivapp/filtri/fileaccess/privatefiles.h"
#include "tests/support/childprocess.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScriptEngine>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <csignal>
#include <thread>

#include <sys/resource.h>

namespace {

// A regional set-up with "'" grouping and "." decimals.
struct SwissSetup
{
    // The member is built before this body runs, so the two separators below are written last and
    // replace whatever en_US chose.
    SwissSetup()
        : regional(QStringLiteral("en_US"))
    {
        CStart::setupInt->groupSeparator = QLatin1Char('\'');
        CStart::setupInt->decimalPoint = QLatin1Char('.');
    }
    RegionalSetup regional;
};

// Answers the file dialogs with the names given, in order.
class ScriptedFileDialogs : public IFileDialogPrompt
{
public:
    // Once the queue is empty a null string comes back, which stands for a cancelled dialog. A
    // test that queues nothing therefore tests cancelling.
    QString GetOpenFileName(const QString&, const QString&, const QString&) override
    {
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    // Open and save dialogs draw from the same queue, so answers must be queued in the order the
    // script asks, whichever kind comes first.
    QString GetSaveFileName(const QString& c, const QString& d, const QString& f) override
    {
        return GetOpenFileName(c, d, f);
    }
    QStringList answers;
};

// Accepts the period dialog as it comes, with or without a chosen period,
// and builds a form of any readable device but one holding "broken".
class AcceptingDialogs : public IScriptDialogs
{
public:
    // False means cancelled here; result is left untouched.
    bool GetDouble(const QString&, const QString&, double, double, double, int, double&) override
    {
        return false;
    }
    // Records the starting value and limits it was called with, so a test can check the defaults
    // the script object fills in, and answers with a number that differs from them.
    bool GetInt(
        const QString&, const QString&, int value, int min, int max, int step, int& result) override
    {
        asked = QStringLiteral("%1 %2 %3 %4").arg(value).arg(min).arg(max).arg(step);
        result = 42;
        return true;
    }
    bool GetItem(const QString&, const QString&, const QStringList&, int, bool, QString&) override
    {
        return false;
    }
    bool GetText(const QString&, const QString&, const QString&, QString&) override
    {
        return false;
    }
    // The period is noted before a selection is filled in, so asked shows what the caller passed.
    // Returning true with choose off is an accepted dialog in which no part of the period was
    // picked.
    bool GetPeriod(const QString&, Period& period) override
    {
        asked = period.startDate + QLatin1Char('-') + period.endDate;
        if (choose) {
            period.selectionStartDate = QStringLiteral("20240201");
            period.selectionEndDate = QStringLiteral("20240229");
            period.selectionChecked = true;
        }
        return true;
    }
    void ShowInformation(const QString&, const QString&) override { }
    bool ShowQuestion(const QString&, const QString&) override { return true; }
    // The unnamed third text is left out of the record, so asked holds four fields: title, text,
    // file name and codec.
    void ShowText(const QString& title, const QString& text, const QString&,
        const QString& fileName, const QString& codec) override
    {
        asked = QStringList({ title, text, fileName, codec }).join(QLatin1Char('|'));
    }
    void ShowHelp(const QString&) override { }
    // Opens the device itself, so the caller hands it over unopened. The form has no parent and no
    // pointer to it is kept here.
    QObject* CreateForm(QIODevice* device, bool& invalid) override
    {
        device->open(QIODevice::ReadOnly);
        invalid = device->readAll().contains("broken");
        return invalid ? nullptr : new QObject();
    }

    bool choose = false;
    // Holds the latest recorded call only: GetInt, GetPeriod and ShowText each overwrite it, so
    // read it before the next dialog.
    QString asked;
};

// Member order matters. The engine is declared after the folder, wait tool, managers and provider,
// so it is destroyed while they still exist, and root comes last because it is built from the
// engine.
struct ObjectsEngine
{
    ObjectsEngine()
        : root(new ScriptObjects::Kivara(&engine))
    {
        // Makes this wait tool the one the script's progress bar drives, so tests can read
        // Running() and Paused() on it directly.
        managers.set(&waitTool);
        // The raw pointer is taken before the move, since the prompt then owns the object. It
        // stays usable until the destructor sets the prompt to null.
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        files = scripted.get();
        IFileDialogPrompt::Set(std::move(scripted));
        provider = std::make_shared<FileProviderKivara>(nullptr);
        // Relative names in scripts, such as 'form.ui', are looked up from this folder.
        provider->SetScriptRootPath(dir.path());
        root->SetFileProvider(provider);
    }
    ~ObjectsEngine()
    {
        IFileDialogPrompt::Set(nullptr);
        // The fixture installs no script dialogs itself; this clears those a test may have set, so
        // that they do not leak into the next one.
        IScriptDialogs::Set(nullptr);
    }

    // Evaluates code in the one engine, so variables such as f live on from call to call. An
    // uncaught exception comes back as a text starting with "error: ", which makes a comparison
    // fail with the reason visible, and is cleared so that the next call is not taken for failed
    // too.
    QString text(const QString& code)
    {
        const QScriptValue result = engine.evaluate(code);
        if (engine.hasUncaughtException()) {
            const QString message = QStringLiteral("error: ") + result.toString();
            engine.clearExceptions();
            return message;
        }
        return result.toString();
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // A missing file and an empty one both give an empty array; a test that must tell them apart
    // asks QFile::exists.
    QByteArray bytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    WaitTool waitTool;
    ScopedManagers managers;
    ScriptedFileDialogs* files = nullptr;
    std::shared_ptr<FileProviderKivara> provider;
    QScriptEngine engine;
    ScriptObjects::Kivara* root;
};

} // namespace

// The console, converters, file access, dialogs, application and progress
// objects of the legacy engine.
class LegacyScriptObjectsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void converters_data();
    void converters();
    void isoDateTextsAreTakenAsWritten();
    void statementWithoutTransactionsIsReported();
    void openedFilesAreOnlyRead();
    void savedFilesAreWrittenWithSafeExtensions_data();
    void savedFilesAreWrittenWithSafeExtensions();
    void replaceAndAppend();
    void replaceFailingHalfWayKeepsThePreviousContent();
    void replaceWritesAWritableFileInAReadOnlyFolder();
    void linksLeadToTheFileChecked_data();
    void linksLeadToTheFileChecked();
    void cancelledInputsAreUndefined();
    void periodsAndTexts();
    void formsAndViews();
    void dialogsOnlyOnTheMainThread();
    void progressStepsAndCancel();
    void applicationFacts();
};

// Each row is a script expression and the text it must give. The expected values rely on the
// separators of SwissSetup, which converters() puts in place.
void LegacyScriptObjectsTest::converters_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    const QString c = QStringLiteral("Kivara.Converter.");
    QTest::newRow("locale zero") << c + "toLocaleNumberFormat(0)"
                                 << "0.00";
    // The third argument set to false turns a zero into an empty text; without it the zero is
    // written out with its decimals.
    QTest::newRow("locale zero hidden") << c + "toLocaleNumberFormat(0, 2, false)"
                                        << "";
    QTest::newRow("locale grouped") << c + "toLocaleNumberFormat(1234.5)"
                                    << "1'234.50";
    // The internal form leaves zero empty by default, unlike the locale form above.
    QTest::newRow("internal zero") << c + "toInternalNumberFormat(0)"
                                   << "";
    // Plain decimals whatever the size: tables read no exponent form.
    QTest::newRow("internal tiny") << c + "toInternalNumberFormat(1e-7)"
                                   << "0.0000001";
    // The digits 25 must follow nine zeros after the point: 2.5e-10 is 0.00000000025.
    QTest::newRow("internal tiny negative") << c + "toInternalNumberFormat(-2.5e-10)"
                                            << "-0.00000000025";
    // A script's own number-to-text conversion switches to an exponent from 1e21 upwards and below
    // 1e-6, so this row and the tiny ones fail if the converter merely uses that.
    QTest::newRow("internal huge") << c + "toInternalNumberFormat(1e21)"
                                   << "1000000000000000000000";
    QTest::newRow("internal whole digits") << c + "toInternalNumberFormat(12345.67)"
                                           << "12345.67";
    // The second argument names the decimal mark. With a comma there, the point in 1.234,50 is
    // grouping and is dropped.
    QTest::newRow("internal comma") << c + "toInternalNumberFormat('1.234,50', ',')"
                                    << "1234.50";
    // Texts read whole, or left out.
    QTest::newRow("internal exponent text") << c + "toInternalNumberFormat('1e-7')"
                                            << "0.0000001";
    // Digits followed by letters are refused altogether, not cut down to 12.
    QTest::newRow("internal letters") << c + "toInternalNumberFormat('12abc')"
                                      << "";
    // Both the leading plus and the grouping apostrophe disappear from the result.
    QTest::newRow("internal plus") << c + "toInternalNumberFormat(\"+1'234.50\", '.')"
                                   << "1234.50";
    QTest::newRow("internal plus alone") << c + "toInternalNumberFormat('+12.50', '.')"
                                         << "12.50";
    // Letters in front of the number are skipped, while letters after it, as in 12abc, empty the
    // result.
    QTest::newRow("internal code joined") << c + "toInternalNumberFormat('USD12', '.')"
                                          << "12";
    // Read with the month first, and the two-digit year 23 becomes 2023. A 31 in second place can
    // only be the day.
    QTest::newRow("internal date typed") << c + "toInternalDateFormat('12/31/23')"
                                         << "2023-12-31";
    // A fourth part empties the result; neither the first three nor the last three parts are
    // picked out as a date.
    QTest::newRow("internal date fourth part") << c + "toInternalDateFormat('1/3/12/2023')"
                                               << "";
    // Script months count from zero, so month 1 is February.
    QTest::newRow("internal date") << c + "toInternalDateFormat(new Date(2014, 1, 14))"
                                   << "2014-02-14";
    QTest::newRow("internal date empty") << c + "toInternalDateFormat('')"
                                         << "";
    QTest::newRow("internal time") << c + "toInternalTimeFormat('9:5:7')"
                                   << "09:05:07";
    // The fraction is a part of a second, so .5 is 500 milliseconds, not 5. Without a fraction the
    // milliseconds are not written at all.
    QTest::newRow("internal time in tenths") << c + "toInternalTimeFormat('9:5:7.5')"
                                             << "09:05:07.500";
    // Finer digits are cut, not rounded: .1255 gives 125 and not 126.
    QTest::newRow("internal time finer than a millisecond")
        << c + "toInternalTimeFormat('9:5:7.1255')"
        << "09:05:07.125";
    QTest::newRow("locale date") << c + "toLocaleDateFormat('2014-02-14', 'dd.MM.yyyy')"
                                 << "14.02.2014";
    // With an indent of 0 there is no line break, hence -1. By default the text is indented and
    // the first break comes right after the opening brace, at index 1.
    QTest::newRow("compact json") << c + "xmlToJson('<a>1</a>', 0).indexOf('\\n') + '|' + " + c
            + "xmlToJson('<a>1</a>').indexOf('\\n')"
                                  << "-1|1";
    // Compared as numbers, 10 comes after 9, so the answer is 1; a plain text comparison would put
    // a10 first.
    QTest::newRow("natural") << c + "naturalCompare('a10', 'a9')"
                             << "1";
    // A hyphen starts a new word like a space does, the remaining letters are lowered, and a word
    // beginning with a digit keeps its letters small.
    QTest::newRow("camel case") << c + "stringToCamelCase('hello world-WIDE 2nd')"
                                << "Hello World-Wide 2nd";
    // The credit of 12,50 lands in the fourth column and the debit of 2,00 in the fifth, with the
    // other one left empty. The second entry has no :86: line, so its two text columns are empty.
    // The balances agree: 100.00 + 12.50 - 2.00 = 110.50.
    QTest::newRow("mt940") << "JSON.stringify(" + c
            + "mt940ToArray(':20:REF\\n:25:CH12\\n:60F:C230101CHF100,00\\n"
              ":61:230105C12,50NTRF\\n:86:FIRST\\n:61:230106D2,00NTRF\\n"
              ":62F:C230106CHF110,50\\n'))"
                           << "[[\"2023-01-05\",\"First\",\"FIRST\",\"12.50\",\"\"],"
                              "[\"2023-01-06\",\"\",\"\",\"\",\"2.00\"]]";
    QTest::newRow("mt940 empty") << "JSON.stringify(" + c + "mt940ToArray(''))"
                                 << "[]";
    // The time text is read as hours, minutes, seconds and three digits of milliseconds:
    // 10:11:12.123.
    QTest::newRow("library date") << c + "toDate('20140214', '101112123').getMilliseconds()"
                                  << "123";
}

void LegacyScriptObjectsTest::converters()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    SwissSetup swiss;
    ObjectsEngine e;
    QCOMPARE(e.text(code), expected);
}

// Unlike the JavaScript engine's tools, no calendar check: an ISO text of
// a day that does not exist still gives its eight digits.
void LegacyScriptObjectsTest::isoDateTextsAreTakenAsWritten()
{
    using ScriptObjects::ScriptDataConvertionTools;
    // The time after the T is dropped and the hyphens are removed.
    QCOMPARE(ScriptDataConvertionTools::toKivaraDateFormat(
                 QScriptValue(QStringLiteral("2023-02-30T10:00"))),
        QStringLiteral("20230230"));
    // Month and day need two digits each; a shorter text gives nothing rather than being padded.
    QCOMPARE(
        ScriptDataConvertionTools::toKivaraDateFormat(QScriptValue(QStringLiteral("2023-2-3"))),
        QString());
    // A number is not taken for a date text.
    QCOMPARE(ScriptDataConvertionTools::toKivaraDateFormat(QScriptValue(5)), QString());
}

void LegacyScriptObjectsTest::statementWithoutTransactionsIsReported()
{
    // Declared before the engine so that it outlives the managers that refer to it.
    MsgMgr messages;
    // Switched off first, so that finding the display on after the conversion shows that the
    // conversion turned it on.
    messages.SetMsgDisplay(false);
    ObjectsEngine e;
    e.managers.set(&messages);
    QCOMPARE(
        e.text(QStringLiteral("Kivara.Converter.mt940ToArray('').length")), QStringLiteral("0"));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QCOMPARE(messages.GetListaMessaggi().first().testo, QStringLiteral("Invalid file format"));
    QVERIFY(messages.IsMsgDisplay());

    // Also from a script off the GUI thread, as a budget formula runs.
    QString length;
    // The engine is created inside the thread that uses it, as a QScriptEngine belongs to the
    // thread it was made in. It gets only the converter object, under the name c.
    std::thread worker([&]() {
        QScriptEngine engine;
        engine.globalObject().setProperty(QStringLiteral("c"),
            engine.newQObject(new ScriptObjects::ScriptDataConvertionFunctions(&engine)));
        length = engine.evaluate(QStringLiteral("c.mt940ToArray(':20:REF').length")).toString();
    });
    // Joining first makes it sound to read length and the message list here, as the worker no
    // longer writes to them.
    worker.join();
    QCOMPARE(length, QStringLiteral("0"));
    QCOMPARE(messages.GetListaMessaggi().size(), 2);
    QCOMPARE(messages.GetListaMessaggi().last().testo, QStringLiteral("Invalid file format"));
}

void LegacyScriptObjectsTest::openedFilesAreOnlyRead()
{
    ObjectsEngine e;
    QFile file(e.path(QStringLiteral("in.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("from disk");
    file.close();
    // Passing the path as a global variable avoids quoting it inside the script text.
    e.engine.globalObject().setProperty(QStringLiteral("chosen"), e.path(QStringLiteral("in.txt")));
    // Knowing the full path is not enough: before the user has picked the file, reading gives an
    // empty text and sets the error.
    QCOMPARE(e.text(QStringLiteral(
                 "var f = Kivara.IO.getLocalFile(chosen); f.read() + '|' + f.errorString")),
        QStringLiteral("|not allowed to read file"));
    e.files->answers << e.path(QStringLiteral("in.txt"));
    QCOMPARE(e.text(QStringLiteral("Kivara.IO.getOpenFileName('Pick') == chosen")),
        QStringLiteral("true"));
    // The open dialog grants reading but not writing. The failed write returns false, and the file
    // on disk is checked next because the return value alone would not prove it unchanged.
    QCOMPARE(e.text(QStringLiteral("var f = Kivara.IO.getLocalFile(chosen);"
                                   " f.read() + '|' + f.write('changed') + '|' + f.errorString")),
        QStringLiteral("from disk|false|not allowed to write file"));
    QCOMPARE(e.bytes(QStringLiteral("in.txt")), QByteArray("from disk"));
    // Opening the file in another program is refused even though the user picked it for reading.
    QCOMPARE(e.text(QStringLiteral("Kivara.IO.openUrl(chosen) + '|' + Kivara.IO.openPath(chosen)")),
        QStringLiteral("false|false"));
}

void LegacyScriptObjectsTest::savedFilesAreWrittenWithSafeExtensions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    QTest::newRow("txt") << "out.txt" << true;
    QTest::newRow("json") << "out.json" << true;
    // The extension is compared with its case, so TXT is refused although txt is allowed.
    QTest::newRow("TXT") << "out.TXT" << false;
    QTest::newRow("docx") << "out.docx" << false;
    QTest::newRow("none") << "out" << false;
}

void LegacyScriptObjectsTest::savedFilesAreWrittenWithSafeExtensions()
{
    QFETCH(QString, name);
    QFETCH(bool, written);
    ObjectsEngine e;
    e.files->answers << e.path(name);
    // No codec is named, so the accented letter must reach the disk as the two UTF-8 bytes c3 a9.
    // Reading the file back in the same expression shows that a file chosen for saving may be read
    // as well.
    const QString result
        = e.text(QStringLiteral("var f = Kivara.IO.getLocalFile(Kivara.IO.getSaveFileName('Save'));"
                                " f.write('h\u00e9llo') + '|' + f.errorString + '|' + f.read()"));
    if (written) {
        QCOMPARE(result, QStringLiteral("true||h\u00e9llo"));
        QCOMPARE(e.bytes(name), QByteArray("h\xc3\xa9llo"));
    } else {
        QCOMPARE(result,
            QStringLiteral("false|can't write to an unsecure file extention, secure file "
                           "extentions are 'txt,csv,html,pdf,xml,json'|"));
        // Refusal must come before the file is created; bytes() could not show this, being empty
        // in either case.
        QVERIFY(!QFile::exists(e.path(name)));
    }
}

void LegacyScriptObjectsTest::replaceAndAppend()
{
    ObjectsEngine e;
    e.files->answers << e.path(QStringLiteral("log.csv"));
    // Without a second argument write replaces, so after 'a' and 'b' only b is left.
    e.text(QStringLiteral("var f = Kivara.IO.getLocalFile(Kivara.IO.getSaveFileName());"
                          " f.write('a'); f.write('b');"));
    QCOMPARE(e.bytes(QStringLiteral("log.csv")), QByteArray("b"));
    // f is still the object from the previous call. Changing its codec between two appends affects
    // only what is written afterwards.
    e.text(QStringLiteral("f.write('c', true); f.codecName = 'UTF-16LE'; f.write('d', true);"));
    const QByteArray bytes = e.bytes(QStringLiteral("log.csv"));
    QVERIFY(bytes.startsWith("bc"));
    // The length is given because the text ends in a zero byte: d in UTF-16LE is 64 00. Checking
    // only the start and the end leaves open whether anything, such as a byte order mark, stands
    // between.
    QVERIFY2(bytes.endsWith(QByteArray("d\0", 2)), bytes.toHex().constData());
}

// A disk that fills while a script replaces a file (here a file-size limit
// in a child process) leaves the file as it was, not cut off.
void LegacyScriptObjectsTest::replaceFailingHalfWayKeepsThePreviousContent()
{
    ObjectsEngine e;
    QFile file(e.path(QStringLiteral("kept.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("previous content");
    file.close();
    e.files->answers << e.path(QStringLiteral("kept.txt"));
    e.text(QStringLiteral("var f = Kivara.IO.getLocalFile(Kivara.IO.getSaveFileName());"));
    // The limit would hamper the whole test program, so it is set in a child. Only the verdict
    // comes back; the state of the file is then checked from here.
    const bool told = runInChildProcess(
        [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            // Both the soft and the hard limit are 1024 bytes. The signal is ignored beforehand
            // because by default it ends the process, whereas now the write itself fails and the
            // script can report it.
            const rlimit limit { 1024, 1024 };
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return false;
            // Sixteen doublings turn one letter into 65536, 64 times the limit, so the write must
            // break off part of the way through.
            const QString seen
                = e.text(QStringLiteral("var big = 'x'; while (big.length < 65536) big += big;"
                                        " f.write(big) + '|' + (f.errorString.length > 0)"));
            return seen == QLatin1String("false|true");
        },
        false);
    QVERIFY(told);
    QCOMPARE(e.bytes(QStringLiteral("kept.txt")), QByteArray("previous content"));
    // A half-written helper file left beside the original would show up as a second entry.
    QCOMPARE(
        QDir(e.path(QString())).entryList(QDir::Files), QStringList { QStringLiteral("kept.txt") });
}

// A user who may write the chosen file but not its folder still replaces
// its content.
void LegacyScriptObjectsTest::replaceWritesAWritableFileInAReadOnlyFolder()
{
    ObjectsEngine e;
    // A temporary folder is private to its owner at first; this lets other users pass through it
    // to reach the locked folder.
    QVERIFY(QFile::setPermissions(e.path(QString()), QFileDevice::Permissions(0x7755)));
    QVERIFY(QDir().mkdir(e.path(QStringLiteral("locked"))));
    const QString name = e.path(QStringLiteral("locked/kept.txt"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("previous content");
    file.close();
    QVERIFY(QFile::setPermissions(name, QFileDevice::Permissions(0x6666)));
    // Locked only now, as the file could not have been created in a folder without write
    // permission.
    QVERIFY(QFile::setPermissions(
        e.path(QStringLiteral("locked")), QFileDevice::Permissions(0x5555)));
    // Makes the folder writable again so that the temporary folder can be removed with its
    // content. Being declared after e, the guard runs before e is destroyed, also when a check
    // returns early.
    const auto restore = qScopeGuard([&e] {
        QFile::setPermissions(e.path(QStringLiteral("locked")), QFileDevice::Permissions(0x7700));
    });
    e.files->answers << name;
    e.text(QStringLiteral("var f = Kivara.IO.getLocalFile(Kivara.IO.getSaveFileName());"));
    // Replacing by way of a new file in the same folder cannot work here, so the content has to be
    // written into the existing file.
    const bool written = runInChildProcess(
        [&] {
            return e.text(QStringLiteral("f.write('new') + '|' + f.errorString"))
                == QLatin1String("true|");
        },
        true);
    QVERIFY(written);
    QCOMPARE(e.bytes(QStringLiteral("locked/kept.txt")), QByteArray("new"));
}

void LegacyScriptObjectsTest::linksLeadToTheFileChecked_data()
{
    // The rows come from a shared helper; the names and types fetched in the test below must match
    // the columns it adds.
    addChosenFileRows(true);
}

// The file read or written is the one the user chose, whatever links the
// script's name passes through.
void LegacyScriptObjectsTest::linksLeadToTheFileChecked()
{
    QFETCH(QString, dialog);
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QFETCH(QString, operation);
    QFETCH(QString, seen);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    ObjectsEngine e;
    QVERIFY(QDir(e.path(QString())).mkpath(QStringLiteral("home/docs")));
    const PrivateFiles p(e.path(QStringLiteral("home")), e.path(QStringLiteral("home/docs")));
    QVERIFY(p.made);
    // Set before the dialog and the script run, so that both work with this document folder.
    e.provider->SetDocumentRootPath(p.docs);
    e.files->answers << QDir(p.home).filePath(chosen);
    // The dialog is called only for the permission it grants, and its answer is dropped. The
    // script then uses its own name for the file, which may differ from the chosen one.
    e.text(dialog == QLatin1String("open") ? QStringLiteral("Kivara.IO.getOpenFileName()")
                                           : QStringLiteral("Kivara.IO.getSaveFileName()"));
    e.engine.globalObject().setProperty(QStringLiteral("name"), name);
    QCOMPARE(e.text(chosenFileScript(QStringLiteral("Kivara.IO"), operation)), seen);
    // Checked apart from the script's answer: a refused operation must not have altered the
    // private files either.
    QVERIFY(p.untouched());
    QCOMPARE(PrivateFiles::read(p.doc(file)), content);
}

void LegacyScriptObjectsTest::cancelledInputsAreUndefined()
{
    ObjectsEngine e;
    // No script dialogs are installed here. The inputs then give undefined, while showQuestion
    // gives false and the file dialog an empty string, so scripts test these differently.
    QCOMPARE(e.text(QStringLiteral(
                 "var u = Kivara.Ui; [typeof u.getText('t', 'l'), typeof u.getInt('t', 'l'),"
                 " typeof u.getDouble('t', 'l'), typeof u.getItem('t', 'l', ['a']),"
                 " typeof u.getPeriod('t', '2024-01-01', '2024-12-31'),"
                 " u.showQuestion('t', 'q'), typeof Kivara.IO.getOpenFileName()].join(',')")),
        QStringLiteral("undefined,undefined,undefined,undefined,undefined,false,string"));
    // Nothing was granted by the cancelled file dialog.
    QCOMPARE(e.text(QStringLiteral("Kivara.IO.getOpenFileName()")), QString());

    // Called by the program itself, the answers are undefined as well, not
    // invalid values that read as 0 and "".
    ScriptObjects::ScriptUi ui(&e.engine);
    const QStringList items = { QStringLiteral("a") };
    for (const QScriptValue& answer :
        { ui.getDouble("t", "l", 1, 0, 9, 2), ui.getInt("t", "l", 1, 0, 9, 1),
            ui.getItem("t", "l", items, 0, false), ui.getText("t", "l", "x"),
            ui.getPeriod("t", QScriptValue("20240101"), QScriptValue("20241231"), QScriptValue(),
                QScriptValue(), false) })
        QVERIFY(answer.isUndefined());
    // Undefined converts to NaN, while an invalid QScriptValue converts to 0, which a formula
    // would take for an answer.
    QVERIFY(std::isnan(ui.getDouble("t", "l", 1, 0, 9, 2).toNumber()));
}

void LegacyScriptObjectsTest::periodsAndTexts()
{
    ObjectsEngine e;
    auto accepting = std::make_unique<AcceptingDialogs>();
    AcceptingDialogs* dialogs = accepting.get();
    IScriptDialogs::Set(std::move(accepting));
    const QString period = QStringLiteral(
        "var p = Kivara.Ui.getPeriod('Period', new Date(2024, 0, 1), '2024-12-31');"
        " [p.startDate, p.endDate, p.hasSelection, typeof p.hasSelection].join('|')");
    // With nothing selected the whole period comes back. hasSelection is the text "false", which
    // counts as true in a plain script condition, so it has to be compared as text.
    QCOMPARE(e.text(period), QStringLiteral("2024-01-01|2024-12-31|false|string"));
    // Both the Date object and the ISO text reach the dialog as eight digits; the script gets
    // hyphens back.
    QCOMPARE(dialogs->asked, QStringLiteral("20240101-20241231"));
    dialogs->choose = true;
    QCOMPARE(e.text(period), QStringLiteral("2024-02-01|2024-02-29|true|string"));
    QCOMPARE(e.text(QStringLiteral("Kivara.Ui.getInt('t', 'l')")), QStringLiteral("42"));
    // These are the defaults: start at 0, step 1, and a lower limit that mirrors the upper one,
    // which is one above the smallest int.
    QCOMPARE(dialogs->asked, QStringLiteral("0 -2147483647 2147483647 1"));
    e.text(QStringLiteral("Kivara.Ui.showText('Title', '<b>x</b>',"
                          " { outputFileName: 'out.html', codecName: 'UTF-8' })"));
    QCOMPARE(dialogs->asked, QStringLiteral("Title|<b>x</b>|out.html|UTF-8"));
    // A single argument is taken as the text, not as the title, so the first field stays empty.
    e.text(QStringLiteral("Kivara.Ui.showText('only text')"));
    QCOMPARE(dialogs->asked, QStringLiteral("|only text||"));
}

void LegacyScriptObjectsTest::formsAndViews()
{
    ObjectsEngine e;
    IScriptDialogs::Set(std::make_unique<AcceptingDialogs>());
    QFile form(e.path(QStringLiteral("form.ui")));
    QVERIFY(form.open(QIODevice::WriteOnly));
    form.write("<ui/>");
    form.close();
    QFile broken(e.path(QStringLiteral("broken.ui")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("broken");
    broken.close();
    QFile view(e.path(QStringLiteral("view.qml")));
    QVERIFY(view.open(QIODevice::WriteOnly));
    view.write("import QtQuick 2.0\nItem {}");
    view.close();
    QCOMPARE(
        e.text(QStringLiteral("typeof Kivara.Ui.createUi('form.ui')")), QStringLiteral("object"));
    QCOMPARE(
        e.text(QStringLiteral("try { Kivara.Ui.createUi('broken.ui') } catch (x) { x.message }")),
        QStringLiteral("Ui file not valid: broken.ui"));
    const QString missing = e.text(
        QStringLiteral("try { Kivara.Ui.createUi('missing.ui'); 'none' } catch (x) { x.message }"));
    // The exception carries the provider's own message, so it is read before another file request
    // can change it. Had nothing been thrown, missing would be 'none'.
    QCOMPARE(missing, e.provider->ErrorString());
    QVERIFY(!missing.isEmpty());
    // A QML view from a plain folder is refused, even when the file exists.
    QCOMPARE(e.text(QStringLiteral("try { Kivara.Ui.createQml('view.qml'); 'none' }"
                                   " catch (x) { x.message }")),
        QStringLiteral("Security error: qml outside a .rcc resource file"));
}

void LegacyScriptObjectsTest::dialogsOnlyOnTheMainThread()
{
    auto accepting = std::make_unique<AcceptingDialogs>();
    AcceptingDialogs* dialogs = accepting.get();
    IScriptDialogs::Set(std::move(accepting));
    QString result;
    // The accepting dialogs would answer 42 and true, so undefined and false show that they were
    // not asked. The thread is joined at once, before result is read.
    std::thread([&result]() {
        QScriptEngine engine;
        new ScriptObjects::Kivara(&engine);
        result = engine
                     .evaluate(QStringLiteral("typeof Kivara.Ui.getInt('t', 'l') + ','"
                                              " + Kivara.Ui.showQuestion('t', 'q')"))
                     .toString();
    }).join();
    // No ObjectsEngine lives in this test to clear the dialogs in its destructor.
    IScriptDialogs::Set(nullptr);
    QCOMPARE(result, QStringLiteral("undefined,false"));
    Q_UNUSED(dialogs)
}

void LegacyScriptObjectsTest::progressStepsAndCancel()
{
    ObjectsEngine e;
    const QString p = QStringLiteral("var p = Kivara.application.progressBar; ");
    // A finish without a start does no harm, and a step with nothing running says to go on.
    QCOMPARE(e.text(p + "p.finish(); p.step()"), QStringLiteral("true"));
    QCOMPARE(e.text(p + "p.start(10); p.step(3)"), QStringLiteral("true"));
    QVERIFY(e.waitTool.Running());
    // This start is nested in the one above, which is still open; finish closes the inner one
    // only.
    e.text(p + "p.start(2); p.step(); p.finish();");
    e.waitTool.Cancel();
    // After a cancel, step returns false whatever its size; this is how a script learns that it
    // should stop.
    QCOMPARE(e.text(p + "[p.step(), p.step(5)].join(',')"), QStringLiteral("false,false"));
    e.text(p + "p.pause(); p.pause();");
    QVERIFY(e.waitTool.Paused());
    // One resume and the finish for the outer start are enough to end it, although pause was
    // called twice.
    e.text(p + "p.resume(); p.finish();");
    QVERIFY(!e.waitTool.Running());
}

void LegacyScriptObjectsTest::applicationFacts()
{
    ObjectsEngine e;
    // openDocument with an empty name returns undefined and raises nothing; an exception would
    // turn the whole result into an error text.
    QCOMPARE(e.text(QStringLiteral("var a = Kivara.application;"
                                   " [typeof a.version, typeof a.locale, typeof a.isBeta,"
                                   " typeof Kivara.application.openDocument('')].join(',')")),
        QStringLiteral("string,string,boolean,undefined"));
    QVERIFY(!e.text(QStringLiteral("Kivara.application.locale")).isEmpty());
    // Without an add-on its header reads empty.
    QCOMPARE(e.text(QStringLiteral("Kivara.script.getParamValue('id') + '|'"
                                   " + Kivara.script.getParamValues('id').length")),
        QStringLiteral("|0"));
}

// The include that follows brings in the code moc makes for a Q_OBJECT class defined in a source
// file instead of a header.
KIVARA_REGISTER_TEST(LegacyScriptObjectsTest)
#include "tst_scriptobjects.moc"
