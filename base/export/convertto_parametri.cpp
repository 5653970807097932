/*
 * Holds the choices of one export and the list of things it can include, each with a print mark
 * and a selected view. InitValues builds them in layers: the declared defaults, the changes for
 * the format in tipo, then the values and tables of the document. ConvertFrom_Map and readItems
 * adjust the result afterwards, so they belong after InitValues, which would overwrite or discard
 * what they set. Items are found by their id and owned by includeItems; the pointers handed out
 * are just views into that list.
 */
#include "base/export/convertto_parametri.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgfields.h"
#include "base/document/structfaistatistica.h"
#include "base/import/cmdexecute_param.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>

namespace {

// The document's file-information table, made by its statistics.
constexpr int IdTabellaFileInfo = 1000;

// The flag goes in by reference with its present value, so what earlier steps chose is the
// starting point. A key absent from the map is passed on as an empty option string.
void opzione(const QMap<QString, QString>& valori, const char* chiave, QChar lettera, bool& flag)
{
    CmdExecute_param::SetBoolFromOptions(valori.value(QLatin1String(chiave)), lettera, flag);
}

} // namespace

ConvertTo_Parametri::Item::Item()
{
    InitValues();
}

// A null table leaves the item with the values from InitValues. These must be set before
// LoadListView, which looks at viewSelected to decide whether a view still has to be chosen.
ConvertTo_Parametri::Item::Item(KDTabDati* tabella)
{
    InitValues();
    if (!tabella)
        return;
    LoadListView(tabella->GetVisteList());
    type = TipoTabella;
    id = tabella->GetId();
    descr = tabella->GetHeader();
}

// For an entry whose id and title differ from those of a table, such as the statistics; just the
// views are taken from the container.
ConvertTo_Parametri::Item::Item(int id, const QString& descr, const ColonneVisteContainer& viste)
{
    InitValues();
    LoadListView(viste);
    type = TipoViste;
    this->id = id;
    this->descr = descr;
}

// Favourites take the place of views: the key goes to field 1 and the shown text to field 3, the
// same layout LoadListView uses, so both kinds of list can be read alike. The system favourite
// starts as the selected one.
ConvertTo_Parametri::Item::Item(int id, const QString& descr, const IPreferiti& preferiti)
{
    InitValues();
    type = TipoPreferiti;
    this->id = id;
    this->descr = descr;
    // The list a favourites menu shows, the default composition included.
    KivPairModel lista;
    preferiti.GetListaPreferiti(lista, true, false);
    for (int i = 0; i < lista.rowCount(); ++i) {
        ContCampo voce;
        voce.CampoDatiSet(1, lista.kivGetKey(i));
        voce.CampoDatiSet(3, lista.kivGetValue(i));
        viewList.AddContCampo(voce);
    }
    viewSelected = preferiti.GetPreferitoDiSistema();
}

// The choices in viewList are not declared here; the constructors build them from the table or the
// favourites. What is declared of the view is its name in viewSelected.
void ConvertTo_Parametri::Item::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("ExportItem");
    c.field(id, -1, "id");
    c.field(descr, QString(), "descr");
    c.field(print, false, "print");
    c.field(type, int(TipoNessuno), "type");
    c.field(viewSelected, QString(), "viewSelected");
    ParametriDlgXML::declareFields(c);
}

// Just visible views are offered, but the default view is selected even when it is hidden, because
// that test stands outside the visibility check. With views 1 (hidden, default), 2 and 3, the list
// holds 2 and 3 and viewSelected names view 1. If no view matches the default number, the first
// one is taken. A selection already made is kept.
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

ConvertTo_Parametri::ItemList::ItemList(const ItemList& other)
{
    *this = other;
}

// The items are held by unique_ptr, so a copy needs a new Item for each one. Changing a mark in
// the copy leaves the source as it was, and item pointers taken from the source do not lead into
// the copy.
ConvertTo_Parametri::ItemList& ConvertTo_Parametri::ItemList::operator=(const ItemList& other)
{
    // Without this test a self-assignment would clear the list before copying from it.
    if (this == &other)
        return *this;
    items.clear();
    for (const auto& item : other.items)
        items.push_back(std::make_unique<Item>(*item));
    return *this;
}

