/*
 * Builds small linked B-rep bodies from the bottom up, vertices before edges and edges before the
 * faces that share them, and answers three of the exporter's queries on such bodies. The elements
 * live in the Model's deques and point at each other with plain pointers, so a body can be used
 * only while its Model lives. The exporter receives elements as void pointers and casts them back,
 * so a pointer must go to the query for its own type.
 */
#include "support/brep_fakes.h"

namespace brep_fakes {

Vertex* Model::vertex(double x, double y, double z) {
    // Adding at the end of a deque leaves the earlier elements where they are, so the returned
    // pointer outlasts later additions.
    m_vertices.push_back(Vertex{KIVOPoint3D(x, y, z)});
    return &m_vertices.back();
}

Edge* Model::line(Vertex* a, Vertex* b) {
    m_edges.emplace_back();
    Edge* e = &m_edges.back();
    e->start = a;
    e->end = b;
    // The direction is the whole difference b - a, not a unit vector, so the domain [0, 1] spans
    // the edge whatever its length.
    KIVOBaseCurve3DHandle line(new KIVOLine3D(a->point, b->point - a->point));
    e->curve = KIVOCurve3DHandle(new KIVOCurve3D(line, Gk_LinMap()));
    e->domain = Gk_Domain(0.0, 1.0);
    return e;
}

Face* Model::face(const std::vector<Vertex*>& corners, std::vector<Edge*>& edges) {
    m_faces.emplace_back();
    Face* f = &m_faces.back();
    // The plane is set up from the first, second and last corners. There must be at least three,
    // these three not in one line, and further corners must lie in the same plane.
    const KIVOPoint3D& o = corners[0]->point;
    Gk_BaseSurface3Handle plane(
        new Gk_Plane3(Gk_Plane3Def(o, corners[1]->point - o, corners[corners.size() - 1]->point - o)));
    f->surface = Gk_Surface3Handle(new Gk_Surface3(plane, Gk_BiLinMap(), true));
    f->span = Gk_Span(Gk_Domain(0.0, 1.0), Gk_Domain(0.0, 1.0));
    m_loops.emplace_back();
    Loop* l = &m_loops.back();
    l->face = f;
    f->loops.push_back(l);
    for (size_t i = 0; i < corners.size(); ++i) {
        Vertex* a = corners[i];
        Vertex* b = corners[(i + 1) % corners.size()];
        Edge* e = nullptr;
        // An edge matches in either direction. The search runs to the end, so of several matches
        // the last one added wins.
        for (Edge* candidate : edges)
            if ((candidate->start == a && candidate->end == b) || (candidate->start == b && candidate->end == a))
                e = candidate;
        if (!e) {
            e = line(a, b);
            edges.push_back(e);
        }
        m_coedges.emplace_back();
        Coedge* c = &m_coedges.back();
        c->edge = e;
        // The sense tells whether the loop runs the edge from its start. The cube's bottom face
        // steps from vertex 3 to 1 along the edge stored as 1 to 3, so it gets false there; the x
        // = 1 face steps from 1 to 3 and gets true.
        c->sense = e->start == a;
        c->loop = l;
        // This runs before c joins the edge's list, so c never partners itself. The link is mutual
        // for two coedges; with a third, both earlier ones point at it and it points at the
        // second.
        for (Coedge* other : e->coedges) {
            other->partner = c;
            c->partner = other;
        }
        e->coedges.push_back(c);
        l->coedges.push_back(c);
    }
    // The ring is closed in a second pass because the last coedge's next is the first one.
    for (size_t i = 0; i < l->coedges.size(); ++i) {
        l->coedges[i]->next = l->coedges[(i + 1) % l->coedges.size()];
        l->coedges[(i + 1) % l->coedges.size()]->previous = l->coedges[i];
    }
    return f;
}

Shell* Model::shell(const std::vector<Face*>& faces) {
    m_shells.push_back(Shell{faces});
    return &m_shells.back();
}

Lump* Model::lump(Shell* s) {
    m_lumps.push_back(Lump{{s}});
    return &m_lumps.back();
}

Body* Model::body() {
    m_bodies.emplace_back();
    return &m_bodies.back();
}

Body* Model::cube() {
    cubeVertices.clear();
    // Bits 0, 1 and 2 of the number are x, y and z: vertex 6 is (0, 1, 1).
    for (int i = 0; i < 8; ++i) cubeVertices.push_back(vertex(i & 1, (i >> 1) & 1, (i >> 2) & 1));
    // Edges first, each from the lower to the higher vertex number.
    std::vector<Edge*> edges;
    // Joining each vertex to those with one more bit set gives 8 * 3 / 2 = 12 edges, each once. As
    // they exist before the faces, face() finds them all and adds none.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) edges.push_back(line(cubeVertices[i], cubeVertices[i | bit]));
    // Faces turning about their outward normals.
    const int corners[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Face*> faces;
    for (const auto& c : corners)
        faces.push_back(face({cubeVertices[c[0]], cubeVertices[c[1]], cubeVertices[c[2]], cubeVertices[c[3]]}, edges));
    Body* b = body();
    b->lumps.push_back(lump(shell(faces)));
    b->edges = edges;
    return b;
}

Body* Model::sheet() {
    std::vector<Edge*> edges;
    Face* f = face({vertex(0, 0, 5), vertex(2, 0, 5), vertex(2, 2, 5), vertex(0, 2, 5)}, edges);
    Body* b = body();
    b->trimFaces.push_back(f);
    b->edges = edges;
    return b;
}

Body* Model::wire() {
    Vertex* a = vertex(0, 0, 0);
    Vertex* b = vertex(1, 0, 0);
    Vertex* c = vertex(1, 1, 0);
    Vertex* d = vertex(1, 1, 1);
    Body* w = body();
    w->wireEdges = {line(a, b), line(b, c), line(c, d)};
    return w;
}

Body* Model::points() {
    Body* b = body();
    b->freeVertices = {vertex(1, 2, 3), vertex(4, 5, 6)};
    return b;
}

Body* Model::mixed() {
    Body* cubeBody = cube();
    Body* sheetBody = sheet();
    Body* wireBody = wire();
    Body* b = body();
    // The new body shares the elements of the three source bodies, which stay in the model. Its
    // body edges are the cube's 12; the sheet's four are reached only through the trimmed face.
    b->lumps = cubeBody->lumps;
    b->edges = cubeBody->edges;
    b->trimFaces = sheetBody->trimFaces;
    b->wireEdges = {wireBody->wireEdges[0], wireBody->wireEdges[1]};
    return b;
}

// Trimmed faces are not counted: the mixed body answers 6.
int Exporter::GetNumberOfFacesFromBody(void* b) {
    int n = 0;
    if (b)
        for (Lump* l : body(b)->lumps)
            for (Shell* s : l->shells) n += count(s->faces);
    return n;
}

void* Exporter::GetFaceFromBodyAt(void* b, int i) {
    if (!b || i < 0) return nullptr;
    for (Lump* l : body(b)->lumps)
        for (Shell* s : l->shells) {
            // The index runs on across shells and lumps, so each shell passed takes its face count
            // off i. After a shell of 6 faces, index 7 becomes 1 in the next.
            if (i < count(s->faces)) return s->faces[static_cast<size_t>(i)];
            i -= count(s->faces);
        }
    return nullptr;
}

Gk_Domain Exporter::GetCoedgeDomain(void* c) {
    if (!c) return Gk_Domain();
    const Gk_Domain& d = coedge(c)->edge->domain;
    // A reversed coedge runs the edge's domain negated and swapped, which keeps it increasing: [0,
    // 1] becomes [-1, 0].
    return coedge(c)->sense ? d : Gk_Domain(-d.end(), -d.start());
}

}  // namespace brep_fakes
