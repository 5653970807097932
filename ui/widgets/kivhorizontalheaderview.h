#pragma once

#include <QHeaderView>

// The column header: texts are measured in bold, and the header grows to two
// lines when a text that can wrap does not fit its column. A drag past its
// left end keeps selecting the sections scrolled out of view there.
class KivHorizontalHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit KivHorizontalHeaderView(QWidget* parent = nullptr);

    // A text can wrap when it holds a character that is neither a letter
    // nor a digit (a space, a full stop, a hyphen).
    static bool canWrap(const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
