#include "ui/kivapp/contbase/doppiabasewindow.h"

DoppiaBaseWindow::DoppiaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : ContaBaseWindow(cartella, parent, flags)
{
}
