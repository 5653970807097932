/*
 * Compares the XML that each record writes from its initial values with a literal list of
 * "path=text" lines. The data function gives every row a factory and its expected lines; the test
 * calls the factory, flattens the tree and compares the two lists, order included. Blocks that
 * several records embed, such as the period and the common dialog values, come from helper
 * functions, so a change to one of them is made in one place and reaches each row that uses it.
 */
#include "base/export/convertto_parametri.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/clienti_parametri.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"

#include <QDomElement>
#include <QTest>

#include <functional>
#include <memory>

// The XML that favourites and stored files hold for each record, written
// from its initial values: element names, order and texts.
namespace {

// Walks depth first and writes one line per element without child elements: <A><b>1</b><c/></A>
// gives "A/b=1" and "A/c=". Attributes are not compared, and neither is text standing beside child
// elements.
void appiattisci(const QDomElement& e, const QString& prefisso, QStringList& out)
{
    const QString percorso
        = prefisso.isEmpty() ? e.tagName() : prefisso + QLatin1Char('/') + e.tagName();
    if (e.firstChildElement().isNull()) {
        out << percorso + QLatin1Char('=') + e.text();
        return;
    }
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        appiattisci(c, percorso, out);
}

// Calls nest from the inside out: prefissa("periodo", periodo()) turns
// "DatiSelezionaPeriodo/intFrequency=0" into "periodo/DatiSelezionaPeriodo/intFrequency=0". An
// empty prefix leaves the lines as they are.
QStringList prefissa(const QString& prefisso, const QStringList& righe)
{
    QStringList out;
    for (const QString& r : righe)
        out << (prefisso.isEmpty() ? r : prefisso + QLatin1Char('/') + r);
    return out;
}

// A flag that is on reads 1 and one that is off is an element without text, whereas a number keeps
// its text even at zero, as in lastPage=0.
QStringList comune()
{
    return { "ParametriDlgCC_default/lastPage=0", "ParametriDlgCC_default/csDescrizioneParametri=",
        "ParametriDlgCC_default/apriDialogoImpostazioni=1",
        "ParametriDlgCC_default/soloLettura=", "ParametriDlgCC_default/visualizzaNelMenu=1",
        "ParametriDlgCC_default/aggiungiAiPreferiti=" };
}

// The common block belongs to the period itself, so a record that embeds a period holds this block
// once inside it and once more at its own end.
QStringList periodo()
{
    return prefissa(QStringLiteral("DatiSelezionaPeriodo"),
        QStringList { "intFrequency=0", "csPeriodID=", "csPeriodo_DataFine=",
            "csPeriodo_DataInizio=", "ncdCampoPerSort=1010", "periodoSpecificato=" }
            + comune());
}

// An embedded record keeps its own root element below the element named after the field, hence
// periodo/DatiSelezionaPeriodo in the paths.
QStringList riassuntoIva()
{
    return prefissa(QStringLiteral("RiassuntoIvaParametri"),
        QStringList { "includiMov=1", "includiCodici=1", "includiConti=", "includiPerc=1",
            "singoloCodice=", "singoloGruppo=", "gruppiUtente=", "csSingoloCodice=",
            "csSingoloGruppo=", "tieniGruppiVuoti=" }
            + prefissa(QStringLiteral("periodo"), periodo()) + comune());
}

// Used for the plain export and again inside the accounting export. exportItemList has no items at
// the start, so it shows as a single empty line.
QStringList opzioniExport()
{
    return prefissa(QStringLiteral("ArchiviaOpzioni"),
        QStringList { "csFileName=", "csIntestazione1=", "csIntestazione2=", "csIntestazione3=",
            "shellExecute=1", "conTitoliColonne=1", "conTableBorder=1", "useStyleSheet=1",
            "useInternalStyleSheet=1", "embedStyleSheet=", "csFileNameStyleSheet=",
            "includiFieldList=", "soloColonneVisibili=1",
            "esportaComeDati=", "conSaltoPagina=", "maxNrPeriodi=0", "includiStyleList=1",
            "includiViewList=", "includiRowAttributes=", "includiFileInfo=1",
            "creaNomiCelle=", "creaNomiTabelle=1", "usaNomiXML=1", "proteggiTabelle=1",
            "numerazionePagineProgressiva=1", "formatoPagina=", "conNumeroPagina=1", "conData=1",
            "includiStat=1", "ricalcolaTutto=1", "exportItemList=" }
            + comune());
}

using Crea = std::function<QDomNode()>;

// Returns a factory rather than a node, so the record is built when the test row runs and not
// while the table is being filled. The node outlives the temporary record because it is a shared
// handle.
template <typename R> Crea xmlDi()
{
    return [] { return R().ToXml(); };
}

} // namespace

// addColumn and QFETCH need the type known to Qt's meta-type system. The macro has to stand
// outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(Crea)

class ParametriStoredTest : public QObject
{
    Q_OBJECT

private slots:
    void initialXml_data();
    void initialXml();
};

