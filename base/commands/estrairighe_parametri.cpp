#include "base/commands/estrairighe_parametri.h"

#include "base/document/parametridlgfields.h"

#include <QDomDocument>
#include <QDomElement>

EstraiRighe_Parametri::EstraiRighe_Parametri()
{
    InitValues();
}

void EstraiRighe_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    condizioni.clear();
    criterio = StruCampiChiaviSort();
}

void EstraiRighe_Parametri::AppendCondizione(const EstraiRighe_Condizione& condizione)
{
    const int indice = condizioni.isEmpty() ? 0 : condizioni.lastKey() + 1;
    condizioni.insert(indice, condizione);
}

void EstraiRighe_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("EstraiRighe");
    c.field(idTabella, 0, "idTabella");
    c.field(copiaSelezione, false, "copiaSelezione");
    c.xml([this](QDomElement& parent) { writeLists(parent); },
        [this](const QDomElement& element) { readLists(element); });
    ParametriDlgXML::declareFields(c);
}

void EstraiRighe_Parametri::writeLists(QDomElement& parent) const
{
    QDomDocument documento = parent.ownerDocument();
    QDomElement lista = documento.createElement(QStringLiteral("Condizioni"));
    for (auto it = condizioni.cbegin(); it != condizioni.cend(); ++it) {
        QDomElement voce = documento.createElement(QStringLiteral("Condizione"));
        voce.setAttribute(QStringLiteral("nr"), it.key());
        voce.setAttribute(QStringLiteral("colonna"), it->colonna);
        voce.setAttribute(QStringLiteral("tipoConfronto"), it->tipoConfronto);
        voce.setAttribute(QStringLiteral("operatore"), it->operatore);
        voce.setAttribute(QStringLiteral("flags"), it->flags);
        voce.appendChild(documento.createTextNode(it->testo));
        lista.appendChild(voce);
    }
    parent.appendChild(lista);
    QDomElement chiavi = documento.createElement(QStringLiteral("ChiaviSort"));
    for (int i = 0; i < StruCampiChiaviSort::MaxChiavi; ++i) {
        QDomElement chiave = documento.createElement(QStringLiteral("Chiave"));
        chiave.setAttribute(QStringLiteral("campo"), criterio.nrCampo[i]);
        chiave.setAttribute(QStringLiteral("ascendente"), criterio.ascendente[i] ? 1 : 0);
        chiavi.appendChild(chiave);
    }
    parent.appendChild(chiavi);
}

void EstraiRighe_Parametri::readLists(const QDomElement& element)
{
    const QDomElement lista = element.firstChildElement(QStringLiteral("Condizioni"));
    if (!lista.isNull()) {
        condizioni.clear();
        for (QDomElement voce = lista.firstChildElement(QStringLiteral("Condizione"));
             !voce.isNull() && condizioni.size() < MaxCondizioni;
             voce = voce.nextSiblingElement(QStringLiteral("Condizione"))) {
            bool ok = false;
            const int nr = voce.attribute(QStringLiteral("nr")).toInt(&ok);
            if (!ok || nr < 0)
                continue;
            EstraiRighe_Condizione condizione;
            condizione.colonna = voce.attribute(QStringLiteral("colonna")).toInt();
            condizione.tipoConfronto = voce.attribute(QStringLiteral("tipoConfronto")).toInt();
            condizione.operatore = voce.attribute(QStringLiteral("operatore")).toInt();
            condizione.flags = voce.attribute(QStringLiteral("flags")).toInt();
            condizione.testo = voce.text();
            condizioni.insert(nr, condizione);
        }
    }
    const QDomElement chiavi = element.firstChildElement(QStringLiteral("ChiaviSort"));
    if (chiavi.isNull())
        return;
    criterio = StruCampiChiaviSort();
    int i = 0;
    for (QDomElement chiave = chiavi.firstChildElement(QStringLiteral("Chiave"));
         !chiave.isNull() && i < StruCampiChiaviSort::MaxChiavi;
         chiave = chiave.nextSiblingElement(QStringLiteral("Chiave")), ++i) {
        criterio.nrCampo[i] = chiave.attribute(QStringLiteral("campo")).toInt();
        criterio.ascendente[i]
            = chiave.attribute(QStringLiteral("ascendente")) != QLatin1String("0");
    }
}
