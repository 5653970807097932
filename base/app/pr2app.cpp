#include "base/app/pr2app.h"

#include "base/services/cprogrversion.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QScreen>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QString>

namespace {

const int kIconSizes[] = { 16, 24, 32, 64, 128, 256, 512 };
const int kToolbarSizes[] = { 16, 24, 32, 64 };
const double kToolbarMinWidthMm = 7.5;
const int kCompilation = 1;

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString programFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

// Programs are installed as a plain folder here, so the resources sit beside
// the executable.
QString resourcesFolder()
{
    return programFolder();
}

QHash<int, QString>& foldersForTest()
{
    static QHash<int, QString> folders;
    return folders;
}

QString userDataFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QLatin1Char('/') + CProgrVersion::GetAppMainVersion();
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

// Beside the system-wide settings file, under the names the application object
// gives Qt, one folder per program version.
QString systemSettingsFolder()
{
    const QString organization = CProgrVersion::GetOrganizationName();
    const QString application = CProgrVersion::GetAppName();
    const QSettings settings(
        QSettings::IniFormat, QSettings::SystemScope, organization, application);
    QString folder = QFileInfo(settings.fileName()).absolutePath();
    if (!folder.contains(organization, Qt::CaseSensitive))
        folder += QLatin1Char('/') + organization;
    if (!folder.endsWith(application, Qt::CaseSensitive))
        folder += QLatin1Char('/') + application;
    return folder + QLatin1Char('/') + CProgrVersion::GetAppMainVersion();
}

QString madeFolder(const QString& path)
{
    QDir().mkpath(path);
    return withSlash(path);
}

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

} // namespace

void Pr2App::SetStandardDirectoryForTest(int id, const QString& folder)
{
    if (folder.isEmpty())
        foldersForTest().remove(id);
    else
        foldersForTest().insert(id, withSlash(folder));
}

QString Pr2App::GetStandardDirectory(int id)
{
    const QChar slash = QLatin1Char('/');
    const auto forTest = foldersForTest().constFind(id);
    if (forTest != foldersForTest().constEnd())
        return *forTest;
    switch (id) {
    case 0:
        return withSlash(programFolder());
    case 1:
        return resourcesFolder();
    case 2:
        return resourcesFolder() + slash + QLatin1String("Examples/");
    case 3:
        return resourcesFolder() + slash + QLatin1String("Doc/");
    case 4:
        return withSlash(resourcesFolder() + slash + QLatin1String("Apps"));
    case 5:
        return withSlash(systemSettingsFolder() + slash + QLatin1String("Apps"));
    case 6:
        return withSlash(userDataFolder() + slash + QLatin1String("Apps"));
    case 7:
        return withSlash(resourcesFolder() + slash + QLatin1String("Filters"));
    case 8:
        return withSlash(systemSettingsFolder() + slash + QLatin1String("Filters"));
    case 9:
        return withSlash(userDataFolder() + slash + QLatin1String("Filters"));
    case 10:
        return resourcesFolder() + slash + QLatin1String("Fonts/");
    case 11:
        return resourcesFolder() + slash + QLatin1String("WWW/");
    case 12:
        return withSlash(userDataFolder() + slash + QLatin1String("WWW"));
    case 13:
        return resourcesFolder() + slash + QLatin1String("Lang/");
    case 15:
        return madeFolder(QDir(userDataFolder() + slash + QLatin1String("Portal")).absolutePath());
    case 16:
    case 17:
        return madeFolder(userDataFolder());
    case 18:
        return withSlash(userDataFolder() + slash + QLatin1String("Log"));
    case 19:
    case 20:
        return withSlash(systemSettingsFolder());
    case 21:
        return withSlash(QDir::tempPath());
    case 22:
        return withSlash(QDir::cleanPath(programFolder() + QLatin1String("/../..")));
    case 23:
        return withSlash(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    case 24:
        return resourcesFolder() + slash + QLatin1String("Invoices/");
    default:
        return QString(slash);
    }
}

QIcon Pr2App::GetActionIcons(QLatin1String name)
{
    const QString base = QString(ICON_RESOURCE_PATH) + name;
    QIcon icon;
    for (const int size : kIconSizes) {
        const QString file
            = base + QLatin1Char('_') + QString::number(size) + QLatin1String(".png");
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    const QString unsized = base + QLatin1String(".png");
    if (QFile::exists(unsized))
        icon.addFile(unsized);
    return icon;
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
            painter.drawEllipse(QRect(
                width / 2 - width / 3, height / 2 - height / 3, 2 * (width / 3), 2 * (height / 3)));
        }
    }
    painter.end();
    return QPixmap::fromImage(image);
}

QSize Pr2App::GetToolbarIdealSize()
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    return toolbarIdealSizeForDpi(screen ? screen->logicalDotsPerInchX() : 0);
}

QSize Pr2App::toolbarIdealSizeForDpi(qreal dotsPerInch)
{
    if (dotsPerInch > 0) {
        const double pixelsPerMm = dotsPerInch / 25.4;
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
