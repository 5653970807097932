#include "ui/kiv80.h"

#include "base/cprogrversion.h"
#include "ui/kdwindowmangager.h"

#include <QMdiArea>

kiv80::kiv80(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setWindowTitle(CProgrVersion::GetCaptionName());
}

kiv80::~kiv80() = default;

void kiv80::createUi()
{
    if (m_area)
        return;
    m_area = new QMdiArea(this);
    m_area->setViewMode(QMdiArea::TabbedView);
    setCentralWidget(m_area);
    m_windowManager = new KDWindowMangager(m_area, this);
    resize(1024, 720);
}

// The start page does not exist yet.
void kiv80::showStartPageWindow(bool maximised)
{
    Q_UNUSED(maximised)
}

void kiv80::open(const QString& path)
{
    Q_UNUSED(path)
}

void kiv80::showKivCartella(KivCartella* document)
{
    if (document && m_windowManager)
        m_windowManager->showKivWindow(document);
}
