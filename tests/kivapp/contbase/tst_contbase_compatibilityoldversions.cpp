// The conversions that bring accounting files of older program versions up
// to date after reading, on real new documents made to look old: columns
// taken away, versions set as a reader would.
#include "base/document/kivcartellareader.h"
#include "base/storage/kivcartmgr.h"
#include "base/storage/storagetype.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "system/hashcalcola.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QDomDocument>
#include <QTest>

namespace {

// An accounting file as a program of the given versions left it (H the
// highest that saved it, L the last), with the document manager the
// template documents are made by.
struct FileVecchio
{
    // The document is made new, with today's columns; only the two version marks are old. A test
    // that needs an old structure removes columns afterwards.
    FileVecchio(const QString& massima, const QString& ultima,
        const OpzioniCreaCartella& opzioni = LibroContabile::opzioniDoppiaIva())
        : libro(opzioni)
    {
        // Set before any conversion runs, because the conversions make their template documents
        // through this manager.
        gestori.set(&documenti);
        if (libro.cartella) {
            KivCartellaReader lettore(*libro.cartella);
            lettore.SetVersioneMassima(massima);
            lettore.SetVersioneUltimoSalvataggio(ultima);
        }
    }

    // Null when the document could not be made, so tests check it before using anything else.
    ContBase* motore() const { return libro.motore; }
    KivCartella* cartella() const { return libro.cartella.get(); }

    // The order of the members matters. They are destroyed in reverse, so gestori, which was given
    // the address of documenti, goes first and the document goes last.
    LibroContabile libro;
    KivCartMgr documenti;
    ScopedManagers gestori;
};

// Used by the tests that work on tabCambi; everything but the document type is as in the default
// options.
OpzioniCreaCartella multiDivisa()
{
    OpzioniCreaCartella opzioni = LibroContabile::opzioniDoppiaIva();
    opzioni.tipo = CartellaAppDes(100, 130, 130);
    return opzioni;
}

// Every table's columns and views, and the system keys, as one text.
QString structure(KivCartella* cartella)
{
    // Compared before and after a conversion, this shows a column or view that was added, moved or
    // hidden, and a changed key. The rows of the other tables and values such as hashMethod are
    // not part of it, so tests check those on their own.
    QString testo;
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, true)) {
        QDomDocument doc;
        doc.appendChild(tabella->GetVisteList().ToXml());
        testo += doc.toString();
    }
    const RigaList& chiavi = *cartella->SysKey_GetUnit()->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < chiavi.count(); ++i) {
        // The bar after each field keeps neighbours apart: without it "a" and "bc" would give the
        // same text as "ab" and "c".
        const TipoRiga* r = chiavi.at(i);
        for (const int ncd : { 32010, 32011, 32012, 32013, 32020 })
            testo += r->CampoDatiGetString(ncd) + QLatin1Char('|');
    }
    return testo;
}

// Returns -1 for a column that is not in the list. In the tests that compare a column with its
// neighbour plus one, a missing neighbour would give 0, so such a check holds only if the column
// stands first.
int positionOf(const ColonnaList& lista, int ncd)
{
    for (int i = 0; i < lista.length(); ++i)
        if (lista.GetColonnaAtPosition(i).GetNrCampoDati() == ncd)
            return i;
    return -1;
}

// Removes the column through the container of all views, so that ExistColonna and the field list
// no longer know it, as in a file that never had it.
void removeColumn(KDTabDati* tabella, int ncd)
{
    tabella->GetVisteList().RemoveColonna(ncd);
}

// An unset key gives an empty text, which the tests use as proof that nothing was written.
QString favourite(KivCartella* cartella, const QString& lista)
{
    QString valore;
    cartella->SysKey_GetUnit()
        ->GetRigheMap(RigaList::ListaBase)
        ->SysKey_GetValue(valore, QStringLiteral("PREFERITI"), lista, QString());
    return valore;
}

// Here the value comes last, while SysKey_SetValue takes it first, before the parts of the key.
void setFavourite(KivCartella* cartella, const QString& lista, const QString& valore)
{
    cartella->SysKey_GetUnit()
        ->GetRigheMap(RigaList::ListaBase)
        ->SysKey_SetValue(valore, QStringLiteral("PREFERITI"), lista, QString());
}

} // namespace

