// What the tests of annotations drawn as curves read of the curves: the
// kind of each curve of a list, and every number a curve holds.
#pragma once

#include <string>
#include <vector>

#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_arc_100.h"
#include "vandu_dat_ent/iges_conicarc_104.h"
#include "vandu_dat_ent/iges_line_110.h"

namespace drawn_curves {

inline iges_line_110* asLine(const iges_entityHandle& e) { return dynamic_cast<iges_line_110*>(e.get()); }
inline iges_arc_100* asArc(const iges_entityHandle& e) { return dynamic_cast<iges_arc_100*>(e.get()); }
inline iges_conicarc_104* asConic(const iges_entityHandle& e) { return dynamic_cast<iges_conicarc_104*>(e.get()); }

// L for a line, A for a circular arc, E for a conic arc, - for an empty
// handle, ? for anything else; in list order.
inline std::string kinds(const KIVODynamicArray<iges_entityHandle>& list) {
    std::string out;
    for (const iges_entityHandle& e : list) {
        if (!e)
            out += '-';
        else if (asLine(e))
            out += 'L';
        else if (asArc(e))
            out += 'A';
        else if (asConic(e))
            out += 'E';
        else
            out += '?';
    }
    return out;
}

// A line's two points (x, y, z each); an arc's centre, start and end (x, y
// each) and ZT; a conic's start and end (x, y each), ZT and six
// coefficients. Empty for anything else.
inline std::vector<double> numbers(const iges_entityHandle& e) {
    if (iges_line_110* line = asLine(e)) {
        const iges_genpoint3 a = line->getStartPoint(), b = line->getEndPoint();
        return {a.x(), a.y(), a.z(), b.x(), b.y(), b.z()};
    }
    if (iges_arc_100* arc = asArc(e))
        return {arc->centre().x(), arc->centre().y(), arc->start().x(), arc->start().y(),
                arc->end().x(),    arc->end().y(),    arc->zt()};
    if (iges_conicarc_104* conic = asConic(e)) {
        std::vector<double> out = {conic->start().x(), conic->start().y(), conic->end().x(), conic->end().y(),
                                   conic->zt()};
        for (int i = 0; i < 6; ++i) out.push_back(conic->coefficient(i));
        return out;
    }
    return {};
}

// The numbers of every curve of a list, in order.
using Values = std::vector<std::vector<double>>;
inline Values values(const KIVODynamicArray<iges_entityHandle>& list) {
    Values out;
    for (const iges_entityHandle& e : list) out.push_back(numbers(e));
    return out;
}

}  // namespace drawn_curves
