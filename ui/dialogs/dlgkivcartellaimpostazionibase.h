#pragma once

#include "ui/dialogs/dlgtabbase.h"

class DatiBaseCartella;
class KivCartella;

// The file-properties dialog on a copy of a document's base data; the copy
// holds the edits once the dialog is accepted. Its base page edits the
// document's headers. GUI thread only.
class DlgKivCartellaImpostazioniBase : public DlgTabBase
{
    Q_OBJECT

public:
    DlgKivCartellaImpostazioniBase(
        DatiBaseCartella& datiBase, KivCartella* cartella, QWidget* parent);

    void createTabs();
    QString GetDlgTitle() override;

private:
    DatiBaseCartella& datiBase;
};
