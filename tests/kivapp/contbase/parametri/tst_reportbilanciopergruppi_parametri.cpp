/*
 * Checks the settings of a report by groups: defaults, XML, conversion from the legacy settings,
 * and the exchange of row options with a table. Row options live either in a column of the table
 * or in a customRigaList document inside the settings. LeggiParametriRiga collects them from the
 * table into the list, CancellaParametriRiga empties the column, and SalvaParametriRiga writes the
 * list back, finding each row by account, group, section, description or unique number. Collecting
 * therefore has to come before clearing. The Chart fixture supplies a table with deliberate
 * duplicates for these cases.
 */
#include "base/document/classelistapreferiti.h"
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni2_versione6.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QDomDocument>
#include <QTest>

namespace {

// Table column that holds the row options in these cases. It equals the number that
// RiempiCampiDefault sets.
constexpr int ncdOpzioni = 24000;

// Written with indent -1, hence without any layout, so equal strings mean equal content in equal
// order.
QString xmlText(const QDomNode& node)
{
    QString testo;
    QTextStream stream(&testo);
    node.save(stream, -1);
    return testo;
}

// A column needs both parts to be told apart, since one id can occur in several groups, as in
// ACTUAL/BALANCE and ACTUAL/PL. The list order is kept, so comparing two results checks the order
// as well.
QStringList columnPairs(const std::list<ColonnaReport>& colonne)
{
    QStringList coppie;
    for (const ColonnaReport& c : colonne)
        coppie.append(c.idColonna + QLatin1Char('/') + c.grColonna);
    return coppie;
}

// An accounts table whose rows share accounts, groups, section codes and
// descriptions so that each matching rule has a case of its own.
struct Chart : LibroContabile
{
    // The cells are pairs of field number and text: 1011 is the account, 1010 the group, 4 the
    // section and 1012 the description. The tests name rows by the index noted behind each line,
    // so a row inserted in the middle would shift their expected values.
    Chart()
    {
        // Entries refer to this table by its number, as tabId 100.
        tabella = cartella->GetTabDati(100);
        // Emptied first, so that the rows added below are numbered from 0.
        svuota(tabella);
        add({ { 1011, "1000" }, { 1012, "Cash" } }); // 0
        add({ { 1011, "1000" }, { 1012, "Cash twin" } }); // 1
        add({ { 1010, "G1" }, { 1012, "Group one" } }); // 2
        add({ { 4, "1" }, { 1012, "Assets" } }); // 3
        add({ { 4, "2" }, { 1012, "Liabilities" } }); // 4
        add({ { 4, "2" }, { 1012, "Other" } }); // 5
        add({ { 1011, "2000" }, { 1012, "Lonely" } }); // 6
        add({ { 1012, "Twice" } }); // 7
        add({ { 1012, "Twice" }, { ncdOpzioni, "OLD" } }); // 8
    }

    void add(const Riga& campi) { aggiungi(tabella, campi); }

    RigaList& righe() { return *tabella->GetRigheMap(KDTabDati::ListaBase); }
    // Given as text, the form it has in the nrUnicoRiga element of an entry.
    QString nrUnico(int riga) { return QString::number(righe().at(riga)->nrUnico); }
    QString opzioni(int riga) { return cella(tabella, riga, ncdOpzioni); }

    KDTabDati* tabella = nullptr;
};

// The rows list with one entry of the given children.
QString rowList(const QString& figli)
{
    return QStringLiteral("<customRigaList><customRiga>%1</customRiga></customRigaList>")
        .arg(figli);
}

// Goes through FromXml with a record that holds nothing but the list. As a side effect the row
// parameters end up without options, so a case that also sets those has to do it after this call,
// as xmlRoundTrip does.
void loadRowList(ReportBilancioPerGruppi_Parametri& p, const QString& lista)
{
    QDomDocument doc;
    QVERIFY(doc.setContent(
        QStringLiteral("<ReportBilancioPerGruppi_Parametri>%1</ReportBilancioPerGruppi_Parametri>")
            .arg(lista)));
    p.FromXml(doc.documentElement());
}

// Gives the seven values in a fixed order, so that an entry can be compared with a plain list. A
// missing child yields an empty string, just like an empty one.
QStringList entryValues(const QDomElement& voce)
{
    QStringList valori;
    for (const char* nome :
        { "tabId", "nrUnicoRiga", "opzioni", "parametro1", "parametro2", "sezione", "descrizione" })
        valori.append(voce.firstChildElement(QLatin1String(nome)).text());
    return valori;
}

} // namespace

