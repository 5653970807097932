#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"

#include "base/commands/cmdexecute_param.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contatext.h"
#include "system/cstringnumero.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

QString elementName()
{
    return QStringLiteral("ArchiviaOpzioniCB");
}

// A number option that is present; a text that is no number reads as 0.
void numeroDaOpzione(const QMap<QString, QString>& valori, const char* chiave, int& valore)
{
    const auto it = valori.constFind(QLatin1String(chiave));
    if (it != valori.constEnd())
        valore = CStringNumero::ConvToi(it.value());
}

} // namespace

ConvertTo_Parametri_ContaBase::ConvertTo_Parametri_ContaBase(
    ConvertTo_Parametri::ConvertToTipo tipo, KivCartella* cartella, KDTabDati* tabella)
    : ConvertTo_Parametri(tipo, cartella, tabella)
{
}

void ConvertTo_Parametri_ContaBase::InitValues()
{
    ConvertTo_Parametri::InitValues();
    maxNrPeriodi = 36;
    contiPeriodiNrMesi = 3;
    ivaPeriodiNrMesi = 3;
    periodiAnnoCompleto = true;
    numerazionePagineProgressiva = true;

    periodo.InitValues();
    parametriIva.InitValues();
    if (tipo == Excel || tipo == JCsv) {
        parametriIva.includiMov = false;
        parametriIva.includiPerc = false;
    } else if (tipo == Xml) {
        parametriIva.includiPerc = false;
    }

    ClearIncludeItems();
    creaListaInclusi();
}

void ConvertTo_Parametri_ContaBase::creaListaInclusi()
{
    if (!cartella)
        return;
    const LangModule* lingua = cartella->LangCurrent();
    const auto intestazione = [lingua](ContaText::TextId id) {
        return TipoNomeCampoCrea(ContaText(id, -1), lingua).GetIntestazione();
    };
    const auto aggiungiTabella = [this](int id) {
        if (KDTabDati* t = cartella->GetTabDati(id))
            AddIncludeItem(t, true);
    };
    KDTabDati* conti = cartella->GetTabDati(100);
    KDTabDati* categorie = cartella->GetTabDati(101);
    KDTabDati* movimenti = cartella->GetTabDati(103);
    KDTabDati* riassuntoIva = cartella->GetTabDati(111);

    aggiungiTabella(100);
    aggiungiTabella(101);
    if (movimenti) {
        AddIncludeItem(IdItemGiornale, ContaText(ContaText::CAPTION_GIORNALE, -1).translate(lingua),
            movimenti->GetVisteList(), true);
    }
    for (const int id : { 150, 110, 105, 106 })
        aggiungiTabella(id);
    if (riassuntoIva) {
        AddIncludeItem(111, intestazione(ContaText::RIASSUNTO_IVA_NOMETAB),
            riassuntoIva->GetVisteList(), true);
        AddIncludeItem(IdItemIvaPeriodo, intestazione(ContaText::IVACODPERIODO_NOMETAB),
            riassuntoIva->GetVisteList(), false);
    }
    if (conti) {
        AddIncludeItem(IdItemContiPeriodo, intestazione(ContaText::CONTIPERIODO_NOMETAB),
            conti->GetVisteList(), false);
    }
    if (categorie) {
        AddIncludeItem(IdItemCategoriePeriodo, intestazione(ContaText::CATEGORIEPERIODO_NOMETAB),
            categorie->GetVisteList(), false);
    }
    if (tabella)
        AddIncludeItem(IdItemStatistica, tabella->GetHeader(), tabella->GetVisteList(), true);
    for (KDTabDati* t : cartella->GetTabDatiList(true, false)) {
        if (KivCartella::IsTabellaUtente(t->GetId()))
            AddIncludeItem(t, true);
    }
}

