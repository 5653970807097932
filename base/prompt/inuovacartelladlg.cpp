/*
 * Hands out the installed dialog provider, or a shared object that cancels both questions while
 * the holder is empty.
 */
#include "base/prompt/inuovacartelladlg.h"

namespace {

class NoUser : public INuovaCartellaDlg
{
public:
    // The choice is left untouched, so a caller must test the result before reading it.
    bool CreaNuova(const ListaContCampo&, Scelta&) override { return false; }
    bool ImpostazioniNuova(OpzioniCreaCartella&, bool) override { return false; }
};

std::unique_ptr<INuovaCartellaDlg>& installedPrompt()
{
    static std::unique_ptr<INuovaCartellaDlg> dlg;
    return dlg;
}

} // namespace

INuovaCartellaDlg* INuovaCartellaDlg::Get()
{
    static NoUser nobody;
    INuovaCartellaDlg* dlg = installedPrompt().get();
    return dlg ? dlg : &nobody;
}

void INuovaCartellaDlg::Set(std::unique_ptr<INuovaCartellaDlg> dlg)
{
    installedPrompt() = std::move(dlg);
}