// Some tests call VerifyLettoTutto_AggiornaValori, which picks the steps by version as after
// reading. Others call one ConversioneVersione function alone, so that a failure points to that
// step.
class ContBaseCompatibilityOldVersionsTest : public QObject
{
    Q_OBJECT

private slots:
    void upToDateFileIsNotChanged();
    void columnsFromTheTemplateOnceAndInPlace();
    void columnWithoutItsNeighbourGoesToTheEnd();
    void vatTaxableSign_data();
    void vatTaxableSign();
    void secureHashUnlessLocked();
    void favouritesOfVersion6_data();
    void favouritesOfVersion6();
    void historyViewOfTheRates();
    void reminderTermsAndInvoiceColumns();
    void creditCardColumns();
    void oldVersionConversionsAddTheCreditCardColumns();
    void incompatibleIndirectRates_data();
    void incompatibleIndirectRates();
    void missingTablesAreSkipped();
    void version400AmountTypeFromTheVatCode();
    void version400PeriodAndCostCentreColumns_data();
    void version400PeriodAndCostCentreColumns();
};

void ContBaseCompatibilityOldVersionsTest::upToDateFileIsNotChanged()
{
    FileVecchio file(QStringLiteral("8.0.6"), QStringLiteral("8.0.6"));
    QVERIFY(file.motore());
    // The Md5 hash and the removed column are bait: in an older file the conversions would change
    // the hash method and put columns back. At 8.0.6 both must stay as they are.
    file.cartella()->GetDatiBase().hashMethod = static_cast<int>(QCryptographicHash::Md5);
    removeColumn(file.motore()->tabMov, 1032);
    const QString prima = structure(file.cartella());
    file.motore()->VerifyLettoTutto_AggiornaValori();
    QCOMPARE(structure(file.cartella()), prima);
    QCOMPARE(file.cartella()->GetDatiBase().hashMethod, int(QCryptographicHash::Md5));
}

void ContBaseCompatibilityOldVersionsTest::columnsFromTheTemplateOnceAndInPlace()
{
    // An empty version is older than every release: every step runs.
    FileVecchio file { QString(), QString() };
    QVERIFY(file.motore());
    KDTabDati* conti = file.motore()->tabConti;
    KDTabDati* mov = file.motore()->tabMov;
    // Each of the three has a fixed place to return to: 1021 after 1012, 1032 after 1027 and 1110
    // after 1111.
    removeColumn(conti, 1021);
    removeColumn(mov, 1032);
    removeColumn(mov, 1110);
    file.motore()->VerifyLettoTutto_AggiornaValori();

    const ColonnaList campi = conti->GetVisteList().GetListaCampi();
    QCOMPARE(positionOf(campi, 1021), positionOf(campi, 1012) + 1);
    // Visibility is set view by view: the column returns hidden in the table's own columns but
    // must be shown in view 18.
    QVERIFY(!conti->GetColonna(1021).IsVisible());
    QVERIFY(conti->GetVisteList().GetVista(18).GetColonnaByNcd(1021).IsVisible());
    const ColonnaList movimenti = mov->GetVisteList().GetListaCampi();
    QCOMPARE(positionOf(movimenti, 1032), positionOf(movimenti, 1027) + 1);
    QCOMPARE(positionOf(movimenti, 1110), positionOf(movimenti, 1111) + 1);
    for (KDTabDati* t : { file.motore()->tabRiassuntoIva, file.motore()->tabSchedaConto })
        QVERIFY(t->ExistColonna(1110));

    // A second reading finds nothing to add.
    const QString dopo = structure(file.cartella());
    // Comparing the whole structure also catches a column, view or key that the second run would
    // double.
    file.motore()->VerifyLettoTutto_AggiornaValori();
    QCOMPARE(structure(file.cartella()), dopo);
    // The template documents are gone with their conversions.
    QCOMPARE(file.documenti.GetListaCartelle().count(), 0);
}

