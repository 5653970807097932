// The passes of the timesheet's full recalculation: descriptions, day
// types and marks, due times, row values and totals. They change the
// journal's rows in place, without undo; the views are told once at the end.
#include "kivapp/flex/ftimesheet.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/document/marksdefinition.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/tipomovtimesheet.h"
#include "system/cdate.h"
#include "system/ctimecounter.h"

#include <QColor>
#include <QLocale>
#include <QSet>

namespace {

QString durata(qint64 secondi)
{
    return CTimeCounter::fromSeconds(int(qBound<qint64>(-2147483647, secondi, 2147483647)));
}

void scrivi(TipoRiga& riga, int ncd, const QString& testo)
{
    if (testo.isEmpty())
        riga.CampoDatiVuota(ncd);
    else
        riga.CampoDatiSet(ncd, testo);
}

} // namespace

void FTimesheet::Ricalcola_SetDescription()
{
    RigaList* righe = righeJournal();
    if (!righe)
        return;
    const QLocale locale;
    const QString& weekTotal = sectionCodes[WeekTotal];
    QDate ultima;
    for (auto& r : righe->listaRighe) {
        const QDate data = CDate::ToQDate(r->CampoDatiGetString(ncdDate));
        const QString sezione = r->CampoDatiGetString(ncdSection);
        QString testo;
        if (data.isValid()) {
            ultima = data;
            testo = locale.toString(data, QStringLiteral("dddd"));
        } else if (sezione.startsWith(weekTotal)) {
            testo = QStringLiteral("Total week %1").arg(ultima.weekNumber());
        } else if (sezione.startsWith(sectionCodes[MonthTotal])) {
            testo = QStringLiteral("Total %1").arg(locale.toString(ultima, QStringLiteral("MMMM")));
        } else if (sezione.startsWith(sectionCodes[YearTotal])) {
            testo = QStringLiteral("Total %1").arg(ultima.year());
        } else if (sezione.startsWith(sectionCodes[AllTotal])) {
            testo = QStringLiteral("Total all");
        }
        scrivi(*r, ncdDescription, testo);
    }
    for (auto it = righe->listaRighe.rbegin(); it != righe->listaRighe.rend(); ++it) {
        TipoRiga& r = **it;
        const QDate data = CDate::ToQDate(r.CampoDatiGetString(ncdDate));
        if (data.isValid())
            ultima = data;
        const QString sezione = r.CampoDatiGetString(ncdSection);
        QString testo;
        if (sezione.startsWith(sectionCodes[WeekStart]))
            testo = QStringLiteral("Week %1").arg(ultima.weekNumber());
        else if (sezione.startsWith(sectionCodes[MonthStart]))
            testo = locale.toString(ultima, QStringLiteral("MMMM"));
        else if (sezione.startsWith(sectionCodes[YearStart]))
            testo = QStringLiteral("Year %1").arg(ultima.year());
        if (!testo.isEmpty())
            r.CampoDatiSet(ncdDescription, testo);
    }
}

void FTimesheet::Ricalcola_SetFestivo()
{
    RigaList* righe = righeJournal();
    if (!righe || !GetCartella())
        return;
    MarksDefinition& marks = GetCartella()->GetDatiBase().marksDefinition;
    const auto mark = [&](const char* descrizione, Qt::GlobalColor testo, Qt::GlobalColor sfondo) {
        MarksDetails d;
        d.description = QLatin1String(descrizione);
        if (testo != Qt::transparent)
            d.colors.insert(MarksDetails::foreColor, QColor(testo));
        if (sfondo != Qt::transparent)
            d.colors.insert(MarksDetails::backgroundColor, QColor(sfondo));
        return marks.findOrAdd(d);
    };
    const int festivo = mark("ColorFestive", Qt::red, Qt::transparent);
    const int oggiFestivo = mark("ColorTodayFestive", Qt::red, Qt::yellow);
    const int nonLavoro = mark("ColorNoWork", Qt::blue, Qt::transparent);
    const int oggiNonLavoro = mark("ColorTodayNoWork", Qt::blue, Qt::yellow);
    const int oggiMark = mark("ColorToday", Qt::transparent, Qt::yellow);
    const QDate oggi = CDate::ToQDate(CDate::DataOggi());

    QString tipi[8];
    for (int i = 0; i < 8; ++i)
        tipi[i] = weekDayNotWorking.value(i, false) ? QStringLiteral("(0)") : QString();
    const QString& w = sectionCodes[CodeW];
    for (auto& r : righe->listaRighe) {
        const QDate data = CDate::ToQDate(r->CampoDatiGetString(ncdDate));
        if (data.isValid()) {
            const int giorno = data.dayOfWeek();
            const QString t = r->CampoDatiGetString(ncdDayType);
            if (t.startsWith(w)) {
                const QString resto = t.mid(w.size());
                tipi[giorno]
                    = resto.isEmpty() ? QString() : QLatin1Char('(') + resto + QLatin1Char(')');
            } else if (t.startsWith(QLatin1Char('(')) || t.isEmpty()) {
                scrivi(*r, ncdDayType, tipi[giorno]);
            }
        }
        const QString t = r->CampoDatiGetString(ncdDayType);
        QString effettivo = t;
        if (t.startsWith(w))
            effettivo = t.mid(w.size());
        else if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')) && t.size() >= 2)
            effettivo = t.mid(1, t.size() - 2);
        const bool eOggi = data.isValid() && data == oggi;
        const QString& zero = sectionCodes[Code0];
        if (effettivo == zero)
            r->SetMarkID(eOggi ? oggiFestivo : festivo);
        else if (effettivo.startsWith(zero))
            r->SetMarkID(eOggi ? oggiNonLavoro : nonLavoro);
        else
            r->SetMarkID(eOggi ? oggiMark : 0);
    }
}

