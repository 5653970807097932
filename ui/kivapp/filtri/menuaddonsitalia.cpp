#include "ui/kivapp/filtri/menuaddonsitalia.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "ui/kivapp/reportivaitalia/dlgivaitaliadaticontribuente.h"
#include "ui/kivapp/reportivaitalia/reportivaitaliacreator.h"
#include "ui/kivdatawindow.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>

MenuAddonsItalia::MenuAddonsItalia(KivDataWindow* window, QWidget* parent)
    : QMenu(parent)
    , finestra(window)
{
    setObjectName(QStringLiteral("menuAddonsItalia"));
    setTitle(tr("Italy"));
    // The Italian printouts keep their Italian names in every language.
    actionRegistriIva = addAction(QStringLiteral("&Registri iva..."));
    menuClientiFornitori = addMenu(QStringLiteral("&Clienti/fornitori"));
    actionCFTotali = menuClientiFornitori->addAction(QStringLiteral("&Totali..."));
    actionCFDettaglio
        = menuClientiFornitori->addAction(QStringLiteral("Riepilo&go aliquote IVA..."));
    actionDatiContribuente = addAction(QStringLiteral("&Dati contribuente..."));
    connect(actionRegistriIva, &QAction::triggered, this,
        &MenuAddonsItalia::ReportIvaItaliaRegistriIva);
    connect(actionCFTotali, &QAction::triggered, this, &MenuAddonsItalia::ReportIvaItaliaCFTotali);
    connect(actionCFDettaglio, &QAction::triggered, this,
        &MenuAddonsItalia::ReportIvaItaliaCFDettaglio);
    connect(actionDatiContribuente, &QAction::triggered, this,
        &MenuAddonsItalia::ReportIvaItaliaDatiContribuente);
}

ContDoppia* MenuAddonsItalia::contDoppia() const
{
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    return cartella ? qobject_cast<ContDoppia*>(cartella->GetKivAction()) : nullptr;
}

QSharedPointer<DatiContribuente> MenuAddonsItalia::caricaDatiContribuente(ContDoppia* motore) const
{
    auto dati = QSharedPointer<DatiContribuente>::create();
    IPreferiti preferiti(motore->GetCartella(), QString::fromLatin1(DatiContribuente::ID_PREFERITI),
        QString::fromLatin1(DatiContribuente::DESCRIZIONE_PREFERITI));
    preferiti.GetParametriPreferito(QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT), *dati);
    return dati;
}

bool MenuAddonsItalia::mostraReport(QSharedPointer<ReportIvaItaliaCreator> creator)
{
    KivCartella* cartella = creator->contabilita ? creator->contabilita->GetCartella() : nullptr;
    if (!cartella)
        return false;
    QSharedPointer<IPreferiti> preferiti(
        new IPreferiti(cartella, creator->GetIdPreferiti(), creator->GetDescrizionePreferiti()));
    QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    creator->SetParametri(*preferiti, id);
    if (!creator->ModificaPreferito(*preferiti, id, finestra))
        return false;
    preferiti->SetPreferitoInUso(id);
    DlgPrintPreview2::showPreview(creator, preferiti, cartella->PathCartella());
    return true;
}

bool MenuAddonsItalia::ReportIvaItaliaRegistriIva()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    return mostraReport(QSharedPointer<ReportIvaItaliaCreator>(
        new RegistriIvaItalia_Creator(motore, caricaDatiContribuente(motore))));
}

bool MenuAddonsItalia::ReportIvaItaliaCFTotali()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    return mostraReport(QSharedPointer<ReportIvaItaliaCreator>(
        new ClientiFornitoriItalia_Totali_Creator(motore, caricaDatiContribuente(motore))));
}

bool MenuAddonsItalia::ReportIvaItaliaCFDettaglio()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    return mostraReport(QSharedPointer<ReportIvaItaliaCreator>(
        new ClientiFornitoriItalia_Dettaglio_Creator(motore, caricaDatiContribuente(motore))));
}

bool MenuAddonsItalia::ReportIvaItaliaDatiContribuente()
{
    ContDoppia* motore = contDoppia();
    if (!motore)
        return false;
    DatiContribuente dati;
    IPreferiti preferiti(motore->GetCartella(), QString::fromLatin1(DatiContribuente::ID_PREFERITI),
        QString::fromLatin1(DatiContribuente::DESCRIZIONE_PREFERITI));
    const QString id = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
    preferiti.GetParametriPreferito(id, dati);
    DlgIvaItaliaDatiContribuente dialogo(motore, dati, finestra);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    preferiti.SetLastPageIndex(dialogo.currentTabIndex());
    preferiti.SetParametriPreferito(id, dati);
    return preferiti.Salva(true);
}
