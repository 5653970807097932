/*
 * Gives callers one place to ask for a file name, answered by the installed prompt or, without
 * one, by an object that cancels. Get chooses between them at each call, so callers never test for
 * null.
 */
#include "base/prompt/ifiledialogprompt.h"

namespace {

class NoUser : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(const QString&, const QString&, const QString&) override
    {
        return QString();
    }
    QString GetSaveFileName(const QString&, const QString&, const QString&) override
    {
        return QString();
    }
};

std::unique_ptr<IFileDialogPrompt>& installedPrompt()
{
    static std::unique_ptr<IFileDialogPrompt> prompt;
    return prompt;
}

} // namespace

// Drops the parent window and asks the three-argument form, so an answerer without windows
// implements just that one.
QString IFileDialogPrompt::GetOpenFileName(
    const QString& caption, const QString& dir, const QString& filter, QWidget*)
{
    return GetOpenFileName(caption, dir, filter);
}

QString IFileDialogPrompt::GetSaveFileName(
    const QString& caption, const QString& dir, const QString& filter, QWidget*)
{
    return GetSaveFileName(caption, dir, filter);
}

QString IFileDialogPrompt::GetExistingDirectory(const QString&, const QString&)
{
    return QString();
}

IFileDialogPrompt* IFileDialogPrompt::Get()
{
    static NoUser nobody;
    IFileDialogPrompt* prompt = installedPrompt().get();
    return prompt ? prompt : &nobody;
}

// The previous prompt is destroyed here, so a pointer obtained earlier from Get must not be kept
// across this call.
void IFileDialogPrompt::Set(std::unique_ptr<IFileDialogPrompt> prompt)
{
    installedPrompt() = std::move(prompt);
}
