/*
 * Checks that ArchiveTool::EstraiFile copies one entry of a tar archive, plain or gzipped, into a
 * device, and asks through a DlgInputBoxLista when several entries match the pattern. Each data
 * row stores the same three entries under its own file name, then compares the result, the bytes
 * written and the number of dialogs. A second test cuts an archive short and expects a message
 * instead of output.
 */
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "tests/qtrelated/tarfixturewriter.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/archivetool.h"
#include "ui/dialogs/dlginputboxlista.h"

#include <QBuffer>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

class ArchiveToolTest : public QObject
{
    Q_OBJECT

private slots:
    void takesOneEntry_data();
    void takesOneEntry();
    void anUnreadableArchiveIsReported();
};

void ArchiveToolTest::takesOneEntry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<QString>("pattern");
    // -1: no dialog expected; otherwise the row chosen, or -2 to cancel.
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("upper-case TGZ, one match, no dialog")
        << "statement.TGZ" << true << ".*\\.xml" << -1 << true << QByteArray("<xml/>");
    // The bytes are a valid tar archive, so it is the file name that gets it refused.
    QTest::newRow("zip is no tar") << "statement.zip" << false << "" << -1 << false << QByteArray();
    QTest::newRow("no match, no dialog")
        << "statement.tar" << false << ".*\\.pdf" << -1 << false << QByteArray();
    // The pattern matches a/one.txt and a/two.txt; index 1 is the second, whose content is "two".
    QTest::newRow("several, the second chosen")
        << "statement.tar" << false << ".*\\.txt" << 1 << true << QByteArray("two");
    // An empty pattern lets all three entries through, hence the dialog.
    QTest::newRow("several, cancelled")
        << "statement.tar.gz" << true << "" << -2 << false << QByteArray();
}

void ArchiveToolTest::takesOneEntry()
{
    QFETCH(QString, name);
    QFETCH(bool, compressed);
    QFETCH(QString, pattern);
    QFETCH(int, choice);
    QFETCH(bool, result);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    TarFixtureWriter tar;
    tar.addFile("a/one.txt", "one");
    tar.addFile("a/two.txt", "two");
    tar.addFile("b/statement.xml", "<xml/>");
    const QByteArray bytes = compressed ? TarFixtureWriter::gzip(tar.archive()) : tar.archive();
    const QString path = dir.filePath(name);
    QVERIFY(TarFixtureWriter::writeFile(path, bytes));

    auto dialogs = std::make_shared<int>(0);
    QObject guard;
    answerEachModal(&guard, 1, [choice, dialogs](QWidget* modal, int) {
        // Counted before the dialog is looked at, so one that was not expected still shows up in
        // the comparison at the end.
        ++*dialogs;
        auto* lista = qobject_cast<DlgInputBoxLista*>(modal);
        if (!lista || choice < 0) {
            confirmModal(modal);
            return;
        }
        lista->SetListaIndice(choice);
        lista->accept();
    });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QCOMPARE(ArchiveTool::EstraiFile(&out, path, pattern), result);
    QCOMPARE(out.data(), written);
    QCOMPARE(*dialogs, choice == -1 ? 0 : 1);
    // A null device is accepted and the result is still true. Tried only on rows without a dialog,
    // since repeating the others would open a second one.
    if (choice == -1 && result)
        QVERIFY(ArchiveTool::EstraiFile(nullptr, path, pattern));
}

void ArchiveToolTest::anUnreadableArchiveIsReported()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.tar"));
    TarFixtureWriter tar;
    tar.addFile("one.txt", "one");
    // A tar entry is a 512-byte header followed by data padded to 512 bytes. Cutting at 700 keeps
    // the header whole and leaves the data block 324 bytes short.
    QVERIFY(TarFixtureWriter::writeFile(path, tar.body().left(700)));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(!ArchiveTool::EstraiFile(&out, path, QString()));
    QVERIFY(out.data().isEmpty());
    // The failure is reported once, not once per layer that notices it.
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
}

KIVARA_REGISTER_TEST(ArchiveToolTest)
#include "tst_archivetool.moc"
