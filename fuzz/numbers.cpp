// Number, date and time texts as users type them and files hold them; and
// the round trip of a number cell: stored, shown, typed back, the same value
// in plain notation.
#include "fuzz/fuzzsupport.h"

#include "base/tables/tipodefcampo.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

namespace {

// Puts one text through two tests. The plain conversions discard their results, so they only show
// that no text brings them down; the date and time results are also fed to the reverse
// conversions. The cell round trip compares values, for a column whose type and decimals come from
// the input's first byte.
void conversions(const QString& text)
{
    CDecimal(text).GetAsQString(true);
    CStringNumero::ConvIntImportoToSNum(text);
    CStringNumero::ConvIntNumToSNum(text);
    CStringNumero::ConvSNumToIntImporto(text);
    const QString date = CStringNumero::ConvIntDateToSNum(text);
    CStringNumero::ConvSNumToIntDate(date);
    CStringNumero::ConvSNumToXMLDate(date);
    QString checked = text;
    CDate::TestaData(checked);
    const QString time = CStringNumero::ConvIntTimeToSNum(text);
    CStringNumero::ConvSNumToIntTime(time);
    CStringNumero::ConvSNumToXMLTime(time);
    CStringNumero::ConvSNumPulisciPerData(text);
    CStringNumero::ConvSNumPulisciPerTime(text);
}

void cellRoundTrip(const QString& text, TipoValoreCampo tipo, int decimali)
{
    TipoDefCampo definizione(tipo);
    definizione.arrotonda = CArrotonda(decimali, CArrotonda::ARROT_HALF_UP);
    QString stored = text;
    // The check works on the copy in place: on 0 it holds the value as stored, and any other
    // result is a refusal, which leaves nothing to compare.
    if (definizione.TestaValore(stored) != 0)
        return;
    if (stored.contains(QLatin1Char('E')) || stored.contains(QLatin1Char('e')))
        FuzzSupport::fail("numbers", QStringLiteral("stored in exponent form: ") + stored);
    const QString shown = definizione.ConvertiPerOutput(stored, QString(), nullptr);
    const QString edited = definizione.ConvertiPerInputDati(stored, nullptr);
    // Both the display form and the editing form must lead back to the stored value. Numbers are
    // compared, not texts, so a different spelling of the same value passes.
    for (const QString& form : { shown, edited }) {
        QString typed = definizione.ConvertiFromInputDati(form, nullptr);
        if (definizione.TestaValore(typed) != 0 || !(CDecimal(typed) == CDecimal(stored)))
            FuzzSupport::fail("numbers",
                QStringLiteral("%1 with %2 decimals: stored %3, shown %4, typed back %5")
                    .arg(text)
                    .arg(decimali)
                    .arg(stored, form, typed));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 4096)
        return 0;
    // The first byte picks the column: its type and decimals.
    const TipoValoreCampo tipo = data[0] & 0x80 ? TVC_IMPORTO : TVC_NUMERO;
    // Gives 0 to 12 decimals from the same byte as the type: 0x85 is 133, so the type is
    // TVC_IMPORTO with 3 decimals.
    const int decimali = data[0] % 13;
    // An input of one byte gives an empty text, which is tested like the others.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    conversions(text);
    cellRoundTrip(text, tipo, decimali);
    return 0;
}
