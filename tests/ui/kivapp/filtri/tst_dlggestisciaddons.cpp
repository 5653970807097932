/*
 * Drives the add-on manager dialog through its widgets and compares what it shows with the add-on
 * list kept on disk. Each test that opens a dialog holds a CleanAddonFolders first, then puts its
 * apps in place with installApp, because a dialog reads the stored list when it is built. Scripts
 * are written, switched on and saved through a library of their own, so the dialog meets them as
 * it would at a normal start. Clicks that open a modal window block until it closes, which is why
 * the code that answers it must be set up before the click.
 */
#include "base/document/kivcartella.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/scriptobjects/scripttest.h"
#include "tests/support/addonfiles.h"
#include "tests/support/modalanswer.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/filtri/dlggestisciaddons.h"
#include "ui/kivapp/filtri/dlggestiscifiltri.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

using namespace addonfiles;

namespace {

// Answers every message box with Ok while it lives and keeps the texts.
class BoxAnswerer
{
public:
    // A message box runs its own event loop inside the call that opened it, so the test cannot go
    // on until it closes. Timer events are still delivered in that loop, and this is where the
    // answer comes from.
    BoxAnswerer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            // The cast gives null when no modal window is open or when it is another kind of
            // dialog; both are left alone until the next tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // The text is taken before the click, since the click closes the box and its owner may
            // then destroy it.
            texts << box->text();
            QAbstractButton* button = box->button(QMessageBox::Ok);
            (button ? button : box->buttons().value(0))->click();
        });
        // The timer repeats, so boxes that open one after the other are answered in turn, as when
        // one test run shows two.
        timer.start(5);
    }

    // One entry for each answered box, in the order shown. Tests clear it between steps to look at
    // one step alone.
    QStringList texts;

private:
    // Declared after the texts and so destroyed before them: the callback, which writes to the
    // texts, cannot run once they are gone.
    QTimer timer;
};

// The full path is what identifies an app here: the library switches it on by this path, and the
// dialogs keep the same path in the row's UserRole data.
QString appPath(const QString& name)
{
    return QDir(userApps()).filePath(name + QStringLiteral(".js"));
}

// An app of the user's folder, listed switched on.
void installApp(const QString& name, const QList<QPair<QString, QString>>& more)
{
    // No doctype is among the fixed attributes, so that a caller can leave it out and test an app
    // without one.
    QList<QPair<QString, QString>> attributes { { QStringLiteral("id"), name },
        { QStringLiteral("description"), name },
        { QStringLiteral("task"), QStringLiteral("app.command") } };
    attributes += more;
    write(appPath(name), script(attributes, QStringLiteral("function exec() { return ''; }\n")));
    SystemAddonsLibrary library;
    library.EnableAddon(appPath(name), true);
    // Without the save the switch would stay in this local library, and a dialog built afterwards
    // would not see the app as switched on.
    library.SaveAddons();
}

