#include "base/toolmgr.h"

WaitTool* ToolMgr::waitTool = nullptr;
