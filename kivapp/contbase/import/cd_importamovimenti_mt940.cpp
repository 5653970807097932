// Bank statements in the SWIFT MT940 text format read into statement rows.
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include "base/import/tipofileimporta.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/values/listacontcampo.h"
#include "system/carrotonda.h"
#include "system/cdate.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/listastringutils.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextCodec>

namespace {

enum Position : int {
    PosDate = 1,
    PosDescription = 2,
    PosIncome = 3,
    PosExpenses = 4,
    PosDescrOriginal = 5,
    PosDateValue = 6,
};

int number(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -10000;
}

bool allDigits(const QString& text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// An internal date from a four-digit year, a month and a day; empty for no
// valid date.
QString dateOf(int year, int month, int day)
{
    if (year < 1 || month < 1 || day < 1)
        return QString();
    return CDate::CreaData(year, month, day);
}

// "yymmdd" at the start of the text, the year in the program's century
// window.
QString dateOf(const QString& text)
{
    if (!allDigits(text.left(6)) || text.size() < 6)
        return QString();
    return dateOf(CDate::GetAnnoConSecolo(number(text.mid(0, 2))), number(text.mid(2, 2)),
        number(text.mid(4, 2)));
}

bool asciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool asciiAlphanumeric(QChar c)
{
    return asciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Whether the transaction type follows the amount that ends at `end`: N, F
// or S and three characters, after blanks at most. Whatever else stands
// there (a group mark, a point, a digit of another script) could belong to
// the figure, and the amount cut there would be another one.
bool transactionTypeFollows(const QString& rest, int end)
{
    while (end < rest.size() && rest.at(end) == QLatin1Char(' '))
        ++end;
    if (end + 4 > rest.size())
        return false;
    const QChar type = rest.at(end);
    if (type != QLatin1Char('N') && type != QLatin1Char('F') && type != QLatin1Char('S'))
        return false;
    for (int i = end + 1; i < end + 4; ++i) {
        if (!asciiAlphanumeric(rest.at(i)))
            return false;
    }
    return true;
}

// The amount of a balance line, digits with at most one decimal comma up to
// the end of the line (blanks after it aside), with a decimal point; empty
// for any other text.
QString balanceAmount(const QString& text)
{
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("([0-9]+,?[0-9]*|,[0-9]+) *")));
    const QRegularExpressionMatch match = form.match(text);
    return match.hasMatch() ? match.captured(1).replace(QLatin1Char(','), QLatin1Char('.'))
                            : QString();
}

void report(bool showMessages, const QString& text, const QString& value)
{
    if (!showMessages || !ToolMgr::msgMgr)
        return;
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(text, value, nullptr);
}

QString lineRef(int index)
{
    return QCoreApplication::translate("CD_ImportaMovimenti", "line %1").arg(index + 1);
}

} // namespace

bool CD_ImportaMovimenti::MT940_Importa(bool showMessages)
{
    params.ClearImportValue();
    if (!MT940_LeggiDatiDaFile(showMessages))
        return false;
    return RigaListEntrateUscite_ConvertiRegistra(true);
}

bool CD_ImportaMovimenti::MT940_LeggiDatiDaFile(bool showMessages)
{
    QByteArray bytes;
    if (!TipoFileImporta::ReadBytes(fileName, bytes, showMessages)) {
        if (showMessages && ToolMgr::msgMgr)
            ToolMgr::msgMgr->SetMsgDisplay(true);
        return false;
    }
    // A byte-order mark is honoured; without one the bytes are Latin-1.
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("ISO-8859-1"));
    return MT940_LeggiDati(codec->toUnicode(bytes), showMessages);
}

bool CD_ImportaMovimenti::MT940_LeggiDati(const QString& source, bool showMessages)
{
    ListaContCampo list;
    if (!MT940_LeggiMovimenti(source, showMessages, list)) {
        params.importStatus = 4;
        report(showMessages, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), fileName);
        return false;
    }
    params.rowsRead = list.count() - 1;
    VerificaSaldoEstratto();
    return ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(list);
}

