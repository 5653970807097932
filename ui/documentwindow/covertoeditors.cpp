/*
 * Edits export favourites, with the shared procedure in the base class and the format in the
 * subclasses. A subclass passes its type constant to the base constructor and creates the matching
 * dialog. ModificaPreferito builds a fresh record, loads the favourite into it, runs the dialog on
 * it and keeps it only on acceptance. GetParametriDlg hands out the record kept, or a new one if
 * there is none yet.
 */
#include "ui/documentwindow/covertoeditors.h"

#include "base/document/ipreferiti.h"
#include "base/export/convertto_parametri.h"
#include "ui/dialogs/dlgconverttoexcelbase.h"
#include "ui/dialogs/dlgconverttohtmlbase.h"
#include "ui/dialogs/dlgconverttojcsvbase.h"
#include "ui/dialogs/dlgconverttoodsbase.h"
#include "ui/dialogs/dlgconverttopdfbase.h"
#include "ui/dialogs/dlgconverttoxmlbase.h"

CovertToEditorBase::CovertToEditorBase(KivCartella* cartella, int tipo)
    : cartella(cartella)
    , tipo(tipo)
{
}

CovertToEditorBase::~CovertToEditorBase() = default;

// The editor keeps ownership. The pointer must not be held across an accepted ModificaPreferito,
// which destroys the record it refers to.
ParametriDlgXML* CovertToEditorBase::GetParametriDlg()
{
    if (!parametri)
        parametri = creaRecord();
    return parametri.get();
}

std::unique_ptr<ConvertTo_Parametri> CovertToEditorBase::creaRecord() const
{
    return std::make_unique<ConvertTo_Parametri>(tipo, cartella, nullptr);
}

// Adds nothing by default; a subclass with extra options overrides it together with creaRecord, so
// that its pages find the record type they expect.
void CovertToEditorBase::aggiungiPagine(DlgTabBase&, ConvertTo_Parametri&) { }

// Works on a separate record, so cancelling leaves both nome and the editor's current parameters
// as they were.
bool CovertToEditorBase::ModificaPreferito(IPreferiti& preferiti, QString& nome, QWidget* parent)
{
    std::unique_ptr<ConvertTo_Parametri> record = creaRecord();
    // Defaults go in first, and the favourite's stored values are then read over them; the reverse
    // order would lose the favourite.
    record->InitValues();
    preferiti.GetParametriPreferito(nome, *record);
    // Declared after the record, so on the cancel path it is also destroyed before it. The dialog
    // works on the record by reference.
    std::unique_ptr<DlgTabBase> dialogo(creaDialogo(*record, parent));
    aggiungiPagine(*dialogo, *record);
    dialogo->addTabPreferito(preferiti, nome, *record);
    if (dialogo->exec() != QDialog::Accepted)
        return false;
    // Read while the dialog still exists, since the user may have settled on another favourite in
    // it.
    nome = dialogo->GetIdPreferito();
    // The dialog goes first: its pages refer to the record.
    dialogo.reset();
    parametri = std::move(record);
    return true;
}

// The constant decides what type creaRecord gives the record, so it must agree with the dialog
// made in creaDialogo. The other formats follow the same pairing: Ods, for example, goes with
// DlgConvertToOdsBase.
CovertToExcelEditor::CovertToExcelEditor(KivCartella* cartella)
    : CovertToEditorBase(cartella, ConvertTo_Parametri::Excel)
{
}

DlgTabBase* CovertToExcelEditor::creaDialogo(ConvertTo_Parametri& record, QWidget* parent)
{
    return new DlgConvertToExcelBase(cartella, record, parent);
}

CovertToOdsEditor::CovertToOdsEditor(KivCartella* cartella)
    : CovertToEditorBase(cartella, ConvertTo_Parametri::Ods)
{
}

DlgTabBase* CovertToOdsEditor::creaDialogo(ConvertTo_Parametri& record, QWidget* parent)
{
    return new DlgConvertToOdsBase(cartella, record, parent);
}

CovertToHtmlEditor::CovertToHtmlEditor(KivCartella* cartella)
    : CovertToEditorBase(cartella, ConvertTo_Parametri::Html)
{
}

DlgTabBase* CovertToHtmlEditor::creaDialogo(ConvertTo_Parametri& record, QWidget* parent)
{
    return new DlgConvertToHtmlBase(cartella, record, parent);
}

CovertToJCsvEditor::CovertToJCsvEditor(KivCartella* cartella)
    : CovertToEditorBase(cartella, ConvertTo_Parametri::JCsv)
{
}

DlgTabBase* CovertToJCsvEditor::creaDialogo(ConvertTo_Parametri& record, QWidget* parent)
{
    return new DlgConvertToJCsvBase(cartella, record, parent);
}

CovertToPdfEditor::CovertToPdfEditor(KivCartella* cartella)
    : CovertToEditorBase(cartella, ConvertTo_Parametri::Pdf)
{
}

DlgTabBase* CovertToPdfEditor::creaDialogo(ConvertTo_Parametri& record, QWidget* parent)
{
    return new DlgConvertToPdfBase(cartella, record, parent);
}

CovertToXmlEditor::CovertToXmlEditor(KivCartella* cartella)
    : CovertToEditorBase(cartella, ConvertTo_Parametri::Xml)
{
}

// The parent is ignored, so nothing but the caller's unique_ptr deletes this dialog.
DlgTabBase* CovertToXmlEditor::creaDialogo(ConvertTo_Parametri& record, QWidget*)
{
    return new DlgConvertToXmlBase(cartella, record, 0, nullptr);
}
