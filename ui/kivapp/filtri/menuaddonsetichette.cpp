#include "ui/kivapp/filtri/menuaddonsetichette.h"

MenuAddonsEtichette::MenuAddonsEtichette(KivDataWindow* window, QWidget* parent)
    : QMenu(parent)
    , finestra(window)
{
    setTitle(tr("&Labels"));
}
