/*
 * Loads and saves the program settings in the user's native settings store. Reading checks
 * numbers, flags and locales through GeneralReader and replaces bad ones from a
 * default-constructed ImpostazioniBase. Writing first clears the general group and then, for many
 * settings, stores only what differs from those defaults, so a missing key has a meaning. Three
 * file lists have groups of their own: recent, automatic backup and favourite, held in memory
 * under 0, 1 and 2. The backup list is saved by its own method and not with the rest.
 */
#include "base/app/impostazionibase.h"

#include "base/app/cprogrversion.h"
#include "system/cdate.h"

#include <QSettings>
#include <QStandardPaths>

#include <limits>
#include <memory>

namespace {

// Each call gives a separate QSettings object owned by the caller; changes still pending are
// written when it is destroyed.
std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString fileKey(int position)
{
    return QStringLiteral("File") + QString::number(position);
}

// The store's values may have been edited by hand or damaged: every value is
// checked against its type and range, and a bad one gives way to the default.
class GeneralReader
{
public:
    // Holds references only, so the store, the target and the defaults must outlive the reader.
    // Keys are relative to the group open on the store at the time of each read.
    GeneralReader(QSettings& store, ImpostazioniBase& target, const ImpostazioniBase& defaults)
        : m_store(store)
        , m_target(target)
        , m_defaults(defaults)
    {
    }

    void readInt(const char* name, int ImpostazioniBase::*value, qint64 min, qint64 max) const
    {
        const QString key = QLatin1String(name);
        // An absent key leaves the target untouched; only a value that is there but bad brings in
        // the default.
        if (!m_store.contains(key))
            return;
        bool ok = false;
        // Read as 64 bits so that a number beyond int reaches the range test whole: 3000000000 is
        // refused there and not cut. The limits are inclusive: with 20 to 400, 400 is kept and 401
        // gives the default.
        const qint64 stored = m_store.value(key).toLongLong(&ok);
        if (ok && stored >= min && stored <= max)
            m_target.*value = int(stored);
        else
            useDefault(key, value);
    }

    void readBool(const char* name, bool ImpostazioniBase::*value) const
    {
        const QString key = QLatin1String(name);
        if (!m_store.contains(key))
            return;
        const QVariant stored = m_store.value(key);
        // The store may hand back a real bool or, as INI files do, a text. Case and outer spaces
        // do not matter, so TRUE is accepted; yes is not, and gives the default.
        const QString text = stored.toString().trimmed().toLower();
        if (stored.type() == QVariant::Bool)
            m_target.*value = stored.toBool();
        else if (text == QLatin1String("true") || text == QLatin1String("1"))
            m_target.*value = true;
        else if (text == QLatin1String("false") || text == QLatin1String("0"))
            m_target.*value = false;
        else
            useDefault(key, value);
    }

    // Absent keys leave the value as it is.
    void readText(const char* name, QString ImpostazioniBase::*value) const
    {
        // The current value serves as its own fallback. It is copied into the variant before the
        // member is assigned, so using the same member as source and destination does no harm.
        readText(name, value, m_target.*value);
    }

    void readText(const char* name, QString ImpostazioniBase::*value, const QString& fallback) const
    {
        // Texts have no range to check, so whatever is stored is taken. A value stored unquoted as
        // a,b becomes the text "a, b", with a space after the comma.
        const QVariant stored = m_store.value(QLatin1String(name), fallback);
        // An unquoted text holding commas comes back from the INI store as a list.
        m_target.*value = stored.type() == QVariant::StringList
            ? stored.toStringList().join(QStringLiteral(", "))
            : stored.toString();
    }

    void readLocale(const char* name, QLocale ImpostazioniBase::*value) const
    {
        const QString key = QLatin1String(name);
        if (!m_store.contains(key))
            return;
        const QString stored = m_store.value(key).toString();
        // Only the exact name C may yield the C locale; for a misspelt name the same result means
        // that the lookup failed.
        const QLocale locale(stored);
        // An unknown name builds the C locale.
        if (locale.language() == QLocale::C && stored != QLatin1String("C"))
            useDefault(key, value);
        else
            m_target.*value = locale;
    }

private:
    template <typename T> void useDefault(const QString& key, T ImpostazioniBase::*value) const
    {
        qWarning().noquote() << QStringLiteral(
            "Settings: the stored value of %1 is not valid; the default is used.")
                                    .arg(key);
        m_target.*value = m_defaults.*value;
    }

