// Conversions of a value between the internal text and the user's, the cell
// editor's, the display and the XML forms.
#include "base/tables/tipodefcampo.h"

#include "base/tables/campomimetype.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cdecimalexpression.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/setupinternazionale.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

QChar regionalDecimalPoint()
{
    return CStart::setupInt ? CStart::setupInt->decimalPoint : QLatin1Char('.');
}

QChar regionalGroupSeparator()
{
    return CStart::setupInt ? CStart::setupInt->groupSeparator : QLatin1Char('\'');
}

// The text without a leading plus, which the internal form leaves out.
QString withoutPlus(const QString& text)
{
    return text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
}

// A typed number in the user's form: a sign, digits grouped in threes by the
// regional group mark, and one decimal mark, the regional one or, where it is
// no group mark and `otherMarks`, the comma or the point.
bool inUserForm(const QString& text, QChar decimal, QChar group, bool otherMarks = true)
{
    const auto isGroup = [decimal, group](QChar c) {
        return c != decimal && CStringNumero::IsGroupMark(c, group);
    };
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    const int n = text.size();
    int i = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    const int first = i;
    int run = 0;
    bool grouped = false;
    for (; i < n; ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            ++run;
        } else if (isGroup(c)) {
            if (run == 0 || (grouped && run != 3))
                return false;
            grouped = true;
            run = 0;
        } else if (c == decimal
            || (otherMarks && (c == QLatin1Char('.') || c == QLatin1Char(',')))) {
            break;
        } else {
            return false;
        }
    }
    if (grouped && run != 3)
        return false;
    const bool wholeDigits = i > first;
    if (i == n)
        return wholeDigits;
    int decimals = 0;
    for (++i; i < n; ++i, ++decimals) {
        if (!isDigit(text.at(i)))
            return false;
    }
    return wholeDigits || decimals > 0;
}