void ContBaseCompatibilityOldVersionsTest::columnWithoutItsNeighbourGoesToTheEnd()
{
    FileVecchio file(QStringLiteral("5.0.0"), QStringLiteral("5.0.0"));
    QVERIFY(file.motore());
    KDTabDati* conti = file.motore()->tabConti;
    // 1042 is the neighbour by which 1017 would be placed. With both gone there is no place to
    // look up, and the column must still be added.
    removeColumn(conti, 1017);
    removeColumn(conti, 1042);
    ContBase_CompatibilityOldVersions::ConversioneVersione5(file.motore());
    const ColonneVisteContainer& viste = conti->GetVisteList();
    // Checked in the field list and in view 1, since each has its own order. The last position is
    // length() - 1.
    QCOMPARE(positionOf(viste.GetListaCampi(), 1017), viste.GetListaCampi().length() - 1);
    const ColonnaList base = viste.GetVista(1);
    QCOMPARE(positionOf(base, 1017), base.length() - 1);
    QVERIFY(!conti->GetColonna(1017).IsVisible());
}

void ContBaseCompatibilityOldVersionsTest::vatTaxableSign_data()
{
    QTest::addColumn<QString>("ultima");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<QString>("imponibile");
    QTest::addColumn<int>("protezione");
    QTest::addColumn<QString>("atteso");
    // A code with a leading minus needs a negative taxable amount, so 100.00 becomes -100.00.
    QTest::newRow("minus code") << "5.0.4"
                                << "-V8"
                                << "100.00" << 0 << "-100.00";
    // The sign is set, not turned: an amount that is already negative stays, so converting twice
    // does no harm to it.
    QTest::newRow("already negative") << "5.0.4"
                                      << "-V8"
                                      << "-100.00" << 0 << "-100.00";
    // An empty amount stays empty and does not become a zero.
    QTest::newRow("empty") << "5.0.4"
                           << "-V8"
                           << "" << 0 << "";
    // A row with protection 2 keeps its amount even though the code would ask for a change.
    QTest::newRow("locked row") << "5.0.4"
                                << "-V8"
                                << "100.00" << 2 << "100.00";
    QTest::newRow("code without minus") << "5.0.4"
                                        << "V8"
                                        << "100.00" << 0 << "100.00";
    // The upper limit: a file last saved by 5.0.5 is no longer converted, while 5.0.4 still is.
    QTest::newRow("saved by 5.0.5") << "5.0.5"
                                    << "-V8"
                                    << "100.00" << 0 << "100.00";
}

void ContBaseCompatibilityOldVersionsTest::vatTaxableSign()
{
    QFETCH(QString, ultima);
    QFETCH(QString, codice);
    QFETCH(QString, imponibile);
    QFETCH(int, protezione);
    QFETCH(QString, atteso);
    // The highest version is the same for all the cases, so only the version of the last save can
    // tell 5.0.4 from 5.0.5.
    FileVecchio file(QStringLiteral("6.0.0"), ultima);
    QVERIFY(file.motore());
    KDTabDati* mov = file.motore()->tabMov;
    LibroContabile::svuota(mov);
    // Built by hand because the protection has to be on the row before it is added.
    TipoRiga riga;
    riga.CampoDatiSet(1111, codice);
    riga.CampoDatiSet(1100, imponibile);
    riga.protezione = TipoRiga::TipoProtezione(protezione);
    mov->GetRigheMap(RigaList::ListaBase)->AddRiga(riga, true);
    ContBase_CompatibilityOldVersions::ConversioneVersione5(file.motore());
    QCOMPARE(file.libro.cella(mov, 0, 1100), atteso);
}

void ContBaseCompatibilityOldVersionsTest::secureHashUnlessLocked()
{
    // Two files that differ only in the lock date set below, so any difference in the result comes
    // from the lock.
    FileVecchio libero(QStringLiteral("6.0.0"), QStringLiteral("6.0.0"));
    FileVecchio bloccato(QStringLiteral("6.0.0"), QStringLiteral("6.0.0"));
    QVERIFY(libero.motore() && bloccato.motore());
    for (FileVecchio* f : { &libero, &bloccato }) {
        f->cartella()->GetDatiBase().hashMethod = static_cast<int>(QCryptographicHash::Md5);
        removeColumn(f->motore()->tabMov, 1126);
        removeColumn(f->motore()->tabMov, 1110);
    }
    // A lock date holds back the whole step, not just the hash: the missing columns are not added
    // either.
    bloccato.motore()->datiBaseConta.BloccoRegistrazioni_ActualDate = QStringLiteral("20240331");
    for (FileVecchio* f : { &libero, &bloccato })
        ContBase_CompatibilityOldVersions::ConversioneVersione6(f->motore());
    // The expected value comes from the same mapping the program offers, so no particular
    // algorithm is fixed here.
    QCOMPARE(libero.cartella()->GetDatiBase().hashMethod,
        int(HashCalcola::ConvertToSecureAlgorithm(QCryptographicHash::Md5)));
    QVERIFY(libero.motore()->tabMov->ExistColonna(1126));
    QVERIFY(libero.motore()->tabMov->ExistColonna(1110));
    QCOMPARE(bloccato.cartella()->GetDatiBase().hashMethod, int(QCryptographicHash::Md5));
    QVERIFY(!bloccato.motore()->tabMov->ExistColonna(1126));
    QVERIFY(!bloccato.motore()->tabMov->ExistColonna(1110));
}

