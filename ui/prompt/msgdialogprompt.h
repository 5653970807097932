#pragma once

#include "base/prompt/imessageprompt.h"

#include <QPointer>

class DlgAvvisaMessaggi;

// Shows each new message in the message alert dialog over the active window:
// modally, or, while the user types into a table, in one alert beside the
// grid that takes no key and shows the latest of those messages.
class MsgDialogPrompt : public IMessagePrompt
{
public:
    ~MsgDialogPrompt() override;

    bool ShowMessage(const TipoMessaggio& messaggio) override;
    void ShowMessageWhileTyping(
        const TipoMessaggio& messaggio, const std::function<void()>& nonAvvisare) override;

private:
    QPointer<DlgAvvisaMessaggi> aside;
};
