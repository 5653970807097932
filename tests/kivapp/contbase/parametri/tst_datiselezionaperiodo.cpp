/*
 * Checks DatiSelezionaPeriodo, a date range with a flag saying whether it was chosen, and with the
 * frequency and number of the piece it stands for. The tests cover storing it as XML, reading it
 * from key and value options, cutting a range into numbered pieces, naming it, comparing dates and
 * deriving one period from another. The last test builds an accounting document and takes the
 * period from its basic data and transaction rows. Dates are strings of eight digits, year first,
 * so comparing them as text also orders them by time; an empty string stands for an open side.
 */
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "tests/support/scopedmanagers.h"

#include <QDomElement>
#include <QTest>

// The rows of a _data slot reach the slot of the same name through QFETCH or QTEST by column name,
// so a renamed column must be changed in both places. QTEST compares a value directly with the
// named column.
class DatiSelezionaPeriodoTest : public QObject
{
    Q_OBJECT

private slots:
    void xmlWritesTheFieldsAsTheyAre();
    void optionsFromMap_data();
    void optionsFromMap();
    void pieces_data();
    void pieces();
    void namesOfAPeriod_data();
    void namesOfAPeriod();
    void dateTestsAndEquality();
    void wholePeriodFromAnother();
    void spanOfPieces();
    void accountingPeriodOfAFile();
};

