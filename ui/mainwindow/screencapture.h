#pragma once

#include <QObject>
#include <QString>

class KivDataWindow;
class QPixmap;
class QSettings;
class QShortcut;
class QWidget;
class kiv80;

// The remembered folder of the documentation images.
class ScreenCaptureParam
{
public:
    void ReadSettingsFrom(const QSettings& settings);
    void SaveSettingsTo(QSettings& settings) const;

    QString directoryWriteImage;
};

// The developer tool that saves pictures of dialogs as documentation images.
// One is created for each capture; the image folder chosen is remembered in
// the program settings for the next one.
class ScreenCapture : public QObject
{
    Q_OBJECT

public:
    ScreenCapture();
    ~ScreenCapture() override;

    // A shortcut on the widget with the screenshot key, only while the
    // developer options and screenshots are both on; null otherwise.
    static QShortcut* getShortcutCreateDocImage(QWidget* widget);

    // The HTML preview of a document's file, with the user picking the output
    // name. The examples tool, which stands above the windows, sets it when
    // the program loads; without one the preview task does nothing.
    using HtmlPreview = bool (*)(const QString& percorso, bool chiedi);
    static void SetHtmlPreview(HtmlPreview preview);

    // The tasks the main window's screenshot command offers.
    enum Task {
        TaskNone = 0,
        TaskResize800 = 1,
        TaskResize670 = 2,
        TaskHideShowComponents = 3,
        TaskCaptureAll = 4,
        TaskCaptureTableAndInfo = 5,
        TaskCaptureTable = 6,
        TaskCaptureColumns = 7,
        TaskHtmlPreview = 8,
    };

    // Asks which task to carry out; TaskNone when cancelled. The resize and
    // hide/show tasks are carried out here already.
    int getTask(kiv80* mainWindow);
    // The main window's screenshot command: a picture of the whole window,
    // of its document and information area, of the document window or of
    // the columns in use, or the HTML preview of the active document's file.
    // An empty name is derived from the document window's current table,
    // else the main window's class.
    void createDocImageApp(kiv80* mainWindow, KivDataWindow* documentWindow, QString name);
    // Captures the widget (from the screen with its frame when asked) and
    // offers to save it as a PNG named after the name, or the widget's class.
    void createDocImageDialog(QWidget* widget, QString name, bool fromScreen);

    // The proposed file name of an image: lower case, spaces as "_", the
    // language code and "png".
    static QString docImageFileName(const QString& name);

    // The rectangle (global coordinates) with the widget in front of a white
    // screen. Events flow for about half a second meanwhile, user input
    // excluded, so nothing typed or clicked acts on the windows. Where the
    // screen cannot be read (no X11 display) the widget itself is rendered,
    // without its frame.
    QPixmap captureWindowOnScreen(QWidget* widget, int x, int y, int width, int height);

private:
    void saveDocImage(const QPixmap& picture, const QString& name);
    void saveLocally(const QPixmap& picture, const QString& fileName, const QString& format);

    ScreenCaptureParam param;
};
