#pragma once

#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/filtri/menuaddonsresource.h"

#include <QSharedPointer>

class ActionPreferiti;
class ContDoppia;
class DatiContribuente;
class QAction;
class ReportIvaItaliaCreator;

// The Italy menu of a double-entry document window: the journal book and,
// in books with VAT, the VAT registers with the settlement, the customer
// and supplier totals and their VAT-rate summary, each after its settings
// dialog and in the print preview, and the taxpayer data that heads them.
// The Italian entries keep their Italian names in every language. GUI
// thread only.
class MenuAddonsItalia : public MenuAddonsResource
{
    Q_OBJECT

public:
    MenuAddonsItalia(KivDataWindow* window, QWidget* parent);
    ~MenuAddonsItalia() override;

    // A double-entry book only.
    bool IsCompatible() override;

    // Null until a rebuild made them; a rebuild replaces them.
    QAction* actionRegistriIva = nullptr;
    QMenu* menuClientiFornitori = nullptr;
    QAction* actionCFTotali = nullptr;
    QAction* actionCFDettaglio = nullptr;
    QAction* actionDatiContribuente = nullptr;
    ActionPreferiti* actionLibroGiornale = nullptr;

public slots:
    void AggiornaMenu() override;
    void retranslateUi();
    // False when the document is no double-entry book or the person
    // cancels the dialog.
    bool ReportIvaItaliaRegistriIva();
    bool ReportIvaItaliaCFTotali();
    bool ReportIvaItaliaCFDettaglio();
    bool ReportIvaItaliaDatiContribuente();
    // The journal book of favourite `nomePreferito` as a read-only table of
    // the window; with the dialog flag its settings come first. False
    // without a double-entry book, when cancelled or when no journal could
    // be made.
    bool ReportIvaItaliaLibroGiornale(QString nomePreferito, KivDataWindow::VisualizzaFlags flag);

private:
    ContDoppia* contDoppia() const;
    void rimuoviVoci();
    // The stored taxpayer data, or the defaults.
    QSharedPointer<DatiContribuente> caricaDatiContribuente(ContDoppia* motore) const;
    bool mostraReport(QSharedPointer<ReportIvaItaliaCreator> creator);
};
