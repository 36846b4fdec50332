// Everything a host asks of a loaded IGES document, asked of one document:
// each body down to its vertices through the B-rep exporter, and the
// assembly tree through the assembly export representation, each body it
// places walked too. A fuzz input that reaches a bad tag by any of these
// questions is found here, not in a host.
#pragma once

class IGES_DocumentTag;

namespace vandu_fuzz {

// The elements reached, counted with repeats (so the walk cannot be dropped
// as unused work).
long walkDocument(IGES_DocumentTag& document);

}  // namespace vandu_fuzz