void ContBaseCompatibilityOldVersionsTest::favouritesOfVersion6_data()
{
    QTest::addColumn<QString>("massima");
    QTest::addColumn<bool>("spostati");
    QTest::addColumn<bool>("copiati");
    // The two steps have different limits. The report setting moves only when the highest version
    // is exactly 6.0.0, while the other favourite is copied for 5.9.0, 6.0.0 and 6.0.1 and no
    // longer for 6.0.9.
    QTest::newRow("6.0.0") << "6.0.0" << true << true;
    QTest::newRow("6.0.1") << "6.0.1" << false << true;
    QTest::newRow("5.9.0") << "5.9.0" << false << true;
    QTest::newRow("6.0.9") << "6.0.9" << false << false;
}

void ContBaseCompatibilityOldVersionsTest::favouritesOfVersion6()
{
    QFETCH(QString, massima);
    QFETCH(bool, spostati);
    QFETCH(bool, copiati);
    FileVecchio file(massima, QStringLiteral("6.0.0"));
    QVERIFY(file.motore());
    RigaList& chiavi = *file.cartella()->SysKey_GetUnit()->GetRigheMap(RigaList::ListaBase);
    // The source is a key of another group, REPORTAPP; the conversion writes its value under
    // PREFERITI with a new name.
    chiavi.SysKey_SetValue(QStringLiteral("<bil/>"), QStringLiteral("REPORTAPP"),
        QStringLiteral("BilReport1"), QString());
    // The old and new names differ only in the case of one letter. The lookup must tell them
    // apart, or the 6.0.9 case would find the old value under the new name.
    setFavourite(file.cartella(), QStringLiteral("Archiviaexcel"), QStringLiteral("<x/>"));
    ContBase_CompatibilityOldVersions::ConversioneVersione6(file.motore());
    QCOMPARE(favourite(file.cartella(), QStringLiteral("ReportEnhancedSemplice")),
        spostati ? QStringLiteral("<bil/>") : QString());
    QCOMPARE(favourite(file.cartella(), QStringLiteral("ArchiviaExcel")),
        copiati ? QStringLiteral("<x/>") : QString());
    // The old key is still there afterwards, so this is a copy and not a rename.
    QCOMPARE(favourite(file.cartella(), QStringLiteral("Archiviaexcel")), QStringLiteral("<x/>"));
}

