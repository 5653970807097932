/*
 * Checks TipoColonna, the definition of one table column: names, headers, width, alignment,
 * protection flags, value type and numbered attributes. Columns are built from a plain name or a
 * text definition, changed through numbered parameters or copied display values, and then written
 * to XML and read back. The helpers turn fields into text, so that a row of test data can name the
 * field it checks and two columns can be compared as lists. Reading XML updates an existing
 * column, so the state before FromXml matters wherever an element is absent.
 */
#include "base/tables/tipocolonna.h"
#include "base/tables/tiponomecampocrea.h"
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"
#include "system/textdef.h"

#include <QDomDocument>
#include <QTest>
#include <QTextStream>

namespace {

// A text definition with a single row, so a test can supply its own source text to
// TipoNomeCampoCrea.
class ColonnaTestText : public TextDef
{
public:
    explicit ColonnaTestText(const char* source)
        : TextDef("ColonnaTestText", -1)
    {
        setRow("CD_TEST", source);
    }
};

// Flags become "1" or "0" so that they can share a text column of expected values with names and
// numbers.
QString yes(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// One field of a column as text, so tables of cases can name what they check.
QString fieldOf(const TipoColonna& c, const QString& name)
{
    const TipoDefCampo& def = c.GetDefCampo();
    if (name == QLatin1String("intestazione1"))
        return c.GetIntestazione1();
    if (name == QLatin1String("intestazione2"))
        return c.GetIntestazione2();
    if (name == QLatin1String("descrizione"))
        return c.GetDescrizione();
    if (name == QLatin1String("nomeCampo"))
        return c.GetNomeCampo();
    if (name == QLatin1String("csNomeCampoXML"))
        return c.GetNomeCampoXML();
    if (name == QLatin1String("formato"))
        return c.GetFormato();
    if (name == QLatin1String("visibile"))
        return yes(c.IsVisible());
    if (name == QLatin1String("wordWrap"))
        return yes(c.IsWordWrap());
    if (name == QLatin1String("stileNr"))
        return QString::number(c.GetStileNr());
    if (name == QLatin1String("nrCampoDati"))
        return QString::number(c.GetNrCampoDati());
    if (name == QLatin1String("diSistemaProtetto"))
        return yes(c.IsDiSistemaProtetto());
    if (name == QLatin1String("versionProtetto"))
        return yes(c.IsVersionProtetto());
    if (name == QLatin1String("excludeFromPrint"))
        return yes(c.IsExcludeFromPrint());
    if (name == QLatin1String("largUnit"))
        return QString::number(c.GetLargUnit());
    if (name == QLatin1String("maiuscolo"))
        return yes(def.maiuscolo);
    if (name == QLatin1String("valMin"))
        return def.valMin;
    if (name == QLatin1String("valMax"))
        return def.valMax;
    if (name == QLatin1String("lunMinControllo"))
        return QString::number(def.lunMinControllo);
    if (name == QLatin1String("lunMax"))
        return QString::number(def.lunMax);
    // The digits after "attr" are the attribute number, so "attr101" reads attribute 101.
    if (name.startsWith(QLatin1String("attr")))
        return c.GetAttribute(name.mid(4).toInt());
    // A misspelled field name gives "?", which differs from the expected values in use and so
    // fails the row.
    return QStringLiteral("?");
}

// Every field that the XML form carries, for comparing two columns whole.
QStringList xmlFields(const TipoColonna& c)
{
    // The order is fixed, so a failed comparison reports the index of the field that differs.
    // Attributes 101 and 32700 are the two that the round trip sets.
    return { c.GetNomeCampo(), c.GetNomeCampoXML(), c.GetIntestazione1(), c.GetIntestazione2(),
        c.GetDescrizione(), c.GetFormato(), QString::number(c.GetAllineamento()),
        yes(c.IsCancellata()), QString::number(c.GetDefCampo().tipo),
        QString::number(c.GetDefCampoDecimali()), yes(c.IsDiSistema()),
        yes(c.IsDiSistemaProtetto()), QString::number(c.GetLargUnit()),
        QString::number(c.GetNrCampoDati()), yes(c.IsUserProtetto()), yes(c.IsVersionProtetto()),
        yes(c.IsVisible()), yes(c.IsWordWrap()), QString::number(c.GetStileNr()),
        yes(c.IsExcludeFromPrint()), yes(c.IsValid()), QString::number(c.GetLargPercentuale()),
        c.GetAttribute(101), c.GetAttribute(32700) };
}

QString toText(const QDomNode& node)
{
    QString text;
    // A text stream over a QString writes straight into it, so the text is complete without a
    // flush.
    QTextStream stream(&text);
    node.save(stream, 1);
    return text;
}

// The caller owns the document, and each call replaces its content, so one document can serve
// several parses in turn. Malformed XML gives a null element.
QDomElement parse(QDomDocument& doc, const QString& xml)
{
    const bool ok = doc.setContent(xml);
    return ok ? doc.documentElement() : QDomElement();
}

} // namespace

class TipoColonnaTest : public QObject
{
    Q_OBJECT

private slots:
    void defaultAndInvalidColumns();
    void widthAndAlignment_data();
    void widthAndAlignment();
    void namesFromTextDefinition();
    void colParam_data();
    void colParam();
    void nonEditableTypes();
    void displayValues();
    void xmlForm();
    void xmlRoundTrip();
    void xmlPartialElements();
    void xmlBadValuesReadAsZero_data();
    void xmlBadValuesReadAsZero();
};

void TipoColonnaTest::defaultAndInvalidColumns()
{
    // The flag given to the constructor is the validity of the column. A valid one starts visible
    // and unprotected, with text as its type.
    const TipoColonna def(true);
    QVERIFY(def.IsValid());
    QVERIFY(def.IsVisible());
    QCOMPARE(def.GetDefCampoDecimali(), 2);
    QCOMPARE(int(def.GetDefCampo().tipo), 0);
    QCOMPARE(def.GetDefCampo().lunMax, 1024);
    QVERIFY(!def.IsUserProtetto() && !def.IsDiSistema() && !def.IsDiSistemaProtetto());
    QVERIFY(!def.IsExcludeFromPrint() && !def.IsCancellata() && !def.IsWordWrap());
    QCOMPARE(def.GetNrCampoDati(), 0);
    QCOMPARE(def.GetLargUnit(), 0);
    QVERIFY(def.GetNomeCampo().isEmpty() && def.GetIntestazione1().isEmpty());

    // An invalid column takes the restrictive side of each flag checked here: hidden, protected
    // and left out of print.
    const TipoColonna invalid(false);
    QVERIFY(!invalid.IsValid());
    QVERIFY(!invalid.IsVisible());
    QVERIFY(invalid.IsUserProtetto() && invalid.IsDiSistema() && invalid.IsDiSistemaProtetto());
    QVERIFY(invalid.IsExcludeFromPrint());
}

void TipoColonnaTest::widthAndAlignment_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("larg");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("alignment");
    // A width of 0 asks for the default width of the value type. Alignment also follows the type:
    // 0 for types 0, 22 and 24, and 1 for the others listed.
    QTest::newRow("text") << 0 << 0 << 400 << 0;
    QTest::newRow("number") << 1 << 0 << 250 << 1;
    QTest::newRow("amount") << 2 << 0 << 250 << 1;
    QTest::newRow("date") << 3 << 0 << 200 << 1;
    QTest::newRow("time") << 4 << 0 << 120 << 1;
    QTest::newRow("bool") << 5 << 0 << 100 << 1;
    QTest::newRow("iso date-time") << 6 << 0 << 400 << 1;
    QTest::newRow("21") << 21 << 0 << 400 << 1;
    QTest::newRow("html") << 22 << 0 << 400 << 0;
    QTest::newRow("23") << 23 << 0 << 400 << 1;
    QTest::newRow("mime") << 24 << 0 << 400 << 0;
    // A type number above the known ones still gets a usable column, with width 400 and alignment
    // 1.
    QTest::newRow("above mime") << 30 << 0 << 400 << 1;
    // A width other than 0 is kept as given, while the alignment still comes from the type.
    QTest::newRow("explicit width, amount") << 2 << 77 << 77 << 1;
    QTest::newRow("explicit width, text") << 0 << 77 << 77 << 0;
}

