#pragma once

#include <QDomElement>
#include <QString>

// Page and print settings of a table or view. The column model carries one
// per view and reads or writes the print title, the orientation and the two
// texts the program prints with every page.
class DefStruTabStampa
{
public:
    DefStruTabStampa() = default;

    // Element "defStruTabStampa".
    QDomElement ToXml() const;
    // Reads the first child element "defStruTabStampa" of node; unknown
    // children are skipped, missing ones keep their value.
    void FromXml(QDomNode node);

    // First table header line, used as the view's print title.
    QString csIntestTab1;
    bool stOrizzontale = false;
    QString csTestoProgr1;
    QString csTestoProgr2;
};