// A typed number read whole, in the user's form or in the program's own
// ("12.50" where the point groups), as its internal text. Null for any other
// text ("1_000", "12%", "5)", "1'000" where the apostrophe is no group mark):
// a reading that dropped the stray character would store another figure.
QString readWhole(const QString& typed, QChar decimal, QChar group)
{
    static const QRegularExpression ownForm(
        QStringLiteral("^[-+]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString text = CStringNumero::LocalNumberToAnsiNumber(typed, decimal);
    if (inUserForm(text, decimal, group))
        return CStringNumero::ConvIntImportoToSNum(withoutPlus(text));
    if (ownForm.match(text).hasMatch())
        return withoutPlus(text);
    return QString();
}

// A number with its decimal mark given, read whole: grouped in threes by any
// one group mark other than it, or not grouped. Null for any other text.
QString readWithDecimal(const QString& typed, QChar decimal)
{
    const QString text = CStringNumero::LocalNumberToAnsiNumber(typed, decimal);
    for (const QChar group : { QChar(QLatin1Char('\'')), QChar(QLatin1Char(' ')),
             QChar(QLatin1Char('.')), QChar(QLatin1Char(',')) }) {
        // Only digits, the sign and the decimal mark are kept from a text in
        // this form, whichever blank or apostrophe groups it.
        if (group != decimal && inUserForm(text, decimal, group, false))
            return CStringNumero::ConvIntImportoToSNum(text, decimal);
    }
    return QString();
}

// A number typed or pasted in exponent form ("1.2E-7", as spreadsheets show
// small values) is read whole: the mantissa as `readMantissa` reads it, then
// the exponent applied; cut at the letter it would be another number. Null
// when the text has no such form.
template <class MantissaReader>
QString withExponent(const QString& typed, const MantissaReader& readMantissa)
{
    static const QRegularExpression forma(
        QStringLiteral("^([^eE]*[0-9])\\s*[eE]\\s*([-+]?[0-9]{1,3})$"));
    const QRegularExpressionMatch parti = forma.match(typed);
    if (!parti.hasMatch())
        return QString();
    const QString mantissa = readMantissa(parti.captured(1));
    if (mantissa.isEmpty() || !CDecimal::IsStringNumberValid(mantissa))
        return QString();
    const int esponente = parti.captured(2).toInt();
    const int punto = mantissa.indexOf(QLatin1Char('.'));
    const int decimaliMantissa = punto < 0 ? 0 : mantissa.size() - punto - 1;
    // Exactly the decimals the value has, so that the text is plain and exact.
    const int decimali = qBound(0, decimaliMantissa - esponente, 33);
    const CDecimal valore(mantissa + QLatin1Char('E') + QString::number(esponente));
    return valore.GetAsQString(CArrotonda(decimali, CArrotonda::ARROT_HALF_EVEN), false);
}

QString daNotazioneEsponenziale(const QString& typed, QChar decimal, QChar group)
{
    return withExponent(
        typed, [decimal, group](const QString& m) { return readWhole(m, decimal, group); });
}

// Whether the letters that end or begin at `edge` (going by `step`) are a
// currency code joined to the figure ("USD12", "12.50EUR"): three capitals.
bool currencyCodeAt(const QString& text, int edge, int step)
{
    int letters = 0;
    for (int i = edge; i >= 0 && i < text.size() && text.at(i).isLetter(); i += step) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
        ++letters;
    }
    return letters == 3;
}

// The figure of a text without the currency around it: a currency sign, a
// word set apart by a blank ("CHF 1'000.50", "12 €") or a currency code
// joined to it ("USD12"). Null where other letters touch the figure
// ("12abc", "12E"): they are part of what was written.
QString withoutCurrency(const QString& text)
{
    const auto around = [](QChar c) {
        return c.isLetter() || c.isSpace() || c.category() == QChar::Symbol_Currency;
    };
    int first = 0;
    int last = text.size();
    while (first < last && around(text.at(first)))
        ++first;
    while (last > first && around(text.at(last - 1)))
        --last;
    const auto letterAt
        = [&text](int i) { return i >= 0 && i < text.size() && text.at(i).isLetter(); };
    if (first == last || (letterAt(first - 1) && !currencyCodeAt(text, first - 1, -1))
        || (letterAt(last) && !currencyCodeAt(text, last, 1)))
        return QString();
    return text.mid(first, last - first);
}

// A typed number read whole: in exponent form, as a computation or in the
// user's or the program's form; false for a text that is none of them, or a
// computation that does not compute. Zero may come back as the empty text.
bool readTypedText(const QString& typed, QString& number)
{
    const QChar decimal = regionalDecimalPoint();
    const QChar group = regionalGroupSeparator();
    number = daNotazioneEsponenziale(typed, decimal, group);
    if (!number.isNull())
        return true;
    if (CDecimalExpression::IsExpression(typed))
        return CDecimalExpression::EvaluateToSNum(typed, number, decimal, group);
    number = readWhole(typed, decimal, group);
    return !number.isNull();
}

QString isoDateTime(const QString& value)
{
    const QDateTime dateTime = QDateTime::fromString(value, Qt::ISODate);
    return dateTime.isValid() ? dateTime.toString(Qt::ISODate) : QString();
}

QString booleano(const QString& value)
{
    return value.isEmpty() ? QString() : QStringLiteral("1");
}

} // namespace

QString TipoDefCampo::ConvertiFromInputDati(const QString& value, const LangModule* language) const
{
    if (value.isEmpty())
        return QString();
    switch (tipo) {
    case TVC_TESTO:
        return ConvertiFromInputDatiTesto(value, language);
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return ConvertiFromInputDatiNumero(value, language);
    case TVC_DATA:
        return ConvertiFromInputDatiData(value, language);
    case TVC_ORA:
        return ConvertiFromInputDatiOra(value, language);
    case TVC_BOOL:
        return ConvertiFromInputDatiBool(value, language);
    case TVC_DATAORA:
        return isoDateTime(value);
    case TVC_HTML:
        return value;
    default:
        return QString();
    }
}

