/*
 * Lists the installed apps or the system modules, shows whether the selected app can work on the
 * window's document, and runs, debugs or tests it. Choosing a kind refills the list; choosing a
 * row goes through AggiornaControls, which sets the details, the messages and the enabled state of
 * the buttons. List items carry the add-on's path rather than a pointer, and each action looks the
 * add-on up again in the dialog's own library. Ticks go to the library at once, but SaveAddons is
 * called only on OK. The window may be null, in which case there is no document to match against.
 */
#include "ui/kivapp/filtri/dlggestisciaddons.h"

#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/services/appmsg.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/scriptobjects/scripttest.h"
#include "kivapp/filtri/scriptobjects/scripttestresults.h"
#include "portal/helpmgr.h"
#include "ui/desktop/desktoptool.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/filtri/dlggestiscifiltri.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTextStream>
#include <QVBoxLayout>

namespace Ui {

// Builds the list with its action buttons at the side, the details box below and the button row at
// the bottom. Texts come last, because retranslateUi needs the widgets to exist.
void DlgGestisciAddons::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgGestisciAddons"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->resize(369, 364);
    auto* verticalLayout_4 = new QVBoxLayout(dialog);
    verticalLayout_4->setObjectName(QStringLiteral("verticalLayout_4"));
    auto* horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto* verticalLayout_3 = new QVBoxLayout();
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    appTypeComboBox = new QComboBox(dialog);
    appTypeComboBox->setObjectName(QStringLiteral("appTypeComboBox"));
    verticalLayout_3->addWidget(appTypeComboBox);
    filtersListWidget = new QListWidget(dialog);
    filtersListWidget->setObjectName(QStringLiteral("filtersListWidget"));
    verticalLayout_3->addWidget(filtersListWidget);
    horizontalLayout->addLayout(verticalLayout_3);
    auto* verticalLayout_2 = new QVBoxLayout();
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // Takes the base class QBoxLayout so that it serves both the vertical column of actions and
    // the horizontal bottom row.
    const auto button = [dialog](QBoxLayout* layout, const char* name) {
        auto* created = new QPushButton(dialog);
        created->setObjectName(QString::fromLatin1(name));
        layout->addWidget(created);
        return created;
    };
    executeFilterButton = button(verticalLayout_2, "executeFilterButton");
    debugFilterButton = button(verticalLayout_2, "debugFilterButton");
    executeTestButton = button(verticalLayout_2, "executeTestButton");
    verticalLayout_2->addItem(
        new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout->addLayout(verticalLayout_2);
    verticalLayout_4->addLayout(horizontalLayout);
    detailsGroupBox = new QGroupBox(dialog);
    detailsGroupBox->setObjectName(QStringLiteral("detailsGroupBox"));
    detailsGroupBox->setMinimumWidth(320);
    detailsGroupBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* verticalLayout = new QVBoxLayout(detailsGroupBox);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // The labels are children of the group box, so it has to be created first. They wrap, because
    // messages and property lists can run over several lines.
    const auto label = [this, verticalLayout](const char* name) {
        auto* created = new QLabel(detailsGroupBox);
        created->setObjectName(QString::fromLatin1(name));
        created->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        QFont font = created->font();
        font.setWeight(50);
        created->setFont(font);
        created->setFrameShape(QFrame::NoFrame);
        created->setScaledContents(true);
        created->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        created->setWordWrap(true);
        verticalLayout->addWidget(created);
        return created;
    };
    doctypeValueLabel = label("doctypeValueLabel");
    docpropertiesValueLabel = label("docpropertiesValueLabel");
    msgLabel = label("msgLabel");
    docPropertiesButton = new QPushButton(detailsGroupBox);
    docPropertiesButton->setObjectName(QStringLiteral("docPropertiesButton"));
    docPropertiesButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    verticalLayout->addWidget(docPropertiesButton);
    verticalLayout_4->addWidget(detailsGroupBox);
    auto* horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    manageAppsButton = button(horizontalLayout_2, "manageAppsButton");
    horizontalLayout_2->addItem(
        new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    horizontalLayout_2->addWidget(buttonBox);
    verticalLayout_4->addLayout(horizontalLayout_2);
    // Each call starts from the widget the previous one ended with; changing the order of the
    // calls would break the chain.
    QWidget::setTabOrder(appTypeComboBox, filtersListWidget);
    QWidget::setTabOrder(filtersListWidget, executeFilterButton);
    QWidget::setTabOrder(executeFilterButton, debugFilterButton);
    QWidget::setTabOrder(debugFilterButton, executeTestButton);
    QWidget::setTabOrder(executeTestButton, docPropertiesButton);
    QWidget::setTabOrder(docPropertiesButton, manageAppsButton);
    retranslateUi(dialog);
}

void DlgGestisciAddons::retranslateUi(QDialog* dialog)
{
    // The translation context is given by hand, as this class has no tr. The type, properties and
    // message texts are placeholders: AggiornaControls clears or hides them before the dialog is
    // shown.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("DlgGestisciAddons", text);
    };
    dialog->setWindowTitle(tr("Kivara Apps"));
    executeFilterButton->setText(tr("E&xecute"));
    debugFilterButton->setText(tr("&Debug"));
    executeTestButton->setText(tr("&Test"));
    detailsGroupBox->setTitle(tr("Details for"));
    doctypeValueLabel->setText(tr("Type Value"));
    docpropertiesValueLabel->setText(tr("Properties Value"));
    msgLabel->setText(tr("MsgLabel"));
    docPropertiesButton->setText(tr("Apply &properties"));
    manageAppsButton->setText(tr("&Manage apps..."));
}

} // namespace Ui

