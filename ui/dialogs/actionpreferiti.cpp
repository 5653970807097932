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

void ActionPreferiti::run()
{
    KivAction* motore = finestra ? finestra->GetKivAction() : nullptr;
    if (!motore)
        return;
    const IPreferiti preferiti = motore->PreferitiGetParam(id);
    const QString nome = preferiti.GetPreferitoDiSistema();
    if (preferiti.GetPreferitiCount() > 1)
        finestra->PreferitiVisualizza(id, nome);
    else
        finestra->PreferitiVisualizza(
            id, nome, KivDataWindow::VisualizzaConDialogo | KivDataWindow::VisualizzaDaPreferito);
}
