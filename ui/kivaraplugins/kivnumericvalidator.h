#pragma once

#include <QValidator>

// Lets a Number or Amount editor take digits, the system decimal point and
// the signs of an arithmetic expression; a typed full stop becomes the
// system decimal point. Any other character makes the input invalid, so
// the editor never takes it; there is no intermediate answer.
class KivNumericValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;
};