void FTimesheet::Ricalcola_SetDue()
{
    RigaList* righe = righeJournal();
    if (!righe)
        return;
    const QString vuoto = QStringLiteral("empty");
    QString dovuti[8];
    for (int i = 0; i < 8; ++i)
        dovuti[i] = weekDayDue.value(i);
    QString generale = defaultDue;
    QSet<QDate> visti;
    const auto codice = [&](int indice) -> const QString& { return sectionCodes[indice]; };
    for (auto& r : righe->listaRighe) {
        const QString t = r->CampoDatiGetString(ncdDayType);
        const QString c = r->CampoDatiGetString(ncdDueType);
        const QString v = r->CampoDatiGetString(ncdDueDay);
        const QDate data = CDate::ToQDate(r->CampoDatiGetString(ncdDate));
        if (c == codice(CodeGS)) {
            generale = v.isEmpty() ? vuoto : v;
        } else if (c == codice(CodeGR)) {
            generale.clear();
            for (QString& d : dovuti)
                d.clear();
        } else if (c == codice(CodeAR)) {
            generale.clear();
        }
        if (!data.isValid())
            continue;
        const int giorno = data.dayOfWeek();
        if (c == codice(CodeWS))
            dovuti[giorno] = v.isEmpty() ? vuoto : v;
        else if (c == codice(CodeWR))
            dovuti[giorno].clear();
        else if (c == codice(CodeWRA))
            for (QString& d : dovuti)
                d.clear();
        if (!c.isEmpty() && c != codice(CodeAR) && c != codice(CodeWR) && c != codice(CodeWRA)) {
            visti.insert(data);
            continue;
        }
        QString dovuto = generale;
        QString usato = codice(CodeGS);
        if (!dovuti[giorno].isEmpty()) {
            dovuto = dovuti[giorno];
            usato = codice(CodeWS);
        }
        const QString& zero = codice(Code0);
        if (dovuto == vuoto || t.startsWith(zero) || t.startsWith(QLatin1Char('(') + zero)
            || t.startsWith(codice(CodeW) + zero) || visti.contains(data)) {
            dovuto.clear();
            usato.clear();
        }
        scrivi(*r, ncdDueDay, dovuto);
        scrivi(*r, ncdDueTypeUsed, usato);
        visti.insert(data);
    }
}

void FTimesheet::Ricalcola_ValoriRiga()
{
    RigaList* righe = righeJournal();
    if (!righe)
        return;
    qint64 saldo = 0;
    for (int i = 0; i < righe->count(); ++i) {
        TipoRiga& r = *righe->listaRighe[size_t(i)];
        TipoMovTimeSheet mov;
        mov.Riempi_TipoMov(this, i, r);
        if (!mov.workDate.isValid())
            continue;
        if (mov.IsSequenceError()) {
            r.SetTipoErroreRiga(TipoRiga::ErroreErrore);
            r.CampoDatiVuota(ncdWorkedTotal);
        } else {
            r.SetTipoErroreRiga(TipoRiga::ErroreNessuno);
            scrivi(r, ncdWorkedTotal, mov.hasWorkTimes ? durata(mov.workedSeconds) : QString());
        }
        scrivi(r, ncdAbsenceTotal, mov.hasAbsences ? durata(mov.absenceSeconds) : QString());
        scrivi(r, ncdDayTotal, mov.dayTotalSeconds ? durata(mov.dayTotalSeconds) : QString());
        scrivi(r, ncdDifference,
            mov.differenceSeconds || mov.dueSeconds ? durata(mov.differenceSeconds) : QString());
        saldo += mov.differenceSeconds;
        scrivi(r, ncdProgressive, mov.hasWorkTimes ? durata(saldo) : QString());
    }
}

void FTimesheet::Ricalcola_RicalcolaTotals_AddToTotals(
    QHash<QString, QMap<int, qint64>>& somme, const TipoRiga& riga)
{
    const QDate data = CDate::ToQDate(riga.CampoDatiGetString(ncdDate));
    for (const int codice :
        { int(AllTotal), int(YearTotal), int(MonthTotal), int(WeekTotal), int(DayTotal) }) {
        auto it = somme.find(GetSectionLabelTotal(sectionCodes[codice], data));
        if (it == somme.end())
            continue;
        for (const int ncd : totalColumns) {
            const QString testo = riga.CampoDatiGetString(ncd);
            if (!testo.isEmpty())
                (*it)[ncd] += CTimeCounter::toSeconds(testo);
        }
    }
}

void FTimesheet::Ricalcola_RicalcolaTotals()
{
    RigaList* righe = righeJournal();
    if (!righe)
        return;
    QHash<QString, QMap<int, qint64>> somme;
    const int chiavi[] = { AllTotal, YearTotal, MonthTotal, WeekTotal, DayTotal };
    for (const auto& r : righe->listaRighe) {
        if (!r->CampoDatiGetString(ncdDate).isEmpty())
            continue;
        const QString sezione = r->CampoDatiGetString(ncdSection);
        for (const int k : chiavi)
            if (sezione.startsWith(sectionCodes[k])) {
                somme[sezione].clear();
                break;
            }
    }
    if (somme.isEmpty())
        return;
    for (const auto& r : righe->listaRighe)
        if (!r->CampoDatiGetString(ncdDate).isEmpty())
            Ricalcola_RicalcolaTotals_AddToTotals(somme, *r);
    for (auto& r : righe->listaRighe) {
        const auto it = somme.constFind(r->CampoDatiGetString(ncdSection));
        if (it == somme.constEnd())
            continue;
        for (const int ncd : totalColumns)
            r->CampoDatiSet(ncd, durata(it->value(ncd, 0)));
    }
}
