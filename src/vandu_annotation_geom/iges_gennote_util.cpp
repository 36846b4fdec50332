/*
 * Draws a note once, in the constructor, and keeps the curves for getCurves. Each string is laid
 * out, placed, moved by the note's transform and given the note's attributes before its curves
 * join the list.
 */
#include "vandu_annotation_geom/iges_gennote_util.h"

#include <algorithm>

#include "vandu_annotation_geom/iges_note_layout.h"

IGES_GenNoteUtil::IGES_GenNoteUtil(iges_generalnote_212Handle n)
    : note(n), curves(iges_annotation_geom::new_curve_list()) {
    if (!note) return;
    // NS as read may promise more strings than the record held.
    const int count = std::min(note->stringCount, note->textStrings.Count());
    for (int i = 0; i < count; ++i) createText(note->getTextString(i));
}

void IGES_GenNoteUtil::createText(const iges_generaltext& text) {
    const iges_annotation_geom::curve_list drawn =
        iges_annotation_geom::lay_out_text(text.getText(), text.getNumChars(), text.getBoxWidth(),
                                           text.getBoxHeight(), text.getFontCode(), text.getRotateFlag());
    const iges_xform_124 placement = iges_annotation_geom::text_placement(text.getRotationAngle(), text.getStartPoint());
    const iges_xform_124Handle own = note->get_xform();
    const bool carried = own.IsValid() && !own->isIdentity();
    const iges_color_314Handle colour = note->get_colorEnt();
    for (const iges_entityHandle& curve : drawn) {
        // Placement must come before the note's transform. With a start point of (10, 0) and a
        // transform turning by 90 degrees, the origin ends at (0, 10); in the other order it would
        // end at (10, 0).
        curve->apply(placement);
        if (carried) curve->apply(*own);
        curve->set_DE(note->DE_line());
        curve->set_level(note->level());
        curve->set_line_font(note->line_font());
        curve->set_line_weight(note->line_weight());
        // A colour entity takes precedence; the colour number is used only when there is none.
        if (colour)
            curve->setColorEnt(colour);
        else
            curve->set_color(note->color());
        curves.Add(curve);
    }
}
