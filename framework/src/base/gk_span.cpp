#include "kivo/base/gk_span.h"

#include <algorithm>

#include "kivo/base/gk_def.h"

namespace {

// Grows `d` to cover [lo, hi]; an empty `d` becomes that interval with its
// own tolerance.
void cover(Gk_Domain& d, double lo, double hi) {
    if (d.isEmpty()) {
        d = Gk_Domain(lo, hi, d.tolerance());
        return;
    }
    if (d.isUnbounded()) return;
    Gk_Domain grown(Gk_Domain::EndCondn(d.endCondn()), std::min(d.low(), lo), std::max(d.high(), hi), d.tolerance());
    d = grown;
}

}  // namespace

Gk_Span& Gk_Span::extend(const Gk_Span& s) noexcept {
    if (!s.m_u.isEmpty()) cover(m_u, s.m_u.low(), s.m_u.high());
    if (!s.m_v.isEmpty()) cover(m_v, s.m_v.low(), s.m_v.high());
    return *this;
}

Gk_Span& Gk_Span::extend(const KIVOPoint2D& p) noexcept {
    cover(m_u, p.x(), p.x());
    cover(m_v, p.y(), p.y());
    return *this;
}

bool Gk_Span::isDegenerate() const noexcept {
    return m_u.isEmpty() || m_v.isEmpty() || m_u.length() <= Gk_Def::FuzzReal || m_v.length() <= Gk_Def::FuzzReal;
}

// The image of an input domain under a component is sorted, so it runs
// upwards whatever the sign of the map.
Gk_Span& Gk_Span::apply(const Gk_BiLinMap& m) noexcept {
    Gk_Domain in[2] = {m_u, m_v};
    Gk_Domain out[2];
    for (int i = 0; i < 2; ++i) {
        const Gk_LinMapExt& c = m.component(i);
        Gk_Domain d = in[c.input()];
        d.apply(c.map());
        if (!d.isEmpty() && !d.isUnbounded() && d.start() > d.end()) d.set(d.end(), d.start());
        out[i] = d;
    }
    m_u = out[0];
    m_v = out[1];
    return *this;
}
