#pragma once

#include "base/prompt/imessageprompt.h"

// Shows each new message in the message alert dialog over the active window.
class MsgDialogPrompt : public IMessagePrompt
{
public:
    bool ShowMessage(const TipoMessaggio& messaggio) override;
};
