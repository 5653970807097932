#pragma once

#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/statements/reportbilancio.h"
#include "ui/dialogs/ireportcreator.h"

class ContDoppia;
class KivCartella;

// The balance sheet by classes of a double-entry file for the print preview:
// owns the report's options and the report, which sees every change of the
// options at the next CreaDocumento. Report errors never stop the printout:
// they go to the message window. GUI thread only.
class DoppiaBaseStampaCreator : public IReportCreator
{
    Q_OBJECT

public:
    DoppiaBaseStampaCreator(ContDoppia* contDoppia, KivCartella* cartella);
    ~DoppiaBaseStampaCreator() override;

    bool ModificaParametri(QWidget* parent) override;
    // Edits the options in place: after Cancel they keep what the pages
    // wrote until a favourite is loaded again.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &opzioni; }
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    int OrientamentoPagina() const override { return 2; }
    // The document's file name with its extension; empty for a file never
    // saved.
    QString TitoloReport() const override;

    DatiSelezionaPeriodo GetPeriodo() const;
    void SetPeriodo(const DatiSelezionaPeriodo& periodo);

private:
    ContDoppia* contDoppia;
    ReportBilancioOpzioni opzioni;
    ReportBilancio report;
};
