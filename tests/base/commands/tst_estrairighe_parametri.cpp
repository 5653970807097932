/*
 * Checks the parameters of a row extraction on their own, without a table: how one condition
 * judges a text, how conditions are stored by number, and how the whole set survives being written
 * to XML and read back. The round trip reads into a fresh object, so a field that is not written
 * shows up as a default. Hand-written records cover cases such as unfamiliar tags, missing fields
 * and text where a number belongs.
 */
#include "base/commands/estrairighe_parametri.h"
#include "devtools/testregistry.h"

#include <QDomDocument>
#include <QTest>

namespace {

// Lists the child elements in document order and skips text between them, so comparisons look at
// structure alone.
QStringList childNames(const QDomNode& node)
{
    QStringList names;
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// The element is a shared handle that keeps its subtree readable after the local document is gone.
// Malformed text gives a null element, which callers have to check: FromXml ignores a null node,
// so the test would go on with defaults.
QDomElement parse(const QString& xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        return QDomElement();
    return doc.documentElement();
}

} // namespace

// The slots share no members, so their order does not matter. conditionTruth runs once for each
// row its _data slot adds.
class EstraiRighe_ParametriTest : public QObject
{
    Q_OBJECT

private slots:
    void conditionTruth_data();
    void conditionTruth();
    void displayTexts();
    void conditionsByNumber();
    void roundTripRenumbersAndKeepsTenSortSlots();
    void storedElementsInTheirOrder();
    void storedRecordReadsFieldByField();
    void badStoredValuesReadSafely();
};

void EstraiRighe_ParametriTest::conditionTruth_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("value");
    // Letters: c case-sensitive; n numeric; w whole words; i inverted.
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("result");
    // Argument order matters when adding a row: the first text belongs to the condition, the
    // second is the cell value being judged.
    const auto row = [](const char* tag, int tipo, const char* testo, const char* value,
                         const char* options, bool result) {
        QTest::newRow(tag) << tipo << QString::fromUtf8(testo) << QString::fromUtf8(value)
                           << QString::fromLatin1(options) << result;
    };
    // Comparison 0 is false for any value, and inversion is applied to the finished answer, so it
    // turns that into true. The same holds for numbers out of range.
    row("default is false", 0, "", "x", "", false);
    row("default inverted is true", 0, "", "x", "i", true);
    row("out of range false", 99, "", "x", "", false);
    row("out of range inverted true", 99, "", "", "i", true);
    row("always", 13, "", "", "", true);
    row("10 differs from 9", 1, "9", "10", "", false);
    // The value stands on the left: is 10 greater than 9? Plain text order would put 10 first
    // because 1 comes before 9, so the digits must be compared as one number.
    row("10 after 9 in natural order", 3, "9", "10", "", true);
    row("10 not before 9", 4, "9", "10", "", false);
    row("case ignored by default", 1, "apple", "APPLE", "", true);
    row("case counts when asked", 1, "apple", "APPLE", "c", false);
    row("different by case", 2, "apple", "APPLE", "c", true);
    row("dates in date order", 6, "20240301", "20240229", "", true);
    // The same pair judged both ways: as numbers 1.50 and 1.5 are equal, as text the extra zero
    // makes them differ.
    row("1.50 equals 1.5", 1, "1.5", "1.50", "n", true);
    row("1.50 text differs from 1.5", 1, "1.5", "1.50", "", false);
    row("numeric greater or equal", 5, "-12", "-10", "n", true);
    // With numeric comparison, empty text and 0 both count as empty, while text comparison takes 0
    // as content.
    row("numeric empty value", 9, "", "", "n", true);
    row("numeric empty zero", 9, "", "0", "n", true);
    row("numeric not empty", 10, "", "0.01", "n", true);
    row("text zero not empty", 9, "", "0", "", false);
    // A whole word has to stand alone in the value: aa cc contains the word cc, aacc only its
    // letters. Comparison 8 gives the opposite answer to 7.
    row("word found alone", 7, "cc", "aa cc", "w", true);
    row("word inside another", 7, "cc", "aacc", "w", false);
    row("text inside another", 7, "cc", "aacc", "", true);
    row("word not contained", 8, "cc", "aacc", "w", true);
    // Empty text is found at the start and at the end of any value, so such a condition accepts
    // every row.
    row("starts with empty text", 11, "", "abc", "", true);
    row("ends with empty text", 12, "", "abc", "", true);
    row("ends with, case ignored", 12, "BC", "abc", "", true);
    row("starts with, case counts", 11, "AB", "abc", "c", false);
}

