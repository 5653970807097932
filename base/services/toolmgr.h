#pragma once

#include <QString>

class AppStatistics;
class CopiaRigheBuffer;
class FindMgr;
class ImpostazioniBase;
class IWindowManager;
class KivCartMgr;
class MsgMgr;
class Pr2App;
class WaitTool;
struct StruFindReplace;

// The program-wide services, set once at start and cleared once at exit in
// the main thread; null outside that span. Code reaches them directly.
class ToolMgr
{
public:
    ToolMgr() = delete;

    // Creates the managers, reads the settings, counts the start and connects
    // the settings to the document manager. Always true.
    static bool Start();
    // Counts the stop and deletes the managers.
    static void Stop();

    // The managers of rooms above this one. Their room adds, when the library
    // loads, how Start creates each and Stop deletes it; both run them at the
    // manager's own place in their order. The document manager's connection
    // to the settings is made after the settings are read and undone first.
    // Returns true so that the adding can initialise a constant at load.
    enum class UpperManager { DocumentManager, RowsClipboard };
    using ManagerStep = void (*)();
    struct UpperManagerSteps
    {
        ManagerStep create = nullptr;
        ManagerStep destroy = nullptr;
        ManagerStep connect = nullptr;
        ManagerStep disconnect = nullptr;
    };
    static bool AddUpperManager(UpperManager manager, const UpperManagerSteps& steps);

    static Pr2App* GetTApplication() { return tApplication; }
    static void SetTApplication(Pr2App* application) { tApplication = application; }

    static CopiaRigheBuffer* GetCopyRigheBuffer() { return copyRigheBuffer; }

    // Null when none was registered or it has been destroyed.
    static IWindowManager* GetWinMgr();
    // Keeps a weak reference; changed settings then redraw its windows.
    static void SetWinMgr(IWindowManager* manager);

    // A copy of the stored request, or an empty one when none is stored.
    static StruFindReplace GetDatiFind();
    static void SetDatiFind(const StruFindReplace& request);

    // Whole seconds since the program was loaded.
    static int GetSecondsFromStart();

    // The printer the user last printed on, for the run; the printing code
    // of the user interface keeps and uses it.
    static QString GetAppPrinterName();
    static void SetAppPrinterName(const QString& name);

    // The program's message manager, null before Start.
    static MsgMgr* GetMsgMgr() { return msgMgr; }

    static ImpostazioniBase* impostazioniBase;
    static KivCartMgr* cartMgr;
    static FindMgr* findMgr;
    static MsgMgr* msgMgr;
    static StruFindReplace* datiFind;
    static WaitTool* waitTool;
    static CopiaRigheBuffer* copyRigheBuffer;
    static AppStatistics* appStatistics;

private:
    static Pr2App* tApplication;
};
