/*
 * Carries out the calculations on a period: comparing, copying, cutting into pieces, widening to
 * years, naming and stepping back. Dates are eight-digit texts, so text order is date order; an
 * empty text sorts before all of them, which is why open ends are tested separately.
 * SetDateDaPeriodoNumero produces one numbered piece, and GetPeriodoComplessivo repeats it to find
 * how far the pieces reach. Some methods hide the dates while no period is chosen and others read
 * the fields directly, a difference to keep in mind when swapping one for the other.
 */
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include "base/document/kivcartella.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "system/cdate.h"
#include "system/cperiod.h"

namespace {

constexpr int idTabellaMovimenti = 103;
constexpr int ncdData = 1010;

// The leading decimal digits of a text; 0 without any.
int leadingDigits(const QString& testo)
{
    int valore = 0;
    for (const QChar c : testo) {
        if (!c.isDigit())
            break;
        valore = valore * 10 + c.digitValue();
    }
    return valore;
}

// Pads with a zero on the left: 3 gives "03" and 12 stays "12".
QString twoDigits(int numero)
{
    return QString::number(numero).rightJustified(2, QLatin1Char('0'));
}

} // namespace

// Compares the stored dates even when neither period is chosen, so two unchosen periods with
// different leftover dates are not equal.
bool DatiSelezionaPeriodo::operator==(const DatiSelezionaPeriodo& altro) const
{
    return periodoSpecificato == altro.periodoSpecificato
        && ncdCampoPerSort == altro.ncdCampoPerSort
        && csPeriodo_DataInizio == altro.csPeriodo_DataInizio
        && csPeriodo_DataFine == altro.csPeriodo_DataFine;
}

QString DatiSelezionaPeriodo::GetDataInizio() const
{
    return periodoSpecificato ? csPeriodo_DataInizio : QString();
}

QString DatiSelezionaPeriodo::GetDataFine() const
{
    return periodoSpecificato ? csPeriodo_DataFine : QString();
}

QString DatiSelezionaPeriodo::GetPeriodID() const
{
    return periodoSpecificato ? csPeriodID : QString();
}

bool DatiSelezionaPeriodo::IsDatePeriodValid() const
{
    return !csPeriodo_DataInizio.isEmpty() && !csPeriodo_DataFine.isEmpty();
}

QString DatiSelezionaPeriodo::GetFrequency() const
{
    return CDate::GetFrequencySymbol(intFrequency);
}

QString DatiSelezionaPeriodo::GetFrequencyEsatta(const LangModule* lingua) const
{
    const int f = intFrequency;
    // One day and one week have names of their own and must be tested before the general case for
    // negative values.
    if (f == -1)
        return CDate::NomeGiorno(0, lingua);
    if (f == -7)
        return CDate::NomeSettimana(lingua);
    if (f < 0)
        return CPeriod::NomePeriodoGiorni(-f, lingua);
    switch (f) {
    case 0:
        return QString();
    case 1:
        return CDate::NomeMese(0, lingua);
    case 3:
        return CDate::NomeTrimestre(0, lingua);
    case 6:
        return CDate::NomeSemestre(0, lingua);
    case 12:
        return CDate::NomeAnno(lingua);
    default:
        break;
    }
    // Whole years above one are counted in years: 24 gives 2 years, while 18 falls through to 18
    // months.
    if (f > 12 && f % 12 == 0)
        return CPeriod::NomePeriodoAnni(f / 12, lingua);
    return CPeriod::NomePeriodoMesi(f, lingua);
}

void DatiSelezionaPeriodo::SetPeriodo(const QString& inizio, const QString& fine)
{
    // Frequency and id describe a numbered piece, so they are dropped when the dates are set
    // freely.
    intFrequency = 0;
    csPeriodID.clear();
    // Chosen even when both dates are empty, unlike SetPeriodo_IfDatePeriodo, which needs at least
    // one.
    periodoSpecificato = true;
    csPeriodo_DataInizio = inizio;
    csPeriodo_DataFine = fine;
}

void DatiSelezionaPeriodo::SetValori_Periodo(const DatiSelezionaPeriodo& altro)
{
    periodoSpecificato = altro.periodoSpecificato;
    csPeriodo_DataInizio = altro.csPeriodo_DataInizio;
    csPeriodo_DataFine = altro.csPeriodo_DataFine;
}

void DatiSelezionaPeriodo::CopyChoice(const DatiSelezionaPeriodo& altro)
{
    SetValori_Periodo(altro);
    intFrequency = altro.intFrequency;
    csPeriodID = altro.csPeriodID;
    ncdCampoPerSort = altro.ncdCampoPerSort;
}

