// A static content server on 127.0.0.1 for the flows that download over real HTTP: it serves
// the files below --root, at most --rate bytes a second when given (a slow server), or
// answers every request with 500 under --fail (a failing one). The port it took is written
// to --port-file once it listens.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

namespace {

// A rate of 0 means no limit.
struct Options {
    std::string root;
    std::string portFile;
    long rate = 0;
    bool fail = false;
};

// Returns false on an unknown flag, or when the root or the port file was not given.
bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument and moves i past it. A flag at the end of the line yields an
        // empty string, which the final check rejects for the two paths and atol turns into 0 for
        // the rate.
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (arg == "--root") o.root = value();
        else if (arg == "--port-file") o.portFile = value();
        else if (arg == "--rate") o.rate = std::atol(value().c_str());
        else if (arg == "--fail") o.fail = true;
        else return false;
    }
    return !o.root.empty() && !o.portFile.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: content_http_server --root DIR --port-file FILE [--rate BYTES] [--fail]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    // Resolved once, so that the comparison in the handler is between two paths in the same form.
    const fs::path root = fs::weakly_canonical(options.root);
    httplib::Server server;
    server.Get(R"(/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        if (options.fail) {
            res.status = 500;
            return;
        }
        // Resolves "..", and links where they exist, without failing on a missing file. A captured
        // path that itself starts with a slash replaces root here, which the next check catches.
        fs::path file = fs::weakly_canonical(root / req.matches[1].str());
        auto rel = file.lexically_relative(root);
        std::error_code ec;
        // A file outside root gives a relative path that begins with "..": root /srv/a and file
        // /srv/b give "../b". The error-code overload reports a failed lookup as false instead of
        // throwing.
        if (rel.empty() || *rel.begin() == ".." || !fs::is_regular_file(file, ec)) {
            res.status = 404;
            return;
        }
        // Shared, because the provider is called after this handler has returned and still needs
        // the bytes.
        auto body = std::make_shared<std::string>();
        {
            std::ifstream in(file, std::ios::binary);
            body->assign(std::istreambuf_iterator<char>(in), {});
        }
        const long rate = options.rate;
        res.set_content_provider(body->size(), "application/octet-stream",
                                 [body, rate](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // The library calls this repeatedly with the remaining
                                     // length. A limited rate sends about a tenth of a second's
                                     // worth and then sleeps 100 ms; the added 1 keeps a rate
                                     // below 10 from sending nothing, so 5 gives one byte a turn.
                                     size_t chunk = rate > 0 ? std::min<size_t>(length, rate / 10 + 1) : length;
                                     sink.write(body->data() + offset, chunk);
                                     if (rate > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                     return true;
                                 });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 1;
    {
        std::ofstream out(options.portFile + ".tmp");
        out << port << "\n";
    }
    // The block above has closed the stream, so the final name appears with the port fully
    // written. It must come before the next call, which blocks while serving.
    fs::rename(options.portFile + ".tmp", options.portFile);
    server.listen_after_bind();
    return 0;
}
