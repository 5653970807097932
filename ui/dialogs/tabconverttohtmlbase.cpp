/*
 * Builds a page for the output file, three header texts and the selection, and moves their values
 * to and from the shared parametri object. Construction ends by loading the widgets; what the user
 * edits reaches parametri only through LeggiDatiDialog().
 */
#include "ui/dialogs/tabconverttohtmlbase.h"

#include "base/export/convertto_parametri.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TabConvertToHtmlBase::TabConvertToHtmlBase(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : ExportOptionsPage(cartella, parametri, parent)
    , filtro(filtroFile(AppCommonFileTypes::Html))
{
    setWindowTitle(tr("Base"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fileName = fileRow(form, tr("&File name"), "csFileName", tr("&Browse..."),
        [this] { CmButtonSfoglia(); });
    layout->addLayout(form);
    shellExecute = checkBox("shellExecute", tr("&Display file immediately"));
    layout->addWidget(shellExecute);
    auto* gruppo = new QGroupBox(tr("File creation options"), this);
    auto* righe = new QFormLayout(gruppo);
    const char* nomi[] = { "csIntestazione1", "csIntestazione2", "csIntestazione3" };
    const QString etichette[] = { tr("Header &1"), tr("Header &2"), tr("Header &3") };
    // Names, captions and edits share the index i, which runs from 0 while the fields count from
    // 1: intestazione[0] holds csIntestazione1 and intestazione[2] holds csIntestazione3. Loading
    // and storing rely on this offset.
    for (int i = 0; i < 3; ++i) {
        intestazione[i] = lineEdit(nomi[i]);
        righe->addRow(etichette[i], intestazione[i]);
    }
    layout->addWidget(gruppo);
    layout->addWidget(selectionBox());
    layout->addStretch();
    // Called last because it dereferences widgets that are null until created above.
    TabConvertToHtmlBase::AggiornaDatiDialog();
}

void TabConvertToHtmlBase::AggiornaDatiDialog()
{
    fileName->setText(parametri.csFileName);
    shellExecute->setChecked(parametri.shellExecute);
    intestazione[0]->setText(parametri.csIntestazione1);
    intestazione[1]->setText(parametri.csIntestazione2);
    intestazione[2]->setText(parametri.csIntestazione3);
    caricaSelezione();
}

// Accepts whatever the widgets hold, empty texts included, and so never returns false. A field
// added to the page needs a line here and one in AggiornaDatiDialog().
bool TabConvertToHtmlBase::LeggiDatiDialog()
{
    parametri.csFileName = fileName->text();
    parametri.shellExecute = shellExecute->isChecked();
    parametri.csIntestazione1 = intestazione[0]->text();
    parametri.csIntestazione2 = intestazione[1]->text();
    parametri.csIntestazione3 = intestazione[2]->text();
    leggiSelezione();
    return true;
}

void TabConvertToHtmlBase::CmButtonSfoglia()
{
    sfoglia(fileName, AppText::CAPTION_SALVA_FILE, filtro, false);
}