void EstraiRighe_ParametriTest::conditionTruth()
{
    QFETCH(int, tipo);
    QFETCH(QString, testo);
    QFETCH(QString, value);
    QFETCH(QString, options);
    QFETCH(bool, result);
    EstraiRighe_Condizione condizione;
    condizione.tipoConfronto = tipo;
    condizione.testoConfronto = testo;
    // The letter c asks for case to count, while the member says that case is ignored, hence the
    // negation. The other letters switch their option on.
    condizione.findCaseInsenstive = !options.contains(QLatin1Char('c'));
    condizione.confrontoNumerico = options.contains(QLatin1Char('n'));
    condizione.findWord = options.contains(QLatin1Char('w'));
    condizione.invertResult = options.contains(QLatin1Char('i'));
    QCOMPARE(condizione.CondizioneVera(value), result);
    // The row filter made of it says the same.
    QCOMPARE(condizione.GetStruRigheEstrai().CondizioneVera(value), result);
}

// These numbers are the ones stored in a condition, so reordering the texts would mislabel stored
// conditions. 13 has no text although it is a working comparison, true for any value; numbers
// outside the range give an empty string too.
void EstraiRighe_ParametriTest::displayTexts()
{
    QCOMPARE(EstraiRighe_Condizione::GetTipoConfronto(1), QStringLiteral("= Equal"));
    QCOMPARE(EstraiRighe_Condizione::GetTipoConfronto(10), QStringLiteral("Not empty"));
    QCOMPARE(EstraiRighe_Condizione::GetTipoConfronto(12), QStringLiteral("Ends with"));
    for (const int tipo : { -1, 0, 13, 14 })
        QCOMPARE(EstraiRighe_Condizione::GetTipoConfronto(tipo), QString());
    QCOMPARE(EstraiRighe_Condizione::GetTipoOperatore(0), QString());
    QCOMPARE(EstraiRighe_Condizione::GetTipoOperatore(1), QStringLiteral("And"));
    QCOMPARE(EstraiRighe_Condizione::GetTipoOperatore(2), QStringLiteral("Or"));
    QCOMPARE(EstraiRighe_Condizione::GetTipoOperatore(3), QStringLiteral("Not"));
    QCOMPARE(EstraiRighe_Condizione::GetTipoOperatore(4), QString());
}

// Conditions are held under numbers that may have gaps, and removing one does not renumber the
// rest. One set goes through adding, replacing, removing and reset, so each block depends on the
// state left by the one before.
void EstraiRighe_ParametriTest::conditionsByNumber()
{
    EstraiRighe_Parametri parametri;
    QCOMPARE(parametri.tabDatiId, -1);
    EstraiRighe_Condizione prima;
    prima.campoChiave = 10;
    prima.tipoConfronto = 1;
    EstraiRighe_Condizione seconda;
    seconda.campoChiave = 12;
    seconda.tipoConfronto = 7;
    seconda.testoConfronto = QStringLiteral("x");
    seconda.findWord = true;
    parametri.copiaSelezione = true;
    QVERIFY(parametri.SetCondizione(0, prima));
    QVERIFY(parametri.SetCondizione(2, seconda));

    EstraiRighe_Condizione letta;
    QVERIFY(parametri.GetCondizione(2, letta));
    QCOMPARE(letta.campoChiave, 12);
    QVERIFY(!parametri.GetCondizione(1, letta));
    // The filter combines the stored condition with copiaSelezione of the whole set, which is why
    // righeSelezionate is true although the condition itself has no such setting.
    const StruRigheEstrai filtro = parametri.GetStruRigheEstrai(2);
    QCOMPARE(filtro.campoChiave, 12);
    QCOMPARE(filtro.tipoConfronto, StruRigheEstrai::contiene);
    QVERIFY(filtro.findWord && filtro.findCaseInsensitive && filtro.righeSelezionate);
    QVERIFY(!filtro.tutteRighe);
    // For a number without a condition the filter comes back with its defaults, so the caller gets
    // no sign of the gap; GetCondizione does report it.
    const StruRigheEstrai nessuno = parametri.GetStruRigheEstrai(1);
    QCOMPARE(nessuno.campoChiave, 0);
    QCOMPARE(nessuno.tipoConfronto, StruRigheEstrai::nessunConfronto);

    // Appending takes the number equal to the count, replacing what is there.
    QVERIFY(parametri.AppendCondizione(prima));
    // With 0 and 2 stored the count is 2, so the new condition takes number 2 and the one for
    // column 12 is lost.
    QCOMPARE(parametri.mapCondizioni.keys(), (QList<int> { 0, 2 }));
    QCOMPARE(parametri.mapCondizioni.value(2).campoChiave, 10);

    QVERIFY(!parametri.RemoveCondizione(1));
    QVERIFY(parametri.RemoveCondizione(0));
    QCOMPARE(parametri.mapCondizioni.keys(), QList<int> { 2 });

    parametri.tabDatiId = 7;
    parametri.aggiungiRigaTotale = true;
    parametri.struSort.nrCampo[0] = 3;
    parametri.csDescrizioneParametri = QStringLiteral("mine");
    // The reset is partial: conditions and sort keys go, while the table, both flags and the
    // description stay.
    parametri.InitValues();
    QVERIFY(parametri.mapCondizioni.isEmpty());
    QCOMPARE(parametri.struSort.nrCampo[0], 0);
    QCOMPARE(parametri.tabDatiId, 7);
    QVERIFY(parametri.copiaSelezione && parametri.aggiungiRigaTotale);
    QCOMPARE(parametri.csDescrizioneParametri, QStringLiteral("mine"));

    // A condition's own reset leaves its members.
    seconda.InitValues();
    QCOMPARE(seconda.campoChiave, 12);
    QVERIFY(seconda.findWord);
}

