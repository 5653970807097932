#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QDomElement>
#include <QTest>

class DatiSelezionaPeriodoTest : public QObject
{
    Q_OBJECT

private slots:
    void xmlWritesTheFieldsAsTheyAre();
    void optionsFromMap_data();
    void optionsFromMap();
};

void DatiSelezionaPeriodoTest::xmlWritesTheFieldsAsTheyAre()
{
    // A period not chosen still carries its dates and id through XML.
    DatiSelezionaPeriodo scritto;
    scritto.csPeriodo_DataInizio = QStringLiteral("20240101");
    scritto.csPeriodo_DataFine = QStringLiteral("20240331");
    scritto.csPeriodID = QStringLiteral("2");
    scritto.intFrequency = -7;
    scritto.ncdCampoPerSort = 1031;
    const QDomNode xml = scritto.ToXml();
    QCOMPARE(xml.toElement().tagName(), QStringLiteral("DatiSelezionaPeriodo"));
    QStringList nomi;
    for (QDomElement e = xml.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomi.append(e.tagName());
    QCOMPARE(nomi,
        QStringList({ "intFrequency", "csPeriodID", "csPeriodo_DataFine", "csPeriodo_DataInizio",
            "ncdCampoPerSort", "periodoSpecificato", "ParametriDlgCC_default" }));

    DatiSelezionaPeriodo letto;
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
    QCOMPARE(letto.csPeriodID, QStringLiteral("2"));
}

void DatiSelezionaPeriodoTest::optionsFromMap_data()
{
    QTest::addColumn<QStringList>("chiavi");
    QTest::addColumn<bool>("specificato");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    // Before: chosen, 20230101 to 20231231.
    QTest::newRow("only period_all") << QStringList({ "period_all=" }) << false << "20230101"
                                     << "20231231";
    QTest::newRow("no keys") << QStringList() << true << "20230101"
                             << "20231231";
    QTest::newRow("empty begin keeps the dates")
        << QStringList({ "period_begin=" }) << true << "20230101"
        << "20231231";
    QTest::newRow("dates given") << QStringList(
        { "period_begin=2024-02-01", "period_end=2024-02-29" })
                                 << true << "20240201"
                                 << "20240229";
    QTest::newRow("a date wins over period_all")
        << QStringList({ "period_all=", "period_end=2024-06-30" }) << true << "20230101"
        << "20240630";
}

void DatiSelezionaPeriodoTest::optionsFromMap()
{
    QFETCH(QStringList, chiavi);
    QFETCH(bool, specificato);
    QFETCH(QString, inizio);
    QFETCH(QString, fine);

    QMap<QString, QString> valori;
    for (const QString& c : chiavi)
        valori.insert(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
    DatiSelezionaPeriodo p;
    p.periodoSpecificato = true;
    p.csPeriodo_DataInizio = QStringLiteral("20230101");
    p.csPeriodo_DataFine = QStringLiteral("20231231");
    p.csPeriodID = QStringLiteral("3");
    p.ConvertFrom_Map(valori);
    QCOMPARE(p.periodoSpecificato, specificato);
    QCOMPARE(p.csPeriodo_DataInizio, inizio);
    QCOMPARE(p.csPeriodo_DataFine, fine);
    QCOMPARE(p.csPeriodID, QStringLiteral("3"));
}

KIVARA_REGISTER_TEST(DatiSelezionaPeriodoTest)
#include "tst_datiselezionaperiodo.moc"
