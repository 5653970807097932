#pragma once

#include <QObject>

class KivCartella;

// What engines and the application core ask of the document windows; the
// user interface implements it, so they need no widgets. A QObject so that
// the program-wide services hold it weakly.
class IWindowManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Activates the document's window, or opens one; the window, null for a
    // document that is not open.
    virtual QObject* showKivWindow(KivCartella* document) = 0;
    // The same, then shows the table and, for a row not negative, the cell.
    virtual QObject* showKivWindow(KivCartella* document, int dataId, int nrRiga = -1, int ncd = 0)
        = 0;

    // The first window that shows the document; null when none does. Opens
    // and activates nothing.
    virtual QObject* findKivWindowOf(KivCartella* document) const = 0;
    // In the first window that shows the document, activates or adds the
    // table's tab, leaving the windows' order as it is; false when no window
    // shows the document. A manager without windows shows nothing.
    virtual bool showDataUnitInWindow(KivCartella* document, int dataId, int nrRiga = -1, int ncd = 0)
    {
        Q_UNUSED(document)
        Q_UNUSED(dataId)
        Q_UNUSED(nrRiga)
        Q_UNUSED(ncd)
        return false;
    }

    // The document of the active document window; null when none is active.
    virtual KivCartella* activeDocument() const { return nullptr; }

public slots:
    // Rebuilds the display of every document window after a settings change.
    virtual void RifareVisualizzazione() = 0;
};
