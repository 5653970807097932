#pragma once

#include <QObject>

class KivCartella;
class QMdiArea;

// The manager of the document windows inside the main window's document area.
class KDWindowMangager : public QObject
{
    Q_OBJECT

public:
    KDWindowMangager(QMdiArea* area, QObject* parent);

    QMdiArea* area() const { return m_area; }
    // Activates the document's window, or opens one; nothing for null.
    void showKivWindow(KivCartella* document);

public slots:
    // Rebuilds the display of every document window after a settings change.
    void RifareVisualizzazione();

private:
    QMdiArea* m_area;
};
