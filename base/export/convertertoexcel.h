#pragma once

#include "base/export/convertertoxml.h"
#include "base/values/listacontcampo.h"

#include <QSet>

class LangModule;
class TipoColonna;

// Writes tables as one XML Spreadsheet 2003 workbook, a worksheet per table.
// Each worksheet begins with eleven header rows describing the table and
// its columns (rows 1 to 11, info in column 1, row information in columns 2
// to 5), the table's rows follow from row 12 and its columns from column 6;
// named ranges of the tables and cells head the workbook. Values and
// attribute values are escaped; a cancel fails the export. Main thread.
class ConverterToExcel : public ConverterToXml
{
public:
    explicit ConverterToExcel(const ConvertTo_Parametri& param);

    bool Add_FileBegin(QTextStream& out, KivCartella* cartella) override;
    bool Add_FileEnd(QTextStream& out) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;
    QString ConvertiPerNomeCampo(const QString& nome) override;

    bool Add_FileInfo(QTextStream& out, KivCartella* cartella);
    bool Add_StyleList(QTextStream& out, KivCartella* cartella);
    // Nothing and false for the plain default style.
    bool Add_StyleList_Style(QTextStream& out, int stileNr);
    // False when the user cancelled.
    bool Add_NamedRange(QTextStream& out);
    bool CreateNamedRange(KDTabDati* tabella, int vista);
    bool CreateNamedRange_AddRangeZona(KDTabDati* tabella, int primaRiga, int primaColonna,
        int ultimaRiga, int ultimaColonna, const QString& nome);
    bool CreateNamedRange_AddRangeCella(
        KDTabDati* tabella, int riga, int colonna, const QString& nome);
    bool Add_ColonnaList(QTextStream& out, const ColonnaList& colonne);
    bool Add_Row_Header(QTextStream& out, KDTabDati* tabella, int vista);
    bool Add_Row_All(QTextStream& out, KDTabDati* tabella, int vista);
    bool Add_Cella(QTextStream& out, int colonna, const QString& valore, const QString& tipo,
        const QString& styleId);
    bool Add_Tabella_WorksheetOptions(QTextStream& out, KDTabDati* tabella);

    static QString GetCellType(const TipoColonna& colonna);
    // "yyyy-mm-ddT00:00:00.000"; empty for an empty date or one before 1900.
    static QString ConvertiPerDataExcel(const QString& data);
    QString GetNomeCampo(const TipoColonna& colonna, bool useXmlName);
    // Labels of the header rows 2 to 10 and header columns 2 to 5, through
    // the module or, without one, the program's current translation.
    static QString GetHeaderRow(int riga, const LangModule* lingua);
    static QString GetHeaderColumn(int colonna, const LangModule* lingua);
    // The same labels in the program's source language.
    static QString GetHeaderRowSource(int riga);
    static QString GetHeaderColumnSource(int colonna);

    // The worksheet name of a table as spreadsheet programs accept it: at
    // most 31 characters, none of : \ / ? * [ ], not empty, and unlike
    // every name given before by this writer (" (2)", " (3)" follow).
    QString GetNomeFoglio(KDTabDati* tabella);

private:
    // Field 1 the name, field 2 the cells it refers to.
    ListaContCampo namedRanges;
    // Worksheet names given so far, in upper case: spreadsheet programs
    // tell them apart without regard to case.
    QSet<QString> sheetNames;
    // The worksheet of the table being written; empty outside a table.
    QString sheet;

    // The last table row written: the selection's, at most 65535.
    int lastRowWritten(KDTabDati* tabella) const;
    // A name for cells of the table's worksheet; no table, no name.
    bool addNamedRange(KDTabDati* tabella, const QString& nome, const QString& celle);
};
