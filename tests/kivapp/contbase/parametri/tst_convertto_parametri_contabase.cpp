/*
 * Checks how ConvertTo_Parametri_ContaBase fills, changes and stores the options for writing an
 * accounting document to HTML, XML, Excel, PDF or JCsv. The tests build an in-memory document with
 * creaCartella, make a record for one format and, apart from the first test, call InitValues,
 * because a newly built record has no include items. They then compare the item list with the
 * tables the document has, apply key and value options through ConvertFrom_Map, or send the record
 * through ToXml and FromXml into a second one. The record takes a plain pointer to the document,
 * so the document is declared first and destroyed last.
 */
#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/convertto_parametri_contabase.h"
#include "tests/support/documentbuilder.h"

#include <QDomElement>
#include <QTest>

#include <memory>

namespace {

// A double-entry document with VAT, its VAT report table and one user table.
std::unique_ptr<KivCartella> creaCartella()
{
    // The language is fixed to English because computedPartsAreDescribed compares descriptions
    // such as "Journal" word for word.
    auto cartella = DocumentBuilder(CartellaAppDes(100, 110, 100))
                        .language(QLocale(QLocale::English))
                        .programEngine()
                        .build();
    // A failed build is passed on as null, so the tests check the result with QVERIFY before they
    // use it.
    if (!cartella)
        return nullptr;
    // The VAT report table is made by the VAT report; an empty one will do.
    if (!cartella->GetTabDati(111))
        cartella->AddKivDataUnit(new KDTabDati(cartella.get(), 111));
    // The id 20000 is the one initValuesByFormat expects at the very end of the item list, after
    // the file information.
    auto* utente = new KDTabDati(cartella.get(), 20000);
    utente->SetSalvaConRighe(true);
    utente->SetName(QStringLiteral("Mine"));
    cartella->AddKivDataUnit(utente);
    return cartella;
}

// Gives the tag names of the direct child elements in document order, skipping text and comments.
// A null node gives an empty list, since Qt then returns a null first child.
QStringList figli(const QDomNode& elemento)
{
    QStringList nomi;
    for (QDomElement e = elemento.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        nomi.append(e.tagName());
    return nomi;
}

// The include items in their stored order.
QList<int> idInclusi(const ConvertTo_Parametri_ContaBase& p)
{
    // Reads the order from the XML the record writes, so a change to the tag names or the nesting
    // there shows up here as an empty list: Qt answers a missing element with a null one and the
    // loop does not start.
    QList<int> ids;
    const QDomElement lista = p.ToXml()
                                  .firstChildElement(QStringLiteral("ArchiviaOpzioni"))
                                  .firstChildElement(QStringLiteral("exportItemList"));
    // An entry of the list wraps one inner element, and the id is a child of that inner one, hence
    // the two steps down. A missing or non-numeric id would become 0 through toInt and spoil the
    // comparison.
    for (QDomElement e = lista.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ids.append(e.firstChildElement().firstChildElement(QStringLiteral("id")).text().toInt());
    return ids;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending, so the two must be renamed together. A failing
// QVERIFY or QCOMPARE leaves the slot at once, which lets later lines rely on a pointer checked
// before.
class ConvertToParametriContaBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void newRecordHasNoItems();
    void initValuesByFormat_data();
    void initValuesByFormat();
    void computedPartsAreDescribed();
    void optionsFromMap_data();
    void optionsFromMap();
    void xmlRestoresTheRecord();
};

void ConvertToParametriContaBaseTest::newRecordHasNoItems()
{
    const std::unique_ptr<KivCartella> cartella = creaCartella();
    QVERIFY(cartella);
    // InitValues is left out on purpose of this test: the constructor alone gives an empty item
    // list, with VAT transactions on and no period chosen, even for Excel, where InitValues turns
    // the VAT transactions off.
    const ConvertTo_Parametri_ContaBase p(ConvertTo_Parametri::Excel, cartella.get(), nullptr);
    QCOMPARE(p.GetIncludeItemCount(), 0);
    QVERIFY(p.parametriIva.includiMov);
    QVERIFY(!p.periodo.periodoSpecificato);
}

void ConvertToParametriContaBaseTest::initValuesByFormat_data()
{
    // The format travels as an int, since a QFETCH type must be known to Qt's meta type system.
    // ConvertToTipo turns it back into the enum.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("includiMov");
    QTest::addColumn<bool>("includiPerc");
    // The two VAT flags depend on the format: XML keeps the transactions but drops the
    // percentages, while Excel and JCsv drop both.
    QTest::newRow("html") << int(ConvertTo_Parametri::Html) << true << true;
    QTest::newRow("xml") << int(ConvertTo_Parametri::Xml) << true << false;
    QTest::newRow("excel") << int(ConvertTo_Parametri::Excel) << false << false;
    QTest::newRow("pdf") << int(ConvertTo_Parametri::Pdf) << true << true;
    QTest::newRow("jcsv") << int(ConvertTo_Parametri::JCsv) << false << false;
}

void ConvertToParametriContaBaseTest::initValuesByFormat()
{
    QFETCH(int, tipo);
    QFETCH(bool, includiMov);
    QFETCH(bool, includiPerc);
    const std::unique_ptr<KivCartella> cartella = creaCartella();
    QVERIFY(cartella);

    ConvertTo_Parametri_ContaBase p(
        ConvertTo_Parametri::ConvertToTipo(tipo), cartella.get(), nullptr);
    // These values differ from the ones InitValues must set, for example 1 against 3 months, so
    // the checks below fail if the reset skips a field.
    p.contiPeriodiNrMesi = 1;
    p.periodiAnnoCompleto = false;
    p.periodo.periodoSpecificato = true;
    p.numerazionePagineProgressiva = false;
    p.InitValues();
    QCOMPARE(p.maxNrPeriodi, 36);
    QCOMPARE(p.contiPeriodiNrMesi, 3);
    QCOMPARE(p.ivaPeriodiNrMesi, 3);
    QCOMPARE(p.periodiAnnoCompleto, true);
    QCOMPARE(p.numerazionePagineProgressiva, true);
    QCOMPARE(p.periodo.periodoSpecificato, false);
    QCOMPARE(p.parametriIva.includiMov, includiMov);
    QCOMPARE(p.parametriIva.includiPerc, includiPerc);
    QCOMPARE(p.parametriIva.includiCodici, true);

    // The accounting list replaces the generic one: the document's tables
    // and the computed parts in a fixed order, then the file information,
    // then user tables; never the transactions. A second reset gives the
    // same list.
    QList<int> attesi;
    // Adds the ids only if the document has the table they depend on, so the expected list follows
    // whatever tables the builder made. The order of the calls below is the expected order of the
    // items.
    const auto se = [&](int tabella, const QList<int>& ids) {
        if (cartella->GetTabDati(tabella))
            attesi << ids;
    };
    // Only PDF offers the enhanced reports, off, a second one when there
    // are several favourites.
    if (tipo == ConvertTo_Parametri::Pdf) {
        attesi << ConvertTo_Parametri_ContaBase::IdItemReportEnhanced1;
        if (cartella->GetKivAction()
                ->PreferitiGetParam(QStringLiteral("ReportEnhancedGruppiJC"))
                .GetPreferitiCount()
            > 1)
            attesi << ConvertTo_Parametri_ContaBase::IdItemReportEnhanced2;
        QVERIFY(!p.IncludeItemToPrint(ConvertTo_Parametri_ContaBase::IdItemReportEnhanced1));
    }
    // Tables 100, 101 and 111 also bring a period item. That of 111 follows it directly, but those
    // of 100 and 101 come after all of these tables, which is why both are asked for twice.
    se(100, { 100 });
    se(101, { 101 });
    se(103, { ConvertTo_Parametri_ContaBase::IdItemGiornale });
    se(150, { 150 });
    se(110, { 110 });
    se(105, { 105 });
    se(106, { 106 });
    se(111, { 111, ConvertTo_Parametri_ContaBase::IdItemIvaPeriodo });
    se(100, { ConvertTo_Parametri_ContaBase::IdItemContiPeriodo });
    se(101, { ConvertTo_Parametri_ContaBase::IdItemCategoriePeriodo });
    se(120, { ConvertTo_Parametri_ContaBase::IdItemSchedeConto });
    // These two ids are added without a condition: the file information does not depend on a
    // table, and creaCartella adds table 20000 itself.
    attesi << ConvertTo_Parametri::IdItemStatistica << 20000;
    QCOMPARE(idInclusi(p), attesi);
    // Table 103 is represented by the journal item, so its own id must not be found in the list.
    QVERIFY(!p.GetIncludeItem(103));
    // The spreadsheet-like formats leave the account cards out.
    const ConvertTo_Parametri::Item* schede
        = p.GetIncludeItem(ConvertTo_Parametri_ContaBase::IdItemSchedeConto);
    QVERIFY(schede);
    // The item is in the list for all formats; only its print flag changes with the format.
    QCOMPARE(schede->GetPrint(),
        tipo != ConvertTo_Parametri::Excel && tipo != ConvertTo_Parametri::JCsv);
    // The second call has to replace the list. If it appended, the ids would appear twice and the
    // comparison would fail.
    p.InitValues();
    QCOMPARE(idInclusi(p), attesi);
}

void ConvertToParametriContaBaseTest::computedPartsAreDescribed()
{
    const std::unique_ptr<KivCartella> cartella = creaCartella();
    QVERIFY(cartella);
    QVERIFY(cartella->GetTabDati(111));
    ConvertTo_Parametri_ContaBase p(ConvertTo_Parametri::Html, cartella.get(), nullptr);
    p.InitValues();
    // The period items are offered but start switched off, whereas the journal and the VAT report
    // start switched on.
    const struct
    {
        int id;
        const char* descrizione;
        bool stampa;
    } attesi[] = {
        { ConvertTo_Parametri_ContaBase::IdItemGiornale, "Journal", true },
        { 111, "VAT report", true },
        { ConvertTo_Parametri_ContaBase::IdItemIvaPeriodo, "VAT report periods", false },
        { ConvertTo_Parametri_ContaBase::IdItemContiPeriodo, "Accounts periods", false },
    };
    for (const auto& a : attesi) {
        const ConvertTo_Parametri::Item* item = p.GetIncludeItem(a.id);
        // The message carries the id, because inside the loop a bare failure would not tell which
        // entry is missing.
        QVERIFY2(item, qPrintable(QString::number(a.id)));
        QCOMPARE(item->GetDescr(), QLatin1String(a.descrizione));
        QCOMPARE(item->GetPrint(), a.stampa);
    }
    // The journal offers the transactions' views, their default selected.
    const ConvertTo_Parametri::Item movimenti(cartella->GetTabDati(103));
    // Without this check two empty views would compare as equal and the test would prove nothing.
    QVERIFY(!movimenti.GetView().isEmpty());
    QCOMPARE(p.GetIncludeItem(ConvertTo_Parametri_ContaBase::IdItemGiornale)->GetView(),
        movimenti.GetView());
}

void ConvertToParametriContaBaseTest::optionsFromMap_data()
{
    // Each string in chiavi is one "key=value" option; the other columns hold the state expected
    // after ConvertFrom_Map.
    QTest::addColumn<QStringList>("chiavi");
    QTest::addColumn<bool>("statistica");
    QTest::addColumn<bool>("conti");
    QTest::addColumn<bool>("utente");
    QTest::addColumn<bool>("annoCompleto");
    QTest::addColumn<int>("mesiConti");
    QTest::addColumn<int>("mesiIva");
    QTest::addColumn<int>("maxPeriodi");
    // The months 1 and 2 and the limit 12 are what the test sets beforehand, so without keys these
    // numbers stay as they were. The print flags instead take the default of their letter, which
    // leaves the user table off.
    QTest::newRow("no keys: letter defaults")
        << QStringList() << true << true << false << false << 1 << 2 << 12;
    // In export_include a capital switches a part on and a small letter switches it off. Here the
    // file information goes off while the accounts stay on; the next row turns accounts and
    // journal off and the whole-year option on.
    QTest::newRow("bDm") << QStringList({ "export_include=bDm" }) << false << true << false << false
                         << 1 << 2 << 12;
    QTest::newRow("d and M") << QStringList({ "export_include=dMc" }) << true << false << false
                             << true << 1 << 2 << 12;
    // A number that is zero, negative or no number at all does not keep the earlier 1, 2 and 12:
    // it falls back to 3, 3 and 36, the same values InitValues sets.
    QTest::newRow("zero and text months")
        << QStringList({ "export_include_ma=0", "export_include_mv=x", "export_include_mm=-5" })
        << true << true << false << false << 3 << 3 << 36;
    QTest::newRow("months given") << QStringList(
        { "export_include_ma=6", "export_include_mv=6", "export_include_mm=24" })
                                  << true << true << false << false << 6 << 6 << 24;
}

void ConvertToParametriContaBaseTest::optionsFromMap()
{
    QFETCH(QStringList, chiavi);
    QFETCH(bool, statistica);
    QFETCH(bool, conti);
    QFETCH(bool, utente);
    QFETCH(bool, annoCompleto);
    QFETCH(int, mesiConti);
    QFETCH(int, mesiIva);
    QFETCH(int, maxPeriodi);
    const std::unique_ptr<KivCartella> cartella = creaCartella();
    QVERIFY(cartella);

    ConvertTo_Parametri_ContaBase p(ConvertTo_Parametri::Pdf, cartella.get(), nullptr);
    // The list must exist before the map can switch its items. The four options are then moved
    // away from their initial values, so that a kept value can be told from a reset one.
    p.InitValues();
    p.periodiAnnoCompleto = false;
    p.contiPeriodiNrMesi = 1;
    p.ivaPeriodiNrMesi = 2;
    p.maxNrPeriodi = 12;
    QMap<QString, QString> valori;
    // The key is the text before the first equals sign and the value is everything after it:
    // "export_include=bDm" gives the key "export_include" and the value "bDm".
    for (const QString& c : chiavi)
        valori.insert(c.section(QLatin1Char('='), 0, 0), c.section(QLatin1Char('='), 1));
    // These two keys go into every row to check that the map also reaches the nested VAT and
    // period records.
    valori.insert(QStringLiteral("vat_op"), QStringLiteral("a"));
    valori.insert(QStringLiteral("period_begin"), QStringLiteral("2024-01-01"));
    p.ConvertFrom_Map(valori);

    QCOMPARE(p.IncludeItemToPrint(ConvertTo_Parametri::IdItemStatistica), statistica);
    QCOMPARE(p.IncludeItemToPrint(100), conti);
    QCOMPARE(p.IncludeItemToPrint(20000), utente);
    // The journal follows the letter of the transactions; the periods take
    // their letter's default although the list starts with them off.
    const bool senzaGiornale = chiavi.contains(QStringLiteral("export_include=dMc"));
    QCOMPARE(p.IncludeItemToPrint(ConvertTo_Parametri_ContaBase::IdItemGiornale), !senzaGiornale);
    QCOMPARE(p.IncludeItemToPrint(ConvertTo_Parametri_ContaBase::IdItemContiPeriodo), true);
    QCOMPARE(p.periodiAnnoCompleto, annoCompleto);
    QCOMPARE(p.contiPeriodiNrMesi, mesiConti);
    QCOMPARE(p.ivaPeriodiNrMesi, mesiIva);
    QCOMPARE(p.maxNrPeriodi, maxPeriodi);
    // For PDF InitValues turns this flag on, so it can only be off here because of vat_op.
    QCOMPARE(p.parametriIva.includiMov, false);
    // The date comes in as 2024-01-01 and is stored without dashes. Giving it also marks the
    // period as chosen, which InitValues had cleared.
    QCOMPARE(p.periodo.csPeriodo_DataInizio, QStringLiteral("20240101"));
    QCOMPARE(p.periodo.periodoSpecificato, true);
}

void ConvertToParametriContaBaseTest::xmlRestoresTheRecord()
{
    const std::unique_ptr<KivCartella> cartella = creaCartella();
    QVERIFY(cartella);
    // The fields set below differ from what InitValues gives, so a value found again in the second
    // record must have come from the XML.
    ConvertTo_Parametri_ContaBase scritto(ConvertTo_Parametri::Excel, cartella.get(), nullptr);
    scritto.InitValues();
    scritto.contiPeriodiNrMesi = 6;
    scritto.ivaPeriodiNrMesi = 12;
    scritto.periodiAnnoCompleto = false;
    scritto.periodo.periodoSpecificato = true;
    scritto.periodo.csPeriodo_DataFine = QStringLiteral("20241231");
    scritto.parametriIva.singoloCodice = true;
    scritto.csDescrizioneParametri = QStringLiteral("yearly");
    scritto.SetItemPrint(100, false);
    // GetIncludeItem gives access to the item inside the list, so the new view is part of what
    // ToXml writes.
    scritto.GetIncludeItem(100)->SetView(QStringLiteral("Other"));

    // Qt DOM nodes are handles to shared data: the entry appended through lista further down
    // therefore becomes part of xml without being put back.
    QDomNode xml = scritto.ToXml();
    QCOMPARE(xml.toElement().tagName(), QStringLiteral("ArchiviaOpzioniCB"));
    // The comparison covers the order of the elements as well as their names, so moving a field in
    // the writer fails here.
    QCOMPARE(figli(xml),
        QStringList({ "contiPeriodiNrMesi", "periodiAnnoCompleto", "ivaPeriodiNrMesi", "periodo",
            "parametriIva", "ArchiviaOpzioni", "ParametriDlgCC_default" }));

    // A stored item that the document no longer has is ignored.
    QDomElement lista = xml.firstChildElement(QStringLiteral("ArchiviaOpzioni"))
                            .firstChildElement(QStringLiteral("exportItemList"));
    ConvertTo_Parametri::Item sparito;
    QDomElement voce = xml.ownerDocument().createElement(QStringLiteral("exportItem"));
    // The item's XML belongs to another DOM document, so it is first copied into this one; true
    // copies the children too, among them the id.
    voce.appendChild(xml.ownerDocument().importNode(sparito.ToXml(), true));
    lista.appendChild(voce);

    ConvertTo_Parametri_ContaBase letto(ConvertTo_Parametri::Excel, cartella.get(), nullptr);
    letto.InitValues();
    // The count is taken after InitValues and before FromXml. Reading may change the items already
    // listed, but the extra stored entry must not add one.
    const int voci = letto.GetIncludeItemCount();
    letto.FromXml(xml);
    QCOMPARE(letto.GetIncludeItemCount(), voci);
    QCOMPARE(letto.contiPeriodiNrMesi, 6);
    QCOMPARE(letto.ivaPeriodiNrMesi, 12);
    QCOMPARE(letto.periodiAnnoCompleto, false);
    QCOMPARE(letto.periodo.periodoSpecificato, true);
    QCOMPARE(letto.periodo.csPeriodo_DataFine, QStringLiteral("20241231"));
    QCOMPARE(letto.parametriIva.singoloCodice, true);
    QCOMPARE(letto.parametriIva.includiMov, false);
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("yearly"));
    QCOMPARE(letto.IncludeItemToPrint(100), false);
    QCOMPARE(letto.GetIncludeItem(100)->GetView(), QStringLiteral("Other"));
    // The print flag of the user table was left alone, which shows that switching off item 100
    // affects just that item.
    QCOMPARE(letto.IncludeItemToPrint(20000), true);
}

KIVARA_REGISTER_TEST(ConvertToParametriContaBaseTest)
#include "tst_convertto_parametri_contabase.moc"
