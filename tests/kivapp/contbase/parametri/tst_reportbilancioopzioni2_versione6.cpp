/*
 * Checks a report settings record in three respects: the values it holds after construction, what
 * FromXml and ToXml do with them, and the print questions it answers from its flags and period.
 * Most cases build the record on a null document, so that no document data mix in;
 * defaultsFromTheDocument uses a real one to see headings and texts arrive. The XML cases use
 * parse to turn literals into elements and xmlText to turn elements into comparable strings.
 * Records are built anew in each case, so no state passes between cases.
 */
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni2_versione6.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QDomDocument>
#include <QTest>

namespace {

// The element holds its subtree by reference count and stays usable after doc is gone. Text that
// is not well formed gives a null element, which FromXml ignores, so a typo in a literal shows up
// later as a failed check.
QDomElement parse(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

// Indent -1 adds no line breaks or spaces, so comparing two results compares content and element
// order, not layout.
QString xmlText(const QDomNode& node)
{
    QString testo;
    QTextStream stream(&testo);
    node.save(stream, -1);
    return testo;
}

} // namespace

class ReportBilancioOpzioni2_Versione6Test : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWithoutDocument();
    void defaultsFromTheDocument();
    void readsWrappedAndBareElements_data();
    void readsWrappedAndBareElements();
    void writesEveryElementBack();
    void periodTurnsOffTheYearColumns();
};

void ReportBilancioOpzioni2_Versione6Test::defaultsWithoutDocument()
{
    ImpostazioniBase impostazioni;
    impostazioni.FontName = QStringLiteral("Kivara Sans");
    // The settings must be registered before the record is built, because it takes its font name
    // from them on construction.
    ScopedManagers gestori;
    gestori.set(&impostazioni);
    ReportBilancioOpzioni2_Versione6 o(nullptr);
    QVERIFY(o.csIntestazione1.isEmpty() && o.csIntestazione2.isEmpty());
    // Without a document both text maps start empty; with one, fields 1 to 5 are filled.
    QVERIFY(!o.ccTesti.IsCampoDatiUsed(1, 3, 5) && !o.ccTestiOri.IsCampoDatiUsed(1, 3, 5));
    QCOMPARE(o.csFontName, QStringLiteral("Kivara Sans"));
    QVERIFY(o.conPercentuali && o.conImportiInDivisa && o.conMovimentoConto);
    QVERIFY(!o.conNumeriConto && !o.conBudget && !o.conSaldoPrecedente && !o.conSaldiAZero);
    QVERIFY(o.apriDialogoImpostazioni && o.visualizzaNelMenu && !o.soloLettura);
    for (const TriStateBool& v :
        { o.parametriReport.EscludiConti(), o.parametriReport.IncludiContiConMovimenti(),
            o.parametriReport.IncludiContiSaldoZero(),
            o.parametriReport.IncludiGruppiSaldoZero() }) {
        QVERIFY(!v.Value());
    }
    QVERIFY(o.customRigaList.documentElement().isNull());

    // The favourites code calls InitValues before reading: it keeps values.
    o.conBudget = true;
    o.csIntestazione3 = QStringLiteral("kept");
    o.InitValues();
    QVERIFY(o.conBudget);
    QCOMPARE(o.csIntestazione3, QStringLiteral("kept"));
}

void ReportBilancioOpzioni2_Versione6Test::defaultsFromTheDocument()
{
    LibroContabile b;
    QVERIFY(b.valido());
    b.cartella->GetDatiBase().intestazione1 = QStringLiteral("Company");
    b.cartella->GetDatiBase().intestazione2 = QStringLiteral("Street");
    ReportBilancioOpzioni2_Versione6 o(b.cartella.get());
    QCOMPARE(o.csIntestazione1, QStringLiteral("Company"));
    QCOMPARE(o.csIntestazione2, QStringLiteral("Street"));
    // Field numbers start at 1, hence i + 1 below: "Profit" at index 0 is field 1, "Budget" at
    // index 4 is field 5. Both text maps start out equal.
    const QStringList attesi { "Profit", "Loss", "Profit and Loss", "-.-", "Budget" };
    for (int i = 0; i < attesi.size(); ++i) {
        QCOMPARE(o.ccTesti.CampoDatiGetString(i + 1), attesi.at(i));
        QCOMPARE(o.ccTestiOri.CampoDatiGetString(i + 1), attesi.at(i));
    }
}

