#include "ui/settings/tabsysteminfo.h"

#include "base/app/pr2app.h"
#include "base/services/appstatistics.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "system/cstart.h"
#include "system/csystem.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "system/setupinternazionale.h"
#include "ui/desktop/appprinter.h"
#include "ui/settings/infologgermodel.h"
#include "ui/settings/infologgerstring.h"
#include "ui/settings/programlibraries.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardItemModel>
#include <QSysInfo>
#include <QTextStream>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString withCode(QChar c)
{
    return QString(c) + QStringLiteral(" (0x%1)").arg(c.unicode(), 0, 16);
}

} // namespace

TabSystemInfo::TabSystemInfo(QWidget* parent)
    : QWidget(parent)
    , treeView(new QTreeView(this))
    , btnCopy(new QPushButton(this))
    , btnRefresh(new QPushButton(this))
    , model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("TabSystemInfo"));
    treeView->setObjectName(QStringLiteral("treeView"));
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeView->setDropIndicatorShown(false);
    treeView->header()->setVisible(false);
    treeView->setModel(model);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnCopy);
    buttons->addWidget(btnRefresh);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(treeView);
    layout->addLayout(buttons);
    retranslateUi();
    connect(btnRefresh, &QPushButton::clicked, this, &TabSystemInfo::AggiornaDatiDialog);
    connect(btnCopy, &QPushButton::clicked, this, &TabSystemInfo::CopyInfoToClipboard);
}

void TabSystemInfo::retranslateUi()
{
    setWindowTitle(tr("System Info"));
    btnCopy->setText(tr("Copy to clipboard"));
    btnRefresh->setText(tr("Refresh"));
}

void TabSystemInfo::AggiornaDatiDialog()
{
    model->clear();
    InfoLoggerModel logger(model->invisibleRootItem(), nullptr);
    CollectInfo(&logger);
    treeView->expandAll();
    treeView->resizeColumnToContents(0);
}

void TabSystemInfo::CopyInfoToClipboard()
{
    QString text;
    QTextStream stream(&text, QIODevice::ReadWrite);
    {
        InfoLoggerString logger(stream, nullptr);
        CollectInfo(&logger);
    }
    stream.flush();
    QApplication::clipboard()->setText(text);
}

void TabSystemInfo::CollectInfo(IInfoLogger* logger)
{
    CollectKivaraInfo(logger);
    CollectInternationalSetupInfo(logger);
    CollectOperatingSystemInfo(logger);
    CollectLibraryInfo(logger);
    CollectTranslationsInfo(logger);
    CollectDisplayInfo(logger);
    CollectPrinterInfo(logger);
    CollectApplicationUsageInfo(logger);
}

QString TabSystemInfo::maskedArguments(const QStringList& arguments)
{
    QStringList shown;
    for (const QString& argument : arguments) {
        QString name = argument.trimmed();
        if (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        const int equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0 && name.left(equals).toLower() == QLatin1String("cmd_pw"))
            shown << argument.left(argument.indexOf(QLatin1Char('=')) + 1) + QStringLiteral("***");
        else
            shown << argument;
    }
    return shown.join(QLatin1Char(';'));
}

void TabSystemInfo::CollectKivaraInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("Application"));
    section->addInfo(QStringLiteral("Name"), CProgrVersion::GetAppFullName());
    section->addInfo(QStringLiteral("Version"), CProgrVersion::GetCurrentVersionString());
    section->addInfo(
        QStringLiteral("Word size"), QStringLiteral("%1 bit").arg(int(QSysInfo::WordSize)));
    section->addInfo(QStringLiteral("Application path"), QCoreApplication::applicationFilePath());
    section->addInfo(QStringLiteral("Resources path"), Pr2App::GetStandardDirectory(1));
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    section->addInfo(QStringLiteral("Settings path"), store.fileName());
    section->addInfo(QStringLiteral("User data path"), Pr2App::GetStandardDirectory(16));
    section->addInfo(QStringLiteral("All users data path"), Pr2App::GetStandardDirectory(19));
    section->addInfo(
        QStringLiteral("Arguments"), maskedArguments(QCoreApplication::arguments().mid(1)));
    section->addInfo(QStringLiteral("Qt Framework"), qVersion());
    const LanguageDll* languages = LanguageDll::GetInstance();
    const LangModule* active = languages->GetActiveLanguageModule();
    section->addInfo(QStringLiteral("Current language"), active ? active->LocaleName() : QString());
}

void TabSystemInfo::CollectInternationalSetupInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("International Setup"));
    section->addInfo(QStringLiteral("System locale"), QLocale::system().name());
    const SetupInternazionale* setup = CStart::setupInt;
    if (!setup)
        return;
    section->addInfo(QStringLiteral("Decimals"), setup->defaultDecimals);
    section->addInfo(QStringLiteral("Decimal separator"), withCode(setup->decimalPoint));
    section->addInfo(QStringLiteral("Thousand separator"), withCode(setup->groupSeparator));
    section->addInfo(QStringLiteral("Date format"), setup->shortDateFormat);
    section->addInfo(QStringLiteral("List separator"), withCode(setup->listSeparator));
    section->addInfo(QStringLiteral("Field separator"), withCode(setup->fieldSeparator));
}