// Conditions are written in number order and numbered afresh on reading: 0, 3 and 7 come back as
// 0, 1 and 2. Code that remembers a condition's number must not use it after a reload.
void EstraiRighe_ParametriTest::roundTripRenumbersAndKeepsTenSortSlots()
{
    EstraiRighe_Parametri parametri;
    parametri.tabDatiId = 105;
    parametri.copiaSelezione = true;
    parametri.aggiungiRigaTotale = true;
    parametri.csDescrizioneParametri = QStringLiteral("Selection");
    // Values vary from one condition to the next, so mixed-up fields show. For n of 7 the
    // comparison is 8 and the operator 3.
    for (const int n : { 0, 3, 7 }) {
        EstraiRighe_Condizione c;
        c.campoChiave = 1000 + n;
        c.tipoConfronto = n + 1;
        c.tipoOperatore = n % 4;
        // Holds characters that XML has to escape, so text written raw would break the record or
        // come back changed.
        c.testoConfronto = QStringLiteral("a <b> & \"%1\"").arg(n);
        c.invertResult = n == 3;
        c.findCaseInsenstive = n != 7;
        c.findWord = n == 7;
        c.confrontoNumerico = n == 0;
        parametri.SetCondizione(n, c);
    }
    // The patterns repeat every two, three and five slots, so a list shifted by one place or
    // swapped with another gives a wrong value somewhere.
    for (int i = 0; i < StruCampiChiaviSort::MaxChiavi; ++i) {
        parametri.struSort.nrCampo[i] = 1000 + i;
        parametri.struSort.ascendente[i] = i % 2;
        parametri.struSort.alfanumerico[i] = i % 3;
        parametri.struSort.tipoValore[i] = i % 5;
    }
    parametri.struSort.usaIntervallo = true;
    parametri.struSort.primaRiga = 4;
    parametri.struSort.ultimaRiga = 9;

    EstraiRighe_Parametri letti;
    letti.FromXml(parametri.ToXml());
    QCOMPARE(letti.tabDatiId, 105);
    QVERIFY(letti.copiaSelezione && letti.aggiungiRigaTotale);
    QCOMPARE(letti.csDescrizioneParametri, QStringLiteral("Selection"));
    QCOMPARE(letti.mapCondizioni.keys(), (QList<int> { 0, 1, 2 }));
    const QList<int> numeri { 0, 3, 7 };
    for (int k = 0; k < 3; ++k) {
        // value() returns a copy, and binding it to a const reference keeps that copy alive to the
        // end of the loop body. With k of 2, old number 7 is paired with new number 2.
        const EstraiRighe_Condizione& a = parametri.mapCondizioni.value(numeri.at(k));
        const EstraiRighe_Condizione& b = letti.mapCondizioni.value(k);
        QCOMPARE(b.campoChiave, a.campoChiave);
        QCOMPARE(b.tipoConfronto, a.tipoConfronto);
        QCOMPARE(b.tipoOperatore, a.tipoOperatore);
        QCOMPARE(b.testoConfronto, a.testoConfronto);
        QCOMPARE(b.invertResult, a.invertResult);
        QCOMPARE(b.findCaseInsenstive, a.findCaseInsenstive);
        QCOMPARE(b.findWord, a.findWord);
        QCOMPARE(b.confrontoNumerico, a.confrontoNumerico);
    }
    for (int i = 0; i < StruCampiChiaviSort::MaxChiavi; ++i) {
        QCOMPARE(letti.struSort.nrCampo[i], 1000 + i);
        QCOMPARE(letti.struSort.ascendente[i], bool(i % 2));
        QCOMPARE(letti.struSort.alfanumerico[i], bool(i % 3));
        QCOMPARE(letti.struSort.tipoValore[i], i % 5);
    }
    QVERIFY(letti.struSort.usaIntervallo);
    QCOMPARE(letti.struSort.primaRiga, 4);
    QCOMPARE(letti.struSort.ultimaRiga, 9);

    // Reading again replaces the conditions and keys, never adds to them.
    letti.FromXml(EstraiRighe_Parametri().ToXml());
    // The object already holds three conditions and ten keys, so leftovers would show after
    // reading a record of defaults.
    QVERIFY(letti.mapCondizioni.isEmpty());
    QCOMPARE(letti.struSort.nrCampo[0], 0);
    QVERIFY(!letti.struSort.usaIntervallo);
}

