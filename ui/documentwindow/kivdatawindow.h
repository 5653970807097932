#pragma once

#include "base/document/marksdetails.h"

#include <QFlags>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>

class ActionPreferiti;
class ConvertToBase;
class IParametriEditor;
class InfoMessages;
class KDTabDati;
class KivAction;
class KivCartella;
class KivDataUnit;
class KivLineEdit;
class KivTabWidget;
class KivUnitView;
class ListaContCampo;
class QAction;
class QMenu;
class QSpacerItem;
class QVBoxLayout;
class StruFindReplace;
class TabDatiView;

// The window of one open document inside the main window's document area:
// one tab per visible table, following the document's tables, and the
// receiver of every document command of the main window, as virtual
// operations that the windows of the document types replace. It holds one
// reference on its document for its whole life. Commands that need a
// document, an engine or a current view end with a neutral result when one
// is missing. GUI thread only.
class KivDataWindow : public QWidget
{
    Q_OBJECT

public:
    enum VisualizzaFlag {
        VisualizzaConDialogo = 1,
        VisualizzaDaPreferito = 2,
    };
    Q_DECLARE_FLAGS(VisualizzaFlags, VisualizzaFlag)

    // The placement keys in the document's system keys.
    static const QString SysKeySection;
    static const QString SysKeyGroup;

