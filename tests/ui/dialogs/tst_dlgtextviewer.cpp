/*
 * Drives the text viewer and the help viewer through their slots, called by name, and checks what
 * ends up in files, on the clipboard, in the message list and in the stored window state. Most
 * tests start with ViewerManagers, which registers settings and a message list that opens no
 * boxes, so that a reported error can be read back as text. ScopedSaveAnswer replaces the global
 * file prompt while it lives, so an export writes to a path picked by the test and leaves behind
 * the path it proposed.
 */
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "devtools/testregistry.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"
#include "tests/support/modalanswer.h"
#include "tests/support/scopedmanagers.h"
#include "ui/dialogs/dlghelppageviewer.h"
#include "ui/dialogs/dlgtextviewer.h"
#include "ui/prompt/dialogfiledialogprompt.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// Answers the save dialogs with one path and records what they proposed.
class SaveAnswer : public IFileDialogPrompt
{
public:
    explicit SaveAnswer(QString path, QStringList* proposed)
        : path(std::move(path))
        , proposed(proposed)
    {
    }
    // No test here opens a file through this prompt, so it gives back no name.
    QString GetOpenFileName(const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    // Folder and filter are joined by a bar into one entry, so a test can check the start for the
    // proposed path and the end for the file type.
    QString GetSaveFileName(const QString&, const QString& dir, const QString& filter) override
    {
        *proposed << dir + QLatin1Char('|') + filter;
        return path;
    }

    QString path;
    QStringList* proposed;
};

struct ScopedSaveAnswer
{
    explicit ScopedSaveAnswer(const QString& path)
    {
        // The installed prompt keeps a pointer to the proposed member, so this object must stay in
        // place while the prompt is in use. The destructor removes the prompt before the list is
        // destroyed.
        IFileDialogPrompt::Set(std::make_unique<SaveAnswer>(path, &proposed));
    }
    ~ScopedSaveAnswer() { IFileDialogPrompt::Set(nullptr); }

    QStringList proposed;
};

// Program settings and a message list that shows nothing.
struct ViewerManagers
{
    ViewerManagers()
    {
        // Messages are still collected, only not displayed; a box would block the test.
        messages.SetMsgDisplay(false);
        managers.set(&settings).set(&messages);
    }

    QStringList texts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            out << m.testo;
        return out;
    }

    ImpostazioniBase settings;
    MsgMgr messages;
    // Declared after the objects it registers, so it is destroyed before them.
    ScopedManagers managers;
};

// A file that cannot be opened reads as empty, so a missing export shows up as a failed
// comparison.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The call fails when the object has no invokable method of that name. A failed QVERIFY leaves
// only this helper: the failure is recorded, but the calling test runs on. On the same thread the
// slot has finished when this returns, so its results can be checked at once.
void invoke(QObject* object, const char* slot)
{
    QVERIFY(QMetaObject::invokeMethod(object, slot));
}

} // namespace

// The document text viewer and the help page viewer.
class DlgTextViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void titleFromTheHtml();
    void proposedPathDropsTheFolderOfTheName_data();
    void proposedPathDropsTheFolderOfTheName();
    void textFileCodec_data();
    void textFileCodec();
    void pdfCarriesTheTitle();
    void unwritableFileIsReported();
    void savingOverAnOpenBookWritesNothing_data();
    void savingOverAnOpenBookWritesNothing();
    void saveDialogStandsOverTheViewer();
    void copyGivesHtmlAndPlainText();
    void windowStateIsKeptAndCheckedAgainstTheDesktop();
    void noPrinterAddsTheMessage();
    void localResourcesAreShown();
    void helpPageViewer();
};

void DlgTextViewerTest::titleFromTheHtml()
{
    ViewerManagers m;
    DlgTextViewer html(nullptr);
    html.SetText(QStringLiteral("<html><head><title>Balance</title></head><body>x</body></html>"));
    QCOMPARE(html.windowTitle(), QStringLiteral("Balance"));
    DlgTextViewer plain(nullptr);
    plain.SetText(QStringLiteral("just text"));
    QCOMPARE(plain.windowTitle(), QStringLiteral("Document"));
    // A title given to the constructor wins over the one in the HTML.
    DlgTextViewer given(QStringLiteral("Mine"),
        QStringLiteral("<html><head><title>Balance</title></head><body>x</body></html>"), nullptr);
    QCOMPARE(given.windowTitle(), QStringLiteral("Mine"));
    // The default size, used because these fresh settings hold no stored window state.
    QCOMPARE(given.size(), QSize(640, 479));
    auto* box = given.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    QStringList buttons;
    for (QAbstractButton* b : box->buttons())
        buttons << b->text();
    for (const char* text : { "&Print...", "&Save as...", "&Copy" })
        QVERIFY2(buttons.contains(QLatin1String(text)), text);
}

