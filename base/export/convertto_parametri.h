#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/listacontcampo.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class ColonneVisteContainer;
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

        Item() = default;
        explicit Item(KDTabDati* tabella);
        Item(int id, const QString& descr, const ColonneVisteContainer& viste);

        int GetId() const { return id; }
        const QString& GetDescr() const { return descr; }
        bool GetPrint() const { return print; }
        void SetPrint(bool valore) { print = valore; }
        int GetType() const { return type; }
        const QString& GetView() const { return viewSelected; }
        void SetView(const QString& vista) { viewSelected = vista; }
        const ListaContCampo& GetViewList() const { return viewList; }

        void LoadListView(const ColonneVisteContainer& viste);
        // Reads the child "ExportItem" of the node, or the node itself.
        void FromXml(QDomNode node) override;
        QDomNode ToXml() const override;

    private:
        int id = -1;
        QString descr;
        bool print = false;
        QString viewSelected;
        int type = TipoNessuno;
        ListaContCampo viewList;
    };

    ConvertTo_Parametri(int tipo, KivCartella* cartella, KDTabDati* tabella);
    ConvertTo_Parametri(const ConvertTo_Parametri& other);
    ConvertTo_Parametri& operator=(const ConvertTo_Parametri& other);

    // Every field back to its initial value, the format's own defaults, and
    // with a document its file name, headers and tables.
    void InitValues() override;
    // Options of a batch command: "cmd_p1", "export_ss" and the option
    // letters of "export_include" and "export_op_*". Include items stay.
    void ConvertFrom_Map(const QMap<QString, QString>& valori) override;
    void FromXml(QDomNode node) override;
    QDomNode ToXml() const override;

    // Case-sensitive: "html", "xml", "excel", "pdf", "jcsv"; anything else 0.
    static int GetTipoDaStringa(const QString& nome);
    QString GetFileExtension() const;
    // The file name made absolute against the document's folder.
    QString GetFullFileName(KivCartella* documento) const;

    Item* AddIncludeItem(KDTabDati* tabella, bool stampa);
    Item* AddIncludeItem(
        int idItem, const QString& descrizione, const ColonneVisteContainer& viste, bool stampa);
    // Null when no item has the id.
    Item* GetIncludeItem(int idItem) const;
    int GetIncludeItemCount() const { return int(includeItems.size()); }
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
    bool utf8Charset = true;
    QString csFileName;
    const LangModule* language = nullptr;
    bool selectionOnly = false;
    bool selectionColumns = false;
    int selFirstRow = -1;
    int selFirstColumn = -1;
    int selLastRow = -1;
    int selLastColumn = -1;
    bool conTableBorder = true;
    bool conTitoliColonne = true;
    bool captionHeaders = false;
    bool conSaltoPagina = false;
    bool tableIndex = false;
    bool shellExecute = true;
    QString title;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    bool useStyleSheet = true;
    bool useInternalStyleSheet = true;
    bool embedStyleSheet = false;
    QString csFileNameStyleSheet;
    int maxNrPeriodi = 0;
    bool includiFieldList = false;
    bool includiViewList = false;
    bool includiRowAttributes = false;
    bool includiFileInfo = true;
    bool includiStyleList = true;
    bool soloColonneVisibili = true;
    bool esportaComeDati = false;
    bool creaNomiCelle = false;
    bool creaNomiTabelle = true;
    bool usaNomiXML = true;
    bool proteggiTabelle = true;
    QString formatoPagina;
    bool numerazionePagineProgressiva = true;
    bool conNumeroPagina = true;
    bool conData = true;
    bool coverPage = true;
    bool bookmarks = true;
    bool includiStat = true;
    bool ricalcolaTutto = true;

protected:
    // Records that build their own list discard the generic one.
    void ClearIncludeItems() { includeItems.clear(); }

private:
    void setInitialValues();
    void copyFrom(const ConvertTo_Parametri& other);

    KDTabDati* initialTable;
    std::vector<std::unique_ptr<Item>> includeItems;
};
