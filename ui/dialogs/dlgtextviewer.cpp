/*
 * Shows a text in a QTextBrowser and turns the same QTextDocument into print, PDF, other files or
 * clipboard data. Both constructors build the form before InitDialog wires it and restores the
 * last window place, which closeEvent stores again. The save commands get a name from askFileName,
 * where an empty one means stop. HTML, ODF and plain text then go through writeDocument, while PDF
 * fills its own QSaveFile. Folder, file name and codec are read only when a save starts, so they
 * may be set at any time before it.
 */
#include "ui/dialogs/dlgtextviewer.h"

#include "base/export/exporttarget.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "portal/internetportal.h"
#include "ui/desktop/appprinter.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCodec>
#include <QTextDocumentWriter>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// Decodes as UTF-8 up to the first zero byte: the bytes of "abc", a zero and "def" give "abc".
// Without a zero the whole array is decoded.
QString decodedUpToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes);
}

} // namespace

DlgTextViewer::DlgTextViewer(QWidget* parent)
    : DlgBase(parent)
{
    buildForm();
    InitDialog();
}

DlgTextViewer::DlgTextViewer(const QString& title, const QString& text, QWidget* parent)
    : DlgBase(parent)
{
    buildForm();
    SetText(text);
    // Set after SetText, which may have put the document's own title on the window; the caller's
    // title wins.
    setWindowTitle(title);
    InitDialog();
}

void DlgTextViewer::buildForm()
{
    setObjectName(QStringLiteral("DlgTextViewer"));
    resize(640, 479);
    setWindowTitle(tr("Document"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    textEdit = new QTextBrowser(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    layout->addWidget(textEdit);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    setTabOrder(textEdit, buttonBox);
}

void DlgTextViewer::InitDialog()
{
    connect(textEdit, &QTextBrowser::anchorClicked, this, &DlgTextViewer::CmAnchorClicked);
    textEdit->setWordWrapMode(QTextOption::WordWrap);
    // With both off the browser only emits anchorClicked and never replaces the shown document
    // with a link's target.
    textEdit->setOpenLinks(false);
    textEdit->setOpenExternalLinks(false);

    QPushButton* print
        = buttonBox->addButton(QStringLiteral("&Print..."), QDialogButtonBox::ActionRole);
    connect(print, &QPushButton::clicked, this, &DlgTextViewer::CmPrint);

    QPushButton* saveAs
        = buttonBox->addButton(QStringLiteral("&Save as..."), QDialogButtonBox::ActionRole);
    connect(saveAs, &QPushButton::clicked, this, &DlgTextViewer::CmSavePdf);
    auto* menu = new QMenu(tr("&Save as..."), saveAs);
    menu->addAction(tr("Create P&df..."), this, &DlgTextViewer::CmSavePdf);
    // The text holds a place marker that arg fills with the format's name, so one translation
    // serves three entries.
    const QString exportTo = AppText(AppText::ARCHIVIA_TO, -1);
    menu->addAction(exportTo.arg(QStringLiteral("&Html")) + QStringLiteral("..."), this,
        &DlgTextViewer::CmSaveHtml);
    menu->addAction(exportTo.arg(QStringLiteral("&Odf")) + QStringLiteral("..."), this,
        &DlgTextViewer::CmSaveOdf);
    menu->addAction(exportTo.arg(QStringLiteral("&Txt")) + QStringLiteral("..."), this,
        &DlgTextViewer::CmSaveTxt);
    saveAs->setMenu(menu);

    QPushButton* copy = buttonBox->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, &DlgTextViewer::CmCopyToClipboard);

    QPushButton* close = buttonBox->button(QDialogButtonBox::Close);
    close->setDefault(true);
    // QWidget::close sends the close event, and closeEvent is where the window's place is stored;
    // reject by itself promises no such event.
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Overrides the 640 by 479 of buildForm, which stands when nothing usable is stored.
    RestoreWindowSettings();
}

void DlgTextViewer::SetText(const QString& text)
{
    // This is a guess from the text itself, so plain text that looks like it starts with a tag is
    // read as HTML.
    if (Qt::mightBeRichText(text))
        textEdit->setHtml(text);
    else
        textEdit->setPlainText(text);
    // Plain text carries no document title, so the window title stays as it was.
    const QString title = textEdit->document()->metaInformation(QTextDocument::DocumentTitle);
    if (!title.isEmpty())
        setWindowTitle(title);
}

// With the folder /tmp and the name docs/report.html the result is /tmp/report.html. Without a
// name it is the folder alone, and without a folder the current directory takes its place.
QString DlgTextViewer::getFilePath() const
{
    const QString folder = outputDir.isEmpty() ? QDir::currentPath() : outputDir;
    const QString name = QFileInfo(outputFileName).fileName();
    if (name.isEmpty())
        return folder;
    return QDir(folder).filePath(name);
}

// An unknown codec name is no error: codecForName gives null for it and the next choice is tried,
// with the locale's codec as the last one.
QTextCodec* DlgTextViewer::getTextCodec() const
{
    QTextCodec* codec = nullptr;
    if (!outputCodecName.isEmpty())
        codec = QTextCodec::codecForName(outputCodecName.toLatin1());
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    if (!codec)
        codec = QTextCodec::codecForLocale();
    return codec;
}

// The viewer lives on the stack and exec blocks, so the call returns only after the user has
// closed it.
void DlgTextViewer::ShowText(const QString& text)
{
    DlgTextViewer viewer(QApplication::activeWindow());
    viewer.SetText(text);
    viewer.exec();
}

void DlgTextViewer::ShowText(const QString& title, const QString& text)
{
    DlgTextViewer viewer(QApplication::activeWindow());
    viewer.SetText(text);
    viewer.setWindowTitle(title);
    viewer.exec();
}

void DlgTextViewer::ShowText(const QString& title, const QString& text, const QString& outputDir,
    const QString& outputFileName, const QString& codecName)
{
    DlgTextViewer viewer(QApplication::activeWindow());
    viewer.SetText(text);
    // An empty title must not wipe the one SetText may have taken from the document.
    if (!title.isEmpty())
        viewer.setWindowTitle(title);
    viewer.SetOutputDir(outputDir);
    if (!outputFileName.isEmpty())
        viewer.SetOutputFileName(outputFileName);
    if (!codecName.isEmpty())
        viewer.SetOutputCodecName(codecName);
    viewer.exec();
}

// Takes the width from the first block alone, measured on one line in its own font. That font's
// line spacing also stands for every line in the height: 10 lines at 15 give 150, to which scroll
// bar, buttons, margins and spacing are added.
void DlgTextViewer::ResizeOnCurrentText()
{
    QTextDocument* document = textEdit->document();
    const QTextBlock first = document->firstBlock();
    const QFontMetrics metrics(first.charFormat().font());
    const QMargins margins = layout()->contentsMargins();
    const int spacing = layout()->spacing();
    const int width = metrics.horizontalAdvance(first.text())
        + textEdit->verticalScrollBar()->sizeHint().width() + margins.left() + margins.right()
        + spacing;
    const int height = document->lineCount() * metrics.lineSpacing()
        + textEdit->horizontalScrollBar()->sizeHint().height() + buttonBox->sizeHint().height()
        + margins.top() + margins.bottom() + 3 * spacing;
    resize(width, height);
}

void DlgTextViewer::CmPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    AppPrinter::RestoreAppPrinter(&printer);
    // QPrinter falls back to PDF output when the system has no printer, so any format but the
    // native one is reported as no printer installed.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA, -1), static_cast<KivCartella*>(nullptr));
        }
        return;
    }
    QPrintDialog dialog(&printer, this);
    // A print to file names its target in the print dialog, and that name passes the same check as
    // the names for saving.
    if (dialog.exec() == QDialog::Accepted
        && ExportTarget::Accepts(printer.outputFileName(), nullptr))
        textEdit->document()->print(&printer);
}

