#include "ui/dialogs/tabconverttopdfbase.h"

#include "base/export/convertto_parametri.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/values/kivpairmodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int ColonnaTesto = 1;
} // namespace

TabConvertToPdfBase::TabConvertToPdfBase(KivCartella* cartella, ConvertTo_Parametri& parametri,
    ListaContCampo formati, QWidget* parent)
    : ExportOptionsPage(cartella, parametri, parent)
    , formati(std::move(formati))
    , filtro(filtroFile(AppCommonFileTypes::Pdf))
{
    setWindowTitle(tr("Base"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    fileName = fileRow(
        form, tr("&File name"), "csFileName", tr("&Browse..."), [this] { CmButtonSfoglia(); });
    layout->addLayout(form);
    shellExecute = checkBox("shellExecute", tr("&Display file immediately"));
    layout->addWidget(shellExecute);

    intestazioni = new QGroupBox(tr("File creation options"), this);
    auto* righe = new QFormLayout(intestazioni);
    const char* nomi[] = { "csIntestazione1", "csIntestazione2", "csIntestazione3" };
    const QString etichette[] = { tr("Header &1"), tr("Header &2"), tr("Header &3") };
    for (int i = 0; i < 3; ++i) {
        intestazione[i] = lineEdit(nomi[i]);
        righe->addRow(etichette[i], intestazione[i]);
    }
    layout->addWidget(intestazioni);

    auto* pagina = new QGroupBox(tr("Page options"), this);
    auto* opzioni = new QFormLayout(pagina);
    conNumeroPagina = checkBox("conNumeroPagina", tr("Include page &numbers"));
    ricomincia
        = checkBox("numerazionePagineProgressiva", tr("&Restart numbering for each section"));
    conData = checkBox("conData", tr("Include &date"));
    formatoPagina = new QComboBox(this);
    formatoPagina->setObjectName(QStringLiteral("formatoPagina"));
    opzioni->addRow(conNumeroPagina);
    auto* rientro = new QVBoxLayout;
    rientro->setContentsMargins(20, 0, 0, 0);
    rientro->addWidget(ricomincia);
    opzioni->addRow(rientro);
    opzioni->addRow(conData);
    opzioni->addRow(tr("Page &size"), formatoPagina);
    layout->addWidget(pagina);
    selezione = selectionBox();
    layout->addWidget(selezione);
    layout->addStretch();
    connect(conNumeroPagina, &QCheckBox::toggled, ricomincia, &QWidget::setEnabled);

    formatiModel = new KivPairModel(this);
    formatiModel->kivFill(this->formati);
    formatoPagina->setModel(formatiModel);
    formatoPagina->setModelColumn(ColonnaTesto);
    TabConvertToPdfBase::AggiornaDatiDialog();
}

void TabConvertToPdfBase::NascondiEditLineHeaders()
{
    intestazioni->hide();
}

void TabConvertToPdfBase::NascondiCheckBoxSelezione()
{
    selezione->hide();
}

void TabConvertToPdfBase::NascondiCheckBoxRicominciaNumerazione()
{
    ricomincia->hide();
}

void TabConvertToPdfBase::AggiornaDatiDialog()
{
    fileName->setText(parametri.csFileName);
    intestazione[0]->setText(parametri.csIntestazione1);
    intestazione[1]->setText(parametri.csIntestazione2);
    intestazione[2]->setText(parametri.csIntestazione3);
    shellExecute->setChecked(parametri.shellExecute);
    conNumeroPagina->setChecked(parametri.conNumeroPagina);
    conData->setChecked(parametri.conData);
    ricomincia->setChecked(!parametri.numerazionePagineProgressiva);
    caricaSelezione();
    formatoPagina->setCurrentIndex(qMax(0, formatiModel->kivFindRowFromKey(parametri.formatoPagina)));
}

bool TabConvertToPdfBase::LeggiDatiDialog()
{
    parametri.csFileName = fileName->text();
    parametri.csIntestazione1 = intestazione[0]->text();
    parametri.csIntestazione2 = intestazione[1]->text();
    parametri.csIntestazione3 = intestazione[2]->text();
    parametri.shellExecute = shellExecute->isChecked();
    parametri.conNumeroPagina = conNumeroPagina->isChecked();
    parametri.conData = conData->isChecked();
    parametri.numerazionePagineProgressiva = !ricomincia->isChecked();
    leggiSelezione();
    parametri.formatoPagina = formatiModel->kivGetKey(formatoPagina->currentIndex());
    return true;
}

void TabConvertToPdfBase::CmButtonSfoglia()
{
    sfoglia(fileName, AppText::CAPTION_SALVA_FILE, filtro, false);
}
