#include "base/prompt/unattendedscope.h"

namespace {

// The texts of the refused questions, kept while a scope lives only.
QStringList& questions()
{
    static QStringList texts;
    return texts;
}

} // namespace

int UnattendedScope::depth = 0;
unsigned long long UnattendedScope::refused = 0;

UnattendedScope::UnattendedScope()
    : refusedBefore(refused)
    , questionsBefore(questions().size())
{
    ++depth;
}

UnattendedScope::~UnattendedScope()
{
    if (--depth == 0)
        questions().clear();
}

bool UnattendedScope::questionRefused() const
{
    return refused != refusedBefore;
}

QStringList UnattendedScope::refusedQuestions() const
{
    return questions().mid(questionsBefore);
}

bool UnattendedScope::IsActive()
{
    return depth > 0;
}

void UnattendedScope::NoteRefused(const QString& question)
{
    ++refused;
    if (depth > 0)
        questions().append(question);
}
