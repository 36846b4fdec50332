// The plain entry points through which a host loads and lets go of the
// translator. They are exported under these unmangled names, so a host that
// opens the library at run time finds them by name. Each answers 0 on success.
#pragma once

class KIVODocument;

extern "C" {

// Starts the translator's engine (the first start registers its progress
// phases; every start registers its options with their defaults), then makes
// the framework's architecture hook active. Always 0.
int KIVOIgesLoader();

// Stops the engine: frees the Start-section text of the last read; the stop
// that balances the first start releases the engine's own output stream.
// Always 0.
int KIVOIgesUnloader();

// A new IGES document in reader mode (reader flag set, writer flag clear),
// or in writer mode, stored at `document` and owned by the caller: 0; with a
// null address, or when no document could be made, 0x1000002 (and null
// stored where there is an address).
int KIVOIgesCreateReaderDocument(KIVODocument** document);
int KIVOIgesCreateWriterDocument(KIVODocument** document);

}
