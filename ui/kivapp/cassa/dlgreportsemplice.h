#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContCassa;
class ReportSempliceOpzioni;

// "Enhanced statement": the settings of the income-and-expense statement,
// its headers, parts, period, style, texts and margins, edited in the record
// given, in place. A record without a first header row gets the document's
// headers and the accounting dates. GUI thread only.
class DlgReportSemplice : public DlgTabBase
{
    Q_OBJECT

public:
    DlgReportSemplice(ContCassa* contCassa, ReportSempliceOpzioni& opzioni, QWidget* parent);

    QString GetDlgTitle() override;

protected:
    void inizializzaDatiAggiornaDialog() override;

private:
    ContCassa* contCassa;
    ReportSempliceOpzioni& opzioni;
};