// Pins the names and order of the stored elements, which a round trip cannot do: a name changed in
// both writing and reading would still come back right.
void EstraiRighe_ParametriTest::storedElementsInTheirOrder()
{
    EstraiRighe_Parametri parametri;
    EstraiRighe_Condizione c;
    parametri.AppendCondizione(c);
    // The two false values sit in different slots, so a swap of the two lists would show.
    parametri.struSort.ascendente[1] = false;
    parametri.struSort.alfanumerico[2] = false;
    const QDomNode record = parametri.ToXml();
    QCOMPARE(record.toElement().tagName(), QStringLiteral("EstraiRigheParametri"));
    QCOMPARE(childNames(record),
        QStringList({ "tabDatiId", "copiaSelezione", "aggiungiRigaTotale", "mapCondizioni",
            "struSort", "ParametriDlgCC_default" }));
    const QDomElement condizione
        = record.firstChildElement(QStringLiteral("mapCondizioni")).firstChildElement();
    QCOMPARE(condizione.tagName(), QStringLiteral("EstraiRighe_Condizione"));
    QCOMPARE(childNames(condizione),
        QStringList(
            { "campoChiave", "tipoConfronto", "tipoOperatore", "invertResult", "testoConfronto",
                "findCaseInsenstive", "findWord", "confrontoNumerico", "ParametriDlgCC_default" }));
    const QDomElement sort = record.firstChildElement(QStringLiteral("struSort"));
    QCOMPARE(childNames(sort),
        QStringList({ "campoChiaveList", "ascendenteList", "stringNumericList",
            "tipoValoreCampoList", "sortParziale", "daRigaCompresa", "aRigaCompresa" }));
    const QDomElement chiavi = sort.firstChildElement(QStringLiteral("campoChiaveList"));
    // Ten entries are written even though no key is set, so a slot's place in the list is its
    // index.
    QCOMPARE(childNames(chiavi), QVector<QString>(10, QStringLiteral("campoChiave")).toList());
    QCOMPARE(sort.firstChildElement(QStringLiteral("daRigaCompresa")).text(), QStringLiteral("-1"));
    // Booleans as every record writes them: "1", or an element without text.
    const auto items = [&sort](const char* list) {
        QStringList out;
        // A false flag has no text node at all, so it is reported with a marker of its own and
        // cannot be taken for a stored value.
        for (QDomNode n = sort.firstChildElement(QLatin1String(list)).firstChild(); !n.isNull();
             n = n.nextSibling())
            out << (n.hasChildNodes() ? n.firstChild().nodeValue() : QStringLiteral("<empty>"));
        return out;
    };
    QStringList ascendenti = QVector<QString>(10, QStringLiteral("1")).toList();
    ascendenti[1] = QStringLiteral("<empty>");
    QCOMPARE(items("ascendenteList"), ascendenti);
    QStringList alfanumerici = QVector<QString>(10, QStringLiteral("1")).toList();
    alfanumerici[2] = QStringLiteral("<empty>");
    QCOMPARE(items("stringNumericList"), alfanumerici);
    QCOMPARE(items("tipoValoreCampoList"), QVector<QString>(10, QStringLiteral("0")).toList());
    EstraiRighe_Parametri letti;
    letti.FromXml(record);
    QVERIFY(letti.struSort.ascendente[0] && !letti.struSort.ascendente[1]);
    QVERIFY(letti.struSort.alfanumerico[1] && !letti.struSort.alfanumerico[2]);
}