class ReportBilancioPerGruppi_ParametriTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultsWithoutDocument();
    void defaultsFromTheDocument();
    void defaultsKeepOtherRowFlags();
    void entriesFindTheirRow_data();
    void entriesFindTheirRow();
    void collectingKeepsOtherTables();
    void xmlRoundTrip();
    void xmlMissingAndMalformed();
    void storedMapsReadAsMaps();
    void legacyColumns_data();
    void legacyColumns();
    void legacyConversionCopiesTheOptions();
};

void ReportBilancioPerGruppi_ParametriTest::defaultsWithoutDocument()
{
    ImpostazioniBase impostazioni;
    impostazioni.FontName = QStringLiteral("Kivara Sans");
    ScopedManagers gestori;
    gestori.set(&impostazioni);
    // The cast names the overload that takes a document, as the class can also be built from
    // b.motore. Column 24001 differs from the default of 24000 and so shows that the argument is
    // kept.
    ReportBilancioPerGruppi_Parametri p(static_cast<KivCartella*>(nullptr), 24001);
    QCOMPARE(p.ncdOpzioni, 24001);
    QCOMPARE(QList<int>({ p.ncdConto, p.ncdGruppo, p.ncdSezione, p.ncdDescrizione }),
        QList<int>({ 1011, 1010, 4, 1012 }));
    QVERIFY(p.parametriColonne.listaColonne.empty());
    QVERIFY(!p.ccTesti.IsCampoDatiUsed(1, 2, 3) && p.csIntestazione1.isEmpty());
    QCOMPARE(p.csFontName, QStringLiteral("Kivara Sans"));
    QVERIFY(p.conIntestazionePeriodo && p.conMovimentoConto && !p.conSaldiAZero && !p.conData);
    QVERIFY(!p.usaReportContabile && p.tipoReportContabile == 0);
    QCOMPARE(p.ncdRaggruppamentoReportContabile, -1);
    QCOMPARE(p.parametriStile.stileSelezionato, 2);
    QCOMPARE(int(p.parametriStile.buildersList.size()), 6);
    // A tri-state value can also be unset, so being defined is checked apart from being true.
    QVERIFY(p.parametriReport.EscludiRigheVuote().IsDefined());
    QVERIFY(p.parametriReport.EscludiRigheVuote().Value());
    QVERIFY(!p.parametriReport.IncludiGruppiSaldoZero().Value());
    QVERIFY(p.apriDialogoImpostazioni && !p.StampaConSuddivisioni() && !p.StampaDatiPeriodo());

    // The defaults leave the field numbers; RiempiCampiDefault restores them.
    p.ncdConto = 7;
    p.conData = true;
    // Resets conData, whereas InitValues of ReportBilancioOpzioni2_Versione6 keeps values already
    // set.
    p.InitValues();
    QVERIFY(!p.conData);
    QCOMPARE(p.ncdConto, 7);
    p.RiempiCampiDefault();
    // The column passed to the constructor is replaced too: 24001 becomes 24000.
    QCOMPARE(p.ncdOpzioni, 24000);
    QCOMPARE(p.ncdConto, 1011);

    // Rows of a null table: nothing happens.
    p.SalvaParametriRiga(nullptr);
    p.LeggiParametriRiga(nullptr);
    p.CancellaParametriRiga(nullptr);
    // Collecting from a null table does not even create an empty customRigaList root.
    QVERIFY(p.GetParametriRiga().documentElement().isNull());
}

void ReportBilancioPerGruppi_ParametriTest::defaultsFromTheDocument()
{
    LibroContabile b;
    QVERIFY(b.valido());
    // Set before the settings are built, since they take the heading over on construction.
    b.cartella->GetDatiBase().intestazione1 = QStringLiteral("Company");
    const LangModule* lingua = b.cartella->LangCurrent();
    ReportBilancioPerGruppi_Parametri p(b.motore, ncdOpzioni);
    // Built from b.motore, the settings still lead back to the document.
    QCOMPARE(p.GetCartella(), b.cartella.get());
    QCOMPARE(p.csIntestazione1, QStringLiteral("Company"));
    QCOMPARE(QStringList({ p.ccTesti.CampoDatiGetString(1), p.ccTesti.CampoDatiGetString(2),
                 p.ccTesti.CampoDatiGetString(3) }),
        QStringList({ "Profit", "Loss", "Profit and Loss" }));
    QCOMPARE(p.ccTestiOri.CampoDatiGetString(3), QStringLiteral("Profit and Loss"));
    // The second flag asks for the budget columns. As the expected lists come from the same
    // function, this case checks which variant is chosen, not the single columns.
    const QStringList senzaBudget
        = columnPairs(ListaColonneReport::CreaListaInizialeColonne(false, false, lingua));
    const QStringList conBudget
        = columnPairs(ListaColonneReport::CreaListaInizialeColonne(false, true, lingua));
    // If both variants were equal, the comparisons below would pass whichever one was chosen.
    QVERIFY(senzaBudget != conBudget);
    QCOMPARE(columnPairs(p.parametriColonne.listaColonne), senzaBudget);

    // A budget value on one account brings in the budget columns.
    LibroContabile::aggiungi(b.motore->tabConti, { { 1011, "1000" }, { 1035, "500.00" } });
    // InitValues looks at the accounts again and rebuilds the column list, so the new budget value
    // counts.
    p.InitValues();
    QCOMPARE(columnPairs(p.parametriColonne.listaColonne), conBudget);
}

