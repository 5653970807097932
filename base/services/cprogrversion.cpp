/*
 * Answers questions about the build from a few constants, with version texts parsed and compared
 * through CProgrVersionNum. Names and captions prefer the wording of SystemText and fall back to
 * the constants, so they are not empty when a text is. The same facts are written in several
 * forms, and CheckNumbers() reports whether a release has changed them all together.
 */
#include "base/services/cprogrversion.h"

#include "system/systemtext.h"

#include <QFont>
#include <QRegularExpression>

namespace {

// The facts below are set by hand for each release; CheckNumbers() keeps
// them in step with one another.
const char kAppName[] = "Kivara";
// Name, major and sub without dots: "Kivara", 8 and 0. As it is also the settings key, a new value
// makes the program read and write another settings store.
const char kAppFullName[] = "Kivara80";
const char kMainVersion[] = "8.0";
const char kCurrentVersion[] = "8.0.7";
// Current version as one digit of major, two of sub and two of minor, then the
// release date as yymmdd.
const char kSerialNumber[] = "80007-170530";

// A plain number this high was written by old versions in place of a dotted
// version text; it stands for the running version.
const qlonglong kOldPlainVersionLimit = 4901;

} // namespace

QString CProgrVersion::GetAppName()
{
    return QLatin1String(kAppName);
}

QString CProgrVersion::GetAppFullName()
{
    return QLatin1String(kAppFullName);
}

QString CProgrVersion::GetClassNameMainWindow()
{
    return QLatin1String(kAppName);
}

QString CProgrVersion::GetAppMainVersion()
{
    return QLatin1String(kMainVersion);
}

QString CProgrVersion::GetAppLocalisedName()
{
    const QString name = SystemText(SystemText::NAME_APP, -1);
    return name.isEmpty() ? GetAppName() : name;
}

QString CProgrVersion::GetAppLocalisedFullName()
{
    return GetAppLocalisedName() + QLatin1Char(' ') + GetAppMainVersion();
}

QString CProgrVersion::GetCaptionName()
{
    const QString caption = SystemText(SystemText::CAPTION_APP, -1);
    return caption.isEmpty() ? GetAppName() : caption;
}

// Falls back in steps: the print caption, then the ordinary caption, then the plain name.
QString CProgrVersion::GetCaptionNameStampa()
{
    const QString caption = SystemText(SystemText::CAPTION_APP_STAMPA, -1);
    return caption.isEmpty() ? GetCaptionName() : caption;
}

CProgrVersionNum CProgrVersion::GetCurrentVersion()
{
    return CProgrVersionNum(QLatin1String(kCurrentVersion));
}

QString CProgrVersion::GetCurrentVersionString()
{
    return GetCurrentVersion().GetVersionString();
}

QString CProgrVersion::GetCurrentVersionDisplay()
{
    return GetCurrentVersion().GetVersionString();
}

int CProgrVersion::GetCurrentVersionInt()
{
    return GetCurrentVersion().GetVersionInt();
}

QString CProgrVersion::GetCurrentVersionExtension()
{
    return QString();
}

QString CProgrVersion::GetPackageString()
{
    return QString();
}

QString CProgrVersion::GetFileVersion(const QString& /*fileName*/)
{
    // Linux binaries carry no version resource: every file of the program is
    // of the running version.
    return GetCurrentVersionString();
}

QString CProgrVersion::GetSerialNumber()
{
    return QLatin1String(kSerialNumber);
}

QString CProgrVersion::GetVersionCompatibility(Compatibility kind)
{
    switch (kind) {
    case 3:
        return QStringLiteral("8.0.0");
    case 2:
        return QStringLiteral("7.0.6");
    // Any kind other than 2 and 3, unknown ones included, gets the oldest version.
    default:
        return QStringLiteral("5.0.11");
    }
}

QString CProgrVersion::GetVersionMax(const QString& version)
{
    bool isNumber = false;
    const qlonglong plain = version.toLongLong(&isNumber, 10);
    // Dotted text fails the conversion and goes on to the comparison. "4901" gives the running
    // version, while "4900" is compared like any other version text.
    if (isNumber && plain >= kOldPlainVersionLimit)
        return GetCurrentVersionString();
    const CProgrVersionNum current(GetCurrentVersionString());
    if (CProgrVersionNum(version) < current)
        return current.GetVersionString();
    return version;
}

QString CProgrVersion::GetVersionMaxFileChanged(QString first, QString second)
{
    // The test includes equality, so of two equal versions written differently the second spelling
    // is returned.
    if (CProgrVersionNum(second) >= CProgrVersionNum(first))
        return second;
    return first;
}

QString CProgrVersion::GetFileExtention()
{
    return QStringLiteral("ac2");
}

QString CProgrVersion::GetFileExtentionApps()
{
    return QStringLiteral("sqpa");
}

QString CProgrVersion::GetFileExtentionQuorlex()
{
    return QStringLiteral("sqp");
}

QString CProgrVersion::GetFileExtentionAutoSave()
{
    return QStringLiteral("autosave");
}

QString CProgrVersion::GetFileExtentionBak()
{
    return QStringLiteral("bak");
}

QStringList CProgrVersion::GetAllAcceptedExtensions()
{
    // The "sqpa" and "autosave" extensions are not in this list, though they have getters of their
    // own.
    return { GetFileExtention(), GetFileExtentionBak(), GetFileExtentionQuorlex(),
        QStringLiteral("xml"), QStringLiteral("csv") };
}

QString CProgrVersion::GetLangFileFilter()
{
    return QStringLiteral("kiv8000*.qm");
}

QString CProgrVersion::GetOrganizationName()
{
    return QStringLiteral("Kivara");
}

QString CProgrVersion::GetOrganizationDomain()
{
    return QStringLiteral("kivara.org");
}

QString CProgrVersion::GetDefaultFont()
{
    return QFont().family();
}

QString CProgrVersion::GetDefaultSystemFont()
{
    return QFont().family();
}

bool CProgrVersion::IsBeta()
{
    return false;
}

bool CProgrVersion::IsExperimental()
{
    return false;
}

bool CProgrVersion::IsTestVersion()
{
    return false;
}

bool CProgrVersion::CheckNumbers()
{
    const CProgrVersionNum current = GetCurrentVersion();
    // Parsing and writing back must give the same text, which rejects a constant that is readable
    // but not in the usual form.
    if (!current.IsValid() || current.GetVersionString() != QLatin1String(kCurrentVersion))
        return false;

    // For 8.0.7 this is "8.0". The numbers are not padded, so 8.10 would need "8.10" here and
    // "Kivara810" as the full name.
    const QString mainVersion
        = QString::number(current.major) + QLatin1Char('.') + QString::number(current.sub);
    if (GetAppMainVersion() != mainVersion)
        return false;
    if (GetAppFullName()
        != GetAppName() + QString::number(current.major) + QString::number(current.sub))
        return false;

    // For 8.0.7 the serial number must be 80007, a hyphen and six digits. Only the number of date
    // digits is tested, not whether they form a date.
    const QRegularExpression serialForm(QStringLiteral("^%1-\\d{6}$").arg(current.GetVersionInt()));
    if (!serialForm.match(GetSerialNumber()).hasMatch())
        return false;

    // No kind of file may ask for a version above the running one, or the program would write
    // files marked as too new for itself. Here the highest is 8.0.0 against 8.0.7.
    for (Compatibility kind : { 1, 2, 3 }) {
        if (CProgrVersionNum(GetVersionCompatibility(kind)) > current)
            return false;
    }
    return true;
}
