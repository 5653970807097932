/*
 * Tests the image editor dialog: zoom steps, kept window geometry, loading files, and handing the
 * image to an outside program and following its saves. Desktop entries written by writeEntry play
 * the outside programs; their script notes the path it was given in the recorded file. The system
 * application folders point to an empty folder for the whole run, while settings, entries and the
 * record are reset around each test. The outside-edit test then plays the other program itself by
 * writing to the exported path.
 */
#include "base/services/impostazionibase.h"
#include "devtools/testregistry.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/editors/kivimageeditor.h"

#include <QAction>
#include <QBuffer>
#include <QImageReader>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>
#include <QtEndian>

#include <cmath>
#include <cstdio>

// The image editor: zoom, images from files, and edits in an outside editor,
// which here is a script of a desktop entry in the test's own data folder
// that records the file it was given.
class KivImageEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void zoomStaysInRange_data();
    void zoomStaysInRange();
    void wheelZoomsWithControlOnly();
    void newImageResetsZoom();
    void sizeFromParentOrKeptState();
    void openFromFile_data();
    void openFromFile();
    void editorsOffered();
    void outsideEditKeepsFormatAndFollowsSaves();

private:
    QImage picture(const QSize& size, const QColor& color) const;
    QString writeEntry(const QString& id, const QString& name);
    // The label shows the scaled image, so its size is the zoomed size while getImage keeps the
    // original one.
    QLabel* label(KivImageEditor& editor) const { return editor.findChild<QLabel*>(); }

    QTemporaryDir dir;
    QTemporaryDir systemFolders;
    QByteArray dataDirs;
    QByteArray configDirs;
    QString recorded;
    ImpostazioniBase settings;
    ScopedManagers managers;
};

QImage KivImageEditorTest::picture(const QSize& size, const QColor& color) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Returns the entry's file name, which the editor uses as its appId, or an empty string when one
// of the files cannot be written.
QString KivImageEditorTest::writeEntry(const QString& id, const QString& name)
{
    const QString apps = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    // The folder has to be made each time, since cleanup removes it with all its entries.
    QDir().mkpath(apps);
    const QString script = dir.filePath(id + QStringLiteral(".sh"));
    QFile run(script);
    if (!run.open(QIODevice::WriteOnly))
        return QString();
    // The path is written to a .part file and then renamed, so once the recorded file exists it is
    // complete. printf adds no line end, so the content equals the path exactly.
    run.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + recorded.toUtf8() + ".part' && mv '"
        + recorded.toUtf8() + ".part' '" + recorded.toUtf8() + "'\n");
    run.close();
    // The script has to be executable, as the Exec line starts it directly.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile entry(QDir(apps).filePath(id + QStringLiteral(".desktop")));
    if (!entry.open(QIODevice::WriteOnly))
        return QString();
    // %f stands for a single file path, which the script gets as $1. The entry declares image/png,
    // the type the editor exports.
    entry.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec="
        + script.toUtf8() + " %f\nMimeType=image/png;\n");
    return id + QStringLiteral(".desktop");
}

void KivImageEditorTest::initTestCase()
{
    // Only the test's own editors: the machine's applications stay out.
    QVERIFY(systemFolders.isValid());
    // A variable that was not set is kept as an empty value and later put back as such; the XDG
    // base directory standard treats empty and unset alike.
    dataDirs = qgetenv("XDG_DATA_DIRS");
    configDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(systemFolders.path()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(systemFolders.path()));
}

void KivImageEditorTest::cleanupTestCase()
{
    qputenv("XDG_DATA_DIRS", dataDirs);
    qputenv("XDG_CONFIG_DIRS", configDirs);
}

void KivImageEditorTest::init()
{
    QVERIFY(dir.isValid());
    recorded = dir.filePath(QStringLiteral("recorded"));
    // Otherwise a rectangle kept by an editor of an earlier test would decide the size of the next
    // one.
    settings.imageEditorWindowState.clear();
    managers.set(&settings);
}

void KivImageEditorTest::cleanup()
{
    managers.restore();
    // The whole folder goes, so the next test starts with no outside editor at all. It therefore
    // has to be the test's own folder.
    QDir(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation))
        .removeRecursively();
    // The tests take the existence of this file as the sign that the script has run, so an old one
    // must not remain.
    QFile::remove(recorded);
}

void KivImageEditorTest::zoomStaysInRange_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QList<double>>("factors");
    // Each step multiplies by 1.25. The fifth would give about 3.05 and is refused, so the factor
    // stays at 2.44140625.
    QTest::newRow("in") << "zoomIn"
                        << QList<double> { 1.25, 1.5625, 1.953125, 2.44140625, 2.44140625 };
    // Each step multiplies by 0.8. The fifth would give about 0.33 and is refused, so the factor
    // stays at 0.4096.
    QTest::newRow("out") << "zoomOut" << QList<double> { 0.8, 0.64, 0.512, 0.4096, 0.4096 };
}

