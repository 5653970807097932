#pragma once

#include "base/document/parametridlgfields.h"
#include "base/tables/contcampo.h"
#include "base/tables/marginistampa.h"

#include <QDomDocument>
#include <QDomElement>

// Field maps and margins inside the statements' options records: an element of the given name holding the map's own element. A
// missing element leaves the member as it is.
namespace ContCampoXml {

inline ParametriDlgFields::XmlWriter write(const char* name, const ContCampo& campi)
{
    return [name, &campi](QDomElement& parent) {
        QDomDocument doc = parent.ownerDocument();
        QDomElement wrapper = doc.createElement(QLatin1String(name));
        wrapper.appendChild(doc.importNode(campi.ToXml(), true));
        parent.appendChild(wrapper);
    };
}

inline ParametriDlgFields::XmlReader read(const char* name, ContCampo& campi)
{
    return [name, &campi](const QDomElement& parent) {
        const QDomElement wrapper = parent.firstChildElement(QLatin1String(name));
        if (!wrapper.isNull())
            campi.FromXml(wrapper);
    };
}

inline void declare(ParametriDlgFields& c, const char* name, MarginiStampa& margini)
{
    c.xml([name, &margini](QDomElement& parent) { write(name, margini.GetContCampo())(parent); },
        [name, &margini](const QDomElement& parent) {
            ContCampo campi = margini.GetContCampo();
            read(name, campi)(parent);
            margini.SetContCampo(campi);
        });
}

inline void declare(ParametriDlgFields& c, const char* name, ContCampo& campi)
{
    c.xml(write(name, campi), read(name, campi));
}

} // namespace ContCampoXml
