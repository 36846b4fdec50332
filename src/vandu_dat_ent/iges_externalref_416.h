// The external reference entity 416, form 1: a reference to a whole other
// IGES file. Reading it reads that file's root entities (through the
// procedural read by path) and keeps them; a subfigure definition that lists
// the reference takes those entities as members in its place. The entities
// of the referenced file belong to its own scan and are not moved by the
// reference: apply does nothing.
//
// The referenced file is found beside the current one (iges_reference_path:
// a relative name in the current file's folder, only a regular file, by
// default only inside that folder) and read in the middle of the read of the
// current one. Within one read each file is read once and its roots handed to
// every reference to it, and the bytes so read are bounded
// (iges_reference_readings). Cycles of files (A -> B -> A) and chains deeper
// than MaxFileNesting are cut, and every reference refused is reported with a
// line on the engine's sink; the outer read's process-wide state is put back
// after the nested read.
#pragma once

#include "kivo/base/gk_string.h"
#include "kivo/base/kivo_array.h"
#include "vandu_dat_ent/iges_entity.h"

KIVO_DECLARE_HANDLE(iges_externalref_416);

class iges_externalref_416 : public iges_entity {
public:
    // Files read inside one another at most, the outermost one included.
    static constexpr int MaxFileNesting = 8;

    // A reference made in memory to the file `fileName`, for writing; valid
    // when the name is not empty. Nothing is read.
    explicit iges_externalref_416(const char* fileName);
    // Reads the name and the referenced file. Not valid when the Parameter
    // Data cannot be read, the current file was read without a path (said on
    // the sink), the name is the current file, the file is refused
    // (where it lies, what it is, being read already, nesting too deep, past
    // the bound of the read), or no root was read.
    iges_externalref_416(int DE, iges_scan& scan);
    ~iges_externalref_416() override;

    int entity_id() const override { return 416; }
    int read_from_iges_file(FILE*) override { return 1; }
    int convert() override { return 1; }
    // 1 on success or when written already, 0 when not valid, -1 when no
    // temporary file could be had. The name is written as one Hollerith
    // string, split across lines where it must be, whatever it holds.
    int write_to_iges_file(FILE* de, FILE* pd) override;

    void apply() override {}
    void apply(const iges_xform_124&) override {}

    // The file name (empty when refused).
    Gk_String name;
    // The root entities of the referenced file, in the reader's order.
    KIVODynamicArray<iges_entityHandle> entities;

private:
    // Reads the roots of the file `named` by the file at `current` into
    // `entities`, or takes those of its earlier reading; the root count.
    // `DE` names the reference in the reports.
    int read_referenced(const std::string& named, const char* current, int DE);
};

// True when `name` names the file being read (`currentFile`): equal texts, or
// `name` equal to the last component of `currentFile` after its last
// backslash, else its last slash. Either text null: true.
bool isSelfReferenced(const char* name, const char* currentFile);
