#include "ui/mainwindow/screenfit.h"

#include <QApplication>
#include <QFont>
#include <QScreen>

namespace {

constexpr int kLargestSmallWidth = 1199;
constexpr int kSmallScreenPointSize = 12;

} // namespace

void ScreenFit::verifyScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        fitToWidth(screen->geometry().width());
}

void ScreenFit::fitToWidth(int screenWidth)
{
    QFont font = QApplication::font();
    const bool small = screenWidth <= kLargestSmallWidth;
    qApp->setProperty("isSmallScreen", small);
    if (small)
        font.setPointSize(kSmallScreenPointSize);
    QApplication::setFont(font);
}
