#include <gtest/gtest.h>

#include "vandu_representation/iges_system.h"

namespace {

TEST(IgesSystem, SinkKeepsLinesAndWritesToTheInstalledStream) {
    KIVOStreamFormatter& sink = IGES_System::Instance.getSink();
    EXPECT_EQ(&sink, &IGES_System::Instance.getSink());
    sink << "Entity rejected, DE " << 17 << KIVOStreamFormatter::endl;
    EXPECT_EQ(sink.lastLine(), "Entity rejected, DE 17");

    KIVOStringOutputStream out;
    sink.installOutputStream(&out);
    sink << "second" << KIVOStreamFormatter::endl;
    sink.installOutputStream(nullptr);
    EXPECT_EQ(out.text(), "second\n");
    EXPECT_EQ(sink.lineCount(), 2);
}

}  // namespace