namespace {

// Key of the add-on in the library. A path stays usable after the library is reloaded, when a
// stored pointer might not.
constexpr int RolePath = Qt::UserRole;
// 0 for an app, 1 for a system module; the same values are the data of the type combo box.
constexpr int RoleKind = Qt::UserRole + 1;
// Set for script filters only. Together with the description it is handed back to UpdateAddon when
// the app is read again.
constexpr int RoleUri = Qt::UserRole + 2;
constexpr int RoleDescription = Qt::UserRole + 3;

// Opens a span that each user closes after the message. The tags also make QLabel, which detects
// the format by itself, treat the text as rich text, so the help link can be clicked.
const QString normalSpan = QStringLiteral("<span style='font-weight: normal;'>");

// Appends a "Help" link whose target is the message's id instead of a web address. A click reaches
// VisualizzaHelp through linkActivated, and the id is used there as the help topic.
QString withHelpLink(const TextDef& message)
{
    return QString(message) + QStringLiteral(" (<a href='") + message.id() + QStringLiteral("'>")
        + DlgGestisciAddons::tr("Help") + QStringLiteral("</a>)");
}

} // namespace

// m_tasks is the mask of tasks an app may have to be listed here; GestisciFiltri passes the same
// mask to the management dialog.
DlgGestisciAddons::DlgGestisciAddons(KivDataWindow* window, QWidget* parent)
    : DlgBase(parent)
    , m_window(window)
    , m_library(new SystemAddonsLibrary())
    , m_tasks(IFilter::TASK_IMPORT_ROWS | IFilter::TASK_EXPORT_FILE | IFilter::TASK_EXPORT_ROWS
          | IFilter::TASK_EXPORT_TRANSACTIONS | IFilter::TASK_APP_COMMAND)
{
    setupUi(this);
    m_typeModel = new QStandardItemModel(appTypeComboBox);
    auto* apps = new QStandardItem(tr("Apps"));
    // ListaFiltriRiempi reads this number, not the row or the translated text, to know which kind
    // to list.
    apps->setData(0, Qt::UserRole);
    auto* modules = new QStandardItem(tr("System modules"));
    modules->setData(1, Qt::UserRole);
    m_typeModel->appendRow(apps);
    m_typeModel->appendRow(modules);
    appTypeComboBox->setModel(m_typeModel);
    appTypeComboBox->setCurrentIndex(0);
    // The first fill runs before the signals are connected, so no slot fires during it and the
    // details are set by direct calls.
    AggiornaDatiDialog();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Connected after accept and therefore run after it; the library is saved while the dialog
    // object still exists, since accepting closes the dialog without destroying it here.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgGestisciAddons::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(appTypeComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DlgGestisciAddons::ListaFiltriRiempi);
    connect(executeFilterButton, &QPushButton::clicked, this, &DlgGestisciAddons::EseguiFiltro);
    connect(debugFilterButton, &QPushButton::clicked, this, &DlgGestisciAddons::DebugFiltro);
    connect(executeTestButton, &QPushButton::clicked, this, &DlgGestisciAddons::EseguiTest);
    connect(docPropertiesButton, &QPushButton::clicked, this,
        &DlgGestisciAddons::AggiungiProprietaAllaCartella);
    connect(filtersListWidget, &QListWidget::currentRowChanged, this,
        &DlgGestisciAddons::AggiornaControls);
    connect(filtersListWidget, &QListWidget::itemChanged, this,
        &DlgGestisciAddons::FiltroCheckBoxChanged);
    connect(filtersListWidget, &QListWidget::itemDoubleClicked, this,
        &DlgGestisciAddons::FiltroDoubleClicked);
    connect(manageAppsButton, &QPushButton::clicked, this, &DlgGestisciAddons::GestisciFiltri);
    connect(msgLabel, &QLabel::linkActivated, this, &DlgGestisciAddons::VisualizzaHelp);
}

