#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class XbrlDocumentParam;

// "Options" of an XBRL statement: the period and its breakdown of the
// taxonomy parameters, edited in place within the accounting file's period.
// GUI thread only.
class DlgXbrlProsp : public DlgTabBase
{
    Q_OBJECT

public:
    DlgXbrlProsp(ContBase* accounting, XbrlDocumentParam& param, QWidget* parent);

    QString GetDlgTitle() override;

private:
    XbrlDocumentParam& param;
};
