/*
 * Checks records that describe their fields once, in declareFields, and get reset, XML and a
 * numbered field form from that one description. Small sample records cover the cases, among them
 * one nested in another and one that keeps the common base fields out of its XML. The order of the
 * declarations sets the order of the XML elements, and the numbers are offsets to which the
 * caller's base is added. The tests move fields away from their defaults, run a conversion and
 * compare the result field by field.
 */
#include "base/document/parametridlgfields.h"
#include "base/document/parametridlgxml.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QDomElement>
#include <QTest>

namespace {

// Leaf elements as "path=text" in document order; an element with child
// elements contributes only its children.
void appiattisci(const QDomElement& e, const QString& prefisso, QStringList& out)
{
    // The path grows by one tag name per level, so the element numero with text 7 inside Prova
    // gives "Prova/numero=7".
    const QString percorso
        = prefisso.isEmpty() ? e.tagName() : prefisso + QLatin1Char('/') + e.tagName();
    // An element without child elements ends the path even when it has no text, so an empty flag
    // shows up as "Prova/flag=" and is not lost.
    if (e.firstChildElement().isNull()) {
        out << percorso + QLatin1Char('=') + e.text();
        return;
    }
    for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        appiattisci(c, percorso, out);
}

// A node that is not an element yields the single entry "=", which matches none of the lists
// expected here.
QStringList appiattisci(const QDomNode& node)
{
    QStringList out;
    appiattisci(node.toElement(), QString(), out);
    return out;
}

// Text that is not well-formed XML gives a null element.
QDomElement parse(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

class Interno : public ParametriDlgXML
{
public:
    // Called in this constructor and not left to the base class, because a virtual call made while
    // the base is being built would not reach this declareFields. Until then valore has no value.
    Interno() { InitValues(); }
    int valore;

protected:
    void declareFields(ParametriDlgFields& c) override
    {
        // Kept in a local until the function ends, spanning the declarations that belong inside
        // the element.
        const auto e = c.element("Interno");
        // The arguments are the variable, its default, its XML name and its number within the
        // record.
        c.field(valore, 5, "valore", 20);
        ParametriDlgXML::declareFields(c);
    }
};

// Every kind of declaration, the common element in the middle so that the
// content after it shows the declared order holds.
class Prova : public ParametriDlgXML
{
public:
    Prova() { InitValues(); }

    bool flag;
    int numero;
    QString testo;
    QString tenuto;
    QStringList lista;
    Interno interno;
    // Declared below without a name or number, so it takes part in the reset but in neither the
    // XML nor the numbered form.
    int soloReset;

protected:
    void declareFields(ParametriDlgFields& c) override
    {
        const auto e = c.element("Prova");
        c.field(flag, true, "flag", 1001);
        c.field(numero, 7, "numero", 1002);
        c.field(testo, QStringLiteral("t"), "testo", 1003);
        // Takes no default: InitValues leaves the field alone, while XML and the numbered form
        // treat it like the others.
        c.kept(tenuto, "tenuto", 1004);
        // The numbers of the nested record are shifted by 1100, so its field 20 becomes 1120 here,
        // before the caller's base is added.
        c.record(interno, "interno", 1100);
        ParametriDlgXML::declareFields(c);
        // A pair of functions, one writing and one reading, for content that is not a single
        // value. Both must use the same element names.
        c.xml(
            [this](QDomElement& parent) {
                // Nodes are created by the document that owns the parent, since a DOM node belongs
                // to the document that made it.
                QDomElement l = parent.ownerDocument().createElement(QStringLiteral("lista"));
                for (const QString& s : lista) {
                    QDomElement v = parent.ownerDocument().createElement(QStringLiteral("v"));
                    v.appendChild(parent.ownerDocument().createTextNode(s));
                    l.appendChild(v);
                }
                parent.appendChild(l);
            },
            [this](const QDomElement& parent) {
                // Reading replaces the list. Without this, reading into a filled record would
                // append to the old entries.
                lista.clear();
                const QDomElement l = parent.firstChildElement(QStringLiteral("lista"));
                // If there is no lista element, l is null, the loop does not run and the list
                // stays empty.
                for (QDomElement v = l.firstChildElement(); !v.isNull(); v = v.nextSiblingElement())
                    lista << v.text();
            });
        c.field(soloReset, 3);
        c.written(lastPage, "paginaScritta");
    }
};

// A record whose element holds no common element: the base fields are reset
// and numbered only.
class SenzaComune : public ParametriDlgXML
{
public:
    SenzaComune() { InitValues(); }
    int valore;

protected:
    void declareFields(ParametriDlgFields& c) override
    {
        const auto e = c.element("SenzaComune");
        c.field(valore, 1, "valore", 1001);
        // Comes after valore, which therefore stays in the XML, and lasts to the end of the
        // function, so it covers the base fields declared next.
        const auto nascosto = c.notInXml();
        ParametriDlgXML::declareFields(c);
    }
};

} // namespace

class ParametriDlgFieldsTest : public QObject
{
    Q_OBJECT

private slots:
    void constructionGivesTheDeclaredValues();
    void resetKeepsOnlyKeptFields();
    void xmlFollowsTheDeclaration();
    void xmlReadsFromElementOrParent_data();
    void xmlReadsFromElementOrParent();
    void numberedFormUsesTheBase();
    void hiddenBaseIsResetAndNumberedButNotInXml();
};

void ParametriDlgFieldsTest::constructionGivesTheDeclaredValues()
{
    const Prova p;
    QCOMPARE(p.flag, true);
    QCOMPARE(p.numero, 7);
    QCOMPARE(p.testo, QStringLiteral("t"));
    QCOMPARE(p.interno.valore, 5);
    QCOMPARE(p.soloReset, 3);
    // The cast gives QCOMPARE an int on both sides.
    QCOMPARE(int(p.lastPage), 0);
    QCOMPARE(p.apriDialogoImpostazioni, true);
    QCOMPARE(p.visualizzaNelMenu, true);
}

void ParametriDlgFieldsTest::resetKeepsOnlyKeptFields()
{
    Prova p;
    // The values set here differ from the defaults, so a field that the reset missed would show up
    // below, including those of the nested record and the base.
    p.flag = false;
    p.numero = 1;
    p.testo = QStringLiteral("x");
    p.tenuto = QStringLiteral("kept");
    p.interno.valore = 9;
    p.soloReset = 0;
    p.lastPage = 4;
    p.soloLettura = true;
    p.InitValues();
    QCOMPARE(p.flag, true);
    QCOMPARE(p.numero, 7);
    QCOMPARE(p.testo, QStringLiteral("t"));
    QCOMPARE(p.tenuto, QStringLiteral("kept"));
    QCOMPARE(p.interno.valore, 5);
    QCOMPARE(p.soloReset, 3);
    QCOMPARE(int(p.lastPage), 0);
    QCOMPARE(p.soloLettura, false);
}

void ParametriDlgFieldsTest::xmlFollowsTheDeclaration()
{
    Prova p;
    // A false boolean is written as an empty element and a true one as 1, as the list below shows
    // for flag and apriDialogoImpostazioni.
    p.flag = false;
    p.tenuto = QStringLiteral("k");
    p.lista = QStringList { QStringLiteral("a"), QStringLiteral("b") };
    p.lastPage = 2;
    const QDomNode xml = p.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("Prova"));
    // A nested record sits in an element named after the field, which in turn holds the record's
    // own element. Both records write their own base fields: lastPage is 0 in the inner one and 2
    // in the outer one.
    QCOMPARE(appiattisci(xml),
        QStringList({ "Prova/flag=", "Prova/numero=7", "Prova/testo=t", "Prova/tenuto=k",
            "Prova/interno/Interno/valore=5",
            "Prova/interno/Interno/ParametriDlgCC_default/lastPage=0",
            "Prova/interno/Interno/ParametriDlgCC_default/csDescrizioneParametri=",
            "Prova/interno/Interno/ParametriDlgCC_default/apriDialogoImpostazioni=1",
            "Prova/interno/Interno/ParametriDlgCC_default/soloLettura=",
            "Prova/interno/Interno/ParametriDlgCC_default/visualizzaNelMenu=1",
            "Prova/interno/Interno/ParametriDlgCC_default/aggiungiAiPreferiti=",
            "Prova/ParametriDlgCC_default/lastPage=2",
            "Prova/ParametriDlgCC_default/csDescrizioneParametri=",
            "Prova/ParametriDlgCC_default/apriDialogoImpostazioni=1",
            "Prova/ParametriDlgCC_default/soloLettura=",
            "Prova/ParametriDlgCC_default/visualizzaNelMenu=1",
            "Prova/ParametriDlgCC_default/aggiungiAiPreferiti=", "Prova/lista/v=a",
            "Prova/lista/v=b", "Prova/paginaScritta=2" }));
}

