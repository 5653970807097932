#pragma once

#include "base/export/convertertobase.h"

#include <QVector>

class ColonnaList;
class TipoColonna;

// Writes tables in the program's own XML ("AC2"): for each table its
// description, optionally its column and view definitions, and its rows
// cell by cell in the XML value forms. Texts and attribute values are
// escaped. A cancelled row loop fails the table, so a cancelled export
// writes nothing. Main thread; while a table is written its rows' Index
// field holds their export names.
class ConverterToXml : public ConverterToBase
{
public:
    explicit ConverterToXml(const ConvertTo_Parametri& param);

    bool Add_FileBegin(QTextStream& out, KivCartella* cartella) override;
    bool Add_FileEnd(QTextStream& out) override;
    bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista) override;

    bool Add_FileInfo(QTextStream& out, KivCartella* cartella);
    bool Add_StyleList(QTextStream& out, KivCartella* cartella);
    bool Add_StyleList_Style(QTextStream& out, int stileNr);
    // False only when the field list was asked for and the table has fewer
    // than two columns.
    bool Add_ColonnaAndViewList(QTextStream& out, KDTabDati* tabella, int vista);
    // Fewer than two columns: nothing, false.
    bool Add_ColonnaList(
        QTextStream& out, const ColonnaList& colonne, bool conDefinizioni, bool conVisualizzazione);
    bool Add_ViewList(QTextStream& out, KDTabDati* tabella);
    // False for a null table and when the user cancelled.
    bool Add_Row_All(QTextStream& out, KDTabDati* tabella, int vista);

    // The visible columns of the view, or every column of the table with
    // the default view's headers, format and width.
    ColonnaList GetColonnaList(KDTabDati* tabella, int vista) const;
    // The name (or XML name) with the period and account attributes.
    QString GetNomeTabellaCompleto(KDTabDati* tabella, bool useXmlName);
    // A name as this format's readers accept it; unchanged here.
    virtual QString ConvertiPerNomeCampo(const QString& nome);

    // ` name="value"`, the value escaped; nothing for an empty name, or an
    // empty value unless `scriviVuoto`.
    static void AppendAttribute(
        QTextStream& out, const QString& nome, const QString& valore, bool scriviVuoto);

protected:
    // The table's row range into the options: all rows unless a selection.
    void fixRowRange(KDTabDati* tabella);
    // The formats with a row limit keep their cut and tell the user how many
    // rows of the range lie beyond the last row index they hold.
    void warnRowsBeyond(KDTabDati* tabella, int maxRowIndex);

private:
    // The table start tag and, unless written as data, its description and
    // lists.
    void addTableHead(QTextStream& out, KDTabDati* tabella, int vista);
    // The columns whose XML names can name a cell's element; a warning for
    // each other one.
    QVector<TipoColonna> rowColumns(KDTabDati* tabella, int vista);
    // The rows of the range among the table's, the first of them row
    // `primo` of the whole; false when the user cancelled.
    bool addRows(
        QTextStream& out, KDTabDati* tabella, const QVector<TipoColonna>& colonne, int primo);
};