void DlgTextViewerTest::proposedPathDropsTheFolderOfTheName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder in the name") << "/tmp/out"
                                        << "sub/report.pdf"
                                        << "/tmp/out/report.pdf";
    QTest::newRow("plain name") << "/tmp/out"
                                << "a.txt"
                                << "/tmp/out/a.txt";
    // Without a name the proposal is the folder alone, with no slash at the end.
    QTest::newRow("no name") << "/tmp/out"
                             << ""
                             << "/tmp/out";
}

void DlgTextViewerTest::proposedPathDropsTheFolderOfTheName()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    ViewerManagers m;
    DlgTextViewer viewer(nullptr);
    viewer.SetOutputDir(folder);
    viewer.SetOutputFileName(name);
    QCOMPARE(viewer.getFilePath(), expected);
    // Every format proposes that path, the text export too.
    ScopedSaveAnswer answer { QString() };
    // The prompt hands back an empty path, so the four exports only leave their proposals, one for
    // each slot. The text export runs last, which is why the last entry is the one checked for the
    // txt filter.
    for (const char* slot : { "CmSavePdf", "CmSaveHtml", "CmSaveOdf", "CmSaveTxt" })
        invoke(&viewer, slot);
    QCOMPARE(answer.proposed.size(), 4);
    for (const QString& p : answer.proposed)
        QVERIFY2(p.startsWith(expected + QLatin1Char('|')), qPrintable(p));
    QVERIFY(answer.proposed.last().endsWith(QStringLiteral("(*.txt )")));
}

void DlgTextViewerTest::textFileCodec_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("bytes");
    // In Latin-1 the u with two dots is the single byte FC; in UTF-8 it is the two bytes C3 BC. An
    // unknown or empty codec name falls back to UTF-8, so no character is lost. The hex escapes
    // end at the letter r, which is not a hex digit.
    QTest::newRow("Latin-1") << "ISO-8859-1" << QByteArray("Z\xfcrich");
    QTest::newRow("unknown codec") << "no-such-codec" << QByteArray("Z\xc3\xbcrich");
    QTest::newRow("none") << "" << QByteArray("Z\xc3\xbcrich");
}

void DlgTextViewerTest::textFileCodec()
{
    QFETCH(QString, codec);
    QFETCH(QByteArray, bytes);
    ViewerManagers m;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.txt"));
    DlgTextViewer viewer(nullptr);
    viewer.SetText(QStringLiteral("Z\u00fcrich"));
    viewer.SetOutputCodecName(codec);
    ScopedSaveAnswer answer(path);
    invoke(&viewer, "CmSaveTxt");
    // Trimmed, so a line end after the text does not matter.
    QCOMPARE(contentOf(path).trimmed(), bytes);
}

void DlgTextViewerTest::pdfCarriesTheTitle()
{
    ViewerManagers m;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    DlgTextViewer viewer(nullptr);
    viewer.SetText(QStringLiteral("<p>Statement of accounts</p>"));
    // Set after SetText(), which itself derives a title from the content, so this name is the one
    // that reaches the PDF's properties.
    viewer.setWindowTitle(QStringLiteral("Window name"));
    ScopedSaveAnswer answer(path);
    invoke(&viewer, "CmSavePdf");
    QVERIFY(PdfTest::pdfText(path).contains(QStringLiteral("Statement of accounts")));
    QVERIFY(PdfTest::pdfInfo(path).contains(QStringLiteral("Window name")));

    const QString html = dir.filePath(QStringLiteral("out.html"));
    // Takes the place of the first answer, which is still in scope; from here on the exports go to
    // the new path.
    ScopedSaveAnswer second(html);
    invoke(&viewer, "CmSaveHtml");
    QVERIFY(QString::fromUtf8(contentOf(html)).contains(QStringLiteral("Statement of accounts")));
    const QString odf = dir.filePath(QStringLiteral("out.odf"));
    ScopedSaveAnswer third(odf);
    invoke(&viewer, "CmSaveOdf");
    // An ODF document is a zip archive, and those begin with the letters PK.
    QVERIFY(contentOf(odf).startsWith("PK"));
}