bool CD_ImportaMovimenti::MT940_LeggiMovimenti(
    const QString& source, bool showMessages, ListaContCampo& list)
{
    list = ListaContCampo();
    list.AddContCampo(GetCC_FieldHeader_EntrateUscite());
    // The text after the last line break is a line too: it may hold the
    // last movement or the closing balance.
    QString text = source;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) && !text.endsWith(QLatin1Char('\r')))
        text += QLatin1Char('\n');
    const QStringList lines = ListaStringUtils::fromString(text, -1);
    ContCampo row;
    bool pending = false;
    bool movementSeen = false;
    int openings = 0;
    QStringList description;
    const auto addPending = [&]() {
        if (!pending)
            return;
        list.AddContCampo(row);
        row = ContCampo();
        pending = false;
    };
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const bool movement = line.startsWith(QLatin1String(":61:"));
        const bool opening = line.startsWith(QLatin1String(":60F:"));
        const bool firstOpening = opening && openings == 0;
        const bool closing = line.startsWith(QLatin1String(":62F:"));
        const bool account = line.startsWith(QLatin1String(":25:"));
        const bool end = line.startsWith(QLatin1String(":65:"));
        if (pending && (movement || account || closing || end || firstOpening))
            addPending();
        if (movement) {
            description.clear();
            QString rest = line.mid(4);
            const QString valueDate = dateOf(rest);
            const int valueYear
                = allDigits(rest.left(2)) && rest.size() >= 2 ? number(rest.mid(0, 2)) : -1;
            const QString valueMonth = rest.mid(2, 2);
            rest = rest.mid(6);
            QString date = valueDate;
            bool datesRead = !valueDate.isEmpty();
            if (!rest.isEmpty() && rest.at(0).isDigit()) {
                const QString month = rest.mid(0, 2);
                // The entry date is the one next to the value date: its year
                // follows the value date's four-digit year, so a booking
                // across a year end stays beside it at the century window's
                // edge too.
                int year = valueYear >= 0 ? CDate::GetAnnoConSecolo(valueYear) : 0;
                if (valueMonth == QLatin1String("01") && month == QLatin1String("12"))
                    year -= 1;
                else if (valueMonth == QLatin1String("12") && month == QLatin1String("01"))
                    year += 1;
                date = allDigits(rest.left(4)) && rest.size() >= 4
                    ? dateOf(year, number(month), number(rest.mid(2, 2)))
                    : QString();
                datesRead = datesRead && !date.isEmpty();
                rest = rest.mid(4);
            }
            if (!datesRead)
                NameLeftOut(QCoreApplication::translate(
                                "CD_ImportaMovimenti", "Movement date that is no day: left empty"),
                    lineRef(i) + QStringLiteral(": ") + line, showMessages);
            // The mark is C, D, RC or RD as written: any other mark would put
            // the amount on a side the bank never gave it.
            bool reversal = false;
            if (rest.startsWith(QLatin1Char('R'))) {
                reversal = true;
                rest = rest.mid(1);
            }
            const QChar mark = rest.isEmpty() ? QChar() : rest.at(0);
            const bool knownMark = mark == QLatin1Char('C') || mark == QLatin1Char('D');
            rest = rest.mid(1);
            // A funds code is a letter; anything else there belongs to the
            // amount, or makes it no amount.
            if (!rest.isEmpty() && asciiLetter(rest.at(0)))
                rest = rest.mid(1);
            QString amount;
            int end = 0;
            for (; end < rest.size(); ++end) {
                const QChar c = rest.at(end);
                if (c == QLatin1Char(','))
                    amount += QLatin1Char('.');
                else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                    amount += c;
                else
                    break;
            }
            const bool debit
                = (mark == QLatin1Char('D') && !reversal) || (mark == QLatin1Char('C') && reversal);
            // The amount ends at the first other character, where the
            // transaction type must stand; a second comma, or anything else
            // there, would give another figure, so none is guessed. Every
            // amount left empty is named.
            const bool wellFormed = knownMark && amount.count(QLatin1Char('.')) <= 1
                && amount != QLatin1String(".") && transactionTypeFollows(rest, end);
            const CArrotonda rounding = statementRounding();
            const QString value = wellFormed && !amount.isEmpty()
                ? CStringNumero::ConvFromQString(amount, rounding, false)
                : QString();
            // Zero is stored as an empty amount; any other empty one is none.
            if (value.isEmpty()
                && !(wellFormed && !amount.isEmpty()
                    && CDecimal(amount).Arrotonda(rounding).IsZero()))
                NameLeftOut(QCoreApplication::translate("CD_ImportaMovimenti",
                                "Movement amount not in the MT940 form: left empty"),
                    lineRef(i) + QStringLiteral(": ") + line, showMessages);
            row = ContCampo();
            row.CampoDatiSet(PosDate, date);
            row.CampoDatiSet(PosDateValue, valueDate);
            row.CampoDatiSet(debit ? PosExpenses : PosIncome, value);
            params.movementTotal = debit
                ? CStringNumero::ImportoSottrae(params.movementTotal, value, rounding)
                : CStringNumero::ImportoAddiziona(params.movementTotal, value, rounding);
            for (int j = i + 1; j < lines.size(); ++j) {
                const QString& next = lines.at(j);
                if (next.isEmpty() || next.startsWith(QLatin1Char(':')))
                    break;
                description << next;
            }
            row.CampoDatiSet(PosDescription, MT940_Descrizione(description));
            row.CampoDatiSet(PosDescrOriginal, description.join(QLatin1Char('\n')));
            movementSeen = true;
            pending = true;
        } else if (firstOpening || closing) {
            if (params.currency.isEmpty())
                params.currency = line.mid(12, 3);
            const QString named = lineRef(i) + QStringLiteral(": ") + line;
            const QString balanceDate = dateOf(line.mid(6));
            if (balanceDate.isEmpty())
                NameLeftOut(QCoreApplication::translate(
                                "CD_ImportaMovimenti", "Balance date that is no day: left empty"),
                    named, showMessages);
            // Read whole as the movements are: a mark that is neither C nor D
            // names no side, and an amount read up to a character it does not
            // know would be another figure.
            const QChar mark = line.size() > 5 ? line.at(5) : QChar();
            const bool debit = mark == QLatin1Char('D');
            const QString amount = balanceAmount(line.mid(15));
            const CArrotonda rounding = statementRounding();
            QString value;
            bool read = false;
            if ((debit || mark == QLatin1Char('C')) && !amount.isEmpty()) {
                value = CStringNumero::ConvFromQString(amount, rounding, false);
                // Zero is stored as an empty balance.
                read = !value.isEmpty() || CDecimal(amount).Arrotonda(rounding).IsZero();
            }
            if (!read)
                NameLeftOut(QCoreApplication::translate("CD_ImportaMovimenti",
                                "Balance amount not in the MT940 form: left empty"),
                    named, showMessages);
            if (debit)
                value = CStringNumero::ImportoInvertiSegno(value);
            if (firstOpening) {
                params.initialBalance = value;
                params.initialBalanceDate = balanceDate;
                params.initialBalanceGiven = true;
            } else {
                params.finalBalance = value;
                params.finalBalanceDate = balanceDate;
            }
        } else if (account) {
            params.accountId = line.mid(4);
        } else if (line.startsWith(QLatin1String(":28C:"))) {
            params.statementId = line.mid(5);
        } else if (line.startsWith(QLatin1String(":28:"))) {
            params.statementId = line.mid(4);
        } else if (pending
            && (line.startsWith(QLatin1String(":86:")) || line.startsWith(QLatin1String(":NS:")))) {
            const bool ns = line.startsWith(QLatin1String(":NS:"));
            description.clear();
            if (!ns && line.size() > 4)
                description << line.mid(4);
            else if (ns && line.size() > 6)
                description << line.mid(6);
            int j = i + 1;
            for (; j < lines.size(); ++j) {
                QString next = lines.at(j);
                if (next.isEmpty() || next.startsWith(QLatin1Char(':'))) {
                    if (ns || !next.startsWith(QLatin1String(":86:")))
                        break;
                    next = next.mid(4);
                }
                if (!ns) {
                    if (!next.isEmpty())
                        description << next;
                    continue;
                }
                const int code = allDigits(next.left(2)) ? next.left(2).toInt() : 0;
                QString part = next.mid(2);
                if (code <= 14) {
                    if (!part.isEmpty())
                        description << part;
                } else if (code == 17 && !part.isEmpty()) {
                    if (description.isEmpty()) {
                        description << part;
                    } else {
                        static const QRegularExpression leading(QStringLiteral("^\\d+ +"));
                        static const QRegularExpression trailing(QStringLiteral(" +\\d+$"));
                        part.remove(leading);
                        part.remove(trailing);
                        description.prepend(part);
                    }
                }
            }
            i = j - 1;
            const QString composed = MT940_Descrizione(description);
            if (!composed.isEmpty())
                row.CampoDatiSet(PosDescription, composed);
            row.CampoDatiSet(PosDescrOriginal, description.join(QLatin1Char('\n')));
        }
        if (opening)
            ++openings;
    }
    addPending();
    return movementSeen;
}

QString CD_ImportaMovimenti::MT940_Descrizione(const QStringList& lines)
{
    QStringList unique;
    for (const QString& line : lines) {
        if (!unique.contains(line))
            unique << line;
    }
    QString text;
    for (const QString& part : qAsConst(unique)) {
        if (part.isEmpty())
            continue;
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(' '))
            && !part.startsWith(QLatin1Char(' ')))
            text += QLatin1Char(' ');
        text += part;
    }
    return CStringTesto::GetCamelCasedString(MT940_DescrizioneRimuoviDelimitatori(text), true);
}

QString CD_ImportaMovimenti::MT940_DescrizioneRimuoviDelimitatori(const QString& source)
{
    // A delimiter is "?" and two digits; a letter before it is text.
    static const QRegularExpression first(QStringLiteral("^\\? *\\d *\\d"));
    static const QRegularExpression other(QStringLiteral("\\? *\\d *\\d"));
    QString text = source;
    text.remove(first);
    text.replace(other, QStringLiteral(", "));
    return text;
}
