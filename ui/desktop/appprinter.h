#pragma once

class QPrinter;

// The program's printer across print commands: the one the user last printed
// on, or another usable one, or PDF output when the machine has none.
class AppPrinter
{
public:
    AppPrinter() = delete;

    static void SaveAppPrinter(QPrinter* printer);
    // Puts the remembered or another usable printer on the object, or PDF
    // output when there is none.
    static void RestoreAppPrinter(QPrinter* printer);
};