void DlgTextViewerTest::unwritableFileIsReported()
{
    ViewerManagers m;
    QTemporaryDir dir;
    // The parent folders do not exist, so the file cannot be created. The test expects exactly one
    // message, and it must name the file.
    const QString path = dir.filePath(QStringLiteral("missing/folder/out.txt"));
    DlgTextViewer viewer(nullptr);
    viewer.SetText(QStringLiteral("x"));
    ScopedSaveAnswer answer(path);
    invoke(&viewer, "CmSaveTxt");
    QVERIFY(!QFile::exists(path));
    QCOMPARE(m.texts().size(), 1);
    QVERIFY(m.texts().first().contains(QStringLiteral("out.txt")));
}

void DlgTextViewerTest::savingOverAnOpenBookWritesNothing_data()
{
    QTest::addColumn<QString>("slot");
    for (const char* slot : { "CmSaveTxt", "CmSaveHtml", "CmSaveOdf", "CmSavePdf" })
        QTest::newRow(slot) << QString::fromLatin1(slot);
}

void DlgTextViewerTest::savingOverAnOpenBookWritesNothing()
{
    QFETCH(QString, slot);
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    KivCartella* open = f.mgr->LeggiDaFile(book, QString(), false);
    QVERIFY(open);
    // Runs on every way out, including the early return of a failed check, and before the fixture
    // is destroyed, since it is declared later.
    const auto release = qScopeGuard([&f, open]() { f.mgr->RilasciaKivCartella(open, false); });
    // The bytes are compared, not just the existence of the file: an export that truncated the
    // book and then gave up would be caught too.
    const QByteArray before = contentOf(book);
    DlgTextViewer viewer(nullptr);
    viewer.SetText(QStringLiteral("x"));
    ScopedSaveAnswer answer(book);
    invoke(&viewer, slot.toLatin1().constData());
    QCOMPARE(contentOf(book), before);
    QCOMPARE(f.messageTexts(), QStringList { QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)) });
}

void DlgTextViewerTest::saveDialogStandsOverTheViewer()
{
    ViewerManagers m;
    // The prompt that opens a real dialog is used here, because the subject is the parent that
    // dialog gets.
    IFileDialogPrompt::Set(std::make_unique<DialogFileDialogPrompt>());
    const auto unset = qScopeGuard([]() { IFileDialogPrompt::Set(nullptr); });
    DlgTextViewer viewer(nullptr);
    viewer.SetText(QStringLiteral("x"));
    viewer.show();
    QWidget* parent = nullptr;
    bool shown = false;
    answerModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        shown = true;
        // Read before reject(), while the dialog certainly still exists.
        parent = dialog->parentWidget();
        dialog->reject();
        return true;
    });
    invoke(&viewer, "CmSaveTxt");
    QVERIFY(shown);
    QCOMPARE(parent, static_cast<QWidget*>(&viewer));
}

void DlgTextViewerTest::copyGivesHtmlAndPlainText()
{
    ViewerManagers m;
    DlgTextViewer viewer(nullptr);
    viewer.SetText(QStringLiteral("<p><b>Bold</b> words</p>"));
    invoke(&viewer, "CmCopyToClipboard");
    // The clipboard offers both forms at once: HTML keeps the markup, and the plain form of the
    // same text is "Bold words" without tags.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().contains(QStringLiteral("Bold")));
    QCOMPARE(data->text().trimmed(), QStringLiteral("Bold words"));
}

