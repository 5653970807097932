// Date and country-code proposals of SmartFillBase.
#include "base/commands/smartfillbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/values/tabdatiposition.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/csystem.h"

#include <QLocale>

namespace {

// How far up a date column is read for the date the typing continues from.
constexpr int RowsAbove = 20;
// Qt numbers its countries below this.
constexpr int LastCountryValue = 499;

bool beginsWithThreeDigits(const QString& testo)
{
    return testo.size() >= 3 && testo.at(0).isDigit() && testo.at(1).isDigit()
        && testo.at(2).isDigit();
}

// An internal date for the typed text, or empty when it names no real day.
QString readDate(const QString& testo, const QString& formato, const QString& base)
{
    QString data = CStringNumero::ConvIntDateToSNum(
        testo, formato, CDate::GetAnno(base), CDate::GetMese(base), CDate::GetGiorno(base));
    if (data.isEmpty() || !CDate::TestaData(data) || data.isEmpty())
        return QString();
    return data;
}

// The display form follows what was typed: its separators, and no leading
// zero the user left out. A differing digit ends the following.
QString adjustToTyped(const QString& testo, QString d)
{
    const int n = qMin(testo.size(), d.size());
    for (int i = 0; i < n; ++i) {
        const QChar utente = testo.at(i);
        if (i >= d.size())
            break;
        const QChar proposto = d.at(i);
        if (utente == proposto)
            continue;
        if (utente != QLatin1Char('0') && proposto == QLatin1Char('0'))
            d.remove(i, 1);
        else if (utente.isDigit() || proposto.isDigit())
            break;
        else
            d[i] = utente;
    }
    return d;
}

// Every reading that gives a date is listed, also when an earlier one gave
// the same.
void addProposal(KivPairModel& model, const QString& testo)
{
    if (!testo.isEmpty())
        model.kivAddPair(testo);
}

} // namespace

void SmartFillBase::GetSmartFills_ColumnDate(KivCartella* cartella,
    const TabDatiPosition& posizione, const QString& testo, KivPairModel& model)
{
    GetSmartFills_ColumnDate(cartella, posizione, QString(), testo, model);
}

void SmartFillBase::GetSmartFills_ColumnDate(KivCartella* cartella,
    const TabDatiPosition& posizione, const QString& dataDefault, const QString& testo,
    KivPairModel& model)
{
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    QString base;
    for (int i = posizione.nrRiga - 1; base.isEmpty() && i >= 0 && i >= posizione.nrRiga - RowsAbove;
         --i)
        tabella->CampoDatiGet(i, posizione.nrColonna, base);
    if (base.isEmpty())
        base = dataDefault;
    GetSmartFills_ColumnDate(base, testo, model);
}

void SmartFillBase::GetSmartFills_ColumnDate(
    const QString& dataBase, const QString& testoDigitato, KivPairModel& model)
{
    const QString formato = CSystem::GetFormatShortDateW(true);
    const QString base = dataBase.isEmpty() ? CDate::DataOggi() : dataBase;
    QString testo = testoDigitato;
    if (testo.startsWith(QLatin1Char('+'))) {
        // A count of days that is no number (or too large) counts 0.
        const int giorni = testo.mid(1).toInt();
        testo = CStringNumero::ConvSNumToIntDate(CDate::AggiungiGiorni(base, giorni), formato);
        // Beyond the calendar: no proposal rather than the base date.
        if (testo.isEmpty()) {
            model.setShowOnlyKey(true);
            return;
        }
    }
    if (formato.startsWith(QLatin1Char('y')) && !beginsWithThreeDigits(testo)) {
        const QString giornoPrima = readDate(testo, QStringLiteral("ddmmyyyy"), base);
        if (!giornoPrima.isEmpty())
            addProposal(model, CStringNumero::ConvSNumToIntDate(giornoPrima, formato));
    }
    const QString data = readDate(testo, formato, base);
    if (!data.isEmpty())
        addProposal(model, adjustToTyped(testo, CStringNumero::ConvSNumToIntDate(data, formato)));
    model.setShowOnlyKey(true);
}

void SmartFillBase::GetSmartFills_CountryCode(KivPairModel& model)
{
    const int ultimo = qMin(LastCountryValue, int(QLocale::LastCountry));
    for (int valore = 1; valore <= ultimo; ++valore) {
        const auto paese = static_cast<QLocale::Country>(valore);
        const QList<QLocale> locali
            = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, paese);
        if (locali.isEmpty())
            continue;
        const QString nome = locali.first().name();
        const int trattino = nome.indexOf(QLatin1Char('_'));
        const QString codice = trattino >= 0 ? nome.mid(trattino + 1) : QString();
        QStringList nomi { QLocale::countryToString(paese) };
        for (const QLocale& locale : locali) {
            const QString nativo = locale.nativeCountryName();
            if (!nomi.contains(nativo))
                nomi.append(nativo);
        }
        model.kivAddPair(codice, nomi.join(QLatin1Char(';')));
    }
}