    KivDataWindow(
        KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~KivDataWindow() override;

    KivCartella* GetKivCartella() const { return cartella; }
    KivTabWidget* tabWidget() const { return tabs; }

    TabDatiView* ShowKivDataUnit(KDTabDati* tabDati, int row = -1, int ncd = 0);
    // Only a unit of kind table is shown.
    TabDatiView* ShowKivDataUnit(KivDataUnit* du, int row = -1, int ncd = 0);
    TabDatiView* AggiungiTabDatiView(KDTabDati* tabDati, int position, int row, int ncd);
    TabDatiView* CurrentTabDatiView() const;
    KivUnitView* CurrentKivUnitView() const;
    KivAction* GetKivAction() const;
    QAction* GetWindowListAction() const { return windowListAction; }
    int GetWindowIndex() const { return windowIndex; }
    void SetWindowIndex(int index);
    void CheckActivation();
    bool IsCurrentPosition(int dataId, int row, int ncd) const;
    bool IsInCurrentSelection(int dataId, int row, int ncd) const;
    int GetCurrentStile() const;

    virtual void retranslateUi();
    virtual QList<QMenu*> GetAddonsMenuItems() { return addonsMenuItems; }
    virtual QList<QMenu*> GetApplicationMenus() { return applicationMenus; }
    virtual QList<QMenu*> GetDataUnitMenus();
    // The current view's Data, Edit and Format menus; null without one.
    virtual QMenu* GetDataMenu();
    virtual QMenu* GetEditMenu();
    virtual QList<QAction*> GetExportMenu() { return exportMenu; }
    virtual QMenu* GetFormatMenu();
    // False when a key is missing or unreadable; `rect` then holds what was read.
    virtual bool SysKey_GetSysKeyPlacement(bool& maximized, QRect& rect);
    virtual void SysKey_SetSysKeyConValoriVariabili();
    virtual void SysKey_SetVaribiliConValoriSysKey() { }

public slots:
    TabDatiView* ShowKivDataUnit(int dataID, int row = -1, int ncd = 0);
    void AggiornaTabelle();
    void RimuoviKivDataUnit(KivDataUnit* du);
    void RimuoviKivDataUnit();
    void AboutToActivate();
    void AggiornaTabHeaders();
    void AggiornaWindowTitle();
    void RifareVisualizzazione();
    void RifareZoom();
    void handleGotoTab(bool next);
    // Room at the bottom for an on-screen keyboard of that height; the
    // current cell stays in sight.
    void SoftwareKeyboardChanged(int height);
    void notImplemented();
    // The main window's edit bar, lent to the window that is current: the
    // current table view shows and edits its cell in it.
    void setEditBarElements(KivLineEdit* textEdit);
    void resetEditBarElements();
    void AggiornaEditBar();
    void setVisible(bool visible) override;

    virtual void AggiornaActions();
    virtual void AggiornaViewActions() { }
    virtual void AggiungiFunzionalita();
    virtual void AggiornaSaldiApertura() { }
    virtual void ApriCartella();
    virtual KivCartella* ConvertiFile();
    // A copy of the document with one reference for the caller, or null.
    virtual KivCartella* CreaCopiaFile() { return nullptr; }
    Q_INVOKABLE virtual bool EseguiApps(QString appsFilePath);
    // Runs the script file at the path for this window, installed or not.
    Q_INVOKABLE bool EseguiScript(QString scriptFilePath);
    virtual bool EsportaFile(QString nomePreferito, int tipo, VisualizzaFlags flag);
    bool EsportaFileExcel(QString nomePreferito, VisualizzaFlags flag);
    bool EsportaFileHtml(QString nomePreferito, VisualizzaFlags flag);
    bool EsportaFileJCsv(QString nomePreferito, VisualizzaFlags flag);
    bool EsportaFileXml(QString nomePreferito, VisualizzaFlags flag);
    bool EsportaFilePdf(QString nomePreferito, VisualizzaFlags flag);
    bool EsportaFileOds(QString nomePreferito, VisualizzaFlags flag);
    virtual void EsportaFilePdf() { }
    virtual void FileInfoVisualizza();
    virtual void InviaFilePerMail();
    virtual void ProprietaFileModifica(int setTabIndex = 0);
    virtual void RicalcolaTotali() { }
    virtual void RicontrollaContabilita() { }
    virtual bool SalvaFile();
    virtual bool SalvaFileConNome();
    virtual void StileDefaultModifica() { }
    virtual void UnisciFile();
    virtual void CurrentTabChanged();
    virtual bool OpenHelp();
    virtual void Redo();
    virtual bool RedoEnabled(QString& caption);
    virtual void Undo();
    virtual bool UndoEnabled(QString& caption);
    virtual void Anteprima();
    virtual void DocInvoiceOpen(int dataId, int row, int ncd, QString csText);
    virtual void EditCopy();
    // Add row of the current table view.
    virtual void RigheAddOne();
    // Copy from above, the cell command, bold, mark colours and the next
    // marked row, on the current table view.
    virtual void CampoRiprendiDaSopra();
    virtual void EseguiMacro();
    virtual bool EseguiMacroEnabled(QString& inputText);
    virtual void EseguiMacro(QString& inputText);
    virtual void StileSetBold();
    virtual void SetMarkColor(QColor toSet, MarksDetails::colorTypes detail);
    virtual void FindNextMark();
    virtual void EditCut();
    virtual void EditPaste();
    virtual bool EstraiRigheVisualizza(
        QString idPreferito, QString nomePreferito, VisualizzaFlags flag);
    virtual bool OrdinaRigheVisualizza(
        QString idPreferito, QString nomePreferito, VisualizzaFlags flag);
    virtual void SelectAll();
    virtual void TestoFind();
    virtual void TestoFindNext();
    virtual void TestoReplace();
    // Replaces the document's find results by the matches of the current
    // table, or of every table of the window when the request asks for all
    // tables; the number of matches.
    virtual int TestoFindAll(StruFindReplace& request);
    virtual void SchedaVisualizza(int dataId, int row, int ncd, QString csText);
    virtual bool SchedaContoVisualizza(
        QString nomePreferito, VisualizzaFlags flag = VisualizzaConDialogo);
    virtual void SchedaFatturaVisualizza(int dataId, int row, int ncd, QString csText);
    virtual void FormatoPaginaModifica();
    virtual void Stampa();
    virtual void StampaInPdf();
    virtual void ListaCampiModifica();
    virtual void RecuperaInfo(InfoMessages& info);
    // A new editor owned by the caller, or null.
    virtual IParametriEditor* PreferitiGetEditor(QString id);
    virtual bool PreferitiVisualizza(QString id, QString nome);
    virtual bool PreferitiVisualizzaDaTabView(QString id, QString nome);
    virtual bool PreferitiVisualizza(QString id, QString nome, VisualizzaFlags flag);
    virtual void CreateAppsMenuItems() { }

protected slots:
    void PreferitiAggiorna(QString id, QString nome);
    void PreferitiModifica(QString id, QString nome);

signals:
    void cartellaModified();
    void currentChanged();
    void currentUnitChanged();
    void captionChanged();

protected:
    // The view's own help, else the topic "<prefix>::<the table's XML
    // name>"; false without a view.
    bool OpenHelpOfTable(const QString& prefix);
    virtual void CreateActions();
    virtual void CreateMenues();
    // The types a converted copy may take, the document's own first.
    virtual ListaContCampo ConvertiFile_Tipi() const;

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The exporter of the whole document in a format.
    virtual std::unique_ptr<ConvertToBase> CreaEsportazione(int tipo);

    QList<QMenu*> addonsMenuItems;
    QList<QMenu*> applicationMenus;
    QList<QAction*> exportMenu;

    QList<TabDatiView*> tableViews() const;

private:
    void setupForm();
    void removeTab(int index);
    void reportWriteError(const QString& nomeFile) const;
    // The question before a modified document is closed or mailed.
    QString saveQuestionText() const;

    KivCartella* cartella = nullptr;
    QPointer<KivLineEdit> editBar;
    QVBoxLayout* verticalLayout = nullptr;
    KivTabWidget* tabs = nullptr;
    QSpacerItem* bottomSpacer = nullptr;
    QAction* windowListAction = nullptr;
    QAction* exportFileAction = nullptr;
    ActionPreferiti* archiviaExcel = nullptr;
    ActionPreferiti* archiviaHtml = nullptr;
    ActionPreferiti* archiviaJCsv = nullptr;
    ActionPreferiti* archiviaXml = nullptr;
    ActionPreferiti* archiviaPdf = nullptr;
    ActionPreferiti* archiviaOds = nullptr;
    int windowIndex = 0;
    QTimer titleTimer;
    QTimer currentTimer;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KivDataWindow::VisualizzaFlags)