void DlgTextViewerTest::windowStateIsKeptAndCheckedAgainstTheDesktop()
{
    ViewerManagers m;
    {
        DlgTextViewer viewer(nullptr);
        viewer.resize(500, 300);
        viewer.move(20, 30);
        // Closing the viewer is what writes its state to the settings.
        viewer.close();
    }
    // The stored form is the maximized flag, x, y, width and height, each followed by a space, as
    // in "0 20 30 500 300 ". Splitting at spaces thus gives six parts, the last one empty. The
    // position is not compared.
    const QStringList stored = m.settings.TextViewerWindow.split(QLatin1Char(' '));
    QCOMPARE(stored.size(), 6);
    QCOMPARE(stored.last(), QString());
    QCOMPARE(stored.at(0), QStringLiteral("0"));
    QCOMPARE(stored.at(3), QStringLiteral("500"));
    QCOMPARE(stored.at(4), QStringLiteral("300"));
    {
        DlgTextViewer viewer(nullptr);
        QCOMPARE(viewer.size(), QSize(500, 300));
    }
    // A rectangle that lies wholly off the desktop is dropped, and the viewer opens at its default
    // size, not at 100 by 100.
    m.settings.TextViewerWindow = QStringLiteral("0 -5000 -5000 100 100 ");
    {
        DlgTextViewer viewer(nullptr);
        QCOMPARE(viewer.size(), QSize(640, 479));
    }
    // The flag is honoured even though the same rectangle is rejected.
    m.settings.TextViewerWindow = QStringLiteral("1 -5000 -5000 100 100 ");
    {
        DlgTextViewer viewer(nullptr);
        QVERIFY(viewer.windowState() & Qt::WindowMaximized);
    }
    // The first word is no number, so nothing is taken from the string, not even the numbers after
    // it.
    m.settings.TextViewerWindow = QStringLiteral("garbage 1 2");
    {
        DlgTextViewer viewer(nullptr);
        QCOMPARE(viewer.size(), QSize(640, 479));
    }
    // The five integers are read as far as they go, the missing ones as 0.
    m.settings.TextViewerWindow = QStringLiteral("1");
    {
        DlgTextViewer viewer(nullptr);
        QVERIFY(viewer.windowState() & Qt::WindowMaximized);
    }
}

void DlgTextViewerTest::noPrinterAddsTheMessage()
{
    ViewerManagers m;
    DlgTextViewer viewer(nullptr);
    viewer.SetText(QStringLiteral("x"));
    // The expected message depends on the machine having no printer installed.
    invoke(&viewer, "CmPrint");
    QCOMPARE(m.texts(), QStringList { QString(AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA, -1)) });
    DlgHelpPageViewer help(nullptr);
    invoke(&help, "CmPrint");
    // Both viewers report to the same list, so the help viewer's message is the second entry.
    QCOMPARE(m.texts().size(), 2);
}

// The toolkit's browsers load what a shown page names on this computer (a
// local image, a program resource); nothing is fetched from the network.
void DlgTextViewerTest::localResourcesAreShown()
{
    ViewerManagers m;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("dot.png"));
    QImage dot(4, 4, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    dot.fill(Qt::red);
    QVERIFY(dot.save(image));
    const QUrl local = QUrl::fromLocalFile(image);
    const QUrl remote(QStringLiteral("http://127.0.0.1:9/x.png"));
    // The image that cannot be loaded stands before the local one, so the local one must load
    // despite the failure ahead of it.
    const QString page = QStringLiteral("<p>a<img src=\"%1\"><img src=\"%2\"></p>")
                             .arg(remote.toString(), local.toString());

    DlgTextViewer viewer(nullptr);
    viewer.SetText(page);
    auto* browser = viewer.findChild<QTextBrowser*>(QStringLiteral("textEdit"));
    QVERIFY(browser);
    QVERIFY(browser->loadResource(QTextDocument::ImageResource, local).isValid());
    // An invalid QVariant means the resource was not loaded; the text of the page is still shown,
    // as the next check confirms.
    QVERIFY(!browser->loadResource(QTextDocument::ImageResource, remote).isValid());
    QVERIFY(browser->toPlainText().startsWith(QLatin1Char('a')));

    DlgHelpPageViewer help(nullptr);
    help.SetHtml(page);
    auto* text = help.findChild<QTextEdit*>(QStringLiteral("textEdit"));
    QVERIFY(text);
    // Asks the document itself, which finds the image through the widget that shows it.
    QVERIFY(text->document()->resource(QTextDocument::ImageResource, local).isValid());
}

void DlgTextViewerTest::helpPageViewer()
{
    DlgHelpPageViewer help(nullptr);
    QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
    help.SetHtml(QStringLiteral("<h1>First</h1>"));
    // A second page replaces the first and is not appended, so only "Second" is left in the text.
    help.SetHtml(QStringLiteral("<h1>Second</h1>"));
    auto* text = help.findChild<QTextEdit*>(QStringLiteral("textEdit"));
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->toPlainText(), QStringLiteral("Second"));
    auto* box = help.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(box->button(QDialogButtonBox::Close)->isDefault());
    QCOMPARE(box->buttons().size(), 2);
}

KIVARA_REGISTER_TEST(DlgTextViewerTest)
#include "tst_dlgtextviewer.moc"
