// The local file route: serves packages over HTTP or HTTPS on 127.0.0.1 the
// way a download host does (HEAD, byte ranges, validators), and can be told
// to misbehave per file: throttle, cut or stall connections, announce a wrong
// length or none, ignore ranges, fail, or redirect. Every public member may
// be called from any thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace webservice {

// How one path is answered.
struct FileRoute {
    std::string body;
    std::string etag;                // sent as ETag and matched against If-Range; empty: none
    std::size_t bytesPerSecond = 0;  // 0: as fast as the socket takes it
    std::size_t cutAfter = 0;        // with cutTimes: body bytes sent before the connection drops
    int cutTimes = 0;                // how many responses are cut (counted down)
    std::size_t stallAfter = 0;      // with stallTimes: body bytes sent before the sender stops
    int stallTimes = 0;              // how many responses stall (until the client leaves)
    long long announcedLength = -1;  // a Content-Length other than the body's (-1: the body's)
    bool noLength = false;           // no Content-Length: the body ends with the connection
    bool ignoreRange = false;        // a Range request gets the whole body with 200 (ranges still advertised)
    unsigned status = 200;           // anything but 200: that status with a short text
    std::string redirectTo;          // not empty: 302 to this address
};

// One request as it arrived.
struct FileRequest {
    std::string method;
    std::string target;
    std::string range;    // the Range header
    std::string ifRange;  // the If-Range header
};

struct FileServiceOptions {
    std::string certificatePem;  // with keyPem: serve HTTPS with this certificate
    std::string keyPem;
};

class FileService {
public:
    explicit FileService(FileServiceOptions options = {});
    ~FileService();
    FileService(const FileService&) = delete;
    FileService& operator=(const FileService&) = delete;

    // Binds 127.0.0.1 on a free port and starts accepting; throws when the
    // port cannot be bound or the certificate is unusable.
    void start();
    // Drops every connection and joins the service's threads.
    void stop();

    unsigned short port() const;
    // "http://127.0.0.1:<port>" or "https://...", without a trailing "/".
    std::string origin() const;

    // What `path` ("/pkg/update.zip") is answered with from now on.
    void route(const std::string& path, FileRoute route);
    std::vector<FileRequest> requests() const;
    // Most requests that were being answered at one time.
    int peakRequests() const;
    // Most connections open at one time.
    int peakConnections() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace webservice
