/*
 * Checks how StructFaiStatistica collects rows for a listing. The object holds a current section
 * and style, and a call that adds a row stamps them, with its own arguments, onto the stored row;
 * the tests read the rows back by field number through two helpers. Two later tests leave the rows
 * aside and look at the running hash and at what a reset clears.
 */
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "devtools/testregistry.h"

#include <QCryptographicHash>
#include <QTest>

namespace {

OpzioniCreaCartella options()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.lingua = QLocale::c();
    return o;
}

// Turns a missing row into "<no row>", so a wrong row number fails a comparison with a readable
// text instead of dereferencing null.
QString field(const StructFaiStatistica& info, int row, int ncd)
{
    const TipoRiga* riga = info.righe.at(row);
    return riga ? riga->CampoDatiGetString(ncd) : QStringLiteral("<no row>");
}

// A missing row also gives false, so a negated check needs another one that proves the row is
// there.
bool hasField(const StructFaiStatistica& info, int row, int ncd)
{
    const TipoRiga* riga = info.righe.at(row);
    return riga && riga->contDati.IsCampoDatiUsed(ncd);
}

// Hashes the UTF-16 units low byte first, whatever the byte order of the machine, and gives the
// digest as 32 lower-case hex digits. For "x" the hashed bytes are 78 00.
QString md5Utf16(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

class StructFaiStatisticaTest : public QObject
{
    Q_OBJECT

private slots:
    void startsEmptyWithFlags();
    void rowsTakeTheCurrentState();
    void emptyRowHasNoFieldsAtAll();
    void valuesByType_data();
    void valuesByType();
    void zeroIntegerLeavesTheValueAbsent();
    void yesNoKeepsEnglishExchangeValue();
    void cumulatedHashChainsMd5();
    void resetKeepsValueXmlAndHash();
};

void StructFaiStatisticaTest::startsEmptyWithFlags()
{
    KivCartella doc(options());
    const StructFaiStatistica info(&doc);
    QCOMPARE(info.cartella, &doc);
    QVERIFY(!info.tabella);
    QCOMPARE(info.stile, 0);
    QVERIFY(!info.ricalcolaPrima);
    QVERIFY(!info.chiediRicalcolo);
    QVERIFY(info.mostraTabella);
    QCOMPARE(info.righe.count(), 0);
    QVERIFY(info.ConvertiDatiPerClipboard().isEmpty());
}

// The rows are checked only after section and style have changed again, which proves that a row
// keeps the values of the moment it was added: row 0 still has "Base" and style 0 when the object
// already holds "my table" and 100.
void StructFaiStatisticaTest::rowsTakeTheCurrentState()
{
    KivCartella doc(options());
    StructFaiStatistica info(&doc);
    info.SetSection(AppText(AppText::STAT_SECTION_BASE, -1));
    info.AggiungiRiga(AppText(AppText::STAT_CARTELLA_INTESTAZIONE1, -1), QStringLiteral("Left"));
    // A text without a second part describes the row with its first part.
    info.AggiungiRiga_Bold(AppText(AppText::STAT_TITOLO, -1), QString());
    // Both names hold a space; the section text is stored without it, as "MyTable".
    info.SetSection(QStringLiteral("my table"), QStringLiteral("My Table"));
    info.stile = 100;
    info.AggiungiRiga(QStringLiteral("free text"), QStringLiteral("v"), 0);

    QCOMPARE(info.righe.count(), 3);
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdSectionText), QStringLiteral("Base"));
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdSectionXml), QStringLiteral("Base"));
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdId), QStringLiteral("HeaderLeft"));
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdIdXml), QStringLiteral("HeaderLeft"));
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdDescription), QStringLiteral("Header Left"));
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdValue), QStringLiteral("Left"));
    QCOMPARE(info.righe.at(0)->stileNr, 0);

    QCOMPARE(field(info, 1, StructFaiStatistica::NcdSectionXml), QStringLiteral("Base"));
    QCOMPARE(field(info, 1, StructFaiStatistica::NcdDescription), QStringLiteral("File info"));
    QVERIFY(!hasField(info, 1, StructFaiStatistica::NcdValue));
    // The bold form puts 1024 on its row although no style had been set on the object.
    QCOMPARE(info.righe.at(1)->stileNr, 1024);

    // The label form keeps the style that is set.
    QCOMPARE(field(info, 2, StructFaiStatistica::NcdSectionText), QStringLiteral("MyTable"));
    QCOMPARE(field(info, 2, StructFaiStatistica::NcdDescription), QStringLiteral("free text"));
    QCOMPARE(info.righe.at(2)->stileNr, 100);
    // Every row has its own unique number.
    QVERIFY(info.righe.at(0)->nrUnico != info.righe.at(1)->nrUnico);
    QVERIFY(info.righe.at(1)->nrUnico != info.righe.at(2)->nrUnico);
}

// Section and style are set before the call, yet neither reaches the row: it ends up with no used
// field and style 0.
void StructFaiStatisticaTest::emptyRowHasNoFieldsAtAll()
{
    KivCartella doc(options());
    StructFaiStatistica info(&doc);
    info.SetSection(AppText(AppText::STAT_SECTION_BASE, -1));
    info.stile = 1024;
    info.AggiungiRiga_Vuota();
    QCOMPARE(info.righe.count(), 1);
    QCOMPARE(info.righe.at(0)->contDati.QueryMaxNcdUsed(), 0);
    QCOMPARE(info.righe.at(0)->stileNr, 0);
}

