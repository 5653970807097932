#include "base/export/convertto_parametri.h"

#include "base/commands/cmdexecute_param.h"
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QFileInfo>

namespace {

const QString optionsElementName()
{
    return QStringLiteral("ArchiviaOpzioni");
}

const QString itemElementName()
{
    return QStringLiteral("ExportItem");
}

// The XML children of the options, in their stored order; P is the record,
// const when writing.
template <typename P, typename Visitor> void forEachOption(P& p, Visitor visit)
{
    visit("csFileName", p.csFileName);
    visit("csIntestazione1", p.csIntestazione1);
    visit("csIntestazione2", p.csIntestazione2);
    visit("csIntestazione3", p.csIntestazione3);
    visit("shellExecute", p.shellExecute);
    visit("conTitoliColonne", p.conTitoliColonne);
    visit("conTableBorder", p.conTableBorder);
    visit("useStyleSheet", p.useStyleSheet);
    visit("useInternalStyleSheet", p.useInternalStyleSheet);
    visit("embedStyleSheet", p.embedStyleSheet);
    visit("csFileNameStyleSheet", p.csFileNameStyleSheet);
    visit("includiFieldList", p.includiFieldList);
    visit("soloColonneVisibili", p.soloColonneVisibili);
    visit("esportaComeDati", p.esportaComeDati);
    visit("conSaltoPagina", p.conSaltoPagina);
    visit("maxNrPeriodi", p.maxNrPeriodi);
    visit("includiStyleList", p.includiStyleList);
    visit("includiViewList", p.includiViewList);
    visit("includiRowAttributes", p.includiRowAttributes);
    visit("includiFileInfo", p.includiFileInfo);
    visit("creaNomiCelle", p.creaNomiCelle);
    visit("creaNomiTabelle", p.creaNomiTabelle);
    visit("usaNomiXML", p.usaNomiXML);
    visit("proteggiTabelle", p.proteggiTabelle);
    visit("numerazionePagineProgressiva", p.numerazionePagineProgressiva);
    visit("formatoPagina", p.formatoPagina);
    visit("conNumeroPagina", p.conNumeroPagina);
    visit("conData", p.conData);
    visit("includiStat", p.includiStat);
    visit("ricalcolaTutto", p.ricalcolaTutto);
}

struct OptionWriter
{
    QDomNode parent;
    void operator()(const char* nome, const QString& v)
    {
        XmlSerialiser::StringToXml(QLatin1String(nome), v, parent);
    }
    void operator()(const char* nome, bool v)
    {
        XmlSerialiser::BoolToXml(QLatin1String(nome), v, parent);
    }
    void operator()(const char* nome, int v)
    {
        XmlSerialiser::liToXml(QLatin1String(nome), v, parent);
    }
};

struct OptionReader
{
    QDomNode node;
    void operator()(const char* nome, QString& v)
    {
        XmlSerialiser::XmlToQString(node, QLatin1String(nome), v);
    }
    void operator()(const char* nome, bool& v)
    {
        XmlSerialiser::XmlToBool(node, QLatin1String(nome), v);
    }
    void operator()(const char* nome, int& v)
    {
        XmlSerialiser::XmlToi(node, QLatin1String(nome), v);
    }
};

void setOptionFlag(
    const QMap<QString, QString>& valori, const char* chiave, QChar lettera, bool& flag)
{
    CmdExecute_param::SetBoolFromOptions(valori.value(QLatin1String(chiave)), lettera, flag);
}

} // namespace

ConvertTo_Parametri::Item::Item(KDTabDati* tabella)
{
    if (!tabella)
        return;
    LoadListView(tabella->GetVisteList());
    type = TipoTabella;
    id = tabella->GetId();
    descr = tabella->GetHeader();
}

ConvertTo_Parametri::Item::Item(int id, const QString& descr, const ColonneVisteContainer& viste)
{
    LoadListView(viste);
    type = TipoViste;
    this->id = id;
    this->descr = descr;
}

void ConvertTo_Parametri::Item::LoadListView(const ColonneVisteContainer& viste)
{
    for (int i = 0; i < viste.CountViste(); ++i) {
        const ColonnaList vista = viste.GetVistaAt(i);
        if (vista.IsVisibile()) {
            ContCampo voce;
            voce.CampoDatiSet(1, vista.GetNomeVistaXML());
            voce.CampoDatiSet(3, vista.GetNomeVista());
            viewList.AddContCampo(voce);
        }
        if (viewSelected.isEmpty() && vista.GetNrVista() == viste.GetDefaultNrVista())
            viewSelected = vista.GetNomeVistaXML();
    }
    if (viste.CountViste() > 0 && viewSelected.isEmpty())
        viewSelected = viste.GetVistaAt(0).GetNomeVistaXML();
}

