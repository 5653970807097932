/*
 * Builds an options page and copies values between its widgets and the shared parametri object.
 * The constructor creates the widgets and then loads them through AggiornaDatiDialog(); edits stay
 * in the widgets until LeggiDatiDialog() writes them back. The two methods must cover the same
 * fields, or a setting would be shown and not stored, or the reverse.
 */
#include "ui/dialogs/tabconverttoexcelbase.h"

#include "base/export/convertto_parametri.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

// The file filter is fixed here from parametri.tipo: Ods builds one from the export's own
// extension, and any other type gets the Excel filter. A later change of tipo does not alter it.
TabConvertToExcelBase::TabConvertToExcelBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : ExportOptionsPage(cartella, parametri, parent)
    , filtro(parametri.tipo == ConvertTo_Parametri::Ods
              ? AppCommonFileTypes({ parametri.GetFileExtension() }, tr("OpenDocument spreadsheet"))
                    .FileFilterString(AppCommonFileTypes::AddAllFilesFilter)
              : filtroFile(AppCommonFileTypes::Excel))
{
    setWindowTitle(tr("Base"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fileName = fileRow(form, tr("&File name"), "csFileName", tr("&Browse..."),
        [this] { CmButtonSfoglia(); });
    layout->addLayout(form);
    shellExecute = checkBox("shellExecute", tr("&Display file immediately"));
    layout->addWidget(shellExecute);
    auto* gruppo = new QGroupBox(tr("Options"), this);
    auto* opzioni = new QVBoxLayout(gruppo);
    creaNomiCelle = checkBox("creaNomiCelle", tr("Create &cell names"));
    creaNomiTabelle = checkBox("creaNomiTabelle", tr("Create &table names"));
    usaNomiXML = checkBox("usaNomiXML", tr("&Use names Xml (English)"));
    proteggiTabelle = checkBox("proteggiTabelle", tr("&Protect tables"));
    // Adding a box to the group's layout also makes the group its parent, so it is shown and
    // destroyed with the group.
    for (QCheckBox* box : { creaNomiCelle, creaNomiTabelle, usaNomiXML, proteggiTabelle })
        opzioni->addWidget(box);
    layout->addWidget(gruppo);
    layout->addWidget(selectionBox());
    layout->addStretch();
    // Must follow the creation of all widgets, as it writes to each of them. The qualified name
    // shows that a derived override is not reached from a constructor.
    TabConvertToExcelBase::AggiornaDatiDialog();
}

void TabConvertToExcelBase::AggiornaDatiDialog()
{
    fileName->setText(parametri.csFileName);
    shellExecute->setChecked(parametri.shellExecute);
    creaNomiCelle->setChecked(parametri.creaNomiCelle);
    creaNomiTabelle->setChecked(parametri.creaNomiTabelle);
    usaNomiXML->setChecked(parametri.usaNomiXML);
    proteggiTabelle->setChecked(parametri.proteggiTabelle);
    caricaSelezione();
}

// Nothing is checked here, so an empty file name is stored too and the result is true in every
// case.
bool TabConvertToExcelBase::LeggiDatiDialog()
{
    parametri.csFileName = fileName->text();
    parametri.shellExecute = shellExecute->isChecked();
    parametri.creaNomiCelle = creaNomiCelle->isChecked();
    parametri.creaNomiTabelle = creaNomiTabelle->isChecked();
    parametri.usaNomiXML = usaNomiXML->isChecked();
    parametri.proteggiTabelle = proteggiTabelle->isChecked();
    leggiSelezione();
    return true;
}

void TabConvertToExcelBase::CmButtonSfoglia()
{
    sfoglia(fileName, AppText::CAPTION_SALVA_FILE, filtro, false);
}
