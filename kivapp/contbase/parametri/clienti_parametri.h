#pragma once

#include "kivapp/contbase/parametri/clientifornitori_parametri.h"

// The customers' settings of an accounting file.
class Clienti_Parametri : public ClientiFornitori_Parametri
{
public:
    QString GetId() const override;
    QString GetName() const override;
};
