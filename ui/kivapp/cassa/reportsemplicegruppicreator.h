#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/statements/reportsezionisemplicegruppi.h"
#include "ui/dialogs/ireportcreator.h"

class ContCassa;

// The enhanced statement with groups of an income-and-expense file for the
// print preview: owns the options (row options in column 24000) and the
// statement. The series are computed again only when the options changed
// in a way that needs it, or the file changed since they were computed.
// Report errors go to the message window; the document is produced all the
// same. GUI thread only.
class ReportSempliceGruppiCreator : public IReportCreator
{
    Q_OBJECT

public:
    static constexpr int NcdOpzioniRiga = 24000;

    explicit ReportSempliceGruppiCreator(ContCassa* contCassa);
    ~ReportSempliceGruppiCreator() override;

    bool ModificaParametri(QWidget* parent) override;
    // The settings dialog on favourite `id`; false without engine and on
    // Cancel, which puts the options back as they were when it opened (or
    // at the last Apply) and has the statement computed again. Each Apply
    // announces the options as they stand.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    bool SetParametri(IPreferiti& preferiti, const QString& id) override;
    ParametriDlgXML* GetParametriDlg() override { return &opzioni; }
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    // From the style options: "landscape" gives 1, "auto" follows the
    // orientation the statement chose, anything else is portrait.
    int OrientamentoPagina() const override;
    QString TitoloReport() const override;

    ReportSezioniSempliceGruppi& GetReport() { return report; }

private:
    ContCassa* contCassa;
    ReportBilancioPerGruppi_Parametri opzioni;
    ReportSezioniSempliceGruppi report;
    // The file changed since the series were last computed.
    bool fileCambiato = false;
};