void ConvertTo_Parametri_ContaBase::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ConvertTo_Parametri::ConvertFrom_Map(valori);

    const QString inclusi = valori.value(QStringLiteral("export_include"));
    SetItemPrintAll(false);
    struct Lettera
    {
        char lettera;
        int id;
        bool predefinito;
    };
    static const Lettera lettere[] = {
        { 'B', IdItemStatistica, true },
        { 'C', 103, true },
        { 'D', 100, true },
        { 'E', 101, true },
        { 'F', 150, true },
        { 'G', 105, true },
        { 'H', 110, true },
        { 'H', 111, true },
        { 'I', IdItemContiPeriodo, true },
        { 'I', IdItemCategoriePeriodo, true },
        { 'N', IdItemSchedeConto, true },
        { 'L', IdItemIvaPeriodo, true },
        { 'O', IdItemReportEnhanced1, false },
        { 'P', IdItemReportEnhanced2, false },
    };
    for (const Lettera& l : lettere)
        SetItemPrintFromOption(l.id, inclusi, QLatin1Char(l.lettera), l.predefinito);
    CmdExecute_param::SetBoolFromOptions(inclusi, QLatin1Char('M'), periodiAnnoCompleto);

    numeroDaOpzione(valori, "export_include_ma", contiPeriodiNrMesi);
    if (contiPeriodiNrMesi == 0)
        contiPeriodiNrMesi = 3;
    numeroDaOpzione(valori, "export_include_mv", ivaPeriodiNrMesi);
    if (ivaPeriodiNrMesi == 0)
        ivaPeriodiNrMesi = 3;
    numeroDaOpzione(valori, "export_include_mm", maxNrPeriodi);
    if (maxNrPeriodi <= 0)
        maxNrPeriodi = 36;

    periodo.ConvertFrom_Map(valori);
    parametriIva.ConvertFrom_Map(valori);
}

void ConvertTo_Parametri_ContaBase::FromXml(QDomNode node)
{
    ConvertTo_Parametri::FromXml(node);
    if (node.isNull())
        return;
    QDomNode sorgente = node.firstChildElement(elementName());
    if (sorgente.isNull())
        sorgente = node;
    XmlSerialiser::XmlToi(sorgente, QStringLiteral("contiPeriodiNrMesi"), contiPeriodiNrMesi);
    XmlSerialiser::XmlToi(sorgente, QStringLiteral("ivaPeriodiNrMesi"), ivaPeriodiNrMesi);
    XmlSerialiser::XmlToBool(sorgente, QStringLiteral("periodiAnnoCompleto"), periodiAnnoCompleto);

    const QDomElement lista = sorgente.firstChildElement(QStringLiteral("exportItemList"));
    for (QDomElement e = lista.firstChildElement(QStringLiteral("exportItem")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("exportItem"))) {
        Item letto;
        letto.FromXml(e);
        if (Item* item = GetIncludeItem(letto.GetId())) {
            item->SetPrint(letto.GetPrint());
            item->SetView(letto.GetView());
        }
    }

    const QDomElement elementoPeriodo = sorgente.firstChildElement(QStringLiteral("periodo"));
    if (!elementoPeriodo.isNull())
        periodo.FromXml(elementoPeriodo);
    const QDomElement elementoIva = sorgente.firstChildElement(QStringLiteral("parametriIva"));
    if (!elementoIva.isNull())
        parametriIva.FromXml(elementoIva);
}

QDomNode ConvertTo_Parametri_ContaBase::ToXml() const
{
    QDomDocument doc(elementName());
    QDomElement elemento = doc.createElement(elementName());
    doc.appendChild(elemento);
    XmlSerialiser::liToXml(QStringLiteral("contiPeriodiNrMesi"), contiPeriodiNrMesi, elemento);
    XmlSerialiser::BoolToXml(QStringLiteral("periodiAnnoCompleto"), periodiAnnoCompleto, elemento);
    XmlSerialiser::liToXml(QStringLiteral("ivaPeriodiNrMesi"), ivaPeriodiNrMesi, elemento);
    QDomElement elementoPeriodo = doc.createElement(QStringLiteral("periodo"));
    elementoPeriodo.appendChild(doc.importNode(periodo.ToXml(), true));
    elemento.appendChild(elementoPeriodo);
    QDomElement elementoIva = doc.createElement(QStringLiteral("parametriIva"));
    elementoIva.appendChild(doc.importNode(parametriIva.ToXml(), true));
    elemento.appendChild(elementoIva);
    const QDomNode generico = ConvertTo_Parametri::ToXml();
    if (!generico.isNull())
        elemento.appendChild(doc.importNode(generico, true));
    const QDomNode comune = ParametriDlgXML::ToXml();
    if (!comune.isNull())
        elemento.appendChild(doc.importNode(comune, true));
    return elemento;
}
