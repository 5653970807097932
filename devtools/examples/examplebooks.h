#pragma once

#include <QString>
#include <QStringList>

// The example books that ship with the program, written here through the
// program's own document API, so that they always carry today's format and
// tables: a double-entry book with VAT, a multi-currency double-entry book,
// an income-and-expense book and a cash book, each in English and in German,
// with the catalogue file "examples.cfg" that the new-file dialog reads;
// beside them a template of each document type that the dialog offers only
// through its examples (fixed assets, timesheet, invoices, inventory,
// payroll, CSV editor, file listing, exchange rates), with the standard
// tables of the type and no data, and the standard rates file.
// Main thread; needs the engines registered.
class ExampleBooks
{
public:
    ExampleBooks() = delete;

    // Writes the books and the catalogue into the folder (made when
    // missing); false, with the reason, when one could not be written.
    static bool Scrivi(const QString& cartella, QString* errore = nullptr);
    // The books and the catalogue Scrivi writes, relative to its folder.
    static QStringList NomiFile();
    // The templates and the standard rates file it writes beside them.
    static QStringList NomiModelli();
};
