/*
 * Keeps the dialogs in use for the whole program, with a cancelling answerer to fall back on. Get
 * and Set share one owning pointer, so a pointer to set dialogs is good only until the next Set.
 */
#include "kivapp/filtri/iscriptdialogs.h"

namespace {

class CancellingDialogs : public IScriptDialogs
{
public:
    bool GetDouble(const QString&, const QString&, double, double, double, int, double&) override
    {
        return false;
    }
    bool GetInt(const QString&, const QString&, int, int, int, int, int&) override { return false; }
    bool GetItem(const QString&, const QString&, const QStringList&, int, bool, QString&) override
    {
        return false;
    }
    bool GetText(const QString&, const QString&, const QString&, QString&) override
    {
        return false;
    }
    bool GetPeriod(const QString&, Period&) override { return false; }
    void ShowInformation(const QString&, const QString&) override { }
    bool ShowQuestion(const QString&, const QString&) override { return false; }
    void ShowText(
        const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
    }
    void ShowHelp(const QString&) override { }
    QObject* CreateForm(QIODevice*, bool& invalid) override
    {
        // Nothing was read here, so the form must not be reported as unreadable.
        invalid = false;
        return nullptr;
    }
};

std::unique_ptr<IScriptDialogs>& current()
{
    // Built on first use, so Set and Get work whatever the order of static initialisation.
    static std::unique_ptr<IScriptDialogs> dialogs;
    return dialogs;
}

} // namespace

IScriptDialogs* IScriptDialogs::Get()
{
    static CancellingDialogs cancelling;
    return current() ? current().get() : &cancelling;
}

void IScriptDialogs::Set(std::unique_ptr<IScriptDialogs> dialogs)
{
    // The move destroys the previous dialogs.
    current() = std::move(dialogs);
}
