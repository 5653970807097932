#pragma once

#include "base/export/convertto_parametri.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"

// The options of the export of a whole accounting file: the generic export
// options with the export period, the sub-periods of the accounts,
// categories and VAT report, the VAT report options, and the accounting
// list of tables and computed parts to include.
class ConvertTo_Parametri_ContaBase : public ConvertTo_Parametri
{
public:
    // Ids of the parts the exporter computes; stored in favourites.
    enum IdItem {
        IdItemContiPeriodo = 10001,
        IdItemCategoriePeriodo = 10002,
        IdItemSchedeConto = 10003,
        IdItemIvaPeriodo = 10004,
        IdItemReportEnhanced1 = 10005,
        IdItemReportEnhanced2 = 10006,
        IdItemGiornale = 10007,
    };

    // The include list is built only by InitValues, which loading a
    // favourite runs first.
    ConvertTo_Parametri_ContaBase(
        ConvertTo_Parametri::ConvertToTipo tipo, KivCartella* cartella, KDTabDati* tabella);

    void InitValues() override;
    // Works on the include list as it stands: on a record never initialised
    // the letters of "export_include" find no items.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;
    QDomNode ToXml() const override;

    // 0: no accounts and categories by period.
    int contiPeriodiNrMesi;
    // 0: no VAT report by period.
    int ivaPeriodiNrMesi;
    bool periodiAnnoCompleto;
    DatiSelezionaPeriodo periodo;
    RiassuntoIva_Parametri parametriIva;

protected:
    // Its own options, then the generic export options inside.
    void declareFields(ParametriDlgFields& c) override;

private:
    void createIncludedList();
};
