#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace vantreel {

// Shows the pages compiled into the program (qrc:) that stand at a web site's
// path. The engine serves a qrc: resource as a file, typed by its name, so a
// folder ("/chart/") finds nothing and a server script's name ("events.asp",
// "index.php") is offered as a download. Such a request is redirected, with
// its query, to the page stored for it: the folder's index.html, or the name
// with ".html" added. Every other request passes unchanged.
class ResourcePages : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};

} // namespace vantreel
