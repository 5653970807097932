#include "ui/settings/dlgimpostazionibase.h"

#include "base/http/httpserver.h"
#include "base/services/appstatistics.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/values/contcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/strucampichiavisort.h"
#include "portal/helpmgr.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "ui/settings/tabsviluppatori.h"
#include "ui/settings/tabsysteminfo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString DefaultLanguageKey = QStringLiteral("0");

QString languageText(const LangModule& module, bool withEnglishName)
{
    QString text = module.Language();
    const QString english = module.LanguageEnglishName();
    if (withEnglishName && !english.isEmpty() && english != text)
        text += QStringLiteral(" (%1)").arg(english);
    return text;
}

void addLanguage(ListaContCampo& list, const QString& key, const QString& text)
{
    ContCampo entry;
    entry.CampoDatiSet(1, key);
    entry.CampoDatiSet(3, text);
    entry.CampoDatiSet(4, text);
    list.AddContCampo(entry);
}

// The key "0" of the default entry, like an empty key, is the C locale,
// which the language manager takes for the system's language.
QLocale localeOfKey(const QString& key)
{
    return key.isEmpty() || key == DefaultLanguageKey ? QLocale::c() : QLocale(key);
}

} // namespace

DlgImpostazioniBase::DlgImpostazioniBase(ImpostazioniBase& settings, QWidget* parent)
    : DlgBase(parent)
    , settings(settings)
    , tabWidget(new QTabWidget(this))
    , buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
              | QDialogButtonBox::Help | QDialogButtonBox::RestoreDefaults,
          this))
    , developerPage(new TabSviluppatori(this))
    , informationPage(new TabSystemInfo(this))
{
    setObjectName(QStringLiteral("DlgImpostazioniBase"));
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buildInterfacePage();
    buildEditorPage();
    buildAdvancedPage();
    tabWidget->addTab(developerPage, developerPage->windowTitle());
    tabWidget->addTab(informationPage, informationPage->windowTitle());
    tabWidget->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabWidget);
    layout->addWidget(buttonBox);

    retranslateUi();

    languageModel = new KivPairModel(this);
    cmbLanguage->setModel(languageModel);
    cmbLanguage->setModelColumn(1);
    RiempiLingua(languageList, QLocale().name(), QString(), true);
    languageModel->kivFill(languageList);

    // The interval follows its check box from the first filling on.
    connect(chkAutosave, &QCheckBox::toggled, spnAutosave, &QSpinBox::setEnabled);
    AggiornaDatiDialog();
    showWebServerToken();

    // Connected last: filling the controls neither switches the language
    // nor starts or stops the web server.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgImpostazioniBase::helpRequested);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::clicked, this, &DlgImpostazioniBase::ButtonBoxClicked);
    connect(this, &QDialog::accepted, this, &DlgImpostazioniBase::LeggiDatiDialog);
    connect(cmbLanguage, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DlgImpostazioniBase::ProgrammLanguageChanged);
    connect(tabWidget, &QTabWidget::currentChanged, this, &DlgImpostazioniBase::CurrentTabChanged);
    connect(chkWebServer, &QCheckBox::toggled, this, &DlgImpostazioniBase::WebServerToggled);
    connect(btnCopyToken, &QPushButton::clicked, this, &DlgImpostazioniBase::copyWebServerToken);
}

