#pragma once

#include <functional>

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
    // Shows the message while the user types into a table, without taking
    // the keyboard and without waiting: the keys typed go on to the table.
    // `nonAvvisare` runs once the user closed it asking not to be warned
    // again. The base shows it modally.
    virtual void ShowMessageWhileTyping(
        const TipoMessaggio& messaggio, const std::function<void()>& nonAvvisare)
    {
        if (ShowMessage(messaggio) && nonAvvisare)
            nonAvvisare();
    }
};
