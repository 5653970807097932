#pragma once

#include "ui/dialogs/iparametrieditor.h"

#include <QString>

class KDTabDati;

// The editor of a command that produces a table: besides editing its
// parameters it can make the result table and say what it holds.
class ITabDatiCreator : public IParametriEditor
{
    Q_OBJECT

public:
    using IParametriEditor::IParametriEditor;

    // The result table made in the document, or null.
    virtual KDTabDati* CreaTabDatiRisultato() = 0;
    virtual QString GetTestoTabDati() = 0;
};