void ConvertTo_Parametri::Item::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    QDomNode sorgente = node.firstChildElement(itemElementName());
    if (sorgente.isNull())
        sorgente = node;
    ParametriDlgXML::FromXml(sorgente);
    XmlSerialiser::XmlToi(sorgente, QStringLiteral("id"), id);
    XmlSerialiser::XmlToQString(sorgente, QStringLiteral("descr"), descr);
    XmlSerialiser::XmlToBool(sorgente, QStringLiteral("print"), print);
    XmlSerialiser::XmlToi(sorgente, QStringLiteral("type"), type);
    XmlSerialiser::XmlToQString(sorgente, QStringLiteral("viewSelected"), viewSelected);
}

QDomNode ConvertTo_Parametri::Item::ToXml() const
{
    QDomDocument doc(itemElementName());
    QDomElement elemento = doc.createElement(itemElementName());
    doc.appendChild(elemento);
    XmlSerialiser::liToXml(QStringLiteral("id"), id, elemento);
    XmlSerialiser::StringToXml(QStringLiteral("descr"), descr, elemento);
    XmlSerialiser::BoolToXml(QStringLiteral("print"), print, elemento);
    XmlSerialiser::liToXml(QStringLiteral("type"), type, elemento);
    XmlSerialiser::StringToXml(QStringLiteral("viewSelected"), viewSelected, elemento);
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        elemento.appendChild(doc.importNode(base, true));
    return elemento;
}

ConvertTo_Parametri::ConvertTo_Parametri(int tipo, KivCartella* cartella, KDTabDati* tabella)
    : tabella(tabella)
    , cartella(cartella)
    , tipo(tipo)
    , initialTable(tabella)
{
}

ConvertTo_Parametri::ConvertTo_Parametri(const ConvertTo_Parametri& other)
    : ParametriDlgXML(other)
{
    copyFrom(other);
}

ConvertTo_Parametri& ConvertTo_Parametri::operator=(const ConvertTo_Parametri& other)
{
    if (this != &other) {
        ParametriDlgXML::operator=(other);
        copyFrom(other);
    }
    return *this;
}

void ConvertTo_Parametri::copyFrom(const ConvertTo_Parametri& other)
{
    tabella = other.tabella;
    cartella = other.cartella;
    tipo = other.tipo;
    utf8Charset = other.utf8Charset;
    csFileName = other.csFileName;
    language = other.language;
    selectionOnly = other.selectionOnly;
    selectionColumns = other.selectionColumns;
    selFirstRow = other.selFirstRow;
    selFirstColumn = other.selFirstColumn;
    selLastRow = other.selLastRow;
    selLastColumn = other.selLastColumn;
    conTableBorder = other.conTableBorder;
    conTitoliColonne = other.conTitoliColonne;
    captionHeaders = other.captionHeaders;
    conSaltoPagina = other.conSaltoPagina;
    tableIndex = other.tableIndex;
    shellExecute = other.shellExecute;
    title = other.title;
    csIntestazione1 = other.csIntestazione1;
    csIntestazione2 = other.csIntestazione2;
    csIntestazione3 = other.csIntestazione3;
    useStyleSheet = other.useStyleSheet;
    useInternalStyleSheet = other.useInternalStyleSheet;
    embedStyleSheet = other.embedStyleSheet;
    csFileNameStyleSheet = other.csFileNameStyleSheet;
    maxNrPeriodi = other.maxNrPeriodi;
    includiFieldList = other.includiFieldList;
    includiViewList = other.includiViewList;
    includiRowAttributes = other.includiRowAttributes;
    includiFileInfo = other.includiFileInfo;
    includiStyleList = other.includiStyleList;
    soloColonneVisibili = other.soloColonneVisibili;
    esportaComeDati = other.esportaComeDati;
    creaNomiCelle = other.creaNomiCelle;
    creaNomiTabelle = other.creaNomiTabelle;
    usaNomiXML = other.usaNomiXML;
    proteggiTabelle = other.proteggiTabelle;
    formatoPagina = other.formatoPagina;
    numerazionePagineProgressiva = other.numerazionePagineProgressiva;
    conNumeroPagina = other.conNumeroPagina;
    conData = other.conData;
    coverPage = other.coverPage;
    bookmarks = other.bookmarks;
    includiStat = other.includiStat;
    ricalcolaTutto = other.ricalcolaTutto;
    initialTable = other.initialTable;
    includeItems.clear();
    for (const auto& item : other.includeItems)
        includeItems.push_back(std::make_unique<Item>(*item));
}

