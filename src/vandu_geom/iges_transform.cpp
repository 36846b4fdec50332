// Transformation matrices 124 as kernel motions, and kernel motions as new
// matrices.
#include <cmath>

#include "kivo/base/gk_def.h"
#include "kivo/base/gk_func.h"
#include "vandu_geom/iges_geomutil.h"
#include "vandu_dat_io/iges_guarded.h"

namespace {

// s when the columns of `a` are perpendicular and share one length s
// (relatively within FuzzPos), so that `a` is s times an orthonormal
// matrix; 0 otherwise.
double uniformScale(const KIVOAffine3D& a) {
    const KIVOPoint3D c[3] = {a.GetColumn(0), a.GetColumn(1), a.GetColumn(2)};
    const double s = (c[0].Length() + c[1].Length() + c[2].Length()) / 3.0;
    if (!(s > Gk_Def::FuzzReal) || !std::isfinite(s)) return 0.0;
    for (int i = 0; i < 3; ++i) {
        if (!(std::fabs(c[i].Length() - s) <= Gk_Def::FuzzPos * s)) return 0.0;
        if (!(std::fabs(c[i].dot(c[(i + 1) % 3])) <= Gk_Def::FuzzPos * s * s)) return 0.0;
    }
    return s;
}

}  // namespace

KIVOAffine3D IGES_GeomUtil::getCorrectAffine(const KIVOAffine3D& a, short& form) {
    double scale = 1.0;
    return getCorrectAffine(a, form, scale);
}

KIVOAffine3D IGES_GeomUtil::getCorrectAffine(const KIVOAffine3D& a, short& form, double& scale) {
    (void)form;
    scale = 1.0;
    const double det = a.Determinant();
    if (Gk_Func::equal(det, 1.0, Gk_Def::FuzzReal)) return a;

    const KIVOPoint3D c0 = a.GetColumn(0).Normalize();
    KIVOPoint3D c1 = a.GetColumn(1).Normalize();
    // A uniform scaling of a rotation or a mirror, as the writer puts a
    // motion's scale into the rows: the orthonormal part, the scale apart.
    const double s = uniformScale(a);
    if (s != 0.0 && !Gk_Func::equal(s, 1.0, Gk_Def::FuzzPos)) {
        scale = s;
        return KIVOAffine3D::fromColumns(c0, c1, a.GetColumn(2).Normalize());
    }
    KIVOPoint3D c2;
    if (Gk_Func::equal(std::fabs(det), 1.0, Gk_Def::FuzzReal)) {
        // A reflection keeps its handedness; only the lengths are repaired.
        c2 = a.GetColumn(2).Normalize();
    } else {
        c2 = c0.cross(c1).Normalize();
        if (!Gk_Func::equal(c0.dot(c1), 0.0, Gk_Def::FuzzReal)) c1 = c2.cross(c0).Normalize();
        // A matrix that mirrors keeps mirroring.
        if (det < 0.0) c2 = -c2;
    }
    return KIVOAffine3D::fromColumns(c0, c1, c2);
}

bool IGES_GeomUtil::getIGESTransform(const iges_entityHandle& entity, KIVOMorph3D& morph) {
    const iges_xform_124Handle xform = entity ? entity->get_xform() : iges_xform_124Handle();
    if (!xform) return false;
    const KIVOAffine3D rotation(KIVOPoint3D(xform->getElement(0, 0), xform->getElement(0, 1), xform->getElement(0, 2)),
                                KIVOPoint3D(xform->getElement(1, 0), xform->getElement(1, 1), xform->getElement(1, 2)),
                                KIVOPoint3D(xform->getElement(2, 0), xform->getElement(2, 1), xform->getElement(2, 2)));
    const KIVOPoint3D translation(xform->getElement(0, 3), xform->getElement(1, 3), xform->getElement(2, 3));
    const double scale = xform->getScale();
    short form = static_cast<short>(xform->form());
    const bool made = iges_guarded([&] {
        double rowScale = 1.0;
        const KIVOAffine3D repaired = getCorrectAffine(rotation, form, rowScale);
        morph = KIVOMorph3D(repaired, translation, scale * rowScale);
    });
    if (!made) morph = KIVOMorph3D();
    return made;
}

bool IGES_GeomUtil::getIGESTransform(const iges_entityHandle& entity, KIVOMorph2D& morph) {
    const iges_xform_124Handle xform = entity ? entity->get_xform() : iges_xform_124Handle();
    if (!xform) return false;
    const KIVOAffine2D rotation(xform->getElement(0, 0), xform->getElement(0, 1), xform->getElement(1, 0),
                                xform->getElement(1, 1));
    const KIVOPoint2D translation(xform->getElement(0, 3), xform->getElement(1, 3));
    const double scale = xform->getScale();
    const bool made = iges_guarded([&] { morph = KIVOMorph2D(rotation, translation, scale); });
    if (!made) morph = KIVOMorph2D();
    return made;
}

iges_xform_124Handle IGES_GeomUtil::getIGES_GK_Transform(const KIVOMorph3D& morph) {
    double rows[3][4];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) rows[i][j] = morph.affine().GetElement(i, j);
        rows[i][3] = morph.translation()[i];
    }
    iges_xform_124Handle xform(new iges_xform_124(rows));
    xform->setScale(morph.scaleFactor());
    return xform;
}
