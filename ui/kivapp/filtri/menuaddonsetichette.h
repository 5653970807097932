#pragma once

#include "ui/kivdatawindow.h"

#include <QMenu>

class QAction;

// The labels menu of a document window: printing labels of the current
// table's selection and editing label formats, both through the window's
// label favourites. GUI thread only.
class MenuAddonsEtichette : public QMenu
{
    Q_OBJECT

public:
    MenuAddonsEtichette(KivDataWindow* window, QWidget* parent);

    KivDataWindow* window() const { return finestra; }

    // The print preview of labels of the current table's selection, loaded
    // from favourite `nome` (the default one when empty); with the dialog
    // flag the label print dialog comes first. False without a document or
    // a current table.
    bool AnteprimaEtichetta(QString nome, KivDataWindow::VisualizzaFlags flags);
    // Edits label format `nome` (the system one when empty) and stores the
    // formats when accepted.
    bool FormatiEtichetta(QString nome, KivDataWindow::VisualizzaFlags flags);

    QAction* actionStampa = nullptr;
    QAction* actionFormati = nullptr;

private:
    KivDataWindow* finestra;
};