// Conditions and sort keys are read by their place and not by their tag: the second condition is
// called other and the second key x, and both count. The record may also be handed over inside a
// parent element.
void EstraiRighe_ParametriTest::storedRecordReadsFieldByField()
{
    // As another version of the program writes it, inside a favourite.
    const QDomElement favourite = parse(QStringLiteral(
        "<favourite><EstraiRigheParametri>"
        "<tabDatiId>103</tabDatiId><copiaSelezione></copiaSelezione>"
        "<aggiungiRigaTotale>1</aggiungiRigaTotale>"
        "<mapCondizioni>"
        "<EstraiRighe_Condizione><campoChiave>1010</campoChiave><tipoConfronto>3</tipoConfronto>"
        "<tipoOperatore>0</tipoOperatore><invertResult></invertResult>"
        "<testoConfronto>9</testoConfronto><findCaseInsenstive>1</findCaseInsenstive>"
        "<findWord></findWord><confrontoNumerico></confrontoNumerico>"
        "<ParametriDlgCC_default><lastPage>0</lastPage></ParametriDlgCC_default>"
        "</EstraiRighe_Condizione>"
        "<other><campoChiave>1012</campoChiave><tipoConfronto>7</tipoConfronto>"
        "<tipoOperatore>2</tipoOperatore><invertResult>1</invertResult>"
        "<testoConfronto>pear</testoConfronto><findCaseInsenstive></findCaseInsenstive>"
        "<findWord>1</findWord><confrontoNumerico>1</confrontoNumerico></other>"
        "</mapCondizioni>"
        "<struSort><campoChiaveList><campoChiave>1010</campoChiave><x>1012</x></campoChiaveList>"
        "<ascendenteList><ascendente>0</ascendente><ascendente>2</ascendente><ascendente/>"
        "</ascendenteList>"
        "<sortParziale>1</sortParziale><daRigaCompresa>2</daRigaCompresa>"
        "</struSort>"
        "<ParametriDlgCC_default><csDescrizioneParametri>By code</csDescrizioneParametri>"
        "</ParametriDlgCC_default>"
        "</EstraiRigheParametri></favourite>"));
    QVERIFY(!favourite.isNull());
    EstraiRighe_Parametri letti;
    // Set to true first, so that false afterwards can only come from the empty element and not
    // from the default.
    letti.copiaSelezione = true;
    letti.FromXml(favourite);
    QCOMPARE(letti.tabDatiId, 103);
    // An element without text is false.
    QVERIFY(!letti.copiaSelezione);
    QVERIFY(letti.aggiungiRigaTotale);
    QCOMPARE(letti.csDescrizioneParametri, QStringLiteral("By code"));
    QCOMPARE(letti.mapCondizioni.size(), 2);
    const EstraiRighe_Condizione a = letti.mapCondizioni.value(0);
    QCOMPARE(a.campoChiave, 1010);
    QCOMPARE(a.tipoConfronto, 3);
    QCOMPARE(a.tipoOperatore, 0);
    QCOMPARE(a.testoConfronto, QStringLiteral("9"));
    QVERIFY(!a.invertResult && a.findCaseInsenstive && !a.findWord && !a.confrontoNumerico);
    const EstraiRighe_Condizione b = letti.mapCondizioni.value(1);
    QCOMPARE(b.campoChiave, 1012);
    QCOMPARE(b.tipoConfronto, 7);
    QCOMPARE(b.tipoOperatore, 2);
    QCOMPARE(b.testoConfronto, QStringLiteral("pear"));
    QVERIFY(b.invertResult && !b.findCaseInsenstive && b.findWord && b.confrontoNumerico);
    QCOMPARE(letti.struSort.nrCampo[0], 1010);
    QCOMPARE(letti.struSort.nrCampo[1], 1012);
    QCOMPARE(letti.struSort.nrCampo[2], 0);
    // The three entries are 0, 2 and an element without text: a number other than 0 is true, the
    // rest are false.
    QVERIFY(!letti.struSort.ascendente[0]);
    QVERIFY(letti.struSort.ascendente[1]);
    QVERIFY(!letti.struSort.ascendente[2]);
    // Missing lists and fields keep the defaults.
    QVERIFY(letti.struSort.alfanumerico[0]);
    QVERIFY(letti.struSort.usaIntervallo);
    QCOMPARE(letti.struSort.primaRiga, 2);
    QCOMPARE(letti.struSort.ultimaRiga, -1);

    // The record's own element given directly reads the same.
    EstraiRighe_Parametri diretti;
    diretti.FromXml(favourite.firstChildElement());
    QCOMPARE(diretti.tabDatiId, 103);
    QCOMPARE(diretti.mapCondizioni.size(), 2);
}

