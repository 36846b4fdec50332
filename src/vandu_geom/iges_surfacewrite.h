// What the writers of kernel surfaces as IGES surface entities share.
#pragma once

#include <initializer_list>

#include "kivo/base/kivo_box.h"
#include "kivo/base/kivo_point.h"
#include "kivo/kernel/gk_surface.h"
#include "kivo/kernel/gk_surface_callback.h"
#include "vandu_dat_ent/iges_surface.h"

namespace iges_surface_write {

// The sense rule of every writer: the sense flag toggles when the
// direction of the parameter map differs from the traversal's `sense`.
void applySenseRule(Gk_SurfaceCallback3& writer, bool sense);

// The kernel surface that reading `written` back gives: that of a surface
// tag over it, without simplification; empty without an entity.
Gk_BaseSurface3Handle readBack(const iges_surfaceHandle& written);

// Every coordinate finite: no inf or NaN may reach an entity.
bool allFinite(std::initializer_list<KIVOPoint3D> points);

// The eight corners of `box` (every combination of its low and high x, y
// and z); none for an empty box. Answers their count.
int boxCorners(const KIVOBox3D& box, KIVOPoint3D (&corners)[8]);

// The unit normal of `surface` at the middle of its principal ranges.
KIVOPoint3D middleNormal(const Gk_BaseSurface3& surface);

// The offset surface 140 over `baseEntity`, the written form of `base`, at
// `distance`: its indicator the base's normal at the middle of its ranges.
// Null, nothing written, without a base entity or with numbers that are
// not finite.
iges_surfaceHandle offsetSurface(const Gk_BaseSurface3& base, const iges_surfaceHandle& baseEntity,
                                 double distance);

}  // namespace iges_surface_write
