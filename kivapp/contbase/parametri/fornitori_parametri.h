#pragma once

#include "kivapp/contbase/parametri/clientifornitori_parametri.h"

// The suppliers' settings of an accounting file.
class Fornitori_Parametri : public ClientiFornitori_Parametri
{
public:
    QString GetId() const override;
    QString GetName() const override;
};
