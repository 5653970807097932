/*
 * Checks how label formats and label printing parameters go to XML and back, and how a text
 * template with numbered placeholders becomes printable label lines. The label tests fill a table
 * of a temporary address book, set a template on the parameters and let CreaListaEtichette append
 * labels to a list, which the helpers flatten into plain string lists for comparison. Messages
 * raised on the way are collected by a message manager that the test installs first. Each test
 * builds its own objects; the one piece of shared state is the document inside the XML parsing
 * helper.
 */
#include "base/document/ipreferiti.h"
#include "base/services/msgmgr.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/formatoetichette.h"
#include "kivapp/flex/strustampaetichette.h"
#include "system/xmldepthcheck.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/support/scopedmanagers.h"

#include <QDomDocument>
#include <QTest>

namespace {

// The document is static so that it lives on after the call returns its root element. Each call
// replaces it, so use the element before calling again.
QDomElement parse(const QString& xml)
{
    static QDomDocument doc;
    doc = QDomDocument();
    doc.setContent(xml);
    return doc.documentElement();
}

// A missing child and an empty one both give an empty string, because a null element has empty
// text. Where the difference matters, the test has to check the presence of the element
// separately.
QString childText(const QDomNode& node, const QString& name)
{
    return node.firstChildElement(name).text();
}

// Reads the text fields from NCD_BEGIN_TEXT up to the highest one used. Lower fields are left out,
// among them field 1, which carries the row position and is checked on its own. A label whose
// highest field lies below the start gives an empty list.
QStringList lines(const ContCampo& label)
{
    QStringList out;
    for (int ncd = StruStampaEtichette::NCD_BEGIN_TEXT; ncd <= label.QueryMaxNcdUsed(); ++ncd)
        out.append(label.CampoDatiGetString(ncd));
    return out;
}

// Keeps the order of the list, so comparisons also cover the sequence of rows and copies.
QList<QStringList> labelsOf(const ListaContCampo& list)
{
    QList<QStringList> out;
    for (int i = 0; i < list.count(); ++i) {
        ContCampo label;
        list.GetContCampoAtIndex(i, label);
        out.append(lines(label));
    }
    return out;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test: it is
// called first to supply the rows for the slot of the same name without the suffix, so the two
// names must be changed together.
class LabelRecordsTest : public QObject
{
    Q_OBJECT

private slots:
    void formatWritesAndReadsItsElements();
    void formatReadsDefaultsForBadFontSizes_data();
    void formatReadsDefaultsForBadFontSizes();
    void formatTakesThePrintingParametersNames();
    void formatReadsLengthsAsDecimalNumbers_data();
    void formatReadsLengthsAsDecimalNumbers();
    void parametersKeepTheTemplateWhenReset();
    void templatesBecomeLabelLines_data();
    void templatesBecomeLabelLines();
    void badPlaceholdersAreReportedForTheFirstRowOnly();
    void copiesAndStartPosition();
    void emptyTemplateIsRefusedAndLargeRunsAreBuilt();
    void formatIsImportedByName();
    void oldFieldListBecomesTheTemplate();
};

void LabelRecordsTest::formatWritesAndReadsItsElements()
{
    FormatoEtichette format;
    format.margineFoglioSx = 150;
    format.bordoLabelAlto = 25.5;
    format.nrLabelOriz = 2;
    format.isLandscape = true;
    format.isCenterTextVert = false;
    const QDomNode xml = format.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("FormatoEtichette"));
    // The whole sequence of names is compared, so an element that is added, dropped or moved fails
    // the test. It also proves that the elements read as empty below are really there.
    QStringList names;
    for (QDomElement e = xml.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names.append(e.tagName());
    QCOMPARE(names,
        QStringList({ "margineFoglioDx", "margineFoglioSx", "margineFoglioAlto",
            "margineFoglioBasso", "bordoLabelDx", "bordoLabelSx", "bordoLabelAlto",
            "bordoLabelBasso", "defaultFontSize", "flowPrint", "minFontSize", "nrLabelOriz",
            "nrLabelVert", "isCenterTextOriz", "isCenterTextVert", "isCorpoAuto", "isLandscape",
            "ParametriDlgCC_default" }));
    // A zero margin is an empty element, a false flag too.
    QCOMPARE(childText(xml, "margineFoglioDx"), QString());
    QCOMPARE(childText(xml, "isCenterTextVert"), QString());
    QCOMPARE(childText(xml, "isLandscape"), QStringLiteral("1"));

    // The empty elements written for zero and false must come back as zero and false.
    FormatoEtichette read;
    read.FromXml(xml);
    QCOMPARE(read.margineFoglioSx, 150.0);
    QCOMPARE(read.margineFoglioDx, 0.0);
    QCOMPARE(read.bordoLabelAlto, 25.5);
    QCOMPARE(read.nrLabelOriz, 2);
    QVERIFY(read.isLandscape);
    QVERIFY(!read.isCenterTextVert);

    // The element itself and an element holding it read alike; elements
    // it lacks keep the defaults.
    const QDomElement holder
        = parse("<x><FormatoEtichette><nrLabelVert>5</nrLabelVert></FormatoEtichette></x>");
    FormatoEtichette fromHolder;
    fromHolder.FromXml(holder);
    QCOMPARE(fromHolder.nrLabelVert, 5);
    QCOMPARE(fromHolder.nrLabelOriz, 3);
    QCOMPARE(fromHolder.bordoLabelDx, 10.0);
}

// Each row gives only the elements it is about, so the other expected numbers are the defaults:
// base size 12, minimum size 8, flow 0.
void LabelRecordsTest::formatReadsDefaultsForBadFontSizes_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("flow");
    QTest::newRow("zero base") << "<defaultFontSize>0</defaultFontSize>" << 12 << 8 << 0;
    QTest::newRow("negative base") << "<defaultFontSize>-3</defaultFontSize>" << 12 << 8 << 0;
    QTest::newRow("zero minimum") << "<minFontSize>0</minFontSize>" << 12 << 8 << 0;
    // The two sizes are not checked against each other: a base of 9 with a minimum of 20 is read
    // as it stands. Only zero or negative sizes fall back in these rows.
    QTest::newRow("minimum above base")
        << "<defaultFontSize>9</defaultFontSize><minFontSize>20</minFontSize>" << 9 << 20 << 0;
    QTest::newRow("flow 2 stays") << "<flowPrint>2</flowPrint>" << 12 << 8 << 2;
}

void LabelRecordsTest::formatReadsDefaultsForBadFontSizes()
{
    QFETCH(QString, xml);
    QFETCH(int, base);
    QFETCH(int, minimum);
    QFETCH(int, flow);
    FormatoEtichette format;
    format.FromXml(parse("<FormatoEtichette>" + xml + "</FormatoEtichette>"));
    QCOMPARE(format.defaultFontSize, base);
    QCOMPARE(format.minFontSize, minimum);
    QCOMPARE(format.flowPrint, flow);
}

// The two types name the same settings differently: margineLabelDx here is bordoLabelDx in the
// format, and direzioneDiStampa is flowPrint. The format must accept XML written by the printing
// parameters. The values 33 and 1 differ from the format's defaults of 10 and 0, so they can only
// come from the XML.
void LabelRecordsTest::formatTakesThePrintingParametersNames()
{
    StruStampaEtichette p;
    p.margineLabelDx = 33;
    p.direzioneDiStampa = 1;
    p.nrLabelVert = 4;
    FormatoEtichette format;
    format.FromXml(p.ToXml());
    QCOMPARE(format.bordoLabelDx, 33.0);
    QCOMPARE(format.flowPrint, 1);
    QCOMPARE(format.nrLabelVert, 4);
}

void LabelRecordsTest::formatReadsLengthsAsDecimalNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("length");
    QTest::newRow("plain") << "12.5" << 12.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("word") << "wide" << 0.0;
    QTest::newRow("inf") << "inf" << 0.0;
    QTest::newRow("nan") << "nan" << 0.0;
    // Beyond a double: the previous value stays rather than an endless margin.
    QTest::newRow("overflow") << "1e400" << 50.0;
}

