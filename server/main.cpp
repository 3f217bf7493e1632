// pebbleward-server: the ranking service, and the operator's subcommands on
// the same store.
//
//   pebbleward-server [--listen HOST:PORT] [--db URL] [--moderation on|off]
//   pebbleward-server seed|moderate|delete ... [--db URL]
//
// Exit codes: 0 after a clean stop (SIGINT, SIGTERM); 1 when the store can't
// be opened or the address can't be bound; 2 for a bad command line. The
// subcommands exit with runAdmin's codes.

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "server/admin/admin.h"
#include "server/api/api.h"
#include "server/http/server.h"
#include "server/store/store.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr const char* kUsage =
    "usage: pebbleward-server [--listen HOST:PORT] [--db URL] [--moderation "
    "on|off]\n"
    "       pebbleward-server SUBCOMMAND ... [--db URL]\n"
    "  --listen HOST:PORT   where to listen (127.0.0.1:8765; port 0 picks a "
    "free one)\n"
    "  --db URL             sqlite:PATH or postgresql://... (sqlite: "
    "ranking.db in\n"
    "                       $XDG_DATA_HOME/pebbleward-server/)\n"
    "  --moderation on|off  new photos wait for `moderate approve` (on)\n"
    "  --header-timeout-ms N  for tests: how long a request's header may take "
    "(10000)\n";

struct Options {
    ranking::ListenOptions listen;
    std::optional<std::string> db;
    bool moderation = true;
    bool help = false;
};

// HOST:PORT, [IPV6]:PORT; false with a reason.
bool parseListen(const std::string& text, ranking::ListenOptions& out, std::string& error) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        error = "--listen takes HOST:PORT, not \"" + text + "\"";
        return false;
    }
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string port = text.substr(colon + 1);
    char* end = nullptr;
    const long n = port.empty() ? -1 : std::strtol(port.c_str(), &end, 10);
    if (host.empty() || n < 0 || n > 65535 || *end != '\0' ||
        port.find_first_not_of("0123456789") != std::string::npos) {
        error = "--listen takes HOST:PORT with a port from 0 to 65535, not \"" + text + "\"";
        return false;
    }
    out.host = host;
    out.port = static_cast<uint16_t>(n);
    return true;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a != "--listen" && a != "--db" && a != "--moderation" && a != "--header-timeout-ms") {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
        if (i + 1 == args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        const std::string& v = args[++i];
        if (a == "--listen") {
            if (!parseListen(v, o.listen, error)) return std::nullopt;
        } else if (a == "--db") {
            if (v.empty()) {
                error = "--db needs a URL";
                return std::nullopt;
            }
            o.db = v;
        } else if (a == "--moderation") {
            if (v != "on" && v != "off") {
                error = "--moderation takes on or off, not \"" + v + "\"";
                return std::nullopt;
            }
            o.moderation = v == "on";
        } else {
            char* end = nullptr;
            const long ms = std::strtol(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || ms < 1 || ms > 3'600'000) {
                error = "--header-timeout-ms takes milliseconds from 1 to 3600000, not \"" + v + "\"";
                return std::nullopt;
            }
            o.listen.headerTimeout = std::chrono::milliseconds(ms);
        }
    }
    return o;
}

// sqlite: ranking.db in the XDG data folder, which is made when missing.
std::optional<std::string> defaultDatabase(std::string& error) {
    namespace fs = std::filesystem;
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        error = "no data folder: set XDG_DATA_HOME or HOME, or give --db";
        return std::nullopt;
    }
    const fs::path dir = base / "pebbleward-server";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    return "sqlite:" + (dir / "ranking.db").string();
}

std::unique_ptr<ranking::Store> openDatabase(const std::optional<std::string>& db, std::string& error) {
    const auto url = db ? db : defaultDatabase(error);
    if (!url) return nullptr;
    return ranking::openStore(*url, error);
}

int fail(int code, const std::string& reason) {
    std::cerr << "pebbleward-server: " << reason << "\n";
    return code;
}

// A subcommand: `--db URL` is ours wherever it stands, the rest is runAdmin's.
int runSubcommand(const std::vector<std::string>& args) {
    std::vector<std::string> words;
    std::optional<std::string> db;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db") {
            if (i + 1 == args.size() || args[i + 1].empty()) return fail(kExitUsage, "--db needs a URL");
            db = args[++i];
        } else {
            words.push_back(args[i]);
        }
    }
    std::string error;
    auto store = openDatabase(db, error);
    if (!store) return fail(ranking::kAdminStoreFailed, error);
    return ranking::runAdmin(words, *store, std::cout, std::cerr);
}

// Every request allocates and frees on many threads at once, and glibc's
// default hands the freed top of a heap back to the kernel at once: each
// handing back flushes the TLB of every core the process runs on, which cost
// the writer of a million-player store a third of its time. Up to 32 MiB
// freed stay with each heap, and blocks up to an upload's size come from the
// heaps instead of mappings of their own.
void keepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
}

std::string urlHost(const std::string& host) {
    return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && ranking::isAdminCommand(args[0])) return runSubcommand(args);

    std::string error;
    const auto options = parseOptions(args, error);
    if (!options) return fail(kExitUsage, error + " (--help lists the options)");
    if (options->help) {
        std::cout << kUsage << "subcommands:\n" << ranking::kAdminUsageText;
        return 0;
    }

    keepFreedMemory();
    auto store = openDatabase(options->db, error);
    if (!store) return fail(kExitFailed, error);

    ranking::Api api(*store, {.moderation = options->moderation});
    const ranking::HttpService service{
        .bodyLimit = ranking::bodyLimit,
        .waits = ranking::writes,
        .handle = [&api](const ranking::Request& r) { return api.handle(r); },
    };
    const auto ready = [&](uint16_t port) {
        std::printf("listening on http://%s:%u/\n", urlHost(options->listen.host).c_str(), port);
        std::fflush(stdout);
    };
    if (!ranking::serveHttp(options->listen, service, ready, error)) return fail(kExitFailed, error);
    // The threads have ended; the store closes here.
    store.reset();
    return 0;
}
