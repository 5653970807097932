#pragma once

#include "base/values/listacontcampo.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

class QFont;

// The program-wide settings of the running program. The members carry the
// names of their keys in the settings store; everything else reads them
// directly. Main thread only, no lock.
class ImpostazioniBase : public QObject
{
    Q_OBJECT

public:
    // The groups of the settings store, each under the program's main version.
    enum TipoRegKey : int {
        General = 1,
        Autobackup = 2,
        RecentFileList = 3,
        Data = 4,
        FavoriteFileList = 5,
        Test = 6,
        Google = 7,
        NoGroup = 8,
        AppUsage = 9,
        Special = 10,
    };

    // The colour dialog's number of custom colour slots.
    static constexpr int CustomColorCount = 16;

    // The file lists by id: 0 recent, 1 auto-backup, 2 favourite files, 3 a
    // fourth list that nothing fills or stores.
    static constexpr int FileListCount = 4;
    static constexpr int FileListMax = 16;

    explicit ImpostazioniBase(QObject* parent = nullptr);

    // Sets every user option back to its default; remembered states (dates,
    // versions, window states, folders, the PDF font options) stay.
    void RestoreDefaults();

    // "<main version>/<group word>"; the version and the slash alone for
    // NoGroup and unknown numbers.
    static QString GetSettingsGroup(TipoRegKey key);

    double PercZoomF() const;
    // Scales the font's point or pixel size by the percentage, truncating;
    // 0 stands for the program's current zoom.
    void PercZoomApplyToFont(QFont& font, int perc) const;

    QStringList GetSecureFileExt() const;
    // Whether a linked file with that extension may be handed to the desktop.
    bool IsSecureFileExt(QString ext) const;

    // One file list; the newest file first, at most 16 entries, each holding
    // its path in field 1.
    static bool ListaFileUltimiUsati_Prepend(ListaContCampo& lista, QString name);
    // Appends without a duplicate check; for rebuilding a list.
    static bool ListaFileUltimiUsati_Add(ListaContCampo& lista, QString name);
    static void ListaFileUltimiUsati_Remove(ListaContCampo& lista, QString name);
    static void ListaFileUltimiUsati_Clear(ListaContCampo& lista);
    static QStringList ListaFileUltimiUsati_Get(const ListaContCampo& lista);
    static QString ListaFileUltimiUsati_Get(const ListaContCampo& lista, int pos);
    static void ListaFileUltimiUsati_Set(ListaContCampo& lista, QStringList names);

    // The lists of this object by id; every change is announced with
    // ListaUltimiFilesChanged().
    bool ListaFileUltimiUsati_Add(int id, QString name);
    void ListaFileUltimiUsati_Remove(int id, QString name);
    void ListaFileUltimiUsati_Clear(int id);
    QStringList ListaFileUltimiUsati_Get(int id) const;
    void ListaFileUltimiUsati_Set(int id, QStringList names);

    // The general values, custom colours and the recent, auto-backup and
    // favourite lists; a missing or unreadable store leaves the values as
    // they are.
    void ReadImpostazioniFromProfile();
    // Rewrites the group "General" whole and the recent and favourite lists.
    void WriteImpostazioniToProfile();
    void ReadFileAutoBackupFromProfile();
    void WriteFileAutoBackupToProfile();

    QString ProgramVersionStarted;
    int DecimalAmount = 2;
    int DecimalAmountCurrency = 2;
    QLocale LangNewFile;
    QLocale LangProgram;
    int CountryNewFile = 0;
    int Round05Up = 3;
    bool NewFilesWithAddressInTabAccounts = true;
    bool NewFilesWithCostCenters = true;
    bool NewFilesWithCurrency2 = false;
    int MaxUndo = 20;
    bool CreateBackup = true;
    bool SaveAutomatically = true;
    int SaveInterval = 10;
    int Zoom = 120;
    bool SumSelection = true;
    bool NextCellOnEnter = false;
    int LimitSmartFill = 0;
    bool AutoCompleteEdit = true;
    bool EditWithSingleClick = false;
    bool PrintAllBW = false;
    bool RecentUsedFileList = true;
    QString OpenFileLastDirectory;
    bool CaretAlwaysOn = false;
    bool SmartListEnabled = true;
    QString LastNotifiedAppVersion;
    QString NetworkAgreementVersion;
    bool CheckForProgramUpdate = true;
    bool DownloadNews = true;
    bool StartWebServer = false;
    QString StartPageSettings;
    QString DateLastChannelsUpdate;
    QString DateLastAdsUpdate;
    QString DateLastVersionUpdate;
    QString DateLastFiltersUpdate;
    QString FontName;
    QString DateLastRun;
    QString CountryExamples;

    bool mainWindowMaximized = false;
    QRect mainWindowRect;
    QList<int> mainWindowSplitterSizes;
    // Kept while the program runs only.
    QString textEditorWindowState;
    QString imageEditorWindowState;

    QString PreviewWindow;
    QString FindAndReplaceWindow;
    QString TextViewerWindow;
    QString HtmlEditorWindow;
    QString SecureFileExt;
    bool AllowThirdPartiesExternalTools = false;
    bool ShowNegativeNumbersInRed = true;
    QString ScriptExecutedLast;
    bool EnableDeveloperOptions = false;
    bool EnableScreenshot = false;
    bool PdfEnableExternalFonts = true;
    bool PdfEmbedExternalFonts = true;
    // Names this installation to the portal; reading the settings makes one
    // when none or no valid one is stored.
    QString Workplace;

    // The custom colours of the colour dialog, in slot order. The window
    // layer copies them to and from the dialog; the engine only keeps them.
    QVector<QColor> customColors;

    ListaContCampo listaFiles[FileListCount];

signals:
    void ImpostazioniChanged();
    void ListaUltimiFilesChanged();

public slots:
    void notifyImpostazioniChange();
    void notifyListaUltimiFilesChange();
};
