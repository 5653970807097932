#pragma once

#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/filtri/menuaddonsresource.h"

class ActionPreferiti;

// The labels menu of a document window: printing labels of the current
// table's selection and editing label formats, both through the document's
// label favourites. A document without label formats gets the standard
// ones when the menu is made. GUI thread only.
class MenuAddonsEtichette : public MenuAddonsResource
{
    Q_OBJECT

public:
    MenuAddonsEtichette(KivDataWindow* window, QWidget* parent);
    ~MenuAddonsEtichette() override;

    // The standard label formats, the first as the system favourite, in a
    // document that has none; the document's unsaved-changes state stays
    // as it was.
    void CreaEtichetteFormatiDefault();

    // Replaced at each rebuild.
    ActionPreferiti* actionStampa = nullptr;
    ActionPreferiti* actionFormati = nullptr;

public slots:
    void AggiornaMenu() override;
    void retranslateUi();
    // The print preview of labels of the current table's selection, loaded
    // from favourite `preferito` (the default one when empty); with the
    // dialog flag the label print dialog comes first. Nothing without a
    // document, an engine or a current table, on a selection in pieces (a
    // message says so) and when cancelled.
    void AnteprimaEtichetta(QString preferito, KivDataWindow::VisualizzaFlags flag);
    // Edits label format `preferito` (the system one when empty) and stores
    // the formats with an undo step when changed.
    void FormatiEtichetta(QString preferito, KivDataWindow::VisualizzaFlags flag);

private:
    void rimuoviVoci();
};
