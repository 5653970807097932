// Import of rows from delimited text files into a table.
#include "base/commands/ccmdexecute.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/storiaundo.h"
#include "base/values/contcampo.h"
#include "base/values/listacontcampo.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

bool CCmdExecute::Execute_CmdImport(CmdExecute_param& p, DefStrutDatiExport& parametri)
{
    KDTabDati* tabella = p.GetTabDati();
    KivCartella* cartella = p.document;
    // In a batch run the error text already leads the log.
    MsgMgr* messages = ToolMgr::msgMgr;
    const auto fail = [&](int code, const TextDef& text, const QString& value) {
        p.SetError(code, value);
        if (!messages || p.cmdMode)
            return false;
        const QString shown = text;
        if (shown.contains(QLatin1String("%1")))
            messages->Aggiungi(shown.arg(value), cartella);
        else
            messages->Aggiungi(text, value, cartella);
        return false;
    };
    if (!cartella || !tabella)
        return fail(ERR_CMDTABNONTROVATA, AppMsg(AppMsg::ERR_CMDTABNONTROVATA, -1), QString());

    QString path = QCoreApplication::translate("CCmdExecute", "clipboard");
    if (!parametri.importFromClipboard) {
        path = cartella->absoluteFilePath(parametri.fileName);
        if (parametri.fileName.isEmpty() || !QFileInfo(path).isFile())
            return fail(ERR_CMDFILENONTROVATO, AppMsg(AppMsg::ERR_CMDFILENONTROVATO, -1), path);
        parametri.fileName = path;
    }
    parametri.separator = DefStrutDatiExport::GetCharSeparator(parametri.fileType);
    ListaContCampo lines;
    // The reader has said why (unreadable, too large, a quote never closed).
    if (!TipoFileImporta::FileReadInListaCC(parametri, lines)) {
        p.SetError(ERR_CMDFILENONTROVATO, path);
        return false;
    }
    if (parametri.columnHeader)
        TipoFileImporta::ListaCC_CreaNdcField(tabella, lines, parametri.columnMap);
    RigaList righe;
    TipoFileImporta::ListaCC_ConvertiInRigaList(tabella, lines, parametri.columnMap, righe);
    TipoFileImporta::RigaList_VerificaDati(tabella, parametri.fileType, righe, true);
    if (righe.count() == 0)
        return true;
    // Asked for ("-cmd_op=A"), the document's logic completes the rows
    // before they are inserted.
    if (parametri.autocompleteValues && cartella->GetKivAction())
        cartella->GetKivAction()->CompletaRigaList(tabella->GetId(), righe);
    // Position n inserts before the n-th row; none, 0 or past the end appends.
    const int posizione = CStringNumero::ConvToi(p.param2);
    std::unique_ptr<ContenitoreUndo> comando;
    if (p.recordUndo && cartella->GetStoriaUndo().isActiveUndo())
        comando = std::make_unique<ContenitoreUndo>(
            cartella, AppText(AppText::UNDO_RIGHEIMPORTA, -1));
    if (!cartella->TabDatiInsertRigheConUndoEConNotify(
            tabella, posizione - 1, righe, p.recordUndo, comando.get()))
        return false;
    if (comando)
        cartella->GetStoriaUndo().AggiungiRilasciaOperazioneUndo(comando.release());
    return true;
}