void KivImageEditorTest::zoomStaysInRange()
{
    QFETCH(QString, slot);
    QFETCH(QList<double>, factors);
    KivImageEditor editor(nullptr);
    // The odd size makes rounding visible: at 1.25 the label is 126 by 64, from 126.25 and 63.75,
    // where cutting off would give 63.
    editor.setImage(QPixmap::fromImage(picture(QSize(101, 51), Qt::red)), "PNG");
    for (const double factor : factors) {
        QVERIFY(QMetaObject::invokeMethod(&editor, slot.toLatin1().constData()));
        // QCOMPARE compares doubles with a small tolerance, so the error that repeated
        // multiplication leaves does not matter.
        QCOMPARE(editor.zoomFactor(), factor);
        QCOMPARE(label(editor)->size(),
            QSize(int(std::lround(101 * factor)), int(std::lround(51 * factor))));
    }
    // Zooming never touches the image itself.
    QCOMPARE(editor.getImage().size(), QSize(101, 51));
}

void KivImageEditorTest::wheelZoomsWithControlOnly()
{
    KivImageEditor editor(nullptr);
    editor.setImage(QPixmap::fromImage(picture(QSize(40, 40), Qt::blue)), "PNG");
    // Sends the event straight to the editor and returns after it was handled, so the factor can
    // be read at once. The delta is the vertical angle; 120 is one notch.
    auto wheel = [&editor](int delta, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
            modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&editor, &event);
    };
    // A positive delta zooms out and a negative one zooms in. One step each way cancels out, as
    // 0.8 times 1.25 is 1.
    wheel(120, Qt::ControlModifier);
    QCOMPARE(editor.zoomFactor(), 0.8);
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(editor.zoomFactor(), 1.0);
    wheel(-120, Qt::ControlModifier);
    QCOMPARE(editor.zoomFactor(), 1.25);
    wheel(120, Qt::NoModifier);
    QCOMPARE(editor.zoomFactor(), 1.25);
}

void KivImageEditorTest::newImageResetsZoom()
{
    KivImageEditor editor(nullptr);
    editor.setImage(QPixmap::fromImage(picture(QSize(40, 30), Qt::blue)), "JPG");
    QVERIFY(QMetaObject::invokeMethod(&editor, "zoomIn"));
    // No format is given this time: the zoom starts anew, but the format set before, JPG, is kept.
    editor.setImage(QPixmap::fromImage(picture(QSize(20, 10), Qt::green)));
    QCOMPARE(editor.zoomFactor(), 1.0);
    QCOMPARE(label(editor)->size(), QSize(20, 10));
    QCOMPARE(editor.getImageFormat(), QByteArray("JPG"));
}

void KivImageEditorTest::sizeFromParentOrKeptState()
{
    QWidget parent;
    parent.resize(1000, 800);
    {
        // The block ends the editor's life, as its geometry is written to the settings when it
        // goes away.
        KivImageEditor editor(&parent);
        // With no kept state the size is 95 percent of the parent's: 1000 by 800 gives 950 by 760.
        QCOMPARE(editor.size(), QSize(950, 760));
        editor.move(10, 20);
        editor.resize(300, 200);
    }
    // The order is x, y, width, height, with a space after each number, the last one included.
    QCOMPARE(settings.imageEditorWindowState, QStringLiteral("10 20 300 200 "));
    {
        KivImageEditor editor(&parent);
        QCOMPARE(editor.size(), QSize(300, 200));
        QCOMPARE(editor.pos(), QPoint(10, 20));
    }
    // A rectangle off the desktop is not applied.
    settings.imageEditorWindowState = QStringLiteral("-90000 -90000 300 200 ");
    KivImageEditor editor(&parent);
    // The size would have been usable by itself, but the kept rectangle is dropped as a whole.
    QVERIFY(editor.size() != QSize(300, 200));
    QVERIFY(editor.pos() != QPoint(-90000, -90000));
}

namespace {

// A PNG that declares a size of its own; its pixels are missing.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // The PNG checksum covers the chunk's type and data but not its length, so the type starts
    // this buffer and the length is added only at the end.
    QByteArray chunk("IHDR");
    char numbers[8];
    qToBigEndian(width, numbers);
    qToBigEndian(height, numbers + 4);
    chunk.append(numbers, 8);
    // The length is given because the bytes hold zeros, which would end a C string. With the two
    // four-byte sizes they make up the 13 bytes of data.
    chunk.append("\x08\x02\x00\x00\x00", 5);
    quint32 crc = 0xffffffffu;
    for (const char byte : chunk) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    char length[4];
    qToBigEndian(quint32(13), length);
    char sum[4];
    qToBigEndian(crc, sum);
    // Ends after the header chunk, so a reader learns the size but finds no pixels.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(length, 4) + chunk
        + QByteArray(sum, 4);
}

} // namespace

