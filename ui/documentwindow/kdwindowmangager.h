#pragma once

#include "base/services/iwindowmanager.h"
#include "ui/documentwindow/kivdatawindow.h"

#include <QList>
#include <QMdiArea>
#include <QPointer>

#include <functional>

class KivAction;
class KivCartella;
class ContaBaseWindow;
class QMdiSubWindow;

// The manager of the document windows inside the main window's document
// area: it creates the window class that fits a document's engine, finds,
// lists, cycles, places, numbers and closes the windows. Sub-windows that
// hold no document window are skipped by everything that lists windows.
// GUI thread only.
class KDWindowMangager : public IWindowManager
{
    Q_OBJECT

public:
    // The rows of the engine-to-window table, in the order they are tried;
    // the flexible types' own windows come before the generic one.
    enum OrdineFinestra {
        FinestraDoppia = 1,
        FinestraCassa,
        FinestraCambi,
        FinestraProsp,
        FinestraXbrlProsp,
        FinestraPayroll,
        FinestraFGeneral,
        FinestraFTimesheet,
        FinestraFBiblio,
        FinestraFContacts,
        FinestraFCsvEditor,
        FinestraFFileListing,
        FinestraFInventory,
        FinestraInvoices,
        FinestraFAssets,
        FinestraFlex,
        FinestraQtTsFiles,
    };
    using MotoreAdatto = std::function<bool(KivAction*)>;
    using CreaFinestra = std::function<KivDataWindow*(KivCartella*, QWidget*)>;

    // Window classes live above the engines: each is registered once at
    // start-up for the engines it fits. An engine that no registered row
    // fits gets a plain KivDataWindow. A second registration of a row
    // replaces the first.
    static void RegistraFinestra(OrdineFinestra ordine, MotoreAdatto adatto, CreaFinestra crea);
    // The accounting windows stand above the window manager too: the program
    // sets at start-up how a window is taken as one. Until then no window is.
    using ContaWindowCast = ContaBaseWindow* (*)(KivDataWindow* window);
    static void SetContaWindowCast(ContaWindowCast cast);

    KDWindowMangager(QMdiArea* area, QObject* parent);

    QMdiArea* area() const { return m_area; }

    // The window that fits the document's engine, not yet in the area.
    static KivDataWindow* creaFinestraPerMotore(KivCartella* document, QWidget* parent);

    KivDataWindow* findKivWindow(KivCartella* document) const;
    QObject* findKivWindowOf(KivCartella* document) const override;
    bool showDataUnitInWindow(
        KivCartella* document, int dataId, int nrRiga = -1, int ncd = 0) override;
    KivDataWindow* currentKivWindow() const;
    ContaBaseWindow* currentContaWindow() const;
    QList<KivDataWindow*> listKivWindows(
        QMdiArea::WindowOrder order = QMdiArea::CreationOrder) const;
    QList<KivDataWindow*> listKivWindows(
        KivCartella* document, QMdiArea::WindowOrder order = QMdiArea::CreationOrder) const;
    void closeAllKivWindows();
    void closeCurrentKivWindows();
    void updateWindowsIndex(KivCartella* document);
    KivCartella* activeDocument() const override;

public slots:
    KivDataWindow* createNewKivWindow(KivCartella* document);
    KivDataWindow* showKivWindow(KivCartella* document) override;
    KivDataWindow* showKivWindow(
        KivCartella* document, int dataId, int nrRiga = -1, int ncd = 0) override;
    void setCurrentKivWindow(QWidget* window);
    void activateNextKivWindow();
    void activatePreviousKivWindow();
    void RifareVisualizzazione() override;
    void RifareZoom();

signals:
    void kivWindowCreated(KivDataWindow* window);
    void subWindowActivated(QMdiSubWindow* subWindow);

private slots:
    void activeSubWindowChanged(QMdiSubWindow* subWindow);

private:
    // Held by the document manager: only such a document gets a window.
    bool isOpen(KivCartella* document) const;

    QPointer<QMdiArea> m_area;
    // Compared only, never followed: the document may be gone.
    KivCartella* lastDocument = nullptr;
    int cascadeOffset = 0;
};