void DlgImpostazioniBase::buildInterfacePage()
{
    tabInterface = new QWidget(tabWidget);
    grpProgram = new QGroupBox(tabInterface);
    lblLanguage = new QLabel(grpProgram);
    cmbLanguage = new QComboBox(grpProgram);
    cmbLanguage->setObjectName(QStringLiteral("cmbLanguage"));
    lblFont = new QLabel(grpProgram);
    cmbFont = new QFontComboBox(grpProgram);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    lblZoom = new QLabel(grpProgram);
    spnZoom = new QSpinBox(grpProgram);
    spnZoom->setObjectName(QStringLiteral("spnZoom"));
    lblNegative = new QLabel(grpProgram);
    chkNegativeRed = new QCheckBox(grpProgram);
    chkNegativeRed->setObjectName(QStringLiteral("chkNegativeRed"));
    lblLanguage->setBuddy(cmbLanguage);
    lblFont->setBuddy(cmbFont);
    lblZoom->setBuddy(spnZoom);
    auto* program = new QFormLayout(grpProgram);
    program->addRow(lblLanguage, cmbLanguage);
    program->addRow(lblFont, cmbFont);
    program->addRow(lblZoom, spnZoom);
    program->addRow(lblNegative);
    program->addRow(chkNegativeRed);

    grpStartup = new QGroupBox(tabInterface);
    chkCheckUpdates = new QCheckBox(grpStartup);
    chkCheckUpdates->setObjectName(QStringLiteral("chkCheckUpdates"));
    chkStartPage = new QCheckBox(grpStartup);
    chkStartPage->setObjectName(QStringLiteral("chkStartPage"));
    chkRecentFiles = new QCheckBox(grpStartup);
    chkRecentFiles->setObjectName(QStringLiteral("chkRecentFiles"));
    chkWebServer = new QCheckBox(grpStartup);
    chkWebServer->setObjectName(QStringLiteral("chkWebServer"));
    edtWebServerToken = new QLineEdit(grpStartup);
    edtWebServerToken->setObjectName(QStringLiteral("edtWebServerToken"));
    edtWebServerToken->setReadOnly(true);
    btnCopyToken = new QPushButton(grpStartup);
    btnCopyToken->setObjectName(QStringLiteral("btnCopyToken"));
    auto* webServer = new QHBoxLayout;
    webServer->addWidget(chkWebServer);
    webServer->addWidget(edtWebServerToken, 1);
    webServer->addWidget(btnCopyToken);
    auto* startup = new QVBoxLayout(grpStartup);
    startup->addWidget(chkCheckUpdates);
    startup->addWidget(chkStartPage);
    startup->addWidget(chkRecentFiles);
    startup->addLayout(webServer);

    auto* page = new QVBoxLayout(tabInterface);
    page->addWidget(grpProgram);
    page->addWidget(grpStartup);
    page->addStretch();
    tabWidget->addTab(tabInterface, QString());
}

void DlgImpostazioniBase::buildEditorPage()
{
    tabEditor = new QWidget(tabWidget);
    grpBehavior = new QGroupBox(tabEditor);
    chkSingleClick = new QCheckBox(grpBehavior);
    chkSingleClick->setObjectName(QStringLiteral("chkSingleClick"));
    chkAutoComplete = new QCheckBox(grpBehavior);
    chkAutoComplete->setObjectName(QStringLiteral("chkAutoComplete"));
    chkSumSelection = new QCheckBox(grpBehavior);
    chkSumSelection->setObjectName(QStringLiteral("chkSumSelection"));
    chkNextCellOnEnter = new QCheckBox(grpBehavior);
    chkNextCellOnEnter->setObjectName(QStringLiteral("chkNextCellOnEnter"));
    auto* behavior = new QVBoxLayout(grpBehavior);
    behavior->addWidget(chkSingleClick);
    behavior->addWidget(chkAutoComplete);
    behavior->addWidget(chkSumSelection);
    behavior->addWidget(chkNextCellOnEnter);

    grpInput = new QGroupBox(tabEditor);
    lblMaxUndo = new QLabel(grpInput);
    spnMaxUndo = new QSpinBox(grpInput);
    spnMaxUndo->setObjectName(QStringLiteral("spnMaxUndo"));
    lblSmartFill = new QLabel(grpInput);
    spnSmartFill = new QSpinBox(grpInput);
    spnSmartFill->setObjectName(QStringLiteral("spnSmartFill"));
    lblMaxUndo->setBuddy(spnMaxUndo);
    lblSmartFill->setBuddy(spnSmartFill);
    auto* input = new QFormLayout(grpInput);
    input->addRow(lblMaxUndo, spnMaxUndo);
    input->addRow(lblSmartFill, spnSmartFill);

    auto* page = new QVBoxLayout(tabEditor);
    page->addWidget(grpBehavior);
    page->addWidget(grpInput);
    page->addStretch();
    tabWidget->addTab(tabEditor, QString());
}