QString DlgTextViewer::askFileName(const QString& description, const QString& extension)
{
    const AppCommonFileTypes type(QStringList { extension }, description);
    const QString fileName = IFileDialogPrompt::Get()->GetSaveFileName(
        AppText(AppText::CAPTION_SALVA_FILE, -1), getFilePath(), type.FileFilterString(), this);
    // A cancelled prompt and a refused target both end as an empty name, so callers need a single
    // test.
    return ExportTarget::Accepts(fileName, nullptr) ? fileName : QString();
}

void DlgTextViewer::reportWriteError(const QString& fileName, const QString& reason)
{
    // Without a message manager the error is dropped; the caller learns of it only through its own
    // return value.
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->Aggiungi(tr("The file %1 could not be written: %2")
                                      .arg(QDir::toNativeSeparators(fileName), reason),
            static_cast<KivCartella*>(nullptr));
    }
}

bool DlgTextViewer::writeDocument(
    const QString& fileName, const QByteArray& format, QTextCodec* codec)
{
    // The writer closes what it wrote to: it writes into memory, and the
    // file is replaced only once all of it is written.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, format);
        // A null codec leaves the writer's default in place.
        if (codec)
            writer.setCodec(codec);
        if (!writer.write(textEdit->document())) {
            reportWriteError(
                fileName, writer.device() ? writer.device()->errorString() : QString());
            return false;
        }
    }
    QSaveFile file(fileName);
    // The tests run in order and stop at the first failure, and a short write counts as one. Until
    // commit succeeds a file already under that name keeps its old content.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        reportWriteError(fileName, file.errorString());
        return false;
    }
    return true;
}

