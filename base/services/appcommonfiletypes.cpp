#include "base/services/appcommonfiletypes.h"

#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString fileExtText(const char* text)
{
    return QCoreApplication::translate("AppCommonFileExt", text);
}

QStringList tarExtensions()
{
    return { QStringLiteral("tar"), QStringLiteral("tar.gz"), QStringLiteral("tgz") };
}

QStringList zipExtensions()
{
    return { QStringLiteral("zip") };
}

} // namespace

AppCommonFileTypes::AppCommonFileTypes(FileType type)
{
    switch (type) {
    case Document:
        m_description = CProgrVersion::GetCaptionName();
        m_extensions = QStringList { CProgrVersion::GetFileExtention(),
            CProgrVersion::GetFileExtentionQuorlex() };
        break;
    case DocumentNative:
        m_description = CProgrVersion::GetCaptionName();
        m_extensions = QStringList { CProgrVersion::GetFileExtention() };
        break;
    case Text:
        m_description = fileExtText("Text");
        m_extensions = QStringList { QStringLiteral("txt") };
        break;
    case Ascii:
        m_description = fileExtText("Ascii");
        m_extensions = QStringList { QStringLiteral("txt"), QStringLiteral("csv") };
        break;
    case Csv:
        m_description = fileExtText("Csv");
        m_extensions = QStringList { QStringLiteral("csv"), QStringLiteral("txt") };
        break;
    case JCsv:
        m_description = fileExtText("JCsv");
        m_extensions = QStringList { QStringLiteral("jcsv") };
        break;
    case Html:
        m_description = fileExtText("Html");
        m_extensions = QStringList { QStringLiteral("html") };
        break;
    case Xml:
        m_description = fileExtText("Xml");
        m_extensions = QStringList { QStringLiteral("xml") };
        break;
    case Css:
        m_description = fileExtText("Css");
        m_extensions = QStringList { QStringLiteral("css") };
        break;
    case Xslt:
        m_description = fileExtText("Xslt");
        m_extensions = QStringList { QStringLiteral("xslt"), QStringLiteral("xsl") };
        break;
    case Pdf:
        m_description = fileExtText("Pdf");
        m_extensions = QStringList { QStringLiteral("pdf") };
        break;
    case Excel:
        m_description = fileExtText("Excel");
        m_extensions = QStringList { QStringLiteral("xls") };
        break;
    case Odf:
        m_description = fileExtText("Odf");
        m_extensions = QStringList { QStringLiteral("odf") };
        break;
    case Latex:
        m_description = fileExtText("Latex");
        m_extensions = QStringList { QStringLiteral("tex") };
        break;
    case JavaScript:
        m_description = fileExtText("JavaScript");
        m_extensions = QStringList { QStringLiteral("js") };
        break;
    case Png:
        m_description = fileExtText("Png");
        m_extensions = QStringList { QStringLiteral("png") };
        break;
    case Tar:
        m_description = fileExtText("Tar");
        m_extensions = tarExtensions();
        break;
    case Zip:
        m_description = fileExtText("Zip");
        m_extensions = zipExtensions();
        break;
    case Mt940:
        m_description = fileExtText("MT940");
        m_extensions = QStringList { QStringLiteral("*") };
        break;
    case Iso20022:
        m_description = fileExtText("ISO 20022");
        m_extensions = QStringList { QStringLiteral("xml") } + tarExtensions();
        break;
    case Script:
        m_description = fileExtText("Script");
        m_extensions = QStringList { QStringLiteral("js"), QStringLiteral("rcc"),
            CProgrVersion::GetFileExtentionApps() };
        break;
    case Qml:
        m_description = fileExtText("Qml");
        m_extensions = QStringList { QStringLiteral("qml") };
        break;
    case Qrc:
        m_description = fileExtText("Resource Collection File");
        m_extensions = QStringList { QStringLiteral("qrc") };
        break;
    case Archive:
        m_description = fileExtText("Archive");
        m_extensions = tarExtensions() + zipExtensions();
        break;
    case SecureExtensions:
        m_description = fileExtText("Files with secure extention");
        if (ToolMgr::impostazioniBase)
            m_extensions = ToolMgr::impostazioniBase->GetSecureFileExt();
        break;
    case AllFiles:
    default:
        m_description = fileExtText("All files");
        m_extensions = QStringList { QStringLiteral("*") };
        break;
    }
}

AppCommonFileTypes::AppCommonFileTypes(const QString& text)
    : m_description(text.toLower())
    , m_extensions(text.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts))
{
    if (!m_description.isEmpty())
        m_description[0] = m_description.at(0).toUpper();
}

AppCommonFileTypes::AppCommonFileTypes(const QStringList& extensions, const QString& description)
    : m_description(description)
{
    for (const QString& extension : extensions)
        m_extensions.append(extension.toLower());
}

QString AppCommonFileTypes::Description() const
{
    return m_description;
}

QStringList AppCommonFileTypes::Extentions() const
{
    return m_extensions;
}

QString AppCommonFileTypes::Extention() const
{
    return m_extensions.isEmpty() ? QString() : m_extensions.first();
}

QString AppCommonFileTypes::NameFilter() const
{
    QString filter;
    for (const QString& extension : m_extensions) {
        // An extension with a full stop of its own is written as it stands.
        if (extension == QLatin1String("*"))
            filter += QLatin1Char('*');
        else if (extension.contains(QLatin1Char('.')))
            filter += extension;
        else
            filter += QLatin1String("*.") + extension;
        filter += QLatin1Char(' ');
    }
    return filter;
}

QString AppCommonFileTypes::FileFilterString(FilterFlags flags) const
{
    QStringList filters { QStringLiteral("%1 (%2)").arg(m_description, NameFilter()) };
    if (flags.testFlag(AddAllFilesFilter))
        filters.append(AppCommonFileTypes(AllFiles).FileFilterString());
    return filters.join(QLatin1String(";;"));
}

QString AppCommonFileTypes::FileFilterString(const QList<FileType>& types) const
{
    QStringList filters { FileFilterString() };
    for (FileType type : types)
        filters.append(AppCommonFileTypes(type).FileFilterString());
    return filters.join(QLatin1String(";;"));
}

bool AppCommonFileTypes::IsFileType(const QString& fileName, FileType type)
{
    // The complete suffix need only end in an extension: "x.tar.gz" is a tar
    // file, and so is "song.guitar".
    const QString suffix = QFileInfo(fileName).completeSuffix();
    if (suffix.isEmpty())
        return false;
    for (const QString& extension : AppCommonFileTypes(type).Extentions()) {
        if (suffix.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString AppCommonFileTypes::SetSuffix(const QString& fileName, FileType type)
{
    return QFileInfo(fileName).completeBaseName() + QLatin1Char('.')
        + AppCommonFileTypes(type).Extention();
}
