/*
 * Checks a column value before it is stored and rewrites it in place to its normal form.
 * TestaValore picks the check by value type; the check returns a code, which GetResourceMessErr
 * turns into a message. Empty text is valid for every type and also stands for zero, midnight and
 * false, so the number, time and boolean checks clear such values. The definition itself is not
 * changed by a check; only the caller's text is.
 */
#include "base/tables/tipodefcampo.h"

#include "base/services/appmsg.h"
#include "base/tables/campomimetype.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/langmodule.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace {

// Stands for "no limit" when a Text column has no maximum length.
constexpr int kTestoLunMaxAssoluta = 10000000;

// The labels are only marked for translation here; GetDescrizione translates them when called. A
// type without a label gives null, which becomes a null string there.
const char* descrizioneSorgente(int tipo)
{
    switch (tipo) {
    case TVC_TESTO:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "Text");
    case TVC_NUMERO:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "Number");
    case TVC_IMPORTO:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "Amount");
    case TVC_DATA:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "Date");
    case TVC_ORA:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "Time");
    case TVC_BOOL:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "True/False");
    case TVC_HTML:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "Html");
    case TVC_MIME:
        return QT_TRANSLATE_NOOP("TipoDefCampo", "Mime");
    default:
        return nullptr;
    }
}

int lunMaxIniziale(TipoValoreCampo tipo)
{
    switch (tipo) {
    case TVC_TESTO:
        return 1024;
    case TVC_NUMERO:
    case TVC_IMPORTO:
    case TVC_DATA:
        return 256;
    case TVC_BOOL:
        return 5;
    default:
        return 0;
    }
}

// The decimal of an internal number, false when the text is not a number.
bool leggiDecimale(const QString& text, CDecimal& value)
{
    if (!CDecimal::IsStringNumberValid(text))
        return false;
    value = CDecimal(text);
    // "Inf" and "NaN" are valid words of the syntax, not numbers to store.
    return value.IsZero() || !value.GetAsQString().isEmpty();
}

} // namespace

TipoDefCampo::TipoDefCampo(TipoValoreCampo tipo)
    : tipo(tipo)
    , lunMax(lunMaxIniziale(tipo))
{
}

bool TipoDefCampo::IsNumeric() const
{
    // Works by exclusion: dates, times, booleans and types without a name count as numeric too.
    return tipo != TVC_TESTO && tipo != TVC_HTML && tipo != TVC_MIME;
}

QString TipoDefCampo::GetDescrizione(int tipo)
{
    const char* source = descrizioneSorgente(tipo);
    if (!source)
        return QString();
    return QCoreApplication::translate("TipoDefCampo", source, nullptr, -1);
}

QString TipoDefCampo::GetTestoBool(bool value, const LangModule* language)
{
    const char* source = value ? testoBoolYes : testoBoolNo;
    if (language)
        return language->translate("TipoDefCampo", source, nullptr);
    return QCoreApplication::translate("TipoDefCampo", source, nullptr, -1);
}

// ERRCD_VALIDO also reaches the default branch and gets the generic error, so call this only after
// a failed check.
TextDef TipoDefCampo::GetResourceMessErr(ErrCDSet code)
{
    switch (code) {
    case ERRCD_TIPOSCONOSCIUTO:
        return AppMsg(AppMsg::ERR_SCONOSCIUTOCAMPODATI, -1);
    case ERRCD_COLONNANONTROVATA:
        return AppMsg(AppMsg::ERR_LOCKCOL, -1);
    case ERRCD_INFERIOREMIN:
        return AppMsg(AppMsg::ERR_INFERIOREMIN, -1);
    case ERRCD_SUPERIOREMAX:
        return AppMsg(AppMsg::ERR_SUPERIOREMAX, -1);
    case ERRCD_DATAINESATTA:
        return AppMsg(AppMsg::ERR_DATAINESATTA, -1);
    case ERRCD_VALNUMERICO:
        return AppMsg(AppMsg::ERR_VALNUMERICO, -1);
    case ERRCD_ORAINESATTA:
        return AppMsg(AppMsg::ERR_ORAINESATTA, -1);
    case ERRCD_MAXLUNCAMPO:
        return AppMsg(AppMsg::ERR_MAXLUNCAMPO, -1);
    default:
        // Also an unreadable attachment value.
        return AppMsg(AppMsg::ERR_SCONOSCIUTO, -1);
    }
}

ErrCDSet TipoDefCampo::TestaValore(QString& value) const
{
    // Comes before the switch, so an empty value passes even for an unknown type and is not held
    // against a minimum.
    if (value.isEmpty())
        return ERRCD_VALIDO;
    switch (tipo) {
    case TVC_TESTO:
        return TestaTesto(value);
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return TestaNumero(value);
    case TVC_DATA:
        return TestaData(value);
    case TVC_ORA:
        return TestaOra(value);
    case TVC_BOOL:
        return TestaBool(value);
    case TVC_DATAORA:
        // Only checked: the text stays as given, not rewritten to one ISO form.
        return QDateTime::fromString(value, Qt::ISODate).isValid() ? ERRCD_VALIDO
                                                                   : ERRCD_DATAINESATTA;
    case TVC_HTML:
    case TVC_MIME:
        return TestaMimeType(value);
    default:
        return ERRCD_TIPOSCONOSCIUTO;
    }
}

