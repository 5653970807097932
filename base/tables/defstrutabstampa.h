#pragma once

#include <QDomElement>
#include <QString>

// Page and print settings of one view of a table: page size, orientation,
// zoom, margins, what a printout shows and its header texts. A plain value,
// copied whole with its view (undo, copies, the file and its XML).
class DefStruTabStampa
{
public:
    DefStruTabStampa() = default;

    // Element "defStruTabStampa" with the groups "pagina", "stampa" and
    // "testi". The two further numbers, the further text and the
    // printable-area flag travel only in the document file.
    QDomElement ToXml() const;
    // Reads the first child element "defStruTabStampa" of node, or node
    // itself when it has none. A missing group or element keeps its field;
    // elements standing directly in the settings element, as older program
    // versions wrote them, are read too.
    void FromXml(QDomNode node);

    // The four margins in millimetres, in the order left, top, right,
    // bottom; stored as tenths, each set margin rounded up to a tenth.
    void GetMargins(double& sinistro, double& alto, double& destro, double& basso) const;
    void SetMargins(double sinistro, double alto, double destro, double basso);

    bool operator==(const DefStruTabStampa& other) const;
    bool operator!=(const DefStruTabStampa& other) const { return !(*this == other); }

    qint64 pagLarg = 0;
    qint64 pagAlt = 0;
    quint32 extraValue1 = 0;
    bool stOrizzontale = false;
    // A negative value also shrinks the table to the page width, with the
    // absolute value as zoom.
    qint32 percZoom = -100;
    quint32 extraValue2 = 0;
    // Tenths of a millimetre.
    qint64 margineSin = 100;
    qint64 margineDes = 100;
    qint64 margineAlto = 100;
    qint64 margineBasso = 100;
    // Not stored: starts true again whenever a view is read.
    bool shrinkToPrintableArea = true;
    bool stIntApp = true;
    bool stIntTab = true;
    bool stIntTestoTab = true;
    bool stIntCol = true;
    bool stIntNumPagina = true;
    bool stIntOra = false;
    bool stIntData = false;
    bool stNumRiga = false;
    bool stGriglia = false;
    bool largeFont = false;
    bool pageBreak = true;
    bool stAsScreen = false;
    // The first table header line is the view's print title.
    QString csIntestTab1;
    QString csIntestTab2;
    QString csIntestCartella1;
    QString csIntestCartella2;
    QString csTestoProgr1;
    QString csTestoProgr2;
    QString extraText;
};
