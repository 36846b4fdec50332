/*
 * Collects entities as parameter text in a composer and turns them into a file only when a scan or
 * a surface is first asked for. Adders return DE numbers, which later entities put into their own
 * parameters.
 */
#include "support/surface_file.h"

#include <cstdio>

#include "vandu_dat_io/iges_factory.h"

namespace vandu_test {

std::string reals(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", v);
        std::string s = text;
        // Whole numbers print without a point, so 2 becomes "2."; 0.5 and 1e+20 stay as printed.
        if (s.find_first_of(".eEn") == std::string::npos) s += '.';
        if (!out.empty()) out += ',';
        out += s;
    }
    return out;
}

int SurfaceFile::point(double x, double y, double z) { return m_composer.add(116, reals({x, y, z})); }

int SurfaceFile::direction(double x, double y, double z) { return m_composer.add(123, reals({x, y, z})); }

int SurfaceFile::transform(const double (&rows)[3][4], int form) {
    std::string params;
    for (int i = 0; i < 3; ++i) {
        if (i) params += ',';
        params += reals({rows[i][0], rows[i][1], rows[i][2], rows[i][3]});
    }
    return m_composer.add(124, params, form);
}

int SurfaceFile::entity(int type, const std::string& params, int form, int transform) {
    ComposedEntity e;
    e.type = type;
    e.form = form;
    e.params = params;
    e.transform = transform;
    return m_composer.addEntity(e);
}

iges_scan& SurfaceFile::scan() {
    // Composed once and kept, so entities added after this are not in the scanned file.
    if (!m_file) m_file.reset(new ComposedFile(m_composer));
    return m_file->scan;
}

iges_surfaceHandle SurfaceFile::read(int DE) { return get_new_iges_surface(DE, scan()); }

}  // namespace vandu_test
