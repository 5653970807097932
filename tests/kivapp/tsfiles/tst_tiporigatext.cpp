// The translation catalogues and the record that maps a TS message onto a
// language block of a texts row.
#include "base/document/datibasecartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/tsfiles/qttsfilescolumns.h"
#include "kivapp/tsfiles/qttsfilesmsg.h"
#include "kivapp/tsfiles/qttsfilestext.h"
#include "kivapp/tsfiles/tiporigatext.h"
#include "tests/kivapp/tsfiles/tsdocument.h"

#include <QDomDocument>
#include <QTest>

// Checks the translation tables' columns and texts, and the record that carries one TS message
// between XML and a table row. Column tests ask the catalogue for an id and compare what the built
// column reports. Record tests fill a TipoRigaText from XML, read its fields, write it to a
// TipoRiga at a base column number and read it back. Base plus field offset gives the column, so
// one record type can serve several language blocks. Methods ending in _data supply the rows that
// QtTest feeds to the method of the same name.
class TipoRigaTextTest : public QObject
{
    Q_OBJECT

private slots:
    void columnListsHoldTheTablesColumns();
    void columnsTakeTheirTypeWidthAndNames_data();
    void columnsTakeTheirTypeWidthAndNames();
    void tableNamesAndTheOneMessage();
    void messageElementIsRead_data();
    void messageElementIsRead();
    void unparsableTextGivesAnEmptyRecord();
    void sourceKeyNeedsContextAndSource();
    void rowBlockRoundTripsAndEmptyFieldsRemoveValues();
};

void TipoRigaTextTest::columnListsHoldTheTablesColumns()
{
    // The ids have gaps: 1100 to 1123 spans 24 numbers but holds 17 columns, so a loop over the
    // range would meet undefined ids. A column added to the table has to be counted here too.
    const QList<int> testi = QtTsFilesColumns::GetColonneTexts();
    QCOMPARE(testi.size(), 17);
    QCOMPARE(testi.first(), 1100);
    QCOMPARE(testi.last(), 1123);
    QCOMPARE(QtTsFilesColumns::GetColonneLangs(), QList<int>({ 1000, 1002, 1004, 1005, 1007 }));
    QCOMPARE(QtTsFilesColumns::GetColonneChanges().size(), 4);
    QCOMPARE(QtTsFilesColumns::GetColonneParameters().size(), 4);
    // Every listed id is defined, and no XML name of the texts table repeats.
    QStringList nomi;
    const DatiBaseCartella datiBase(OpzioniCreaCartella(CartellaAppDes(410, 100, 100)));
    for (int id : testi) {
        const TipoColonna c = QtTsFilesColumns::CreateColonna(
            QtTsFilesColumns::TextId(id), datiBase, {}, 0, QString());
        QCOMPARE(c.GetNrCampoDati(), id);
        // Names are gathered as the loop runs, so each column is compared with those before it,
        // and a repeated name is printed on failure.
        QVERIFY2(!nomi.contains(c.GetNomeCampoXML()), qPrintable(c.GetNomeCampoXML()));
        nomi << c.GetNomeCampoXML();
    }
}

void TipoRigaTextTest::columnsTakeTheirTypeWidthAndNames_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("widthAfter");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("description");
    // A width of 0 asks for the default, which differs by type: 400 for this text column, 250 for
    // the number column in the next row.
    QTest::newRow("text default width") << 1005 << 0 << QString() << int(TVC_TESTO) << 400 << "Date"
                                        << "File date";
    QTest::newRow("number default width")
        << 1007 << 0 << QString() << int(TVC_NUMERO) << 250 << "Ncd"
        << "First ncd";
    QTest::newRow("width kept") << 1100 << 80 << QString() << int(TVC_TESTO) << 80 << "Context"
                                << "Context name";
    // The header text replaces %1, so Context becomes "Context (de)", while the description is
    // left as it is. With an empty pattern the header stays plain.
    QTest::newRow("header pattern")
        << 1100 << 0 << "%1 (de)" << int(TVC_TESTO) << 400 << "Context (de)"
        << "Context name";
    QTest::newRow("no description") << 1108 << 0 << QString() << int(TVC_TESTO) << 400 << "Comment"
                                    << "";
}

void TipoRigaTextTest::columnsTakeTheirTypeWidthAndNames()
{
    QFETCH(int, id);
    QFETCH(int, width);
    QFETCH(QString, pattern);
    const DatiBaseCartella datiBase(OpzioniCreaCartella(CartellaAppDes(410, 100, 100)));
    const TipoColonna c = QtTsFilesColumns::CreateColonna(
        QtTsFilesColumns::TextId(id), datiBase, {}, width, pattern);
    // QTEST compares with the column of that name in the current data row. The type is stored
    // there as int, hence the cast.
    QTEST(int(c.GetDefCampo().tipo), "type");
    QTEST(c.GetLargUnit(), "widthAfter");
    QTEST(c.GetIntestazione1(), "header");
    QTEST(c.GetDescrizione(), "description");
    QVERIFY(c.IsDiSistema());
    if (id == 1007) {
        QCOMPARE(c.GetAllineamento(), 2); // centred
        // The number column takes the document's rounding for amounts, so it has to be built with
        // the datiBase of the document it belongs to.
        QVERIFY(c.GetDefCampo().arrotonda == datiBase.GetArrotondaImporto());
    }
}

