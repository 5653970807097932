/*
 * Turns a row of a catalogue table into a column for a given document. setFromDefinitions finds
 * the row by id and setColumn stores it; Create then combines it with the document's language and
 * rounding and applies the style flags. A lookup must have succeeded before Create gives more than
 * a plain column.
 */
#include "base/tables/columndef.h"

#include "base/tables/icolumnbasedata.h"
#include "base/tables/tiponomecampocrea.h"

#include <algorithm>

ColumnDef::ColumnDef(const char* context, int count)
    : TextDef(context, count)
{
}

void ColumnDef::setColumn(int ncd, const char* key, const char* text, TipoValoreCampo tipo,
    ColumnStyles columnStyles, int width)
{
    setRow(key, text);
    nrCampoDati = ncd;
    tipoValore = tipo;
    stili = columnStyles;
    larghezza = width;
}

TipoColonna ColumnDef::Create(const DatiBaseCartella& datiBase, ColumnStyles extraStili,
    int larghezzaColonna, const QString& patternIntestazione) const
{
    // Still -1 when no row was set, for example after an id the table lacks.
    if (nrCampoDati < 0)
        return TipoColonna(true);
    const IColumnBaseData& base = IColumnBaseData::Of(datiBase);
    TipoDefCampo def(tipoValore);
    if (tipoValore == TVC_NUMERO || tipoValore == TVC_IMPORTO)
        def.arrotonda = base.GetArrotondaImporto();
    TipoNomeCampoCrea nomi(*this, base.LangModuleCurrent());
    if (!patternIntestazione.isEmpty())
        nomi.SetIntestazione(patternIntestazione.arg(nomi.GetIntestazione()));
    if (larghezzaColonna <= 0)
        larghezzaColonna = larghezza;
    TipoColonna colonna(nomi, nrCampoDati, def, larghezzaColonna);
    colonna.SetDiSistema(true);
    // The catalogue's styles go first so that the extra ones win: Visible here and Hidden in
    // extraStili gives a hidden column. Flags such as WordWrap can only be added.
    SetStiliColonna(colonna, stili);
    SetStiliColonna(colonna, extraStili);
    return colonna;
}

void ColumnDef::SetStiliColonna(TipoColonna& colonna, ColumnStyles s)
{
    // UserColumn wins over SystemColumn, and Protected has no effect without one of them.
    if (s & UserColumn) {
        colonna.SetDiSistema(false);
        colonna.SetDiSistemaProtetto(false);
        if (s & Protected)
            colonna.SetUserProtetto(true);
    } else if (s & SystemColumn) {
        colonna.SetDiSistema(true);
        colonna.SetUserProtetto(false);
        if (s & Protected)
            colonna.SetDiSistemaProtetto(true);
    }

    if (s & Visible)
        colonna.SetVisible(true);
    else if (s & Hidden)
        colonna.SetVisible(false);

    static const struct
    {
        ColumnStyle flag;
        int decimals;
    } decimalFlags[] = { { Decimals0, 0 }, { Decimals1, 1 }, { Decimals2, 2 }, { Decimals3, 3 },
        { Decimals4, 4 }, { Decimals12, 12 } };
    // The lowest flag set wins, so Decimals0 with Decimals2 gives 0. It replaces the decimals that
    // Create took from the document.
    for (const auto& entry : decimalFlags) {
        if (s & entry.flag) {
            colonna.DefCampo().arrotonda.setDecimals(entry.decimals);
            break;
        }
    }

    if (s & WordWrap)
        colonna.SetWordWrap(true);
    if (s & NoMaxLength)
        colonna.DefCampo().lunMax = 0;
    if (s & AlignLeft)
        colonna.SetAllineamento(0);
    else if (s & AlignCenter)
        colonna.SetAllineamento(2);
    else if (s & AlignRight)
        colonna.SetAllineamento(1);
    if (s & UpperCase)
        colonna.DefCampo().maiuscolo = true;
    if (s & FormatTwoDecimals)
        colonna.SetFormato(QStringLiteral("0.00"));
}

void ColumnDef::setFromDefinitions(const Definition* begin, const Definition* end, int id)
{
    // The binary search relies on ascending ids. With ids 10, 20 and 30, looking for 25 stops at
    // 30, hence the comparison below; the end is tested first because it must not be read.
    const Definition* it = std::lower_bound(
        begin, end, id, [](const Definition& d, int value) { return d.id < value; });
    if (it == end || it->id != id)
        return;
    setColumn(it->id, it->key, it->text, it->type, ColumnStyles(it->styles), it->width);
}
