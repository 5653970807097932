#pragma once

#include "base/export/convertertoxml.h"

#include <QBuffer>
#include <QXmlStreamWriter>

class TipoColonna;

// Writes tables as one OpenDocument spreadsheet content document (the
// content part only, no package): a sheet per table with five information
// columns and eleven header rows before the data, typed cells and the
// automatic styles of every table of the document. The document is built in
// memory and copied out at the file end; an export without tables writes
// nothing. Texts and names lose what XML cannot hold; a cancel fails the
// table, so the driver writes nothing. Main thread.
class ConverterToOds : public ConverterToXml
{
public:
    explicit ConverterToOds(const ConvertTo_Parametri& param);

    // Nothing: the document begins with its first table.
    bool Add_FileBegin(QTextStream& out, KivCartella* cartella) override;
    // Closes the document and copies it out; a refused write leaves the
    // stream's status failed, for the caller to see.
    bool Add_FileEnd(QTextStream& out) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;
    QString ConvertiPerNomeCampo(const QString& nome) override;

    bool Add_FileBegin(QXmlStreamWriter& xml, KivCartella* cartella);
    // The fixed styles, then those of every data table of the document.
    bool Add_StyleList(QXmlStreamWriter& xml, KivCartella* cartella);
    // A cell style and a column style per exported column.
    bool Add_StyleList(QXmlStreamWriter& xml, KDTabDati* tabella);
    // False when the user cancelled.
    bool Add_Tabella(QXmlStreamWriter& xml, KDTabDati* tabella, int vista);
    // Fewer than two columns: nothing, false.
    bool Add_ColonnaList(QXmlStreamWriter& xml, KDTabDati* tabella, const ColonnaList& colonne);
    bool Add_Row_Header(QXmlStreamWriter& xml, KDTabDati* tabella, int vista);
    // False when the user cancelled.
    bool Add_Row_All(QXmlStreamWriter& xml, KDTabDati* tabella, int vista);
    bool Add_Cella(
        QXmlStreamWriter& xml, const QString& valore, const QString& tipo, const QString& stile);

    // "float", "date", "time", "boolean" or "string".
    static QString GetCellType(const TipoColonna& colonna);
    QString GetNomeCampo(const TipoColonna& colonna, bool useXmlName);

private:
    // A data cell's value in the form of its type.
    QString cellText(const TipoColonna& colonna, const QString& valore) const;
    // Moves what the writer made so far into the buffer as UTF-8.
    void flushText();

    QBuffer buffer;
    // The writer works on text, which costs no encoding per write call; rows
    // move to the buffer as they are done.
    QString text;
    QXmlStreamWriter writer;
    bool documentStarted = false;
};