// A number that cannot be read becomes 0, whereas a missing one keeps its default: the unreadable
// daRigaCompresa gives 0 and not -1. The Condizioni element adds no condition, since conditions
// are taken from mapCondizioni.
void EstraiRighe_ParametriTest::badStoredValuesReadSafely()
{
    QString sort;
    // Two keys more than the ten slots hold; 11 and 12 have to be dropped without writing past the
    // array.
    for (int i = 1; i <= 12; ++i)
        sort += QStringLiteral("<campoChiave>%1</campoChiave>").arg(i);
    const QDomElement record = parse(QStringLiteral(
        "<EstraiRigheParametri><tabDatiId>12x</tabDatiId>"
        "<mapCondizioni><c><tipoConfronto>77</tipoConfronto><tipoOperatore>-4</tipoOperatore>"
        "<campoChiave>abc</campoChiave></c></mapCondizioni>"
        "<Condizioni><Condizione nr=\"0\" colonna=\"5\"/></Condizioni>"
        "<struSort><campoChiaveList>%1</campoChiaveList>"
        "<daRigaCompresa>zz</daRigaCompresa></struSort>"
        "</EstraiRigheParametri>")
                                         .arg(sort));
    QVERIFY(!record.isNull());
    EstraiRighe_Parametri letti;
    letti.FromXml(record);
    QCOMPARE(letti.tabDatiId, 0);
    QCOMPARE(letti.mapCondizioni.size(), 1);
    const EstraiRighe_Condizione c = letti.mapCondizioni.value(0);
    QCOMPARE(c.campoChiave, 0);
    // Kept as read and written back unchanged; such a condition is false.
    QCOMPARE(c.tipoConfronto, 77);
    QCOMPARE(c.tipoOperatore, -4);
    QVERIFY(!c.CondizioneVera(QStringLiteral("x")));
    EstraiRighe_Parametri riletti;
    riletti.FromXml(letti.ToXml());
    QCOMPARE(riletti.mapCondizioni.value(0).tipoConfronto, 77);
    QCOMPARE(riletti.mapCondizioni.value(0).tipoOperatore, -4);
    for (int i = 0; i < StruCampiChiaviSort::MaxChiavi; ++i)
        QCOMPARE(letti.struSort.nrCampo[i], i + 1);
    QCOMPARE(letti.struSort.primaRiga, 0);

    // A null node changes nothing.
    letti.tabDatiId = 9;
    // A null node has to be turned away before the old conditions are cleared, or the one read
    // above would be gone.
    letti.FromXml(QDomNode());
    QCOMPARE(letti.tabDatiId, 9);
    QCOMPARE(letti.mapCondizioni.size(), 1);

    // However many conditions a record stores, all of them come back.
    EstraiRighe_Parametri many;
    // Each append takes the count as its number, so the numbers run from 0 to 149 without gaps and
    // survive the reload unchanged.
    for (int i = 0; i < 150; ++i) {
        EstraiRighe_Condizione c;
        c.campoChiave = i;
        many.AppendCondizione(c);
    }
    letti.FromXml(many.ToXml());
    QCOMPARE(letti.mapCondizioni.size(), 150);
    // The map is ordered by number, so its last entry is condition 149; its column shows that the
    // order was kept as well as the count.
    QCOMPARE(letti.mapCondizioni.last().campoChiave, 149);
}

// Registration names the class and so follows its definition.
KIVARA_REGISTER_TEST(EstraiRighe_ParametriTest)
#include "tst_estrairighe_parametri.moc"
