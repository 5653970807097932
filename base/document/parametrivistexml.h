#pragma once

#include "base/document/parametridlgxml.h"

#include <QDomNode>
#include <QString>

class KDTabDati;

// The saved column views of tables inside a stored record: one element
// "ParametriVisteXML" with the attribute "tabId" per table, standing among
// the children of the kept node. The kept node is a reference into the tree
// it came from, normally a favourite's stored record, so saving views
// extends that tree in place.
class ParametriVisteXML : public ParametriDlgXML
{
public:
    ParametriVisteXML();

    void InitValues() override;
    // Keeps the node itself, not a copy.
    void FromXml(QDomNode node) override;
    QDomNode ToXml() const override;

    // The saved element of a table, or a null node.
    QDomNode GetXmlNode(int tabId) const;
    // Replaces the table's field list and views with the saved ones, inside
    // the table's reset notifications; a number of the saved record that is
    // not a whole number reads as 0. The table is untouched when nothing is
    // saved for it.
    void GetParamVistaList(KDTabDati* table) const;
    // Saves the table's field list and views, replacing what was saved for
    // it; nothing without a kept node.
    void SetParamVistaList(KDTabDati* table);

    // A copy of the node as the text of a document of its own.
    static QString GetContentXmlNode(QDomNode node);

private:
    QDomNode nodo;
};