void ConvertTo_Parametri::setInitialValues()
{
    const ConvertTo_Parametri iniziali(tipo, cartella, initialTable);
    const ParametriDlgXML base = *this;
    copyFrom(iniziali);
    static_cast<ParametriDlgXML&>(*this) = base;
}

void ConvertTo_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    setInitialValues();

    switch (tipo) {
    case Html:
        tableIndex = true;
        break;
    case Xml:
    case Excel:
        includiFieldList = true;
        soloColonneVisibili = false;
        useStyleSheet = false;
        if (tipo == Excel)
            shellExecute = false;
        break;
    case Txt:
        soloColonneVisibili = false;
        esportaComeDati = true;
        break;
    case JCsv:
        shellExecute = false;
        includiRowAttributes = false;
        includiFieldList = false;
        includiFileInfo = false;
        esportaComeDati = true;
        soloColonneVisibili = false;
        break;
    default:
        break;
    }

    if (!cartella)
        return;
    csFileName = QFileInfo(cartella->GetNomePerSalvataggio(true)).completeBaseName()
        + QLatin1Char('.') + GetFileExtension();
    csIntestazione1 = cartella->GetDatiBase().intestazione1;
    csIntestazione2 = cartella->GetDatiBase().intestazione2;
    language = cartella->LangCurrent();
    for (KDTabDati* t : cartella->GetTabDatiList(true, false)) {
        if (t->GetId() == KivCartella::IdTabellaSysKey)
            continue;
        AddIncludeItem(t, t->GetId() != 60);
    }
    if (!tabella) {
        StructFaiStatistica info(cartella);
        info.mostraTabella = false;
        cartella->FaiStatistica_CreaTabdDati(info);
        tabella = info.tabella;
    }
    if (tabella)
        AddIncludeItem(IdItemStatistica, tabella->GetHeader(), tabella->GetVisteList(), true);
}

void ConvertTo_Parametri::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    if (valori.contains(QStringLiteral("cmd_p1")))
        csFileName = valori.value(QStringLiteral("cmd_p1"));
    if (valori.contains(QStringLiteral("export_ss")))
        csFileNameStyleSheet = valori.value(QStringLiteral("export_ss"));
    setOptionFlag(valori, "export_include", QLatin1Char('A'), ricalcolaTutto);
    setOptionFlag(valori, "export_include", QLatin1Char('B'), includiStat);
    setOptionFlag(valori, "export_op_html", QLatin1Char('A'), useStyleSheet);
    setOptionFlag(valori, "export_op_html", QLatin1Char('B'), useInternalStyleSheet);
    setOptionFlag(valori, "export_op_html", QLatin1Char('C'), embedStyleSheet);
    setOptionFlag(valori, "export_op_html", QLatin1Char('D'), soloColonneVisibili);
    setOptionFlag(valori, "export_op_html", QLatin1Char('E'), conTableBorder);
    setOptionFlag(valori, "export_op_html", QLatin1Char('F'), conTitoliColonne);
    setOptionFlag(valori, "export_op_html", QLatin1Char('G'), conSaltoPagina);
    setOptionFlag(valori, "export_op_html", QLatin1Char('H'), esportaComeDati);
    setOptionFlag(valori, "export_op_excel", QLatin1Char('A'), creaNomiCelle);
    setOptionFlag(valori, "export_op_excel", QLatin1Char('B'), creaNomiTabelle);
    setOptionFlag(valori, "export_op_excel", QLatin1Char('C'), usaNomiXML);
    setOptionFlag(valori, "export_op_excel", QLatin1Char('D'), proteggiTabelle);
    setOptionFlag(valori, "export_op_xml", QLatin1Char('A'), soloColonneVisibili);
    setOptionFlag(valori, "export_op_xml", QLatin1Char('B'), includiViewList);
    setOptionFlag(valori, "export_op_xml", QLatin1Char('C'), esportaComeDati);
    setOptionFlag(valori, "export_op_txt", QLatin1Char('A'), soloColonneVisibili);
    setOptionFlag(valori, "export_op_txt", QLatin1Char('B'), esportaComeDati);
}

