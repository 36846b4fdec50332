// The base of every entity but the transformation matrix and the colour
// definition: the links to its own transform (124) and colour definition
// (314), the exchange of display attributes, and apply and copy.
#pragma once

#include "vandu_dat_ent/iges_base_entity.h"
#include "vandu_dat_ent/iges_color_314.h"
#include "vandu_dat_ent/iges_xform_124.h"

KIVO_DECLARE_HANDLE(iges_entity);

class iges_entity : public iges_base_entity {
public:
    iges_entity() = default;
    // Reads the Directory Entry; the links stay null until take_links.
    iges_entity(int DE, iges_scan& scan);
    ~iges_entity() override;

    // Applies the entity's own transform to its data (classes that do so
    // say it); nothing here.
    virtual void apply();
    // Applies `xform` to the entity's data; nothing here.
    virtual void apply(const iges_xform_124& xform);
    // A new entity with the same data; null here.
    virtual iges_entityHandle copy();

    iges_xform_124Handle get_xform() const { return m_xform; }
    void setTransform(const iges_xform_124Handle& xform) { m_xform = xform; }
    iges_color_314Handle get_colorEnt() const { return m_colorEnt; }
    // Links the colour definition and sets the colour to 9; nothing at all
    // when writing for ZEVU-IS.
    void setColorEnt(const iges_color_314Handle& color);

    // DE number, colour (and the RGB triple of a linked colour definition),
    // label, level, line font and weight, visibility.
    void getAttrib(iges_entity_attribs& attribs) const;
    // Colour, label, level, line font and weight, blank status; sets the
    // attributes-set flag.
    void setAttrib(const iges_entity_attribs& attribs);

protected:
    // Constructor protocol step 5: the transform and the colour definition
    // named by the Directory Entry, each read anew. Answers false when the
    // transform chain runs into a cycle: the entity is then invalid.
    bool take_links(iges_scan& scan);
    // How curves carry a transform applied to them: a copy of `xform` with
    // scale 1 becomes the own transform when there is none; otherwise it is
    // composed after the own one without multiplying the scales (the own
    // translation is multiplied by its scale). The data are not touched.
    void take_transform(const iges_xform_124& xform);
    // The transform alone, for entities that carry no colour definition;
    // false on a cut transform cycle.
    bool take_transform_link(iges_scan& scan);
    // Write protocol step 2 for the links: writes the transform (not when it
    // is the identity) and the colour definition, and sets the pointers.
    void write_links(FILE* de, FILE* pd);
    // Write protocol steps 1 to 3 with the links: 0 when the entity is not
    // valid or no file is being written, 1 when it was written into this
    // file already; otherwise -1, the links written and `cursor` at the new
    // record begun with `type`.
    int begin_entity_record(char*& cursor, FILE* de, FILE* pd, int type);
    // The transform alone: written (unless it is the identity) and pointed to.
    void write_transform_link(FILE* de, FILE* pd);
    // The Directory Entry fields and flags of `other`, and its transform and
    // colour definition objects themselves (shared, not copied).
    void copy_entity_from(const iges_entity& other);

private:
    iges_xform_124Handle m_xform;
    iges_color_314Handle m_colorEnt;
};
