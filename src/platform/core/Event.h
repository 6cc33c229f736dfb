#pragma once
// Event<Args...>: a fire-and-forget notice. Subscribers are called in the order
// they subscribed; subscribing or unsubscribing while it is raised is safe
// (a handler added during a raise is first called on the next one).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korvath {

class Subscription;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Id Subscribe(Handler handler) {
        Id id = ++state_->nextId;
        state_->handlers.push_back({id, std::move(handler)});
        return id;
    }
    void Unsubscribe(Id id) {
        for (auto& h : state_->handlers)
            if (h.id == id) h.handler = nullptr;
        if (state_->raising == 0) Compact(*state_);
    }
    // Unsubscribes when the returned object goes (for example with the screen that holds it).
    Subscription SubscribeScoped(Handler handler);

    void Raise(Args... args) {
        auto keep = state_;  // a handler may destroy the event itself
        ++keep->raising;
        size_t count = keep->handlers.size();
        for (size_t i = 0; i < count; ++i) {
            Handler h = keep->handlers[i].handler;  // copy: the vector may grow meanwhile
            if (h) h(args...);
        }
        if (--keep->raising == 0) Compact(*keep);
    }
    size_t subscriberCount() const {
        size_t n = 0;
        for (auto& h : state_->handlers) n += h.handler ? 1 : 0;
        return n;
    }

private:
    struct Entry { Id id; Handler handler; };
    struct State {
        std::vector<Entry> handlers;
        Id nextId = 0;
        int raising = 0;
    };
    static void Compact(State& s) {
        std::erase_if(s.handlers, [](const Entry& e) { return !e.handler; });
    }
    std::shared_ptr<State> state_;
    friend class Subscription;
};

class Subscription {
public:
    Subscription() = default;
    Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) { Cancel(); cancel_ = std::exchange(o.cancel_, nullptr); }
        return *this;
    }
    ~Subscription() { Cancel(); }
    void Cancel() { if (cancel_) std::exchange(cancel_, nullptr)(); }

private:
    std::function<void()> cancel_;
};

template <class... Args>
Subscription Event<Args...>::SubscribeScoped(Handler handler) {
    Id id = Subscribe(std::move(handler));
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
        if (auto s = weak.lock()) {
            for (auto& h : s->handlers)
                if (h.id == id) h.handler = nullptr;
            if (s->raising == 0) Compact(*s);
        }
    });
}

} // namespace korvath
