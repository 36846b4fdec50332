// Intrusive reference counting: counted objects and the handles that hold them.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// Base of every counted object. Objects start with a count of 0 and are
// destroyed when the count drops back to 0. A class that inherits the count
// through two paths (a tag that is also a kernel sequence curve) derives from
// it virtually, so both bases share one count.
class KIVOReferenceCount {
public:
    KIVOReferenceCount() noexcept : m_refCount(0) {}
    // A copy is a new object: it starts unreferenced.
    KIVOReferenceCount(const KIVOReferenceCount&) noexcept : m_refCount(0) {}
    KIVOReferenceCount& operator=(const KIVOReferenceCount&) noexcept { return *this; }
    virtual ~KIVOReferenceCount();

    void RaiseReference() const noexcept { ++m_refCount; }
    // Drops one reference; deletes the object when none is left.
    void LowerReference() const;
    long GetReferenceCount() const noexcept { return m_refCount; }

private:
    mutable long m_refCount;
};

// Untyped handle: holds one reference to a counted object (or nothing).
class KIVOReferenceHandle {
public:
    KIVOReferenceHandle(KIVOReferenceCount* object = nullptr) noexcept : m_pObject(object) {
        if (m_pObject) m_pObject->RaiseReference();
    }
    KIVOReferenceHandle(const KIVOReferenceHandle& other) noexcept : m_pObject(other.m_pObject) {
        if (m_pObject) m_pObject->RaiseReference();
    }
    // Not virtual: no handle is deleted through a base pointer, and a
    // handle without a vtable is two pointers, which every array of handles
    // (control points, topology links) is made of.
    ~KIVOReferenceHandle();

    KIVOReferenceHandle& operator=(const KIVOReferenceHandle& other);

    bool operator==(const KIVOReferenceHandle& other) const noexcept { return m_pObject == other.m_pObject; }
    bool operator!=(const KIVOReferenceHandle& other) const noexcept { return m_pObject != other.m_pObject; }
    bool operator<(const KIVOReferenceHandle& other) const noexcept {
        return std::less<const KIVOReferenceCount*>()(m_pObject, other.m_pObject);
    }

    bool IsValid() const noexcept { return m_pObject != nullptr; }
    KIVOReferenceCount* GetReferencePointer() const noexcept { return m_pObject; }

protected:
    // Holds `object` in place of the current one (self-reset safe).
    void resetObject(KIVOReferenceCount* object);

private:
    KIVOReferenceCount* m_pObject;
};

// Typed handle. It keeps the typed pointer beside the untyped one, so access
// never casts down from KIVOReferenceCount (ill-formed from a virtual base).
template <class T>
class KIVOHandle : public KIVOReferenceHandle {
public:
    using element_type = T;

    KIVOHandle(T* object = nullptr) noexcept
        : KIVOReferenceHandle(toCount(object)), m_pTyped(object) {}
    KIVOHandle(const KIVOHandle& other) noexcept : KIVOReferenceHandle(other), m_pTyped(other.m_pTyped) {}
    // A handle of a derived class converts to a handle of its base.
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    KIVOHandle(const KIVOHandle<U>& other) noexcept
        : KIVOReferenceHandle(other), m_pTyped(other.get()) {}

    KIVOHandle& operator=(const KIVOHandle& other) {
        T* typed = other.m_pTyped;
        KIVOReferenceHandle::operator=(other);
        m_pTyped = typed;
        return *this;
    }
    KIVOHandle& operator=(T* object) {
        resetObject(toCount(object));
        m_pTyped = object;
        return *this;
    }

    bool operator==(const KIVOHandle& other) const noexcept { return m_pTyped == other.m_pTyped; }
    bool operator!=(const KIVOHandle& other) const noexcept { return m_pTyped != other.m_pTyped; }
    bool operator<(const KIVOHandle& other) const noexcept { return std::less<const T*>()(m_pTyped, other.m_pTyped); }

    // No check: a null handle gives a null pointer.
    T* operator->() const noexcept { return m_pTyped; }
    T& operator*() const noexcept { return *m_pTyped; }
    operator T*() const noexcept { return m_pTyped; }
    T* get() const noexcept { return m_pTyped; }

private:
    static KIVOReferenceCount* toCount(T* object) noexcept {
        return object ? static_cast<KIVOReferenceCount*>(const_cast<std::remove_const_t<T>*>(object)) : nullptr;
    }
    T* m_pTyped;
};

// Checked down-cast of a handle: a null handle when the object is not a T.
template <class T, class U>
KIVOHandle<T> kivoHandleCast(const KIVOHandle<U>& handle) {
    return KIVOHandle<T>(dynamic_cast<T*>(handle.get()));
}

// Declares `NAME##Handle`, the counted handle class of NAME, with the members
// every handle class has: construction from a pointer, copy, assignment,
// comparison, and access to the held object.
#define KIVO_DECLARE_HANDLE(NAME)                                            \
    class NAME;                                                              \
    class NAME##Handle : public KIVOHandle<NAME> {                           \
    public:                                                                  \
        using KIVOHandle<NAME>::KIVOHandle;                                  \
        NAME##Handle() noexcept : KIVOHandle<NAME>() {}                      \
        NAME##Handle(NAME* object) noexcept : KIVOHandle<NAME>(object) {}    \
        NAME##Handle(const NAME##Handle& other) noexcept                     \
            : KIVOHandle<NAME>(other) {}                                     \
        NAME##Handle(const KIVOHandle<NAME>& other) noexcept                 \
            : KIVOHandle<NAME>(other) {}                                     \
        NAME##Handle& operator=(const NAME##Handle& other) {                 \
            KIVOHandle<NAME>::operator=(other);                              \
            return *this;                                                    \
        }                                                                    \
    }
