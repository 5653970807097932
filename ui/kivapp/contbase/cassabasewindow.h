#pragma once

#include "ui/kivapp/contbase/contabasewindow.h"

// The window of income-and-expense documents. GUI thread only.
class CassaBaseWindow : public ContaBaseWindow
{
    Q_OBJECT

public:
    CassaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
};
