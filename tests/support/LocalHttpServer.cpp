/*
 * Answers HTTP requests from a table of prepared routes, over plain TCP or TLS. The event loop
 * drives it: acceptPending takes each connection, collects bytes until the request head is
 * complete and hands the head to serve, which records it and looks up the target. The public
 * methods only fill or read the tables in Impl, so a route must be added before its request
 * arrives. Both constructors share Impl and differ in the server object and URL scheme they pass.
 */
#include "tests/support/LocalHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <stdexcept>

namespace vantreel::test {

namespace {

enum class Behaviour { Answer, Stall, Silence };

// What to do for one target. Stall uses body and headers but sends status 200 whatever is stored
// here; Silence uses none of the other fields.
struct Route {
    Behaviour behaviour = Behaviour::Answer;
    int status = 200;
    QByteArray body;
    HttpHeaders headers;
};

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 304:
        return "Not Modified";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 429:
        return "Too Many Requests";
    case 503:
        return "Service Unavailable";
    case 500:
        return "Internal Server Error";
    // Any other code still gets a well-formed status line: 418 gives "HTTP/1.1 418 Status".
    default:
        return "Status";
    }
}

// Builds everything up to and including the blank line; the caller appends the body. The extra
// headers follow the fixed ones without a check for duplicates, so a Content-Length among them
// would be sent as a second one.
QByteArray head(int status, qint64 contentLength, const HttpHeaders &headers) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) +
                     "\r\nContent-Length: " + QByteArray::number(contentLength) +
                     "\r\nConnection: close\r\n";
    for (const auto &[name, value] : headers)
        out += name + ": " + value + "\r\n";
    return out + "\r\n";
}

} // namespace

class LocalHttpServer::Impl {
public:
    explicit Impl(std::unique_ptr<QTcpServer> listening, QByteArray urlScheme)
        : server(std::move(listening)), scheme(std::move(urlScheme)) {
        // Connected before listen, so no connection can arrive unnoticed. This signal comes once a
        // connection is in the pending queue, which for a QSslServer means after the TLS
        // handshake.
        QObject::connect(server.get(), &QTcpServer::pendingConnectionAvailable, server.get(),
                         [this] { acceptPending(); });
        if (!server->listen(QHostAddress::LocalHost))
            throw std::runtime_error("LocalHttpServer cannot listen: " +
                                     server->errorString().toStdString());
    }

    void acceptPending() {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // A request head may arrive in several pieces, so the bytes gather here across
            // readyRead signals. The lambda shares ownership, which keeps the buffer alive as long
            // as the signal connection.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                // One request per connection: later bytes are not looked at.
                socket->disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
                serve(*socket, buffer->left(end));
            });
        }
    }

    // Takes the head without its closing blank line. "GET /a?b=1 HTTP/1.1" gives method GET and
    // target "/a?b=1"; value() yields an empty array for a missing part, so a malformed first line
    // does not crash. Splitting at the line feed leaves a carriage return on the lines, which
    // trimmed() removes.
    void serve(QTcpSocket &socket, const QByteArray &requestHead) {
        QList<QByteArray> lines = requestHead.split('\n');
        const QList<QByteArray> parts = lines.takeFirst().trimmed().split(' ');
        HttpRequest request;
        request.method = parts.value(0);
        request.target = parts.value(1);
        for (const QByteArray &line : lines)
            if (const qsizetype colon = line.indexOf(':'); colon > 0)
                request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        // Recorded before the lookup, so unknown, stalled and silent targets show up in requests()
        // too.
        requests.push_back(request);

        const auto found = routes.find(request.target);
        if (found == routes.end()) {
            // 9 is the length of "Not Found".
            socket.write(head(404, 9, {}) + "Not Found");
            socket.disconnectFromHost();
            return;
        }
        const Route &route = found->second;
        switch (route.behaviour) {
        case Behaviour::Answer:
            socket.write(head(route.status, route.body.size(), route.headers) + route.body);
            // Closes only after the bytes still waiting have been written, so the answer is not
            // cut off.
            socket.disconnectFromHost();
            break;
        case Behaviour::Stall:
            // Announces a million bytes more than it sends: with a partial body of 10 bytes the
            // client is told 1000010 and keeps waiting for the rest. Without disconnectFromHost
            // the connection stays open.
            socket.write(head(200, route.body.size() + 1'000'000, route.headers) + route.body);
            break;
        case Behaviour::Silence:
            break;
        }
    }

    // Owns the accepted sockets as their QObject parent, so destroying it ends the connections
    // still open.
    std::unique_ptr<QTcpServer> server;
    QByteArray scheme;
    std::map<QByteArray, Route> routes;
    std::vector<HttpRequest> requests;
};

LocalHttpServer::LocalHttpServer()
    : impl(std::make_unique<Impl>(std::make_unique<QTcpServer>(), "http")) {}

// The TLS settings must be on the server before Impl's constructor starts listening, hence the
// lambda that hands over a finished server.
LocalHttpServer::LocalHttpServer(const QSslConfiguration &tls)
    : impl(std::make_unique<Impl>(
          [&tls] {
              auto server = std::make_unique<QSslServer>();
              server->setSslConfiguration(tls);
              return server;
          }(),
          "https")) {}

LocalHttpServer::~LocalHttpServer() = default;

QString LocalHttpServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(QString::fromLatin1(impl->scheme))
        .arg(impl->server->serverPort());
}

QString LocalHttpServer::url(const QByteArray &target) const {
    return baseUrl() + QString::fromLatin1(target);
}

// A second route for the same target replaces the first, whichever add method made it. The query
// is part of the key: "/a" and "/a?x=1" are separate routes.
void LocalHttpServer::addRoute(const QByteArray &target, int status, const QByteArray &body,
                               const HttpHeaders &headers) {
    impl->routes[target] = Route{Behaviour::Answer, status, body, headers};
}

// The location goes out as given, so a relative one stays relative.
void LocalHttpServer::addRedirect(const QByteArray &target, const QString &location, int status) {
    impl->routes[target] =
        Route{Behaviour::Answer, status, "moved", {{"Location", location.toUtf8()}}};
}

void LocalHttpServer::addStall(const QByteArray &target, const QByteArray &partialBody) {
    impl->routes[target] = Route{Behaviour::Stall, 200, partialBody, {}};
}

void LocalHttpServer::addSilence(const QByteArray &target) {
    // The status 0 is a filler that is not sent.
    impl->routes[target] = Route{Behaviour::Silence, 0, {}, {}};
}

std::vector<HttpRequest> LocalHttpServer::requests() const {
    return impl->requests;
}

// Throws std::runtime_error when either file yields nothing usable.
QSslConfiguration tlsFromPem(const QString &certificateFile, const QString &keyFile) {
    QFile key(keyFile);
    if (!key.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + keyFile.toStdString());
    const QByteArray keyPem = key.readAll();
    // The key's algorithm has to be named to parse it, and a wrong one gives a null key; so EC is
    // tried first, then RSA.
    QSslKey privateKey(keyPem, QSsl::Ec);
    if (privateKey.isNull())
        privateKey = QSslKey(keyPem, QSsl::Rsa);
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(certificateFile);
    if (certificates.isEmpty() || privateKey.isNull())
        throw std::runtime_error("no certificate or key in " + certificateFile.toStdString());

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Only the first certificate of the file is presented; any further ones are left out.
    tls.setLocalCertificate(certificates.first());
    tls.setPrivateKey(privateKey);
    // Clients are not asked for a certificate of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

} // namespace vantreel::test
