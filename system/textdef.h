#pragma once

#include <QString>
#include <QStringList>

class LangModule;

// One user text: the English source text with its translation context,
// translator comment, count, key and arguments. The text is looked up only
// when it is converted, so it comes out in the language active at that time
// or in any language module asked for. The four texts point at literals that
// live as long as the program; a TextDef never copies or frees them.
// Catalogue classes derive from it and only add a constructor that sets a row.
class TextDef
{
public:
    TextDef() = default;

    TextDef& addArg(const QString& arg);
    TextDef& addArg(int arg);
    TextDef& addArg(unsigned int arg);
    TextDef& addArg(long arg);
    TextDef& addArg(unsigned long arg);
    // General format, 6 significant digits.
    TextDef& addArg(double arg);

    void clear();

    // The text in the given language, or in the installed translations when
    // the module is null, with the arguments in place.
    QString translate(const LangModule* language) const;
    operator QString() const;

    QString source() const;
    // "Context::KEY", or empty when the definition gives no text.
    QString id() const;
    // The id of a message, empty for other texts.
    QString helpId() const;
    bool isEmpty() const;

protected:
    // A catalogue's definition before its row is chosen.
    TextDef(const char* context, int count);
    void setRow(
        const char* key, const char* source, const char* comment = nullptr, bool message = false);

private:
    const char* m_context = nullptr;
    const char* m_source = nullptr;
    const char* m_comment = nullptr;
    int m_count = -1;
    const char* m_key = nullptr;
    bool m_message = false;
    QStringList m_args;
};
