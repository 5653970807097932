#include "ui/prompt/dialognuovacartella.h"

#include "base/prompt/opzionicreacartella.h"
#include "ui/settings/dlgkivcartellacreanuova.h"
#include "ui/settings/dlgkivcartellaimpostazioninuova.h"

#include <QApplication>

bool DialogNuovaCartella::CreaNuova(const ListaContCampo& esempi, Scelta& scelta)
{
    DlgKivCartellaCreaNuova dialogo(esempi, QApplication::activeWindow());
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    // Without a type nor an example there is nothing to create.
    if (dialogo.GetEsempio().isEmpty() && dialogo.GetCartellaAppDes().gruppo == 0)
        return false;
    scelta.nomeFile = dialogo.GetEsempio();
    scelta.tipo = dialogo.GetCartellaAppDes();
    scelta.localeEsempi = dialogo.GetLocaleEsempi();
    return true;
}

bool DialogNuovaCartella::ImpostazioniNuova(OpzioniCreaCartella& opzioni, bool soloLingua)
{
    DlgKivCartellaImpostazioniNuova dialogo(opzioni, QApplication::activeWindow());
    // Only conversions hide the decimals; otherwise the rows stay as the
    // document type shows them.
    if (soloLingua)
        dialogo.SetSoloLingua(true);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    opzioni = dialogo.GetOpzioni();
    return true;
}
