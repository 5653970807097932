#include "ui/kivapp/filtri/menuaddons.h"

#include "base/app/impostazionibase.h"
#include "base/app/toolmgr.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/qmlviewlibrary.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/kivapp/filtri/dlggestisciaddons.h"
#include "ui/kivapp/filtri/filtertools.h"
#include "ui/kivdatawindow.h"

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// A layout of the customer printouts defines no exec(): its print dialog
// runs it, the Apps menu cannot.
bool isLayout(const IFilter* addon)
{
    switch (addon->GetTask()) {
    case IFilter::TASK_REPORT_CUSTOMER_INVOICE:
    case IFilter::TASK_REPORT_CUSTOMER_STATEMENT:
    case IFilter::TASK_REPORT_CUSTOMER_REMINDER:
        return true;
    default:
        return false;
    }
}

} // namespace

MenuAddons::MenuAddons(QWidget* parent)
    : MenuAddons(tr("Apps"), parent)
{
}

MenuAddons::MenuAddons(const QString& title, QWidget* parent)
    : IMenuAddons(title, parent)
{
    setObjectName(QStringLiteral("MenuAddons"));
    MenuAddons::AggiornaMenu();
}

void MenuAddons::SetKivDataWindow(KivDataWindow* window)
{
    m_window = window;
}

void MenuAddons::AggiornaMenu()
{
    clear();
    KivDataWindow* window = m_window.data();
    KivCartella* document = window ? window->GetKivCartella() : nullptr;
    {
        const SystemAddonsLibrary library;
        QList<IFilter*> addons = library.GetAddonsByDocTypeAndProperties(document);
        addons.erase(std::remove_if(addons.begin(), addons.end(), isLayout), addons.end());
        if (!addons.isEmpty()) {
            for (const auto& entry : sortedByDescription(addons)) {
                if (library.IsAddonEnabled(entry.first))
                    AggiungiAddon(entry.first, entry.second);
            }
            addSeparator();
        }
    }
    if (window) {
        window->CreateAppsMenuItems();
        const QList<QMenu*> modules = window->GetAddonsMenuItems();
        for (QMenu* module : modules)
            addMenu(module);
        if (!modules.isEmpty())
            addSeparator();
    }
    QAction* manage = addAction(tr("&Manage Apps..."));
    manage->setObjectName(QStringLiteral("manageAppsAction"));
    connect(manage, &QAction::triggered, this, &MenuAddons::GestisciAddons);

    if (ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->EnableDeveloperOptions) {
        addSeparator();
        QAction* run = addAction(tr("Run script..."));
        run->setObjectName(QStringLiteral("runScriptAction"));
        connect(run, &QAction::triggered, this, &MenuAddons::EseguiAddon);
        QAction* debug = addAction(tr("Debug script..."));
        debug->setObjectName(QStringLiteral("debugScriptAction"));
        connect(debug, &QAction::triggered, this, &MenuAddons::DebugAddon);
        QAction* js = addAction(tr("Run JavaScript..."));
        js->setObjectName(QStringLiteral("runJavaScriptAction"));
        connect(js, &QAction::triggered, this, &MenuAddons::EseguiJsScript);
        QAction* qml = addAction(tr("Run QML..."));
        qml->setObjectName(QStringLiteral("runQmlAction"));
        connect(qml, &QAction::triggered, this, &MenuAddons::EseguiQml);
    }
}

void MenuAddons::OnAddonClicked(const QString& nameAddon)
{
    const SystemAddonsLibrary library;
    if (IFilter* addon = library.GetAddonByPath(nameAddon))
        FilterTools::Esegui(addon, m_window.data());
}

void MenuAddons::GestisciAddons()
{
    DlgGestisciAddons dialog(m_window.data(), parentWidget());
    if (dialog.exec() == QDialog::Accepted)
        AggiornaMenu();
}

void MenuAddons::EseguiAddon()
{
    runChosenFile(Engine::Legacy);
}

void MenuAddons::DebugAddon()
{
    runChosenFile(Engine::LegacyDebug);
}

void MenuAddons::EseguiJsScript()
{
    runChosenFile(Engine::JavaScript);
}

QString MenuAddons::chooseFile(const QString& caption, AppCommonFileTypes::FileType type)
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    return QFileDialog::getOpenFileName(this, caption,
        settings ? settings->ScriptExecutedLast : QString(),
        AppCommonFileTypes(type).FileFilterString());
}

void MenuAddons::runChosenFile(Engine engine)
{
    const bool javaScript = engine == Engine::JavaScript;
    const QString fileName = chooseFile(javaScript ? tr("Select js") : tr("Select script"),
        javaScript ? AppCommonFileTypes::JavaScript : AppCommonFileTypes::Script);
    if (fileName.isEmpty())
        return;
    std::unique_ptr<ScriptFilter> addon;
    if (javaScript)
        addon = std::make_unique<JsScriptFilter>(fileName);
    else
        addon = std::make_unique<ScriptFilter>(fileName);
    if (engine == Engine::LegacyDebug)
        addon->EnableDebugging(true);
    FilterTools::Esegui(addon.get(), m_window.data());
    addon->EnableDebugging(false);
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase)
        settings->ScriptExecutedLast = fileName;
}

void MenuAddons::EseguiQml()
{
    const QString fileName = chooseFile(tr("Select qml"), AppCommonFileTypes::Qml);
    if (fileName.isEmpty())
        return;
    FilterContext context(nullptr, QString(), -1, QString());
    FilterTools::CompletaFilterContext(context, m_window.data());
    const QFileInfo info(fileName);
    const std::unique_ptr<QObject> view(
        QmlViewLibrary::newJsQmlView(info.fileName(), fileName, context, info.baseName()));
    if (!view) {
        KivMessageBox::Information(
            tr("The add-on window cannot be opened: %1").arg(QmlViewLibrary::errorString()),
            parentWidget());
        return;
    }
    QMetaObject::invokeMethod(view.get(), "exec", Q_ARG(QString, QString()));
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase)
        settings->ScriptExecutedLast = fileName;
}
