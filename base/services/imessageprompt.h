#pragma once

class TipoMessaggio;

// How the message manager shows one message to the user and waits for it to
// be read. The user interface implements it with its message dialog; tests
// answer from a script.
class IMessagePrompt
{
public:
    virtual ~IMessagePrompt() = default;

    // Shows the message modally; true when the user asked not to be warned
    // again.
    virtual bool ShowMessage(const TipoMessaggio& messaggio) = 0;
};
