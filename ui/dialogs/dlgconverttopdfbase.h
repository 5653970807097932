#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/dlgtabbase.h"

class ConvertTo_Parametri;
class KivCartella;

// "Print rows to Pdf": the PDF option page without header lines and
// restart numbering, and the tables included, which this dialog always
// shows. Edits the caller's parameters in place; callers hand it a copy.
class DlgConvertToPdfBase : public DlgTabBase
{
    Q_OBJECT

public:
    DlgConvertToPdfBase(KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;

    // The page sizes the PDF exports offer: "A4" and "letter".
    static ListaContCampo FormatiPagina();
};