// Gives the stored list as text. A file that cannot be opened reads as an empty string, so callers
// that compare two readings first check that the text is not empty.
QString listFile()
{
    QFile file(QDir(userApps()).filePath(QStringLiteral("apps.cfg")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Execute, Debug and Test are expected to change together. When they differ a warning is logged
// and the state of Execute is returned, so the caller's check judges that button.
bool runButtonsEnabled(const DlgGestisciAddons& dialog)
{
    const bool execute = dialog.executeFilterButton->isEnabled();
    if (dialog.debugFilterButton->isEnabled() != execute
        || dialog.executeTestButton->isEnabled() != execute)
        qWarning("Execute, Debug and Test disagree");
    return execute;
}

} // namespace

// The add-on manager of the Apps menu: lists, runnability, properties and tests.
class DlgGestisciAddonsTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyListShowsNothing();
    void systemModulesInKeyOrder();
    // Qt Test calls the function with the _data suffix first and then runs the test of the same
    // name once for each row it added.
    void whetherAnAppRunsOnTheDocument_data();
    void whetherAnAppRunsOnTheDocument();
    void applyPropertiesAddsTheMissingNames();
    void twoTestsInOneSecond();
    void togglesAreLostOnCancelAndOnManageApps();
};

void DlgGestisciAddonsTest::emptyListShowsNothing()
{
    const CleanAddonFolders clean;
    DlgGestisciAddons dialog(nullptr, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Kivara Apps"));
    QCOMPARE(dialog.filtersListWidget->count(), 0);
    QVERIFY(!dialog.filtersListWidget->currentItem());
    QVERIFY(!dialog.executeFilterButton->isEnabled());
    QVERIFY(!dialog.debugFilterButton->isEnabled());
    QVERIFY(!dialog.executeTestButton->isEnabled());
    // The labels and the button have different pointer types, and a braced list in a range-for
    // needs a single one, hence the casts. isHidden is asked rather than isVisible because the
    // dialog is never shown, so isVisible would be false for all its widgets.
    for (QWidget* hidden : { static_cast<QWidget*>(dialog.doctypeValueLabel),
             static_cast<QWidget*>(dialog.docpropertiesValueLabel),
             static_cast<QWidget*>(dialog.msgLabel),
             static_cast<QWidget*>(dialog.docPropertiesButton) })
        QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
    QVERIFY(dialog.detailsGroupBox->title().isEmpty());
}

void DlgGestisciAddonsTest::systemModulesInKeyOrder()
{
    const CleanAddonFolders clean;
    DlgGestisciAddons dialog(nullptr, nullptr);
    // The second entry of the type box replaces the user's apps with the system modules. They are
    // there even with clean folders, since they do not come from the user's folder.
    dialog.appTypeComboBox->setCurrentIndex(1);
    QStringList names;
    for (int row = 0; row < dialog.filtersListWidget->count(); ++row) {
        names << dialog.filtersListWidget->item(row)->text();
        QCOMPARE(dialog.filtersListWidget->item(row)->checkState(), Qt::Checked);
    }
    QCOMPARE(names,
        (QStringList { QStringLiteral("Datev"), QStringLiteral("Italy"),
            QStringLiteral("Labels printing"), QStringLiteral("VAT Switzerland") }));
    // Changing the type also selects the first row, and the details follow that selection without
    // a click on it.
    QCOMPARE(dialog.filtersListWidget->currentRow(), 0);
    QCOMPARE(dialog.detailsGroupBox->title(), QStringLiteral("Datev"));
    QVERIFY2(dialog.msgLabel->text().contains(QStringLiteral("System app. This app can only be "
                                                            "enabled/disabled.")),
        qPrintable(dialog.msgLabel->text()));
    QVERIFY(dialog.msgLabel->text().contains(
        QStringLiteral("(<a href='AppMsg::ADDONS_INTERNAL_MODULE'>Help</a>)")));
    // A system module is listed as switched on and still cannot be run from here: its check mark
    // says nothing about the run buttons.
    QVERIFY(!runButtonsEnabled(dialog));
}

// A doctype is written as group.number, and a 0 on either side matches any value there: "0.110"
// runs on a 200.110 document and "100.0" on a 100.120 one, while "100.110" is refused on 200.120.
// The message is empty exactly in the rows where the app can run.
void DlgGestisciAddonsTest::whetherAnAppRunsOnTheDocument_data()
{
    QTest::addColumn<QString>("doctype"); // "-" for none
    QTest::addColumn<int>("group"); // 0 for no document
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("runnable");
    QTest::addColumn<QString>("message");
    // The document is a plain 100.110, so the refusal comes from the absent attribute alone: a
    // missing doctype does not mean any document.
    QTest::newRow("doctype missing") << "-" << 100 << 110 << false << "@doctype is missing";
    QTest::newRow("no document needed") << "nodocument" << 0 << 0 << true << "";
    QTest::newRow("no document open")
        << "100.110" << 0 << 0 << false << "No file is currently open";
    QTest::newRow("group 0 number 110") << "0.110" << 200 << 110 << true << "";
    QTest::newRow("number 0 group 100") << "100.0" << 100 << 120 << true << "";
    QTest::newRow("other document")
        << "100.110" << 200 << 120 << false
        << "The current file does not correspond to the requested document";
    QTest::newRow("any document") << "*" << 300 << 1 << true << "";
}

void DlgGestisciAddonsTest::whetherAnAppRunsOnTheDocument()
{
    QFETCH(QString, doctype);
    QFETCH(int, group);
    QFETCH(int, number);
    QFETCH(bool, runnable);
    QFETCH(QString, message);
    WindowFixture f;
    const CleanAddonFolders clean;
    QList<QPair<QString, QString>> more;
    // For "-" the attribute is left out of the script altogether, which is not the same as writing
    // it with an empty value.
    if (doctype != QLatin1String("-"))
        more << qMakePair(QStringLiteral("doctype"), doctype);
    installApp(QStringLiteral("app"), more);
    KivDataWindow* window = nullptr;
    // Group 0 leaves the window null, and the dialog then behaves as with no file open.
    if (group > 0) {
        KivCartella* document
            = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
        // The type is set before the window and the dialog are made, because the dialog decides
        // whether the app can run as it opens.
        document->GetDatiBase().SetTipo(CartellaAppDes(group, number, 100));
        window = f.manager->createNewKivWindow(document);
    }
    DlgGestisciAddons dialog(window, nullptr);
    QCOMPARE(dialog.filtersListWidget->count(), 1);
    // No row is chosen by the test: the dialog selects the single app by itself when it opens.
    QListWidgetItem* item = dialog.filtersListWidget->currentItem();
    QVERIFY(item);
    QCOMPARE(item->checkState(), Qt::Checked);
    QCOMPARE(runButtonsEnabled(dialog), runnable);
    QCOMPARE(dialog.detailsGroupBox->title(), QStringLiteral("app"));
    QCOMPARE(item->toolTip().contains(QStringLiteral("Doctype: missing!")), doctype == "-");
    QCOMPARE(dialog.doctypeValueLabel->isHidden(), doctype == "-");
    if (message.isEmpty()) {
        QVERIFY2(dialog.msgLabel->text().isEmpty(), qPrintable(dialog.msgLabel->text()));
    } else {
        QVERIFY2(dialog.msgLabel->text().contains(message), qPrintable(dialog.msgLabel->text()));
        // A refusal carries a help link. The start of its address is enough here, as the rest
        // depends on the reason.
        QVERIFY(dialog.msgLabel->text().contains(QStringLiteral("<a href='AppMsg::ADDONS_")));
    }
}

void DlgGestisciAddonsTest::applyPropertiesAddsTheMissingNames()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    // The required names are written untidily on purpose. Split at the semicolons, trimmed and
    // with the blank parts dropped, "vat; fiscal ;;" asks for vat and fiscal; the document has
    // vat, so fiscal alone is reported.
    installApp(QStringLiteral("first"),
        { { QStringLiteral("doctype"), QStringLiteral("*") },
            { QStringLiteral("docproperties"), QStringLiteral("vat; fiscal ;;") } });
    installApp(QStringLiteral("second"),
        { { QStringLiteral("doctype"), QStringLiteral("*") },
            { QStringLiteral("docproperties"), QStringLiteral("stock") } });
    KivCartella* document
        = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    document->GetDatiBase().proprietaAddons = QStringLiteral("vat");
    // Clears the flag that building the document may have set, so that IsModified below can be
    // true only through the button.
    document->SetModified(false);
    KivDataWindow* window = f.manager->createNewKivWindow(document);
    DlgGestisciAddons dialog(window, nullptr);
    QCOMPARE(dialog.filtersListWidget->currentItem()->text(), QStringLiteral("first"));
    QVERIFY(!runButtonsEnabled(dialog));
    QVERIFY2(dialog.msgLabel->text().contains(QStringLiteral("These properties are required: fiscal; ")),
        qPrintable(dialog.msgLabel->text()));
    QVERIFY(dialog.msgLabel->text().contains(
        QStringLiteral("<a href='AppMsg::ADDONS_PROPERTIES_REQUIRED'>")));
    QVERIFY(!dialog.docPropertiesButton->isHidden());
    dialog.docPropertiesButton->click();
    // The old text "vat" gets a ";" and then the missing name followed by "; ", which gives
    // "vat;fiscal; " with its trailing blank.
    QCOMPARE(document->GetDatiBase().proprietaAddons, QStringLiteral("vat;fiscal; "));
    QVERIFY(document->IsModified());
    QVERIFY(dialog.docPropertiesButton->isHidden());
    QVERIFY(runButtonsEnabled(dialog));
    // A text that ends with "; " takes one more ";" before the new names.
    dialog.filtersListWidget->setCurrentRow(1);
    dialog.docPropertiesButton->click();
    QCOMPARE(document->GetDatiBase().proprietaAddons, QStringLiteral("vat;fiscal; ;stock; "));
    // The blank entry left between the two semicolons does no harm: the app becomes runnable all
    // the same.
    QVERIFY(runButtonsEnabled(dialog));
}

void DlgGestisciAddonsTest::twoTestsInOneSecond()
{
    const CleanAddonFolders clean;
    installApp(QStringLiteral("tested"), { { QStringLiteral("doctype"), QStringLiteral("nodocument") } });
    // Names tie the files together: tested.js is tested by tested.test.js, whose log is compared
    // with tested.test.expected.txt.
    const QString testScript = QDir(userApps()).filePath(QStringLiteral("tested.test.js"));
    QVERIFY(write(testScript,
        "// @id = tested.test\n"
        "function exec() { Kivara.Test.logger.addKeyValue('answer', String(6 * 7)); }\n"));
    {
        QString log;
        QTextStream out(&log);
        // The expected text comes from a real run of the same script, so the comparison does not
        // depend on how the log is laid out.
        QVERIFY(ScriptObjects::ScriptTest::runTestScript(testScript, out));
        out.flush();
        QVERIFY(write(QDir(userApps()).filePath(QStringLiteral("tested.test.expected.txt")), log.toUtf8()));
    }
    DlgGestisciAddons dialog(nullptr, nullptr);
    // The test script beside the app is listed too.
    for (int row = 0; row < dialog.filtersListWidget->count(); ++row) {
        // Rows are matched by path because the position of the app among the listed scripts is not
        // fixed here.
        if (dialog.filtersListWidget->item(row)->data(Qt::UserRole).toString()
            == appPath(QStringLiteral("tested")))
            dialog.filtersListWidget->setCurrentRow(row);
    }
    QCOMPARE(dialog.filtersListWidget->currentItem()->text(), QStringLiteral("tested"));
    QVERIFY(runButtonsEnabled(dialog));
    BoxAnswerer boxes;
    // Both runs in one second of the clock.
    while (QTime::currentTime().msec() > 300)
        QTest::qWait(20);
    // The wait leaves about 700 ms of the current second for both clicks. Result files are named
    // by the second, so the second run meets the file of the first: one box for the first run, two
    // for the second.
    dialog.executeTestButton->click();
    dialog.executeTestButton->click();
    QCOMPARE(boxes.texts.size(), 3);
    QCOMPARE(boxes.texts.at(0), QStringLiteral("Test completed sucessfully"));
    QCOMPARE(boxes.texts.at(1), QStringLiteral("Test completed sucessfully"));
    QVERIFY2(boxes.texts.at(2).startsWith(QStringLiteral("File already exists: ")),
        qPrintable(boxes.texts.at(2)));
    QVERIFY(boxes.texts.at(2).endsWith(QStringLiteral(", can't write test results")));
    const QStringList written = QDir(userApps()).entryList(
        { QStringLiteral("tested.test.2*.txt") }, QDir::Files, QDir::Name);
    // The first run leaves two files, the log and its comparison. They share the stamp, and
    // ".diff.txt" sorts before ".txt" because "d" comes before "t".
    QCOMPARE(written.size(), 2);
    QVERIFY(written.at(0).endsWith(QStringLiteral(".diff.txt")));
    QFile differences(QDir(userApps()).filePath(written.at(0)));
    QVERIFY(differences.open(QIODevice::ReadOnly));
    QVERIFY(differences.readAll().contains("Test succesfully completed"));

    // Without an expected file the test says which file is missing.
    QFile::remove(QDir(userApps()).filePath(QStringLiteral("tested.test.expected.txt")));
    boxes.texts.clear();
    dialog.executeTestButton->click();
    QCOMPARE(boxes.texts,
        QStringList { QStringLiteral("Test failed, File not found: %1")
                          .arg(QDir(userApps()).filePath(QStringLiteral("tested.test.expected.txt"))) });
}

void DlgGestisciAddonsTest::togglesAreLostOnCancelAndOnManageApps()
{
    const CleanAddonFolders clean;
    installApp(QStringLiteral("app"), { { QStringLiteral("doctype"), QStringLiteral("nodocument") } });
    const QString stored = listFile();
    // Guards the comparison after Cancel: two empty readings would be equal without proving
    // anything.
    QVERIFY(!stored.isEmpty());
    {
        DlgGestisciAddons dialog(nullptr, nullptr);
        dialog.filtersListWidget->item(0)->setCheckState(Qt::Unchecked);
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    }
    QCOMPARE(listFile(), stored);
    DlgGestisciAddons dialog(nullptr, nullptr);
    QCOMPARE(dialog.filtersListWidget->item(0)->checkState(), Qt::Checked);
    dialog.filtersListWidget->item(0)->setCheckState(Qt::Unchecked);
    bool selected = false;
    // The answer is prepared before the click, which does not return until the other dialog is
    // closed.
    answerModalOf<DlgGestisciFiltri>([&selected](DlgGestisciFiltri* manage) {
        // The app selected here must be the current one in the dialog that opens, matched by path
        // and not by its text.
        selected = manage->filtersListWidget->currentItem()
            && manage->filtersListWidget->currentItem()->data(Qt::UserRole).toString()
                == appPath(QStringLiteral("app"));
        manage->reject();
    });
    dialog.manageAppsButton->click();
    QVERIFY(selected);
    // Coming back reloads the list from what is stored, even though the other dialog was
    // cancelled, so the unsaved change from above is gone.
    QCOMPARE(dialog.filtersListWidget->item(0)->checkState(), Qt::Checked);
    dialog.filtersListWidget->item(0)->setCheckState(Qt::Unchecked);
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    // A new library reads the stored list again, so this sees what Ok wrote and not the state held
    // by the dialog.
    QVERIFY(!SystemAddonsLibrary().IsAddonEnabled(appPath(QStringLiteral("app"))));
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
KIVARA_REGISTER_TEST(DlgGestisciAddonsTest)
#include "tst_dlggestisciaddons.moc"
