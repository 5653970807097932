#include "ui/dialogs/dlgtabbase.h"

#include "base/app/apptext.h"
#include "base/document/ipreferiti.h"
#include "base/models/kivpairmodel.h"
#include "portal/helpmgr.h"
#include "ui/dialogs/rigapreferiti.h"
#include "ui/dialogs/tabpreferito.h"
#include "ui/kivaraplugins/kivcombobox.h"
#include "ui/screencapture.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

DlgTabBase::DlgTabBase(QWidget* parent)
    : DlgBase(parent)
{
    resize(480, 280);
    tabs = new QTabWidget(this);
    buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    mainLayout = new QVBoxLayout(this);
    mainLayout->addWidget(tabs);
    auto* bottom = new QHBoxLayout;
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottom->addWidget(buttons);
    mainLayout->addLayout(bottom);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgTabBase::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgTabBase::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, &DlgTabBase::helpRequested);
    connect(buttons, &QDialogButtonBox::clicked, this, &DlgTabBase::buttonClicked);
    connect(tabs, &QTabWidget::currentChanged, this, &DlgTabBase::currentTabChanged);
}

TabWidgetBase* DlgTabBase::page(int index) const
{
    return qobject_cast<TabWidgetBase*>(tabs->widget(index));
}

void DlgTabBase::addTab(TabWidgetBase* page)
{
    if (page)
        addTab(page, page->windowTitle());
}

void DlgTabBase::addTab(TabWidgetBase* page, const QString& label)
{
    if (!page)
        return;
    adding = true;
    tabs->addTab(page, label);
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTabBase::accept, Qt::UniqueConnection);
    adding = false;
}

void DlgTabBase::insertTab(int index, TabWidgetBase* page)
{
    if (!page)
        return;
    adding = true;
    tabs->insertTab(index, page, page->windowTitle());
    connect(page, &TabWidgetBase::chiudiDialog, this, &DlgTabBase::accept, Qt::UniqueConnection);
    adding = false;
}

void DlgTabBase::addTabPreferito(IPreferiti& store, const QString& id, ParametriDlgXML& record)
{
    if (paginaPreferiti)
        return;
    riga = new RigaPreferiti(mainLayout, this, "DlgTabBase");
    connect(riga->combo(), qOverload<int>(&QComboBox::activated), this,
        &DlgTabBase::currentFavoritoChanged);
    paginaPreferiti = new TabPreferito(store, id, record, this);
    connect(paginaPreferiti, &TabPreferito::favoritoReimpostato, this,
        &DlgTabBase::aggiornaDatiDialog);
    connect(paginaPreferiti, &TabPreferito::leggiDatiDialogRequest, this,
        &DlgTabBase::leggiDatiDialog);
    addTab(paginaPreferiti);
    buttons->setStandardButtons(buttons->standardButtons() | QDialogButtonBox::Apply);
    setCurrentTabIndex(paginaPreferiti->GetLastTabIndex());
    AggiornaComboBoxPreferiti();
    AggiornaSoloLettura();
}

int DlgTabBase::currentTabIndex()
{
    if (paginaPreferiti && tabs->currentWidget() == paginaPreferiti)
        return -1;
    return tabs->currentIndex();
}

QString DlgTabBase::GetIdPreferito()
{
    return paginaPreferiti ? paginaPreferiti->IdPreferitoCorrente() : QString();
}

void DlgTabBase::setCurrentTabIndex(int index)
{
    if (index == -1) {
        if (paginaPreferiti)
            tabs->setCurrentWidget(paginaPreferiti);
        return;
    }
    tabs->setCurrentIndex(index);
}

void DlgTabBase::setCurrentTabWidget(QWidget* page)
{
    tabs->setCurrentWidget(page);
}

void DlgTabBase::nascondiOpzioniTabPreferito()
{
    if (paginaPreferiti)
        paginaPreferiti->NascondiGroupBoxOpzioni();
}