void DlgImpostazioniBase::buildAdvancedPage()
{
    tabAdvanced = new QWidget(tabWidget);
    grpBackup = new QGroupBox(tabAdvanced);
    chkAutosave = new QCheckBox(grpBackup);
    chkAutosave->setObjectName(QStringLiteral("chkAutosave"));
    spnAutosave = new QSpinBox(grpBackup);
    spnAutosave->setObjectName(QStringLiteral("spnAutosave"));
    chkBackup = new QCheckBox(grpBackup);
    chkBackup->setObjectName(QStringLiteral("chkBackup"));
    auto* autosave = new QHBoxLayout;
    autosave->addWidget(chkAutosave);
    autosave->addWidget(spnAutosave);
    autosave->addStretch();
    auto* backup = new QVBoxLayout(grpBackup);
    backup->addLayout(autosave);
    backup->addWidget(chkBackup);

    grpExtensions = new QGroupBox(tabAdvanced);
    lblSecureExt = new QLabel(grpExtensions);
    edtSecureExt = new QLineEdit(grpExtensions);
    edtSecureExt->setObjectName(QStringLiteral("edtSecureExt"));
    lblSecureExt->setBuddy(edtSecureExt);
    auto* extensions = new QVBoxLayout(grpExtensions);
    extensions->addWidget(lblSecureExt);
    extensions->addWidget(edtSecureExt);

    grpPdf = new QGroupBox(tabAdvanced);
    chkTrueType = new QCheckBox(grpPdf);
    chkTrueType->setObjectName(QStringLiteral("chkTrueType"));
    auto* pdf = new QVBoxLayout(grpPdf);
    pdf->addWidget(chkTrueType);

    auto* page = new QVBoxLayout(tabAdvanced);
    page->addWidget(grpBackup);
    page->addWidget(grpExtensions);
    page->addWidget(grpPdf);
    page->addStretch();
    tabWidget->addTab(tabAdvanced, QString());
}

void DlgImpostazioniBase::ShowTabDevelopper()
{
    if (developerPage)
        tabWidget->setCurrentWidget(developerPage);
}

void DlgImpostazioniBase::retranslateUi()
{
    developerPage->retranslateUi();
    informationPage->retranslateUi();
    tabWidget->setTabText(tabWidget->indexOf(developerPage), developerPage->windowTitle());
    tabWidget->setTabText(tabWidget->indexOf(informationPage), informationPage->windowTitle());

    setWindowTitle(tr("Program options"));
    tabWidget->setTabText(tabWidget->indexOf(tabInterface), tr("Interface"));
    tabWidget->setTabText(tabWidget->indexOf(tabEditor), tr("Editor"));
    tabWidget->setTabText(tabWidget->indexOf(tabAdvanced), tr("Advanced"));
    grpProgram->setTitle(tr("Program"));
    lblLanguage->setText(tr("Language"));
    lblFont->setText(tr("Font type"));
    lblZoom->setText(tr("% Zoom"));
    lblNegative->setText(tr("Negative numbers"));
    chkNegativeRed->setText(tr("Show negative numbers in red"));
    grpStartup->setTitle(tr("Startup"));
    chkCheckUpdates->setText(tr("Check for updates"));
    chkStartPage->setText(tr("Display start page"));
    chkRecentFiles->setText(tr("&Show recently used files"));
    chkWebServer->setText(tr("Start Web Server"));
    edtWebServerToken->setToolTip(
        tr("Access token the web server asks of every request; send it as \"Authorization: "
           "Bearer <token>\" or as the query item \"token\""));
    btnCopyToken->setText(tr("Copy"));
    grpBehavior->setTitle(tr("Behavior"));
    chkSingleClick->setText(tr("Edit table with single click"));
    chkAutoComplete->setText(tr("Autocomplete text"));
    chkSumSelection->setText(tr("Add up during selection"));
    chkNextCellOnEnter->setText(tr("On Enter go to next row"));
    grpInput->setTitle(tr("Input"));
    lblMaxUndo->setText(tr("Maximum number of undo operations"));
    lblSmartFill->setText(tr("Smart fill rows limit"));
    grpBackup->setTitle(tr("Backup"));
    chkAutosave->setText(tr("Autosave (in minutes)"));
    chkBackup->setText(tr("Create backup copy (.bak)"));
    grpExtensions->setTitle(tr("Files extension"));
    lblSecureExt->setText(tr("Extensions of files considered secure"));
    grpPdf->setTitle(tr("Pdf"));
    chkTrueType->setText(tr("Enable TrueType Fonts"));
}

