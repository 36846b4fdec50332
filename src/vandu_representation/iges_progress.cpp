#include "vandu_representation/iges_progress.h"

#include "kivo/base/kivo_progress.h"

int IGES_FileProgressUpdate::readCount = 0;
int IGES_FileProgressUpdate::writeCount = 0;

namespace {

// The component under which the document registers its phases: the engine's
// component name.
const char* const kComponent = "Vandu";

void tick(int& count, const char* phase) {
    if (count % 10 == 0) Gk_ObservableDoc::fetchObservable(kComponent, phase).setDone(count);
    ++count;
}

}  // namespace

void IGES_FileProgressUpdate::readUpdate() { tick(readCount, "ReadPhase"); }

void IGES_FileProgressUpdate::writeUpdate() { tick(writeCount, "WritePhase"); }