void ContBaseCompatibilityOldVersionsTest::historyViewOfTheRates()
{
    // The highest version is already 8.0.6, yet the view must be added: what counts for this step
    // is the last save by 7.0.3.
    FileVecchio file(QStringLiteral("8.0.6"), QStringLiteral("7.0.3"), multiDivisa());
    QVERIFY(file.motore());
    KDTabDati* cambi = file.motore()->tabCambi;
    QVERIFY(cambi);
    ColonneVisteContainer& viste = cambi->GetVisteList();
    // A new document may already have view 13. It is removed so that the count has to rise by
    // exactly one.
    if (viste.VistaExist(13))
        viste.RemoveVista(13);
    const int prima = viste.CountViste();
    ContBase_CompatibilityOldVersions::ConversioneVersione7(file.motore());
    QCOMPARE(viste.CountViste(), prima + 1);
    // Position 1 is the second place, right after the first view, whatever the number of the view
    // is.
    QCOMPARE(viste.GetNrVista(1), 13);
    QVERIFY(viste.GetVista(13).GetColonnaByNcd(1019).IsVisible());
    // Present already: nothing more.
    ContBase_CompatibilityOldVersions::ConversioneVersione7(file.motore());
    QCOMPARE(viste.CountViste(), prima + 1);

    // Without a view 1 the history view copies the first view, as the
    // table gives it for view 1, not the list of all fields.
    QVERIFY(viste.RemoveVista(13));
    QVERIFY(viste.RemoveVista(1));
    QVERIFY(viste.CountViste() >= 1);
    ColonnaList primaVista = viste.GetVistaAt(0);
    // Any column but 1019 will do. The history view shows 1019 in any case, so that one could not
    // tell which list was copied.
    const int nascosta = primaVista.GetColonnaAtPosition(0).GetNrCampoDati() == 1019
        ? primaVista.GetColonnaAtPosition(1).GetNrCampoDati()
        : primaVista.GetColonnaAtPosition(0).GetNrCampoDati();
    const bool visibile = true;
    // The column is shown in the first view here and hidden in a later one below. The two possible
    // sources then disagree, and the result tells which of them was copied.
    primaVista.SetColonnaVisibile(nascosta, visibile);
    QVERIFY(viste.SetVista(primaVista));
    // The field list as the last view written leaves it: the column hidden.
    ColonnaList seconda = primaVista;
    // A number not yet in use, so that SetVista adds a view instead of replacing the first one.
    seconda.SetNrVista(viste.GetNuovoNrVista());
    seconda.SetColonnaVisibile(nascosta, !visibile);
    QVERIFY(viste.SetVista(seconda));
    // Checks the setup itself: if the field list showed the column too, the comparison at the end
    // would prove nothing.
    QVERIFY(!viste.GetListaCampi().GetColonnaByNcd(nascosta).IsVisible());
    ContBase_CompatibilityOldVersions::ConversioneVersione7(file.motore());
    QVERIFY(viste.VistaExist(13));
    QCOMPARE(viste.GetNrVista(1), 13);
    const ColonnaList storico = viste.GetVista(13);
    QCOMPARE(storico.length(), primaVista.length());
    QCOMPARE(storico.GetColonnaByNcd(nascosta).IsVisible(), visibile);
    QVERIFY(storico.GetColonnaByNcd(1019).IsVisible());
}

void ContBaseCompatibilityOldVersionsTest::reminderTermsAndInvoiceColumns()
{
    FileVecchio file(QStringLiteral("7.0.7"), QStringLiteral("7.0.7"));
    QVERIFY(file.motore());
    DatiBaseConta& dati = file.motore()->datiBaseConta;
    // The reminder terms 5, 0 and 7 must all become 30, for customers and suppliers alike. The 10
    // days for the invoice due date are no reminder term and must stay.
    dati.Clienti.csPrimoTermineRichiamoInGiorni = 5;
    dati.Clienti.csTerzoTermineRichiamoInGiorni = 0;
    dati.Fornitori.csSecondoTermineRichiamoInGiorni = 7;
    dati.Clienti.csScadenzaFattureInGiorni = 10;
    KDTabDati* mov = file.motore()->tabMov;
    // Missing in both the transactions and the account card, since the conversion has to restore
    // it in each of them.
    removeColumn(mov, 1033);
    removeColumn(file.motore()->tabSchedaConto, 1033);
    ContBase_CompatibilityOldVersions::ConversioneVersione7(file.motore());
    QCOMPARE(dati.Clienti.csPrimoTermineRichiamoInGiorni, 30);
    QCOMPARE(dati.Clienti.csTerzoTermineRichiamoInGiorni, 30);
    QCOMPARE(dati.Fornitori.csSecondoTermineRichiamoInGiorni, 30);
    QCOMPARE(dati.Clienti.csScadenzaFattureInGiorni, 10);
    const ColonnaList campi = mov->GetVisteList().GetListaCampi();
    QCOMPARE(positionOf(campi, 1033), positionOf(campi, 1031) + 1);
    QVERIFY(file.motore()->tabSchedaConto->ExistColonna(1033));
}

