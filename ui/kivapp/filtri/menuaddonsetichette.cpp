#include "ui/kivapp/filtri/menuaddonsetichette.h"

#include "base/app/kivaction.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "ui/kivapp/flex/etichettecreator.h"
#include "ui/kivapp/flex/formatietichetteeditor.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tabdatiview.h"

#include <QAction>
#include <QSharedPointer>

namespace {

const QString idStampa = QStringLiteral("RubricaStampaEtichette");
const QString idFormati = QStringLiteral("RubricaFormatiEtichette");

} // namespace

MenuAddonsEtichette::MenuAddonsEtichette(KivDataWindow* window, QWidget* parent)
    : QMenu(parent)
    , finestra(window)
{
    setTitle(tr("&Labels"));
    actionStampa = addAction(tr("&Print..."));
    actionFormati = addAction(tr("&Formats..."));
    connect(actionStampa, &QAction::triggered, this, [this]() {
        if (finestra)
            finestra->PreferitiVisualizza(idStampa, QString(), KivDataWindow::VisualizzaConDialogo);
    });
    connect(actionFormati, &QAction::triggered, this, [this]() {
        if (finestra)
            finestra->PreferitiVisualizza(
                idFormati, QString(), KivDataWindow::VisualizzaConDialogo);
    });
}

bool MenuAddonsEtichette::AnteprimaEtichetta(QString nome, KivDataWindow::VisualizzaFlags flags)
{
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    KivAction* motore = cartella ? cartella->GetKivAction() : nullptr;
    if (!motore)
        return false;
    QSharedPointer<IReportCreator> creator(
        qobject_cast<IReportCreator*>(finestra->PreferitiGetEditor(idStampa)));
    if (!creator)
        return false;
    QSharedPointer<IPreferiti> preferiti(new IPreferiti(motore->PreferitiGetParam(idStampa)));
    if (nome.isEmpty())
        nome = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    creator->SetParametri(*preferiti, nome);
    if (flags.testFlag(KivDataWindow::VisualizzaConDialogo)
        && !creator->ModificaPreferito(*preferiti, nome, finestra))
        return false;
    preferiti->SetPreferitoInUso(nome);
    DlgPrintPreview2::showPreview(creator, preferiti, cartella->PathCartella());
    return true;
}

bool MenuAddonsEtichette::FormatiEtichetta(QString nome, KivDataWindow::VisualizzaFlags)
{
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    KivAction* motore = cartella ? cartella->GetKivAction() : nullptr;
    if (!motore)
        return false;
    IPreferiti formati = motore->EtichetteFormati_Preferiti();
    if (nome.isEmpty())
        nome = formati.GetPreferitoDiSistema();
    FormatiEtichetteEditor editor;
    if (!editor.ModificaPreferito(formati, nome, finestra))
        return false;
    formati.Salva(true);
    return true;
}
