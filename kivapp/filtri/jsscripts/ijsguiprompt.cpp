/*
 * Keeps the one prompt object through which scripts reach the user, and answers in its place when
 * none is installed. Get therefore never returns null, and callers need no test.
 */
#include "kivapp/filtri/jsscripts/ijsguiprompt.h"

namespace JsScripts {

namespace {

// Stands in for an absent user: questions return false, as if refused, leaving the output
// arguments untouched, and displays do nothing.
class NoUser : public IJsGuiPrompt
{
public:
    bool getDouble(const QString&, const QString&, double&, double, double, int) override
    {
        return false;
    }
    bool getInt(const QString&, const QString&, int&, int, int, int) override { return false; }
    bool getItem(const QString&, const QString&, const QStringList&, int, bool, QString&) override
    {
        return false;
    }
    bool getText(const QString&, const QString&, QString&) override { return false; }
    bool getPeriod(const PeriodRequest&, PeriodAnswer&) override { return false; }
    void showInformation(const QString&, const QString&) override { }
    bool showQuestion(const QString&, const QString&) override { return false; }
    void showText(const TextRequest&) override { }
    void showHelp(const QString&) override { }
    void showPreview(QSharedPointer<Report::DocumentNode>, QSharedPointer<Report::CssStyleSheet>,
        const QString&, QSharedPointer<IFileProvider>) override
    {
    }
};

std::unique_ptr<IJsGuiPrompt>& installedPrompt()
{
    // Created on first use, so it is ready even when called during static initialisation.
    static std::unique_ptr<IJsGuiPrompt> prompt;
    return prompt;
}

} // namespace

IJsGuiPrompt* IJsGuiPrompt::Get()
{
    static NoUser nobody;
    IJsGuiPrompt* prompt = installedPrompt().get();
    return prompt ? prompt : &nobody;
}

void IJsGuiPrompt::Set(std::unique_ptr<IJsGuiPrompt> prompt)
{
    installedPrompt() = std::move(prompt);
}

} // namespace JsScripts
