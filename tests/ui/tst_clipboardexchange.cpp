/*
 * Checks the grid's copy and paste against a second process on the X11 clipboard. ExchangeDoc
 * builds a table of two rows and two columns with a model over it; one test copies from that model
 * and has xclip fetch a single format per data row, the other lets xclip own the selection and
 * pastes its text into the model. Both need the event loop to run, because clipboard data passes
 * between processes on request, and both rely on init having confirmed the tool and the platform
 * first.
 */
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/xvfbtest.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

constexpr int TableId = 100;
constexpr int ColA = 10;
constexpr int ColB = 11;

// Members are destroyed in reverse order, so the model goes before the document that owns its
// table, and the managers go before the services they point to. Keep this order when adding a
// member.
struct ExchangeDoc
{
    ExchangeDoc()
    {
        messages.SetTestMode(true);
        managers.set(&messages).set(&settings);
        DocumentBuilder builder;
        builder.systemKeys().table(TableId, QStringLiteral("Items"));
        // Characters outside ASCII and an angle-bracketed tag make encoding trouble on the way to
        // the other program visible.
        builder.row(
            { { ColA, QString::fromUtf8("caf\xC3\xA9 <b>") }, { ColB, QStringLiteral("1") } });
        builder.row(
            { { ColA, QString::fromUtf8("\xD0\x96\xE6\xBC\xA2") }, { ColB, QStringLiteral("2") } });
        doc = builder.build();
        table = doc->GetTabDati(TableId);
        ColonnaList base;
        base.SetNrVista(1);
        table->GetVisteList().SetVista(base);
        table->AppendColonna(TipoColonna(QStringLiteral("A"), ColA, TipoDefCampo(TVC_TESTO), 300));
        table->AppendColonna(TipoColonna(QStringLiteral("B"), ColB, TipoDefCampo(TVC_TESTO), 300));
        model = std::make_unique<KivTableModel>(table, nullptr);
    }
    QString cell(int row, int ncd) const
    {
        QString out;
        table->CampoDatiGet(row, ncd, out);
        return out;
    }

    MsgMgr messages;
    ImpostazioniBase settings;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> doc;
    KDTabDati* table = nullptr;
    std::unique_ptr<KivTableModel> model;
};

QString xclipProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xclip"));
}

} // namespace

// The clipboard as other programs of the window system see it: what a copy
// offers is read by xclip, and what xclip offers is pasted.
class ClipboardExchangeTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void anotherProgramReadsEveryFormat_data();
    void anotherProgramReadsEveryFormat();
    void textOfAnotherProgramPastesIn();
};

void ClipboardExchangeTest::init()
{
    // A missing tool fails the test instead of skipping it, and QFAIL in init keeps the test
    // function from running.
    if (xclipProgram().isEmpty())
        QFAIL("xclip is not installed (scripts/install-deps installs it)");
    // Another platform plugin, such as offscreen, would not share its clipboard with xclip.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void ClipboardExchangeTest::anotherProgramReadsEveryFormat_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("text/plain") << QStringLiteral("text/plain");
    QTest::newRow("text/html") << QStringLiteral("text/html");
    QTest::newRow("text/rtf") << QStringLiteral("text/rtf");
    QTest::newRow("application/json") << QStringLiteral("application/json");
}

void ClipboardExchangeTest::anotherProgramReadsEveryFormat()
{
    QFETCH(QString, type);
    ExchangeDoc d;
    d.model->copyToClipboard(0, 1, 0, 1);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    QVERIFY(mime && mime->hasFormat(type));
    // Taken before xclip starts, as the reference for its output: plain text through text() as
    // UTF-8, the other formats as raw bytes.
    const QByteArray offered
        = type == QLatin1String("text/plain") ? mime->text().toUtf8() : mime->data(type);
    QVERIFY(!offered.isEmpty());

    // This process serves the request, so the reader runs while events flow.
    QProcess reader;
    reader.start(xclipProgram(),
        { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
            QStringLiteral("-t"), type });
    QVERIFY(reader.waitForStarted());
    // Blocking in waitForFinished would stop the event loop that has to answer xclip; the polling
    // macro keeps processing events for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(reader.state(), QProcess::NotRunning, 10000);
    QCOMPARE(reader.exitCode(), 0);
    // The rich text reaches the other program unchanged, like every format.
    QCOMPARE(reader.readAllStandardOutput(), offered);
}

void ClipboardExchangeTest::textOfAnotherProgramPastesIn()
{
    ExchangeDoc d;
    const QString text = QString::fromUtf8("x\t\xCE\xB1\xCE\xB2\ny\t\"q\"\"r\"");
    QProcess writer;
    // With -quiet xclip stays in the foreground, so this QProcess is the owner of the selection
    // and can be killed later.
    writer.start(xclipProgram(),
        { QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
            QStringLiteral("-i") });
    QVERIFY(writer.waitForStarted());
    writer.write(text.toUtf8());
    // xclip reads its input to the end before it offers the text, so the channel has to be closed.
    writer.closeWriteChannel();
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), text, 10000);

    QModelIndex last;
    QCOMPARE(d.model->pasteFromClipboard(d.model->index(0, 0), QItemSelection(), last, false),
        int(KivTableModel::pasteOk));
    // The paste is done by now; killing the owner earlier would take the selection away with it.
    writer.kill();
    writer.waitForFinished();
    QCOMPARE(d.cell(0, ColA), QStringLiteral("x"));
    QCOMPARE(d.cell(0, ColB), QString::fromUtf8("\xCE\xB1\xCE\xB2"));
    QCOMPARE(d.cell(1, ColA), QStringLiteral("y"));
    // The field arrived as "q""r": the doubled quote becomes one and the outer pair stays.
    QCOMPARE(d.cell(1, ColB), QStringLiteral("\"q\"r\""));
    QCOMPARE(last, d.model->index(1, 1));
}

KIVARA_REGISTER_XVFB_TEST(ClipboardExchangeTest)
#include "tst_clipboardexchange.moc"
