#pragma once

#include "base/tables/errcdset.h"

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QVector>

class ContCampo;
class DefStrutDatiExport;
class KDTabDati;
class LangModule;
class ListaContCampo;
class RigaList;
class TipoDefCampo;
class TipoRiga;

// The steps every import of table rows from delimited text shares: the
// separator guess, reading a file or the clipboard into field lists, the
// mapping of a header line of column XML names, the rows, and the check of
// every value against its column. Static operations on the GUI thread (the
// clipboard is read there).
class TipoFileImporta
{
public:
    TipoFileImporta() = delete;

    // Outside files larger than this are refused whole rather than read into
    // memory; every import of outside files keeps to it.
    static constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;

    // The first of TAB, the regional list separator, ';' and ',' that occurs
    // outside quotes in the first ten lines; the null character when none.
    static QChar IndovinaSeparatore(const QString& text);

    // Reads the record's file or the clipboard and splits it at its
    // separator, guessing one when it is null (ListaContCampo::ConvFromString
    // with quotes). False, with a message, when there is nothing to read
    // (a missing or too large file) or when a double quote is never closed,
    // which would make the rest of the text one value; the lines are then
    // left as they were.
    static bool FileReadInListaCC(DefStrutDatiExport& params, ListaContCampo& lines);
    // The whole text of an outside file, its byte-order mark honoured and
    // otherwise UTF-8 when utf8 is set, Latin-1 when not. False, with a
    // message naming the file, when it is missing, unreadable, larger than
    // MaxFileBytes, or read as Latin-1 and holding a NUL.
    static bool ReadText(const QString& fileName, bool utf8, QString& text);
    // The bytes of an outside file, read whole. False, with a message naming
    // the file when asked, when it is missing, unreadable or larger than
    // MaxFileBytes.
    static bool ReadBytes(const QString& fileName, QByteArray& bytes, bool showMessages = true);
    // Takes the header line off the lines and maps its positions to the
    // columns with those XML names; unknown names are reported, "$$$" not.
    static void ListaCC_CreaNdcField(KDTabDati* table, ListaContCampo& lines, ContCampo& columnMap);
    // One new row per line with the values of the mapped positions, trimmed;
    // a blank line of the text adds an empty row.
    static void ListaCC_ConvertiInRigaList(
        KDTabDati* table, ListaContCampo& lines, ContCampo columnMap, RigaList& rows);
    // Converts every value of the rows from the form of the file type and
    // keeps only those their column takes; the rows themselves stay.
    static void RigaList_VerificaDati(KDTabDati* table, int fileType, RigaList& rows, bool unused);
    static void Riga_VerificaDati(KDTabDati* table, int fileType, TipoRiga& row, bool unused);

    // One trimmed, non-empty text read into the internal form of its column,
    // from the XML form (file type 1), the internal form (0) or the typed
    // form (the others). A number or a date is taken whole in its type's
    // form or refused, never cut down to the part that reads.
    struct CellValue
    {
        bool read = false;
        QString internal;
        ErrCDSet error = ERRCD_VALIDO;
    };
    static CellValue ReadValue(
        const TipoDefCampo& def, const QString& text, int fileType, const LangModule* language);
};
