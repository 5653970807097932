#pragma once

#include "base/services/toolmgr.h"

#include <functional>
#include <vector>

class CopiaRigheBuffer;
class FindMgr;
class ImpostazioniBase;
class KivCartMgr;
class MsgMgr;
class WaitTool;

// Puts a test's own objects in place of the program's global managers for
// the holder's life and puts back what was there before, in reverse order,
// also when a check ends the test function early. Main thread.
class ScopedManagers
{
public:
    ScopedManagers() = default;
    ~ScopedManagers() { restore(); }
    ScopedManagers(const ScopedManagers&) = delete;
    ScopedManagers& operator=(const ScopedManagers&) = delete;

    ScopedManagers& set(MsgMgr* manager) { return install(ToolMgr::msgMgr, manager); }
    ScopedManagers& set(ImpostazioniBase* settings)
    {
        return install(ToolMgr::impostazioniBase, settings);
    }
    ScopedManagers& set(KivCartMgr* manager) { return install(ToolMgr::cartMgr, manager); }
    ScopedManagers& set(WaitTool* tool) { return install(ToolMgr::waitTool, tool); }
    ScopedManagers& set(FindMgr* manager) { return install(ToolMgr::findMgr, manager); }
    ScopedManagers& set(StruFindReplace* request) { return install(ToolMgr::datiFind, request); }
    ScopedManagers& set(CopiaRigheBuffer* buffer)
    {
        return install(ToolMgr::copyRigheBuffer, buffer);
    }

    // Puts back now what was there before.
    void restore()
    {
        for (auto it = restores.rbegin(); it != restores.rend(); ++it)
            (*it)();
        restores.clear();
    }

private:
    template <typename T> ScopedManagers& install(T*& slot, T* value)
    {
        T* const previous = slot;
        slot = value;
        restores.push_back([&slot, previous]() { slot = previous; });
        return *this;
    }

    std::vector<std::function<void()>> restores;
};
