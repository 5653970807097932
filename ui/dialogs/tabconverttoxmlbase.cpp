#include "ui/dialogs/tabconverttoxmlbase.h"

#include "base/export/convertto_parametri.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TabConvertToXmlBase::TabConvertToXmlBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : ExportOptionsPage(cartella, parametri, parent)
    , filtro(filtroFile(AppCommonFileTypes::Xml))
    , filtroXslt(filtroFile(AppCommonFileTypes::Xslt))
{
    setWindowTitle(tr("Base"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fileName = fileRow(
        form, tr("&File name"), "csFileName", tr("&Browse..."), [this] { CmButtonSfoglia(); });
    layout->addLayout(form);
    shellExecute = checkBox("shellExecute", tr("&Display file immediately"));
    layout->addWidget(shellExecute);
    auto* foglio = new QFormLayout;
    styleSheet = fileRow(foglio, tr("&Stylesheet XSLT"), "csFileNameStyleSheet", tr("B&rowse..."),
        [this] { CmButtonStylesheetSfoglia(); });
    layout->addLayout(foglio);
    auto* gruppo = new QGroupBox(tr("Options"), this);
    auto* opzioni = new QVBoxLayout(gruppo);
    soloColonneVisibili = checkBox("soloColonneVisibili", tr("Export &visible columns only"));
    includiViewList = checkBox("includiViewList", tr("&Include view list"));
    esportaComeDati = checkBox("esportaComeDati", tr("Export &as data"));
    for (QCheckBox* box : { soloColonneVisibili, includiViewList, esportaComeDati })
        opzioni->addWidget(box);
    layout->addWidget(gruppo);
    layout->addWidget(selectionBox());
    layout->addStretch();
    TabConvertToXmlBase::AggiornaDatiDialog();
}

void TabConvertToXmlBase::AggiornaDatiDialog()
{
    fileName->setText(parametri.csFileName);
    shellExecute->setChecked(parametri.shellExecute);
    styleSheet->setText(parametri.csFileNameStyleSheet);
    soloColonneVisibili->setChecked(parametri.soloColonneVisibili);
    includiViewList->setChecked(parametri.includiViewList);
    esportaComeDati->setChecked(parametri.esportaComeDati);
    caricaSelezione();
}

bool TabConvertToXmlBase::LeggiDatiDialog()
{
    parametri.csFileName = fileName->text();
    parametri.shellExecute = shellExecute->isChecked();
    parametri.csFileNameStyleSheet = styleSheet->text();
    parametri.soloColonneVisibili = soloColonneVisibili->isChecked();
    parametri.includiViewList = includiViewList->isChecked();
    parametri.esportaComeDati = esportaComeDati->isChecked();
    leggiSelezione();
    return true;
}

void TabConvertToXmlBase::CmButtonSfoglia()
{
    sfoglia(fileName, AppText::CAPTION_SALVA_FILE, filtro, false);
}

void TabConvertToXmlBase::CmButtonStylesheetSfoglia()
{
    sfoglia(styleSheet, AppText::CAPTION_SELEZIONA_FILE, filtroXslt, true);
}