void LabelRecordsTest::formatReadsLengthsAsDecimalNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, length);
    FormatoEtichette format;
    // Starting from 50 separates the two outcomes: text that is not a finite number, such as
    // "wide" or "inf", must overwrite it with 0, while "1e400" must leave it alone.
    format.margineFoglioSx = 50;
    format.FromXml(parse(
        "<FormatoEtichette><margineFoglioSx>" + text + "</margineFoglioSx></FormatoEtichette>"));
    QCOMPARE(format.margineFoglioSx, length);
}

void LabelRecordsTest::parametersKeepTheTemplateWhenReset()
{
    StruStampaEtichette p;
    QVERIFY(!p.preservaLineFeeds);
    p.testoLabel = QStringLiteral("<3101>");
    p.nrCopie = 4;
    p.selezioneDaRiga = 2;
    p.campiLabel.CampoDatiSetInt(1, 3101);
    p.paramEstraiRighe.tabDatiId = 100;
    // The reset clears what belongs to a single run: copies go back to 1, the first selected row
    // to -1 and the field list to empty. The template text is the user's own and stays.
    p.InitValues();
    QCOMPARE(p.testoLabel, QStringLiteral("<3101>"));
    QCOMPARE(p.nrCopie, 1);
    QCOMPARE(p.selezioneDaRiga, -1);
    QVERIFY(p.campiLabel.isEmpty());

    // Written and read back; the run-time values are never written.
    StruStampaEtichette stored;
    stored.testoLabel = QStringLiteral("a\n<3103>");
    stored.nomeFormatoSelezionato = QStringLiteral("A4 3x8");
    stored.tabDatiIdEtichette = 107;
    stored.campiLabel.CampoDatiSetInt(1, 3101);
    stored.margineFoglioAlto = 12.5;
    stored.nrCopie = 5;
    const QDomNode xml = stored.ToXml();
    QVERIFY(xml.firstChildElement("nrCopie").isNull());
    QCOMPARE(xml.lastChildElement().tagName(), QStringLiteral("ParametriDlgCC_default"));
    StruStampaEtichette read;
    // Field 2 is filled beforehand to show that reading replaces the field list instead of merging
    // into it: the 9 must be gone afterwards.
    read.campiLabel.CampoDatiSetInt(2, 9);
    read.FromXml(xml);
    QCOMPARE(read.testoLabel, stored.testoLabel);
    QCOMPARE(read.nomeFormatoSelezionato, stored.nomeFormatoSelezionato);
    QCOMPARE(read.tabDatiIdEtichette, 107);
    QCOMPARE(read.campiLabel.CampoDatiGetInt(1), 3101);
    QCOMPARE(read.campiLabel.CampoDatiGetInt(2), 0);
    QCOMPARE(read.margineFoglioAlto, 12.5);
    // The 5 copies set on the stored object were not written, so the reader still has its default
    // of 1.
    QCOMPARE(read.nrCopie, 1);
    // Without the list elements: empty field list, default extraction, the
    // template kept.
    StruStampaEtichette kept;
    kept.testoLabel = QStringLiteral("kept");
    kept.campiLabel.CampoDatiSetInt(1, 1);
    kept.paramEstraiRighe.tabDatiId = 5;
    // An empty flag element means false, which differs from leaving the element out.
    kept.FromXml(parse("<StruStampaEtichette><warnError/></StruStampaEtichette>"));
    QCOMPARE(kept.testoLabel, QStringLiteral("kept"));
    QVERIFY(kept.campiLabel.isEmpty());
    QCOMPARE(kept.paramEstraiRighe.tabDatiId, EstraiRighe_Parametri().tabDatiId);
    QVERIFY(!kept.warnError);
}

