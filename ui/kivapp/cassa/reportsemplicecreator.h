#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/statements/reportsemplice.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "ui/dialogs/ireportcreator.h"

class ContCassa;
class KivCartella;

// The enhanced statement of an income-and-expense file for the print
// preview: owns the report's options and the report, which reads the file
// and the options afresh at each CreaDocumento. GUI thread only.
class ReportSempliceCreator : public IReportCreator
{
    Q_OBJECT

public:
    ReportSempliceCreator(ContCassa* contCassa, KivCartella* cartella);
    ~ReportSempliceCreator() override;

    bool ModificaParametri(QWidget* parent) override;
    // Edits a copy of the options: Cancel keeps the options as they were
    // after the last Apply.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &opzioni; }
    // False, with nothing added, when the totals cannot be formed.
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    int OrientamentoPagina() const override { return 2; }
    QString TitoloReport() const override;

    DatiSelezionaPeriodo GetPeriodo() const;
    void SetPeriodo(const DatiSelezionaPeriodo& periodo);

private:
    ContCassa* contCassa;
    KivCartella* cartella;
    ReportSempliceOpzioni opzioni;
    ReportSemplice report;
};
