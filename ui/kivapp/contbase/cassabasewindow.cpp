#include "ui/kivapp/contbase/cassabasewindow.h"

CassaBaseWindow::CassaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : ContaBaseWindow(cartella, parent, flags)
{
}