void ContBaseCompatibilityOldVersionsTest::creditCardColumns()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    ContBase* m = libro.motore;
    // Called directly on a plain document, with no version or document manager set up.
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(m);
    // The three tables are checked together because both functions must keep them in step: the
    // columns are in all of them or in none.
    for (KDTabDati* t : { m->tabMov, m->tabRiassuntoIva, m->tabSchedaConto }) {
        QVERIFY(t->ExistColonna(1113));
        QVERIFY(t->ExistColonna(1142));
        QVERIFY(!t->GetColonna(1142).IsVisible());
    }
    QVERIFY(m->tabMov->GetColonna(1142).IsDiSistemaProtetto());
    // One value in 1142 is enough to stop the removal, and it also keeps 1113, which is empty. The
    // row number is kept so that the cell can be cleared afterwards.
    const int riga = LibroContabile::aggiungi(m->tabMov, { { 1142, QStringLiteral("1.50") } });
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovEliminaColonneCartaCredito(m);
    QVERIFY(m->tabMov->ExistColonna(1113));
    QVERIFY(m->tabMov->ExistColonna(1142));
    m->tabMov->GetRigheMap(RigaList::ListaBase)->CampoDatiVuota(riga, 1142);
    // With the last value gone the same call removes both columns from all three tables.
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovEliminaColonneCartaCredito(m);
    for (KDTabDati* t : { m->tabMov, m->tabRiassuntoIva, m->tabSchedaConto }) {
        QVERIFY(!t->ExistColonna(1113));
        QVERIFY(!t->ExistColonna(1142));
    }
}

// The conversion of a version-300 file adds both columns to the new file;
// the version-400 upgrade takes 1142 from the template after its engine
// made it there.
void ContBaseCompatibilityOldVersionsTest::oldVersionConversionsAddTheCreditCardColumns()
{
    {
        LibroContabile libro;
        QVERIFY(libro.valido());
        ContBase* m = libro.motore;
        // A new document starts without the two columns, so finding them later proves that the
        // conversion added them.
        QVERIFY(!m->tabMov->ExistColonna(1113) && !m->tabMov->ExistColonna(1142));
        m->ConvertiVersione300_Dopo();
        for (KDTabDati* t : { m->tabMov, m->tabRiassuntoIva, m->tabSchedaConto }) {
            QVERIFY(t->ExistColonna(1113));
            QVERIFY(t->ExistColonna(1142));
        }
    }
    FileVecchio vecchio(QStringLiteral("4.0.0"), QStringLiteral("4.0.0"));
    QVERIFY(vecchio.libro.valido());
    // The template as the upgrade makes it: a new document without tables.
    std::unique_ptr<KivCartella> modello
        = StorageType::CreaDocumentoSenzaTabelle(OpzioniCreaCartella(vecchio.cartella(), 1));
    QVERIFY(modello);
    ContBase* m = vecchio.motore();
    // The order inside the upgrade matters: the column has to exist in the template before it can
    // be copied into the old tables.
    QVERIFY(m->AggiornaVersion400_ConModello(modello.get()));
    for (KDTabDati* t : { m->tabMov, m->tabRiassuntoIva, m->tabSchedaConto }) {
        // The table number is in the failure message, as the loop would not show which of the
        // three lacks the column.
        QVERIFY2(t->ExistColonna(1142), qPrintable(QString::number(t->GetId())));
        QVERIFY(!t->GetColonna(1142).IsVisible());
    }
    QVERIFY(modello->GetTabDati(103)->ExistColonna(1142));
}

void ContBaseCompatibilityOldVersionsTest::incompatibleIndirectRates_data()
{
    QTest::addColumn<QString>("massima");
    QTest::addColumn<bool>("divisaBaseRiferimento");
    QTest::addColumn<QString>("moltiplicatore");
    QTest::addColumn<bool>("usata");
    QTest::addColumn<bool>("segnalata");
    // A rate is reported only if the highest version is below 7.0.1, the currency is in use and
    // the multiplier is a number other than 1 or -1. Each case below changes one of these
    // conditions.
    QTest::newRow("multiplier 100") << "7.0.0" << true << "100" << true << true;
    QTest::newRow("multiplier 1") << "7.0.0" << true << "1" << true << false;
    // With the base currency in 1010 the multiplier is negative, so -1 is the harmless value here,
    // as 1 is in the other direction.
    QTest::newRow("base currency, -100") << "7.0.0" << false << "-100" << true << true;
    QTest::newRow("base currency, -1") << "7.0.0" << false << "-1" << true << false;
    QTest::newRow("no multiplier") << "7.0.0" << true << "" << true << false;
    // A text that is not wholly a number counts as no multiplier, although it begins with 1.
    QTest::newRow("not a number") << "7.0.0" << true << "1x" << true << false;
    QTest::newRow("not used") << "7.0.0" << true << "100" << false << false;
    QTest::newRow("saved by 7.0.1") << "7.0.1" << true << "100" << true << false;
}

