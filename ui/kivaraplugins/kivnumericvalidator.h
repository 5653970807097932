#pragma once

#include <QValidator>

// Lets a Number or Amount editor take digits, the system decimal point and
// the signs of an arithmetic expression; a typed full stop becomes the
// system decimal point. Any other character is intermediate, never
// dropped: the cell's check refuses the text when it is written.
class KivNumericValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
