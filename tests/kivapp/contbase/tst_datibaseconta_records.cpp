/*
 * Checks that the parameter records of the accounting dialogs keep their field numbers when
 * converted to a ContCampo and back, what InitValues clears and what it leaves, and which id and
 * name the customer and supplier records report. The conversion test is driven by a table: a row
 * names a kind of record, a base and the expected numbers, recordCompilato builds a filled record
 * of that kind, and numeriUsati lists the numbers it wrote. The rows run at base 0 and at base
 * 500, so a field written without its base shows up as a wrong number.
 */
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/fornitori_parametri.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"

#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A record with every numbered field set to a value that is stored.
std::unique_ptr<ParametriDlgCC> recordCompilato(const QString& tipo)
{
    // Names other than "periodo" and "scheda" fall through to the customer record at the end, so a
    // mistyped name in the data table shows up as a mismatch of numbers rather than as a missing
    // record.
    if (tipo == QLatin1String("periodo")) {
        auto p = std::make_unique<DatiSelezionaPeriodo>();
        p->lastPage = 1;
        p->periodoSpecificato = true;
        p->csPeriodo_DataInizio = QStringLiteral("20240101");
        p->csPeriodo_DataFine = QStringLiteral("20241231");
        return p;
    }
    if (tipo == QLatin1String("scheda")) {
        auto p = std::make_unique<SchedaConto_Parametri>();
        p->lastPage = 1;
        p->ancheSenzaMovimento = true;
        p->ordinaAlfabetico = true;
        p->csConto = QStringLiteral("1000");
        // The period nested in the card writes its own fields 1100 higher: its 1 and 20 to 23
        // become the 1101 and 1120 to 1123 in the expected list of the card.
        p->periodo.lastPage = 3;
        p->periodo.periodoSpecificato = true;
        p->periodo.csPeriodo_DataInizio = QStringLiteral("20240101");
        p->periodo.csPeriodo_DataFine = QStringLiteral("20241231");
        return p;
    }
    auto p = std::make_unique<Clienti_Parametri>();
    p->lastPage = 1;
    p->csGruppo = QStringLiteral("DEB");
    p->filtraSingoloConto = true;
    p->csSingoloConto = QStringLiteral("1100");
    p->filtraSingoloDocumento = true;
    p->csSingoloDocumento = QStringLiteral("7");
    p->csTestoRegistrazioniPagamento = QStringLiteral("Paid %1");
    p->autoCompleteInvoiceDataIsDisabled = true;
    p->removeGroupbyCustomer = true;
    p->csArrotondamentoFatturaDivisaBase = QStringLiteral("0.05");
    return p;
}

// Walks the map from 0 until GetNcd_Next answers 0 again. The numbers are sorted so that the
// comparison does not depend on the order of the walk.
QList<int> numeriUsati(const ContCampo& campi)
{
    QList<int> out;
    for (int ncd = campi.GetNcd_Next(0); ncd != 0; ncd = campi.GetNcd_Next(ncd))
        out.append(ncd);
    std::sort(out.begin(), out.end());
    return out;
}

// Works on its own copy of the list, so one list serves both bases: 1, 20 at base 500 gives 501,
// 520.
QList<int> spostati(QList<int> numeri, int base)
{
    for (int& n : numeri)
        n += base;
    return numeri;
}

} // namespace

// The class is declared in a source file, so the moc output for it has to be included at the end,
// after the declaration.
class DatiBaseContaRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void numberedFields_data();
    void numberedFields();
    void resetKeepsWhatItShould();
    void sideOfCustomerRecords();
};

void DatiBaseContaRecordsTest::numberedFields_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("base");
    QTest::addColumn<QList<int>>("numeri");

    // Numbers at base 0, kept in ascending order because they are compared with the sorted result
    // of numeriUsati.
    const QList<int> periodo { 1, 20, 21, 22, 23 };
    const QList<int> scheda { 1, 1001, 1002, 1003, 1004, 1005, 1008, 1101, 1120, 1121, 1122, 1123 };
    QList<int> clienti { 1 };
    for (int n = 20; n <= 35; ++n)
        clienti.append(n);

    for (int base : { 0, 500 }) {
        const QByteArray b = QByteArray::number(base);
        QTest::newRow(QByteArray("period " + b).constData())
            << "periodo" << base << spostati(periodo, base);
        QTest::newRow(QByteArray("account card " + b).constData())
            << "scheda" << base << spostati(scheda, base);
        QTest::newRow(QByteArray("customers " + b).constData())
            << "clienti" << base << spostati(clienti, base);
    }
}

