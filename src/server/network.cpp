/*
 * Accepts TCP connections and serves HTTP and WebSocket on the same port. An HttpSession reads
 * requests one after another and answers each, until one asks for an upgrade; its socket then
 * moves to a WsPeer, which passes messages to the lobby and writes out what the lobby delivers.
 * Sessions and peers are owned by the handlers of their pending operations, so one with nothing
 * pending is destroyed. A timer drives the lobby between messages. Nothing is locked, so all of it
 * must run on the io_context's one thread.
 */
#include "server/network.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>

#include "server/http_files.h"
#include "server/qr_svg.h"
#include "server/secrets.h"

namespace server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// What all connections share. It holds references, so the lobby and the site must outlive the
// io_context's run. nextId only goes up, so an id is not given to a second connection.
struct Service {
    Lobby& lobby;
    const Site& site;
    ConnId nextId = 1;
};

class WsPeer : public Peer, public std::enable_shared_from_this<WsPeer> {
public:
    WsPeer(tcp::socket socket, Service& svc, std::string address)
        : ws_(std::move(socket)), svc_(svc), id_(svc.nextId++), address_(std::move(address)) {}

    void accept(http::request<http::string_body> req) {
        // The WebSocket stream keeps its own timeouts, set below, and the TCP stream's timer must
        // not run beside them.
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout t = websocket::stream_base::timeout::suggested(beast::role_type::server);
        // A phone that went to sleep stops answering pings; its seat is marked away within a minute.
        t.idle_timeout = std::chrono::seconds(60);
        t.keep_alive_pings = true;
        ws_.set_option(t);
        // A larger message makes the read fail, which ends the connection. The lobby's own lower
        // limit only refuses the message.
        ws_.read_message_max(kHardMessageBytes);
        ws_.async_accept(req, [self = shared_from_this()](beast::error_code ec) { self->accepted(ec); });
    }

    void deliver(std::shared_ptr<const std::string> text) override {
        if (!open_) return;
        queue_.push_back(std::move(text));
        // Beast allows one write at a time on a stream. A size of 1 means none was running;
        // otherwise the handler of the current write carries on with the queue.
        if (queue_.size() == 1) write();
    }
    // The message being written is still in the queue, so it counts too.
    std::size_t queued() const override { return queue_.size(); }
    // Cuts the connection with no closing handshake, so a peer that does not read cannot hold it
    // up. Operations still pending end with an error. Calling it again is harmless, as the error
    // codes are ignored and finish acts once.
    void close() override {
        beast::error_code ec;
        beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws_).socket().close(ec);
        finish();
    }

private:
    void accepted(beast::error_code ec) {
        if (ec) return;
        // The lobby is asked once the handshake is done, so a refusal can be sent as a WebSocket
        // close. open_ stays false in that case, and finish will not report a connection the lobby
        // never counted.
        if (!svc_.lobby.opened(id_, *this, address_)) {
            ws_.async_close(websocket::close_code::try_again_later, [self = shared_from_this()](beast::error_code) {});
            return;
        }
        open_ = true;
        read();
    }
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }
    // The next read starts after the lobby has handled this message, so a client's messages are
    // taken in order and one at a time.
    void onRead(beast::error_code ec) {
        if (ec || !open_) return finish();
        const std::string text = beast::buffers_to_string(buffer_.data());
        // The buffer is emptied because the next read appends to it, and two messages would run
        // together.
        buffer_.consume(buffer_.size());
        svc_.lobby.received(id_, text, Clock::now());
        // received may have closed this peer, for example for flooding, so open_ is tested again.
        if (open_) read();
    }
    void write() {
        ws_.text(true);
        // The bytes belong to the front of the queue, which is removed only when the write has
        // ended.
        ws_.async_write(asio::buffer(*queue_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->close();
            self->queue_.pop_front();
            if (!self->queue_.empty() && self->open_) self->write();
        });
    }
    void finish() {
        if (!open_) return;
        // Cleared before the lobby is told, so a deliver or close that comes back from that call
        // does nothing more.
        open_ = false;
        svc_.lobby.closed(id_, Clock::now());
    }

    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::shared_ptr<const std::string>> queue_;
    Service& svc_;
    ConnId id_;
    std::string address_;
    bool open_ = false;
};

