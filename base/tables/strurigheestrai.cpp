/*
 * Decides whether one field value meets a condition, and supplies the translated names of
 * comparisons and operators. CondizioneVera is the entry point: it takes the result of test and
 * applies invertResult. Inside test, the six ordering comparisons first reduce both sides to a
 * sign, from decimals or from texts, and then read that sign; the other comparisons look at the
 * value directly.
 */
#include "base/tables/strurigheestrai.h"

#include "system/cdecimal.h"
#include "system/cstringnumero.h"
#include "system/cstringtesto.h"

#include <QCoreApplication>

QString StruRigheEstrai::GetTipoConfronto(int tipo)
{
    // The entries follow the enum from uguale to finisceCon, so a new comparison needs its text at
    // the same place. QT_TRANSLATE_NOOP just marks the texts; the lookup happens at each call, in
    // the language then installed.
    static const char* const testi[] = { QT_TRANSLATE_NOOP("StruRigheEstrai", "= Equal"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "<> Different"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "> Greater"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "< Less"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", ">= Greater or equal"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "<= Less or equal"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Contains the text"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Does not contain the text"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Empty"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Not Empty"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Starts with"),
        QT_TRANSLATE_NOOP("StruRigheEstrai", "Ends with") };
    if (tipo < uguale || tipo > finisceCon)
        return QString();
    // For example contiene, 7, reads entry 6, "Contains the text".
    return QCoreApplication::translate("StruRigheEstrai", testi[tipo - uguale]);
}

QString StruRigheEstrai::GetTipoOperatore(int operatore)
{
    switch (operatore) {
    case operatoreAnd:
        // The third argument is a disambiguation note for translators and part of the lookup key,
        // not displayed text.
        return QCoreApplication::translate("StruRigheEstrai", "And", "Both conditions are true");
    case operatoreOr:
        return QCoreApplication::translate(
            "StruRigheEstrai", "Or", "At least one condition is true");
    case operatoreNot:
        return QCoreApplication::translate("StruRigheEstrai", "Not", "Invert result");
    default:
        return QString();
    }
}

bool StruRigheEstrai::CondizioneVera(const QString& valore) const
{
    // Unequal booleans act as an exclusive or. Inversion also applies to the fixed results:
    // nessunConfronto inverted accepts every value, and sempre inverted accepts none.
    return test(valore) != invertResult;
}

bool StruRigheEstrai::test(const QString& valore) const
{
    // One flag in two forms: the CStringTesto helpers take a bool, Qt takes its enum.
    const bool caseSensitive = !findCaseInsensitive;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (tipoConfronto) {
    case uguale:
    case diverso:
    case maggiore:
    case minore:
    case maggioreUguale:
    case minoreUguale: {
        // Only the sign matters: below zero the value sorts first.
        int order = 0;
        if (confrontoNumerico) {
            const CDecimal a = CStringNumero::ConvToDecimal(valore);
            const CDecimal b = CStringNumero::ConvToDecimal(testoConfronto);
            // A value that is no number is neither equal, less nor greater.
            if (a == b)
                order = 0;
            else if (a < b)
                order = -1;
            else if (b < a)
                order = 1;
            else
                return tipoConfronto == diverso;
        } else {
            // Text mode still compares digit runs by value, so "file10" is greater than "file9".
            order = CStringTesto::compareStringAlphaNumeric(valore, testoConfronto, caseSensitive);
        }
        switch (tipoConfronto) {
        case uguale:
            return order == 0;
        case diverso:
            return order != 0;
        case maggiore:
            return order > 0;
        case minore:
            return order < 0;
        case maggioreUguale:
            return order >= 0;
        // The outer switch lets six comparisons in, so what is left here is minoreUguale.
        default:
            return order <= 0;
        }
    }
    case contiene:
        // findWord matters for this pair of comparisons; the start and end tests below ignore it.
        return CStringTesto::FindText(valore, testoConfronto, caseSensitive, findWord);
    case nonContiene:
        return !CStringTesto::FindText(valore, testoConfronto, caseSensitive, findWord);
    case vuoto:
        // In numeric mode zero counts as empty: "0" meets vuoto there, but not in text mode.
        return confrontoNumerico ? CStringNumero::ConvToDecimal(valore).IsZero() : valore.isEmpty();
    case nonVuoto:
        return confrontoNumerico ? !CStringNumero::ConvToDecimal(valore).IsZero()
                                 : !valore.isEmpty();
    case iniziaCon:
        return valore.startsWith(testoConfronto, cs);
    case finisceCon:
        return valore.endsWith(testoConfronto, cs);
    case sempre:
        return true;
    // Numbers outside the enum, which a saved condition may carry, match no case and end in the
    // same false.
    case nessunConfronto:
        break;
    }
    return false;
}