void DatiSelezionaPeriodo::SetPeriodo_IfDatePeriodo()
{
    periodoSpecificato = !csPeriodo_DataInizio.isEmpty() || !csPeriodo_DataFine.isEmpty();
}

bool DatiSelezionaPeriodo::SetPeriodoComplessivo(const DatiSelezionaPeriodo& altro, bool anniInteri)
{
    if (!periodoSpecificato) {
        if (!altro.periodoSpecificato)
            return false;
        csPeriodo_DataInizio = altro.csPeriodo_DataInizio;
        csPeriodo_DataFine = altro.csPeriodo_DataFine;
        // Set before the dates are tested, so after a false return for a missing date this period
        // is still chosen and holds the copied dates.
        periodoSpecificato = true;
        if (csPeriodo_DataInizio.isEmpty() || csPeriodo_DataFine.isEmpty())
            return false;
        if (!anniInteri)
            return true;
    } else if (!anniInteri) {
        return true;
    }
    // The years come from the other record in both cases.
    csPeriodo_DataInizio = CDate::CreaData(CDate::GetAnno(altro.csPeriodo_DataInizio), 1, 1);
    // With whole years, 20230315 to 20240210 becomes 20230101 to 20241231.
    csPeriodo_DataFine = CDate::CreaData(CDate::GetAnno(altro.csPeriodo_DataFine), 12, 31);
    return true;
}

void DatiSelezionaPeriodo::SetDateDaPeriodoNumero(const QString& inizio, int lunghezza, int n)
{
    // For n of 0 or less the loop does not run: the dates stay as they were, but the period is
    // chosen, without frequency or id.
    n = qMax(0, n);
    intFrequency = 0;
    periodoSpecificato = true;
    csPeriodID.clear();
    // Used only for lengths of 0 or less: -7 gives 7 days and 0 gives 1.
    const int giorni = lunghezza == 0 ? 1 : -lunghezza;
    QString corrente = inizio;
    // Walks from the first piece to the n-th, because each piece starts where the one before it
    // ended.
    for (int i = 1; i <= n; ++i) {
        csPeriodID = QString::number(i);
        intFrequency = lunghezza;
        if (lunghezza > 0) {
            const QString primo = CDate::GetPrimaDataPeriodo(corrente, lunghezza);
            // The first piece keeps the given start when that lies inside its block: from 20240215
            // with length 3 it runs to 20240331, and the second starts on 20240401.
            csPeriodo_DataInizio = primo < corrente ? corrente : primo;
            csPeriodo_DataFine = CDate::GetUltimaDataPeriodo(corrente, lunghezza);
            corrente = CDate::GetPrimaDataProssimoMese(csPeriodo_DataFine);
        } else {
            csPeriodo_DataInizio = corrente;
            // The end is inclusive, hence one day less: a week from 20240101 ends on 20240107 and
            // the next starts on 20240108.
            csPeriodo_DataFine = CDate::AggiungiGiorni(corrente, giorni - 1);
            corrente = CDate::AggiungiGiorni(corrente, giorni);
        }
    }
}

void DatiSelezionaPeriodo::SetDateDaPeriodoNumero(
    const DatiSelezionaPeriodo& intero, int lunghezza, int n)
{
    // Takes the start through the getter, so the dates of a period not chosen are not used.
    SetDateDaPeriodoNumero(intero.GetDataInizio(), lunghezza, n);
    const QString fine = intero.GetDataFine();
    // An open end must not cut: being empty, it would compare as earlier than the piece's end.
    // Monthly pieces of 20240101 to 20240520 give 20240501 to 20240520 for number 5.
    if (!fine.isEmpty() && fine < csPeriodo_DataFine)
        csPeriodo_DataFine = fine;
}

DatiSelezionaPeriodo DatiSelezionaPeriodo::GetPeriodoConta(
    ContBase* contabilita, bool inizioApertoSenzaDate)
{
    if (!contabilita)
        return DatiSelezionaPeriodo();
    KivCartella* cartella = contabilita->GetCartella();
    KDTabDati* movimenti = cartella ? cartella->GetTabDati(idTabellaMovimenti) : nullptr;
    QString inizio;
    QString fine;
    if (movimenti)
        AppExtention::GetDateMinMax(movimenti, ncdData, true, inizio, fine);
    // The open start is asked for only when the transactions table exists; without it the
    // accounting dates apply.
    return GetPeriodoConta(
        contabilita, inizioApertoSenzaDate && movimenti, std::move(inizio), std::move(fine));
}

