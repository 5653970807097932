#pragma once

#include "ui/dialogs/dlgtabbase.h"

class DatiBaseCartella;
class KivCartella;
class TabKivCartellaVaria;

// "File and accounting properties" on a copy of a document's base data; the
// copy holds the edits once the dialog is accepted. Pages: "File
// properties" (added by createTabs), "Address", "Other", "Password",
// "Texts". GUI thread only.
class DlgKivCartellaImpostazioniBase : public DlgTabBase
{
    Q_OBJECT

public:
    DlgKivCartellaImpostazioniBase(
        DatiBaseCartella& datiBase, KivCartella* cartella, QWidget* parent);

    virtual void createTabs();
    QString GetDlgTitle() override;
    // -2 opens "Other".
    void setCurrentTabIndex(int index) override;

protected:
    DatiBaseCartella& datiBase;
    TabKivCartellaVaria* tabVaria = nullptr;
};
