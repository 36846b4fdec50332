#include "kivo/base/gk_domain.h"

#include <cmath>

Gk_Domain::Gk_Domain(EndCondn condn, double start, double end, double tol) noexcept
    : m_start(start), m_end(end), m_tol(tol), m_condn(condn) {
    if (condn == Unbounded) {
        m_start = -Gk_Def::Infinity;
        m_end = Gk_Def::Infinity;
    }
}

void Gk_Domain::setEndCondn(EndCondn c) noexcept {
    m_condn = c;
    if (c == Unbounded) {
        m_start = -Gk_Def::Infinity;
        m_end = Gk_Def::Infinity;
    }
}

double Gk_Domain::length() const noexcept { return std::fabs(m_end - m_start); }

bool Gk_Domain::isFinite() const noexcept {
    if (m_condn != Bounded && m_condn != Periodic) return false;
    const double limit = Gk_Def::Infinity / 2;
    return std::isfinite(m_start) && std::isfinite(m_end) && std::fabs(m_start) < limit && std::fabs(m_end) < limit;
}

bool Gk_Domain::isContained(const Gk_Domain& y) const noexcept {
    if (isEmpty()) return false;
    if (y.isEmpty()) return true;
    if (isUnbounded()) return true;
    return low() - m_tol <= y.low() && y.high() <= high() + m_tol;
}

bool Gk_Domain::isContained(double t) const noexcept {
    if (isEmpty()) return false;
    if (isUnbounded()) return !std::isnan(t);
    return low() - m_tol <= t && t <= high() + m_tol;
}

bool Gk_Domain::isLow(double t) const noexcept { return !isEmpty() && std::fabs(t - low()) <= m_tol; }
bool Gk_Domain::isHigh(double t) const noexcept { return !isEmpty() && std::fabs(t - high()) <= m_tol; }

bool Gk_Domain::isSame(const Gk_Domain& y, double tol) const noexcept {
    if (isEmpty() || y.isEmpty()) return isEmpty() && y.isEmpty();
    if (tol < 0.0) tol = m_tol;
    return std::fabs(low() - y.low()) <= tol && std::fabs(high() - y.high()) <= tol;
}

double Gk_Domain::principalParam(double u) const noexcept {
    if (isEmpty() || isUnbounded() || !std::isfinite(u)) return u;
    double lo = low(), hi = high(), len = hi - lo;
    if (len <= m_tol || !std::isfinite(len)) return u;
    if (lo - m_tol <= u && u <= hi + m_tol) return u;
    double r = u - std::floor((u - lo) / len) * len;
    // Rounding can leave r a hair outside [lo, hi).
    if (r < lo) r = lo;
    if (r >= hi) r = lo;
    return r;
}

Gk_Domain& Gk_Domain::expand(double x) noexcept {
    if (isEmpty() || isUnbounded()) return *this;
    if (x < 0.0 && 2.0 * -x >= length()) {
        double m = mid();
        m_start = m_end = m;
        return *this;
    }
    if (m_start <= m_end) {
        m_start -= x;
        m_end += x;
    } else {
        m_start += x;
        m_end -= x;
    }
    return *this;
}

Gk_LinMap Gk_Domain::mapTo(const Gk_Domain& y) const noexcept {
    double d = m_end - m_start;
    if (d == 0.0) return Gk_LinMap(0.0, y.m_start);
    double a = (y.m_end - y.m_start) / d;
    return Gk_LinMap(a, y.m_start - a * m_start);
}

Gk_Domain& Gk_Domain::apply(const Gk_LinMap& f) noexcept {
    if (isUnbounded()) return *this;
    double s = f(m_start), e = f(m_end);
    if (f.isReversed()) {
        m_start = e;
        m_end = s;
    } else {
        m_start = s;
        m_end = e;
    }
    return *this;
}

Gk_Domain Gk_Domain::operator-() const noexcept {
    Gk_Domain r(*this);
    return r.apply(Gk_LinMap(-1.0, 0.0));
}
