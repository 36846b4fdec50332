// The context of one import: the document being filled (first), the
// document read from (second), and the motion from the second's space into
// the first's. The documents are not owned.
#pragma once

#include "kivo/base/kivo_morph.h"

class KIVODocument;

class Gk_ImportContext {
public:
    Gk_ImportContext(KIVODocument* first, KIVODocument* second, const KIVOMorph3D& motion = KIVOMorph3D())
        : m_first(first), m_second(second), m_motion(motion) {}

    KIVODocument* getFirst() const noexcept { return m_first; }
    KIVODocument* getSecond() const noexcept { return m_second; }
    const KIVOMorph3D& getMotion() const noexcept { return m_motion; }
    // The documents' types ("" for a missing document), as the import
    // machine's callbacks are fetched under.
    const char* getFirstType() const;
    const char* getSecondType() const;

private:
    KIVODocument* m_first;
    KIVODocument* m_second;
    KIVOMorph3D m_motion;
};