DatiSelezionaPeriodo DatiSelezionaPeriodo::GetPeriodoConta(
    ContBase* contabilita, bool inizioApertoSenzaDate, QString inizio, QString fine)
{
    DatiSelezionaPeriodo periodo;
    if (!contabilita)
        return periodo;
    periodo.periodoSpecificato = true;
    // No row has a date.
    const bool senzaDate = fine.isEmpty();
    const DatiBaseConta& dati = contabilita->datiBaseConta;
    // The start can be empty although the end is not, since rows without a date take part in the
    // minimum.
    if (inizio.isEmpty())
        inizio = dati.DataInizio;
    if (fine.isEmpty())
        fine = dati.DataFine;
    // An empty accounting date would compare as the earliest, so it is excluded here; the end
    // needs no such test, as an empty text is never later. Transactions from 20240110 to 20250115
    // in a file for 2024 give 20240101 to 20250115.
    if (!dati.DataInizio.isEmpty() && dati.DataInizio < inizio)
        inizio = dati.DataInizio;
    if (fine < dati.DataFine)
        fine = dati.DataFine;
    // Keeps the end from preceding the start, for example when no end date is known; the period is
    // then the start day alone.
    if (fine < inizio)
        fine = inizio;
    // Relies on senzaDate having been read before the accounting date filled the end. The start is
    // opened last so that the steps above still have a date to compare with.
    if (inizioApertoSenzaDate && senzaDate)
        inizio.clear();
    periodo.csPeriodo_DataInizio = inizio;
    periodo.csPeriodo_DataFine = fine;
    return periodo;
}

DatiSelezionaPeriodo DatiSelezionaPeriodo::GetAnnoCompleto() const
{
    DatiSelezionaPeriodo anno(*this);
    // Looks at the dates only; the chosen flag is copied unchanged.
    if (!csPeriodo_DataInizio.isEmpty() && !csPeriodo_DataFine.isEmpty()) {
        anno.csPeriodo_DataInizio = CDate::CreaData(CDate::GetAnno(csPeriodo_DataInizio), 1, 1);
        anno.csPeriodo_DataFine = CDate::CreaData(CDate::GetAnno(csPeriodo_DataFine), 12, 31);
    }
    return anno;
}

DatiSelezionaPeriodo DatiSelezionaPeriodo::GetPeriodoComplessivo(int lunghezza, int maxNumero) const
{
    DatiSelezionaPeriodo complessivo(*this);
    complessivo.periodoSpecificato = true;
    DatiSelezionaPeriodo pezzo;
    for (int k = 1; k <= maxNumero; ++k) {
        // Passes only the start, so the last piece is not cut at this period's end. With length 3,
        // 20240115 to 20240520 takes two pieces and becomes 20240115 to 20240630.
        pezzo.SetDateDaPeriodoNumero(csPeriodo_DataInizio, lunghezza, k);
        if (k == 1)
            complessivo.csPeriodo_DataInizio = pezzo.csPeriodo_DataInizio;
        complessivo.csPeriodo_DataFine = pezzo.csPeriodo_DataFine;
        // Stops at the first piece that reaches the end. An open end compares as earlier, so it
        // stops after one piece; when maxNumero runs out first, the result ends before the period
        // does.
        if (!(pezzo.csPeriodo_DataFine < csPeriodo_DataFine))
            break;
    }
    return complessivo;
}

// Both ends are inclusive and an unchosen period contains every date. As long as the start is not
// after the end, exactly one of this and the two tests below is true for a date.
bool DatiSelezionaPeriodo::DataEntro_Periodo(const QString& data) const
{
    if (!periodoSpecificato)
        return true;
    if (!csPeriodo_DataInizio.isEmpty() && data < csPeriodo_DataInizio)
        return false;
    return csPeriodo_DataFine.isEmpty() || !(csPeriodo_DataFine < data);
}

bool DatiSelezionaPeriodo::DataPrima_Periodo(const QString& data) const
{
    return periodoSpecificato && !csPeriodo_DataInizio.isEmpty() && data < csPeriodo_DataInizio;
}

bool DatiSelezionaPeriodo::DataOltre_Periodo(const QString& data) const
{
    return periodoSpecificato && !csPeriodo_DataFine.isEmpty() && csPeriodo_DataFine < data;
}

