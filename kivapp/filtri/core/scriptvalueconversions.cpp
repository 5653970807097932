#include "kivapp/filtri/core/scriptvalueconversions.h"

#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

namespace {

using Kind = ScriptValueConversions::Value::Kind;

QString scriptLocalDate(const ScriptValueConversions::Value& value)
{
    return value.dateTime.toLocalTime().date().toString(QStringLiteral("yyyyMMdd"));
}

// A date a script gives that is not read is left out and named.
void nameInvalidDate(const QString& text)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            AppMsg(AppMsg::ERR_DATAINESATTA, -1), text, static_cast<KivCartella*>(nullptr));
}

// A number a script gives that is not read is left out and named: the empty
// text it gets instead is a zero amount.
void nameInvalidNumber(const QString& text)
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(
            AppMsg(AppMsg::ERR_VALNUMERICO, -1), text, static_cast<KivCartella*>(nullptr));
}

// An ISO date, or date-time, written whole: "2024-01-1x0" or
// "2024-01-10T25:99" is none, though its digits would make one.
bool wholeIsoDate(const QString& text)
{
    static const QRegularExpression iso(
        QStringLiteral("^(?:[0-9]{4}-[0-9]{2}-[0-9]{2}|[0-9]{8})"
                       "(?:T(?:[01][0-9]|2[0-3]):[0-5][0-9](?::[0-5][0-9](?:[.,][0-9]+)?)?"
                       "(?:Z|[+-](?:[01][0-9]|2[0-3])(?::?[0-5][0-9])?)?)?$"));
    return iso.match(text).hasMatch();
}

QString scriptIsoDate(const QString& text, ScriptValueConversions::IsoDates isoDates)
{
    if (text.isEmpty())
        return QString();
    QString date = wholeIsoDate(text) ? CDate::FromIsoDate(text) : QString();
    if (isoDates == ScriptValueConversions::IsoDates::CalendarDays
        && !QDate::fromString(date, QStringLiteral("yyyyMMdd")).isValid())
        date.clear();
    if (date.isEmpty())
        nameInvalidDate(text);
    return date;
}

} // namespace

QString ScriptValueConversions::toKivaraNumberFormat(
    const Value& value, const QString& decimalSeparator)
{
    if (value.kind == Kind::Number) {
        // The engine's shortest digits, never in exponent form (1e-7, 1e+21),
        // which tables do not read as a number.
        if (value.number == 0)
            return QString();
        if (!qIsFinite(value.number)) {
            nameInvalidNumber(value.text);
            return QString();
        }
        return QString::number(value.number, 'f', QLocale::FloatingPointShortest);
    }
    if (value.kind != Kind::String || value.text.trimmed().isEmpty())
        return QString();
    // Read whole: a reading that stops at a mark it does not know stores
    // another figure ("1e-7" as 1).
    const QString number = TipoDefCampo::readWrittenNumber(
        value.text, decimalSeparator.isEmpty() ? QChar() : decimalSeparator.at(0));
    if (number.isNull())
        nameInvalidNumber(value.text);
    return number;
}

QString ScriptValueConversions::toKivaraDateFormat(const Value& value, IsoDates isoDates)
{
    if (value.kind == Kind::Date)
        return scriptLocalDate(value);
    if (value.kind == Kind::String)
        return scriptIsoDate(value.text, isoDates);
    return QString();
}

QString ScriptValueConversions::toLocaleDateFormat(
    const Value& value, const QString& format, IsoDates isoDates)
{
    if (value.kind != Kind::Date && value.kind != Kind::String)
        return QString();
    const QString date = toKivaraDateFormat(value, isoDates);
    if (!format.isEmpty())
        return CStringNumero::ConvSNumToIntDate(date, format);
    return CStringNumero::ConvSNumToIntDate_YearThousand(date, QString());
}

QString ScriptValueConversions::toLocaleNumberFormat(
    const Value& value, int decimals, bool convZeroValues)
{
    CDecimal number;
    if (value.kind == Kind::Number)
        number.SetFromDouble(value.number);
    else if (value.kind == Kind::String)
        number.SetFromQString(value.text);
    else
        return QString();
    const QString internal
        = number.GetAsQString(CArrotonda(decimals, CArrotonda::ARROT_HALF_UP), convZeroValues);
    return internal.isEmpty() ? QString() : CStringNumero::ConvSNumToIntImporto(internal);
}

QString ScriptValueConversions::toInternalDateFormat(const Value& date, const QString& inputFormat)
{
    QString internal;
    if (date.kind == Kind::Date)
        internal = scriptLocalDate(date);
    else if (date.kind == Kind::String && !date.text.isEmpty()
        && (!CStringNumero::ReadTypedDate(date.text, internal, inputFormat)
            || !CDate::TestaData(internal))) {
        internal.clear();
        nameInvalidDate(date.text);
    }
    return CDate::ToIsoDate(internal);
}

QList<QStringList> ScriptValueConversions::mt940Movements(const QString& data, bool showMessages)
{
    QList<QStringList> movements;
    CD_ImportaMovimenti importer(nullptr, QString(), false);
    ListaContCampo list;
    if (!importer.MT940_LeggiMovimenti(data, showMessages, list)) {
        // As the import reports it: the message is shown even where the
        // display was switched off.
        if (showMessages && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->SetMsgDisplay(true);
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::ERR_FILENONVALIDO, -1), QString(),
                static_cast<KivCartella*>(nullptr));
        }
        return movements;
    }
    // Entry 0 names the fields.
    for (int i = 1; i < list.count(); ++i) {
        ContCampo entry;
        list.GetContCampoAtIndex(i, entry);
        movements.append({ CDate::ToIsoDate(entry.CampoDatiGetString(1)),
            entry.CampoDatiGetString(2), entry.CampoDatiGetString(5), entry.CampoDatiGetString(3),
            entry.CampoDatiGetString(4) });
    }
    return movements;
}
