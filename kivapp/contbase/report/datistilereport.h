// The style part of the saved options of an accounting report: the chosen
// style, page orientation, zoom, how amounts are shown, and the table of
// style builders whose parameters the user may change. Kept as the element
// "datiStileReport" inside the report's favourite.
//
// The owner fills the builder table and chooses the style; reading XML only
// updates the parameters of builders already in the table. Only the common
// fields are reset by InitValues and stored as numbered fields; they are
// written with the XML but not read back. Owns its builders; not copied.
#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/report/istylebuilder.h"

#include <QDomNode>
#include <QString>

#include <map>
#include <memory>

class DatiStileReport : public ParametriDlgXML
{
public:
    DatiStileReport();
    DatiStileReport(const DatiStileReport&) = delete;
    DatiStileReport& operator=(const DatiStileReport&) = delete;
    ~DatiStileReport() override;

    // Deletes every builder, by ascending id.
    void CancellaTuttiStili();

    // Nothing for a null node. Reads the child "datiStileReport", or the
    // node itself when it has none; a missing element keeps its field.
    void FromXml(QDomNode node) override;
    QDomNode ToXml() const override;

    // Id of the chosen style in the builder table.
    int stileSelezionato;
    QString csFileStileEsterno;
    // When false, the report also turns the row styles of the accounts
    // table into style rules.
    bool rimuoviFormattazioneBase;
    bool rimuoviEsclusioneRighe;
    // "auto", "portrait" or "landscape"; the last two set the page.
    QString csOrientamento;
    QString csOrientamentoAuto;
    bool stampaMessaggiErrore;
    // Percent, handed to the chosen builder.
    int nZoom;
    bool visualizzaCentesimi;
    bool visualizzaImportiZero;
    bool visualizzaInRossoNegativi;
    bool dividiPerMille;
    // One of the negative-number formats of IStyleBuilder.
    QString csFormatoNumeroNegativo;
    // Text shown for a zero amount.
    QString csFormatoZero;
    bool visualizzaImportiDivisaBase;
    // Owned builders by id.
    std::map<int, std::unique_ptr<IStyleBuilder>> buildersList;
};
