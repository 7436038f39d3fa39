#pragma once

#include <memory>

namespace platform {

// A weak handle to an object or component: reads as none once its target has been destroyed.
// T must offer LifeToken() (Object and every Component do).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) {
            life_ = target->LifeToken();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity comparison; two handles to destroyed targets compare equal to none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

// Owned by every object and component; its expiry is what makes a Ref read as none.
class LifeTokenHolder {
public:
    std::weak_ptr<const void> LifeToken() const { return life_; }

protected:
    void EndLife() { life_.reset(); }

private:
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace platform
