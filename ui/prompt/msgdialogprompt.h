#pragma once

#include "base/services/imessageprompt.h"

// Shows each new message in the modal message alert dialog over the active
// window and waits until it closes.
class MsgDialogPrompt : public IMessagePrompt
{
public:
    bool ShowMessage(const TipoMessaggio& messaggio) override;
};
