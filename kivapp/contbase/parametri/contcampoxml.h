#pragma once

#include "base/document/parametridlgfields.h"
#include "base/tables/marginistampa.h"
#include "base/values/contcampo.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

#include <functional>

// Field maps and margins inside the statements' options records: an element of the given name
// holding the map's own element. A missing element leaves the member as it is.
namespace ContCampoXml {

// The map's own reading as it is: a field written without a value is removed.
inline ParametriDlgFields::XmlReader readAsMap(const char* name, ContCampo& campi)
{
    return [name, &campi](const QDomElement& parent) {
        const QDomElement wrapper = parent.firstChildElement(QLatin1String(name));
        if (!wrapper.isNull())
            campi.FromXml(wrapper);
    };
}

// The fields a record starts from before it reads its stored map.
using Iniziali = std::function<ContCampo()>;

// The map's element and, for each field the reading record starts with and
// the map lacks, an entry without a value: the reading removes that field
// again, so a field removed here stays removed once stored and read.
inline ParametriDlgFields::XmlWriter writeAsMap(
    const char* name, const ContCampo& campi, Iniziali iniziali)
{
    return [name, &campi, iniziali](QDomElement& parent) {
        QDomDocument doc = parent.ownerDocument();
        QDomElement wrapper = doc.createElement(QLatin1String(name));
        QDomNode mappa = wrapper.appendChild(doc.importNode(campi.ToXml(), true));
        const ContCampo prima = iniziali();
        for (const auto campo : prima) {
            if (campi.IsCampoDatiUsed(campo.ncd))
                continue;
            QDomElement cc = doc.createElement(QStringLiteral("cc"));
            mappa.appendChild(cc);
            XmlSerialiser::liToXml(QStringLiteral("nrColonna"), campo.ncd, cc);
            XmlSerialiser::StringToXml(QStringLiteral("valore"), QString(), cc);
        }
        parent.appendChild(wrapper);
    };
}

inline void declareAsMap(ParametriDlgFields& c, const char* name, MarginiStampa& margini)
{
    c.xml(
        [name, &margini](QDomElement& parent) {
            writeAsMap(name, margini.GetContCampo(), [] { return MarginiStampa().GetContCampo(); })(
                parent);
        },
        [name, &margini](const QDomElement& parent) {
            ContCampo campi = margini.GetContCampo();
            readAsMap(name, campi)(parent);
            margini.SetContCampo(campi);
        });
}

inline void declareAsMap(
    ParametriDlgFields& c, const char* name, ContCampo& campi, Iniziali iniziali)
{
    c.xml(writeAsMap(name, campi, std::move(iniziali)), readAsMap(name, campi));
}

} // namespace ContCampoXml
