/*
 * Runs a timesheet kept in one journal table, where day rows hold times, absences and due hours
 * and protected section rows hold a label such as MonthTotal_201703. Entered values are first
 * brought to a uniform text, and RicalcolaTutto then derives the rest of the journal.
 * GetSectionLabelTotal ties the parts together: CreateTimeSeries writes its labels and the row
 * information finds total rows by them. The methods share journalTable, which is set when the
 * document is created or after it is loaded.
 */
#include "kivapp/flex/ftimesheet.h"

#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/infomessages.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/flexcolumns.h"
#include "kivapp/flex/fgeneral.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/flex/tipomovtimesheet.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/ctime.h"
#include "system/ctimecounter.h"

#include <QKeySequence>

#include <cstdlib>

namespace {

constexpr int secondiGiorno = 86400;

// Amounts of time, which may be negative or longer than a day. Columns such as ncdWorkedTotal or
// ncdDifference are not listed, so the cleaning leaves them as they are.
bool isDurata(int ncd)
{
    switch (ncd) {
    case FTimesheet::ncdWork1:
    case FTimesheet::ncdWork2:
    case FTimesheet::ncdAbsenceDisease:
    case FTimesheet::ncdAbsenceHoliday:
    case FTimesheet::ncdAbsenceOther:
    case FTimesheet::ncdDueDay:
        return true;
    }
    return false;
}

// Clock times. The range test needs the numbers from ncdStart1 to ncdStop5 to stay together, with
// no other kind of column between them.
bool isOrario(int ncd)
{
    return (ncd >= FTimesheet::ncdStart1 && ncd <= FTimesheet::ncdStop5)
        || ncd == FTimesheet::ncdSplit1 || ncd == FTimesheet::ncdSplit2;
}

} // namespace

// The texts in sectionCodes are found by position, through indexes such as AllTotal, WeekStart or
// CodeW, so their order must match those constants; a text inserted midway would shift all that
// follow.
FTimesheet::FTimesheet(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
    , sectionCodes { QStringLiteral("AllStart"), QStringLiteral("AllTotal"),
        QStringLiteral("YearStart"), QStringLiteral("YearTotal"), QStringLiteral("MonthStart"),
        QStringLiteral("MonthTotal"), QStringLiteral("WeekStart"), QStringLiteral("WeekTotal"),
        QStringLiteral("DayStart"), QStringLiteral("DayTotal"), QStringLiteral("W"),
        QStringLiteral("0"), QStringLiteral("AR"), QStringLiteral("GS"), QStringLiteral("GR"),
        QStringLiteral("WS"), QStringLiteral("WR"), QStringLiteral("WRA"), QStringLiteral("DS") }
    , totalColumns { ncdWork1, ncdWork2, ncdWorkedTotal, ncdAbsenceDisease, ncdAbsenceHoliday,
        ncdAbsenceOther, ncdAbsenceTotal, ncdDayTotal, ncdDueDay, ncdDifference, ncdSplit1,
        ncdSplit2 }
{
    if (cartella)
        cartella->SetTabellaIniziale(idJournal);
}

RigaList* FTimesheet::righeJournal() const
{
    return journalTable ? journalTable->GetRigheMap(RigaList::ListaBase) : nullptr;
}

bool FTimesheet::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    journalTable = CreateTabDatiJournalTime(idJournal, FlexText(FlexText::TAB_JOURNAL, -1));
    journalTable->SetOrdineVisualizzazione(1);
    cartella->AddKivDataUnit(journalTable);
    CreateAutocompleteList();
    return true;
}

