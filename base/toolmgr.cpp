#include "base/toolmgr.h"

ImpostazioniBase* ToolMgr::impostazioniBase = nullptr;
WaitTool* ToolMgr::waitTool = nullptr;
