/*
 * Plays the person in front of a script's dialogs: a timer finds each new modal window, compares
 * it with the next step of a fixed plan, and then answers it with clicks and keys. A window that
 * differs is noted and dismissed, so the script behind it can go on. Since windows are matched to
 * steps by order alone, the plan has to follow the order in which the script opens them. At the
 * end the notes, the steps not reached and the debug lines written by the script are put together
 * as findings.
 */
#include "tests/support/scriptdialogsperson.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>

namespace {

using Step = ScriptDialogsPerson::Step;

// Marks a window as already taken. The timer keeps ticking while a window is up, and without the
// mark a second tick would spend the next step on the same window.
const char* const personAnsweredProperty = "scriptDialogsPersonAnswered";
const QString personTitle = QStringLiteral("Title");
const QString personLabel = QStringLiteral("Label");

// An empty result means equal, and callers chain their checks on that, so only the first
// difference is reported. Both values share one type T, which is why enums and flags are passed as
// int. A wrong title "A" gives: title "A" where "Title" was asked.
template <typename T> QString personShown(const char* what, const T& shown, const T& expected)
{
    if (shown == expected)
        return QString();
    QString text;
    // The temporary QDebug is destroyed at the end of this statement, so its output is complete in
    // `text` before the return.
    QDebug(&text) << what << shown << "where" << expected << "was asked";
    return text;
}

// The input dialog in the mode asked for, with the title and label.
QString personInputDialog(QWidget* modal, QInputDialog::InputMode mode, QInputDialog*& dialog)
{
    // `dialog` becomes null for another kind of window, and the result is then not empty. Callers
    // may use the pointer only after an empty result.
    dialog = qobject_cast<QInputDialog*>(modal);
    if (!dialog)
        return QStringLiteral("a %1 showed")
            .arg(QString::fromLatin1(modal->metaObject()->className()));
    QString difference = personShown("mode", int(dialog->inputMode()), int(mode));
    if (difference.isEmpty())
        difference = personShown("title", dialog->windowTitle(), personTitle);
    if (difference.isEmpty())
        difference = personShown("label", dialog->labelText(), personLabel);
    return difference;
}

// Clicks the button as a person would. If the window has no such button, a dialog is rejected
// instead, so that its event loop still ends.
void personPress(QWidget* modal, QDialogButtonBox::StandardButton which)
{
    auto* buttons = modal->findChild<QDialogButtonBox*>();
    QPushButton* button = buttons ? buttons->button(which) : nullptr;
    if (button)
        button->click();
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

// Replaces what the field holds by typing, as at the keyboard.
void personType(QLineEdit* field, const QString& text)
{
    // Typing alone would replace the selection, but an empty `text` sends no keys; the Delete key
    // is what clears the field then.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

std::function<void(QWidget*)> personOk()
{
    return [](QWidget* modal) { personPress(modal, QDialogButtonBox::Ok); };
}

std::function<void(QWidget*)> personCancel()
{
    return [](QWidget* modal) { personPress(modal, QDialogButtonBox::Cancel); };
}

// Types into the dialog's first field of type T, then presses OK.
template <typename T> std::function<void(QWidget*)> personTypeAndOk(const QString& text)
{
    return [text](QWidget* modal) {
        // T is either the line edit itself or a spin box or combo box that holds one as a child.
        // If no field is found, OK is pressed all the same: the window closes, and the untyped
        // value shows up later as a wrong debug line.
        if (T* field = modal->findChild<T*>()) {
            auto* edit = qobject_cast<QLineEdit*>(field);
            if (!edit)
                edit = field->template findChild<QLineEdit*>();
            if (edit)
                personType(edit, text);
        }
        personPress(modal, QDialogButtonBox::Ok);
    };
}

// Presses the key on the dialog's first field of type T, then OK.
template <typename T> std::function<void(QWidget*)> personKeysAndOk(Qt::Key key, int times)
{
    // Leaves the stepping to the widget. One Up on a value of 10 with step 2 gives 12, and three
    // Downs from the first item reach "Item 4". Without a field no key is sent.
    return [key, times](QWidget* modal) {
        T* field = modal->findChild<T*>();
        for (int i = 0; field && i < times; ++i)
            QTest::keyClick(field, key);
        personPress(modal, QDialogButtonBox::Ok);
    };
}

// A number dialog: `shown` reads its value and limits in the order of the call's.
Step personNumber(const char* call, QInputDialog::InputMode mode, const QList<double>& asked,
    std::function<QList<double>(QInputDialog*)> shown, std::function<void(QWidget*)> answer,
    const QString& line)
{
    QStringList values;
    // Twelve significant digits keep 2147483647 whole in the step's label; the default of six
    // would turn it into 2.14748e+09.
    for (double value : asked)
        values << QString::number(value, 'g', 12);
    return { QStringLiteral("%1(%2)").arg(QLatin1String(call), values.join(QStringLiteral(", "))),
        [mode, asked, shown](QWidget* modal) {
            QInputDialog* d = nullptr;
            QString difference = personInputDialog(modal, mode, d);
            // `shown` dereferences the dialog, so it runs only after the mode, title and label
            // have matched and `d` is known to be set.
            if (difference.isEmpty())
                difference = personShown("value and limits", shown(d), asked);
            return difference;
        },
        std::move(answer), line };
}

// `call` holds value, minimum, maximum and decimals, in the order the lambda reads them back.
// `line` is appended as it stands, without quotes.
Step personDouble(const QList<double>& call, std::function<void(QWidget*)> answer, const char* line)
{
    return personNumber(
        "getDouble", QInputDialog::DoubleInput, call,
        [](QInputDialog* d) {
            return QList<double>({ d->doubleValue(), d->doubleMinimum(), d->doubleMaximum(),
                double(d->doubleDecimals()) });
        },
        std::move(answer), QStringLiteral("TestScriptUi::testGetDouble ") + QLatin1String(line));
}

// As for getDouble, but the fourth number is the step. An answer that the script writes in quotes
// has to bring them in `line`.
Step personInt(const QList<double>& call, std::function<void(QWidget*)> answer, const char* line)
{
    return personNumber(
        "getInt", QInputDialog::IntInput, call,
        [](QInputDialog* d) {
            return QList<double>({ double(d->intValue()), double(d->intMinimum()),
                double(d->intMaximum()), double(d->intStep()) });
        },
        std::move(answer), QStringLiteral("TestScriptUi::testGetInt ") + QLatin1String(line));
}

// `current` indexes the five fixed items, so it must lie between 0 and 4. Here the quotes around
// `line` are added by the step.
Step personItem(int current, bool editable, std::function<void(QWidget*)> answer, const char* line)
{
    const QStringList items = { QStringLiteral("Item 1"), QStringLiteral("Item 2"),
        QStringLiteral("Item 3"), QStringLiteral("Item 4"), QStringLiteral("Item 5") };
    return { QStringLiteral("getItem(%1, %2)").arg(current).arg(editable),
        [items, current, editable](QWidget* modal) {
            QInputDialog* d = nullptr;
            // QInputDialog has no mode of its own for item lists: it is a text input with combo
            // box items, so the items are compared separately.
            QString difference = personInputDialog(modal, QInputDialog::TextInput, d);
            if (difference.isEmpty())
                difference = personShown("items", d->comboBoxItems(), items);
            if (difference.isEmpty())
                difference = personShown("chosen item", d->textValue(), items.at(current));
            if (difference.isEmpty())
                difference = personShown("editable", d->isComboBoxEditable(), editable);
            return difference;
        },
        std::move(answer),
        QStringLiteral("TestScriptUi::testGetItem \"%1\"").arg(QLatin1String(line)) };
}

Step personText(const QString& initial, std::function<void(QWidget*)> answer, const char* line)
{
    return { QStringLiteral("getText(\"%1\")").arg(initial),
        [initial](QWidget* modal) {
            QInputDialog* d = nullptr;
            // getItem and getText dialogs share the text mode; the empty item list below is what
            // tells this one apart.
            QString difference = personInputDialog(modal, QInputDialog::TextInput, d);
            if (difference.isEmpty())
                difference = personShown("items", d->comboBoxItems(), QStringList());
            if (difference.isEmpty())
                difference = personShown("text", d->textValue(), initial);
            return difference;
        },
        std::move(answer),
        QStringLiteral("TestScriptUi::testGetText \"%1\"").arg(QLatin1String(line)) };
}

// The selection is shown chosen only when the call checked it.
Step personPeriod(
    const char* call, bool checked, std::function<void(QWidget*)> answer, const char* line)
{
    // `call` only labels the step in the findings; what is expected of the page comes from
    // `checked`.
    return { QStringLiteral("getPeriod(%1)").arg(QLatin1String(call)),
        [checked](QWidget* modal) {
            auto* selection
                = modal->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton"));
            auto* start = modal->findChild<QLineEdit*>(QStringLiteral("startDateEdit"));
            auto* end = modal->findChild<QLineEdit*>(QStringLiteral("endDateEdit"));
            // All three widgets are needed by the checks below, so a missing one ends the check
            // here, with the window's class in the message.
            if (!selection || !start || !end)
                return QStringLiteral("no period page in a %1")
                    .arg(QString::fromLatin1(modal->metaObject()->className()));
            QString difference = personShown("title", modal->windowTitle(), personTitle);
            if (difference.isEmpty())
                difference = personShown("selection chosen", selection->isChecked(), checked);
            // Only the presence of both dates is checked, not their values.
            if (difference.isEmpty() && (start->text().isEmpty() || end->text().isEmpty()))
                difference = QStringLiteral("no dates shown");
            return difference;
        },
        std::move(answer),
        QStringLiteral("TestScriptUi::testGetPeriod \"%1\"").arg(QLatin1String(line)) };
}

// `buttons` is compared as a whole set, so an extra button counts as a difference too. `press` has
// to be one of them, or the answer would click nothing and leave the box open.
Step personBox(const char* what, QMessageBox::Icon icon, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton press, const QString& line)
{
    return { QLatin1String(what),
        [icon, text, buttons](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return QStringLiteral("a %1 showed")
                    .arg(QString::fromLatin1(modal->metaObject()->className()));
            QString difference = personShown("title", box->windowTitle(), personTitle);
            if (difference.isEmpty())
                difference = personShown("text", box->text(), text);
            if (difference.isEmpty())
                difference = personShown("icon", int(box->icon()), int(icon));
            if (difference.isEmpty())
                difference = personShown("buttons", int(box->standardButtons()), int(buttons));
            return difference;
        },
        [press](QWidget* modal) {
            // The cast relies on the check having passed: look() calls an answer only after an
            // empty difference, which proves the window is a message box.
            if (QAbstractButton* button = static_cast<QMessageBox*>(modal)->button(press))
                button->click();
        },
        line };
}

// Compares the plain text, so HTML content is matched by its words and not by its markup. The step
// has an empty debug line, which keeps it out of the lines expected from the script.
Step personViewer(const QString& shown)
{
    return { QStringLiteral("showText(%1)").arg(shown),
        [shown](QWidget* modal) {
            auto* text = modal->findChild<QTextBrowser*>();
            if (!text)
                return QStringLiteral("no text viewer in a %1")
                    .arg(QString::fromLatin1(modal->metaObject()->className()));
            QString difference = personShown("title", modal->windowTitle(), personTitle);
            if (difference.isEmpty())
                difference = personShown("text", text->toPlainText(), shown);
            return difference;
        },
        [](QWidget* modal) { personPress(modal, QDialogButtonBox::Close); }, QString() };
}

} // namespace

ScriptDialogsPerson::ScriptDialogsPerson()
    : steps(plan())
{
    // A modal dialog runs its own event loop, and this timer keeps firing inside it. That is how
    // the dialog gets answered while the script is blocked waiting for it.
    connect(&timer, &QTimer::timeout, this, &ScriptDialogsPerson::look);
    timer.start(20);
}

QList<ScriptDialogsPerson::Step> ScriptDialogsPerson::plan()
{
    // Exact in a double, so the limits compare equal without rounding. The lower limit -big is
    // -2147483647, one above the smallest 32-bit int.
    const double big = 2147483647;
    // Picks the selection by hand in a dialog that opened without it chosen, then confirms.
    const auto chooseSelection = [](QWidget* modal) {
        if (auto* selection
            = modal->findChild<QRadioButton*>(QStringLiteral("periodSelectionRadioButton")))
            selection->click();
        personPress(modal, QDialogButtonBox::Ok);
    };
    // Each entry ties the expected dialog to an answer and to the line the script writes for it,
    // so the three change together. Typing 12.25 into the first dialog has to yield
    // "TestScriptUi::testGetDouble 12.25". The result of a cancel differs by call: "nan" for
    // getDouble, "undefined" or 0 for getInt, "undefined" for the others. The entry with four
    // decimals lets 1.2345 be typed in full.
    return {
        personDouble(
            { 0, -big, big, 2 }, personTypeAndOk<QDoubleSpinBox>(QStringLiteral("12.25")), "12.25"),
        personDouble({ 5, -big, big, 2 }, personCancel(), "nan"),
        personDouble(
            { 5, -100, big, 2 }, personTypeAndOk<QDoubleSpinBox>(QStringLiteral("-99.5")), "-99.5"),
        personDouble({ 5, -100, 100, 2 }, personOk(), "5"),
        personDouble({ 5, -100, 100, 4 }, personTypeAndOk<QDoubleSpinBox>(QStringLiteral("1.2345")),
            "1.2345"),
        // The first two answers are texts, in their quoted form.
        personInt({ 0, -big, big, 1 }, personTypeAndOk<QSpinBox>(QStringLiteral("7")), "\"7\""),
        personInt({ 10, -big, big, 1 }, personCancel(), "\"undefined\""),
        personInt({ 10, -100, big, 1 }, personTypeAndOk<QSpinBox>(QStringLiteral("-50")), "-50"),
        personInt({ 10, -100, 100, 1 }, personCancel(), "0"),
        personInt({ 10, -100, 100, 2 }, personKeysAndOk<QSpinBox>(Qt::Key_Up, 1), "12"),
        personItem(0, false, personKeysAndOk<QComboBox>(Qt::Key_Down, 3), "Item 4"),
        personItem(2, false, personCancel(), "undefined"),
        personItem(2, true, personTypeAndOk<QComboBox>(QStringLiteral("Own item")), "Own item"),
        personPeriod("no selection", false, personOk(), "[object Object]"),
        personPeriod("selection start", false, personCancel(), "undefined"),
        personPeriod("selection", false, chooseSelection, "[object Object]"),
        personPeriod("selection checked", true, personOk(), "[object Object]"),
        personText(QString(), personTypeAndOk<QLineEdit>(QStringLiteral("Typed")), "Typed"),
        personText(QStringLiteral("Text"), personCancel(), "undefined"),
        personBox("showInformation", QMessageBox::Information, QStringLiteral("Information"),
            QMessageBox::Ok, QMessageBox::Ok, QString()),
        personBox("showQuestion", QMessageBox::Question, QStringLiteral("Question"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
            QStringLiteral("TestScriptUi::testShowQuestion true")),
        personViewer(QStringLiteral("Text")),
        personViewer(QStringLiteral("Html content")),
        personViewer(QStringLiteral("Html content")),
    };
}

void ScriptDialogsPerson::look()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->property(personAnsweredProperty).toBool())
        return;
    // Set before the check and the answer, because an answer can run events and let the timer come
    // back here while this window is still active.
    modal->setProperty(personAnsweredProperty, true);
    const auto giveUp = [modal]() {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    };
    // `next` stays put, so each further window is reported in the same way and dismissed.
    if (next >= steps.size()) {
        seen << QStringLiteral("a dialog beyond the plan: \"%1\"").arg(modal->windowTitle());
        giveUp();
        return;
    }
    // The step is used up before it is checked. A window that differs therefore costs only its own
    // step, and a window opened during the answer already meets the following one.
    const Step& step = steps.at(next++);
    const QString difference = step.check(modal);
    if (!difference.isEmpty()) {
        // The step's debug line stays among the expected ones, so a dismissed window can also show
        // up in the comparison of the lines.
        seen << step.what + QStringLiteral(": ") + difference;
        giveUp();
        return;
    }
    step.answer(modal);
}

// Meant for after the run: steps from `next` on count as never shown, so an earlier call would
// report those still to come. An empty list means that everything went as planned.
QStringList ScriptDialogsPerson::findings(const QStringList& debugLines) const
{
    QStringList found = seen;
    for (int i = next; i < steps.size(); ++i)
        found << steps.at(i).what + QStringLiteral(": never shown");
    QStringList expected;
    // Collected from the whole plan, including steps that failed or were not reached.
    for (const Step& step : steps) {
        if (!step.debugLine.isEmpty())
            expected << step.debugLine;
    }
    // Order and number count as well as text. One missing line makes the lists differ, and both
    // are then printed in full.
    if (debugLines != expected)
        found << QStringLiteral("the cases wrote:\n  ") + debugLines.join(QStringLiteral("\n  "))
                + QStringLiteral("\nwhere the answers given make:\n  ")
                + expected.join(QStringLiteral("\n  "));
    return found;
}
