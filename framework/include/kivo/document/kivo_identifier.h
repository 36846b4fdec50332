// An element handed across the framework boundary by identity: the native
// object, the framework's type text and the representation that made it.
#pragma once

#include <string>

class KIVORepresentation;

class KIVOIdentifier {
public:
    KIVOIdentifier() = default;
    KIVOIdentifier(void* object, const char* type, KIVORepresentation* representation)
        : m_object(object), m_type(type ? type : ""), m_representation(representation) {}

    void* GetNativeObject() const noexcept { return m_object; }
    void SetNativeObject(void* object) noexcept { m_object = object; }
    const char* GetType() const noexcept { return m_type.c_str(); }
    void SetType(const char* type) { m_type = type ? type : ""; }
    KIVORepresentation* GetRepresentation() const noexcept { return m_representation; }
    void SetRepresentation(KIVORepresentation* representation) noexcept { m_representation = representation; }

private:
    void* m_object = nullptr;
    std::string m_type;
    KIVORepresentation* m_representation = nullptr;
};
