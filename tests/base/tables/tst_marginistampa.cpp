/*
 * Checks how page lengths given in millimetres are held as whole tenths, written as text under
 * numbered fields, and what the getters make of that text. Most tests look at both sides: the
 * getter for the value a caller sees, and stored() for the exact text in the field map. The data
 * rows of lengths_data() feed one test body, which picks the setter and getter by field number
 * through setAndGet(). Each test builds its own objects, so no state passes from one to the next.
 */
#include "base/tables/marginistampa.h"
#include "base/values/contcampo.h"
#include "devtools/testregistry.h"

#include <QTest>

#include <limits>

namespace {
QString stored(const MarginiStampa& margini, int ncd)
{
    // An absent field gives empty text, which is how the tests recognise a zero length or a
    // cleared flag.
    QString text;
    margini.GetContCampo().CampoDatiGet(ncd, text);
    return text;
}

// Sets one length through its setter and reads it back through its getter.
float setAndGet(MarginiStampa& margini, int ncd, float mm)
{
    // A number without a case here falls through to -1.0, a value no data row expects, so a new
    // length field that is missing from the switch fails its comparison.
    switch (ncd) {
    case MarginiStampa::NcdTop:
        margini.MarginTop(mm);
        return margini.MarginTop();
    case MarginiStampa::NcdBottom:
        margini.MarginBottom(mm);
        return margini.MarginBottom();
    case MarginiStampa::NcdLeft:
        margini.MarginLeft(mm);
        return margini.MarginLeft();
    case MarginiStampa::NcdRight:
        margini.MarginRight(mm);
        return margini.MarginRight();
    case MarginiStampa::NcdIntestazione:
        margini.Intestazione(mm);
        return margini.Intestazione();
    case MarginiStampa::NcdPieDiPagina:
        margini.PieDiPagina(mm);
        return margini.PieDiPagina();
    case MarginiStampa::NcdRilegatura:
        margini.Rilegatura(mm);
        return margini.Rilegatura();
    }
    return -1.0f;
}
} // namespace

class MarginiStampaTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void constructors();
    void lengths_data();
    void lengths();
    void setMarginsNarrowsAndRoundsUp();
    void adaptFlag();
    void readsStoredFieldMap();
};

void MarginiStampaTest::defaults()
{
    const MarginiStampa margini;
    QCOMPARE(margini.MarginTop(), 25.0f);
    QCOMPARE(margini.MarginBottom(), 20.0f);
    QCOMPARE(margini.MarginLeft(), 25.0f);
    QCOMPARE(margini.MarginRight(), 20.0f);
    QCOMPARE(margini.Intestazione(), 10.0f);
    QCOMPARE(margini.PieDiPagina(), 10.0f);
    QCOMPARE(margini.Rilegatura(), 0.0f);
    QVERIFY(margini.AdattaMargini());
    // QMarginsF takes left, top, right, bottom, which is not the order of the getters above.
    QCOMPARE(margini.GetMargins(), QMarginsF(25, 25, 20, 20));

    QCOMPARE(stored(margini, MarginiStampa::NcdTop), QStringLiteral("250"));
    QCOMPARE(stored(margini, MarginiStampa::NcdRight), QStringLiteral("200"));
    QCOMPARE(stored(margini, MarginiStampa::NcdIntestazione), QStringLiteral("100"));
    // No binding is no field; the unused numbers stay free.
    for (int ncd : { 5, 6, 9, 10 })
        QVERIFY2(stored(margini, ncd).isEmpty(), qPrintable(QString::number(ncd)));
    QCOMPARE(margini.GetContCampo().QueryMaxNcdUsed(), 11);
}

