// A general note 212 drawn as plain curves: every text string laid out in
// the stroke font, placed at its start point turned by its rotation angle,
// then carried by the note's own transform, and given the note's Directory
// Entry number, level, line font, line weight and colour. The slant angle
// and the mirror flag are not read: text is drawn upright and unmirrored.
#pragma once

#include "vandu_annotation_geom/iges_curve_list.h"
#include "vandu_dat_ent/iges_generalnote_212.h"

class IGES_GenNoteUtil {
public:
    // Draws every string of `note` in the note's order; an empty handle
    // draws nothing.
    explicit IGES_GenNoteUtil(iges_generalnote_212Handle note);

    // A copy of the list: the same curves in the same order.
    KIVODynamicArray<iges_entityHandle> getCurves() const { return curves; }

private:
    // Draws one string and appends its curves.
    void createText(const iges_generaltext& text);

    iges_generalnote_212Handle note;
    KIVODynamicArray<iges_entityHandle> curves;
};
