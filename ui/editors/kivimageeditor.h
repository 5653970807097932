// Shows the image of an image cell: zoom, replace it from a file, or edit it
// in one of the system's image editors, whose every save the dialog shows.
// The image goes to that editor as a PNG file in a private folder of the
// dialog, removed with it. Images are checked for their declared size before
// they are read. GUI thread.
#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QByteArray>
#include <QPixmap>
#include <QString>

class QAction;
class QFileSystemWatcher;
class QLabel;
class QScrollArea;
class QScrollBar;
class QToolBar;

class KivImageEditor : public DlgBase
{
    Q_OBJECT

public:
    // Larger images are refused before they are read: one would take
    // gigabytes of memory.
    static constexpr int MaxImageSide = 20000;
    static constexpr qint64 MaxImagePixels = 50 * 1000 * 1000;
    // The system's content type of the exported image.
    static const QString& EditorContentType();

    explicit KivImageEditor(QWidget* parent);
    ~KivImageEditor() override;

    void setImage(const QPixmap& image, const QByteArray& format);
    void setImage(const QPixmap& image);
    void setImageFormat(const QByteArray& format) { m_format = format; }
    QPixmap getImage() const { return m_image; }
    QByteArray getImageFormat() const { return m_format; }
    double zoomFactor() const { return m_zoomFactor; }
    // The file handed to the outside editor; empty before the first edit.
    QString exportPath() const { return m_exportPath; }

    // The image of a file, with the format its content shows; false when it
    // cannot be read or is too large.
    static bool readImage(const QString& path, QImage& image, QByteArray* format);

public slots:
    bool openFromFile();
    void fileEdited(QString path);

protected slots:
    void edit();
    void zoomIn();
    void zoomOut();
    void restoreWindowSettings();
    void saveWindowSettings();
    void wheelEvent(QWheelEvent* ev) override;

protected:
    void scaleImage(double step);
    void adjustScrollBar(QScrollBar* bar, double step);
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUI();
    void setupActions();
    void showImage(const QPixmap& image);

    QPixmap m_image;
    QByteArray m_format;
    double m_zoomFactor = 1.0;
    QString m_exportPath;

    QToolBar* toolBar = nullptr;
    QLabel* imageLabel = nullptr;
    QScrollArea* scrollArea = nullptr;
    QAction* openAction = nullptr;
    QAction* editAction = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QFileSystemWatcher* watcher = nullptr;
};
