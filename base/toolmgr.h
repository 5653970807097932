#pragma once

class ImpostazioniBase;
class WaitTool;

// The program-wide services, set once at start and cleared once at exit in
// the main thread; null outside that span.
class ToolMgr
{
public:
    ToolMgr() = delete;

    static ImpostazioniBase* impostazioniBase;
    static WaitTool* waitTool;
};