DlgGestisciAddons::~DlgGestisciAddons()
{
    // The library has no Qt parent that would delete it; it is created in the constructor and
    // belongs to this dialog.
    delete m_library;
}

void DlgGestisciAddons::AggiornaDatiDialog()
{
    ListaFiltriRiempi();
    AggiornaControls();
}

// Rebuilds the list for the kind chosen in the combo box and selects the first row. The earlier
// selection is not kept.
void DlgGestisciAddons::ListaFiltriRiempi()
{
    {
        // Clearing and filling would otherwise emit row and item changes, updating the details
        // from a half-built list and sending ticks back to the library. The blocker lives only in
        // this inner scope, so signals work again for the selection below.
        const QSignalBlocker blocker(filtersListWidget);
        filtersListWidget->clear();
        const int kind = appTypeComboBox->currentData(Qt::UserRole).toInt();
        if (kind == 0) {
            for (IFilter* addon : m_library->GetAddonsByTasks(m_tasks))
                ListaFiltriAggiungi(addon);
            filtersListWidget->sortItems(Qt::AscendingOrder);
        } else {
            // Modules are added in the order the library's container gives them, without the sort
            // by text that apps get.
            const auto modules = m_library->GetSystemAddons();
            for (auto it = modules.cbegin(); it != modules.cend(); ++it) {
                auto* item = new QListWidgetItem(it->name);
                item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                // The module's key takes the place of the path, so FiltroCheckBoxChanged can
                // switch modules and apps in the same way.
                item->setData(RolePath, it.key());
                item->setData(RoleKind, 1);
                item->setCheckState(it->on ? Qt::Checked : Qt::Unchecked);
                filtersListWidget->addItem(item);
            }
        }
    }
    filtersListWidget->setCurrentRow(0);
    // Called directly because an empty list emits no row change: without it, the details of the
    // previous kind would stay on screen.
    AggiornaControls();
}

