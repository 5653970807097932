/*
 * Construction saves the shared regional set-up and the message display flag before overwriting
 * both in place, and destruction writes them back, so the object's scope bounds the change.
 */
#include "kivapp/filtri/core/testrunenvironment.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "system/cstart.h"

TestRunEnvironment::TestRunEnvironment()
{
    if (CStart::setupInt) {
        // A full copy, so fields not assigned below come back too.
        m_savedSetup = *CStart::setupInt;
        m_setupSaved = true;
        SetupInternazionale& setup = *CStart::setupInt;
        setup.shortDateFormat = QStringLiteral("dd.MM.yyyy");
        setup.decimalPoint = QLatin1Char('.');
        setup.groupSeparator = QLatin1Char('\'');
        setup.defaultDecimals = 2;
        setup.listSeparator = QLatin1Char(';');
        setup.fieldSeparator = QLatin1Char('_');
    }
    if (ToolMgr::msgMgr) {
        m_savedMsgDisplay = ToolMgr::msgMgr->IsMsgDisplay();
        m_msgDisplaySaved = true;
        ToolMgr::msgMgr->SetMsgDisplay(false);
    }
}

TestRunEnvironment::~TestRunEnvironment()
{
    // Without the flag, a set-up never saved would overwrite the live one.
    if (m_setupSaved && CStart::setupInt)
        *CStart::setupInt = m_savedSetup;
    if (m_msgDisplaySaved && ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(m_savedMsgDisplay);
}
