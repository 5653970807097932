// The Swiss VAT returns of the Reports menu.
#include "ui/kivapp/contbase/contabasewindow.h"

#include "base/document/datibasecartella.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/swissvat/resocontoivach2011.h"
#include "kivapp/swissvat/resocontoivachasaldo2011.h"
#include "system/langmodule.h"
#include "system/textdef.h"
#include "ui/kivapp/swissvat/resocontoivachcreator.h"

#include <QAction>
#include <QMenu>

namespace {

// Language and rounding of the document, as every opening sets them.
void prepara(ResocontoIvaChBase& report, KivCartella* cartella)
{
    // Without a current language the report keeps the locale it was built with.
    if (LangModule* lingua = cartella->LangCurrent())
        report.SetLocal(lingua->LocaleName());
    report.arrotondamento = cartella->GetDatiBase().GetArrotondaImporto();
}

} // namespace

// The actions are created without a text, so retranslateSwissVatActions has to run afterwards
// before the menu shows their titles.
void ContaBaseWindow::addSwissVatActions()
{
    riassuntoIvaChAction = reportMenu->addAction(QString());
    riassuntoIvaChAction->setObjectName(QStringLiteral("riassuntoIvaChAction"));
    connect(riassuntoIvaChAction, &QAction::triggered, this,
        &ContaBaseWindow::RiassuntoIvaCHVisualizza);
    riassuntoIvaChASaldoAction = reportMenu->addAction(QString());
    riassuntoIvaChASaldoAction->setObjectName(QStringLiteral("riassuntoIvaChASaldoAction"));
    connect(riassuntoIvaChASaldoAction, &QAction::triggered, this,
        &ContaBaseWindow::RiassuntoIvaCHASaldoVisualizza);
}

void ContaBaseWindow::retranslateSwissVatActions()
{
    // The title comes from a temporary report built without an engine, which serves just to give
    // its description. The menu and the report therefore share one wording.
    if (riassuntoIvaChAction)
        riassuntoIvaChAction->setText(
            ResocontoIvaCh2011(nullptr).GetDescrizioneReport() + QStringLiteral("..."));
    if (riassuntoIvaChASaldoAction)
        riassuntoIvaChASaldoAction->setText(
            ResocontoIvaChASaldo2011(nullptr).GetDescrizioneReport() + QStringLiteral("..."));
}

// Needs both the engine and the document. Language and rounding are set on the report before the
// creator gets it, so they are in place when ShowReport starts.
bool ContaBaseWindow::RiassuntoIvaCHVisualizza()
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    // A file without VAT codes gets the form with nothing in it.
    auto report = std::make_shared<ResocontoIvaCh2011>(motore);
    prepara(*report, cartella);
    auto preferiti = QSharedPointer<IPreferiti>::create(
        cartella, report->GetIdReport(), report->GetDescrizioneReport());
    return ShowReport(QSharedPointer<IReportCreator>(new ResocontoIvaChCreator(report)),
        preferiti, QString(), VisualizzaConDialogo);
}

// Differs from the other return in one step: the rate percentages are read from the VAT code table
// first, and no report opens unless that succeeds.
bool ContaBaseWindow::RiassuntoIvaCHASaldoVisualizza()
{
    ContBase* motore = GetContBase();
    KivCartella* cartella = GetKivCartella();
    if (!motore || !cartella)
        return false;
    auto report = std::make_shared<ResocontoIvaChASaldo2011>(motore);
    prepara(*report, cartella);
    TextDef errore;
    // Row and column are filled by the read below and tell the message which cell of the VAT code
    // table it belongs to.
    int riga = -1;
    int colonna = 0;
    const bool valido
        = report->LeggiPercentualiAliquoteIvaASaldo(motore->tabIvaCod, errore, riga, colonna);
    // Message and result are tested apart: a text accompanying a valid read is posted and the
    // report still opens, while an invalid read ends the method with or without a text. Without a
    // message manager the text is dropped.
    if (!errore.isEmpty() && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(errore, motore->tabIvaCod, riga, colonna);
    if (!valido)
        return false;
    auto preferiti = QSharedPointer<IPreferiti>::create(
        cartella, report->GetIdReport(), report->GetDescrizioneReport());
    return ShowReport(QSharedPointer<IReportCreator>(new ResocontoIvaChCreator(report)),
        preferiti, QString(), VisualizzaConDialogo);
}