QString DlgTabBase::NomePreferito(const QString& id) const
{
    if (id != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        return id;
    return paginaPreferiti ? paginaPreferiti->NomePreferitoDefault()
                           : QString(AppText(AppText::PREFERITI_COMPOSIZIONE, -1));
}

bool DlgTabBase::validatePage(int index, bool mostraPagina)
{
    TabWidgetBase* pagina = page(index);
    if (!pagina || pagina->ValuesValid())
        return true;
    if (mostraPagina) {
        // The last page index stays: the next change validates the page
        // that was shown before.
        const bool bloccati = tabs->blockSignals(true);
        tabs->setCurrentIndex(index);
        tabs->blockSignals(bloccati);
    }
    pagina->MostraErrori(this);
    return false;
}

void DlgTabBase::accept()
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (!validatePage(i, true))
            return;
    }
    leggiDatiDialog();
    if (paginaPreferiti) {
        paginaPreferiti->SetLastTabIndex(currentTabIndex());
        paginaPreferiti->SalvaParametriPreferito();
        paginaPreferiti->SalvaPreferiti();
    }
    DlgBase::accept();
}

void DlgTabBase::leggiDatiDialog()
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (TabWidgetBase* pagina = page(i))
            pagina->LeggiDatiDialog();
    }
    completaDatiLeggiDialog();
}

void DlgTabBase::completaDatiLeggiDialog() { }

void DlgTabBase::inizializzaDatiAggiornaDialog() { }

void DlgTabBase::aggiornaDatiDialog()
{
    inizializzaDatiAggiornaDialog();
    for (int i = 0; i < tabs->count(); ++i) {
        if (TabWidgetBase* pagina = page(i))
            pagina->AggiornaDatiDialog();
    }
    AggiornaComboBoxPreferiti();
    AggiornaSoloLettura();
}

void DlgTabBase::AggiornaComboBoxPreferiti()
{
    if (riga && paginaPreferiti)
        riga->aggiorna(*paginaPreferiti);
}

void DlgTabBase::AggiornaSoloLettura()
{
    const bool soloLettura = paginaPreferiti && paginaPreferiti->SoloLettura();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i) != paginaPreferiti)
            tabs->widget(i)->setEnabled(!soloLettura);
    }
}

void DlgTabBase::buttonClicked(QAbstractButton* button)
{
    if (!paginaPreferiti || buttons->standardButton(button) != QDialogButtonBox::Apply)
        return;
    leggiDatiDialog();
    paginaPreferiti->SalvaParametriPreferito();
    paginaPreferiti->SalvaPreferiti();
    AggiornaComboBoxPreferiti();
    emit applicaClicked();
}

void DlgTabBase::currentTabChanged(int index)
{
    if (adding)
        return;
    // Leaving an invalid page shows its message but does not undo the change.
    if (lastTabIndex != -1)
        validatePage(lastTabIndex, false);
    if (paginaPreferiti && tabs->widget(index) != paginaPreferiti)
        AggiornaSoloLettura();
    lastTabIndex = index;
}

void DlgTabBase::currentFavoritoChanged(int row)
{
    if (!paginaPreferiti || !riga)
        return;
    const QString key = riga->model()->kivGetKey(row);
    if (key.isEmpty())
        return;
    leggiDatiDialog();
    paginaPreferiti->SalvaParametriPreferito();
    paginaPreferiti->CaricaPreferito(key);
}

void DlgTabBase::showEvent(QShowEvent* event)
{
    setWindowTitle(GetDlgTitle());
    int larghezza = 0;
    for (int i = 0; i < tabs->tabBar()->count(); ++i)
        larghezza += tabs->tabBar()->tabRect(i).width();
    larghezza += style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this)
        + style()->pixelMetric(QStyle::PM_TabBarTabOverlap, nullptr, this)
        + style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    if (minimumWidth() < larghezza)
        setMinimumWidth(larghezza);
    DlgBase::showEvent(event);
}

void DlgTabBase::createDocImage()
{
    ScreenCapture capture;
    QWidget* corrente = tabs->currentWidget();
    capture.createDocImageDialog(this,
        corrente ? QString::fromLatin1(corrente->metaObject()->className()) : className(), true);
}

void DlgTabBase::helpRequested()
{
    QWidget* corrente = tabs->currentWidget();
    HelpMgr::ShowTopic(className() + QStringLiteral("::")
        + (corrente ? QString::fromLatin1(corrente->metaObject()->className()) : QString()));
}
