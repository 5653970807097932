/*
 * Turns a trigger of the action into a PreferitiVisualizza call on the window that window() finds;
 * without a window or its KivAction the trigger does nothing.
 */
#include "ui/dialogs/actionpreferiti.h"

#include "base/app/kivaction.h"
#include "base/document/ipreferiti.h"
#include "ui/kivdatawindow.h"

ActionPreferiti::ActionPreferiti(KivDataWindow* window, const QString& id, QWidget* parent)
    : QAction(parent)
    , finestra(window)
    , id(id)
{
    connect(this, &QAction::triggered, this, &ActionPreferiti::run);
}

void ActionPreferiti::SetDefaultAction(const QString& nome, const QString& descr)
{
    nomeDefault = nome;
    setStatusTip(descr);
}

KivDataWindow* ActionPreferiti::window() const
{
    // The given window wins and is kept as a plain pointer, so it must outlive the action.
    if (finestra)
        return finestra;
    for (QObject* o = parent(); o; o = o->parent()) {
        if (auto* w = qobject_cast<KivDataWindow*>(o))
            return w;
    }
    return nullptr;
}

void ActionPreferiti::run()
{
    KivDataWindow* target = window();
    KivAction* motore = target ? target->GetKivAction() : nullptr;
    if (!motore)
        return;
    const IPreferiti preferiti = motore->PreferitiGetParam(id);
    const QString nome = nomeDefault.isEmpty() ? preferiti.GetPreferitoDiSistema() : nomeDefault;
    // With two or more favourites the call keeps its default options; a count of 0 or 1 passes
    // both flags.
    if (preferiti.GetPreferitiCount() > 1)
        target->PreferitiVisualizza(id, nome);
    else
        target->PreferitiVisualizza(
            id, nome, KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito);
}