void KivImageEditorTest::openFromFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QByteArray>("format");
    QImage jpeg(QSize(8, 6), QImage::Format_RGB32);
    jpeg.fill(Qt::yellow);
    QByteArray jpegBytes;
    {
        // Its own block, so the buffer is closed before the bytes go into the data row.
        QBuffer buffer(&jpegBytes);
        buffer.open(QIODevice::WriteOnly);
        jpeg.save(&buffer, "JPG");
    }
    // The format comes from the content: the reader names it "jpeg", though it was saved as "JPG"
    // and the file ends in .img.
    QTest::newRow("jpeg") << jpegBytes << true << QByteArray("jpeg");
    // Rows that do not load expect "PNG", the format set before the call, so a failed load must
    // leave the format alone.
    QTest::newRow("not an image") << QByteArray("plain words") << false << QByteArray("PNG");
    QTest::newRow("truncated") << pngHeader(8, 6) << false << QByteArray("PNG");
    // At four bytes a pixel this size would need about 14 GB, so it has to fail with the same
    // message as any unreadable file.
    QTest::newRow("huge declared size") << pngHeader(60000, 60000) << false << QByteArray("PNG");
    // Empty content is the sign for the test to cancel the file dialog; the file it writes is then
    // never chosen.
    QTest::newRow("cancelled") << QByteArray() << false << QByteArray("PNG");
}

void KivImageEditorTest::openFromFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QFETCH(QByteArray, format);
    const QString path = dir.filePath(QStringLiteral("picked.img"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    KivImageEditor editor(nullptr);
    editor.setImage(QPixmap::fromImage(picture(QSize(3, 3), Qt::red)), "PNG");
    QStringList messages;
    const bool cancel = content.isEmpty();
    // One modal, the file dialog, when the user cancels or the image loads; two when a message box
    // follows a failed load.
    answerEachModal(&editor, cancel || loads ? 1 : 2, [&](QWidget* modal, int) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (cancel) {
                dialog->reject();
                return;
            }
            dialog->selectFile(path);
            // Queued, so the dialog accepts from its own event loop after this handler has
            // returned.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages << box->text();
            box->close();
        }
    });
    QCOMPARE(editor.openFromFile(), loads);
    QCOMPARE(editor.getImageFormat(), format);
    if (loads) {
        QCOMPARE(editor.getImage().size(), QSize(8, 6));
        QVERIFY(messages.isEmpty());
    } else {
        // After a failure or a cancel the earlier 3 by 3 picture is still there.
        QCOMPARE(editor.getImage().size(), QSize(3, 3));
        QCOMPARE(messages,
            cancel ? QStringList()
                   : QStringList { QStringLiteral("It is not possible to load %1.")
                                       .arg(QDir::toNativeSeparators(path)) });
    }
}

void KivImageEditorTest::editorsOffered()
{
    // Finds the action by its visible text, as the toolbar offers no other handle here; gives null
    // when there is none.
    auto editAction = [](KivImageEditor& editor) -> QAction* {
        for (QAction* action : editor.findChild<QToolBar*>()->actions())
            if (action->text() == QLatin1String("Edit"))
                return action;
        return nullptr;
    };
    {
        // No editor at all: Edit is offered and starts nothing.
        KivImageEditor editor(nullptr);
        editor.setImage(QPixmap::fromImage(picture(QSize(2, 2), Qt::red)), "PNG");
        QVERIFY(editAction(editor));
        QVERIFY(editAction(editor)->isEnabled());
        editAction(editor)->trigger();
        // An empty path shows that nothing was exported, so no file is left behind when there is
        // no program to open it.
        QVERIFY(editor.exportPath().isEmpty());
    }
    writeEntry(QStringLiteral("one"), QStringLiteral("One"));
    {
        KivImageEditor editor(nullptr);
        QVERIFY(editAction(editor)->isEnabled());
        // A single program needs no menu: the action itself starts it, as the outside-edit test
        // does.
        QVERIFY(!editAction(editor)->menu());
    }
    writeEntry(QStringLiteral("two"), QStringLiteral("Two"));
    // A new editor is built after each entry is written, so its list includes the latest one.
    KivImageEditor editor(nullptr);
    QMenu* menu = editAction(editor)->menu();
    QVERIFY(menu);
    QStringList entries;
    for (QAction* entry : menu->actions())
        entries << entry->text() + QLatin1Char('=') + entry->property("appId").toString();
    QCOMPARE(entries, QStringList({ "One=one.desktop", "Two=two.desktop" }));
}

