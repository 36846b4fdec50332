// What the fuzz targets do with one input, kept apart from libFuzzer so the
// tests replay every input that ever failed through the very same steps.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vandu_fuzz {

// An input whose first byte is this one is not the file read but the file
// that file names through external references: the rest of its bytes are
// written beside it as kReferencedFileName, and the file read is an assembly
// that refers to it twice. Every target takes such inputs.
constexpr uint8_t kReferencedFileMarker = 0x1e;
constexpr const char* kReferencedFileName = "referenced.igs";

// Puts back every process-wide state a scan, read or write touches: the
// message table (messages are dropped), the counters, masking lists and
// Start text, the interrupt callback and flag, the engine's sink, the event
// records, the framework's abort request, abort callback and assertion
// records, and the read options the targets fix. Each input starts and ends
// with it, so no input depends on the one before.
void resetProcessState();

// The input as the bytes of an IGES file: check and scan, and the header.
// The result of the scan.
int scanInput(const uint8_t* data, size_t size);

// The input as an IGES file: every root read, the roots written to a new
// file, and that file scanned. The number of roots read.
int readInput(const uint8_t* data, size_t size);

// The input as the file of a reader document, the engine started (when it
// is not) as the plug-in's loader starts it: the document's load and
// pre-processing, every body walked down to its vertices and the assembly
// tree walked (walkDocument), then the document released. The number of
// bodies the document holds.
int loadInput(const uint8_t* data, size_t size);

// The option sets a conversion can be run with: 0 the defaults, then solids
// written as solids; the trim-curve write preferences 4 (parameter space
// first), 2, and 5 with the 2D curve preference 1; free points read and
// written, and the attributes written; solids as wires, wires as copious
// data; sheets as bounded surfaces, analytic geometry as splines.
constexpr int kConvertOptionSets = 8;

// The input as the source of an IGES to IGES conversion through the host's
// conversion road, the translator started as a plug-in for the input, with
// the options of `optionSet` (the defaults outside 0 .. kConvertOptionSets
// - 1): the reading road, every body and assembly imported by the writing
// side, and the save to a file of the work folder, removed after. The
// conversion's outcome (KIVOConversion::Outcome), or -1 when the plug-in
// did not start.
int convertInput(const uint8_t* data, size_t size, int optionSet = 0);

// What the conversion target runs: a first byte 1 .. kConvertOptionSets - 1
// chooses that option set and the rest of the input is the file; any other
// input (an IGES file starts with a printable character) is the file
// itself, converted with the defaults.
int convertFuzzInput(const uint8_t* data, size_t size);

}  // namespace vandu_fuzz
