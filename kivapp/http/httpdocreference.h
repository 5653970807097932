#pragma once

#include <QSet>
#include <QString>

class KivCartella;

// The open document a request names, held for the request: one reference
// is taken on it and given back by the destructor, so a document the user
// closes meanwhile stays valid until the answer is written. A name is
// compared whole with each open document's file name (without folder);
// "<name>_p<N>" takes the file N years back and "<name>_previous" the one
// year back, through the previous-year file names, each file of the chain
// read at most once. A previous year that asks for a password is not taken
// and the reference says so: a request never asks anything. Main thread.
class HttpDocReference
{
public:
    explicit HttpDocReference(const QString& name);
    ~HttpDocReference();
    HttpDocReference(const HttpDocReference&) = delete;
    HttpDocReference& operator=(const HttpDocReference&) = delete;

    // The year before `current` (held by the caller) with one reference
    // for the caller, never asking; the engine of `current` keeps the year
    // open besides, until it closes itself. Null at the end of the chain,
    // for a file already in `seen` (the canonical paths of the years walked
    // so far, which it extends) and for a year protected by a password that
    // nobody may give (`locked` then set).
    static KivCartella* PreviousYear(KivCartella* current, QSet<QString>& seen, bool& locked);
    // The canonical path of the document's file; empty for none.
    static QString CanonicalPath(KivCartella* document);

    KivCartella* document() const { return m_document; }
    // Two open documents carry the requested file name: none is taken.
    bool isAmbiguous() const { return m_ambiguous; }
    // A previous year on the way needs a password: nothing is taken.
    bool isLocked() const { return m_locked; }
    // The found document's file name without folder, else the requested name.
    QString fileName() const;

private:
    KivCartella* m_document = nullptr;
    QString m_requested;
    bool m_ambiguous = false;
    bool m_locked = false;
};