void DlgImpostazioniBase::RiempiLingua(ListaContCampo& list, const QString& defaultLocale,
    const QString& currentLocale, bool withEnglishName)
{
    const LanguageDll* languages = LanguageDll::GetInstance();
    ListaContCampo found;
    bool currentFound = false;
    for (const LangModule* module : languages->LanguagesList()) {
        if (module->Locale().name() == currentLocale)
            currentFound = true;
        addLanguage(found, module->LocaleName(), languageText(*module, withEnglishName));
    }
    if (!currentFound && !currentLocale.isEmpty()) {
        const QLocale locale(currentLocale);
        const LangModule* module = languages->GetLanguageStrict(locale);
        const QString text = module
            ? languageText(*module, withEnglishName)
            : QStringLiteral("%1 (%2)").arg(
                QLocale::languageToString(locale.language()), locale.nativeLanguageName());
        addLanguage(found, currentLocale, text);
    }
    StruCampiChiaviSort byName;
    byName.nrCampo[0] = 3;
    found.Sort(byName);

    if (!defaultLocale.isEmpty()) {
        if (const LangModule* module = languages->GetLanguage(QLocale(defaultLocale))) {
            const QString text
                = tr("Default language") + QStringLiteral(" [%1]").arg(module->Language());
            ContCampo entry;
            entry.CampoDatiSet(1, DefaultLanguageKey);
            entry.CampoDatiSet(3, text);
            // Sorted on field 4 the default entry stays first.
            entry.CampoDatiSet(4, QLatin1Char(' ') + text);
            list.AddContCampo(entry);
        }
    }
    ContCampo entry;
    for (int i = 0; found.GetContCampoAtIndex(i, entry); ++i)
        list.AddContCampo(entry);
}

void DlgImpostazioniBase::AggiornaDatiDialog()
{
    chkBackup->setChecked(settings.CreateBackup);
    chkCheckUpdates->setChecked(settings.CheckForProgramUpdate);
    chkWebServer->setChecked(settings.StartWebServer);
    chkStartPage->setChecked(settings.DownloadNews);
    spnAutosave->setSingleStep(5);
    spnAutosave->setRange(1, 1440);
    spnAutosave->setValue(settings.SaveInterval);
    chkAutosave->setChecked(settings.SaveAutomatically);
    spnAutosave->setEnabled(chkAutosave->isChecked());
    chkRecentFiles->setChecked(settings.RecentUsedFileList);
    chkNegativeRed->setChecked(settings.ShowNegativeNumbersInRed);
    if (!settings.FontName.isEmpty())
        cmbFont->setCurrentFont(QFont(settings.FontName));
    {
        const QSignalBlocker block(cmbLanguage);
        const int row = languageModel->kivFindRowFromKey(settings.LangProgram.name());
        cmbLanguage->setCurrentIndex(row >= 0 ? row : 0);
    }
    edtSecureExt->setText(settings.SecureFileExt);
    spnZoom->setRange(20, 400);
    spnZoom->setValue(settings.Zoom);
    spnMaxUndo->setRange(0, std::numeric_limits<int>::max());
    spnMaxUndo->setValue(settings.MaxUndo);
    chkSumSelection->setChecked(settings.SumSelection);
    chkNextCellOnEnter->setChecked(settings.NextCellOnEnter);
    spnSmartFill->setRange(0, std::numeric_limits<int>::max());
    spnSmartFill->setValue(settings.LimitSmartFill);
    chkAutoComplete->setChecked(settings.AutoCompleteEdit);
    chkSingleClick->setChecked(settings.EditWithSingleClick);
    chkTrueType->setChecked(settings.PdfEnableExternalFonts);
}

