#include "ui/dialogs/tabconverttojcsvbase.h"

#include "base/export/convertto_parametri.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TabConvertToJCsvBase::TabConvertToJCsvBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : ExportOptionsPage(cartella, parametri, parent)
    , filtro(filtroFile(AppCommonFileTypes::JCsv))
{
    setWindowTitle(tr("Base"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fileName = fileRow(
        form, tr("&File name"), "csFileName", tr("&Browse..."), [this] { CmButtonSfoglia(); });
    layout->addLayout(form);
    shellExecute = checkBox("shellExecute", tr("&Display file immediately"));
    layout->addWidget(shellExecute);
    auto* gruppo = new QGroupBox(tr("Options"), this);
    auto* opzioni = new QVBoxLayout(gruppo);
    soloColonneVisibili = checkBox("soloColonneVisibili", tr("Export &visible columns only"));
    includiFileInfo = checkBox("includiFileInfo", tr("Include file info"));
    includiFieldList = checkBox("includiFieldList", tr("Include column list"));
    includiViewList = checkBox("includiViewList", tr("&Include view list"));
    includiRowAttributes = checkBox("includiRowAttributes", tr("&Include row attributes"));
    for (QCheckBox* box :
        { soloColonneVisibili, includiFileInfo, includiFieldList, includiViewList,
            includiRowAttributes })
        opzioni->addWidget(box);
    layout->addWidget(gruppo);
    layout->addWidget(selectionBox());
    layout->addStretch();
    TabConvertToJCsvBase::AggiornaDatiDialog();
}

void TabConvertToJCsvBase::AggiornaDatiDialog()
{
    fileName->setText(parametri.csFileName);
    shellExecute->setChecked(parametri.shellExecute);
    soloColonneVisibili->setChecked(parametri.soloColonneVisibili);
    includiFileInfo->setChecked(parametri.includiFileInfo);
    includiFieldList->setChecked(parametri.includiFieldList);
    includiViewList->setChecked(parametri.includiViewList);
    includiRowAttributes->setChecked(parametri.includiRowAttributes);
    caricaSelezione();
}

bool TabConvertToJCsvBase::LeggiDatiDialog()
{
    parametri.csFileName = fileName->text();
    parametri.shellExecute = shellExecute->isChecked();
    parametri.soloColonneVisibili = soloColonneVisibili->isChecked();
    parametri.includiFileInfo = includiFileInfo->isChecked();
    parametri.includiFieldList = includiFieldList->isChecked();
    parametri.includiViewList = includiViewList->isChecked();
    parametri.includiRowAttributes = includiRowAttributes->isChecked();
    leggiSelezione();
    return true;
}

void TabConvertToJCsvBase::CmButtonSfoglia()
{
    sfoglia(fileName, AppText::CAPTION_SALVA_FILE, filtro, false);
}
