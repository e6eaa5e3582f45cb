#pragma once

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace vantreel::test {

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One request as the server received it.
struct HttpRequest {
    QByteArray method; // "GET", "HEAD", ...
    QByteArray target; // path with query, as sent on the wire (percent-encoded)
    HttpHeaders headers;

    // The value of the header of that name, letter case ignored; empty without one.
    [[nodiscard]] QByteArray header(const QByteArray &name) const {
        for (const auto &[key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        return {};
    }
};

// A small HTTP/1.1 server on 127.0.0.1 inside the test process, on a port the system picks.
// It is served by the thread's event loop, so it answers while the code under test runs a
// local loop (a download) or while the test waits (QTest::qWait). Routes match the request
// target exactly; an unknown target gets 404. Every answer closes its connection. The server
// stops, dropping open connections, when it is destroyed.
class LocalHttpServer {
public:
    // Plain HTTP; listening once constructed.
    LocalHttpServer();
    // HTTPS with the given certificate and key; clients must trust the certificate.
    explicit LocalHttpServer(const QSslConfiguration &tls);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    // "http://127.0.0.1:<port>" (or "https://..."), without a trailing slash.
    [[nodiscard]] QString baseUrl() const;
    // baseUrl() followed by target, which starts with '/'.
    [[nodiscard]] QString url(const QByteArray &target) const;

    // Answers target with status, body and extra headers; Content-Length is added.
    void addRoute(const QByteArray &target, int status, const QByteArray &body,
                  const HttpHeaders &headers = {});
    // Answers target with a redirect (302 unless told otherwise) to location.
    void addRedirect(const QByteArray &target, const QString &location, int status = 302);
    // Sends the headers of a 200 answer announcing more than partialBody, then partialBody,
    // then nothing more while the connection stays open.
    void addStall(const QByteArray &target, const QByteArray &partialBody);
    // Accepts the request and never answers.
    void addSilence(const QByteArray &target);

    // The requests received so far, in order.
    [[nodiscard]] std::vector<HttpRequest> requests() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

// Server settings for HTTPS from a PEM certificate and a PEM private key (EC or RSA).
[[nodiscard]] QSslConfiguration tlsFromPem(const QString &certificateFile, const QString &keyFile);

} // namespace vantreel::test