void ContBaseCompatibilityOldVersionsTest::incompatibleIndirectRates()
{
    QFETCH(QString, massima);
    QFETCH(bool, divisaBaseRiferimento);
    QFETCH(QString, moltiplicatore);
    QFETCH(bool, usata);
    QFETCH(bool, segnalata);
    FileVecchio file(massima, massima, multiDivisa());
    QVERIFY(file.motore());
    ContBase* m = file.motore();
    // Fixed so that the base currency is known and surely differs from the JPY of the rate row.
    m->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    const QString base = m->datiBaseConta.DivisaBase;
    KDTabDati* cambi = m->tabCambi;
    LibroContabile::svuota(cambi);
    const QString altra = QStringLiteral("JPY");
    // The same two currencies change places between 1010 and 1018, which gives both directions of
    // a rate with one row.
    const int riga = LibroContabile::aggiungi(cambi,
        { { 1010, divisaBaseRiferimento ? altra : base },
            { 1018, divisaBaseRiferimento ? base : altra }, { 1013, moltiplicatore },
            { 1014, QStringLiteral("1.5") } });
    // An account in JPY with a value of 1000 makes the currency count as used. Without it even a
    // multiplier of 100 is passed over.
    if (usata)
        LibroContabile::aggiungi(m->tabConti,
            { { 1011, QStringLiteral("1020") }, { 1050, altra },
                { 1051, QStringLiteral("1000") } });
    // What the file's keys say counts: the check reads them first.
    file.cartella()->SysKey_SetSysKeyConValoriVariabili();
    // True in all cases, so the answer does not tell whether something was found. That shows in
    // the read-only state, the request to recalculate everything and the single message on the
    // row.
    QVERIFY(ContBase_CompatibilityOldVersions::ConversioneVersione7_CambiMultimoneta(m));
    QCOMPARE(file.cartella()->IsReadOnly(), segnalata);
    QCOMPARE(m->datiBaseConta.DeveRicalcolareTutto, segnalata);
    QCOMPARE(file.libro.messaggiDi(cambi, riga).count(), segnalata ? 1 : 0);
    QCOMPARE(file.libro.messaggi.GetListaMessaggi().isEmpty(), !segnalata);
}

void ContBaseCompatibilityOldVersionsTest::missingTablesAreSkipped()
{
    FileVecchio file { QString(), QString(), multiDivisa() };
    QVERIFY(file.motore());
    ContBase* m = file.motore();
    // A file of an older version may lack any table: the steps on it are
    // skipped, the others still run.
    m->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni = 5;
    // Pointers to the members are needed to set the members themselves to null. The tables stay in
    // the document; only the engine no longer reaches them.
    for (KDTabDati** t : { &m->tabConti, &m->tabCategorie, &m->tabMov, &m->tabIvaCod, &m->tabCambi,
             &m->tabBudget, &m->tabSchedaConto, &m->tabRiassuntoIva, &m->tabTotali })
        *t = nullptr;
    QVERIFY(ContBase_CompatibilityOldVersions::ConversioneVersione7_CambiMultimoneta(m));
    m->VerifyLettoTutto_AggiornaValori();
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovCreaColonneCartaCredito(m);
    ContBase_CompatibilityOldVersions::ConversioneVersione7_TabMovEliminaColonneCartaCredito(m);
    // The 5 has become 30, so the steps that need no table did run and were not cut off by the
    // missing ones.
    QCOMPARE(m->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni, 30);
    QVERIFY(!file.cartella()->IsReadOnly());
    // Each step must also accept a null engine. There is nothing to compare here: returning
    // without a crash is the result.
    for (void (*conversione)(ContBase*) :
        { &ContBase_CompatibilityOldVersions::ConversioneVersione5,
            &ContBase_CompatibilityOldVersions::ConversioneVersione6,
            &ContBase_CompatibilityOldVersions::ConversioneVersione7,
            &ContBase_CompatibilityOldVersions::ConversioneVersione8 })
        conversione(nullptr);
}

