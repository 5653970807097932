#pragma once

#include "ui/documentwindow/kivdatawindow.h"

#include <QSharedPointer>

#include <memory>

class ContBase;
class DatiBaseCartella;
class DatiBaseConta;
class DlgContBaseImpostazioniBase;
class DlgImportaInContabilita;
class IPreferiti;
class IReportCreator;
class KDTabDati;
class Parametri_ControllaConta;
class MenuAddonsEtichette;
class SchedaConto_Parametri;

namespace Report {
class CssStyleSheet;
class DocumentNode;
} // namespace Report

// The window of accounting documents, base of the double-entry and
// income-expense windows: recheck and recalculate run the engine's
// recalculations; its Reports menu shows the statements of the books in the
// print preview and the account cards, journal and VAT summary as tables of
// the file. GUI thread only.
class ContaBaseWindow : public KivDataWindow
{
    Q_OBJECT

public:
    ContaBaseWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());

    // Null without document or for an engine of another kind.
    ContBase* GetContBase() const;
    // The enhanced balance sheet of the engine from its favourite, on an A4
    // page without margins, for the export of the whole file.
    static void CreaReportEnhanced(ContBase* motore, const QString& preferito,
        Report::DocumentNode& documento, Report::CssStyleSheet& stile);
    IParametriEditor* PreferitiGetEditor(QString id) override;
    bool PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag) override;
    using KivDataWindow::PreferitiVisualizza;
    void retranslateUi() override;
    // The Labels menu while its module is on.
    void CreateAppsMenuItems() override;

    KivCartella* CreaCopiaFile() override;
    // The accounting file properties on copies of the base data, applied
    // as one undo step on OK; Cancel changes nothing.
    void ProprietaFileModifica(int setTabIndex = 0) override;

public slots:
    void RicalcolaTotali() override;
    // A full recalculation; with the saved options of the accounting check
    // asking for it, the whole check.
    void RicontrollaContabilita() override;
    // The accounting check with the options chosen in its dialog, which the
    // book keeps; its findings go to the message list. False on Cancel.
    bool ControllaContabilita();
    // The transactions in date order, as one undoable command.
    void OrdinaMovimentiPerData();
    // Locks the transactions up to the date of the lock dialog, then
    // recalculates the file; false on Cancel or when the lock was refused.
    bool BloccaRegistrazioni();
    // Moves the lock back to the date of the unlock dialog, or removes it;
    // false on Cancel.
    bool SbloccaRegistrazioni();
    // The lock's state as a table of the file, after a message when the
    // lock does not verify.
    bool InfoBloccoRegistrazioni();
    // The card of the account or category in the cell; any other value
    // extracts its rows as in every table.
    void SchedaVisualizza(int dataId, int row, int ncd, QString csText) override;
    // The account cards that favourite `nome` selects; when it selects none,
    // the account at the cursor. The "Account cards" dialog comes first when
    // asked, or when neither gives an account.
    bool SchedaContoVisualizza(QString nome, VisualizzaFlags flag) override;
    // The VAT summary, after its settings, into the VAT report table.
    bool RiassuntoIvaVisualizza();
    // The Swiss VAT return of the effective or of the flat-rate method,
    // after its settings, in the print preview; false when nothing was shown.
    bool RiassuntoIvaCHVisualizza();
    bool RiassuntoIvaCHASaldoVisualizza();
    // The "Journal" table of the transactions of a period, the period
    // chosen first when asked; the book keeps the last one chosen.
    bool GiornaleVisualizza(VisualizzaFlags flag);
    // Transactions from a text file or the clipboard, with column names or
    // as income/expense lines, appended as one undoable step; false when
    // nothing was imported.
    bool ImportaInContabilita();
    // The customers' or suppliers' settings on a copy of the base data,
    // applied as one undo step on Ok; false on Cancel.
    bool Clienti_Impostazioni();
    bool Fornitori_Impostazioni();
    // The invoice list of the side, after its dialog when showDialog is set,
    // as a table of the file; a missing group is asked for first.
    bool Clienti_Estratto(int showDialog = 1);
    bool Fornitori_Estratto(int showDialog = 1);
    // The side's open invoices by account, or by due-date band.
    bool Clienti_FattureAperte();
    bool Fornitori_FattureAperte();
    bool Clienti_FattureAperteScadenza();
    // Statements and invoices laid out by the layout app chosen in their
    // dialogs, kept as favourites of the book.
    bool Clienti_StampaEstratti(QString nome, VisualizzaFlags flag);
    bool Clienti_StampaFatture(QString nome, VisualizzaFlags flag, QStringList fatture = {});
    bool Clienti_StampaRichiami(QString nome, VisualizzaFlags flag);
    bool Fornitori_FattureAperteScadenza();
    // The transactions due and not yet paid, by due date, in the due-dates
    // table of the file; false when the book has no transactions.
    bool ScadenzeVisualizza();
    // The rows of the invoice of that number, of the customer or supplier
    // whose rows carry it, as a card; a warning when no side has a group or
    // the invoice is no customer's or supplier's.
    bool SchedaFatturaVisualizza(const QString& fattura);