void ParametriDlgFieldsTest::xmlReadsFromElementOrParent_data()
{
    QTest::addColumn<bool>("genitore");
    QTest::newRow("the record's element") << false;
    QTest::newRow("its parent") << true;
}

void ParametriDlgFieldsTest::xmlReadsFromElementOrParent()
{
    QFETCH(bool, genitore);
    Prova scritto;
    scritto.flag = false;
    scritto.numero = -3;
    // Covers an accented letter and characters that must be escaped in XML.
    scritto.testo = QStringLiteral("Città & <co>");
    scritto.tenuto = QStringLiteral("k");
    scritto.interno.valore = 11;
    scritto.lista = QStringList { QStringLiteral("z") };
    scritto.csDescrizioneParametri = QStringLiteral("d");
    scritto.lastPage = 6;

    QDomDocument doc;
    QDomElement radice = doc.createElement(QStringLiteral("parametri"));
    doc.appendChild(radice);
    // The node from ToXml belongs to another document and has to be imported before it can be
    // appended here.
    radice.appendChild(doc.importNode(scritto.ToXml(), true));
    const QDomElement riletto = parse(doc.toString(1));
    // FromXml must accept either the Prova element itself or the element around it.
    const QDomNode nodo = genitore ? QDomNode(riletto) : QDomNode(riletto.firstChildElement());

    Prova letto;
    // Not part of the XML, so 42 must survive; this also shows that FromXml does not reset the
    // record first.
    letto.soloReset = 42;
    letto.FromXml(nodo);
    QCOMPARE(letto.flag, false);
    QCOMPARE(letto.numero, -3);
    QCOMPARE(letto.testo, scritto.testo);
    QCOMPARE(letto.tenuto, QStringLiteral("k"));
    QCOMPARE(letto.interno.valore, 11);
    QCOMPARE(letto.lista, scritto.lista);
    QCOMPARE(letto.csDescrizioneParametri, QStringLiteral("d"));
    // Read from the common element, not from the field that is only written.
    QCOMPARE(int(letto.lastPage), 6);
    QCOMPARE(letto.soloReset, 42);

    // Missing elements leave their fields; a null node changes nothing.
    Prova parziale;
    parziale.numero = 99;
    parziale.FromXml(parse(QStringLiteral("<Prova><testo>only</testo></Prova>")));
    QCOMPARE(parziale.numero, 99);
    QCOMPARE(parziale.testo, QStringLiteral("only"));
    // The nested record is missing from this XML too and keeps its default of 5.
    QCOMPARE(parziale.interno.valore, 5);
    parziale.FromXml(QDomNode());
    QCOMPARE(parziale.testo, QStringLiteral("only"));
}