void TipoColonnaTest::widthAndAlignment()
{
    QFETCH(int, tipo);
    QFETCH(int, larg);
    // The space makes the difference visible between the field name, which is converted, and the
    // header and description, which keep the text as typed.
    const QString nome = QStringLiteral("Total amount");
    const TipoColonna c(nome, 1010, TipoDefCampo(TipoValoreCampo(tipo)), larg);
    // QTEST fetches the expected value by column name, so "width" and "alignment" need no QFETCH.
    QTEST(c.GetLargUnit(), "width");
    QTEST(c.GetAllineamento(), "alignment");
    QCOMPARE(c.GetNrCampoDati(), 1010);
    QCOMPARE(c.GetNomeCampo(), CStringConversione::ConvertiPerNomeCampo(nome));
    // The line above takes its expected value from the converter itself, so this one checks the
    // effect independently.
    QVERIFY(!c.GetNomeCampo().contains(QLatin1Char(' ')));
    QCOMPARE(c.GetNomeCampoXML(), c.GetNomeCampo());
    QCOMPARE(c.GetIntestazione1(), nome);
    QCOMPARE(c.GetDescrizione(), nome);
    QCOMPARE(int(c.GetDefCampo().tipo), tipo);
}

void TipoColonnaTest::namesFromTextDefinition()
{
    // The three pieces between semicolons go to the field name, the first header and the
    // description. The XML name repeats the first piece, and the second header stays empty.
    const ColonnaTestText testo("RowId;Id;Row Id");
    const TipoNomeCampoCrea nomi(testo, nullptr);
    TipoDefCampo def(TVC_TESTO);
    // A length of 0 must survive construction and not turn into the 1024 of a default column.
    def.lunMax = 0;
    def.maiuscolo = true;
    const TipoColonna c(nomi, 100, def, 250);
    QCOMPARE(c.GetNomeCampo(), QStringLiteral("RowId"));
    QCOMPARE(c.GetNomeCampoXML(), QStringLiteral("RowId"));
    QCOMPARE(c.GetIntestazione1(), QStringLiteral("Id"));
    QCOMPARE(c.GetDescrizione(), QStringLiteral("Row Id"));
    QVERIFY(c.GetIntestazione2().isEmpty());
    QCOMPARE(c.GetDefCampo().lunMax, 0);
    QVERIFY(c.GetDefCampo().maiuscolo);
    QCOMPARE(c.GetLargUnit(), 250);
}