void ReportBilancioPerGruppi_ParametriTest::defaultsKeepOtherRowFlags()
{
    // The defaults set the five tri-state values; whatever else the section
    // editor wrote into the default row parameters stays.
    ReportBilancioPerGruppi_Parametri p(static_cast<KivCartella*>(nullptr), ncdOpzioni);
    p.parametriReport.PageBreakBefore(TriStateBool(true));
    p.parametriReport.UsaFormattazioneUtente(true);
    // These three are set to the opposite of their defaults, so that InitValues has something to
    // undo.
    p.parametriReport.EscludiRigheVuote(TriStateBool(false));
    p.parametriReport.IncludiGruppiSaldoZero(TriStateBool(true));
    p.parametriReport.EscludiConti(TriStateBool(true));
    p.InitValues();
    // On failure the whole option string is printed, which shows what else was lost with the flag.
    QVERIFY2(p.parametriReport.PageBreakBefore().Value(), qPrintable(p.GetParametriReport()));
    QVERIFY(p.parametriReport.UsaFormattazioneUtente());
    QVERIFY(p.parametriReport.EscludiRigheVuote().IsDefined());
    QVERIFY(p.parametriReport.EscludiRigheVuote().Value());
    QVERIFY(!p.parametriReport.IncludiGruppiSaldoZero().Value());
    QVERIFY(!p.parametriReport.EscludiConti().Value());
}

void ReportBilancioPerGruppi_ParametriTest::entriesFindTheirRow_data()
{
    QTest::addColumn<QString>("figli");
    // Row whose unique number the entry names, -1 for none.
    QTest::addColumn<int>("nrUnicoDi");
    // Index in Chart of the row that must receive the options, -1 if the entry must reach no row.
    QTest::addColumn<int>("attesa");
    // Account 2000 is on row 6 alone and decides, although the description names row 0.
    QTest::newRow("single account")
        << "<parametro1>2000</parametro1><descrizione>Cash</descrizione>" << -1 << 6;
    // Account 1000 is on rows 0 and 1 and so cannot decide. "Cash" then leads to row 0, and "Cash
    // twin" on row 1 is not taken for a match.
    QTest::newRow("account twice, description once")
        << "<parametro1>1000</parametro1><descrizione>Cash</descrizione>" << -1 << 0;
    // Row 2 has no account at all; it is reached through G1 because account 1000 is ambiguous.
    QTest::newRow("account twice, group once")
        << "<parametro1>1000</parametro1><parametro2>G1</parametro2>" << -1 << 2;
    // No row is called "x", but section 1 is on row 3 alone and that is enough.
    QTest::newRow("one row with the section")
        << "<sezione>1</sezione><descrizione>x</descrizione>" << -1 << 3;
    // Rows 4 and 5 share section 2, and the description picks row 5.
    QTest::newRow("several with the section, one with the description")
        << "<sezione>2</sezione><descrizione>Other</descrizione>" << -1 << 5;
    // A section found on no row does not end the search; "Lonely" still leads to row 6.
    QTest::newRow("no row with the section, one with the description")
        << "<sezione>9</sezione><descrizione>Lonely</descrizione>" << -1 << 6;
    QTest::newRow("description alone") << "<descrizione>Assets</descrizione>" << -1 << 3;
    // Rows 7 and 8 have the same description, so the unique number of row 7 has to decide.
    QTest::newRow("description twice falls back on the number")
        << "<descrizione>Twice</descrizione>" << 7 << 7;
    // Section 2 fits rows 4 and 5, but neither is called "Gone", so the content gives no row and
    // the number leads to row 4.
    QTest::newRow("content matches nothing, number names a row")
        << "<sezione>2</sezione><descrizione>Gone</descrizione>" << 4 << 4;
    QTest::newRow("neither content nor number") << "<descrizione>Gone</descrizione>" << -1 << -1;
    QTest::newRow("number only") << "" << 6 << 6;
    // An entry may name its table. With the number of the table being filled it is used like an
    // entry without tabId; the next case has another number and must be passed over, although its
    // description fits row 6.
    QTest::newRow("entry of this table")
        << "<tabId>100</tabId><descrizione>Lonely</descrizione>" << -1 << 6;
    QTest::newRow("entry of another table")
        << "<tabId>101</tabId><descrizione>Lonely</descrizione>" << -1 << -1;
    // "abc" names no row and the entry has nothing else to go by, so its options are dropped.
    QTest::newRow("malformed number") << "<nrUnicoRiga>abc</nrUnicoRiga>" << -1 << -1;
}

