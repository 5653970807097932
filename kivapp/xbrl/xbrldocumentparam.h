#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"

#include <QString>

// The parameters of a taxonomy load: up to two entry schemas, each with its
// location (a local path or a URL), prefix and namespace. Stored as the
// element "XbrlDocumentParam"; the six texts take no part in the numbered
// conversions and survive InitValues.
class XbrlDocumentParam : public ParametriDlgXML
{
public:
    XbrlDocumentParam();

    QString schema_path;
    QString schema_prefix;
    QString schema_namespace;
    QString schema2_path;
    QString schema2_prefix;
    QString schema2_namespace;
    // The period and its breakdown the options dialog edits; not stored.
    CreaListaSerie_Parametri suddivisione;

protected:
    void declareFields(ParametriDlgFields& c) override;
};
