#include "base/prompt/inuovacartelladlg.h"

namespace {

class NessunUtente : public INuovaCartellaDlg
{
public:
    bool CreaNuova(const ListaContCampo&, Scelta&) override { return false; }
    bool ImpostazioniNuova(OpzioniCreaCartella&) override { return false; }
};

std::unique_ptr<INuovaCartellaDlg>& installato()
{
    static std::unique_ptr<INuovaCartellaDlg> dlg;
    return dlg;
}

} // namespace

INuovaCartellaDlg* INuovaCartellaDlg::Get()
{
    static NessunUtente nessuno;
    INuovaCartellaDlg* dlg = installato().get();
    return dlg ? dlg : &nessuno;
}

void INuovaCartellaDlg::Set(std::unique_ptr<INuovaCartellaDlg> dlg)
{
    installato() = std::move(dlg);
}