void ReportBilancioPerGruppi_ParametriTest::entriesFindTheirRow()
{
    QFETCH(QString, figli);
    QFETCH(int, nrUnicoDi);
    QFETCH(int, attesa);
    Chart c;
    QVERIFY(c.valido());
    ReportBilancioPerGruppi_Parametri p(c.cartella.get(), ncdOpzioni);
    // Unique numbers exist only once Chart is built, so the data table gives a row index and the
    // element is added here.
    if (nrUnicoDi >= 0)
        figli += QStringLiteral("<nrUnicoRiga>%1</nrUnicoRiga>").arg(c.nrUnico(nrUnicoDi));
    // Entries are read whatever their element name.
    loadRowList(p,
        QStringLiteral("<customRigaList><any>%1<opzioni>S1;XA</opzioni></any></customRigaList>")
            .arg(figli));
    p.SalvaParametriRiga(c.tabella);
    // The old value of row 8 is emptied too; only the target row holds options.
    for (int i = 0; i < c.righe().count(); ++i)
        QCOMPARE(c.opzioni(i), i == attesa ? QStringLiteral("S1;XA") : QString());
}

void ReportBilancioPerGruppi_ParametriTest::collectingKeepsOtherTables()
{
    Chart c;
    QVERIFY(c.valido());
    ReportBilancioPerGruppi_Parametri p(c.cartella.get(), ncdOpzioni);
    // Two entries belong to another table, one names no table and one names this table. Collecting
    // keeps the first two and drops EMPTY and MINE, since an entry without tabId counts as
    // belonging to the table being read.
    loadRowList(p,
        QStringLiteral("<customRigaList>"
                       "<customRiga><tabId>101</tabId><opzioni>C1</opzioni></customRiga>"
                       "<customRiga><opzioni>EMPTY</opzioni></customRiga>"
                       "<customRiga><tabId>100</tabId><opzioni>MINE</opzioni></customRiga>"
                       "<customRiga><tabId>101</tabId><opzioni>C2</opzioni></customRiga>"
                       "</customRigaList>"));
    // Chart fills this cell with "OLD"; emptied, it leaves rows 2 and 5 as the ones with options.
    c.righe().CampoDatiSet(8, ncdOpzioni, QString());
    c.righe().CampoDatiSet(2, ncdOpzioni, QStringLiteral("S2"));
    c.righe().CampoDatiSet(5, ncdOpzioni, QStringLiteral("XA"));
    // Read first, clear second: the other way round there would be no options left to collect.
    p.LeggiParametriRiga(c.tabella);
    p.CancellaParametriRiga(c.tabella);
    for (int i = 0; i < c.righe().count(); ++i)
        QVERIFY(c.opzioni(i).isEmpty());

    const QDomElement lista = p.GetParametriRiga().documentElement();
    QCOMPARE(lista.tagName(), QStringLiteral("customRigaList"));
    QList<QStringList> voci;
    for (QDomElement v = lista.firstChildElement(); !v.isNull(); v = v.nextSiblingElement())
        voci.append(entryValues(v));
    // The kept entries of table 101 come first in their old order, followed by the new ones in row
    // order. Row 2 is described by its group, which goes into parametro2, and row 5 by its
    // section.
    const QList<QStringList> attese {
        { "101", "", "C1", "", "", "", "" },
        { "101", "", "C2", "", "", "", "" },
        { "100", c.nrUnico(2), "S2", "", "G1", "", "Group one" },
        { "100", c.nrUnico(5), "XA", "", "", "2", "Other" },
    };
    QCOMPARE(voci, attese);
    // New entries are written as customRiga, although any element name is accepted when reading.
    QCOMPARE(lista.lastChildElement().tagName(), QStringLiteral("customRiga"));

    // After the rows moved, the options still reach their rows.
    RigaList& righe = c.righe();
    // Taking row 0 from the front moves the later rows up by one, so the former rows 2 and 5 are
    // looked up at 1 and 4 below. An entry that stored a position would now hit the wrong row.
    TipoRiga primo;
    righe.RigaGet(0, primo);
    righe.DeleteRiga(0);
    righe.AddRiga(primo, false);
    p.SalvaParametriRiga(c.tabella);
    QCOMPARE(c.opzioni(1), QStringLiteral("S2"));
    QCOMPARE(c.opzioni(4), QStringLiteral("XA"));
    QVERIFY(c.opzioni(0).isEmpty() && c.opzioni(8).isEmpty());
}

