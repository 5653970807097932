#pragma once

#include "ui/dialogs/dlgtabbase.h"

class FormatoEtichette;
class TabPageSettingsLabel;

// "Label Formats": the format page and the favourites page.
class DlgRubricaFormatiEtichette : public DlgTabBase
{
    Q_OBJECT

public:
    DlgRubricaFormatiEtichette(FormatoEtichette& formato, QWidget* parent);

    QString GetDlgTitle();

    TabPageSettingsLabel* pagina = nullptr;
};