void ReportBilancioOpzioni2_Versione6Test::readsWrappedAndBareElements_data()
{
    QTest::addColumn<bool>("wrapped");
    QTest::newRow("favourite holding the record") << true;
    QTest::newRow("record element itself") << false;
}

void ReportBilancioOpzioni2_Versione6Test::readsWrappedAndBareElements()
{
    QFETCH(bool, wrapped);
    // The sample mixes the forms FromXml has to tell apart: an empty flag (conPercentuali), a flag
    // with text (conBudget), flags left out (conImportiInDivisa), and map entries with a value,
    // with an empty value and with no value element.
    const QString figli = QStringLiteral(
        "<conPercentuali/><conBudget>1</conBudget><csInt_CurrentBil>31.12.</csInt_CurrentBil>"
        "<csInt_PrecCE>2005</csInt_PrecCE><csIntestazione3>Third</csIntestazione3>"
        "<parametriReport>XA;XB0</parametriReport>"
        "<customRigaList><customRiga><opzioni>S1</opzioni></customRiga></customRigaList>"
        "<ccTesti><ContCampo><cc><nrColonna>1</nrColonna><valore>Gain</valore></cc></ContCampo>"
        "</ccTesti><ccMargini><ContCampo><cc><nrColonna>1</nrColonna><valore/></cc>"
        "<cc><nrColonna>3</nrColonna></cc></ContCampo></"
        "ccMargini><paramContiPeriodo><SuddivisioneSerie_Parametri><tipoSuddivisione>1"
        "</tipoSuddivisione></SuddivisioneSerie_Parametri></paramContiPeriodo>"
        "<ParametriDlgCC_default><apriDialogoImpostazioni/></ParametriDlgCC_default>");
    const QString xml = wrapped
        ? QStringLiteral("<fav><ReportBilancioOpzioni2>%1</ReportBilancioOpzioni2></fav>")
              .arg(figli)
        : QStringLiteral("<ReportBilancioOpzioni2>%1</ReportBilancioOpzioni2>").arg(figli);
    ReportBilancioOpzioni2_Versione6 o(nullptr);
    // Both margins must be in use beforehand, or finding them gone after the read would prove
    // nothing.
    QVERIFY(o.ccMargini.GetContCampo().IsCampoDatiUsed(1)
        && o.ccMargini.GetContCampo().IsCampoDatiUsed(3));
    // The sample does not mention field 4, so its default shows that reading merges into the map
    // instead of replacing it.
    const QString destra = o.ccMargini.GetContCampo().CampoDatiGetString(4);
    o.FromXml(parse(xml));
    // A margin stored without a value is removed; the others keep theirs.
    QVERIFY(!o.ccMargini.GetContCampo().IsCampoDatiUsed(1));
    // Field 1 had an empty valore and field 3 none at all; both count as having no value.
    QVERIFY(!o.ccMargini.GetContCampo().IsCampoDatiUsed(3));
    QCOMPARE(o.ccMargini.GetContCampo().CampoDatiGetString(4), destra);
    // An empty element is false; a missing one keeps the default.
    QVERIFY(!o.conPercentuali);
    QVERIFY(o.conBudget && o.conImportiInDivisa && o.conMovimentoConto);
    QCOMPARE(o.csInt_CurrentBil, QStringLiteral("31.12."));
    QCOMPARE(o.csInt_PrecCE, QStringLiteral("2005"));
    QCOMPARE(o.csIntestazione3, QStringLiteral("Third"));
    QCOMPARE(o.parametriReport.GetVariabile(), QStringLiteral("XA;XB0"));
    QCOMPARE(o.customRigaList.documentElement().tagName(), QStringLiteral("customRigaList"));
    QCOMPARE(o.customRigaList.documentElement().text(), QStringLiteral("S1"));
    QCOMPARE(o.ccTesti.CampoDatiGetString(1), QStringLiteral("Gain"));
    // This follows from the stored tipoSuddivisione of 1; a new record answers false.
    QVERIFY(o.StampaConSuddivisioni());
    QVERIFY(!o.apriDialogoImpostazioni);

    // Read again without the row list and the row options: both emptied.
    o.FromXml(parse(QStringLiteral("<ReportBilancioOpzioni2/>")));
    QVERIFY(o.customRigaList.documentElement().isNull());
    QVERIFY(o.parametriReport.GetVariabile().isEmpty());
    // A new record has conBudget false, so the true seen here is from the first read: a missing
    // flag keeps the current value and is not reset.
    QVERIFY(o.conBudget);
    // A null node changes nothing.
    o.FromXml(QDomNode());
    QVERIFY(o.conBudget);
}