void TipoRigaTextTest::tableNamesAndTheOneMessage()
{
    // The table text is one string whose parts are split by semicolons, so the separators belong
    // to the expected value.
    QCOMPARE(QtTsFilesText(QtTsFilesText::TAB_TEXTS_NOMETAB, -1).source(),
        QStringLiteral("Texts;Texts;Translations text"));
    QCOMPARE(QtTsFilesText(QtTsFilesText::TAB_PARAMETERS_NOMETAB, -1).id(),
        QStringLiteral("QtTsFilesText::TAB_PARAMETERS_NOMETAB"));
    // An id outside the catalogue gives an empty text, not a failure. The same holds below for
    // message id 1 and for column 1001, whose XML name is empty.
    QVERIFY(QtTsFilesText(QtTsFilesText::TextId(5), -1).isEmpty());
    QtTsFilesMsg msg(QtTsFilesMsg::XBRL_MSG_ELEMENTNOTFOUND, -1);
    // The argument has to be added before the conversion to QString, which puts it into the text.
    msg.addArg(QStringLiteral("x"));
    QCOMPARE(QString(msg), QStringLiteral("Xbrl element not found: x"));
    QVERIFY(!msg.helpId().isEmpty());
    QVERIFY(QtTsFilesMsg(QtTsFilesMsg::TextId(1), -1).isEmpty());
    const DatiBaseCartella datiBase(OpzioniCreaCartella(CartellaAppDes(410, 100, 100)));
    QVERIFY(
        QtTsFilesColumns::CreateColonna(QtTsFilesColumns::TextId(1001), datiBase, {}, 0, QString())
            .GetNomeCampoXML()
            .isEmpty());
}

void TipoRigaTextTest::messageElementIsRead_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("translation2");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("line");
    QTest::newRow("one numerus form")
        << "<message numerus=\"yes\"><source>%n file</source><translation type=\"unfinished\">"
           "<numerusform>eine</numerusform></translation></message>"
        << "%n file"
        << "eine"
        << ""
        << "unfinished"
        << ""
        << "";
    // The record has two fields for plural forms: a goes to the first, b to the second, and c to
    // neither. The third form survives in messageXml, which the reading test checks for this row.
    QTest::newRow("third form only in the xml")
        << "<message numerus=\"yes\"><source>s</source><translation><numerusform>a</numerusform>"
           "<numerusform>b</numerusform><numerusform>c</numerusform></translation></message>"
        << "s"
        << "a"
        << "b"
        << ""
        << ""
        << "";
    // Forms are split on the exact value yes. With Yes, the text of the whole translation element
    // is taken, so a and b run together as "ab".
    QTest::newRow("numerus not exactly yes")
        << "<message numerus=\"Yes\"><source>s</source><translation><numerusform>a</numerusform>"
           "<numerusform>b</numerusform></translation></message>"
        << "s"
        << "ab"
        << ""
        << ""
        << ""
        << "";
    QTest::newRow("first location only")
        << "<message><location filename=\"a.cpp\" line=\"3\"/><location filename=\"b.cpp\" "
           "line=\"9\"/><source>s</source><translation>t</translation></message>"
        << "s"
        << "t"
        << ""
        << ""
        << "a.cpp"
        << "3";
    QTest::newRow("no translation element") << "<message><source>s</source></message>"
                                            << "s"
                                            << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "";
    // The XML holds real line feeds, and the record must hold a backslash and an n instead. "ab",
    // line feed, "cd" is five characters and becomes six, which the reading test counts.
    QTest::newRow("line feeds escaped")
        << "<message><source>ab\ncd</source><translation>x\ny</translation></message>"
        << "ab\\ncd"
        << "x\\ny"
        << ""
        << ""
        << ""
        << "";
}

