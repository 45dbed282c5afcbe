#pragma once
// The connectors an event is being passed through right now, so that a chain of connectors that comes back to
// one already passed stops there instead of passing the event round for ever.
#include <algorithm>
#include <vector>

class ConnectorChain {
public:
    // Enters `connector` into the chain; false (and nothing entered) when it is in the chain already.
    explicit ConnectorChain(const void* connector) {
        auto& chain = Passing();
        entered_ = std::find(chain.begin(), chain.end(), connector) == chain.end();
        if (entered_)
            chain.push_back(connector);
    }
    ~ConnectorChain() {
        if (entered_)
            Passing().pop_back();
    }
    ConnectorChain(const ConnectorChain&) = delete;
    ConnectorChain& operator=(const ConnectorChain&) = delete;

    bool entered() const { return entered_; }
    static bool Contains(const void* connector) {
        const auto& chain = Passing();
        return std::find(chain.begin(), chain.end(), connector) != chain.end();
    }

private:
    static std::vector<const void*>& Passing() {
        static std::vector<const void*> chain;
        return chain;
    }
    bool entered_;
};
