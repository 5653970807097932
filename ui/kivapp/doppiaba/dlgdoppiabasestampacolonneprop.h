#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ColonnaReport;

// The properties of one report column: its headers and options, and its
// colours, both edited in the column given, in place.
class DlgDoppiabaseStampaColonneProp : public DlgTabBase
{
    Q_OBJECT

public:
    // paginaIniziale: 0 the headers and options, 1 the colours.
    DlgDoppiabaseStampaColonneProp(ColonnaReport& colonna, int paginaIniziale, QWidget* parent);

    QString GetDlgTitle() override;

protected:
    // The framework titles the window by GetDlgTitle; the column's name
    // follows it.
    void showEvent(QShowEvent* event) override;

private:
    QString nomeColonna;
};
