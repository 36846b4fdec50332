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
    // handle without a vtable is one pointer.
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

// Typed handle: one pointer, the typed one. The count is reached by
// converting it up to KIVOReferenceCount (also through a virtual base, which
// a cast down from the count could not undo), so T must be complete wherever
// a handle of it is made, copied, assigned or destroyed. Not derived from
// KIVOReferenceHandle: a second, untyped pointer in every handle would double
// every array of handles (control points, topology links, entity lists).
template <class T>
class KIVOHandle {
public:
    using element_type = T;

    KIVOHandle(T* object = nullptr) noexcept : m_pTyped(object) { raise(m_pTyped); }
    KIVOHandle(const KIVOHandle& other) noexcept : m_pTyped(other.m_pTyped) { raise(m_pTyped); }
    // A handle of a derived class converts to a handle of its base.
    template <class U, class = std::enable_if_t<std::is_convertible<U*, T*>::value>>
    KIVOHandle(const KIVOHandle<U>& other) noexcept : m_pTyped(other.get()) { raise(m_pTyped); }
    ~KIVOHandle() { lower(m_pTyped); }

    KIVOHandle& operator=(const KIVOHandle& other) { return *this = other.m_pTyped; }
    KIVOHandle& operator=(T* object) {
        // Raise first: assigning a handle to itself, or to a handle whose
        // object only this handle keeps alive, must not destroy the object.
        raise(object);
        T* old = m_pTyped;
        m_pTyped = object;
        lower(old);
        return *this;
    }

    bool operator==(const KIVOHandle& other) const noexcept { return m_pTyped == other.m_pTyped; }
    bool operator!=(const KIVOHandle& other) const noexcept { return m_pTyped != other.m_pTyped; }
    bool operator<(const KIVOHandle& other) const noexcept { return std::less<const T*>()(m_pTyped, other.m_pTyped); }

    bool IsValid() const noexcept { return m_pTyped != nullptr; }
    KIVOReferenceCount* GetReferencePointer() const noexcept { return toCount(m_pTyped); }

    // No check: a null handle gives a null pointer.
    T* operator->() const noexcept { return m_pTyped; }
    T& operator*() const noexcept { return *m_pTyped; }
    operator T*() const noexcept { return m_pTyped; }
    T* get() const noexcept { return m_pTyped; }

private:
    static KIVOReferenceCount* toCount(T* object) noexcept {
        return object ? static_cast<KIVOReferenceCount*>(const_cast<std::remove_const_t<T>*>(object)) : nullptr;
    }
    static void raise(T* object) noexcept {
        if (object) toCount(object)->RaiseReference();
    }
    static void lower(T* object) {
        if (object) toCount(object)->LowerReference();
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
