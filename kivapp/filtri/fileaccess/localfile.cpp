#include "kivapp/filtri/fileaccess/localfile.h"

#include "base/export/exporttarget.h"
#include "kivapp/filtri/core/scriptdialogrules.h"
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSaveFile>
#include <QStringList>
#include <QTextCodec>

namespace JsScripts {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("JsScripts::LocalFile", text);
}

const QStringList& secureExtensions()
{
    static const QStringList extensions { QStringLiteral("txt"), QStringLiteral("csv"),
        QStringLiteral("html"), QStringLiteral("pdf"), QStringLiteral("xml"),
        QStringLiteral("json") };
    return extensions;
}

} // namespace

LocalFile::LocalFile(const QString& fileName, LocalFileAccessManager* access, QJSEngine* engine)
    : QObject(engine)
    , m_fileName(fileName)
    , m_access(access)
{
}

QTextCodec* LocalFile::getTextCodec() const
{
    if (!m_codecName.isEmpty()) {
        if (QTextCodec* codec = QTextCodec::codecForName(m_codecName.toLatin1()))
            return codec;
    }
    if (QTextCodec* utf8 = QTextCodec::codecForName("UTF-8"))
        return utf8;
    return QTextCodec::codecForLocale();
}

QString LocalFile::read()
{
    m_errorString.clear();
    // The file checked is the file opened, whatever links the name passes.
    const QString target = m_access ? m_access->fileToOpen(m_fileName) : QString();
    if (!m_access || !m_access->isReadFileAllowed(target)) {
        m_errorString = tr("not allowed to read file");
        return QString();
    }
    if (m_fileName.isEmpty()) {
        m_errorString = tr("file name can't be empty");
        return QString();
    }
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly)) {
        m_errorString = file.errorString();
        return QString();
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_errorString = file.errorString();
        return QString();
    }
    QTextCodec* codec = getTextCodec();
    if (!codec) {
        m_errorString = tr("unable to get text codec");
        return QString();
    }
    return codec->toUnicode(bytes);
}

bool LocalFile::write(const QString& data, bool append)
{
    m_errorString.clear();
    // A file the user chose in either dialog may be written; the legacy
    // engine's scripts write only files chosen to be saved.
    const QString target = m_access ? m_access->fileToOpen(m_fileName) : QString();
    const bool allowed = m_access
        && (m_legacyTexts ? m_access->isWriteFileAllowed(target)
                          : m_access->isReadFileAllowed(target));
    if (!allowed) {
        m_errorString = tr("not allowed to write file");
        return false;
    }
    if (m_fileName.isEmpty()) {
        m_errorString = tr("file name can't be empty");
        return false;
    }
    if (!secureExtensions().contains(QFileInfo(target).suffix())) {
        m_errorString = (m_legacyTexts ? tr("can't write to an unsecure file extention")
                                       : tr("can't write to an insecure file extention"))
            + QStringLiteral(", ")
            + tr("secure file extentions are '%1'").arg(secureExtensions().join(QLatin1Char(',')));
        return false;
    }
    // A file chosen in either dialog may be a book open here or one another
    // instance holds, which this write would replace under it: the user is
    // told. The open books can be asked on the main thread only.
    if (onGuiThread() && !ExportTarget::Accepts(QFileInfo(target).absoluteFilePath(), nullptr)) {
        m_errorString = tr("not allowed to write file");
        return false;
    }
    QTextCodec* codec = getTextCodec();
    if (!codec) {
        m_errorString = tr("unable to get text codec");
        return false;
    }
    const QByteArray bytes = codec->fromUnicode(data);
    if (append) {
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            m_errorString = file.errorString();
            return false;
        }
        if (file.write(bytes) != bytes.size()) {
            m_errorString = file.errorString();
            return false;
        }
        return true;
    }
    // A replaced content is never half-written, unless the user may write
    // the file but not its folder: then it is written in place.
    QSaveFile file(target);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        m_errorString = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        m_errorString = file.errorString();
        return false;
    }
    return true;
}

} // namespace JsScripts
