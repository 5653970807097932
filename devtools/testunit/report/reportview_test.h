#pragma once

#include <QObject>

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

// Built-in self-test of where a line of report text may break: before a
// blank, after a full stop, comma or hyphen, never inside a number.
class TestTextView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void testWordBreak();

private:
    Report::DocumentNode* documentNode = nullptr;
    Report::CssStyleSheet* styleSheet = nullptr;
};
