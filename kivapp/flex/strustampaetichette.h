#pragma once

#include "base/commands/estrairighe_parametri.h"
#include "base/document/parametridlgxml.h"
#include "base/values/contcampo.h"
#include "base/values/tabdatiposition.h"

#include <QList>
#include <QString>

class IPreferiti;
class KDTabDati;
class ListaContCampo;
class TipoRiga;

// The parameters of printing address labels from a table, kept as a
// favourite of the document, and the turning of rows into label texts.
//
// The template: lines separated by line feeds; "<n>" stands for the value of
// column n of the row; a backslash makes the next "<", ">" or backslash
// literal and is dropped before any other character; a ">" closing nothing
// and a "<" with no ">" after it are dropped. A label is a field map whose
// field 1 is the row's position among the extracted rows and whose lines
// stand from field NCD_BEGIN_TEXT on, without gaps.
struct StruStampaEtichette : public ParametriDlgXML
{
    static constexpr int NCD_BEGIN_TEXT = 10;
    // Old field-list codes: a blank and two kinds of line end.
    static constexpr int CodiceSpazio = 1300;
    static constexpr int CodiceFineRiga = 1310;
    static constexpr int CodiceFineRiga2 = 1320;

    StruStampaEtichette();

    // Everything back to its default except the template text.
    void InitValues() override;
    QDomNode ToXml() const override;
    void FromXml(QDomNode node) override;
    // The format block and the warning flag only.
    void ConvertTo_ContCampo(ContCampo& campi, int base) const override;
    void ConvertFrom_ContCampo(const ContCampo& campi, int base) override;

    // Copies the named format of the list into the format block; false, and
    // nothing changed, without a name or a favourite of that name.
    bool ImpostaFormatoEtichette(IPreferiti& formati);
    // Appends one label per non-empty extracted row, nrCopie times. False
    // for an empty template, an extraction without result or too many
    // labels, each with a message. With `origini`, the source position of
    // each appended label is appended there.
    bool CreaListaEtichette(
        KDTabDati& tabella, ListaContCampo& etichette, QList<TabDatiPosition>* origini = nullptr);
    // Only the first row with bad placeholders reports them: `avvisa` is
    // cleared then.
    bool CreaListaEtichette_TrasformaRigaInCCTestoEtichetta(
        KDTabDati& tabella, const TipoRiga& riga, ContCampo& etichetta, bool& avvisa) const;

    int GetEtichettePerPagina() const { return nrLabelVert * nrLabelOriz; }
    // The labels left on the first sheet after the start position.
    int GetEtichettePrimaPagina() const
    {
        return (nrLabelVert - inizioRiga) * nrLabelOriz - inizioColonna;
    }

    void AggiungiCampiLabel(int codice);
    void EliminaUltimoCampoLabel();
    void EliminaTuttiCampiLabel() { campiLabel = ContCampo(); }
    // The template from the old field list.
    void ConvertiCampiLabelInQString();

    double margineLabelDx = 10;
    double margineLabelSx = 10;
    double margineLabelAlto = 10;
    double margineLabelBasso = 10;
    double margineFoglioDx = 0;
    double margineFoglioSx = 0;
    double margineFoglioAlto = 0;
    double margineFoglioBasso = 0;
    int defaultFontSize = 12;
    int direzioneDiStampa = 0;
    int minFontSize = 8;
    int nrLabelOriz = 3;
    int nrLabelVert = 8;
    bool isCenterTextOriz = true;
    bool isCenterTextVert = true;
    bool isCorpoAuto = true;
    bool isLandscape = false;

    // Set for one print run; never stored.
    int inizioRiga = 0;
    int inizioColonna = 0;
    int nrCopie = 1;
    bool soloRigheSelezionate = false;
    int selezioneDaRiga = -1;
    int selezioneARiga = -1;

    bool warnError = true;
    ContCampo campiLabel;
    QString testoLabel;
    bool preservaLineFeeds = false;
    QString nomeFormatoSelezionato;
    // 0 or less: the table printing was started from.
    int tabDatiIdEtichette = -1;
    EstraiRighe_Parametri paramEstraiRighe;
};
