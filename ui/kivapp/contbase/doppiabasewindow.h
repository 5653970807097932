#pragma once

#include "ui/kivapp/contbase/contabasewindow.h"

// The window of double-entry documents. GUI thread only.
class DoppiaBaseWindow : public ContaBaseWindow
{
    Q_OBJECT

public:
    DoppiaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
};
