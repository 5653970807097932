/*
 * Checks the system information page on three levels: the text and tree loggers alone, the page
 * that fills them, and the masking of command line arguments. The page tests start the managers,
 * build a page with a chosen printer list, press a button found by its caption, and then compare
 * clipboard lines or tree rows. The managers must run before the page is built and until it is
 * gone, so each page test declares them first. These tests share the global settings and the
 * clipboard, and each copy replaces the clipboard text.
 */
#include "base/http/httpserver.h"
#include "base/services/appstatistics.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "system/cstart.h"
#include "tests/support/regionalsetup.h"
#include "ui/settings/infologgermodel.h"
#include "ui/settings/infologgerstring.h"
#include "ui/settings/tabsysteminfo.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextStream>
#include <QTreeView>

#include <hpdf.h>

namespace {

// Runs the managers for one test. Locals are destroyed in reverse order, so declaring this before
// the page keeps ToolMgr running until the page is gone.
class Program
{
public:
    Program()
    {
        ToolMgr::Start();
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    }
    ~Program() { ToolMgr::Stop(); }

private:
    // A member is built before the constructor body and destroyed after the destructor body, so
    // this object exists around both Start and Stop.
    CStart start;
};

// The page on a machine whose printers the test chooses.
class Page : public TabSystemInfo
{
public:
    // The list is stored only after the base constructor has run, and a virtual call made in that
    // constructor would not reach the override below. The names therefore count only for reports
    // built later, on a button click. The default is a machine without printers.
    explicit Page(const QStringList& printers = QStringList())
        : TabSystemInfo(nullptr)
        , printers(printers)
    {
    }
    QStandardItemModel* model() const
    {
        return qobject_cast<QStandardItemModel*>(findChild<QTreeView*>()->model());
    }
    // The caption must match exactly, so a renamed button needs the same change in the tests.
    // Returns null when nothing matches.
    QPushButton* button(const QString& text) const
    {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    // Text that ends with a newline gives an empty last element here.
    QStringList copiedLines()
    {
        button(QStringLiteral("Copy to clipboard"))->click();
        return QApplication::clipboard()->text().split(QLatin1Char('\n'));
    }

protected:
    QStringList printerNames() const override { return printers; }

private:
    QStringList printers;
};

QStringList topLevel(const QStandardItemModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.item(row, 0)->text();
    return names;
}

// Counts all rows below the item but not the item itself. Only column 0 is followed, because
// children hang there. A root with one section holding an entry and a subsection with one entry
// gives 1 + 2 + 1 = 4.
int totalRows(const QStandardItem* item)
{
    int rows = item->rowCount();
    for (int row = 0; row < item->rowCount(); ++row)
        rows += totalRows(item->child(row, 0));
    return rows;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. Q_OBJECT in a source file is why the
// moc output is included at the end.
class TabSystemInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void textLoggerIndentsByLevel();
    void typedEntriesBecomeText();
    void treeLoggerAppendsRowsOfTwo();
    void treeEmptyUntilRefreshedAndRefreshRebuilds();
    void copiedTextBeginsWithApplication();
    void noPrinterIsATopLevelHeading();
    void separatorsShowTheirCode();
    void usageEndsWithStopCountWithoutDeveloperOptions();
    void librariesWithRunTimeVersions();
    // Not a test itself: Qt Test finds it by the suffix and runs the test of the same name once
    // for each row.
    void passwordArgumentIsHidden_data();
    void passwordArgumentIsHidden();
};

void TabSystemInfoTest::textLoggerIndentsByLevel()
{
    QString text;
    QTextStream stream(&text);
    {
        InfoLoggerString logger(stream, nullptr);
        IInfoLogger* section = logger.addSection(QStringLiteral("Top"));
        section->addInfo(QStringLiteral("A"), QStringLiteral("1"));
        IInfoLogger* nested = section->addSection(QStringLiteral("Inner"));
        nested->addInfo(QStringLiteral("B"), QStringLiteral("2"));
        // Added to the outer section after the nested one was used: C must go back to three
        // spaces, so the indent belongs to the section and not to the last line written.
        section->addInfo(QStringLiteral("C"), QStringLiteral("3"));
        logger.addSection(QStringLiteral("Next"));
    }
    QCOMPARE(InfoLoggerString::INDENT, 3);
    // Each level adds INDENT spaces: none for Top, 3 for A, 6 for B. Headings have neither colon
    // nor tab.
    QCOMPARE(text, QStringLiteral("Top\n   A:\t1\n   Inner\n      B:\t2\n   C:\t3\nNext\n"));
}

void TabSystemInfoTest::typedEntriesBecomeText()
{
    QString text;
    QTextStream stream(&text);
    InfoLoggerString logger(stream, nullptr);
    // Calls through the interface see all its overloads; an addInfo declared in the derived class
    // would hide them.
    IInfoLogger& entries = logger;
    // A non-const array, so that a plain char pointer is shown to arrive as text and not as a
    // bool. The bytes are the UTF-8 form of the expected word.
    char mutableText[] = "gr\xc3\xbc\xc3\x9f";
    entries.addInfo(QStringLiteral("utf8"), mutableText);
    entries.addInfo(QStringLiteral("const"), "plain");
    // The cast selects the C string overload. A null pointer still gives a line, with nothing
    // after the tab.
    entries.addInfo(QStringLiteral("null"), static_cast<const char*>(nullptr));
    entries.addInfo(QStringLiteral("yes"), true);
    entries.addInfo(QStringLiteral("no"), false);
    entries.addInfo(QStringLiteral("int"), -42);
    // Doubles are shown with six significant digits and no trailing zeros: 3.14159265 becomes
    // 3.14159, and 96.0 becomes 96.
    entries.addInfo(QStringLiteral("double"), 3.14159265);
    entries.addInfo(QStringLiteral("dpi"), 96.0);
    QCOMPARE(text.split(QLatin1Char('\n')),
        QStringList({ QStringLiteral("utf8:\tgrüß"), QStringLiteral("const:\tplain"),
            QStringLiteral("null:\t"), QStringLiteral("yes:\ttrue"), QStringLiteral("no:\tfalse"),
            QStringLiteral("int:\t-42"), QStringLiteral("double:\t3.14159"),
            QStringLiteral("dpi:\t96"), QString() }));
}

void TabSystemInfoTest::treeLoggerAppendsRowsOfTwo()
{
    QStandardItemModel model;
    {
        InfoLoggerModel logger(model.invisibleRootItem(), nullptr);
        IInfoLogger* section = logger.addSection(QStringLiteral("Top"));
        section->addInfo(QStringLiteral("Count"), 7);
        section->addSection(QStringLiteral("Inner"))->addInfo(QStringLiteral("Flag"), true);
    }
    // The loggers are gone; the items stay with the model.
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.columnCount(), 2);
    QStandardItem* top = model.item(0, 0);
    QCOMPARE(top->text(), QStringLiteral("Top"));
    // The second item of a section row exists but is empty, so headings fill both columns as
    // entries do.
    QCOMPARE(model.item(0, 1)->text(), QString());
    QCOMPARE(top->rowCount(), 2);
    QCOMPARE(top->child(0, 0)->text(), QStringLiteral("Count"));
    QCOMPARE(top->child(0, 1)->text(), QStringLiteral("7"));
    QCOMPARE(top->child(1, 0)->text(), QStringLiteral("Inner"));
    QCOMPARE(top->child(1, 0)->child(0, 1)->text(), QStringLiteral("true"));
}

void TabSystemInfoTest::treeEmptyUntilRefreshedAndRefreshRebuilds()
{
    Program program;
    Page page({ QStringLiteral("Office") });
    QCOMPARE(page.windowTitle(), QStringLiteral("System Info"));
    QCOMPARE(page.model()->rowCount(), 0);
    page.button(QStringLiteral("Refresh"))->click();
    const QStringList sections { QStringLiteral("Application"),
        QStringLiteral("International Setup"), QStringLiteral("Operating system"),
        QStringLiteral("Libraries"), QStringLiteral("Translations"), QStringLiteral("Display"),
        QStringLiteral("Printers"), QStringLiteral("Application usage") };
    QCOMPARE(topLevel(*page.model()), sections);
    // The total over all levels would grow if a second refresh appended to the old rows instead of
    // replacing them.
    const int rows = totalRows(page.model()->invisibleRootItem());
    page.button(QStringLiteral("Refresh"))->click();
    QCOMPARE(topLevel(*page.model()), sections);
    QCOMPARE(totalRows(page.model()->invisibleRootItem()), rows);
    // The printer of the system stands in a section of its own.
    const QStandardItem* printers = page.model()->item(6, 0);
    QCOMPARE(printers->child(1, 0)->text(), QStringLiteral("Printer"));
    QCOMPARE(printers->child(1, 0)->child(0, 1)->text(), QStringLiteral("Office"));
    // Refreshed, the tree is expanded.
    QVERIFY(page.findChild<QTreeView*>()->isExpanded(page.model()->index(0, 0)));
}

void TabSystemInfoTest::copiedTextBeginsWithApplication()
{
    Program program;
    Page page;
    const QStringList lines = page.copiedLines();
    // value() gives an empty string past the end, so text that is too short fails the comparison
    // instead of asserting.
    QCOMPARE(lines.value(0), QStringLiteral("Application"));
    QCOMPARE(lines.value(1), QStringLiteral("   Name:\t") + CProgrVersion::GetAppFullName());
    QCOMPARE(
        lines.value(2), QStringLiteral("   Version:\t") + CProgrVersion::GetCurrentVersionString());
    QCOMPARE(lines.value(3), QStringLiteral("   Word size:\t64 bit"));
    // The test runner has its class name as its only argument.
    QVERIFY(lines.contains(QStringLiteral("   Arguments:\t")
        + QCoreApplication::arguments().mid(1).join(QLatin1Char(';'))));
    QVERIFY(lines.contains(QStringLiteral("   Current language:\ten_US")));
    // Copying leaves the tree alone.
    QCOMPARE(page.model()->rowCount(), 0);
}

void TabSystemInfoTest::noPrinterIsATopLevelHeading()
{
    Program program;
    Page page;
    const QStringList lines = page.copiedLines();
    const int printers = lines.indexOf(QStringLiteral("Printers"));
    QVERIFY(printers > 0);
    // Only the label is compared, because the default printer depends on the machine.
    QVERIFY(lines.value(printers + 1).startsWith(QLatin1String("   Default printer:\t")));
    // No indent: the notice stands at the level of the sections, directly between Printers and the
    // next heading.
    QCOMPARE(lines.value(printers + 2), QStringLiteral("No printer available"));
    QCOMPARE(lines.value(printers + 3), QStringLiteral("Application usage"));

    page.button(QStringLiteral("Refresh"))->click();
    const QStringList names = topLevel(*page.model());
    const int heading = names.indexOf(QStringLiteral("No printer available"));
    // If both headings were missing, this would compare -1 with 0 and still fail.
    QCOMPARE(heading, names.indexOf(QStringLiteral("Printers")) + 1);
    QCOMPARE(page.model()->item(heading, 1)->text(), QString());
    QCOMPARE(page.model()->item(heading, 0)->rowCount(), 0);
}

void TabSystemInfoTest::separatorsShowTheirCode()
{
    Program program;
    // Fixes the regional settings before the text is built, so the separators do not depend on the
    // machine.
    const RegionalSetup regional(QStringLiteral("en_US"));
    Page page;
    const QStringList lines = page.copiedLines();
    QVERIFY(lines.contains(QStringLiteral("   Decimal separator:\t. (0x2e)")));
    QVERIFY(lines.contains(QStringLiteral("   Thousand separator:\t, (0x2c)")));
    QVERIFY(lines.contains(QStringLiteral("   Decimals:\t2")));
}

void TabSystemInfoTest::usageEndsWithStopCountWithoutDeveloperOptions()
{
    Program program;
    Page page;
    ToolMgr::impostazioniBase->EnableDeveloperOptions = false;
    QStringList lines = page.copiedLines();
    // Drops the empty element after the final newline, so that last() is the last entry.
    lines.removeAll(QString());
    AppStatistics stored;
    stored.ReadStatisticsFromProfile();
    QCOMPARE(
        lines.last(), QStringLiteral("   Application stop count:\t%1").arg(stored.appStopCount));
    QCOMPARE(lines.at(lines.size() - 2),
        QStringLiteral("   Application start count:\t%1").arg(stored.appStartCount));

    // The same page is used again: the option is read at each copy, not when the page is built.
    ToolMgr::impostazioniBase->EnableDeveloperOptions = true;
    lines = page.copiedLines();
    lines.removeAll(QString());
    QVERIFY2(lines.last().startsWith(QLatin1String("   Application start/stop times:\t")),
        qPrintable(lines.last()));
}

void TabSystemInfoTest::librariesWithRunTimeVersions()
{
    Program program;
    Page page;
    const QStringList lines = page.copiedLines();
    const int libraries = lines.indexOf(QStringLiteral("Libraries"));
    QVERIFY(libraries > 0);
    // The four lines are compared as one block, so their order and adjacency count too. qVersion()
    // reports the Qt loaded at run time, not the one compiled against.
    QCOMPARE(lines.mid(libraries + 1, 4),
        QStringList({ QStringLiteral("   Qt Framework:\t") + QString::fromLatin1(qVersion()),
            QStringLiteral("   Qt Architecture:\t") + QSysInfo::buildAbi(),
            QStringLiteral("   LibHaru:\t") + QString::fromLatin1(HPDF_GetVersion()),
            QStringLiteral("   QtWebApp:\t") + HttpServer::Version() }));
    QVERIFY(lines.value(libraries + 5).startsWith(QLatin1String("   Library path:\t")));
}

void TabSystemInfoTest::passwordArgumentIsHidden_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("password") << QStringList { QStringLiteral("-cmd=export"),
        QStringLiteral("-cmd_pw=Secret7"), QStringLiteral("books.ac2") }
                              << QStringLiteral("-cmd=export;-cmd_pw=***;books.ac2");
    // The name is matched without regard to case, but shown as it was typed.
    QTest::newRow("upper case") << QStringList { QStringLiteral("-CMD_PW=Secret7") }
                                << QStringLiteral("-CMD_PW=***");
    // An empty password is masked as well, so the output does not tell that it is empty.
    QTest::newRow("empty password")
        << QStringList { QStringLiteral("-cmd_pw=") } << QStringLiteral("-cmd_pw=***");
    // The name must be followed directly by the equals sign; a longer name with the same beginning
    // keeps its value.
    QTest::newRow("password file stays") << QStringList { QStringLiteral("-cmd_pw_file=/p/pw") }
                                         << QStringLiteral("-cmd_pw_file=/p/pw");
    // All text after the first equals sign is replaced: a=b becomes ***, not ***=b.
    QTest::newRow("equals inside")
        << QStringList { QStringLiteral("-cmd_pw=a=b") } << QStringLiteral("-cmd_pw=***");
}

void TabSystemInfoTest::passwordArgumentIsHidden()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);
    QCOMPARE(TabSystemInfo::maskedArguments(arguments), shown);
}

KIVARA_REGISTER_TEST(TabSystemInfoTest)

#include "tst_tabsysteminfo.moc"
