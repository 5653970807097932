#pragma once

#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "system/textdef.h"

#include <QFlags>
#include <QString>

#include <cstddef>

class DatiBaseCartella;

// A catalogued column: field number, text "XmlName;Header;Description",
// value type, style flags and default width. Create turns it into a column
// of a given document, in the document's language and rounding.
class ColumnDef : public TextDef
{
public:
    enum ColumnStyle {
        SystemColumn = 0x1,
        UserColumn = 0x2,
        Protected = 0x4,
        Visible = 0x10,
        Hidden = 0x20,
        Decimals0 = 0x100,
        Decimals1 = 0x200,
        Decimals2 = 0x400,
        Decimals3 = 0x800,
        Decimals4 = 0x1000,
        Decimals12 = 0x2000,
        WordWrap = 0x8000,
        NoMaxLength = 0x10000,
        AlignCenter = 0x20000,
        AlignRight = 0x40000,
        AlignLeft = 0x80000,
        UpperCase = 0x100000,
        FormatTwoDecimals = 0x1000000,
    };
    Q_DECLARE_FLAGS(ColumnStyles, ColumnStyle)

    virtual ~ColumnDef() = default;

    // A width of 0 or less takes the catalogue's width; a non-empty header
    // pattern gets the header in place of its lowest place marker.
    virtual TipoColonna Create(const DatiBaseCartella& datiBase, ColumnStyles extraStili,
        int larghezzaColonna, const QString& patternIntestazione) const;

    static void SetStiliColonna(TipoColonna& colonna, ColumnStyles stili);

    // One row of a catalogue's table; tables are kept in id order.
    struct Definition
    {
        int id;
        const char* key;
        const char* text;
        TipoValoreCampo type;
        int styles;
        int width;
    };

protected:
    ColumnDef(const char* context, int count);
    // The column of the id from a catalogue's table; nothing for an id the
    // table lacks.
    template <std::size_t N> void setFromDefinitions(const Definition (&definitions)[N], int id)
    {
        setFromDefinitions(definitions, definitions + N, id);
    }
    void setFromDefinitions(const Definition* begin, const Definition* end, int id);
    void setColumn(int ncd, const char* key, const char* text, TipoValoreCampo tipo,
        ColumnStyles columnStyles, int width);

    int nrCampoDati = -1;
    TipoValoreCampo tipoValore = TVC_TESTO;
    ColumnStyles stili;
    int larghezza = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ColumnDef::ColumnStyles)