// Written at its base, every numbered field lands on its number and reads
// back into a fresh record as the same map.
void DatiBaseContaRecordsTest::numberedFields()
{
    QFETCH(QString, tipo);
    QFETCH(int, base);
    QFETCH(QList<int>, numeri);

    const auto scritto = recordCompilato(tipo);
    ContCampo campi;
    scritto->ConvertTo_ContCampo(campi, base);
    QCOMPARE(numeriUsati(campi), numeri);

    // The factory is used again to get the right type, and InitValues then clears the filled
    // values. Without that reset a field which the reading skipped could still hold the expected
    // value and the final comparison would pass.
    auto letto = recordCompilato(tipo);
    letto->InitValues();
    letto->ConvertFrom_ContCampo(campi, base);
    ContCampo riscritto;
    letto->ConvertTo_ContCampo(riscritto, base);
    QVERIFY(riscritto.ContentIsSame(campi));
}

void DatiBaseContaRecordsTest::resetKeepsWhatItShould()
{
    DatiSelezionaPeriodo periodo;
    periodo.csPeriodID = QStringLiteral("4");
    periodo.intFrequency = 3;
    periodo.periodoSpecificato = true;
    periodo.csDescrizioneParametri = QStringLiteral("Q4");
    periodo.InitValues();
    QCOMPARE(periodo.csPeriodID, QStringLiteral("4"));
    QCOMPARE(periodo.intFrequency, 0);
    QVERIFY(!periodo.periodoSpecificato);
    QVERIFY(periodo.csDescrizioneParametri.isEmpty());
    QCOMPARE(periodo.ncdCampoPerSort, 1010);

    SchedaConto_Parametri scheda;
    QVERIFY(scheda.conFinePagina);
    QCOMPARE(scheda.nrVistaSelezionata, -1);
    scheda.usaTestoInputConti = true;
    scheda.csTestoInputConti = QStringLiteral("10*");
    scheda.csConto = QStringLiteral("1000");
    // The 0 differs from the reset value 3, so the check below cannot pass unless InitValues
    // writes the field.
    scheda.lineeMinSez = 0;
    scheda.periodo.periodoSpecificato = true;
    scheda.InitValues();
    QVERIFY(scheda.usaTestoInputConti);
    QCOMPARE(scheda.csTestoInputConti, QStringLiteral("10*"));
    QVERIFY(scheda.csConto.isEmpty());
    QCOMPARE(scheda.lineeMinSez, 3);
    QVERIFY(!scheda.periodo.periodoSpecificato);

    Fornitori_Parametri fornitori;
    fornitori.csGruppo = QStringLiteral("CRED");
    fornitori.csTerzoTermineRichiamoInGiorni = 5;
    fornitori.journalParam.maxNrAnniPrecedenti = 9;
    fornitori.InitValues();
    QVERIFY(fornitori.csGruppo.isEmpty());
    QCOMPARE(fornitori.csTerzoTermineRichiamoInGiorni, 30);
    // The journal parameters nested in the supplier record are reset along with it, the 9 years
    // set above going back to 2.
    QVERIFY(fornitori.journalParam.includiAnnoPrecedente);
    QCOMPARE(fornitori.journalParam.maxNrAnniPrecedenti, 2);
}

void DatiBaseContaRecordsTest::sideOfCustomerRecords()
{
    const Clienti_Parametri clienti;
    const Fornitori_Parametri fornitori;
    const ClientiFornitori_Parametri entrambi;
    // Asking through a reference to the base class proves that the supplier answers are virtual
    // overrides; otherwise PARAMCUSTOMERSSUPPLIERS would come back.
    const ClientiFornitori_Parametri& perRiferimento = fornitori;
    QCOMPARE(clienti.GetId(), QStringLiteral("PARAMCUSTOMERS"));
    QCOMPARE(perRiferimento.GetId(), QStringLiteral("PARAMSUPPLIERS"));
    QCOMPARE(entrambi.GetId(), QStringLiteral("PARAMCUSTOMERSSUPPLIERS"));
    QCOMPARE(clienti.GetName(), QStringLiteral("Parametri clienti"));
    QCOMPARE(perRiferimento.GetName(), QStringLiteral("Parametri fornitori"));
    QCOMPARE(entrambi.GetName(), QStringLiteral("Parametri clienti e fornitori"));
}

KIVARA_REGISTER_TEST(DatiBaseContaRecordsTest)

#include "tst_datibaseconta_records.moc"
