#include "base/document/ipreferiti.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/doppiaba/doppiabasestampa2jccreator.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

ReportBilancioPerGruppi_Parametri& opzioniDi(DoppiaBaseStampa2JCCreator& c)
{
    return static_cast<ReportBilancioPerGruppi_Parametri&>(*c.GetParametriDlg());
}

} // namespace

// The statement with groups as the preview and the file export drive it.
class DoppiaBaseStampa2JCCreatorTest : public QObject
{
    Q_OBJECT

private slots:
    void orientationFromTheStyle_data();
    void orientationFromTheStyle();
    void chartWithSectionsLaysOutToPdf();
    void favouritesTitlePeriodAndNoDialog();
    void documentGoneIsAnnounced();
};

void DoppiaBaseStampa2JCCreatorTest::orientationFromTheStyle_data()
{
    QTest::addColumn<QString>("orientamento");
    QTest::addColumn<QString>("automatico");
    QTest::addColumn<int>("atteso");
    QTest::newRow("landscape") << "landscape"
                               << "" << 1;
    QTest::newRow("portrait") << "portrait"
                              << "landscape" << 2;
    QTest::newRow("auto landscape") << "auto"
                                    << "landscape" << 1;
    QTest::newRow("auto portrait") << "auto"
                                   << "portrait" << 2;
    QTest::newRow("auto not yet chosen") << "auto"
                                         << "" << 2;
    QTest::newRow("empty") << ""
                           << "" << 2;
}

void DoppiaBaseStampa2JCCreatorTest::orientationFromTheStyle()
{
    QFETCH(QString, orientamento);
    QFETCH(QString, automatico);
    QFETCH(int, atteso);
    BilancioBooks b;
    QVERIFY(b.valido());
    DoppiaBaseStampa2JCCreator creator(b.motore->GetContDoppia());
    opzioniDi(creator).parametriStile.csOrientamento = orientamento;
    opzioniDi(creator).parametriStile.csOrientamentoAuto = automatico;
    QCOMPARE(creator.OrientamentoPagina(), atteso);
}

void DoppiaBaseStampa2JCCreatorTest::chartWithSectionsLaysOutToPdf()
{
    RegionalSetup regione(QStringLiteral("en_US"));
    BilancioBooks b;
    QVERIFY(b.valido());
    b.chart();
    b.post("20260110", "1000", "4000", "500");
    b.post("20260111", "3000", "1000", "200");
    ContDoppia* doppia = b.motore->GetContDoppia();
    doppia->BilReportSezioniDoppia_InizializzaColSezioni_Riempi();
    doppia->BilReportSezioniDoppia_InizializzaColSezioni_Semplifica();
    b.motore->RicalcolaTutto();
    DoppiaBaseStampa2JCCreator creator(doppia);
    opzioniDi(creator).csIntestazione1 = QStringLiteral("Grouped Books");
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
    QVERIFY(creator.GetErrori().isEmpty());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grouped.pdf"));
    QVERIFY(Report::ReportExporterTool(doc, sheet, nullptr).ExportPdf(path));
    const QString testo = PdfTest::pdfText(path);
    for (const char* atteso : { "Grouped Books", "Account 1000", "Account 4000", "300.00" })
        QVERIFY2(testo.contains(QLatin1String(atteso)),
            qPrintable(atteso + QStringLiteral("\n") + testo));
}

void DoppiaBaseStampa2JCCreatorTest::favouritesTitlePeriodAndNoDialog()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    ContDoppia* doppia = b.motore->GetContDoppia();
    IPreferiti preferiti = doppia->BilReportSezioniDoppiaJC_Preferiti();
    DoppiaBaseStampa2JCCreator primo(doppia);
    opzioniDi(primo).csIntestazione2 = QStringLiteral("Kept");
    QVERIFY(primo.GetParametri(preferiti, QStringLiteral("Mine")));
    DoppiaBaseStampa2JCCreator secondo(doppia);
    QVERIFY(secondo.SetParametri(preferiti, QStringLiteral("Mine")));
    QCOMPARE(opzioniDi(secondo).csIntestazione2, QStringLiteral("Kept"));
    QVERIFY(!secondo.SetParametri(preferiti, QStringLiteral("Missing")));
    QCOMPARE(secondo.PreferitoInUso(), QStringLiteral("Mine"));

    QString id = QStringLiteral("Mine");
    QVERIFY(!secondo.ModificaPreferito(preferiti, id, nullptr));
    QCOMPARE(secondo.TitoloReport(), QString());
    DatiSelezionaPeriodo periodo;
    periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    periodo.periodoSpecificato = true;
    secondo.SetPeriodo(periodo);
    QCOMPARE(secondo.GetPeriodo().GetDataFine(), QStringLiteral("20260630"));
    QCOMPARE(
        opzioniDi(secondo).paramContiPeriodo.periodo.GetDataFine(), QStringLiteral("20260630"));
}

void DoppiaBaseStampa2JCCreatorTest::documentGoneIsAnnounced()
{
    BilancioBooks b;
    QVERIFY(b.valido());
    DoppiaBaseStampa2JCCreator creator(b.motore->GetContDoppia());
    QSignalSpy andato(&creator, &IReportCreator::sourceDataDeleted);
    b.cartella.reset();
    b.motore = nullptr;
    QCOMPARE(andato.count(), 1);
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(!creator.CreaDocumento(&doc, &sheet, QSizeF(), QtMarginsF { 0, 0, 0, 0 }));
}

KIVARA_REGISTER_TEST(DoppiaBaseStampa2JCCreatorTest)
#include "tst_doppiabasestampa2jccreator.moc"