void KivImageEditorTest::outsideEditKeepsFormatAndFollowsSaves()
{
    writeEntry(QStringLiteral("recorder"), QStringLiteral("Recorder"));
    // Both paths are declared outside the block, as they are checked again after the editor is
    // gone.
    QString exported;
    QString second;
    {
        KivImageEditor editor(nullptr);
        editor.setImage(QPixmap::fromImage(picture(QSize(5, 4), Qt::red)), "JPG");
        QAction* edit = nullptr;
        for (QAction* action : editor.findChild<QToolBar*>()->actions())
            if (action->text() == QLatin1String("Edit"))
                edit = action;
        QVERIFY(edit);
        // The one editor there is starts on the Edit action itself.
        edit->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recorded), 10000);
        QFile record(recorded);
        QVERIFY(record.open(QIODevice::ReadOnly));
        exported = QString::fromUtf8(record.readAll());
        record.close();
        QCOMPARE(exported, editor.exportPath());
        // The image's format is JPG, but the export is a PNG; the format is checked again after
        // the save below.
        QVERIFY(exported.endsWith(QStringLiteral(".png")));
        QCOMPARE(QImageReader(exported).format(), QByteArray("png"));
        // Nobody else can reach the exported file.
        const QFileInfo folder(QFileInfo(exported).absolutePath());
        QCOMPARE(folder.permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther),
            QFileDevice::Permissions());

        // The outside editor saves: the dialog shows it, at zoom 1.
        QVERIFY(QMetaObject::invokeMethod(&editor, "zoomIn"));
        // Each save in this test uses a new size, so the size alone tells which picture the dialog
        // shows.
        QVERIFY(picture(QSize(7, 9), Qt::green).save(exported, "PNG"));
        QTRY_COMPARE(editor.getImage().size(), QSize(7, 9));
        QCOMPARE(editor.zoomFactor(), 1.0);
        QCOMPARE(editor.getImageFormat(), QByteArray("JPG"));

        // Half-written, then saved by replacing the file: the half is
        // ignored, the replacement shown.
        QFile half(exported);
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write(pngHeader(7, 9));
        half.close();
        // A fixed wait, since a change that must not happen gives nothing to poll for.
        QTest::qWait(300);
        QCOMPARE(editor.getImage().size(), QSize(7, 9));
        const QString beside = exported + QStringLiteral(".new");
        QVERIFY(picture(QSize(2, 3), Qt::black).save(beside, "PNG"));
        // std::rename replaces an existing file on this platform, while QFile::rename refuses to.
        // The path then leads to a different file, so following only the old one would miss the
        // save.
        QCOMPARE(std::rename(QFile::encodeName(beside).constData(),
                     QFile::encodeName(exported).constData()),
            0);
        QTRY_COMPARE(editor.getImage().size(), QSize(2, 3));
        // Removed and written anew.
        QVERIFY(QFile::remove(exported));
        // Leaves time for the removal to be noticed by itself, before the new file appears.
        QTest::qWait(100);
        QVERIFY(picture(QSize(4, 1), Qt::black).save(exported, "PNG"));
        QTRY_COMPARE(editor.getImage().size(), QSize(4, 1));

        // Removed: nothing changes.
        QVERIFY(QFile::remove(exported));
        QTest::qWait(200);
        QCOMPARE(editor.getImage().size(), QSize(4, 1));

        // A new edit exports anew; the earlier export stays where it is.
        QVERIFY(picture(QSize(4, 1), Qt::black).save(exported, "PNG"));
        // Without this the wait below would end at once on the record of the first run.
        QFile::remove(recorded);
        edit->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recorded), 10000);
        QVERIFY(record.open(QIODevice::ReadOnly));
        second = QString::fromUtf8(record.readAll());
        record.close();
        QCOMPARE(second, editor.exportPath());
        // Each edit gets a path of its own, so a program still open on the first file is not
        // disturbed.
        QVERIFY(second != exported);
        QVERIFY(QFile::exists(exported));
    }
    // Both exports stay after the editor closes.
    QVERIFY(QFile::exists(exported));
    QVERIFY(QFile::exists(second));
    // The editor leaves its exports behind, so the test removes the folder of each one itself.
    for (const QString& file : { exported, second })
        QDir(QFileInfo(file).absolutePath()).removeRecursively();
}

KIVARA_REGISTER_TEST(KivImageEditorTest)
#include "tst_kivimageeditor.moc"
