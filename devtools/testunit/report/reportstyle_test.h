#pragma once

#include <QObject>
#include <QString>

class QTransform;

// Built-in self-tests of the report style model: selector precedence, the
// cascade of a small document, border colours drawn on the recording
// device, the parsing of lengths, angles, transforms and transform origins.
class TestICssStyleCmp : public QObject
{
    Q_OBJECT

private slots:
    void testCompare();
};

class TestCssStyleSheet : public QObject
{
    Q_OBJECT

private slots:
    void testGetCurrentStyle();
};

class TestCssBorder : public QObject
{
    Q_OBJECT

private slots:
    void testBorderColor();
};

class TestCssLength : public QObject
{
    Q_OBJECT

private slots:
    void testParse();
};

class TestCssAngle : public QObject
{
    Q_OBJECT

private slots:
    void testParse();
};

class TestCssTransform2D : public QObject
{
    Q_OBJECT

public:
    // Element by element; a difference is written out with both matrices.
    bool fuzzyCompareMatrix(const QTransform& actual, const QTransform& expected);
    QString matrixToString(const QTransform& matrix);

private slots:
    void testParse();
    void testParseMatrix();
    void testParseTranslate();
    void testParseTranslateX();
    void testParseTranslateY();
    void testParseRotate();
    void testParseScale();
    void testParseSkew();
    void testParseSkewX();
    void testParseSkewY();
    void testParseCombinations();
};

class TestCssTransformOrigin2D : public QObject
{
    Q_OBJECT

private slots:
    void testParse();
};