// Adds one app, ticked if the library has it enabled, with its identity and header parameters in
// the tooltip. A null add-on is skipped.
void DlgGestisciAddons::ListaFiltriAggiungi(IFilter* addon)
{
    if (!addon)
        return;
    auto* item = new QListWidgetItem(addon->GetDescrizione());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    item->setData(RolePath, addon->GetFilterPath());
    item->setData(RoleKind, 0);
    if (auto* script = dynamic_cast<ScriptFilter*>(addon))
        item->setData(RoleUri, script->GetUri());
    item->setData(RoleDescription, addon->GetDescrizione());
    item->setCheckState(
        m_library->IsAddonEnabled(addon->GetFilterPath()) ? Qt::Checked : Qt::Unchecked);
    QStringList tip { QStringLiteral("Id: %1").arg(addon->GetId()),
        QStringLiteral("Path: %1").arg(addon->GetFilterPath()) };
    // A missing doctype is spelled out in the tooltip, because AggiornaDettagliFiltro refuses to
    // run an app whose type is not defined.
    tip << (addon->ExistsParam(QStringLiteral("doctype"))
            ? QStringLiteral("Doctype: %1").arg(addon->GetParamValue(QStringLiteral("doctype")))
            : QStringLiteral("Doctype: missing!"));
    if (addon->ExistsParam(QStringLiteral("docproperties")))
        tip << QStringLiteral("Docproperties: %1")
                   .arg(addon->GetParamValue(QStringLiteral("docproperties")));
    tip += addon->GetDettagli();
    item->setToolTip(tip.join(QLatin1Char('\n')));
    filtersListWidget->addItem(item);
    filtersListWidget->sortItems(Qt::AscendingOrder);
}

// First puts the details and buttons into the state of no selection, then fills in what the
// current item allows. Whatever an item does not set therefore stays off, and nothing is left over
// from the item before it.
void DlgGestisciAddons::AggiornaControls()
{
    msgLabel->clear();
    detailsGroupBox->setTitle(QString());
    doctypeValueLabel->hide();
    docpropertiesValueLabel->hide();
    docPropertiesButton->hide();
    executeFilterButton->setEnabled(false);
    debugFilterButton->setEnabled(false);
    executeTestButton->setEnabled(false);
    if (QListWidgetItem* item = filtersListWidget->currentItem()) {
        // Only apps have a script to refresh and run; a module shows its name and a fixed message,
        // and its three action buttons stay disabled.
        if (item->data(RoleKind).toInt() < 1) {
            const QString path = item->data(RolePath).toString();
            if (path.isEmpty())
                return;
            // A script edited on disk is read afresh on every selection.
            m_library->UpdateAddon(path, item->data(RoleDescription).toString(),
                item->data(RoleUri).toString());
            const bool runnable = AggiornaDettagliFiltro(path);
            executeFilterButton->setEnabled(runnable);
            debugFilterButton->setEnabled(runnable);
            executeTestButton->setEnabled(runnable);
        } else {
            detailsGroupBox->setTitle(item->text());
            msgLabel->setText(normalSpan
                + withHelpLink(AppMsg(AppMsg::ADDONS_INTERNAL_MODULE, 0))
                + QStringLiteral("</span>"));
        }
    }
    // An empty label would still take up room in the layout. The dialog is then resized, as the
    // number of visible labels and their wrapped height differ from one item to the next.
    msgLabel->setVisible(!msgLabel->text().isEmpty());
    adjustSize();
}

// Returns the property names the app asks for that the document lacks, in the app's order. If the
// app asks for A and B and the document has A, the result is B alone; with no window or no
// document, every required name is missing.
QStringList DlgGestisciAddons::missingProperties(IFilter* addon) const
{
    KivCartella* document = m_window ? m_window->GetKivCartella() : nullptr;
    const QStringList available = document
        ? AddonsLibrary::PropertyNames(document->GetDatiBase().proprietaAddons)
        : QStringList();
    QStringList missing;
    for (const QString& name :
        AddonsLibrary::PropertyNames(addon->GetParamValue(QStringLiteral("docproperties")))) {
        if (!available.contains(name))
            missing << name;
    }
    return missing;
}

