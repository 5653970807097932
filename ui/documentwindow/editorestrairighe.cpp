/*
 * Opens a parameter dialog for extracting or sorting rows, either on the editor's own record or on
 * a stored favourite. Each entry point prepares a working record and hands it to runDialog, which
 * copies it back into the editor when the user applies or accepts. The favourite paths first make
 * sure the record names a source table, taking it from the favourite's id if need be, and return
 * false without a dialog when none is found.
 */
#include "ui/documentwindow/editorestrairighe.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/tables/kivdataunit.h"
#include "ui/dialogs/dlgestrai.h"
#include "ui/dialogs/dlgordinarighe.h"

namespace {

// Runs the dialog on a record; on acceptance the editor's own record and the
// favourite chosen take the dialog's, and Apply hands the edits on at once.
template <typename Dialog>
bool runDialog(KivCartella* cartella, EstraiRighe_Parametri& proprio, EstraiRighe_Parametri& record,
    IPreferiti* preferiti, QString* nome, IParametriEditor* editor, QWidget* parent)
{
    Dialog dialogo(cartella, record, parent);
    dialogo.AbilitaSelezione(proprio.copiaSelezione);
    if (preferiti)
        dialogo.addTabPreferito(*preferiti, *nome, record);
    // The lambda holds references to locals, which is sound because its sender is the dialog, gone
    // when this function returns. Edits applied here stay in the editor's record even if the
    // dialog is then cancelled and false is returned.
    QObject::connect(&dialogo, &DlgTabBase::applicaClicked, editor, [&]() {
        proprio = record;
        emit editor->ModificheApplicate();
    });
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    proprio = record;
    if (nome)
        *nome = dialogo.GetIdPreferito();
    return true;
}

} // namespace

EditorEstraiRighe::EditorEstraiRighe(KivCartella* cartella)
    : cartella(cartella)
{
}

bool EditorEstraiRighe::ModificaParametri(QWidget* parent)
{
    if (!cartella)
        return false;
    // The dialog works on a copy, so cancelling without Apply leaves the editor's parameters as
    // they were.
    EstraiRighe_Parametri record = parametri;
    return runDialog<DlgEstrai>(cartella, parametri, record, nullptr, nullptr, this, parent);
}

bool EditorEstraiRighe::ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent)
{
    QString vuoto;
    // The call is virtual, so the sorting editor lands in its own override. With no id to name a
    // table, the favourite must bring its own.
    return ModificaPreferitoConId(preferiti, nome, vuoto, parent);
}

bool EditorEstraiRighe::ModificaPreferitoConId(
    IPreferiti& preferiti, const QString& idPreferito, QString& nomePreferito, QWidget* parent)
{
    if (!cartella)
        return false;
    EstraiRighe_Parametri record;
    record.copiaSelezione = parametri.copiaSelezione;
    preferiti.GetParametriPreferito(nomePreferito, record);
    const QString prefisso = QStringLiteral("EstraiRighe");
    if (record.tabDatiId < 1 && idPreferito.startsWith(prefisso)) {
        // The prefix has 11 characters and one more is skipped: "EstraiRighe.Accounts" gives
        // "Accounts". The separator itself is not checked.
        const QString nomeXml = idPreferito.mid(prefisso.size() + 1);
        const KivDataUnit* unita
            = nomeXml.isEmpty() ? nullptr : cartella->GetKivDataUnitFromNameXml(nomeXml, true);
        if (unita)
            record.tabDatiId = unita->GetId();
    }
    if (record.tabDatiId < 1)
        return false;
    return runDialog<DlgEstrai>(
        cartella, parametri, record, &preferiti, &nomePreferito, this, parent);
}

bool EditorOrdinaRighe::ModificaParametri(QWidget* parent)
{
    if (!cartella)
        return false;
    EstraiRighe_Parametri record = parametri;
    return runDialog<DlgOrdinaRighe>(cartella, parametri, record, nullptr, nullptr, this, parent);
}

bool EditorOrdinaRighe::ModificaPreferitoConId(
    IPreferiti& preferiti, const QString& idPreferito, QString& nomePreferito, QWidget* parent)
{
    if (!cartella)
        return false;
    EstraiRighe_Parametri record;
    record.copiaSelezione = parametri.copiaSelezione;
    preferiti.GetParametriPreferito(nomePreferito, record);
    const QString prefisso = QStringLiteral("OrdinaRighe");
    if (record.tabDatiId < 1 && idPreferito.startsWith(prefisso)) {
        bool ok = false;
        const int id = idPreferito.mid(prefisso.size() + 1).toInt(&ok);
        // "OrdinaRighe.102" gives 102, taken only if the document has such a table.
        if (ok && id > 0 && cartella->GetTabDati(id))
            record.tabDatiId = id;
    }
    if (record.tabDatiId < 1)
        return false;
    return runDialog<DlgOrdinaRighe>(
        cartella, parametri, record, &preferiti, &nomePreferito, this, parent);
}
