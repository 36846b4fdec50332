// The writer of the kernel surface of one solid face as an untrimmed IGES
// surface entity, a surface callback: made with the face's parameter span,
// traversed by the face's kernel surface, asked for the entity and the sense
// flag (the face's orientation flag in its shell).
//
// Planes become 190, ellipsoids 196, cones 194 (192 when the half angle is
// 0), tori 198, swept surfaces 122, spun surfaces 120, B-spline nets 128 and
// offset surfaces 140 over their base written by a nested translator. Other kinds write nothing, and
// `getSurface()` then stays null: that is how a caller learns a face was not
// written.
//
// Every writer leaves in the parameter map the map from the written
// entity's parameters to the face's (`compose(m, false)` is this ∘ m). The
// `convert` operations also serve the writer of trimmed sheets, which runs
// them on a translator of its own: at sense flag 0 their entity runs against
// the definition. Through `doCallback` they are always written forward and
// the face's orientation goes out in the sense flag alone.
#pragma once

#include "kivo/base/gk_span.h"
#include "kivo/base/kivo_point.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "kivo/kernel/gk_surface_defs.h"
#include "vandu_dat_ent/iges_genpoint.h"
#include "vandu_dat_ent/iges_surface.h"

// The point type through which the surface writers read kernel points.
class IGES_Pt3 : public KIVOPoint3D {
public:
    IGES_Pt3(const KIVOPoint3D& p) : KIVOPoint3D(p) {}  // NOLINT: made from kernel points as they come
    ~IGES_Pt3() override;

    iges_genpoint3 genpoint() const { return iges_genpoint3((*this)[0], (*this)[1], (*this)[2]); }
};

// Records the kind of the surface that traverses it: 1 plane, 3 cone,
// 5 ellipsoid, 6 torus, 7 spun, 8 offset, 9 swept, 10 B-spline, 11 blend,
// 0 any kind without an operation of its own (and before a traversal).
class Gk_SurfaceType3Callback : public Gk_SurfaceCallback3 {
public:
    ~Gk_SurfaceType3Callback() override;

    void doCallback(const Gk_Plane3Def&, bool) override { type = 1; }
    void doCallback(const Gk_BSSurface3Def&, bool) override { type = 10; }
    void doCallback(const Gk_Ellipsoid3Def&, bool) override { type = 5; }
    void doCallback(const Gk_Cone3Def&, bool) override { type = 3; }
    void doCallback(const Gk_Torus3Def&, bool) override { type = 6; }
    void doCallback(const Gk_SpunSurface3Def&, bool) override { type = 7; }
    void doCallback(const Gk_SweptSurface3Def&, bool) override { type = 9; }
    void doCallback(const Gk_OffsetSurface3Def&, bool) override { type = 8; }
    void doCallback(const KIVOBlendEdgeSurfaceDef&, bool) override { type = 11; }
    void doDefaultCallback(const Gk_BaseSurface3*) override { type = 0; }

    int type = 0;
};

class IGES_SurfaceTranslator : public Gk_SurfaceCallback3 {
public:
    explicit IGES_SurfaceTranslator(const Gk_Span& span);
    ~IGES_SurfaceTranslator() override;

    // The entity written by the last operation; null when none was.
    iges_surfaceHandle getSurface() const { return result; }
    // The kernel surface that reading the entity back gives; empty without.
    Gk_BaseSurface3Handle getData() const;

    // Blends and the default reach the base's operations, which write nothing.
    using Gk_SurfaceCallback3::doCallback;
    void doCallback(const Gk_Plane3Def& def, bool sense) override;
    void doCallback(const Gk_BSSurface3Def& def, bool sense) override;
    void doCallback(const Gk_Ellipsoid3Def& def, bool sense) override;
    void doCallback(const Gk_Cone3Def& def, bool sense) override;
    void doCallback(const Gk_Torus3Def& def, bool sense) override;
    void doCallback(const Gk_SpunSurface3Def& def, bool sense) override;
    void doCallback(const Gk_SweptSurface3Def& def, bool sense) override;
    void doCallback(const Gk_OffsetSurface3Def& def, bool sense) override;

    // A 122 whose directrix is the profile over the face's u range moved to
    // its first v (its last at flag 0), the generatrix over the v range.
    // Nothing when the profile writes nothing.
    void convert(const Gk_SweptSurface3Def& def, bool sense);
    // A 120 of the full turn over the profile written for the face's u
    // range; at flag 0 its axis reversed. Nothing when the profile writes
    // nothing.
    void convert(const Gk_SpunSurface3Def& def, bool sense);
    // The whole net as a 128; at flag 0 reversed in u.
    void convert(const Gk_BSSurface3Def& def, bool sense);
    // A 140 over the base written by a nested translator; at flag 0 the
    // distance negated. Nothing when the base writes nothing.
    void convert(const Gk_OffsetSurface3Def& def, bool sense);

    // Toggles the sense flag when the map's direction differs from `sense`.
    void applySenseRule(bool sense);

    iges_surfaceHandle result;
    // The face's span; the B-spline conversion maps it into the definition's
    // parameters.
    Gk_Span faceSpan;

private:
    // The sense rule, then `convert(def, true)` on the identity map and flag
    // 1; the flag and the map the rule left are put back afterwards.
    template <class Def>
    void convertForward(const Def& def, bool sense) {
        applySenseRule(sense);
        const bool keptFlag = senseFlag();
        const Gk_BiLinMap keptMap = parameterMap();
        senseFlag() = true;
        parameterMap() = Gk_BiLinMap();
        convert(def, true);
        senseFlag() = keptFlag;
        parameterMap() = keptMap;
    }
};