    QSettings& m_store;
    ImpostazioniBase& m_target;
    const ImpostazioniBase& m_defaults;
};

// The text holds the maximized flag, left, top, right, bottom and two splitter sizes. With 1 0 0
// 1279 799 200 1080 the flag is set, the rectangle is 1280 by 800, since QRect counts both corner
// points as inside, and the sizes are 200 and 1080.
void readMainWindow(const QString& text, ImpostazioniBase& settings)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Numbers missing at the end stay 0, and those after the seventh are ignored.
    int numbers[7] = {};
    for (int i = 0; i < parts.size() && i < 7; ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok);
        if (!ok) {
            qWarning().noquote() << QStringLiteral(
                "Settings: the stored main window state is not valid; the default is used.");
            // Nothing has been assigned yet, so one bad number leaves the whole window state as it
            // was.
            return;
        }
    }
    settings.mainWindowMaximized = numbers[0] > 0;
    settings.mainWindowRect = QRect(QPoint(numbers[1], numbers[2]), QPoint(numbers[3], numbers[4]));
    settings.mainWindowSplitterSizes << numbers[5] << numbers[6];
}

QString mainWindowText(const ImpostazioniBase& settings)
{
    const QRect& r = settings.mainWindowRect;
    // The right and bottom values are QRect's inclusive edges, the same points readMainWindow
    // builds from, so the rectangle survives the round trip.
    QStringList parts { QString::number(settings.mainWindowMaximized ? 1 : 0),
        QString::number(r.left()), QString::number(r.top()), QString::number(r.right()),
        QString::number(r.bottom()) };
    // Without two sizes the text stops after five numbers, and reading it back gives two sizes of
    // 0.
    if (settings.mainWindowSplitterSizes.size() >= 2) {
        parts << QString::number(settings.mainWindowSplitterSizes.at(0))
              << QString::number(settings.mainWindowSplitterSizes.at(1));
    }
    return parts.join(QLatin1Char(' '));
}

QStringList readFileList(QSettings& store, ImpostazioniBase::TipoRegKey group)
{
    QStringList paths;
    // Groups nest, so the caller must have closed its own group first or the list would be looked
    // for inside it.
    store.beginGroup(ImpostazioniBase::GetSettingsGroup(group));
    for (int n = 1; n <= ImpostazioniBase::FileListMax; ++n) {
        const QString path = store.value(fileKey(n)).toString();
        // Gaps close up: with only File1 and File3 stored, the list has two entries.
        if (!path.isEmpty())
            paths.append(path);
    }
    store.endGroup();
    return paths;
}

void writeFileList(QSettings& store, ImpostazioniBase::TipoRegKey group, const QStringList& paths)
{
    store.beginGroup(ImpostazioniBase::GetSettingsGroup(group));
    for (int n = 1; n <= ImpostazioniBase::FileListMax; ++n) {
        // Keys past the end of the list are removed, or entries of a longer earlier list would
        // come back at the next read. Paths beyond FileListMax are not stored.
        if (n <= paths.size())
            store.setValue(fileKey(n), paths.at(n - 1));
        else
            store.remove(fileKey(n));
    }
    store.endGroup();
}

// A damaged store is never fatal: the program starts with what it has.
bool storeIsReadable(const QSettings& store)
{
    if (store.status() == QSettings::NoError)
        return true;
    qWarning().noquote() << QStringLiteral(
        "Settings: the settings file %1 could not be read; the default settings are used.")
                                .arg(store.fileName());
    return false;
}

void reportWriteFailure(QSettings& store)
{
    // QSettings delays its writes; sync forces them now, so that the status tested next reflects
    // them.
    store.sync();
    // A format error found while reading stays in the status after a good
    // write; only a failed access means the settings were not saved.
    if (store.status() == QSettings::AccessError) {
        qWarning().noquote() << QStringLiteral("Settings: the settings file %1 could not be saved.")
                                    .arg(store.fileName());
    }
}

} // namespace

