#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QSet>
#include <QString>

class QDomElement;

// Settings of the account cards: which account, the period, page layout and
// which accounts to include.
class SchedaConto_Parametri : public ParametriDlgXML
{
public:
    SchedaConto_Parametri();

    void InitValues() override;
    // "cmd_op" letters A to C, "cmd_p1" the account, "cmd_p2" the lines.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;

    // The reset of InitValues; the account text and its flag stay.
    void RiempiValoriDiDefault();

    // The accounts offered; the cards are made for the selected ones.
    ClasseListaConti listaConti;
    QString csTestoInputConti;
    bool usaTestoInputConti;
    QString csConto;
    // 1 actual transactions, 2 budget transactions.
    int originType;
    bool ancheSenzaMovimento;
    bool conFinePagina;
    bool stIntColSez;
    // Lines needed before the end of a page.
    int lineeMinSez;
    bool ordinaAlfabetico;
    // Set by the card calculation: the last card had transactions.
    bool lastIsConMovimento;
    DatiSelezionaPeriodo periodo;
    int tipoContiVisualizza;
    // -1 for the default view of the transactions table.
    int nrVistaSelezionata;
    // The journal the card reads holds only these accounts' lines, all when
    // empty (ContBase::SchedaConto_GruppiConti). In memory only.
    QSet<QString> contiGiornale;

protected:
    // Stored as "SchedaContoParametri"; the list as "listaConti" of field
    // maps, read into an emptied list.
    void declareFields(ParametriDlgFields& c) override;

private:
    void writeAccountList(QDomElement& parent) const;
    void readAccountList(const QDomElement& element);
};
