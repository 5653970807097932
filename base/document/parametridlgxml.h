#pragma once

#include "base/document/parametridlgcc.h"

#include <QDomNode>
#include <QString>

// A record kept as XML, the form favourites store. Besides its own fields a
// concrete record's element ends with the element "ParametriDlgCC_default"
// of these common fields, and, for records that carry table views, after it
// the saved views. ToXml and FromXml walk the record's declared fields
// (ParametriDlgFields), nesting elements as the declaration does.
class ParametriDlgXML : public ParametriDlgCC
{
public:
    ParametriDlgXML();

    // Nothing for a null node. Each element is read from the child of its
    // name or, when there is none, from the node (or enclosing element)
    // itself; a missing field element leaves its field as it is.
    virtual void FromXml(QDomNode node);
    // The record's element, made in a document of its own; callers append
    // it to their tree. For the common fields alone, the element
    // "ParametriDlgCC_default".
    virtual QDomNode ToXml() const;

    QString csDescrizioneParametri;
    // Choosing the favourite opens its settings dialog first.
    bool apriDialogoImpostazioni;
    // The favourite's name, description and flags cannot be edited, nor the
    // favourite deleted.
    bool soloLettura;
    bool visualizzaNelMenu;
    // Kept for the user; nothing here acts on it.
    bool aggiungiAiPreferiti;

protected:
    void declareFields(ParametriDlgFields& fields) override;
};