// Fills the details box and returns whether the app can run on the current document. Two
// conditions must hold, the document type and the required properties, and each has its own
// message so that both can be shown together. An unknown path returns false without a message, an
// invalid add-on returns false with its own error.
bool DlgGestisciAddons::AggiornaDettagliFiltro(const QString& path)
{
    IFilter* addon = path.isEmpty() || !m_library ? nullptr : m_library->GetAddonByPath(path);
    if (!addon)
        return false;
    if (!addon->IsValid()) {
        msgLabel->setText(
            normalSpan + withHelpLink(addon->GetErrorTextMsg()) + QStringLiteral("</span>"));
        return false;
    }
    bool runnable = false;
    QString typeMessage;
    QString propertiesMessage;
    QList<CartellaAppDes> types;
    const int kind = addon->GetDocType(types);
    KivCartella* document = m_window ? m_window->GetKivCartella() : nullptr;
    // An app that declares it needs no document passes the type check even when none is open, so
    // this case is tested before looking at the document.
    if (kind == IFilter::DOCTYPE_NO_DOCUMENT) {
        runnable = true;
    } else if (kind == IFilter::DOCTYPE_NOT_DEFINED) {
        typeMessage = withHelpLink(AppMsg(AppMsg::ADDONS_DOCTYPE_MISSING, 0));
    } else if (!document) {
        typeMessage = withHelpLink(AppMsg(AppMsg::ADDONS_NOACTIVE_DOCUMENT, 0));
    } else {
        const CartellaAppDes type = document->GetDatiBase().GetTipo();
        // An empty list of types accepts any document. Otherwise one match is enough, and the loop
        // stops at the first.
        runnable = types.isEmpty();
        for (int i = 0; !runnable && i < types.size(); ++i)
            runnable = AddonsLibrary::AcceptsDocType(types.at(i), type);
        if (!runnable)
            typeMessage = withHelpLink(AppMsg(AppMsg::ADDONS_DOCTYPE_DIFFERENT, 0));
    }
    const QString properties = addon->GetParamValue(QStringLiteral("docproperties"));
    // This check can only withdraw the permission given above, never grant it: an app that needs
    // no document is still refused if it requires properties that are missing.
    if (!properties.isEmpty()) {
        QString missingText;
        for (const QString& name : missingProperties(addon))
            missingText += name + QStringLiteral("; ");
        if (!missingText.isEmpty()) {
            AppMsg message(AppMsg::ADDONS_PROPERTIES_REQUIRED, 0);
            message.addArg(missingText);
            propertiesMessage = withHelpLink(message);
            runnable = false;
        }
    }
    detailsGroupBox->setTitle(addon->GetId());
    if (addon->ExistsParam(QStringLiteral("doctype"))) {
        doctypeValueLabel->setText(
            tr("Document type") + QStringLiteral(": ") + addon->GetParamValue(QStringLiteral("doctype")));
        doctypeValueLabel->show();
    }
    if (addon->ExistsParam(QStringLiteral("docproperties"))) {
        docpropertiesValueLabel->setText(tr("Document properties") + QStringLiteral(": ") + properties);
        docpropertiesValueLabel->show();
        // The button to add the properties is offered only when some are missing and there is a
        // window through which the document can be reached.
        if (!propertiesMessage.isEmpty() && m_window)
            docPropertiesButton->show();
    }
    QString message;
    // The break is put after the type message, so a properties message that follows starts on its
    // own line.
    if (!typeMessage.isEmpty())
        message = typeMessage + QStringLiteral("<br>");
    message += propertiesMessage;
    if (!message.isEmpty())
        msgLabel->setText(normalSpan + message + QStringLiteral("</span>"));
    return runnable;
}