void ReportBilancioPerGruppi_ParametriTest::xmlRoundTrip()
{
    LibroContabile b;
    QVERIFY(b.valido());
    ReportBilancioPerGruppi_Parametri a(b.cartella.get(), ncdOpzioni);
    loadRowList(a, rowList("<tabId>100</tabId><opzioni>S2</opzioni><parametro1>1000</parametro1>"));
    // Against the defaults: conData, conSaldiAZero and usaReportContabile are false in new
    // settings and conIntestazionePeriodo is true, so a flag lost in the XML would show.
    a.conData = a.conSaldiAZero = a.usaReportContabile = a.visualizzaTabellaPeriodo = true;
    a.conIntestazionePeriodo = false;
    a.tipoReportContabile = 3;
    a.ncdRaggruppamentoReportContabile = 1040;
    a.csIntestazione3 = QStringLiteral("Third");
    a.csIntestazione4Periodo = QStringLiteral("Period");
    a.csNomeFileReportContabile = QStringLiteral("layout.ac2");
    a.ccTesti.CampoDatiSet(1, QStringLiteral("Gewinn"));
    a.ccMargini.MarginTop(20.0f);
    a.SetParametriReport(QStringLiteral("XA;S1"));
    a.parametriStile.stileSelezionato = 4;
    a.paramContiPeriodo.tipoSuddivisione = 1;
    a.paramContiPeriodo.contiPeriodiNrMesi = 3;
    // One column fewer than the document gives by default, so the stored list has to be the
    // changed one.
    a.parametriColonne.listaColonne.pop_back();
    a.mapAllegati = QStringList { "3", "8" };
    a.lastPage = 2;

    const QDomElement xml = a.ToXml().toElement();
    QCOMPARE(xml.tagName(), QStringLiteral("ReportBilancioPerGruppi_Parametri"));
    // The position of elements is checked as well as their content, here the first, the last and
    // the neighbour of customRigaList.
    QCOMPARE(xml.firstChildElement().tagName(), QStringLiteral("conIntestazionePeriodo"));
    QCOMPARE(xml.lastChildElement().tagName(), QStringLiteral("ParametriDlgCC_default"));
    QCOMPARE(xml.firstChildElement(QStringLiteral("customRigaList")).nextSiblingElement().tagName(),
        QStringLiteral("ccMargini"));

    // Built without a document, these settings start with no columns and no texts; what they hold
    // after reading comes from the XML.
    ReportBilancioPerGruppi_Parametri c(static_cast<KivCartella*>(nullptr), ncdOpzioni);
    c.FromXml(xml);
    QVERIFY(c.conData && c.conSaldiAZero && c.usaReportContabile && !c.conIntestazionePeriodo);
    QCOMPARE(c.ncdRaggruppamentoReportContabile, 1040);
    QCOMPARE(c.csNomeFileReportContabile, QStringLiteral("layout.ac2"));
    QCOMPARE(c.GetParametriReport(), QStringLiteral("XA;S1"));
    QCOMPARE(c.ccTesti.CampoDatiGetString(1), QStringLiteral("Gewinn"));
    // Still "Profit": changing field 1 of ccTesti to "Gewinn" did not touch ccTestiOri, and the
    // two maps are stored separately.
    QCOMPARE(c.ccTestiOri.CampoDatiGetString(1), QStringLiteral("Profit"));
    QCOMPARE(c.ccMargini.MarginTop(), 20.0f);
    QCOMPARE(c.parametriStile.stileSelezionato, 4);
    QVERIFY(c.StampaConSuddivisioni());
    QCOMPARE(c.paramContiPeriodo.contiPeriodiNrMesi, 3);
    QCOMPARE(
        columnPairs(c.parametriColonne.listaColonne), columnPairs(a.parametriColonne.listaColonne));
    QCOMPARE(c.mapAllegati, (QStringList { "3", "8" }));
    QCOMPARE(c.lastPage, 2);
    QCOMPARE(xmlText(c.GetParametriRiga().documentElement()),
        xmlText(a.GetParametriRiga().documentElement()));
    // ToXml, FromXml, ToXml gives the same text.
    QCOMPARE(xmlText(c.ToXml()), xmlText(xml));
}

