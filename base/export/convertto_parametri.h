#pragma once

#include "base/document/parametridlgxml.h"
#include "base/values/listacontcampo.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class ColonneVisteContainer;
class IPreferiti;
class QDomElement;
class KDTabDati;
class KivCartella;
class LangModule;

// The options of one export of document tables: format, document, output
// file, header texts, the switches of each format and the tables offered for
// export. Stored in the document's favourites as "ArchiviaOpzioni".
class ConvertTo_Parametri : public ParametriDlgXML
{
public:
    enum ConvertToTipo : int {
        Nessuno = 0,
        Html = 1,
        Xml = 2,
        Excel = 3,
        Pdf = 5,
        Txt = 6,
        Ods = 7,
        Latex = 8,
        JCsv = 9,
    };

    // The file-information table's include id.
    static constexpr int IdItemStatistica = 10000;

    // One table (or other content) offered for export, with its views.
    class Item : public ParametriDlgXML
    {
    public:
        enum Tipo { TipoNessuno = 0, TipoTabella = 1, TipoPreferiti = 2, TipoViste = 3 };

        Item();
        explicit Item(KDTabDati* tabella);
        Item(int id, const QString& descr, const ColonneVisteContainer& viste);
        // Offers the favourites, the system favourite selected.
        Item(int id, const QString& descr, const IPreferiti& preferiti);

        int GetId() const { return id; }
        const QString& GetDescr() const { return descr; }
        bool GetPrint() const { return print; }
        void SetPrint(bool valore) { print = valore; }
        int GetType() const { return type; }
        const QString& GetView() const { return viewSelected; }
        void SetView(const QString& vista) { viewSelected = vista; }
        const ListaContCampo& GetViewList() const { return viewList; }

        void LoadListView(const ColonneVisteContainer& viste);

    protected:
        // Stored as "ExportItem"; the view list is the table's, never stored.
        void declareFields(ParametriDlgFields& c) override;

    private:
        int id;
        QString descr;
        bool print;
        QString viewSelected;
        int type;
        ListaContCampo viewList;
    };

    // The fields' initial values; the include list is built by InitValues.
    ConvertTo_Parametri(int tipo, KivCartella* cartella, KDTabDati* tabella);

    // Every field back to its initial value, the format's own defaults, and
    // with a document its file name, headers and tables.
    void InitValues() override;
    // Options of a batch command: "cmd_p1", "export_ss" and the option
    // letters of "export_include" and "export_op_*". Include items stay.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;

    // Case-sensitive: "html", "xml", "excel", "pdf", "jcsv", "ods"; anything
    // else 0.
    static int GetTipoDaStringa(const QString& nome);
    QString GetFileExtension() const;
    // The file name made absolute against the document's folder.
    QString GetFullFileName(KivCartella* documento) const;

    Item* AddIncludeItem(KDTabDati* tabella, bool stampa);
    Item* AddIncludeItem(
        int idItem, const QString& descrizione, const ColonneVisteContainer& viste, bool stampa);
    Item* AddIncludeItem(
        int idItem, const QString& descrizione, const IPreferiti& preferiti, bool stampa);
    // Null when no item has the id.
    Item* GetIncludeItem(int idItem) const;
    // The item at a list position; null outside the list.
    Item* GetInlcudeItemByIndex(int n) const;
    int GetIncludeItemCount() const { return int(includeItems.items.size()); }
    bool IncludeItemToPrint(int idItem) const;
    // Each acts on the first item with the id; none, nothing changes.
    void SetItemPrint(int idItem, bool stampa);
    void SetItemPrintAll(bool stampa);
    // The flag starts at the default and takes the option letter.
    void SetItemPrintFromOption(
        int idItem, const QString& opzioni, QChar lettera, bool predefinito);

    KDTabDati* tabella = nullptr;
    KivCartella* cartella = nullptr;
    int tipo = Nessuno;
    bool utf8Charset;
    QString csFileName;
    const LangModule* language = nullptr;
    bool selectionOnly;
    bool selectionColumns;
    int selFirstRow;
    int selFirstColumn;
    int selLastRow;
    int selLastColumn;
    bool conTableBorder;
    bool conTitoliColonne;
    bool captionHeaders;
    bool conSaltoPagina;
    bool tableIndex;
    bool shellExecute;
    QString title;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    bool useStyleSheet;
    bool useInternalStyleSheet;
    bool embedStyleSheet;
    QString csFileNameStyleSheet;
    int maxNrPeriodi;
    bool includiFieldList;
    bool includiViewList;
    bool includiRowAttributes;
    bool includiFileInfo;
    bool includiStyleList;
    bool soloColonneVisibili;
    bool esportaComeDati;
    bool creaNomiCelle;
    bool creaNomiTabelle;
    bool usaNomiXML;
    bool proteggiTabelle;
    QString formatoPagina;
    bool numerazionePagineProgressiva;
    bool conNumeroPagina;
    bool conData;
    bool coverPage;
    bool bookmarks;
    bool includiStat;
    bool ricalcolaTutto;
    // Working flags of a writer's own copy, never stored: one table is
    // written several times in a row (the XML writer then leaves out its
    // column and view lists); the export is one single table (the PDF
    // writer's, which takes the account cards as one table).
    bool tabellaRipetuta = false;
    bool singolaTabella = false;

protected:
    // Records that build their own list discard the generic one.
    void ClearIncludeItems() { includeItems.items.clear(); }
    // The options in their stored order, then the include list.
    void declareFields(ParametriDlgFields& c) override;

private:
    // Owns the items, which callers hold by pointer; a copy copies them.
    struct ItemList
    {
        ItemList() = default;
        ItemList(const ItemList& other);
        ItemList& operator=(const ItemList& other);
        std::vector<std::unique_ptr<Item>> items;
    };

    void writeItems(QDomElement& parent) const;
    // Stored items restore only the print flag and view of items that exist.
    void readItems(const QDomElement& element);

    KDTabDati* initialTable;
    ItemList includeItems;
};
