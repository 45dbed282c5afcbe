// The server-message path: an "S2C_info" of about 2 KiB from its text to its handler, beside a bare parse of the
// same text; and one dispatcher frame step of 10 messages with 3 handlers each, with the heap allocations per
// step counted after warm-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/HeapAllocations.h"
#include "channel/Channel.h"
#include "framework/app/AppGlobal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "server/WSNetMgr.h"
#include "server/net/WSNetDispatcher.h"
#include "server/net/WSNetMgrRegister.h"
#include "server/proto/S2CProtos.h"

namespace {

// Builds the message with 12 gifts, which make up most of its length. The type "S2C_info" must
// match the name that the listener is added under, and basic.credit is the number that Sink::On
// adds up.
std::string InfoText() {
    std::string gifts;
    for (int i = 0; i < 12; ++i) {
        if (i)
            gifts += ",";
        gifts += R"({"id":"g)" + std::to_string(i) +
                 R"(","time":1700000000,"status":1,"country":"US","provider":"Google","type":"card","currency":"USD",)"
                 R"("amount":5.5,"credit":1000})";
    }
    return R"({"type":"S2C_info","data":{"basic":{"credit":12345,"USD":2.5,"SPEC_COIN":{"PP":1.25},"IDP":30,)"
           R"("gifts_switch":true,"lucky_spin":{"left":3,"inc_time":1700000000,"left_add":1},)"
           R"("reward_video":{"left":5,"inc_time":1700000100,"left_add":0},"freechest":{"time":1,"credit":2,"left_add":3}},)"
           R"("personal":{"mobile":"","invited":2,"firebase_token":"abc","redeem_cnt":1,"sex":"m","nick":"Player",)"
           R"("redeem_email":"","email":"","icon":"1"},"gifts":[)" +
           gifts + "]}}";
}

// Receives messages for the benchmarks. Its running sum gives the handlers a result that can be
// kept from being optimized away.
struct Sink {
    int64_t credit = 0;
    // The cast is unchecked, so this handler may be bound only to "S2C_info", and the message must
    // have its basic part, which is dereferenced here.
    void On(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
        credit += static_cast<S2C_info*>(msg.get())->data.basic->credit;
    }
    // Never looks at the message, so it fits any type and adds next to nothing to the dispatch
    // time.
    void Count(const std::shared_ptr<Tavorin::BaseS2CJsonProto>&) { ++credit; }
};

// Brings up the engine, the message types and the network manager for one benchmark. The
// destructor disposes of the manager before the engine, then sets the channel to LocalDebug and
// turns console output on, so that the quiet settings don't outlast the benchmark.
struct NetBench {
    NetBench() {
        engine::Debug::SetConsoleOutput(false);
        theEngine = std::make_unique<engine::Engine>(engine::EngineOptions{});
        Channel::CurrType = ChannelType::NetRelease;  // no protocol log
        // The message types are registered before the manager is initialized and before any text
        // is received.
        WSNetMgrRegister::AutoRegisterProtoType();
        WSNetMgr::Instance().Init();
    }
    ~NetBench() {
        WSNetMgr::Instance().Dispose();
        theEngine.reset();
        Channel::CurrType = ChannelType::LocalDebug;
        engine::Debug::SetConsoleOutput(true);
    }
    std::unique_ptr<engine::Engine> theEngine;
};

void BM_WSNet_InfoTextToHandler(benchmark::State& state) {
    NetBench bench;
    const std::string text = InfoText();
    Sink sink;
    WSNetDispatcher* net = WSNetDispatcher::Instance();
    net->AddListener("S2C_info", OnProtoMsgEvent::Bind<&Sink::On>(&sink));
    for (auto _ : state) {
        // Receiving and the Update that follows make up one pass: the text goes in here, and the
        // handler is reached by the end of the update.
        WSNetMgr::Instance().ReceiveProtoMsg(&text);
        net->Update();
    }
    benchmark::DoNotOptimize(sink.credit);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

// Needs no NetBench, as it uses only the JSON library. The gap to the benchmark above is the cost
// of everything beyond the parse.
void BM_WSNet_InfoBareParse(benchmark::State& state) {
    const std::string text = InfoText();
    for (auto _ : state) {
        nlohmann::json doc = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_WSNet_FrameStep10x3(benchmark::State& state) {
    NetBench bench;
    WSNetDispatcher* net = WSNetDispatcher::Instance();
    // Created at full size, because each listener keeps the address of its element and a growing
    // vector would move them.
    std::vector<Sink> sinks(3);
    for (auto& sink : sinks)
        net->AddListener("S2C_heartbeat", OnProtoMsgEvent::Bind<&Sink::Count>(&sink));
    std::vector<std::shared_ptr<Tavorin::BaseS2CJsonProto>> messages;
    // The ten messages are made once and dispatched again in each step, so their own allocations
    // stay out of the count.
    for (int i = 0; i < 10; ++i)
        messages.push_back(std::make_shared<S2C_heartbeat>());
    // Three untimed steps let containers grow to their working size, so the count below shows the
    // steady state and not the first growth.
    for (int warm = 0; warm < 3; ++warm) {
        for (const auto& msg : messages)
            net->Dispatch(msg);
        net->Update();
    }
    // Read after the warm-up, so the difference taken after the loop covers the timed steps alone.
    // Each of those makes 10 times 3, or 30, handler calls.
    const int64_t before = HeapAllocations();
    for (auto _ : state) {
        for (const auto& msg : messages)
            net->Dispatch(msg);
        net->Update();
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(sinks[0].credit);
}

}  // namespace

// Benchmarks run in the order of registration, so the full path and the bare parse are printed
// next to each other.
BENCHMARK(BM_WSNet_InfoTextToHandler);
BENCHMARK(BM_WSNet_InfoBareParse);
BENCHMARK(BM_WSNet_FrameStep10x3);