QString DatiSelezionaPeriodo::CreaString_Periodo() const
{
    if (!periodoSpecificato)
        return QString();
    return AppExtention::CreaQStringPeriodo(csPeriodo_DataInizio, csPeriodo_DataFine);
}

QString DatiSelezionaPeriodo::CreaString_PeriodoEsatto(
    bool formaBreve, const LangModule* lingua) const
{
    if (!periodoSpecificato)
        return QString();
    const QString& inizio = csPeriodo_DataInizio;
    const QString& fine = csPeriodo_DataFine;
    const int anno = CDate::GetAnno(inizio);
    // A name holds a single year, so a period running from one year into the next has none.
    if (anno == 0 || anno != CDate::GetAnno(fine))
        return QString();
    const QString suffisso = QLatin1Char(' ') + QString::number(anno);
    if (CDate::GetPeriodoEsatto_Anno(inizio, fine))
        return QString::number(anno);
    if (const int mese = CDate::GetPeriodoEsatto_Mese(inizio, fine))
        return (formaBreve ? CDate::NomeMeseCorto(mese, lingua) : CDate::NomeMese(mese, lingua))
            + suffisso;
    if (const int trimestre = CDate::GetPeriodoEsatto_Trim(inizio, fine))
        return (formaBreve ? CDate::NomeTrimestreCorto(trimestre, lingua)
                           : CDate::NomeTrimestre(trimestre, lingua))
            + suffisso;
    if (const int semestre = CDate::GetPeriodoEsatto_Sem(inizio, fine))
        return (formaBreve ? CDate::NomeSemestreCorto(semestre, lingua)
                           : CDate::NomeSemestre(semestre, lingua))
            + suffisso;
    return QString();
}

// The number is padded to two digits, which with a four-digit year makes the seven characters the
// two functions below insist on.
QString DatiSelezionaPeriodo::AbbrevPeriodo_Get() const
{
    const QString inizio = GetDataInizio();
    const QString fine = GetDataFine();
    const int anno = CDate::GetAnno(inizio);
    if (anno == 0 || anno != CDate::GetAnno(fine))
        return QString();
    const QString prefisso = QString::number(anno);
    if (CDate::GetPeriodoEsatto_Anno(inizio, fine))
        return prefisso + QStringLiteral("Y01");
    if (const int mese = CDate::GetPeriodoEsatto_Mese(inizio, fine))
        return prefisso + QLatin1Char('M') + twoDigits(mese);
    if (const int trimestre = CDate::GetPeriodoEsatto_Trim(inizio, fine))
        return prefisso + QLatin1Char('Q') + twoDigits(trimestre);
    if (const int semestre = CDate::GetPeriodoEsatto_Sem(inizio, fine))
        return prefisso + QLatin1Char('S') + twoDigits(semestre);
    return QString();
}

// Only the year changes: "2024Q03" gives "2023Q03".
QString DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousYear(const QString& abbreviazione)
{
    if (abbreviazione.size() != 7)
        return QString();
    return QString::number(leadingDigits(abbreviazione.left(4)) - 1) + abbreviazione.mid(4);
}

QString DatiSelezionaPeriodo::AbbrevPeriodo_GetPreviousPeriod(const QString& abbreviazione)
{
    if (abbreviazione.size() != 7)
        return QString();
    int anno = leadingDigits(abbreviazione.left(4));
    const QChar lettera = abbreviazione.at(4);
    int numero = leadingDigits(abbreviazione.mid(5));
    // The first period of a year steps back to the last of the year before: "2024M01" gives
    // "2023M12", while "2024Q03" just becomes "2024Q02". The letter matters only for this step,
    // since it tells how many periods a year has.
    if (numero < 2) {
        --anno;
        switch (lettera.unicode()) {
        case 'M':
            numero = 12;
            break;
        case 'Q':
            numero = 4;
            break;
        case 'S':
            numero = 2;
            break;
        case 'Y':
            numero = 1;
            break;
        default:
            return QString();
        }
    } else {
        --numero;
    }
    return QString::number(anno) + lettera + twoDigits(numero);
}

void DatiSelezionaPeriodo::SetAttributePeriodTabDati(KDTabDati* tabella) const
{
    if (!tabella)
        return;
    tabella->SetAttribute(4, GetDataInizio());
    tabella->SetAttribute(5, GetDataFine());
    // Written even while no period is chosen; the other four values are then passed as empty
    // texts.
    tabella->SetAttribute(6, GetFrequency());
    tabella->SetAttribute(1, GetPeriodID());
    tabella->SetAttribute(8, CreaString_Periodo());
}
