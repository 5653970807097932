// An add-on read from a JavaScript file or from a package of scripts (".rcc",
// ".sqpa") that it mounts in the resource system for as long as it lives.
// Its attributes are comment lines "// @name = value" anywhere in the text,
// searched again on every call. GUI thread.
#pragma once

#include "kivapp/filtri/ifilter.h"

#include <QSet>

#include <functional>
#include <memory>

class IFileProvider;
class QObject;
class QScriptEngine;

namespace ScriptObjects {
class Kivara;
}

class ScriptFilter : public IFilter
{
public:
    // The function an add-on defines to let the user change its settings.
    static const QString& CHANGE_SETTINGS_FUNCTION();
    // The entry function of report scripts for customer documents.
    static const QString& REPORT_CUSTOMERS_MAIN_FUNCTION();
    // Larger scripts and packages are not read.
    static constexpr qint64 MaxScriptSize = 10 * 1024 * 1024;
    static constexpr qint64 MaxPackageSize = 50 * 1024 * 1024;

    explicit ScriptFilter(const QString& path);
    // A script given as text; nothing is read or mounted.
    ScriptFilter(const QString& text, const QString& rootFolder);
    // A copy keeps the package mounted until the last holder goes.
    ScriptFilter(const ScriptFilter& other);
    ScriptFilter& operator=(const ScriptFilter& other);
    ~ScriptFilter() override;

    void EnableDebugging(bool enable) override { debugging = enable; }
    bool Esegui(FilterContext& context) override;
    QByteArray Codifica(const QString& text) override;
    QString Decodifica(QByteArray* bytes) override;
    bool ExistsParam(const QString& name) const override;
    QString GetApiVersion() const override;
    QString GetErrorMsg() const override;
    TextDef GetErrorTextMsg() const override { return error; }
    QString GetId() const override;
    QString GetDescrizione() const override;
    QStringList GetDettagli() const override;
    QString GetExportFileName() const override;
    QString GetExportFileType() const override;
    QString GetFilterPath() const override { return path; }
    InputSource GetInputDataSource() const override;
    InputFormat GetInputFormat() const override;
    QString GetInputFileFilter() const override;
    QString GetInputFilePath() const override;
    QString GetParamValue(const QString& name) const override;
    QString GetPubDate() const override;
    QStringList GetParamValues(const QString& name) const override;
    QString GetParamLocaleValue(const QString& name) const override;
    OutputFormat GetOutputFormat() const override;
    Task GetTask() const override;
    int GetDocType(QList<CartellaAppDes>& types) override;
    bool IsValid() const override;

    virtual QSet<QString> GetDocProperties() const;
    virtual QString GetUri() const { return uri; }
    virtual void SetPath(const QString& newPath) { path = newPath; }
    virtual void SetUri(const QString& newUri) { uri = newUri; }

    void SetDescrizioneDefault(const QString& text) { descrizioneDefault = text; }
    QString GetInputEncoding() const;
    QString GetOuputEncoding() const;
    // Run time limit in milliseconds; negative for none.
    int GetTimeOut() const;
    // For runs nobody watches (an add-on applied to a folder of documents):
    // a negative "@timeout" then gives the default limit instead of none.
    void SetTimeLimitRequired(bool required) { timeLimitRequired = required; }
    bool IsTimeLimitRequired() const { return timeLimitRequired; }
    // The folder the script's own references resolve against.
    const QString& GetRootFolder() const { return rootFolder; }
    const QString& GetScriptText() const { return scriptText; }
    bool IsDebuggingEnabled() const { return debugging; }
    int GetErrorLine() const { return errorLine; }

    static QStringList GetIncludedScripts(const QString& scriptText);

    // Makes the debugger of an engine for a run with debugging on; the
    // user interface sets it at start-up. Without one such runs go on
    // without a debugger (and without a time limit).
    using DebuggerFactory = std::function<std::unique_ptr<QObject>(QScriptEngine&)>;
    static void SetDebuggerFactory(DebuggerFactory factory);

    void ClearError();
    // Evaluates one library and, after it, the libraries its text names;
    // each path at most once per run. False, with the error set, when one
    // is missing or throws.
    bool IncludeScript(ScriptObjects::Kivara* root, IFileProvider* provider,
        const QString& fileName, const QString& relativeFolder, QStringList& included);
    // True when the file is a package whose header and entries lie inside it.
    static bool IsValidResourcePackage(const QString& fileName);

protected:
    // The evaluation of one library text under its local file name (empty
    // where it has none); false when it threw.
    using LibraryEvaluator = std::function<bool(const QString& text, const QString& localFile)>;

    // False, with the error set, when the add-on asks a newer API than
    // the engine's.
    bool CheckApiVersion(const QString& engineApiVersion);
    // The include walk shared by both engines.
    bool IncludeLibrary(IFileProvider* provider, const QString& fileName,
        const QString& relativeFolder, QStringList& included, const LibraryEvaluator& evaluate);
    // Stores the text the entry function returned; false, with the error
    // set, for an "@Error:" reply, which stays in outData.
    bool SetResultText(FilterContext& context, const QString& text);
    void SetError(const TextDef& message, int line = -1);
    // True, with the error set, when called off the program's main thread,
    // where documents and dialogs cannot be reached.
    bool RefusedOffMainThread();
    // The limit an engine applies for a header value in milliseconds.
    int appliedTimeOut(int headerValue) const;

private:
    // The run itself, on an engine of its own that is gone when it returns.
    bool runOnLegacyEngine(FilterContext& context);

    QString scriptText;
    QString path;
    QString rootFolder;
    QString uri;
    QString descrizioneDefault;
    bool debugging = false;
    bool timeLimitRequired = false;
    bool resourceRegistered = false;
    TextDef error;
    int errorLine = -1;
    // What the constructor mounted, undone by the destructor.
    QString packageFile;
    QString mountRoot;
};