void TipoColonnaTest::colParam_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 header") << 1 << "Head"
                              << "intestazione1"
                              << "Head";
    QTest::newRow("2 second header") << 2 << "Second"
                                     << "intestazione2"
                                     << "Second";
    QTest::newRow("3 description") << 3 << "CiaoZio"
                                   << "descrizione"
                                   << "CiaoZio";
    QTest::newRow("4 name made safe")
        << 4 << "Due parole"
        << "nomeCampo" << CStringConversione::ConvertiPerNomeCampo("Due parole");
    QTest::newRow("5 xml name made safe")
        << 5 << "Due parole"
        << "csNomeCampoXML" << CStringConversione::ConvertiPerNomeCampo("Due parole");
    // Parameter 6 asks whether the text is empty, not what it says: "0" shows the column and ""
    // hides it.
    QTest::newRow("6 text 0 is visible") << 6 << "0"
                                         << "visibile"
                                         << "1";
    QTest::newRow("6 empty hides") << 6 << ""
                                   << "visibile"
                                   << "0";
    QTest::newRow("7 word wrap") << 7 << "x"
                                 << "wordWrap"
                                 << "1";
    QTest::newRow("8 style") << 8 << "12"
                             << "stileNr"
                             << "12";
    // Parameter 9 is accepted but has no effect, so the column keeps the number 1000 it was built
    // with.
    QTest::newRow("9 field number not settable") << 9 << "55"
                                                 << "nrCampoDati"
                                                 << "1000";
    // Unlike parameter 6, this one reads the value, so "0" means false.
    QTest::newRow("10 text 0 clears system protection") << 10 << "0"
                                                        << "diSistemaProtetto"
                                                        << "0";
    QTest::newRow("10 text 1 sets system protection") << 10 << "1"
                                                      << "diSistemaProtetto"
                                                      << "1";
    QTest::newRow("11 version protection") << 11 << "3"
                                           << "versionProtetto"
                                           << "1";
    QTest::newRow("12 upper case") << 12 << "x"
                                   << "maiuscolo"
                                   << "1";
    QTest::newRow("13 minimum") << 13 << "10"
                                << "valMin"
                                << "10";
    QTest::newRow("14 maximum") << 14 << "90"
                                << "valMax"
                                << "90";
    QTest::newRow("15 exclude from print") << 15 << "x"
                                           << "excludeFromPrint"
                                           << "1";
    QTest::newRow("16 checked length") << 16 << "3"
                                       << "lunMinControllo"
                                       << "3";
    QTest::newRow("17 maximum length") << 17 << "40"
                                       << "lunMax"
                                       << "40";
    QTest::newRow("18 format") << 18 << "0.00"
                               << "formato"
                               << "0.00";
    QTest::newRow("19 width") << 19 << "333"
                              << "largUnit"
                              << "333";
    // Parameter numbers such as 101 and 5000 name attributes, and the value is stored under that
    // same number.
    QTest::newRow("101 attribute") << 101 << "A"
                                   << "attr101"
                                   << "A";
    QTest::newRow("5000 attribute") << 5000 << "B"
                                    << "attr5000"
                                    << "B";
}

