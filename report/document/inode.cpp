/*
 * Supplies the reserved attribute names, each a single string built on first use and shared by all
 * nodes.
 */
#include "report/document/inode.h"

namespace Report {

const QString& INode::ATTR_INTERNAL_LINK()
{
    static const QString name = QStringLiteral("__link");
    return name;
}

const QString& INode::ATTR_INTERNAL_URLLINK()
{
    static const QString name = QStringLiteral("__urllink");
    return name;
}

const QString& INode::ATTR_INTERNAL_BOOKMARK()
{
    static const QString name = QStringLiteral("__bookmark");
    return name;
}

// For a value named "total" the full attribute name is "data-test-value-total".
const QString& INode::ATTR_TEST_VALUE()
{
    static const QString name = QStringLiteral("data-test-value");
    return name;
}

const QString& INode::ATTR_TEST_NODE()
{
    static const QString name = QStringLiteral("data-test-node");
    return name;
}

const QString& INode::ATTR_TEST_SECTION()
{
    static const QString name = QStringLiteral("data-test-section");
    return name;
}

const QString& INode::ATTR_TEST_EXCLUDE()
{
    static const QString name = QStringLiteral("data-test-exclude");
    return name;
}

// Virtual, so an owner that knows a node only as INode, such as the document with its watermark,
// deletes the whole object.
INode::~INode() { }

} // namespace Report
