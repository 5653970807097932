#pragma once

#include <QString>
#include <QStringList>

// Marks work done for nobody at the screen, a request of the web server
// above all: while one lives, every question asked through IUserPrompt is
// answered as cancelled, whatever answerer the program has set, so that no
// dialog opens and no event loop runs inside the work. The scope tells
// whether a question came, and which, so that the work can say why it
// stopped. Scopes nest. GUI thread only.
class UnattendedScope
{
public:
    UnattendedScope();
    ~UnattendedScope();
    UnattendedScope(const UnattendedScope&) = delete;
    UnattendedScope& operator=(const UnattendedScope&) = delete;

    // A question came, and was cancelled, while this scope lived.
    bool questionRefused() const;
    // The texts of those questions in the order they came; a question
    // without a text of its own (a password, say) as an empty text.
    QStringList refusedQuestions() const;

    static bool IsActive();
    // The cancelling answerer counts each question it answers.
    static void NoteRefused(const QString& question = QString());

private:
    static int depth;
    static unsigned long long refused;
    const unsigned long long refusedBefore;
    const int questionsBefore;
};