KDTabDati* FTimesheet::CreateTabDatiJournalTime(int id, const TextDef& nome)
{
    KDTabDati* tabella = CreateTabDati(id, nome);
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    const LangModule* lingua = GetCartella() ? GetCartella()->LangCurrent() : nullptr;
    // Bit flags joined in proprieta and tested one by one below, so each value must stay a
    // separate power of two.
    enum : int { Sistema = 1, Nascosta = 2, UserProtetta = 4, SistemaProtetta = 8 };
    struct Definizione
    {
        int ncd;
        int proprieta;
        int larghezza;
    };
    static const Definizione colonne[] = {
        { ncdSection, Sistema | Nascosta | UserProtetta, 250 },
        { ncdDate, Sistema | UserProtetta, 0 },
        { ncdDayType, Sistema, 0 },
        { ncdDescription, Sistema | SistemaProtetta, 300 },
        { ncdNotes, 0, 300 },
        { ncdWork1, Sistema | Nascosta, 0 },
        { ncdWork2, Sistema | Nascosta, 0 },
        { 3438, Sistema, 0 },
        { 3439, Sistema, 0 },
        { 3440, Sistema, 0 },
        { 3441, Sistema, 0 },
        { 3442, Sistema, 0 },
        { 3443, Sistema, 0 },
        { 3444, Nascosta, 0 },
        { 3445, Nascosta, 0 },
        { 3446, Nascosta, 0 },
        { 3447, Nascosta, 0 },
        { ncdWorkedTotal, Sistema | Nascosta, 0 },
        { ncdAbsenceDisease, Sistema, 0 },
        { ncdAbsenceHoliday, Sistema, 0 },
        { ncdAbsenceOther, Sistema, 0 },
        { ncdAbsenceTotal, Sistema | Nascosta, 0 },
        { ncdDayTotal, Sistema, 0 },
        { ncdDueType, Sistema, 0 },
        { ncdDueDay, Sistema, 0 },
        { ncdDifference, Sistema, 0 },
        { ncdProgressive, Sistema, 0 },
        { ncdSplit1, Sistema | Nascosta, 0 },
        { ncdSplit2, Sistema | Nascosta, 0 },
    };
    ColonnaList base(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    base.SetNrVista(1);
    for (const Definizione& d : colonne) {
        // The number decides which catalogue builds the column: below 1000 it is a BaseColumns id,
        // otherwise a FlexColumns id, as for 3438.
        TipoColonna colonna = d.ncd < 1000 ? BaseColumns::CreateColonna(BaseColumns::TextId(d.ncd),
                                  datiBase, ColumnDef::ColumnStyles(), 0, QString())
                                           : FlexColumns::CreateColonna(FlexColumns::TextId(d.ncd),
                                               datiBase, ColumnDef::ColumnStyles(), 0, QString());
        if (d.proprieta & Sistema)
            colonna.SetDiSistema(true);
        if (d.proprieta & SistemaProtetta)
            colonna.SetDiSistemaProtetto(true);
        if (d.proprieta & UserProtetta)
            colonna.SetUserProtetto(true);
        if (d.proprieta & Nascosta)
            colonna.SetVisible(false);
        if (d.larghezza)
            colonna.SetLargUnit(d.larghezza);
        if (d.ncd == ncdDate)
            colonna.SetFormato(QStringLiteral("dd mmm"));
        base.append(colonna);
    }
    tabella->GetVisteList().SetVista(base);
    // The second view starts from the finished base view, so column order, widths and protection
    // are set in one place. It differs in number and name, shows the hidden columns too and has
    // its own date format.
    ColonnaList completa = base;
    completa.SetNrVista(2);
    completa.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), lingua), true);
    for (const Definizione& d : colonne)
        completa.SetColonnaVisibile(d.ncd, true);
    // Drops "dd mmm", which shows no year, from the full view.
    completa.SetColonnaParametro(ncdDate, TipoColonna::COL_FORMATO, QString());
    tabella->GetVisteList().SetVista(completa);
    tabella->GetVisteList().SetDefaultNrVista(1);
    return tabella;
}

KDTabDati* FTimesheet::CreateTabDatiContacts(int id, const TextDef& nome)
{
    return FGeneral::CreateTabDatiContactsOf(*this, id, nome);
}

// After a load journalTable has to be fetched by its id before anything uses the rows. A document
// without the journal fails before the base class check runs.
bool FTimesheet::VerifyLettoTuttoDaFile()
{
    journalTable = GetCartella() ? GetCartella()->GetTabDati(idJournal) : nullptr;
    if (!journalTable || !Flex::VerifyLettoTuttoDaFile())
        return false;
    Ricalcola_SetFestivo();
    return true;
}

