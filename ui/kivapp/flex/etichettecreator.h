#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/tabdatiselection.h"
#include "kivapp/flex/strustampaetichette.h"
#include "ui/dialogs/ireportcreator.h"

class KDTabDati;
class KivAction;

// Labels of a table or of its selected rows for the print preview: owns the
// printing parameters, opens the label print dialog and builds the label
// sheets on request. Address books start from their default address
// template. GUI thread only.
class EtichetteCreator : public IReportCreator
{
    Q_OBJECT

public:
    EtichetteCreator(KivAction* application, KDTabDati* table, const TabDatiSelection& selection);

    bool ModificaParametri(QWidget* parent) override;
    bool ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent) override;
    ParametriDlgXML* GetParametriDlg() override { return &parametri; }
    // Loading a favourite resets the run-time values; the selection the
    // creator was made for is kept.
    bool SetParametri(IPreferiti& preferiti, const QString& nome) override;
    bool CreaDocumento(Report::DocumentNode* documento, Report::CssStyleSheet* stile,
        const QSizeF& pagina, const QtMarginsF& margini) override;
    QList<TipoMessaggio> GetRiferimentiDoc() const override { return riferimentiDoc; }
    int OrientamentoPagina() const override { return parametri.isLandscape ? 1 : 2; }
    QString TitoloReport() const override;

    void SetStruStampaEtichette(const StruStampaEtichette& p) { parametri = p; }
    const StruStampaEtichette& GetStruStampaEtichette() const { return parametri; }

private:
    void applicaSelezione(StruStampaEtichette& p) const;
    bool modifica(
        StruStampaEtichette& copia, IPreferiti* preferiti, QString* nome, QWidget* parent);

    KivAction* application;
    KDTabDati* table;
    TabDatiSelection selection;
    ColonnaList colonne;
    StruStampaEtichette parametri;
    QList<TipoMessaggio> riferimentiDoc;
};