void ContBaseCompatibilityOldVersionsTest::version400AmountTypeFromTheVatCode()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    KDTabDati* codici = libro.motore->tabIvaCod;
    KDTabDati* mov = libro.motore->tabMov;
    LibroContabile::svuota(codici);
    LibroContabile::svuota(mov);
    // V1 has an amount type of 2 in 1018 and V2 has none. The four transactions below each start
    // with a type that the right result either replaces or keeps.
    LibroContabile::aggiungi(codici, { { 1011, "V1" }, { 1016, "7.7" }, { 1018, "2" } });
    LibroContabile::aggiungi(codici, { { 1011, "V2" }, { 1016, "7.7" } });
    // The brackets and the minus are not part of the code: V1 must be found, while the cell keeps
    // the text as it was written.
    const int coded = LibroContabile::aggiungi(mov, { { 1111, "[-V1]" }, { 1131, "0" } });
    const int emptyType = LibroContabile::aggiungi(mov, { { 1111, "V2" }, { 1131, "1" } });
    const int unknown = LibroContabile::aggiungi(mov, { { 1111, "ZZ" }, { 1131, "1" } });
    const int noCode = LibroContabile::aggiungi(mov, { { 1131, "1" } });

    libro.motore->AggiornaVersion400_RiprendiTabIvaCod_ImportoBaseIs();
    QCOMPARE(libro.cella(mov, coded, 1131), QStringLiteral("2"));
    QCOMPARE(libro.cella(mov, coded, 1111), QStringLiteral("[-V1]"));
    // A known code without a type empties the cell, so the old 1 is not kept. It stays only where
    // the code is unknown or missing.
    QCOMPARE(libro.cella(mov, emptyType, 1131), QString());
    QCOMPARE(libro.cella(mov, unknown, 1131), QStringLiteral("1"));
    QCOMPARE(libro.cella(mov, noCode, 1131), QStringLiteral("1"));
}

void ContBaseCompatibilityOldVersionsTest::version400PeriodAndCostCentreColumns_data()
{
    QTest::addColumn<QList<int>>("accountsLack");
    QTest::addColumn<QList<int>>("transactionsLack");
    // These two flags are expected results: whether 1033 and 1022 exist after the upgrade, which
    // is so only if the file had them before.
    QTest::addColumn<bool>("periodEnd");
    QTest::addColumn<bool>("costCentre3");
    // PeriodTotal comes right after PeriodCredit; PeriodEnd and Cc3 are only
    // replaced, never added.
    QTest::newRow("period total missing") << QList<int> { 1034 } << QList<int>() << true << true;
    QTest::newRow("both period columns missing")
        << QList<int> { 1033, 1034 } << QList<int>() << false << true;
    // Both columns are taken from the transactions, but only 1025 comes back; 1022 must stay away.
    QTest::newRow("no cost centre 3")
        << QList<int> { 1034 } << QList<int> { 1025, 1022 } << true << false;
}

void ContBaseCompatibilityOldVersionsTest::version400PeriodAndCostCentreColumns()
{
    QFETCH(QList<int>, accountsLack);
    QFETCH(QList<int>, transactionsLack);
    QFETCH(bool, periodEnd);
    QFETCH(bool, costCentre3);
    FileVecchio vecchio(QStringLiteral("4.0.0"), QStringLiteral("4.0.0"));
    QVERIFY(vecchio.libro.valido());
    ContBase* m = vecchio.motore();
    // Removed before the template is made and the upgrade runs, so that the engine meets the
    // tables as an old file would have them.
    for (const int ncd : accountsLack)
        removeColumn(m->tabConti, ncd);
    for (const int ncd : transactionsLack)
        removeColumn(m->tabMov, ncd);
    std::unique_ptr<KivCartella> modello
        = StorageType::CreaDocumentoSenzaTabelle(OpzioniCreaCartella(vecchio.cartella(), 1));
    QVERIFY(modello);
    QVERIFY(m->AggiornaVersion400_ConModello(modello.get()));

    const ColonnaList& campi = m->tabConti->GetVisteList().GetListaCampi();
    // Holds in every case, also when 1033 is missing: the place of 1034 depends on 1032 alone.
    QCOMPARE(positionOf(campi, 1034), positionOf(campi, 1032) + 1);
    QCOMPARE(m->tabConti->ExistColonna(1033), periodEnd);
    QCOMPARE(m->tabMov->ExistColonna(1022), costCentre3);
    // Expected without a flag, because 1025 is there in every case, also after it was removed.
    QVERIFY(m->tabMov->ExistColonna(1025));
}

KIVARA_REGISTER_TEST(ContBaseCompatibilityOldVersionsTest)
#include "tst_contbase_compatibilityoldversions.moc"