void ParametriDlgFieldsTest::numberedFormUsesTheBase()
{
    Prova p;
    p.flag = true;
    p.numero = 0;
    p.testo = QStringLiteral("x");
    p.tenuto = QStringLiteral("k");
    p.interno.valore = 8;
    p.lastPage = 2;

    ContCampo campi;
    // Number 5 lies outside the numbers this record uses with base 10, so writing must leave it
    // untouched.
    campi.CampoDatiSet(5, QStringLiteral("someone else's"));
    p.ConvertTo_ContCampo(campi, 10);
    QCOMPARE(campi.CampoDatiGetString(5), QStringLiteral("someone else's"));
    // Base 10 plus number 1, which is lastPage among the common fields.
    QCOMPARE(campi.CampoDatiGetString(11), QStringLiteral("2"));
    QCOMPARE(campi.CampoDatiGetString(1011), QStringLiteral("1"));
    // A number of 0 is not stored at all: 10 + 1002 stays unused.
    QVERIFY(!campi.IsCampoDatiUsed(1012));
    QCOMPARE(campi.CampoDatiGetString(1013), QStringLiteral("x"));
    QCOMPARE(campi.CampoDatiGetString(1014), QStringLiteral("k"));
    // The lastPage of the nested record would be 10 + 1100 + 1 = 1111, but it is 0 and so is left
    // out.
    QVERIFY(!campi.IsCampoDatiUsed(1111));
    // Three offsets add up: base 10, record 1100 and field 20.
    QCOMPARE(campi.CampoDatiGetString(1130), QStringLiteral("8"));

    // Absent fields read as false, 0 or empty; "0" in a boolean field is false.
    ContCampo letti;
    letti.CampoDatiSet(1011, QStringLiteral("0"));
    letti.CampoDatiSet(1002, QStringLiteral("4"));
    Prova r;
    r.tenuto = QStringLiteral("before");
    r.ConvertFrom_ContCampo(letti, 0);
    QCOMPARE(r.flag, false);
    QCOMPARE(r.numero, 4);
    QCOMPARE(r.testo, QString());
    // Only InitValues spares a kept field; reading the numbered form overwrites it with the
    // absent, hence empty, value.
    QCOMPARE(r.tenuto, QString());
    // An absent number reads as 0 and does not fall back to the declared default of 5.
    QCOMPARE(r.interno.valore, 0);
    QCOMPARE(r.soloReset, 3);
}