void ParametriStoredTest::initialXml_data()
{
    QTest::addColumn<Crea>("crea");
    QTest::addColumn<QStringList>("atteso");

    QTest::newRow("period") << xmlDi<DatiSelezionaPeriodo>() << periodo();
    QTest::newRow("VAT report") << xmlDi<RiassuntoIva_Parametri>() << riassuntoIva();
    QTest::newRow("account card")
        << xmlDi<SchedaConto_Parametri>()
        << prefissa(QStringLiteral("SchedaContoParametri"),
               QStringList { "ancheSenzaMovimento=", "conFinePagina=1", "stIntColSez=1",
                   "ordinaAlfabetico=", "lastIsConMovimento=", "lineeMinSez=3",
                   "tipoContiVisualizza=31", "nrVistaSelezionata=-1", "originType=1",
                   "csConto=", "csTestoInputConti=", "usaTestoInputConti=", "listaConti=" }
                   + prefissa(QStringLiteral("periodo"), periodo()) + comune());
    // The journal embedded here starts with includiAnnoPrecedente=1 and maxNrAnniPrecedenti=2,
    // while the journal row below expects an empty flag and 1. That is why its lines are written
    // out twice instead of coming from a shared helper.
    QTest::newRow("customers")
        << xmlDi<Clienti_Parametri>()
        << prefissa(QStringLiteral("ClientiFornitoriParam"),
               QStringList { "csGruppo=", "filtraSingoloConto=", "csSingoloConto=",
                   "filtraSingoloDocumento=", "csSingoloDocumento=",
                   "csScadenzaFattureInGiorni=30", "csPrimoTermineRichiamoInGiorni=30",
                   "csSecondoTermineRichiamoInGiorni=30", "csTerzoTermineRichiamoInGiorni=30",
                   "soloFattureScadute=", "stampaEstratto=",
                   "csCommandLineOpenDocInvoice=<DocInvoice>.pdf",
                   "autoCompleteInvoiceDataIsDisabled=", "csTestoRegistrazioniPagamento=",
                   "csArrotondamentoFatturaDivisaBase=", "removeGroupbyCustomer=" }
                   + prefissa(QStringLiteral("journalParam/JournalTransactionsParam"),
                       QStringList { "addAccountInfo=", "addBudget=", "addOpeningAmounts=",
                           "addSeparateLineForCostCenters=", "addSegmenti=", "addTransactions=",
                           "includiAnnoPrecedente=1", "maxNrAnniPrecedenti=2" }
                           + prefissa(QStringLiteral("periodoBudget"), periodo()) + comune())
                   + comune());
    QTest::newRow("journal")
        << xmlDi<JournalTransactionsParam>()
        << prefissa(QStringLiteral("JournalTransactionsParam"),
               QStringList { "addAccountInfo=", "addBudget=", "addOpeningAmounts=",
                   "addSeparateLineForCostCenters=", "addSegmenti=", "addTransactions=",
                   "includiAnnoPrecedente=", "maxNrAnniPrecedenti=1" }
                   + prefissa(QStringLiteral("periodoBudget"), periodo()) + comune());
    QTest::newRow("export item")
        << Crea([] { return ConvertTo_Parametri::Item().ToXml(); })
        << prefissa(QStringLiteral("ExportItem"),
               QStringList { "id=-1", "descr=", "print=", "type=0", "viewSelected=" } + comune());
    // The export records take constructor arguments, so xmlDi, which builds R without any, cannot
    // be used and a lambda makes the record.
    QTest::newRow("export") << Crea([] {
        return ConvertTo_Parametri(ConvertTo_Parametri::Html, nullptr, nullptr).ToXml();
    }) << opzioniExport();
    // The plain export is nested whole, with its own root and common block, after the accounting
    // fields. A second common block then closes the outer record.
    QTest::newRow("accounting export") << Crea([] {
        return ConvertTo_Parametri_ContaBase(ConvertTo_Parametri::Html, nullptr, nullptr).ToXml();
    })
                                       << prefissa(QStringLiteral("ArchiviaOpzioniCB"),
                                              QStringList { "contiPeriodiNrMesi=3",
                                                  "periodiAnnoCompleto=1", "ivaPeriodiNrMesi=3" }
                                                  + prefissa(QStringLiteral("periodo"), periodo())
                                                  + prefissa(QStringLiteral("parametriIva"),
                                                      riassuntoIva())
                                                  + opzioniExport() + comune());
}

void ParametriStoredTest::initialXml()
{
    QFETCH(Crea, crea);
    QFETCH(QStringList, atteso);
    QStringList scritto;
    // The empty prefix makes the paths start at the record's own root tag, so the root name is
    // checked too. Comparing lists lets QCOMPARE report the first index that differs.
    appiattisci(crea().toElement(), QString(), scritto);
    QCOMPARE(scritto, atteso);
}

KIVARA_REGISTER_TEST(ParametriStoredTest)

#include "tst_parametri_stored.moc"
