#pragma once

class QKeyEvent;
class QLocale;
class QWidget;

// Lets the table's cell editor start a composition when the user types
// through an input-method keyboard instead of inserting the raw letter.
// Main thread only.
class InputSpecials
{
public:
    InputSpecials() = delete;

    // True when the active input method's language is Chinese or Japanese.
    static bool isUsingImeKeyboard();
    // The language rule of isUsingImeKeyboard for one locale.
    static bool isImeLocale(const QLocale& locale);
    // Hands the key press being handled on to the input method.
    static void NotifyToIme(QWidget* widget, QKeyEvent* event);
};