void ParametriDlgFieldsTest::hiddenBaseIsResetAndNumberedButNotInXml()
{
    SenzaComune p;
    p.valore = 4;
    p.lastPage = 3;
    p.csDescrizioneParametri = QStringLiteral("d");
    QCOMPARE(appiattisci(p.ToXml()), QStringList({ "SenzaComune/valore=4" }));

    ContCampo campi;
    p.ConvertTo_ContCampo(campi, 0);
    // The base fields are hidden from the XML only: lastPage is still stored under number 1.
    QCOMPARE(campi.CampoDatiGetString(1), QStringLiteral("3"));
    QCOMPARE(campi.CampoDatiGetString(1001), QStringLiteral("4"));

    SenzaComune letto;
    letto.lastPage = 9;
    // The common element is present in this text but is not read, so lastPage keeps its 9.
    letto.FromXml(parse(QStringLiteral(
        "<SenzaComune><valore>2</valore><ParametriDlgCC_default><lastPage>1</lastPage>"
        "</ParametriDlgCC_default></SenzaComune>")));
    QCOMPARE(letto.valore, 2);
    QCOMPARE(int(letto.lastPage), 9);

    // Resetting does reach the hidden base field, which goes from 9 back to 0.
    letto.InitValues();
    QCOMPARE(int(letto.lastPage), 0);
    QCOMPARE(letto.valore, 1);
}

KIVARA_REGISTER_TEST(ParametriDlgFieldsTest)

#include "tst_parametridlgfields.moc"
