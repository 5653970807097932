#include "ui/kivapp/flex/tabstampalabel.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "kivapp/flex/flexmsg.h"
#include "kivapp/flex/strustampaetichette.h"
#include "ui/kivapp/flex/formatietichetteeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* spinConEtichetta(
    QFormLayout* layout, const char* nome, const QString& testo, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(nome));
    auto* etichetta = new QLabel(testo, parent);
    etichetta->setBuddy(spin);
    layout->addRow(etichetta, spin);
    return spin;
}

} // namespace

TabStampaLabel::TabStampaLabel(
    KivAction* application, StruStampaEtichette& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , application(application)
    , parametri(parametri)
    , modelloTabelle(new KivPairModel(this))
    , modelloFormati(new KivPairModel(this))
{
    setWindowTitle(tr("Options"));
    resize(301, 377);
    auto* layout = new QVBoxLayout(this);
    auto* inizio = new QGroupBox(tr("First label starting position"), this);
    inizio->setObjectName(QStringLiteral("groupBox"));
    auto* inizioLayout = new QFormLayout(inizio);
    startPosHorizontalSpinBox
        = spinConEtichetta(inizioLayout, "startPosHorizontalSpinBox", tr("&Horizontal"), inizio);
    startPosVerticalSpinBox
        = spinConEtichetta(inizioLayout, "startPosVerticalSpinBox", tr("&Vertical"), inizio);
    layout->addWidget(inizio);
    auto* copieLayout = new QFormLayout();
    copiesCountSpinBox = spinConEtichetta(
        copieLayout, "copiesCountSpinBox", tr("No. c&opies of each label"), this);
    layout->addLayout(copieLayout);
    warnTextExceedLabelCheckBox
        = checkBox("warnTextExceedLabelCheckBox", tr("&Warn if text exceeds label"));
    layout->addWidget(warnTextExceedLabelCheckBox);
    auto* formato = new QGroupBox(tr("Labels format"), this);
    formato->setObjectName(QStringLiteral("labelFormatGroupBox"));
    auto* formatoLayout = new QHBoxLayout(formato);
    labelFormatComboBox = new QComboBox(formato);
    labelFormatComboBox->setObjectName(QStringLiteral("labelFormatComboBox"));
    labelFormatComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    labelFormatComboBox->setModel(modelloFormati);
    labelFormatComboBox->setModelColumn(1);
    labelFormatButton = new QPushButton(tr("&Change..."), formato);
    labelFormatButton->setObjectName(QStringLiteral("labelFormatButton"));
    formatoLayout->addWidget(labelFormatComboBox);
    formatoLayout->addWidget(labelFormatButton);
    layout->addWidget(formato);
    auto* dati = new QGroupBox(tr("Data"), this);
    dati->setObjectName(QStringLiteral("dataGroupBox"));
    auto* datiLayout = new QVBoxLayout(dati);
    auto* rigaTabella = new QHBoxLayout();
    auto* etichettaTabella = new QLabel(tr("Table"), dati);
    etichettaTabella->setObjectName(QStringLiteral("tableLabel"));
    tableComboBox = new QComboBox(dati);
    tableComboBox->setObjectName(QStringLiteral("tableComboBox"));
    tableComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    tableComboBox->setModel(modelloTabelle);
    tableComboBox->setModelColumn(1);
    rigaTabella->addWidget(etichettaTabella);
    rigaTabella->addWidget(tableComboBox);
    datiLayout->addLayout(rigaTabella);
    selectedRowsOnlyCheckBox = new QCheckBox(tr("&Selected rows only"), dati);
    selectedRowsOnlyCheckBox->setObjectName(QStringLiteral("selectedRowsOnlyCheckBox"));
    datiLayout->addWidget(selectedRowsOnlyCheckBox);
    layout->addWidget(dati);
    layout->addStretch();
    connect(labelFormatButton, &QPushButton::clicked, this, &TabStampaLabel::CmdModificaFormati);
    connect(tableComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &TabStampaLabel::TabDatiIdChanged);
    AggiornaDatiDialog();
}

void TabStampaLabel::AggiornaDatiDialog()
{
    for (QSpinBox* spin :
        { startPosHorizontalSpinBox, startPosVerticalSpinBox, copiesCountSpinBox }) {
        spin->setMinimum(1);
        spin->setValue(1);
    }
    selectedRowsOnlyCheckBox->setChecked(parametri.soloRigheSelezionate);
    selectedRowsOnlyCheckBox->setEnabled(parametri.selezioneDaRiga != -1
        && parametri.selezioneARiga != -1 && parametri.tabDatiIdEtichette <= 0);
    warnTextExceedLabelCheckBox->setChecked(parametri.warnError);
    CaricaListaTabelle();
    if (application) {
        QString nome = parametri.nomeFormatoSelezionato;
        if (nome.isEmpty())
            nome = application->EtichetteFormati_Preferiti().GetPreferitoDiSistema();
        CaricaListaFormati(nome);
    }
}

void TabStampaLabel::CaricaListaFormati(const QString& nome)
{
    if (!application)
        return;
    modelloFormati->clear();
    IPreferiti formati = application->EtichetteFormati_Preferiti();
    formati.GetListaPreferiti(*modelloFormati, true, false);
    const int riga = modelloFormati->kivFindRowFromKey(nome);
    labelFormatComboBox->setCurrentIndex(
        riga >= 0 ? riga : (modelloFormati->rowCount() > 0 ? 0 : -1));
}

void TabStampaLabel::CaricaListaTabelle()
{
    if (!application || !application->GetCartella())
        return;
    ListaContCampo lista;
    ContCampo corrente;
    corrente.CampoDatiSet(3, tr("(Current)"));
    lista.AddContCampo(corrente);
    for (KDTabDati* tabella : application->GetCartella()->GetTabDatiList(false, false)) {
        if (!tabella->IsVisibile() || tabella->GetId() == KivCartella::IdTabellaSysKey
            || tabella->GetId() == 1000)
            continue;
        ContCampo voce;
        voce.CampoDatiSet(1, QString::number(tabella->GetId()));
        voce.CampoDatiSet(3, tabella->GetName());
        lista.AddContCampo(voce);
    }
    const bool bloccati = tableComboBox->blockSignals(true);
    modelloTabelle->kivFill(lista);
    const int riga
        = modelloTabelle->kivFindRowFromKey(QString::number(parametri.tabDatiIdEtichette));
    tableComboBox->setCurrentIndex(riga >= 0 ? riga : 0);
    tableComboBox->blockSignals(bloccati);
}

void TabStampaLabel::TabDatiIdChanged()
{
    const QString chiave = modelloTabelle->kivGetKey(tableComboBox->currentIndex());
    if (parametri.selezioneDaRiga == -1 || parametri.selezioneARiga == -1)
        selectedRowsOnlyCheckBox->setEnabled(false);
    else
        selectedRowsOnlyCheckBox->setEnabled(chiave.isEmpty());
    emit tabDatiIdChanged(chiave.toInt());
}

bool TabStampaLabel::LeggiDatiDialog()
{
    parametri.nrCopie = copiesCountSpinBox->value();
    parametri.inizioColonna = startPosHorizontalSpinBox->value() - 1;
    parametri.inizioRiga = startPosVerticalSpinBox->value() - 1;
    // The sheet printer skips no row for such a start; the message tells
    // it, the other options keep their values.
    if (parametri.inizioRiga >= parametri.nrLabelVert
        || parametri.inizioColonna >= parametri.nrLabelOriz) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                FlexMsg(FlexMsg::STAMPAE_NOVALINIZIOLABEL, -1), static_cast<KivCartella*>(nullptr));
        return false;
    }
    parametri.soloRigheSelezionate = selectedRowsOnlyCheckBox->isChecked();
    parametri.warnError = warnTextExceedLabelCheckBox->isChecked();
    parametri.nomeFormatoSelezionato.clear();
    if (labelFormatComboBox->currentIndex() >= 0)
        parametri.nomeFormatoSelezionato
            = modelloFormati->kivGetKey(labelFormatComboBox->currentIndex());
    parametri.tabDatiIdEtichette = -1;
    if (tableComboBox->currentIndex() >= 0)
        parametri.tabDatiIdEtichette
            = modelloTabelle->kivGetKey(tableComboBox->currentIndex()).toInt();
    return true;
}

void TabStampaLabel::CmdModificaFormati()
{
    if (!application)
        return;
    QString chiave = modelloFormati->kivGetKey(labelFormatComboBox->currentIndex());
    if (chiave.isEmpty())
        return;
    IPreferiti formati = application->EtichetteFormati_Preferiti();
    FormatiEtichetteEditor editor;
    if (editor.ModificaPreferito(formati, chiave, this)) {
        formati.Salva(true);
        CaricaListaFormati(chiave);
    }
}