bool DlgImpostazioniBase::LeggiDatiDialog()
{
    settings.MaxUndo = spnMaxUndo->value();
    settings.FontName = cmbFont->currentFont().family();
    if (settings.FontName.isEmpty())
        settings.FontName = ImpostazioniBase().FontName;
    settings.ShowNegativeNumbersInRed = chkNegativeRed->isChecked();
    settings.CheckForProgramUpdate = chkCheckUpdates->isChecked();
    settings.DownloadNews = chkStartPage->isChecked();
    settings.RecentUsedFileList = chkRecentFiles->isChecked();
    settings.StartWebServer = chkWebServer->isChecked();
    settings.Zoom = spnZoom->value();
    settings.EditWithSingleClick = chkSingleClick->isChecked();
    settings.AutoCompleteEdit = chkAutoComplete->isChecked();
    settings.SumSelection = chkSumSelection->isChecked();
    settings.NextCellOnEnter = chkNextCellOnEnter->isChecked();
    settings.LimitSmartFill = qMax(0, spnSmartFill->value());
    settings.SaveAutomatically = chkAutosave->isChecked();
    settings.SaveInterval = spnAutosave->value();
    settings.CreateBackup = chkBackup->isChecked();
    settings.PdfEnableExternalFonts = chkTrueType->isChecked();
    // Stored as typed, in lower case and with dots as blanks; the readers
    // of the setting split it at runs of blanks.
    settings.SecureFileExt = edtSecureExt->text()
                                 .toLower()
                                 .replace(QLatin1Char('.'), QLatin1Char(' '))
                                 .replace(QStringLiteral("  "), QStringLiteral(" "));
    return true;
}

void DlgImpostazioniBase::ButtonBoxClicked(QAbstractButton* button)
{
    if (buttonBox->buttonRole(button) == QDialogButtonBox::ResetRole)
        RestoreDefault();
}

void DlgImpostazioniBase::RestoreDefault()
{
    settings.RestoreDefaults();
    if (ToolMgr::appStatistics) {
        ToolMgr::appStatistics->Reset();
    } else {
        AppStatistics statistics;
        statistics.Reset();
    }
    AggiornaDatiDialog();
    // The developer options are off now: the page shows it.
    developerPage->AggiornaDatiDialog();
}

void DlgImpostazioniBase::ProgrammLanguageChanged(int index)
{
    QString key;
    if (index >= 0) {
        QString value;
        languageModel->kivGetPair(index, key, value);
    }
    const QLocale locale = localeOfKey(key);
    LanguageDll* languages = LanguageDll::GetInstance();
    languages->SetActiveLanguage(languages->GetLanguage(locale));
    settings.LangProgram = locale;
    retranslateUi();
}

void DlgImpostazioniBase::CurrentTabChanged(int index)
{
    if (index >= 0 && index == tabWidget->indexOf(informationPage))
        informationPage->AggiornaDatiDialog();
}

void DlgImpostazioniBase::WebServerToggled(bool checked)
{
    HttpServer* server = HttpServer::Instance();
    if (checked)
        server->Start();
    else
        server->Stop();
    showWebServerToken();
}

void DlgImpostazioniBase::showWebServerToken()
{
    // Shown only here, for the user to hand to a client; never stored.
    const bool listening = HttpServer::Instance()->isListening();
    edtWebServerToken->setText(
        listening ? QString::fromLatin1(HttpServer::Instance()->accessToken()) : QString());
    edtWebServerToken->setEnabled(listening);
    btnCopyToken->setEnabled(listening);
}

void DlgImpostazioniBase::copyWebServerToken()
{
    if (!edtWebServerToken->text().isEmpty())
        QApplication::clipboard()->setText(edtWebServerToken->text());
}

void DlgImpostazioniBase::helpRequested()
{
    if (tabWidget->currentWidget() == developerPage)
        HelpMgr::ShowTopic(QStringLiteral("TabSviluppatori"));
    else if (tabWidget->currentWidget() == informationPage)
        HelpMgr::ShowTopic(QStringLiteral("TabSystemInfo"));
    else
        DlgBase::helpRequested();
}