// Rewrites a journal value in place. Type codes become upper case, the form GetSmartFills offers;
// durations and clock times are converted to seconds and back to the text form of CTimeCounter.
// Other columns and empty values stay as entered.
void FTimesheet::ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore)
{
    if (posizione.nrTabella != idJournal)
        return;
    const int ncd = posizione.nrColonna;
    if (ncd == ncdDueType || ncd == ncdDayType) {
        valore = valore.toUpper();
        return;
    }
    const bool durata = isDurata(ncd);
    if ((!durata && !isOrario(ncd)) || valore.isEmpty())
        return;
    QString testo = valore;
    bool negativo = false;
    // Only durations take a minus here. It is removed for the conversion and put back after
    // rounding, so -0:22 with a 15 minute unit becomes -0:15.
    if (durata && testo.startsWith(QLatin1Char('-'))) {
        negativo = true;
        testo.remove(0, 1);
    }
    qint64 secondi = 0;
    // A single dot in a clock column stands for the current time.
    if (!durata && testo == QLatin1String("."))
        secondi = CTime::toSeconds(CTime::OraAdesso());
    else
        secondi = CTime::toSeconds(CStringNumero::ConvIntTimeToSNum(testo));
    // A clock time must lie within one day: 25:30 is 91800 seconds and becomes 5400, that is 1:30.
    // Exactly 86400 is kept, so 24:00 remains possible.
    if (!durata) {
        secondi = std::llabs(secondi);
        if (secondi > secondiGiorno)
            secondi %= secondiGiorno;
    }
    // Rounds down to the time unit: with 15 minutes the step is 900, and 8:22, or 30120 seconds,
    // gives 33 * 900 = 29700, that is 8:15. A unit of 0 or less turns rounding off.
    if (timeUnitMinutes > 0) {
        const qint64 passo = qint64(timeUnitMinutes) * 60;
        secondi = (secondi / passo) * passo;
    }
    if (negativo)
        secondi = -secondi;
    // Clamped before the cast, since a long duration could exceed the range of int.
    valore = CTimeCounter::fromSeconds(int(qBound<qint64>(-2147483647, secondi, 2147483647)));
}

void FTimesheet::ChangeNotifyAfterCommand(bool ricalcola)
{
    if (!ricalcola)
        return;
    CreateAutocompleteList();
    RicalcolaTutto();
}

// Recomputes the whole journal, with the totals after the row values. Without journal rows only
// the base class part runs.
void FTimesheet::RicalcolaTutto()
{
    CreateAutocompleteList();
    if (!righeJournal()) {
        Flex::RicalcolaTutto();
        return;
    }
    Ricalcola_SetDescription();
    Ricalcola_SetFestivo();
    Ricalcola_SetDue();
    Ricalcola_ValoriRiga();
    Ricalcola_RicalcolaTotals();
    Flex::RicalcolaTutto();
    // Comes last so that views read finished values; journalTable cannot be null here because
    // righeJournal returned a list above.
    journalTable->NotifyViewAllDataChanged();
}

// Builds the text that identifies a section row in ncdSection. For 5 March 2017 MonthTotal gives
// MonthTotal_201703, WeekTotal gives WeekTotal_201709 and DayStart gives DayStart_20170305. An
// invalid date gives an empty text for every keyword. Rows are looked up by this text, so a
// changed form would no longer match rows already stored.
QString FTimesheet::GetSectionLabelTotal(const QString& keyword, const QDate& date) const
{
    if (!date.isValid())
        return QString();
    const auto due = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const QString anno = QString::number(date.year());
    if (keyword == sectionCodes[AllTotal] || keyword == sectionCodes[AllStart])
        return keyword;
    if (keyword == sectionCodes[YearTotal] || keyword == sectionCodes[YearStart])
        return keyword + QLatin1Char('_') + anno;
    if (keyword == sectionCodes[MonthTotal] || keyword == sectionCodes[MonthStart])
        return keyword + QLatin1Char('_') + anno + due(date.month());
    // The calendar year with the ISO week: early January may be week 52.
    if (keyword == sectionCodes[WeekTotal] || keyword == sectionCodes[WeekStart])
        return keyword + QLatin1Char('_') + anno + due(date.weekNumber());
    if (keyword == sectionCodes[DayTotal] || keyword == sectionCodes[DayStart])
        return keyword + QLatin1Char('_') + anno + due(date.month()) + due(date.day());
    return keyword;
}

// Fills the journal with one row per day of 2017 and the section rows between them. The rows are
// collected in a list first and reach the table in one call with one undo text.
void FTimesheet::CreateTimeSeries()
{
    if (!journalTable || !GetCartella())
        return;
    FTimesheet_ParamCrea param;
    param.dateStart = QDate(2017, 1, 1);
    param.dateEnd = QDate(2017, 12, 31);
    RigaList righe;
    QDate data = param.dateStart;
    QDate precedente;
    while (data <= param.dateEnd) {
        CreateTimeSeries_Totals(param, data, precedente, righe);
        TipoRiga giorno;
        giorno.CampoDatiSet(ncdDate, CDate::FromQDate(data));
        righe.AddRiga(giorno, true);
        precedente = data;
        data = data.addDays(1);
    }
    // data is now 1 January 2018 and precedente the last day, so this call closes the final week,
    // month and year.
    CreateTimeSeries_Totals(param, data, precedente, righe);
    if (param.allTotalRow) {
        TipoRiga totale;
        totale.CampoDatiSet(ncdSection, sectionCodes[AllTotal]);
        totale.stileNr = StileRiga::StileNrGetDefaultBold();
        totale.protezione = TipoRiga::Protetta;
        righe.AddRiga(totale, true);
    }
    GetCartella()->TabDatiAggiungiRigheConUndoEConNotify(
        journalTable, righe, true, AppText(AppText::UNDO_RIGHEINSERISCI, -1));
    GetCartella()->SetModified(true);
    RicalcolaTutto();
}