// The test row holds 3101 "Ottavio" and 3103 "Serlani"; 3102 has no value and so prints as
// nothing. Without the preserve flag, lines are trimmed and empty ones dropped. With it, spaces
// stay, and an empty line becomes a single space so that it still takes up a line on the label.
void LabelRecordsTest::templatesBecomeLabelLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("preserve");
    QTest::addColumn<QStringList>("expected");
    const QString both = QStringLiteral("Nome: <3101>\n\nCognome: <3103>");
    QTest::newRow("empty line dropped")
        << both << false << QStringList({ "Nome: Ottavio", "Cognome: Serlani" });
    QTest::newRow("empty line kept")
        << both << true << QStringList({ "Nome: Ottavio", " ", "Cognome: Serlani" });
    QTest::newRow("empty second value, kept")
        << "<3101> <3102>" << true << QStringList({ "Ottavio " });
    QTest::newRow("empty second value, trimmed")
        << "<3101> <3102>" << false << QStringList({ "Ottavio" });
    QTest::newRow("empty first value, kept")
        << "<3102> <3103>" << true << QStringList({ " Serlani" });
    QTest::newRow("line of empty values disappears")
        << "<3102>\n<3103>" << false << QStringList({ "Serlani" });
    QTest::newRow("no such column prints literally")
        << "Agenzia <1012>" << false << QStringList({ "Agenzia <1012>" });
    // After C++ unescaping the template is \<3101\>. A backslash makes the next character literal,
    // so no column is looked up and the brackets print.
    QTest::newRow("escaped brackets") << "\\<3101\\>" << false << QStringList({ "<3101>" });
    QTest::newRow("two backslashes") << "a\\\\b" << false << QStringList({ "a\\b" });
    QTest::newRow("backslash before a letter")
        << "\\x<3103>" << false << QStringList({ "xSerlani" });
    // An unpaired bracket is dropped, but the spaces on both sides remain, hence the two spaces in
    // the result.
    QTest::newRow("lone closing bracket") << "a > b" << false << QStringList({ "a  b" });
    QTest::newRow("opening bracket without end") << "a < b" << false << QStringList({ "a  b" });
    // A line break between the brackets does not end the label line. The text inside is no column
    // number, so it prints literally with the break in it, and the label has two lines, not three.
    QTest::newRow("placeholder spanning lines")
        << "x<31\n01>y\nz" << false << QStringList({ "x<31\n01>y", "z" });
}

