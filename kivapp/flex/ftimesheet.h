#pragma once

#include "kivapp/flex/flex.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVector>

class KDTabDati;
class RigaList;

// The fixed choices of the time-series command.
struct FTimesheet_ParamCrea
{
    QDate dateStart;
    QDate dateEnd;
    bool monthStartRows = true;
    bool weekStartRows = false;
    bool yearStartRows = true;
    bool monthTotalRows = true;
    bool weekTotalRows = false;
    bool yearTotalRows = true;
    bool allTotalRow = true;
};

// The engine of timesheet documents (type 400/600): one journal (111) of a
// row per day with start and stop times, work and absence durations and
// the time due, between section rows that open and total weeks, months and
// years. Every command ends with a full recalculation of the computed
// columns, the totals, the day types, the marks and the due times. Times
// are CTimeCounter duration texts. GUI thread only.
class FTimesheet : public Flex
{
    Q_OBJECT

public:
    static constexpr int idJournal = 111;
    enum Campo {
        ncdSection = 4,
        ncdDescription = 102,
        ncdNotes = 103,
        ncdDate = 3400,
        ncdDayType = 3430,
        ncdWork1 = 3433,
        ncdWork2 = 3434,
        ncdStart1 = 3438,
        ncdStop1 = 3439,
        ncdStart2 = 3440,
        ncdStop5 = 3447,
        ncdWorkedTotal = 3448,
        ncdAbsenceDisease = 3450,
        ncdAbsenceHoliday = 3451,
        ncdAbsenceOther = 3452,
        ncdAbsenceTotal = 3453,
        ncdDayTotal = 3454,
        ncdDueType = 3455,
        ncdDueDay = 3456,
        ncdDifference = 3457,
        ncdProgressive = 3458,
        ncdDueTypeUsed = 3459,
        ncdSplit1 = 3460,
        ncdSplit2 = 3461,
    };
    // Indexes of sectionCodes.
    enum Codice {
        AllStart,
        AllTotal,
        YearStart,
        YearTotal,
        MonthStart,
        MonthTotal,
        WeekStart,
        WeekTotal,
        DayStart,
        DayTotal,
        CodeW,
        Code0,
        CodeAR,
        CodeGS,
        CodeGR,
        CodeWS,
        CodeWR,
        CodeWRA,
        CodeDS,
    };

    FTimesheet(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    KDTabDati* CreateTabDatiJournalTime(int id, const TextDef& nome);
    // The contacts table of simple tables; a new timesheet has none.
    KDTabDati* CreateTabDatiContacts(int id, const TextDef& nome);
    // False without the journal; marks the rows once the file is read.
    bool VerifyLettoTuttoDaFile() override;

    // Typed times become durations cut to whole minutes; "." in a clock
    // field is now. Day and due types are upper case.
    void ChangeNotifyTestValore_Pulisci(const TabDatiPosition& posizione, QString& valore) override;
    void ChangeNotifyAfterCommand(bool ricalcola) override;
    void RicalcolaTutto() override;
    void Ricalcola_SetDescription();
    void Ricalcola_SetFestivo();
    void Ricalcola_SetDue();
    void Ricalcola_ValoriRiga();
    void Ricalcola_RicalcolaTotals();
    void Ricalcola_RicalcolaTotals_AddToTotals(
        QHash<QString, QMap<int, qint64>>& somme, const TipoRiga& riga);

    // The section label of a keyword for a date; empty for an invalid date.
    QString GetSectionLabelTotal(const QString& keyword, const QDate& date) const;
    // Appends a year of days with its section rows as one undo step.
    void CreateTimeSeries();
    void CreateTimeSeries_Totals(const FTimesheet_ParamCrea& param, const QDate& date,
        const QDate& previous, RigaList& righe);

    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override;
    void GetSmartFillsAttribute(
        const TabDatiPosition& posizione, SmartFillAttribute& attributo) override;
    void GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int posizioneCursore,
        bool filtra, KivPairModel& model) override;
    void RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione) override;
    void RecuperaInfoJournal(InfoMessages& info, const TabDatiPosition& posizione);

    KDTabDati* GetJournal() const { return journalTable; }

    KDTabDati* journalTable = nullptr;
    int timeUnitMinutes = 1;
    QVector<QString> sectionCodes;
    QList<int> totalColumns;
    QMap<int, bool> weekDayNotWorking;
    QMap<int, QString> weekDayDue;
    QString defaultDue;

private:
    RigaList* righeJournal() const;
};