void ReportBilancioPerGruppi_ParametriTest::xmlMissingAndMalformed()
{
    ReportBilancioPerGruppi_Parametri p(static_cast<KivCartella*>(nullptr), ncdOpzioni);
    p.mapAllegati = QStringList { "9" };
    p.FromXml(QDomNode());
    QCOMPARE(p.mapAllegati, QStringList { "9" });
    const QString opzioniDefault = p.GetParametriReport();
    // New settings do have options, so the empty string found after the read below is due to the
    // missing element.
    QVERIFY(!opzioniDefault.isEmpty());

    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<favourite><ReportBilancioPerGruppi_Parametri><conData>1</conData>"
        "<tipoReportContabile>x</tipoReportContabile><parametriColonne>"
        "<datiColonneReport><listaColonneReport><colonna><idColonna>NOPE</idColonna></colonna>"
        "</listaColonneReport></datiColonneReport></parametriColonne>"
        "<mapAllegati><rowId/><rowId>4</rowId></mapAllegati>"
        "</ReportBilancioPerGruppi_Parametri></favourite>")));
    // The record is found inside the favourite element. Neither the text in tipoReportContabile
    // nor the unknown column id keeps the later mapAllegati from being read.
    p.FromXml(doc.documentElement());
    QVERIFY(p.conData);
    // The list read replaces the earlier "9" instead of adding to it, and the empty rowId is
    // skipped.
    QCOMPARE(p.mapAllegati, QStringList { "4" });
    // Without the element the row parameters have no options; without the
    // list the rows document is empty.
    QVERIFY(p.GetParametriReport().isEmpty());
    QVERIFY(p.GetParametriRiga().documentElement().isNull());
    // The unknown id NOPE is not filtered out: the column still takes its place in the list.
    QCOMPARE(int(p.parametriColonne.listaColonne.size()), 1);

    // Entries without children, with text only or nested oddly do nothing.
    Chart c;
    QVERIFY(c.valido());
    // The options "Z" sit one level too deep to belong to entry b, and -5 names no row, so no
    // entry has both options and a target. The "OLD" of row 8 is still removed.
    loadRowList(p,
        QStringLiteral(
            "<customRigaList><a/>text<b><c><opzioni>Z</opzioni></c></b>"
            "<d><opzioni>Q</opzioni><nrUnicoRiga>-5</nrUnicoRiga></d></customRigaList>"));
    p.SalvaParametriRiga(c.tabella);
    for (int i = 0; i < c.righe().count(); ++i)
        QVERIFY(c.opzioni(i).isEmpty());
}

void ReportBilancioPerGruppi_ParametriTest::storedMapsReadAsMaps()
{
    LibroContabile b;
    QVERIFY(b.valido());
    // A field stored without a value is removed, one with a value replaces.
    ReportBilancioPerGruppi_Parametri p(b.cartella.get(), ncdOpzioni);
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<ReportBilancioPerGruppi_Parametri><ccTesti><ContCampo>"
        "<cc><nrColonna>2</nrColonna><valore/></cc>"
        "<cc><nrColonna>3</nrColonna><valore>Result</valore></cc></ContCampo></ccTesti>"
        "<ccMargini><ContCampo><cc><nrColonna>1</nrColonna></cc></ContCampo></ccMargini>"
        "</ReportBilancioPerGruppi_Parametri>")));
    p.FromXml(doc.documentElement());
    QVERIFY(!p.ccTesti.IsCampoDatiUsed(2));
    // The record does not mention field 1, so the text taken from the document stays.
    QCOMPARE(p.ccTesti.CampoDatiGetString(1), QStringLiteral("Profit"));
    QCOMPARE(p.ccTesti.CampoDatiGetString(3), QStringLiteral("Result"));
    // This margin entry has no valore element at all, which removes the field just as an empty one
    // does.
    QVERIFY(!p.ccMargini.GetContCampo().IsCampoDatiUsed(MarginiStampa::NcdTop));
    QVERIFY(p.ccMargini.GetContCampo().IsCampoDatiUsed(MarginiStampa::NcdLeft));

    // Fields the defaults hold but the record lacks do not come back once
    // the record is stored as a favourite and read into a new one.
    p.ccTesti.CampoDatiSet(1, QString());
    p.ccTestiOri.CampoDatiSet(3, QString());
    p.ccMargini.AdattaMargini(false);
    ClasseListaPreferiti lista;
    lista.SalvaFavorito(QStringLiteral("Mine"), p);
    ClasseListaPreferiti riletta;
    riletta.FromString(lista.ToString());
    // Built on the same document, so it starts with "Profit" and "Loss" among its texts. Fields
    // that p no longer has can vanish here only if the favourite records them as having no value;
    // merely leaving them out would let the defaults through.
    ReportBilancioPerGruppi_Parametri letto(b.cartella.get(), ncdOpzioni);
    QVERIFY(riletta.ImpostaFavorito(QStringLiteral("Mine"), letto));
    QVERIFY(!letto.ccTesti.IsCampoDatiUsed(1) && !letto.ccTesti.IsCampoDatiUsed(2));
    QCOMPARE(letto.ccTesti.CampoDatiGetString(3), QStringLiteral("Result"));
    QVERIFY(!letto.ccTestiOri.IsCampoDatiUsed(3));
    QCOMPARE(letto.ccTestiOri.CampoDatiGetString(2), QStringLiteral("Loss"));
    QVERIFY(!letto.ccMargini.GetContCampo().IsCampoDatiUsed(MarginiStampa::NcdTop));
    QVERIFY(!letto.ccMargini.AdattaMargini());
    QCOMPARE(letto.ccMargini.MarginLeft(), p.ccMargini.MarginLeft());
    QCOMPARE(xmlText(letto.ToXml()), xmlText(p.ToXml()));
}