void LabelRecordsTest::templatesBecomeLabelLines()
{
    QFETCH(QString, text);
    QFETCH(bool, preserve);
    QFETCH(QStringList, expected);
    MsgMgr messages;
    ScopedManagers managers;
    // Installed before the list is built, so that messages raised during the build have somewhere
    // to go. As managers is declared after messages, it is destroyed first.
    managers.set(&messages);
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    setRows(contacts, { { { 3101, "Ottavio" }, { 3103, "Serlani" } } });
    StruStampaEtichette p;
    p.testoLabel = text;
    p.preservaLineFeeds = preserve;
    ListaContCampo labels;
    QVERIFY(p.CreaListaEtichette(*contacts, labels));
    // One row with one copy must give exactly one label. Unknown columns and stray brackets do not
    // make the call fail.
    QCOMPARE(labelsOf(labels), QList<QStringList>({ expected }));
}

void LabelRecordsTest::badPlaceholdersAreReportedForTheFirstRowOnly()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    // The third row has no values. It must give no label, even though the bad placeholder prints
    // as literal text for the other rows.
    setRows(contacts,
        { { { 3101, "Ada" }, { 3103, "Rossi" } }, { { 3101, "Bea" } }, {}, { { 3103, "Neri" } } });
    for (const QString& bad :
        { QStringLiteral("XXXXX"), QStringLiteral("25033"), QStringLiteral(" "), QString() }) {
        MsgMgr messages;
        ScopedManagers managers;
        managers.set(&messages);
        StruStampaEtichette p;
        p.testoLabel = "<3101>\n<" + bad + ">\n<3103>";
        ListaContCampo labels;
        QVERIFY(p.CreaListaEtichette(*contacts, labels));
        // The empty row gives no label, but counts for the positions.
        QCOMPARE(labels.count(), 3);
        // Three labels contain the bad placeholder, yet it is reported once.
        QCOMPARE(messages.GetListaMessaggi().size(), 1);
        QVERIFY(messages.GetListaMessaggi().first().testo.contains(bad));
        // Field 1 holds the zero-based row in the table, not the index in the label list: "Neri"
        // is label 2 but row 3, because the empty row is counted. For row 0 the field reads as an
        // empty string.
        ContCampo last;
        labels.GetContCampoAtIndex(2, last);
        QCOMPARE(last.CampoDatiGetInt(1), 3);
        ContCampo first;
        labels.GetContCampoAtIndex(0, first);
        QCOMPARE(first.CampoDatiGetString(1), QString());
        QCOMPARE(lines(first), QStringList({ "Ada", "<" + bad + ">", "Rossi" }));
    }
    // Thousands of placeholders end, with one message per bad one.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    // The loop builds a single line of 6000 placeholders, <3101> alternating with <90> up to
    // <92999>, so no two of the bad ones are alike.
    StruStampaEtichette big;
    for (int i = 0; i < 3000; ++i)
        big.testoLabel += QStringLiteral("<3101><9%1>").arg(i);
    ListaContCampo labels;
    QVERIFY(big.CreaListaEtichette(*contacts, labels));
    QVERIFY(messages.GetListaMessaggi().size() > 1);
    QCOMPARE(labels.count(), 3);
}

