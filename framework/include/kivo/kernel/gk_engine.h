// The engine base of a translator component. A component keeps one engine
// object for the life of its library; the host starts it when it loads the
// component and stops it when it lets the component go. The marker names the
// component: observables and documents of the component are found under it.
#pragma once

// The name of a component, kept as given (a text that lives as long as the
// marker, in practice a literal).
class Gk_Marker {
public:
    explicit constexpr Gk_Marker(const char* name) noexcept : m_name(name ? name : "") {}
    constexpr const char* name() const noexcept { return m_name; }

private:
    const char* m_name;
};

class Gk_Engine {
public:
    explicit Gk_Engine(const Gk_Marker& marker) noexcept : m_marker(marker) {}
    virtual ~Gk_Engine();

    Gk_Engine(const Gk_Engine&) = delete;
    Gk_Engine& operator=(const Gk_Engine&) = delete;

    // Whether the component runs inside another application rather than on
    // its own; the base keeps nothing.
    virtual void setAmbient(bool ambient);
    // The host starts the component before using it and stops it afterwards,
    // as often as it loads and lets it go; the base does nothing.
    virtual void startEngine();
    virtual void stopEngine();
    // The component's short name: its marker's text.
    virtual const char* shortName() const;
    // Extension of the files the component writes, and the filter of a file
    // chooser for them; none by default ("").
    virtual const char* exportExtn() const;
    virtual const char* fileSelector() const;

    const Gk_Marker& marker() const noexcept { return m_marker; }
    // The component's name: the marker's text.
    const char* componentName() const noexcept { return m_marker.name(); }

private:
    Gk_Marker m_marker;
};
