#pragma once
// The one declaration of what an object listens to. The object lists each id it hears, with its handler, once, in
// its DeclareListeners step; adding and removing both walk that list, so the two can never disagree.
//
//   void LoginCtrl::DeclareListeners(Listeners& on) {
//       on.Id<&LoginCtrl::OnNetworkStatusChangedTrue>(ChannelRawMsg::NetworkStatusChanged_True, ListenAs::Priority);
//       on.Id<&LoginCtrl::OnDisconnect>(AppMsg::WebSocketServer_Disconnect, ListenAs::Priority);
//       on.Server<&LoginCtrl::OnLoginReply>("S2C_reg_login", ListenAs::Priority);
//   }
//
// An id's type names its space, and so its dispatcher: AppMsg ids are heard on AppDispatcher, CtrlMsg on
// CtrlDispatcher, UICtrlMsg on UICtrlDispatcher, GamePlayMsg on GamePlayDispatcher, ModelMsg on ModelDispatcher,
// ChannelMsg and ChannelRawMsg on ChannelDispatcher, MainThreadMsg on MainThreadDispatcher. Server names a server
// message type on WSNetDispatcher. Key names any other dispatcher with its key, such as a preference name on
// PreferencesDispatcher<V>: on.Key<PreferencesDispatcher<int32_t>, &SpinUICtrl::OnCoinChange>("coin").
// ListenAs picks the priority, normal (the default) or once list.
//
// A declaration is a table: it lists the same entries every time it runs, whatever the state, since each adding
// and each removing runs it once. A controller's server entries are walked by its server steps (AddServerListener
// and RemoveServerListener), all others by its local ones (AddListener and RemoveListener); a model walks all of
// them in its two steps.
//
// The dispatchers that are engine components (ChannelDispatcher, MainThreadDispatcher, WSNetDispatcher) are
// passed over where there is none to reach: when adding without a running engine or while the application quits,
// and when removing after the dispatcher is gone. Removing never creates one.
#include <string>
#include <type_traits>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/GamePlayDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "platform/engine/Engine.h"
#include "server/net/WSNetDispatcher.h"

enum class ListenAs { Normal, Priority, Once };

// The first of the dispatchers keyed by Id (void when none is).
template <typename Id, typename... Dispatchers>
struct KeyedBy {
    using type = void;
};
template <typename Id, typename D, typename... Rest>
struct KeyedBy<Id, D, Rest...>
    : std::conditional<std::is_same_v<typename D::Key, Id>, D, typename KeyedBy<Id, Rest...>::type> {};

// The dispatcher an id of the space is heard on.
template <typename Space>
using SpaceDispatcher =
    typename KeyedBy<MsgId<Space>, AppDispatcher, CtrlDispatcher, UICtrlDispatcher, GamePlayDispatcher, ModelDispatcher,
                     ChannelDispatcher, MainThreadDispatcher>::type;

// Owner is the base the declaring classes share (BaseCtrl, BaseModel); each handler is bound to the owner
// taken as the class that declares the handler.
template <typename Owner>
class ListenerTable {
public:
    // What a walk of a declaration does: add or remove, and to which of its entries.
    enum class Step { Add, Remove };
    enum class Part { Local, Server, All };

    ListenerTable(Owner* owner, Step step, Part part) : m_owner(owner), m_step(step), m_part(part) {}

    template <auto Method, typename Space>
    void Id(MsgId<Space> msgId, ListenAs as = ListenAs::Normal) {
        static_assert(!std::is_void_v<SpaceDispatcher<Space>>, "no dispatcher hears the ids of this space");
        if (m_part != Part::Server)
            Apply<SpaceDispatcher<Space>, Method>(msgId, as);
    }

    template <auto Method>
    void Server(const std::string& type, ListenAs as = ListenAs::Normal) {
        if (m_part != Part::Local)
            Apply<WSNetDispatcher, Method>(type, as);
    }

    template <typename D, auto Method, typename K>
    void Key(const K& key, ListenAs as = ListenAs::Normal) {
        if (m_part != Part::Server)
            Apply<D, Method>(key, as);
    }

private:
    template <typename M>
    struct MemberOf;
    template <typename R, typename C, typename... A>
    struct MemberOf<R (C::*)(A...)> {
        using type = C;
    };
    template <typename R, typename C, typename... A>
    struct MemberOf<R (C::*)(A...) const> {
        using type = C;
    };

    template <typename D>
    D* Reach() const {
        if constexpr (std::is_pointer_v<decltype(D::Instance())>) {
            if (m_step == Step::Add ? !engine::Engine::Current() : !D::HasInstance())
                return nullptr;
            return D::Instance();
        } else {
            return &D::Instance();
        }
    }

    template <typename D, auto Method, typename K>
    void Apply(const K& key, ListenAs as) {
        using C = typename MemberOf<decltype(Method)>::type;
        static_assert(std::is_base_of_v<Owner, C> || std::is_base_of_v<C, Owner>,
                      "a handler is a member of the declaring class or of one of its bases");
        D* dispatcher = Reach<D>();
        if (!dispatcher)
            return;
        const auto listener = D::OnEvent::template Bind<Method>(static_cast<C*>(m_owner));
        const bool adding = m_step == Step::Add;
        switch (as) {
            case ListenAs::Priority:
                adding ? dispatcher->AddPriorityListener(key, listener)
                       : dispatcher->RemovePriorityListener(key, listener);
                return;
            case ListenAs::Normal:
                adding ? dispatcher->AddListener(key, listener) : dispatcher->RemoveListener(key, listener);
                return;
            case ListenAs::Once:
                adding ? dispatcher->AddOnceListener(key, listener) : dispatcher->RemoveOnceListener(key, listener);
                return;
        }
    }

    Owner* m_owner;
    Step m_step;
    Part m_part;
};