void ReportBilancioPerGruppi_ParametriTest::legacyColumns_data()
{
    QTest::addColumn<bool>("conti");
    QTest::addColumn<bool>("precedente");
    QTest::addColumn<bool>("percentuali");
    QTest::addColumn<bool>("divisa");
    QTest::addColumn<bool>("budget");
    QTest::addColumn<QStringList>("colonne");
    // With all flags off, BALANCE and PL still have a description and an ACTUAL column, while
    // NOTES has just its description.
    QTest::newRow("nothing") << false << false << false << false << false
                             << QStringList { "VIRTUAL_DESCRIPTION/BALANCE", "ACTUAL/BALANCE",
                                    "VIRTUAL_DESCRIPTION/PL", "ACTUAL/PL",
                                    "VIRTUAL_DESCRIPTION/NOTES" };
    // conSaldoPrecedente adds ACTUAL_OPENING to BALANCE alone; PL gets no such column.
    QTest::newRow("previous without percentages")
        << false << true << false << false << false
        << QStringList { "VIRTUAL_DESCRIPTION/BALANCE", "ACTUAL_OPENING/BALANCE", "ACTUAL/BALANCE",
               "VIRTUAL_DESCRIPTION/PL", "ACTUAL/PL", "VIRTUAL_DESCRIPTION/NOTES" };
    // Percentages follow directly after the ACTUAL_OPENING and ACTUAL columns, but not after the
    // currency or budget ones. The foreign currency column belongs to BALANCE and the budget
    // column to PL.
    QTest::newRow("everything") << true << true << true << true << true
                                << QStringList { "VIRTUAL_ACCOUNT/BALANCE",
                                       "VIRTUAL_DESCRIPTION/BALANCE", "ACTUAL_OPENING/BALANCE",
                                       "ACTUAL_OPENING_ROWPERCENTAGE/BALANCE",
                                       "ACTUAL_FOREIGNCURRENCY/BALANCE", "ACTUAL/BALANCE",
                                       "ACTUAL_ROWPERCENTAGE/BALANCE", "VIRTUAL_ACCOUNT/PL",
                                       "VIRTUAL_DESCRIPTION/PL", "ACTUAL/PL",
                                       "ACTUAL_ROWPERCENTAGE/PL", "BUDGET/PL",
                                       "VIRTUAL_DESCRIPTION/NOTES" };
}

void ReportBilancioPerGruppi_ParametriTest::legacyColumns()
{
    QFETCH(bool, conti);
    QFETCH(bool, precedente);
    QFETCH(bool, percentuali);
    QFETCH(bool, divisa);
    QFETCH(bool, budget);
    QFETCH(QStringList, colonne);
    ReportBilancioOpzioni2_Versione6 legacy(nullptr);
    // All five flags are set, because a new legacy record has conPercentuali and
    // conImportiInDivisa switched on; left alone, they would add columns to the "nothing" case.
    legacy.conNumeriConto = conti;
    legacy.conSaldoPrecedente = precedente;
    legacy.conPercentuali = percentuali;
    legacy.conImportiInDivisa = divisa;
    legacy.conBudget = budget;
    ReportBilancioPerGruppi_Parametri p(static_cast<KivCartella*>(nullptr), ncdOpzioni);
    p.LeggiParametriReportBilancioOpzioni2(legacy, nullptr);
    QCOMPARE(columnPairs(p.parametriColonne.listaColonne), colonne);
    for (const ColonnaReport& c : p.parametriColonne.listaColonne)
        QVERIFY(c.visibile);
}