void LabelRecordsTest::copiesAndStartPosition()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    setRows(contacts, { { { 3101, "Ada" } }, { { 3101, "Bea" } } });
    StruStampaEtichette p;
    p.testoLabel = QStringLiteral("<3101>");
    p.nrCopie = 3;
    ListaContCampo labels;
    QVERIFY(p.CreaListaEtichette(*contacts, labels));
    // Copies of one row stay together: all of Ada's come before Bea's.
    QCOMPARE(labelsOf(labels),
        QList<QStringList>({ { "Ada" }, { "Ada" }, { "Ada" }, { "Bea" }, { "Bea" }, { "Bea" } }));
    // Zero copies is a valid request that gives an empty list, not an error.
    p.nrCopie = 0;
    ListaContCampo none;
    QVERIFY(p.CreaListaEtichette(*contacts, none));
    QCOMPARE(none.count(), 0);
    // Only the selected rows, and the list is appended to.
    p.nrCopie = 1;
    p.soloRigheSelezionate = true;
    // Both ends of the range are zero-based and included, so 1 to 1 selects just Bea's row.
    p.selezioneDaRiga = 1;
    p.selezioneARiga = 1;
    QList<TabDatiPosition> origins;
    QVERIFY(p.CreaListaEtichette(*contacts, labels, &origins));
    // The six labels from the first call plus one new one. The origins list covers only the labels
    // of this call, so it has one entry.
    QCOMPARE(labels.count(), 7);
    QCOMPARE(labelsOf(labels).last(), QStringList({ "Bea" }));
    QCOMPARE(origins.size(), 1);
    QCOMPARE(origins.first().nrRiga, 1);

    // The start position is zero-based. Two full rows of 3 plus one column skip 7 of the 24
    // places, which leaves 17 for the first page.
    StruStampaEtichette grid;
    grid.nrLabelOriz = 3;
    grid.nrLabelVert = 8;
    grid.inizioRiga = 2;
    grid.inizioColonna = 1;
    QCOMPARE(grid.GetEtichettePrimaPagina(), 17);
    QCOMPARE(grid.GetEtichettePerPagina(), 24);
}

void LabelRecordsTest::emptyTemplateIsRefusedAndLargeRunsAreBuilt()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    KDTabDati* contacts = book->GetTabDati(100);
    setRows(contacts, { { { 3101, "Ada" } }, { { 3101, "Bea" } } });
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    StruStampaEtichette p;
    ListaContCampo labels;
    // A blank template is refused with false and one message, unlike zero copies, which succeed.
    QVERIFY(!p.CreaListaEtichette(*contacts, labels));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QCOMPARE(messages.GetListaMessaggi().first().testo,
        QStringLiteral("Selection fields area for printing labels is blank"));
    p.testoLabel = QStringLiteral("<3101>");
    // A long run is built whole: every copy of every row, no refusal.
    p.nrCopie = 50001;
    QVERIFY(p.CreaListaEtichette(*contacts, labels));
    // Two rows of 50001 copies make 100002 labels. Index 50000 is the last of Ada's and 50001 the
    // first of Bea's, so the checks below sit right on the border between the rows.
    QCOMPARE(labels.count(), 100002);
    ContCampo edge;
    labels.GetContCampoAtIndex(50000, edge);
    QCOMPARE(lines(edge), QStringList({ "Ada" }));
    labels.GetContCampoAtIndex(50001, edge);
    QCOMPARE(lines(edge), QStringList({ "Bea" }));
    // Still the one message from the refused call: the long run adds none.
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
}

