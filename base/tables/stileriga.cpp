/*
 * Packs a font size code and the bold and italic flags into one style number, and turns that
 * number into fonts, short codes and a list of choices. The methods split a number into size and
 * flags, change one part and join them again. A size code that is not recognised becomes 0, which
 * stands for the default size. Nothing is stored between calls.
 */
#include "base/tables/stileriga.h"

#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>
#include <QFont>

#include <limits>

namespace {
// These bits must not overlap those of the size codes 80, 100, 120 and 140, or masking them out
// would damage the size.
constexpr int bitsBoldItalic = StileRiga::BitBold | StileRiga::BitItalic;
} // namespace

bool StileRiga::isValidSizeCode(int sizeCode)
{
    return sizeCode == 80 || sizeCode == 100 || sizeCode == 120 || sizeCode == 140;
}

QFont StileRiga::GetFont(int styleNr, int zoomPercent)
{
    QFont font;
    if (ToolMgr::impostazioniBase)
        font.setFamily(ToolMgr::impostazioniBase->FontName);
    // In 64 bits so that an absurd zoom cannot overflow.
    const qint64 scaled = qint64(StileGetPointSize(styleNr)) * zoomPercent;
    int points = 10;
    // The division drops fractions: 12 points at 155 percent gives 1860, so 18. Below 100 the
    // result would be zero or negative, which a font does not accept, so 8 points at 10 percent
    // falls back to 10.
    if (scaled >= 100)
        points = int(qMin<qint64>(scaled / 100, std::numeric_limits<int>::max()));
    font.setPointSize(points);
    font.setWeight(IsStileNrBold(styleNr) ? QFont::Bold : QFont::Normal);
    font.setItalic(IsStileNrItalic(styleNr));
    return font;
}

bool StileRiga::IsStileNrBold(int styleNr)
{
    return (styleNr & BitBold) != 0;
}

bool StileRiga::IsStileNrItalic(int styleNr)
{
    return (styleNr & BitItalic) != 0;
}

int StileRiga::StileGetPointSize(int styleNr)
{
    switch (StileNrGetTipoStile(styleNr)) {
    case 80:
        return 8;
    case 120:
        return 12;
    case 140:
        return 14;
    default:
        // Covers both code 100 and the default size 0.
        return 10;
    }
}

// What is left after removing the flags must be a known code: 100 | BitBold gives 100, while 90
// gives 0.
int StileRiga::StileNrGetTipoStile(int styleNr)
{
    const int sizeCode = styleNr & ~bitsBoldItalic;
    return isValidSizeCode(sizeCode) ? sizeCode : 0;
}

int StileRiga::StileNrCreate(int sizeCode, bool bold, bool italic)
{
    return (isValidSizeCode(sizeCode) ? sizeCode : 0) | (bold ? BitBold : 0)
        | (italic ? BitItalic : 0);
}

int StileRiga::StileNrRettificaNumeroStile(int styleNr)
{
    return StileNrGetTipoStile(styleNr) | (styleNr & bitsBoldItalic);
}

// The first style's size wins and the second fills in only when the first has none. The flags add
// up, so neither style can switch off the other's bold: BitItalic with 120 | BitBold gives 120
// with both flags.
int StileRiga::AbbinaStili(int first, int second)
{
    int sizeCode = StileNrGetTipoStile(first);
    if (sizeCode == 0)
        sizeCode = StileNrGetTipoStile(second);
    return sizeCode | ((first | second) & bitsBoldItalic);
}

int StileRiga::StileNrGetDefaultBold()
{
    return BitBold;
}

QString StileRiga::StileGetTipoStile(int styleNr)
{
    const int sizeCode = StileNrGetTipoStile(styleNr);
    const bool bold = IsStileNrBold(styleNr);
    const bool italic = IsStileNrItalic(styleNr);
    if (sizeCode == 0 && !bold && !italic)
        return QString();
    // 120 with bold gives "s12b"; bold without a size gives "s0b".
    QString code = QStringLiteral("s") + QString::number(sizeCode / 10);
    if (bold)
        code += QLatin1Char('b');
    if (italic)
        code += QLatin1Char('i');
    return code;
}

// Rebuilding the number from its parts also drops an unknown size code.
int StileRiga::StileSetBold(int styleNr, bool bold)
{
    return StileNrGetTipoStile(styleNr) | (styleNr & BitItalic) | (bold ? BitBold : 0);
}

int StileRiga::StileSetItalic(int styleNr, bool italic)
{
    return StileNrGetTipoStile(styleNr) | (styleNr & BitBold) | (italic ? BitItalic : 0);
}

// An unknown size code resets the size to the default and keeps the flags.
int StileRiga::StileSetTipo(int styleNr, int sizeCode)
{
    return (isValidSizeCode(sizeCode) ? sizeCode : 0) | (styleNr & bitsBoldItalic);
}

ListaContCampo StileRiga::CreaListaSceltaStili(bool withDefault)
{
    struct Size
    {
        int code;
        const char* text;
    };
    // The table holds only the marked source texts. They are translated on each call, so the
    // labels follow the translators installed at that moment.
    static const Size sizes[] = {
        { 80, QT_TRANSLATE_NOOP("StileRiga", "8 points") },
        { 100, QT_TRANSLATE_NOOP("StileRiga", "10 points") },
        { 120, QT_TRANSLATE_NOOP("StileRiga", "12 points") },
        { 140, QT_TRANSLATE_NOOP("StileRiga", "14 points") },
    };
    const QString bold = QCoreApplication::translate("StileRiga", "bold");
    const QString italic = QCoreApplication::translate("StileRiga", "italic");
    const QChar blank = QLatin1Char(' ');

    ListaContCampo lista;
    auto add = [&lista](int styleNr, const QString& text) {
        ContCampo campi;
        campi.CampoDatiSet(ListaContCampo::NcdReturnValue, CStringNumero::ConvFromInt(styleNr));
        campi.CampoDatiSet(3, text);
        lista.AddContCampo(campi);
    };
    if (withDefault)
        add(0, QCoreApplication::translate("StileRiga", "Default style"));
    // Four variants for each of the four sizes make 16 entries, or 17 with the default style in
    // front.
    for (const Size& size : sizes) {
        const QString text = QCoreApplication::translate("StileRiga", size.text);
        add(size.code, text);
        add(size.code | BitBold, text + blank + bold);
        add(size.code | BitItalic, text + blank + italic);
        add(size.code | bitsBoldItalic, text + blank + bold + blank + italic);
    }
    return lista;
}
