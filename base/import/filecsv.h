#pragma once

#include "base/import/parametrifilecsv.h"

#include <QString>

class ColonnaList;
class ListaContCampo;
class RigaList;

// Turns the text of a delimited file of unknown layout into typed table
// data: reading, splitting, the header decision, the value types of the
// columns (Text, Number, Date, Time), the date format, the decimal and
// group separators and finally every value in its internal form. The
// caller builds the rows and the columns (value type 100, undetermined)
// between the steps. The guesses read and write the dialect record.
// A plain value; the steps only touch what they are given.
class FileCSV
{
public:
    // The undetermined value type the caller gives new columns.
    static constexpr int TipoIndeterminato = 100;
    // Rows the type steps look at.
    static constexpr int RigheCampione = 500;

    FileCSV() = default;
    explicit FileCSV(const ParametriFileCSV& parametri)
        : params(parametri)
    {
    }

    // The whole file, UTF-8 when the record asks for it; false for an empty
    // name, a missing file ("File not found") or a failed read.
    bool ReadFileData(const QString& fileName, QString& text);
    // Splits at the given delimiter when fixed, else at the guessed one.
    void ConvertToListaCC(const QString& text, ListaContCampo& lines);
    void Indovina_ConHeaders(ListaContCampo& lines);

    void SetColonneType(RigaList& rows, ColonnaList& columns);
    void SetColonneType_TestiSicuramente(RigaList& rows, ColonnaList& columns);
    void SetColonneType_TimeSicuramente(RigaList& rows, ColonnaList& columns);
    void SetColonneType_NumeriSicuramente(RigaList& rows, ColonnaList& columns);
    void SetColonneType_DateSicuramente(RigaList& rows, ColonnaList& columns);
    void SetColonneType_NumeriNonDefiniti(ColonnaList& columns);

    void Indovina_FormatoData(RigaList& rows, ColonnaList& columns);
    void Indovina_SeparatoreDecimale(RigaList& rows, ColonnaList& columns);
    // Every value in the internal form of its column; Number columns get
    // the largest count of decimals among their values. A Date, Number or
    // Time column holding a value of another kind becomes Text and keeps
    // its values as written, so a misguessed column loses nothing.
    void ConvertValuesToInternalFormat(RigaList& rows, ColonnaList& columns);

    ParametriFileCSV params;
};