void ReportBilancioPerGruppi_ParametriTest::legacyConversionCopiesTheOptions()
{
    LibroContabile b;
    QVERIFY(b.valido());
    ReportBilancioOpzioni2_Versione6 legacy(b.cartella.get());
    QDomDocument doc;
    QVERIFY(doc.setContent(QStringLiteral(
        "<ReportBilancioOpzioni2><conData>1</conData><conPaginaIniziale>1</conPaginaIniziale>"
        "<csFontName>Legacy Font</csFontName><csIntestazione1>L1</csIntestazione1>"
        "<csIntestazione4>L4</csIntestazione4><parametriReport>XA</parametriReport>"
        "<customRigaList><customRiga><descrizione>Assets</descrizione><opzioni>S1</opzioni>"
        "</customRiga></customRigaList>"
        "<ccTesti><ContCampo><cc><nrColonna>1</nrColonna><valore>Old</valore></cc></ContCampo>"
        "</ccTesti><ccMargini><ContCampo/></ccMargini>"
        "<paramContiPeriodo><SuddivisioneSerie_Parametri><tipoSuddivisione>2</tipoSuddivisione>"
        "</SuddivisioneSerie_Parametri></paramContiPeriodo></ReportBilancioOpzioni2>")));
    legacy.FromXml(doc.documentElement());
    // The XML above holds no margin or style values, so these are set on the object before it is
    // converted.
    legacy.ccMargini.MarginRight(33.0f);
    legacy.parametriStile.stileSelezionato = 3;
    legacy.parametriStile.nZoom = 80;
    legacy.parametriStile.csOrientamento = QStringLiteral("landscape");
    legacy.parametriStile.dividiPerMille = true;

    ReportBilancioPerGruppi_Parametri p(b.motore, ncdOpzioni);
    const QString font = p.csFontName;
    p.LeggiParametriReportBilancioOpzioni2(legacy, b.cartella->LangCurrent());
    // New settings have this on, so it is the conversion that turns it off.
    QVERIFY(!p.apriDialogoImpostazioni);
    QVERIFY(p.conData && p.conPaginaIniziale && !p.conNumeriPagina);
    QCOMPARE(p.csIntestazione1, QStringLiteral("L1"));
    QCOMPARE(p.csIntestazione4, QStringLiteral("L4"));
    QCOMPARE(p.ccMargini.MarginRight(), 33.0f);
    QCOMPARE(p.paramContiPeriodo.tipoSuddivisione, 2);
    QCOMPARE(p.parametriStile.stileSelezionato, 3);
    QCOMPARE(p.parametriStile.nZoom, 80);
    QCOMPARE(p.parametriStile.csOrientamento, QStringLiteral("landscape"));
    // Of the four style values set above, this is the one not taken over.
    QVERIFY(!p.parametriStile.dividiPerMille);
    // Texts and font keep the current defaults.
    QCOMPARE(p.csFontName, font);
    QCOMPARE(p.ccTesti.CampoDatiGetString(1), QStringLiteral("Profit"));
    // The options are parts joined by ';'. The converted "XA" may stand next to default ones, so
    // that part is looked for instead of comparing the whole string.
    QVERIFY2(p.GetParametriReport().split(QLatin1Char(';')).contains(QLatin1String("XA")),
        qPrintable(p.GetParametriReport()));
    QVERIFY(p.parametriReport.EscludiRigheVuote().Value());

    // The converted row options reach their row.
    Chart c;
    QVERIFY(c.valido());
    // The table belongs to another document than p. This works because the entry has no tabId and
    // finds row 3 by its description "Assets".
    p.SalvaParametriRiga(c.tabella);
    QCOMPARE(c.opzioni(3), QStringLiteral("S1"));
    // text() joins the texts of all descendants in order, "Assets" from descrizione and "S1" from
    // opzioni. It also shows that writing the options to the table leaves the list in the
    // settings.
    QCOMPARE(p.ToXml().toElement().firstChildElement(QStringLiteral("customRigaList")).text(),
        QStringLiteral("AssetsS1"));
}

KIVARA_REGISTER_TEST(ReportBilancioPerGruppi_ParametriTest)
#include "tst_reportbilanciopergruppi_parametri.moc"