void MarginiStampaTest::constructors()
{
    // This constructor leaves header and footer at 10 mm but turns the adapt flag off, while the
    // default constructor turns it on.
    const MarginiStampa fromRecord(QMarginsF(10, 10, 10, 10), 5);
    QCOMPARE(fromRecord.GetMargins(), QMarginsF(10, 10, 10, 10));
    QCOMPARE(fromRecord.Intestazione(), 10.0f);
    QCOMPARE(fromRecord.PieDiPagina(), 10.0f);
    QCOMPARE(fromRecord.Rilegatura(), 5.0f);
    QVERIFY(!fromRecord.AdattaMargini());
    QVERIFY(stored(fromRecord, MarginiStampa::NcdAdattaMargini).isEmpty());

    // Left, top, right, bottom; margins rounded up, binding cut down.
    const MarginiStampa fromValues(1.01f, 2.0f, 3.33f, 4.0f, 2.55f);
    // 1.01 mm is 10.1 tenths and goes up to 11, 3.33 mm is 33.3 and goes up to 34, but the binding
    // of 2.55 mm is 25.5 and drops to 25.
    QCOMPARE(stored(fromValues, MarginiStampa::NcdLeft), QStringLiteral("11"));
    QCOMPARE(stored(fromValues, MarginiStampa::NcdTop), QStringLiteral("20"));
    QCOMPARE(stored(fromValues, MarginiStampa::NcdRight), QStringLiteral("34"));
    QCOMPARE(stored(fromValues, MarginiStampa::NcdBottom), QStringLiteral("40"));
    QCOMPARE(stored(fromValues, MarginiStampa::NcdRilegatura), QStringLiteral("25"));
    QCOMPARE(fromValues.Intestazione(), 10.0f);
    QVERIFY(!fromValues.AdattaMargini());
}

void MarginiStampaTest::lengths_data()
{
    QTest::addColumn<int>("ncd");
    QTest::addColumn<float>("mm");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("readBack");

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const QString clamped = QStringLiteral("1000000000");
    auto row = [](const QByteArray& name, const char* what) -> QTestData& {
        return QTest::newRow(QByteArray(name + what).constData());
    };

    // The four margins round up to the next tenth.
    for (int ncd : { MarginiStampa::NcdTop, MarginiStampa::NcdBottom, MarginiStampa::NcdLeft,
             MarginiStampa::NcdRight }) {
        const QByteArray name = "margin " + QByteArray::number(ncd);
        row(name, " 12.34") << ncd << 12.34f << QStringLiteral("124") << 12.4f;
        row(name, " 25.01") << ncd << 25.01f << QStringLiteral("251") << 25.1f;
        row(name, " exact") << ncd << 25.0f << QStringLiteral("250") << 25.0f;
        // Zero is not written as "0": the field is removed, and its absence reads back as 0.
        row(name, " zero") << ncd << 0.0f << QString() << 0.0f;
        // Up means towards positive values: -12.5 tenths becomes -12, not -13.
        row(name, " negative") << ncd << -1.25f << QStringLiteral("-12") << -1.2f;
    }
    // Header, footer and binding are cut down to the tenth.
    for (int ncd : { MarginiStampa::NcdIntestazione, MarginiStampa::NcdPieDiPagina,
             MarginiStampa::NcdRilegatura }) {
        const QByteArray name = "length " + QByteArray::number(ncd);
        row(name, " 10.09") << ncd << 10.09f << QStringLiteral("100") << 10.0f;
        row(name, " 12.34") << ncd << 12.34f << QStringLiteral("123") << 12.3f;
        // Cutting goes towards zero, so -12.5 tenths gives -12 here as well; rounding to the lower
        // number would give -13.
        row(name, " negative") << ncd << -1.25f << QStringLiteral("-12") << -1.2f;
    }
    // Values no page has must not overflow the stored integer.
    QTest::newRow("huge margin") << int(MarginiStampa::NcdTop) << 1.0e30f << clamped << 1.0e8f;
    // The limit is 1000000000 tenths, which fits a 32-bit integer and reads back as 1.0e8 mm. The
    // int cast makes the streamed type match the int column.
    QTest::newRow("infinite margin") << int(MarginiStampa::NcdLeft) << inf << clamped << 1.0e8f;
    QTest::newRow("huge negative")
        << int(MarginiStampa::NcdIntestazione) << -inf << QStringLiteral("-1000000000") << -1.0e8f;
    // Not-a-number compares false with any limit, so clamping alone would not catch it; it has to
    // end up as no field.
    QTest::newRow("nan margin") << int(MarginiStampa::NcdBottom) << nan << QString() << 0.0f;
    QTest::newRow("nan binding") << int(MarginiStampa::NcdRilegatura) << nan << QString() << 0.0f;
}

