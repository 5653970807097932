/*
 * Supplies the application's resources: folders and action icons, which it passes on to
 * AppResources, and pixmaps, drawn shapes, tool-bar sizes and addresses, which it works out
 * itself. The functions are static and keep no state of their own here. A missing image or a
 * failed allocation comes back as a null pixmap.
 */
#include "base/app/pr2app.h"

#include "base/services/appresources.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QScreen>
#include <QSize>
#include <QString>

namespace {

const int kToolbarSizes[] = { 16, 24, 32, 64 };
const double kToolbarMinWidthMm = 7.5;
const int kCompilation = 1;

QImage transparentImage(int width, int height)
{
    // The new image holds uninitialised pixels until the fill. When the allocation fails it is
    // null, and the caller has to test for that.
    QImage image(width, height, QImage::Format_ARGB32);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

} // namespace

void Pr2App::SetStandardDirectoryForTest(int id, const QString& folder)
{
    AppResources::SetStandardDirectoryForTest(id, folder);
}

QString Pr2App::GetStandardDirectory(int id)
{
    return AppResources::GetStandardDirectory(id);
}

QIcon Pr2App::GetActionIcons(QLatin1String name)
{
    return AppResources::GetActionIcons(name);
}

QIcon Pr2App::GetWindowIcon()
{
    return GetActionIcons(QLatin1String("kivico"));
}

QPixmap Pr2App::GetPixmap(QLatin1String name)
{
    // Checked first: the image reader would otherwise also try the name with
    // extensions added.
    const QString file = QString(ICON_RESOURCE_PATH) + name;
    if (!QFile::exists(file))
        return QPixmap();
    return QPixmap(file, "PNG");
}

QPixmap Pr2App::GetPixmapSimpleShape(
    const simpleShapeTypes& type, const QColor& color, int width, int height)
{
    if (width <= 0 || height <= 0)
        return QPixmap();
    // A rectangle, and any value outside the enum, needs no painter: the whole pixmap takes the
    // colour.
    if (type != shapeCircle && type != shapeTriangle && type != shapePlus && type != shapeMinus) {
        QPixmap filled(width, height);
        if (!filled.isNull())
            filled.fill(color);
        return filled;
    }
    QImage image = transparentImage(width, height);
    if (image.isNull())
        return QPixmap();
    QPainter painter(&image);
    painter.setPen(color);
    if (type == shapePlus || type == shapeMinus) {
        painter.drawText(QPoint(width / 4, height - height / 4),
            type == shapePlus ? QStringLiteral("+") : QStringLiteral("-"));
    } else {
        painter.setBrush(color);
        if (type == shapeTriangle) {
            const QPolygon triangle({ QPoint(0, height), QPoint(width, 0), QPoint(width, height) });
            painter.drawPolygon(triangle);
        } else {
            // Integer division sets the margins: at 16 by 16 a third is 5, so the ellipse starts
            // at 8 - 5 = 3 and measures 10 by 10.
            painter.drawEllipse(QRect(
                width / 2 - width / 3, height / 2 - height / 3, 2 * (width / 3), 2 * (height / 3)));
        }
    }
    painter.end();
    return QPixmap::fromImage(image);
}

QSize Pr2App::GetToolbarIdealSize()
{
    // With a plain QCoreApplication the cast gives null and no screen is asked for; the 0 passed
    // on then selects the default size.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return toolbarIdealSizeForDpi(screen ? screen->logicalDotsPerInchX() : 0);
}

QSize Pr2App::toolbarIdealSizeForDpi(qreal dotsPerInch)
{
    if (dotsPerInch > 0) {
        const double pixelsPerMm = dotsPerInch / 25.4;
        // Ascending order makes the first match the smallest. At 96 dots per inch, about 3.78
        // pixels per mm, 24 gives 6.35 mm and 32 gives 8.47 mm, so 32 is taken. Above about 217
        // even 64 is too narrow and the default below applies.
        for (const int size : kToolbarSizes) {
            if (size / pixelsPerMm >= kToolbarMinWidthMm)
                return QSize(size, size);
        }
    }
    return QSize(24, 24);
}

QString Pr2App::GetWebRequestUrl(WEB_REQUEST_URL url)
{
    const QString root = QStringLiteral("https://www.kivara.org");
    switch (url) {
    case urlRoot:
        return root;
    case urlPortal:
        return root + QLatin1String("/portal/");
    case urlRedirect:
        return root + QLatin1String("/redirect/kivara80.php");
    }
    return QString();
}

QString Pr2App::GetMailAddressSupport()
{
    return QStringLiteral("support@kivara.org");
}

int Pr2App::GetCompilation()
{
    return kCompilation;
}