void ImpostazioniBase::ReadImpostazioniFromProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    // Leaves everything, the file lists included, at the values already in the object.
    if (!storeIsReadable(*store))
        return;
    // Replaces values that are stored but bad; absent keys do not use it.
    const ImpostazioniBase defaults;
    const GeneralReader reader(*store, *this, defaults);
    constexpr qint64 intMax = std::numeric_limits<int>::max();
    const auto key = [](const char* name) { return QLatin1String(name); };

    store->beginGroup(GetSettingsGroup(General));
    // An absent key gives the documents folder here, while the texts that follow keep their
    // current value.
    reader.readText(
        "OpenFileLastDirectory", &ImpostazioniBase::OpenFileLastDirectory, documentsFolder());
    reader.readText("ProgramVersionStarted", &ImpostazioniBase::ProgramVersionStarted);
    reader.readText("FontName", &ImpostazioniBase::FontName);
    reader.readText("DateLastRun", &ImpostazioniBase::DateLastRun);
    reader.readText("CountryExamples", &ImpostazioniBase::CountryExamples);
    reader.readInt("DecimalAmount", &ImpostazioniBase::DecimalAmount, 0, 33);
    reader.readInt("DecimalAmountCurrency", &ImpostazioniBase::DecimalAmountCurrency, 0, 33);
    reader.readInt("Round05Up", &ImpostazioniBase::Round05Up, 0, 3);
    reader.readLocale("LangProgram", &ImpostazioniBase::LangProgram);
    reader.readLocale("LangNewFile", &ImpostazioniBase::LangNewFile);
    reader.readInt("CountryNewFile", &ImpostazioniBase::CountryNewFile, 0, intMax);
    reader.readBool(
        "NewFilesWithAddressInTabAccounts", &ImpostazioniBase::NewFilesWithAddressInTabAccounts);
    reader.readBool("NewFilesWithCostCenters", &ImpostazioniBase::NewFilesWithCostCenters);
    reader.readBool("NewFilesWithCurrency2", &ImpostazioniBase::NewFilesWithCurrency2);
    reader.readInt("MaxUndo", &ImpostazioniBase::MaxUndo, 0, intMax);
    reader.readBool("CreateBackup", &ImpostazioniBase::CreateBackup);
    reader.readBool("SaveAutomatically", &ImpostazioniBase::SaveAutomatically);
    reader.readInt("SaveInterval", &ImpostazioniBase::SaveInterval, 1, 1440);
    reader.readInt("Zoom", &ImpostazioniBase::Zoom, 20, 400);
    reader.readBool("SumSelection", &ImpostazioniBase::SumSelection);
    reader.readBool("NextCellOnEnter", &ImpostazioniBase::NextCellOnEnter);
    reader.readBool("EditWithSingleClick", &ImpostazioniBase::EditWithSingleClick);
    reader.readInt("LimitSmartFill", &ImpostazioniBase::LimitSmartFill, 0, intMax);
    reader.readBool("AutoCompleteEdit", &ImpostazioniBase::AutoCompleteEdit);
    reader.readBool("PrintAllBW", &ImpostazioniBase::PrintAllBW);
    reader.readBool("RecentUsedFileList", &ImpostazioniBase::RecentUsedFileList);
    reader.readBool("CaretAlwaysOn", &ImpostazioniBase::CaretAlwaysOn);
    reader.readBool("SmartListEnabled", &ImpostazioniBase::SmartListEnabled);
    reader.readText("LastNotifiedAppVersion", &ImpostazioniBase::LastNotifiedAppVersion);
    reader.readText("DateLastChannelsUpdate", &ImpostazioniBase::DateLastChannelsUpdate);
    reader.readText("DateLastVersionUpdate", &ImpostazioniBase::DateLastVersionUpdate);
    reader.readText("DateLastAdsUpdate", &ImpostazioniBase::DateLastAdsUpdate);
    reader.readText("DateLastFiltersUpdate", &ImpostazioniBase::DateLastFiltersUpdate);
    reader.readBool("CheckForProgramUpdate", &ImpostazioniBase::CheckForProgramUpdate);
    reader.readBool("StartWebServer", &ImpostazioniBase::StartWebServer);
    reader.readText("NetworkAgreementVersion", &ImpostazioniBase::NetworkAgreementVersion);
    reader.readBool("DownloadNews", &ImpostazioniBase::DownloadNews);
    reader.readBool(
        "AllowThirdPartiesExternalTools", &ImpostazioniBase::AllowThirdPartiesExternalTools);
    reader.readText("StartPageSettings", &ImpostazioniBase::StartPageSettings);
    reader.readBool("ShowNegativeNumbersInRed", &ImpostazioniBase::ShowNegativeNumbersInRed);
    reader.readText("ScriptExecutedLast", &ImpostazioniBase::ScriptExecutedLast);
    reader.readBool("EnableScreenshot", &ImpostazioniBase::EnableScreenshot);
    reader.readBool("PdfEmbedExternalFonts", &ImpostazioniBase::PdfEmbedExternalFonts);
    reader.readBool("PdfEnableExternalFonts", &ImpostazioniBase::PdfEnableExternalFonts);
    reader.readBool("EnableDeveloperOptions", &ImpostazioniBase::EnableDeveloperOptions);
    reader.readText("SecureFileExt", &ImpostazioniBase::SecureFileExt);

    readMainWindow(store->value(key("MainWindow")).toString(), *this);
    // An absent key empties these four window texts instead of leaving them as they were.
    reader.readText("PreviewWindow", &ImpostazioniBase::PreviewWindow, QString());
    reader.readText("TextViewerWindow", &ImpostazioniBase::TextViewerWindow, QString());
    reader.readText("FindAndReplaceWindow", &ImpostazioniBase::FindAndReplaceWindow, QString());
    reader.readText("HtmlEditorWindow", &ImpostazioniBase::HtmlEditorWindow, QString());

    const QStringList colors = store->value(key("CustomColors")).toStringList();
    // A colour belongs to its position: an invalid name leaves the colour already there and does
    // not shift the next ones. Entries past CustomColorCount are ignored.
    for (int i = 0; i < colors.size() && i < CustomColorCount; ++i) {
        const QColor color(colors.at(i));
        if (color.isValid())
            customColors[i] = color;
    }
    store->endGroup();

    // The recent list is kept in memory even while it is not shown or stored.
    ListaFileUltimiUsati_Set(0, readFileList(*store, RecentFileList));
    ListaFileUltimiUsati_Set(1, readFileList(*store, Autobackup));
    ListaFileUltimiUsati_Set(2, readFileList(*store, FavoriteFileList));
}

