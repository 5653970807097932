#include "base/services/impostazionibase.h"

#include "base/services/cprogrversion.h"
#include "system/cdate.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

#include <memory>
#include <variant>

namespace {

using IB = ImpostazioniBase;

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

// When a key of the group "General" is written: D when the value differs
// from the default of a fresh settings object (an absent key means the
// default), N when its text is not empty, A always.
enum class Rule { Differs, NotEmpty, Always };

// An integer; `wide` keys are stored as 64-bit integers.
struct IntValue
{
    int IB::*member;
    bool wide = false;
};

struct BoolValue
{
    bool IB::*member;
};

struct TextValue
{
    QString IB::*member;
};

// Stored as the locale's name.
struct LocaleValue
{
    QLocale IB::*member;
};

// A key with a stored form of its own, which decides itself what is stored
// (its keys are marked Always). `read` gets an invalid variant for an absent
// key; `write` gives an invalid variant when nothing is to be stored.
struct OwnForm
{
    void (*read)(const QVariant& stored, IB& target);
    QVariant (*write)(const IB& source);
};

struct GeneralKey
{
    const char* name;
    std::variant<IntValue, BoolValue, TextValue, LocaleValue, OwnForm> value;
    Rule rule;
};

// The folder last used by the file dialogs, as stored; the documents folder
// when none is.
void readLastDirectory(const QVariant& stored, IB& target)
{
    target.OpenFileLastDirectory = stored.isValid() ? stored.toString() : documentsFolder();
}

QVariant writeLastDirectory(const IB& source)
{
    return source.OpenFileLastDirectory.isEmpty() ? QVariant() : source.OpenFileLastDirectory;
}

void readVersionStarted(const QVariant& stored, IB& target)
{
    if (stored.isValid())
        target.ProgramVersionStarted = stored.toString();
}

// The program that runs now is the one found at the next start.
QVariant writeVersionStarted(const IB&)
{
    return CProgrVersion::GetCurrentVersionString();
}

void readDateLastRun(const QVariant& stored, IB& target)
{
    if (stored.isValid())
        target.DateLastRun = stored.toString();
}

QVariant writeDateLastRun(const IB&)
{
    return CDate::DataOggi();
}

// "maximised left top right bottom [splitter1 splitter2]": corner coordinates
// of the window rectangle, then the splitter sizes when the window keeps
// some. The sizes replace those held, so reading never adds any.
void readMainWindow(const QVariant& stored, IB& target)
{
    const QString text = stored.toString();
    if (text.isEmpty())
        return;
    // Seven numbers read in turn; one the text does not hold, or that is no
    // number, reads as 0.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> numbers;
    for (int i = 0; i < 7; ++i)
        numbers.append(i < parts.size() ? parts.at(i).toInt() : 0);
    const QRect rect(QPoint(numbers.at(1), numbers.at(2)), QPoint(numbers.at(3), numbers.at(4)));
    target.mainWindowMaximized = numbers.at(0) > 0;
    target.mainWindowRect = rect;
    target.mainWindowSplitterSizes << numbers.at(5) << numbers.at(6);
}

QVariant writeMainWindow(const IB& source)
{
    const QRect& r = source.mainWindowRect;
    QStringList parts { QString::number(source.mainWindowMaximized ? 1 : 0),
        QString::number(r.left()), QString::number(r.top()), QString::number(r.right()),
        QString::number(r.bottom()) };
    if (source.mainWindowSplitterSizes.size() >= 2) {
        parts << QString::number(source.mainWindowSplitterSizes.at(0))
              << QString::number(source.mainWindowSplitterSizes.at(1));
    }
    return parts.join(QLatin1Char(' '));
}

void readCustomColors(const QVariant& stored, IB& target)
{
    const QStringList colors = stored.toStringList();
    for (int i = 0; i < colors.size() && i < IB::CustomColorCount; ++i)
        target.customColors[i] = QColor(colors.at(i));
}

QVariant writeCustomColors(const IB& source)
{
    QStringList colors;
    for (const QColor& color : source.customColors)
        colors << color.name();
    return colors;
}

// The stored reference (the one held when none is stored) when it is a
// UUID, else a new one.
void readWorkplace(const QVariant& stored, IB& target)
{
    const QString text = stored.isValid() ? stored.toString().trimmed() : target.Workplace;
    target.Workplace
        = QUuid(text).isNull() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : text;
}

QVariant writeWorkplace(const IB& source)
{
    return source.Workplace.isEmpty() ? QVariant() : source.Workplace;
}

// Every key of the group "General", in the order they are written; reading
// walks the same table.
const GeneralKey kGeneralKeys[] = {
    { "OpenFileLastDirectory", OwnForm { &readLastDirectory, &writeLastDirectory }, Rule::Always },
    { "ProgramVersionStarted", OwnForm { &readVersionStarted, &writeVersionStarted },
        Rule::Always },
    { "FontName", TextValue { &IB::FontName }, Rule::Differs },
    { "DateLastRun", OwnForm { &readDateLastRun, &writeDateLastRun }, Rule::Always },
    { "CountryExamples", TextValue { &IB::CountryExamples }, Rule::Differs },
    { "DecimalAmount", IntValue { &IB::DecimalAmount }, Rule::Differs },
    { "DecimalAmountCurrency", IntValue { &IB::DecimalAmountCurrency }, Rule::Differs },
    { "Round05Up", IntValue { &IB::Round05Up }, Rule::Differs },
    { "LangProgram", LocaleValue { &IB::LangProgram }, Rule::Differs },
    { "LangNewFile", LocaleValue { &IB::LangNewFile }, Rule::Differs },
    { "CountryNewFile", IntValue { &IB::CountryNewFile }, Rule::Differs },
    { "NewFilesWithAddressInTabAccounts", BoolValue { &IB::NewFilesWithAddressInTabAccounts },
        Rule::Differs },
    { "NewFilesWithCostCenters", BoolValue { &IB::NewFilesWithCostCenters }, Rule::Differs },
    { "NewFilesWithCurrency2", BoolValue { &IB::NewFilesWithCurrency2 }, Rule::Differs },
    { "MaxUndo", IntValue { &IB::MaxUndo }, Rule::Differs },
    { "CreateBackup", BoolValue { &IB::CreateBackup }, Rule::Differs },
    { "SaveAutomatically", BoolValue { &IB::SaveAutomatically }, Rule::Differs },
    { "SaveInterval", IntValue { &IB::SaveInterval }, Rule::Differs },
    { "Zoom", IntValue { &IB::Zoom }, Rule::Differs },
    { "SumSelection", BoolValue { &IB::SumSelection }, Rule::Differs },
    { "NextCellOnEnter", BoolValue { &IB::NextCellOnEnter }, Rule::Differs },
    { "EditWithSingleClick", BoolValue { &IB::EditWithSingleClick }, Rule::Differs },
    { "LimitSmartFill", IntValue { &IB::LimitSmartFill, true }, Rule::Differs },
    { "AutoCompleteEdit", BoolValue { &IB::AutoCompleteEdit }, Rule::Differs },
    { "PrintAllBW", BoolValue { &IB::PrintAllBW }, Rule::Differs },
    { "RecentUsedFileList", BoolValue { &IB::RecentUsedFileList }, Rule::Differs },
    { "CaretAlwaysOn", BoolValue { &IB::CaretAlwaysOn }, Rule::Differs },
    { "SmartListEnabled", BoolValue { &IB::SmartListEnabled }, Rule::Differs },
    { "LastNotifiedAppVersion", TextValue { &IB::LastNotifiedAppVersion }, Rule::NotEmpty },
    { "DateLastChannelsUpdate", TextValue { &IB::DateLastChannelsUpdate }, Rule::NotEmpty },
    { "DateLastVersionUpdate", TextValue { &IB::DateLastVersionUpdate }, Rule::NotEmpty },
    { "DateLastAdsUpdate", TextValue { &IB::DateLastAdsUpdate }, Rule::NotEmpty },
    { "DateLastFiltersUpdate", TextValue { &IB::DateLastFiltersUpdate }, Rule::NotEmpty },
    { "CheckForProgramUpdate", BoolValue { &IB::CheckForProgramUpdate }, Rule::Differs },
    { "StartWebServer", BoolValue { &IB::StartWebServer }, Rule::Differs },
    { "NetworkAgreementVersion", TextValue { &IB::NetworkAgreementVersion }, Rule::NotEmpty },
    { "DownloadNews", BoolValue { &IB::DownloadNews }, Rule::Differs },
    { "AllowThirdPartiesExternalTools", BoolValue { &IB::AllowThirdPartiesExternalTools },
        Rule::Differs },
    { "StartPageSettings", TextValue { &IB::StartPageSettings }, Rule::Differs },
    { "ShowNegativeNumbersInRed", BoolValue { &IB::ShowNegativeNumbersInRed }, Rule::Differs },
    { "ScriptExecutedLast", TextValue { &IB::ScriptExecutedLast }, Rule::Differs },
    { "EnableScreenshot", BoolValue { &IB::EnableScreenshot }, Rule::Differs },
    { "PdfEmbedExternalFonts", BoolValue { &IB::PdfEmbedExternalFonts }, Rule::Differs },
    { "PdfEnableExternalFonts", BoolValue { &IB::PdfEnableExternalFonts }, Rule::Differs },
    { "EnableDeveloperOptions", BoolValue { &IB::EnableDeveloperOptions }, Rule::Differs },
    { "SecureFileExt", TextValue { &IB::SecureFileExt }, Rule::NotEmpty },
    { "MainWindow", OwnForm { &readMainWindow, &writeMainWindow }, Rule::Always },
    { "PreviewWindow", TextValue { &IB::PreviewWindow }, Rule::Always },
    { "TextViewerWindow", TextValue { &IB::TextViewerWindow }, Rule::Always },
    { "FindAndReplaceWindow", TextValue { &IB::FindAndReplaceWindow }, Rule::Always },
    { "HtmlEditorWindow", TextValue { &IB::HtmlEditorWindow }, Rule::Always },
    { "CustomColors", OwnForm { &readCustomColors, &writeCustomColors }, Rule::Always },
    { "Workplace", OwnForm { &readWorkplace, &writeWorkplace }, Rule::Always },
};

template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

// Each value is taken after the store's conversion of its type: a text that
// is no number reads as 0. An absent key leaves the member as it is, except
// for the keys that are always written, where absence can only mean an empty
// text.
void readKey(const GeneralKey& key, const QSettings& store, IB& target)
{
    const QString name = QLatin1String(key.name);
    const bool present = store.contains(name);
    const QVariant stored = store.value(name);
    std::visit(Overloaded {
                   [&](const IntValue& v) {
                       if (!present)
                           return;
                       target.*v.member = v.wide ? int(stored.toLongLong()) : stored.toInt();
                   },
                   [&](const BoolValue& v) {
                       if (present)
                           target.*v.member = stored.toBool();
                   },
                   [&](const TextValue& v) {
                       if (!present) {
                           if (key.rule == Rule::Always)
                               (target.*v.member).clear();
                           return;
                       }
                       // An unquoted text holding commas comes back from the INI store
                       // as a list.
                       target.*v.member = stored.type() == QVariant::StringList
                           ? stored.toStringList().join(QStringLiteral(", "))
                           : stored.toString();
                   },
                   [&](const LocaleValue& v) {
                       // An unknown name builds the C locale.
                       if (present)
                           target.*v.member = QLocale(stored.toString());
                   },
                   [&](const OwnForm& v) { v.read(present ? stored : QVariant(), target); },
               },
        key.value);
}

void writeKey(const GeneralKey& key, QSettings& store, const IB& source, const IB& defaults)
{
    const auto wanted = [&key](bool differs, bool empty) {
        switch (key.rule) {
        case Rule::Differs:
            return differs;
        case Rule::NotEmpty:
            return !empty;
        case Rule::Always:
            break;
        }
        return true;
    };
    const QString name = QLatin1String(key.name);
    std::visit(Overloaded {
                   [&](const IntValue& v) {
                       const int value = source.*v.member;
                       if (wanted(value != defaults.*v.member, false))
                           store.setValue(name, v.wide ? QVariant(qint64(value)) : QVariant(value));
                   },
                   [&](const BoolValue& v) {
                       const bool value = source.*v.member;
                       if (wanted(value != defaults.*v.member, false))
                           store.setValue(name, value);
                   },
                   [&](const TextValue& v) {
                       const QString& value = source.*v.member;
                       if (wanted(value != defaults.*v.member, value.isEmpty()))
                           store.setValue(name, value);
                   },
                   [&](const LocaleValue& v) {
                       const QLocale& value = source.*v.member;
                       if (wanted(value != defaults.*v.member, false))
                           store.setValue(name, value.name());
                   },
                   [&](const OwnForm& v) {
                       const QVariant value = v.write(source);
                       if (value.isValid())
                           store.setValue(name, value);
                   },
               },
        key.value);
}

QStringList readFileList(QSettings& store, IB::TipoRegKey group)
{
    QStringList paths;
    store.beginGroup(IB::GetSettingsGroup(group));
    for (int n = 1; n <= IB::FileListMax; ++n) {
        const QString path = store.value(fileKey(n)).toString();
        if (!path.isEmpty())
            paths.append(path);
    }
    store.endGroup();
    return paths;
}

void writeFileList(QSettings& store, IB::TipoRegKey group, const QStringList& paths)
{
    store.beginGroup(IB::GetSettingsGroup(group));
    for (int n = 1; n <= IB::FileListMax; ++n) {
        if (n <= paths.size())
            store.setValue(fileKey(n), paths.at(n - 1));
        else
            store.remove(fileKey(n));
    }
    store.endGroup();
}

} // namespace

