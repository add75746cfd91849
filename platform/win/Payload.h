// A heap record that travels with a posted message.
//
// The payload owns its object from the moment it is made: whatever happens to
// the message (delivered, not taken by the receiver, posted to a window that
// is gone, dropped when its window is destroyed), the object is freed exactly
// once. A receiver takes ownership with Take<T>(), which checks the type.
#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

namespace win {

class Payload {
public:
    Payload() = default;

    template <typename T>
    explicit Payload(std::unique_ptr<T> object) : object_(object.release()), destroy_(&Destroy<T>), type_(&typeid(T)) {
        if (object_ == nullptr) Reset();
    }

    template <typename T, typename... Args>
    static Payload Make(Args&&... args) {
        return Payload(std::make_unique<T>(std::forward<Args>(args)...));
    }

    Payload(Payload&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)),
          destroy_(std::exchange(other.destroy_, nullptr)),
          type_(std::exchange(other.type_, nullptr)) {}

    Payload& operator=(Payload&& other) noexcept {
        if (this != &other) {
            Reset();
            object_ = std::exchange(other.object_, nullptr);
            destroy_ = std::exchange(other.destroy_, nullptr);
            type_ = std::exchange(other.type_, nullptr);
        }
        return *this;
    }

    Payload(const Payload&) = delete;
    Payload& operator=(const Payload&) = delete;
    ~Payload() { Reset(); }

    bool empty() const { return object_ == nullptr; }

    template <typename T>
    bool Holds() const {
        return object_ != nullptr && *type_ == typeid(T);
    }

    // The object when it is a T (exactly), else nullptr; ownership stays here.
    template <typename T>
    T* Get() const {
        return Holds<T>() ? static_cast<T*>(object_) : nullptr;
    }

    // Hands the object over when it is a T (exactly); otherwise returns
    // nullptr and keeps the object, which is then freed with the payload.
    template <typename T>
    std::unique_ptr<T> Take() {
        if (!Holds<T>()) return nullptr;
        std::unique_ptr<T> taken(static_cast<T*>(object_));
        object_ = nullptr;
        destroy_ = nullptr;
        type_ = nullptr;
        return taken;
    }

    void Reset() {
        if (object_ != nullptr) destroy_(object_);
        object_ = nullptr;
        destroy_ = nullptr;
        type_ = nullptr;
    }

private:
    template <typename T>
    static void Destroy(void* object) {
        delete static_cast<T*>(object);
    }

    void* object_ = nullptr;
    void (*destroy_)(void*) = nullptr;
    const std::type_info* type_ = nullptr;
};

}  // namespace win