ConvertTo_Parametri::ConvertTo_Parametri(int tipo, KivCartella* cartella, KDTabDati* tabella)
    : tabella(tabella)
    , cartella(cartella)
    , tipo(tipo)
    , initialTable(tabella)
{
    // The fields alone: the format's defaults and the document's tables
    // come with InitValues.
    ParametriDlgXML::InitValues();
}

// The values given here are the general defaults; InitValues changes some of them for the format
// afterwards. The name is the tag in the saved settings, so renaming one cuts the link to settings
// already stored.
void ConvertTo_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("ArchiviaOpzioni");
    c.field(csFileName, QString(), "csFileName");
    c.field(csIntestazione1, QString(), "csIntestazione1");
    c.field(csIntestazione2, QString(), "csIntestazione2");
    c.field(csIntestazione3, QString(), "csIntestazione3");
    c.field(shellExecute, true, "shellExecute");
    c.field(conTitoliColonne, true, "conTitoliColonne");
    c.field(conTableBorder, true, "conTableBorder");
    c.field(useStyleSheet, true, "useStyleSheet");
    c.field(useInternalStyleSheet, true, "useInternalStyleSheet");
    c.field(embedStyleSheet, false, "embedStyleSheet");
    c.field(csFileNameStyleSheet, QString(), "csFileNameStyleSheet");
    c.field(includiFieldList, false, "includiFieldList");
    c.field(soloColonneVisibili, true, "soloColonneVisibili");
    c.field(esportaComeDati, false, "esportaComeDati");
    c.field(conSaltoPagina, false, "conSaltoPagina");
    c.field(maxNrPeriodi, 0, "maxNrPeriodi");
    c.field(includiStyleList, true, "includiStyleList");
    c.field(includiViewList, false, "includiViewList");
    c.field(includiRowAttributes, false, "includiRowAttributes");
    c.field(includiFileInfo, true, "includiFileInfo");
    c.field(creaNomiCelle, false, "creaNomiCelle");
    c.field(creaNomiTabelle, true, "creaNomiTabelle");
    c.field(usaNomiXML, true, "usaNomiXML");
    c.field(proteggiTabelle, true, "proteggiTabelle");
    c.field(numerazionePagineProgressiva, true, "numerazionePagineProgressiva");
    c.field(formatoPagina, QString(), "formatoPagina");
    c.field(conNumeroPagina, true, "conNumeroPagina");
    c.field(conData, true, "conData");
    c.field(includiStat, true, "includiStat");
    c.field(ricalcolaTutto, true, "ricalcolaTutto");
    // The item list is no single value, so it goes through its own pair of functions, which must
    // agree on the element names.
    c.xml([this](QDomElement& parent) { writeItems(parent); },
        [this](const QDomElement& element) { readItems(element); });
    ParametriDlgXML::declareFields(c);

    // From here on the fields have a default but no name. For the selection, -1 means none: the
    // XML row loop writes nothing for a negative first row, and without selectionOnly the
    // converter sets the range itself.
    c.field(utf8Charset, true);
    c.field(selectionOnly, false);
    c.field(selectionColumns, false);
    c.field(selFirstRow, -1);
    c.field(selFirstColumn, -1);
    c.field(selLastRow, -1);
    c.field(selLastColumn, -1);
    c.field(captionHeaders, false);
    c.field(tableIndex, false);
    c.field(title, QString());
    c.field(coverPage, true);
    c.field(bookmarks, true);
}

void ConvertTo_Parametri::writeItems(QDomElement& parent) const
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement lista = doc.createElement(QStringLiteral("exportItemList"));
    parent.appendChild(lista);
    for (const auto& item : includeItems.items) {
        QDomElement voce = doc.createElement(QStringLiteral("exportItem"));
        // The item's XML comes from a document of its own, so it is imported with all its children
        // before it is attached here.
        voce.appendChild(doc.importNode(item->ToXml(), true));
        lista.appendChild(voce);
    }
}

