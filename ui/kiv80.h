#pragma once

#include "base/prompt/imainwindow.h"

#include <QMainWindow>

class KDWindowMangager;
class KivCartella;
class QMdiArea;

// The main window: the document area with its window manager.
class kiv80 : public QMainWindow, public IMainWindow
{
    Q_OBJECT

public:
    explicit kiv80(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Keeps the window's place in the settings and writes them to the
    // profile on the way.
    ~kiv80() override;

    // Builds the window where it was at the end of the last run and
    // registers its document-window manager.
    void createUi() override;
    // Maximised when it was so at the end of the last run.
    void showMainWindow() override;

    // Opens the start page as a sub-window of the document area.
    void showStartPageWindow(bool maximised) override;
    // Opens a path as a document; failures are reported by the window.
    void open(const QString& path) override;
    // Shows the window of an open document; nothing for null.
    void showKivCartella(KivCartella* document) override;

    KDWindowMangager* windowManager() const { return m_windowManager; }

private:
    QMdiArea* m_area = nullptr;
    KDWindowMangager* m_windowManager = nullptr;
};
