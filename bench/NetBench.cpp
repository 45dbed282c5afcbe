// Frame encode and decode of 1 KiB and 64 KiB messages, each beside AES alone on the same JSON (the frame's
// target: within 1.5 times of AES); and a 1 KiB round trip through WebSocket against an echoing loopback peer
// (target: under 200 us), the peer being a minimal Beast echo server on its own thread.
#include <benchmark/benchmark.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>

#include "framework/app/AppConst.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainThreadExecutor.h"
#include "server/proto/JsonEncryptUtil.h"
#include "server/websocket/WebSocket.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/codec/EncryptConst.h"

namespace {

// Builds a message of exactly `size` bytes. The opening text has 39 characters and the closing one
// 3, so for 1,024 the string is padded to 1,021 with 982 letters and then closed. The size must be
// at least 42, or resize would cut into the opening text.
std::string Json(size_t size) {
    std::string json = R"({"type":"C2S_preferences","data":{"v":")";
    json.resize(size - 3, 'k');
    return json + "\"}}";
}

// Sets process-wide statics, so it must run before the first encrypt or decrypt. Both strings have
// 16 characters, the size of an AES block and of a 128-bit key.
void UseKeys() {
    EncryptConst::AES_Key = "Qw7iRa3sTo0mRx1f";
    EncryptConst::AES_IVector = "Hd4sWq9zRk1yVf6g";
    AppConst::PackageName = "com.glimwick.game";
}

void BM_FrameEncode(benchmark::State& state) {
    UseKeys();
    const std::string json = Json(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Tavorin::JsonEncryptUtil::Encrypt(16, json));
    // Counts the JSON's bytes and not the frame's, as the AES benchmark does, so the two encode
    // rates can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}

void BM_AesEncryptAlone(benchmark::State& state) {
    UseKeys();
    const std::string json = Json(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(AESEncryptUtil::Encrypt(json));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}

void BM_FrameDecode(benchmark::State& state) {
    UseKeys();
    // Encrypted once ahead of the loop, so only decoding is timed.
    const std::vector<uint8_t> frame = Tavorin::JsonEncryptUtil::Encrypt(16, Json(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(Tavorin::JsonEncryptUtil::Decrypt(frame));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}

void BM_AesDecryptAlone(benchmark::State& state) {
    UseKeys();
    const std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt(Json(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(AESEncryptUtil::Decrypt(cipher));
    // The decoders count their own input, frame or cipher text, and those lengths may differ;
    // compare times per iteration rather than byte rates.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * cipher.size()));
}

BENCHMARK(BM_FrameEncode)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(BM_AesEncryptAlone)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(BM_FrameDecode)->Arg(1024)->Arg(64 * 1024);
BENCHMARK(BM_AesDecryptAlone)->Arg(1024)->Arg(64 * 1024);

// A blocking echo of one connection at a time, on its own thread.
class EchoPeer {
public:
    // Port 0 lets the system choose a free port. The acceptor is already listening when the
    // constructor returns, so a client may connect even before the thread reaches accept.
    EchoPeer() : acceptor_(context_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] {
            // The error_code overloads turn a closed or failed connection into a normal end of the
            // thread; an exception leaving it would terminate the program.
            boost::system::error_code ec;
            boost::asio::ip::tcp::socket socket(context_);
            acceptor_.accept(socket, ec);
            if (ec)
                return;
            boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws(std::move(socket));
            ws.accept(ec);
            boost::beast::flat_buffer buffer;
            while (!ec) {
                ws.read(buffer, ec);
                if (ec)
                    break;
                // Answers in the kind of frame that came in, text or binary.
                ws.text(ws.got_text());
                ws.write(buffer.data(), ec);
                // read appends to the buffer, so without this the second 1,024-byte echo would
                // carry 2,048 bytes.
                buffer.consume(buffer.size());
            }
        });
    }
    // Returns only once the thread has ended, so a client must have connected and its connection
    // closed; with no client, accept would keep it waiting.
    ~EchoPeer() { thread_.join(); }
    uint16_t Port() const { return port_; }

private:
    boost::asio::io_context context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    uint16_t port_ = 0;
    std::thread thread_;
};

void BM_WebSocketEcho1KiB(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    // Declared outside the block below so that socket and engine are gone before the peer's
    // destructor joins.
    EchoPeer peer;
    {
        engine::Engine engine(engine::EngineOptions{});
        auto& executor = engine::Engine::Require().GetMainThreadExecutor();
        auto socket = std::make_shared<Tavorin::WebSocket>("ws://127.0.0.1:" + std::to_string(peer.Port()) + "/");
        // Plain variables will do as long as the handlers run on this thread, inside the run_one
        // calls that wait for them.
        bool open = false;
        size_t received = 0;
        socket->AddOnOpen(Tavorin::WebSocketOpenEventHandler::Lambda(nullptr, [&](const auto&) { open = true; }));
        socket->AddOnMessage(Tavorin::WebSocketMessageEventHandler::Lambda(
            nullptr, [&](const auto&, const std::string&) { ++received; }));
        socket->Connect();
        while (!open)
            executor.Context().run_one();
        const std::string message(1024, 'e');
        for (auto _ : state) {
            // Taken before Send, so a reply cannot slip in ahead of the comparison and leave the
            // loop waiting.
            const size_t before = received;
            socket->Send(message);
            socket->FlushSends(std::chrono::milliseconds(1000));
            while (received == before)
                executor.Context().run_one();
        }
        // The close gets up to 100 ms to go out, and a few polls run what is then pending on the
        // executor while the captured variables still exist.
        socket->Close();
        socket->FlushSends(std::chrono::milliseconds(100));
        for (int i = 0; i < 5; ++i)
            executor.Poll();
    }
    engine::Debug::SetConsoleOutput(true);
}

BENCHMARK(BM_WebSocketEcho1KiB)->Unit(benchmark::kMicrosecond);

}  // namespace
