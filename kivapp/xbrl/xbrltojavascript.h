#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/element.h"

#include <QFileDevice>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <set>

class ContXbrlProsp;
class KivCartella;

// Writes the add-on script that creates an XBRL instance from an accounting
// file, from the tables of an XBRL statement document, and the resource
// package of the script's interface files. Only reads the document; made
// for one generation. Problems become messages, never a stop. Every text a
// document holds reaches the script quoted, as a checked number or as a
// checked name, so a document cannot make the add-on run code of its own.
// A file it names outside its folder is read only once the user agreed to
// that file, and a file already in the script's folder is replaced by a copy
// of an interface file it names only once the user agreed; nobody to answer
// means no. GUI thread.
class XbrlToJavascript : public QObject
{
    Q_OBJECT

public:
    explicit XbrlToJavascript(ContXbrlProsp* contXbrlProsp);
    ~XbrlToJavascript() override;

    void Clear();
    // The whole script in place of `out`; always true.
    bool Run(QString& out);
    QList<TipoMessaggio> GetErrors() const { return listErrors; }
    // The interface files copied beside the script, with the resource
    // collection and the batch that compiles it, which replace files of
    // their names; always true.
    bool CopyUiFiles(QString& scriptPath);
    // The script written under the name the user chose in a save dialog,
    // whose question stands for the replacement of a file of that name. A
    // failure becomes a message.
    void SaveScript(const QString& path, const QString& script);

    QString ScriptIncludeLicenseText();
    QString ScriptHeader();
    QString ScriptIncludeExternalCode();
    QString ScriptInclude(QString fileName);

    QString ScriptAddParam();
    QString ScriptAddParam_InitSchemaRefs(const QMap<int, QString>& paths);
    QString ScriptAddParam_InitNamespaces(const QMap<QString, QString>& namespaces);
    QString ScriptAddParam_InitFactVariables(
        const QMap<QString, QPair<QString, QString>>& variables);

    QString ScriptGetMapElements();
    QString ScriptGetMapElements(QString role);
    QString ScriptAccountsMapping();

    QString ScriptAddFunctionSumRole();
    QString ScriptAddFunctionSumRole_Level(QString role, int level);

    void LoadElementsFromTableConcepts();
    QStringList GetValuesFromTabScriptParam(
        const QString& key1, const QString& key2, const QString& key3) const;
    bool GetElement(QString key, Element& out) const;
    QString GetRoleLabel(QString role) const;

    // n times two blanks.
    static QString Tab(int n);
    // A role goes into function names only when it is made of letters,
    // digits, "_" and "$"; the empty role names "sum_" alone.
    static bool IsScriptName(const QString& role);
    // A plain decimal number, as Weight and Level are written unquoted.
    static bool IsPlainNumber(const QString& text);
    // An account range wider than this is refused.
    static constexpr qint64 MaxAccountRange = 10000;

    ContXbrlProsp* contXbrlProsp = nullptr;
    QList<TipoMessaggio> listErrors;
    // Ascending, so the taxonomy map and the sum functions share one order.
    std::set<QString> calculationRoles;
    QMap<QString, Element> mapElements;

private:
    KivCartella* document() const;
    QString firstValue(const QString& key1, const QString& key2) const;
    void addError(const QString& text);
    // The absolute name of a file named by the document.
    QString absoluteName(const QString& fileName) const;
    // The document's folder, links resolved; empty when there is none.
    QString statementFolder() const;
    bool insideStatementFolder(const QString& absolute) const;
    // True for a file inside the document's folder, or outside once the
    // user agreed to it by name; the first file outside asks for all the
    // document names that were not asked for yet.
    bool mayRead(const QString& absolute);
    // Asks before a copy of an interface file, named by the statement, goes
    // over a file of the script's folder.
    bool mayReplace(const QString& existing);
    // Every file the generator writes goes through here: whole or not at
    // all, and never through a link. A file or link under the name is
    // replaced, the link itself; the same bytes there are left alone. A copy
    // gets no permission its original lacks. Null when done, else the
    // message that says why not.
    QString writeGenerated(const QString& path, const QByteArray& bytes,
        const QFileDevice::Permissions* original = nullptr);

    // Canonical paths of the files outside asked for, and agreed to.
    QSet<QString> askedFiles;
    QSet<QString> agreedFiles;
};

// The text between apostrophes as a script literal: backslash, apostrophe,
// line and paragraph separators and every control character escaped.
QString Quote(const QString& text);
