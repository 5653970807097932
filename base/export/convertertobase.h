#pragma once

#include "base/export/convertto_parametri.h"

#include <QString>

#include <memory>

class ExportSpool;
class KDTabDati;
class KivCartella;
class QIODevice;
class QTextStream;
class TextDef;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// Base of the table writers of the exports: renders tables into texts on a
// copy of the export options, keeps them aside (in memory, then on disk, so
// that a big book does not fill the memory), and writes the whole file at
// the end. One writer serves one export.
class ConverterToBase
{
public:
    explicit ConverterToBase(const ConvertTo_Parametri& param);
    virtual ~ConverterToBase();
    ConverterToBase(const ConverterToBase&) = delete;
    ConverterToBase& operator=(const ConverterToBase&) = delete;

    virtual bool Add_FileBegin(QTextStream& out, KivCartella* cartella);
    virtual bool Add_FileEnd(QTextStream& out);
    // A finished report document; the text writers take none and go on.
    virtual bool Add_Doc(Report::DocumentNode& document, Report::CssStyleSheet& styles);
    // One table as text; false stops the export before anything is written.
    virtual bool Add_Tabella(QTextStream& out, KDTabDati* tabella, int vista);
    // File begin, the collected tables and file end, in UTF-8.
    virtual bool WriteAll(QIODevice* device, KivCartella* cartella);
    // Groups of tables (the index of HTML, the bookmarks of PDF).
    virtual bool Open_Gruppo_Tabelle(const QString& nome);
    virtual bool Close_Gruppo_Tabelle();
    // The title of the written file's document information, where it has one.
    virtual void SetTitle(const QString& titolo);
    // What the caller reports after a failed export; no writer has a text.
    virtual QString GetErrorText() const;

    void AddToListaCStringTabelle(const QString& testo);
    // The stream that keeps the table texts aside in UTF-8; a driver renders
    // a table straight into it instead of into a text of its own.
    QTextStream& TableStream();
    // The kept texts in order; false when they could not be copied out.
    bool WriteListaTabelle(QTextStream& out);
    // The writer's own copy of the options, whose working flags a driver
    // sets while it hands over a repeated table.
    ConvertTo_Parametri& GetParametri() { return param; }

    // One element on a line, its text escaped; an empty value is omitted
    // unless `scriviVuoto`, then written as an empty element.
    static void Add_Element(
        QTextStream& out, const QString& nome, const QString& valore, bool scriviVuoto);
    // The same with a number; 0 is omitted unless `scriviZero`.
    static void Add_Element(QTextStream& out, const QString& nome, int valore, bool scriviZero);
    static void Add_ElementBegin(QTextStream& out, const QString& nome);
    static void Add_ElementEnd(QTextStream& out, const QString& nome);
    static void Add_ElementBeginEnd(QTextStream& out, const QString& nome);
    // A style sheet's file name as a quoted link.
    static QString ConvFileName_Stylesheet(QString nome);

protected:
    // A warning of the written file that the user sees after the export.
    static void Avviso(const TextDef& testo, KDTabDati* tabella);

    ConvertTo_Parametri param;

private:
    std::unique_ptr<ExportSpool> spool;
    std::unique_ptr<QTextStream> spoolStream;
};
