#pragma once

#include <QMenu>
#include <QSharedPointer>

class ContDoppia;
class DatiContribuente;
class KivDataWindow;
class QAction;
class ReportIvaItaliaCreator;

// The Italy menu of a double-entry document window with VAT: the VAT
// registers with the settlement, the customer and supplier totals and their
// VAT-rate summary, each after its settings dialog and in the print
// preview, and the taxpayer data that heads them. GUI thread only.
class MenuAddonsItalia : public QMenu
{
    Q_OBJECT

public:
    MenuAddonsItalia(KivDataWindow* window, QWidget* parent);

    KivDataWindow* window() const { return finestra; }

    QAction* actionRegistriIva = nullptr;
    QMenu* menuClientiFornitori = nullptr;
    QAction* actionCFTotali = nullptr;
    QAction* actionCFDettaglio = nullptr;
    QAction* actionDatiContribuente = nullptr;

public slots:
    // False when the document is no double-entry book or the person
    // cancels the dialog.
    bool ReportIvaItaliaRegistriIva();
    bool ReportIvaItaliaCFTotali();
    bool ReportIvaItaliaCFDettaglio();
    bool ReportIvaItaliaDatiContribuente();

private:
    ContDoppia* contDoppia() const;
    // The stored taxpayer data, or the defaults.
    QSharedPointer<DatiContribuente> caricaDatiContribuente(ContDoppia* motore) const;
    bool mostraReport(QSharedPointer<ReportIvaItaliaCreator> creator);

    KivDataWindow* finestra;
};
