#pragma once

#include <QWidget>

class QHBoxLayout;
class QProgressBar;
class QToolButton;
class WdgStatusText;

// The progress display of the status bar: a cancel button, a bar in
// thousandths and the step's text. Escape while it has the focus cancels.
class WdgProgress : public QWidget
{
    Q_OBJECT

public:
    explicit WdgProgress(QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return progressStatusBar; }
    WdgStatusText* statusText() const { return progressStatusLabel; }

signals:
    void canceledRequested();

public slots:
    // A negative value shows a full bar.
    void SetProgress(const QString& text, int value);
    void Reset();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QHBoxLayout* horizontalLayout = nullptr;
    QToolButton* cancelButton = nullptr;
    QProgressBar* progressStatusBar = nullptr;
    WdgStatusText* progressStatusLabel = nullptr;
};
