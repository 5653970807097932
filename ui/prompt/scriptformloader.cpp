#include "ui/prompt/scriptformloader.h"

#include "base/app/pr2app.h"
#include "kivapp/filtri/core/xmlreadcheck.h"

#include <QBuffer>
#include <QIcon>
#include <QIODevice>
#include <QUiLoader>
#include <QWidget>

namespace {

// A form is a small file; more is no form of an add-on.
constexpr qint64 MaxFormBytes = 10 * 1024 * 1024;

} // namespace

QObject* LoadScriptForm(QIODevice* device, bool& invalid)
{
    invalid = true;
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)))
        return nullptr;
    const QByteArray bytes = device->read(MaxFormBytes + 1);
    // The form reader walks the elements recursively: a nesting deep enough
    // would exhaust the stack before it could say the form is not valid.
    if (bytes.isEmpty() || bytes.size() > MaxFormBytes || !XmlSafeToRead(QString::fromUtf8(bytes)))
        return nullptr;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QUiLoader loader;
    QWidget* form = loader.load(&buffer);
    if (!form)
        return nullptr;
    // The program's icon, also over one the form declares; a title bar
    // with a close button only.
    form->setWindowIcon(Pr2App::GetWindowIcon());
    form->setWindowFlags(Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    invalid = false;
    return form;
}