void ConvertTo_Parametri::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    QDomNode sorgente = node.firstChildElement(optionsElementName());
    if (sorgente.isNull())
        sorgente = node;
    ParametriDlgXML::FromXml(sorgente);
    forEachOption(*this, OptionReader { sorgente });

    const QDomElement lista = sorgente.firstChildElement(QStringLiteral("exportItemList"));
    if (lista.isNull())
        return;
    for (QDomNode n = lista.firstChildElement(QStringLiteral("exportItem")); !n.isNull();
         n = n.nextSibling()) {
        Item letto;
        letto.FromXml(n);
        if (Item* item = GetIncludeItem(letto.GetId())) {
            item->SetPrint(letto.GetPrint());
            item->SetView(letto.GetView());
        }
    }
}

QDomNode ConvertTo_Parametri::ToXml() const
{
    QDomDocument doc(optionsElementName());
    QDomElement elemento = doc.createElement(optionsElementName());
    doc.appendChild(elemento);
    forEachOption(*this, OptionWriter { elemento });

    QDomElement lista = doc.createElement(QStringLiteral("exportItemList"));
    elemento.appendChild(lista);
    for (const auto& item : includeItems) {
        QDomElement voce = doc.createElement(QStringLiteral("exportItem"));
        voce.appendChild(doc.importNode(item->ToXml(), true));
        lista.appendChild(voce);
    }
    const QDomNode base = ParametriDlgXML::ToXml();
    if (!base.isNull())
        elemento.appendChild(doc.importNode(base, true));
    return elemento;
}

int ConvertTo_Parametri::GetTipoDaStringa(const QString& nome)
{
    if (nome == QLatin1String("html"))
        return Html;
    if (nome == QLatin1String("xml"))
        return Xml;
    if (nome == QLatin1String("excel"))
        return Excel;
    if (nome == QLatin1String("pdf"))
        return Pdf;
    if (nome == QLatin1String("jcsv"))
        return JCsv;
    return Nessuno;
}

QString ConvertTo_Parametri::GetFileExtension() const
{
    switch (tipo) {
    case Xml:
        return QStringLiteral("xml");
    case Excel:
        return QStringLiteral("excel.xls");
    case Pdf:
        return QStringLiteral("pdf");
    case JCsv:
        return QStringLiteral("jcsv");
    default:
        return QStringLiteral("html");
    }
}

QString ConvertTo_Parametri::GetFullFileName(KivCartella* documento) const
{
    if (!documento)
        return csFileName;
    return documento->absoluteFilePath(csFileName);
}

ConvertTo_Parametri::Item* ConvertTo_Parametri::AddIncludeItem(KDTabDati* tabella, bool stampa)
{
    auto item = std::make_unique<Item>(tabella);
    item->SetPrint(stampa);
    includeItems.push_back(std::move(item));
    return includeItems.back().get();
}

ConvertTo_Parametri::Item* ConvertTo_Parametri::AddIncludeItem(
    int idItem, const QString& descrizione, const ColonneVisteContainer& viste, bool stampa)
{
    auto item = std::make_unique<Item>(idItem, descrizione, viste);
    item->SetPrint(stampa);
    includeItems.push_back(std::move(item));
    return includeItems.back().get();
}

ConvertTo_Parametri::Item* ConvertTo_Parametri::GetIncludeItem(int idItem) const
{
    for (const auto& item : includeItems) {
        if (item->GetId() == idItem)
            return item.get();
    }
    return nullptr;
}

bool ConvertTo_Parametri::IncludeItemToPrint(int idItem) const
{
    const Item* item = GetIncludeItem(idItem);
    return item && item->GetPrint();
}

void ConvertTo_Parametri::SetItemPrint(int idItem, bool stampa)
{
    if (Item* item = GetIncludeItem(idItem))
        item->SetPrint(stampa);
}

void ConvertTo_Parametri::SetItemPrintAll(bool stampa)
{
    for (const auto& item : includeItems)
        item->SetPrint(stampa);
}

void ConvertTo_Parametri::SetItemPrintFromOption(
    int idItem, const QString& opzioni, QChar lettera, bool predefinito)
{
    bool stampa = predefinito;
    CmdExecute_param::SetBoolFromOptions(opzioni, lettera, stampa);
    SetItemPrint(idItem, stampa);
}
