#pragma once

#include <QObject>

// Self-test of segmented values: the parts of an account followed by its
// segments, their ids, positions and remarks, read and edited with and
// without a remark separator.
class TestTipoConPartiInfo : public QObject
{
    Q_OBJECT

private slots:
    void testGetRemark();
    void testSetRemark();
    void testRemoveRemark();
    void testConstructId();
    void testConstructIdNotAssigned();
    void testGetSegmentNotAssigned();
    void testGetPartCount();
    void testGetPartAtPos();
    void testGetPartId();
    void testGetPartById();
    void testSetPartAtPos();
    void testSetPartById();
    void testDeletePartAtPos();
    void testDeletePartById();
};
