#include "devtools/testunit/report/reporttab_test.h"

#include "devtools/testregistry.h"
#include "report/tabdati/textformat.h"

#include <QTest>

namespace {

const QString path = QStringLiteral("C:/Documenti/test.pdf");
const QString shortText = QStringLiteral("aaa");

enum Flags { Valid = 1, Link = 2, Symbol = 4, Unchecked = 8 };

struct Step
{
    QString format;
    int flags;
    QString path;
    QString shortText;
    QString empty;
};

// Sets each step's format on the same formatter, then checks its flags and
// the three inputs; a step with a null text skips that input.
bool runSteps(Report::TextFormat& textFormatter, std::initializer_list<Step> steps)
{
    for (const Step& step : steps) {
        textFormatter.SetFormat(step.format);
        const QByteArray where = step.format.toUtf8();
        if (!(step.flags & Unchecked)) {
            if (!QTest::qVerify(
                    textFormatter.IsValid(), "IsValid()", where.constData(), __FILE__, __LINE__))
                return false;
            if (!QTest::qCompare(textFormatter.IsLink(), bool(step.flags & Link), "IsLink()",
                    where.constData(), __FILE__, __LINE__))
                return false;
            if (!QTest::qCompare(textFormatter.ShowSymbol(), bool(step.flags & Symbol),
                    "ShowSymbol()", where.constData(), __FILE__, __LINE__))
                return false;
        }
        const QPair<QString, QString> cases[]
            = { { path, step.path }, { shortText, step.shortText }, { QString(""), step.empty } };
        for (const auto& c : cases) {
            if (c.second.isNull())
                continue;
            if (!QTest::qCompare(textFormatter.Format(c.first), c.second, "Format",
                    where.constData(), __FILE__, __LINE__))
                return false;
        }
    }
    return true;
}

} // namespace

void TestTextFormat::testConstructor()
{
    Report::TextFormat textFormatter;
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral("C:/test"));
}

void TestTextFormat::testConstructorQString()
{
    Report::TextFormat textFormatter(QStringLiteral(":link:symbol:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral(">>"));
}

void TestTextFormat::testFormatClip()
{
    Report::TextFormat textFormatter;
    QCOMPARE(textFormatter.Format(path), path);
    QVERIFY(runSteps(textFormatter,
        { { ":6:", Valid, "C:/Doc", "aaa", "" }, { ":6:", Valid, "C:/Doc", "aaa", "" },
            { ":-7:", Valid, "est.pdf", "aaa", "" },
            { ":-1:", Valid | Unchecked, "f", "a", "" } }));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(runSteps(textFormatter,
        { { "", Unchecked, path, QString(), QString() },
            { ":0:", Unchecked, path, QString(), QString() },
            { "0", Unchecked, path, QString(), QString() } }));
}

void TestTextFormat::testFormatEllipsis()
{
    Report::TextFormat textFormatter;
    QVERIFY(runSteps(textFormatter,
        { { ":6:ellipsis:", Valid, "C:/...", "aaa", "" },
            { ":-7:ellipsis:", Valid, "....pdf", "aaa", "" },
            { ":1:ellipsis:", Valid, "...", "...", "" },
            { "::link:file:7:ellipsis:", Valid | Link, "test...", "aaa", "" } }));
}

void TestTextFormat::testFormatLink()
{
    Report::TextFormat textFormatter;
    QVERIFY(runSteps(textFormatter,
        { { ":link:", Valid | Link, path, QString(), QString() },
            { ":link:symbol:", Valid | Link | Symbol, ">>", QString(), QString() },
            { ":link:file:", Valid | Link, "test.pdf", QString(), QString() },
            { ":link:file:4:", Valid | Link, "test", QString(), QString() },
            { ":link:file:-4:", Valid | Link, ".pdf", QString(), QString() } }));
}

void TestTextFormat::testFormatFile()
{
    Report::TextFormat textFormatter;
    const QPair<QString, QString> steps[]
        = { { QStringLiteral(":file:"), QStringLiteral("test.pdf") },
              { QStringLiteral(":file:3:"), QStringLiteral("tes") },
              { QStringLiteral(":file:-5:"), QStringLiteral("t.pdf") } };
    for (const auto& step : steps) {
        textFormatter.SetFormat(step.first);
        QVERIFY(textFormatter.IsValid());
        QVERIFY(!textFormatter.IsLink());
        QVERIFY(!textFormatter.ShowSymbol());
        // Formatting again gives the same text.
        QCOMPARE(textFormatter.Format(path), step.second);
        QCOMPARE(textFormatter.Format(path), step.second);
    }
}

void TestTextFormat::testParseFormat()
{
    Report::TextFormat textFormatter;
    textFormatter.SetFormat(QStringLiteral(":link:symbol:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral(">>"));
    textFormatter.SetFormat(QString());
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral("C:/test"));
}

KIVARA_REGISTER_SELFTEST(TestTextFormat)
