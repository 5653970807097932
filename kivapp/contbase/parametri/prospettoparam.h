#pragma once

#include "base/document/parametridlgxml.h"
#include "base/document/parametrivistexml.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"

#include <QString>

class QDomElement;

// The settings of the report that lists the accounts or categories of a
// file: as on the table, by classes or along an external report layout,
// with its options, subdivision and saved column views.
class ProspettoParam : public ParametriDlgXML
{
public:
    ProspettoParam();

    // "cmd_op" letters A to E, "cmd_p1" the layout file, "cmd_p2" the
    // grouping column.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;

    // The name the report dialog stores these settings under.
    QString csIndex;
    QString csFileProsp;
    // Never stored.
    QString csColonnaRaggr;
    int ncdGRConti;
    bool opzioneConMovimento;
    bool opzioneSaldoZero;
    bool opzioneEscludiGruppiSenzaConti;
    bool opzioneSoloTotali;
    bool opzioneSegnalaMancaRagr;
    // 0 as on the table, 1 by classes, 2 along csFileProsp.
    int tipoProspetto;
    // 100 accounts, 101 categories.
    int tabIdVisibile;
    CreaListaSerie_Parametri paramContiPeriodo;
    ParametriVisteXML paramViste;

protected:
    // The page number is numbered twice, the later number read last; the
    // saved views follow the common element.
    void declareFields(ParametriDlgFields& c) override;

private:
    void writeViews(QDomElement& parent) const;
    void readViews(const QDomElement& element);
};