void MarginiStampaTest::lengths()
{
    QFETCH(int, ncd);
    QFETCH(float, mm);
    QFETCH(QString, text);
    QFETCH(float, readBack);

    MarginiStampa margini;
    // Taken before the setter runs, as the reference for the fields that must not change.
    const ContCampo before = margini.GetContCampo();
    // QCOMPARE allows a small tolerance for floats, so the text comparison after it is what pins
    // the exact tenth.
    QCOMPARE(setAndGet(margini, ncd, mm), readBack);
    QCOMPARE(stored(margini, ncd), text);
    // No other field moved.
    for (int other = 1; other <= 11; ++other) {
        if (other != ncd) {
            QString old;
            before.CampoDatiGet(other, old);
            QCOMPARE(stored(margini, other), old);
        }
    }
}

void MarginiStampaTest::setMarginsNarrowsAndRoundsUp()
{
    MarginiStampa margini;
    // Left, top, right, bottom. The 0.05 mm on the right is half a tenth and still goes up to a
    // full one, stored as "1".
    margini.SetMargins(QMarginsF(25.01, 12.34, 0.05, 7.0));
    QCOMPARE(stored(margini, MarginiStampa::NcdLeft), QStringLiteral("251"));
    QCOMPARE(stored(margini, MarginiStampa::NcdTop), QStringLiteral("124"));
    QCOMPARE(stored(margini, MarginiStampa::NcdRight), QStringLiteral("1"));
    QCOMPARE(stored(margini, MarginiStampa::NcdBottom), QStringLiteral("70"));
    const QMarginsF back = margini.GetMargins();
    // The margins come back as qreal; narrowing them to float lets them compare with literals such
    // as 25.1f, which differ from the double 25.1.
    QCOMPARE(float(back.left()), 25.1f);
    QCOMPARE(float(back.top()), 12.4f);
    QCOMPARE(float(back.right()), 0.1f);
    QCOMPARE(float(back.bottom()), 7.0f);
    // Header, footer, binding and the flag are untouched.
    QCOMPARE(margini.Intestazione(), 10.0f);
    QVERIFY(margini.AdattaMargini());
}

void MarginiStampaTest::adaptFlag()
{
    MarginiStampa margini;
    margini.AdattaMargini(false);
    QVERIFY(!margini.AdattaMargini());
    QVERIFY(stored(margini, MarginiStampa::NcdAdattaMargini).isEmpty());
    margini.AdattaMargini(true);
    QVERIFY(margini.AdattaMargini());
    QCOMPARE(stored(margini, MarginiStampa::NcdAdattaMargini), QStringLiteral("1"));
}

void MarginiStampaTest::readsStoredFieldMap()
{
    // A field map as a parameter record gives it back, damaged values included.
    ContCampo campi;
    campi.CampoDatiSet(MarginiStampa::NcdTop, QStringLiteral("155"));
    campi.CampoDatiSet(MarginiStampa::NcdLeft, QStringLiteral("abc"));
    campi.CampoDatiSet(MarginiStampa::NcdAdattaMargini, QStringLiteral("0"));
    MarginiStampa margini;
    // The map replaces all fields, defaults included: the bottom margin, missing from campi, reads
    // 0 and not the default 20. Text that is no number also reads 0, and a flag stored as "0"
    // counts as off.
    margini.SetContCampo(campi);
    QCOMPARE(margini.MarginTop(), 15.5f);
    QCOMPARE(margini.MarginLeft(), 0.0f);
    QCOMPARE(margini.MarginBottom(), 0.0f);
    QVERIFY(!margini.AdattaMargini());
}

KIVARA_REGISTER_TEST(MarginiStampaTest)

#include "tst_marginistampa.moc"