QString TipoDefCampo::ConvertiPerInputDati(const QString& value, const LangModule* language) const
{
    if (value.isEmpty())
        return QString();
    switch (tipo) {
    case TVC_TESTO:
        return ConvertiPerInputDatiTesto(value, language);
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return ConvertiPerInputDatiNumero(value, language);
    case TVC_DATA:
        return ConvertiPerInputDatiData(value, language);
    case TVC_ORA:
        return ConvertiPerInputDatiOra(value, language);
    case TVC_BOOL:
        return ConvertiPerInputDatiBool(value, language);
    case TVC_DATAORA:
    case TVC_HTML:
        return value;
    default:
        return QString();
    }
}

QString TipoDefCampo::ConvertiPerOutput(
    const QString& value, const QString& format, const LangModule* language) const
{
    if (value.isEmpty())
        return QString();
    switch (tipo) {
    case TVC_TESTO:
        return ConvertiPerOutputTesto(value, format, language);
    case TVC_NUMERO:
        return ConvertiPerOutputNumero(value, format, language);
    case TVC_IMPORTO:
        return ConvertiPerOutputImporto(value, format, language);
    case TVC_DATA:
        return ConvertiPerOutputData(value, format, language);
    case TVC_ORA:
        return ConvertiPerOutputOra(value, format, language);
    case TVC_BOOL:
        return ConvertiPerOutputBool(value, format, language);
    case TVC_DATAORA:
        return value;
    case TVC_HTML:
    case TVC_MIME:
        return ConvertiPerOutputMimeType(value, format, language);
    default:
        return QString();
    }
}

QString TipoDefCampo::ConvertiFromInternal(const QString& value) const
{
    if (value.isEmpty())
        return QString();
    switch (tipo) {
    case TVC_TESTO:
        return CStringTesto::WithoutControlChar(value);
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return CStringNumero::ConvSNumPulisciPerNumero(value);
    case TVC_DATA:
        return CStringNumero::ConvSNumPulisciPerData(value);
    case TVC_ORA:
        return CStringNumero::ConvSNumPulisciPerTime(value);
    case TVC_BOOL:
        return booleano(value);
    default:
        return value;
    }
}

QString TipoDefCampo::ConvertiFromXML(const QString& value) const
{
    if (value.isEmpty())
        return QString();
    switch (tipo) {
    case TVC_TESTO:
        return CStringTesto::WithoutControlChar(value);
    case TVC_NUMERO:
    case TVC_IMPORTO:
        return CStringNumero::ConvSNumPulisciPerNumero(value);
    case TVC_DATA:
        return CStringNumero::ConvSNumPulisciPerData(value);
    case TVC_ORA:
        return CStringNumero::ConvIntTimeToSNum(value);
    case TVC_BOOL:
        return booleano(value);
    default:
        return value;
    }
}

QString TipoDefCampo::ConvertiPerOutputXML(const QString& value, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    switch (tipo) {
    case TVC_DATA:
        return CStringNumero::ConvSNumToXMLDate(value);
    case TVC_ORA:
        return CStringNumero::ConvSNumToXMLTime(value);
    default:
        return value;
    }
}

QString TipoDefCampo::ConvertiFromInputDatiTesto(const QString& value, const LangModule*) const
{
    return CStringTesto::WithoutControlChar(value);
}

QString TipoDefCampo::readTypedNumber(const QString& value)
{
    QString number;
    if (!readTypedText(value.trimmed(), number))
        return QString();
    if (number.isEmpty())
        return QStringLiteral("0");
    return CDecimal::IsStringNumberValid(number) ? number : QString();
}

QString TipoDefCampo::readWrittenNumber(const QString& text, QChar decimal)
{
    const QString figure = withoutCurrency(text.trimmed());
    if (figure.isNull())
        return QString();
    if (!decimal.isNull()) {
        const QString number = withExponent(
            figure, [decimal](const QString& m) { return readWithDecimal(m, decimal); });
        return number.isNull() ? readWithDecimal(figure, decimal) : number;
    }
    const QChar regional = regionalDecimalPoint();
    const QChar group = regionalGroupSeparator();
    const QString number = daNotazioneEsponenziale(figure, regional, group);
    return number.isNull() ? readWhole(figure, regional, group) : number;
}

