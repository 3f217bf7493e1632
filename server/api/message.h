#pragma once
// A request and its answer as the api layer sees them: no sockets, so the
// routing can be called and tested as a plain function.

#include <string>
#include <utility>
#include <vector>

namespace ranking {

struct Request {
    std::string method;  // "GET", "POST", ...
    std::string target;  // the raw path and query, e.g. "/write/ranking0.php?"
    std::string body;
};

struct Response {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;  // beside Content-Type and Content-Length
    std::string body;
};

}  // namespace ranking
