/*
 * Runs a favourite in a document window, either from a plain trigger or from a choice in the
 * drop-down. Both bound constructors go through follow, which connects the trigger, builds the
 * menu and decides whether to attach it. Both ways of starting end in the two-argument
 * PreferitiVisualizza, which finds the window, settles the name and chooses the flags. The number
 * of visible favourites governs both the drop-down and those flags.
 */
#include "ui/documentwindow/actionpreferiti.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/tables/kivdataunit.h"
#include "ui/dialogs/menupreferiti.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"

// Does not call follow, so neither the trigger connection nor a menu is made here.
ActionPreferiti::ActionPreferiti(QWidget* parent)
    : QAction(parent)
{
}

ActionPreferiti::ActionPreferiti(KivDataWindow* window, const QString& id, QWidget* parent)
    : QAction(parent)
    , id(id)
    , window(window)
{
    follow(window ? window->GetKivCartella() : nullptr, parent);
}

ActionPreferiti::ActionPreferiti(KivDataUnit* table, const QString& id, QWidget* parent)
    : QAction(parent)
    , id(id)
    , table(table)
{
    follow(table ? table->GetCartella() : nullptr, parent);
}

void ActionPreferiti::follow(KivCartella* document, QWidget* parent)
{
    connect(this, &QAction::triggered, this, qOverload<>(&ActionPreferiti::PreferitiVisualizza));
    CreaMenu(document, parent);
    AggiornaMenu();
}

// A menu with a parent is left to that parent. If the parent has already deleted it, the QPointer
// is null and nothing is done.
ActionPreferiti::~ActionPreferiti()
{
    if (menuPreferiti && !menuPreferiti->parent())
        delete menuPreferiti;
}

void ActionPreferiti::CreaMenu(KivCartella* document, QWidget* parent)
{
    if (!document)
        return;
    // Connected before the engine is checked, so the document is followed even when no menu can be
    // made.
    connect(document, &KivCartella::PreferitiChanged, this, &ActionPreferiti::OnPreferitiChanged);
    KivAction* engine = document->GetKivAction();
    if (!engine)
        return;
    menuPreferiti = new MenuPreferiti(engine, id, parent);
    menuPreferiti->SetVisualizzaNascosti(false);
    menuPreferiti->SetVisualizzaEllipsis(true);
    // The favourite runs after the menu has closed.
    connect(menuPreferiti.data(), &MenuPreferiti::PreferitoClicked, this,
        qOverload<const QString&, const QString&>(&ActionPreferiti::PreferitiVisualizza),
        Qt::QueuedConnection);
}

// Without a menu the count is 0, which leads PreferitiVisualizza to open the dialog.
int ActionPreferiti::visibili() const
{
    return menuPreferiti ? menuPreferiti->NrPreferitiVisibili() : 0;
}

void ActionPreferiti::AggiornaMenu()
{
    // With one visible favourite the menu is detached but kept, so it can be attached again when a
    // second appears.
    if (menuPreferiti)
        setMenu(visibili() >= 2 ? menuPreferiti.data() : nullptr);
}

// An empty id stands for a change to any list; a change naming another list is ignored.
void ActionPreferiti::OnPreferitiChanged(const QString& changedId)
{
    if (!changedId.isEmpty() && changedId != id)
        return;
    AggiornaMenu();
}

// The window found for a table is remembered in a QPointer. Once that window is destroyed the
// pointer is null, and the next call searches again. May return null.
KivDataWindow* ActionPreferiti::GetKivDataWindow()
{
    if (!window && table) {
        if (auto* manager = qobject_cast<KDWindowMangager*>(ToolMgr::GetWinMgr()))
            window = manager->findKivWindow(table->GetCartella());
    }
    return window;
}

void ActionPreferiti::PreferitiVisualizza()
{
    PreferitiVisualizza(id, nomeDefault);
}

void ActionPreferiti::PreferitiVisualizza(const QString& idPreferiti, const QString& nomePreferito)
{
    KivDataWindow* target = GetKivDataWindow();
    if (!target)
        return;
    QString nome = nomePreferito;
    // No default was set on the action, so the list's own is used. Without an engine the name
    // stays empty and is passed on like that.
    if (nome.isEmpty()) {
        if (KivAction* engine = target->GetKivAction())
            nome = engine->PreferitiGetParam(id).GetPreferitoDiSistema();
    }
    if (visibili() < 2)
        target->PreferitiVisualizza(idPreferiti, nome,
            KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito);
    else
        target->PreferitiVisualizza(idPreferiti, nome);
}

void ActionPreferiti::SetDefaultAction(const QString& nomePreferito, const QString& descrPreferito)
{
    if (nomePreferito.isEmpty()) {
        ClearDefaultAction();
        return;
    }
    nomeDefault = nomePreferito;
    descrDefault = descrPreferito;
    // The menu learns the new default before AggiornaMenu counts its visible entries.
    if (menuPreferiti)
        menuPreferiti->SetDefaultAction(nomeDefault, descrDefault);
    AggiornaMenu();
}

// With the name empty, the next plain trigger falls back to the list's default favourite.
void ActionPreferiti::ClearDefaultAction()
{
    nomeDefault.clear();
    descrDefault.clear();
    if (menuPreferiti)
        menuPreferiti->ClearDefaultAction();
    AggiornaMenu();
}
