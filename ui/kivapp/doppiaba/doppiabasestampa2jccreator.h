#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "ui/dialogs/ireportcreator.h"

#include <QList>

class ContDoppia;

// The balance sheet and income statement with groups of a double-entry file
// for the print preview and the export of a whole file: owns the options
// (row options in column 24000) and the statement, recomputed at every
// CreaDocumento. Report errors go to the message window; the document is
// produced all the same. GUI thread only.
class DoppiaBaseStampa2JCCreator : public IReportCreator
{
    Q_OBJECT

public:
    static constexpr int NcdOpzioniRiga = 24000;

    explicit DoppiaBaseStampa2JCCreator(ContDoppia* contDoppia);
    ~DoppiaBaseStampa2JCCreator() override;

    bool ModificaParametri(QWidget* parent) override;
    // The settings dialog on favourite `id`, editing the options in place;
    // false without engine or accounts table, and on Cancel, after which the
    // options keep what the pages wrote. Each Apply announces the options.
    bool ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent) override;
    bool SetParametri(IPreferiti& preferiti, const QString& id) override;
    ParametriDlgXML* GetParametriDlg() override { return &opzioni; }
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    QList<TipoMessaggio> GetErrori() const override { return errori; }
    // From the style options: "landscape" gives 1, "auto" follows the
    // orientation the statement chose, anything else is portrait.
    int OrientamentoPagina() const override;
    QString TitoloReport() const override;

    virtual DatiSelezionaPeriodo GetPeriodo() const;
    virtual void SetPeriodo(const DatiSelezionaPeriodo& periodo);

private:
    ContDoppia* contDoppia;
    ReportBilancioPerGruppi_Parametri opzioni;
    QList<TipoMessaggio> errori;
    ReportSezioniDoppiaGruppi report;
};
