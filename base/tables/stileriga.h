#pragma once

#include <QString>

class ListaContCampo;
class QFont;

// Row style numbers: a size code (80, 100, 120 or 140 for 8, 10, 12 or 14
// points; any other value is the default 10 points) with bit 1024 for bold
// and bit 2048 for italic. 0 is the plain default style.
class StileRiga
{
public:
    StileRiga() = delete;

    static constexpr int BitBold = 1024;
    static constexpr int BitItalic = 2048;

    // The font of the program setting "FontName" (the toolkit's default while
    // the program settings do not exist) at the style's points scaled by the
    // zoom, never below 10 points.
    static QFont GetFont(int styleNr, int zoomPercent);
    static bool IsStileNrBold(int styleNr);
    static bool IsStileNrItalic(int styleNr);
    // 8, 12 or 14 for the size codes 80, 120 and 140; 10 for anything else.
    static int StileGetPointSize(int styleNr);
    // The size code when it is one of the four valid ones, else 0.
    static int StileNrGetTipoStile(int styleNr);
    static int StileNrCreate(int sizeCode, bool bold, bool italic);
    // Drops every bit that is neither a valid size code nor bold or italic.
    static int StileNrRettificaNumeroStile(int styleNr);
    // The size of the first when valid, else of the second; bold and italic
    // when either has them.
    static int AbbinaStili(int first, int second);
    static int StileNrGetDefaultBold();
    // Short code used as the style id in exported files: "s" followed by the
    // points (0 for the default size) and "b" and "i"; empty for style 0.
    static QString StileGetTipoStile(int styleNr);
    static int StileSetBold(int styleNr, bool bold);
    static int StileSetItalic(int styleNr, bool italic);
    static int StileSetTipo(int styleNr, int sizeCode);
    // Field 1 the style number, field 3 the text shown: every size plain,
    // bold, italic and both, preceded by the default style when asked.
    static ListaContCampo CreaListaSceltaStili(bool withDefault);

private:
    static bool isValidSizeCode(int sizeCode);
};