void ImpostazioniBase::WriteImpostazioniToProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    // Both groups are cleared first because not every key is written below: an old key left behind
    // would bring back a value that has since returned to its default.
    store->remove(GetSettingsGroup(General));
    store->remove(GetSettingsGroup(RecentFileList));
    const ImpostazioniBase defaults;
    QSettings& s = *store;
    const auto key = [](const char* name) { return QLatin1String(name); };
    // A key holds a value only when it differs from the default: a missing key
    // means the default.
    const auto differs = [&s](const char* name, const QVariant& value, const QVariant& def) {
        if (value != def)
            s.setValue(QLatin1String(name), value);
    };
    const auto notEmpty = [&s](const char* name, const QString& value) {
        if (!value.isEmpty())
            s.setValue(QLatin1String(name), value);
    };
// The member's name doubles as the stored key, so renaming a member also changes the key, and the
// literal in ReadImpostazioniFromProfile must then be changed with it.
#define KIV_DIFFERS(member) differs(#member, member, defaults.member)

    s.beginGroup(GetSettingsGroup(General));
    KIV_DIFFERS(OpenFileLastDirectory);
    // The running version is stored here, and today's date below, instead of the members, which
    // keep what they held.
    s.setValue(key("ProgramVersionStarted"), CProgrVersion::GetCurrentVersionString());
    KIV_DIFFERS(FontName);
    s.setValue(key("DateLastRun"), CDate::DataOggi());
    KIV_DIFFERS(CountryExamples);
    KIV_DIFFERS(DecimalAmount);
    KIV_DIFFERS(DecimalAmountCurrency);
    KIV_DIFFERS(Round05Up);
    // Compared as locales but stored by name, the form that readLocale parses.
    if (LangProgram != defaults.LangProgram)
        s.setValue(key("LangProgram"), LangProgram.name());
    if (LangNewFile != defaults.LangNewFile)
        s.setValue(key("LangNewFile"), LangNewFile.name());
    KIV_DIFFERS(CountryNewFile);
    KIV_DIFFERS(NewFilesWithAddressInTabAccounts);
    KIV_DIFFERS(NewFilesWithCostCenters);
    KIV_DIFFERS(NewFilesWithCurrency2);
    KIV_DIFFERS(MaxUndo);
    KIV_DIFFERS(CreateBackup);
    KIV_DIFFERS(SaveAutomatically);
    KIV_DIFFERS(SaveInterval);
    KIV_DIFFERS(Zoom);
    KIV_DIFFERS(SumSelection);
    KIV_DIFFERS(NextCellOnEnter);
    KIV_DIFFERS(EditWithSingleClick);
    differs("LimitSmartFill", qint64(LimitSmartFill), qint64(defaults.LimitSmartFill));
    KIV_DIFFERS(AutoCompleteEdit);
    KIV_DIFFERS(PrintAllBW);
    KIV_DIFFERS(RecentUsedFileList);
    KIV_DIFFERS(CaretAlwaysOn);
    KIV_DIFFERS(SmartListEnabled);
    // Stored whenever it is not empty, even if equal to the default.
    notEmpty("LastNotifiedAppVersion", LastNotifiedAppVersion);
    notEmpty("DateLastChannelsUpdate", DateLastChannelsUpdate);
    notEmpty("DateLastVersionUpdate", DateLastVersionUpdate);
    notEmpty("DateLastAdsUpdate", DateLastAdsUpdate);
    notEmpty("DateLastFiltersUpdate", DateLastFiltersUpdate);
    KIV_DIFFERS(CheckForProgramUpdate);
    KIV_DIFFERS(StartWebServer);
    notEmpty("NetworkAgreementVersion", NetworkAgreementVersion);
    KIV_DIFFERS(DownloadNews);
    KIV_DIFFERS(AllowThirdPartiesExternalTools);
    KIV_DIFFERS(StartPageSettings);
    KIV_DIFFERS(ShowNegativeNumbersInRed);
    KIV_DIFFERS(ScriptExecutedLast);
    KIV_DIFFERS(EnableScreenshot);
    KIV_DIFFERS(PdfEmbedExternalFonts);
    KIV_DIFFERS(PdfEnableExternalFonts);
    KIV_DIFFERS(EnableDeveloperOptions);
    notEmpty("SecureFileExt", SecureFileExt);
    // The window values and the colours are written every time, without comparison to the
    // defaults.
    s.setValue(key("MainWindow"), mainWindowText(*this));
    s.setValue(key("PreviewWindow"), PreviewWindow);
    s.setValue(key("TextViewerWindow"), TextViewerWindow);
    s.setValue(key("FindAndReplaceWindow"), FindAndReplaceWindow);
    s.setValue(key("HtmlEditorWindow"), HtmlEditorWindow);
    // All the colours are written in order, because reading assigns them by position. The name has
    // the form #RRGGBB, so an alpha value is not kept.
    QStringList colors;
    for (const QColor& color : qAsConst(customColors))
        colors << color.name();
    s.setValue(key("CustomColors"), colors);
    s.endGroup();
#undef KIV_DIFFERS

    // With the option off, the group removed above stays gone from the store, while the list in
    // memory remains.
    if (RecentUsedFileList)
        writeFileList(s, RecentFileList, ListaFileUltimiUsati_Get(0));
    writeFileList(s, FavoriteFileList, ListaFileUltimiUsati_Get(2));
    // Comes last so that its sync covers everything written above.
    reportWriteFailure(s);
}

// Refreshes only the backup list; when the store cannot be read, the list in memory stays.
void ImpostazioniBase::ReadFileAutoBackupFromProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    if (!storeIsReadable(*store))
        return;
    ListaFileUltimiUsati_Set(1, readFileList(*store, Autobackup));
}

void ImpostazioniBase::WriteFileAutoBackupToProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    // Clears the whole group, so keys other than the numbered file entries go as well.
    store->remove(GetSettingsGroup(Autobackup));
    writeFileList(*store, Autobackup, ListaFileUltimiUsati_Get(1));
    reportWriteFailure(*store);
}