void ReportBilancioOpzioni2_Versione6Test::writesEveryElementBack()
{
    ReportBilancioOpzioni2_Versione6 a(nullptr);
    // Six different values, so that two fields swapped while writing or reading would show.
    a.csInt_CurrentBil = QStringLiteral("cb");
    a.csInt_PrecBil = QStringLiteral("pb");
    a.csInt_CurrentCE = QStringLiteral("cc");
    a.csInt_PrecCE = QStringLiteral("pc");
    a.csInt_CurrentBilPeriodo = QStringLiteral("cbp");
    a.csInt_CurrentCEPeriodo = QStringLiteral("ccp");
    // Both flags are set against their defaults, false and true, so one lost on the way would fall
    // back and be noticed.
    a.conSaldoPrecedente = true;
    a.conPercentuali = false;
    a.ccMargini.MarginLeft(15.0f);
    const QDomElement senzaRighe = a.ToXml().toElement();
    QCOMPARE(senzaRighe.tagName(), QStringLiteral("ReportBilancioOpzioni2"));
    QCOMPARE(senzaRighe.firstChildElement().tagName(), QStringLiteral("conBudget"));
    QCOMPARE(senzaRighe.lastChildElement().tagName(), QStringLiteral("ParametriDlgCC_default"));
    // The list is still without a root element here, and then ToXml leaves it out.
    QVERIFY(senzaRighe.firstChildElement(QStringLiteral("customRigaList")).isNull());
    QCOMPARE(senzaRighe.firstChildElement(QStringLiteral("conSaldoPrecedente")).text(),
        QStringLiteral("1"));
    // False is stored without text. If the element were missing, b would keep its default of true
    // and the final text comparison would fail.
    QVERIFY(senzaRighe.firstChildElement(QStringLiteral("conPercentuali")).text().isEmpty());

    a.customRigaList.setContent(
        QStringLiteral("<customRigaList><x><opzioni>S2</opzioni></x></customRigaList>"));
    const QDomElement xml = a.ToXml().toElement();
    QVERIFY(!xml.firstChildElement(QStringLiteral("customRigaList")).isNull());
    ReportBilancioOpzioni2_Versione6 b(nullptr);
    b.FromXml(xml);
    QCOMPARE(QStringList({ b.csInt_CurrentBil, b.csInt_PrecBil, b.csInt_CurrentCE, b.csInt_PrecCE,
                 b.csInt_CurrentBilPeriodo, b.csInt_CurrentCEPeriodo }),
        QStringList({ "cb", "pb", "cc", "pc", "cbp", "ccp" }));
    QCOMPARE(b.ccMargini.MarginLeft(), 15.0f);
    // Writing again covers the fields not compared by name, and their order.
    QCOMPARE(xmlText(b.ToXml()), xmlText(xml));
}

void ReportBilancioOpzioni2_Versione6Test::periodTurnsOffTheYearColumns()
{
    ReportBilancioOpzioni2_Versione6 o(nullptr);
    // With all three flags on, the answers that turn false below can be due to the period alone.
    o.conSaldoPrecedente = o.conImportiInDivisa = o.conBudget = true;
    QVERIFY(!o.StampaDatiPeriodo());
    QVERIFY(o.StampaColonnaPrecedente() && o.StampaImportiInDivisa() && o.StampaColonnaBudget());
    o.paramContiPeriodo.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260331"));
    QVERIFY(o.StampaDatiPeriodo());
    QVERIFY(!o.StampaColonnaPrecedente() && !o.StampaImportiInDivisa() && !o.StampaColonnaBudget());
    // Having a period does not by itself mean the report is subdivided.
    QVERIFY(!o.StampaConSuddivisioni());
}

KIVARA_REGISTER_TEST(ReportBilancioOpzioni2_Versione6Test)
#include "tst_reportbilancioopzioni2_versione6.moc"