void LabelRecordsTest::formatIsImportedByName()
{
    std::unique_ptr<KivCartella> book = newAddressBook();
    QVERIFY(book);
    FContacts* engine = contactsOf(book.get());
    QVERIFY(engine);
    IPreferiti formats = engine->EtichetteFormati_Preferiti();
    FormatoEtichette envelope;
    envelope.nrLabelOriz = 1;
    envelope.nrLabelVert = 1;
    envelope.flowPrint = 1;
    envelope.bordoLabelSx = 44;
    envelope.isLandscape = true;
    QVERIFY(formats.SetParametriPreferito(QStringLiteral("Envelope"), envelope));
    StruStampaEtichette p;
    // Neither an empty name nor an unknown one finds a format. Both return false, and the column
    // count keeps its default of 3.
    QVERIFY(!p.ImpostaFormatoEtichette(formats));
    p.nomeFormatoSelezionato = QStringLiteral("Missing");
    QVERIFY(!p.ImpostaFormatoEtichette(formats));
    QCOMPARE(p.nrLabelOriz, 3);
    p.nomeFormatoSelezionato = QStringLiteral("Envelope");
    QVERIFY(p.ImpostaFormatoEtichette(formats));
    // On success the stored format overwrites the parameters, with flowPrint going to
    // direzioneDiStampa and bordoLabelSx to margineLabelSx.
    QCOMPARE(p.nrLabelOriz, 1);
    QCOMPARE(p.direzioneDiStampa, 1);
    QCOMPARE(p.margineLabelSx, 44.0);
    QVERIFY(p.isLandscape);
}

// The older form is a list of codes. On conversion a column number becomes a placeholder,
// CodiceSpazio a space and CodiceFineRiga a line break. The 99 is removed again before converting,
// so it must not show up in the text.
void LabelRecordsTest::oldFieldListBecomesTheTemplate()
{
    StruStampaEtichette p;
    p.AggiungiCampiLabel(3101);
    p.AggiungiCampiLabel(StruStampaEtichette::CodiceSpazio);
    p.AggiungiCampiLabel(3103);
    p.AggiungiCampiLabel(StruStampaEtichette::CodiceFineRiga);
    p.AggiungiCampiLabel(3244);
    p.AggiungiCampiLabel(99);
    p.EliminaUltimoCampoLabel();
    p.ConvertiCampiLabelInQString();
    QCOMPARE(p.testoLabel, QStringLiteral("<3101> <3103>\n<3244>"));
    p.EliminaTuttiCampiLabel();
    // Conversion replaces the template instead of adding to it, so an empty field list leaves an
    // empty text.
    p.ConvertiCampiLabelInQString();
    QCOMPARE(p.testoLabel, QString());
    // The numbered form keeps the format block and the warning.
    StruStampaEtichette numbered;
    numbered.margineFoglioSx = 12.7;
    numbered.nrLabelVert = 7;
    numbered.warnError = false;
    numbered.defaultFontSize = 0;
    ContCampo fields;
    numbered.ConvertTo_ContCampo(fields, 0);
    StruStampaEtichette back;
    back.ConvertFrom_ContCampo(fields, 0);
    // The numbered form keeps lengths as whole numbers and cuts off the fraction: 12.7 comes back
    // as 12, not 13. The font size of 0 comes back as the default 12, just as it does when a
    // format is read from XML.
    QCOMPARE(back.margineFoglioSx, 12.0);
    QCOMPARE(back.nrLabelVert, 7);
    QVERIFY(!back.warnError);
    QCOMPARE(back.defaultFontSize, 12);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header. Without it the class's meta-object code would not be built in and linking would
// fail.
KIVARA_REGISTER_TEST(LabelRecordsTest)
#include "tst_labelrecords.moc"
