#include "base/document/parametrivistexml.h"

#include "base/tables/kdtabdati.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

QString elementName()
{
    return QStringLiteral("ParametriVisteXML");
}

QString tabIdName()
{
    return QStringLiteral("tabId");
}

} // namespace

ParametriVisteXML::ParametriVisteXML()
{
    ParametriVisteXML::InitValues();
}

void ParametriVisteXML::InitValues()
{
    ParametriDlgXML::InitValues();
    nodo = QDomNode();
}

void ParametriVisteXML::FromXml(QDomNode node)
{
    nodo = node;
}

QDomNode ParametriVisteXML::ToXml() const
{
    return nodo;
}

QDomNode ParametriVisteXML::GetXmlNode(int tabId) const
{
    if (nodo.isNull())
        return QDomNode();
    QDomNode elemento = nodo.firstChildElement(elementName());
    // Records that nest their views one level down.
    for (QDomNode figlio = nodo.firstChild(); elemento.isNull() && !figlio.isNull();
         figlio = figlio.nextSibling())
        elemento = figlio.firstChildElement(elementName());
    for (; !elemento.isNull(); elemento = elemento.nextSibling()) {
        const QDomElement e = elemento.toElement();
        if (e.isNull() || !e.hasAttribute(tabIdName()))
            continue;
        bool ok = false;
        const int id = e.attribute(tabIdName()).toInt(&ok, 10);
        if (ok && id == tabId)
            return elemento;
    }
    return QDomNode();
}

void ParametriVisteXML::GetParamVistaList(KDTabDati* table) const
{
    if (!table)
        return;
    const QDomNode salvato = GetXmlNode(table->GetId());
    if (salvato.isNull())
        return;
    ColonneVisteContainer viste = table->GetVisteList();
    viste.RipristinaDaXml(salvato);
    table->NotifyViewBeginResetTable();
    table->GetVisteList() = viste;
    table->NotifyViewEndResetTable(false);
}

void ParametriVisteXML::SetParamVistaList(KDTabDati* table)
{
    if (!table || nodo.isNull())
        return;
    QDomDocument doc(elementName());
    QDomElement nuovo = doc.createElement(elementName());
    nuovo.setAttribute(tabIdName(), QString::number(table->GetId()));
    nuovo.appendChild(table->GetVisteList().ToXml());
    doc.appendChild(nuovo);

    QDomNode vecchio = GetXmlNode(table->GetId());
    if (vecchio.isNull())
        nodo.appendChild(nuovo);
    else
        // The old element may stand one level down, under another child.
        vecchio.parentNode().replaceChild(nuovo, vecchio);
}

QString ParametriVisteXML::GetContentXmlNode(QDomNode node)
{
    // A copy, so the caller's tree keeps its node.
    QDomDocument doc(QStringLiteral("xml"));
    doc.appendChild(doc.importNode(node, true));
    return doc.toString(1);
}
