/*
 * Builds a page of style sheet and table options whose widgets mirror fields of the shared
 * parametri object one to one. AggiornaDatiDialog() fills the widgets, at construction and
 * whenever it is called again, and LeggiDatiDialog() is the only place where they are written
 * back. Unlike the base pages of the exports, it neither shows nor stores the selection.
 */
#include "ui/dialogs/tabconverttohtmloptions.h"

#include "base/export/convertto_parametri.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

TabConvertToHtmlOptions::TabConvertToHtmlOptions(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : ExportOptionsPage(cartella, parametri, parent)
    , filtro(filtroFile(AppCommonFileTypes::Css))
{
    setWindowTitle(tr("Html Options"));
    auto* layout = new QVBoxLayout(this);
    // The boxes are not connected to one another here: ticking one neither changes nor disables
    // another, and each is stored as it stands.
    useStyleSheet = checkBox("useStyleSheet", tr("Use &stylesheet CSS"));
    useInternalStyleSheet = checkBox("useInternalStyleSheet", tr("&Use predefined stylesheet"));
    layout->addWidget(useStyleSheet);
    layout->addWidget(useInternalStyleSheet);
    auto* gruppo = new QGroupBox(tr("&External stylesheet"), this);
    auto* esterno = new QVBoxLayout(gruppo);
    auto* form = new QFormLayout;
    styleSheet = fileRow(form, tr("&File name"), "csFileNameStyleSheet", tr("&Browse..."),
        [this] { CmButtonSfoglia(); });
    esterno->addLayout(form);
    // Inside the group because it concerns the external file named above it.
    embedStyleSheet = checkBox("embedStyleSheet", tr("Include s&tylesheet within Html file"));
    esterno->addWidget(embedStyleSheet);
    layout->addWidget(gruppo);
    soloColonneVisibili = checkBox("soloColonneVisibili", tr("Export &visible columns only"));
    conTableBorder = checkBox("conTableBorder", tr("Table wit&h border"));
    conTitoliColonne = checkBox("conTitoliColonne", tr("Colu&mns with headers"));
    conSaltoPagina = checkBox("conSaltoPagina", tr("Preserve &page breaks within the table"));
    esportaComeDati = checkBox("esportaComeDati", tr("Export as &data"));
    // The order of this list is the order on the page; it has no effect on loading or storing,
    // which go by member.
    for (QCheckBox* box :
        { soloColonneVisibili, conTableBorder, conTitoliColonne, conSaltoPagina, esportaComeDati })
        layout->addWidget(box);
    layout->addStretch();
    // Needs every widget to exist already, so new widgets must be created before this call.
    TabConvertToHtmlOptions::AggiornaDatiDialog();
}

// Overwrites whatever the user has entered and not yet stored.
void TabConvertToHtmlOptions::AggiornaDatiDialog()
{
    useStyleSheet->setChecked(parametri.useStyleSheet);
    useInternalStyleSheet->setChecked(parametri.useInternalStyleSheet);
    styleSheet->setText(parametri.csFileNameStyleSheet);
    embedStyleSheet->setChecked(parametri.embedStyleSheet);
    soloColonneVisibili->setChecked(parametri.soloColonneVisibili);
    conTableBorder->setChecked(parametri.conTableBorder);
    conTitoliColonne->setChecked(parametri.conTitoliColonne);
    conSaltoPagina->setChecked(parametri.conSaltoPagina);
    esportaComeDati->setChecked(parametri.esportaComeDati);
}

// Stores all values without checking them, for instance a style sheet name while useStyleSheet is
// off, so a text entered earlier is kept when the option is turned off.
bool TabConvertToHtmlOptions::LeggiDatiDialog()
{
    parametri.useStyleSheet = useStyleSheet->isChecked();
    parametri.useInternalStyleSheet = useInternalStyleSheet->isChecked();
    parametri.csFileNameStyleSheet = styleSheet->text();
    parametri.embedStyleSheet = embedStyleSheet->isChecked();
    parametri.soloColonneVisibili = soloColonneVisibili->isChecked();
    parametri.conTableBorder = conTableBorder->isChecked();
    parametri.conTitoliColonne = conTitoliColonne->isChecked();
    parametri.conSaltoPagina = conSaltoPagina->isChecked();
    parametri.esportaComeDati = esportaComeDati->isChecked();
    return true;
}

void TabConvertToHtmlOptions::CmButtonSfoglia()
{
    // Uses the caption for selecting a file, as the style sheet is an input, where the base pages
    // use the one for saving.
    sfoglia(styleSheet, AppText::CAPTION_SELEZIONA_FILE, filtro, false);
}
