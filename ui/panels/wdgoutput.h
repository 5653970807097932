#pragma once

#include <QListWidget>

// The debug-output panel: the debug entries of the message manager, and the
// warnings among them marked. GUI thread only.
class WdgOutput : public QListWidget
{
    Q_OBJECT

public:
    explicit WdgOutput(QWidget* parent = nullptr);

    int warningsCount() const { return m_warnings; }

signals:
    void messageCountChanged(int count);

private slots:
    void append(qulonglong id);
    void clearAll();

private:
    int m_warnings = 0;
};
