/*
 * Defines the handler base's constructor and destructor; answering is left to subclasses.
 */
#include "base/http/httprequesthandler.h"

HttpRequestHandler::HttpRequestHandler(QObject* parent)
    : QObject(parent)
{
}

HttpRequestHandler::~HttpRequestHandler() = default;