// Adds the section rows between two consecutive days. Ended groups close from the inside out,
// labelled with the previous day; new ones open from the outside in, labelled with the new day.
// From 31 January to 1 February 2017 both days are in week 5, so only MonthTotal_201701 and then
// MonthStart_201702 are added, if param asks for them.
void FTimesheet::CreateTimeSeries_Totals(
    const FTimesheet_ParamCrea& param, const QDate& date, const QDate& previous, RigaList& righe)
{
    // With interruzione the section starts a new page, after an empty row. Month starts use it,
    // except in the month of dateStart.
    const auto sezione = [&](int codice, const QDate& giorno, bool interruzione) {
        if (interruzione) {
            righe.AddRiga(TipoRiga(), true);
        }
        TipoRiga r;
        r.CampoDatiSet(ncdSection, GetSectionLabelTotal(sectionCodes[codice], giorno));
        r.stileNr = StileRiga::StileNrGetDefaultBold();
        r.protezione = TipoRiga::Protetta;
        r.nuovaPagina = interruzione;
        righe.AddRiga(r, true);
    };
    // Before the first day previous is invalid: there is nothing to close, and the zeros below
    // differ from any real year, month or week, so the wanted start rows are added.
    if (previous.isValid()) {
        if (previous.weekNumber() != date.weekNumber() && param.weekTotalRows)
            sezione(WeekTotal, previous, false);
        if (previous.month() != date.month() && param.monthTotalRows)
            sezione(MonthTotal, previous, false);
        if (previous.year() != date.year() && param.yearTotalRows)
            sezione(YearTotal, previous, false);
    }
    // False for the closing call, so no section is opened after the last day.
    if (date < param.dateEnd) {
        const int annoPrima = previous.isValid() ? previous.year() : 0;
        const int mesePrima = previous.isValid() ? previous.month() : 0;
        const int settimanaPrima = previous.isValid() ? previous.weekNumber() : 0;
        if (annoPrima != date.year() && param.yearStartRows)
            sezione(YearStart, date, false);
        if (mesePrima != date.month() && param.monthStartRows)
            sezione(MonthStart, date,
                date.month() != param.dateStart.month() || date.year() != param.dateStart.year());
        if (settimanaPrima != date.weekNumber() && param.weekStartRows)
            sezione(WeekStart, date, false);
    }
}

// Offers the macro in the three absence columns of the journal, with the shortcut written as the
// platform shows it. EseguiMacro tests the same columns, so both lists must change together.
bool FTimesheet::EseguiMacroEnabled(StruEseguiMacro& macro)
{
    KDTabDati* tabella
        = GetCartella() ? GetCartella()->GetTabDati(macro.position.nrTabella) : nullptr;
    if (!tabella)
        return false;
    const int ncd = macro.position.nrColonna;
    if (tabella == journalTable
        && (ncd == ncdAbsenceDisease || ncd == ncdAbsenceHoliday || ncd == ncdAbsenceOther)) {
        macro.macroText
            = QStringLiteral("%1 Total difference day")
                  .arg(QKeySequence(Qt::CTRL | Qt::Key_6).toString(QKeySequence::NativeText));
        return true;
    }
    return Flex::EseguiMacroEnabled(macro);
}

// Writes the day's remaining difference into the chosen absence cell and saves the row with undo.
bool FTimesheet::EseguiMacro(StruEseguiMacro& macro)
{
    KDTabDati* tabella
        = GetCartella() ? GetCartella()->GetTabDati(macro.position.nrTabella) : nullptr;
    if (!tabella)
        return false;
    const int ncd = macro.position.nrColonna;
    if (tabella != journalTable
        || (ncd != ncdAbsenceDisease && ncd != ncdAbsenceHoliday && ncd != ncdAbsenceOther))
        return Flex::EseguiMacro(macro);
    TipoRiga riga;
    if (!tabella->RigaGet(macro.position.nrRiga, riga))
        return false;
    // Emptied first so that its old content does not count: with 1:00 already entered and 2:00
    // missing without it, the difference would come out as 1:00.
    riga.CampoDatiVuota(ncd);
    TipoMovTimeSheet mov;
    mov.Riempi_TipoMov(this, macro.position.nrRiga, riga);
    // The sign is dropped, so -7200 seconds is entered as 2:00.
    riga.CampoDatiSet(ncd, CTimeCounter::fromSeconds(std::abs(mov.differenceSeconds)));
    GetCartella()->TabDatiSalvaRigaConUndoEConNotify(tabella, macro.position.nrRiga, riga);
    return true;
}