// Stored items adjust the list and do not build it, so the document's items must already be there.
// A stored id that the list lacks is skipped, and an item without a stored entry keeps its mark
// and view. Without an exportItemList nothing changes.
void ConvertTo_Parametri::readItems(const QDomElement& element)
{
    const QDomElement lista = element.firstChildElement(QStringLiteral("exportItemList"));
    if (lista.isNull())
        return;
    for (QDomNode n = lista.firstChildElement(QStringLiteral("exportItem")); !n.isNull();
         n = n.nextSibling()) {
        Item letto;
        letto.FromXml(n);
        // Just the print mark and the view are taken over; title and type stay those of the
        // present document, even if the stored ones differ.
        if (Item* item = GetIncludeItem(letto.GetId())) {
            item->SetPrint(letto.GetPrint());
            item->SetView(letto.GetView());
        }
    }
}

void ConvertTo_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    // Going back to the constructor's table and emptying the list lets this run again without
    // listing tables twice or keeping a statistics table from the run before.
    tabella = initialTable;
    language = nullptr;
    includeItems.items.clear();

    // Has to follow the general defaults, which would undo these changes. Xml and Excel share
    // their settings, except that Excel also turns shellExecute off.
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

    // Without a document the file name stays empty, the language null and the item list without
    // entries.
    if (!cartella)
        return;
    // Just the last suffix of the document's name is replaced: "accounts.2.ac2" exported as Xml
    // becomes "accounts.2.xml".
    csFileName = QFileInfo(cartella->GetNomePerSalvataggio(true)).completeBaseName()
        + QLatin1Char('.') + GetFileExtension();
    csIntestazione1 = cartella->GetDatiBase().intestazione1;
    csIntestazione2 = cartella->GetDatiBase().intestazione2;
    language = cartella->LangCurrent();
    for (KDTabDati* t : cartella->GetTabDatiList(true, false)) {
        if (t->GetId() == KivCartella::IdTabellaSysKey)
            continue;
        // The table with id 60 is listed like the others but starts unmarked, so it is exported
        // when someone asks for it.
        AddIncludeItem(t, t->GetId() != 60);
    }
    // A file information the user has open in a tab stays as it is: the
    // export leaves the open report tabs as they were.
    if (!tabella) {
        KDTabDati* aperta = cartella->GetTabDati(IdTabellaFileInfo);
        if (aperta && aperta->IsVisibile())
            tabella = aperta;
    }
    if (!tabella) {
        StructFaiStatistica info(cartella);
        // The table is needed here for its title and views, so the statistics are told not to show
        // it.
        info.mostraTabella = false;
        cartella->FaiStatistica_CreaTabdDati(info);
        tabella = info.tabella;
    }
    // The statistics may yield no table, and then the entry is missing. Otherwise the entry has
    // its own fixed id, IdItemStatistica, and not the table's.
    if (tabella)
        AddIncludeItem(IdItemStatistica, tabella->GetHeader(), tabella->GetVisteList(), true);
}

// All option groups are read, whatever tipo is. The html, xml and txt groups share
// soloColonneVisibili and esportaComeDati, so each call starts from what the one before left and a
// later group has the last word. A file name given as an empty string still replaces the present
// one, because the test is for the key.
void ConvertTo_Parametri::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    if (valori.contains(QStringLiteral("cmd_p1")))
        csFileName = valori.value(QStringLiteral("cmd_p1"));
    if (valori.contains(QStringLiteral("export_ss")))
        csFileNameStyleSheet = valori.value(QStringLiteral("export_ss"));
    opzione(valori, "export_include", QLatin1Char('A'), ricalcolaTutto);
    opzione(valori, "export_include", QLatin1Char('B'), includiStat);
    opzione(valori, "export_op_html", QLatin1Char('A'), useStyleSheet);
    opzione(valori, "export_op_html", QLatin1Char('B'), useInternalStyleSheet);
    opzione(valori, "export_op_html", QLatin1Char('C'), embedStyleSheet);
    opzione(valori, "export_op_html", QLatin1Char('D'), soloColonneVisibili);
    opzione(valori, "export_op_html", QLatin1Char('E'), conTableBorder);
    opzione(valori, "export_op_html", QLatin1Char('F'), conTitoliColonne);
    opzione(valori, "export_op_html", QLatin1Char('G'), conSaltoPagina);
    opzione(valori, "export_op_html", QLatin1Char('H'), esportaComeDati);
    opzione(valori, "export_op_excel", QLatin1Char('A'), creaNomiCelle);
    opzione(valori, "export_op_excel", QLatin1Char('B'), creaNomiTabelle);
    opzione(valori, "export_op_excel", QLatin1Char('C'), usaNomiXML);
    opzione(valori, "export_op_excel", QLatin1Char('D'), proteggiTabelle);
    opzione(valori, "export_op_xml", QLatin1Char('A'), soloColonneVisibili);
    opzione(valori, "export_op_xml", QLatin1Char('B'), includiViewList);
    opzione(valori, "export_op_xml", QLatin1Char('C'), esportaComeDati);
    opzione(valori, "export_op_txt", QLatin1Char('A'), soloColonneVisibili);
    opzione(valori, "export_op_txt", QLatin1Char('B'), esportaComeDati);
}