// Decides whether a page may open a WebSocket here. A configured origin must match exactly.
// Without one, the page's origin must be this request's Host, port included, under http or https.
bool originAllowed(const http::request<http::string_body>& req, const Site& site) {
    const auto origin = req[http::field::origin];
    if (origin.empty()) return true;   // not a browser: nothing to forge on a user's behalf
    if (!site.origin.empty()) return origin == site.origin;
    const std::string host(req[http::field::host]);
    return origin == "http://" + host || origin == "https://" + host;
}

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(tcp::socket socket, Service& svc) : stream_(std::move(socket)), svc_(svc) {}

    void read() {
        // A Beast parser handles a single message, so each request on a kept connection gets a new
        // one.
        parser_.emplace();
        parser_->header_limit(8 * 1024);
        parser_->body_limit(1024);
        // The 30 seconds cover waiting for the request, reading it and writing the reply, because
        // the deadline is next set when the following read starts.
        stream_.expires_after(std::chrono::seconds(30));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

private:
    std::string address(const http::request<http::string_body>& req) {
        if (svc_.site.forwardedFor) {
            const std::string f(req["X-Forwarded-For"]);
            const auto comma = f.rfind(',');
            // Proxies append to this header, so the last entry is the one added by the nearest
            // proxy: "a, b" gives "b". A blank entry falls through to the socket's address.
            std::string last = comma == std::string::npos ? f : f.substr(comma + 1);
            last.erase(0, last.find_first_not_of(' '));
            if (!last.empty()) return last;
        }
        beast::error_code ec;
        return stream_.socket().remote_endpoint(ec).address().to_string();
    }

    void onRead(beast::error_code ec) {
        if (ec) return shutdown();
        http::request<http::string_body> req = parser_->release();
        if (websocket::is_upgrade(req)) {
            if (!originAllowed(req, svc_.site)) return reply(text(req, http::status::forbidden, "this site may not open rooms here\n"));
            auto peer = std::make_shared<WsPeer>(stream_.release_socket(), svc_, address(req));
            peer->accept(std::move(req));
            // No further read is started, so this session ends when the handler returns.
            return;
        }
        answer(req);
    }

    http::response<http::string_body> text(const http::request<http::string_body>& req, http::status status,
                                           std::string body, const char* type = "text/plain; charset=utf-8") {
        http::response<http::string_body> res{status, req.version()};
        res.set(http::field::server, "brevalo-server");
        res.set(http::field::content_type, type);
        res.set("X-Content-Type-Options", "nosniff");
        res.keep_alive(req.keep_alive());
        // A reply to HEAD must not carry a body.
        res.body() = req.method() == http::verb::head ? std::string() : std::move(body);
        res.prepare_payload();
        return res;
    }

    void answer(const http::request<http::string_body>& req) {
        if (req.method() != http::verb::get && req.method() != http::verb::head)
            return reply(text(req, http::status::method_not_allowed, "only GET and HEAD\n"));
        // A view into the request's own text; path and query below stay valid only as long as req
        // does.
        const std::string_view target(req.target().data(), req.target().size());
        const auto q = target.find('?');
        const std::string_view path = target.substr(0, q);
        const std::string_view query = q == std::string_view::npos ? std::string_view() : target.substr(q + 1);
        if (path == "/qr.svg") {
            // The query must begin with "room=", and all that follows is taken as the code. An
            // empty result means no usable code. Whether such a room exists is not asked.
            const std::string code = query.rfind("room=", 0) == 0 ? normaliseCode(query.substr(5)) : std::string();
            if (code.empty()) return reply(text(req, http::status::not_found, "no such room code\n"));
            // Without a configured origin the link uses the host name the client itself asked for.
            const std::string base = !svc_.site.origin.empty() ? svc_.site.origin : "http://" + std::string(req[http::field::host]);
            return reply(text(req, http::status::ok, qrSvg(base + "/index.html?room=" + code), "image/svg+xml"));
        }
        const auto file = webFile(svc_.site.web, path);
        if (!file) return reply(text(req, http::status::not_found, "not found\n"));
        http::file_body::value_type body;
        beast::error_code ec;
        body.open(file->c_str(), beast::file_mode::scan, ec);
        if (ec) return reply(text(req, http::status::not_found, "not found\n"));
        // Read now because the next statement moves the body away.
        const auto size = body.size();
        http::response<http::file_body> res{std::piecewise_construct, std::make_tuple(std::move(body)),
                                            std::make_tuple(http::status::ok, req.version())};
        res.set(http::field::server, "brevalo-server");
        res.set(http::field::content_type, contentType(*file));
        // The browser may keep the file but has to ask again before using it, so a new build is
        // picked up.
        res.set(http::field::cache_control, "no-cache");
        res.set("X-Content-Type-Options", "nosniff");
        res.keep_alive(req.keep_alive());
        // HEAD gets the headers and the length of the file, but through a string body that stays
        // empty, so the file is not sent.
        if (req.method() == http::verb::head) {
            http::response<http::string_body> head{http::status::ok, req.version()};
            head.base() = res.base();
            head.content_length(size);
            return reply(std::move(head));
        }
        res.content_length(size);
        reply(std::move(res));
    }

    template <class Body>
    void reply(http::response<Body>&& res) {
        // The write goes on after this function returns and does not copy the response, so the
        // handler keeps it alive.
        auto sp = std::make_shared<http::response<Body>>(std::move(res));
        const bool keep = sp->keep_alive();
        http::async_write(stream_, *sp, [self = shared_from_this(), sp, keep](beast::error_code ec, std::size_t) {
            if (ec || !keep) return self->shutdown();
            self->read();
        });
    }

    void shutdown() {
        beast::error_code ec;
        // Only the sending side is shut, so the client sees the end after the last reply. The
        // socket closes when the session is destroyed.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    beast::tcp_stream stream_;
    // Kept from one request to the next, since a read may already have taken in the start of the
    // following one.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Service& svc_;
};

void acceptLoop(tcp::acceptor& acceptor, Service& svc) {
    acceptor.async_accept([&acceptor, &svc](beast::error_code ec, tcp::socket socket) {
        if (!ec) std::make_shared<HttpSession>(std::move(socket), svc)->read();
        // Accepting goes on after a failed accept too, so one error does not stop the server from
        // taking connections.
        if (acceptor.is_open()) acceptLoop(acceptor, svc);
    });
}

void tickLoop(asio::steady_timer& timer, Lobby& lobby) {
    // The wait is set after the tick has finished, so ticks are 20 ms apart plus the time the work
    // takes and never pile up.
    timer.expires_after(std::chrono::milliseconds(20));
    timer.async_wait([&timer, &lobby](beast::error_code ec) {
        if (ec) return;
        lobby.tick(Clock::now());
        tickLoop(timer, lobby);
    });
}

}  // namespace

// Sets everything going and returns at once; the work happens when the caller runs ioc. Failing to
// bind the endpoint throws out of the acceptor's constructor.
std::uint16_t serve(asio::io_context& ioc, const tcp::endpoint& endpoint, Lobby& lobby, const Site& site) {
    auto svc = std::make_shared<Service>(Service{lobby, site});
    auto acceptor = std::make_shared<tcp::acceptor>(ioc, endpoint);
    auto timer = std::make_shared<asio::steady_timer>(ioc);
    // SIGINT or SIGTERM stops the io_context, which lets the caller's run() return normally.
    auto signals = std::make_shared<asio::signal_set>(ioc, SIGINT, SIGTERM);
    acceptLoop(*acceptor, *svc);
    tickLoop(*timer, lobby);
    // The loops refer to these; they live as long as the io_context runs, held by the signal handler.
    signals->async_wait([&ioc, svc, acceptor, timer, signals](beast::error_code, int) { ioc.stop(); });
    // Asked of the socket, because port 0 lets the system choose one.
    return acceptor->local_endpoint().port();
}

}  // namespace server
