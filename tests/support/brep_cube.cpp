#include "support/brep_cube.h"

namespace vandu_test {

namespace {

std::string num(double v) { return std::to_string(v); }

}  // namespace

constexpr double CubeFile::kVertices[8][3];
constexpr int CubeFile::kEdges[12][2];
constexpr int CubeFile::kFaceEdges[6][4];

CubeFile::CubeFile(const std::vector<int>& faceColors, bool withVoid, int solidColor) {
    // The six face planes: a point on each and its outward normal.
    const double placement[6][6] = {{0, 0, 0, 0, 0, -1}, {0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, -1, 0},
                                    {1, 0, 0, 1, 0, 0},  {0, 1, 0, 0, 1, 0}, {0, 0, 0, -1, 0, 0}};
    colorDef = c.add(314, "100.,0.,0.");
    for (const auto& p : placement) {
        const int point = c.add(116, num(p[0]) + "," + num(p[1]) + "," + num(p[2]));
        const int normal = c.add(123, num(p[3]) + "," + num(p[4]) + "," + num(p[5]), 0, "00010000");
        planes.push_back(c.add(190, std::to_string(point) + "," + std::to_string(normal), 0, "00010000"));
    }
    for (const auto& e : kEdges) {
        const double* a = kVertices[e[0] - 1];
        const double* b = kVertices[e[1] - 1];
        lines.push_back(c.add(110, num(a[0]) + "," + num(a[1]) + "," + num(a[2]) + "," + num(b[0]) + "," + num(b[1]) +
                                       "," + num(b[2]), 0, "00010000"));
    }
    std::string vp = "8";
    for (const auto& v : kVertices) vp += "," + num(v[0]) + "," + num(v[1]) + "," + num(v[2]);
    verts = c.add(502, vp, 1, "00010000");
    std::string ep = "12";
    for (int i = 0; i < 12; ++i)
        ep += "," + std::to_string(lines[i]) + "," + std::to_string(verts) + "," + std::to_string(kEdges[i][0]) + "," +
              std::to_string(verts) + "," + std::to_string(kEdges[i][1]);
    edges = c.add(504, ep, 1, "00010000");
    for (const auto& f : kFaceEdges) {
        std::string lp = "4";
        for (int k = 0; k < 4; ++k) lp += ",0," + std::to_string(edges) + "," + std::to_string(f[k]) + ",1,0";
        loops.push_back(c.add(508, lp, 1, "00010000"));
    }
    for (int i = 0; i < 6; ++i) {
        ComposedEntity face;
        face.type = 510;
        face.form = 1;
        face.status = "00010000";
        face.params = std::to_string(planes[i]) + ",1,1," + std::to_string(loops[i]);
        face.color = i < static_cast<int>(faceColors.size()) ? faceColors[i] : 0;
        faces.push_back(c.addEntity(face));
    }
    std::string sp = "6";
    for (int f : faces) sp += "," + std::to_string(f) + ",1";
    shell = c.add(514, sp, 1, "00010000");
    if (withVoid) voidShell = c.add(514, sp, 2, "00010000");
    ComposedEntity body;
    body.type = 186;
    body.params = std::to_string(shell) + ",1," + (withVoid ? "1," + std::to_string(voidShell) + ",0" : "0");
    body.color = solidColor;
    solid = c.addEntity(body);
}

}  // namespace vandu_test
