#include "base/document/kivcartella.h"

#include "base/app/apptext.h"
#include "base/prompt/isetuptabelleprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"

#include <memory>

bool KivCartella::SetupTabelle(int tableId, int viewNr, QWidget* parent)
{
    assertGuiThread();
    ISetupTabellePrompt::MapTabelle modificate;
    if (!ISetupTabellePrompt::Get()->ListaTabelle(kivAction, tableId, viewNr, parent, modificate))
        return false;

    std::unique_ptr<ContenitoreUndo> comando;
    for (const auto& voce : modificate) {
        if (!comando)
            comando
                = std::make_unique<ContenitoreUndo>(this, AppText(AppText::UNDO_MODIFICAVISTA, -1));
        KDTabDati* tabella = GetTabDati(voce.first);
        if (!tabella)
            continue;
        const ColonneVisteContainer& attuali = tabella->GetVisteList();
        if (attuali.CountViste() == 0 || attuali.GetVistaAt(0).GetNomeVista().isEmpty())
            continue;
        const StruTabella& dati = voce.second;

        OperazioneUndo* operazione = comando->AddUndo(TipoOpUndo::Other, tabella);
        tabella->SetModified(true);
        if (dati.viste.CountViste() > 0) {
            operazione->visteListSalvata = std::make_unique<ColonneVisteContainer>(attuali);
            tabella->SetVisteList(dati.viste);
        }
        if (dati.visibile.has_value())
            tabella->SetVisibile(*dati.visibile);
        if (!dati.intestazione.isEmpty() && dati.intestazione != tabella->GetHeader()) {
            operazione->headerSalvato = std::make_unique<QString>(tabella->GetHeader());
            tabella->SetHeader(dati.intestazione);
        }
        if (!dati.nome.isEmpty() && dati.nome != tabella->GetName())
            tabella->SetName(dati.nome);
        // The XML name addresses a table in files and scripts: only
        // user-defined tables may change it.
        if (IsTabellaUtente(tabella->GetId()) && !dati.nomeXml.isEmpty()
            && dati.nomeXml != tabella->GetNameXML())
            tabella->SetNameXML(dati.nomeXml);
    }
    if (comando)
        storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release());
    ChangeNotifyAfterCommand(true);
    emit TabVisibilityChanged();
    return true;
}
