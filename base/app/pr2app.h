#pragma once

#include "base/import/cmdexecute_param.h"
#include "base/services/appresources.h"

#include <QLatin1String>
#include <QObject>

#include <functional>
#include <memory>

class IMainWindow;
class KivCartella;
class QColor;
class QIcon;
class QPixmap;
class QSize;
class QSettings;
class QString;

// The application object: brings up the program-wide services, reads the
// command line, runs the program and takes it all down again. One for the
// run, in the main thread.
class Pr2App : public QObject
{
    Q_OBJECT

public:
    using MainWindowFactory = std::function<std::unique_ptr<IMainWindow>()>;

    Pr2App();
    ~Pr2App() override;

    // Hands the arguments after the program name, read as UTF-8, to the
    // command-line parameters. Always true.
    bool LeggiArgomenti(int& argc, char** argv);
    // Runs the program up to the end of the event loop; the exit code. A run
    // with a batch command and "cmd_exit" ends with its error code, without a
    // window; without "cmd_exit" the main window follows with the documents
    // the command left to show, unless the run has no display.
    int Esegui();
    // The process exit status for what Esegui returned: 0 for 0, 1 for any
    // other value, except that a batch run stopped by an unknown option or
    // command ends with that error's number.
    int ProcessExitStatus(int result) const;
    // The run has no display a person could see (it chose the offscreen
    // platform itself): a batch command ends it, since a window there would
    // wait for nobody.
    void SetNoDisplay(bool noDisplay) { m_noDisplay = noDisplay; }
    // The INI file "runningprocess.log" in the user log folder, where network
    // actions under way leave a key; created on the first call.
    QSettings* GetRunningProcessLog();

    const CmdExecute_param& cmdParameters() const { return m_cmdParam; }

    // How Esegui makes the main window; the program entry sets it. Without
    // one the program runs its event loop with no window.
    static void SetMainWindowFactory(MainWindowFactory factory);

    // The main window while Esegui runs the event loop, null before and after.
    static IMainWindow* MainWindow;

    // Qt resource folder of the program's images.
    static constexpr QLatin1String ICON_RESOURCE_PATH = AppResources::ICON_RESOURCE_PATH;

    enum simpleShapeTypes : int {
        shapeCircle = 0,
        shapeRectangle = 1,
        shapeTriangle = 2,
        shapePlus = 3,
        shapeMinus = 4,
    };

    enum WEB_REQUEST_URL : int {
        urlRoot = 0,
        urlPortal = 1,
        urlRedirect = 2,
    };

    // The folder of a standard directory, ids 0 to 24. Every result ends in
    // "/" except id 1, the resources folder as found; an unknown id gives "/".
    // Missing folders are not reported; only the user's data folders (ids 15
    // to 17) are created.
    static QString GetStandardDirectory(int id);
    // Tests that must own the files of a folder the build ships (the
    // examples, id 2, or the invoice scripts, id 24) point it at a folder of
    // their own, so that the shipped copy stays as it is for tests running
    // at the same time; an empty folder puts it back. Set while no other
    // thread reads the folders.
    static void SetStandardDirectoryForTest(int id, const QString& folder);

    // An icon from the resource files "<name>_<size>.png" of the usual sizes
    // and "<name>.png"; empty when none exists.
    static QIcon GetActionIcons(QLatin1String name);
    static QIcon GetWindowIcon();
    // The PNG resource of that file name; null when missing.
    static QPixmap GetPixmap(QLatin1String name);
    static QPixmap GetPixmapSimpleShape(
        const simpleShapeTypes& type, const QColor& color, int width, int height);

    // Square tool-bar icon size for the primary screen: the first of 16, 24,
    // 32 and 64 pixels that is at least 7.5 mm wide there.
    static QSize GetToolbarIdealSize();
    // The same rule for a screen of that many logical dots per inch; 24 by 24
    // when no size is wide enough or the resolution is unknown.
    static QSize toolbarIdealSizeForDpi(qreal dotsPerInch);

    // The maker's web addresses; empty for an unknown value.
    static QString GetWebRequestUrl(WEB_REQUEST_URL url);
    static QString GetMailAddressSupport();
    // The build kind; some features are hidden in other kinds.
    static int GetCompilation();

private:
    // The error code when the run ends with its command, else -1 with the
    // documents to show in `documentsToShow`.
    int runBatchCommand(QList<KivCartella*>& documentsToShow);

    CmdExecute_param m_cmdParam;
    bool m_noDisplay = false;
    bool m_stoppedByUnknownName = false;
    QSettings* m_runningProcessLog = nullptr;
};
