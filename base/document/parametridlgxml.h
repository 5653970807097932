#pragma once

#include "base/document/parametridlgcc.h"

#include <QDomNode>
#include <QString>

// A record kept as XML, the form favourites store. Besides its own fields a
// concrete record's element ends with the element "ParametriDlgCC_default"
// of these common fields, and, for records that carry table views, after it
// the saved views.
class ParametriDlgXML : public ParametriDlgCC
{
public:
    ParametriDlgXML();

    void InitValues() override;
    // Reads the common fields from the node's "ParametriDlgCC_default" child,
    // or from the node itself when it has none. A missing element leaves
    // its field as it is.
    virtual void FromXml(QDomNode node);
    // The element "ParametriDlgCC_default", made in a document of its own;
    // callers append it to their tree.
    virtual QDomNode ToXml() const;

    QString csDescrizioneParametri;
    // Choosing the favourite opens its settings dialog first.
    bool apriDialogoImpostazioni = true;
    // The favourite's name, description and flags cannot be edited, nor the
    // favourite deleted.
    bool soloLettura = false;
    bool visualizzaNelMenu = true;
    // Kept for the user; nothing here acts on it.
    bool aggiungiAiPreferiti = false;
};
