#pragma once

#include <QByteArray>
#include <QDialog>
#include <QPixmap>

class QLabel;

// Shows the image of an attachment and lets the user replace it with an
// image file, keeping the file's format.
class KivImageEditor : public QDialog
{
    Q_OBJECT

public:
    explicit KivImageEditor(QWidget* parent);

    void setImage(const QPixmap& image, const QByteArray& format);
    // Lets the user pick a file; false when nothing was loaded, with a
    // message when the file could not be read.
    bool openFromFile();
    // Loads a file without asking; false, with a message, when it cannot.
    bool loadFile(const QString& path);
    QPixmap getImage() const { return image; }
    QByteArray getImageFormat() const { return format; }

private:
    void showImage();

    QLabel* view = nullptr;
    QPixmap image;
    QByteArray format;
};
