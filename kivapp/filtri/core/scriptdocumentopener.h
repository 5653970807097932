#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class IFileProvider;
class KivCartella;

namespace JsScripts {
class LocalFileAccessManager;
}

// The documents the "application" objects of both script engines open for
// `openDocument`: the file a script names (taken beside its document) or
// the user chooses, found among the open documents or read with the
// script's password, and remembered under the name the script passed, so a
// second call neither reads nor asks again. A named file opens when it is
// one of the program's documents, or another file (a text the reading turns
// into a table) only when the user chose it in a dialog of this run: this
// object's own or one of the engine's IO object; the decision is taken on
// the file the name leads to, links resolved. GUI thread.
class ScriptDocumentOpener
{
public:
    // How a remembered document stays open: the legacy engine's object keeps
    // a reference of its own until it goes; the JavaScript engine's leaves it
    // to the document objects, which hold theirs until the engine ends.
    enum class Remembered { WithOwnReference, ByDocumentObjects };

    explicit ScriptDocumentOpener(Remembered remembered);
    // Gives back the references kept, if any.
    ~ScriptDocumentOpener();
    ScriptDocumentOpener(const ScriptDocumentOpener&) = delete;
    ScriptDocumentOpener& operator=(const ScriptDocumentOpener&) = delete;

    // Hands the document to `makeObject`, which makes the script's document
    // object (taking its own reference) while the document is surely open;
    // false, with nothing made, when the dialog was cancelled or no document
    // could be read. An empty name, or one with '*' or '?', lets the user
    // choose, the name then the dialog's filter.
    bool open(const QString& fileName, const QString& pw, const QString& title,
        IFileProvider* provider, const std::function<void(KivCartella*)>& makeObject);

    // The files the user chose through the engine's IO object; none without.
    void setFileGrants(JsScripts::LocalFileAccessManager* grants);

private:
    // The file to read, empty when cancelled or not to be read.
    QString pathToOpen(const QString& fileName, const QString& title, IFileProvider* provider);

    const Remembered m_remembered;
    QHash<QString, QPointer<KivCartella>> m_opened;
    // Canonical names the user chose in this object's dialogs.
    QSet<QString> m_chosen;
    QPointer<JsScripts::LocalFileAccessManager> m_grants;
};
