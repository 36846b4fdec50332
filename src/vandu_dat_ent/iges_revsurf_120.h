// The surface of revolution entity 120: a generatrix curve turned about an
// axis curve (a line in IGES) from the start angle to the terminate angle.
#pragma once

#include "vandu_dat_ent/iges_curve.h"
#include "vandu_dat_ent/iges_surface.h"

KIVO_DECLARE_HANDLE(iges_revsurf_120);

class iges_revsurf_120 : public iges_surface {
public:
    // Empty and not valid, for makers that fill the fields.
    iges_revsurf_120() = default;
    // Reads the surface; axis and generatrix come from the curve factory
    // (shared). Invalid when the Parameter Data cannot be read, there is no
    // valid axis, no generatrix (message 830 with 120 and the DE), the
    // generatrix is a composite curve (message 838 with 120), the surface is
    // degenerate, or the transform chain loops.
    iges_revsurf_120(int DE, iges_scan& scan);
    // From data: axis and generatrix (shared) and the transform as given;
    // angles 0 until set. Valid when both curves are there.
    iges_revsurf_120(const iges_curveHandle& axis, const iges_curveHandle& generatrix,
                     const iges_xform_124Handle& xform);
    ~iges_revsurf_120() override;

    int entity_id() const override { return 120; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // Axis and generatrix first; nothing, and 0, when either does not write.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    // Moves the axis and the generatrix (once each) and scales the own
    // transform's translation; the angles stay.
    void apply(const iges_xform_124& xform) override;
    // Member-wise: the curves, transform and colour definition are shared.
    iges_entityHandle copy() override;

    // u: the generatrix's parameter range (0 to 1 for a line); v: the
    // angles, a terminate angle within 0.01 of 2 pi given as 2 pi exactly.
    void getBounds(double* u0, double* u1, double* v0, double* v1) const override;
    bool keepsFrameHandedness() const override { return true; }

    // True when a line generatrix sharing an end point with a line axis
    // sweeps an area of at most FuzzReal (a terminate angle below the start
    // angle included); false for any other curves.
    bool isDegenerate() const;

    iges_curveHandle axis;
    iges_curveHandle generatrix;
    double startAngle = 0.0;
    double terminateAngle = 0.0;
};
