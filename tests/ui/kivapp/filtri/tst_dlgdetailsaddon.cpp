/*
 * Tests the details dialog of an add-on against script files written for each case. A
 * SystemAddonsLibrary loads the script, the dialog shows the attributes it declares, and the check
 * box switches the add-on off or on when Ok is pressed. The enabled state is kept in a list file
 * in the user's apps folder, so the tests open new library objects to see what was really saved.
 * Each test begins with a CleanAddonFolders object, declared first so that it outlives the
 * libraries and dialogs.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "tests/support/addonfiles.h"
#include "ui/kivapp/filtri/dlgdetailsaddon.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace addonfiles;

namespace {

// The list that records enabled add-ons. Tests use its presence to tell whether anything was
// saved.
QString listFilePath()
{
    return QDir(userApps()).filePath(QStringLiteral("apps.cfg"));
}

} // namespace

// The details of one add-on and its switch for every document.
class DlgDetailsAddonTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsOnlyForDeclaredAttributes();
    void switchedOffOpensCheckedAndOkSaves();
    void longValuesWrapInTheDialogsOwnSize();
};

void DlgDetailsAddonTest::rowsOnlyForDeclaredAttributes()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString bare = dir.filePath(QStringLiteral("bare.js"));
    // Declares the id and nothing else, so the optional rows have no value to show.
    QVERIFY(write(bare, script({ { QStringLiteral("id"), QStringLiteral("bare.app") } })));
    const QString full = dir.filePath(QStringLiteral("full.js"));
    QVERIFY(writeScript(full, QStringLiteral("full.app"), QStringLiteral("Full app"),
        { { QStringLiteral("task"), QStringLiteral("export.file") },
            { QStringLiteral("doctype"), QStringLiteral("100.*") },
            { QStringLiteral("docproperties"), QStringLiteral("vat") },
            { QStringLiteral("publisher"), QStringLiteral("Someone") },
            { QStringLiteral("pubdate"), QStringLiteral("2024-13-01 as written") } }));
    SystemAddonsLibrary library;
    IFilter* bareApp = library.NewAddon(bare, QString(), QString());
    IFilter* fullApp = library.NewAddon(full, QStringLiteral("Full app"), QStringLiteral("https://x.example/full.js"));
    QVERIFY(bareApp && fullApp);
    {
        DlgDetailsAddon dialog(&library, bareApp, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("App Details"));
        // Without a description the heading falls back to the id.
        QCOMPARE(dialog.addonLabel->text(), QStringLiteral("bare.app"));
        // The list includes the doctype caption as well as the values: an undeclared attribute
        // must not leave its caption behind.
        for (QLabel* hidden : { dialog.descriptionValueLabel, dialog.doctypeValueLabel,
                 dialog.docpropertiesValueLabel, dialog.taskValueLabel, dialog.uriValueLabel,
                 dialog.publisherValueLabel, dialog.dateValueLabel, dialog.doctypeLabel })
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        // The path comes from the loaded file and not from an attribute, so it is shown even for
        // the script that declares only an id.
        QVERIFY(!dialog.pathValueLabel->isHidden());
        QCOMPARE(dialog.pathValueLabel->text(), bare);
    }
    DlgDetailsAddon dialog(&library, fullApp, nullptr);
    // The publication date has a thirteenth month and extra words on purpose: the dialog must show
    // the declared text as it stands and not try to read it as a date.
    const QList<QPair<QLabel*, QString>> shown { { dialog.descriptionValueLabel, "Full app" },
        { dialog.doctypeValueLabel, "100.*" }, { dialog.docpropertiesValueLabel, "vat" },
        { dialog.taskValueLabel, "export.file" }, { dialog.pathValueLabel, full },
        { dialog.uriValueLabel, "https://x.example/full.js" },
        { dialog.publisherValueLabel, "Someone" },
        { dialog.dateValueLabel, "2024-13-01 as written" } };
    for (const auto& row : shown) {
        QVERIFY2(!row.first->isHidden(), qPrintable(row.first->objectName()));
        QCOMPARE(row.first->text(), row.second);
    }
}

void DlgDetailsAddonTest::switchedOffOpensCheckedAndOkSaves()
{
    const CleanAddonFolders clean;
    const QString path = QDir(userApps()).filePath(QStringLiteral("app.js"));
    QVERIFY(writeScript(path, QStringLiteral("app"), QStringLiteral("App")));
    {
        SystemAddonsLibrary library;
        IFilter* app = library.GetAddonByPath(path);
        QVERIFY(app);
        // An add-on that is in the folder but not in the list counts as switched off, so the
        // dialog opens with its box ticked.
        QVERIFY(!library.IsAddonEnabled(path));
        DlgDetailsAddon dialog(&library, app, nullptr);
        QVERIFY(dialog.disableCheckBox->isEnabled());
        QVERIFY(dialog.disableCheckBox->isChecked());
        // The box means "disabled", so clearing it asks for the add-on to be enabled.
        dialog.disableCheckBox->setChecked(false);
        // Cancel leaves the library alone.
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(!library.IsAddonEnabled(path));
        // Cancel must not even create the list file, which did not exist before.
        QVERIFY(!QFileInfo::exists(listFilePath()));
    }
    {
        // A new library per block forgets what the previous one held in memory and has to start
        // from the files.
        SystemAddonsLibrary library;
        DlgDetailsAddon dialog(&library, library.GetAddonByPath(path), nullptr);
        dialog.disableCheckBox->setChecked(false);
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        QVERIFY(library.IsAddonEnabled(path));
    }
    // Read through yet another library, so the enabled state must have come from the saved list
    // and not from the object that the dialog changed.
    QVERIFY(SystemAddonsLibrary().IsAddonEnabled(path));
    // Ok saves also when nothing changed; without its list the app is off.
    QFile::remove(listFilePath());
    SystemAddonsLibrary library;
    DlgDetailsAddon dialog(&library, library.GetAddonByPath(path), nullptr);
    QVERIFY(dialog.disableCheckBox->isChecked());
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    // The box was not touched, so the file that was just removed can only be back because Ok
    // writes the list every time.
    QVERIFY(QFileInfo::exists(listFilePath()));
}

// A long description and properties list wrap over several lines of plain
// labels; the dialog keeps the size it was drawn with.
void DlgDetailsAddonTest::longValuesWrapInTheDialogsOwnSize()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.js"));
    QStringList words;
    // Gives "word0" to "word59", far too much text for one line of a dialog this narrow.
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString description = words.join(QLatin1Char(' '));
    QVERIFY(writeScript(path, QStringLiteral("long.app"), description,
        { { QStringLiteral("task"), QStringLiteral("export.file") },
            { QStringLiteral("docproperties"),
                QStringLiteral("first;second;third;fourth;fifth sixth seventh eighth ninth tenth "
                               "eleventh twelfth thirteenth fourteenth fifteenth") } }));
    SystemAddonsLibrary library;
    IFilter* app = library.NewAddon(path, description, QString());
    QVERIFY(app);
    DlgDetailsAddon dialog(&library, app, nullptr);
    // The exact size is checked with the long texts already in place: they must wrap inside the
    // dialog and not make it grow.
    QCOMPARE(dialog.size(), QSize(319, 337));
    for (QLabel* value : { dialog.descriptionValueLabel, dialog.docpropertiesValueLabel }) {
        QVERIFY(!value->isHidden());
        QVERIFY(value->wordWrap());
        // Text that wraps has to start at the top left, where its first line stands level with the
        // caption.
        QCOMPARE(value->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // Plain labels here: the text must not be selectable with the mouse.
        QVERIFY2(!(value->textInteractionFlags() & Qt::TextSelectableByMouse),
            qPrintable(value->objectName()));
    }
}

KIVARA_REGISTER_TEST(DlgDetailsAddonTest)
#include "tst_dlgdetailsaddon.moc"
