/*
 * Shows an image that can be zoomed, replaced from a file, or handed to an outside program as a
 * PNG and loaded again whenever that program saves it. Every new image passes through showImage,
 * which resets the zoom. Zooming resizes only the label, so m_image keeps its full resolution for
 * getImage and for the export. After edit() has started the program, the watcher follows the
 * exported file and its folder, and both of its signals lead to fileEdited.
 */
#include "ui/editors/kivimageeditor.h"

#include "base/app/pr2app.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "platform/appvisualisation.h"
#include "platform/externaleditor.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/editors/editorwindowstate.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

const QString& KivImageEditor::EditorContentType()
{
    static const QString type = QStringLiteral("image/png");
    return type;
}

KivImageEditor::KivImageEditor(QWidget* parent)
    : DlgBase(parent)
{
    setupUI();
    setupActions();
    watcher = new QFileSystemWatcher(this);
    connect(watcher, &QFileSystemWatcher::fileChanged, this, &KivImageEditor::fileEdited);
    // Acts only once the file's own watch has ended. While the file is still watched, fileChanged
    // reports the save, and loading it here as well would be double work.
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, [this]() {
        if (!m_exportPath.isEmpty() && QFileInfo::exists(m_exportPath)
            && !watcher->files().contains(m_exportPath))
            fileEdited(m_exportPath);
    });
}

KivImageEditor::~KivImageEditor()
{
    saveWindowSettings();
    // Deleted here, not later as a child in the base destructor, so that no change can be reported
    // once this class's members are gone.
    delete watcher;
    watcher = nullptr;
}

void KivImageEditor::setupUI()
{
    auto* layout = new QVBoxLayout(this);
    toolBar = new QToolBar(this);
    layout->addWidget(toolBar);

    imageLabel = new QLabel(this);
    // With the size hint ignored and the contents scaled, the label's size alone decides how large
    // the image appears; scaleImage relies on this.
    imageLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    imageLabel->setScaledContents(true);
    imageLabel->setAlignment(Qt::AlignCenter);
    imageLabel->setStyleSheet(QStringLiteral("border: 0px;"));

    scrollArea = new QScrollArea(this);
    scrollArea->setWidget(imageLabel);
    scrollArea->setAlignment(Qt::AlignCenter);
    scrollArea->setStyleSheet(QStringLiteral("border: 0px;"));
    layout->addWidget(scrollArea);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &KivImageEditor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &KivImageEditor::reject);
    layout->addWidget(buttons);
    setTabOrder(imageLabel, buttons);

    restoreWindowSettings();
    imageLabel->setFocus();
}

void KivImageEditor::setupActions()
{
    openAction = toolBar->addAction(
        Pr2App::GetActionIcons(QLatin1String("open")), tr("Open"), this, &KivImageEditor::openFromFile);
    editAction = toolBar->addAction(Pr2App::GetActionIcons(QLatin1String("editingtools")),
        tr("Edit"), this, &KivImageEditor::edit);
    const QList<appVisualisation> editors = ExternalEditor::getEditors(EditorContentType());
    // With a single editor there is nothing to choose, so the button gets no menu and edit() finds
    // the program itself.
    if (editors.size() >= 2) {
        auto* menu = new QMenu(this);
        for (const appVisualisation& editor : editors) {
            QAction* entry = menu->addAction(editor.name, this, &KivImageEditor::edit);
            if (!editor.icon.isNull())
                entry->setIcon(editor.icon);
            // edit() reads this property from the action that triggered it. The toolbar's own Edit
            // action has none, which there means the default program.
            entry->setProperty("appId", editor.identifier);
        }
        editAction->setMenu(menu);
    }
    toolBar->addSeparator();
    zoomInAction = toolBar->addAction(
        Pr2App::GetActionIcons(QLatin1String("zoomin")), QString(), this, &KivImageEditor::zoomIn);
    zoomOutAction = toolBar->addAction(Pr2App::GetActionIcons(QLatin1String("zoomout")), QString(),
        this, &KivImageEditor::zoomOut);
}

void KivImageEditor::showImage(const QPixmap& image)
{
    m_image = image;
    imageLabel->setPixmap(m_image);
    m_zoomFactor = 1.0;
    imageLabel->resize(m_image.size());
}

void KivImageEditor::setImage(const QPixmap& image, const QByteArray& format)
{
    showImage(image);
    m_format = format;
}

void KivImageEditor::setImage(const QPixmap& image)
{
    // The format set earlier is kept.
    showImage(image);
}

bool KivImageEditor::readImage(const QString& path, QImage& image, QByteArray* format)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // The size comes from the file's header, before any pixels are decoded. Both limits count:
    // 8000 by 7000 is within the side limit but has 56,000,000 pixels and is refused, while 20000
    // by 2500 is exactly 50,000,000 and passes.
    if (size.isValid()
        && (size.width() > MaxImageSide || size.height() > MaxImageSide
            || qint64(size.width()) * size.height() > MaxImagePixels))
        return false;
    const QByteArray detected = reader.format();
    QImage read = reader.read();
    if (read.isNull())
        return false;
    // The outputs are written only after a successful read, so on failure the caller's image and
    // format are untouched.
    image = read;
    if (format)
        *format = detected;
    return true;
}