QString TipoDefCampo::ConvertiFromInputDatiNumero(const QString& value, const LangModule*) const
{
    // A text that is no number is kept as typed: the check refuses it as not
    // numeric and the cell keeps its value. The check also rounds the number
    // to the column's decimals.
    const QString typed = value.trimmed();
    QString number;
    return readTypedText(typed, number) ? number : typed;
}

QString TipoDefCampo::ConvertiFromInputDatiData(const QString& value, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    // A text that does not read as the day written is kept as typed: the
    // check refuses it as no date and the cell keeps its value.
    QString date;
    return CStringNumero::ReadTypedDate(value, date) ? date : value;
}

QString TipoDefCampo::ConvertiFromInputDatiBool(
    const QString& value, const LangModule* language) const
{
    const QString typed = value.trimmed();
    if (typed.isEmpty() || typed.startsWith(QLatin1Char('0'))
        || typed.compare(GetTestoBool(false, language), Qt::CaseInsensitive) == 0)
        return QString();
    return QStringLiteral("1");
}

QString TipoDefCampo::ConvertiFromInputDatiOra(const QString& value, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    return CStringNumero::ConvIntTimeToSNum(value);
}

QString TipoDefCampo::ConvertiPerInputDatiTesto(const QString& value, const LangModule*) const
{
    return value;
}

QString TipoDefCampo::ConvertiPerInputDatiNumero(const QString& value, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    return CStringNumero::ConvSNumToIntNum(CStringNumero::ImportoTogliDecimaliZero(value, 2));
}

QString TipoDefCampo::ConvertiPerInputDatiData(const QString& value, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    return CStringNumero::ConvSNumToDateForInput(value, QString());
}

QString TipoDefCampo::ConvertiPerInputDatiBool(
    const QString& value, const LangModule* language) const
{
    return value.isEmpty() ? QString() : GetTestoBool(true, language);
}

QString TipoDefCampo::ConvertiPerInputDatiOra(const QString& value, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    QString format;
    if (value.mid(6, 3).toInt() != 0)
        format = QStringLiteral("hh:mm:ss.zzz");
    else if (value.mid(4, 2).toInt() != 0)
        format = QStringLiteral("hh:mm:ss");
    else
        format = QStringLiteral("hh:mm");
    return CStringNumero::ConvSNumToIntTime(value, format);
}

QString TipoDefCampo::ConvertiPerOutputTesto(
    const QString& value, const QString&, const LangModule*) const
{
    return value;
}

QString TipoDefCampo::ConvertiPerOutputNumero(
    const QString& value, const QString& format, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    return CStringNumero::ConvSNumToIntNum(value, format, arrotonda);
}

QString TipoDefCampo::ConvertiPerOutputImporto(
    const QString& value, const QString& format, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    return CStringNumero::ConvSNumToIntImporto(value, format, arrotonda);
}

QString TipoDefCampo::ConvertiPerOutputData(
    const QString& value, const QString& format, const LangModule* language) const
{
    if (value.isEmpty())
        return QString();
    return CStringNumero::ConvSNumToIntDate(value, format, language);
}

QString TipoDefCampo::ConvertiPerOutputOra(
    const QString& value, const QString& format, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    return CStringNumero::ConvSNumToIntTime(value, format);
}

QString TipoDefCampo::ConvertiPerOutputBool(
    const QString& value, const QString&, const LangModule* language) const
{
    return value.isEmpty() ? QString() : GetTestoBool(true, language);
}

QString TipoDefCampo::ConvertiPerOutputMimeType(
    const QString& value, const QString&, const LangModule*) const
{
    if (value.isEmpty())
        return QString();
    CampoMimeType mime;
    mime.FromJson(value);
    return mime.GetAttachmentTypeString(CampoMimeType::ATTACHEMENTKEY0);
}
