/*
 * Builds the image placeholder from the device's own virtual line, font and text calls, so a
 * device needs no extra code for it.
 */
#include "report/devices/ibasedevice.h"

#include "report/devices/ibaseimage.h"

#include <QPointF>
#include <QRectF>
#include <QString>

namespace Report {

IBaseDevice::~IBaseDevice() = default;

void IBaseDevice::DrawImagePlaceholder(const IBaseImage* image, const QRectF& rect)
{
    const QColor frame(QStringLiteral("gray"));
    DrawLine(frame, 1, SolidLine, rect.topLeft(), rect.topRight());
    DrawLine(frame, 1, SolidLine, rect.topRight(), rect.bottomRight());
    DrawLine(frame, 1, SolidLine, rect.bottomRight(), rect.bottomLeft());
    DrawLine(frame, 1, SolidLine, rect.bottomLeft(), rect.topLeft());
    // An empty family selects the default face. The font may be null, and then only the frame
    // appears.
    const IBaseFont* font = GetFont(QString(), 9, false, false);
    // A null image counts as not found and shows an empty path.
    const QString message = image && image->Exist() ? QStringLiteral("Image not valid: '%1'")
                                                    : QStringLiteral("Image not found: '%1'");
    DrawText(
        message.arg(image ? image->GetPath() : QString()), rect, font, QColor(Qt::gray), false);
}

} // namespace Report
