// The colour definition entity 314: red, green and blue in percent of full
// intensity and an optional name.
#pragma once

#include <string>

#include "vandu_dat_ent/iges_base_entity.h"

KIVO_DECLARE_HANDLE(iges_color_314);

class iges_color_314 : public iges_base_entity {
public:
    // No components (0, 0, 0), no name, not valid.
    iges_color_314();
    // Components from rgb[0..2] in percent, named after the triple; valid.
    explicit iges_color_314(const double* rgb);
    // Reads the entity; invalid when the entry is not a 314 or its
    // Parameter Data cannot be read.
    iges_color_314(int DE, iges_scan& scan);
    ~iges_color_314() override;

    int entity_id() const override { return 314; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    int write_to_iges_file(FILE* de, FILE* pd) override;

    // Component i (0 red, 1 green, 2 blue); -1.0 for any other i.
    double get_color_component(int i) const;
    // The name, or null when there is none.
    const char* get_color_name() const { return m_hasName ? m_name.c_str() : nullptr; }

private:
    void set_name(const char* name);

    double m_rgb[3];
    std::string m_name;
    bool m_hasName;
};

// The colour definition at DE pointer `DE` (a positive DE number), read anew
// on every call; null for 0, for an entry that is not a 314, or when the
// definition is not valid.
iges_color_314Handle get_iges_color(int DE, iges_scan& scan);