// The comparison is exact, so "HTML" gives Nessuno, as any unknown name does.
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
    if (nome == QLatin1String("ods"))
        return Ods;
    return Nessuno;
}

// The result has no leading dot; InitValues puts it in. For Excel it holds two suffixes, so
// "accounts" becomes "accounts.excel.xls".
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
    case Ods:
        // The export writes the spreadsheet's package, which spreadsheet
        // programs take by this name.
        return QStringLiteral("ods");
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

// The list keeps ownership. The returned pointer survives later additions, since the vector moves
// the unique_ptr and not the Item, but it dangles once InitValues or an assignment clears the
// list. Duplicate ids are not refused; GetIncludeItem then finds the first.
ConvertTo_Parametri::Item* ConvertTo_Parametri::AddIncludeItem(KDTabDati* tabella, bool stampa)
{
    auto item = std::make_unique<Item>(tabella);
    item->SetPrint(stampa);
    includeItems.items.push_back(std::move(item));
    return includeItems.items.back().get();
}

ConvertTo_Parametri::Item* ConvertTo_Parametri::AddIncludeItem(
    int idItem, const QString& descrizione, const ColonneVisteContainer& viste, bool stampa)
{
    auto item = std::make_unique<Item>(idItem, descrizione, viste);
    item->SetPrint(stampa);
    includeItems.items.push_back(std::move(item));
    return includeItems.items.back().get();
}

ConvertTo_Parametri::Item* ConvertTo_Parametri::AddIncludeItem(
    int idItem, const QString& descrizione, const IPreferiti& preferiti, bool stampa)
{
    auto item = std::make_unique<Item>(idItem, descrizione, preferiti);
    item->SetPrint(stampa);
    includeItems.items.push_back(std::move(item));
    return includeItems.items.back().get();
}

// Returns null for an id that is not listed, so callers must test it. The method is const, yet the
// item it returns can be changed.
ConvertTo_Parametri::Item* ConvertTo_Parametri::GetIncludeItem(int idItem) const
{
    for (const auto& item : includeItems.items) {
        if (item->GetId() == idItem)
            return item.get();
    }
    return nullptr;
}

ConvertTo_Parametri::Item* ConvertTo_Parametri::GetInlcudeItemByIndex(int n) const
{
    // The range test comes before the cast, because a negative n would turn into a huge index.
    return n >= 0 && n < GetIncludeItemCount() ? includeItems.items[size_t(n)].get() : nullptr;
}

// An id that is not listed counts as not to be printed.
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
    for (const auto& item : includeItems.items)
        item->SetPrint(stampa);
}

// The default is put in first and the option string may then change it. The outcome replaces the
// item's earlier mark in either case; an unknown id has no effect.
void ConvertTo_Parametri::SetItemPrintFromOption(
    int idItem, const QString& opzioni, QChar lettera, bool predefinito)
{
    bool stampa = predefinito;
    CmdExecute_param::SetBoolFromOptions(opzioni, lettera, stampa);
    SetItemPrint(idItem, stampa);
}