ErrCDSet TipoDefCampo::TestaTesto(QString& value) const
{
    const int limit = lunMax > 0 ? lunMax : kTestoLunMaxAssoluta;
    if (value.size() > limit) {
        // With a limit of 5 and a pair in units 4 and 5, unit 4 is a high surrogate, so the cut
        // moves to 4.
        int cut = limit;
        // Never keep half of a surrogate pair.
        if (value.at(cut - 1).isHighSurrogate())
            --cut;
        value.truncate(cut);
    }
    if (value.size() < lunMinControllo)
        return ERRCD_VALIDO;
    // Must precede the range checks, which then see the text as it will be stored. They compare by
    // character code, not by number: "10" is less than "9".
    if (maiuscolo)
        value = value.toUpper();
    if (!valMin.isEmpty() && value < valMin)
        return ERRCD_INFERIOREMIN;
    if (!valMax.isEmpty() && valMax < value)
        return ERRCD_SUPERIOREMAX;
    return ERRCD_VALIDO;
}

ErrCDSet TipoDefCampo::TestaNumero(QString& value) const
{
    if (value.isEmpty())
        return ERRCD_VALIDO;
    CDecimal number;
    // Refused rather than stored as nothing: the user sees the typing error.
    if (!leggiDecimale(value, number))
        return ERRCD_VALNUMERICO;
    // Zero is stored as empty and, like an empty value, skips the limits below.
    if (number.IsZero()) {
        value.clear();
        return ERRCD_VALIDO;
    }
    // A limit that does not read as a number is ignored. The limits are held against the number
    // before rounding: with a maximum of 10 and two decimals, 10.004 is refused.
    CDecimal limit;
    if (!valMin.isEmpty() && leggiDecimale(valMin, limit) && number < limit)
        return ERRCD_INFERIOREMIN;
    if (!valMax.isEmpty() && leggiDecimale(valMax, limit) && number > limit)
        return ERRCD_SUPERIOREMAX;
    const bool negative = number.GetSign() < 0;
    const CDecimal rounded = number.Arrotonda(arrotonda);
    // The rounded text is plain notation: an exponent form such as 1.2E-7
    // would read back as another number when typed again.
    const QString text = number.GetAsQString(arrotonda, false);
    // Counts characters, the decimal point included. The minus gets one extra place, so a whole
    // number may have 28 digits with either sign. A text over the length is reported as below the
    // minimum or above the maximum according to its sign.
    int maxLength = arrotonda.decimals() == 0 ? 28 : 27;
    if (negative)
        ++maxLength;
    // A value beyond 34 digits rounds to nothing: too large, not zero.
    const bool overflow = text.isEmpty() && !rounded.IsZero();
    if (overflow || text.size() > maxLength)
        return negative ? ERRCD_INFERIOREMIN : ERRCD_SUPERIOREMAX;
    value = text;
    return ERRCD_VALIDO;
}

ErrCDSet TipoDefCampo::TestaData(QString& value) const
{
    if (value.isEmpty())
        return ERRCD_VALIDO;
    // A text with a character no stored date has is refused and named, as
    // a typed date that does not read whole comes: emptied, the cell would
    // lose its date without a word.
    const auto start = value.cbegin() + (value.startsWith(QLatin1Char('-')) ? 1 : 0);
    // A lone "-" passes this scan, because all_of is true for an empty range; CDate::TestaData
    // then decides. The explicit range admits ASCII digits only, where QChar::isDigit would take
    // those of other scripts.
    const bool digits = std::all_of(start, value.cend(),
        [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (!digits)
        return ERRCD_DATAINESATTA;
    return CDate::TestaData(value) ? ERRCD_VALIDO : ERRCD_DATAINESATTA;
}

ErrCDSet TipoDefCampo::TestaOra(QString& value) const
{
    // Midnight, all zeros, is stored as empty.
    if (CStringNumero::ConvToli(value) == 0) {
        value.clear();
        return ERRCD_VALIDO;
    }
    // The fields sit at fixed positions, two digits each for hours, minutes and seconds, then
    // three for milliseconds: "134507250" is 13:45:07.250.
    const int hours = CStringNumero::ConvToi(value.mid(0, 2));
    const int minutes = CStringNumero::ConvToi(value.mid(2, 2));
    const int seconds = CStringNumero::ConvToi(value.mid(4, 2));
    const int millis = CStringNumero::ConvToi(value.mid(6, 3));
    if (hours > 24 || minutes > 59 || seconds > 59 || millis > 999)
        return ERRCD_ORAINESATTA;
    // Hour 24 is accepted only as the exact end of the day: "240000000" passes, "240001000" is
    // refused.
    if (hours == 24 && (minutes != 0 || seconds != 0 || millis != 0))
        return ERRCD_ORAINESATTA;
    return ERRCD_VALIDO;
}

ErrCDSet TipoDefCampo::TestaBool(QString& value) const
{
    // False is a text of nothing but zeros or blanks: "00" loses both zeros and becomes empty.
    // Whatever else remains is true, so "10" and even "false" become "1".
    QString text = value.trimmed();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    value = text.isEmpty() ? QString() : QStringLiteral("1");
    return ERRCD_VALIDO;
}

ErrCDSet TipoDefCampo::TestaMimeType(QString& value) const
{
    if (value.isEmpty())
        return ERRCD_VALIDO;
    // The parsed object is used only for its verdict; a readable value keeps its text unchanged.
    // On failure the caller's text is emptied too, so a caller that wants to show the refused text
    // must copy it first.
    CampoMimeType mime;
    if (mime.FromJson(value))
        return ERRCD_VALIDO;
    value.clear();
    return ERRCD_ALLEGATONONVALIDO;
}
