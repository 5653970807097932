#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QMouseEvent;

// The About box: the product image, the program's name, version, serial
// and web site, and the notices of the libraries it uses with their run-time
// versions. Frameless; a click anywhere on it closes it, also in its splash
// form without buttons.
class DlgAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DlgAbout(QWidget* parent = nullptr);

    // Shown without buttons and without waiting for it to close.
    void ExecAsSplashScreen();

    // The rich text the box shows.
    static QString aboutText();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* imageLabel;
    QLabel* textLabel;
    QDialogButtonBox* buttonBox;
};
