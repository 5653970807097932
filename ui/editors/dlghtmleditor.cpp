/*
 * Edits a text as source in a small dialog, and can run or preview a text without that dialog
 * being shown. Scripts go to ScriptRun, which evaluates them on a thread of its own while the
 * caller waits; other content is laid out in a temporary document and printed into a preview.
 */
#include "ui/editors/dlghtmleditor.h"

#include "base/document/kivcartella.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScriptEngine>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Runs a script on an engine of its own thread, so that the time limit can
// stop it from that thread's timer without handing the user's input to the
// program while the script runs.
class ScriptRun : public QThread
{
public:
    ScriptRun(const QString& code, int limitMs)
        : code(code)
        , limitMs(limitMs)
    {
    }

    // Written by the worker thread; read it only after wait() has returned.
    QString error;

protected:
    void run() override
    {
        // Engine and timer are made inside run() so that both belong to the worker thread.
        QScriptEngine engine;
        QTimer limit;
        limit.setSingleShot(true);
        bool stopped = false;
        QObject::connect(&limit, &QTimer::timeout, [&engine, &stopped]() {
            stopped = true;
            engine.abortEvaluation();
        });
        // This thread runs no event loop, so the timer can fire only when the engine processes
        // events during an evaluation. Without the interval an endless loop would never be
        // stopped.
        engine.setProcessEventsInterval(100);
        limit.start(limitMs);
        // The first pass runs the top-level code and defines exec, if there is one. The timer
        // keeps running, so with a limit of 30000 ms a first pass of 10000 leaves 20000 for exec.
        QScriptValue result = engine.evaluate(code);
        // Called through an evaluation, which the time limit can stop.
        if (!stopped && !engine.hasUncaughtException()
            && engine.globalObject().property(QStringLiteral("exec")).isFunction())
            result = engine.evaluate(QStringLiteral("exec()"));
        // The stop is tested first, so that a timeout gets its own message whatever the engine
        // reports after the abort.
        if (stopped)
            error = QStringLiteral("The script ran longer than allowed and was stopped.");
        else if (engine.hasUncaughtException() || result.isError())
            error = result.toString();
    }

private:
    QString code;
    int limitMs;
};

} // namespace

DlgHtmlEditor::DlgHtmlEditor(KivCartella* cartella, QWidget* parent)
    : QDialog(parent)
    , cartella(cartella)
{
    setWindowTitle(tr("Edit"));
    auto* layout = new QVBoxLayout(this);
    editor = new QPlainTextEdit(this);
    layout->addWidget(editor);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

void DlgHtmlEditor::setText(const QString& text, CampoMimeType::ContentType type)
{
    contentType = type;
    editor->setPlainText(text);
}

QString DlgHtmlEditor::getText() const
{
    return editor->toPlainText();
}

bool DlgHtmlEditor::runCommandDirectly(const QString& text, CampoMimeType::ContentType type)
{
    scriptError.clear();
    if (type == CampoMimeType::ContentTypeJavascript) {
        ScriptRun run(text, scriptTimeLimit);
        run.start();
        // Blocks the caller until run() has ended, so the local thread object is never destroyed
        // while it is running.
        run.wait();
        scriptError = run.error;
        return scriptError.isEmpty();
    }
    QTextDocument document;
    if (type == CampoMimeType::ContentTypeHtml)
        document.setHtml(text);
    else
        document.setPlainText(text);
    if (cartella)
        document.setMetaInformation(
            QTextDocument::DocumentTitle, cartella->GetNomePerSalvataggio(false));
    QPrinter printer;
    QPrintPreviewDialog preview(&printer, parentWidget());
    // The preview may ask for its pages more than once, for instance after a change of page setup,
    // and each time the document is printed anew. It is a local that outlives exec().
    connect(&preview, &QPrintPreviewDialog::paintRequested, &document,
        [&document](QPrinter* p) { document.print(p); });
    preview.exec();
    return true;
}
