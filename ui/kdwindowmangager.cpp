#include "ui/kdwindowmangager.h"

#include <QMdiArea>

KDWindowMangager::KDWindowMangager(QMdiArea* area, QObject* parent)
    : IWindowManager(parent)
    , m_area(area)
{
}

// Documents have no windows yet.
void KDWindowMangager::showKivWindow(KivCartella* document)
{
    Q_UNUSED(document)
}

void KDWindowMangager::RifareVisualizzazione() { }
