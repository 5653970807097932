#pragma once

#include "base/document/parametridlgxml.h"

// The geometry of one kind of label stationery, kept as a favourite of the
// document. Lengths in tenths of a millimetre, font sizes in points.
// Resetting keeps the format's own values: a favourite read into a format
// keeps, for every element it lacks, what the format held before.
class FormatoEtichette : public ParametriDlgXML
{
public:
    FormatoEtichette();

    QDomNode ToXml() const override;
    // The "FormatoEtichette" child of the node, or the node itself. The
    // element names of the printing parameters ("margineLabelDx" ...,
    // "direzioneDiStampa") are read too, so formats stored from such a
    // record keep their label margins and fill direction.
    void FromXml(QDomNode node) override;

    double bordoLabelDx = 10;
    double bordoLabelSx = 10;
    double bordoLabelAlto = 10;
    double bordoLabelBasso = 10;
    double margineFoglioDx = 0;
    double margineFoglioSx = 0;
    double margineFoglioAlto = 0;
    double margineFoglioBasso = 0;
    int defaultFontSize = 12;
    // 1 fills each row from right to left; any other value left to right.
    int flowPrint = 0;
    int minFontSize = 8;
    int nrLabelOriz = 3;
    int nrLabelVert = 8;
    bool isCenterTextOriz = true;
    bool isCenterTextVert = true;
    bool isCorpoAuto = true;
    bool isLandscape = false;
};

namespace EtichetteXml {

// A length element: the decimal text, empty for zero.
void ScriviLunghezza(const QString& nome, double valore, QDomNode parent);
// Leaves the value unchanged for an absent element or a text that is no
// finite number.
void LeggiLunghezza(const QDomNode& elemento, const QString& nome, double& valore);
// The font sizes: below 1 gives the default.
void LeggiCorpo(const QDomNode& elemento, const QString& nome, int& valore, int predefinito);

} // namespace EtichetteXml