// Turns completion on for the two columns that GetSmartFills has entries for; the two tests belong
// together.
void FTimesheet::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    if (posizione.nrTabella != idJournal)
        return;
    if (posizione.nrColonna == ncdDueType || posizione.nrColonna == ncdDayType)
        attributo.completion = true;
}

void FTimesheet::GetSmartFills(
    const TabDatiPosition& posizione, const QString&, int, bool, KivPairModel& model)
{
    if (posizione.nrTabella != idJournal)
        return;
    if (posizione.nrColonna == ncdDayType) {
        model.kivAddPair(sectionCodes[CodeW] + sectionCodes[Code0],
            QStringLiteral("Week day not a working day"));
        model.kivAddPair(sectionCodes[CodeW], QStringLiteral("Set week day to value after the W "));
        model.kivAddPair(sectionCodes[Code0], QStringLiteral("Not a working day"));
    } else if (posizione.nrColonna == ncdDueType) {
        model.kivAddPair(sectionCodes[CodeGS], QStringLiteral("Set for all"));
        model.kivAddPair(sectionCodes[CodeGR], QStringLiteral("Reset for all"));
        model.kivAddPair(sectionCodes[CodeWS], QStringLiteral("Week day set"));
        model.kivAddPair(sectionCodes[CodeWR], QStringLiteral("Week day reset"));
        model.kivAddPair(sectionCodes[CodeWRA], QStringLiteral("Week days reset all"));
        model.kivAddPair(sectionCodes[CodeDS], QStringLiteral("Day set"));
    }
}

void FTimesheet::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    KDTabDati* tabella = GetCartella() ? GetCartella()->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    if (tabella == journalTable)
        RecuperaInfoJournal(info, posizione);
    else
        Flex::RecuperaInfo(info, posizione);
}

void FTimesheet::RecuperaInfoJournal(InfoMessages& info, const TabDatiPosition& posizione)
{
    RigaList* righe = righeJournal();
    if (!righe)
        return;
    TipoRiga riga;
    righe->RigaGet(posizione.nrRiga, riga);
    TipoMovTimeSheet mov;
    mov.Riempi_TipoMov(this, posizione.nrRiga, riga);
    if (mov.IsSequenceError())
        info.AddError(QStringLiteral("Time start or end our of sequence"), QString());
    QString ultima;
    // Searched from the bottom, since the closing rows may have no progressive; the first text
    // found is the latest.
    for (int i = righe->count() - 1; i >= 0 && ultima.isEmpty(); --i)
        ultima = righe->at(i)->CampoDatiGetString(ncdProgressive);
    const auto valore = [&](const QString& etichetta, const QString& testo) {
        info.AddValueInfo(etichetta, testo, QString(), QString(), QString(), QString(), QString());
    };
    valore(QStringLiteral("Last difference"), ultima);
    // The date leads to the row's week and month totals: 5 March 2017 looks for WeekTotal_201709
    // and MonthTotal_201703. A row without a valid date gives an empty label, so both are skipped,
    // as is a total row that does not exist.
    const QDate data = CDate::ToQDate(riga.CampoDatiGetString(ncdDate));
    const struct
    {
        int codice;
        const char* vacanza;
        const char* differenza;
    } totali[] = { { WeekTotal, "Week holiday", "Week difference" },
        { MonthTotal, "Month holiday", "Month difference" } };
    for (const auto& t : totali) {
        int indice = -1;
        const QString etichetta = GetSectionLabelTotal(sectionCodes[t.codice], data);
        if (etichetta.isEmpty() || !journalTable->GetNrRiga(ncdSection, etichetta, indice))
            continue;
        const TipoRiga* totale = righe->at(indice);
        valore(QLatin1String(t.vacanza), totale->CampoDatiGetString(ncdAbsenceHoliday));
        valore(QLatin1String(t.differenza), totale->CampoDatiGetString(ncdDifference));
    }
    const QString usato = riga.CampoDatiGetString(ncdDueTypeUsed);
    if (!usato.isEmpty())
        valore(QStringLiteral("Due type used"), usato);
}
