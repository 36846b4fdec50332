#include "kivo/base/kivo_refcount.h"

KIVOReferenceCount::~KIVOReferenceCount() = default;

void KIVOReferenceCount::LowerReference() const {
    if (--m_refCount <= 0) delete this;
}

KIVOReferenceHandle::~KIVOReferenceHandle() {
    if (m_pObject) m_pObject->LowerReference();
}

KIVOReferenceHandle& KIVOReferenceHandle::operator=(const KIVOReferenceHandle& other) {
    resetObject(other.m_pObject);
    return *this;
}

void KIVOReferenceHandle::resetObject(KIVOReferenceCount* object) {
    // Raise first: assigning a handle to itself, or to a handle whose object
    // only this handle keeps alive, must not destroy the object.
    if (object) object->RaiseReference();
    KIVOReferenceCount* old = m_pObject;
    m_pObject = object;
    if (old) old->LowerReference();
}