void DlgTextViewer::CmSavePdf()
{
    const QString fileName = askFileName(QStringLiteral("Pdf"), QStringLiteral("pdf"));
    if (fileName.isEmpty())
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        reportWriteError(fileName, file.errorString());
        return;
    }
    {
        // The inner block destroys the writer before commit, so nothing still uses the file when
        // it takes the target's place.
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setCreator(CProgrVersion::GetCaptionName() + QLatin1Char(' ')
            + CProgrVersion::GetCurrentVersionString());
        QString title = textEdit->document()->metaInformation(QTextDocument::DocumentTitle);
        // A document without a title, such as plain text, is named after the window.
        if (title.isEmpty())
            title = windowTitle();
        pdf.setTitle(title);
        textEdit->document()->print(&pdf);
    }
    // QSaveFile remembers a failed write, so an error during the printing above also surfaces
    // here.
    if (!file.commit())
        reportWriteError(fileName, file.errorString());
}

void DlgTextViewer::CmSaveHtml()
{
    const QString fileName = askFileName(QStringLiteral("Html"), QStringLiteral("html"));
    // HTML is always written as UTF-8; the codec set by the caller applies to plain text only.
    if (!fileName.isEmpty())
        writeDocument(fileName, "html", QTextCodec::codecForName("UTF-8"));
}

void DlgTextViewer::CmSaveOdf()
{
    const QString fileName = askFileName(QStringLiteral("Odf"), QStringLiteral("odf"));
    // ODF is a zip archive of XML with an encoding of its own, so no codec is passed.
    if (!fileName.isEmpty())
        writeDocument(fileName, "odf", nullptr);
}

void DlgTextViewer::CmSaveTxt()
{
    const QString fileName = askFileName(QStringLiteral("Text"), QStringLiteral("txt"));
    if (!fileName.isEmpty())
        writeDocument(fileName, "plaintext", getTextCodec());
}

void DlgTextViewer::CmCopyToClipboard()
{
    QByteArray html;
    QByteArray plain;
    {
        // Each buffer and writer is gone at the end of its block, before its bytes are read below.
        QBuffer buffer(&html);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter(&buffer, "html").write(textEdit->document());
    }
    {
        QBuffer buffer(&plain);
        buffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter writer(&buffer, "plaintext");
        // Must stay UTF-8, because decodedUpToZero decodes the bytes as that.
        writer.setCodec(QTextCodec::codecForName("UTF-8"));
        writer.write(textEdit->document());
    }
    // Both forms go into one object, so the program pasted into can pick. The clipboard takes
    // ownership in setMimeData; it must not be deleted here.
    auto* data = new QMimeData();
    data->setHtml(decodedUpToZero(html));
    data->setText(decodedUpToZero(plain));
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear(QClipboard::Clipboard);
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

void DlgTextViewer::CmAnchorClicked(const QUrl& link)
{
    InternetPortal::OpenInBrowser(link);
}

void DlgTextViewer::closeEvent(QCloseEvent* event)
{
    SaveWindowSettings();
    event->accept();
}

// Writes five numbers, each followed by a space: maximised or not, x, y, width, height. A normal
// window gives for example "0 100 80 640 479 ". RestoreWindowSettings reads them in the same
// order.
void DlgTextViewer::SaveWindowSettings()
{
    if (!ToolMgr::impostazioniBase)
        return;
    // This is the area inside the window frame, the size resize expects, while pos() includes the
    // frame as move expects. Mixing the two would shift the window by its title bar at each use.
    const QRect frame = geometry();
    QString text;
    for (int value : { isMaximized() ? 1 : 0, pos().x(), pos().y(), frame.width(), frame.height() })
        text += QString::number(value) + QLatin1Char(' ');
    ToolMgr::impostazioniBase->TextViewerWindow = text;
}

void DlgTextViewer::RestoreWindowSettings()
{
    if (!ToolMgr::impostazioniBase)
        return;
    QString setting = ToolMgr::impostazioniBase->TextViewerWindow;
    if (setting.isEmpty())
        return;
    // A number missing or unreadable counts as 0.
    QTextStream stream(&setting, QIODevice::ReadOnly);
    int values[5] = {};
    for (int& value : values)
        stream >> value;
    // A maximised window restores only its state; the stored place and size are ignored.
    if (values[0] == 1) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // A cut-off setting such as "0 100 80" leaves width and height at 0. Such a rectangle
    // intersects nothing, so the default size stays.
    const QRect rect(values[1], values[2], values[3], values[4]);
    QRect desktop;
    for (QScreen* screen : QGuiApplication::screens())
        desktop = desktop.united(screen->geometry());
    // A window last used on a screen now gone is not restored: x 2500 lies outside a single
    // desktop 1920 wide. Touching the desktop by a part is enough.
    if (!rect.intersects(desktop))
        return;
    resize(rect.size());
    move(rect.topLeft());
}