// Adds to the document the properties the selected app requires and does not find, then refreshes
// the details so that the buttons reflect the new state. Properties already there are kept, and
// when nothing is missing the document is not marked as modified.
void DlgGestisciAddons::AggiungiProprietaAllaCartella()
{
    QListWidgetItem* item = filtersListWidget->currentItem();
    KivCartella* document = m_window ? m_window->GetKivCartella() : nullptr;
    const QString path = item ? item->data(RolePath).toString() : QString();
    IFilter* addon = path.isEmpty() || !document ? nullptr : m_library->GetAddonByPath(path);
    if (!addon || addon->GetParamValue(QStringLiteral("docproperties")).isEmpty())
        return;
    QString missingText;
    for (const QString& name : missingProperties(addon))
        missingText += name + QStringLiteral("; ");
    if (!missingText.isEmpty()) {
        QString text = document->GetDatiBase().proprietaAddons;
        // Closes the last existing name before appending. With "A" in the document and B missing,
        // "A" becomes "A;" and then "A;B; "; an empty text gets no leading separator.
        if (!text.isEmpty() && text.lastIndexOf(QLatin1Char(';')) != text.size() - 1)
            text += QLatin1Char(';');
        text += missingText;
        document->GetDatiBase().proprietaAddons = text;
        document->SetModified(true);
    }
    AggiornaControls();
}

// Common path of the execute and debug buttons and of the double click. The first lookup only
// checks that the path is known; the add-on that runs is the one UpdateAddon returns, so changes
// made to the script since it was selected are included.
void DlgGestisciAddons::run(bool debug)
{
    const QListWidgetItem* item = filtersListWidget->currentItem();
    const QString path = item ? item->data(RolePath).toString() : QString();
    if (path.isEmpty() || !m_library->GetAddonByPath(path))
        return;
    IFilter* addon = m_library->UpdateAddon(
        path, item->data(RoleDescription).toString(), item->data(RoleUri).toString());
    if (!addon)
        return;
    // Debugging is switched on for this run only and taken off again below, so a later plain run
    // does not inherit it.
    if (debug)
        addon->EnableDebugging(true);
    FilterTools::Esegui(addon, m_window);
    // The run may have reloaded the library; look the add-on up again.
    if (debug) {
        if (IFilter* again = m_library->GetAddonByPath(path))
            again->EnableDebugging(false);
    }
}

void DlgGestisciAddons::EseguiFiltro()
{
    run(false);
}

void DlgGestisciAddons::DebugFiltro()
{
    run(true);
}

void DlgGestisciAddons::FiltroDoubleClicked(QListWidgetItem*)
{
    run(false);
}