void TipoRigaTextTest::messageElementIsRead()
{
    QFETCH(QString, xml);
    TipoRigaText testo;
    // Both fields are filled before the conversion, so finding them empty afterwards shows that it
    // resets the whole record. A caller that sets them first would lose them.
    testo.contextName = QStringLiteral("kept?");
    testo.sequenceNumber = QStringLiteral("7");
    testo.ConvertFromXml(xml);
    QTEST(testo.sourceText, "source");
    QTEST(testo.translationText, "translation");
    QTEST(testo.translationText2, "translation2");
    QTEST(testo.translationType, "type");
    QTEST(testo.locationFileName, "location");
    QTEST(testo.locationLine, "line");
    // The caller sets these after the conversion.
    QVERIFY(testo.contextName.isEmpty());
    QVERIFY(testo.sequenceNumber.isEmpty());
    // The element is kept whole: a second reading gives the same record.
    TipoRigaText again;
    // Reading goes through the stored XML this time, so a record can be rebuilt from messageXml
    // alone, and repeating this does not change the text.
    again.ConvertFromXml(testo.messageXml);
    QCOMPARE(again.translationText, testo.translationText);
    QCOMPARE(again.messageXml, testo.messageXml);
    // The tag is a char pointer; comparing it with a QLatin1String compares the characters, where
    // two plain pointers would compare addresses.
    if (QTest::currentDataTag() == QLatin1String("third form only in the xml"))
        QVERIFY(testo.messageXml.contains(QLatin1String("<numerusform>c</numerusform>")));
    if (QTest::currentDataTag() == QLatin1String("line feeds escaped"))
        QCOMPARE(testo.sourceText.size(), 6);
}

void TipoRigaTextTest::unparsableTextGivesAnEmptyRecord()
{
    TipoRigaText testo;
    testo.sourceText = QStringLiteral("left");
    // A source text alone does not make the record count as filled.
    QVERIFY(testo.isEmpty());
    // The text breaks off inside the closing tag, so it cannot be parsed. The old source text must
    // go as well, or data of an earlier message would pass for this one.
    testo.ConvertFromXml(QStringLiteral("<message><source>x</sou"));
    QVERIFY(testo.sourceText.isEmpty());
    QVERIFY(testo.isEmpty());
    // A default-built QDomElement is null, and it leaves the stored XML empty too.
    testo.ConvertFromXml(QDomElement());
    QVERIFY(testo.messageXml.isEmpty());
}

void TipoRigaTextTest::sourceKeyNeedsContextAndSource()
{
    TipoRigaText testo;
    testo.sourceText = QStringLiteral("Open");
    // Context and source must both be present: either one alone gives an empty key, so two
    // incomplete records would have equal keys and must not be matched by them.
    QVERIFY(testo.GetSourceKey().isEmpty());
    testo.contextName = QStringLiteral("Main");
    QCOMPARE(testo.GetSourceKey(), QStringLiteral("Main&_%_$Open"));
    testo.sourceText.clear();
    QVERIFY(testo.GetSourceKey().isEmpty());
    // The type is matched with case: vanished counts as obsolete, Obsolete with a capital does
    // not.
    testo.translationType = QStringLiteral("vanished");
    QVERIFY(testo.isTypeObsolete());
    testo.translationType = QStringLiteral("Obsolete");
    QVERIFY(!testo.isTypeObsolete());
}

void TipoRigaTextTest::rowBlockRoundTripsAndEmptyFieldsRemoveValues()
{
    TipoRigaText testo;
    testo.ConvertFromXml(QStringLiteral("<message><source>s</source><oldcomment>o</oldcomment>"
                                        "<translation>t</translation></message>"));
    testo.contextName = QStringLiteral("C");
    testo.checkMessage = QStringLiteral(">&");
    TipoRiga riga;
    // Filled before the first write, to show that writing the record leaves a column it does not
    // carry untouched.
    riga.CampoDatiSet(1150 + TipoRigaText::OffTranslationVariant, QStringLiteral("other"));
    // The base moves the whole block: offset 10 puts the old comment at 1160, offset 13 the source
    // at 1163 and offset 23 the check message at 1173.
    testo.ConvertToRiga(riga, 1150);
    QCOMPARE(riga.CampoDatiGetString(1150 + 10), QStringLiteral("o"));
    QCOMPARE(riga.CampoDatiGetString(1163), QStringLiteral("s"));
    TipoRigaText letto;
    letto.ConvertFromRiga(riga, 1150);
    QCOMPARE(letto.GetSourceKey(), testo.GetSourceKey());
    QCOMPARE(letto.messageXml, testo.messageXml);
    // The second write goes to the same row with this field empty. If empty fields were skipped,
    // the old check message would stay in the row.
    letto.checkMessage.clear();
    letto.ConvertToRiga(riga, 1150);
    QVERIFY(riga.CampoDatiGetString(1173).isEmpty());
    // The record does not carry the variant: it stays.
    QCOMPARE(riga.CampoDatiGetString(1165), QStringLiteral("other"));
    // 1113 is the source column of the block at 1100. It is still empty, so writing one language
    // block does not spill into another.
    QVERIFY(riga.CampoDatiGetString(1100 + 13).isEmpty());
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
KIVARA_REGISTER_TEST(TipoRigaTextTest)
#include "tst_tiporigatext.moc"
