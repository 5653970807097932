// What the program sees of an add-on: its header attributes, the conversion
// of its input and output bytes, and its run against a run context.
#pragma once

#include "base/files/cartellaappdes.h"
#include "system/textdef.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

class KivCartella;
class FilterContext;
namespace ScriptObjects {
class ScriptTestLogger;
}
namespace JsScripts {
class JsTestLogger;
}

class IFilter
{
public:
    // One task per add-on; sets ask for several kinds at once.
    enum Task {
        TASK_UNKNOWN = 0x1,
        TASK_ALL = 0x2,
        TASK_IMPORT_ROWS = 0x4,
        TASK_IMPORT_ACCOUNTS = 0x8,
        TASK_IMPORT_CATEGORIES = 0x10,
        TASK_IMPORT_TRANSACTIONS = 0x20,
        TASK_IMPORT_EXCHANGERATES = 0x40,
        TASK_IMPORT_VATCODES = 0x80,
        TASK_IMPORT_FILE = 0x100,
        TASK_EXPORT_FILE = 0x200,
        TASK_EXPORT_ROWS = 0x400,
        TASK_EXPORT_TRANSACTIONS = 0x800,
        TASK_REPORT_GENERAL = 0x1000,
        TASK_REPORT_CUSTOMER_INVOICE = 0x2000,
        TASK_REPORT_CUSTOMER_STATEMENT = 0x4000,
        TASK_REPORT_CUSTOMER_REMINDER = 0x8000,
        TASK_APP_COMMAND = 0x10000,
    };
    Q_DECLARE_FLAGS(Tasks, Task)

    enum InputSource {
        INPUT_SOURCE_NONE = 0,
        INPUT_SOURCE_OPEN_FILE_DIALOG = 1,
        INPUT_SOURCE_FIXED_FILE_PATH = 2,
    };
    enum InputFormat {
        INPUT_FORMAT_TEXT = 0,
        INPUT_FORMAT_DOCUMENT = 1,
    };
    enum OutputFormat {
        OUTPUT_FORMAT_NONE = 0,
        OUTPUT_FORMAT_TABLE_HEADERS = 2,
        OUTPUT_FORMAT_TRANSACTION_SIMPLE = 3,
    };
    // Results of GetDocType.
    enum DocType {
        DOCTYPE_LIST = 0,
        DOCTYPE_NO_DOCUMENT = 1,
        DOCTYPE_NOT_DEFINED = 2,
    };

    virtual ~IFilter();

    virtual void EnableDebugging(bool enable) = 0;
    virtual bool Esegui(FilterContext& context) = 0;
    // Text to output bytes: UTF-8 without byte-order mark.
    virtual QByteArray Codifica(const QString& text);
    // Input bytes to text: a byte-order mark or UTF-8, and Latin-1 when the
    // bytes are no valid UTF.
    virtual QString Decodifica(QByteArray* bytes);
    virtual bool ExistsParam(const QString& name) const = 0;
    virtual QString GetApiVersion() const = 0;
    virtual QString GetErrorMsg() const = 0;
    virtual TextDef GetErrorTextMsg() const = 0;
    virtual QString GetId() const = 0;
    virtual QString GetDescrizione() const = 0;
    virtual QStringList GetDettagli() const = 0;
    virtual QString GetExportFileName() const = 0;
    virtual QString GetExportFileType() const = 0;
    virtual QString GetFilterPath() const = 0;
    virtual InputSource GetInputDataSource() const = 0;
    virtual InputFormat GetInputFormat() const = 0;
    virtual QString GetInputFileFilter() const = 0;
    virtual QString GetInputFilePath() const = 0;
    virtual QString GetParamValue(const QString& name) const = 0;
    virtual QString GetPubDate() const = 0;
    virtual QStringList GetParamValues(const QString& name) const = 0;
    virtual QString GetParamLocaleValue(const QString& name) const = 0;
    virtual OutputFormat GetOutputFormat() const = 0;
    virtual Task GetTask() const = 0;
    virtual int GetDocType(QList<CartellaAppDes>& types) = 0;
    virtual bool IsValid() const = 0;

    // The "@task" name of one task; empty for 0x1, 0x2 and combinations.
    static QString TaskToString(Task task);
    // The names of the set tasks, "app.command" first, joined by ", ".
    static QString TasksToString(Tasks tasks);
    // As TasksToString with the translated descriptions.
    static QString GetTasksDescription(Tasks tasks);
    // Display order by description; a null add-on comes first.
    static bool FilterDescrLessThan(const IFilter* a, const IFilter* b);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(IFilter::Tasks)

// One run of an add-on: the document and cursor it works on, its input and
// the text it returns. Nothing is owned.
class FilterContext
{
public:
    FilterContext(KivCartella* document, const QString& table, int row, const QString& column);
    FilterContext(const QString& inData, KivCartella* document, const QString& table, int row,
        const QString& column);
    virtual ~FilterContext();

    void SetData(const QString& text) { inData = text; }
    void SetData(KivCartella* document) { inDocument = document; }

    QString inData;
    KivCartella* inDocument = nullptr;
    QString outData;
    ScriptObjects::ScriptTestLogger* scriptTestLogger = nullptr;
    JsScripts::JsTestLogger* jsTestLogger = nullptr;
    KivCartella* cartella = nullptr;
    QString cursorTable;
    int cursorRow = -1;
    QString cursorColumn;
    int selectionTop = -1;
    int selectionBottom = -1;
};