// The type codes used here are 0 for text, 1 for a date and 3 for an amount; 7 has no form of its
// own and falls back to text.
void StructFaiStatisticaTest::valuesByType_data()
{
    QTest::addColumn<QString>("internal");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("xml");

    QTest::newRow("text") << QStringLiteral("abc") << 0 << QStringLiteral("abc");
    QTest::newRow("unknown type is text") << QStringLiteral("abc") << 7 << QStringLiteral("abc");
    QTest::newRow("date") << QStringLiteral("20240131") << 1 << QStringLiteral("2024-01-31");
    QTest::newRow("amount") << QStringLiteral("-1234.5") << 3 << QStringLiteral("-1234.5");
}

void StructFaiStatisticaTest::valuesByType()
{
    QFETCH(QString, internal);
    QFETCH(int, type);
    QFETCH(QString, xml);

    KivCartella doc(options());
    StructFaiStatistica info(&doc);
    info.AggiungiRiga(AppText(AppText::STAT_DATE, -1), internal, type);
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdValueXml), xml);
    const QString shown = field(info, 0, StructFaiStatistica::NcdValue);
    QVERIFY(!shown.isEmpty());
    if (type == 1)
        QVERIFY2(shown.contains(QStringLiteral("2024")), qPrintable(shown));
    // Looks for 234 and not 1234, since a group separator may stand after the 1, as in 1,234.50.
    if (type == 3)
        QVERIFY2(shown.contains(QStringLiteral("234")), qPrintable(shown));
}

// A zero drops both value fields but not the row, which keeps its id; 110 is stored as text.
void StructFaiStatisticaTest::zeroIntegerLeavesTheValueAbsent()
{
    KivCartella doc(options());
    StructFaiStatistica info(&doc);
    info.AggiungiRiga_li(AppText(AppText::STAT_CREAZIONE_GR, -1), 0);
    info.AggiungiRiga_li(AppText(AppText::STAT_CREAZIONE_APP, -1), 110);
    QVERIFY(!hasField(info, 0, StructFaiStatistica::NcdValue));
    QVERIFY(!hasField(info, 0, StructFaiStatistica::NcdValueXml));
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdId), QStringLiteral("FileTypeGroup"));
    QCOMPARE(field(info, 1, StructFaiStatistica::NcdValue), QStringLiteral("110"));
}

void StructFaiStatisticaTest::yesNoKeepsEnglishExchangeValue()
{
    KivCartella doc(options());
    StructFaiStatistica info(&doc);
    info.stile = 1024;
    info.AggiungiRiga_VeroFalso(AppText(AppText::STAT_CARTELLA_FILEPWDPROTECTED, -1), true);
    info.AggiungiRiga_VeroFalso(AppText(AppText::STAT_CARTELLA_FILEPWDPROTECTED, -1), false);
    QCOMPARE(field(info, 0, StructFaiStatistica::NcdValueXml), QStringLiteral("Yes"));
    QCOMPARE(field(info, 1, StructFaiStatistica::NcdValueXml), QStringLiteral("No"));
    QCOMPARE(info.righe.at(0)->stileNr, 0);

    // The exchange value must come out even with no document to give a language.
    StructFaiStatistica senzaDocumento(nullptr);
    senzaDocumento.AggiungiRiga_VeroFalso(AppText(AppText::STAT_VARIA_YES, -1), true);
    QCOMPARE(field(senzaDocumento, 0, StructFaiStatistica::NcdValueXml), QStringLiteral("Yes"));
}

// From the second text on, a step stores the MD5 of the previous digest followed by the new text,
// so the order of the texts counts. An empty text changes nothing, neither at the start nor in
// mid-chain.
void StructFaiStatisticaTest::cumulatedHashChainsMd5()
{
    StructFaiStatistica info(nullptr);
    info.CumulaHash(QString());
    QVERIFY(info.hashCumulato.isEmpty());

    info.CumulaHash(QStringLiteral("x"));
    // With no earlier digest the first text is hashed in doubled form: "x" gives the MD5 of "xx",
    // not of "x".
    const QString first = md5Utf16(QStringLiteral("xx"));
    QCOMPARE(info.hashCumulato, first);

    info.CumulaHash(QString());
    QCOMPARE(info.hashCumulato, first);
    info.CumulaHash(QStringLiteral("abc"));
    QCOMPARE(info.hashCumulato, md5Utf16(first + QStringLiteral("abc")));
}

// A reset clears section, id, description, value and style but leaves valueXml and the running
// hash. Code that reuses the object therefore cannot count on an empty XML value or on a hash that
// starts afresh.
void StructFaiStatisticaTest::resetKeepsValueXmlAndHash()
{
    StructFaiStatistica info(nullptr);
    info.SetSection(QStringLiteral("s"), QStringLiteral("s"));
    info.SetID(QStringLiteral("i"), QStringLiteral("i"));
    info.SetValue(QStringLiteral("v"), QStringLiteral("vx"));
    info.stile = 1024;
    info.CumulaHash(QStringLiteral("h"));
    const QString hash = info.hashCumulato;

    info.ResetAllValues();
    QVERIFY(info.sectionText.isEmpty());
    QVERIFY(info.sectionXml.isEmpty());
    QVERIFY(info.id.isEmpty());
    QVERIFY(info.idXml.isEmpty());
    QVERIFY(info.description.isEmpty());
    QVERIFY(info.value.isEmpty());
    QCOMPARE(info.stile, 0);
    QCOMPARE(info.valueXml, QStringLiteral("vx"));
    QCOMPARE(info.hashCumulato, hash);
}

KIVARA_REGISTER_TEST(StructFaiStatisticaTest)
#include "tst_structfaistatistica.moc"
