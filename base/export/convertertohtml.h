#pragma once

#include "base/export/convertertobase.h"
#include "base/values/listacontcampo.h"

class ColonnaList;
class TipoColonna;

// Writes tables as one XHTML page: a head with the title and a style sheet,
// a page header with the header texts, an index of the tables linking to
// them, and each table with a caption, column widths, a heading row and its
// rows, styled through class names. Every stored text is escaped, so that
// a table's content cannot change the page's markup. Main thread.
class ConverterToHtml : public ConverterToBase
{
public:
    explicit ConverterToHtml(const ConvertTo_Parametri& param);

    // The document only translates the index heading.
    bool Add_FileBegin(QTextStream& out, KivCartella* cartella) override;
    bool Add_FileEnd(QTextStream& out) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;
    // A heading in the index before the tables that follow.
    bool Open_Gruppo_Tabelle(const QString& nome) override;

    // The class names of a row or column style number.
    static QString GetClassStyle(int stileNr);
    // A link to the anchor at the address; the text alone without either.
    static QString GetLink(const QString& testo, const QString& anchor, QString address);

    void CreateStyleSheetDefault(QTextStream& out);
    // Embeds or links the options' style sheet; false when the file to
    // embed cannot be read.
    bool LoadExternalStyleSheet(QTextStream& out);

    // The pieces of the page, each on its own.
    void Add_DocFooter(QTextStream& out);
    void Add_MainContent_Begin(QTextStream& out);
    void Add_MainContent_End(QTextStream& out);
    void Add_FileBottom(QTextStream& out);
    void Add_Tabella_Footer(QTextStream& out);
    // The internal or the external style sheet, as the options choose.
    void Add_StyleSheet(QTextStream& out);

private:
    // Index entries: field 1 the text, field 2 the anchor (none: a heading).
    ListaContCampo indexEntries;

    void writeIndex(QTextStream& out, KivCartella* cartella);
    void writeTableHeader(
        QTextStream& out, KDTabDati* tabella, const QString& id, const QList<TipoColonna>& colonne);
};
