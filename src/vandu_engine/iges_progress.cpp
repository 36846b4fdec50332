/*
 * Counts reader and writer steps in two static counters and passes every tenth count to the
 * matching phase's progress observable, next to the maximum announced for it.
 */
#include "vandu_engine/iges_progress.h"

#include "kivo/base/kivo_progress.h"
#include "vandu_engine/iges_system.h"

int IGES_FileProgressUpdate::readCount = 0;
int IGES_FileProgressUpdate::writeCount = 0;

namespace {

// The phases are registered under the engine's component name.
void tick(int& count, const char* phase) {
    // With 25 ticks the values passed on are 0, 10 and 20, so the last one can stay below the
    // maximum.
    if (count % 10 == 0)
        Gk_ObservableDoc::fetchObservable(IGES_System::Instance.componentName(), phase).setDone(count);
    ++count;
}

void total(int count, const char* phase) {
    Gk_ObservableDoc::fetchObservable(IGES_System::Instance.componentName(), phase).setMax(count);
}

}  // namespace

void IGES_FileProgressUpdate::readUpdate() { tick(readCount, "ReadPhase"); }

void IGES_FileProgressUpdate::readTotal(int entries) { total(entries, "ReadPhase"); }

void IGES_FileProgressUpdate::writeTotal(int roots) { total(roots, "WritePhase"); }

void IGES_FileProgressUpdate::writeUpdate() { tick(writeCount, "WritePhase"); }
