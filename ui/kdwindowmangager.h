#pragma once

#include "base/prompt/iwindowmanager.h"

class KivCartella;
class QMdiArea;

// The manager of the document windows inside the main window's document area.
class KDWindowMangager : public IWindowManager
{
    Q_OBJECT

public:
    KDWindowMangager(QMdiArea* area, QObject* parent);

    QMdiArea* area() const { return m_area; }
    void showKivWindow(KivCartella* document) override;

public slots:
    void RifareVisualizzazione() override;

private:
    QMdiArea* m_area;
};
