// The analytics events of the channel manager: plain, with a parameter, valued, timed and Facebook events.
#include <limits>

#include "channel/BaseChannel.h"
#include "channel/ChannelMgr.h"
#include "platform/runtime/DateTime.h"
#include "services/time/DateTimeMgr.h"

namespace {

// Builds the JSON object for the overloads that take parameters; an empty set gives {} rather than
// null.
Json ToJsonObject(const ChannelMgr::FBParameters& parameters) {
    Json object = Json::object();
    for (const auto& [name, value] : parameters)
        object[name] = value;
    return object;
}

// Read from the clock of the day, so a clock change between start and end shows up in the elapsed
// time.
double NowMilliseconds() {
    return DateTimeMgr::GetTimeStampInMilliSecond(runtime::DateTime::Now());
}

}  // namespace

void ChannelMgr::SendStatisticEvent(const std::string& eventKey) {
    if (BaseChannel* channel = CurrentChannel("SendStatisticEvent"))
        channel->onEvent(eventKey);
}

void ChannelMgr::SendStatisticEventWithParam(const std::string& eventKey, const std::string& param) {
    if (BaseChannel* channel = CurrentChannel("SendStatisticEventWithParam"))
        channel->onEventParam(eventKey, param);
}

void ChannelMgr::SendStatisticEventWithTime(const std::string& eventKey, int32_t time, bool isLog) {
    if (BaseChannel* channel = CurrentChannel("SendStatisticEventWithTime"))
        channel->onEventValue(eventKey, time, isLog);
}

void ChannelMgr::StartStatisticTimeEvent(const std::string& eventKey) {
    // Starting a running key again moves its start, so the earlier time is lost.
    timeEventStatisticDict[eventKey] = NowMilliseconds();
}

// An elapsed time beyond the int range (a clock set far forward) is sent as the largest int, not wrapped.
void ChannelMgr::EndStatisticTimeEvent(const std::string& eventKey, double maxMillSecond, bool isLog) {
    const auto start = timeEventStatisticDict.find(eventKey);
    if (start == timeEventStatisticDict.end())
        return;
    const double elapsed = NowMilliseconds() - start->second;
    // Removed before the range test, so each start serves one end, even when the time is then
    // discarded.
    timeEventStatisticDict.erase(start);
    // With a maxMillSecond of 60000, an elapsed 60000 is sent and 60001 is dropped; zero or a
    // negative time, as after a clock set back, is dropped too.
    if (elapsed <= 0 || elapsed > maxMillSecond)
        return;
    constexpr double IntMax = std::numeric_limits<int32_t>::max();
    // The limit is tested before the cast, since converting a double outside the int range is
    // undefined behaviour.
    const int32_t value = elapsed >= IntMax ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(elapsed);
    SendStatisticEventWithTime(eventKey, value, isLog);
}

void ChannelMgr::DeleteStatisticTimeEvent(const std::string& eventKey) {
    // Abandons the measurement without sending; a key that was not started is no error.
    timeEventStatisticDict.erase(eventKey);
}

void ChannelMgr::SendFBEvent(const std::string& key) {
    if (BaseChannel* channel = CurrentChannel("SendFBEvent"))
        channel->onFBEvent(key);
}

void ChannelMgr::SendFBEvent(const std::string& key, double value) {
    if (BaseChannel* channel = CurrentChannel("SendFBEvent"))
        channel->onFBEvent(key, value);
}

void ChannelMgr::SendFBEvent(const std::string& key, const std::string& value) {
    if (BaseChannel* channel = CurrentChannel("SendFBEvent"))
        channel->onFBEvent(key, value);
}

void ChannelMgr::SendFBEvent(const std::string& key, const FBParameters& parameters) {
    // The parameters travel as JSON text through the string overload, so the channel sees them as
    // a plain string value.
    SendFBEvent(key, ToJsonObject(parameters).dump());
}

void ChannelMgr::SendFBEvent(const std::string& key, double valueToSum, const std::string& parametersJson) {
    if (BaseChannel* channel = CurrentChannel("SendFBEvent"))
        channel->onFBEvent(key, valueToSum, parametersJson);
}

void ChannelMgr::SendFBEvent(const std::string& key, double valueToSum, const FBParameters& parameters) {
    SendFBEvent(key, valueToSum, ToJsonObject(parameters).dump());
}
