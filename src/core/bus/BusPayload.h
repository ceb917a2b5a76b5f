#pragma once
// What one bus message carries: a JSON value, or a C++ value whose codec
// gives its JSON form only when something asks for it (a JSON listener or
// handler, or the bus log when it is on). A typed receiver gets the value as
// it was sent; a message sent as JSON reaches it through the codec, so fakes
// and tools that speak JSON still reach every receiver.

#include "core/Json.h"
#include "core/Result.h"
#include "core/bus/BusCodec.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace tovik {

class BusPayload {
public:
    BusPayload() = default; // null
    BusPayload(std::nullptr_t) {}
    BusPayload(Json json) : m_body(std::make_shared<Body>(std::move(json))) {}

    template <BusCodec T>
    static BusPayload typed(T value) {
        BusPayload payload;
        payload.m_body = std::make_shared<TypedBody<T>>(std::move(value));
        return payload;
    }

    bool isTyped() const { return m_body && m_body->typed; }
    // Whether the JSON form exists: always for JSON, once asked for a typed value.
    bool jsonMade() const { return !isTyped() || m_body->made.load(); }

    // The JSON form. A typed payload builds it on first use, once; call it
    // on the bus's thread.
    const Json& json() const {
        static const Json null;
        if (!m_body)
            return null;
        if (m_body->typed)
            std::call_once(m_body->built, [body = m_body.get()] {
                body->json = body->build();
                body->made = true;
            });
        return m_body->json;
    }

    // The value itself when it was sent as a T; nullptr otherwise.
    template <BusCodec T>
    const T* get() const {
        const auto* body = dynamic_cast<const TypedBody<T>*>(m_body.get());
        return body ? &body->value : nullptr;
    }

    // The value as a T: the one sent, or read from the JSON form.
    template <BusCodec T>
    Result<T> as() const {
        if (const T* value = get<T>())
            return *value;
        return BusCodecOf<T>::fromJson(json());
    }

private:
    struct Body {
        explicit Body(Json j, bool isTyped = false) : json(std::move(j)), typed(isTyped) {}
        virtual ~Body() = default;
        virtual Json build() const { return json; }
        mutable Json json;
        mutable std::once_flag built;
        mutable std::atomic<bool> made = false;
        const bool typed;
    };
    template <typename T>
    struct TypedBody final : Body {
        explicit TypedBody(T v) : Body(Json(), true), value(std::move(v)) {}
        Json build() const override { return BusCodecOf<T>::toJson(value); }
        const T value;
    };

    std::shared_ptr<Body> m_body;
};

} // namespace tovik