void ImpostazioniBase::ReadImpostazioniFromProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    store->beginGroup(GetSettingsGroup(General));
    for (const GeneralKey& key : kGeneralKeys)
        readKey(key, *store, *this);
    store->endGroup();

    // The recent list is kept in memory even while it is not shown or stored.
    ListaFileUltimiUsati_Set(0, readFileList(*store, RecentFileList));
    ListaFileUltimiUsati_Set(1, readFileList(*store, Autobackup));
    ListaFileUltimiUsati_Set(2, readFileList(*store, FavoriteFileList));
}

void ImpostazioniBase::WriteImpostazioniToProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    store->remove(GetSettingsGroup(General));
    store->remove(GetSettingsGroup(RecentFileList));
    const ImpostazioniBase defaults;
    store->beginGroup(GetSettingsGroup(General));
    for (const GeneralKey& key : kGeneralKeys)
        writeKey(key, *store, *this, defaults);
    store->endGroup();

    if (RecentUsedFileList)
        writeFileList(*store, RecentFileList, ListaFileUltimiUsati_Get(0));
    writeFileList(*store, FavoriteFileList, ListaFileUltimiUsati_Get(2));
}

void ImpostazioniBase::ReadFileAutoBackupFromProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    ListaFileUltimiUsati_Set(1, readFileList(*store, Autobackup));
}

void ImpostazioniBase::WriteFileAutoBackupToProfile()
{
    const std::unique_ptr<QSettings> store = openStore();
    store->remove(GetSettingsGroup(Autobackup));
    writeFileList(*store, Autobackup, ListaFileUltimiUsati_Get(1));
}
