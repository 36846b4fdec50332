// The weights of a rational net, held only when one of them is not 1: most
// nets of a file are polynomial, all weights 1, and a large file holds
// millions of them (half a kilobyte for an 8 x 8 net of ones).
#pragma once

#include "kivo/base/kivo_array.h"

class iges_weight_array {
public:
    iges_weight_array() = default;
    // Copies of the values (none held when all are 1).
    explicit iges_weight_array(const KIVODynamicArray<double>& values) { *this = values; }
    iges_weight_array& operator=(const KIVODynamicArray<double>& values) {
        SetCount(values.Count());
        for (int i = 0; i < values.Count(); ++i) set(i, values[i]);
        return *this;
    }

    int Count() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }
    // Weight i (0 to Count() - 1).
    double operator[](int i) const { return m_values.IsEmpty() ? 1.0 : m_values[i]; }
    void set(int i, double w) {
        if (m_values.IsEmpty()) {
            if (w == 1.0) return;
            m_values.SetCount(m_count);
            for (double& v : m_values) v = 1.0;
        }
        m_values[i] = w;
    }
    // Weights added by growing are 1.
    void SetCount(int n) {
        const int old = m_count;
        m_count = n > 0 ? n : 0;
        if (m_values.IsEmpty()) return;
        m_values.SetCount(m_count);
        for (int i = old; i < m_count; ++i) m_values[i] = 1.0;
    }
    void Clear() noexcept {
        m_values.Clear();
        m_count = 0;
    }

private:
    // Empty while every weight is 1; else all m_count of them.
    KIVODynamicArray<double> m_values;
    int m_count = 0;
};
