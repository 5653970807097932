#pragma once

#include "base/files/cartellaappdes.h"

#include <QLocale>
#include <QString>

#include <memory>

class ListaContCampo;
class OpzioniCreaCartella;

// How the document manager asks for a new document: the "Create new file"
// choice (an example file, or a blank document of a type) and the outline
// of a new document's options. The user interface answers with its dialogs,
// tests from a script. Only the GUI thread asks. While none is set both are
// answered as cancelled.
class INuovaCartellaDlg
{
public:
    // What "Create new file" chose.
    struct Scelta
    {
        // The example to start from; empty for a blank document.
        QString nomeFile;
        CartellaAppDes tipo;
        // The locale of the examples' country.
        QLocale localeEsempi;
    };

    virtual ~INuovaCartellaDlg() = default;

    // Offers the example catalogue's records; true when accepted.
    virtual bool CreaNuova(const ListaContCampo& esempi, Scelta& scelta) = 0;
    // Edits the options in place; true when accepted, the options unchanged
    // otherwise. soloLingua: a file of an old version is being converted,
    // whose decimals come from the file, so they are not offered.
    virtual bool ImpostazioniNuova(OpzioniCreaCartella& opzioni, bool soloLingua) = 0;

    // Never null: without one set, the answerer that cancels everything.
    static INuovaCartellaDlg* Get();
    // Takes ownership; null goes back to cancelling everything.
    static void Set(std::unique_ptr<INuovaCartellaDlg> dlg);
};
