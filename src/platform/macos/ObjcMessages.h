#pragma once
// Objective-C messages from plain C++ through the runtime's C API: each
// message is sent through objc_msgSend cast to the method's exact C type,
// which the caller states by the types of the arguments it passes.

#include <objc/message.h>
#include <objc/runtime.h>

#include <cstddef>
#include <type_traits>

// The runtime's pool functions, which clang itself calls for
// @autoreleasepool; the SDK's public headers do not declare them.
extern "C" void* objc_autoreleasePoolPush(void);
extern "C" void objc_autoreleasePoolPop(void* pool);

namespace tovik::objc {

// A selector's name, checked at compile time against the arguments sent with
// it: one per colon. The cast to the method's type hides any other mismatch.
template <typename... Args>
class Selector {
public:
    consteval Selector(const char* name) : m_name(name) {
        std::size_t colons = 0;
        for (const char* c = name; *c; ++c)
            colons += *c == ':';
        if (colons != sizeof...(Args))
            throw "the selector takes another number of arguments";
    }
    const char* name() const { return m_name; }

private:
    const char* m_name;
};

template <typename Return = id, typename... Args>
Return send(id receiver, std::type_identity_t<Selector<Args...>> selector, Args... args) {
    return reinterpret_cast<Return (*)(id, SEL, Args...)>(objc_msgSend)(
        receiver, sel_registerName(selector.name()), args...);
}

// A class as a receiver of class messages; nil when it is not loaded.
inline id classNamed(const char* name) { return objc_getClass(name); }

// Catches the autoreleased objects of AppKit and Foundation calls made on a
// thread of our own, which has no pool: each would leak otherwise.
class AutoreleasePool {
public:
    AutoreleasePool() : m_pool(objc_autoreleasePoolPush()) {}
    ~AutoreleasePool() { objc_autoreleasePoolPop(m_pool); }
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

private:
    void* m_pool;
};

} // namespace tovik::objc