protected:
    // The file-properties dialog of the engine's kind over the copies.
    virtual std::unique_ptr<DlgContBaseImpostazioniBase> CreaDlgImpostazioniBase(
        DatiBaseCartella& datiBase, DatiBaseConta& datiConta, ContBase& motore);
    // The accounting export, with the parts computed for it.
    std::unique_ptr<ConvertToBase> CreaEsportazione(int tipo) override;
    // Loads favourite `nome` into the creator, lets the user edit it first
    // when asked (a cancelled dialog ends the command), and hands both to the
    // print preview; false when nothing was shown.
    bool ShowReport(QSharedPointer<IReportCreator> creator, QSharedPointer<IPreferiti> preferiti,
        QString nome, VisualizzaFlags flag);

    // The document's own type, then the accounting types the engines
    // convert it into; a double-entry book does not become a cash book.
    ListaContCampo ConvertiFile_Tipi() const override;
    // The statements of each kind of book come first in the Reports menu.
    void addStatementAction(QAction* action);
    // Shows a document made by a command, such as the new year's file, in a
    // window of its own and gives back the command's reference.
    static void showNewDocument(KivCartella* nuova);

    QMenu* reportMenu = nullptr;
    // The commands of the accounting year, such as a new year's file.
    QMenu* accountingMenu = nullptr;
    // Null until the Labels module was on.
    MenuAddonsEtichette* menuEtichette = nullptr;

private:
    // The options of the accounting check the book keeps, else the defaults.
    Parametri_ControllaConta opzioniControllo() const;
    // Shows the cards of the listed accounts; false when none was made.
    bool showCards(SchedaConto_Parametri parametri, const QStringList& conti);
    // The account or category that the current cell names, or empty.
    QString accountAtCursor() const;
    // The imports of accounts, exchange rates, VAT codes and other books'
    // transactions that this book allows, and one of them run.
    void addImportKinds(DlgImportaInContabilita& scelta) const;
    bool importOtherKind(int tipo);
    // The import apps of the tables this book has, and one of them run.
    void addImportApps(DlgImportaInContabilita& scelta) const;
    bool importWithApp(const QString& path);
    // The Swiss VAT returns, after the VAT report.
    void addSwissVatActions();
    void retranslateSwissVatActions();
    // The Customers and Suppliers menus of the Accounting menu.
    void addCustomerSupplierMenus();
    void retranslateCustomerSupplierMenus();
    bool impostazioni(bool fornitori);
    bool estratto(bool fornitori, int showDialog);
    bool fattureAperte(bool fornitori, bool perScadenza);
    // False when the side has no group and the user cancels; Yes opens the
    // settings first.
    bool chiediGruppo(bool fornitori);
    void showInvoiceTable(KDTabDati* tabella, bool fornitori);

    QAction* statementsEnd = nullptr;
    QAction* schedaContoAction = nullptr;
    QAction* giornaleAction = nullptr;
    QAction* riassuntoIvaAction = nullptr;
    QAction* riassuntoIvaChAction = nullptr;
    QAction* riassuntoIvaChASaldoAction = nullptr;
    QAction* importaAction = nullptr;
    QAction* controllaAction = nullptr;
    QAction* ordinaDataAction = nullptr;
    QAction* bloccaAction = nullptr;
    QAction* sbloccaAction = nullptr;
    QAction* infoBloccoAction = nullptr;
    // The choices of the last import, offered again.
    int importaTipo = 1;
    bool importaDaClipboard = false;
    bool importaUtf8 = true;
    QString importaApp;
    struct SideMenu
    {
        QMenu* menu = nullptr;
        QAction* impostazioni = nullptr;
        QAction* fatture = nullptr;
        QAction* aperte = nullptr;
        QAction* scadenze = nullptr;
        QAction* stampaEstratti = nullptr;
        QAction* stampaFatture = nullptr;
        QAction* stampaRichiami = nullptr;
    };
    SideMenu clientiMenu;
    SideMenu fornitoriMenu;
    QAction* scadenzeAction = nullptr;
};