void TipoColonnaTest::colParam()
{
    QFETCH(int, param);
    QFETCH(QString, value);
    QFETCH(QString, field);
    TipoColonna c(QStringLiteral("Start"), 1000, TipoDefCampo(TVC_TESTO), 0);
    // The protection starts set, so the row that passes "0" has something to clear.
    c.SetDiSistemaProtetto(true);
    c.SetColonnaParametro(TipoColonna::colParam(param), value);
    QTEST(fieldOf(c, field), "expected");
}

void TipoColonnaTest::nonEditableTypes()
{
    // The range runs past the named types on both sides, so unknown numbers are checked to be
    // editable as well.
    for (int tipo = -1; tipo <= 30; ++tipo) {
        TipoColonna c(true);
        c.SetDefCampo(TipoDefCampo(TipoValoreCampo(tipo)));
        const bool expected = tipo == 7 || tipo == 20 || tipo == 21 || tipo == 23;
        // The message carries the type number, since the loop would otherwise not show which type
        // failed.
        QVERIFY2(c.IsNonEditabileInTabella() == expected, qPrintable(QString::number(tipo)));
    }
}

void TipoColonnaTest::displayValues()
{
    TipoColonna da(QStringLiteral("Source"), 20, TipoDefCampo(TVC_IMPORTO), 0);
    // Each value set on the source differs from what the target starts with, so a field that is
    // not copied shows up.
    da.SetIntestazione1(QStringLiteral("H1"));
    da.SetIntestazione2(QStringLiteral("H2"));
    da.SetFormato(QStringLiteral("0.0"));
    da.SetStileNr(4);
    da.SetAttribute(101, QStringLiteral("attr"));
    da.SetAllineamento(2);
    da.SetLargPercentuale(12);
    da.SetLargUnit(321);
    da.SetUserProtetto(true);
    da.SetVisible(false);
    da.SetWordWrap(true);
    da.SetExcludeFromPrint(true);

    // The flag decides whether visibility is copied too. The source is hidden, so the target stays
    // visible with false and becomes hidden with true.
    for (const bool conVisibile : { false, true }) {
        TipoColonna c(QStringLiteral("Target"), 10, TipoDefCampo(TVC_TESTO), 0);
        c.SetValoriVisualizzazione(da, conVisibile);
        QCOMPARE(c.GetIntestazione1(), QStringLiteral("H1"));
        QCOMPARE(c.GetIntestazione2(), QStringLiteral("H2"));
        // The description was never set on its own: it is the name given to the source's
        // constructor.
        QCOMPARE(c.GetDescrizione(), QStringLiteral("Source"));
        QCOMPARE(c.GetFormato(), QStringLiteral("0.0"));
        QCOMPARE(c.GetStileNr(), 4);
        QCOMPARE(c.GetAttribute(101), QStringLiteral("attr"));
        QCOMPARE(c.GetAllineamento(), 2);
        QCOMPARE(c.GetLargPercentuale(), 12.0);
        QCOMPARE(c.GetLargUnit(), 321);
        QVERIFY(c.IsUserProtetto());
        QCOMPARE(c.IsVisible(), !conVisibile);
        // Word wrap and print exclusion are set on the source but are not among the copied values,
        // whatever the flag says.
        QVERIFY(!c.IsWordWrap());
        QVERIFY(!c.IsExcludeFromPrint());
        // Field name, field number and value type say which data the column shows, so they must
        // remain those of the target.
        QCOMPARE(c.GetNomeCampo(), QStringLiteral("Target"));
        QCOMPARE(c.GetNrCampoDati(), 10);
        QCOMPARE(int(c.GetDefCampo().tipo), 0);
    }
}

