#include "ui/dialogs/dlgpages.h"

#include "base/document/ipreferiti.h"
#include "base/services/apptext.h"
#include "base/values/kivpairmodel.h"
#include "portal/helpmgr.h"
#include "ui/dialogs/dlgtabbase.h"
#include "ui/dialogs/dlgtreetabbase.h"
#include "ui/dialogs/docimagecapture.h"
#include "ui/dialogs/rigapreferiti.h"
#include "ui/dialogs/tabpreferito.h"
#include "ui/widgets/kivcombobox.h"

#include <QDialogButtonBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

template<class Dialog, class Pages>
DlgPages<Dialog, Pages>::DlgPages(Dialog* dialog, Pages* pages)
    : dialog(dialog)
    , pages(pages)
{
    buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, dialog);
    layout = new QVBoxLayout(dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &Dialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &Dialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog, &Dialog::helpRequested);
    QObject::connect(buttons, &QDialogButtonBox::clicked, dialog, &Dialog::buttonClicked);
    QObject::connect(pages, &Pages::currentChanged, dialog, &Dialog::currentTabChanged);
}

template<class Dialog, class Pages>
TabWidgetBase* DlgPages<Dialog, Pages>::page(int index) const
{
    return qobject_cast<TabWidgetBase*>(pages->widget(index));
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::addTab(TabWidgetBase* page)
{
    if (page)
        dialog->addTab(page, page->windowTitle());
}

template<class Dialog, class Pages>
TabPreferito* DlgPages<Dialog, Pages>::creaPaginaPreferiti(
    IPreferiti& store, const QString& id, ParametriDlgXML& record, const char* context)
{
    if (paginaPreferiti)
        return nullptr;
    riga = new RigaPreferiti(layout, dialog, context);
    QObject::connect(riga->combo(), qOverload<int>(&QComboBox::activated), dialog,
        &Dialog::currentFavoritoChanged);
    paginaPreferiti = new TabPreferito(store, id, record, dialog);
    QObject::connect(paginaPreferiti, &TabPreferito::favoritoReimpostato, dialog,
        &Dialog::aggiornaDatiDialog);
    QObject::connect(paginaPreferiti, &TabPreferito::leggiDatiDialogRequest, dialog,
        &Dialog::leggiDatiDialog);
    return paginaPreferiti;
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::addApply()
{
    buttons->setStandardButtons(buttons->standardButtons() | QDialogButtonBox::Apply);
}

template<class Dialog, class Pages>
int DlgPages<Dialog, Pages>::currentTabIndex() const
{
    if (paginaPreferiti && pages->currentWidget() == paginaPreferiti)
        return -1;
    return pages->currentIndex();
}

template<class Dialog, class Pages>
QString DlgPages<Dialog, Pages>::GetIdPreferito() const
{
    return paginaPreferiti ? paginaPreferiti->IdPreferitoCorrente() : QString();
}

template<class Dialog, class Pages>
QString DlgPages<Dialog, Pages>::NomePreferito(const QString& id) const
{
    if (id != QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT))
        return id;
    return paginaPreferiti ? paginaPreferiti->NomePreferitoDefault()
                           : QString(AppText(AppText::PREFERITI_COMPOSIZIONE, -1));
}

template<class Dialog, class Pages>
bool DlgPages<Dialog, Pages>::validatePage(int index, bool mostraPagina)
{
    TabWidgetBase* pagina = page(index);
    if (!pagina || pagina->ValuesValid())
        return true;
    if (mostraPagina) {
        // The last page index stays: the next change validates the page
        // that was shown before.
        const bool bloccati = pages->blockSignals(true);
        pages->setCurrentIndex(index);
        pages->blockSignals(bloccati);
    }
    pagina->MostraErrori(dialog);
    return false;
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::accept()
{
    for (int i = 0; i < pages->count(); ++i) {
        if (!validatePage(i, true))
            return;
    }
    dialog->leggiDatiDialog();
    if (paginaPreferiti) {
        paginaPreferiti->SetLastTabIndex(dialog->currentTabIndex());
        paginaPreferiti->SalvaParametriPreferito();
        paginaPreferiti->SalvaPreferiti();
    }
    dialog->DlgBase::accept();
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::leggiDatiDialog()
{
    for (int i = 0; i < pages->count(); ++i) {
        if (TabWidgetBase* pagina = page(i))
            pagina->LeggiDatiDialog();
    }
    dialog->completaDatiLeggiDialog();
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::aggiornaDatiDialog()
{
    dialog->inizializzaDatiAggiornaDialog();
    for (int i = 0; i < pages->count(); ++i) {
        if (TabWidgetBase* pagina = page(i))
            pagina->AggiornaDatiDialog();
    }
    dialog->AggiornaComboBoxPreferiti();
    dialog->AggiornaSoloLettura();
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::AggiornaComboBoxPreferiti()
{
    if (riga && paginaPreferiti)
        riga->aggiorna(*paginaPreferiti);
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::AggiornaSoloLettura()
{
    const bool soloLettura = paginaPreferiti && paginaPreferiti->SoloLettura();
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->widget(i) != paginaPreferiti)
            pages->widget(i)->setEnabled(!soloLettura);
    }
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::buttonClicked(QAbstractButton* button)
{
    if (!paginaPreferiti || buttons->standardButton(button) != QDialogButtonBox::Apply)
        return;
    dialog->leggiDatiDialog();
    paginaPreferiti->SalvaParametriPreferito();
    paginaPreferiti->SalvaPreferiti();
    dialog->AggiornaComboBoxPreferiti();
    emit dialog->applicaClicked();
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::currentTabChanged(int index)
{
    if (adding)
        return;
    // Leaving an invalid page shows its message but does not undo the change.
    if (lastTabIndex != -1)
        validatePage(lastTabIndex, false);
    if (paginaPreferiti && pages->widget(index) != paginaPreferiti)
        dialog->AggiornaSoloLettura();
    lastTabIndex = index;
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::currentFavoritoChanged(int row)
{
    if (!paginaPreferiti || !riga)
        return;
    const QString key = riga->model()->kivGetKey(row);
    if (key.isEmpty())
        return;
    dialog->leggiDatiDialog();
    paginaPreferiti->SalvaParametriPreferito();
    paginaPreferiti->CaricaPreferito(key);
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::createDocImage()
{
    QWidget* corrente = pages->currentWidget();
    DocImageCapture::capture(dialog,
        corrente ? QString::fromLatin1(corrente->metaObject()->className()) : dialog->className(),
        true);
}

template<class Dialog, class Pages>
void DlgPages<Dialog, Pages>::helpRequested()
{
    QWidget* corrente = pages->currentWidget();
    HelpMgr::ShowTopic(dialog->className() + QStringLiteral("::")
        + (corrente ? QString::fromLatin1(corrente->metaObject()->className()) : QString()));
}

template class DlgPages<DlgTabBase, QTabWidget>;
template class DlgPages<DlgTreeTabBase, QStackedWidget>;