// Runs the test script that sits beside the app, compares its log with the expected text and
// leaves two files in the same folder: the log and the differences. Each failure to find, open or
// create a file ends the test with a message, and files written before that point remain.
void DlgGestisciAddons::EseguiTest()
{
    const QListWidgetItem* item = filtersListWidget->currentItem();
    if (!item)
        return;
    QString testPath = item->data(RolePath).toString();
    // The test script is found by name: "x.js" is tested by "x.test.js".
    testPath.replace(QStringLiteral(".js"), QStringLiteral(".test.js"));
    QString log;
    {
        QTextStream stream(&log);
        const bool ran = ScriptObjects::ScriptTest::runTestScript(testPath, stream);
        stream.flush();
        if (!ran) {
            // When the script could not be run, the log is what the user gets to see, as it holds
            // whatever the runner wrote.
            KivMessageBox::Critical(log, nullptr);
            return;
        }
    }
    const QFileInfo testInfo(testPath);
    // completeBaseName drops only the last suffix, so "x.test.js" gives "x.test" and the expected
    // output is looked for in "x.test.expected.txt".
    const QString base = testInfo.absolutePath() + QLatin1Char('/') + testInfo.completeBaseName();
    const QString expectedPath = base + QStringLiteral(".expected.txt");
    if (!QFileInfo::exists(expectedPath)) {
        KivMessageBox::Critical(QStringLiteral("Test failed, File not found: %1").arg(expectedPath), nullptr);
        return;
    }
    QFile expectedFile(expectedPath);
    // Text mode turns Windows line ends into plain newlines as the file is read, so the comparison
    // does not depend on how the file was saved.
    if (!expectedFile.open(QIODevice::ReadOnly | QIODevice::Text)) {
        KivMessageBox::Critical(
            QStringLiteral("Test failed, Error reading file '%1'").arg(expectedPath), nullptr);
        return;
    }
    const QString expected = QTextStream(&expectedFile).readAll();
    expectedFile.close();
    ScriptObjects::ScriptTestResults results;
    results.compareResults(expected, log);
    KivMessageBox::Information(results.hasDifferences()
            ? QStringLiteral("Test failed, differences found")
            : QStringLiteral("Test completed sucessfully"),
        nullptr);
    // The time, down to the second, goes into the name so that successive runs keep their own
    // results: "x.test.", fourteen digits and ".txt". A name already taken is reported rather than
    // overwritten.
    const QString resultsPath = base + QLatin1Char('.')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"))
        + QStringLiteral(".txt");
    if (QFileInfo::exists(resultsPath)) {
        KivMessageBox::Critical(
            QStringLiteral("File already exists: %1, can't write test results").arg(resultsPath),
            nullptr);
        return;
    }
    QFile resultsFile(resultsPath);
    if (!resultsFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        KivMessageBox::Critical(
            QStringLiteral("Unable to read file '%1', can't write test results").arg(resultsPath),
            nullptr);
        return;
    }
    resultsFile.write(log.toUtf8());
    resultsFile.close();
    QString differencesPath = resultsPath;
    // The differences get the name of the log with ".diff" before the suffix, which keeps the two
    // files of a run next to each other.
    differencesPath.replace(QStringLiteral(".txt"), QStringLiteral(".diff.txt"));
    if (QFileInfo::exists(differencesPath)) {
        KivMessageBox::Critical(
            QStringLiteral("File already exists: %1, can't write test differences.")
                .arg(differencesPath),
            nullptr);
        return;
    }
    QFile differencesFile(differencesPath);
    if (!differencesFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        KivMessageBox::Critical(
            QStringLiteral("Unable to read file '%1', can't write test differences.")
                .arg(differencesPath),
            nullptr);
        return;
    }
    {
        // The stream buffers what it writes; the inner scope destroys it, and so flushes it,
        // before the file is closed.
        QTextStream out(&differencesFile);
        out.setCodec("UTF-8");
        results.writeResultDifferences(out);
    }
    differencesFile.close();
    // The differences file is written in either case, but its folder is opened only when there is
    // something to look at.
    if (results.hasDifferences())
        DesktopTool::ShowFileInFolder(differencesPath);
}

// Opens the management dialog on the app selected here, for the same tasks and document. The
// library is then loaded again and the list rebuilt, whether that dialog was accepted or not, as
// the set of apps may have changed.
void DlgGestisciAddons::GestisciFiltri()
{
    DlgGestisciFiltri dialog(m_tasks, m_window ? m_window->GetKivCartella() : nullptr, this);
    const QListWidgetItem* item = filtersListWidget->currentItem();
    if (item && !item->data(RolePath).toString().isEmpty())
        dialog.SetSelectedFilter(item->data(RolePath).toString());
    dialog.exec();
    m_library->LoadAddons();
    AggiornaDatiDialog();
}

// Passes the tick to the library as soon as it changes, without saving it. The signal comes for
// any change to an item, not just its tick; passing on an unchanged state merely repeats it.
void DlgGestisciAddons::FiltroCheckBoxChanged(QListWidgetItem* item)
{
    if (item)
        m_library->EnableAddon(item->data(RolePath).toString(), item->checkState() == Qt::Checked);
}

// The ticks are already in the library by the time OK is pressed, so saving is all that remains.
// Cancel does not come through here.
bool DlgGestisciAddons::LeggiDatiDialog()
{
    m_library->SaveAddons();
    return true;
}

// Receives the target of the clicked link, which withHelpLink set to a message id; an empty one
// opens nothing.
void DlgGestisciAddons::VisualizzaHelp(const QString& msgId)
{
    if (!msgId.isEmpty())
        HelpMgr::ShowTopic(msgId);
}
