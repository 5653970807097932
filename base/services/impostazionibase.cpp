/*
 * Sets the default settings and does the small computations on them: group names for the store,
 * font zoom and the check of file extensions. The constructor sets some members itself and leaves
 * the rest to RestoreDefaults, so a fresh object can serve as the set of defaults that writing the
 * settings compares against. Changing a member emits nothing; whoever wants listeners told calls
 * the notify methods.
 */
#include "base/services/impostazionibase.h"

#include "base/services/cprogrversion.h"
#include "base/services/toolmgr.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"

#include <QFont>
#include <QStandardPaths>

#include <limits>

namespace {

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

// Both languages start from Qt's default locale at the moment of construction, and every custom
// colour slot starts white.
ImpostazioniBase::ImpostazioniBase(QObject* parent)
    : QObject(parent)
    , LangNewFile(QLocale())
    , LangProgram(QLocale())
    , customColors(CustomColorCount, QColor(Qt::white))
{
    mainWindowRect = QRect();
    PdfEnableExternalFonts = true;
    PdfEmbedExternalFonts = true;
    RestoreDefaults();
}

void ImpostazioniBase::RestoreDefaults()
{
    // The setup object may not exist yet, or not at all; 2 decimals apply then. The currency
    // decimals take over the same number.
    DecimalAmount = CStart::setupInt ? CStart::setupInt->defaultDecimals : 2;
    DecimalAmountCurrency = DecimalAmount;
    CountryNewFile = 0;
    Round05Up = 3;
    NewFilesWithAddressInTabAccounts = true;
    NewFilesWithCostCenters = true;
    NewFilesWithCurrency2 = false;
    MaxUndo = 20;
    CreateBackup = true;
    SaveAutomatically = true;
    SaveInterval = 10;
    Zoom = 120;
    SumSelection = true;
    NextCellOnEnter = false;
    LimitSmartFill = 0;
    AutoCompleteEdit = true;
    EditWithSingleClick = false;
    PrintAllBW = false;
    RecentUsedFileList = true;
    CaretAlwaysOn = false;
    SmartListEnabled = true;
    NetworkAgreementVersion.clear();
    CheckForProgramUpdate = true;
    DownloadNews = true;
    StartWebServer = false;
    FontName = QStringLiteral("Helvetica");
    mainWindowMaximized = false;
    // Both corners belong to a QRect, so this window is 800 wide (100 to 899) and 550 high (100 to
    // 649).
    mainWindowRect = QRect(QPoint(100, 100), QPoint(899, 649));
    // Kept as one text, separated by spaces, in lower case and without dots, as GetSecureFileExt
    // and IsSecureFileExt expect.
    SecureFileExt = QStringLiteral("html pdf txt gif jpg png docx");
    AllowThirdPartiesExternalTools = false;
    ShowNegativeNumbersInRed = true;
    ScriptExecutedLast = documentsFolder();
    EnableDeveloperOptions = false;
    EnableScreenshot = false;
}

QString ImpostazioniBase::GetSettingsGroup(TipoRegKey key)
{
    // Stays empty for NoGroup and for a number outside the enum, which leaves the version and the
    // slash.
    QString word;
    switch (key) {
    case General:
        word = QStringLiteral("General");
        break;
    case Autobackup:
        word = QStringLiteral("Autobackup");
        break;
    case RecentFileList:
        word = QStringLiteral("RecentFileList");
        break;
    case Data:
        word = QStringLiteral("Data");
        break;
    case FavoriteFileList:
        word = QStringLiteral("FavoriteFileList");
        break;
    case Test:
        word = QStringLiteral("Test");
        break;
    case Google:
        word = QStringLiteral("Google");
        break;
    case AppUsage:
        word = QStringLiteral("AppUsage");
        break;
    case Special:
        word = QStringLiteral("Special");
        break;
    case NoGroup:
        break;
    }
    return CProgrVersion::GetAppMainVersion() + QLatin1Char('/') + word;
}

double ImpostazioniBase::PercZoomF() const
{
    // A Zoom of 120 gives 1.2; dividing by 100.0 keeps the fraction.
    return Zoom / 100.0;
}

void ImpostazioniBase::PercZoomApplyToFont(QFont& font, int perc) const
{
    // The replacement comes before the test for 100, so a program zoom of 100 also leaves the font
    // alone.
    if (perc == 0) {
        // The program's zoom, whichever object is asked; this one when the
        // program-wide object does not exist (tools and tests).
        perc = ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->Zoom : Zoom;
    }
    if (perc == 100)
        return;
    // 64-bit products: a large percentage must not overflow the size.
    if (font.pointSize() > 0) {
        // 9 points at 120 percent give 1080 / 100 = 10. A result of 0 or beyond int leaves the
        // font as it was. A font set in pixels reports a point size of -1 and takes the other
        // branch.
        const qint64 size = qint64(perc) * font.pointSize() / 100;
        if (size > 0 && size <= std::numeric_limits<int>::max())
            font.setPointSize(int(size));
    } else if (font.pixelSize() > 0) {
        const qint64 size = qint64(perc) * font.pixelSize() / 100;
        if (size > 0 && size <= std::numeric_limits<int>::max())
            font.setPixelSize(int(size));
    }
}

QStringList ImpostazioniBase::GetSecureFileExt() const
{
    // Skipping empty parts matters to IsSecureFileExt: every text ends with an empty one, so a
    // doubled space in the setting would otherwise let any extension match.
    return SecureFileExt.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

bool ImpostazioniBase::IsSecureFileExt(QString ext) const
{
    // The extension may come with dots and in capitals: ".PDF" is compared as "pdf".
    ext = ext.toLower();
    while (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    // Parts are meant in lower case and compared as written.
    const QStringList parts = GetSecureFileExt();
    for (const QString& part : parts) {
        if (ext.endsWith(part, Qt::CaseSensitive))
            return true;
    }
    return false;
}

void ImpostazioniBase::notifyImpostazioniChange()
{
    emit ImpostazioniChanged();
}

void ImpostazioniBase::notifyListaUltimiFilesChange()
{
    emit ListaUltimiFilesChanged();
}