void TipoColonnaTest::xmlForm()
{
    TipoColonna c(QStringLiteral("Amount"), 1012, TipoDefCampo(TVC_IMPORTO), 0);
    c.SetLargPercentuale(33);
    c.SetAttribute(102, QStringLiteral("x"));
    const QDomElement e = c.ToXml();
    QCOMPARE(e.tagName(), QStringLiteral("tipoColonna"));
    QCOMPARE(e.attribute(QStringLiteral("nrCampoDati")), QStringLiteral("1012"));
    QStringList names;
    // Walking from element to element skips any other kind of node, so names holds the child
    // elements in document order.
    for (QDomElement child = e.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        names.append(child.tagName());
    const QStringList expected { "nomeCampo", "csNomeCampoXML", "intestazione1", "intestazione2",
        "descrizione", "formato", "allineamento", "cancellata", "defCampo", "defCampoDecimali",
        "diSistema", "diSistemaProtetto", "largUnit", "userProtetto", "versionProtetto", "visibile",
        "wordWrap", "stileNr", "excludeFromPrint", "valid", "largPercentuale", "ContCampo" };
    // Comparing the whole list fixes the order as well as the names, so a new, missing or moved
    // child fails here.
    QCOMPARE(names, expected);
    const auto text
        = [&e](const char* name) { return e.firstChildElement(QLatin1String(name)).text(); };
    QCOMPARE(text("defCampo"), QStringLiteral("2"));
    QCOMPARE(text("largUnit"), QStringLiteral("250"));
    QCOMPARE(text("allineamento"), QStringLiteral("1"));
    QCOMPARE(text("visibile"), QStringLiteral("1"));
    // Compared as a number, so the test does not depend on how the percentage is written out.
    QCOMPARE(text("largPercentuale").toDouble(), 33.0);
    // False and empty texts are elements without any text node.
    QVERIFY(!e.firstChildElement(QStringLiteral("cancellata")).hasChildNodes());
    QVERIFY(!e.firstChildElement(QStringLiteral("intestazione2")).hasChildNodes());
    // ContCampo holds an element for each attribute, and each of these has the number in nrColonna
    // and the text in valore. Only attribute 102 was set, so the first one is taken.
    const QDomElement cc = e.firstChildElement(QStringLiteral("ContCampo")).firstChildElement();
    QCOMPARE(cc.firstChildElement(QStringLiteral("nrColonna")).text(), QStringLiteral("102"));
    QCOMPARE(cc.firstChildElement(QStringLiteral("valore")).text(), QStringLiteral("x"));
}

void TipoColonnaTest::xmlRoundTrip()
{
    TipoDefCampo def(TVC_IMPORTO);
    // The length, upper-case flag, minimum and rounding type are set so that their absence after
    // reading can be seen.
    def.lunMax = 17;
    def.maiuscolo = true;
    def.SetValMin(QStringLiteral("1"));
    def.arrotonda = CArrotonda(4, CArrotonda::ARROT_HALF_EVEN);
    // The name contains angle brackets, an ampersand and quotes, so the text form has to escape
    // them and reading has to restore them.
    TipoColonna c(QStringLiteral("Price <net> & \"tax\""), 3001, def, 0);
    c.SetIntestazione2(QStringLiteral("line two"));
    c.SetFormato(QStringLiteral("#,##0.00"));
    c.SetCancellata(true);
    c.SetDefCampoDecimali(4);
    c.SetDiSistema(true);
    c.SetVersionProtetto(true);
    c.SetVisible(false);
    c.SetWordWrap(true);
    c.SetStileNr(9);
    c.SetExcludeFromPrint(true);
    c.SetLargPercentuale(12.5);
    c.SetAttribute(101, QStringLiteral("uno"));
    c.SetAttribute(32700, QStringLiteral("last"));
    // The reserved text is not part of the XML form, so the column read back must have none.
    c.SetTestoRiservato(0, QStringLiteral("reserved"));

    // Through a text, as stored in a parameter record.
    const QString saved = toText(c.ToXml());
    QDomDocument in;
    const QDomElement e = parse(in, saved);
    QVERIFY(!e.isNull());

    TipoColonna read(true);
    // The whole document is passed here, not its root element, so FromXml has to find the column
    // element below it.
    read.FromXml(in);
    QCOMPARE(xmlFields(read), xmlFields(c));
    QVERIFY(read.GetTestoRiservato(0).isEmpty());
    // Only the type and the decimals of the value definition travel.
    QCOMPARE(read.GetDefCampo().lunMax, 256);
    QVERIFY(!read.GetDefCampo().maiuscolo);
    QVERIFY(read.GetDefCampo().valMin.isEmpty());
    // The 4 decimals travel as defCampoDecimali and are applied to the rounding, while the
    // rounding type falls back to the default.
    QCOMPARE(read.GetDefCampo().arrotonda.decimals(), 4);
    QCOMPARE(read.GetDefCampo().arrotonda.roundType(), CArrotonda().roundType());

    // The parent of the element is accepted too.
    QDomDocument wrapped;
    // Saving an element writes no XML declaration, so the text can be placed inside another
    // element as it is.
    const QDomElement parent = parse(wrapped, QStringLiteral("<p>%1</p>").arg(saved));
    TipoColonna viaParent(true);
    viaParent.FromXml(parent);
    QCOMPARE(xmlFields(viaParent), xmlFields(c));
}

void TipoColonnaTest::xmlPartialElements()
{
    QDomDocument doc;
    TipoColonna c(true);
    // The text "0" reads as visible, because any text in the element counts as true. This matches
    // how False is written, as an element with no text.
    c.FromXml(parse(doc,
        QStringLiteral("<tipoColonna nrCampoDati=\"1012\"><visibile>0</visibile></tipoColonna>")));
    QCOMPARE(c.GetNrCampoDati(), 1012);
    QVERIFY(c.IsVisible());
    // With no defCampo child the definition of the default column stays: type 0, length 1024 and 2
    // decimals.
    QCOMPARE(int(c.GetDefCampo().tipo), 0);
    QCOMPARE(c.GetDefCampo().lunMax, 1024);
    QCOMPARE(c.GetDefCampo().arrotonda.decimals(), 2);

    TipoColonna hidden(true);
    // An element that is present but empty means false, which is not the same as an absent one,
    // where the old value stays.
    hidden.FromXml(
        parse(doc, QStringLiteral("<tipoColonna nrCampoDati=\"1012\"><visibile/></tipoColonna>")));
    QVERIFY(!hidden.IsVisible());

    // Without the attribute the column keeps its field number; unknown
    // children are ignored.
    TipoColonna kept(QStringLiteral("Kept"), 77, TipoDefCampo(TVC_TESTO), 0);
    kept.FromXml(parse(doc,
        QStringLiteral("<tipoColonna><nuovo>1</nuovo><intestazione1>New</intestazione1>"
                       "</tipoColonna>")));
    QCOMPARE(kept.GetNrCampoDati(), 77);
    QCOMPARE(kept.GetIntestazione1(), QStringLiteral("New"));
    // There is no nomeCampo child, so the name from the constructor stays beside the newly read
    // header.
    QCOMPARE(kept.GetNomeCampo(), QStringLiteral("Kept"));

    TipoColonna untouched(QStringLiteral("Same"), 5, TipoDefCampo(TVC_DATA), 0);
    // A null node changes nothing and is no error. Elements from a failed parse are null too, so
    // they leave a column as it was.
    untouched.FromXml(QDomNode());
    QCOMPARE(untouched.GetNrCampoDati(), 5);
    QCOMPARE(int(untouched.GetDefCampo().tipo), 3);
}

void TipoColonnaTest::xmlBadValuesReadAsZero_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("ncd");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("largUnit");
    // Malformed numbers read as 0, the value type as stored; the rest reads.
    QTest::newRow("field number not a number")
        << "<tipoColonna nrCampoDati=\"12a\"><largUnit>5</largUnit></tipoColonna>" << 0 << 0 << 5;
    QTest::newRow("width not a number")
        << "<tipoColonna nrCampoDati=\"3\"><largUnit>wide</largUnit></tipoColonna>" << 3 << 0 << 0;
    // The type is stored without a range check, so 99 and -1 come back unchanged and code that
    // uses the type has to cope with such numbers.
    QTest::newRow("unknown value type")
        << "<tipoColonna nrCampoDati=\"4\"><defCampo>99</defCampo></tipoColonna>" << 4 << 99 << 0;
    QTest::newRow("negative value type")
        << "<tipoColonna nrCampoDati=\"4\"><defCampo>-1</defCampo></tipoColonna>" << 4 << -1 << 0;
    // Type names are not understood, just numbers, so "Amount" reads as 0, the text type.
    QTest::newRow("value type not a number")
        << "<tipoColonna nrCampoDati=\"4\"><defCampo>Amount</defCampo></tipoColonna>" << 4 << 0
        << 0;
}

void TipoColonnaTest::xmlBadValuesReadAsZero()
{
    QFETCH(QString, xml);
    QDomDocument doc;
    TipoColonna c(true);
    // Rows without a largUnit child expect this 0 to be left alone by the reading.
    c.SetLargUnit(0);
    c.FromXml(parse(doc, xml));
    QTEST(c.GetNrCampoDati(), "ncd");
    QTEST(int(c.GetDefCampo().tipo), "tipo");
    QTEST(c.GetLargUnit(), "largUnit");
}

KIVARA_REGISTER_TEST(TipoColonnaTest)

#include "tst_tipocolonna.moc"
