#include "ui/editors/kivimageeditor.h"

#include "ui/dialogs/kivmessagebox.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

KivImageEditor::KivImageEditor(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Image"));
    auto* layout = new QVBoxLayout(this);
    auto* area = new QScrollArea(this);
    view = new QLabel(area);
    view->setAlignment(Qt::AlignCenter);
    area->setWidget(view);
    area->setWidgetResizable(true);
    layout->addWidget(area);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* open = buttons->addButton(tr("Open..."), QDialogButtonBox::ActionRole);
    connect(open, &QPushButton::clicked, this, &KivImageEditor::openFromFile);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

void KivImageEditor::setImage(const QPixmap& newImage, const QByteArray& newFormat)
{
    image = newImage;
    format = newFormat;
    showImage();
}

bool KivImageEditor::openFromFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open image"), QString(), tr("Images (*.png *.jpg *.jpeg)"));
    if (path.isEmpty())
        return false;
    return loadFile(path);
}

bool KivImageEditor::loadFile(const QString& path)
{
    QImageReader reader(path);
    const QByteArray fileFormat = reader.format().toUpper();
    const QImage loaded = reader.read();
    if (loaded.isNull()) {
        KivMessageBox::Critical(tr("It is not possible to load %1.").arg(path), this);
        return false;
    }
    setImage(QPixmap::fromImage(loaded), fileFormat);
    return true;
}

void KivImageEditor::showImage()
{
    view->setPixmap(image);
}