void TabSystemInfo::CollectOperatingSystemInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("Operating system"));
    section->addInfo(QStringLiteral("Name"), CSystem::GetOsName());
    section->addInfo(QStringLiteral("Details"), CSystem::GetSystemDetails());
}

void TabSystemInfo::CollectLibraryInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("Libraries"));
    const QList<ProgramLibrary> libraries = ProgramLibraries::list();
    // Qt first, then its architecture, then the other libraries in order.
    section->addInfo(libraries.first().name, libraries.first().version);
    section->addInfo(QStringLiteral("Qt Architecture"), QSysInfo::buildAbi());
    for (int i = 1; i < libraries.size(); ++i)
        section->addInfo(libraries.at(i).name, libraries.at(i).version);
    for (const QString& path : QCoreApplication::libraryPaths())
        section->addInfo(QStringLiteral("Library path"), path);
}

void TabSystemInfo::CollectTranslationsInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("Translations"));
    for (const LangModule* module : LanguageDll::GetInstance()->LanguagesList()) {
        IInfoLogger* language = section->addSection(QStringLiteral("Language"));
        const QFileInfo file(module->Id());
        language->addInfo(QStringLiteral("File"), file.fileName());
        language->addInfo(QStringLiteral("Path"), module->Id().isEmpty() ? QString() : file.path());
        language->addInfo(QStringLiteral("Qt translation"), module->QtTranslationFile());
        language->addInfo(QStringLiteral("Locale"), module->LocaleName());
        language->addInfo(QStringLiteral("Language"), module->Language());
        language->addInfo(QStringLiteral("English name"), module->LanguageEnglishName());
        language->addInfo(QStringLiteral("Abbreviation"), module->LanguageAbbreviation());
        language->addInfo(QStringLiteral("Version"), module->Version());
    }
}

void TabSystemInfo::CollectDisplayInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("Display"));
    section->addInfo(QStringLiteral("Font"),
        ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->FontName : QString());
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    section->addInfo(QStringLiteral("Size x"), screen->size().width());
    section->addInfo(QStringLiteral("Size y"), screen->size().height());
    section->addInfo(QStringLiteral("Logical dpi x"), double(screen->logicalDotsPerInchX()));
    section->addInfo(QStringLiteral("Logical dpi y"), double(screen->logicalDotsPerInchY()));
    section->addInfo(QStringLiteral("Phisical dpi x"), double(screen->physicalDotsPerInchX()));
    section->addInfo(QStringLiteral("Phisical dpi y"), double(screen->physicalDotsPerInchY()));
}

QStringList TabSystemInfo::printerNames() const
{
    return QPrinterInfo::availablePrinterNames();
}

void TabSystemInfo::CollectPrinterInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("Printers"));
    {
        QPrinter printer(QPrinter::ScreenResolution);
        AppPrinter::RestoreAppPrinter(&printer);
        section->addInfo(QStringLiteral("Default printer"), printer.printerName());
    }
    const QStringList names = printerNames();
    if (names.isEmpty()) {
        logger->addSection(QStringLiteral("No printer available"));
        return;
    }
    for (const QString& name : names) {
        IInfoLogger* entry = section->addSection(QStringLiteral("Printer"));
        QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::ScreenResolution);
        entry->addInfo(QStringLiteral("Name"), name);
        entry->addInfo(QStringLiteral("Valid"), printer.isValid());
        entry->addInfo(QStringLiteral("Logical dpi x"), printer.logicalDpiX());
        entry->addInfo(QStringLiteral("Logical dpi y"), printer.logicalDpiY());
        const char* format = "Unknow";
        if (printer.outputFormat() == QPrinter::NativeFormat)
            format = "Native";
        else if (printer.outputFormat() == QPrinter::PdfFormat)
            format = "PdfFormat";
        entry->addInfo(QStringLiteral("Output format"), format);
        static const char* const states[] = { "Idle", "Active", "Aborted", "Error" };
        const int state = int(printer.printerState());
        entry->addInfo(QStringLiteral("State"), state >= 0 && state < 4 ? states[state] : "Unknow");
    }
}

void TabSystemInfo::CollectApplicationUsageInfo(IInfoLogger* logger)
{
    IInfoLogger* section = logger->addSection(QStringLiteral("Application usage"));
    AppStatistics statistics;
    statistics.ReadStatisticsFromProfile();
    section->addInfo(QStringLiteral("Current running time [sec]"), ToolMgr::GetSecondsFromStart());
    section->addInfo(QStringLiteral("Total running time [sec]"), int(statistics.usageTimeTotal));
    section->addInfo(QStringLiteral("Max running time [sec]"), int(statistics.usageTimeMax));
    section->addInfo(QStringLiteral("Current instances running"), int(statistics.instanceCount));
    section->addInfo(QStringLiteral("Max instances running"), int(statistics.instanceCountMax));
    section->addInfo(QStringLiteral("Application start count"), int(statistics.appStartCount));
    section->addInfo(QStringLiteral("Application stop count"), int(statistics.appStopCount));
    if (ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->EnableDeveloperOptions)
        section->addInfo(QStringLiteral("Application start/stop times"),
            statistics.appStartStopTimes.join(QStringLiteral("; ")));
}