void DatiSelezionaPeriodoTest::xmlWritesTheFieldsAsTheyAre()
{
    // A period not chosen still carries its dates and id through XML.
    DatiSelezionaPeriodo scritto;
    scritto.csPeriodo_DataInizio = QStringLiteral("20240101");
    scritto.csPeriodo_DataFine = QStringLiteral("20240331");
    scritto.csPeriodID = QStringLiteral("2");
    // A negative length counts days, so -7 is a week; the sign must survive the way through XML.
    scritto.intFrequency = -7;
    scritto.ncdCampoPerSort = 1031;
    const QDomNode xml = scritto.ToXml();
    QCOMPARE(xml.toElement().tagName(), QStringLiteral("DatiSelezionaPeriodo"));
    QStringList nomi;
    for (QDomElement e = xml.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomi.append(e.tagName());
    // The list fixes both names and order of the elements. The dates appear end before start, so
    // the order is not the one in which the test sets them.
    QCOMPARE(nomi,
        QStringList({ "intFrequency", "csPeriodID", "csPeriodo_DataFine", "csPeriodo_DataInizio",
            "ncdCampoPerSort", "periodoSpecificato", "ParametriDlgCC_default" }));

    DatiSelezionaPeriodo letto;
    // Starting from true shows that FromXml really reads the flag: the stored false must replace
    // it even though the dates are filled.
    letto.periodoSpecificato = true;
    letto.FromXml(xml);
    QCOMPARE(letto.periodoSpecificato, false);
    QCOMPARE(letto.csPeriodo_DataInizio, scritto.csPeriodo_DataInizio);
    QCOMPARE(letto.csPeriodo_DataFine, scritto.csPeriodo_DataFine);
    QCOMPARE(letto.csPeriodID, scritto.csPeriodID);
    QCOMPARE(letto.intFrequency, -7);
    QCOMPARE(letto.ncdCampoPerSort, 1031);

    // A null node and an element without the fields change nothing.
    letto.FromXml(QDomNode());
    QDomDocument doc;
    letto.FromXml(doc.createElement(QStringLiteral("altro")));
    // The id read from the first XML is still there, so a missing element leaves its field alone
    // instead of emptying it.
    QCOMPARE(letto.csPeriodID, QStringLiteral("2"));
}

void DatiSelezionaPeriodoTest::optionsFromMap_data()
{
    // Each string is one "key=value" option, and the key alone can matter: "period_all=" has an
    // empty value and still counts as given.
    QTest::addColumn<QStringList>("chiavi");
    QTest::addColumn<bool>("specificato");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    // The value named in a message as no date; empty for none.
    QTest::addColumn<QString>("nominato");
    // Before: chosen, 20230101 to 20231231.
    QTest::newRow("only period_all") << QStringList({ "period_all=" }) << false << "20230101"
                                     << "20231231"
                                     << "";
    // The test starts with the flag set, so without keys the period stays chosen with its old
    // dates.
    QTest::newRow("no keys") << QStringList() << true << "20230101"
                             << "20231231"
                             << "";
    // An empty value counts as not given: the old start stays, the period stays chosen and no
    // message is made.
    QTest::newRow("empty begin keeps the dates")
        << QStringList({ "period_begin=" }) << true << "20230101"
        << "20231231"
        << "";
    // The options use dashes while the record stores digits alone, so 2024-02-29 becomes 20240229,
    // a valid day since 2024 is a leap year.
    QTest::newRow("dates given") << QStringList(
        { "period_begin=2024-02-01", "period_end=2024-02-29" })
                                 << true << "20240201"
                                 << "20240229"
                                 << "";
    // Only the end is given, so the start keeps 20230101 while the end moves to 20240630. The
    // period stays chosen although period_all is there too.
    QTest::newRow("a date wins over period_all")
        << QStringList({ "period_all=", "period_end=2024-06-30" }) << true << "20230101"
        << "20240630"
        << "";
    QTest::newRow("digits alone") << QStringList({ "period_begin=20240201" }) << true << "20240201"
                                  << "20231231"
                                  << "";
    // A date that is none is left out and named, never completed.
    QTest::newRow("no such day") << QStringList({ "period_end=2024-02-30" }) << true << "20230101"
                                 << "20231231"
                                 << "2024-02-30";
    // The year and month are not completed to the first day of the month; the whole value is
    // refused and the old start remains.
    QTest::newRow("a part left out")
        << QStringList({ "period_begin=2024-02" }) << true << "20230101"
        << "20231231"
        << "2024-02";
    // The first ten characters form a valid date, yet the value is refused, so the text must match
    // as a whole.
    QTest::newRow("letters after the day")
        << QStringList({ "period_end=2024-02-29x" }) << true << "20230101"
        << "20231231"
        << "2024-02-29x";
    QTest::newRow("day first") << QStringList({ "period_begin=29.02.2024" }) << true << "20230101"
                               << "20231231"
                               << "29.02.2024";
}

void DatiSelezionaPeriodoTest::optionsFromMap()
{
    QFETCH(QStringList, chiavi);
    QFETCH(bool, specificato);
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(QString, nominato);
    // The message manager is declared before the object it is registered with, so it is destroyed
    // after it and outlives that registration.
    MsgMgr messaggi;
    messaggi.SetMsgDisplay(false);
    ScopedManagers gestori;
    gestori.set(&messaggi);

    QMap<QString, QString> valori;
    // Splits at the first equals sign; an entry such as "period_all=" ends up in the map with an
    // empty value.
    for (const QString& c : chiavi)
        valori.insert(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
    DatiSelezionaPeriodo p;
    p.periodoSpecificato = true;
    p.csPeriodo_DataInizio = QStringLiteral("20230101");
    p.csPeriodo_DataFine = QStringLiteral("20231231");
    // None of the keys concerns the id, so the 3 must still be there afterwards, whatever happens
    // to the dates.
    p.csPeriodID = QStringLiteral("3");
    p.ConvertFrom_Map(valori);
    QCOMPARE(p.periodoSpecificato, specificato);
    QCOMPARE(p.csPeriodo_DataInizio, inizio);
    QCOMPARE(p.csPeriodo_DataFine, fine);
    QCOMPARE(p.csPeriodID, QStringLiteral("3"));
    QStringList nominati;
    // Text and value are joined so that one comparison covers both, as in "Invalid date
    // 2024-02-30".
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        nominati << m.testo + QLatin1Char(' ') + m.valore;
    // A row that names no value requires an empty message list, so a stray warning about a valid
    // date fails the test as well.
    QCOMPARE(nominati,
        nominato.isEmpty() ? QStringList()
                           : QStringList { QStringLiteral("Invalid date ") + nominato });
}

void DatiSelezionaPeriodoTest::pieces_data()
{
    // The length counts months when positive and days when negative, and 0 means a single day. The
    // pieces are numbered from 1 and follow the calendar, so only the first one begins at the
    // given start date.
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("dataInizio");
    QTest::addColumn<QString>("dataFine");
    QTest::addColumn<QString>("frequenza");
    // Piece 1 runs from 3 to 31 January, so piece 2 is the whole of February, which has 29 days in
    // 2008.
    QTest::newRow("leap February") << "20080103" << 1 << 2 << "20080201"
                                   << "20080229"
                                   << "1M";
    // The first quarter is shortened at the front: it begins on 3 January and still ends with
    // March.
    QTest::newRow("first piece from the start") << "20080103" << 3 << 1 << "20080103"
                                                << "20080331"
                                                << "3M";
    QTest::newRow("fourth quarter") << "20080103" << 3 << 4 << "20081001"
                                    << "20081231"
                                    << "3M";
    // The half years from the start are January and July 2008, then January and July 2009, so the
    // fourth begins on 20090701.
    QTest::newRow("into the next year") << "20080103" << 6 << 4 << "20090701"
                                        << "20091231"
                                        << "6M";
    QTest::newRow("year") << "20080103" << 12 << 1 << "20080103"
                          << "20081231"
                          << "12M";
    // The first year is the rest of 2008, so the eleventh is 2008 + 10 = 2018, a full calendar
    // year.
    QTest::newRow("eleventh year") << "20080603" << 12 << 11 << "20180101"
                                   << "20181231"
                                   << "12M";
    // Pieces of several years are aligned to multiples of their length. The first covers the rest
    // of 2008 to 2009, so the second is 2010 to 2011. The frequency is written in years here,
    // while 12 months stay "12M".
    QTest::newRow("two years, even years") << "20080603" << 24 << 2 << "20100101"
                                           << "20111231"
                                           << "2Y";
    // Five-year pieces begin in years divisible by five: 2008 lies in 2005 to 2009, so the second
    // piece starts in 2010.
    QTest::newRow("five years") << "20080603" << 60 << 2 << "20100101"
                                << "20141231"
                                << "5Y";
    QTest::newRow("ten years") << "20080603" << 120 << 2 << "20100101"
                               << "20191231"
                               << "10Y";
    QTest::newRow("one day") << "20080103" << 0 << 1 << "20080103"
                             << "20080103"
                             << "0M";
    // Piece 365 lies 364 days after the start. 3 January is day 3 of the year, 3 + 364 = 367, and
    // 2008 has 366 days, which gives 1 January 2009.
    QTest::newRow("365 days over a leap year") << "20080103" << 0 << 365 << "20090101"
                                               << "20090101"
                                               << "0M";
    // Weeks count from the start date and not from a Monday: piece 10 starts 9 x 7 = 63 days after
    // 3 January, on 6 March, and ends six days later.
    QTest::newRow("weeks") << "20080103" << -7 << 10 << "20080306"
                           << "20080312"
                           << "7D";
    // The last part of a length that does not divide 12 ends with the year,
    // and the next part starts the following year.
    QTest::newRow("5 months, last part of a year") << "20150101" << 5 << 3 << "20151101"
                                                   << "20151231"
                                                   << "5M";
    // The year 2015 splits into January to May, June to October, and November to December, so
    // piece 4 is January to May 2016.
    QTest::newRow("5 months, next year") << "20150101" << 5 << 4 << "20160101"
                                         << "20160531"
                                         << "5M";
    // Without a start no dates can be worked out and both stay empty, but the frequency and the
    // piece number are still recorded.
    QTest::newRow("no start") << "" << 3 << 2 << ""
                              << ""
                              << "3M";
}

void DatiSelezionaPeriodoTest::pieces()
{
    QFETCH(QString, inizio);
    QFETCH(int, lunghezza);
    QFETCH(int, n);
    DatiSelezionaPeriodo p;
    p.SetDateDaPeriodoNumero(inizio, lunghezza, n);
    QTEST(p.GetDataInizio(), "dataInizio");
    QTEST(p.GetDataFine(), "dataFine");
    QTEST(p.GetFrequency(), "frequenza");
    QCOMPARE(p.GetPeriodID(), QString::number(n));

    // Piece 0 keeps the dates, clears frequency and id, and marks a period.
    DatiSelezionaPeriodo zero;
    zero.SetPeriodo(QStringLiteral("20200101"), QStringLiteral("20200202"));
    zero.SetDateDaPeriodoNumero(inizio, lunghezza, 0);
    QCOMPARE(zero.GetDataInizio(), QStringLiteral("20200101"));
    QCOMPARE(zero.GetDataFine(), QStringLiteral("20200202"));
    QCOMPARE(zero.intFrequency, 0);
    QCOMPARE(zero.GetPeriodID(), QString());
    QVERIFY(zero.periodoSpecificato);

    // Inside a whole period its end cuts the piece.
    DatiSelezionaPeriodo intero;
    // The range ends on 15 February 2008, before the end of most of the pieces in the table, so
    // most rows exercise the cut.
    intero.SetPeriodo(inizio, QStringLiteral("20080215"));
    DatiSelezionaPeriodo dentro;
    dentro.SetDateDaPeriodoNumero(intero, lunghezza, n);
    // Comparing the strings works as a date comparison. For "leap February" the end 20080229 is
    // later than 20080215 and is cut to it, while the single day 20080103 keeps its end; an empty
    // end sorts first and stays empty.
    QCOMPARE(dentro.GetDataFine(),
        p.GetDataFine() > QStringLiteral("20080215") ? QStringLiteral("20080215")
                                                     : p.GetDataFine());
}

void DatiSelezionaPeriodoTest::namesOfAPeriod_data()
{
    // The abbreviation is the year, a letter for the kind of span and a two-digit number within
    // the year; all three name columns are empty when the dates match no such span.
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<QString>("abbreviazione");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("nomeBreve");
    QTest::newRow("year") << "20240101"
                          << "20241231"
                          << "2024Y01"
                          << "2024"
                          << "2024";
    // July to December is six months and gets S02, the second half. The letter depends on both
    // ends: the same start with an end in September gives Q03.
    QTest::newRow("second half, not a quarter") << "20240701"
                                                << "20241231"
                                                << "2024S02"
                                                << "2. Semester 2024"
                                                << "2.Sem 2024";
    QTest::newRow("quarter") << "20240701"
                             << "20240930"
                             << "2024Q03"
                             << "3. Quarter 2024"
                             << "3.Quart 2024";
    QTest::newRow("leap February") << "20080201"
                                   << "20080229"
                                   << "2008M02"
                                   << "February 2008"
                                   << "Feb 2008";
    // In 2008 February ends on the 29th, so a range ending on the 28th is no whole month and gets
    // no name.
    QTest::newRow("February cut short") << "20080201"
                                        << "20080228"
                                        << ""
                                        << ""
                                        << "";
    // Two whole months do not form a named span, and these two also lie in different years.
    QTest::newRow("over the year end") << "20091201"
                                       << "20100131"
                                       << ""
                                       << ""
                                       << "";
    // A missing end leaves nothing to measure, so there is no name, although CreaString_Periodo
    // must still return a text.
    QTest::newRow("open end") << "20240101"
                              << ""
                              << ""
                              << ""
                              << "";
}

void DatiSelezionaPeriodoTest::namesOfAPeriod()
{
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    DatiSelezionaPeriodo p;
    // The dates are written straight into the fields, which leaves periodoSpecificato off, as the
    // first checks need.
    p.csPeriodo_DataInizio = inizio;
    p.csPeriodo_DataFine = fine;
    // Not chosen: no names at all.
    QCOMPARE(p.AbbrevPeriodo_Get(), QString());
    QCOMPARE(p.CreaString_PeriodoEsatto(false, nullptr), QString());
    QCOMPARE(p.CreaString_Periodo(), QString());
    // Marks the period as chosen because it has a date; the "open end" row shows that one of the
    // two is enough.
    p.SetPeriodo_IfDatePeriodo();
    QTEST(p.AbbrevPeriodo_Get(), "abbreviazione");
    QTEST(p.CreaString_PeriodoEsatto(false, nullptr), "nome");
    QTEST(p.CreaString_PeriodoEsatto(true, nullptr), "nomeBreve");
    // This text must exist for any chosen period, including the rows for which the exact name is
    // empty.
    QVERIFY(!p.CreaString_Periodo().isEmpty());
}

void DatiSelezionaPeriodoTest::dateTestsAndEquality()
{
    DatiSelezionaPeriodo p;
    // A period that was not chosen sets no limit: every date tested against it counts as inside,
    // and none as before it.
    QVERIFY(p.DataEntro_Periodo(QStringLiteral("19000101")));
    QVERIFY(!p.DataPrima_Periodo(QStringLiteral("19000101")));
    p.SetPeriodo(QStringLiteral("20240101"), QStringLiteral("20241231"));
    // The last day belongs to the period, so 20241231 is inside and only 20250101 lies beyond it.
    QVERIFY(p.DataEntro_Periodo(QStringLiteral("20241231")));
    QVERIFY(!p.DataEntro_Periodo(QStringLiteral("20250101")));
    QVERIFY(p.DataPrima_Periodo(QStringLiteral("20231231")));
    QVERIFY(p.DataOltre_Periodo(QStringLiteral("20250101")));
    QVERIFY(!p.DataOltre_Periodo(QStringLiteral("20241231")));
    // The empty date sorts before every date.
    QVERIFY(p.DataPrima_Periodo(QString()));

    DatiSelezionaPeriodo altro = p;
    // Frequency, id and description take no part in the comparison, so code that must notice a
    // change in them cannot rely on ==. The sort field changed further down does count.
    altro.intFrequency = 3;
    altro.csPeriodID = QStringLiteral("2");
    altro.csDescrizioneParametri = QStringLiteral("x");
    QVERIFY(altro == p);
    altro.ncdCampoPerSort = 1000;
    QVERIFY(altro != p);
}

void DatiSelezionaPeriodoTest::wholePeriodFromAnother()
{
    DatiSelezionaPeriodo altro;
    DatiSelezionaPeriodo p;
    // The other period is not chosen, so there is nothing to take over: the call returns false and
    // p stays not chosen.
    QVERIFY(!p.SetPeriodoComplessivo(altro, true));
    QVERIFY(!p.periodoSpecificato);

    altro.SetPeriodo(QStringLiteral("20230301"), QStringLiteral("20240630"));
    // With false the start is taken as it is, 20230301, and not moved to the beginning of the
    // year.
    QVERIFY(p.SetPeriodoComplessivo(altro, false));
    QCOMPARE(p.GetDataInizio(), QStringLiteral("20230301"));

    // A chosen period takes the years of the other one, not its own.
    DatiSelezionaPeriodo scelto;
    // These dates lie far from those of altro, so anything left of them in the result would be
    // seen. The result runs from the first day of 2023 to the last day of 2024.
    scelto.SetPeriodo(QStringLiteral("20100505"), QStringLiteral("20100606"));
    QVERIFY(scelto.SetPeriodoComplessivo(altro, true));
    QCOMPARE(scelto.GetDataInizio(), QStringLiteral("20230101"));
    QCOMPARE(scelto.GetDataFine(), QStringLiteral("20241231"));

    // Widens each side to its own calendar year: March 2023 goes back to 1 January 2023, June 2024
    // forward to 31 December 2024. A range over two years thus stays a range over two years.
    const DatiSelezionaPeriodo anno = altro.GetAnnoCompleto();
    QCOMPARE(anno.GetDataInizio(), QStringLiteral("20230101"));
    QCOMPARE(anno.GetDataFine(), QStringLiteral("20241231"));
}

void DatiSelezionaPeriodoTest::spanOfPieces()
{
    DatiSelezionaPeriodo p;
    // The flag is not set here, yet the span computed from these dates comes back as chosen.
    p.csPeriodo_DataInizio = QStringLiteral("20240115");
    p.csPeriodo_DataFine = QStringLiteral("20240520");
    // The quarters are 15 January to 31 March and 1 April to 30 June. The second contains 20 May,
    // so the span ends with it on 20240630, while the start keeps its day.
    const DatiSelezionaPeriodo span = p.GetPeriodoComplessivo(3, 36);
    QVERIFY(span.periodoSpecificato);
    QCOMPARE(span.GetDataInizio(), QStringLiteral("20240115"));
    QCOMPARE(span.GetDataFine(), QStringLiteral("20240630"));
    // The second argument limits the number of pieces: two months from 15 January end on 29
    // February, although the range itself goes on to May.
    QCOMPARE(p.GetPeriodoComplessivo(1, 2).GetDataFine(), QStringLiteral("20240229"));
    // With a limit of 0 no piece is laid out and the end stays at the range's own 20240520.
    QCOMPARE(p.GetPeriodoComplessivo(1, 0).GetDataFine(), QStringLiteral("20240520"));
}

void DatiSelezionaPeriodoTest::accountingPeriodOfAFile()
{
    // Without an accounting object the result is a period that is not chosen, so callers can pass
    // null.
    QCOMPARE(DatiSelezionaPeriodo::GetPeriodoConta(nullptr, false).periodoSpecificato, false);

    OpzioniCreaCartella o(CartellaAppDes(100, 100, 100));
    o.lingua = QLocale(QLocale::English);
    KivCartella cartella(o);
    cartella.SetKivAction(GruppiApplicazioni::CreaKivAction(&cartella, o));
    QVERIFY(cartella.CreateAllDataUnits(o));
    // The cast gives null if the action is of another kind, so it is checked before its basic data
    // is used.
    auto* conta = dynamic_cast<ContBase*>(cartella.GetKivAction());
    QVERIFY(conta);

    // With no dates in the basic data and no rows the period is still marked as chosen, but both
    // of its sides are open.
    DatiSelezionaPeriodo vuoto = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    QVERIFY(vuoto.periodoSpecificato);
    QCOMPARE(vuoto.GetDataInizio(), QString());
    QCOMPARE(vuoto.GetDataFine(), QString());

    conta->datiBaseConta.DataInizio = QStringLiteral("20240101");
    conta->datiBaseConta.DataFine = QStringLiteral("20241231");
    KDTabDati* mov = cartella.GetTabDati(103);
    QVERIFY(mov);
    RigaList* righe = mov->GetRigheMap(RigaList::ListaBase);
    // Rows without any date leave an open start open.
    TipoRiga soloTesto;
    // The row has text but no field 1010, the one that holds the date in the rows further down.
    soloTesto.contDati.CampoDatiSet(1012, QStringLiteral("note"));
    righe->AddRiga(soloTesto, true);
    // The flag decides what becomes of an open start: with true it stays empty, with false the
    // date of the basic data takes its place.
    QCOMPARE(DatiSelezionaPeriodo::GetPeriodoConta(conta, true).GetDataInizio(), QString());
    QCOMPARE(DatiSelezionaPeriodo::GetPeriodoConta(conta, false).GetDataInizio(),
        QStringLiteral("20240101"));
    righe->clear();
    // An empty row is no transaction: it neither opens the start nor dates it.
    righe->AddRiga(TipoRiga(), true);
    // The rows are out of order on purpose: the earliest date is in the second and the latest in
    // the third, so the whole list has to be searched.
    for (const char* data : { "20240315", "20230601", "20250102" }) {
        TipoRiga riga;
        riga.contDati.CampoDatiSet(1010, QLatin1String(data));
        righe->AddRiga(riga, true);
    }
    const DatiSelezionaPeriodo periodo = DatiSelezionaPeriodo::GetPeriodoConta(conta, true);
    // The rows reach beyond the basic data on both sides, and their dates win: 20230601 and
    // 20250102 instead of 20240101 and 20241231.
    QCOMPARE(periodo.GetDataInizio(), QStringLiteral("20230601"));
    QCOMPARE(periodo.GetDataFine(), QStringLiteral("20250102"));

    // A row with data but no date opens the start.
    TipoRiga senzaData;
    senzaData.contDati.CampoDatiSet(1000, QStringLiteral("x"));
    righe->AddRiga(senzaData, true);
    // An undated row with content hides how early the transactions begin, so 20230601 no longer
    // counts and the start falls back to the basic data.
    QCOMPARE(DatiSelezionaPeriodo::GetPeriodoConta(conta, false).GetDataInizio(),
        QStringLiteral("20240101"));
    // Rows after it still date the end.
    TipoRiga tardi;
    tardi.contDati.CampoDatiSet(1010, QStringLiteral("20260110"));
    righe->AddRiga(tardi, true);
    // The search must not stop at the undated row: the last row moves the end from 20250102 to
    // 20260110.
    const DatiSelezionaPeriodo aperto = DatiSelezionaPeriodo::GetPeriodoConta(conta, false);
    QCOMPARE(aperto.GetDataInizio(), QStringLiteral("20240101"));
    QCOMPARE(aperto.GetDataFine(), QStringLiteral("20260110"));
}

KIVARA_REGISTER_TEST(DatiSelezionaPeriodoTest)
#include "tst_datiselezionaperiodo.moc"
