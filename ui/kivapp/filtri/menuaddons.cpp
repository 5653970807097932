/*
 * Fills the menu in three blocks, rebuilt from nothing each time: enabled add-ons fitting the
 * current document, the window's module menus, and the manage command. Clicks come back as a path,
 * which is looked up in a new library and run on the window. The slots for chosen files bypass the
 * library: they build a temporary add-on or QML view from the file, run it and remember the path.
 */
#include "ui/kivapp/filtri/menuaddons.h"

#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/qmlviewlibrary.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/filtri/dlggestisciaddons.h"

#include <QFileDialog>
#include <QFileInfo>

#include <memory>

MenuAddons::MenuAddons(QWidget* parent)
    : MenuAddons(tr("Apps"), parent)
{
}

MenuAddons::MenuAddons(const QString& title, QWidget* parent)
    : IMenuAddons(title, parent)
{
    setObjectName(QStringLiteral("MenuAddons"));
    // The qualified name makes plain that no further override is reached from a constructor. No
    // window is set yet, so this first fill has no module menus.
    MenuAddons::AggiornaMenu();
}

void MenuAddons::SetKivDataWindow(KivDataWindow* window)
{
    // Nothing is rebuilt here; the new window's entries appear at the next rebuild. The pointer
    // does not own the window and turns null when it is destroyed, hence the null tests elsewhere.
    m_window = window;
}

void MenuAddons::AggiornaMenu()
{
    clear();
    KivDataWindow* window = m_window.data();
    KivCartella* document = window ? window->GetKivCartella() : nullptr;
    {
        // The library lives for this block alone. The entries take copies of path and text, so no
        // add-on pointer is kept in the menu.
        const SystemAddonsLibrary library;
        const QList<IFilter*> addons = library.GetAddonsByDocTypeAndProperties(document);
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
}

void MenuAddons::OnAddonClicked(const QString& nameAddon)
{
    const SystemAddonsLibrary library;
    // A path no longer found gives null, and the click then does nothing.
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
    // Scripts, JavaScript and QML share this one remembered path, so the dialog may start from a
    // file of another type.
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
    // Both legacy engines use the same class and file type; this switch is all that separates
    // them.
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
    // The view is known just as a QObject, so exec is called by name. On the same thread the call
    // is direct and returns before the pointer deletes the view.
    if (view)
        QMetaObject::invokeMethod(view.get(), "exec", Q_ARG(QString, QString()));
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase)
        settings->ScriptExecutedLast = fileName;
}