bool KivImageEditor::openFromFile()
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(),
        AppText(AppText::CAPTION_APRI_FILE, -1),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (path.isEmpty())
        return false;
    QImage image;
    QByteArray format;
    if (!readImage(path, image, &format)) {
        KivMessageBox::Critical(
            tr("It is not possible to load %1.").arg(QDir::toNativeSeparators(path)), this);
        return false;
    }
    showImage(QPixmap::fromImage(image));
    m_format = format;
    return true;
}

void KivImageEditor::edit()
{
    // The slot needs an action as its sender; called directly, it does nothing.
    auto* source = qobject_cast<QAction*>(sender());
    if (!source)
        return;
    QString appId = source->property("appId").toString();
    // The order of choice is the program picked in the menu, then the system's default for PNG,
    // then the first one listed.
    if (appId.isEmpty()) {
        appId = ExternalEditor::getDefaultEditor(EditorContentType()).identifier;
        if (appId.isEmpty()) {
            const QList<appVisualisation> editors = ExternalEditor::getEditors(EditorContentType());
            if (!editors.isEmpty())
                appId = editors.first().identifier;
        }
    }
    if (appId.isEmpty())
        return;
    // A folder only this user can enter, so that no one else reads or swaps
    // the file the outside editor writes back. The export stays there after
    // the edit, as the outside editor may still have it open.
    QTemporaryDir folder;
    if (!folder.isValid())
        return;
    const QString path = folder.filePath(QStringLiteral("image.png"));
    // Saved as PNG whatever m_format says, and at full size whatever the zoom.
    if (!m_image.save(path, "PNG"))
        return;
    // Switched off only after the export is written: on the earlier returns the folder still
    // removes itself, whereas from here on its destructor must not delete the file the program is
    // about to open.
    folder.setAutoRemove(false);
    if (!ExternalEditor::start(path, appId))
        return;
    // Only the latest export is followed, so saves from a program started earlier no longer reach
    // the dialog. The checks are there because removePaths warns about an empty list.
    if (!watcher->files().isEmpty())
        watcher->removePaths(watcher->files());
    if (!watcher->directories().isEmpty())
        watcher->removePaths(watcher->directories());
    watcher->addPath(path);
    // An editor that removes the file and writes it anew ends the watch of
    // the file; its folder still sees the new one.
    watcher->addPath(folder.path());
    m_exportPath = path;
}

void KivImageEditor::fileEdited(QString path)
{
    // Editors that save by writing a new file and renaming it end the watch
    // of the old one: the new file is watched again.
    if (QFileInfo::exists(path) && !watcher->files().contains(path))
        watcher->addPath(path);
    QImage image;
    // A file caught half written fails to read; the present image then stays, and the next change
    // signal tries again.
    if (!readImage(path, image, nullptr))
        return;
    showImage(QPixmap::fromImage(image));
}

void KivImageEditor::zoomIn()
{
    // 1.25 and 0.8 are reciprocal, so one step in and one step out lead back to the same size.
    scaleImage(1.25);
}

void KivImageEditor::zoomOut()
{
    scaleImage(0.8);
}

void KivImageEditor::wheelEvent(QWheelEvent* ev)
{
    // Control counts if either the application's state or the event reports it held; otherwise the
    // wheel keeps its usual effect.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers() | ev->modifiers();
    if (!(held & Qt::ControlModifier)) {
        DlgBase::wheelEvent(ev);
        return;
    }
    if (ev->angleDelta().y() < 0)
        scaleImage(1.25);
    else
        scaleImage(0.8);
    ev->accept();
}

void KivImageEditor::scaleImage(double step)
{
    const double factor = m_zoomFactor * step;
    // From 1.0, four steps in reach 2.44 and a fifth, 3.05, is refused; four steps out reach 0.41
    // and a fifth, 0.328, is refused. A refused step changes nothing.
    if (!(factor > 0.333 && factor < 3.0))
        return;
    m_zoomFactor = factor;
    // Computed from the original image and not from the label's present size, so rounding errors
    // do not add up over many steps.
    imageLabel->resize(int(std::lround(m_image.width() * factor)),
        int(std::lround(m_image.height() * factor)));
    adjustScrollBar(scrollArea->horizontalScrollBar(), step);
    adjustScrollBar(scrollArea->verticalScrollBar(), step);
}

void KivImageEditor::adjustScrollBar(QScrollBar* bar, double step)
{
    // Keeps the middle of the view in place. With value 100, page 400 and step 1.25 the result is
    // 125 + 50 = 175: the middle moves from 300 to 375, which is 300 times 1.25.
    bar->setValue(int(step * bar->value() + ((step - 1) * bar->pageStep() / 2)));
}

// The base class's handler is deliberately not reached from here. A close event starts out
// accepted, so the window still closes.
void KivImageEditor::closeEvent(QCloseEvent*)
{
}

void KivImageEditor::restoreWindowSettings()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    // Without settings the state is empty, and the window takes its size from its parent.
    EditorWindowState::restore(this, settings ? settings->imageEditorWindowState : QString());
}

void KivImageEditor::saveWindowSettings()
{
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase)
        settings->imageEditorWindowState = EditorWindowState::save(this);
}
