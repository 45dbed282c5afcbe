/*
 * Identifies the device by a network hardware address read from the system's interface list,
 * falling back to the device identifier when no address is found.
 */
#include "server/NetUtil.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>

#include "services/device/DeviceConst.h"

int32_t NetUtil::GetVerificationCode() {
    return 0;
}

std::vector<std::string> NetUtil::GetMacList() {
    std::vector<std::string> macs;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return macs;
    static constexpr char digits[] = "0123456789ABCDEF";
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface can appear once per address family; the AF_PACKET entry carries the
        // hardware address, and some entries have no address.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        const uint8_t* begin = link->sll_addr;
        // The reported length is capped at the size of the address array, so the loop stays inside
        // it.
        const uint8_t* end = begin + std::min<size_t>(link->sll_halen, sizeof(link->sll_addr));
        // An empty range also satisfies all_of, so zero-length addresses are skipped too.
        if (std::all_of(begin, end, [](uint8_t b) { return b == 0; }))
            continue;
        std::string text;
        for (const uint8_t* b = begin; b != end; ++b) {
            // High half first: byte 0x1B gives "1", then "B".
            text += digits[*b >> 4];
            text += digits[*b & 0x0F];
        }
        // Interfaces sharing an address yield one entry, at its first position.
        if (std::find(macs.begin(), macs.end(), text) == macs.end())
            macs.push_back(text);
    }
    ::freeifaddrs(list);
    return macs;
}

std::string NetUtil::GetToServerdMac() {
    const std::vector<std::string> macs = GetMacList();
    return macs.empty() ? DeviceConst::DeviceIdentifier() : macs.front();
}
