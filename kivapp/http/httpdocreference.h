#pragma once

#include <QString>

class KivCartella;

// The open document a request names, held for the request: one reference
// is taken on it and given back by the destructor, so a document the user
// closes meanwhile stays valid until the answer is written. A name is
// compared whole with each open document's file name (without folder);
// "<name>_p<N>" takes the file N years back and "<name>_previous" the one
// year back, through the previous-year file names. A previous year that
// asks for a password is not found: a request never asks anything. Main
// thread.
class HttpDocReference
{
public:
    explicit HttpDocReference(const QString& name);
    ~HttpDocReference();
    HttpDocReference(const HttpDocReference&) = delete;
    HttpDocReference& operator=(const HttpDocReference&) = delete;

    KivCartella* document() const { return m_document; }
    // Two open documents carry the requested file name: none is taken.
    bool isAmbiguous() const { return m_ambiguous; }
    // The found document's file name without folder, else the requested name.
    QString fileName() const;

private:
    KivCartella* m_document = nullptr;
    QString m_requested;
    bool m_ambiguous = false;
};
